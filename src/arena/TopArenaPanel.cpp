#include "src/arena/TopArenaPanel.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest opponent (empty name, one hero) and of one hero; of one knock-out pair
// (empty names).
constexpr int32_t OpponentBytes = 4 + 2 + 4 + 1 + 8;
constexpr int32_t HeroBytes = 4 + 2 + 1 + 1;
constexpr int32_t FighterBytes = 4 + 2 + 4 + 4 + 2 + 1 + 1 + 4 + 2;
constexpr int32_t PairBytes = 2 * FighterBytes + 1 + 1;

struct ArenaState {
    int32_t state = 0;
    int32_t fightNum = 0;
    int32_t weedState = 0;
    bool join = false;
    int32_t pairs = 0;
    int32_t bets = 0;
};

void SkipFighter(ReceiveParse& rp) {
    rp.getInt();
    rp.getStringView();
    rp.getInt();
    rp.getInt();
    rp.getShort();
    rp.getByte();
    rp.getByte();
    rp.getInt();
    rp.getShort();
}

// The whole body is read, what the window would show included, so that a reply cut short is told.
std::optional<ArenaState> ReadState(ReceiveParse& rp, std::string& error) {
    ArenaState s;
    try {
        s.state = rp.getByte();
        if (s.state == 1) {
            rp.getByte();  // shown count
            rp.getShort(); // rank
            rp.getInt();   // points
            rp.getInt();   // highest points
            s.fightNum = rp.getByte();
            rp.getByte(); // challenges bought
            rp.getByte(); // milestones claimed
            const int32_t opponents = rp.CheckCount(rp.getByte(), OpponentBytes);
            for (int32_t k = 0; k < opponents; ++k) {
                rp.getInt();
                rp.getStringView();
                rp.getInt();
                const int32_t heroes = rp.CheckCount(rp.getByte(), HeroBytes);
                for (int32_t h = 0; h < heroes; ++h) {
                    rp.getInt();
                    rp.getShort();
                    rp.getByte();
                    rp.getByte();
                }
            }
        } else if (s.state == 2) {
            s.weedState = rp.getByte();
            s.join = rp.getByte() == 1;
            rp.getInt(); // seconds left in the phase
            s.pairs = rp.CheckCount(rp.getByte(), PairBytes);
            for (int32_t k = 0; k < s.pairs; ++k) {
                SkipFighter(rp);
                SkipFighter(rp);
                if (rp.getByte() != 0) ++s.bets;
                rp.getByte(); // result
            }
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the reply was cut short.
    if (rp.ReadPastBody()) {
        error = "the state runs past the body";
        return std::nullopt;
    }
    return s;
}

} // namespace

void TopArenaPanel::AskInfo(int32_t open) {
    iOpen = open != 0;
    SendPackage p(CM_RANKGAME_INFO);
    p.Send(SM_RANKGAME_INFO, eng::Handler(&TopArenaPanel::RefreshInfo), true);
}

void TopArenaPanel::RefreshInfo(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_RANKGAME_INFO, eng::Handler(&TopArenaPanel::RefreshInfo));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    std::string error;
    std::optional<ArenaState> s = ReadState(*rp, error);
    if (!s) {
        eng::Log::Error("top arena state refused, the arena is as it was: " + error);
        return;
    }
    nowState = s->state;
    if (nowState == 1) {
        fightNum = s->fightNum;
    } else if (nowState == 2) {
        weedState = s->weedState;
        isJoin = s->join;
        allTeamCount = s->pairs;
        voteNum = static_cast<float>(s->bets);
    }
    if (nowState == 0) {
        if (iOpen) DevozazTools::ShowHead(-20036, false);
    } else if (iOpen) {
        NotBuilt("TopArenaPanel.RefreshInfo");
    }
    GameUIMain::EventShowCheck();
}

void TopArenaPanel::ButtonOpen() { NotBuilt("TopArenaPanel.ButtonOpen"); }

} // namespace Devozaz
