#pragma once
// The pet screen's small steps: what a pet needs for its next step, and writing the parts of a
// cell or area found by their child path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Fwd.h"
#include "src/data/AttrDic.h"

namespace Devozaz {

class PlayerData;
class PetData;

namespace pets {

// The bag's count of the pet's fragment item, 0 when it has none.
int32_t Fragments(const PlayerData& player, const PetData& pet);
// The fragments cover the next step, which is not nothing (the top star asks nothing).
bool Ready(const PlayerData& player, const PetData& pet);
std::optional<int32_t> ParseId(std::string_view text);
// The guard block's lines: one per attribute, padded with "????" lines up to three.
std::string GuardLines(const AttrDic& attrs);

void SetText(eng::ui::Label* label, const std::string& text);
void SetText(eng::GameObject* root, const char* path, const std::string& text);
void SetSprite(eng::GameObject* root, const char* path, const std::string& sprite);
void Show(eng::GameObject* root, const char* path, bool on);
void Enable(eng::GameObject* root, const char* path, bool on);
void SetStars(eng::GameObject* root, const char* path, int32_t n);

// The list, food and material cell templates.
void RegisterCells();

} // namespace pets
} // namespace Devozaz
