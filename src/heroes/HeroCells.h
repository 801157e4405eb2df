#pragma once
// The small cells that show one hero or one of its equipment slots inside other windows:
// One_HeroHead (a head of the hero screen's list; a click shows that hero), One_HeroItem (one
// equipment slot of the hero screen; a click opens the piece's popup or the choice of a piece),
// HeroIcon (a hero of the star-stone screen's list) and HeroItem (a hero of another player's
// line-up on a guild member card).
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"
#include "src/app/GridItem.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {

class HeroData;
class One_Head;
class One_HeroAttr;
class One_HeroSkill;

// Makes parent hold at least n cells made from the registered template named cell (the new ones
// named by their index) and shows exactly the first n.
void ShowCells(eng::GameObject* parent, const char* cell, int32_t n);
class One_Item;
// An item cell or a head cell built with its parts, so that children of its own (a "Black" or
// "None" mark, a count label) can be added beside them.
One_Item* KitItem(eng::ui::Node n);
One_Head* KitHead(eng::ui::Node n);
// The same item cell without its name line, for rows of icons that name their items elsewhere.
One_Item* KitIcon(eng::ui::Node n);
// The hero windows' labels, captioned buttons and red marks.
namespace heroui {
eng::Ref<eng::ui::Label> Text(eng::ui::Node parent, const std::string& name, float x, float y, int size = 20, int width = 220);
eng::ui::Node Button(eng::ui::Node parent, const std::string& name, float x, float y, int width, const std::string& caption,
                     eng::ui::Callback cb);
eng::Ref<eng::GameObject> RedMark(eng::ui::Node parent, float x, float y);
// A hero window's frame on root: hidden, a full-screen panel at depth, covered by the dark "Mask"
// and the "Back" that hides the city behind, both taking touches.
void FullScreen(eng::ui::Node root, int depth);
// The full-screen background picture "Texture" of a window, fading in.
void FadingBack(eng::ui::Node window);
// Asks for the background's bundle, whose picture "Texture" takes once it is loaded, and fades
// the picture in again.
void ShowBack(eng::GameObject* window, const std::string& bundle);
// The model of template name made under parent (turned to face the screen, at position, drawn
// on the interface layer at render queue queue); null when the template cannot be made.
eng::Ref<eng::GameObject> StandModel(const std::string& name, eng::GameObject* parent, eng::Vec3 position, int32_t queue);
// Takes the outline off every outlined label under root: on these windows' dark backs an outline
// lowers a coloured text's contrast instead of raising it.
void PlainLabels(eng::GameObject* root);
// The hero screen's attribute and skill pages, built on page; the look panel shows a hero with
// the same two (its skill selectors in toggle group group).
One_HeroAttr* AttrPage(eng::ui::Node page);
One_HeroSkill* SkillPage(eng::ui::Node page, int group);
} // namespace heroui
class One_Star;
struct FighterItemVO;

class One_HeroHead : public eng::Component {
public:
    eng::Ref<One_Head> head;
    eng::Ref<One_Star> star;
    eng::Ref<eng::ui::Sprite> focus;
    eng::Ref<eng::ui::Sprite> oc;
    eng::Ref<eng::ui::Label> lv;
    eng::Ref<eng::GameObject> red; // optional
    std::shared_ptr<HeroData> hd;

    void Init(const std::shared_ptr<HeroData>& hd);
    void Refresh();
    void SetFocus(bool on);
    void OnClick();
    // The level label only, while experience is fed.
    void RefreshTemp();

    void OnMessage(std::string_view name, const std::any& arg) override;
};

class One_HeroItem : public eng::Component {
public:
    eng::Ref<eng::GameObject> add;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Sprite> quality;
    eng::Ref<eng::ui::Sprite> partSprite;
    eng::Ref<eng::ui::Label> strengLevel;
    EquipPart part = EquipPart::Weapon;
    std::shared_ptr<HeroData> hd;

    void Init(const std::shared_ptr<HeroData>& hd);
    void OnClick();

    void OnMessage(std::string_view name, const std::any& arg) override;
};

class HeroIcon : public GridItem {
public:
    eng::Ref<eng::ui::Sprite> quitly;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::GameObject> Select;
    eng::Ref<eng::ui::Label> level;
    eng::Ref<eng::ui::Sprite> job;
    eng::Ref<eng::GameObject> star;
    std::shared_ptr<HeroData> heroData;

    void Fill(const std::any& value) override;
    void SetIsSelect(bool value);
    void onClickHandle();
    // Shows star number s on the first children of container: one to six "xingxing" for stars 1
    // to 6, one to six "yueliang" for 7 to 12.
    static void SetStar(eng::GameObject* container, int32_t s);

private:
    bool isSelect = false;
};

class HeroItem : public GridItem {
public:
    eng::Ref<eng::ui::Sprite> job;

    void Fill(const std::any& value) override;
    void setValue(const FighterItemVO& vo);
    void SetStar(int32_t value);
};

} // namespace Devozaz
