/*
 * Asks the server for the arena's state, reads the reply into a local StateBody and copies it to
 * the static fields only once it has been read whole. RefreshInfo is the hub: it keeps the state,
 * opens the window if the ask wanted that, fills the page of the current stage and starts the
 * countdown. The countdown closes the circle, since RefreshTime asks again when the time has run
 * out. Because the fields are static, a reply is useful even while the window is closed. The flags
 * iOpen and countdownAsked carry the reason for an ask over to its reply.
 */
#include "src/arena/TopArenaPanel.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/arena/ArenaBack.h"
#include "src/arena/GameUITopTen.h"
#include "src/battle/BattleManager.h"
#include "src/config/ValueTool.h"
#include "src/data/HeroData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStore.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Bytes of the smallest opponent (empty name, no hero) and of one hero; of one knock-out pair
// (empty names).
constexpr int32_t OpponentBytes = 4 + 2 + 4 + 1;
constexpr int32_t HeroBytes = 4 + 2 + 1 + 1;
// Adds up to 24 bytes in the order ReadFighter reads them, each name counted by its 2 length bytes
// alone. A pair is therefore at least 2 * 24 + 2 = 50 bytes, and a field added to the reader has
// to be added here.
constexpr int32_t FighterBytes = 4 + 2 + 4 + 4 + 2 + 1 + 1 + 4 + 2;
constexpr int32_t PairBytes = 2 * FighterBytes + 1 + 1;
constexpr int32_t TextClosed = -20036, TextHelpTitle = -41043, TextHelp = -41050;

// The ranked part of a reply. Keep does not store lastCount and rank in the static fields;
// RefreshInfo hands them straight to ShowRanked.
struct RankedBody {
    int32_t lastCount = 0, rank = 0, nowNum = 0, maxNum = 0, fightNum = 0, refreshNum = 0, claimed = 0;
    std::vector<std::shared_ptr<ShowData>> fighters;
};

struct KnockOutBody {
    int32_t weedState = 0, secondsLeft = 0;
    bool join = false;
    std::vector<TopArenaPanel::TeamData> pairs;
};

// Only the part that matches state is filled, the other keeps its defaults. So secondsLeft is 0 in
// a ranked reply.
struct StateBody {
    int32_t state = 0;
    RankedBody ranked;
    KnockOutBody knockOut;
};

std::shared_ptr<ShowData> ReadOpponent(ReceiveParse& rp) {
    const int32_t serverID = rp.getInt();
    std::string name = rp.getString();
    const int32_t power = rp.getInt();
    const int32_t heroes = rp.CheckCount(rp.getByte(), HeroBytes);
    // An opponent without heroes keeps an empty head.
    auto shown = std::make_shared<ShowData>(0, 0, 0, 0, name, 0, 0, nullptr);
    std::vector<std::shared_ptr<HeroData>> unit;
    for (int32_t h = 0; h < heroes; ++h) {
        const int32_t id = rp.getInt();
        const int16_t level = rp.getShort();
        const uint8_t star = rp.getByte(), wake = rp.getByte();
        // The first hero stands in as the head until a main hero turns up and replaces it. With
        // the main hero in third place, shown is built at h = 0 and again at h = 2.
        if (h == 0 || HeroBase::IsMainHero(id) || HeroBase::IsMainHeroSuit(id))
            shown = std::make_shared<ShowData>(0, id, level, 0, name, star, wake, nullptr);
        unit.push_back(std::make_shared<HeroData>(id, level, star, 0, wake));
    }
    // Set after the loop, because the loop may replace shown with a new object and values set
    // earlier would be lost.
    shown->allPower = power;
    shown->serverID = serverID;
    shown->unit = std::move(unit);
    return shown;
}

void ReadFighter(ReceiveParse& rp, int32_t& server, std::string& name, int32_t& power, int32_t& rid, int32_t& level,
                 uint8_t& star, uint8_t& wake, int32_t& votes, int32_t& money) {
    server = rp.getInt();
    name = rp.getString();
    power = rp.getInt();
    rid = rp.getInt();
    level = rp.getShort();
    star = rp.getByte();
    wake = rp.getByte();
    votes = rp.getInt();
    money = rp.getShort();
}

// The first byte decides what follows: 1 brings the ranked part, 2 the knock-out part, and for any
// other value nothing more is read. The order of the reads is the layout of the message.
void ReadBody(ReceiveParse& rp, StateBody& s) {
    s.state = rp.getByte();
    if (s.state == 1) {
        RankedBody& r = s.ranked;
        r.lastCount = rp.getByte();
        r.rank = rp.getShort();
        r.nowNum = rp.getInt();
        r.maxNum = rp.getInt();
        r.fightNum = rp.getByte();
        r.refreshNum = rp.getByte();
        r.claimed = rp.getByte();
        const int32_t n = rp.CheckCount(rp.getByte(), OpponentBytes);
        for (int32_t k = 0; k < n; ++k) r.fighters.push_back(ReadOpponent(rp));
    } else if (s.state == 2) {
        KnockOutBody& k = s.knockOut;
        k.weedState = rp.getByte();
        k.join = rp.getByte() == 1;
        k.secondsLeft = rp.getInt();
        const int32_t n = rp.CheckCount(rp.getByte(), PairBytes);
        for (int32_t i = 0; i < n; ++i) {
            TopArenaPanel::TeamData t;
            ReadFighter(rp, t.serverID1, t.name1, t.power1, t.rid1, t.level1, t.star1, t.awakeCount1, t.voteNum1, t.money1);
            ReadFighter(rp, t.serverID2, t.name2, t.power2, t.rid2, t.level2, t.star2, t.awakeCount2, t.voteNum2, t.money2);
            t.voteType = rp.getByte();
            t.winType = rp.getByte();
            k.pairs.push_back(std::move(t));
        }
    }
}

// The whole body is read before anything is kept, so that a reply cut short is told.
std::optional<StateBody> ReadState(ReceiveParse& rp, std::string& error) {
    StateBody s;
    try {
        ReadBody(rp, s);
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the reply was cut short.
    if (rp.ReadPastBody()) {
        error = "the state runs past the body";
        return std::nullopt;
    }
    return s;
}

// Moves the two lists out of s, so afterwards only its plain numbers may still be used, as
// RefreshInfo does with lastCount and rank. Fields of the stage that is not in the reply keep
// their older values.
void Keep(StateBody& s) {
    TopArenaPanel::nowState = s.state;
    if (s.state == 1) {
        RankedBody& r = s.ranked;
        TopArenaPanel::nowNum = r.nowNum;
        TopArenaPanel::maxNum = r.maxNum;
        TopArenaPanel::fightNum = r.fightNum;
        TopArenaPanel::refreshNum = r.refreshNum;
        // Turns a count into the index of the last claimed reward: 0 claimed gives -1, 3 claimed
        // gives 2.
        TopArenaPanel::nowRewardGetIndex = r.claimed - 1;
        TopArenaPanel::fighters = std::move(r.fighters);
    } else if (s.state == 2) {
        KnockOutBody& k = s.knockOut;
        TopArenaPanel::weedState = k.weedState;
        TopArenaPanel::isJoin = k.join;
        TopArenaPanel::allTeam = std::move(k.pairs);
        TopArenaPanel::allTeamCount = static_cast<int32_t>(TopArenaPanel::allTeam.size());
        // Stored as a point on the local clock, so the time left can be worked out at any moment:
        // a reply with 30 seconds left at second 120.7 gives 150.
        TopArenaPanel::lastTime = static_cast<int32_t>(eng::Time::realtimeSinceStartup()) + k.secondsLeft;
        // Counted here as well as in RefreshVote, because that one does not run while the window
        // is closed.
        int32_t bets = 0;
        for (const TopArenaPanel::TeamData& t : TopArenaPanel::allTeam) bets += t.voteType != 0 ? 1 : 0;
        TopArenaPanel::voteNum = static_cast<float>(bets);
    }
}

} // namespace

// ---- the window object

void TopArenaPanel::Awake() {
    StaticWindow<TopArenaPanel>::Awake();
    window::HasUIBlack(gameObject(), true);
}

void TopArenaPanel::OnDestroy() {
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &TopArenaPanel::RefreshRes));
    // Cleared only if it still points to this object, so that destroying an old window does not
    // drop a newer one.
    if (_instance.Get() == this) _instance = {};
}

eng::GameObject* TopArenaPanel::Page(const char* name) const { return gameObject()->FindChild(name); }

void TopArenaPanel::ButtonOpen() { AskInfo(1); }

// The reply handler is static, so the ask works without a window. The wish to open it waits in
// iOpen until the reply arrives.
void TopArenaPanel::AskInfo(int32_t open) {
    iOpen = open != 0;
    SendPackage p(CM_RANKGAME_INFO);
    p.Send(SM_RANKGAME_INFO, eng::Handler(&TopArenaPanel::RefreshInfo), true);
}

void TopArenaPanel::RefreshInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_RANKGAME_INFO, eng::Handler(&TopArenaPanel::RefreshInfo));
    if (!rp) return;
    std::string error;
    std::optional<StateBody> s = ReadState(*rp, error);
    if (!s) {
        eng::Log::Error("top arena state refused, the arena is as it was: " + error);
        return;
    }
    // Taken and cleared in one step, so that a value of true further down can only come from the
    // RefreshTime call in this same run.
    const bool askedByCountdown = std::exchange(countdownAsked, false);
    const int32_t secondsLeft = s->knockOut.secondsLeft;
    Keep(*s);
    TopArenaPanel* w = instance();
    if (nowState == 0) {
        if (iOpen) DevozazTools::ShowHead(TextClosed, false);
    } else if (w) {
        // Comes before the IsShow test, because it shows the window and the page is filled only
        // for a shown one.
        if (iOpen) w->OpenSteps();
        // A silent ask with the window closed keeps the fields only; opening fills the pages.
        const bool shown = w->IsShow();
        if (nowState == 1 && shown) {
            w->ShowRanked(s->ranked.lastCount, s->ranked.rank);
        } else if (nowState == 2) {
            if (shown) w->ShowKnockOut();
            // Stops the timer of an earlier reply, which would otherwise run beside the new one.
            w->CancelInvoke("RefreshTime");
            // A phase the server has not ended yet, right after the countdown's ask: the next ask
            // waits; otherwise the countdown shows at once and then every second.
            const bool wait = askedByCountdown && secondsLeft < 1;
            if (!wait) w->RefreshTime();
            // RefreshTime may just have found the time run out and sent an ask. Then no timer is
            // started, as the reply to that ask will do it.
            if (!countdownAsked) {
                eng::Ref<TopArenaPanel> self(w);
                w->InvokeRepeating("RefreshTime", [self] {
                    if (TopArenaPanel* t = self.Get()) t->RefreshTime();
                }, wait ? AskAgainDelay : 1.0f, 1);
            }
        }
    } else if (iOpen) {
        eng::Log::Error("no top arena window: it cannot open");
    }
    // Called after Keep, so that the main screen's check sees the new state.
    GameUIMain::EventShowCheck();
}

void TopArenaPanel::OpenSteps() {
    RootShow(true);
    CameraToggle(false);
    // Hides both pages; the page for the current stage is switched on afterwards by RefreshInfo.
    for (const char* page : {"0", "1"})
        if (eng::GameObject* p = Page(page)) p->SetActive(false);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    arena::LoadBack(this, BACK, "Bg/Texture");
    if (eng::GameObject* back = Page("Bg/Texture"))
        if (auto* fade = back->GetComponent<eng::ui::TweenAlpha>()) {
            fade->ResetToBeginning();
            fade->PlayForward();
        }
    if (UIManager* m = UIManager::instance()) {
        const eng::Handler h(this, &TopArenaPanel::RefreshRes);
        // Removing before adding keeps a single subscription when the window is opened again
        // without having been closed.
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, h);
        m->AddEvent(UIManager::MessageInfo::UpdateRes, h);
    }
    RefreshRes({});
    CloseLook();
}

void TopArenaPanel::ButtonClose() {
    CameraToggle(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(std::string(BACK), true);
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &TopArenaPanel::RefreshRes));
    // Stops every timer of the window, the countdown included. The next knock-out reply starts it
    // again.
    CancelInvoke();
}

void TopArenaPanel::ButtonExit() {
    ButtonClose();
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
}

void TopArenaPanel::ClearData() {
    // Works from the last child back until one is left. The immediate destroy is needed, because
    // the loop ends only when the child count really falls.
    eng::GameObject* grid = teamGrid.Get();
    while (grid && grid->ChildCount() > 1) eng::Object::DestroyImmediate(grid->GetChild(grid->ChildCount() - 1));
}

void TopArenaPanel::RefreshRes(const eng::Objs&) {
    if (tMoneyLabel) tMoneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::TopArena)));
    if (moneyLabel) moneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

void TopArenaPanel::CloseLook() {
    if (eng::GameObject* look = Page("VsInfo")) look->SetActive(false);
}

void TopArenaPanel::RefreshTime() {
    // The clock is cut to whole seconds: with lastTime 150, second 149.9 still leaves 1 and the
    // countdown goes on, second 150 leaves 0 and ends it.
    const int32_t left = lastTime - static_cast<int32_t>(eng::Time::realtimeSinceStartup());
    const std::string text = ValueTool::GetFormatTimeBig(left > 0 ? left : 0);
    if (eng::GameObject* l = Page("1/Time"))
        if (auto* label = l->GetComponent<eng::ui::Label>()) label->SetText(text);
    if (eng::GameObject* l = lookTime ? lookTime->FindChild("Value") : nullptr)
        if (auto* label = l->GetComponent<eng::ui::Label>()) label->SetText(text);
    if (left >= 1) return;
    // The timer is stopped before asking, or each further second would send another request. The
    // flag tells RefreshInfo who asked, and the 0 keeps the reply from opening a closed window.
    CancelInvoke("RefreshTime");
    countdownAsked = true;
    AskInfo(0);
}

void TopArenaPanel::OpenShop() { MainStore::ButtonOpen(3); }

void TopArenaPanel::OpenRank() { GameUITopTen::ButtonOpen(6); }

void TopArenaPanel::OpenHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(TextHelpTitle), DevozazTools::GetLanguage(TextHelp), nullptr);
}

} // namespace Devozaz
