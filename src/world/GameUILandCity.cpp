#include "src/world/GameUILandCity.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "src/app/NotBuilt.h"
#include "src/campaign/QuestControl.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// Kinds of a reward choice: a resource, nothing, a buff, stars.
enum Choice : uint8_t { Resource = 1, Nothing = 2, Buff = 3, Stars = 4 };
// Stars of a swept floor.
constexpr int32_t SweepStars = 3;

std::vector<std::pair<int32_t, std::any>> ReadChoices(ReceiveParse& rp) {
    std::vector<std::pair<int32_t, std::any>> choices;
    // The smallest choice is its kind byte alone.
    const int32_t n = rp.CheckCount(rp.getByte(), 1);
    for (int32_t k = 0; k < n; ++k) {
        const uint8_t kind = rp.getByte();
        std::any value;
        switch (kind) {
        case Resource: {
            auto reward = std::make_shared<RewardData>();
            const auto type = static_cast<ResType>(rp.getByte());
            reward->resultRes[type] = rp.getInt();
            value = std::move(reward);
            break;
        }
        case Nothing: value = int32_t{0}; break;
        case Buff: value = rp.getInt(); break;
        case Stars: value = static_cast<int32_t>(rp.getByte()); break;
        default: break;
        }
        choices.emplace_back(kind, std::move(value));
    }
    if (rp.ReadPastBody()) throw FrameReadError("the choices run past the body");
    return choices;
}

} // namespace

void GameUILandCity::ButtonOpen() { NotBuilt("GameUILandCity.ButtonOpen"); }

void GameUILandCity::Net28402_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_LAND_CITY_REWARD, eng::Handler(&GameUILandCity::Net28402_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    std::vector<std::pair<int32_t, std::any>> choices;
    try {
        choices = ReadChoices(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("land city reward choices refused, the run is as it was: ") + e.what());
        return;
    }
    const std::string level = "LandCity_" + std::to_string(player->landCityFloor) + "_3";
    eng::Analytics::LevelBegin(level);
    eng::Analytics::LevelCompleted(level);
    QuestControl::SetQuest(QuestionFinishType::LAND_CITY_COUNT);
    if (addLandCityStar) {
        player->landCityStar += SweepStars;
        addLandCityStar = false;
        QuestControl::SetQuest(QuestionFinishType::LAND_CITY_TARGET, {player->landCityFloor, SweepStars});
    }
    player->landCityState = 1;
    player->landCityChooseReward = std::move(choices);
    Init();
}

// The window is never shown while a stand-in: it has nothing to rebuild, and shows the run's
// state when it opens.
void GameUILandCity::Init() {}

} // namespace Devozaz
