/*
 * Turns two server pushes into client state. The seat push is decoded into a local list, which
 * replaces the kept one before the UI is told; the time push sets the clock offsets and the
 * server's open day. InitNetWork has to run first, since it ties each message to its handler.
 */
#include "src/data/BoilingDataManager.h"

#include <algorithm>
#include <string>

#include "src/app/Debuger.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/data/HolderNetwork.h"
#include "src/data/UserDataManager.h"

namespace Devozaz {
namespace {

// One seat on the wire is an id byte and two ints: 1 + 4 + 4 = 9.
constexpr int32_t SeatBytes = 9;

} // namespace

void BoilingDataManager::InitNetWork() {
    holder::Register(SM_BOILING_INIT, this, &BoilingDataManager::InitBoilingWineData);
    holder::Register(SM_BOILING_TIME_SYN, this, &BoilingDataManager::InitTimeSyn);
}

void BoilingDataManager::InitBoilingWineData(const eng::Objs&) {
    // Stays false unless the callback reaches its end, so the event below is raised only after the
    // list was replaced.
    bool read = false;
    holder::WithReceive(SM_BOILING_INIT, [&](ReceiveParse& rp) {
        // Read whole before the list is replaced, so a broken message leaves the last seats.
        std::vector<BoilingWineData> seats;
        ChangeBoilingWineData(rp, seats);
        mBoilingWineDataList = std::move(seats);
        read = true;
    });
    if (read)
        if (UIManager* ui = UIManager::instance()) ui->DoEvent(UIManager::MessageInfo::BoilingStateChanged);
}

void BoilingDataManager::ChangeBoilingWineData(ReceiveParse& rp, std::vector<BoilingWineData>& list) {
    const int32_t n = rp.CheckCount(rp.getByte(), SeatBytes);
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t seatId = rp.getByte();
        // An id repeated in the message overwrites its earlier entry: ids 3, 5, 3 give two seats,
        // with seat 3 holding the later values.
        auto seat = std::find_if(list.begin(), list.end(), [&](const BoilingWineData& s) { return s.seatId == seatId; });
        if (seat == list.end()) {
            list.push_back({seatId, 0, 0});
            seat = list.end() - 1;
        }
        seat->heroTemplateId = rp.getInt();
        seat->time = rp.getInt();
    }
}

void BoilingDataManager::InitTimeSyn(const eng::Objs&) {
    holder::WithReceive(SM_BOILING_TIME_SYN, [](ReceiveParse& rp) {
        // All three are read before one is applied, so a failed read changes nothing.
        const int32_t serverTime = rp.getInt();
        const int32_t secondTime = rp.getInt();
        const int32_t openDay = rp.getInt();
        TimeManager::SetGapTime(serverTime);
        TimeManager::SetGapTimeNotJump(secondTime);
        UserDataManager::Instance().mServerDataManager->tOpenDay = openDay;
        Debuger::LogError("openDay = " + std::to_string(openDay));
    });
}

} // namespace Devozaz
