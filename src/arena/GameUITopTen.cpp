/*
 * Shows the rankings: tabs on one side, a list of entries with the player's own row, and a card
 * with the chosen entry's name and model. Selecting a tab sets index, empties everything through
 * Init and sends the tab's request; replies end in Finish, which rebuilds the list and picks the
 * own entry. The list keeps a few rows and refills them while scrolling, so a row's name holds the
 * number of the entry it shows. targetIndex uses the same numbers, with -1 for the own entry.
 */
#include "src/arena/GameUITopTen.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/util/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WrapContent.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"
#include "src/data/ShowData.h"
#include "src/net/NetWorkManager.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

GameUITopTen::GameUITopTen() = default;
GameUITopTen::~GameUITopTen() = default;

namespace {

// The clip heights of the list with the own row under it and without (the top arena's tabs).
constexpr float ClipWithMine = 466, ClipWithoutMine = 550, ListRaisedBy = 40;

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void GameUITopTen::Awake() {
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
    if (eng::ui::Grid* layout = grid.Get()) {
        // The grid's own layout is switched off because the wrap content made from it places the
        // rows from here on. Its callback holds a Ref, so a call after the window is gone does
        // nothing.
        layout->SetEnabled(false);
        wrapContent = eng::Ref<eng::ui::WrapContent>(DevozazToolsUi::UpGradeGridToWrapContent(
            layout, [self = eng::Ref<GameUITopTen>(this)](eng::GameObject* row, int wrap, int real) {
                if (GameUITopTen* w = self.Get()) w->OnWrapUpdated(row, wrap, real);
            }));
    }
    if (wrapContent) wrapContent->minIndex = 0;
}

void GameUITopTen::OnDestroy() {
    if (_instance.Get() == this) _instance = {};
}

// ---- opening and closing

void GameUITopTen::ButtonOpen() { OpenMade(&GameUITopTen::Open, "rankings"); }

void GameUITopTen::Open() {
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    window::Xuhua(false);
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void GameUITopTen::ButtonOpen(int32_t tab) {
    GameUITopTen* w = instance();
    if (!w || tab < 0 || tab >= Tabs) {
        eng::Log::Error("no rankings window for tab " + std::to_string(tab));
        return;
    }
    ButtonOpen();
    // The tab's menu group opens first: a hidden toggle takes no change.
    auto hidden = [w](int32_t t) { return w->toggleList[t] && !w->toggleList[t]->gameObject()->activeSelf(); };
    // Opens the group holding the wanted tab: 1 to 3, 5 and 8, or 6 and 7. One toggle stands for
    // its group, since ShowGroup switches them together. The hidden test matters because the group
    // buttons flip the state, and calling one for an open group would close it.
    if (tab >= 1 && tab <= 3 && hidden(1)) w->ButtonShowPage();
    else if ((tab == 5 || tab == 8) && hidden(5)) w->ButtonShowPage3();
    else if ((tab == 6 || tab == 7) && hidden(6)) w->ButtonShowPage2();
    // The toggle of the current tab is on already: its handler runs so that the tab asks again.
    eng::ui::Toggle* t = w->toggleList[tab].Get();
    if (t && t->value()) {
        w->Select(tab);
    } else {
        w->index = tab;
        w->Toggle(tab, true);
    }
}

void GameUITopTen::Toggle(int32_t tab, bool on) {
    if (eng::ui::Toggle* t = toggleList[tab].Get()) t->Set(on);
}

void GameUITopTen::ButtonClose() { CloseShown(&GameUITopTen::Shut); }

void GameUITopTen::ButtonExit() { ButtonClose(); }

void GameUITopTen::Shut() {
    window::Xuhua(true);
    window::RootShowObject(gameObject(), false);
    dataList.clear();
    // The entry's ShowData keeps a reference to the model, so it is let go before ClearModel
    // destroys that model.
    if (targetData && targetData->showData) targetData->showData->mod = {};
    ClearModel();
    ClearData();
}

void GameUITopTen::ClearData() {
    for (eng::Ref<eng::GameObject>& row : list)
        if (row) eng::Object::Destroy(row);
    list.clear();
}

// ---- the tab menu

void GameUITopTen::ShowGroup(std::initializer_list<int32_t> open, std::initializer_list<int32_t> closed) {
    // The first toggle of the open group decides for all of it, so the list must not be empty. If
    // tab 1 is hidden, ButtonShowPage shows 1, 2 and 3; pressed again, it hides them. The other
    // groups are hidden either way, and tabs 0 and 4 belong to no group.
    const int32_t first = *open.begin();
    const bool show = toggleList[first] && !toggleList[first]->gameObject()->activeSelf();
    for (int32_t t : open)
        if (toggleList[t]) toggleList[t]->gameObject()->SetActive(show);
    for (int32_t t : closed)
        if (toggleList[t]) toggleList[t]->gameObject()->SetActive(false);
    if (toggleGrid) toggleGrid->Reposition();
}

void GameUITopTen::ButtonShowPage() { ShowGroup({1, 2, 3}, {6, 7, 5, 8}); }
void GameUITopTen::ButtonShowPage2() { ShowGroup({6, 7}, {1, 2, 3, 5, 8}); }
void GameUITopTen::ButtonShowPage3() { ShowGroup({5, 8}, {1, 2, 3, 6, 7}); }

// ---- tab selection

void GameUITopTen::ButtonToggle0(bool on) {
    // A toggle also reports being switched off, and only the one going on may select its tab. The
    // other handlers follow the same rule.
    if (GameUITopTen* w = instance(); w && on) w->Select(0);
}
void GameUITopTen::ButtonToggle1(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(1);
}
void GameUITopTen::ButtonToggle2(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(2);
}
void GameUITopTen::ButtonToggle3(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(3);
}
void GameUITopTen::ButtonToggle4(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(4);
}
void GameUITopTen::ButtonToggle5(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(5);
}
void GameUITopTen::ButtonToggle6(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(6);
}
void GameUITopTen::ButtonToggle7(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(7);
}
void GameUITopTen::ButtonToggle8(bool on) {
    if (GameUITopTen* w = instance(); w && on) w->Select(8);
}

void GameUITopTen::Select(int32_t tab) {
    auto focus = [this](int32_t t) -> eng::ui::Widget* {
        eng::GameObject* f = toggleList[t] ? toggleList[t]->gameObject()->FindChild("Focus") : nullptr;
        return f ? f->GetComponent<eng::ui::Widget>() : nullptr;
    };
    // Tabs 1 to 3 are one group, so their highlights are cleared when a tab outside it is chosen.
    if (tab == 0 || tab > 3)
        for (int32_t t : {1, 2, 3})
            if (eng::ui::Widget* f = focus(t)) f->SetAlpha(0);
    // index comes before Init, because Init rebuilds the own row and the clip height from it.
    index = tab;
    Init();
    for (int32_t t = 0; t < Tabs; ++t) {
        if (t == tab) continue;
        if (toggleList[t] && toggleList[t]->value()) toggleList[t]->Set(false, false);
        if (eng::ui::Widget* f = focus(t)) f->SetColor(eng::Color{1, 1, 1, 0});
    }
    SendTab(tab);
}

// Empties the window before the new tab's data arrives, so that entries of the previous ranking
// cannot be seen or picked under the new tab. With dataList empty, RefreshList makes no rows.
void GameUITopTen::Init() {
    targetData = nullptr;
    myData = nullptr;
    targetIndex = -1;
    RefreshTarget(nullptr);
    dataList.clear();
    RefreshList();
    RefreshFocus();
}

// Every reply ends so: the list, scrolled to its start, the own entry picked.
void GameUITopTen::Finish() {
    // Expects dataList and myData to be filled already. If there is no own entry, RefreshTarget
    // leaves the card blank.
    RefreshList();
    if (scroll) scroll->ResetPosition();
    targetIndex = -1;
    RefreshTarget(myData);
    RefreshFocus();
}

// ---- the list

void GameUITopTen::RefreshList() {
    // Old rows go at once and not at a later point, as the new rows take the same names and the
    // same parent.
    for (eng::Ref<eng::GameObject>& row : list)
        if (row) eng::Object::DestroyImmediate(row.Get());
    list.clear();
    RefreshMine();
    eng::ui::WrapContent* wrap = wrapContent.Get();
    eng::GameObject* g = grid ? grid->gameObject() : nullptr;
    const int32_t count = static_cast<int32_t>(dataList.size());
    if (wrap) {
        // Indexes run from 0, so 100 entries give 99 and an empty list gives -1.
        wrap->maxIndex = count - 1;
        wrap->SetEnabled(true);
        wrap->minIndex = 0;
    }
    // Only as many rows are made as the wrap content works with. For 100 entries and an item count
    // of 8, eight rows are made and OnWrapUpdated gives them their data as they move.
    const int32_t rows = wrap ? std::min(count, wrap->GetItemCount()) : count;
    for (int32_t i = 0; g && i < rows; ++i) {
        eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(RowTemplate, g->Self());
        if (!row) break;
        row->SetName(std::to_string(i));
        row->transform().SetLocalPosition({});
        row->transform().SetLocalScale(eng::Vec3::One());
        list.push_back(row);
    }
    if (wrap) wrap->ResetScroll();
}

void GameUITopTen::OnWrapUpdated(eng::GameObject* row, int32_t, int32_t realIndex) {
    if (!row || realIndex < 0 || realIndex >= static_cast<int32_t>(dataList.size())) return;
    SetData(row, dataList[static_cast<size_t>(realIndex)], index);
    // A row that showed entry 0 may come back for entry 8. Without the new name "8", ButtonChoose
    // would pick the wrong entry and RefreshFocus would mark the wrong row.
    row->SetName(std::to_string(realIndex));
    Show(row->FindChild("Focus"), realIndex == targetIndex);
}

// Tabs 6 and 7 have no own row, so the list moves up by 40 and its clip grows from 466 to 550.
// Both values are written on each call, which brings the normal layout back when another tab
// follows.
void GameUITopTen::RefreshMine() {
    eng::GameObject* parent = scroll ? scroll->gameObject()->parent() : nullptr;
    eng::ui::Panel* clip = scroll ? scroll->gameObject()->GetComponent<eng::ui::Panel>() : nullptr;
    const bool topArena = index == 6 || index == 7;
    Show(rootMine.Get(), !topArena);
    if (!topArena) SetData(rootMine.Get(), myData, index);
    if (parent) parent->transform().SetLocalPosition(eng::Vec3{0, topArena ? ListRaisedBy : 0.0f, 0});
    if (clip) {
        const eng::Rect r = clip->baseClipRegion();
        clip->SetBaseClipRegion({r.x, r.y}, {r.width, topArena ? ClipWithoutMine : ClipWithMine});
    }
}

// Exactly one place should be marked: the own row at -1, or the row whose name equals targetIndex.
// If the chosen entry is scrolled out of view, no row matches, and OnWrapUpdated marks it again
// when it returns.
void GameUITopTen::RefreshFocus() {
    if (rootMine) Show(rootMine->FindChild("Focus"), targetIndex == -1);
    for (eng::Ref<eng::GameObject>& row : list) {
        if (!row) continue;
        const std::optional<int32_t> at = eng::ParseInt(row->name());
        Show(row->FindChild("Focus"), at && *at == targetIndex);
    }
}

// ---- selection and the card

void GameUITopTen::ButtonChoose(eng::GameObject* row) {
    // The row's name is its entry number. A name that is no number, or one beyond the current
    // list, leaves the selection unchanged.
    const std::optional<int32_t> at = row ? eng::ParseInt(row->name()) : std::nullopt;
    if (!at || *at < 0 || *at >= static_cast<int32_t>(dataList.size())) return;
    targetIndex = *at;
    RefreshTarget(dataList[static_cast<size_t>(*at)]);
    RefreshFocus();
}

void GameUITopTen::ButtonChooseMine() {
    targetIndex = -1;
    RefreshTarget(myData);
    RefreshFocus();
}

void GameUITopTen::ClearModel() {
    eng::GameObject* holder = avataPostion.Get();
    DownloadManager* loader = DownloadManager::existing();
    while (holder && holder->ChildCount() > 0) {
        eng::GameObject* c = holder->GetChild(holder->ChildCount() - 1);
        // The child's name is the asset name set in downHandler, and the loader's reference is
        // released under it. Renaming a model in between would release the wrong asset.
        if (loader) loader->RemoveRef(c->name());
        eng::Object::DestroyImmediate(c);
    }
}

// targetData is set first, since downHandler compares a finished load with it. The old model is
// removed before the checks, so an entry without data, rank or model never keeps the previous
// one's figure. A rank below 1 counts as not ranked: the name is blank and the look button is off.
void GameUITopTen::RefreshTarget(const std::shared_ptr<TopTenData>& data) {
    targetData = data;
    ClearModel();
    auto* look = buttonLook ? buttonLook->GetComponent<eng::ui::Button>() : nullptr;
    if (!data || data->rank < 1 || !data->showData) {
        if (nameLabel) nameLabel->SetText("");
        if (look) look->SetEnabled(false);
        return;
    }
    if (nameLabel) nameLabel->SetText(data->showData->name);
    if (look) look->SetEnabled(true);
    const std::string model = data->showData->prefab;
    if (model.empty()) return;
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<GameUITopTen> self(this);
        loader->AddDown(model, [self, model](const std::any&) {
            if (GameUITopTen* w = self.Get()) w->downHandler(model);
        });
    }
}

void GameUITopTen::downHandler(const std::string& asset) {
    // A load finished for an earlier selection is dropped.
    if (!targetData || !targetData->showData || targetData->showData->prefab != asset) return;
    eng::GameObject* holder = avataPostion.Get();
    DownloadManager* loader = DownloadManager::existing();
    if (!holder || !loader) return;
    // The holder is turned back to zero, so each new model starts facing the same way whatever
    // rotation the holder had.
    holder->transform().SetLocalEulerAngles(eng::Vec3{});
    eng::Ref<eng::GameObject> model = loader->GetDownloadedTransform(asset);
    if (!model) return;
    model->transform().SetParent(&holder->transform(), false);
    model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    model->transform().SetLocalPosition(eng::Vec3{});
    model->transform().SetLocalScale(eng::Vec3{240, 240, 240});
    // ClearModel later passes this name to RemoveRef, so it has to be the asset's name.
    model->SetName(asset);
    targetData->showData->mod = model;
    targetData->showData->Avatar();
    DevozazToolsUi::SetLayer(model.Get(), 5);
    DevozazToolsUi::SetRenderQ(model.Get(), 8099);
}

// The top arena's and the cross-server rows carry no player id: their card is the record itself.
void GameUITopTen::ButtonLook() {
    if (!targetData || !targetData->showData) return;
    if (targetData->showData->id < 1) GameUIFriendInfo::ButtonOpen(targetData->showData, {});
    else GameUIFriendInfo::ButtonOpen(targetData->showData->id, {});
}

} // namespace Devozaz
