/*
 * Shows one shop offer in a popup and passes that offer back through a handler when the buy button
 * is pressed. Build lays out the object tree with its detail panels hidden. ButtonOpen with an
 * offer shows the window, stores the handler and calls fill, which copies the offer into data and
 * picks a panel by the item's type. The price line and the later handler call both read that copy.
 * The offer's item has to be set before opening, by parse for example, because the panels draw
 * from it and stay hidden without it.
 */
#include "src/shop/SteryBuyWindow.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

// An unset Ref is skipped, so a panel that lacks one part still fills the others.
void Text(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}
void SpriteOf(const eng::Ref<eng::ui::Sprite>& s, const std::string& name) {
    if (s) s->SetSpriteName(name);
}

// The detail every item panel shows.
template <class P>
void FillItem(P& panel, const ItemData& item) {
    // P needs Icon, DescLabel, Quailty and SuiName. EquipPanel has Name in place of SuiName, so it
    // does not fit this template.
    panel.gameObject()->SetActive(true);
    SpriteOf(panel.Icon, item.icon);
    Text(panel.DescLabel, item.about);
    SpriteOf(panel.Quailty, DevozazTools::GetQualitySpriteName(item.quality, 0));
    Text(panel.SuiName, item.name);
}

} // namespace

// Builds item from tempID and count as they stand now, so both must be set first, and a later
// change to either needs another parse.
void SteryShopItemVO::parse() { item = std::make_shared<ItemData>(1, tempID, count); }

void NormalPanel::Fill(const SteryShopItemVO& offer) {
    if (offer.item) FillItem(*this, *offer.item);
}

void SuiPanel::Fill(const SteryShopItemVO& offer) {
    if (!offer.item) return;
    FillItem(*this, *offer.item);
    if (Sui) Sui->SetActive(true);
    const PlayerData* p = NetData::playerData.get();
    // No player, or no such item in the bag, counts as 0 owned.
    const std::shared_ptr<ItemData> bag = p ? p->GetItemByRid(offer.item->rid) : nullptr;
    const int32_t owned = bag ? bag->num : 0;
    // For effect type 9 the plain owned number is shown and effectArg is not read.
    if (offer.item->effectType == 9) {
        Text(MakeLabel, DevozazTools::GetLanguage(-40252));
        Text(MakeCountLabel, std::to_string(owned));
        return;
    }
    // The needed number is the first comma-separated field: "30,2" gives 30, and a field that is
    // not a number gives 0.
    const std::vector<std::string> args = eng::Split(offer.item->effectArg, ',');
    const int32_t needed = args.empty() ? 0 : eng::ParseInt(args.front()).value_or(0);
    Text(MakeLabel, DevozazTools::GetLanguage(-40571));
    Text(MakeCountLabel, std::string(owned < needed ? "[FF0000]" : "[00FF00]") + std::to_string(offer.count) + "[-]/" + std::to_string(needed));
}

void EquipPanel::Fill(const SteryShopItemVO&) { gameObject()->SetActive(true); }

void SteryBuyWindow::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void SteryBuyWindow::Start() { RootShow(false); }

// Shows the window with whatever data and handler it already holds; the overload below sets both.
void SteryBuyWindow::ButtonOpen() {
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    RootShow(true);
    DevozazToolsUi::PlayAnimator_Position_UpDown(p_ui.Get());
}

// A new offer replaces the handler and data of the one before. Closing with the close button
// clears neither.
void SteryBuyWindow::ButtonOpen(const SteryShopItemVO& offer, const eng::Handler& handler) {
    ButtonOpen();
    callBack_click = handler;
    fill(offer);
}

void SteryBuyWindow::fill(const SteryShopItemVO& offer) {
    // The copy still shares item with the caller's offer through the shared_ptr.
    data = offer;
    // The same window serves one offer after another, so the panels are hidden first; otherwise
    // the fragment panel of the last offer would stay up beside the normal panel of this one.
    for (eng::Component* panel : {static_cast<eng::Component*>(suiPanel.Get()), static_cast<eng::Component*>(normalPanel.Get()),
                                  static_cast<eng::Component*>(equipPanel.Get())})
        if (panel) panel->gameObject()->SetActive(false);
    // An offer without an item counts as no fragment and goes to normalPanel, whose Fill then
    // leaves the panel hidden.
    const bool fragment = data.item && data.item->type == ItemType::Item && data.item->smallType == 1;
    if (fragment && suiPanel) suiPanel->Fill(data);
    else if (!fragment && normalPanel) normalPanel->Fill(data);
    SetMoney();
}

// Reads data, so it has to follow the copy in fill. The amount shown is RealPrice, not price.
void SteryBuyWindow::SetMoney() {
    SpriteOf(MoneyIcon, DevozazTools::GetResString(data.resourceType));
    Text(MoneyLabel, std::to_string(data.RealPrice));
}

void SteryBuyWindow::onBuyClickHandle() {
    RootShow(false);
    // Dropped before the call, so that a second press calls nothing.
    const eng::Handler handler = callBack_click;
    callBack_click = {};
    // The handler may open this window again with a new offer, and clearing callBack_click after
    // the call would wipe that new handler. The receiver finds a SteryShopItemVO by value in the
    // std::any.
    handler(eng::Objs{std::any(data)});
}

// ---- layout

namespace {

using eng::ui::Node;

eng::Ref<eng::ui::Label> LabelAt(Node parent, const char* name, float x, float y, int w, int size = 20) {
    // The box is 12 higher than the font size, so the default size 20 gives a height of 32.
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(w, size + 12).Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

eng::Ref<eng::ui::Sprite> SpriteAt(Node parent, const char* name, float x, float y, int size) {
    Node n = parent.Child(name);
    n.Pos(x, y).Sprite("").Size(size, size);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

// Makes the parts that both item panels share and leaves SuiName to the caller. The node ends up
// inactive until FillItem turns it on.
template <class P>
P* ItemPanel(Node body, const char* name) {
    Node n = body.Child(name);
    auto* p = n.Add<P>();
    p->Quailty = SpriteAt(n, "Quailty", -150, 60, 100);
    p->Icon = SpriteAt(n, "Icon", -150, 60, 90);
    p->DescLabel = LabelAt(n, "DescLabel", 40, -10, 300, 18);
    n.Active(false);
    return p;
}

} // namespace

void SteryBuyWindow::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(46).Widget(1280, 720);
    auto* w = r.Add<SteryBuyWindow>();
    Node body = r.Child("Body");
    // The opening animation is played on Body, not on the root.
    w->p_ui = body.ref();
    body.Child("Back").Sprite("box_back").Size(520, 380).Touchable();
    NormalPanel* normal = ItemPanel<NormalPanel>(body, "NormalPanel");
    normal->SuiName = LabelAt(Node(normal->gameObject()), "SuiName", 40, 70, 300, 22);
    w->normalPanel = eng::Ref<NormalPanel>(normal);
    SuiPanel* sui = ItemPanel<SuiPanel>(body, "SuiPanel");
    Node suiNode(sui->gameObject());
    sui->SuiName = LabelAt(suiNode, "SuiName", 40, 70, 300, 22);
    // Stays off until SuiPanel::Fill switches it on.
    sui->Sui = suiNode.Child("Sui").Pos(-120, 90).Sprite("suipian").Size(28, 28).Active(false).ref();
    sui->MakeLabel = LabelAt(suiNode, "MakeLabel", -20, -70, 160, 18);
    sui->MakeCountLabel = LabelAt(suiNode, "MakeCountLabel", 120, -70, 120, 18);
    w->suiPanel = eng::Ref<SuiPanel>(sui);
    Node equipNode = body.Child("EquipPanel");
    auto* equip = equipNode.Add<EquipPanel>();
    equip->Name = LabelAt(equipNode, "Name", 40, 70, 300, 22);
    equip->Quailty = SpriteAt(equipNode, "Quailty", -150, 60, 100);
    equip->Icon = SpriteAt(equipNode, "Icon", -150, 60, 90);
    equip->FightLabel = LabelAt(equipNode, "FightLabel", 40, 30, 300, 18);
    equip->BaseAttr = LabelAt(equipNode, "BaseAttr", 40, 0, 300, 18);
    equip->UpAttr = LabelAt(equipNode, "UpAttr", 40, -30, 300, 18);
    equip->DescLabel = LabelAt(equipNode, "DescLabel", 40, -60, 300, 18);
    equipNode.Active(false);
    w->equipPanel = eng::Ref<EquipPanel>(equip);
    w->MoneyIcon = SpriteAt(body, "MoneyIcon", -40, -130, 32);
    w->MoneyLabel = LabelAt(body, "MoneyLabel", 30, -130, 100);
    Node buy = body.Child("ButtonBuy");
    buy.Pos(120, -130).Sprite("btn").Size(120, 48).Button(eng::ui::Callback(w, &SteryBuyWindow::onBuyClickHandle));
    buy.Child("Label").Label("Buy", 20).Outline();
    body.Child("ButtonClose").Pos(240, 170).Sprite("btn_close").Size(56, 56).Button(eng::ui::Callback(w, &SteryBuyWindow::onCloseHandle));
}

// A second call finds the name registered and does nothing.
void SteryBuyWindow::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &SteryBuyWindow::Build);
}

} // namespace Devozaz
