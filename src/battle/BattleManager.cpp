/*
 * Applies hit point and power changes to fighters, decides whether a fighter may act, and loads
 * the tuning numbers those rules use. Init subscribes to the table-load event, and the handler
 * fills the shared BattleData tuning, so power limits and kill power are only read from the table
 * after that event. A power gain that reaches the maximum can lead on to a forced or queued big
 * skill, which sets power back to 0. The rules read the shared battleData, boss and nowFlowInfo,
 * and a replay takes its outcomes from the record instead of computing them.
 */
#include "src/battle/BattleManager.h"

#include "src/app/GameControl.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/BuffControl.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle/ValueToolBattle.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Devozaz {
namespace {

bool Has(const FighterData& fd, BuffType t) {
    return std::find(fd.buffTypes.begin(), fd.buffTypes.end(), t) != fd.buffTypes.end();
}

bool IsBossKind(BattleType t) {
    return t == BattleType::Boss || t == BattleType::TreasureBoss || t == BattleType::GuildBoss;
}

// The event's arguments are made only when someone listens: a headless battle has nobody.
template <class Args>
void RaisePower(BattleManager& bm, FighterData* fd, Args&& args) {
    // The trace is written whether or not anyone listens, so a headless battle still records its
    // power changes.
    if (BattleTrace::On())
        BattleTrace::Record(trace::Power{fd->fid, fd->power});
    if (bm.HasEvent(BattleManager::EVENT_POWERCHANGE))
        bm.DoEvent(BattleManager::EVENT_POWERCHANGE, args());
}

} // namespace

void BattleManager::Init() {
    buffControl = std::make_shared<BuffControl>();
    if (XmlManager* tables = XmlManager::instance())
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &BattleManager::InitData));
}

void BattleManager::InitData(const eng::Objs&) {
    // Unsubscribing comes before the reads because ReadTuning can throw; done afterwards, a bad
    // row would leave the handler subscribed.
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &BattleManager::InitData));
    ReadTuning();
    InitHelpHeros();
}

// Values are stored as they are read, not after the whole row has passed. A row "100,30,500" sets
// the first three, with 500 becoming an end ratio of 0.05, then throws "value 4 is missing" and
// leaves the last two as they were.
void BattleManager::ReadTuning() {
    constexpr int32_t kRow = 51;
    auto cell = XmlManager::GetValue(XmlType::constantTemplate, kRow, "value", true);
    if (!cell)
        throw TableDataError(TableRead::ContextOf(XmlType::constantTemplate, kRow, "value") + ": missing");
    std::vector<std::string_view> v = TableRead::Split(*cell, ',');
    auto fail = [&](size_t i) -> TableDataError {
        return TableDataError(TableRead::ContextOf(XmlType::constantTemplate, kRow, "value") + ": value " +
                              std::to_string(i + 1) + (i < v.size() ? " is not a number" : " is missing") +
                              "; the battle tuning keeps its later values");
    };
    auto whole = [&](size_t i) {
        std::optional<int32_t> n = i < v.size() ? TableRead::TryInt(v[i]) : std::nullopt;
        if (!n)
            throw fail(i);
        return *n;
    };
    BattleData::BattleMaxPower = static_cast<float>(whole(0));
    BattleData::BattleMaxTurn = whole(1);
    std::optional<float> endHp = v.size() > 2 ? TableRead::TryFloat(v[2]) : std::nullopt;
    if (!endHp)
        throw fail(2);
    BattleData::BattleEndHp = *endHp * 0.0001f;
    BattleData::BattleEndPower = whole(3);
    BattleData::BattleKillPower = whole(4);
}

bool BattleManager::CanBig(FighterData* fd) {
    // ControlMe comes last because it can clear the fighter's pending skills; a fighter short of
    // full power is turned away before that happens.
    return fd && fd->power >= BattleData::BattleMaxPower && !ControlMe(FlowType::Big, fd);
}

bool BattleManager::ControlMe(FlowType ftype, FighterData* fd) {
    if (!fd)
        return false;
    // Must stay ahead of the replay test: isOnline is also true for Show, which would otherwise be
    // decided by the record's isDo.
    if (battleData && battleData->battleType == BattleType::Show)
        return false;
    if (isOnline())
        return !nowFlowInfo.isDo; // the record says who was stopped
    const bool blocked = Has(*fd, BuffType::Frozen) || Has(*fd, BuffType::Stun) || Has(*fd, BuffType::Stone) ||
                         (ftype == FlowType::Big && Has(*fd, BuffType::Silence));
    if (blocked) {
        fd->fourceTriggleSkill.reset();
        fd->fourceBigSkill = false;
    }
    return blocked;
}

void BattleManager::AddHurt(FighterData* fd, bool isHit, bool isCrit, bool isWithstand, bool isIgnoreDefense,
                            float value) {
    if (!fd)
        return;
    const bool isBoss = boss && boss.get() == fd;
    // Boss damage is totalled from the raw value, before the shield and the clamp, so absorbed
    // damage and overkill count too. Value is negative here, so subtracting it raises the total.
    if (battleData && IsBossKind(battleData->battleType) && isBoss && value < 0)
        battleData->totalHurt -= static_cast<int32_t>(value);
    // The fraction is dropped toward zero, so a value of -0.5 triggers no talk and costs no
    // shield, yet the hurt event below still carries it.
    auto a = static_cast<int32_t>(value);
    if (a < 0) {
        TriggleTalk(TalkIF::Hit, fd);
        const auto s = static_cast<int32_t>(ValueToolBattle::GetFighterAttr(*fd, AttributeType::shield));
        if (s >= 1) {
            // The shield's added part loses what the shield absorbed and never goes below 0:
            // a shield left negative would eat the next shield buff.
            const int32_t absorbed = std::min(s, -a);
            // With a shield of 30 and damage of 50, a goes from -50 to -20 and 30 is absorbed.
            // With a shield of 80, a would become +30; the min below brings it to 0 so that a
            // surplus shield never heals.
            a += s;
            const float left = fd->attrAdd.Get(AttributeType::shield) - static_cast<float>(absorbed);
            fd->attrAdd.Set(AttributeType::shield, std::max(left, 0.0f));
            a = std::min(a, 0);
        }
    }
    // A replay takes the hit points the record gives after the flow.
    std::optional<int32_t> recorded;
    if (isOnline() && nowFlowInfo.lastHp)
        if (auto it = nowFlowInfo.lastHp->find(fd->fid); it != nowFlowInfo.lastHp->end())
            recorded = it->second;
    fd->hp = recorded ? static_cast<float>(*recorded) : std::clamp(fd->hp + static_cast<float>(a), 0.0f, fd->hpMax);
    if (BattleTrace::On())
        BattleTrace::Record(trace::Hp{fd->fid, value, fd->hp, isHit, isCrit, isWithstand, isIgnoreDefense});
    if (HasEvent(EVENT_HURT))
        DoEvent(EVENT_HURT, {fd, isHit, isCrit, isWithstand, isIgnoreDefense, value});
    if (isBoss)
        DoEvent(EVENT_BOSSINFO, {});
}

// The mode picks the amount and the shape of the event. Modes 2 and 3 report the amount asked for,
// not the amount gained: at a maximum of 100, power 90 plus 30 stops at 100 while the event says
// 30.
void BattleManager::PowerChange(FighterData* fd, uint8_t mode, int32_t value) {
    if (!fd || fd->type == FighterType::Normal)
        return;
    const float max = BattleData::BattleMaxPower;
    switch (mode) {
    case 3:
        fd->power = std::clamp(fd->power + static_cast<float>(value), 0.0f, max);
        RaisePower(*this, fd, [&] { return eng::Objs{fd, value}; });
        break;
    case 2:
        fd->power = std::clamp(fd->power + static_cast<float>(BattleData::BattleKillPower), 0.0f, max);
        RaisePower(*this, fd, [&] { return eng::Objs{fd, BattleData::BattleKillPower}; });
        break;
    case 1:
        fd->power = std::clamp(fd->power + ValueToolBattle::GetFighterAttr(*fd, AttributeType::power), 0.0f, max);
        RaisePower(*this, fd, [&] { return eng::Objs{fd}; });
        break;
    default:
        fd->power = 0;
        RaisePower(*this, fd, [&] { return eng::Objs{fd}; });
        break;
    }
    // The exact float comparison works because clamp returns max itself once the limit is reached.
    // The boss gets a forced big skill flag instead of a place in bigFighters.
    if (boss && boss.get() == fd && fd->power == max) {
        fd->power = 0;
        fd->fourceBigSkill = true;
        TriggleTalk(TalkIF::BigReady, fd);
        return;
    }
    if (!fd->we && fd->type == FighterType::Hero && fd->power == max)
        AddBig(fd->weak_from_this().lock());
}

void BattleManager::AddAction(const Fighter& fd) { acters.push_back(fd); }

void BattleManager::ColorChange(FighterData* fd, eng::Color color, float width) {
    eng::Renderer* r = fd && fd->body ? fd->body->GetComponentInChildren<eng::Renderer>(true) : nullptr;
    eng::Material* m = r ? r->material() : nullptr;
    if (!m)
        return;
    // A material can only have come from a non-null fd, so the rim fields below need no further
    // check.
    if (width != 0) {
        m->SetColor("_RimColor", color);
        m->SetFloat("_RimPower", width);
    } else {
        m->SetColor("_RimColor", fd->rimcNow);
        m->SetFloat("_RimPower", fd->rimw);
    }
}

void BattleManager::AddBig(const Fighter& fd) {
    if (!fd || !fd->bigSkillData)
        return;
    bigFighters.push_back(fd);
    // Re-enters PowerChange with mode 0; power is then 0, so the full-power branch that may have
    // led here is not taken again.
    PowerChange(fd.get(), 0, 0);
    if (fd->powerEffect)
        fd->powerEffect->SetActive(true);
}

void BattleManager::ClearMod() {
    if (!battleData)
        return;
    // The models themselves belong to the pool and the scene being left; only the fighters'
    // handles to them go, so nothing of the old scene is kept alive through a fighter.
    for (Fighters* side : {&battleData->hero, &battleData->enemy})
        for (const Fighter& f : *side)
            if (f)
                f->mod = {};
}


} // namespace Devozaz
