// The crowd list 23000 read byte by byte: what each entry becomes, and the bodies that are
// dropped whole because a count, a string or a pet's star runs past them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/data/PetData.h"
#include "src/data/ShowData.h"
#include "src/main/city/PlayerManager.h"
#include "src/net/ReceiveParse.h"
#include "tests/app/AppFixture.h"
#include "tests/main/city/CrowdBytes.h"
#include "tests/support/TableWorld.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

// Runs ReadPlayers directly on a body framed as message 23000, with no server and no city. The two
// tables give a model name only to hero 10001 and pet 40001, so another hero id stands for a row
// that does not exist.
class CrowdListTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{10001, {{"prefab", "hero10001"}}}});
        LoadTable(XmlType::petBaseTemplate, {{40001, {{"prefab", "pet40001"}}}});
    }
    // The result has three meanings the tests keep apart: no value is a dropped body with its
    // reason in error, an empty vector is a valid list of nobody, and a filled one keeps the order
    // of the body.
    static std::optional<std::vector<std::shared_ptr<ShowData>>> Read(const std::vector<uint8_t>& body, std::string& error) {
        std::shared_ptr<ReceiveParse> rp = ReceiveParse::FromFrame(sandbox::FrameBytes::Frame(23000, body));
        return PlayerManager::ReadPlayers(*rp, error);
    }
};

// The looks go on the wire in the order weapon, body, wing; the three numbers are the ids expected
// back, with 0 for a slot left undressed.
struct LookCase {
    const char* name;
    std::vector<int32_t> looks;
    int32_t weapon, body, wing;
};

TEST_F(CrowdListTest, EntriesBecomePlayersWithTheirLooksPetsAndTitles) {
    const LookCase cases[] = {
        {"NoLooks", {}, 0, 0, 0},
        {"ThreeLooks", {11, 12, 13}, 11, 12, 13},
        {"MoreThanThreeWearTheFirstThree", {11, 12, 13, 14}, 11, 12, 13},
        // Fewer than three dress nothing, rather than reading looks that are not there.
        {"OneLook", {11}, 0, 0, 0},
        {"TwoLooks", {11, 12}, 0, 0, 0},
    };
    // Each case goes through a two-entry body, so a look left unread, such as the fourth of {11,
    // 12, 13, 14}, would also shift the second entry.
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A pet-less entry has no star byte: the next entry starts right after its petRid.
        std::vector<uint8_t> body = CrowdBytes().U8(2)
                                        .Player(7, "Ann", 10, 2, 1, 10001, c.looks, 0)
                                        .Player(9, "Cy", 3, 0, 0, 10001, {}, 40001, 4)
                                        .b;
        std::string error;
        auto list = Read(body, error);
        ASSERT_TRUE(list) << error;
        ASSERT_EQ(list->size(), 2u);
        const ShowData& ann = *(*list)[0];
        EXPECT_EQ(ann.id, 7);
        EXPECT_EQ(ann.name, "Ann");
        EXPECT_EQ(ann.level, 10);
        EXPECT_EQ(ann.vip, 2);
        EXPECT_EQ(ann.title, 1);
        EXPECT_EQ(ann.rid(), 10001);
        EXPECT_EQ(ann.prefab, "hero10001");
        // The entry has no star or wake for the hero, so both stay 0.
        EXPECT_EQ(ann.star, 0);
        EXPECT_EQ(ann.wake, 0);
        EXPECT_EQ(ann.weaponID, c.weapon);
        EXPECT_EQ(ann.bodyID, c.body);
        EXPECT_EQ(ann.wingID, c.wing);
        EXPECT_FALSE(ann.pet);
        const ShowData& cy = *(*list)[1];
        EXPECT_EQ(cy.id, 9);
        ASSERT_TRUE(cy.pet);
        EXPECT_EQ(cy.pet->rid, 40001);
        // Only the pet's rid and star are on the wire; level 1 and White are what the reader fills
        // in.
        EXPECT_EQ(cy.pet->level(), 1);
        EXPECT_EQ(cy.pet->star(), 4);
        EXPECT_EQ(cy.pet->quality(), QualityType::White);
    }
}

struct BadBody {
    const char* name;
    std::vector<uint8_t> body;
};

// Each body breaks off at another field. The look count of 40, for example, asks for 160 bytes
// where 8 follow, and the last case has one whole entry before the cut, which must not come back
// as a list of one.
TEST_F(CrowdListTest, ABodyThatRunsShortIsDroppedWhole) {
    const BadBody cases[] = {
        {"CountPastTheBody", CrowdBytes().U8(3).Player(7, "Ann", 1, 0, 0, 10001, {}, 0).b},
        {"NameLongerThanTheBody", CrowdBytes().U8(1).I32(7).I16(200).U8('A').b},
        {"NameFarPastTheBody", CrowdBytes().U8(1).I32(7).I16(30000).b},
        {"LookCountPastTheBody", CrowdBytes().U8(1).I32(7).Str("Ann").U8(1).U8(0).I32(0).I32(10001).U8(40).I32(1).I32(0).b},
        {"PetWithoutItsStar", CrowdBytes().U8(1).I32(7).Str("Ann").U8(1).U8(0).I32(0).I32(10001).U8(0).I32(40001).b},
        {"SecondEntryCut", CrowdBytes().U8(2).Player(7, "Ann", 1, 0, 0, 10001, {}, 0).I32(8).Str("Bo").b},
    };
    for (const BadBody& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so a reason left by an earlier case cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(Read(c.body, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(CrowdListTest, AnEmptyListAndUnknownRowsStillRead) {
    std::string error;
    // A count of 0 is the whole body, a single byte.
    auto none = Read(CrowdBytes().U8(0).b, error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());
    // A hero with no row and a title with no row: the entry stands, without a model name.
    auto odd = Read(CrowdBytes().U8(1).Player(7, "Ann", 1, 0, 99, 55555, {}, 0).b, error);
    ASSERT_TRUE(odd) << error;
    ASSERT_EQ(odd->size(), 1u);
    EXPECT_EQ((*odd)[0]->title, 99);
    EXPECT_TRUE((*odd)[0]->prefab.empty());
}

} // namespace
} // namespace Devozaz::test
