/*
 * Fills one section of the bag's source panel with the places that yield GameUIBag::focus, and
 * takes the player to the place whose entry is clicked. Refresh hides the old entries, then the
 * section's type picks a filler that calls CreateData once per source; index counts the entries in
 * use, and list keeps their objects for reuse. The command travels in the entry object's name:
 * CreateData writes it and ButtonGoPass reads it back at the click. ButtonOpenMenu, which folds
 * and unfolds the section, also lays out the bag's table again.
 */
#include "src/items/One_From.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/arena/GameUITower.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/data/ChapterData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIBagPanels.h"
#include "src/main/city/InputControl.h"
#include "src/net/NetData.h"
#include "src/shop/MainStore.h"

namespace Devozaz {
namespace {

constexpr eng::Vec3 Folded{0, 0, 90}, Unfolded{0, 0, 0};

void Turn(const eng::Ref<eng::ui::Sprite>& arr, eng::Vec3 angles) {
    if (arr) arr->gameObject()->transform().SetLocalEulerAngles(angles);
}

// Maps a source code to the language id of its label; 0 means the code has no text, which
// RefreshCodes turns into an empty label.
int32_t CodeText(int32_t code) {
    switch (code) {
    case 11: return -40031;
    case 12: return -40032;
    case 13: return -40033;
    case 14: return -40034;
    case 15: return -40039;
    case 21: return -40035;
    case 22: return -40036;
    case 23: return -40037;
    case 31: return -40038;
    default: return 0;
    }
}

// A stage's difficulty text: the hero chapters have their own.
std::string Difficulty(const PassData& stage, int32_t key) {
    if (stage.isHero) return DevozazTools::GetLanguage(-40030);
    return key >= 0 && key <= 2 ? DevozazTools::GetLanguage(-(40027 + key)) : "";
}

// Compares whole comma-separated entries, so item 12 is found in 7,12 but not in 112.
bool Lists(const std::string& drops, const std::string& temp) {
    for (std::string_view e : TableRead::Split(drops, ','))
        if (!e.empty() && e == temp) return true;
    return false;
}

void RepositionBagTable() {
    GameUIBag* bag = GameUIBag::instance();
    if (!bag || !bag->rootFrom || !bag->rootFrom->table) return;
    if (auto* t = bag->rootFrom->table->GetComponent<eng::ui::Table>()) t->Reposition();
}

} // namespace

void One_From::Refresh() {
    index = 0;
    for (const auto& e : list)
        if (e) e->SetActive(false);
    const std::shared_ptr<ItemData> item = GameUIBag::focus;
    if (!item) return;
    // The open state is remembered and the section folded while it is refilled; ButtonOpenMenu at
    // the end then toggles it open again, which lays out the grid with the new entries.
    const bool open = grid && grid->gameObject()->activeSelf();
    if (grid) grid->gameObject()->SetActive(false);
    Turn(arr, Folded);
    switch (type) {
    case 0: RefreshPassList(*item); break;
    case 1: RefreshEveryDuplicate(*item); break;
    case 2: RefreshShop(*item); break;
    case 3: RefreshPVP(*item); break;
    default: break;
    }
    if (open) ButtonOpenMenu();
}

void One_From::CreateData(bool showButton, const std::string& msgInfo, const std::string& command) {
    // A new object is made only when index has reached the end of list: with two entries kept, the
    // third call adds one. Without grid or one, such a call adds nothing and index stays.
    if (static_cast<size_t>(index) >= list.size()) {
        if (!one || !grid) return;
        eng::ui::Node copy = eng::ui::Node(grid->gameObject()).Child(command);
        eng::GameObject* o = copy.go();
        o->transform().SetLocalPosition({0, 1000, 0});
        // The entry's own parts, as the template has them.
        copy.Widget(300, 60, 30).Touchable();
        // The callback holds references, so a click after either object is gone does nothing. It
        // passes the object and not the command, so a reused entry follows the name it has at the
        // time of the click.
        copy.Button(eng::ui::Callback([self = eng::Ref<One_From>(this), at = copy.ref()] {
            if (self && at) self->ButtonGoPass(at.Get());
        }));
        copy.Child("Msg").Label("", 18).Outline().Size(290, 50).Depth(31);
        list.push_back(copy.ref());
    }
    eng::GameObject* e = list[static_cast<size_t>(index)].Get();
    e->SetActive(true);
    if (eng::GameObject* msg = e->FindChild("Msg"))
        if (auto* l = msg->GetComponent<eng::ui::Label>()) l->SetText(msgInfo);
    if (auto* b = e->GetComponent<eng::ui::Button>()) b->SetIsEnabled(showButton);
    e->SetName(command);
    ++index;
}

void One_From::RefreshPassList(const ItemData& item) {
    const PlayerData* p = NetData::playerData.get();
    // The search covers just the stages recorded for this item; with no player data or no record,
    // the whole section is hidden.
    const auto* stages = p ? p->itemPassDropDic.Find(item.rid) : nullptr;
    if (!stages) {
        gameObject()->SetActive(false);
        return;
    }
    const std::string temp = std::to_string(item.rid);
    for (const std::shared_ptr<PassData>& stage : *stages) {
        if (!stage) continue;
        for (const auto& [key, drops] : stage->dropList) {
            if (!Lists(drops, temp)) continue;
            // The key may be at most one above the stage's difficulty: an open stage with
            // difficulty 0 can be entered at keys 0 and 1, while key 2 is listed in grey with its
            // button disabled.
            const bool reachable = stage->isOpen && stage->difficulty + 1 >= key;
            std::string text = std::string(reachable ? "[FFFF00]" : "[AAAAAA]") + "(" + Difficulty(*stage, key) + ") \n";
            if (reachable) text += "[-]";
            text += stage->name;
            // The command is 1, chapter, stage and key, such as 1,3,27,2, the four parts
            // ButtonGoPass needs.
            CreateData(reachable, text,
                       reachable ? "1," + std::to_string(stage->chapterID) + "," + std::to_string(stage->id) + "," + std::to_string(key) : "0");
        }
    }
    gameObject()->SetActive(true);
}

void One_From::RefreshCodes(const ItemData& item, int32_t low, int32_t high) {
    // Compared with index at the end, this tells whether any code matched; a section left without
    // entries hides itself.
    const int32_t before = index;
    if (!item.output.empty())
        for (std::string_view part : TableRead::Split(item.output, ',')) {
            const std::optional<int32_t> code = TableRead::TryInt(part);
            // Parts that aren't numbers or lie in another section's range are skipped, so one
            // output string serves all three code sections.
            if (!code || *code < low || *code > high) continue;
            const int32_t text = CodeText(*code);
            CreateData(true, text != 0 ? "[FFFF00](" + DevozazTools::GetLanguage(text) + ")[-]" : "", std::to_string(*code));
        }
    gameObject()->SetActive(index > before);
}

void One_From::RefreshEveryDuplicate(const ItemData& item) { RefreshCodes(item, 11, 19); }
void One_From::RefreshShop(const ItemData& item) { RefreshCodes(item, 21, 29); }
void One_From::RefreshPVP(const ItemData& item) { RefreshCodes(item, 31, 39); }

void One_From::ButtonGoPass(eng::GameObject* obj) {
    if (!obj) return;
    const std::string name = obj->name();
    // The parts are views into name, so that local copy has to outlive them.
    const std::vector<std::string_view> parts = TableRead::Split(name, ',');
    const std::string_view first = parts.empty() ? std::string_view() : parts[0];
    // Opens the panel only when its day event is open; false leads to the refusal message at the
    // end. Event numbers differ from the codes: code 11 asks for event 5.
    auto daily = [](int32_t event, auto open) {
        if (!DevozazTools::IsDayEventOpen(event)) return false;
        open();
        return true;
    };
    bool done = false;
    if (first == "1") {
        const auto chapter = parts.size() > 3 ? TableRead::TryInt(parts[1]) : std::nullopt;
        const auto stage = parts.size() > 3 ? TableRead::TryInt(parts[2]) : std::nullopt;
        const auto key = parts.size() > 3 ? TableRead::TryInt(parts[3]) : std::nullopt;
        if (!chapter || !stage || !key) {
            eng::Log::Warning("source entry " + name + " does not name a stage");
            return;
        }
        if (InputControl::instance) InputControl::instance->FindNpc(2006, {*chapter, *stage, *key});
        GameUIBag::ButtonClose();
        return;
    }
    if (first == "11") done = daily(5, [] { GameUITower::ButtonOpen(); });
    else if (first == "12") done = daily(1, [] { DailyTrialPanel::ButtonOpen(1); });
    else if (first == "13") done = daily(2, [] { DailyTrialPanel::ButtonOpen(2); });
    else if (first == "14") done = daily(3, [] { DailyTrialPanel::ButtonOpen(3); });
    else if (first == "15") done = daily(101, [] {
        if (GameUIPeoplePass* w = GameUIPeoplePass::instance()) w->ButtonOpen();
    });
    else if (first == "22" && DevozazTools::isSystemOpen(7)) {
        MainStore::ButtonOpen(0);
        done = true;
    } else if (first == "23") {
        const PlayerData* p = NetData::playerData.get();
        if (p && p->meetData && p->meetData->meetId != 0) GameUIGrp_Meet::ButtonOpen();
        else DevozazTools::ShowHead(-20038, false);
        return;
    } else if (first == "31" && DevozazTools::isSystemOpen(28)) {
        GameUIPvpArena::ButtonOpen();
        done = true;
    }
    if (!done) DevozazTools::ShowHead(-10003, false);
}

void FromSection::ButtonOpenMenu() {
    if (!grid) return;
    eng::GameObject* g = grid->gameObject();
    if (g->activeSelf()) {
        g->SetActive(false);
        Turn(arr, Folded);
    } else {
        g->SetActive(true);
        grid->Reposition();
        Turn(arr, Unfolded);
    }
    // Folding changes the room the section takes, so the table that holds the sections is laid out
    // again.
    RepositionBagTable();
}

// t must be 0 to 3: it indexes titles here and later picks the filler in Refresh.
void One_From::Build(eng::GameObject& section, int32_t t) {
    eng::ui::Node s(&section);
    auto* from = s.Add<One_From>();
    from->type = t;
    const char* titles[4] = {"Stages", "Daily dungeons", "Shops", "Arena"};
    eng::ui::Node head = s.Child("Head");
    head.Widget(320, 44, 20).Touchable().Button(eng::ui::Callback(from, &One_From::ButtonOpenMenu));
    from->icon = eng::Ref<eng::ui::Sprite>(head.Child("Icon").Pos(-130, 0).Sprite("beibao_diaoluo_icon").Size(36, 36).Depth(21).Get<eng::ui::Sprite>());
    from->title = eng::Ref<eng::ui::Label>(head.Child("Title").Pos(0, 0).Label(titles[t], 20).Outline().Size(200, 28).Depth(21).Get<eng::ui::Label>());
    eng::ui::Node arrow = head.Child("Arr");
    arrow.Pos(130, 0).Sprite("arrow").Size(24, 24).Depth(21).Euler(Folded);
    from->arr = eng::Ref<eng::ui::Sprite>(arrow.Get<eng::ui::Sprite>());
    eng::ui::Node g = s.Child("Grid");
    // The inactive grid and the folded arrow agree from the start; ButtonOpenMenu reads the grid's
    // state and changes both together.
    g.Pos(0, -60).Grid(300, 64, 1).Active(false);
    from->grid = eng::Ref<eng::ui::Grid>(g.Get<eng::ui::Grid>());
    eng::ui::Node one = s.Child("One");
    one.Active(false);
    from->one = one.ref();
}

} // namespace Devozaz
