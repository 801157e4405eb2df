#pragma once
// A fresh data model for each test: an empty table store that the test fills row by row, no
// logged-in player until the test makes one, a root object with the window registry whose window
// events are logged, and language texts that name their id ("L-40461").
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/NotBuilt.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/Fwd.h"
#include "src/data/HeroData.h"
#include "src/data/UserDataManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/NewPlayer.h"
#include "tests/support/ResetClient.h"
#include "tests/support/TableWorld.h"
#include "tests/support/WindowEventLog.h"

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
        SetNamedLanguageTexts(FirstTextId, LastTextId);
        root = eng::GameObject::Create("GameControl");
        root->AddComponent<GameControl>()->StopRoutine("StartUp"); // only the managers are wanted
        ASSERT_NE(UIManager::instance(), nullptr);
        windowEvents.Listen(*UIManager::instance());
        Debuger::EnableLog = false; // the root object turns the game's logger on from the build configuration
    }

    // From here on the game's logger is on, and with it the quest engine's trace of each event.
    static void WatchQuests() { Debuger::EnableLog = true; }

    void TearDown() override {
        eng::Object::DestroyImmediate(root.Get());
        testsupport::ResetClient();
    }

    std::shared_ptr<PlayerData> NewPlayer() { return testsupport::NewPlayer(); }

    // Ids of the window events raised, in order.
    std::vector<int32_t> EventIds() const {
        std::vector<int32_t> ids;
        for (const auto& e : uiEvents)
            ids.push_back(e.id);
        return ids;
    }
    size_t CountEvent(int32_t id) const {
        size_t n = 0;
        for (const auto& e : uiEvents)
            n += e.id == id ? 1 : 0;
        return n;
    }
    // The quest events the quest engine was given, in order, and their values.
    std::vector<int32_t> Quests() const {
        std::vector<int32_t> kinds;
        for (const auto& [kind, values] : QuestEvents())
            kinds.push_back(kind);
        return kinds;
    }
    std::vector<std::vector<int32_t>> QuestArgs() const {
        std::vector<std::vector<int32_t>> args;
        for (const auto& [kind, values] : QuestEvents())
            args.push_back(values);
        return args;
    }
    void ClearQuests() { engineLog.Clear(); }
    size_t CountQuest(QuestionFinishType t) const {
        size_t n = 0;
        for (int32_t q : Quests())
            n += q == static_cast<int32_t>(t) ? 1 : 0;
        return n;
    }
    // The texts of the floating tips shown.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        for (const auto& [id, objs] : uiEvents)
            if (id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo) && !objs.empty())
                out.push_back(std::any_cast<std::string>(objs[0]));
        return out;
    }
    // The texts of the floating tips shown since the last call (the window events start again).
    std::vector<std::string> TakeTips() {
        std::vector<std::string> out = Tips();
        uiEvents.clear();
        return out;
    }

    eng::LogCapture engineLog;
    eng::Ref<eng::GameObject> root;
    WindowEventLog windowEvents;
    std::vector<WindowEventLog::Event>& uiEvents = windowEvents.events;

private:
    // "quest event 43 [5, 6]" lines of the game's logger.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> QuestEvents() const {
        std::vector<std::pair<int32_t, std::vector<int32_t>>> out;
        const std::string prefix = "quest event ";
        for (const eng::LogLine& line : engineLog.Lines()) {
            const size_t at = line.text.find(prefix);
            if (at == std::string::npos)
                continue;
            std::string rest = line.text.substr(at + prefix.size());
            std::pair<int32_t, std::vector<int32_t>> e{std::stoi(rest), {}};
            const size_t open = rest.find('['), close = rest.find(']');
            std::string values = open == std::string::npos ? "" : rest.substr(open + 1, close - open - 1);
            for (size_t i = 0; i < values.size();) {
                size_t end = values.find(',', i);
                if (end == std::string::npos)
                    end = values.size();
                e.second.push_back(std::stoi(values.substr(i, end - i)));
                i = end + 1;
            }
            out.push_back(std::move(e));
        }
        return out;
    }
};

} // namespace Devozaz::test
