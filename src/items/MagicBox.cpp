/*
 * Runs the magic box window, where the player pays for a draw and watches the rewards come out.
 * Opening asks for the heroes on display and fills their sprites from the reply. A draw goes from
 * StartMake to CallBack_GetList, which reads the rewards and puts them in the bag, then to Anim,
 * which plays the reveal and fills the icons. Heroes and fragments wait in _magHeros and are shown
 * one after another through CallBack_Next until PlayFinish brings up the buttons for another draw.
 */
#include "src/items/MagicBox.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUILookHero.h"
#include "src/heroes/HeroResult.h"
#include "src/items/IconItem.h"
#include "src/items/MagicBoxManager.h"
#include "src/items/MagicEffect.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Size of one hero id in the reply, a single getInt. CheckCount gets it along with the count byte
// before the vector is sized.
constexpr int32_t HeroBytes = 4;
constexpr int32_t DropBytes = 3;
// The waits of Anim in order; a whole reveal takes 2 + 2 + 0.5 + 1 = 5.5 seconds before the first
// hero is shown.
constexpr float GatherSeconds = 2.0f, SpinSeconds = 2.0f, ResultSeconds = 0.5f, OutSeconds = 1.0f;
constexpr float BottomY = -202.0f;
// The name of a hero sprite no reply has filled: a tap on it opens nothing.
constexpr const char* Unfilled = "none";

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void MagicBox::Start() {
    effect_UI06_02 = GlowTemplate;
    if (!magicEffect) magicEffect = eng::Ref<MagicEffect>(gameObject()->AddComponent<MagicEffect>());
    magicEffect->Init(effect.Get());
    hasUIBlack(true);
    RootShow(false);
}

void MagicBox::ButtonOpen() {
    MagicBox* w = instance();
    if (!w) {
        eng::Log::Warning("no magic box to open");
        return;
    }
    w->RootShow(true);
    w->CameraToggle(false);
    itemui::LoadBack({w->texture}, BACK);
    // ButtonClose leaves this queue alone, so heroes not yet shown when the window closed are
    // dropped here.
    w->_magHeros.clear();
    // The icons are built on the first opening and reused later; Reset below returns them to their
    // starting look.
    if (w->ItemList && w->ItemList->ChildCount() == 0)
        for (int32_t i = 0; i < MagicBoxIni::MAX_ITEM_COUNT; ++i)
            if (eng::Ref<eng::GameObject> icon = eng::Templates::Instantiate(w->iconItem, w->ItemList)) {
                icon->SetActive(true);
                icon->transform().SetLocalScale(eng::Vec3::One());
                icon->transform().SetLocalPosition({});
                icon->SetName(std::to_string(i));
            }
    // ButtonClose removes this with an equal handler, so object and method must match in both
    // places.
    if (UIManager* ui = UIManager::instance()) ui->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(w, &MagicBox::RefreshRes));
    w->Reset();
    if (w->UseMoneyLabel) w->UseMoneyLabel->SetText("x" + std::to_string(MagicBoxManager::UseMoney()));
    w->UpdateRes();
    if (eng::GameObject* bottom = w->BottomWindow.Get()) {
        const float x = bottom->transform().localPosition().x;
        // Set to the top at once so the panel does not flash at its old place; the tween then
        // drops it from y 0 to -202 with x unchanged.
        bottom->transform().SetLocalPosition({x, 0, 0});
        auto* drop = eng::ui::TweenPosition::Begin(bottom, 1.0f, {x, BottomY, 0});
        drop->from = {x, 0, 0};
        drop->ease = eng::EaseType::OutBounce;
    }
    SendPackage(MagicBoxIni::SM_PROTOCOL_SEND_MAGIC_INFO)
        .Send(MagicBoxIni::SM_PROTOCOL_REV_SHOP_BOX_INFO, eng::Handler(w, &MagicBox::CallBack_boxInfo), true);
    // Has to follow Reset, which starts the effect's PlayNormal.
    if (w->magicEffect) w->magicEffect->StopAnim();
}

void MagicBox::ButtonClose() {
    if (UIManager* ui = UIManager::existing()) ui->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &MagicBox::RefreshRes));
    CameraToggle(true);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    // Stops a reveal still running. The rewards are not lost with it, as CallBack_GetList saved
    // them before the animation began.
    Reset();
    RootShow(false);
}

void MagicBox::UpdateRes() {
    if (MoneyLabel) MoneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    if (GoldLabel) GoldLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
}

// Reads the whole hero list before touching a sprite, so a body that breaks off midway leaves the
// display as it was.
void MagicBox::CallBack_boxInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(MagicBoxIni::SM_PROTOCOL_REV_SHOP_BOX_INFO, eng::Handler(this, &MagicBox::CallBack_boxInfo));
    if (!rp) return;
    std::vector<int32_t> heroes;
    try {
        heroes.resize(static_cast<size_t>(rp->CheckCount(rp->getByte(), HeroBytes)));
        for (int32_t& id : heroes) id = rp->getInt();
    } catch (const FrameReadError& e) {
        eng::Log::Error("magic box heroes skipped: " + std::string(e.what()));
        return;
    }
    // Goes over the sprites, not the heroes, so that spare ones are blanked: with 3 heroes and 5
    // sprites, the last two get the name "none" and no head.
    for (size_t i = 0; i < IconList.size(); ++i) {
        eng::ui::Sprite* s = IconList[i].Get();
        if (!s) continue;
        const bool filled = i < heroes.size();
        const std::optional<Row> row = filled ? XmlManager::GetRow(XmlType::heroBaseTemplate, heroes[i]) : std::nullopt;
        s->gameObject()->SetName(filled ? std::to_string(heroes[i]) : Unfilled);
        s->SetSpriteName(TableRead::TextOr(row, "headImg"));
        if (eng::GameObject* q = s->gameObject()->FindChild("quality"))
            if (auto* frame = q->GetComponent<eng::ui::Sprite>())
                frame->SetSpriteName(filled ? DevozazTools::GetQualitySpriteName(static_cast<QualityType>(TableRead::IntOr(row, "quality", 0)), 0) : "");
    }
    for (size_t i = IconList.size(); i < heroes.size(); ++i)
        eng::Log::Warning("magic box: no sprite for hero " + std::to_string(heroes[i]));
}

// The sprite's name is the hero id that CallBack_boxInfo wrote. "none" does not parse, and an id
// that heroList does not hold opens nothing.
void MagicBox::ShowHeroInfo(eng::GameObject* tapped) {
    const std::optional<int32_t> id = tapped ? TableRead::TryInt(tapped->name()) : std::nullopt;
    const PlayerData* p = NetData::playerData.get();
    const std::shared_ptr<HeroData>* hero = id && p ? p->heroList.Find(*id) : nullptr;
    if (hero && *hero) GameUILookHero::ButtonOpen(*hero);
}

void MagicBox::ShowHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41134), DevozazTools::GetLanguage(-41135), {});
}

// Back to the state before a draw: no routine running, icons reset, the first draw button and
// price visible. It serves opening, closing and a draw reply that fails to read.
void MagicBox::Reset() {
    StopAllRoutines();
    for (int32_t i = 0; ItemList && i < ItemList->ChildCount(); ++i)
        if (IconItem* icon = GetItem(i)) icon->Reset(i);
    Shown(UseMoneyLabel ? UseMoneyLabel->gameObject()->Self() : eng::Ref<eng::GameObject>(), true);
    Shown(ChoujiangBtn, true);
    Shown(AgainBtns, false);
    if (magicEffect) magicEffect->PlayNormal();
}

void MagicBox::HideAllBtns() {
    Shown(AgainBtns, false);
    Shown(ChoujiangBtn, false);
    Shown(UseMoneyLabel ? UseMoneyLabel->gameObject()->Self() : eng::Ref<eng::GameObject>(), false);
}

void MagicBox::BuyOpen(bool yes) {
    if (yes) VIPPanel::ButtonOpen(false);
}

// Checks the VIP level, then the money, and sends only when both suffice. Holding 30 against a
// price of 50, the player is told of the missing 20 and offered the VIP panel.
void MagicBox::StartMake() {
    const PlayerData* p = NetData::playerData.get();
    if (!p || p->vip < MagicBoxManager::CanUseVipLevel()) {
        DevozazTools::ShowHead(10019, false);
        return;
    }
    const int32_t held = DevozazTools::GetRes(ResType::Money);
    const int32_t price = MagicBoxManager::UseMoney();
    if (held < price) {
        // The window may be gone by the time the question is answered, so the callback holds a Ref
        // and tests it.
        eng::Ref<MagicBox> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {price - held}),
                                       [self](bool yes) {
                                           if (self) self->BuyOpen(yes);
                                       });
        return;
    }
    // Hidden before sending, so a second tap cannot start another draw while the reply is awaited.
    // PlayFinish or Reset brings buttons back.
    HideAllBtns();
    SendPackage(MagicBoxIni::SM_PROTOCOL_SEND_BUY)
        .Send(MagicBoxIni::SM_PROTOCOL_REV_GETLIST, eng::Handler(this, &MagicBox::CallBack_GetList), true);
}

void MagicBox::CallBack_GetList(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(MagicBoxIni::SM_PROTOCOL_REV_GETLIST, eng::Handler(this, &MagicBox::CallBack_GetList));
    if (!rp) return;
    auto rd = std::make_shared<RewardData>();
    try {
        const int32_t n = rp->CheckCount(rp->getByte(), DropBytes);
        for (int32_t i = 0; i < n; ++i) rd->AnalysisAddDrop(*rp);
    } catch (const FrameReadError& e) {
        // Nothing of a bundle that does not read is applied; the draw button comes back.
        eng::Log::Error("magic box draw result skipped: " + std::string(e.what()));
        Reset();
        return;
    }
    // Rewards enter the bag before the animation, which only displays them.
    rd->SaveBag(false);
    updateList(std::move(rd));
}

IconItem* MagicBox::GetItem(int32_t m) const {
    if (!ItemList || m < 0 || m >= ItemList->ChildCount()) return nullptr;
    return ItemList->GetChild(m)->GetComponent<IconItem>();
}

// Takes the price off the shown money once the result has been read, not at the tap, then starts
// the reveal.
void MagicBox::updateList(std::shared_ptr<RewardData> rd) {
    DevozazTools::ChangeRes(ResType::Money, -MagicBoxManager::UseMoney(), false);
    for (int32_t i = 0; i < MagicBoxIni::MAX_ITEM_COUNT; ++i)
        if (IconItem* icon = GetItem(i)) icon->index = i;
    StartRoutine(Anim(eng::Ref<MagicBox>(this), std::move(rd)), "Anim");
}

// The window can be destroyed during a wait, so self is tested after each one before it is used.
// rd is held by value and lives as long as the routine.
eng::Routine MagicBox::Anim(eng::Ref<MagicBox> self, std::shared_ptr<RewardData> rd) {
    if (!self) co_return;
    auto each = [&self](void (IconItem::*step)()) {
        for (int32_t i = 0; i < MagicBoxIni::MAX_ITEM_COUNT; ++i)
            if (IconItem* icon = self->GetItem(i)) (icon->*step)();
    };
    if (self->magicEffect) {
        self->magicEffect->Playing();
        self->magicEffect->XiShou();
    }
    each(&IconItem::animAbsorb);
    co_await eng::WaitSeconds(GatherSeconds);
    if (!self) co_return;
    if (self->magicEffect) self->magicEffect->Zhuangdong();
    each(&IconItem::animHide);
    co_await eng::WaitSeconds(SpinSeconds);
    if (!self) co_return;
    if (self->magicEffect) self->magicEffect->Fasang();
    co_await eng::WaitSeconds(ResultSeconds);
    if (!self) co_return;
    // Filled after animHide and before AnimEmanate, so the rewards first appear as the icons fly
    // out.
    self->fillIcons(*rd);
    for (int32_t i = 0; i < MagicBoxIni::MAX_ITEM_COUNT; ++i)
        if (IconItem* icon = self->GetItem(i)) icon->AnimEmanate(OutSeconds);
    co_await eng::WaitSeconds(OutSeconds);
    if (!self) co_return;
    if (self->magicEffect) self->magicEffect->PlayNormal();
    self->CallBack_Next();
}

// Hands out icons in a fixed order: resources, items, heroes, fragments. With 2 resources, 3 items
// and 2 heroes, the first hero takes the sixth icon and the second gets none, yet both join
// _magHeros.
void MagicBox::fillIcons(const RewardData& rd) {
    _magHeros.clear();
    int32_t next = 0;
    // At most six icons; every hero and fragment is still shown full size afterwards.
    auto icon = [this, &next]() { return next < MagicBoxIni::MAX_ITEM_COUNT ? GetItem(next++) : nullptr; };
    for (const auto& [type, amount] : rd.resultRes)
        if (IconItem* i = icon()) i->SetMoney(type, amount);
    for (const auto& item : rd.resultItem)
        if (IconItem* i = icon()) i->SetItemData(item);
    for (int32_t hid : rd.resultHero) {
        if (IconItem* i = icon()) i->SetHero(hid);
        _magHeros.emplace_back(hid, false, 0);
    }
    for (const auto& piece : rd.resultPieceHero) {
        if (!piece) continue;
        // The fragment's hero id is text in effectArg; text that is no number gives 0.
        const int32_t hid = TableRead::TryInt(piece->effectArg).value_or(0);
        if (IconItem* i = icon()) i->SetHeroPiece(hid);
        _magHeros.emplace_back(hid, true, piece->num);
    }
}

// Shows one queued hero and is called again by that display's callback, until the queue is empty.
// The entry is copied and erased before Show, so the next call finds the following hero and not
// the same one.
void MagicBox::CallBack_Next() {
    if (_magHeros.empty()) {
        PlayFinish();
        return;
    }
    const MagicHeroVO next = _magHeros.front();
    _magHeros.erase(_magHeros.begin());
    eng::Ref<MagicBox> self(this);
    HeroResult::Show(next.hid, next.isPiece, next.pieceCount, [self] {
        if (self) self->CallBack_Next();
    });
}

// The counterpart of Reset: after a draw the again buttons take the place of the first draw
// button.
void MagicBox::PlayFinish() {
    Shown(AgainBtns, true);
    Shown(UseMoneyLabel ? UseMoneyLabel->gameObject()->Self() : eng::Ref<eng::GameObject>(), true);
    Shown(ChoujiangBtn, false);
}

} // namespace Devozaz
