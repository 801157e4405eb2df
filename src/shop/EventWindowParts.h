#pragma once
// What the three operating-event windows share: grouping the entries of their panel by event,
// the event tab buttons with their red dots, the rows of a content list, the remaining time and
// the local deduction of a claim's cost.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace eng {
class GameObject;
}

namespace Devozaz {

struct OAData;
class OADataManager;
class One_Item;
class SomeDayFour;

using OaEntries = std::vector<std::shared_ptr<OAData>>;
// Events in order of their first entry, each with its entries.
using OaGroups = std::vector<std::pair<int32_t, OaEntries>>;

namespace oa {

OADataManager& Data();

// The entries the filter takes, in list order, grouped by event (sortDex their place in the
// group) and each group ordered by LimitTimeReward::Msort.
OaGroups Group(const std::function<bool(const OAData&)>& take);
const OaEntries* Find(const OaGroups& groups, int32_t index);

// Whether an event's tab shows its red dot: in the red-dot table, or tagged new.
bool Marked(int32_t index);

// The event tab buttons: one per group (made from the template when missing), named with the
// event index, its label showing the first entry's tag, toggle off, dot hidden; the rest hidden.
// The first button's toggle goes on; returns its event index (0 without groups).
int32_t TabButtons(std::vector<eng::Ref<eng::GameObject>>& buttons, const eng::Ref<eng::GameObject>& grid,
                   const char* buttonTemplate, const OaGroups& groups);
void ShowRed(eng::GameObject* button, bool on);

// The tab button template: a toggle of the group, 180 wide, with its label and hidden red dot at
// redY; turned on, it tells the window's own chosen step which button it is.
void BuildTabButton(eng::GameObject& root, int group, int height, float redY,
                    void (*chosen)(eng::GameObject* button));

// An event's content: the vertical list at (110, y) clipped to 800 x clipHeight holding the hidden
// grids of the three list kinds at gridY, then the ranking page at (110, pageY).
struct EventContent {
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> gridOne, gridTwo, gridThree;
    eng::Ref<SomeDayFour> page;
};
EventContent BuildContent(eng::GameObject& root, int depth, float y, int clipHeight, float gridY, float pageY);
// The same, kept in the window's fields of the content.
template <class Window>
void BuildContent(eng::GameObject& root, Window& w, int depth, float y, int clipHeight, float gridY, float pageY) {
    EventContent made = BuildContent(root, depth, y, clipHeight, gridY, pageY);
    w.mScrollView = made.scroll;
    w.funcGridOne = made.gridOne;
    w.funcGridTwo = made.gridTwo;
    w.funcGridThree = made.gridThree;
    w.someDayFour = made.page;
}

// Row n of rows, or a new copy of the template under grid (unit scale, zero position), named n
// and shown; rows from count on are hidden and the grid repositions.
void Rows(std::vector<eng::Ref<eng::GameObject>>& rows, const eng::Ref<eng::GameObject>& grid, const char* rowTemplate,
          size_t count, const std::function<void(eng::GameObject& row, size_t n)>& fill);

// Text -41401 with the days, hours and minutes until end (server epoch seconds).
std::string RemainingTime(int32_t end);

// The claim's cost taken off the player's state: a discount's price in Money, else each cost
// item and resource, count times; no floating tip.
void DeductCost(const OAData& entry, int32_t count);

// A reply handler's registration ends with the one reply it took.
void Taken(int16_t id, const eng::Handler& handler);

// Shows the picture of a loaded bundle on a texture widget.
void ShowTexture(const eng::Ref<eng::ui::Texture>& widget, const std::string& bundle);

void SetText(eng::GameObject* root, const std::string& path, const std::string& text);

// A reward icon of these windows shows its picture and count; its name is in its tip, so that
// icons side by side do not write over each other.
void Nameless(One_Item* icon);

} // namespace oa
} // namespace Devozaz
