/*
 * Keeps the map window of a staged run that is stored in PlayerData: farFightList, the 1-based
 * farFightIndex and farFightNum. Opening draws it at once and asks the server when the index is 0;
 * the reply fills the run and Init draws again. A stage's state goes from 0 to 1 when
 * BattleRefresh records a win, then to 2 when the box reply arrives, which also moves the index
 * on. RefreshList leaves the next marker to press in cureentName, and auto fight passes that name
 * to ButtonChoose after a delay. isAnimator blocks paging and stage presses while the page strip
 * slides.
 */
#include "src/campaign/GameUIFarFight.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIFarFightInfo.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStore.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

// The window's own ButtonOpen and ButtonClose are static, so they cannot override the virtual ones
// of UIInterface. This adapter forwards the calls to the private Open and Close. Its raw pointer
// stays valid because the window owns the adapter through a unique_ptr.
class GameUIFarFight::Ui : public UIInterface {
public:
    explicit Ui(GameUIFarFight* w) : window(w) {}
    void ButtonOpen() override { window->Open(); }
    void ButtonClose() override { window->Close(); }
    void ClearData() override {}

private:
    GameUIFarFight* window;
};

// Constructor and destructor are defined here because Ui is only declared in the header, and
// unique_ptr<Ui> needs the complete type to delete it.
GameUIFarFight::GameUIFarFight() = default;
GameUIFarFight::~GameUIFarFight() = default;

namespace {

constexpr int32_t TextRuns = -40185, TextVipLow = -20113, TextNoRuns = -20081, TextFirstBox = -20141,
                  TextTitle = -20129, TextSweep = -20142, TextNoAuto = -29077, TextHelp = -40129;
constexpr int32_t SweepVipConstant = 155, SweepPriceConstant = 157;
// Hero template id, health percent, power.
constexpr int32_t HeroStateBytes = 6;

PlayerData* Player() { return NetData::playerData.get(); }

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

int32_t Stages() {
    PlayerData* p = Player();
    return p ? static_cast<int32_t>(p->farFightList.size()) : 0;
}

// Reads a whole number from the player's row in the VIP table. A missing player, row or number
// gives 0, which callers take as no runs allowed or auto fight not granted.
int32_t VipInt(std::string_view column) {
    PlayerData* p = Player();
    auto v = p ? XmlManager::GetValue(XmlType::vipTemplate, p->vip, column, true) : std::nullopt;
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

// The table row of stage i, counted from 0. The list entry is checked for null as well as for
// range, because the row is found by the entry's passID and not by i.
std::optional<Row> StageRow(int32_t i) {
    PlayerData* p = Player();
    if (!p || i < 0 || i >= Stages() || !p->farFightList[static_cast<size_t>(i)]) return std::nullopt;
    return XmlManager::GetRow(XmlType::expeditionaryTemplate, p->farFightList[static_cast<size_t>(i)]->passID, true);
}

// Turns a column such as "120,340" into the position {120, -340, 0}: the table counts y downwards,
// so its sign is flipped. A missing or unreadable part counts as 0.
eng::Vec3 Place(const std::optional<Row>& row, std::string_view column) {
    const std::string text = TableRead::TextOr(row, column);
    const std::vector<std::string_view> xy = TableRead::Split(text, ',');
    const float x = xy.size() > 0 ? static_cast<float>(TableRead::TryInt(xy[0]).value_or(0)) : 0.0f;
    const float y = xy.size() > 1 ? static_cast<float>(TableRead::TryInt(xy[1]).value_or(0)) : 0.0f;
    return {x, -y, 0};
}

void SetSprite(eng::GameObject* o, const std::string& name) {
    auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
    if (!s) return;
    s->SetSpriteName(name);
    s->MakePixelPerfect();
}

// Picks the box picture from its type (0 to 2) and the stage's state: 0 and 1 look closed, 2 looks
// opened. Type 1 with state 2 gives "baoxiang3_1". Other values give null, and the caller then
// leaves the sprite as it is.
const char* BoxSprite(int32_t type, uint8_t state) {
    static const char* closed[3] = {"baoxiang1", "baoxiang3", "baoxiang5"};
    static const char* opened[3] = {"baoxiang1_1", "baoxiang3_1", "baoxiang5_1"};
    if (type < 0 || type > 2) return nullptr;
    if (state <= 1) return closed[type];
    if (state == 2) return opened[type];
    return nullptr;
}

} // namespace

// ---- the window object

void GameUIFarFight::Awake() {
    // The static entry points reach the window through _instance, so they do nothing useful until
    // Awake has run.
    _instance = eng::Ref<GameUIFarFight>(this);
    ui = std::make_unique<Ui>(this);
    // Registration receives a plain pointer to the adapter while ownership stays in ui, so ui has
    // to be set before this call.
    window::Register(this, ui.get());
    window::HasUIBlack(gameObject(), true);
}

void GameUIFarFight::OnDestroy() {
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIFarFight::CallBack_UpdateRes));
    // The static reference is cleared only if it still names this object, so destroying an older
    // window does not drop a newer one.
    if (_instance.Get() == this) _instance = {};
}

bool GameUIFarFight::IsShow() {
    GameUIFarFight* w = instance();
    return w && w->gameObject()->activeSelf();
}

void GameUIFarFight::ButtonOpen() {
    if (GameUIFarFight* w = instance()) w->Open();
    else eng::Log::Error("no expedition window: it cannot open");
}

void GameUIFarFight::ButtonClose() {
    if (GameUIFarFight* w = instance(); w && IsShow()) w->Close();
}

void GameUIFarFight::Open() {
    // This block runs only when the window goes from hidden to shown. It keeps the UpdateRes
    // handler to one registration, matching the single removal in Close. Opening a window that is
    // already shown just redraws and restarts the auto fight wait.
    if (!gameObject()->activeSelf()) {
        if (DownloadManager* loader = DownloadManager::existing()) {
            eng::Ref<GameUIFarFight> self(this);
            // The load may finish after the window is gone, so the callback goes through self and
            // checks it before use.
            loader->AddDown(BACK, [self](const std::any&) {
                if (GameUIFarFight* w = self.Get()) w->DownBackBg(BACK);
            });
        }
        if (eng::GameObject* fade = gameObject()->FindChild("Texture"))
            if (auto* tween = fade->GetComponent<eng::ui::TweenAlpha>()) {
                tween->ResetToBeginning();
                tween->PlayForward();
            }
        window::CameraToggle(gameObject(), false);
        window::RootShowObject(gameObject(), true);
        window::ReportOpened(gameObject());
        if (UIManager* m = UIManager::instance())
            m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIFarFight::CallBack_UpdateRes));
        if (GameUIFarFightInfo* popup = info.Get()) popup->ButtonClose();
        // Reopened from a battle's result: that view would lie over the map and its formation
        // window, so it goes now rather than when the next stage is fought.
        if (GameData::gameState == GameState::Battle)
            if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
    }
    // Draws before the server is asked, so the map is shown while the reply is on its way;
    // Net28300_CallBack calls Init again with the fetched run.
    Init();
    PlayerData* p = Player();
    // Index 0 means the run has not been fetched. A run already held is kept across closing and
    // reopening, so its local changes, such as those of BattleRefresh, are not asked for again
    // here.
    if (p && p->farFightIndex == 0) {
        p->ResetFarFight();
        SendPackage sp(CM_EXPEDITION_INFO);
        sp.Send(SM_EXPEDITION_INFO, eng::Handler(this, &GameUIFarFight::Net28300_CallBack), true);
    }
    AutoFight();
}

// Lets go of the loaded backgrounds and the resource handler, but keeps the page and marker
// objects in their lists for the next opening.
void GameUIFarFight::Close() {
    if (DownloadManager* loader = DownloadManager::existing()) {
        loader->Clear(std::string(BACK), true);
        for (const std::string& name : pageBgName) loader->Clear(name, true);
    }
    // Emptying the names lets RefreshBg start again from the first page. It also makes DownBack
    // ignore the texture of a load that finishes after this point.
    pageBgName.clear();
    texture = {};
    window::CameraToggle(gameObject(), true);
    window::RootShowObject(gameObject(), false);
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIFarFight::CallBack_UpdateRes));
}

// ---- drawing

void GameUIFarFight::Init() {
    // A full redraw from PlayerData that drops everything in progress: a waiting cloud, the chosen
    // stage and the sliding flag. Because targetData is reset, an opponent reply that arrives
    // afterwards is ignored, and BattleRefresh has to find its stage by the index.
    isPlayCloud = false;
    targetData.reset();
    isAnimator = false;
    // The page is chosen before the refreshes because RefreshList uses it to decide which pages
    // are active and RefreshArray uses it for the arrows. The strip moves left by one page width
    // per page, so page 2 puts it at -2560.
    targetPage = GetCurPage();
    if (grid) grid->transform().SetLocalPosition({-PageWidth * static_cast<float>(targetPage), 0, 0});
    RefreshRes();
    RefreshNum();
    RefreshList();
    // Has to follow RefreshList, which creates the pages whose backgrounds are loaded here.
    RefreshBg();
    RefreshArray();
    PlayerData* p = Player();
    Show(autoFightBtn, showAutoBtn && p && p->level >= 1);
}

// The end of the cloud step: the map is redrawn for the advanced index first, so that AutoFight
// waits on the new cureentName.
void GameUIFarFight::YunInit() {
    Init();
    AutoFight();
}

// The 0-based page of the stage the run stands at. Index 4 gives (4 - 1) / 4 = 0 and index 5 gives
// 1. An index of 0 gives page 0, and the outer max keeps the result at 0 when there are no stages.
int32_t GameUIFarFight::GetCurPage() {
    PlayerData* p = Player();
    const int32_t index = p ? p->farFightIndex : 0;
    const int32_t page = index > 0 ? (index - 1) / PageStages : 0;
    return std::max(0, std::min(page, Stages() / PageStages - 1));
}

void GameUIFarFight::RefreshRes() {
    auto put = [](const LabelRef& l, ResType t) {
        if (l) l->SetText(ValueTool::CutNum(DevozazTools::GetRes(t)));
    };
    put(moneyLabel, ResType::Money);
    put(goldLabel, ResType::Gold);
    put(farFightLabel, ResType::FarFightGold);
}

void GameUIFarFight::CallBack_UpdateRes(const eng::Objs&) { RefreshRes(); }

void GameUIFarFight::RefreshNum() {
    PlayerData* p = Player();
    if (!numLabel || !p) return;
    // farFightNum counts the runs used, while the label shows those left. With 3 allowed and 1
    // used it reads 2/3 in green; with all 3 used it reads 0/3 in red.
    const int32_t allowed = VipInt("farCount");
    const char* colour = p->farFightNum == allowed ? "[FF0000]" : "[00FF00]";
    numLabel->SetText(DevozazTools::GetLanguage(TextRuns) + " " + colour + std::to_string(allowed - p->farFightNum) +
                      "[-]/" + std::to_string(allowed));
}

// Returns page p, first creating each page up to it, so a page's place in pageList matches its
// name and its x position: page 3 sits at 3840. The result is empty if the template cannot be
// made.
GameUIFarFight::Node GameUIFarFight::Page(int32_t p) {
    while (static_cast<int32_t>(pageList.size()) <= p) {
        const auto n = static_cast<int32_t>(pageList.size());
        eng::Ref<eng::GameObject> page = eng::Templates::Instantiate("FarFightPage", grid ? grid : Node(gameObject()->Self()));
        if (!page) return {};
        page->SetName(std::to_string(n));
        page->transform().SetLocalPosition({PageWidth * static_cast<float>(n), 0, 0});
        pageList.push_back(page);
    }
    return pageList[static_cast<size_t>(p)];
}

// Finds or makes the marker of stage i in the given list. The list is padded with empty references
// so that its position equals the stage number, and a marker once made is reused, so its click
// handler is set a single time.
GameUIFarFight::Node GameUIFarFight::Marker(std::vector<Node>& list, int32_t i, const Node& page, const std::string& name) {
    while (static_cast<int32_t>(list.size()) <= i) list.emplace_back();
    Node& at = list[static_cast<size_t>(i)];
    if (!at && page) {
        eng::GameObject* parent = page->FindChild("Grid");
        at = eng::Templates::Instantiate("FarFightOne", parent ? parent->Self() : page);
        if (at) {
            at->SetName(name);
            eng::Ref<GameUIFarFight> self(this);
            // The handler keeps its own copy of the name, such as "pass,5" or "box,5", which is
            // how ButtonChoose learns both the kind of marker and the stage.
            if (auto* b = at->GetComponent<eng::ui::Button>())
                b->onClick.Set(eng::ui::Callback([self, name] {
                    if (GameUIFarFight* w = self.Get()) w->ButtonChoose(name);
                }));
        }
    }
    return at;
}

void GameUIFarFight::RefreshList() {
    // Cleared before the early returns, so auto fight cannot press a name left from an earlier
    // draw. It stays empty when the last stage's box is already open, and that is how auto fight
    // finds the end of the run.
    cureentName.clear();
    PlayerData* player = Player();
    if (!player) return;
    const int32_t cur = GetCurPage();
    const int32_t count = Stages();
    const int32_t index = player->farFightIndex;
    // Keeps the dividend's sign: -1 while the run is not fetched, so every cloud shows.
    const int32_t place = (index - 1) % PageStages;
    for (int32_t p = 0; PageStages * p < count; ++p) {
        Node page = Page(p);
        if (!page) return;
        // Only the target page and its neighbours are active, so the next page is already visible
        // when a slide of one page starts.
        page->SetActive(targetPage - 1 <= p && p <= targetPage + 1);
        for (int32_t c = 0; c < PageStages; ++c) {
            eng::GameObject* cloud = page->FindChild("Yun/" + std::to_string(c));
            if (!cloud) continue;
            // Index 6 means current page 1 and place 1: clouds 2 and 3 of that page show, earlier
            // pages have none and later pages are fully covered.
            const bool on = p == cur ? c > place : p > cur;
            cloud->SetActive(on);
            // Restores full opacity, since the fade of CloudAnimtorStart changes the alpha of this
            // same sprite.
            if (auto* s = cloud->GetComponent<eng::ui::Sprite>()) s->SetAlpha(1.0f);
        }
        for (int32_t c = 0; c < PageStages && PageStages * p + c < count; ++c) {
            const int32_t i = PageStages * p + c;
            const std::shared_ptr<FarData>& stage = player->farFightList[static_cast<size_t>(i)];
            const uint8_t state = stage ? stage->state : 0;
            std::optional<Row> row = StageRow(i);
            // i counts from 0 and the index from 1, so index 3 makes stages 0, 1 and 2 reached.
            const bool reached = i <= index - 1;
            if (Node marker = Marker(oneList, i, page, "pass," + std::to_string(i))) {
                marker->SetActive(reached);
                marker->transform().SetLocalPosition(Place(row, "xy"));
                SetSprite(marker->FindChild("Sprite"), TableRead::TextOr(row, "icon"));
                // The stage the run stands at is the next press while its state is 0; once it is
                // 1, the stage's box takes over below. The two conditions exclude each other, so
                // at most one arrow is lit and one name is stored.
                const bool next = index == i + 1 && state == 0;
                if (eng::GameObject* arrow = marker->FindChild("Array")) arrow->SetActive(next);
                if (next) cureentName = marker->name();
            }
            if (Node box = Marker(boxList, i, page, "box," + std::to_string(i))) {
                box->SetActive(reached);
                box->transform().SetLocalPosition(Place(row, "Boxxy"));
                const int32_t type = TableRead::IntOr(row, "boxType", 0);
                eng::GameObject* sprite = box->FindChild("Sprite");
                if (const char* name = BoxSprite(type, state)) SetSprite(sprite, name);
                // The sprite was resized to its picture by SetSprite, so the enlargement of type 2
                // is done through the transform's scale.
                if (sprite && type == 2) sprite->transform().SetLocalScale({1.2f, 1.2f, 1});
                const bool next = index == i + 1 && state == 1;
                if (eng::GameObject* arrow = box->FindChild("Array")) arrow->SetActive(next);
                if (next) cureentName = box->name();
            }
        }
    }
}

// Loads page backgrounds one after another: it starts one load and returns, and DownBack calls it
// again for the next page. The order matters because texture holds just one waiting node.
void GameUIFarFight::RefreshBg() {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    // A page whose background was asked for already is not asked again, so a bundle without a
    // texture cannot make the loads go round.
    for (size_t p = pageBgName.size(); p < pageList.size(); ++p) {
        eng::GameObject* page = pageList[p].Get();
        eng::GameObject* back = page ? page->FindChild("Texture") : nullptr;
        auto* t = back ? back->GetComponent<eng::ui::Texture>() : nullptr;
        if (!t || t->mainTexture()) continue;
        texture = back->Self();
        // A page takes its background from the row of its first stage, so page 2 reads stage 8.
        const std::string name = TableRead::TextOr(StageRow(PageStages * static_cast<int32_t>(p)), "bg");
        pageBgName.push_back(name);
        eng::Ref<GameUIFarFight> self(this);
        loader->AddDown(name, [self, name](const std::any&) {
            if (GameUIFarFight* w = self.Get()) w->DownBack(name);
        });
        return;
    }
}

void GameUIFarFight::DownBackBg(const std::string& name) {
    DownloadManager* loader = DownloadManager::existing();
    auto* t = bgTexture ? bgTexture->GetComponent<eng::ui::Texture>() : nullptr;
    if (!loader || !t) return;
    std::any got = loader->GetDownloadedTexture(name);
    // The pointer form of any_cast gives null if the result holds another type, and the present
    // texture is then kept.
    if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) t->SetMainTexture(*tex);
}

void GameUIFarFight::DownBack(const std::string& name) {
    DownloadManager* loader = DownloadManager::existing();
    auto* t = texture ? texture->GetComponent<eng::ui::Texture>() : nullptr;
    // Only the load asked for last may fill the waiting node. A result whose name no longer
    // matches, or that comes after Close has emptied the list, is not applied.
    if (loader && t && !pageBgName.empty() && pageBgName.back() == name) {
        std::any got = loader->GetDownloadedTexture(name);
        if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) t->SetMainTexture(*tex);
    }
    // Goes on to the next page even if this one got no texture, and stops while the window is
    // hidden.
    if (gameObject()->activeSelf()) RefreshBg();
}

void GameUIFarFight::RefreshArray() {
    // Rounds up, so a last page that is not full still counts: 10 stages give 13 / 4 = 3 pages.
    // The right arrow is also held back at the page of the run's present stage.
    const int32_t pages = (Stages() + PageStages - 1) / PageStages;
    Show(buttonLeft, targetPage > 0);
    Show(buttonRight, targetPage < pages - 1 && targetPage < GetCurPage());
}

// ---- paging

void GameUIFarFight::ButtonLeft() {
    if (isAnimator || targetPage < 1) return;
    isAnimator = true;
    // Puts the strip exactly on the present page, so each slide starts from a full page width.
    // Without a grid there is nothing to slide and AnimatorEnd is called directly, which keeps
    // isAnimator from staying set.
    if (grid) grid->transform().SetLocalPosition({-PageWidth * static_cast<float>(targetPage), 0, 0});
    targetPage -= 1;
    eng::Ref<GameUIFarFight> self(this);
    if (grid)
        eng::Tween::MoveTo(grid.Get(), {-PageWidth * static_cast<float>(targetPage), 0, 0}, 0.5f).Local().OnComplete([self] {
            if (GameUIFarFight* w = self.Get()) w->AnimatorEnd();
        });
    else AnimatorEnd();
}

void GameUIFarFight::ButtonRight() {
    const int32_t pages = (Stages() + PageStages - 1) / PageStages;
    // Repeats the condition of the right arrow, because ButtonChoose_CallBack also calls this
    // without a press.
    if (isAnimator || !(targetPage < pages - 1 && targetPage < GetCurPage())) return;
    isAnimator = true;
    if (grid) grid->transform().SetLocalPosition({-PageWidth * static_cast<float>(targetPage), 0, 0});
    targetPage += 1;
    eng::Ref<GameUIFarFight> self(this);
    if (grid)
        eng::Tween::MoveTo(grid.Get(), {-PageWidth * static_cast<float>(targetPage), 0, 0}, 0.5f).Local().OnComplete([self] {
            if (GameUIFarFight* w = self.Get()) w->AnimatorEnd();
        });
    else AnimatorEnd();
}

void GameUIFarFight::AnimatorEnd() {
    isAnimator = false;
    // The active pages are chosen again only after the slide, so the page being left stays visible
    // while it moves out.
    for (size_t p = 0; p < pageList.size(); ++p)
        Show(pageList[p], targetPage - 1 <= static_cast<int32_t>(p) && static_cast<int32_t>(p) <= targetPage + 1);
    RefreshArray();
    // A cloud that had to wait for the page to come into view starts now; ButtonChoose_CallBack
    // left the flag set for this.
    if (isPlayCloud) CloudAnimtorStart();
}

// ---- stages and boxes

void GameUIFarFight::ButtonChoose(const std::string& index) {
    // Handles presses on markers as well as the names auto fight passes in. "pass,5" is split at
    // the comma into the kind and stage 5; a malformed name or a stage without data changes
    // nothing.
    if (isAnimator) return;
    PlayerData* p = Player();
    const size_t comma = index.find(',');
    if (!p || comma == std::string::npos) return;
    const std::optional<int32_t> i = TableRead::TryInt(std::string_view(index).substr(comma + 1));
    if (!i || *i < 0 || *i >= Stages() || !p->farFightList[static_cast<size_t>(*i)]) {
        eng::Log::Warning("expedition: no stage " + index);
        return;
    }
    targetData = p->farFightList[static_cast<size_t>(*i)];
    if (index.substr(0, comma) == "pass") {
        // The opponent is kept in the stage once fetched, so later presses open the popup without
        // asking the server. That copy is also the one BattleRefresh writes the opponents' health
        // into.
        if (targetData->fighterData) {
            if (GameUIFarFightInfo* popup = info.Get()) popup->ButtonOpen(targetData);
            return;
        }
        SaveManager::AnalyticsDayEvent("farFight");
        SendPackage sp(CM_EXPEDITION_FIGHTER);
        sp.addInt(targetData->defaultID);
        sp.Send(SM_EXPEDITION_FIGHTER, eng::Handler(this, &GameUIFarFight::Net28301_CallBack), true);
        return;
    }
    // Only a beaten stage with an unopened box may go on. The request carries no stage number, and
    // the reply is applied to the stage at farFightIndex.
    if (targetData->state != 1) return;
    SendPackage sp(CM_EXPEDITION_BOX);
    sp.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &GameUIFarFight::Net21003_CallBack), true);
}

void GameUIFarFight::Net28300_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_EXPEDITION_INFO, eng::Handler(this, &GameUIFarFight::Net28300_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    // The fields have to be read in exactly this order: runs used, index and state as a byte each,
    // then the hero records, then the stage ids.
    p->farFightNum = rp->getByte();
    p->farFightIndex = rp->getByte();
    const uint8_t state = rp->getByte();
    const int32_t count = Stages();
    // The index is limited to the list's length, because later code uses farFightIndex - 1 as a
    // position in it.
    if (p->farFightIndex > count) {
        eng::Log::Warning("expedition run names stage " + std::to_string(p->farFightIndex) + " of " + std::to_string(count));
        p->farFightIndex = count;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (FarData* stage = p->farFightList[static_cast<size_t>(i)].get())
            stage->state = i == p->farFightIndex - 1 ? state : i < p->farFightIndex - 1 ? 2 : 0;
    }
    const int32_t n = rp->CheckCount(rp->getByte(), HeroStateBytes);
    for (int32_t k = 0; k < n; ++k) {
        // The whole record is read before the hero is looked up, so skipping an unknown hero
        // leaves the reader at the start of the next record.
        const int32_t hero = rp->getInt();
        const uint8_t percent = rp->getByte();
        const uint8_t power = rp->getByte();
        std::shared_ptr<HeroData> hd = p->GetHero(hero);
        if (!hd) {
            eng::Log::Warning("expedition run names hero " + std::to_string(hero) + ", whom the player lacks; skipped");
            continue;
        }
        // Health arrives as a whole percentage and is kept as a fraction: 85 becomes 0.85.
        hd->hpPercent = static_cast<float>(percent) * 0.01f;
        hd->power = power;
    }
    const int32_t m = rp->CheckCount(rp->getByte(), 4);
    for (int32_t j = 0; j < m; ++j) {
        // Each id is read even if there is no stage for it, and is then dropped. The ids come in
        // stage order, and ButtonChoose sends them to ask for the opponent.
        const int32_t id = rp->getInt();
        if (j < count && p->farFightList[static_cast<size_t>(j)]) p->farFightList[static_cast<size_t>(j)]->defaultID = id;
    }
    Init();
}

void GameUIFarFight::Net28301_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_EXPEDITION_FIGHTER, eng::Handler(this, &GameUIFarFight::Net28301_CallBack));
    // targetData is the stage whose press sent the request; without it there is nowhere to store
    // the opponent.
    if (!rp || !targetData) return;
    const int32_t difficulty =
        TableRead::IntOr(XmlManager::GetRow(XmlType::expeditionaryTemplate, targetData->passID, true), "difficulty", 10000);
    // The table holds the difficulty in ten-thousandths, so 12000 gives a factor of 1.2 and a
    // missing value gives 1.0.
    const float correct = static_cast<float>(difficulty) * 0.0001f;
    targetData->fighterData = std::make_shared<FarFighterData>(*rp, correct);
    if (GameUIFarFightInfo* popup = info.Get()) popup->ButtonOpen(targetData);
}

void GameUIFarFight::Net21003_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &GameUIFarFight::Net21003_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    // The box's own reward is the one this result queues, not whatever waits first in the queue.
    const size_t queued = MessageJumpPanel::awardList.size();
    ItemControl::NetGetItem(*rp, {});
    std::shared_ptr<RewardData> own =
        MessageJumpPanel::awardList.size() > queued ? MessageJumpPanel::awardList[queued] : nullptr;
    const int32_t count = Stages();
    // The opened box belongs to the stage at the old index, so its state is set before the index
    // moves on. The index stops at the last stage.
    if (p->farFightIndex >= 1 && p->farFightIndex <= count)
        if (FarData* stage = p->farFightList[static_cast<size_t>(p->farFightIndex - 1)].get()) stage->state = 2;
    p->farFightIndex = std::min(p->farFightIndex + 1, count);
    // Once the index is at the last stage the map is redrawn without a cloud. This holds on
    // arriving there and again after the last box is opened; in the second case cureentName ends
    // up empty and auto fight closes.
    if (p->farFightIndex == count) {
        Init();
        if (AutoFightMan::isAutoFight) StartRoutine(WaitJumpTimeTwo(), "WaitJumpTimeTwo");
    } else if (own) {
        // The cloud waits until this reward is stored in the bag, which then calls
        // ButtonChoose_CallBack.
        own->Event_SaveBag += eng::Handler(this, &GameUIFarFight::ButtonChoose_CallBack);
    } else if (AutoFightMan::isAutoFight) {
        // During auto fight the display stores a reward without item cells at once, before it
        // could be waited for: the cloud starts now, or the run would stall on the opened box.
        ButtonChoose_CallBack({});
    }
    QuestControl::SetQuest(QuestionFinishType::FarFight_LEVEL);
}

void GameUIFarFight::ButtonChoose_CallBack(const eng::Objs&) {
    isPlayCloud = true;
    // The index may have just crossed onto the next page, as from 4 to 5. The strip then slides
    // first, and AnimatorEnd starts the cloud because isPlayCloud is still set.
    if (targetPage == GetCurPage()) CloudAnimtorStart();
    else ButtonRight();
}

void GameUIFarFight::CloudAnimtorStart() {
    PlayerData* p = Player();
    const int32_t page = GetCurPage();
    if (!p || page >= static_cast<int32_t>(pageList.size()) || !pageList[static_cast<size_t>(page)]) {
        // Without a cloud to fade the map is redrawn directly, so the new stage still appears and
        // auto fight goes on.
        YunInit();
        return;
    }
    eng::GameObject* cloud =
        pageList[static_cast<size_t>(page)]->FindChild("Yun/" + std::to_string((p->farFightIndex - 1) % PageStages));
    auto* tween = cloud ? cloud->GetComponent<eng::ui::TweenAlpha>() : nullptr;
    if (!tween) {
        YunInit();
        return;
    }
    isPlayCloud = false;
    cloud->SetActive(true);
    // The tween stays on the cloud from run to run, so the old handler is removed first; otherwise
    // YunInit would be called once more for each earlier fade.
    tween->onFinished.Clear();
    eng::Ref<GameUIFarFight> self(this);
    tween->onFinished.Add([self] {
        if (GameUIFarFight* w = self.Get()) w->YunInit();
    });
    tween->ResetToBeginning();
    tween->PlayForward();
}

// ---- sweep

void GameUIFarFight::ButtonSweep() {
    PlayerData* p = Player();
    if (!p) return;
    // The checks run in a fixed order, VIP level, runs left, then progress, and the first to fail
    // gives the message. An index of 1 or less means no box has been opened in this run.
    const int32_t vipNeeded = TableRead::ConstantInt(SweepVipConstant);
    if (p->vip < vipNeeded) {
        DevozazTools::ShowHead(TextVipLow, false, {vipNeeded});
        return;
    }
    if (p->farFightNum >= VipInt("farCount")) {
        DevozazTools::ShowHead(TextNoRuns, false);
        return;
    }
    if (p->farFightIndex <= 1) {
        DevozazTools::ShowHead(TextFirstBox, false);
        return;
    }
    const std::vector<int32_t> prices = TableRead::ConstantList(SweepPriceConstant);
    // The price depends on the runs already used, and the last entry serves for all later ones.
    // With prices 0, 20, 50, one run used costs 20 and five used cost 50; an empty list makes it
    // free.
    const int32_t price = prices.empty() ? 0
                          : static_cast<size_t>(p->farFightNum) < prices.size() ? prices[static_cast<size_t>(p->farFightNum)]
                                                                                : prices.back();
    // Kept until the reply, because NetSweep_CallBack takes this amount from the money and the
    // reply handler does not work out the price again.
    reCost = price;
    eng::Ref<GameUIFarFight> self(this);
    auto answer = [self](bool yes) {
        if (GameUIFarFight* w = self.Get()) w->ButtonSweep_CallBack(yes);
    };
    const std::string title = DevozazTools::GetLanguage(TextTitle), text = DevozazTools::GetLanguage(TextSweep);
    if (price > 0) GameUIMessageBox::ShowPayMoneyBox(title, text, ResType::Money, price, answer);
    else GameUIMessageBox::ShowYesNoBox(title, text, answer);
}

void GameUIFarFight::ButtonSweep_CallBack(bool value) {
    if (!value) return;
    SendPackage sp(CM_EXPEDITION_SWEEP);
    sp.Send(NetData::SM_RECEIVE_REWARD, eng::Handler(this, &GameUIFarFight::NetSweep_CallBack), true);
}

void GameUIFarFight::NetSweep_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(NetData::SM_RECEIVE_REWARD, eng::Handler(this, &GameUIFarFight::NetSweep_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    std::vector<std::shared_ptr<RewardData>> rewards;
    const int32_t n = rp->CheckCount(rp->getByte(), 1);
    for (int32_t k = 0; k < n; ++k) {
        auto rd = std::make_shared<RewardData>();
        rd->AnalysisNewDrop(*rp);
        rewards.push_back(std::move(rd));
    }
    GameUIQuickFight::ButtonOpen(std::move(rewards), {}, {});
    // Money and the run counter change only after the server has answered, so a sweep that is
    // declined or gets no reply costs nothing here.
    DevozazTools::ChangeRes(ResType::Money, -reCost, false);
    p->farFightNum += 1;
    p->ResetHeroListHP();
    RefreshNum();
}

// ---- auto fight

void GameUIFarFight::AutoFightClick() {
    // The player's start of auto fight. The first marker is pressed at once; later steps go
    // through AutoFight and its delay.
    if (VipInt("expeditionAuto") == 0) {
        DevozazTools::ShowHead(TextNoAuto, false);
        return;
    }
    if (cureentName.empty()) return;
    if (AutoFightMan* autoFight = AutoFightMan::instance()) autoFight->ButtonOpen();
    AutoFightMan::isAutoFight = true;
    ButtonChoose(cureentName);
}

void GameUIFarFight::AutoFight() {
    // Called after each redraw that may continue the run. Any wait still pending is stopped first,
    // so that reopening the window does not lead to two presses.
    if (!AutoFightMan::isAutoFight) return;
    StopRoutine("WaitJumpTime");
    StartRoutine(WaitJumpTime(), "WaitJumpTime");
}

eng::Routine GameUIFarFight::WaitJumpTime() {
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    // The flag and the name are read after the delay, so a stop or a redraw in the meantime
    // counts. With nothing left to press, auto fight is closed.
    if (AutoFightMan::isAutoFight && !cureentName.empty()) ButtonChoose(cureentName);
    else AutoFightMan::ReturnClose();
}

eng::Routine GameUIFarFight::WaitJumpTimeTwo() {
    // Used when the run has reached the last stage. It has its own routine name, so the
    // StopRoutine in AutoFight does not hit the routine that is calling it, and the next press
    // comes after two delays in all.
    co_await eng::WaitSeconds(AutoFightMan::JumpTime);
    if (AutoFightMan::isAutoFight) AutoFight();
    else AutoFightMan::ReturnClose();
}

// ---- after a battle

void GameUIFarFight::BattleRefresh() {
    // Changes only the run's data; the map shows the result at the next Init. Nothing happens
    // without a window, a player or a battle.
    GameUIFarFight* w = instance();
    PlayerData* p = Player();
    const std::shared_ptr<BattleData>& bd = BattleManager::battleData;
    if (!w || !p || !bd) return;
    std::shared_ptr<FarData> target = w->targetData;
    // Init clears the chosen stage, so the one at farFightIndex stands in for it.
    if (!target) {
        const int32_t at = p->farFightIndex - 1;
        if (at >= 0 && at < Stages()) target = p->farFightList[static_cast<size_t>(at)];
    }
    auto standing = [](const std::vector<std::shared_ptr<FighterData>>& side, int32_t rid) -> FighterData* {
        for (const auto& fd : side)
            if (fd && fd->rid == rid) return fd.get();
        return nullptr;
    };
    auto carry = [](HeroData& hd, const FighterData* fd) {
        // A hero without a fighter gets 0 health and 0 power. The check of hpMax avoids a division
        // by zero.
        hd.hpPercent = fd && fd->hpMax > 0 ? fd->hp / fd->hpMax : 0.0f;
        hd.power = fd ? fd->power : 0.0f;
    };
    std::vector<std::shared_ptr<HeroData>> opponents;
    if (target && target->fighterData && target->fighterData->playerData && target->fighterData->playerData->unit)
        for (const auto& hd : *target->fighterData->playerData->unit)
            if (hd) opponents.push_back(hd);
    if (bd->win) {
        // State 1 makes the stage's box the next thing to press; the index does not move until the
        // box is opened.
        if (target) target->state = 1;
        for (int32_t& slot : p->unitFar) {
            if (slot == 0) continue;
            std::shared_ptr<HeroData> hd = p->GetHero(slot);
            FighterData* fd = standing(bd->hero, slot);
            if (hd) carry(*hd, fd);
            // A hero with no fighter left in the battle data also loses the place in the
            // formation. The slot is a reference, so this writes into unitFar itself.
            if (!fd) slot = 0;
        }
        for (const auto& hd : opponents) carry(*hd, nullptr);
    } else {
        // After a defeat the opponents keep the health and power they had left, so the next
        // attempt meets them weakened. The player's whole formation is set to 0 and emptied.
        for (const auto& hd : opponents) carry(*hd, standing(bd->enemy, hd->rid));
        for (int32_t& slot : p->unitFar) {
            if (slot == 0) continue;
            if (std::shared_ptr<HeroData> hd = p->GetHero(slot)) carry(*hd, nullptr);
            slot = 0;
        }
    }
}

// ---- other buttons

void GameUIFarFight::ButtonExit() {
    if (isAnimator) return;
    // During a battle, leaving the map ends the battle and does not just hide this window.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

void GameUIFarFight::ButtonHelp() {
    if (isAnimator) return;
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(TextTitle), DevozazTools::GetLanguage(TextHelp), nullptr);
}

void GameUIFarFight::ButtonShop() {
    if (isAnimator) return;
    MainStore::ButtonOpen(4);
}

} // namespace Devozaz
