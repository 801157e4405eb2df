/*
 * Offers stamina or energy for money and reports the purchase. ButtonOpen(int) requests a refresh,
 * and its callback CallBack_phy fills the Phy offer and shows the window. Phy::OkHandle tests
 * whether the purchase may go ahead, sends it through MessageControl and closes the window;
 * CallBack_Get then records it and shows the gain as an award. The window's oldState carries the
 * resource type from a request to its callback, so it must be set before each request.
 */
#include "src/main/stamina/GameUIPhysical.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/campaign/QuestControl.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/main/PhyManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/MessageControl.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

namespace {

// Uses the same codes as ButtonOpen(int). Every type but Physical maps to 0, so the callers first
// turn away types that are neither stamina nor energy.
int32_t TypeOf(ResType r) { return r == ResType::Physical ? 1 : 0; }

// The purchases counted so far; the next one is number Count + 1, and PayMoney is asked for its
// price by that number.
int32_t Count(ResType r) { return r == ResType::Physical ? PhyManager::PhyTime : PhyManager::EnergyTime; }

void Text(const eng::Ref<eng::ui::Label>& l, const std::string& s) {
    if (l) l->SetText(s);
}

} // namespace

// ---- the offer

void Phy::Show(ResType type) {
    curType = type;
    gameObject()->SetActive(true);
    // For any other type the object is already active but keeps its earlier texts, and OkHandle
    // turns that type away by the same test.
    if (type != ResType::Physical && type != ResType::Energy) return;
    const bool stamina = type == ResType::Physical;
    if (TiLi) TiLi->SetActive(stamina);
    if (JingLi) JingLi->SetActive(!stamina);
    Text(TitleLabel, DevozazTools::GetLanguage(stamina ? -40815 : -40816));
    const int32_t t = TypeOf(type);
    // With a limit of 5 and 2 purchases counted, the text gets 3, and the price shown below is
    // that of purchase number 3.
    Text(desc, DevozazTools::GetLanguage(-40817, {std::to_string(PhyManager::VipCount(t) - Count(type))}));
    const int32_t gain = stamina ? PhyManager::PhyValue() : PhyManager::EnergyValue();
    Text(stamina ? TiLiGetValue : JingLiGetValue, DevozazTools::GetResLanguage(type) + "+" + std::to_string(gain));
    std::optional<int32_t> price = PhyManager::PayMoney(t, Count(type) + 1);
    Text(moneyUse, price ? std::to_string(*price) : std::string("-"));
}

// The first test that fails decides what the player sees: price, money, purchase limit, then a
// full resource. Someone both short of money and at the limit is therefore asked about money.
void Phy::OkHandle() {
    if (curType != ResType::Physical && curType != ResType::Energy) return;
    const int32_t t = TypeOf(curType);
    const int32_t count = Count(curType);
    std::optional<int32_t> price = PhyManager::PayMoney(t, count + 1);
    if (!price) return; // the ladder names no price: logged, nothing bought
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    if (money < *price) {
        // The answer comes through a callback that may outlive this offer, so it holds a Ref and
        // not a bare pointer. With a price of 50 and 30 in hand, the box names the missing 20.
        eng::Ref<Phy> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {std::to_string(*price - money)}),
                                       [self](bool yes) {
                                           if (Phy* p = self.Get()) p->BuyOpen(yes);
                                       });
        return;
    }
    // A limit of 5 lets counts 0 to 4 pass and stops at 5.
    if (count >= PhyManager::VipCount(t)) {
        DevozazTools::ShowHead(20095, false);
        return;
    }
    const bool stamina = curType == ResType::Physical;
    // Compares the present amount alone, without the gain: 99 of 100 still passes.
    if (DevozazTools::GetRes(curType) >= (stamina ? PhyManager::MaxPhy() : PhyManager::MaxEnergy())) {
        DevozazTools::ShowHead(stamina ? 10018 : 10017, false);
        return;
    }
    GameUIPhysical* window = GameUIPhysical::instance();
    MessageControl* control = MessageControl::instance();
    if (!window || !control) {
        eng::Log::Error("no purchase window or message control: nothing bought");
        return;
    }
    // CallBack_Get reads oldState and not curType, so it has to be in place before the request
    // goes out.
    window->oldState = curType;
    control->BuyRes(curType, eng::Handler(window, &GameUIPhysical::CallBack_Get));
    // Does not wait for the reply: the gain appears in MessageJumpPanel's popup, not in this
    // window.
    window->ButtonClose();
}

void Phy::CanelHandle() {
    if (GameUIPhysical* window = GameUIPhysical::instance()) window->ButtonClose();
}

void Phy::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

// ---- the window

void GameUIPhysical::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Build leaves the root active, so the window has to be hidden here until someone opens it.
void GameUIPhysical::Start() { ButtonClose(); }

void GameUIPhysical::ButtonOpen(int type) {
    // Recorded, and the sound played, even when the checks below stop the window from opening.
    lastOpened = type;
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    GameUIPhysical* window = instance();
    MessageControl* control = MessageControl::instance();
    if (!window || !control) {
        eng::Log::Error("no purchase window or message control: the purchase does not open");
        return;
    }
    window->oldState = type == 1 ? ResType::Physical : ResType::Energy;
    // Nothing is shown yet. The window appears only when CallBack_phy runs, so the offer is drawn
    // from the counts as they stand after the refresh.
    control->RefreshRes(window->oldState, eng::Handler(window, &GameUIPhysical::CallBack_phy));
}

void GameUIPhysical::ButtonOpen() {
    RootShow(true);
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void GameUIPhysical::ButtonClose() { RootShow(false); }

void GameUIPhysical::CallBack_phy(const eng::Objs&) {
    // Filled before the window is shown, so the previous offer's texts do not flash up.
    if (phy) phy->Show(oldState);
    ButtonOpen();
}

void GameUIPhysical::CallBack_Get(const eng::Objs&) {
    if (oldState != ResType::Physical && oldState != ResType::Energy) return;
    const bool stamina = oldState == ResType::Physical;
    auto rd = std::make_shared<RewardData>();
    rd->resultRes.Set(oldState, stamina ? PhyManager::PhyValue() : PhyManager::EnergyValue());
    const int32_t t = TypeOf(oldState);
    // Asks for Count, where the offer asked for Count + 1, and so relies on the count already
    // including this purchase: if it went from 2 to 3, both name purchase number 3. Without a
    // price, 0 is recorded.
    const int32_t spent = PhyManager::PayMoney(t, Count(oldState)).value_or(0);
    eng::Analytics::CoinSpent(stamina ? "getPhysicalStreng" : "getEnergy", "2", spent, DevozazTools::GetRes(ResType::Money));
    QuestControl::SetQuest(QuestionFinishType::BuyResource, {static_cast<int32_t>(oldState)});
    // With false the popup only displays the gain and does not add it to the player's data.
    MessageJumpPanel::ShowAward(rd, false);
}

// ---- layout

void GameUIPhysical::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // Kept inactive while the tree is put together and switched on at the end, once the refs and
    // buttons are wired.
    r.Active(false);
    r.Panel(45).Widget(1280, 720);
    auto* window = r.Add<GameUIPhysical>();
    Node popup = r.Child("Phy");
    // The offer sits on the child, not on the root, and both buttons call it directly; it reaches
    // the window through GameUIPhysical::instance().
    auto* offer = popup.Add<Phy>();
    window->phy = eng::Ref<Phy>(offer);
    popup.Child("Back").Sprite("box_back").Size(560, 380).Touchable();
    auto label = [](Node n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); };
    offer->TitleLabel = label(popup.Child("Title").Pos(0, 150).Label("", 26).Size(480, 40).Outline());
    Node tili = popup.Child("TiLi");
    tili.Pos(0, 60);
    tili.Child("Icon").Pos(-150, 0).Sprite("main_tili").Size(64, 64);
    offer->TiLi = tili.ref();
    offer->TiLiGetValue = label(tili.Child("Value").Pos(30, 0).Label("", 24).Size(300, 36).Outline());
    Node jingli = popup.Child("JingLi");
    jingli.Pos(0, 60);
    jingli.Child("Icon").Pos(-150, 0).Sprite("main_jingli").Size(64, 64);
    offer->JingLi = jingli.ref();
    offer->JingLiGetValue = label(jingli.Child("Value").Pos(30, 0).Label("", 24).Size(300, 36).Outline());
    Node price = popup.Child("Price");
    price.Pos(0, -10);
    price.Child("Icon").Pos(-60, 0).Sprite("main_zuanshi").Size(40, 40);
    offer->moneyUse = label(price.Child("Label").Pos(20, 0).Label("", 24).Size(120, 36).Outline());
    offer->desc = label(popup.Child("Desc").Pos(0, -60).Label("", 20).Size(460, 32).Outline());
    Node ok = popup.Child("ButtonOK");
    ok.Pos(-120, -130).Sprite("btn").Size(180, 64).Button(eng::ui::Callback(offer, &Phy::OkHandle));
    ok.Child("Label").Label("Buy", 22).Outline();
    Node cancel = popup.Child("ButtonCancel");
    cancel.Pos(120, -130).Sprite("btn").Size(180, 64).Button(eng::ui::Callback(offer, &Phy::CanelHandle));
    cancel.Child("Label").Label("Cancel", 22).Outline();
    r.Active(true);
}

void GameUIPhysical::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIPhysical::Build);
}

} // namespace Devozaz
