#pragma once
// A fresh data model for each test: an empty table store that the test fills row by row, no
// logged-in player until the test makes one, the data model's outward calls recorded instead of
// run, and language texts that name their id ("L-40461").
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/app/Services.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataServices.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "tests/support/ResetClient.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {

// A frame as the server sends it, built with the client's own writer, read back by the reader.
class Body {
public:
    explicit Body(int16_t id = 1) : pkg(id) {}
    Body& Byte(uint8_t v) { pkg.addByte(v); return *this; }
    Body& Short(int16_t v) { pkg.addShort(v); return *this; }
    Body& Int(int32_t v) { pkg.addInt(v); return *this; }
    Body& Long(int64_t v) { pkg.addLong(v); return *this; }
    Body& Str(const std::string& v) { pkg.addString(v); return *this; }
    Body& Raw(std::initializer_list<uint8_t> bytes) {
        pkg.send.insert(pkg.send.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::shared_ptr<ReceiveParse> Parse() {
        std::vector<uint8_t> frame = pkg.ToBytes();
        return ReceiveParse::FromFrame(frame);
    }

private:
    SendPackage pkg;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        Services().getLanguage = [](int32_t id, const std::vector<std::string>&) { return "L" + std::to_string(id); };
        DataHooks().uiDoEvent = [this](int32_t id, const eng::Objs& objs) { uiEvents.emplace_back(id, objs); };
        DataHooks().setQuest = [this](QuestionFinishType t, const eng::Objs& args) {
            quests.push_back(static_cast<int32_t>(t));
            questArgs.push_back(args);
        };
    }

    void TearDown() override { testsupport::ResetClient(); }

    std::shared_ptr<PlayerData> NewPlayer() {
        auto p = std::make_shared<PlayerData>();
        NetData::playerData = p;
        return p;
    }

    // Ids of the window events raised, in order.
    std::vector<int32_t> EventIds() const {
        std::vector<int32_t> ids;
        for (const auto& e : uiEvents)
            ids.push_back(e.first);
        return ids;
    }
    size_t CountEvent(int32_t id) const {
        size_t n = 0;
        for (const auto& e : uiEvents)
            n += e.first == id ? 1 : 0;
        return n;
    }
    size_t CountQuest(QuestionFinishType t) const {
        size_t n = 0;
        for (int32_t q : quests)
            n += q == static_cast<int32_t>(t) ? 1 : 0;
        return n;
    }
    // The texts of the floating tips shown.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        for (const auto& [id, objs] : uiEvents)
            if (id == UIEvent::HeadInfo && !objs.empty())
                out.push_back(std::any_cast<std::string>(objs[0]));
        return out;
    }

    std::vector<std::pair<int32_t, eng::Objs>> uiEvents;
    std::vector<int32_t> quests;
    std::vector<eng::Objs> questArgs;
};

} // namespace Devozaz::test
