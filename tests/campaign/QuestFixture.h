#pragma once
// A logged-in player with quests built from a quest table of the test's own, and the quest engine
// of the run, against the sandbox's game server on loopback.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Analytics.h"
#include "src/app/TimeManager.h"
#include "src/campaign/GameUIEveryEvent.h"
#include "src/campaign/QuestControl.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/VIPPanel.h"
#include "tests/net/NetFixture.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {

using Columns = std::vector<std::pair<std::string, std::string>>;

class QuestTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        if (HasFatalFailure())
            return;
        player = std::make_shared<PlayerData>();
        player->level = 10;
        NetData::playerData = player;
        ASSERT_NE(::testsupport::MakeAwardPopup(driver), nullptr);
        eng::Analytics::Clear();
        ASSERT_NE(QuestControl::Get(), nullptr);
    }

    // Replaces the quest table: id, type, finish type, args and further columns.
    struct Row {
        int32_t id;
        int32_t type;
        QuestionFinishType finish;
        std::string args;
        Columns more = {};
    };
    static void Quests(const std::vector<Row>& rows) {
        std::vector<std::pair<int32_t, Columns>> table;
        for (const Row& r : rows) {
            Columns c{{"type", std::to_string(r.type)},
                      {"condition_task", std::to_string(static_cast<int32_t>(r.finish))},
                      {"args", r.args}, {"branch", "0"}, {"npcID", "0"}, {"talkID", "0"}, {"dropBagId", "0"}};
            for (const auto& [k, v] : r.more) {
                auto same = std::find_if(c.begin(), c.end(), [&](const auto& e) { return e.first == k; });
                if (same != c.end())
                    same->second = v;
                else
                    c.emplace_back(k, v);
            }
            table.emplace_back(r.id, std::move(c));
        }
        LoadTable(XmlType::questTemplate, table);
    }
    // The player takes quest id in a state with a count.
    std::shared_ptr<QuestionData> Hold(int32_t id, int32_t state = 0, int32_t count = 0) {
        auto q = std::make_shared<QuestionData>(id);
        q->state = state;
        q->curNum = count;
        player->questionList.Set(id, q);
        return q;
    }

public:
    // The player's owned heroes, bag items and pets, for the rules' fixtures.
    std::shared_ptr<HeroData> Hero(int32_t rid, int32_t star = 1, int32_t level = 1,
                                   QualityType quality = QualityType::White, int32_t power = 0) {
        auto h = std::make_shared<HeroData>(rid, level, static_cast<uint8_t>(star), 0, uint8_t{0});
        h->have = true;
        h->quality = quality;
        h->fightNum = power;
        player->heroList.Set(rid, h);
        return h;
    }
    std::shared_ptr<ItemData> Item(int32_t id, int32_t rid, ItemType type, QualityType quality = QualityType::White,
                                   int32_t wearer = 0) {
        auto item = std::make_shared<ItemData>(id, rid, 1);
        item->type = type;
        item->quality = quality;
        item->heroTempID = wearer;
        player->backItemList.Set(id, item);
        player->itemList.push_back(id);
        return item;
    }
    std::shared_ptr<PetData> Pet(int32_t rid, int32_t level, int32_t star, QualityType quality) {
        auto pet = std::make_shared<PetData>(rid, level, star, quality);
        player->petList.Set(rid, pet);
        return pet;
    }

protected:
    // The bodies of the frames of one id the server received, as hex.
    std::vector<std::string> Bodies(int16_t id) {
        std::vector<std::string> out;
        for (const auto& f : ServerFrames(id))
            out.push_back(sandbox::ToHex(f.Body()));
        return out;
    }
    bool UntilFrames(int16_t id, size_t n) {
        return StepUntil([&] { return ServerFrames(id).size() >= n; });
    }
    // True once everything the client sent so far has reached the server: a marker frame sent
    // now arrives after all of it.
    bool SentAll() {
        constexpr int16_t Marker = 32100;
        const size_t before = ServerFrames(Marker).size();
        SendPackage(Marker).Send();
        return StepUntil([&] { return ServerFrames(Marker).size() > before; });
    }
    // Lets replies in flight arrive and be handled.
    void Settle() {
        EXPECT_TRUE(StepUntil([&] { return net->waitPool().empty(); }));
        driver.Step();
    }

    std::shared_ptr<PlayerData> player;
};

// 23200: n, then id, state and, in state 0, a count.
struct Entry {
    int32_t id;
    int state;
    int count = 0;
};
inline json StateReply(const std::vector<Entry>& entries) {
    json fields = json::array({F("short", static_cast<int>(entries.size()))});
    for (const Entry& e : entries) {
        fields.push_back(F("int", e.id));
        fields.push_back(F("byte", e.state));
        if (e.state == 0)
            fields.push_back(F("short", e.count));
    }
    return Frame(QuestControl::SM_QUEST_STATE, fields);
}
// 23201: the quest id and a drop block of one resource.
inline json RewardReply(int32_t id, int resType, int amount) {
    return Frame(QuestControl::SM_QUEST_REWARD,
                 json::array({F("int", id), F("byte", 1), F("byte", resType), F("int", amount), F("byte", 0), F("byte", 0)}));
}
// The refusal of a request whose reply is id.
inline json Refusal(int reply) { return Frame(20000, json::array({F("short", -1), F("short", reply)})); }

} // namespace Devozaz::test
