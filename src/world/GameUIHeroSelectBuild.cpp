/*
 * Lets the player bind buildings to a hero's two slots, using a list of hero rows, the homeland
 * map and an equip window. Clicking an empty slot hides the list and puts the map in its equip
 * state to take the choice, while clicking a filled slot opens the equip window for removal. Both
 * clicks first store the row and slot in the picker, and the equip window reads them when its
 * button sends the request. The server's reply then writes the hero's build1 or build2, and the
 * row, the map, the hero's attributes and the player's power are refreshed from that. Slot numbers
 * are 1 and 2 throughout, except where buildPos is indexed from 0.
 */
#include "src/world/GameUIHeroSelectBuild.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/HomelandTables.h"

namespace Devozaz {
namespace {

BuildDataManager& Data() { return *UserDataManager::Instance().mBuildDataManager; }

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Text(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (l) l->SetText(t);
}

} // namespace

// ---- one hero

void One_HeroBuild::Init(const std::shared_ptr<HeroData>& hero) {
    hd = hero;
    if (!hd) return;
    if (head) head->InitHeroData(hd);
    // The two entries are the star levels that open slot 1 and slot 2. A missing entry counts as
    // 0, which leaves its slot open to a hero of 0 stars or more.
    const std::vector<int32_t> stars = TableRead::ConstantList(GameUIHeroSelectBuild::StarRow);
    star1 = stars.size() > 0 ? stars[0] : 0;
    star2 = stars.size() > 1 ? stars[1] : 0;
    // Rows are reused for other heroes, and a locked slot is not passed to DrawSlot. Without this,
    // the previous hero's building picture would stay visible under the lock.
    if (sp1) sp1->gameObject()->SetActive(false);
    if (sp2) sp2->gameObject()->SetActive(false);
    // Takes the 0-based position, unlike DrawSlot. Locking also hides the add mark, while
    // unlocking leaves that mark as DrawSlot set it.
    auto lock = [this](int32_t k, bool on) {
        if (!buildPos[static_cast<size_t>(k)]) return;
        Show(buildPos[static_cast<size_t>(k)]->FindChild("Lock"), on);
        if (on) Show(buildPos[static_cast<size_t>(k)]->FindChild("Add"), false);
    };
    // With thresholds of 3 and 5, a hero of 2 stars has both slots locked, one of 4 has only the
    // first open, and one of 5 has both. A locked slot shows a text in place of a building name.
    if (hd->star < star1) {
        lock(0, true);
        lock(1, true);
        Text(buildNameLabel1, DevozazTools::GetLanguage(-41623));
        Text(buildNameLabel2, DevozazTools::GetLanguage(-41624));
    } else if (hd->star < star2) {
        DrawSlot(1);
        lock(0, false);
        lock(1, true);
        Text(buildNameLabel2, DevozazTools::GetLanguage(-41624));
    } else {
        DrawSlot(1);
        DrawSlot(2);
        lock(0, false);
        lock(1, false);
    }
}

// Draws an open slot, k being 1 or 2. The hero stores a map point, not a building, so the building
// and its level are looked up through that point. Point 0 means nothing is bound, and a point the
// data manager does not find is drawn as empty too.
void One_HeroBuild::DrawSlot(int32_t k) {
    const int32_t point = k == 1 ? hd->build1 : hd->build2;
    eng::Ref<eng::ui::Sprite>& sp = k == 1 ? sp1 : sp2;
    eng::Ref<eng::ui::Label>& label = k == 1 ? buildNameLabel1 : buildNameLabel2;
    eng::GameObject* slot = buildPos[static_cast<size_t>(k - 1)].Get();
    std::optional<BuildPoint> bp = point != 0 ? Data().FindPoint(point) : std::nullopt;
    if (bp) {
        Text(label, homeland::BuildName(bp->buildId));
        if (sp) {
            sp->gameObject()->SetActive(true);
            sp->SetSpriteName(homeland::ExpImage(bp->buildId, bp->lv - 1));
        }
        if (slot) Show(slot->FindChild("Add"), false);
    } else {
        if (sp) sp->gameObject()->SetActive(false);
        Text(label, "");
        if (slot) Show(slot->FindChild("Add"), true);
    }
}

void One_HeroBuild::OnClickPosOne() {
    // The threshold is the one Init cached for this row, so a click on a locked slot does nothing.
    if (hd && hd->star >= star1) OnClickPos(1);
}

void One_HeroBuild::OnClickPosTwo() {
    if (hd && hd->star >= star2) OnClickPos(2);
}

void One_HeroBuild::OnClickPos(int32_t index) {
    GameUIHeroSelectBuild* picker = GameUIHeroSelectBuild::instance();
    if (!picker || !hd) return;
    const int32_t point = index == 1 ? hd->build1 : hd->build2;
    // This is the same test DrawSlot makes, so a slot drawn as empty also acts as empty and leads
    // to a new choice.
    if (point != 0 && Data().FindPoint(point)) {
        // The row and slot must be stored before the equip window opens, because its button takes
        // its target from the picker.
        picker->UnWearBuild(this, index);
        GameUIBuildEquip::OpenFor(point, false);
        return;
    }
    picker->SelectHeroBuild(this, hd, index);
}

void One_HeroBuild::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Widget(520, 130).Sprite("cell_back").Size(520, 130);
    auto* cell = r.Add<One_HeroBuild>();
    Node head = r.Child("Head");
    head.Pos(-190, 0).Widget(100, 100);
    cell->head = eng::Ref<One_Head>(head.Add<One_Head>());
    // The child names Lock and Add made here are looked up by Init and DrawSlot, so renaming one
    // means changing it there too. The first slot sits at x = -20 and the second at -20 + 190 =
    // 170.
    for (int k = 0; k < 2; ++k) {
        Node slot = r.Child("Build" + std::to_string(k + 1));
        slot.Pos(-20.0f + 190.0f * static_cast<float>(k), 0).Sprite("slot_back").Size(110, 110);
        slot.Button(k == 0 ? eng::ui::Callback(cell, &One_HeroBuild::OnClickPosOne)
                           : eng::ui::Callback(cell, &One_HeroBuild::OnClickPosTwo));
        Node label = slot.Child("Label");
        label.Pos(0, -65).Label("", 18).Outline();
        Node sprite = slot.Child("Sprite");
        sprite.Sprite("").Size(100, 100).Active(false);
        slot.Child("Add").Sprite("icon_add").Size(50, 50);
        slot.Child("Lock").Sprite("icon_lock").Size(50, 50).Active(false);
        cell->buildPos[static_cast<size_t>(k)] = slot.ref();
        (k == 0 ? cell->buildNameLabel1 : cell->buildNameLabel2) = eng::Ref<eng::ui::Label>(label.Get<eng::ui::Label>());
        (k == 0 ? cell->sp1 : cell->sp2) = eng::Ref<eng::ui::Sprite>(sprite.Get<eng::ui::Sprite>());
    }
}

// ---- the picker

void GameUIHeroSelectBuild::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Build leaves the root active, and the window is hidden here until it is opened.
void GameUIHeroSelectBuild::Start() { RootShow(false); }

void GameUIHeroSelectBuild::Open() {
    if (GameUIHeroSelectBuild* w = instance()) w->ButtonOpen();
    else eng::Log::Warning("no hero binding picker to open");
}

void GameUIHeroSelectBuild::Back() {
    if (GameUIHeroSelectBuild* w = instance()) w->SelectHeroBuildBack();
}

// The map stays in its equip state for as long as the picker is in use, including while the picker
// is hidden for a choice. ButtonClose is what ends that state.
void GameUIHeroSelectBuild::ButtonOpen() {
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->SetEquipState(true);
    RootShow(true);
    Refresh();
}

void GameUIHeroSelectBuild::ButtonClose() {
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->SetEquipState(false);
    RootShow(false);
}

void GameUIHeroSelectBuild::OnSelectToggle() {
    const eng::ui::Toggle* t = eng::ui::Toggle::current();
    // A tab change can also report the tab being switched off, so only the one now on refreshes
    // the list. Changes made while the window is hidden are ignored, since ButtonOpen refreshes
    // anyway.
    if (t && t->value() && IsShow()) Refresh();
}

void GameUIHeroSelectBuild::Refresh() {
    const eng::ui::Toggle* active = eng::ui::Toggle::GetActiveToggle(CountryGroup);
    // Each tab is named with its country number in Build, and that name is the filter. 0 keeps all
    // heroes, which is also the result when no tab is active or the name is not a number.
    const int32_t country = active ? TableRead::TryInt(active->gameObject()->name()).value_or(0) : 0;
    curSelectHeros.clear();
    if (const PlayerData* p = NetData::playerData.get())
        for (int32_t id : p->GetHaveHeroList(p->unitNormal, 0, true)) {
            std::shared_ptr<HeroData> hero = p->GetHero(id);
            if (hero && (country == 0 || static_cast<int32_t>(hero->country) == country)) curSelectHeros.push_back(hero);
        }
    if (!wrapContent) return;
    const int n = static_cast<int>(curSelectHeros.size());
    // The existing rows are kept and only the missing ones are made: with 5 rows and 8 heroes, 3
    // are added. If a row cannot be made, the refresh stops there.
    for (int i = 0; i < n; ++i) {
        if (wrapContent->ChildCount() <= i) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(One_HeroBuild::TemplateName, wrapContent);
            if (!made) return;
            made->transform().SetLocalScale(eng::Vec3::One());
        }
        wrapContent->GetChild(i)->SetActive(true);
    }
    while (wrapContent->ChildCount() > n) eng::Object::DestroyImmediate(wrapContent->GetChild(wrapContent->ChildCount() - 1));
    // The surplus rows were destroyed immediately, not at the end of the frame, so the child count
    // is already right when the grid lays out the rest.
    if (auto* g = wrapContent->GetComponent<eng::ui::Grid>()) g->Reposition();
    for (int i = 0; i < n; ++i) OnInitalizeItem(wrapContent->GetChild(i), i, i);
}

// Fills the row from curSelectHeros by its real index. The bounds check ignores an index that lies
// outside the current filtered list.
void GameUIHeroSelectBuild::OnInitalizeItem(eng::GameObject* go, int32_t, int32_t realIndex) {
    if (!go || realIndex < 0 || static_cast<size_t>(realIndex) >= curSelectHeros.size()) return;
    if (auto* cell = go->GetComponent<One_HeroBuild>()) cell->Init(curSelectHeros[static_cast<size_t>(realIndex)]);
    go->SetName(std::to_string(realIndex));
}

// Begins a choice on the map for an empty slot. The hero argument is unused because the row
// already holds its hero. The window is hidden with RootShow and not ButtonClose, which would
// switch off the equip state the map needs for the choice.
void GameUIHeroSelectBuild::SelectHeroBuild(One_HeroBuild* tHeroBuild, const std::shared_ptr<HeroData>&, int32_t index) {
    selectHeroBuild = eng::Ref<One_HeroBuild>(tHeroBuild);
    selectIndex = index;
    GameUIHomeland* map = GameUIHomeland::instance();
    if (map && map->quitEquipBtn) map->quitEquipBtn->SetActive(true);
    if (map) map->SetEquipState(true);
    RootShow(false); // the click blocker goes with it, so the map takes the choice
}

// Only records the target for a removal. The picker stays on screen and the map's state is
// untouched, which is why UnWearBuildBack has nothing to reopen.
void GameUIHeroSelectBuild::UnWearBuild(One_HeroBuild* tHeroBuild, int32_t index) {
    selectHeroBuild = eng::Ref<One_HeroBuild>(tHeroBuild);
    selectIndex = index;
}

void GameUIHeroSelectBuild::SelectHeroBuildBack() {
    // Running Init again with the row's own hero rereads build1 and build2, so the hero must be
    // updated before this call for the new binding to show.
    if (selectHeroBuild) selectHeroBuild->Init(selectHeroBuild->hd);
    GameUIHomeland* map = GameUIHomeland::instance();
    if (map && map->quitEquipBtn) map->quitEquipBtn->SetActive(false);
    RootShow(true);
}

void GameUIHeroSelectBuild::UnWearBuildBack() {
    if (selectHeroBuild) selectHeroBuild->Init(selectHeroBuild->hd);
}

void GameUIHeroSelectBuild::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(34).Widget(1280, 720);
    auto* w = r.Add<GameUIHeroSelectBuild>();
    r.Child("Back").Sprite("box_back").Size(700, 640).Touchable();
    Node tabs = r.Child("Tabs");
    tabs.Pos(-260, 270);
    // The number c serves as the tab's name, its country and its place in the row, 110 apart. Tab
    // 0 starts selected, so the first list shows every country.
    for (int c = 0; c <= 4; ++c) {
        Node t = tabs.Child(std::to_string(c));
        t.Pos(static_cast<float>(110 * c), 0).Sprite("tab").Size(100, 46).Toggle(CountryGroup, c == 0);
        t.Child("Label").Label(c == 0 ? "All" : DevozazTools::GetCountryNameString(static_cast<CountryType>(c)), 18).Outline();
        if (auto* toggle = t.Get<eng::ui::Toggle>()) {
            toggle->onChange.Add(eng::ui::Callback(w, &GameUIHeroSelectBuild::OnSelectToggle));
            w->toggles.emplace_back(toggle);
        }
    }
    Node list = r.Child("List");
    list.Pos(0, 180).Grid(520, 140, 1, eng::ui::Arrangement::Horizontal);
    w->wrapContent = list.ref();
    Node close = r.Child("CloseBtn");
    close.Pos(330, 290).Sprite("btn_close").Size(60, 60).Button(eng::ui::Callback(w, &GameUIHeroSelectBuild::ButtonClose));
    w->closeBtn = close.ref();
    root.SetActive(true);
}

// ---- the equip window

void GameUIBuildEquip::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIBuildEquip::Start() { RootShow(false); }

void GameUIBuildEquip::OpenFor(int32_t posId, bool wear) {
    if (GameUIBuildEquip* w = instance()) w->ButtonOpen(posId, wear);
    else eng::Log::Warning("no building equip window to open");
}

// Only shows the window. The form with arguments stores the point and mode and goes through
// Refresh, which fills the texts and then calls this one.
void GameUIBuildEquip::ButtonOpen() { RootShow(true); }

void GameUIBuildEquip::ButtonOpen(int32_t posId, bool wear) {
    pointId = posId;
    iWear = wear;
    Refresh();
}

void GameUIBuildEquip::ButtonClose() { RootShow(false); }

void GameUIBuildEquip::Refresh() {
    std::optional<BuildPoint> bp = Data().FindPoint(pointId);
    // An unknown point leaves the window as it was: it is neither filled nor opened.
    if (!bp) return;
    const int32_t id = bp->buildId, lv = bp->lv;
    if (buildSprite) buildSprite->SetSpriteName(homeland::ExpImage(id, lv));
    Text(buildNameLabel, homeland::BuildName(id) + "Lv. " + std::to_string(lv));
    // Levels count from 1 and the table's rows from 0, so the current level is read at lv - 1 and
    // the next one at lv. A building at level 3 of 5 takes rows 2 and 3.
    Text(buildNowAttrLabel, DevozazTools::GetLanguage(homeland::ExpInt(id, "desc_i18n", lv - 1)));
    Text(wearBtnLabel, DevozazTools::GetLanguage(iWear ? -41637 : -41638));
    // At the highest level there is no next row to read, so the text is cleared.
    Text(buildNextAttrLabel, lv < homeland::ExpLevels(id) ? DevozazTools::GetLanguage(homeland::ExpInt(id, "desc_i18n", lv)) : "");
    ButtonOpen();
}

void GameUIBuildEquip::OnClickBuildWear() {
    GameUIHeroSelectBuild* picker = GameUIHeroSelectBuild::instance();
    if (!picker || !picker->selectHeroBuild || !picker->selectHeroBuild->hd) return;
    // The hero and slot are copied at sending time. The reply then changes the hero that was asked
    // about, even if the picker's selection has moved on by then.
    sentHero = picker->selectHeroBuild->hd;
    sentSlot = picker->selectIndex;
    if (iWear) {
        // Wearing sends the point, the hero and the slot in that order. Removal sends only the
        // hero and slot, since the slot already determines the building.
        SendPackage p(BuildDataManager::CM_BUILD_WEAR);
        p.addInt(pointId);
        p.addInt(sentHero->rid);
        p.addInt(sentSlot);
        p.Send(BuildDataManager::SM_BUILD_WEAR, eng::Handler(this, &GameUIBuildEquip::BuildWearSuccess), true);
    } else {
        SendPackage p(BuildDataManager::CM_BUILD_UNWEAR);
        p.addInt(sentHero->rid);
        p.addInt(sentSlot);
        p.Send(BuildDataManager::SM_BUILD_UNWEAR, eng::Handler(this, &GameUIBuildEquip::BackBuildUnWear), true);
    }
}

void GameUIBuildEquip::BuildWearSuccess(const eng::Objs&) {
    // Each request registers its handler anew, so it is taken off once the reply has come.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(BuildDataManager::SM_BUILD_WEAR, eng::Handler(this, &GameUIBuildEquip::BuildWearSuccess));
    ButtonClose();
    if (!sentHero) return;
    (sentSlot == 1 ? sentHero->build1 : sentHero->build2) = pointId;
    // The binding is already written to the hero at this point, so the row redrawn on return shows
    // the new building. This call also brings back the picker that was hidden for the choice.
    if (GameUIHeroSelectBuild* picker = GameUIHeroSelectBuild::instance()) picker->SelectHeroBuildBack();
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->Refresh();
    sentHero->RefreshAttr(); // the attribute formulas, a table they cannot read logged
    // Power is refreshed after the hero's attributes, so that it does not work from the values
    // before the change.
    if (PlayerData* p = NetData::playerData.get()) p->RefreshPower();
}

void GameUIBuildEquip::BackBuildUnWear(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(BuildDataManager::SM_BUILD_UNWEAR, eng::Handler(this, &GameUIBuildEquip::BackBuildUnWear));
    ButtonClose();
    if (!sentHero) return;
    (sentSlot == 1 ? sentHero->build1 : sentHero->build2) = 0;
    // The slot was just set to 0, the value DrawSlot treats as empty, so the row now shows its add
    // mark. The picker was never hidden for a removal, and redrawing the row is enough.
    if (GameUIHeroSelectBuild* picker = GameUIHeroSelectBuild::instance()) picker->UnWearBuildBack();
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->Refresh();
    sentHero->RefreshAttr(); // the attribute formulas, a table they cannot read logged
    if (PlayerData* p = NetData::playerData.get()) p->RefreshPower();
}

void GameUIBuildEquip::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(35).Widget(1280, 720);
    auto* w = r.Add<GameUIBuildEquip>();
    r.Child("Back").Sprite("box_back").Size(640, 440).Touchable();
    // Makes one outlined, empty label and returns a Ref to it, so that each text Refresh fills is
    // wired up as it is built.
    auto label = [](Node parent, const char* name, float x, float y, int size = 20) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label("", size).Outline();
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    Node pic = r.Child("Sprite");
    pic.Pos(-180, 40).Sprite("").Size(180, 180);
    w->buildSprite = eng::Ref<eng::ui::Sprite>(pic.Get<eng::ui::Sprite>());
    w->buildNameLabel = label(r, "Name", 0, 180, 26);
    if (w->buildNameLabel) w->buildNameLabel->gameObject()->GetComponent<eng::ui::Widget>()->SetSize(520, 40);
    w->buildNowAttrLabel = label(r, "NowAttr", 100, 80);
    w->buildNextAttrLabel = label(r, "NextAttr", 100, 20);
    Node button = r.Child("LvUpBtn");
    // One button serves both wearing and removal. Refresh sets its text from iWear, and
    // OnClickBuildWear tests the same flag to pick the request.
    button.Pos(100, -150).Sprite("btn").Size(180, 60).Button(eng::ui::Callback(w, &GameUIBuildEquip::OnClickBuildWear));
    Node bl = button.Child("Label");
    bl.Label("", 22).Outline();
    w->wearBtnLabel = eng::Ref<eng::ui::Label>(bl.Get<eng::ui::Label>());
    w->lvUpBtn = button.ref();
    Node close = r.Child("CloseBtn");
    close.Pos(290, 190).Sprite("btn_close").Size(60, 60).Button(eng::ui::Callback(w, &GameUIBuildEquip::ButtonClose));
    w->closeBtn = close.ref();
    root.SetActive(true);
}

} // namespace Devozaz
