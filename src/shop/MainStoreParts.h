#pragma once
// The small reads and writes the stores window and the hero shop share: labels and sprites by
// path, the constant rows they read, the bag's stack of a template.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

namespace Devozaz {

class ItemData;

namespace store {

// constantTemplate rows.
inline constexpr int32_t HonourTimeRow = 18, HonourLadderRow = 27, FarFightLadderRow = 71, RefreshTimeRow = 75, TokenRow = 79,
                         RunesChipRow = 180, PetTokenRow = 191, PetSoulRow = 192;

void SetText(eng::GameObject* root, const std::string& path, const std::string& text);
void SetSprite(eng::GameObject* root, const std::string& path, const std::string& sprite);
void Show(eng::GameObject* root, const std::string& path, bool on);
// A row's "value", whole and split at ",".
std::string ConstantText(int32_t row);
std::vector<std::string> ConstantValues(int32_t row);
// The first value as a number, 0 when there is none.
int32_t FirstValue(int32_t row);
// The bag's stack of a template, or a record of it with count 0 when the bag has none;
// null for template 0.
std::shared_ptr<ItemData> BagItem(int32_t templateId);

} // namespace store
} // namespace Devozaz
