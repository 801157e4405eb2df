// The drop block of a reply (resources, items, heroes and fragments) read into a reward bundle,
// twice in a row as replies carrying two blocks do, then summed up as the reward window shows it.
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "src/data/RewardData.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

using namespace Devozaz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0; // a body is at most a 16-bit length; blocks are far smaller
    SendPackage frame(20008);
    frame.send.insert(frame.send.end(), data, data + size);
    std::shared_ptr<ReceiveParse> rp;
    try {
        rp = ReceiveParse::FromFrame(frame.ToBytes());
    } catch (const FrameReadError&) {
        return 0;
    }
    RewardData reward;
    try {
        reward.AnalysisNewDrop(*rp);
        reward.AnalysisAddDrop(*rp);
    } catch (const FrameReadError&) {
    }
    RewardData all;
    reward.AddToReward(all);
    (void)all.Count();
    (void)all.itemCount();
    return 0;
}
