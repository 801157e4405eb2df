/*
 * Settles the poison on the targets in one pass over their buff lists. Init only stores the
 * targets and the handler, so it has to run before Start triggers CreateEffect, which calls that
 * handler once, at the end.
 */
#include "src/battle_view/minigames/SmallGameBase.h"

#include "src/app/InstanceManager.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BuffControl.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/util/Text.h"

#include <string>

namespace Devozaz {

void PoisonGame::Init(std::vector<std::shared_ptr<FighterData>> tg, endHandler e) {
    end = std::move(e);
    targets = std::move(tg);
}

void PoisonGame::CreateEffect() {
    std::vector<float> totals;
    InstanceManager* effects = InstanceManager::instance();
    BuffControl* buffs = BattleManager::buffControl.get();
    for (const std::shared_ptr<FighterData>& t : targets) {
        // Pushed before the null check to keep totals in step with targets: {A, null, B} reports
        // three values, the middle one 0.
        totals.push_back(0);
        if (!t)
            continue;
        if (eng::GameObject* frame = t->frame.Get(); frame && effects)
            effects->CreateLimit(std::string(BattleManager::useEffect[3]), frame->transform().position(),
                                 frame->transform().eulerAngles(), 2);
        // The index moves only past buffs that stay; after a removal the next buff has slid into
        // slot i.
        for (size_t i = 0; i < t->buffList.size();) {
            const std::shared_ptr<BuffData> b = t->buffList[i];
            if (!b || b->type != BuffType::Poison) {
                ++i;
                continue;
            }
            // Two poisons of value 30 for 2 turns and 10 for 3 add up to 90.
            totals.back() += b->value * static_cast<float>(b->cd);
            const size_t before = t->buffList.size();
            if (buffs)
                buffs->DelBuff(t.get(), b);
            if (t->buffList.size() == before)
                t->buffList.erase(t->buffList.begin() + static_cast<std::ptrdiff_t>(i)); // never settled twice
        }
    }
    std::string told;
    for (float v : totals)
        told += (told.empty() ? "" : ",") + eng::FormatFloat(v, eng::FloatStyle::General);
    eng::Log::Info("poison settled: " + told);
    end({SkillTriggerType::Poison, totals});
}

} // namespace Devozaz
