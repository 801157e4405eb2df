#pragma once
// One_Item: the icon cell with which every window shows one thing the player can own or win: an
// item stack or an equipment piece, an amount of a resource, or a hero as a reward. It draws the
// quality frame, icon, short count, coloured name, fragment mark, strength or level label, star
// row and, for the two highest qualities, a glow; a tap (with isShow) opens the details.
//
// An object created without children builds them (main UI atlas, shared font); a template that
// has children binds the fields itself. Every part but the frame and the icon may be missing.
// The cell keeps only the last record or resource it was given, for the tap.
#include <any>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/main/cells/One_Star.h"
#include "src/net/ItemEnums.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;

class One_Item : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> quality;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> numLabel;
    eng::Ref<eng::ui::Sprite> sui;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::GameObject> effect;
    bool isShow = false;
    ResType resType = ResType::None;
    eng::Ref<One_Star> star;
    int32_t heroRid = 0;
    std::shared_ptr<ItemData> item;
    std::any a, b, c;

    // An item or equipment piece (a null record is logged and empties the cell).
    void InitFromItemData(std::shared_ptr<ItemData> data);
    // num of item template tempID, as a new record; 0 hides the cell's object.
    void InitFromItemTempID(int32_t tempID, int32_t num);
    void InitFromRes(ResType type, int32_t value);
    void InitFromHeroTempID(int32_t heroTempID);
    void Clear();
    // Makes the children an empty cell builds for itself when it wakes, and binds them; nothing
    // when the parts are bound already. A builder that adds children of its own beside them calls
    // it first, as the cell then binds rather than builds.
    void BuildParts();

    // The tap: the tips box, the look-hero window or the resource panel.
    void OnClick();
    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // The fragment mark sits in the top-right corner, built or from a template.
    void PlaceMark();
    void SetFrame(QualityType q);
    // The optional "Strength" child's label, shown with text or hidden when text is empty.
    void SetStrength(const std::string& text);
};

} // namespace Devozaz
