// A battle record read as the replay reads it: the first byte chooses the layout (even: the
// player-versus-player layout of 22104, odd: the team layout of 22053 against a stage's
// monsters), the rest is the record's body. Every refusal is a RecordError; nothing else escapes.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Log.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/FighterData.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

using namespace Devozaz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 8192) return 0; // a reply's body is far smaller than a 16-bit length
    const bool team = (data[0] & 1) != 0;
    SendPackage frame(team ? 22053 : 22104);
    frame.send.insert(frame.send.end(), data + 1, data + size);
    BattleData bd;
    bd.battleType = team ? BattleType::Multiplayer : BattleType::Arena;
    try {
        bd.saveReceive = ReceiveParse::FromFrame(frame.ToBytes());
    } catch (const FrameReadError&) {
        return 0;
    }
    if (team) // the stage's monsters stand before the record is read
        for (int32_t site = 1; site <= 3; ++site) {
            auto monster = std::make_shared<FighterData>();
            monster->site = site;
            monster->turn = 1;
            monster->fid = 100 + site;
            bd.AddFighter(monster);
        }
    try {
        BattleRecord record(bd);
        size_t flows = 0;
        for (const auto& turn : record.battleFlow)
            for (const BattleRecord::FlowInfo& f : turn)
                flows += f.target ? f.target->size() : 0;
        (void)flows;
    } catch (const RecordError&) {
    }
    return 0;
}
