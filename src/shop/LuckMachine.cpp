/*
 * Drives two games of chance that share the PayProgress in state: a prize wheel paid with tickets
 * and a slot machine paid with money. Each follows the same path: draw the page, check what the
 * player holds, send the request, take off the cost when the answer arrives, and play an animation
 * before showing the reward. The result is thus known and stored before anything turns.
 * colliderMask is active from the answer until the reward is shown. DrawSlot() must run before
 * LBPlay(), as it sets the limits and the cost that are checked there.
 */
#include "src/shop/LuckMachine.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/config/Table.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

namespace {

constexpr int16_t ItemResult = 21003;
// A winner list shorter than this is repeated round to it, so the scrolling list never runs dry.
constexpr size_t WinnerLines = 20;

void SetText(eng::GameObject* o, const std::string& text) {
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

eng::GameObject* At(const eng::Ref<eng::GameObject>& page, std::string_view path) { return page ? page->FindChild(path) : nullptr; }

// Reads the first number of a comma-separated cell: "12,5" gives 12. An empty cell or one that
// does not start with a number gives 0.
int32_t FirstNumber(std::string_view cell) {
    std::vector<std::string> parts = eng::Split(cell, ',');
    return parts.empty() ? 0 : eng::ParseInt(eng::Trim(parts[0])).value_or(0);
}

int32_t ConstantFirst(int32_t row) { return FirstNumber(XmlManager::GetValue(XmlType::constantTemplate, row, "value").value_or("")); }

// A missing row and a missing column both become an empty string, which FirstNumber() then turns
// into 0.
std::string Cell(const std::optional<Row>& row, std::string_view column) {
    return row ? std::string(row->Get(column).value_or("")) : std::string();
}

} // namespace

// ---- configuration

int32_t LuckMachine::TicketId() { return ConstantFirst(142); }

int32_t LuckMachine::Tickets() {
    PlayerData* p = NetData::playerData.get();
    // A player without the item, or no player data at all, counts as holding 0 tickets.
    std::shared_ptr<ItemData> item = p ? p->GetItemByRid(TicketId()) : nullptr;
    return item ? item->num : 0;
}

// Parsed here and not through FirstNumber(), because the rate may have a fraction.
float LuckMachine::JackpotRate() {
    std::string_view cell = XmlManager::GetValue(XmlType::constantTemplate, 143, "value").value_or("");
    std::vector<std::string> parts = eng::Split(cell, ',');
    return parts.empty() ? 0.0f : eng::ParseFloat(eng::Trim(parts[0])).value_or(0.0f);
}

// The rate counts in ten-thousandths of the pool: a rate of 500 on a pool of 20000 gives 1000. The
// small addend is there because the cast drops the fraction, and a product just under a whole
// number would otherwise lose one.
int32_t LuckMachine::JackpotShare(float rate, int32_t pool) {
    const float share = rate * static_cast<float>(pool) * 0.0001f + 0.0001f;
    return static_cast<int32_t>(share);
}

// Gives the z scale at which a reel stops. Reel 0 shows the units: for 305 the reels get 20500,
// 20000 and 20300, and reels past the last digit stop at 20000, which shows 0. As 20000 is a
// multiple of 1000, only the digit's part is left in RoundCheck().
float LuckMachine::ReelTarget(int32_t v, int32_t reel) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    const int32_t digit = reel < static_cast<int32_t>(digits.size()) ? digits[digits.size() - 1 - static_cast<size_t>(reel)] - '0' : 0;
    return static_cast<float>(digit * 100 + 20000);
}

// ---- the wheel

void LuckMachine::DrawWheel(const std::optional<Row>& eventRow) {
    if (!state) return;
    SetText(At(wheelPage, "Label"), std::to_string(state->XYZP_pool));
    const int32_t ticket = TicketId();
    if (eng::GameObject* icon = At(wheelPage, "Item/Icon"))
        if (eng::ui::Sprite* s = icon->GetComponent<eng::ui::Sprite>())
            s->SetSpriteName(std::string(XmlManager::GetValue(XmlType::itemTemplate, ticket, "icon").value_or("")));
    SetText(At(wheelPage, "Item/Num"), std::to_string(Tickets()));
    std::vector<std::shared_ptr<ItemData>> items;
    OrderedMap<ResType, int32_t> res;
    DevozazTools::GetDragBag(FirstNumber(Cell(eventRow, "dropBag")), items, res);
    // Slot 0 is kept for the jackpot share written at the end, so the prizes start at 1, items
    // before resources. Prizes beyond the last slot are skipped, because cell() answers null for
    // them.
    size_t slot = 1;
    auto cell = [this](size_t i) -> One_Item* {
        eng::GameObject* s = i < pool.size() && pool[i] ? pool[i]->FindChild("Sprite") : nullptr;
        return s ? s->GetComponent<One_Item>() : nullptr;
    };
    for (const auto& item : items)
        if (One_Item* c = cell(slot++)) c->InitFromItemData(item);
    for (const auto& [type, value] : res)
        if (One_Item* c = cell(slot++)) c->InitFromRes(type, value);
    if (!pool.empty() && pool[0]) SetText(pool[0]->FindChild("Label"), std::to_string(JackpotShare(JackpotRate(), state->XYZP_pool)));
}

void LuckMachine::LuckAbout() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40141), DevozazTools::GetLanguage(-40178), nullptr);
}

void LuckMachine::OneLuck() {
    if (!LuckCheck(1)) return;
    Draw(1);
    eng::Analytics::Event("luckOne");
}

// The request carries a kind, not a count: 2 stands for the draw of ten. Tickets are only checked
// here and come off in GetRewardLuck().
void LuckMachine::TenLuck() {
    if (!LuckCheck(10)) return;
    Draw(2);
    eng::Analytics::Event("luckTen");
}

void LuckMachine::Draw(uint8_t kind) {
    SendPackage p(CM_LUCK);
    p.addByte(kind);
    p.Send(SM_LUCK, eng::Handler(this, &LuckMachine::GetRewardLuck), true);
}

bool LuckMachine::LuckCheck(int32_t num) {
    if (Tickets() >= num) return true;
    // Made only to get the ticket's name for the message; it adds nothing to the bag.
    const ItemData ticket(0, TicketId(), 0);
    DevozazTools::ShowHead(-20123, false, {ticket.name});
    return false;
}

void LuckMachine::SetTicketNum(int32_t n) { SetText(At(wheelPage, "Item/Num"), std::to_string(n)); }

// Handles the wheel's answer. The packet is read in a fixed order, the count, one slot byte per
// result and then the reward, so no read may be moved or left out.
void LuckMachine::GetRewardLuck(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_LUCK, eng::Handler(this, &LuckMachine::GetRewardLuck));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    if (colliderMask) colliderMask->SetActive(true);
    const int32_t n = rp->CheckCount(rp->getByte(), 1);
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < n; ++i) slots.push_back(rp->getByte());
    // Read before the tickets are removed, so that the label can show held minus n. One ticket
    // goes per result: 12 held and 10 results leave 2.
    const int32_t held = Tickets();
    PlayerData* p = NetData::playerData.get();
    if (std::shared_ptr<ItemData> item = p ? p->GetItemByRid(TicketId()) : nullptr) DevozazTools::DeleteItemNumByItemBase(item, n);
    SetTicketNum(held - n);
    getReward = std::make_shared<RewardData>();
    getReward->AnalysisAddDrop(*rp);
    if (ColliderAll) ColliderAll->SetEnabled(true);
    for (const auto& f : focus)
        if (f) f->SetActive(false);
    for (const auto& s : pool)
        if (eng::GameObject* num = s ? s->FindChild("Num") : nullptr) num->SetActive(false);
    saveCount.clear();
    for (int32_t i = 0; i < CountSlots; ++i) saveCount[i] = 0;
    // A result no marker or slot can show is left out, and not waited for.
    std::vector<std::pair<size_t, int32_t>> runs;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i >= focus.size() || !focus[i] || slots[i] >= static_cast<int32_t>(pool.size())) {
            eng::Log::Warning("wheel result " + std::to_string(i) + " on slot " + std::to_string(slots[i]) + " has no marker or slot: not shown");
            continue;
        }
        runs.emplace_back(i, slots[i]);
    }
    // Set to the full number before any routine starts, since each one counts it down and the one
    // that reaches 0 ends the draw.
    turnRoundNum = static_cast<int32_t>(runs.size());
    // With nothing to turn, no routine would reach the end, so the mask is lifted and the reward
    // shown at once.
    if (runs.empty()) {
        TurnRoundOver();
        return;
    }
    // The markers start 0.2 seconds apart, the fourth one after 0.6 seconds. The delay uses the
    // original position, so a result left out leaves a gap.
    for (const auto& [i, slot] : runs) StartRoutine(TurnRound(focus[i], slot, static_cast<float>(i) * 0.2f));
}

// Moves one marker round the wheel to slot index. The tween's z scale is used as progress along
// the path and not as a size. tf is tested again after the waits, because the object may be
// destroyed in the meantime.
eng::Routine LuckMachine::TurnRound(eng::Ref<eng::GameObject> tf, int32_t index, float delay) {
    co_await eng::WaitSeconds(delay);
    if (!tf || pool.empty()) co_return;
    tf->SetActive(true);
    const int32_t slots = static_cast<int32_t>(pool.size());
    // Whole rounds vanish in the modulo below, so z at 1 lands on index. With 12 slots, index 5
    // and 3 rounds, the target is 41, and 41 % 12 is 5.
    const int32_t target = index + slots * MAXTURN;
    if (auto* scale = tf->GetComponent<eng::ui::TweenScale>()) {
        scale->ResetToBeginning();
        scale->PlayForward();
    }
    if (eng::GameObject* back = tf->FindChild("Back")) back->SetActive(false);
    float t = 0;
    while (t < 1) {
        // The loop keeps its own clock and ends after about 4.2 seconds (1 / 0.24). The tween must
        // have finished by then, or the marker stops short of its slot.
        t += eng::Time::deltaTime() * 0.24f;
        if (!tf) co_return;
        const int32_t step = static_cast<int32_t>(static_cast<float>(target) * tf->transform().localScale().z);
        if (eng::GameObject* at = pool[static_cast<size_t>(step % slots)].Get()) tf->transform().SetPosition(at->transform().position());
        co_await eng::NextFrame();
    }
    if (!tf) co_return;
    if (eng::GameObject* back = tf->FindChild("Back")) back->SetActive(true);
    // Several markers may end on the same slot. The first leaves the number hidden, the second
    // shows "x2". index was checked against the pool before the routine started.
    const int32_t count = ++saveCount[index];
    if (count > 1) {
        if (eng::GameObject* num = pool[static_cast<size_t>(index)] ? pool[static_cast<size_t>(index)]->FindChild("Num") : nullptr) {
            num->SetActive(true);
            SetText(num, "x" + std::to_string(count));
        }
    }
    // Only the last marker to arrive goes on; after half a second it closes the draw for all of
    // them.
    if (--turnRoundNum > 0) co_return;
    co_await eng::WaitSeconds(0.5f);
    TurnRoundOver();
}

void LuckMachine::TurnRoundOver() {
    if (colliderMask) colliderMask->SetActive(false);
    if (ColliderAll) ColliderAll->SetEnabled(false);
    if (getReward) MessageJumpPanel::ShowAward(getReward, true);
    PayPanel::GetVipInfo();
}

// ---- the slot machine

bool LuckMachine::DrawSlot(const std::optional<Row>& eventRow, const std::string& about) {
    if (!state) return false;
    PayProgress& s = *state;
    SetText(At(slotPage, "About"), about);
    if (!s.LB_name.empty() && s.LB_name.size() < WinnerLines) {
        const size_t have = s.LB_name.size();
        for (size_t i = 0; s.LB_name.size() < WinnerLines; ++i) {
            s.LB_name.push_back(s.LB_name[i % have]);
            s.LB_get.push_back(i % have < s.LB_get.size() ? s.LB_get[i % have] : 0);
        }
    }
    if (!s.LB_name.empty()) {
        std::string list;
        for (size_t i = 0; i < s.LB_name.size(); ++i) {
            if (i) list += "\n";
            list += DevozazTools::GetLanguage(-41153, {s.LB_name[i], i < s.LB_get.size() ? s.LB_get[i] : 0});
        }
        SetText(At(slotPage, "Panel2/About4"), list);
        SetText(At(slotPage, "Panel2/About4/About5"), list);
    }
    // Here the column holds one entry per spin, separated by '@', each with the VIP level, the
    // payment needed, the cost and one more number for the label.
    const std::vector<std::string> spins = eng::Split(Cell(eventRow, "dropBag"), '@', true);
    LB_sum = static_cast<uint8_t>(spins.size());
    // The comparison keeps the unsigned result from wrapping: 5 spins with 2 played leave 3, and 6
    // played leave 0.
    LB_last = s.LB_play < LB_sum ? static_cast<uint8_t>(LB_sum - s.LB_play) : 0;
    PlayerData* p = NetData::playerData.get();
    const int32_t vip = p ? p->vip : 0;
    if (LB_last == 0) {
        SetText(At(slotPage, "About2"), DevozazTools::GetLanguage(-41037));
        SetText(At(slotPage, "About3"), DevozazTools::GetLanguage(-41037));
    } else {
        std::vector<int32_t> spin;
        for (const std::string& v : eng::Split(spins[s.LB_play], ',')) spin.push_back(eng::ParseInt(eng::Trim(v)).value_or(0));
        // A short entry is filled up with zeros, so the four reads below stay in range. A zero VIP
        // level or payment means that condition does not apply and is not listed.
        spin.resize(std::max<size_t>(spin.size(), 4), 0);
        LB_vip = spin[0];
        LB_need = spin[1];
        LB_cost = spin[2];
        std::string condition;
        if (LB_vip != 0)
            condition += DevozazTools::GetLanguage(-41150, {(vip < LB_vip ? "[FF0000]" : "[20F020]") + std::to_string(LB_vip) + "[-]"}) + "   ";
        // The colour tag opens before the paid amount and closes after the needed one, so both
        // numbers share the colour.
        if (LB_need != 0)
            condition += DevozazTools::GetLanguage(-41160, {(s.LB_pay < LB_need ? "[FF0000]" : "[20F020]") + std::to_string(s.LB_pay),
                                                            std::to_string(LB_need) + "[-]"}) +
                         "   ";
        SetText(At(slotPage, "About2"), condition + DevozazTools::GetLanguage(-41161, {static_cast<int32_t>(LB_last)}));
        SetText(At(slotPage, "About3"), DevozazTools::GetLanguage(-41151, {LB_cost, spin[3]}));
    }
    SetText(At(slotPage, "About1"), DevozazTools::GetLanguage(-41277, {s.LB_pay}));
    // The money for the spin is not part of this; LBPlay() tests it at the press. The red mark can
    // therefore show while the player is short of money.
    const bool ready = s.LB_pay >= LB_need && vip >= LB_vip && LB_last != 0;
    GameUIMain* main = GameUIMain::instance();
    if (eng::GameObject* red = main && main->msgGrid2 ? main->msgGrid2->gameObject()->FindChild("laba/Red") : nullptr) red->SetActive(ready);
    return ready;
}

void LuckMachine::LBAbout() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41155), DevozazTools::GetLanguage(-41154), nullptr);
}

void LuckMachine::LBPlay() {
    // Counted before the checks, so refused presses are included.
    eng::Analytics::Event("getLB");
    if (!state) return;
    PlayerData* p = NetData::playerData.get();
    // The first failing check decides the message. This one must lead, because with no spins left
    // DrawSlot() does not renew LB_vip, LB_need and LB_cost.
    if (LB_last == 0) {
        DevozazTools::ShowHead(-10231, false);
        return;
    }
    if (state->LB_pay < LB_need) {
        DevozazTools::ShowHead(-41157, false);
        VIPPanel::ButtonOpen(false);
        return;
    }
    if (DevozazTools::GetRes(ResType::Money) < LB_cost) {
        DevozazTools::ShowHead(-20123, false, {DevozazTools::GetResLanguage(ResType::Money)});
        VIPPanel::ButtonOpen(false);
        return;
    }
    if ((p ? p->vip : 0) < LB_vip) {
        DevozazTools::ShowHead(-10019, false);
        return;
    }
    auto it = PayPanel::allMode.find(14);
    if (it == PayPanel::allMode.end()) {
        eng::Log::Warning("no slot machine event is running: the spin is not sent");
        return;
    }
    SendPackage pkg(PayPanel::CM_CLAIM);
    pkg.addInt(it->second);
    // LB_play is the number of spins already played and so the zero-based index of this one, the
    // same index DrawSlot() used to read its cost.
    pkg.addByte(state->LB_play);
    pkg.Send(ItemResult, eng::Handler(this, &LuckMachine::GetLBReward), true);
}

void LuckMachine::GetLBReward(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(ItemResult, eng::Handler(this, &LuckMachine::GetLBReward));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // LB_cost still belongs to this spin, as LB_play is raised only in GetLBRewardOver(). The
    // money goes once the answer is there, so an unanswered request costs nothing here.
    DevozazTools::ChangeRes(ResType::Money, -LB_cost, false);
    // Two bytes stand before the reward and are read only to get past them; otherwise
    // AnalysisAddDrop() would start at the wrong place.
    rp->getByte();
    rp->getByte();
    LBReward = std::make_shared<RewardData>();
    LBReward->AnalysisAddDrop(*rp);
    // The reels show only the money won. A reward without money turns them to zeros, though its
    // other goods are still shown at the end.
    const int32_t* won = LBReward->resultRes.Find(ResType::Money);
    const int32_t v = won ? *won : 0;
    for (size_t i = 0; i < LBRound.size(); ++i) {
        auto* scale = LBRound[i] ? LBRound[i]->GetComponent<eng::ui::TweenScale>() : nullptr;
        if (!scale) continue;
        scale->to = eng::Vec3(1, 1, ReelTarget(v, static_cast<int32_t>(i)));
        scale->ResetToBeginning();
        scale->PlayForward();
    }
    if (colliderMask) colliderMask->SetActive(true);
    isRound = true;
}

// Turns each reel's z scale into a strip position while a spin runs. The scale carries the tween's
// number and y takes its remainder by 1000, so the strip starts over every 1000. At the stop value
// 20500, y is -500 and the digit at local y 500 sits in the window.
void LuckMachine::RoundCheck() {
    if (!isRound) return;
    for (size_t i = 0; i < LBRound.size(); ++i) {
        eng::GameObject* reel = LBRound[i].Get();
        if (!reel) continue;
        const float z = reel->transform().localScale().z;
        eng::Vec3 pos = reel->transform().localPosition();
        pos.y = -(z - 1000.0f * std::trunc(z / 1000.0f));
        reel->transform().SetLocalPosition(pos);
        // Only the digits at the reel's window show; the strip's others are out of it.
        for (int d = 0; d < reel->ChildCount(); ++d) {
            eng::GameObject* digit = reel->GetChild(d);
            digit->SetActive(std::fabs(pos.y + digit->transform().localPosition().y) < 100.0f);
        }
        // The effect shows only in the middle of the run. Stop values lie between 20000 and 20900,
        // so it is off before a reel comes to rest.
        if (i < LBRoundEffect.size() && LBRoundEffect[i]) LBRoundEffect[i]->SetActive(z > 2000.0f && z < 18000.0f);
    }
}

void LuckMachine::GetLBRewardOver() {
    if (LBReward) MessageJumpPanel::ShowAward(LBReward, true);
    if (colliderMask) colliderMask->SetActive(false);
    // Raised here without waiting for new data, and before spinOver() is called, so that whatever
    // it runs already finds the next spin in state.
    if (state) ++state->LB_play;
    isRound = false;
    spinOver({});
}

} // namespace Devozaz
