#pragma once
// RoleIconPrefab: a portrait widget filled from key and value texts, so one template shows any
// subset of level, name, country mark, stars, power, icon, quality frame and a free label. Each
// key names a direct child of the widget; the caller formats every value.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Devozaz {

class RoleIconPrefab : public eng::Component {
public:
    // Keys at even, values at odd positions; a missing key skips its pair. Every child is hidden
    // first, then the named ones are shown and filled in order.
    void Refresh(const std::vector<std::optional<std::string>>& showInfo);

    void ShowLv(const std::string& value);
    void ShowName(const std::string& value);
    void ShowOC(const std::string& value);
    // A decimal star number in the tiers of the star row; the row's cells stand wider apart the
    // fewer stars show.
    void ShowStar(const std::string& value);
    void ShowPower(const std::string& value);
    void ShowIcon(const std::string& value);
    void ShowQuality(const std::string& value);
    void ShowLabel(const std::string& value);

private:
    void ShowText(const char* key, const std::string& value);
    void ShowSprite(const char* key, const std::string& value);
};

} // namespace Devozaz
