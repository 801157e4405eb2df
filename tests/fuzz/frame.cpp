// The game connection's receive side: the bytes cut into frames in chunks of a size the input's
// first byte gives, every frame's body read field by field in an order the body itself gives, the
// way handlers read them, and an enter-world reply (20002) read into a player record under a live
// server clock.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/app/GameControl.h"
#include "src/app/TimeManager.h"
#include "src/data/PlayerData.h"
#include "src/net/FrameCutter.h"
#include "src/net/ReceiveParse.h"

using namespace Devozaz;

namespace {

constexpr int16_t SM_PLAYER_INFO = 20002;

void ReadEnterWorld(ReceiveParse& rp) {
    PlayerData player;
    try {
        player.SetData(rp);
    } catch (const FrameReadError&) {
    }
    if (TimeManager* clock = TimeManager::instance()) {
        (void)clock->nowTime();
        (void)TimeManager::DayOfYear(clock->serverTime());
        (void)clock->GetTimeHHMMSS(0);
    }
}

void ReadBody(ReceiveParse& rp) {
    try {
        for (int step = 0; step < 64 && rp.BodyRemaining() > 0; ++step) {
            switch (rp.getByte() % 8) {
            case 0: rp.getByte(); break;
            case 1: rp.getShort(); break;
            case 2: rp.getInt(); break;
            case 3: rp.getLong(); break;
            case 4: rp.getFloat(); break;
            case 5: rp.getString(); break;
            case 6: {
                // A list: its count checked against the body, then its elements.
                const int32_t n = rp.CheckCount(rp.getByte(), 4);
                for (int32_t i = 0; i < n; ++i) rp.getInt();
                break;
            }
            default: rp.CheckCount(rp.getInt(), 1 + rp.getByte() % 16); break;
            }
        }
    } catch (const FrameReadError&) {
    }
}

void Frame(std::shared_ptr<ReceiveParse> rp) {
    if (rp->protocolID == SM_PLAYER_INFO)
        ReadEnterWorld(*rp);
    else
        ReadBody(*rp);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    // The root object the managers live on, without the start-up road.
    eng::GameObject* root = eng::GameObject::Create("GameControl").Get();
    root->AddComponent<GameControl>()->StopRoutine("StartUp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t chunk = data[0] == 0 ? size : data[0];
    std::span<const uint8_t> bytes(data + 1, size - 1);
    FrameCutter cutter(Frame);
    while (!bytes.empty()) {
        const size_t n = std::min(chunk, bytes.size());
        if (!cutter.Feed(bytes.first(n))) break;
        bytes = bytes.subspan(n);
    }
    return 0;
}
