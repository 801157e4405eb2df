#pragma once
// The guild's windows as the guild tests open them: the box host, the guild list and the hall
// made, and the world entered as player 7 "Me" at level 30.
#include <gtest/gtest.h>

#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "tests/support/FeatureFixture.h"

namespace Devozaz::test {

class GuildWindowsTest : public FeatureTest {
protected:
    // After the test's tables are loaded.
    void EnterWithGuildWindows() {
        MakeWindow<GameUIMessageBox>();
        MakeWindow<GameUIGrp_Meet>();
        MakeWindow<RootMeetMain>();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 7;
            p.name = "Me";
            p.level = 30;
        }));
        driver.Step();
    }
};

} // namespace Devozaz::test
