#pragma once
// A client for the helper belt's tests: the root object with the window registry and server
// time, the belt's services installed, an empty table store that a test fills row by row, a
// logged-in player when asked, and a record of the window events the belt raises.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {

// The belt's tests name the shared table helpers in their own words.
using BeltRow = TableRow;

inline void SetTable(XmlType type, const std::vector<BeltRow>& rows) { LoadTable(type, rows); }

// Milliseconds since 1970 of a date at hh:mm:ss (no time zone).
inline int64_t Ms(std::chrono::year_month_day day, int h, int m, int s = 0) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(sys_days(day).time_since_epoch() + hours(h) + minutes(m) + seconds(s)).count();
}

// The window events raised on the registry.
struct WindowEvents {
    std::vector<std::pair<std::string, bool>> tips; // HeadInfo [text, same]
    int updateRes = 0;
    void Head(const eng::Objs& o) {
        tips.emplace_back(std::any_cast<std::string>(o.at(0)), std::any_cast<bool>(o.at(1)));
    }
    void Res(const eng::Objs&) { ++updateRes; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& t : tips)
            out.push_back(t.first);
        return out;
    }
};

class BeltTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeRoot();
        ui = UIManager::instance();
        ASSERT_NE(ui, nullptr);
        ui->AddEvent(UIManager::MessageInfo::HeadInfo, eng::Handler(&events, &WindowEvents::Head));
        ui->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(&events, &WindowEvents::Res));
    }

    std::shared_ptr<PlayerData> NewPlayer(int32_t level = 1) {
        auto p = std::make_shared<PlayerData>();
        p->level = level;
        NetData::playerData = p;
        return p;
    }

    // Server time now is this instant (the clock has not moved since the test began).
    void SetServerTime(int64_t ms) {
        TimeManager* tm = TimeManager::instance();
        ASSERT_NE(tm, nullptr);
        tm->InitTime(ms + 3000); // entering the world takes 3 s off
        ASSERT_EQ(DevozazTools::ServerNow().time_since_epoch().count(), ms);
    }

    UIManager* ui = nullptr;
    WindowEvents events;
};

} // namespace Devozaz::test
