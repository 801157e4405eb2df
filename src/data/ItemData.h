#pragma once
// One stack of items or one piece in the bag, a reward, a shop or another player's equipment.
// The template id alone decides the kind (its first digit: 6 rune, 3 gem, 2 item, 1, 4 and 5
// equipment) and the table the template values come from.
#include "src/data/AttrDic.h"
#include "src/net/AttributeType.h"
#include "src/net/ItemEnums.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng::ui {
class Label;
}

namespace Devozaz {

class ItemData {
public:
    // Defaults, then the template of rid.
    ItemData(int32_t id, int32_t rid, int32_t num);

    int32_t id = 0;     // instance id from the server; 0 for records built from a template
    int32_t num = 0;    // count in the stack
    int32_t amount = 1; // stack limit; 1 = does not stack
    bool compose = false;
    std::string icon;
    ItemType type = ItemType::None;
    int32_t smallType = 0;
    std::string name; // quality colour + name + "[-]"
    std::string about;
    int32_t price = 0;
    std::string output;
    bool isCheck = false; // details complete (the item detail reply fills the others)
    EquipPart equipPart = EquipPart::None;
    int32_t strengthMaxLv = 0;
    int32_t strengthPrice = 0;
    int32_t strengthStone = 0;
    int32_t heroTempID = 0; // wearer's template, 0 when not worn
    std::vector<AttributeType> attributeBaseList;
    std::vector<float> attributeBaseValueList;
    std::vector<AttributeType> attributeAddList; // wash attributes
    std::vector<float> attributeAddValueList;
    std::vector<int32_t> attributeRuneList; // runes set in the piece, 0 = empty socket
    int32_t useNum = 0;
    int32_t effectType = 0;
    std::string effectArg;
    int32_t star = 0;
    int32_t stoneMaxLv = 10;
    std::string stoneAttr;
    AttrDic attributeStoneExList;
    int32_t runeMaxLv = 10;
    std::string runeAttr;
    AttrDic attributeRunesExList;
    int32_t ownerEquipmentId = 0; // for a rune: the piece it is set in
    int32_t rid = 0;
    QualityType quality = QualityType::None;
    int32_t gs = 0; // score of a piece of equipment
    int32_t stoneLv = 0;
    int32_t var = 0;
    int32_t stoneType = 0;
    int32_t runeLv = 0;
    int32_t runeType = 0;

    // Loads the template of rid.
    void Refresh();

    int32_t strengthLv() const { return strengthLv_; }
    // Stores the level and recomputes the base attributes, sell price and strengthen costs.
    void SetStrengthLv(int32_t value);

    // The tip texts: one "[FFFF00]name[-] value" line per attribute, without a final line break.
    std::string BaseAttrText() const;
    std::string WashText() const;
    std::string RuneText() const;
    std::string StarUpText() const;
    // The same texts on a label, its root shown only when the text is not empty.
    void SetBaseAttrString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const;
    void SetWashString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const;
    void SetRuneString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const;
    void SetStarUpString(eng::Ref<eng::GameObject> root, eng::ui::Label* label) const;

    bool IsCanStarUp() const;
    bool IsShowRed() const { return IsCanStarUp(); }

private:
    int32_t strengthLv_ = 0;
};

// A separate light record that nothing creates.
struct ItemBase {
    std::string icon;
    std::string name;
    int32_t num = 0;
    QualityType quality = QualityType::None;
    int32_t tempID = 0;
};

} // namespace Devozaz
