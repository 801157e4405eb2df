/*
 * Fills a reward window and hands the bundle back when the player takes it. The static ButtonOpen
 * stores the bundle, callback and mode on the single panel, then the member ButtonOpen draws them.
 * Cells are kept in list and used again by later bundles, so drawing means filling the first ones
 * and hiding the rest. ButtonGet ends the cycle by running the callback and clearing the bundle.
 */
#include "src/main/rewards/GameUIReward.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {

namespace {

// A cell without a "Name" child or label is left as it is.
void SetCellName(eng::GameObject* cell, const std::string& text) {
    eng::GameObject* name = cell->FindChild("Name");
    if (auto* l = name ? name->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

// The table stores a language text id, so two lookups are needed; if the row or the number is
// missing, the name is empty.
std::string HeroName(int32_t id) {
    std::optional<std::string_view> n = XmlManager::GetValue(XmlType::heroBaseTemplate, id, "name_i18n");
    std::optional<int32_t> text = n ? eng::ParseInt(*n) : std::nullopt;
    return text ? DevozazTools::GetLanguage(*text) : std::string();
}

} // namespace

void GameUIReward::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Build leaves the object active, so the panel hides itself here until a bundle is opened.
void GameUIReward::Start() { ButtonClose(); }

// The fields are set before the member ButtonOpen, which reads data and isConst. A second call
// replaces the bundle and the callback of the first, which is then not called. Without a panel an
// error is logged and the callback does not run.
void GameUIReward::ButtonOpen(std::shared_ptr<RewardData> data, CallBack callBack, bool isConst, bool submit) {
    GameUIReward* w = instance();
    if (!w) {
        eng::Log::Error("no reward panel: the bundle is not shown");
        return;
    }
    if (w->buttonSubmit) w->buttonSubmit->SetIsEnabled(submit);
    w->data = std::move(data);
    w->callBack = std::move(callBack);
    w->isConst = isConst;
    w->ButtonOpen();
    DevozazToolsUi::PlayAnimator_Position_UpDown(w->gameObject());
}

void GameUIReward::ButtonOpen() {
    RootShow(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    if (getLabel) getLabel->SetText(DevozazTools::GetLanguage(isConst ? -40250 : -40134));
    if (buttonExit) buttonExit->SetActive(!isConst);
    // Counts the cells taken so far; next() hands them out in order, so the sequence of the loops
    // below is the order on screen.
    size_t used = 0;
    auto next = [&]() -> One_Item* {
        eng::GameObject* cell = Cell(used++);
        cell->SetActive(true);
        return cell->GetComponent<One_Item>();
    };
    if (data) {
        for (const auto& lists : {&data->resultItem, &data->resultPieceHero})
            for (const auto& item : *lists) {
                if (!item) continue;
                One_Item* cell = next();
                cell->InitFromItemData(item);
                SetCellName(cell->gameObject(), item->name);
            }
        for (int32_t id : data->resultHero) {
            One_Item* cell = next();
            cell->InitFromHeroTempID(id);
            SetCellName(cell->gameObject(), HeroName(id));
        }
        for (const auto& [type, amount] : data->resultRes) {
            One_Item* cell = next();
            cell->InitFromRes(type, amount);
            SetCellName(cell->gameObject(), DevozazTools::GetResLanguage(type));
        }
    }
    // Surplus cells are hidden, not destroyed: after a bundle of 8, one of 5 hides cells 5 to 7.
    // The grid is laid out after that.
    for (size_t i = used; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(false);
    if (auto* g = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
}

// Indexes are requested in rising order from 0, so index is at most the list size and a push lands
// exactly at index. An entry whose object is gone is replaced in its own slot.
eng::GameObject* GameUIReward::Cell(size_t index) {
    if (index < list.size() && list[index]) return list[index].Get();
    eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(CellTemplate, grid);
    cell->SetName(std::to_string(index));
    cell->transform().SetLocalPosition(eng::Vec3{});
    cell->transform().SetLocalEulerAngles(eng::Vec3{});
    cell->transform().SetLocalScale(eng::Vec3::One());
    if (index < list.size())
        list[index] = cell;
    else
        list.push_back(cell);
    return cell.Get();
}

void GameUIReward::ButtonGet() {
    if (callBack) {
        // The callback is moved out and cleared before it runs, so a further press, even from
        // inside the callback, cannot deliver the bundle twice.
        CallBack run = std::move(callBack);
        callBack = nullptr;
        run(data);
    }
    data.reset();
    ButtonClose();
}

void GameUIReward::ButtonClose() { RootShow(false); }

// ---- layout

void GameUIReward::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // Kept inactive while the parts are created and switched on at the end, when the references
    // are filled.
    r.Active(false);
    r.Panel(48).Widget(1280, 720);
    auto* w = r.Add<GameUIReward>();
    r.Child("Back").Sprite("box_back").Size(760, 480).Touchable();
    r.Child("Title").Pos(0, 200).Label("Rewards", 28).Size(400, 40).Outline();
    Node grid = r.Child("Grid");
    grid.Pos(-270, 110).Grid(135, 150, 5);
    w->grid = grid.ref();
    Node get = r.Child("ButtonSubmit");
    get.Pos(0, -190).Sprite("btn").Size(200, 64).Button(eng::ui::Callback(w, &GameUIReward::ButtonGet));
    w->buttonSubmit = eng::Ref<eng::ui::Button>(get.Get<eng::ui::Button>());
    w->getLabel = eng::Ref<eng::ui::Label>(get.Child("Label").Label("", 22).Size(180, 36).Outline().Get<eng::ui::Label>());
    Node exit = r.Child("ButtonExit");
    exit.Pos(350, 210).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &GameUIReward::ButtonClose));
    exit.Child("Label").Label("X", 22).Outline();
    w->buttonExit = exit.ref();
    r.Active(true);
}

// The checks make repeated calls harmless. The "Name" child added to the cell is the one
// SetCellName fills.
void GameUIReward::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate))
        eng::Templates::Register(CellTemplate, [](eng::GameObject& cell) {
            auto* item = cell.AddComponent<One_Item>(); // builds its own parts on an empty object
            // The panel names the entry below the cell, so the cell's own name stays hidden.
            if (item->nameLabel) item->nameLabel->gameObject()->SetActive(false);
            eng::ui::Node(&cell).Child("Name").Pos(0, -66).Label("", 18).Size(130, 28);
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIReward::Build);
}

} // namespace Devozaz
