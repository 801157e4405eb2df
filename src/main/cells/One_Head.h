#pragma once
// One_Head: the portrait cell of a hero, a pet or an item: quality frame (with the hero's wake
// level), head icon, coloured name, country mark, level text and an optional star row. An
// object created without children builds them (no star row: only templates have one). A tap
// (with canShow) opens the player's hero of the template shown.
#include <any>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/Fwd.h"
#include "src/main/cells/One_Star.h"
#include "src/net/HeroEnums.h"

namespace Devozaz {

class One_Head : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> quality;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::ui::Sprite> oc;
    eng::Ref<eng::ui::Label> lvLabel;
    eng::Ref<One_Star> star;
    int32_t tempID = 0;
    // a holds the record a record-based fill showed.
    std::any a, b, c;
    bool canShow = false;

    // Hero template tempID at level with wake level wake; 0 clears the cell.
    void InitHero(int32_t tempID, int32_t level, int32_t wake);
    void InitHeroData(std::shared_ptr<HeroData> hd);
    void InitCountry(CountryType country);
    void InitPetData(std::shared_ptr<PetData> pd);
    void InitPetTempID(int32_t tempID, int32_t lv, int32_t star);
    void InitItemTempID(int32_t tempID);
    void Clear();
    // Makes the children an empty cell builds for itself when it wakes, and binds them; nothing
    // when the parts are bound already. A builder that adds children of its own beside them calls
    // it first, as the cell then binds rather than builds.
    void BuildParts();

    void OnClick();
    void OnMessage(std::string_view name, const std::any& arg) override;

    // "[FE9000]Lv.[-]" and the level.
    static std::string LevelText(int32_t level);

protected:
    void Awake() override;

private:
    void Show(const std::string& frame, const std::string& iconName, const std::string& name);
    void SetStar(int32_t n);
};

} // namespace Devozaz
