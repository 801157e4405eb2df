// The synthesis tab: filling and emptying its slots, the preview and chances, the synthesis with
// its result animation, and the fast synthesis.
#include "src/items/StarMake.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/items/StarStone.h"
#include "src/items/StarStoneManager.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

constexpr int16_t SM_ITEM_RESULT = 21003;
constexpr float FastSeconds = 2.0f;
// The fewest bytes of a drop block: its three counts.
constexpr int32_t DropBytes = 3;

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Switching the object off first makes an effect that is already shown start again from its
// activation.
void Restart(const eng::Ref<eng::GameObject>& o) {
    Shown(o, false);
    Shown(o, true);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

// The input counts hundredths of a percent and the fraction is cut off: 2550 gives 25%.
std::string Percent(float value) { return std::to_string(static_cast<int32_t>(value / 100.0f)) + "%"; }

// The icon of a result slot back at rest: no tweens running, in place, opaque.
void IconAtRest(eng::ui::Sprite* icon) {
    // Brings back an icon that PlaySucceed's closing tweens have moved, shrunk and faded, or that
    // was caught halfway when the routine was stopped. The tweens are disabled first so that they
    // don't overwrite the reset values.
    if (!icon) return;
    eng::GameObject* o = icon->gameObject();
    if (auto* t = o->GetComponent<eng::ui::TweenPosition>()) t->SetEnabled(false);
    if (auto* t = o->GetComponent<eng::ui::TweenScale>()) t->SetEnabled(false);
    if (auto* t = o->GetComponent<eng::ui::TweenAlpha>()) t->SetEnabled(false);
    o->transform().SetLocalPosition({});
    o->transform().SetLocalScale(eng::Vec3::One());
    icon->SetAlpha(1.0f);
}

} // namespace

// ---- MakeItem

void MakeItem::setData(const std::shared_ptr<ItemData>& item) {
    data = item;
    if (icon) {
        icon->gameObject()->SetActive(item != nullptr);
        icon->SetSpriteName(item ? item->icon : "");
    }
    Shown(add, item == nullptr);
}

void MakeItem::full(const std::shared_ptr<ItemData>& d) { setData(d); }

// Takes the gem out of its slot. The rid has to be given to UnSelectMake before full clears data,
// and the list and the preview are refreshed afterwards, once the slot is empty. An empty slot
// ignores the click.
void MakeItem::onClickHandle() {
    if (!data) return;
    StarStone* w = StarStone::instance();
    if (w) w->UnSelectMake(data->rid);
    full(nullptr);
    if (w) {
        w->updateRightList();
        if (StarMake* m = w->starMake.Get()) m->UpdateCheck();
    }
}

// ---- StoneItem

eng::ui::Sprite* StoneItem::StoneIcon() const { return icon.Get(); }

// StopAllAnim and PlaySucceed leave the icon's object inactive, so it must be activated here for
// the next preview to be visible.
void StoneItem::ResetIcon() {
    if (eng::ui::Sprite* s = icon.Get()) {
        IconAtRest(s);
        s->gameObject()->SetActive(true);
    }
}

void StoneItem::setData(const std::shared_ptr<ItemData>& item) {
    Shown(WenHao, false);
    isQuestion = false;
    isNull = false;
    data = item;
    ResetIcon();
    if (icon) icon->SetSpriteName(item ? item->icon : "");
}

void StoneItem::setNull() {
    Shown(WenHao, false);
    isNull = true;
    if (icon) icon->SetSpriteName("");
}

void StoneItem::setQuestion() {
    Shown(WenHao, true);
    isQuestion = true;
    if (icon) icon->SetSpriteName("");
}

void StoneItem::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnPress") return;
    StarStone* w = StarStone::instance();
    if (!w) return;
    // A press carries a bool; with an argument of another type the cast gives null and the tip is
    // hidden, as on release.
    const bool* down = std::any_cast<bool>(&arg);
    if (down && *down) {
        if (!isNull || isQuestion) w->ShowTips(data, gameObject()->name(), isQuestion);
    } else {
        w->HideTips();
    }
}

// ---- StoneTip

void StoneTip::Set(const char* child, const std::string& text) {
    if (eng::GameObject* o = gameObject()->FindChild(child))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

void StoneTip::SetIcon(const std::string& sprite) {
    if (eng::GameObject* o = gameObject()->FindChild("Icon"))
        if (auto* s = o->GetComponent<eng::ui::Sprite>()) {
            s->SetSpriteName(sprite);
            s->MakePixelPerfect();
        }
}

void StoneTip::ShowTip(const std::shared_ptr<ItemData>& item, bool isQuestion) {
    gameObject()->SetActive(true);
    if (!item || isQuestion) {
        showNull();
        return;
    }
    SetIcon(item->icon);
    Set("NameLabel", item->name);
    Set("XiangqianLabel", std::string(COLOR_WHITE) + DevozazTools::GetLanguage(-41024) + "[-]  " + GetStrByType(item->stoneType));
    Set("AttrLabel", item->stoneAttr);
}

void StoneTip::showNull() {
    SetIcon("xingshi_wenhao");
    Set("NameLabel", "[ffffff]???[-]");
    Set("XiangqianLabel", std::string(COLOR_WHITE) + DevozazTools::GetLanguage(-41024) + "[-]  ???");
    const std::string attr = DevozazTools::GetLanguage(-40455);
    Set("AttrLabel", std::string(COLOR_YELLOW) + attr + ":[-]     ???\n" + COLOR_YELLOW + attr + ":[-]     ???");
}

void StoneTip::Hide() { gameObject()->SetActive(false); }

std::string StoneTip::GetStrByType(int32_t type) {
    switch (type) {
    case 1: return "[ff0000]" + DevozazTools::GetLanguage(-41020) + "[-]";
    case 2: return "[00ff00]" + DevozazTools::GetLanguage(-41021) + "[-]";
    case 3: return "[0000ff]" + DevozazTools::GetLanguage(-41022) + "[-]";
    case 4: return "[ff00ff]" + DevozazTools::GetLanguage(-41023) + "[-]";
    default: return {};
    }
}

// ---- StarMake

void StarMake::Start() {
    // Open and Close call this method themselves, so it may be called many times; started_ lets
    // the setup run once.
    if (started_) return;
    started_ = true;
    Shown(LockPanel, false);
    InitEffect();
    InitSetPanel();
    Shown(fastEffect, false);
}

void StarMake::OnDestroy() {
    // Both handlers are bound to this component and must be removed before it goes; existing may
    // give null, and then there is nothing to remove.
    if (NetWorkManager* net = NetWorkManager::existing()) {
        net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(this, &StarMake::FastMakeBack));
        net->RemoveEvent(ItemDataManager::SM_GEM_ALL_COMBINE_SUCCESS, eng::Handler(this, &StarMake::FastMakeBack2));
    }
}

// Takes the three named effects out of their common source, hangs them under the panel and stores
// each through its target pointer. A missing source or part leaves its field as it was, and Shown
// skips empty references.
void StarMake::InitEffect() {
    struct Effect {
        eng::Ref<eng::GameObject>* target;
        const char* name;
        int32_t queue;
        eng::Vec3 at;
    };
    const Effect effects[] = {{&Effect_ui_xingshi, "Effect_ui_xingshi", StarStoneIni::RENDER_Q_01, {-70.9f, 24.6f, 0}},
                              {&Effect_ui_01, "Effect_ui_01", StarStoneIni::RENDER_Q_02, {-78.3f, 25.1f, 0}},
                              {&Effect_ui_02, "Effect_ui_02", StarStoneIni::RENDER_Q_02, {-76.2f, 37.8f, 0}}};
    eng::GameObject* source = Effect_ui_xingshi03.Get();
    if (!source) return;
    source->SetActive(false);
    source->SetParent(gameObject()->Self(), false);
    for (const Effect& e : effects) {
        eng::GameObject* part = source->FindChild(e.name);
        if (!part) continue;
        // The source stays hidden; its parts stand under the panel on their own.
        part->SetParent(gameObject()->Self(), false);
        DevozazToolsUi::SetRenderQ(part, e.queue);
        part->transform().SetLocalPosition(e.at);
        part->transform().SetLocalScale(eng::Vec3::One());
        part->SetActive(false);
        *e.target = part->Self();
    }
}

void StarMake::InitSetPanel() {
    eng::GameObject* grid = setPanel ? setPanel->FindChild("Grid") : nullptr;
    for (int32_t i = 0; grid && i < grid->ChildCount() && i < 9; ++i) {
        eng::GameObject* cell = grid->GetChild(i);
        // The cells stand for levels 2 to 10: index 0 becomes 2 and index 8 becomes 10. The level
        // is kept as the cell's name, which ChangeSet reads back.
        const int32_t level = i + 2;
        cell->SetName(std::to_string(level));
        if (eng::GameObject* l = cell->FindChild("Label"))
            if (auto* label = l->GetComponent<eng::ui::Label>()) label->SetText(DevozazTools::GetLanguage(TargetText, {level}));
    }
    SetText(setLabel, std::to_string(nowSetDex));
}

std::vector<std::shared_ptr<ItemData>> StarMake::SlotGems() const {
    std::vector<std::shared_ptr<ItemData>> out;
    for (const eng::Ref<MakeItem>& slot : iconList) out.push_back(slot ? slot->data : nullptr);
    return out;
}

void StarMake::Open() {
    Start();
    gameObject()->SetActive(true);
    if (check) check->Set(false, false);
    RefreshVarPercent();
    UpdateFeturn();
    // Also empties the slots and clears the selection, so each opening starts from nothing.
    StopAllAnim();
}

void StarMake::Close() {
    Start();
    StopAllAnim();
    // Drops of a fast synthesis still waiting for its effect are shown now instead of being lost
    // with the routine.
    StopFast();
    Shown(fastEffect, false);
    gameObject()->SetActive(false);
}

void StarMake::SelectStoneItem(const std::shared_ptr<ItemData>& itemData, bool isSelect) {
    StarStone* w = StarStone::instance();
    if (!w || !itemData || w->GetLeftFocusToggle() == StarStoneIni::TAB_INLAY) return;
    if (isSelect) {
        // A visible lock panel means a synthesis is under way or being shown; it is ended first,
        // which empties the slots for the new gem.
        if (LockPanel && LockPanel->activeSelf()) StopAllAnim();
        int32_t i = 1;
        for (const eng::Ref<MakeItem>& slot : makeItems) {
            // i is one more than the number of slots filled in this call. With three empty slots
            // and a num of 2 that stays unchanged, the first two are filled and the third is
            // skipped because 2 is less than 3.
            if (!slot || slot->data || itemData->num < i) continue;
            slot->setData(itemData);
            w->SelectMake(itemData->rid);
            ++i;
        }
    } else {
        for (const eng::Ref<MakeItem>& slot : makeItems)
            if (slot && slot->data && slot->data->rid == itemData->rid) slot->onClickHandle();
    }
    RefreshVarPercent();
    UpdateFeturn();
}

void StarMake::onDelClickHandle() { UpdateFeturn(); }

void StarMake::UpdateCheck() {
    RefreshVarPercent();
    UpdateFeturn();
}

void StarMake::CheckLuckStone() { RefreshVarPercent(); }

// Sets the button and the two preview slots from the gems in place. With a gap or a gem of the
// highest level nothing can be made; alike gems show their known results, index 0 as the normal
// one and index 1 as the variation; a mixed set shows question marks.
void StarMake::UpdateFeturn() {
    const std::vector<std::shared_ptr<ItemData>> gems = SlotGems();
    StoneItem* normal = StoneFeiBianYi.Get();
    StoneItem* variation = StoneBianYi.Get();
    if (StarStoneManager::IsAnyStoneLevelMax(gems) || !StarStoneManager::isFullIcon(gems)) {
        if (makeBtn) makeBtn->SetIsEnabled(false);
        if (normal) normal->setNull();
        if (variation) variation->setNull();
        return;
    }
    if (makeBtn) makeBtn->SetIsEnabled(true);
    if (StarStoneManager::IsAllSameStone(gems, false)) {
        // gems[0] can be read because the isFullIcon test above has already ruled out empty slots.
        const std::vector<int32_t> results = StarStoneManager::CreareTemplateList(gems[0]->rid);
        if (normal) normal->setData(std::make_shared<ItemData>(0, results[0], 0));
        if (variation) variation->setData(std::make_shared<ItemData>(0, results[1], 0));
    } else {
        if (normal) normal->setQuestion();
        if (variation) variation->setQuestion();
    }
}

void StarMake::RefreshVarPercent() {
    int32_t filled = 0, variations = 0, level = 0;
    for (const eng::Ref<MakeItem>& slot : makeItems) {
        if (!slot || !slot->data) continue;
        ++filled;
        variations += slot->data->var;
        level = slot->data->stoneLv;
    }
    if (filled != StarStoneIni::MakeStoneCount) {
        SetText(stoneCountLabel, "0");
        SetText(bianyiCountLabel, "0%");
        SetText(top_percentLabel, "0%");
        SetText(bottom_percentLabel, "0%");
        return;
    }
    int32_t stones = 0;
    float add = 0.0f;
    const float chance = StarStoneManager::GetPercent(variations, level, stones, add);
    const bool checked = check && check->value();
    SetText(stoneCountLabel, "[00ff00]" + std::to_string(stones) + "[-]");
    SetText(bianyiCountLabel, "+" + Percent(add));
    // chance already contains add, so the bonus is taken off while the box is clear. With chance
    // 3000 and add 500 the label reads 30% when ticked and 25% when not.
    SetText(top_percentLabel, Percent(checked ? chance : chance - add));
    SetText(bottom_percentLabel, Percent(10000.0f - add));
}

void StarMake::onAutoHandle() {
    StarStone* w = StarStone::instance();
    // The old gems are deselected first, so they aren't left selected beside the three set below.
    UnSelectAll();
    if (LockPanel && LockPanel->activeSelf()) StopAllAnim();
    const std::vector<std::shared_ptr<ItemData>> three = StarStoneManager::GetThreeStone();
    if (three.size() < 3 || !w) {
        for (const eng::Ref<MakeItem>& slot : makeItems)
            if (slot) slot->full(nullptr);
        return;
    }
    for (size_t i = 0; i < makeItems.size() && i < three.size(); ++i) {
        if (!makeItems[i]) continue;
        makeItems[i]->setData(three[i]);
        w->SelectMake(three[i]->rid);
    }
    RefreshVarPercent();
    UpdateFeturn();
}

void StarMake::onMakeHandle() {
    StarStone* w = StarStone::instance();
    if (!w) return;
    std::vector<int32_t> ids;
    // The ids are gathered before anything is changed, so an empty slot ends the call with the
    // button and the lock panel untouched.
    for (const eng::Ref<MakeItem>& slot : iconList) {
        if (!slot || !slot->data) return;
        ids.push_back(slot->data->rid);
    }
    // Locked before the request goes out, so a second click can't send the same gems again.
    // PlaySucceed or StopAllAnim hides the panel later, and UpdateFeturn decides on the button.
    if (makeBtn) makeBtn->SetIsEnabled(false);
    Shown(LockPanel, true);
    // The answer may come after the tab is destroyed, so the callback goes through a reference and
    // then does nothing.
    eng::Ref<StarMake> self(this);
    w->StartMake(ids, [self](std::shared_ptr<ItemData> item) {
        if (StarMake* m = self.Get()) m->CallBack_startMake(std::move(item));
    });
}

void StarMake::CallBack_startMake(std::shared_ptr<ItemData> item) {
    // tempItem must be set before the routine starts, since PlaySucceed returns at once without
    // it.
    tempItem = std::move(item);
    StopRoutine("PlaySucceed");
    StartRoutine(PlaySucceed(eng::Ref<StarMake>(this)), "PlaySucceed");
    SaveManager::AnalyticsDayEvent("synStar");
}

// Plays the result in about 2.9 seconds: 0.8 for the effect, 1.0 with the slots emptied, 0.8 with
// the new gem shown and 0.3 while it flies off. Whether the gem is a variation decides both the
// effect and the result slot used.
eng::Routine StarMake::PlaySucceed(eng::Ref<StarMake> self) {
    if (!self || !self->tempItem) co_return;
    const bool variation = StarStoneManager::IsVariationStone(self->tempItem->rid);
    const eng::Ref<eng::GameObject> effect = variation ? self->Effect_ui_02 : self->Effect_ui_01;
    const eng::Ref<StoneItem> slot = variation ? self->StoneBianYi : self->StoneFeiBianYi;
    Restart(self->Effect_ui_xingshi);
    Restart(effect);
    co_await eng::WaitSeconds(0.8f);
    for (const eng::Ref<MakeItem>& s : self->makeItems)
        if (s) s->full(nullptr);
    self->RefreshVarPercent();
    // UpdateFeturn finds the slots empty and blanks both result icons, so the made gem's sprite is
    // set again after the next wait.
    self->UpdateFeturn();
    co_await eng::WaitSeconds(1.0f);
    eng::ui::Sprite* icon = slot ? slot->StoneIcon() : nullptr;
    if (icon) {
        IconAtRest(icon);
        icon->gameObject()->SetActive(true);
        icon->SetSpriteName(self->tempItem ? self->tempItem->icon : "");
    }
    co_await eng::WaitSeconds(0.8f);
    if (icon) {
        eng::GameObject* o = icon->gameObject();
        eng::ui::TweenPosition::Begin(o, 0.3f, {440, 0, 0});
        eng::ui::TweenScale::Begin(o, 0.3f, {0.5f, 0.5f, 0.5f});
        eng::ui::TweenAlpha::Begin(o, 0.3f, 0.0f);
    }
    co_await eng::WaitSeconds(0.3f);
    // The wait equals the tweens' length, so the icon has faded out by now; it is reset for its
    // next use and hidden at once, so it doesn't reappear in its slot.
    if (icon) {
        IconAtRest(icon);
        icon->gameObject()->SetActive(false);
    }
    Shown(self->Effect_ui_xingshi, false);
    Shown(effect, false);
    if (StarStone* w = StarStone::instance()) w->updateRightList();
    Shown(self->LockPanel, false);
}

// Returns the tab to its resting state at any point of a synthesis. PlaySucceed may be stopped
// halfway and then doesn't reach its own clean-up, so its changes are undone here: the lock panel,
// the effects, the icons and the bag list.
void StarMake::StopAllAnim() {
    UnSelectAll();
    Shown(LockPanel, false);
    StopRoutine("PlaySucceed");
    StarStone* w = StarStone::instance();
    if (w) w->HideTips();
    for (const auto* e : {&Effect_ui_xingshi, &Effect_ui_01, &Effect_ui_02}) Shown(*e, false);
    for (const auto* r : {&StoneBianYi, &StoneFeiBianYi}) {
        eng::ui::Sprite* icon = *r ? (*r)->StoneIcon() : nullptr;
        if (!icon) continue;
        IconAtRest(icon);
        icon->gameObject()->SetActive(false);
        icon->SetSpriteName("");
    }
    if (w) w->updateRightList();
    tempItem.reset();
}

void StarMake::UnSelectAll() {
    StarStone* w = StarStone::instance();
    for (const eng::Ref<MakeItem>& slot : iconList) {
        if (!slot || !slot->data) continue;
        if (w) w->UnSelectMake(slot->data->rid);
        slot->full(nullptr);
    }
    // The list is cleared as a whole too, so selections not held by a slot go as well.
    if (w) w->ClearSelectList();
    UpdateFeturn();
}

// Asks the server to fuse gems, with the chosen level and the check box as parameters. Two
// messages are awaited: FastMakeBack takes the drops, and FastMakeBack2 takes the success notice
// that counts for quests.
void StarMake::FastMake() {
    SendPackage p(ItemDataManager::CM_CONSTELLATION_LEVELUP_ALL);
    p.addInt(nowSetDex);
    p.addByte(check && check->value() ? 1 : 0);
    p.Send(SM_ITEM_RESULT, eng::Handler(this, &StarMake::FastMakeBack), false);
    if (NetWorkManager* net = NetWorkManager::existing())
        net->AddEvent(ItemDataManager::SM_GEM_ALL_COMBINE_SUCCESS, eng::Handler(this, &StarMake::FastMakeBack2));
}

void StarMake::FastMakeBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ITEM_RESULT, eng::Handler(this, &StarMake::FastMakeBack));
    if (!rp) return;
    // Its own copy: the connection's frame is reused by the next message.
    StopFast();
    // Stored after StopFast, which would otherwise take this reply and show it at once. An earlier
    // reply that was still waiting has had its drops shown by then.
    fastReply_ = std::make_shared<ReceiveParse>(*rp);
    StartRoutine(HideEffect(eng::Ref<StarMake>(this), fastReply_), "HideEffect");
}

eng::Routine StarMake::HideEffect(eng::Ref<StarMake> self, std::shared_ptr<ReceiveParse> rp) {
    if (!self) co_return;
    Shown(self->fastEffect, true);
    co_await eng::WaitSeconds(FastSeconds);
    Shown(self->fastEffect, false);
    // If fastReply_ is no longer this reply, StopFast has already taken it, and showing its drops
    // here would repeat the awards. It is reset before ShowFastDrops so that StopFast can't take
    // it later.
    if (self->fastReply_ != rp) co_return;
    self->fastReply_.reset();
    ShowFastDrops(*rp);
}

void StarMake::StopFast() {
    StopRoutine("HideEffect");
    // A routine stopped early still shows what the server fused and reloads the bag's gems.
    if (std::shared_ptr<ReceiveParse> rp = std::move(fastReply_)) ShowFastDrops(*rp);
}

// Reads one byte that is not used, then the count of drops, which CheckCount checks with DropBytes
// as the least size of each. When a frame ends early, the awards shown so far stay, and the bag is
// fetched again either way.
void StarMake::ShowFastDrops(ReceiveParse& rp) {
    try {
        rp.getByte();
        const int32_t n = rp.CheckCount(rp.getByte(), DropBytes);
        for (int32_t i = 0; i < n; ++i) {
            auto rd = std::make_shared<RewardData>();
            rd->AnalysisAddDrop(rp);
            MessageJumpPanel::ShowAward(rd, false);
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("fast synthesis drops cut short: ") + e.what());
    }
    StarStone::GetBagInfo();
}

void StarMake::FastMakeBack2(const eng::Objs&) {
    // FastMake adds this handler on each use, so it removes itself here before doing its work.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(ItemDataManager::SM_GEM_ALL_COMBINE_SUCCESS, eng::Handler(this, &StarMake::FastMakeBack2));
    QuestControl::SetQuest(QuestionFinishType::GetItemMore);
    // The Stone quest is reported once per combination: a tCombineNum of 3 gives three calls, and
    // a null manager gives none.
    const int32_t n = UserDataManager::Instance().mItemDataManager ? UserDataManager::Instance().mItemDataManager->tCombineNum : 0;
    for (int32_t i = 0; i < n; ++i) QuestControl::SetQuest(QuestionFinishType::Stone, {int32_t{0}});
    QuestControl::SetQuest(QuestionFinishType::STONE_LEVEL);
}

void StarMake::OpenSetPanel() { Shown(setPanel, true); }
void StarMake::CloseSetPanel() { Shown(setPanel, false); }

// Takes the level from the clicked cell's name, as set by InitSetPanel; a name that isn't a number
// leaves the setting alone. FastMake sends the value.
void StarMake::ChangeSet(eng::GameObject* obj) {
    if (!obj) return;
    const std::optional<int32_t> level = TableRead::TryInt(obj->name());
    if (!level) return;
    nowSetDex = *level;
    SetText(setLabel, std::to_string(nowSetDex));
}

} // namespace Devozaz
