#include "src/heroes/FasionPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/app/NotBuilt.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// The fragments needed for the piece's next step: the level-up cost at an owned piece's level,
// else the count that makes it; 0 when the table asks nothing (or nothing more).
int32_t FragmentsNeeded(const std::shared_ptr<ItemData>& owned, int32_t piece, std::optional<int32_t> fragment) {
    std::optional<std::string_view> entry;
    if (owned) {
        if (auto costs = XmlManager::GetValue(XmlType::equipmentStrengTemplate, piece, "strengGold", false))
            entry = TableRead::Element(*costs, '@', static_cast<size_t>(owned->strengthLv()));
    } else if (fragment) {
        if (auto arg = XmlManager::GetValue(XmlType::itemTemplate, *fragment, "effectArg", false))
            entry = TableRead::Element(*arg, ',', 0);
    }
    return entry ? TableRead::TryInt(*entry).value_or(0) : 0;
}

bool PieceReady(const PlayerData& player, int32_t piece) {
    // A piece's fragment is the item "2" followed by the piece's id.
    const std::optional<int32_t> fragment = TableRead::TryInt("2" + std::to_string(piece));
    const std::shared_ptr<ItemData> stack = fragment ? player.GetItemByRid(*fragment) : nullptr;
    const int32_t have = stack ? stack->num : 0;
    const int32_t need = FragmentsNeeded(player.GetItemByRid(piece), piece, fragment);
    return need != 0 && have >= need;
}

} // namespace

void FasionPanel::RefreshRed() {
    // The cells are the window's, which is not built: their marks are kept for it.
    NotBuilt("FasionPanel.RefreshRed");
    pieceRed.clear();
    const PlayerData* player = NetData::playerData.get();
    const Table* sets = XmlManager::GetTable(XmlType::equipmentSetTemplate);
    if (!player || !sets) return;
    bool any = false;
    for (const auto& [setId, row] : *sets) {
        size_t slot = 0;
        for (std::string_view text : TableRead::Split(row.Get("equipments").value_or(""), ',')) {
            if (slot++ == SetSlots) break;
            const std::optional<int32_t> piece = TableRead::TryInt(text);
            if (!piece) continue;
            const bool red = PieceReady(*player, *piece);
            pieceRed[*piece] = red;
            any = any || red;
        }
    }
    GameUIHero::RefreshFasionRed(any);
}

} // namespace Devozaz
