/*
 * Runs the guild arena window from one server reply. ButtonOpen and the handlers call AskInfo, and
 * RefreshInfo parses the reply into a GuildArenaInfo before touching shared state. It then stores
 * the six phase times and nowState, draws the page that fits the state if the window is open, and
 * updates the red dots either way. RefreshList fills the battle grid and starts a one-second
 * timer; RefreshTime counts down and asks for the state again when a phase boundary passes, which
 * closes the loop. State and times must be stored before drawing, because the cells, the timer and
 * the red dots read them from there.
 */
#include "src/guild/GuildArenaPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/battle/BattleManager.h"
#include "src/guild/GuildArenaCells.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Bytes of the smallest member record of the battle page, and of one of its heroes.
constexpr int32_t MemberBytes = 24;
// ReadMember takes an int, a short and two bytes per hero: 4 + 2 + 1 + 1 = 8. A change to the
// fields read there has to be matched here and in MemberBytes, since both are handed to CheckCount
// along with the received counts.
constexpr int32_t HeroBytes = 8;
constexpr int32_t TextNoGuild = -20119, TextNoGuildMatch = -10085, TextFewHorns = -20123, TextLowLevel = -10124,
                  TextUnranked = -40657, TextMatching = -40230, TextMatched = -41542, TextChange = -41104;

// Strictly inside the window.
bool Within(int32_t now, int32_t start, int32_t end) { return start < now && now < end; }

// Gives 0 without player or guild data, so Match then refuses any type that asks for a level above
// 0.
int32_t GuildLevel() {
    const PlayerData* p = NetData::playerData.get();
    return p && p->meetData ? p->meetData->meetBuildLevel : 0;
}

// 0 stands for "no guild"; ButtonOpen and Match both test for it before anything else.
int32_t GuildId() {
    const PlayerData* p = NetData::playerData.get();
    return p && p->meetData ? p->meetData->meetId : 0;
}

// The reads follow the order of the reply, so none can be moved or dropped without shifting all
// that come after. The last fields do not describe looks here: bodyID and weaponID are subtracted
// from 3 to give the attacks left, both appear with wingID in the cell's record text, and a title
// of 1 marks the member as out.
std::shared_ptr<ShowData> ReadMember(ReceiveParse& rp) {
    const int32_t id = rp.getInt();
    std::string name = rp.getString();
    const uint8_t vip = rp.getByte();
    const int16_t level = rp.getShort();
    const uint8_t star = rp.getByte();
    const int32_t rid = rp.getInt();
    const int32_t power = rp.getInt();
    auto data = std::make_shared<ShowData>(id, rid, level, vip, std::move(name), star, 0, nullptr);
    data->allPower = power;
    std::vector<std::shared_ptr<HeroData>> unit;
    const int32_t k = rp.CheckCount(rp.getByte(), HeroBytes);
    for (int32_t h = 0; h < k; ++h) {
        const int32_t heroRid = rp.getInt();
        const int16_t heroLevel = rp.getShort();
        const uint8_t heroStar = rp.getByte();
        const uint8_t wake = rp.getByte();
        // The member has no wake value of its own in the reply; it is taken from the hero whose
        // rid equals the member's, and stays as constructed if no hero matches.
        if (heroRid == rid) data->wake = wake;
        unit.push_back(std::make_shared<HeroData>(heroRid, heroLevel, heroStar, 0, wake));
    }
    data->unit = std::move(unit);
    data->bodyID = rp.getByte();
    data->weaponID = rp.getByte();
    data->wingID = rp.getShort();
    data->title = rp.getByte();
    return data;
}

// Called twice in a row, own side first. The sign of the key is what later tells the sides apart:
// a member with id 512 is stored under 512 in the own guild and under -512 in the opposing one.
void ReadSide(ReceiveParse& rp, GuildArenaInfo& info, bool own) {
    const int32_t n = rp.CheckCount(rp.getByte(), MemberBytes);
    for (int32_t i = 0; i < n; ++i) {
        std::shared_ptr<ShowData> m = ReadMember(rp);
        // Reading m->id beside std::move(m) works because the move is only a cast; the pointer is
        // taken over inside emplace_back, after the key has been computed.
        info.members.emplace_back(own ? m->id : -m->id, std::move(m));
    }
}

// Returns null if the root, the path or the Label is missing. The helpers below likewise skip a
// missing target without a word, so a renamed node in the template shows up as a blank or
// unchanged element, not as an error.
eng::ui::Label* LabelAt(eng::GameObject* root, std::string_view path) {
    eng::GameObject* c = root ? root->FindChild(path) : nullptr;
    return c ? c->GetComponent<eng::ui::Label>() : nullptr;
}

void SetLabel(eng::GameObject* root, std::string_view path, const std::string& text) {
    if (eng::ui::Label* l = LabelAt(root, path)) l->SetText(text);
}

void Shown(eng::GameObject* root, std::string_view path, bool on) {
    if (eng::GameObject* c = root ? root->FindChild(path) : nullptr) c->SetActive(on);
}

void Enabled(eng::GameObject* root, std::string_view path, bool on) {
    eng::GameObject* c = root ? root->FindChild(path) : nullptr;
    if (auto* b = c ? c->GetComponent<eng::ui::Button>() : nullptr) b->SetIsEnabled(on);
}

} // namespace

// The state byte decides the middle part of the reply: both sides for 2 and 3, one byte for 1,
// nothing for other values. What precedes and follows it is read for every state.
GuildArenaInfo GuildArenaInfo::Read(ReceiveParse& rp) {
    GuildArenaInfo info;
    info.horns = rp.getInt();
    info.num = rp.getInt();
    info.rank = rp.getInt();
    info.state = rp.getByte();
    if (info.state == 2 || info.state == 3) {
        // Has to be consumed even so, or server and everything after it would be read four bytes
        // early.
        rp.getInt(); // not used
        info.server = rp.getInt();
        info.otherName = rp.getString();
        info.ownScore = rp.getInt();
        info.otherScore = rp.getInt();
        ReadSide(rp, info, true);
        ReadSide(rp, info, false);
    } else if (info.state == 1) {
        info.chosen = rp.getByte();
    }
    // Order: match start and end, troop start and end, battle start and end. RefreshInfo stores
    // them by position.
    for (int32_t& t : info.times) t = rp.getInt();
    return info;
}

// ---- the window

void GuildArenaPanel::Awake() { StaticWindow::Awake(); }

// Puts the window in its hidden state. While open is still false, ButtonClose does not bring up
// the guild hall.
void GuildArenaPanel::Start() { ButtonClose(); }

void GuildArenaPanel::OnDestroy() {
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GuildArenaPanel::RefreshRes));
    // Cleared only if it refers to this window, so destroying an old one does not drop a newer
    // one.
    if (_instance.Get() == this) _instance = {};
}

void GuildArenaPanel::ButtonOpen() {
    if (GuildId() == 0) {
        DevozazTools::ShowHead(TextNoGuild, false);
        return;
    }
    GuildArenaPanel* w = instance();
    if (!w) {
        eng::Log::Error("no guild arena window: it cannot open");
        return;
    }
    // Must be set before the reply arrives: RefreshInfo draws nothing for a window that is not
    // open.
    w->open = true;
    // Both pages stay hidden until RefreshInfo knows the state and shows one of them, so a page
    // from an earlier phase does not appear meanwhile.
    Shown(w->gameObject(), "0", false);
    Shown(w->gameObject(), "1", false);
    if (DownloadManager* loader = DownloadManager::instance()) {
        // The load may finish after the window is gone, so the callback holds a Ref and checks it
        // instead of capturing the raw pointer.
        eng::Ref<GuildArenaPanel> self(w);
        loader->AddDown(BACK, [self](const std::any& obj) {
            if (GuildArenaPanel* p = self.Get()) p->DownBack(obj);
        });
    }
    w->RootShow(true);
    w->CameraToggle(false);
    if (eng::GameObject* bg = w->gameObject()->FindChild("Bg/Texture"))
        if (auto* tween = bg->GetComponent<eng::ui::TweenAlpha>()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    if (UIManager* m = UIManager::instance())
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(w, &GuildArenaPanel::RefreshRes));
    w->RefreshRes();
    AskInfo();
    w->CloseRecord();
    w->CloseHistory();
}

void GuildArenaPanel::DownBack(const std::any& obj) {
    // The pointer form of any_cast yields null for an empty or differently typed value instead of
    // throwing, so a failed load ends in the warning and the current picture stays.
    const auto* texture = std::any_cast<std::shared_ptr<eng::Texture2D>>(&obj);
    if (!texture || !*texture) {
        eng::Log::Warning(std::string("the guild arena's picture ") + BACK + " did not load");
        return;
    }
    if (eng::GameObject* t = gameObject()->FindChild("Bg/Texture"))
        if (auto* tex = t->GetComponent<eng::ui::Texture>()) tex->SetMainTexture(*texture);
}

void GuildArenaPanel::ButtonClose() {
    // Remembered before open is cleared. The guild hall returns only when a window that was really
    // open closes outside a battle; a second call in a row only repeats the clean-up.
    const bool wasOpen = open;
    open = false;
    CancelInvoke("RefreshTime");
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GuildArenaPanel::RefreshRes));
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    CameraToggle(true);
    RootShow(false);
    if (wasOpen && GameData::gameState != GameState::Battle) RootMeetMain::ButtonOpen();
}

void GuildArenaPanel::ButtonExit() {
    // Comes before ButtonClose, which reads gameState itself to decide whether to open the guild
    // hall.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    ButtonClose();
}

// Strips each grid down to its first child, working from the end. The loop tests ChildCount again
// after every removal, so it relies on DestroyImmediate; a deferred destroy would leave the count
// unchanged and the loop would not end.
void GuildArenaPanel::ClearData() {
    for (eng::GameObject* grid : {gameObject()->FindChild("1/Panel/Grid"), recordGird.Get(), historyGrid.Get()}) {
        if (!grid) continue;
        while (grid->ChildCount() > 1) eng::Object::DestroyImmediate(grid->GetChild(grid->ChildCount() - 1));
    }
}

void GuildArenaPanel::RefreshRes(const eng::Objs&) {
    if (tMoneyLabel) tMoneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Horn)));
    if (moneyLabel) moneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

// ---- the state

void GuildArenaPanel::AskInfo() {
    SendPackage(CM_WORKDGUILD_INFO).Send(SM_WORKDGUILD_INFO, eng::Handler(&GuildArenaPanel::RefreshInfo), true);
}

void GuildArenaPanel::RefreshInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_WORKDGUILD_INFO, eng::Handler(&GuildArenaPanel::RefreshInfo));
    if (!rp) return;
    GuildArenaInfo info;
    try {
        // Parsed into a local copy, so a reply that breaks off halfway leaves horns, state and
        // times as they were.
        info = GuildArenaInfo::Read(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild arena state refused, nothing changed: " + std::string(e.what()));
        return;
    }
    DevozazTools::SetRes(ResType::Horn, info.horns, true);
    nowState = info.state;
    // In other states info.chosen is still -1. Copying it then would wipe the player's pick on the
    // match page and make Match reject it as out of range.
    if (info.state == 1) chooseType = info.chosen;
    GuildWorldDataManager& times = *UserDataManager::Instance().mGuildWorldDataManager;
    // The order here must equal the order of the times in the reply, as they are paired by index.
    int32_t* fields[] = {&times.tMatchStartTime, &times.tMatchEndTime,  &times.tTroopStartTime,
                         &times.tTroopEndTime,   &times.tBattleStartTime, &times.tBattleEndTime};
    for (int i = 0; i < 6; ++i) *fields[i] = info.times[i];
    if (GuildArenaPanel* w = instance(); w && w->open) {
        w->RefreshRes();
        // The page first: its cells wake, and fill, only once shown.
        eng::GameObject* root = w->gameObject();
        Shown(root, "0", info.state < 2);
        Shown(root, "1", info.state >= 2);
        w->FillMatchPage(info);
        if (info.state == 2 || info.state == 3) w->RefreshList(info);
        const int32_t now = TimeManager::GetEpochSynNotJump();
        // The start second counts and the end second does not: with a window of 1000 to 2000 this
        // shows at 1000 and is gone at 2000. A start of 0 means no match phase is set.
        Shown(root, "0/Begin", info.state == 0 && times.tMatchStartTime != 0 && times.tMatchStartTime <= now && now < times.tMatchEndTime);
        Shown(root, "0/Ready", info.state != 0);
        if (info.state != 0) SetLabel(root, "0/Ready", DevozazTools::GetLanguage(info.state < 2 ? TextMatching : TextMatched));
        // The line-up button works in the troop phase only.
        Enabled(root, "1/Down/Array", info.state == 2);
    }
    ShowRed();
}

std::vector<std::pair<int32_t, int32_t>> GuildArenaPanel::MatchTypes() {
    // The row is a flat list of triples whose middle value is skipped: 10, 0, 5, 20, 0, 8 gives
    // (10, 5) and (20, 8). An incomplete triple at the end is dropped. Writing the test as i + 2 <
    // size also keeps an empty list from wrapping around, as size() - 2 would.
    const std::vector<int32_t> values = TableRead::ConstantList(MatchRow);
    std::vector<std::pair<int32_t, int32_t>> out;
    for (size_t i = 0; i + 2 < values.size(); i += 3) out.emplace_back(values[i], values[i + 2]);
    return out;
}

void GuildArenaPanel::FillMatchPage(const GuildArenaInfo& info) {
    eng::GameObject* root = gameObject();
    const int32_t level = GuildLevel();
    SetLabel(root, "0/Lv", std::to_string(level));
    SetLabel(root, "0/Num", std::to_string(info.num));
    SetLabel(root, "0/Rank", info.rank == 0 ? DevozazTools::GetLanguage(TextUnranked) : std::to_string(info.rank));
    const std::vector<std::pair<int32_t, int32_t>> types = MatchTypes();
    eng::GameObject* grid = chooseGrid.Get();
    GuildArenaCells::Size(grid, GuildArenaTypeCell::TemplateName, static_cast<int32_t>(types.size()));
    for (size_t k = 0; grid && k < types.size() && static_cast<int32_t>(k) < grid->ChildCount(); ++k) {
        eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(k));
        // The name is the 0-based index as text, the form that ChooseType parses.
        cell->SetName(std::to_string(k));
        // The colour prefix turns an unmet requirement red: a level 4 guild sees "[FF0000]Lv.5"
        // for a type that needs level 5. The horn cost below works the same way.
        SetLabel(cell, "Lv", std::string(level < types[k].first ? "[FF0000]" : "") + "Lv." + std::to_string(types[k].first));
        SetLabel(cell, "Need", std::string(info.horns < types[k].second ? "[FF0000]" : "") + "x" + std::to_string(types[k].second));
    }
    GuildArenaCells::Relayout(grid);
}

// ---- the match page

void GuildArenaPanel::ChooseType(const std::string& n) { chooseType = eng::ParseInt(n).value_or(0); }

void GuildArenaPanel::Match() {
    if (GuildId() == 0) {
        DevozazTools::ShowHead(TextNoGuildMatch, false);
        return;
    }
    const std::vector<std::pair<int32_t, int32_t>> types = MatchTypes();
    // chooseType is static and comes from parsed text or an earlier reply, so it is checked
    // against the current table. The negative test must come first, since the cast would turn -1
    // into a huge index.
    if (chooseType < 0 || static_cast<size_t>(chooseType) >= types.size()) {
        eng::Log::Warning("guild arena match type " + std::to_string(chooseType) + " is not in the table");
        return;
    }
    const auto [level, cost] = types[static_cast<size_t>(chooseType)];
    if (DevozazTools::GetRes(ResType::Horn) < cost) {
        DevozazTools::ShowHead(TextFewHorns, false, {DevozazTools::GetResLanguage(ResType::Horn)});
        return;
    }
    if (GuildLevel() < level) {
        DevozazTools::ShowHead(TextLowLevel, false);
        return;
    }
    SendPackage sp(CM_WORKGUILD_MATCH);
    // Sent 1-based, so the first type goes out as 1, while the state reply carries it 0-based.
    sp.addByte(static_cast<uint8_t>(chooseType + 1));
    sp.Send(SM_ACK, eng::Handler(&GuildArenaPanel::MatchSuccess), true);
}

void GuildArenaPanel::MatchSuccess(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(&GuildArenaPanel::MatchSuccess));
    // Nothing is changed locally after signing up; the new state and horn count come with the
    // reply to this request.
    AskInfo();
}

// ---- the battle page

// Own members in the even cells, opposing ones in the odd cells, two cells per member of the
// larger side: unequal sides never put an own member where a target belongs.
void GuildArenaPanel::RefreshList(const GuildArenaInfo& info) {
    // Stays 0 if the player is not among the members, and FillCell then hides every attack button.
    changeTime = 0;
    saveList = info.members;
    saveServer = info.server;
    const PlayerData* p = NetData::playerData.get();
    const int32_t self = p ? p->id : 0;
    size_t own = 0, other = 0;
    for (const auto& [key, data] : saveList) {
        (key > 0 ? own : other) += 1;
        // Three attacks less those already recorded: bodyID 1 and weaponID 1 leave 1. The test
        // against 0 keeps a missing player, whose self is 0, from matching.
        if (key == self && key != 0) changeTime = 3 - data->bodyID - data->weaponID;
    }
    eng::GameObject* root = gameObject();
    SetLabel(root, "1/Up/Name1", p && p->meetData ? p->meetData->name.value_or(std::string()) : std::string());
    SetLabel(root, "1/Up/Name2", info.otherName + " S." + std::to_string(saveServer));
    SetLabel(root, "1/Up/Num1", std::to_string(info.ownScore));
    SetLabel(root, "1/Up/Num2", std::to_string(info.otherScore));
    SetLabel(root, "1/Up/Change", DevozazTools::GetLanguage(TextChange, {changeTime}));
    // Survives only while the state is still 2, so repeated troop replies do not trigger the late
    // request in RefreshTime again, and the next contest starts with it cleared.
    battleAsked = battleAsked && nowState == 2;
    // Each reply for states 2 and 3 comes through here, so the previous timer is stopped before a
    // new one is started.
    CancelInvoke("RefreshTime");
    eng::Ref<GuildArenaPanel> me(this);
    InvokeRepeating("RefreshTime", [me] {
        if (GuildArenaPanel* w = me.Get()) w->RefreshTime();
    }, 0, 1);

    eng::GameObject* grid = root->FindChild("1/Panel/Grid");
    // With 3 own members and 5 opposing ones there are 10 cells: own in 0, 2 and 4, opposing in 1,
    // 3, 5, 7 and 9, while 6 and 8 are switched off below.
    const int32_t cells = static_cast<int32_t>(2 * std::max(own, other));
    GuildArenaCells::Size(grid, GuildArenaMemberCell::TemplateName, cells);
    int32_t ownAt = 0, otherAt = 0;
    for (const auto& [key, data] : saveList) {
        const bool mine = key > 0;
        const int32_t index = mine ? 2 * ownAt++ : 2 * otherAt++ + 1;
        // ownAt has already been advanced, so own members are numbered from 1. For opposing cells
        // FillCell ignores the number.
        if (grid && index < grid->ChildCount()) FillCell(grid->GetChild(index), key, *data, mine, ownAt);
    }
    // A side with fewer members leaves its cells empty.
    for (int32_t i = 2 * static_cast<int32_t>(own); grid && i < cells; i += 2) grid->GetChild(i)->SetActive(false);
    for (int32_t i = 2 * static_cast<int32_t>(other) + 1; grid && i < cells; i += 2) grid->GetChild(i)->SetActive(false);
    GuildArenaCells::Relayout(grid);
    // Shown to a player who is not in the own line-up. Opposing keys are negated, so they do not
    // match a positive player id.
    if (cantFightLabel)
        cantFightLabel->SetActive(std::none_of(saveList.begin(), saveList.end(), [self](const auto& e) { return e.first == self; }));
}

void GuildArenaPanel::FillCell(eng::GameObject* cell, int32_t key, const ShowData& data, bool own, int32_t number) {
    // Cells are reused between refreshes, and this one may have been switched off when its side
    // was smaller.
    cell->SetActive(true);
    cell->SetName(std::to_string(key));
    if (eng::ui::Label* name = LabelAt(cell, "Name")) {
        name->SetText(data.name);
        name->SetApplyGradient(true);
        name->SetGradientBottom(own ? eng::Color(0, 1, 1, 1) : eng::Color(1, 0.55f, 0.55f, 1));
    }
    Shown(cell, "Fight", !own && changeTime > 0);
    Shown(cell, "Num", own);
    if (own) SetLabel(cell, "Num", std::to_string(number));
    GuildArenaCells::Head(cell->FindChild("Head"), data.rid(), data.level, data.star, 0);
    SetLabel(cell, "Power", std::to_string(data.allPower));
    SetLabel(cell, "Record", DevozazTools::GetLanguage(-41085, {data.bodyID, data.weaponID, data.wingID}));
    Shown(cell, "Out", data.title == 1);
    // Visibility and use are separate: with attacks left, the button already shows in state 2 but
    // reacts only in state 3, and not for a member who is out.
    Enabled(cell, "Fight", data.title != 1 && nowState == 3);
}

void GuildArenaPanel::RefreshTime() {
    if (!open) {
        CancelInvoke("RefreshTime");
        return;
    }
    const GuildWorldDataManager& times = *UserDataManager::Instance().mGuildWorldDataManager;
    const int32_t now = TimeManager::GetEpochSyn();
    // Seconds until the battle starts, negative afterwards. With a start of 1000, the tick at 1001
    // gives -1 and asks for the new state; if that tick was missed, one at 1005 gives -5 and still
    // asks, provided the page shows the troop phase and has not asked yet.
    int32_t d = times.tBattleStartTime - now;
    // The battle phase has begun: the page learns it once, whichever tick comes first.
    if (d == -1 || (d < -1 && nowState == 2 && !battleAsked)) {
        battleAsked = true;
        // Stopped before asking so that no further tick runs while the reply is pending;
        // RefreshList starts the timer again.
        CancelInvoke("RefreshTime");
        AskInfo();
        return;
    }
    // Once the battle runs, the countdown goes to its end instead: start 1000, end 4600 and now
    // 1600 turn -600 into 3000.
    if (d < -1) d = times.tBattleEndTime - now;
    SetLabel(gameObject(), "1/Up/Time", DevozazTools::GetLanguage(nowState == 2 ? -41084 : -41083, {ValueTool::GetFormatTimeBig(d)}));
    // Zero or less means that the start second or the end of the battle has been reached. The
    // timer then stops and the state is asked for; it runs again only if the reply brings
    // RefreshList.
    if (d > 0) return;
    CancelInvoke("RefreshTime");
    AskInfo();
}

// ---- red dots

bool GuildArenaPanel::CanShowRed() {
    // Uses only the stored times and nowState, so it works with the window closed. In the troop
    // and battle phases the dot needs a state above 1; in the match phase it shows until the guild
    // has signed up. Times still at 0 match no window, because both ends are exclusive.
    const GuildWorldDataManager& times = *UserDataManager::Instance().mGuildWorldDataManager;
    const int32_t now = TimeManager::GetEpochSyn();
    const bool fighting = Within(now, times.tTroopStartTime, times.tTroopEndTime) ||
                          Within(now, times.tBattleStartTime, times.tBattleEndTime);
    return (fighting && nowState > 1) || (Within(now, times.tMatchStartTime, times.tMatchEndTime) && nowState != 1);
}

void GuildArenaPanel::ShowRed() {
    GameUIMain::MeetRed();
    const bool on = CanShowRed();
    // The main screen and the guild hall may each be absent and are handled independently. The
    // size test has to precede the access to entry 3.
    if (GameUIMain* m = GameUIMain::instance(); m && m->EventObj.size() > 3 && m->EventObj[3]) {
        m->EventObj[3]->SetActive(on);
        // Repositioned after the entry has been switched, so the layout takes its new visibility
        // into account.
        if (m->grid3) m->grid3->Reposition();
    }
    if (RootMeetMain* hall = RootMeetMain::instance(); hall && hall->dldEffect) hall->dldEffect->SetActive(on);
}

} // namespace Devozaz
