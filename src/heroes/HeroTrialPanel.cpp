/*
 * Runs the hero trial window from opening to claiming a chest or starting a fight. A focused
 * cell's name carries the hero id through FocusOne into RefreshRight, which stores it in nowHid
 * and ends in RefreshDown. The chest and fight requests send nowHid, and their reply handlers read
 * it again together with openIndex or pendingList, which were kept when the request went out.
 * Models load asynchronously, and halfName records which prefab is still wanted, so it has to be
 * set before a load starts and reset on closing.
 */
#include "src/heroes/HeroTrialPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/HeroCells.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// A null root gives null, so the helpers below can take the result of an earlier lookup unchecked,
// and a path that does not exist is skipped without a message.
eng::GameObject* Child(eng::GameObject* root, const std::string& path) { return root ? root->FindChild(path) : nullptr; }

void Show(eng::GameObject* root, const std::string& path, bool on) {
    if (eng::GameObject* o = Child(root, path)) o->SetActive(on);
}

void SetText(eng::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = Child(root, path) ? Child(root, path)->GetComponent<eng::ui::Label>() : nullptr) label->SetText(text);
}

void SetSprite(eng::GameObject* root, const std::string& path, const std::string& name) {
    if (auto* sprite = Child(root, path) ? Child(root, path)->GetComponent<eng::ui::Sprite>() : nullptr) sprite->SetSpriteName(name);
}

// A star count as the level boxes and the fight button show it.
void ShowStar(eng::GameObject* root, int32_t n) {
    SetText(root, "star", std::to_string(HeroTrialPanel::StarShown(n)));
    SetSprite(root, "starSprite", HeroTrialPanel::StarSprite(n));
}

// trailBag gains one entry per claimed chest, so its size can be compared directly with
// trailLevel.
int32_t Claimed(const HeroData& hero) { return static_cast<int32_t>(hero.trailBag.size()); }

} // namespace

// The column holds a list split by '@' and k counts from 0: with "2@4@6@8", k = 2 gives "6". A
// missing element comes back as empty text, which the callers' TryInt(...).value_or(0) turns into
// 0.
std::string HeroTrialPanel::Entry(int32_t hid, const char* column, size_t k) {
    const std::optional<Row> row = XmlManager::GetRow(XmlType::heroTrialTemplate, hid, false);
    return std::string(TableRead::Element(TableRead::TextOr(row, column), '@', k).value_or(""));
}

// The window starts hidden; ButtonOpen is what shows it.
void HeroTrialPanel::Start() {
    hasUIBlack(true);
    RootShow(false);
}

void HeroTrialPanel::ButtonOpen() {
    HeroTrialPanel* w = instance();
    if (!w) {
        eng::Log::Warning("no hero trial window to open");
        return;
    }
    // Reopened on the result screen: the result gives way, or it would cover the trial and the
    // formation window the next fight opens.
    if (GameData::gameState == GameState::Battle)
        if (GameUIBattleResult* result = GameUIBattleResult::instance(); result && result->IsShow()) result->ButtonClose();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    // ButtonClose undoes this with CameraToggle(true), and it also clears the BACK picture shown
    // below, so the window should be left through it.
    w->CameraToggle(false);
    w->RootShow(true);
    heroui::ShowBack(w->gameObject(), BACK);
    w->Init();
    SaveManager::AnalyticsDayEvent("heroTrial");
}

void HeroTrialPanel::Init() {
    const Table* rows = XmlManager::GetTable(XmlType::heroTrialTemplate);
    if (!grid) return;
    ShowCells(grid.Get(), CellTemplate, rows ? static_cast<int32_t>(rows->size()) : 0);
    RefreshLeft();
    // The first cell's name is the hero id that RefreshLeft has just written, so the list must be
    // filled before this focus. With no cells, or an inactive first one, nothing is focused and
    // the right side stays as it was.
    if (grid->ChildCount() > 0 && grid->GetChild(0)->activeSelf()) FocusOne(grid->GetChild(0)->name());
}

// Cells are not tied to a hero: they are refilled from index 0 on each call, so a hero can move to
// another cell when its group changes. The focus marker is not moved here, which is why RefreshUI
// calls FocusOne afterwards.
void HeroTrialPanel::RefreshLeft() {
    const PlayerData* player = NetData::playerData.get();
    const Table* rows = XmlManager::GetTable(XmlType::heroTrialTemplate);
    if (!player || !rows || !grid) return;
    int32_t i = 0;
    // Owned heroes with levels left, then the finished ones, then the heroes not owned.
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& [rid, row] : *rows) {
            const std::shared_ptr<HeroData> hero = player->GetHero(rid);
            if (!hero || i >= grid->ChildCount()) continue;
            // MAX is 4, so an owned hero at trailLevel 3 falls in pass 0 and one at 4 in pass 1.
            // Ownership is tested first, so a hero not owned goes to pass 2 whatever its level.
            // Within a pass the table's own order is kept.
            const int32_t group = !hero->have ? 2 : hero->trailLevel < MAX ? 0 : 1;
            if (group != pass) continue;
            FillCell(grid->GetChild(i++), rid);
        }
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
    GameUIMain::SetShilianRed();
}

// The cell may have shown another hero before, so both the owned and the unowned path set Lock,
// Star, Red and Pass explicitly; a marker left out of one path would keep its old state.
void HeroTrialPanel::FillCell(eng::GameObject* cell, int32_t rid) {
    const std::shared_ptr<HeroData> hero = NetData::playerData->GetHero(rid);
    cell->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    // The name is the cell's key: a click passes it to FocusOne, which also finds the cell by it.
    cell->SetName(std::to_string(rid));
    if (eng::GameObject* head = Child(cell, "Head"))
        if (auto* h = head->GetComponent<One_Head>()) h->InitHeroData(hero);
    if (!hero->have) {
        Show(cell, "Lock", true);
        Show(cell, "Star", false);
        Show(cell, "Red", false);
        Show(cell, "Pass", false);
        return;
    }
    Show(cell, "Star", true);
    Show(cell, "Lock", false);
    // The mark is on while a cleared level's chest is unclaimed: at trailLevel 3 with chests 1 and
    // 2 taken, 2 differs from 3.
    Show(cell, "Red", Claimed(*hero) != hero->trailLevel);
    const bool done = hero->trailLevel >= MAX;
    // trailLevel counts cleared levels, so used as a zero-based index it points at the next level:
    // after 2 cleared levels, entry 2 is the third level's star. A finished hero would index entry
    // 4, past the four levels, so it reads entry 3 instead.
    const int32_t n = TableRead::TryInt(Entry(rid, "starLV", static_cast<size_t>(done ? MAX - 1 : hero->trailLevel))).value_or(0);
    // Pass covers two cases with different texts: all levels cleared, or enough stars to fight the
    // next one.
    const bool pass = done || hero->star >= n;
    Show(cell, "Pass", pass);
    if (pass) SetText(cell, "Pass/Label", DevozazTools::GetLanguage(done ? -41611 : -41612));
    if (eng::GameObject* star = Child(cell, "Star"))
        if (auto* s = star->GetComponent<One_Star>()) s->Init(n);
}

// The name is remembered even when no cell carries it, so a later RefreshUI can try again. Text
// that is not a number becomes id 0, and RefreshRight returns early if the player data has no such
// hero.
void HeroTrialPanel::FocusOne(const std::string& n) {
    eng::GameObject* cell = Child(grid.Get(), n);
    focusNow = n;
    if (focus && cell) {
        focus->SetParent(cell);
        // The marker is centred on its new parent.
        focus->transform().SetLocalPosition({});
        focus->SetActive(true);
    }
    RefreshRight(TableRead::TryInt(n).value_or(0));
}

// The refill has to come first because it renames the cells; FocusOne then finds the hero's new
// cell by the remembered name and moves the marker there.
void HeroTrialPanel::RefreshUI() {
    RefreshLeft();
    FocusOne(focusNow);
}

// An unknown hero returns before nowHid changes, so the requests keep naming the hero that is
// still displayed.
void HeroTrialPanel::RefreshRight(int32_t hid) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player ? player->GetHero(hid) : nullptr;
    if (!hero) return;
    nowHid = hid;
    if (uiName) uiName->SetText(hero->name);
    // The model is rebuilt just when the prefab differs, so a redraw after claiming a chest does
    // not reload it. halfName is set before CreatAvatar because downHandler compares the loaded
    // name with it.
    if (!halfName || *halfName != hero->prefab) {
        halfName = hero->prefab;
        CreatAvatar(hero->prefab);
    }
    if (!XmlManager::GetRow(XmlType::heroTrialTemplate, hid, false)) eng::Log::Warning("heroTrialTemplate has no row " + std::to_string(hid));
    for (size_t i = 0; i < boxList.size(); ++i) {
        eng::GameObject* box = boxList[i].Get();
        if (!box) continue;
        ShowStar(box, TableRead::TryInt(Entry(hid, "starLV", i)).value_or(0));
        // An entry is a pair split by '|': "3|120" gives attribute type 3 and value 120. Missing
        // or unreadable parts become 0.
        const std::string attr = Entry(hid, "attribute", i);
        const auto t = static_cast<AttributeType>(TableRead::TryInt(TableRead::Element(attr, '|', 0).value_or("")).value_or(0));
        const float value = TableRead::TryFloat(TableRead::Element(attr, '|', 1).value_or("")).value_or(0);
        const std::string colour = static_cast<int32_t>(i) < hero->trailLevel ? "[00FF00]" : "[666666]";
        SetText(box, "attr", colour + DevozazTools::GetAttrName(t));
        SetText(box, "value", colour + "+" + DevozazTools::GetAttrValue(t, value));
        // Boxes count from 0 but chests from 1, as in trailBag and the claim request: box 2 holds
        // chest 3.
        const int32_t chest = static_cast<int32_t>(i) + 1;
        const bool claimed = std::find(hero->trailBag.begin(), hero->trailBag.end(), chest) != hero->trailBag.end();
        // At trailLevel 2, boxes 0 and 1 are open and boxes 2 and 3 are not.
        const bool open = static_cast<int32_t>(i) < hero->trailLevel;
        eng::GameObject* closed = Child(box, "0");
        if (closed) {
            // Child "0" is the closed chest and child "1" the opened one, and the claimed flag
            // shows one or the other. The button follows the cleared level alone; for a claimed
            // chest that has no effect, as its closed picture is hidden.
            closed->SetActive(!claimed);
            if (auto* b = closed->GetComponent<eng::ui::Button>()) b->SetIsEnabled(open);
            for (eng::ui::Tweener* tw : closed->GetComponents<eng::ui::Tweener>()) {
                tw->SetEnabled(open);
                if (open) tw->PlayForward();
            }
        }
        Show(box, "1", claimed);
    }
    RefreshDown(hid);
}

// Shows one of three states: fragment progress for a hero not owned, the finished mark, or the
// fight button. The player and hero are used without null checks because RefreshRight has already
// checked both.
void HeroTrialPanel::RefreshDown(int32_t hid) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player->GetHero(hid);
    eng::GameObject* self = gameObject();
    if (!hero->have) {
        Show(self, "Down/ButtonGo", false);
        Show(self, "Down/Finish", false);
        Show(self, "Down/Part", true);
        const std::shared_ptr<ItemData> part = player->GetItemByRid(hero->partID);
        // Having no stack of the fragment counts as 0.
        const int32_t c = part ? part->num : 0;
        SetText(self, "Down/Part/Label", std::to_string(c) + "/" + std::to_string(hero->partNeed));
        if (eng::GameObject* item = Child(self, "Down/Part/Item"))
            if (auto* i = item->GetComponent<One_Item>()) i->InitFromItemTempID(hero->partID, 1);
        // The bar shows owned fragments over needed ones, so 15 of 60 fills 0.25. A need of 0
        // gives an empty bar instead of a division by zero.
        if (eng::GameObject* line = Child(self, "Down/Part/line"))
            if (auto* s = line->GetComponent<eng::ui::Sprite>())
                s->SetFillAmount(hero->partNeed > 0 ? static_cast<float>(c) / static_cast<float>(hero->partNeed) : 0.0f);
        return;
    }
    Show(self, "Down/Part", false);
    if (hero->trailLevel >= MAX) {
        Show(self, "Down/ButtonGo", false);
        Show(self, "Down/Finish", true);
        return;
    }
    Show(self, "Down/Finish", false);
    Show(self, "Down/ButtonGo", true);
    // The finished case has returned above, so trailLevel is below MAX here and picks the next
    // level's entry.
    const int32_t b = TableRead::TryInt(Entry(hid, "starLV", static_cast<size_t>(hero->trailLevel))).value_or(0);
    eng::GameObject* go = Child(self, "Down/ButtonGo");
    // With too few stars the button is disabled and the warning names the star required; a count
    // equal to the requirement is enough.
    if (auto* button = go ? go->GetComponent<eng::ui::Button>() : nullptr) button->SetIsEnabled(hero->star >= b);
    Show(go, "warn", hero->star < b);
    if (hero->star < b) SetText(go, "warn", DevozazTools::GetLanguage(-40382, {b}));
    ShowStar(go, b);
}

// The old model goes first, so a hero with no prefab name, or a missing loader, leaves the place
// empty instead of showing the previous hero.
void HeroTrialPanel::CreatAvatar(const std::string& name) {
    DeletMod();
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || name.empty()) return;
    // The load can finish after the window is gone, so the callback holds a Ref and does nothing
    // when it resolves to null.
    eng::Ref<HeroTrialPanel> self(this);
    loader->AddDown(name, [self, name](const std::any&) {
        if (HeroTrialPanel* w = self.Get()) w->downHandler(name);
    });
}

void HeroTrialPanel::downHandler(const std::string& name) {
    // A late load for a hero no longer shown adds nothing.
    if (!halfName || *halfName != name || !avatarParent || !eng::Templates::Has(name)) return;
    mod = heroui::StandModel(name, avatarParent.Get(), {-70, -20, -500}, ModelQueue);
}

void HeroTrialPanel::DeletMod() {
    DevozazToolsUi::ReleaseModels(avatarParent.Get());
    // Cleared so that mod does not keep referring to a model that was just released.
    mod = {};
}

void HeroTrialPanel::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40381), DevozazTools::GetLanguage(-40387), nullptr);
}

void HeroTrialPanel::GetHero() { GameUIHeroList::ButtonOpen(); }

// The clicked object is the closed chest, so the index comes from its parent box: box "2" gives
// openIndex 3. openIndex stays set until the reply, where AddBag records it.
void HeroTrialPanel::OpenBag(eng::GameObject* clicked) {
    eng::GameObject* box = clicked ? clicked->parent() : nullptr;
    if (!box) return;
    openIndex = static_cast<uint8_t>(TableRead::TryInt(box->name()).value_or(0) + 1);
    SendPackage p(CM_HERO_TRIAL_REWARD);
    p.addInt(nowHid);
    p.addByte(openIndex);
    p.Send(SM_ITEM_RESULT, eng::Handler(this, &HeroTrialPanel::AddBag), true);
}

void HeroTrialPanel::AddBag(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // The handler belongs to one claim. Left registered, it would run again on a later item result
    // and add the chest number a second time.
    net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(this, &HeroTrialPanel::AddBag));
    if (const std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    const PlayerData* player = NetData::playerData.get();
    // The chest number is not read from the reply; it is the one OpenBag kept. Adding it before
    // the redraws is what turns off the red mark and swaps the chest picture.
    if (const std::shared_ptr<HeroData> hero = player ? player->GetHero(nowHid) : nullptr) hero->trailBag.push_back(openIndex);
    // Claiming changes neither ownership nor trailLevel, so the cells keep their order and the
    // focus marker need not be moved.
    RefreshLeft();
    RefreshRight(nowHid);
}

// The formation window starts from the player's normal line-up. Its callback holds a Ref, since
// this window may be gone by the time a line-up is chosen.
void HeroTrialPanel::GoFight() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    eng::Ref<HeroTrialPanel> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::HeroTrial, player->unitNormal,
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (HeroTrialPanel* w = self.Get()) w->BattleCallBack(newList, objs);
        },
        {});
}

void HeroTrialPanel::BattleCallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // The line-up becomes the saved one only once the server has accepted the fight.
    pendingList = newList;
    // The body's order is fixed: the trial hero's id, the line-up entries in slot order, then the
    // normal pet.
    SendPackage p(CM_HERO_TRIAL_FIGHT);
    p.addInt(nowHid);
    for (int32_t hero : newList) p.addInt(hero);
    p.addInt(player->unitPetNormal);
    p.Send(SM_ACK, eng::Handler(this, &HeroTrialPanel::BeginBattle), true);
}

void HeroTrialPanel::BeginBattle(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &HeroTrialPanel::BeginBattle));
    PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player ? player->GetHero(nowHid) : nullptr;
    if (!hero) return;
    // Copies slot by slot up to the shorter of the two lists, so unitNormal never changes size and
    // slots beyond pendingList keep their heroes.
    for (size_t i = 0; i < pendingList.size() && i < player->unitNormal.size(); ++i) player->unitNormal[i] = pendingList[i];
    // The window can be reopened from a battle's result screen, so the state may still be Battle
    // when the next fight begins.
    GameData::gameState = GameState::Main;
    // The fight is for the level after the last cleared one: trailLevel 1 starts level 2.
    BattleManager::GoFight(nowHid, BattleType::HeroTrial, hero->trailLevel + 1, nullptr);
}

// During a battle state the X button ends the battle and does not itself close the window.
void HeroTrialPanel::ButtonExit() {
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

void HeroTrialPanel::ButtonClose() {
    CameraToggle(true);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    DeletMod();
    // With no name set, a load still under way is dropped by downHandler, and the next opening
    // loads the model even for the same hero.
    halfName.reset();
    RootShow(false);
}

// FocusOne makes the marker a child of a cell, so it is moved back to the window first; otherwise
// it would be destroyed along with that cell.
void HeroTrialPanel::ClearData() {
    if (focus) focus->SetParent(gameObject());
    // Runs from the last child down so that removals do not shift the indexes still to come. Child
    // 0 is kept.
    if (eng::GameObject* g = grid.Get())
        for (int32_t k = g->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(g->GetChild(k));
}

} // namespace Devozaz
