// The sea map's template: the picture, the city icons' three templates, the ranking panel, the
// battle-record log and its ticker, the head marker and the buttons.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/world/GameUIIsland.h"
#include "src/world/One_Island.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

using worldui::ButtonAt;
using worldui::Hidden;
using worldui::LabelAt;
using worldui::Node;

constexpr const char* IconTemplates[] = {"IslandCity0", "IslandCity1", "IslandCity2"};
constexpr const char* InfoRow = "IslandInfoRow";

// Builds one city icon; Type is the index into the widths and the template names, so the three
// instances differ in size and picture alone.
template <int Type>
void BuildIcon(eng::GameObject& o) {
    Node r(&o);
    static constexpr int W[] = {110, 140, 170};
    // The float sizes place the texts, while the widget and sprites use whole numbers. For type 0
    // the height is 82.5 here but 110 * 3 / 4 = 82 there.
    const float w = static_cast<float>(W[Type]), h = w * 3 / 4;
    r.Widget(W[Type], W[Type] * 3 / 4);
    auto* icon = r.Add<One_Island>();
    r.Child("effect").Sprite("fx_done").Size(W[Type] + 20, W[Type] * 3 / 4 + 20).Active(false);
    // The picture is the button; the texts stand around it.
    Node picture = r.Child("Island");
    // Picture names count from 1, so type 0 shows "hanghaitu_daoyu01".
    picture.Sprite("hanghaitu_daoyu0" + std::to_string(Type + 1)).Size(W[Type], W[Type] * 3 / 4).Touchable();
    // The cast picks the form of ButtonClick that takes no arguments, so it must stay even if it
    // looks redundant.
    picture.Button(eng::ui::Callback(icon, static_cast<void (One_Island::*)()>(&One_Island::ButtonClick)));
    icon->island = eng::Ref<eng::ui::Sprite>(picture.Get<eng::ui::Sprite>());
    // The name hangs 14 below the picture's lower edge and the title 14 above the upper one. For
    // type 1 the height is 105, which puts them at -66.5 and 66.5.
    icon->islandNameLabel = LabelAt(r, "Name", 0, -h / 2 - 14, 20);
    icon->islandNameLabel->SetWidth(W[Type] + 60);
    icon->titleName = LabelAt(r, "Title", 0, h / 2 + 14, 18);
    icon->titleName->SetWidth(W[Type] + 60);
    // No field of the icon is set to this label here, so its child name "jifen" is the way to find
    // it.
    LabelAt(r, "jifen", 0, 0, 18)->SetWidth(W[Type]);
    Node box = r.Child("RewardBox");
    box.Pos(w / 2, h / 3).Sprite("baoxiang5").Size(40, 40).Active(false);
    icon->rewardBox = box.ref();
}

// InfoRow must be the same name that RegisterTemplate passes to RegisterRankingRow, because the
// panel is told its row template by name.
void BuildRanking(Node r, GameUIIsland* w) {
    w->infoObj = worldui::RankingPanel(r, 0, 60, "Ranking", InfoRow, eng::ui::Callback(w, &GameUIIsland::ClickInfoBtn),
                                       w->infoGrid, w->infoPrefab).ref();
}

// Builds the one-line ticker, the button that opens the log, and the log itself, which starts
// hidden. The ticker and the button hang on the root, so they don't vanish when the log closes.
void BuildChat(Node r, GameUIIsland* w) {
    w->oneChatLabel = LabelAt(r, "OneChat", 250, -285, 18);
    w->oneChatLabel->SetWidth(520);
    Node btn = ButtonAt(r, "ChatBtn", -10, 320, "Log", eng::ui::Callback(w, &GameUIIsland::ShowChat), 100);
    w->chatBtn = btn.ref();
    // The log opens over the map's lower left, where no city stands.
    Node chat = r.Child("Chat");
    chat.Pos(-380, -195).Sprite("box_back").Size(480, 270).Touchable().Active(false);
    w->chatObj = chat.ref();
    Node scroll = chat.Child("Scroll");
    // The clip reaches from -220 to 220 across and from -125 to 105 up. The label starts at (-210,
    // 100) and is 420 wide, so the text keeps 10 free at both sides and 5 at the top.
    scroll.Panel(41).Clip({0, -10}, {440, 230});
    auto* sv = scroll.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    w->chatLabel = LabelAt(scroll, "ChatLabel", -210, 100, 18);
    w->chatLabel->SetWidth(420);
    // These repeat the clip's height and the label's start position. Change them together with the
    // clip and the label, or the window will work with a view that is no longer there.
    w->maxChatH = 230;
    w->topPos = {-210, 100};
    // With the top left corner as pivot, a longer log grows downward from topPos and not out of
    // the clip at both ends.
    w->chatLabel->SetPivot(eng::ui::Pivot::TopLeft);
    Node bar = chat.Child("ScrollBar");
    bar.Pos(228, -10).Sprite("bar_back").Size(10, 230);
    auto* sb = bar.Add<eng::ui::ScrollBar>();
    w->scrollBar = eng::Ref<eng::ui::ScrollBar>(sb);
    // The view needs the bar's reference, so this link comes after the bar is made.
    sv->verticalScrollBar = w->scrollBar;
    ButtonAt(chat, "Close", 215, 120, "X", eng::ui::Callback(w, &GameUIIsland::CloseChat), 44);
}

} // namespace

// Fills the root given by the template system. The window component is added early because the
// fields set below and the callbacks of the buttons all need its pointer.
void GameUIIsland::Build(eng::GameObject& rootObject) {
    Node r(&rootObject);
    r.Panel(38).Widget(1280, 720);
    auto* w = r.Add<GameUIIsland>();
    Node back = r.Child("Texture");
    back.Texture(1280, 720).Touchable();
    w->back = eng::Ref<eng::ui::Texture>(back.Get<eng::ui::Texture>());
    Node fire = r.Child("Fire");
    fire.Pos(-520, -160).Sprite("fx_fire").Size(200, 150).Active(false);
    w->fireEffect = fire.ref();
    Node cities = r.Child("Parent");
    w->parent = cities.ref();
    Node templates = r.Child("Templates");
    // The parent is inactive, so the three icon models under it stay out of sight whatever their
    // own state is.
    templates.Active(false);
    w->one0 = Hidden(templates, IconTemplates[0]);
    w->one1 = Hidden(templates, IconTemplates[1]);
    w->one2 = Hidden(templates, IconTemplates[2]);
    // The head marker is a child of the same node as the cities, so its position is in their
    // coordinates and it moves along with them.
    Node head = cities.Child("MyHead");
    head.Pos(0, 0, 0).Active(false);
    w->myHead = head.ref();
    Node headSprite = head.Child("Head");
    headSprite.Pos(-100, 20).Sprite("").Size(56, 56);
    w->myHeadSprite = eng::Ref<eng::ui::Sprite>(headSprite.Get<eng::ui::Sprite>());
    // The dark cover has the head picture's place and size and is made after it; at alpha 0.6 the
    // head still shows through when the cover is on.
    Node black = head.Child("Black");
    black.Pos(-100, 20).Sprite("cell_back").Size(56, 56).Alpha(0.6f).Active(false);
    w->myHeadBlack = black.ref();
    BuildRanking(r, w);
    BuildChat(r, w);
    ButtonAt(r, "ButtonClose", 590, 320, "X", eng::ui::Callback(w, &GameUIIsland::ButtonClose), 60);
    ButtonAt(r, "ButtonExit", 520, 320, "Exit", eng::ui::Callback(w, &GameUIIsland::ButtonExit), 80);
    ButtonAt(r, "ButtonHelp", 450, 320, "?", eng::ui::Callback(w, &GameUIIsland::OpenWhy), 60);
    ButtonAt(r, "ButtonGuildIsland", -520, 320, "Guild island", eng::ui::Callback(w, &GameUIIsland::ButtonGuildIsland), 160);
    ButtonAt(r, "ButtonMyIsland", -350, 320, "My islands", eng::ui::Callback(w, &GameUIIsland::ButtonMyIsland), 160);
    ButtonAt(r, "ButtonShip", -180, 320, "Ships", eng::ui::Callback(w, &GameUIIsland::ButtonShip), 160);
    // The root is switched on last, when the fields and children are in place.
    rootObject.SetActive(true);
}

// The icons and the ranking row are registered before the window whose Build refers to them by
// name. The Has tests let this be called again without registering an icon or the window twice.
void GameUIIsland::RegisterTemplate() {
    if (!eng::Templates::Has(IconTemplates[0])) eng::Templates::Register(IconTemplates[0], &BuildIcon<0>);
    if (!eng::Templates::Has(IconTemplates[1])) eng::Templates::Register(IconTemplates[1], &BuildIcon<1>);
    if (!eng::Templates::Has(IconTemplates[2])) eng::Templates::Register(IconTemplates[2], &BuildIcon<2>);
    worldui::RegisterRankingRow(InfoRow);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIIsland::Build);
}

} // namespace Devozaz
