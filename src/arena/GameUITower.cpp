#include "src/arena/GameUITower.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/GameData.h"
#include "src/app/NotBuilt.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest drop block: its three empty counts.
constexpr int32_t DropBytes = 3;

struct TowerState {
    uint8_t resets = 0;
    int16_t boxFloor = 0;
    int16_t floor = 0;
    int16_t best = 0;
    bool sweeping = false;
    int32_t elapsed = 0;
    std::vector<std::shared_ptr<RewardData>> rewards;
};

std::optional<TowerState> ReadState(ReceiveParse& rp, std::string& error) {
    TowerState s;
    try {
        s.resets = rp.getByte();
        s.boxFloor = rp.getShort();
        s.floor = rp.getShort();
        s.best = rp.getShort();
        s.sweeping = rp.getByte() == 1;
        if (s.sweeping) {
            s.elapsed = rp.getInt();
            const int16_t n = rp.getShort();
            const int32_t count = n > 0 ? rp.CheckCount(n, DropBytes) : 0;
            for (int32_t k = 0; k < count; ++k) {
                auto reward = std::make_shared<RewardData>();
                reward->AnalysisNewDrop(rp);
                s.rewards.push_back(std::move(reward));
            }
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the state was cut short.
    if (rp.ReadPastBody()) {
        error = "the state runs past the body";
        return std::nullopt;
    }
    return s;
}

// Seconds the sweep spends on floors from+1 to to.
int64_t SweepSeconds(int32_t from, int32_t to) {
    int64_t sum = 0;
    for (int32_t f = from + 1; f <= to; ++f)
        if (std::optional<std::string_view> t = XmlManager::GetValue(XmlType::trialTowerTemplate, f, "sweepTime", true))
            sum += TableRead::TryInt(*t).value_or(0);
    return sum;
}

} // namespace

void GameUITower::GetInfo(int32_t id) {
    SendPackage p(static_cast<int16_t>(id));
    p.Send(SM_TOWER_INFO, eng::Handler(&GameUITower::Net22400_CallBack), true);
}

void GameUITower::Net22400_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_TOWER_INFO, eng::Handler(&GameUITower::Net22400_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    std::string error;
    std::optional<TowerState> s = ReadState(*rp, error);
    if (!s) {
        eng::Log::Error("tower state refused, the tower is as it was: " + error);
        return;
    }
    player->towerNum = s->resets;
    player->towerRewardPass = s->boxFloor;
    player->towerMaxLine = s->best;
    player->towerIsAuto = s->sweeping;
    if (s->sweeping) {
        player->towerCurLine = 0;
        player->towerStartLine = s->floor;
        const int64_t left = SweepSeconds(s->floor, s->best) - s->elapsed;
        player->towerTime = std::chrono::system_clock::now() + std::chrono::seconds(left);
        player->towerItemList = std::move(s->rewards);
    } else {
        player->towerCurLine = s->floor;
        player->towerStartLine = 0;
    }
    // At login only the state is stored.
    if (GameData::gameState == GameState::Login || GameData::gameState == GameState::Load) return;
    Init();
}

// The window is never shown while a stand-in: it has nothing to rebuild, and reads the state
// afresh when it opens.
void GameUITower::Init() {}

void GameUITower::ButtonOpen() { NotBuilt("GameUITower.ButtonOpen"); }

} // namespace Devozaz
