#pragma once
// One_From: one collapsible section of the bag's source panel, refilled for the bag's focused
// item: the stages that show it among their drops (type 0), or its source codes of daily
// dungeons (1), shops (2) or player-versus-player (3). An entry's object name is its command,
// which its go button follows. ItemDropFrom is the older stage-only form of the same list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ItemData;

// What both forms of a source section are: a header with its icon, fold arrow and title over the
// grid of entries (made from the entry template one) that the header folds and unfolds.
class FromSection : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> icon, arr;
    eng::Ref<eng::ui::Label> title;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    int32_t type = 0;

    void ButtonOpenMenu();
};

class One_From : public FromSection {
public:
    int32_t index = 0;

    // Rebuilds the entries for the bag's focused item.
    void Refresh();
    void ButtonGoPass(eng::GameObject* obj);
    void RefreshPassList(const ItemData& item);
    void RefreshEveryDuplicate(const ItemData& item);
    void RefreshShop(const ItemData& item);
    void RefreshPVP(const ItemData& item);
    void CreateData(bool showButton, const std::string& msgInfo, const std::string& command);
    // The section's header, fold arrow, entry template and grid under its own object.
    static void Build(eng::GameObject& section, int32_t type);

private:
    // Codes of ItemData.output between low and high, one entry each.
    void RefreshCodes(const ItemData& item, int32_t low, int32_t high);
};

class ItemDropFrom : public FromSection {
public:
    void Refresh();
    void RefreshPassList();
    void ButtonGoPass(eng::GameObject* obj);
};

} // namespace Devozaz
