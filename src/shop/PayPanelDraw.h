#pragma once
// The small drawing steps the recharge-events window's tabs share: texts, lists of rows named by
// their index, drops drawn into item cells, the table's "@"- and ","-separated cells, and a
// server list read against the table's tiers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Builder.h"

namespace Devozaz::paydraw {

void SetText(eng::GameObject* o, const std::string& text);
std::string Text(eng::GameObject* o);
void Show(eng::GameObject* o, bool on);
void Show(eng::GameObject* parent, std::string_view path, bool on);
// Lays the grid out at once and marks it for another layout.
void Lay(eng::GameObject* grid);
// The grid holds at least count rows, copies of the template named rowTemplate named by their
// index, and shows the first count.
void Rows(eng::GameObject* grid, int32_t count, const char* rowTemplate);
// The drop's items, then its resources, into the item cells that are the children of cells; the
// cells left over are hidden.
void FillDrop(eng::GameObject* cells, int32_t dropId);
// The drop as a reward bundle into the cells prefix + "0", prefix + "1", ... under row (count of
// them), the leftover cells hidden.
void FillReward(eng::GameObject* row, const std::string& prefix, int32_t count, int32_t dropId);
// The drop's first reward into the one item cell.
void FillCell(eng::GameObject* cell, int32_t dropId);
std::vector<std::string> Parts(std::string_view cell, char separator);
std::vector<int32_t> Numbers(std::string_view cell, char separator);
int32_t Number(std::string_view text);
// The index the pressed button's row is named by.
int32_t PressedRow();

// Layout: a label with an outline, w wide and lines tall; a button with its caption.
eng::ui::Node LabelAt(eng::ui::Node parent, const char* name, float x, float y, int w, int size = 20, int lines = 1);
eng::ui::Node ButtonAt(eng::ui::Node parent, const char* name, float x, float y, const char* text, eng::ui::Callback click, int w = 150);
// An item cell, scaled.
eng::ui::Node CellAt(eng::ui::Node parent, const std::string& name, float x, float y, float scale = 0.8f);

// How a layout draws its claim markers, each window at its own size.
struct Marks {
    int stampW, stampH, stampDepth;
    int backW, backH, wordW, wordH;
    // A claimed stamp, whose picture says it.
    eng::ui::Node Stamp(eng::ui::Node parent, const char* name, float x, float y) const;
    // A word on its back saying why there is nothing to press.
    eng::ui::Node Word(eng::ui::Node parent, const char* name, float x, float y, const char* text) const;
};

// A server list read by the table's tiers: a missing value reads as a default, logged once.
class TierList {
public:
    explicit TierList(std::string name) : name_(std::move(name)) {}
    template <class T>
    T operator()(const std::vector<T>& list, size_t i) {
        if (i < list.size()) return list[i];
        if (!logged_) {
            eng::Log::Warning(name_ + " holds " + std::to_string(list.size()) + " values for more tiers: the others read as none");
            logged_ = true;
        }
        return T{};
    }

private:
    std::string name_;
    bool logged_ = false;
};

} // namespace Devozaz::paydraw
