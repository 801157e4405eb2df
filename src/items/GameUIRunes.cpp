/*
 * Runs the rune altar as a cycle of requests and replies. Init asks for the state, and its reply
 * sets the lit altars, the lamps and stoneList. A summon, by hand or automatic, leaves its altar
 * in nowClick for the reply, which stores the item in a slot, adjusts lights and resources and
 * starts a flight. The slot waits in moveList while the item flies; when OneCall's wait ends, the
 * cell is drawn and, if auto-summon is still on, the next request goes out. Closing the window
 * stops the flights and with them the automatic chain.
 */
#include "src/items/GameUIRunes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/InstanceManager.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStore.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Switching the object off and on makes an effect that is still active start again from its
// beginning.
void Restart(const eng::Ref<eng::GameObject>& o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

void Hide(const std::vector<eng::Ref<eng::GameObject>>& list) {
    for (const auto& o : list) cells::SetShown(o, false);
}

} // namespace

void GameUIRunes::Start() {
    // Sprite names in altar order: RefreshPrices takes entry i for altar i.
    headList = {"216", "107", "236", "221", "220"};
    ButtonClose();
    hasUIBlack(true);
}

void GameUIRunes::ButtonOpen() {
    GameUIRunes* w = instance();
    if (!w) {
        eng::Log::Warning("no rune altar to open");
        return;
    }
    w->CameraToggle(false);
    w->RootShow(true);
    // Drops what an earlier opening may have left queued before Init asks the server for the
    // current state.
    w->saveAutoClick.clear();
    w->Init();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    itemui::LoadBack({w->texture}, BACK);
    itemui::FadeIn(w->texture);
}

void GameUIRunes::ButtonClose() {
    if (isAutoCall) StopAuto();
    // Flights are cut off here before they can take their slots out of moveList; Init clears that
    // list at the next opening.
    StopAllRoutines();
    saveAutoClick.clear();
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    CameraToggle(true);
    RootShow(false);
}

// The row holds three numbers per altar, of which the first two are read. Altar 2 starts at
// position 6, so its type is v[6] and its amount v[7], and the row needs at least 8 numbers. A
// negative altar or one past the row gives type None and amount 0.
std::pair<ResType, int32_t> GameUIRunes::Price(int32_t k) {
    const std::vector<int32_t> v = TableRead::ConstantList(PriceRow);
    const size_t at = static_cast<size_t>(k) * 3;
    if (k < 0 || at + 1 >= v.size()) return {ResType::None, 0};
    return {static_cast<ResType>(v[at]), v[at + 1]};
}

int32_t GameUIRunes::PricedAltars() {
    // Counts whole groups of three, at most five: a row of 11 numbers prices 3 altars.
    return std::min<int32_t>(AltarCount, static_cast<int32_t>(TableRead::ConstantList(PriceRow).size() / 3));
}

// Prices and resources are drawn at once from local data, while altars, lamps and bag wait for the
// status reply. RefreshRes must come before RefreshBagRed because it reads MAXBAG.
void GameUIRunes::Init() {
    RefreshRes();
    RefreshBagRed();
    Hide(effectShow);
    Hide(effectClick);
    Hide(effectCall);
    Hide(effectRed);
    moveList.clear();
    RefreshPrices();
    SendPackage p(CM_RUNE_INFO);
    p.Send(SM_RUNE_STATUS, eng::Handler(this, &GameUIRunes::Net27500_CallBack), true);
}

void GameUIRunes::RefreshPrices() {
    // Each widget list is checked on its own, so a shorter one leaves out its own part and the
    // others are still filled.
    for (int32_t i = 0; i < PricedAltars(); ++i) {
        const auto [type, amount] = Price(i);
        if (static_cast<size_t>(i) < callHeadSprite.size() && static_cast<size_t>(i) < headList.size())
            cells::SetSprite(callHeadSprite[i], headList[static_cast<size_t>(i)]);
        if (static_cast<size_t>(i) < callPriceSprite.size()) cells::SetSprite(callPriceSprite[i], DevozazTools::GetResString(type));
        if (static_cast<size_t>(i) < price.size()) cells::SetText(price[i], ValueTool::CutNum(amount));
    }
}

// Positions the row lacks become 0. A CHIPID of 0 skips the chip lookup and a MAXBAG of 0 keeps
// the red mark off.
void GameUIRunes::ReadRuneRow() {
    const std::vector<int32_t> v = TableRead::ConstantList(RuneRow);
    CHIPID = v.size() > 0 ? v[0] : 0;
    MAXBAG = v.size() > 1 ? v[1] : 0;
    vipLightCostNum = v.size() > 3 ? v[3] : 0;
}

void GameUIRunes::RefreshRes() {
    cells::SetText(gold, ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
    cells::SetText(crystalLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Crystal)));
    cells::SetText(money, ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    // Has to run before the chip lookup below, which uses the CHIPID it sets.
    ReadRuneRow();
    const PlayerData* p = NetData::playerData.get();
    const std::shared_ptr<ItemData> chip = p && CHIPID != 0 ? p->GetItemByRid(CHIPID) : nullptr;
    cells::SetText(runesChip, std::to_string(chip ? chip->num : 0));
}

int32_t GameUIRunes::FreeRunes() {
    const PlayerData* p = NetData::playerData.get();
    return p ? static_cast<int32_t>(p->getRuneList(false).size()) : 0;
}

// Without the MAXBAG > 0 test a missing row would show the mark even for no runes, since 0 >= 0
// holds.
void GameUIRunes::RefreshBagRed() { cells::SetShown(runesBagRed, MAXBAG > 0 && FreeRunes() >= MAXBAG); }

// The button's enabled state is the record of which altars are lit; there is no separate flag. An
// altar out of range or without a button counts as dark.
bool GameUIRunes::IsLit(int32_t k) const {
    return k >= 0 && static_cast<size_t>(k) < callButton.size() && callButton[k] && callButton[k]->isEnabled();
}

// Keeps the button, its Lock child and the altar's glow in step, so lighting should go through
// here and not through the button alone.
void GameUIRunes::Light(int32_t k, bool on) {
    if (k < 0 || static_cast<size_t>(k) >= callButton.size() || !callButton[k]) return;
    callButton[k]->SetIsEnabled(on);
    if (eng::GameObject* lock = callButton[k]->gameObject()->FindChild("Lock")) lock->SetActive(!on);
    if (static_cast<size_t>(k) < effectShow.size()) cells::SetShown(effectShow[k], on);
}

void GameUIRunes::Net27500_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_RUNE_STATUS, eng::Handler(this, &GameUIRunes::Net27500_CallBack));
    // Done before the body is checked, so the first altar can be used even when the reply has no
    // body to read.
    Light(0, true);
    if (!rp) return;
    DevozazTools::SetRes(ResType::Crystal, rp->getInt(), false);
    callLightCount = rp->getByte();
    finalRed = 0;
    // Each count is checked against the bytes left: a count past the body is logged and its
    // entries skipped, the rest of the state stays as read.
    const int32_t n = rp->getByte();
    // Each altar entry is one byte, so the count compares directly with the bytes left.
    if (n > rp->BodyRemaining()) {
        eng::Log::Error("rune altar state: " + std::to_string(n) + " altars past the body");
    } else {
        for (int32_t k = 1; k <= n; ++k) {
            const uint8_t b = rp->getByte();
            // Entries 1 to 3 say whether that altar is lit, but entry 4 is a number of lamps. The
            // bytes 1, 0, 0, 2 light altar 1, leave 2 and 3 dark and set finalRed to 2. Entries
            // after the fourth are read and dropped, which keeps the reader in place for the bag.
            if (k <= 3) Light(k, b == 1);
            else if (k == 4) finalRed = b;
        }
    }
    stoneList.clear();
    const int32_t m = rp->getByte();
    // A slot takes 6 bytes, 4 for the template and 2 for the count, so ten slots need 60.
    if (m * 6 > rp->BodyRemaining()) {
        eng::Log::Error("rune altar state: " + std::to_string(m) + " bag slots past the body");
    } else {
        for (int32_t s = 0; s < m; ++s) {
            const int32_t temp = rp->getInt();
            const int32_t count = rp->getShort();
            // Empty slots are stored too, because the position in stoneList is the slot number.
            stoneList.emplace_back(temp, count);
        }
    }
    RefreshRed(finalRed);
    RefreshBag();
}

// Derives the lamps and altar 4 from one number. With 2, lamps 0 and 1 are on and altar 4 is dark;
// from 3 up, all three lamps are on and altar 4 is lit.
void GameUIRunes::RefreshRed(int32_t num) {
    Light(4, num >= 3);
    for (int32_t i = 0; i < LampCount; ++i) {
        if (static_cast<size_t>(i) < red.size()) cells::SetSprite(red[i], i < num ? "zhandou_dengjidi" : "jitankuang_3");
        if (static_cast<size_t>(i) < effectRed.size()) cells::SetShown(effectRed[i], i < num);
    }
}

bool GameUIRunes::isFull() const {
    // Counts occupied slots, so gaps do not matter. An item still in flight counts as well, since
    // its slot is filled when the reply arrives.
    return std::count_if(stoneList.begin(), stoneList.end(), [](const auto& s) { return s.first != 0; }) > 9;
}

// Ignored during auto-summon, which uses the same nowClick. A full bag or too little of the
// altar's resource is reported here without sending anything.
void GameUIRunes::oneClick(int32_t k) {
    if (isAutoCall) return;
    if (k < 0 || k >= AltarCount) return;
    nowClick = k;
    if (isFull()) {
        DevozazTools::ShowHead(-41174, false);
        return;
    }
    const auto [type, amount] = Price(k);
    if (DevozazTools::GetRes(type) < amount) {
        DevozazTools::ShowHead(-40964, false, {DevozazTools::GetResLanguage(type)});
        return;
    }
    SaveManager::AnalyticsDayEvent("GameUIRunes_CallRunes");
    SendPackage p(CM_RUNE_ALTAR);
    p.addByte(static_cast<uint8_t>(k));
    p.Send(SM_RUNE_GET, eng::Handler(this, &GameUIRunes::Net27501_CallBack), true);
}

void GameUIRunes::Net27501_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_RUNE_GET, eng::Handler(this, &GameUIRunes::Net27501_CallBack));
    // The reply does not name its altar, so it is taken from the click or automatic choice that
    // sent the request.
    const int32_t k = nowClick;
    QuestControl::SetQuest(QuestionFinishType::RUNE_ALTAR, {k + 1});
    if (static_cast<size_t>(k) < effectClick.size()) Restart(effectClick[k]);
    if (!rp) return;
    const int32_t temp = rp->getInt();
    const int32_t count = rp->getShort();
    const uint8_t next = rp->getByte();
    // Takes the first empty slot, or appends when there is none: with slots 0 and 2 filled and 1
    // empty, the item goes to slot 1.
    auto empty = std::find_if(stoneList.begin(), stoneList.end(), [](const auto& s) { return s.first == 0; });
    int32_t slot = 0;
    if (empty != stoneList.end()) {
        *empty = {temp, count};
        slot = static_cast<int32_t>(empty - stoneList.begin());
    } else {
        stoneList.emplace_back(temp, count);
        slot = static_cast<int32_t>(stoneList.size()) - 1;
    }
    // While the slot is listed here RefreshBag keeps its cell hidden, so the item does not show in
    // the bag before its flight arrives.
    moveList.push_back(slot);
    StartFlight(slot);
    // A summon uses up the light of its altar, except at altar 0. At altar 4 it also uses up the
    // lamps.
    if (k > 0) Light(k, false);
    if (k == 4) finalRed = 0;
    // A lucky summon at altars 0 to 2 lights the next one; at altar 3 it adds a lamp instead. With
    // finalRed at 2, a lucky summon there makes it 3, and RefreshRed below then lights altar 4.
    if (next == 1) {
        if (k < 3) Light(k + 1, true);
        else if (k == 3) ++finalRed;
    }
    RefreshRed(finalRed);
    const auto [type, amount] = Price(k);
    DevozazTools::ChangeRes(type, -amount, true);
    RefreshRes();
}

// Passes the altar and the auto flag by value, because nowClick and isAutoCall can change while
// the flight is under way.
void GameUIRunes::StartFlight(int32_t slot) {
    const std::pair<int32_t, int32_t> s = stoneList[static_cast<size_t>(slot)];
    StartRoutine(OneCall(eng::Ref<GameUIRunes>(this), s.first, s.second, slot, nowClick, isAutoCall));
}

eng::Routine GameUIRunes::OneCall(eng::Ref<GameUIRunes> self, int32_t, int32_t, int32_t move, int32_t altar, bool fast) {
    // Tween time, lifetime of the flying object and wait before the cell is drawn, in seconds. The
    // object outlives its tween by 0.5 in both modes: 0.9 against 0.4 when automatic, 1.3 against
    // 0.8 by hand.
    const float t = fast ? 0.4f : FLYTIME, d = fast ? 0.9f : 1.3f, w = fast ? 0.448f : 0.64f;
    InstanceManager* pool = InstanceManager::instance();
    eng::GameObject* from = static_cast<size_t>(altar) < self->callButton.size() && self->callButton[altar] ? self->callButton[altar]->gameObject() : nullptr;
    eng::GameObject* to = self->m_itemGrid ? self->m_itemGrid->FindChild(std::to_string(move)) : nullptr;
    // Without a pool, a flying template or a source button just the animation is left out; the
    // wait and the slot handling below still run.
    if (pool && self->ShowItem && from) {
        eng::Ref<eng::GameObject> fly = pool->Create(self->ShowItem);
        if (fly) {
            fly->SetParent(self->gameObject()->Self(), false);
            Restart(fly);
            if (eng::GameObject* e = fly->FindChild("Effect_ui_shouhun05")) e->SetActive(true);
            fly->transform().SetPosition(from->transform().position());
            fly->transform().SetRotation(from->transform().rotation());
            fly->transform().SetLocalScale({1, 1, 1});
            // The flying object is a child of the window, so the cell's world position is
            // converted to the window's local space. Without a cell the tween ends where it
            // starts.
            const eng::Vec3 end = to ? self->gameObject()->transform().InverseTransformPoint(to->transform().position()) : fly->transform().localPosition();
            eng::ui::TweenPosition::Begin(fly.Get(), t, end);
            pool->DeCreate(fly, d);
        }
    }
    co_await eng::WaitSeconds(w);
    // The window can be gone after the wait, so self is tested before it is used again.
    if (!self) co_return;
    auto at = std::find(self->moveList.begin(), self->moveList.end(), move);
    if (at != self->moveList.end()) self->moveList.erase(at);
    // Must follow the removal from moveList, or the cell would stay hidden.
    self->RefreshBag();
    // This step keeps auto-summon going. It tests the live isAutoCall, so a stop during the flight
    // ends the chain here. CanCall comes right before AutoCall because it also picks the altar to
    // send.
    if (self->isAutoCall && !self->isFull() && self->CanCall()) self->AutoCall();
    else self->StopAuto();
}

// Ends the repetition and restores the button's caption. A summon already sent is still handled
// when its reply comes.
void GameUIRunes::StopAuto() {
    isAutoCall = false;
    cells::SetText(autoLabel, DevozazTools::GetLanguage(-41171));
}

// Acts as a switch: a second click stops. The flag and the caption change after both checks have
// passed, so a refused start leaves them untouched.
void GameUIRunes::AutoCallClick() {
    if (isAutoCall) {
        StopAuto();
        return;
    }
    if (isFull()) {
        DevozazTools::ShowHead(-41174, false);
        return;
    }
    if (!CanCall()) {
        DevozazTools::ShowHead(-40964, false, {DevozazTools::GetResLanguage(ResType::Gold)});
        return;
    }
    isAutoCall = true;
    cells::SetText(autoLabel, DevozazTools::GetLanguage(-40316));
    AutoCall();
}

// Besides answering, sets nowClick to the highest lit altar. With altars 0 and 2 lit it picks 2
// and tests the price of 2 alone; if that is too high the answer is no, even when altar 0 could be
// paid. With none lit, nowClick keeps its value.
bool GameUIRunes::CanCall() {
    for (int32_t k = AltarCount - 1; k >= 0; --k)
        if (IsLit(k)) {
            nowClick = k;
            break;
        }
    const auto [type, amount] = Price(nowClick);
    return DevozazTools::GetRes(type) >= amount;
}

// Makes no checks of its own: both callers test isFull and CanCall first. Its body carries a
// second byte, 0, that oneClick does not send, and the reply goes to the same handler.
void GameUIRunes::AutoCall() {
    SaveManager::AnalyticsDayEvent("GameUIRunes_AutoCall");
    SendPackage p(CM_RUNE_ALTAR);
    p.addByte(static_cast<uint8_t>(nowClick));
    p.addByte(0);
    p.Send(SM_RUNE_GET, eng::Handler(this, &GameUIRunes::Net27501_CallBack), true);
}

void GameUIRunes::VipCall() {
    const PlayerData* p = NetData::playerData.get();
    // Without a player or a VIP row the allowance is 0 and the request is refused. With an
    // allowance of 2, the third lighting is refused.
    const int32_t allowed = p ? TableRead::IntOr(XmlManager::GetRow(XmlType::vipTemplate, p->vip), "summonCount", 0) : 0;
    if (callLightCount >= allowed) {
        DevozazTools::ShowHead(-20095, false);
        return;
    }
    ReadRuneRow();
    // The box may be answered after the window is gone, so the callback holds a Ref and tests it.
    eng::Ref<GameUIRunes> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-41177, {vipLightCostNum}), [self](bool yes) {
        if (self) self->LightBox(yes);
    });
}

void GameUIRunes::LightBox(bool b) {
    if (!b) return;
    ReadRuneRow();
    const int32_t held = DevozazTools::GetRes(ResType::Money);
    // Checked after the first yes. With a cost of 50 and 30 held, a second box names the missing
    // 20 and a yes there opens the VIP panel; nothing is sent to the server.
    if (held < vipLightCostNum) {
        eng::Ref<GameUIRunes> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {vipLightCostNum - held}),
                                       [self](bool yes) {
                                           if (self) self->BuyVipOpen(yes);
                                       });
        return;
    }
    SendPackage p(CM_RUNE_LIGHT);
    p.Send(SM_SUCCESS, eng::Handler(this, &GameUIRunes::Net30001_CallBack_VipLight), true);
}

void GameUIRunes::BuyVipOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

// The acknowledgement's body is not read, so light, count and cost are applied locally. Raising
// callLightCount keeps VipCall's limit right until the next status reply sets it again.
void GameUIRunes::Net30001_CallBack_VipLight(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_SUCCESS, eng::Handler(this, &GameUIRunes::Net30001_CallBack_VipLight));
    Light(3, true);
    ++callLightCount;
    DevozazTools::ChangeRes(ResType::Money, -vipLightCostNum, true);
    RefreshRes();
}

// The grid's children are named by slot number, "0" to "9". Gives null for a slot outside that
// range or when no grid is bound.
eng::GameObject* GameUIRunes::Cell(int32_t slot) const {
    return m_itemGrid && slot >= 0 && slot < runesMaxNum ? m_itemGrid->FindChild(std::to_string(slot)) : nullptr;
}

void GameUIRunes::RefreshBag() {
    for (int32_t s = 0; s < runesMaxNum; ++s) {
        eng::GameObject* cell = Cell(s);
        if (!cell) continue;
        if (eng::GameObject* d = cell->FindChild("Decompose")) d->SetActive(false);
        // A cell is shown when its slot holds an item that is not in flight; slots past the end of
        // stoneList count as empty.
        const bool drawn = static_cast<size_t>(s) < stoneList.size() && stoneList[static_cast<size_t>(s)].first != 0 &&
                           std::find(moveList.begin(), moveList.end(), s) == moveList.end();
        cell->SetActive(drawn);
        if (!drawn) continue;
        eng::GameObject* itemObject = cell->FindChild("One_Item");
        One_Item* one = itemObject ? itemObject->GetComponent<One_Item>() : nullptr;
        if (!one) continue;
        itemObject->SetActive(true);
        // Has to come before refreshAttr, whose added Attr child would otherwise keep the item
        // cell from building its own parts.
        one->InitFromItemTempID(stoneList[static_cast<size_t>(s)].first, stoneList[static_cast<size_t>(s)].second);
        if (!one->item) continue;
        cells::SetText(one->nameLabel, ColoredName(*one->item));
        refreshAttr(cell, *one->item);
    }
    RefreshBagRed();
}

std::string GameUIRunes::ColoredName(const ItemData& item) {
    return item.name; // already quality colour + name + "[-]"
}

// Puts one attribute on each line and drops the last line break. An item without rune attributes
// leaves just colour tags, which clears the text of an earlier item in the same cell.
void GameUIRunes::refreshAttr(eng::GameObject* cell, const ItemData& data) {
    std::string text;
    for (const auto& [type, value] : data.attributeRunesExList)
        text += DevozazTools::GetAttrName(type) + " +[-]" + DevozazTools::GetAttrValue(type, value) + "\n";
    if (text.size() > 1 && text.back() == '\n') text.pop_back();
    eng::GameObject* holder = cell ? cell->FindChild("One_Item") : nullptr;
    if (!holder) return;
    // The label is kept under the item cell and found by name on later calls, so it is created
    // once per cell.
    eng::GameObject* attr = holder->FindChild("Attr");
    // Made once the item cell has built its own parts, which it does only while it has no children.
    if (!attr) attr = eng::ui::Node(holder).Child("Attr").Pos(0, -78).Label("", 16).Outline().Size(180, 40).Depth(60).go();
    if (auto* l = attr ? attr->GetComponent<eng::ui::Label>() : nullptr) l->SetText(DevozazTools::GetQualityColor(data.quality) + text + "[-]");
}

void GameUIRunes::ButtonHelp() { GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41183), DevozazTools::GetLanguage(-41195), {}); }

void GameUIRunes::RunesBag() {
    const GameUIEquipMake* make = GameUIEquipMake::instance();
    // Noted before this window closes. A workshop that is already active is left as it stands,
    // otherwise one is opened with 2.
    const bool shown = make && make->gameObject()->activeSelf();
    ButtonClose();
    if (!shown) GameUIEquipMake::ButtonOpen(2);
}

void GameUIRunes::RunesShop() { MainStore::ButtonOpen(5); }

} // namespace Devozaz
