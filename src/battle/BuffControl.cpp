/*
 * Keeps the buffs of a fighter from arrival to removal. AddBuff works on a fresh copy, enters it
 * in buffList and buffTypes and, for an Attr buff, raises attrAdd; DelBuff takes all of that back,
 * and the other methods remove buffs through it. RefreshBuff counts the turns down, while
 * TriggerBuff passes the per-turn values to the battle manager as hurts. Adding shows nothing by
 * itself: a visual appears at the next BuffShow, but leaves at once in DelBuff. The state lives in
 * the FighterData, so BuffControl itself holds only the stone material.
 */
#include "src/battle/BuffControl.h"

#include "src/app/AniManager.h"
#include "src/app/InstanceManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "src/battle/RecordPool.h"
#include "src/battle/ValueToolBattle.h"
#include "src/config/XmlType.h"
#include "src/data/TableRead.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Devozaz {
namespace {

using Node = eng::Ref<eng::GameObject>;

// Positions of the buff marks among the battle's shared effects.
constexpr size_t kStunEffect = 0, kFrozenEffect = 1, kPoisonEffect = 2, kSilenceEffect = 4, kGodEffect = 8,
                 kBurnEffect = 11;

bool Carries(const FighterData* fd, BuffType t) {
    return std::find(fd->buffTypes.begin(), fd->buffTypes.end(), t) != fd->buffTypes.end();
}

// The pooled effect under parent at a local position; none without the parent (no model) or
// without the effect's resource.
Node MakeEffect(size_t index, const Node& parent, eng::Vec3 at) {
    InstanceManager* pool = InstanceManager::instance();
    if (!parent || !pool)
        return {};
    Node e = pool->Create(std::string(BattleManager::useEffect[index]));
    if (!e)
        return {};
    e->SetParent(parent, false);
    // Set after the parenting, so that the offset counts from the new parent.
    e->transform().SetLocalPosition(at);
    return e;
}

// The handle is emptied even without a pool, so a second call for the same buff does nothing.
void GiveBack(BuffData& bd) {
    if (InstanceManager* pool = InstanceManager::instance(); pool && bd.effect)
        pool->DeCreate(bd.effect, 0);
    bd.effect = {};
}

// Fits a body-wide effect to the fighter: a radius of 2 gives a scale of 1.4 on each axis. An
// empty node, from an effect that could not be made, is passed over.
void ScaleByRadius(const Node& e, const FighterData* fd) {
    if (e) {
        const float s = fd->radius * 0.7f;
        e->transform().SetLocalScale({s, s, s});
    }
}

eng::Renderer* BodyRenderer(const FighterData* fd) {
    return fd->body ? fd->body->GetComponentInChildren<eng::Renderer>(true) : nullptr;
}

// The rim from the fighter's current rim colour.
void RimFromNow(FighterData* fd) {
    if (BattleManager* bm = BattleManager::instance())
        bm->ColorChange(fd, fd->rimcNow, 0);
}

void TraceBuff(const FighterData* td, const BuffData& b) {
    if (BattleTrace::On())
        BattleTrace::Record(trace::Buff{td->fid, b.id, b.type, b.maker ? b.maker->fid : 0, b.cdNow, b.markLayer});
}

} // namespace

// Each pass of the loop adds one buff. A completed mark sets cur to its result and goes round
// again, so the result meets the same immunity, God and stacking rules as a buff cast directly.
void BuffControl::AddBuff(FighterData* fd, FighterData* td, const BuffData& bd, int32_t) {
    BattleManager* bm = BattleManager::instance();
    // Ids this call has put on td, to cut a mark chain that loops. A chain is mostly one buff
    // long; the first few ids are kept in place.
    std::array<int32_t, 8> madeInPlace{};
    size_t madeCount = 0;
    std::vector<int32_t> madeMore;
    // Looks only at the slots filled so far; the unused ones hold 0 and would match an id of 0.
    const auto wasMade = [&](int32_t id) {
        const auto inPlace = madeInPlace.begin() + static_cast<std::ptrdiff_t>(std::min(madeCount, madeInPlace.size()));
        return std::find(madeInPlace.begin(), inPlace, id) != inPlace ||
               std::find(madeMore.begin(), madeMore.end(), id) != madeMore.end();
    };
    std::shared_ptr<BuffData> result;
    const BuffData* cur = &bd;
    while (true) {
        // Tested for each link of a chain: a mark may complete and be gone while the buff it turns
        // into is still refused here.
        if (std::find(td->buffImmunity.begin(), td->buffImmunity.end(), cur->type) != td->buffImmunity.end()) {
            if (bm)
                bm->AddHurt(td, true, false, false, false, 0);
            return;
        }
        if (cur->target == 0 && Carries(td, BuffType::God))
            return;
        if (cur->type == BuffType::God)
            ClearBuff(td, 0);
        auto copy = MakePooled<BuffData>(*cur, false);
        auto same = std::find_if(td->buffList.begin(), td->buffList.end(),
                                 [&](const std::shared_ptr<BuffData>& b) { return b->id == copy->id; });
        if (same != td->buffList.end()) {
            std::shared_ptr<BuffData> old = *same;
            // The copy starts at one layer and takes its count from the buff it replaces. With an
            // addMax of 2, add runs 0, 1, 2 and then stays at 2. The old buff must leave before
            // the copy is entered, so that its share of attrAdd is taken back at its own stack
            // count.
            copy->markLayer = old->markLayer + 1;
            copy->add = std::clamp(old->add + 1, 0, std::max(copy->addMax, 0));
            DelBuff(td, old);
        }
        // A buff on oneself gets one more countdown: with cd 2 it starts at 3 and leaves at the
        // third RefreshBuff, where one from another fighter leaves at the second.
        if (fd == td)
            copy->cdNow += 1;
        copy->maker = fd;
        if (td->buffList.capacity() == 0) {
            // A fighter seldom carries more than a few buffs: room for them at once.
            td->buffList.reserve(4);
            td->buffTypes.reserve(4);
        }
        td->buffList.push_back(copy);
        // One entry per buff, repeats included. DelBuff erases the first entry of a kind, so the
        // two lists agree in their counts but not in their positions; do not index one by the
        // other.
        td->buffTypes.push_back(copy->type);
        // A replay keeps the value its record gave the buff.
        if (!BattleManager::isOnline())
            copy->remainValue =
                (fd ? ValueToolBattle::GetFighterAttr(*fd, AttributeType::attack) : 0.0f) * copy->value / 10000.0f;
        if (madeCount < madeInPlace.size())
            madeInPlace[madeCount] = copy->id;
        else
            madeMore.push_back(copy->id);
        ++madeCount;
        TraceBuff(td, *copy);
        if (copy->type == BuffType::Mark) {
            // With a markLayerMax of 3, the first two applications end here at layers 1 and 2, and
            // the third goes on to the result. A maximum of 0 is never met, as layers start at 1.
            if (copy->markLayer != copy->markLayerMax)
                return;
            if (wasMade(copy->markBuff)) {
                eng::Log::Error(TableRead::ContextOf(XmlType::buffTemplate, copy->id, "markArg") +
                                ": the mark's result " + std::to_string(copy->markBuff) +
                                " leads back to a buff it already made; the mark stays");
                return;
            }
            // The local handle keeps the mark alive after it has left the list, since the result
            // is built from its fields.
            DelBuff(td, copy);
            result = MakePooled<BuffData>(*copy, true);
            cur = result.get();
            continue;
        }
        // The stacks count from 0, hence the + 1: a value of 100 at add 2 gives 300. DelBuff
        // subtracts the same product, so value and add must not change while the buff is carried.
        if (copy->type == BuffType::Attr)
            td->attrAdd[copy->attr] += copy->value * static_cast<float>(copy->add + 1);
        return;
    }
}

void BuffControl::DelBuff(FighterData* td, const std::shared_ptr<BuffData>& bd) {
    std::shared_ptr<BuffData> keep = bd; // the caller's handle may be the list's own entry
    if (keep->type == BuffType::Attr) {
        float& part = td->attrAdd[keep->attr];
        // A shield of 500 that hits have brought down to 200 would end at -300 here; the limit
        // below makes it 0. Other attributes may go below zero, as hostile buffs carry negative
        // values.
        part -= keep->value * static_cast<float>(keep->add + 1);
        // What hits took from a shield is gone already; its end takes no more than is left.
        if (keep->attr == AttributeType::shield)
            part = std::max(part, 0.0f);
    }
    ShowBuff(td, *keep, false);
    // Only one entry goes, so Carries still finds the kind while another buff of it remains.
    if (auto t = std::find(td->buffTypes.begin(), td->buffTypes.end(), keep->type); t != td->buffTypes.end())
        td->buffTypes.erase(t);
    if (auto b = std::find(td->buffList.begin(), td->buffList.end(), keep); b != td->buffList.end())
        td->buffList.erase(b);
    if (BattleTrace::On())
        BattleTrace::Record(trace::Unbuff{td->fid, keep->id});
    if (BattleManager* bm = BattleManager::instance())
        bm->PowerChange(td, 3, 0);
}

void BuffControl::ClearBuff(FighterData* fd, int32_t target) {
    // attrAdd is emptied as a whole here, so parts that did not come from a buff go too.
    if (target == 2) {
        while (!fd->buffList.empty())
            DelBuff(fd, fd->buffList.front());
        fd->buffList.clear();
        fd->attrAdd.clear();
        fd->buffTypes.clear();
        return;
    }
    // The index stays put after a removal, because the next buff has moved into its place.
    // Clearing target 0 from targets 0, 1, 0 removes at index 0, steps over the 1, and removes at
    // index 1.
    size_t i = 0;
    while (i < fd->buffList.size()) {
        if (fd->buffList[i]->target == target)
            DelBuff(fd, fd->buffList[i]);
        else
            ++i;
    }
}

void BuffControl::RefreshBuff(FighterData* fd) {
    if (fd->buffList.empty())
        return;
    size_t i = 0;
    while (i < fd->buffList.size()) {
        BuffData& b = *fd->buffList[i];
        b.cdNow -= 1;
        // DelBuff may free the buff, so b must not be used after it.
        if (b.cdNow < 1)
            DelBuff(fd, fd->buffList[i]);
        else
            ++i;
    }
    // Runs even when the last buff has just left: this is what sets the animator going again after
    // Frozen or Stone.
    BuffShow(fd);
}

void BuffControl::TriggerBuff(FighterData* fd) {
    if (fd->buffList.empty())
        return;
    BattleManager* bm = BattleManager::instance();
    // Walks a copy of the list, so changes to buffList during AddHurt cannot upset the loop. A
    // buff removed on the way still has its turn.
    const std::vector<std::shared_ptr<BuffData>> now = fd->buffList;
    for (const std::shared_ptr<BuffData>& b : now) {
        switch (b->type) {
        case BuffType::Poison:
        case BuffType::Burn:
            if (AniManager* am = AniManager::instance())
                am->BreakAct(fd->ani.Get(), Act::hurt);
            [[fallthrough]];
        case BuffType::Cure:
            // The amount was fixed when the buff was added: a maker's attack of 2000 and a value
            // of -1500 give -300. Later changes to the maker's attack do not alter it.
            if (bm)
                bm->AddHurt(fd, true, false, false, false, b->remainValue);
            break;
        default:
            break;
        }
    }
}

void BuffControl::BuffShow(FighterData* fd) {
    for (const std::shared_ptr<BuffData>& b : fd->buffList) {
        // isShow covers the buffs that have no effect object, either by kind or because the pool
        // gave none; without it they would be shown again at every call.
        if (!b->effect && !b->isShow) {
            ShowBuff(fd, *b, true);
            b->isShow = true;
        }
    }
    // Worked out anew from all the kinds carried, so the end of one Frozen buff does not free a
    // fighter that is still stoned.
    if (eng::Animator* ani = fd->ani.Get())
        ani->SetEnabled(!Carries(fd, BuffType::Frozen) && !Carries(fd, BuffType::Stone));
    if (BattleManager* bm = BattleManager::instance(); bm && bm->HasEvent(BattleManager::EVENT_BUFF))
        bm->DoEvent(BattleManager::EVENT_BUFF, {fd});
}

void BuffControl::ShowBuff(FighterData* td, BuffData& bd, bool b) {
    switch (bd.type) {
    case BuffType::Stun:
        Stun(td, bd, b);
        break;
    case BuffType::Frozen:
        Frozen(td, bd, b);
        break;
    case BuffType::Stone:
        Stone(td, bd, b);
        break;
    case BuffType::Burn:
        Burn(td, bd, b);
        break;
    case BuffType::Poison:
        Poison(td, bd, b);
        break;
    case BuffType::Silence:
        Silence(td, bd, b);
        break;
    case BuffType::God:
        God(td, bd, b);
        break;
    default:
        break;
    }
}

// The animator flag and the effect are separate: a fighter without an animator can still get the
// effect, and the other way round.
void BuffControl::Stun(FighterData* fd, BuffData& bd, bool change) {
    if (eng::Animator* ani = fd->ani.Get())
        ani->SetBool("stun", change);
    if (change)
        bd.effect = MakeEffect(kStunEffect, fd->lifePosition, {0, 0, 0});
    else
        GiveBack(bd);
}

// Places only the effect; the stilled pose comes from BuffShow.
void BuffControl::Frozen(FighterData* fd, BuffData& bd, bool change) {
    if (!change) {
        GiveBack(bd);
        return;
    }
    bd.effect = MakeEffect(kFrozenEffect, fd->frame, {0, 0, 0});
    ScaleByRadius(bd.effect, fd);
}

void BuffControl::God(FighterData* fd, BuffData& bd, bool change) {
    if (!change) {
        GiveBack(bd);
        return;
    }
    bd.effect = MakeEffect(kGodEffect, fd->frame, {0, 0, 0});
    ScaleByRadius(bd.effect, fd);
}

void BuffControl::Silence(FighterData* fd, BuffData& bd, bool change) {
    if (change)
        bd.effect = MakeEffect(kSilenceEffect, fd->lifePosition, {0.2f, -0.4f, 0});
    else
        GiveBack(bd);
}

void BuffControl::Stone(FighterData* fd, BuffData&, bool change) {
    eng::Renderer* r = BodyRenderer(fd);
    if (!r)
        return;
    if (change) {
        if (stone)
            r->extraMaterials.push_back(stone);
    } else if (!r->extraMaterials.empty()) {
        r->extraMaterials.pop_back();
    }
}

// rimcNow is set first because RimFromNow passes it on. The end of the buff goes back to the
// fighter's own rimc.
void BuffControl::Poison(FighterData* fd, BuffData& bd, bool change) {
    if (change) {
        bd.effect = MakeEffect(kPoisonEffect, fd->frame, {0, 0, 0});
        fd->rimcNow = eng::Color(0, 1, 0, 1);
        RimFromNow(fd);
    } else {
        fd->rimcNow = fd->rimc;
        RimFromNow(fd);
        GiveBack(bd);
    }
}

// Works as Poison does, with an orange rim in place of the green.
void BuffControl::Burn(FighterData* fd, BuffData& bd, bool change) {
    if (change) {
        bd.effect = MakeEffect(kBurnEffect, fd->frame, {0, 0, 0});
        fd->rimcNow = eng::Color(1, 0.5f, 0, 1);
        RimFromNow(fd);
    } else {
        fd->rimcNow = fd->rimc;
        RimFromNow(fd);
        GiveBack(bd);
    }
}

} // namespace Devozaz
