// Other players' records.
#include "tests/data/DataFixture.h"

#include "engine/backend/TestDriver.h"
#include "src/data/ShowData.h"

namespace Devozaz::test {
namespace {

// Uses tiny tables instead of the samples. Constant row 1 names 1900 as an avatar hero, while 1001
// has a hero row but is not named there.
class ShowDataTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "1900"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{1900, {{"country", "1"}, {"headImg", "h"}, {"prefab", "m"}, {"job", "4"}}},
                                              {1001, {{"country", "2"}}}});
        // Reads the avatar heroes from the constant table into static data, so it has to run after
        // both tables are loaded.
        HeroBase::ReadStaticData();
    }
    eng::TestDriver driver;
};

TEST_F(ShowDataTest, LooksAndCountry) {
    std::vector<int32_t> three{7, 8, 9}, one{7};
    ShowData a(5, 1900, 30, 2, "Ann", 4, 1, &three);
    EXPECT_EQ(a.id, 5);
    EXPECT_EQ(a.rid(), 1900);
    EXPECT_EQ(a.level, 30);
    EXPECT_EQ(a.vip, 2);
    EXPECT_EQ(a.name, "Ann");
    EXPECT_EQ(a.star, 4);
    EXPECT_EQ(a.wake, 1);
    EXPECT_EQ(a.icon, "h");
    // Job "4" and country "1" of the hero row become these two enum values.
    EXPECT_EQ(a.oc, OCType::SheShou);
    EXPECT_EQ(a.country, CountryType::Wei);
    EXPECT_EQ(std::vector<int32_t>({a.weaponID, a.bodyID, a.wingID}), three);
    ShowData b(6, 1900, 1, 0, "Bob", 1, 0, CountryType::Qun, &one);
    // A country passed in wins over the row's own, which would give Wei.
    EXPECT_EQ(b.country, CountryType::Qun);
    // Looks are taken in the order weapon, body, wing, and a list that is too short leaves the
    // remaining ones at 0.
    EXPECT_EQ(std::vector<int32_t>({b.weaponID, b.bodyID, b.wingID}), std::vector<int32_t>({7, 0, 0}));
    ShowData c(7, 1900, 1, 0, "C", 1, 0, nullptr);
    EXPECT_EQ(c.weaponID + c.bodyID + c.wingID, 0);
}

TEST_F(ShowDataTest, RecordsBuiltASecondApartAreASecondApart) {
    ShowData a(5, 1900, 1, 0, "A", 1, 0, nullptr);
    driver.Advance(1.0f);
    ShowData b(5, 1900, 1, 0, "A", 1, 0, nullptr);
    // The clock moves in frames, so the difference may be off by one frame of a sixtieth of a
    // second.
    EXPECT_NEAR(b.infoTime - a.infoTime, 1.0f, 1.0f / 60.0f);
}

TEST_F(ShowDataTest, OnlyAvatarHeroesWithAModelAreDressed) {
    // A model wearing a set's weapon; with no sets in the tables a dressed model shows its plain one.
    auto model = [](const std::string& name) {
        eng::Ref<eng::GameObject> m = eng::GameObject::Create(name);
        eng::GameObject::Create("weapon", m)->SetActive(false);
        eng::GameObject::Create("weapon7", m);
        return m;
    };
    // Dressing swaps the two weapon objects: the plain one starts hidden and ends shown, the set's
    // one the reverse.
    auto dressed = [](const eng::Ref<eng::GameObject>& m) {
        return m->FindChild("weapon")->activeSelf() && !m->FindChild("weapon7")->activeSelf();
    };
    std::vector<int32_t> looks{3, 4, 5};
    ShowData avatar(1, 1900, 1, 0, "A", 1, 0, &looks);
    ShowData other(2, 1001, 1, 0, "B", 1, 0, &looks);
    avatar.Avatar(); // no model: nothing to dress
    avatar.mod = model("model");
    other.mod = model("model2");
    avatar.Avatar();
    other.Avatar();
    EXPECT_TRUE(dressed(avatar.mod));
    // The looks are the same as the avatar's, so the hero id alone decides that this model stays
    // as it was.
    EXPECT_FALSE(dressed(other.mod));
}

} // namespace
} // namespace Devozaz::test
