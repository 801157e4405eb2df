// Every kind of box of the box host, painted at the render size as a player reads it: each label's
// text in its box and standing out from what lies under it, the labels that carry the box's
// meaning among them, and no sprite showing its name. With DEVOZAZ_SCREENS set to a folder, each
// box is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/InputField.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

// Opens one kind of message box per case in a freshly reset client and checks the painted frame. A
// case keeps its box as a deferred call, because the case list is built when the tests are
// registered, before any SetUp has run. The fixture then instantiates the box host and fills
// NetData::playerData; the test body makes the call, lets the box settle and reads the frame.
// Several calls put an item on that player, so they cannot run earlier.
struct BoxCase {
    const char* name;
    std::function<void()> show;
    std::vector<std::string> labels; // paths under the host that must show text
};

// gtest finds this overload by its argument type when it prints a parameter; without it a struct
// holding a std::function would appear as raw bytes in a failure message.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// The item is also added to the current player, so NetData::playerData must be set before the
// call. The cases pass ids 1 to 4, one each, while the second constructor argument stays 210001,
// the number the MutiBuy case passes too.
std::shared_ptr<ItemData> Item(int32_t id, const char* name, int32_t num) {
    auto item = std::make_shared<ItemData>(id, 210001, num);
    item->name = name;
    item->about = "Restores a little health";
    item->price = 12;
    NetData::playerData->AddBackItem(item);
    return item;
}

// A case needs a name of its own, since the name goes into the picture's file name: Sell is saved
// as box-Sell.png. Most label paths start at 0/, but ChangeName and Resource start at their own
// panels under the host.
std::vector<BoxCase> Cases() {
    return {
        {"YesNo", [] { GameUIMessageBox::ShowYesNoBox("Leave", "Leave the game now?", nullptr); },
         {"0/Title", "0/Text", "0/ButtonYes/Label", "0/ButtonNo/Label"}},
        {"Message", [] { GameUIMessageBox::ShowMessageBox("The connection was lost.", nullptr); },
         {"0/Text", "0/ButtonOK/Label"}},
        {"Help", [] { GameUIMessageBox::ShowHelpBox("Rules", "Win three fights in a row to earn the chest.", nullptr); },
         {"0/Title", "0/Scroll/Text", "0/ButtonOK/Label"}},
        {"PayMoney", [] { GameUIMessageBox::ShowPayMoneyBox("Refresh", "Refresh the shop?", ResType::Money, 20, nullptr); },
         {"0/Title", "0/Text", "0/PayNum", "0/ButtonYes/Label"}},
        {"Sell", [] { GameUIMessageBox::ShowSellBox(Item(1, "Potion", 10), 10, nullptr); },
         {"0/Name", "0/Num", "0/CurPrice", "0/AllPrice", "0/ButtonYes/Label"}},
        {"Use", [] { GameUIMessageBox::ShowUseBox(Item(2, "Chest", 5), 5, {}); }, {"0/Name", "0/Num", "0/ButtonNo/Label"}},
        {"MutiBuy", [] { GameUIMessageBox::ShowMutiBuyBox(210001, 1, 5, ResType::Gold, 30, nullptr); },
         {"0/CanBuy", "0/HasCount", "0/AllPrice", "0/NumInput", "0/ButtonBuy/Label"}},
        {"Tips", [] { GameUIMessageBox::ShowTipsBox(Item(3, "Potion", 1), ResType::Gold, 500, true, nullptr); },
         {"0/Name", "0/Sell/Price", "0/ButtonChoose/Label", "0/Scroll/Table/About/Label"}},
        {"Invite", [] { GameUIMessageBox::ShowInviteBox(7, 1, 3, nullptr); }, {"0/Name", "0/Level", "0/ButtonYes/Label"}},
        {"InviteChat", [] { GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::Guild, "Join our guild!", nullptr); },
         {"0/Title", "0/Input", "0/ButtonYes/Label"}},
        {"ChangeName",
         [] {
             GameUIMessageBox::ShowChangeName(Item(4, "Rename card", 1));
             // ChangeName/Input is among the labels that must show text, so the field gets a value
             // once its panel is open.
             GameUIMessageBox::instance()->changeNamePanel->input->SetValue("Wanderer");
         },
         {"ChangeName/Input", "ChangeName/ButtonOK/Label"}},
        {"Resource", [] { GameUIMessageBox::ShowResBox(ResType::Gold); }, {"ResPanel/Name", "ResPanel/Sm"}},
    };
}

class BoxScreensTest : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        eng::Device::SetResolution(1280, 720, true);
        SetLanguageTexts({{-41304, "You may buy {0}"}, {-41313, "You own {0}"}, {One_TipsBox::TextBuy, "Buy"},
                          {One_InviteChatBox::TextGuild, "Invite to the guild"}, {-40901, "Gold"},
                          {-41501, "Buys almost everything"}});
        GameUIMessageBox::RegisterTemplate();
        host = eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        // The player is created after the reset and before a case's call runs, because Item
        // dereferences this pointer.
        NetData::playerData = std::make_shared<PlayerData>();
        auto friendData = std::make_shared<FriendData>();
        // The id matches the 7 that the Invite case passes to ShowInviteBox.
        friendData->id = 7;
        friendData->name = "Ally";
        friendData->level = 31;
        NetData::playerData->friendList.push_back(friendData);
    }
    void TearDown() override {
        // The objects go before the template's registration, and the next SetUp registers the same
        // name again.
        eng::World::Reset();
        eng::Templates::Unregister(GameUIMessageBox::TemplateName);
        testsupport::ResetClient();
    }

    eng::UiDriver driver;
    eng::Ref<eng::GameObject> host;
};

TEST_P(BoxScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    const BoxCase& c = GetParam();
    driver.Step(); // the host's first frame, as long before any box in the game
    c.show();
    driver.Step(45); // past the pop-in and drop-in
    const eng::Canvas frame = eng::sdl::CaptureFrame();
    // A frame of another size ends the test here, before a picture is saved or a label is read.
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    // Saved ahead of the label checks, so a box that fails them can still be looked at.
    SaveScreen(frame, std::string("box-") + c.name + ".png");
    ExpectScreenReads(host.Get(), "MessageBox/", c.labels);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoxScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
