/*
 * Decodes the hall of fame push into the kept list and the daily count. InitNetWork registers
 * Init, which passes the message body to Read; Read works in locals and assigns both members after
 * the last value has been read, so they change together.
 */
#include "src/data/CelebrithDataManager.h"

#include <string>

#include "src/app/Debuger.h"
#include "src/data/HolderNetwork.h"

namespace Devozaz {
namespace {

// The smallest entry: id, nine ints, an empty name and the two goods counts.
constexpr int32_t EntryBytes = 8 + 4 * 8 + 2 + 4 + 4;

} // namespace

void CelebrithDataManager::InitNetWork() { holder::Register(SM_CELEBRITH_INFO, this, &CelebrithDataManager::Init); }

void CelebrithDataManager::Init(const eng::Objs&) {
    holder::WithReceive(SM_CELEBRITH_INFO, [this](ReceiveParse& rp) { Read(rp); });
}

void CelebrithDataManager::Read(ReceiveParse& rp) {
    // A count of 0 or less skips the entries but not the daily count behind them, and the kept
    // list becomes empty.
    const int32_t n = rp.getInt();
    Debuger::LogError("cnt = " + std::to_string(n));
    // Read whole before anything is replaced, so a broken message leaves the last hall.
    std::vector<Celebrith> list;
    if (n > 0) {
        list.reserve(static_cast<size_t>(rp.CheckCount(n, EntryBytes)));
        for (int32_t i = 0; i < n; ++i) {
            Celebrith c;
            c.id = rp.getLong();
            c.userId = rp.getInt();
            c.name = rp.getString();
            c.serverId = rp.getInt();
            c.likeNum = rp.getInt();
            c.battleEffect = rp.getInt();
            c.headImg = rp.getInt();
            c.celebrithNum = rp.getInt();
            c.dailyLikeNum = rp.getInt();
            c.dailyCelebrithNum = rp.getInt();
            // Both lists share one layout, an int count and then that many ints; the current goods
            // come first on the wire.
            for (std::vector<int32_t>* goods : {&c.mNowGoods, &c.mNextGoods}) {
                const int32_t k = rp.CheckCount(rp.getInt(), 4);
                goods->reserve(static_cast<size_t>(k));
                for (int32_t j = 0; j < k; ++j)
                    goods->push_back(rp.getInt());
            }
            for (int32_t g : c.mNextGoods)
                Debuger::LogError("nextGoods = " + std::to_string(g));
            list.push_back(std::move(c));
        }
    }
    // Sits behind the last entry, so it can be read only once all entries are consumed.
    const int32_t daily = rp.getInt();
    mCelebrithList = std::move(list);
    tDailyCeleNum = daily;
}

} // namespace Devozaz
