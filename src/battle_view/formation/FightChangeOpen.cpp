// The formation window's opening, per-kind rules, lists, drag and drop, controls and saves.
#include "src/battle_view/GameUIFightChange.h"

#include <algorithm>

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameUIDontClick.h"
#include "src/app/SaveManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/campaign/GuideManager.h"
#include "src/config/XmlManager.h"
#include "src/data/ChapterData.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Star.h"
#include "src/world/GameUIShipInfo.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"

namespace Devozaz {

// The registry's view of the window: its static entry points stand where the interface's
// operations would, so the interface is served by this adapter.
class GameUIFightChange::Ui : public UIInterface {
public:
    // The window owns this adapter through its ui member, so the plain pointer lasts as long as
    // the adapter does.
    explicit Ui(GameUIFightChange* w) : window(w) {}
    void ButtonOpen() override { window->Open(); }
    void ButtonClose() override { window->Close(); }
    void ClearData() override { window->ClearData(); }

private:
    GameUIFightChange* window;
};

namespace {

constexpr const char* kPetEntry = "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou";

PlayerData* Player() { return NetData::playerData.get(); }

int32_t Placed(const std::vector<int32_t>& l) {
    return static_cast<int32_t>(std::count_if(l.begin(), l.end(), [](int32_t v) { return v != 0; }));
}

// The window's kind is stored as a plain integer, so each listed kind is converted before the
// comparison.
bool OneOf(int32_t t, std::initializer_list<BattleType> kinds) {
    return std::any_of(kinds.begin(), kinds.end(), [t](BattleType k) { return static_cast<int32_t>(k) == t; });
}

} // namespace

// The formation window offers pets just when the main panel shows its own pet entry. A missing
// panel or entry counts as not shown.
bool GameUIFightChange::PetEntryShown() {
    const UIEntry* main = UIManager::FindWindow(UIManager::MAIN_PANEL);
    eng::GameObject* entry = main && main->object ? main->object->FindChild(kPetEntry) : nullptr;
    return entry && entry->activeInHierarchy();
}

void GameUIFightChange::Awake() {
    _instance = eng::Ref<GameUIFightChange>(this);
    ui = std::make_unique<Ui>(this);
    window::Register(this, ui.get());
    // The drag corners are placed once here; EndPostion depends on them for each drop.
    InitDragRect();
    if (eng::GameObject* cam = eng::GameObject::Find("UI Root/Camera").Get()) camera2d = cam->GetComponent<eng::Camera>();
    if (eng::GameObject* cam = gameObject()->FindChild("Camera3D")) camera3d = cam->GetComponent<eng::Camera>();
}

void GameUIFightChange::OnDestroy() {
    // The handlers are bound to this object, so they have to be gone before it is, even if the
    // window was not closed first.
    RemoveListeners();
    if (_instance.Get() == this) camera3d = nullptr;
}

bool GameUIFightChange::IsShow() {
    GameUIFightChange* w = instance();
    return w && w->gameObject()->activeSelf();
}

// Hiding also runs ClearData, so the hero cards and the extra pet cells are built anew at the next
// opening.
void GameUIFightChange::RootShow(bool value) {
    window::RootShowObject(gameObject(), value);
    if (!value) {
        ClearData();
        return;
    }
    window::ReportOpened(gameObject());
}

// Static entry for the features. The callback, parameters, kind and line-up must all be stored
// before Open, because Init chooses the pane and draws it from them.
void GameUIFightChange::ButtonOpen(BattleType t, const std::vector<int32_t>& oldList, CallBack cb, eng::Objs objs) {
    GameUIFightChange* w = instance();
    if (!w) {
        eng::Log::Error("formation window: opened before it was made");
        return;
    }
    w->callBack = std::move(cb);
    w->param = std::move(objs);
    type = static_cast<int32_t>(t);
    // A feature opens the first top-arena set; only the set tabs pick another.
    if (t == BattleType::TopArenaDefaultComplete && !w->openedByTab) w->topArenaIndex = 0;
    w->unitList.clear();
    w->oneFightChangeDic.clear();
    // An empty list stands for a fresh line-up of six empty slots; any other list is copied with
    // the length it has.
    if (oldList.empty())
        w->unitList.assign(6, 0);
    else
        w->unitList.assign(oldList.begin(), oldList.end());
    w->Open();
}

void GameUIFightChange::ButtonClose() {
    if (GameUIFightChange* w = instance()) w->Close();
}

void GameUIFightChange::Open() {
    // The chat panel's state is remembered only when the window was hidden. On a reopening the
    // chat may already have been hidden by this window, and recording that would make Close leave
    // it off.
    const bool wasShown = gameObject()->activeSelf();
    if (!wasShown) {
        const UIEntry* chat = UIManager::FindWindow(UIManager::CHAT_PANEL);
        chatShow = chat && chat->object && chat->object->activeSelf();
    }
    // The background stays off until its download reports completion.
    if (back) back->SetActive(false);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    RootShow(true);
    if (DownloadManager* loader = DownloadManager::existing()) {
        // The download can finish after the window was closed or destroyed, so the callback holds
        // a Ref and checks that the window is still active before showing the background.
        eng::Ref<GameUIFightChange> self(this);
        loader->AddDown(BACK, [self](const std::any&) {
            if (GameUIFightChange* w = self.Get(); w && w->back && w->gameObject()->activeSelf()) w->back->SetActive(true);
        });
    }
    AddListeners();
    window::CameraToggle(gameObject(), false);
    if (UIManager* uim = UIManager::existing()) {
        // These windows stay up when the others are hidden, this one among them; co-op also keeps
        // the chat.
        std::vector<std::string> keep = {TemplateName, "GuidePanel", "MessageJump", std::string(UIManager::CONNECT_PANEL)};
        if (IsCoop()) keep.emplace_back(UIManager::CHAT_PANEL);
        uim->UIHide(keep);
    }
    if (IsCoop()) SaveManager::AnalyticsDayEvent("manyDuplicate");
    // Cleared so that a confirmation given during an earlier opening cannot skip the question in
    // this one.
    isConst = false;
    Init();
    if (aoyiObj) aoyiObj->SetActive(!IsCoop());
    if (AutoFightMan::isAutoFight) {
        AutoFightMan::ShowPanel();
        StartRoutine(WaitJumpTime(), "WaitJumpTime");
    }
}

void GameUIFightChange::AddListeners() {
    if (UIManager* uim = UIManager::existing()) {
        uim->AddEvent(UIManager::MessageInfo::RefreshTeam, eng::Handler(this, &GameUIFightChange::CallBack_RefreshTeam));
        uim->AddEvent(UIManager::MessageInfo::LeaveTeam, eng::Handler(this, &GameUIFightChange::CallBack_LeaveTeam));
        uim->AddEvent(UIManager::MessageInfo::AutoCheckStart, eng::Handler(this, &GameUIFightChange::CallBack_AutoCheckStart));
        uim->AddEvent(UIManager::MessageInfo::AutoCheckEnd, eng::Handler(this, &GameUIFightChange::CallBack_AutoCheckEnd));
    }
    if (NetWorkManager* net = NetWorkManager::existing()) {
        net->AddEvent(SM_TEAM_FIGHT, eng::Handler(this, &GameUIFightChange::Net22053_CallBack), false);
        net->AddEvent(SM_TEAM_MOVE, eng::Handler(this, &GameUIFightChange::Net22052_CallBack), false);
    }
}

// Has to name the same events and methods as AddListeners; an event added there and left out here
// would still reach the window after it closes.
void GameUIFightChange::RemoveListeners() {
    if (UIManager* uim = UIManager::existing()) {
        uim->RemoveEvent(UIManager::MessageInfo::RefreshTeam, eng::Handler(this, &GameUIFightChange::CallBack_RefreshTeam));
        uim->RemoveEvent(UIManager::MessageInfo::LeaveTeam, eng::Handler(this, &GameUIFightChange::CallBack_LeaveTeam));
        uim->RemoveEvent(UIManager::MessageInfo::AutoCheckStart, eng::Handler(this, &GameUIFightChange::CallBack_AutoCheckStart));
        uim->RemoveEvent(UIManager::MessageInfo::AutoCheckEnd, eng::Handler(this, &GameUIFightChange::CallBack_AutoCheckEnd));
    }
    if (NetWorkManager* net = NetWorkManager::existing()) {
        net->RemoveEvent(SM_TEAM_FIGHT, eng::Handler(this, &GameUIFightChange::Net22053_CallBack));
        net->RemoveEvent(SM_TEAM_MOVE, eng::Handler(this, &GameUIFightChange::Net22052_CallBack));
    }
}

bool GameUIFightChange::IsIslandPane() const {
    return OneOf(type, {BattleType::FightShip, BattleType::FightIsland, BattleType::DefaultShip, BattleType::DefaultIsland});
}

// Sets the whole window up for its kind: one of four panes is shown and filled, then the pet
// column and the parts shared by the panes. ChangeRefresh is the lighter variant for later changes
// to the line-up.
void GameUIFightChange::Init() {
    RefreshPosition();
    // The pane is recognised by the address of the member, so the argument has to be one of the
    // four members itself; a copy would match none and hide them all.
    auto panes = [&](const Node& shown) {
        for (const Node* n : {&rootNormal, &rootPeoplePass, &rootShip, &rootFarFight})
            if (*n) (*n)->SetActive(n == &shown);
    };
    if (IsIslandPane()) {
        panes(rootShip);
        RefreshIslandFight();
        RefreshIslandName();
        InitIslandToggle();
        RefreshIslandInfo();
        RefreshIslandButton();
    } else if (IsCoop()) {
        panes(rootPeoplePass);
        InitPeoplePassButton();
        RefreshPeopleTitle();
        RefreshPeoplePassInfo();
    } else if (type == static_cast<int32_t>(BattleType::FarFight)) {
        panes(rootFarFight);
        RefreshFarFight();
        RefreshFarList(0);
        if (eng::GameObject* tab = rootFarFight ? rootFarFight->FindChild("Down/Grid/0") : nullptr)
            if (auto* t = tab->GetComponent<eng::ui::Toggle>()) t->Set(true, false);
    } else {
        panes(rootNormal);
        if (eng::GameObject* left = rootNormal ? rootNormal->FindChild("Left") : nullptr)
            left->SetActive(type == static_cast<int32_t>(BattleType::TopArenaDefaultComplete));
        if (One_FightChange* card = hero.Get(); card && Player() && Player()->heroData) card->Init(Player()->heroData);
        if (eng::GameObject* tab = rootNormal ? rootNormal->FindChild("Down/Grid/0") : nullptr)
            if (auto* t = tab->GetComponent<eng::ui::Toggle>()) t->Set(true, false);
        RefreshList(0);
        if (eng::GameObject* petTab = rootNormal ? rootNormal->FindChild("Down/Grid/3") : nullptr)
            petTab->SetActive(PetEntryShown());
        RefreshFight();
        RefreshName();
        // These kinds store a line-up and get the save button; the others handled by this pane
        // start a fight.
        const bool saves = OneOf(type, {BattleType::ArenaDefault, BattleType::TopArenaDefault,
                                        BattleType::TopArenaDefaultComplete, BattleType::GuildArenaDefault,
                                        BattleType::MeetChaos, BattleType::Set});
        if (buttonSave) buttonSave->SetActive(saves);
        if (buttonFight) buttonFight->SetActive(!saves);
    }
    // The pet column.
    const bool petColumn = PetEntryShown() && !IsCoop() && !IsIslandPane() && type != static_cast<int32_t>(BattleType::FarFight);
    if (rootPet) rootPet->SetActive(petColumn);
    // Must be set before the refreshes below and before a pet list is sorted, since PetOrder and
    // the cell marks read choosePet.
    choosePet = GetNowPet();
    if (petColumn && !choosePet) GuideManager::GuideCheck(GuideManager::GuideType::PrepareBattle, 14, false);
    RefreshPet();
    RefreshMyListAvata();
    RefreshPetAvata();
    RefreshMyKuang();
    RefreshAddKuang();
    InitChangeKuang();
    RefreshMsg();
    StartRoutine(RefreshAoyi(false));
}

// Redraws what depends on the line-up or the pet. It does not call the list builders or touch the
// tabs, so the player keeps tab and scroll position; ClickHero and DownSite refresh the one card
// that changed themselves.
void GameUIFightChange::ChangeRefresh() {
    if (IsCoop()) {
        RefreshPeoplePassInfo();
    } else if (IsIslandPane()) {
        RefreshIslandFight();
        RefreshIslandName();
        RefreshIslandInfo();
    } else if (type == static_cast<int32_t>(BattleType::FarFight)) {
        RefreshFarFight();
    } else {
        RefreshFight();
        RefreshName();
    }
    RefreshPet();
    RefreshMyListAvata();
    RefreshPetAvata();
    RefreshMyKuang();
    RefreshAddKuang();
    StartRoutine(RefreshAoyi(true));
}

// Constant 52 lists the player level at which each further slot opens. With "1,1,5,10" a level 7
// player has passed three entries and may place 3 heroes. Entries that are no number are skipped,
// and without the constant or the player the result is 0.
int32_t GameUIFightChange::FightMaxNum() {
    const PlayerData* player = Player();
    std::optional<std::string_view> value = XmlManager::GetValue(XmlType::constantTemplate, 52, "value", true);
    if (!value || !player) return 0;
    int32_t n = 0;
    for (std::string_view entry : TableRead::Split(*value, ','))
        if (std::optional<int32_t> lv = TableRead::TryInt(entry); lv && *lv <= player->level) ++n;
    return n;
}

// The crew size comes from the ship's table row. An unknown rid or an unreadable number gives 0,
// and FightTeamIsFull then calls even an empty line-up full.
int32_t GameUIFightChange::ShipCrew(int32_t rid) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::islandTransportTemplate, rid, "num", true);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

// Full means that no further hero can be placed, either because the slots are used up or, for some
// kinds, because the player has no more heroes. A player with 3 heroes and 5 open slots is full at
// 3, so ButtonFight and ButtonSave do not ask about empty places.
bool GameUIFightChange::FightTeamIsFull(const std::vector<int32_t>& l) const {
    const int32_t n = Placed(l);
    const PlayerData* player = Player();
    switch (static_cast<BattleType>(type)) {
    case BattleType::FightShip: return n >= ShipCrew(GameUIShipInfo::data ? GameUIShipInfo::data->rid : 0);
    case BattleType::FightIsland:
    case BattleType::DefaultIsland: return n > 5;
    // Far fights take five heroes, island line-ups six.
    case BattleType::FarFight: return n > 4 || (player && n >= player->GetHeroListHaveCount(true));
    case BattleType::DefaultShip: return n >= ShipCrew(player ? player->shipHomeShipRid : 0);
    default: return (player && n >= player->GetHeroListHaveCount(false)) || n >= FightMaxNum();
    }
}

// The pet int of the window's kind (and top-arena set); null where the kind takes no pet.
static int32_t* PetInt(int32_t type, int32_t topArenaIndex) {
    // The result points into the player's record, so SetNowPet writes straight through it. It
    // should not be kept beyond the call, as it lives no longer than that record.
    PlayerData* p = Player();
    if (!p) return nullptr;
    switch (static_cast<BattleType>(type)) {
    case BattleType::Multiplayer: return nullptr;
    case BattleType::FarFight: return &p->unitPetFar;
    case BattleType::ArenaDefault: return &p->unitPetArena;
    case BattleType::TopArenaDefault: return &p->unitPetTopArena1;
    case BattleType::TopArenaDefaultComplete:
        // The three top-arena sets have index 0, 1 and 2 here but are numbered 1 to 3 in the field
        // names; an index other than 1 or 2 means the first set.
        return topArenaIndex == 1 ? &p->unitPetTopArena2 : topArenaIndex == 2 ? &p->unitPetTopArena3 : &p->unitPetTopArena1;
    case BattleType::GuildArenaDefault: return &p->unitPetGuildArena;
    default: return &p->unitPetNormal;
    }
}

std::shared_ptr<PetData> GameUIFightChange::GetNowPet() const {
    const int32_t* pet = PetInt(type, topArenaIndex);
    // A stored id of 0 means no pet and is not looked up.
    return pet && *pet != 0 && Player() ? Player()->GetPet(*pet) : nullptr;
}

void GameUIFightChange::SetNowPet(int32_t id) {
    if (int32_t* pet = PetInt(type, topArenaIndex)) *pet = id;
}

// A click toggles the hero: one in the line-up is taken out, another goes to the first free slot
// unless the team is full. Co-op line-ups are not changed by clicks.
void GameUIFightChange::ClickHero(int32_t rid) {
    if (IsCoop()) return;
    auto at = std::find(unitList.begin(), unitList.end(), rid);
    if (at != unitList.end()) {
        *at = 0;
    } else if (FightTeamIsFull(unitList)) {
        DevozazTools::ShowHead(-20047, false);
        return;
    } else {
        std::shared_ptr<HeroData> h = Player() ? Player()->GetHero(rid) : nullptr;
        std::vector<size_t> order;
        // A hero with site above 1 tries slots 3 to 5 first, others 0 to 2. With {7, 0, 0, 0, 0,
        // 0} a hero of site 2 lands in slot 3 and one of site 1 in slot 1. If the preferred half
        // is taken, the other half is used.
        if (h && h->site > 1)
            order = {3, 4, 5, 0, 1, 2};
        else
            order = {0, 1, 2, 3, 4, 5};
        for (size_t s : order)
            if (s < unitList.size() && unitList[s] == 0) {
                unitList[s] = rid;
                break;
            }
    }
    // The card is refreshed after unitList has changed, so it is redrawn against the new line-up.
    if (auto it = oneFightChangeDic.find(rid); it != oneFightChangeDic.end())
        if (One_FightChange* card = it->second.Get()) card->Refresh();
    ChangeRefresh();
}

void GameUIFightChange::ButtonToggle() {
    const eng::ui::Toggle* t = eng::ui::Toggle::current();
    if (!t || !t->value()) return;
    // The tab's number is the name of its object, so renaming the objects under Down/Grid changes
    // which list opens; a name that is no number opens tab 0.
    RefreshList(eng::ParseInt(t->gameObject()->name()).value_or(0));
    if (eng::GameObject* s = rootNormal ? rootNormal->FindChild("Down/RootScroll/Scroll") : nullptr)
        if (auto* sv = s->GetComponent<eng::ui::ScrollView>()) sv->ResetPosition();
}

// Tab 3 is the pet tab with its own grid; other numbers are passed to GetHaveHeroList as the hero
// filter.
void GameUIFightChange::RefreshList(int32_t tab) {
    if (grid) grid->SetActive(tab != 3);
    if (petGrid) petGrid->SetActive(tab == 3);
    if (tab == 3) {
        RefreshPetList(true);
        return;
    }
    PlayerData* player = Player();
    if (!player || !grid) return;
    std::vector<int32_t> heroes = player->GetHaveHeroList(unitList, tab, false);
    // The player's own hero has a separate card, filled in Init, so it is left out of the list.
    if (player->heroData) std::erase(heroes, player->heroData->rid);
    for (size_t i = 0; i < heroes.size(); ++i) ShowCard(list, grid, i, player->GetHero(heroes[i]));
    HideCards(list, grid, heroes.size());
    GuideManager::GuideCheck(GuideManager::GuideType::PrepareBattle, static_cast<int32_t>(list.size()), false);
}

// Cards are pooled: the row grows until index i exists, and existing cards are reused with new
// data. Returns null when the template cannot be made or the card is gone, so callers that go on
// using the card have to check.
One_FightChange* GameUIFightChange::ShowCard(std::vector<eng::Ref<One_FightChange>>& cards, const Node& gridNode,
                                            size_t i, std::shared_ptr<HeroData> data) {
    while (cards.size() <= i) {
        eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(HeroCardTemplate, gridNode);
        if (!copy) return nullptr;
        copy->SetName(std::to_string(cards.size()));
        copy->transform().SetLocalPosition({0, 0, 0});
        copy->transform().SetLocalScale({1, 1, 1});
        cards.emplace_back(copy->GetComponent<One_FightChange>());
    }
    One_FightChange* card = cards[i].Get();
    if (!card) return nullptr;
    card->gameObject()->SetActive(true);
    // Runs for reused cards too; without it a card would still show the hero it held before.
    card->Init(std::move(data));
    return card;
}

void GameUIFightChange::HideCards(std::vector<eng::Ref<One_FightChange>>& cards, const Node& gridNode, size_t from) {
    for (size_t i = from; i < cards.size(); ++i)
        if (One_FightChange* card = cards[i].Get()) card->gameObject()->SetActive(false);
    // Laid out last, after cards have been shown and hidden, so that the grid places the final
    // set.
    if (auto* g = gridNode ? gridNode->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
}

// Sorts by swapping in place: the chosen pet first, then higher quality, then more stars, then
// higher level. Quality 3 with 2 stars comes before quality 2 with 5 stars.
void GameUIFightChange::PetOrder(std::vector<int32_t>& ids) const {
    if (ids.size() < 2 || !Player()) return;
    auto pet = [&](int32_t id) { return Player()->GetPet(id); };
    auto below = [](const PetData& a, const PetData& b) {
        if (a.quality() != b.quality()) return a.quality() < b.quality();
        if (a.star() != b.star()) return a.star() < b.star();
        return a.level() < b.level();
    };
    for (size_t p = 0; p + 1 < ids.size(); ++p) {
        // Starts at p rather than p + 1, so a chosen pet already standing at p ends the scan
        // before a stronger one could be swapped in front of it.
        for (size_t q = p; q < ids.size(); ++q) {
            // Both are looked up again at each step, because a swap changes which pet stands at p.
            std::shared_ptr<PetData> at = pet(ids[q]), here = pet(ids[p]);
            if (choosePet && at && at->rid == choosePet->rid) {
                std::swap(ids[p], ids[q]);
                break;
            }
            if (here && at && below(*here, *at)) std::swap(ids[p], ids[q]);
        }
    }
}

// With sort the pets are read afresh, ordered, and given one cell each. Without it the saved order
// is kept and the cells are redrawn in place, so a pet does not jump away when it is clicked. A
// grid without its first cell cannot be filled.
void GameUIFightChange::RefreshPetList(bool sort) {
    PlayerData* player = Player();
    if (!player || !petGrid || petGrid->ChildCount() == 0) return;
    if (sort) {
        savePetList = player->GetHavePet();
        PetOrder(savePetList);
        // Cell 0 is the template and shows the first pet; one shown cell a pet.
        const int count = static_cast<int>(savePetList.size());
        while (petGrid->ChildCount() < count)
            if (!eng::Templates::Instantiate(PetCellTemplate, petGrid)) break;
        for (int i = 0; i < petGrid->ChildCount(); ++i) petGrid->GetChild(i)->SetActive(i < count);
    }
    // Bounded by the cells as well as the pets, since making further cells may have stopped early.
    for (size_t i = 0; i < savePetList.size() && static_cast<int>(i) < petGrid->ChildCount(); ++i) {
        std::shared_ptr<PetData> pet = player->GetPet(savePetList[i]);
        eng::GameObject* cell = petGrid->GetChild(static_cast<int>(i));
        if (!pet || !cell) continue;
        cell->SetName(std::to_string(pet->rid));
        auto sprite = [&](const char* path, const std::string& name) {
            if (eng::GameObject* o = cell->FindChild(path))
                if (auto* s = o->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(name);
        };
        sprite("Quality", DevozazTools::GetQualitySpriteName(pet->quality(), 0));
        sprite("Icon", pet->icon);
        if (eng::GameObject* o = cell->FindChild("Star"))
            if (auto* s = o->GetComponent<One_Star>()) s->Init(pet->star());
        if (eng::GameObject* o = cell->FindChild("Lv"))
            if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText("[FFBE00]Lv[-]" + std::to_string(pet->level()));
        const bool chosen = choosePet && choosePet->rid == pet->rid;
        for (const char* mark : {"Up", "Black"})
            if (eng::GameObject* o = cell->FindChild(mark)) o->SetActive(chosen);
    }
    if (auto* g = petGrid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

// Clicking the chosen pet again drops it, which is stored as id 0. The choice is set before
// ChangeRefresh and RefreshPetList, both of which draw from it.
void GameUIFightChange::ClickPet(int32_t id) {
    if (choosePet && choosePet->rid == id) {
        id = 0;
        choosePet = nullptr;
    } else {
        choosePet = Player() ? Player()->GetPet(id) : nullptr;
    }
    // Written at once: the features read the pet from the player's record.
    SetNowPet(id);
    ChangeRefresh();
    RefreshPetList(false);
}

// Puts two marker objects on opposite corners of each slot's collider, for both the small and the
// big layout. EndPostion later projects the markers to the screen. Slots without a collider or
// marker keep an empty node and cannot be a drop target.
void GameUIFightChange::InitDragRect() {
    auto place = [](const std::array<eng::Ref<eng::BoxCollider>, 6>& colliders, std::array<Node, 6>& lb, std::array<Node, 6>& rt) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            eng::BoxCollider* c = colliders[i].Get();
            if (!c) continue;
            eng::GameObject* l = c->gameObject()->FindChild("LeftBottom");
            eng::GameObject* r = c->gameObject()->FindChild("RightTop");
            // A box with center (0, 10) and size (100, 60) gets LeftBottom at (-50, -20) and
            // RightTop at (50, 40), in the collider's own coordinates.
            if (l) l->transform().SetLocalPosition({c->center.x - c->size.x / 2, c->center.y - c->size.y / 2, 0});
            if (r) r->transform().SetLocalPosition({c->center.x + c->size.x / 2, c->center.y + c->size.y / 2, 0});
            lb[i] = l ? l->Self() : Node();
            rt[i] = r ? r->Self() : Node();
        }
    };
    place(dragColliderList, dragLeftBottom, dragRightTop);
    place(dragBigColliderList, dragBigLeftBottom, dragBigRightTop);
}

// Finds the slot under the pointer by screen rectangle and returns -1 when there is none or no
// camera. If rectangles overlap, the lower slot number wins.
int32_t GameUIFightChange::EndPostion() const {
    if (!camera2d) return -1;
    eng::BoxCollider* first = dragColliderList[0].Get();
    // The small layout counts as in use while the parent of its first collider is active;
    // otherwise the big layout's corners are tested.
    const bool small = first && first->gameObject()->parent() && first->gameObject()->parent()->activeSelf();
    const std::array<Node, 6>& lb = small ? dragLeftBottom : dragBigLeftBottom;
    const std::array<Node, 6>& rt = small ? dragRightTop : dragBigRightTop;
    const eng::Vec2 p = eng::Input::mousePosition();
    for (size_t i = 0; i < 6; ++i) {
        if (!lb[i] || !rt[i]) continue;
        const eng::Vec3 a = camera2d->WorldToScreenPoint(lb[i]->transform().position());
        const eng::Vec3 b = camera2d->WorldToScreenPoint(rt[i]->transform().position());
        // Taking the smaller and larger coordinate makes the test independent of which corner ends
        // up left or lower on screen; points on the border count as inside.
        if (p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y))
            return static_cast<int32_t>(i);
    }
    return -1;
}

void GameUIFightChange::ChangeSite(int32_t oldSite) {
    if (GameUIFightChange* w = instance(); w && IsShow()) w->Drop(oldSite);
}

// A drop on another slot swaps the two, so {7, 0, 9, 0, 0, 0} dropped from 0 to 2 becomes {9, 0,
// 7, 0, 0, 0}; an empty target simply takes the hero. A drop outside the slots takes the hero out,
// except in co-op. A drop on the starting slot changes nothing.
void GameUIFightChange::Drop(int32_t oldSite) {
    if (oldSite < 0 || oldSite >= static_cast<int32_t>(unitList.size())) return;
    const int32_t target = EndPostion();
    if (target >= 0 && target != oldSite) {
        if (IsCoop()) {
            AskMove(oldSite, target);
        } else {
            std::swap(unitList[static_cast<size_t>(oldSite)], unitList[static_cast<size_t>(target)]);
        }
        RefreshChangeKuang(oldSite, target);
    } else if (target < 0 && !IsCoop()) {
        DownSite(oldSite);
    }
    // Runs in all three cases, so the picture is drawn again from the line-up even when nothing
    // moved.
    ChangeRefresh();
}

// In co-op the server decides on a move. The wish is noted in the pending and old/new site fields
// and sent, while unitList stays as it is here. A slot without a team member sends nothing.
void GameUIFightChange::AskMove(int32_t oldSite, int32_t target) {
    const PlayerData* player = Player();
    const auto& m = player && player->teamData ? player->teamData->teamList[static_cast<size_t>(oldSite)] : nullptr;
    if (!m) return;
    pendingMovePlayer = m->id;
    pendingMoveSite = target;
    peoplePassOldSite = oldSite;
    peoplePassNewSite = target;
    SendPackage p(CM_TEAM_MOVE);
    p.addInt(m->id);
    // Slots count from 0 here and from 1 in the message: target 2 is sent as 3.
    p.addByte(static_cast<uint8_t>(target + 1));
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_12121CallBack), true);
}

void GameUIFightChange::DownSite(int32_t site) {
    const PlayerData* player = Player();
    int32_t& slot = unitList[static_cast<size_t>(site)];
    // The player's own hero cannot be dragged out of the line-up; it can just change places.
    if (slot == 0 || (player && player->heroData && player->heroData->rid == slot)) return;
    // slot is a reference into unitList, so the id has to be copied before the slot is emptied.
    const int32_t rid = slot;
    slot = 0;
    if (auto it = oneFightChangeDic.find(rid); it != oneFightChangeDic.end())
        if (One_FightChange* card = it->second.Get()) card->Refresh();
}

// Goes ahead at once during auto fight, after a confirmation or with a full team; otherwise it
// asks first. The answer comes back through Ask_CallBack, which calls this method again.
void GameUIFightChange::ButtonFight() {
    if (AutoFightMan::isAutoFight || isConst || FightTeamIsFull(unitList)) {
        // Power is recomputed before the callback runs, so the feature starting the fight finds
        // the new figure.
        if (PlayerData* player = Player()) player->RefreshPower();
        if (callBack) callBack(unitList, param);
        return;
    }
    // The box may be answered after the window is gone, so the callback holds a Ref instead of a
    // plain pointer.
    eng::Ref<GameUIFightChange> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40897), [self](bool yes) {
        if (GameUIFightChange* w = self.Get()) w->Ask_CallBack(yes);
    });
}

void GameUIFightChange::Ask_CallBack(bool yes) {
    if (!yes) return;
    // isConst lets this one repeated call pass the question. It is reset right after, so the next
    // press with free places asks again.
    isConst = true;
    ButtonFight();
    isConst = false;
}

void GameUIFightChange::AskSave_CallBack(bool yes) {
    if (!yes) return;
    isConst = true;
    ButtonSave();
    isConst = false;
}

void GameUIFightChange::ButtonSave() {
    // Same question as in ButtonFight, with the answer going to AskSave_CallBack.
    if (!isConst && !FightTeamIsFull(unitList)) {
        eng::Ref<GameUIFightChange> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40897), [self](bool yes) {
            if (GameUIFightChange* w = self.Get()) w->AskSave_CallBack(yes);
        });
        return;
    }
    // This kind is sent from here and written to the player's record by SaveNormalChange. The
    // top-arena sets are handled next, and the remaining kinds leave storing to the callback they
    // were opened with.
    if (type == static_cast<int32_t>(BattleType::Set)) {
        SendPackage p(PlayerDataManager::CM_FIGHT_TROOP);
        for (int32_t id : unitList) p.addInt(id);
        p.addInt(choosePet ? choosePet->rid : 0);
        p.Send(PlayerDataManager::SM_FIGHT_TROOP_SUCCESS, eng::Handler(this, &GameUIFightChange::SaveNormalChange), true);
        return;
    }
    if (type == static_cast<int32_t>(BattleType::TopArenaDefaultComplete)) {
        // The set takes the slots only once the server has them, so a refusal leaves it as it was.
        pendingSave = unitList;
        // Slots and set number are kept apart from the live ones, because the player can drag
        // heroes or open another set before the reply arrives.
        pendingSaveIndex = topArenaIndex;
        SendFightHero(battleType(), unitList, eng::Handler(this, &GameUIFightChange::SureChange), topArenaIndex);
        return;
    }
    if (callBack) callBack(unitList, param);
}

// Sends a line-up under the code of its kind, together with the pet stored for that kind, not with
// choosePet; ClickPet keeps the stored pet current.
void GameUIFightChange::SendFightHero(BattleType kind, const std::vector<int32_t>& slots, const eng::Handler& right,
                                      int32_t setIndex) {
    PlayerData* player = Player();
    uint8_t code = 1;
    int32_t pet = 0;
    if (player) switch (kind) {
        case BattleType::ArenaDefault: pet = player->unitPetArena; break;
        case BattleType::TopArenaDefault: code = 3, pet = player->unitPetTopArena1; break;
        case BattleType::TopArenaDefaultComplete:
            // Sets 0, 1 and 2 go out as codes 3, 4 and 5; TopArenaDefault uses code 3 as well, the
            // first set.
            code = static_cast<uint8_t>(setIndex + 3);
            // Cannot be null: the player was checked above and this kind has a pet field.
            pet = *PetInt(static_cast<int32_t>(kind), setIndex);
            break;
        case BattleType::GuildArenaDefault: code = 6, pet = player->unitPetGuildArena; break;
        case BattleType::MeetChaos: pet = player->unitPetMeetChaos; break;
        default: break;
        }
    SendPackage p(CM_FIGHT_HERO);
    p.addByte(code);
    // The message has six slots whatever the length of the line-up, so missing ones are sent as 0.
    for (size_t i = 0; i < 6; ++i) p.addInt(i < slots.size() ? slots[i] : 0);
    p.addInt(pet);
    p.Send(NetData::SM_RIGHT, right, true);
}

// The record takes the line-up here, once the server has confirmed it.
void GameUIFightChange::SaveNormalChange(const eng::Objs&) {
    NetWorkManager::ReplyTo(PlayerDataManager::SM_FIGHT_TROOP_SUCCESS, eng::Handler(this, &GameUIFightChange::SaveNormalChange));
    DevozazTools::ShowHead(-41670, false);
    PlayerData* player = Player();
    if (!player) return;
    for (size_t i = 0; i < 6 && i < unitList.size(); ++i) player->unitNormal[i] = unitList[i];
    // Dropping the pet needs no write here, because for this kind ClickPet has already put 0 into
    // unitPetNormal.
    if (choosePet) player->unitPetNormal = choosePet->rid;
}

void GameUIFightChange::SureChange(const eng::Objs&) {
    PlayerData* player = Player();
    if (player) {
        // Chosen by the index noted when saving, not by topArenaIndex, which may belong to another
        // tab by now.
        std::vector<int32_t>& set = pendingSaveIndex == 1   ? player->unitTopArena2
                                    : pendingSaveIndex == 2 ? player->unitTopArena3
                                                            : player->unitTopArena1;
        for (size_t i = 0; i < 6 && i < pendingSave.size(); ++i) set[i] = pendingSave[i];
    }
    DevozazTools::ShowHead(-41080, false);
}

void GameUIFightChange::ButtonExit() {
    // The event is sent just for a window opened with a single PassData; for another type any_cast
    // gives null and the window simply closes.
    if (param.size() == 1)
        if (const auto* stage = std::any_cast<PassData>(&param[0]))
            eng::Analytics::CustomEvent("CloseEmbattle", {{"CloseEmbattle", std::to_string(stage->id)}});
    Close();
    if (GameUIDontClick* blocker = GameUIDontClick::instance()) blocker->AutoSetDepth();
}

// Undoes Open: download, listeners, the other windows and the camera, then the window's own
// content. Dropping callBack releases whatever it captured and keeps a late press from reaching
// the feature.
void GameUIFightChange::Close() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RemoveListeners();
    callBack = nullptr;
    if (UIManager* uim = UIManager::existing()) uim->UIShow();
    window::CameraToggle(gameObject(), true);
    Clear();
    RootShow(false);
    // Done after UIShow, so the chat ends in the state it had before the window opened, whatever
    // UIShow made of it.
    if (const UIEntry* chat = UIManager::FindWindow(UIManager::CHAT_PANEL); chat && chat->object)
        chat->object->SetActive(chatShow);
}

void GameUIFightChange::ClearData() {
    // Child 0 is the template cell and stays, as RefreshPetList gives up on an empty grid. Removal
    // has to be immediate because the loop waits for ChildCount to fall.
    if (petGrid)
        while (petGrid->ChildCount() > 1) eng::Object::DestroyImmediate(petGrid->GetChild(petGrid->ChildCount() - 1));
    for (auto& card : list)
        if (card) eng::Object::DestroyImmediate(card->gameObject());
    list.clear();
}

// ---- stored line-ups

void GameUIFightChange::GetInfo(eng::Handler done) {
    // Completions wait in a queue and are matched to replies by order, so one is added per
    // request, before it is sent. Each outcome must remove exactly one, or later replies would run
    // the wrong completion.
    lineUpsDone.push_back(std::move(done));
    SendPackage p(CM_LINEUPS);
    // A refusal drops its request's completion unrun.
    p.Send(SM_LINEUPS, eng::Handler(&GameUIFightChange::Net20103_CallBack), eng::Handler([](const eng::Objs&) {
        if (!lineUpsDone.empty()) lineUpsDone.pop_front();
    }), true);
}

namespace {

// The oldest line-up request's completion, run once its reply is stored.
void RunLineUpsDone() {
    if (GameUIFightChange::lineUpsDone.empty()) return;
    // Taken out of the queue before it runs, so a completion that calls GetInfo again finds the
    // queue already in order.
    eng::Handler done = std::move(GameUIFightChange::lineUpsDone.front());
    GameUIFightChange::lineUpsDone.pop_front();
    done({});
}

} // namespace

// The line-ups are stored before the completion runs, so the completion can read them from the
// player's record.
void GameUIFightChange::Net20103_CallBack(const eng::Objs& objs) {
    NetWorkManager::ReplyTo(SM_LINEUPS, eng::Handler(&GameUIFightChange::Net20103_CallBack));
    try {
        StoreLineUps(objs);
    } catch (...) {
        // Not stored: the completion is dropped with its request.
        if (!lineUpsDone.empty()) lineUpsDone.pop_front();
        // Passed on after the queue is put right, so the caller still learns of the broken reply.
        throw;
    }
    RunLineUpsDone();
}

void GameUIFightChange::StoreLineUps(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = Player();
    // Nothing is stored in this case, yet the caller still runs the completion.
    if (!net || !player) return;
    ReceiveParse& rp = *net->GetReceive();
    // Read whole before anything is written, so a cut reply changes nothing.
    const int32_t n = rp.CheckCount(rp.getByte(), 28);
    std::vector<std::pair<std::array<int32_t, 6>, int32_t>> read(static_cast<size_t>(n));
    for (auto& [heroes, pet] : read) {
        for (int32_t& h : heroes) h = rp.getInt();
        pet = rp.getInt();
    }
    struct Stored {
        std::vector<int32_t>* unit;
        int32_t* pet;
    };
    // The order is that of the records in the reply: normal, arena, top arena 1 to 3, guild arena.
    // A new entry has to keep to it.
    const Stored stored[6] = {{&player->unitNormal, &player->unitPetNormal},     {&player->unitArena, &player->unitPetArena},
                              {&player->unitTopArena1, &player->unitPetTopArena1}, {&player->unitTopArena2, &player->unitPetTopArena2},
                              {&player->unitTopArena3, &player->unitPetTopArena3}, {&player->unitGuildArena, &player->unitPetGuildArena}};
    // A shorter reply leaves the remaining line-ups untouched, and records past the sixth are
    // ignored.
    for (size_t k = 0; k < read.size() && k < 6; ++k) {
        auto& [heroes, pet] = read[k];
        // A line-up without heroes gets the player's own hero in slot 1, so no stored line-up is
        // empty: six zeros become {0, rid, 0, 0, 0, 0}.
        if (std::all_of(heroes.begin(), heroes.end(), [](int32_t h) { return h == 0; })) heroes[1] = player->rid();
        // Makes room for six ids, since the copy below writes into existing elements.
        stored[k].unit->resize(6, 0);
        std::copy(heroes.begin(), heroes.end(), stored[k].unit->begin());
        *stored[k].pet = pet;
    }
}

} // namespace Devozaz
