/*
 * Runs a ranking tab with two parts: the first three places with name, value and hero model, and a
 * list of the entries' rewards. Init fills the texts at once and asks DownloadManager for the
 * models, which downHandler places when they arrive. Both Init and Hide raise the requests
 * counter, so a reply to an older request is recognised and dropped. A delivered model that is not
 * placed has its reference given back through RemoveRef, and each new way out of that path has to
 * do the same.
 */
#include "src/shop/SomeDayFour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/arena/GameUITopTen.h"
#include "src/config/XmlManager.h"
#include "src/data/UserDataManager.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SomeDayCells.h"
#include "src/shop/SomeDayPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

// A missing holder, child or label is passed over silently, so a renamed child shows up only as a
// text that never changes.
void SetText(eng::GameObject* holder, const char* child, const std::string& text) {
    eng::GameObject* o = holder ? holder->FindChild(child) : nullptr;
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

} // namespace

void SomeDayFour::Init(std::vector<std::shared_ptr<OAData>> entries) {
    // The old models go first, so that a place whose rank is now empty or has another hero does
    // not keep the former one.
    deleteModel();
    // Makes the replies still on their way stale: one asked for under number 4 no longer matches
    // once this is 5.
    ++requests;
    waitCreatAvatorNameList.clear();
    if (rankBtn) rankBtn->SetActive(true);
    gameObject()->SetActive(true);
    mOaDataList = std::move(entries);
    const std::vector<OARankData>& ranks = UserDataManager::Instance().mOADataManager->mOARankData;
    for (int32_t i = 0; i < static_cast<int32_t>(avatarList.size()) && i < 3; ++i) {
        eng::GameObject* holder = avatarList[static_cast<size_t>(i)].Get();
        if (!holder) continue;
        const OARankData* row = nullptr;
        // Ranks are looked up by tRank, not by position, so the list may be unsorted or have gaps.
        // Place 0 looks for rank 1, and the first match counts.
        for (const OARankData& r : ranks)
            if (r.tRank == i + 1) {
                row = &r;
                break;
            }
        if (!row) {
            SetText(holder, "name", DevozazTools::GetLanguage(-41406));
            SetText(holder, "SmLabel", "");
            continue;
        }
        SetText(holder, "name", row->tName);
        SetText(holder, "SmLabel", row->tValueClient);
        const std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::heroBaseTemplate, row->tHeroTemplateId, "prefab", false);
        holder->SetName(std::to_string(i));
        // A hero without a prefab still has its name and value shown, just no model.
        if (!prefab || prefab->empty()) continue;
        const std::string name(*prefab);
        waitCreatAvatorNameList.push_back(name);
        if (DownloadManager* loader = DownloadManager::instance()) {
            // The reply can come after the tab is gone, so the callback holds a Ref and not the
            // bare pointer. In that case it gives back the delivered model's reference itself.
            eng::Ref<SomeDayFour> self(this);
            const uint64_t request = requests;
            loader->AddDown(name, [self, i, request, name](const std::any& model) {
                if (SomeDayFour* tab = self.Get()) {
                    tab->downHandler(i, request, name, model);
                } else if (model.has_value()) {
                    if (DownloadManager* d = DownloadManager::existing()) d->RemoveRef(name);
                }
            });
        }
    }
    RefreshPanelOne();
}

// Rows are reused by position, and only missing ones are instantiated, so repeated calls with a
// list of the same length create nothing.
void SomeDayFour::RefreshPanelOne() {
    eng::GameObject* grid = funcGridOne.Get();
    if (!grid) return;
    for (size_t n = 0; n < mOaDataList.size(); ++n) {
        if (n >= oneItemList.size() || !oneItemList[n]) {
            eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(SomeDayOne::TemplateName, funcGridOne);
            // If the row cannot be made, filling stops here, before the surplus rows are hidden
            // and the grid is laid out.
            if (!row) return;
            row->transform().SetLocalPosition({});
            row->transform().SetLocalScale(eng::Vec3::One());
            if (n < oneItemList.size()) oneItemList[n] = row;
            else oneItemList.push_back(row);
        }
        eng::GameObject* row = oneItemList[n].Get();
        row->SetName(std::to_string(n));
        row->SetActive(true);
        if (SomeDayOne* cell = row->GetComponent<SomeDayOne>()) {
            // Stores the entry before the two calls that read it, the same order as in
            // SomeDayOne::Init.
            cell->oaData = mOaDataList[n];
            cell->Refresh();
            cell->InitReward();
        }
    }
    // Rows beyond the entries are hidden for later use: five rows with three entries hide rows 3
    // and 4.
    for (size_t n = mOaDataList.size(); n < oneItemList.size(); ++n)
        if (oneItemList[n]) oneItemList[n]->SetActive(false);
    if (eng::ui::Grid* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    // The scroll view is expected on the grid's direct parent. It is reset after the layout, so
    // that the new list opens from its start.
    eng::GameObject* view = grid->parent();
    if (eng::ui::ScrollView* sv = view ? view->GetComponent<eng::ui::ScrollView>() : nullptr) sv->ResetPosition();
}

void SomeDayFour::downHandler(int32_t place, uint64_t request, const std::string& name, const std::any& model) {
    DownloadManager* loader = DownloadManager::existing();
    // A model that was delivered brings a reference to give back if it is not placed; a reply
    // without one has nothing to return.
    const bool placed = model.has_value();
    std::erase(waitCreatAvatorNameList, name);
    eng::GameObject* holder = place < static_cast<int32_t>(avatarList.size()) ? avatarList[static_cast<size_t>(place)].Get() : nullptr;
    // The reply is dropped when the tab was refilled or hidden since, when the place is gone, or
    // when no template of that name exists to copy from.
    if (request != requests || !holder || !eng::Templates::Has(name)) {
        if (placed && loader) loader->RemoveRef(name);
        return;
    }
    eng::GameObject* avatar = holder->FindChild("avatar");
    // Made with the first model for this place. The name has to stay "avatar", as deleteModel
    // looks for it.
    if (!avatar) {
        eng::Ref<eng::GameObject> made = eng::GameObject::Create("avatar", holder->Self());
        made->SetLayer(holder->layer());
        avatar = made.Get();
    }
    holder->transform().SetLocalEulerAngles(eng::Vec3{});
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, avatar->Self());
    if (!copy) {
        if (placed && loader) loader->RemoveRef(name);
        return;
    }
    copy->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    copy->transform().SetLocalPosition(eng::Vec3{-43, -117, -500});
    copy->transform().SetLocalScale(eng::Vec3{100, 100, 100});
    copy->SetName(name);
    DevozazToolsUi::ModCheck(name, copy.Get());
    DevozazToolsUi::SetLayer(copy.Get(), 5);
    DevozazToolsUi::SetRenderQ(copy.Get(), 8010);
}

// Places that never had a model have no "avatar" child and are skipped.
void SomeDayFour::deleteModel() {
    for (const eng::Ref<eng::GameObject>& holder : avatarList)
        if (eng::GameObject* avatar = holder ? holder->FindChild("avatar") : nullptr) DevozazToolsUi::ReleaseModels(avatar);
}

// Only switches the parts. The reward rows are already filled by Init, even while their part is
// hidden.
void SomeDayFour::ClickPart1Btn() {
    if (partOne) partOne->SetActive(true);
    if (partTwo) partTwo->SetActive(false);
}

void SomeDayFour::ClickPart2Btn() {
    if (partOne) partOne->SetActive(false);
    if (partTwo) partTwo->SetActive(true);
}

void SomeDayFour::Hide() {
    // Raised here too, so that a model arriving after the tab was hidden is not placed in it.
    ++requests;
    waitCreatAvatorNameList.clear();
    gameObject()->SetActive(false);
    if (rankBtn) rankBtn->SetActive(false);
    mOaDataList.clear();
    deleteModel();
}

void SomeDayFour::ClickPaihang() {
    // The first entry tells which window is showing this tab, and that window is closed before the
    // rankings open. Without entries the value is 0.
    const int32_t panel = mOaDataList.empty() || !mOaDataList.front() ? 0 : mOaDataList.front()->tEnterPannel;
    if (panel == static_cast<int32_t>(EnterPannel::EnterPannelNormal)) {
        if (LimitTimeReward* w = LimitTimeReward::instance()) w->ButtonClose();
    } else if (panel == static_cast<int32_t>(EnterPannel::EnterPannelDay7)) {
        if (SomeDayPanel* w = SomeDayPanel::instance()) w->ButtonClose();
    }
    // Opened without a tab: the first tab's toggle then asks for its list, once.
    GameUITopTen::ButtonOpen();
    GameUITopTen::ButtonToggle0(true);
}

SomeDayFour* SomeDayFour::Build(eng::GameObject& parent) {
    Node tab = Node(&parent).Child("Rank");
    auto* four = tab.Add<SomeDayFour>();
    Node one = tab.Child("PartOne");
    four->partOne = one.ref();
    // Listed by rank: the first stands in the middle and higher up, the second on the left, the
    // third on the right. avatarList gets the same order, which Init relies on when it matches
    // index i with rank i + 1.
    const float xs[] = {0, -220, 220};
    for (int i = 0; i < 3; ++i) {
        Node holder = one.Child("Place" + std::to_string(i + 1)).Pos(xs[i], i == 0 ? 60.0f : 30.0f);
        holder.Child("Stand").Pos(0, -60).Sprite("cell_back").Size(180, 40);
        holder.Child("name").Pos(0, -100).Label("", 20).Size(200, 28).Outline();
        holder.Child("SmLabel").Pos(0, -128).Label("", 18).Size(200, 24).Outline();
        four->avatarList.push_back(holder.ref());
    }
    Node two = tab.Child("PartTwo").Active(false);
    four->partTwo = two.ref();
    Node view = two.Child("Scroll");
    view.Panel(47).Clip({0, 0}, {780, 380});
    view.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    four->funcGridOne = view.Child("Grid").Pos(0, 130).Grid(780, 126, 0, eng::ui::Arrangement::Vertical).ref();
    Node b1 = tab.Child("ButtonPart1").Pos(-300, -215).Sprite("tab").Size(150, 50).Button(eng::ui::Callback(four, &SomeDayFour::ClickPart1Btn));
    b1.Child("Label").Label("Podium", 20).Size(140, 28).Outline();
    Node b2 = tab.Child("ButtonPart2").Pos(-140, -215).Sprite("tab").Size(150, 50).Button(eng::ui::Callback(four, &SomeDayFour::ClickPart2Btn));
    b2.Child("Label").Label("Rewards", 20).Size(140, 28).Outline();
    Node rank = tab.Child("ButtonRank").Pos(300, -215).Sprite("btn").Size(150, 50).Button(eng::ui::Callback(four, &SomeDayFour::ClickPaihang));
    rank.Child("Label").Label("Rankings", 20).Size(140, 28).Outline();
    four->rankBtn = rank.ref();
    // The tab stays hidden until Init activates it. The caller gets the component back to do so.
    tab.Active(false);
    return four;
}

} // namespace Devozaz
