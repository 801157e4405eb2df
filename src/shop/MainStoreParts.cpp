/*
 * Helpers that set labels and sprites, toggle objects, read constant rows and find bag items; a
 * missing root, child or component makes a setter do nothing, and a missing constant reads as
 * empty text.
 */
#include "src/shop/MainStoreParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz::store {

// An empty path means root itself, a shortcut that Show does not have.
void SetText(eng::GameObject* root, const std::string& path, const std::string& text) {
    eng::GameObject* o = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

void SetSprite(eng::GameObject* root, const std::string& path, const std::string& sprite) {
    eng::GameObject* o = root ? (path.empty() ? root : root->FindChild(path)) : nullptr;
    if (eng::ui::Sprite* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr) s->SetSpriteName(sprite);
}

void Show(eng::GameObject* root, const std::string& path, bool on) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr) o->SetActive(on);
}

std::string ConstantText(int32_t row) {
    return std::string(XmlManager::GetValue(XmlType::constantTemplate, row, "value", true).value_or(""));
}

std::vector<std::string> ConstantValues(int32_t row) { return eng::Split(ConstantText(row), ','); }

// A row of "10,20,30" gives 10, and a first part that is no number gives 0.
int32_t FirstValue(int32_t row) {
    const std::vector<std::string> values = ConstantValues(row);
    return values.empty() ? 0 : eng::ParseInt(values.front()).value_or(0);
}

std::shared_ptr<ItemData> BagItem(int32_t templateId) {
    const PlayerData* p = NetData::playerData.get();
    // Without player data this stays null, and a non-zero template still gets the count 0 record
    // below.
    std::shared_ptr<ItemData> item = p && templateId ? p->GetItemByRid(templateId) : nullptr;
    if (item) return item;
    return templateId == 0 ? nullptr : std::make_shared<ItemData>(0, templateId, 0);
}

} // namespace Devozaz::store
