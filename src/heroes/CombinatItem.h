#pragma once
// CombinatItem: one bond row of the hero screen's bonds page. A bond ties the hero to partner
// heroes (type "1") or to equipment pieces it wears (type "2") and grants attributes in tiers by
// the lowest star among its members; the row shows the members (each marked "None" when it falls
// short), the name, the tier's star and attributes, and switches between the tier reached and
// the next one. It only displays.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class HeroData;
class ItemData;
class One_Star;

class CombinatItem : public eng::Component {
public:
    // The bond's row is read again where needed, not kept: a new table version replaces it.
    int32_t tableId = 0;
    std::string type;
    std::vector<std::string> arg;
    std::shared_ptr<HeroData> data;
    std::vector<std::shared_ptr<ItemData>> mEquipList;
    std::map<int32_t, int32_t> starDic;
    int32_t smallStarNum = 100;
    int32_t nowStar = -1, nextStar = -1;
    std::vector<std::string> nowAttr, nextAttr;
    bool isNow = true;
    eng::Ref<eng::GameObject> hero, item;
    eng::Ref<eng::ui::Label> name, valueLabel, nextBtnLabel;
    eng::Ref<One_Star> tittleStar;

    void Init(const std::shared_ptr<HeroData>& data, int32_t tableId);
    void NextBtn();

private:
    void MemberStars(const std::string& type);
    void Tiers(int32_t combinatStarId);
    void Reset();
    bool ResetHeroes(int32_t s);
    bool ResetItems(int32_t s);
    void SetSwitchLabel();
};

} // namespace Devozaz
