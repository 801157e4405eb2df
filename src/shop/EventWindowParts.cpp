/*
 * Turns the flat list of operating events into grouped data and draws it into reusable tab buttons
 * and content rows. Group collects and orders the entries, TabButtons makes one button per group
 * and returns the event whose toggle is on, and Find gets that event's entries for Rows to fill.
 * Buttons and rows are kept by the caller and hidden rather than destroyed when there are fewer to
 * show. The remaining helpers build the shared layout, format the time left, take a claim's cost
 * off the local state and end reply registrations.
 */
#include "src/shop/EventWindowParts.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/data/UserDataManager.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetWorkManager.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SomeDayFour.h"
#include "src/update/DownloadManager.h"

namespace Devozaz::oa {

OADataManager& Data() { return *UserDataManager::Instance().mOADataManager; }

OaGroups Group(const std::function<bool(const OAData&)>& take) {
    OaGroups groups;
    for (const std::shared_ptr<OAData>& e : Data().mOADataList) {
        if (!e || !take(*e)) continue;
        // A linear search keeps the groups in order of first appearance, which a sorted map would
        // not. Entries with indices 7, 3, 7 give group 7 with two entries, then group 3 with one.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == e->tIndex; });
        if (it == groups.end()) it = groups.insert(groups.end(), {e->tIndex, {}});
        // Set before the sort, so it holds the place in list order and not the place after Msort.
        // It is written to the shared entry itself, so a later Group call that takes the same
        // entry overwrites it.
        e->sortDex = static_cast<int32_t>(it->second.size());
        it->second.push_back(e);
    }
    for (auto& [index, entries] : groups)
        std::sort(entries.begin(), entries.end(),
                  [](const std::shared_ptr<OAData>& a, const std::shared_ptr<OAData>& b) { return LimitTimeReward::Msort(*a, *b); });
    return groups;
}

const OaEntries* Find(const OaGroups& groups, int32_t index) {
    // The pointer leads into the groups passed in, so it holds only as long as they are neither
    // changed nor destroyed.
    for (const auto& [i, entries] : groups)
        if (i == index) return &entries;
    return nullptr;
}

bool Marked(int32_t index) {
    const OADataManager& d = Data();
    // Being present in redDic is enough, whatever is stored there, while an entry in the new-tag
    // table counts only when its value is true.
    if (d.redDic.contains(index)) return true;
    auto tag = d.mIsTagGetNewDic.find(index);
    return tag != d.mIsTagGetNewDic.end() && tag->second;
}

void ShowRed(eng::GameObject* button, bool on) {
    if (eng::GameObject* red = button ? button->FindChild("Red") : nullptr) red->SetActive(on);
}

void BuildTabButton(eng::GameObject& root, int group, int height, float redY,
                    void (*chosen)(eng::GameObject* button)) {
    eng::ui::Node b(&root);
    b.Sprite("tab").Size(180, height).Toggle(group, false);
    b.Child("Label").Label("", 20).Size(170, 28).Outline();
    b.Child("Red").Pos(78, redY).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false);
    auto* toggle = b.Get<eng::ui::Toggle>();
    // The callback holds Refs instead of raw pointers and checks the toggle's value, so a change
    // to off does not call the chosen step.
    toggle->onChange.Add([button = b.ref(), t = eng::Ref<eng::ui::Toggle>(toggle), chosen] {
        if (t && t->value() && chosen) chosen(button.Get());
    });
}

EventContent BuildContent(eng::GameObject& root, int depth, float y, int clipHeight, float gridY, float pageY) {
    using eng::ui::Node;
    Node r(&root);
    EventContent made;
    Node view = r.Child("Scroll").Pos(110, y);
    view.Panel(depth).Clip({0, 0}, {800, static_cast<float>(clipHeight)});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    made.scroll = eng::Ref<eng::ui::ScrollView>(sv);
    auto grid = [&](const char* name) {
        // Each grid starts hidden; Rows switches on the one it fills.
        return view.Child(name).Pos(0, gridY).Grid(780, 126, 0, eng::ui::Arrangement::Vertical).Active(false).ref();
    };
    made.gridOne = grid("GridOne");
    made.gridTwo = grid("GridTwo");
    made.gridThree = grid("GridThree");
    Node content = r.Child("Content").Pos(110, pageY);
    made.page = eng::Ref<SomeDayFour>(SomeDayFour::Build(*content.go()));
    return made;
}

void Nameless(One_Item* icon) {
    if (icon && icon->nameLabel && icon->nameLabel->gameObject()) icon->nameLabel->gameObject()->SetActive(false);
}

void SetText(eng::GameObject* root, const std::string& path, const std::string& text) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

int32_t TabButtons(std::vector<eng::Ref<eng::GameObject>>& buttons, const eng::Ref<eng::GameObject>& grid,
                   const char* buttonTemplate, const OaGroups& groups) {
    // Buttons destroyed elsewhere are dropped first, so the loops below can use every place in the
    // list without testing it.
    std::erase_if(buttons, [](const eng::Ref<eng::GameObject>& b) { return !b; });
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i >= buttons.size()) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(buttonTemplate, grid);
            if (!made) break;
            made->transform().SetLocalPosition({});
            made->transform().SetLocalScale(eng::Vec3::One());
            buttons.push_back(made);
        }
        eng::GameObject* b = buttons[i].Get();
        b->SetActive(true);
        // The name carries the event index: it is read back at the end of this function to tell
        // the caller which event the first button stands for.
        b->SetName(std::to_string(groups[i].first));
        if (eng::ui::Toggle* t = b->GetComponent<eng::ui::Toggle>()) t->Set(false, false);
        ShowRed(b, false);
        // Taking front() needs a group with at least one entry. Group guarantees that, as it
        // creates a group only to put an entry into it.
        const std::shared_ptr<OAData>& first = groups[i].second.front();
        SetText(b, "Label", first ? first->tTag : std::string());
    }
    for (size_t i = groups.size(); i < buttons.size(); ++i) buttons[i]->SetActive(false);
    if (eng::ui::Grid* g = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
    if (groups.empty() || buttons.empty()) return 0;
    if (eng::ui::Toggle* t = buttons.front()->GetComponent<eng::ui::Toggle>()) t->Set(true, false);
    return eng::ParseInt(buttons.front()->name()).value_or(0);
}

void Rows(std::vector<eng::Ref<eng::GameObject>>& rows, const eng::Ref<eng::GameObject>& grid, const char* rowTemplate,
          size_t count, const std::function<void(eng::GameObject& row, size_t n)>& fill) {
    if (!grid) return;
    grid->SetActive(true);
    for (size_t n = 0; n < count; ++n) {
        // A destroyed row is replaced in its own place instead of being removed from the list, so
        // row n always stays at position n and matches its name.
        if (n >= rows.size() || !rows[n]) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(rowTemplate, grid);
            if (!made) return;
            made->transform().SetLocalPosition({});
            made->transform().SetLocalScale(eng::Vec3::One());
            if (n < rows.size()) rows[n] = made;
            else rows.push_back(made);
        }
        eng::GameObject* row = rows[n].Get();
        row->SetName(std::to_string(n));
        // Shown before it is filled: a cell's icons are made when it wakes.
        row->SetActive(true);
        fill(*row, n);
    }
    // Surplus rows stay in the list for a later call: going from 5 entries to 3 hides rows 3 and
    // 4, and going back to 5 shows them again.
    for (size_t n = count; n < rows.size(); ++n)
        if (rows[n]) rows[n]->SetActive(false);
    if (eng::ui::Grid* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

std::string RemainingTime(int32_t end) {
    const int64_t s = static_cast<int64_t>(end) - TimeManager::GetEpochSyn();
    // Whole units are split off in turn and leftover seconds are dropped: 93784 seconds give 1
    // day, 2 hours and 3 minutes.
    return DevozazTools::GetLanguage(-41401, {s / 86400, (s % 86400) / 3600, ((s % 86400) % 3600) / 60});
}

void DeductCost(const OAData& entry, int32_t count) {
    if (entry.tOAPannelType == static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount)) {
        // A discount carries its price as the second of its values. A price of 30 with a count of
        // 2 changes Money by -60; a missing or unreadable price counts as 0.
        const int32_t price = entry.tOAValue.size() > 1 ? eng::ParseInt(entry.tOAValue[1]).value_or(0) : 0;
        DevozazTools::ChangeRes(ResType::Money, -price * count, false);
        return;
    }
    // An entry of another kind without cost data is free, so nothing is deducted.
    if (!entry.tCostData) return;
    for (const std::shared_ptr<ItemData>& item : entry.tCostData->resultItem)
        if (item) DevozazTools::DeleteItemNumByTempID(item->rid, item->num * count);
    for (const auto& [type, amount] : entry.tCostData->resultRes) DevozazTools::ChangeRes(type, -amount * count, false);
}

void Taken(int16_t id, const eng::Handler& handler) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(id, handler);
}

void ShowTexture(const eng::Ref<eng::ui::Texture>& widget, const std::string& bundle) {
    DownloadManager* loader = DownloadManager::existing();
    if (!widget || !loader) return;
    std::any got = loader->GetDownloadedTexture(bundle);
    if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) widget->SetMainTexture(*tex);
}

} // namespace Devozaz::oa
