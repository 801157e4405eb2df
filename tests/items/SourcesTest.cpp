// The bag's source sections of an item: the stage entries with their reach and commands, the
// other sections from the item's codes, the go actions of codes with no place, and a refill of an
// unfolded section.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/ChapterData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIBag.h"
#include "src/items/One_From.h"
#include "tests/shop/ShopTips.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Potion = 200001;

// One line of a section as the player meets it. The name of the entry's object doubles as the
// command that ButtonGoPass reads. The default comparison lets whole lists be checked at once.
struct Entry {
    std::string name, msg;
    bool button;
    bool operator==(const Entry&) const = default;
};

// Builds the four sections on bare objects, without the bag window. Section 0 lists stages; 1 to 3
// take their entries from the item's output codes.
class SourcesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40027, "N"}, {-40028, "H"}, {-40029, "X"}, {-40030, "Hero"}, {-40032, "magic"},
                                                        {-40036, "store"}, {-40037, "guild"}, {-40038, "arena"}, {-10003, "not open"},
                                                        {-20038, "no guild"}});
        // The first digit of a code picks its section, and within a section the codes keep this
        // order: 24 comes before 23, which the expected lists rely on.
        LoadTable(XmlType::itemTemplate, {{Potion, {{"type", "2"}, {"quality", "2"}, {"output", "12,22,31,16,24,23"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        for (int t = 0; t < 4; ++t) {
            roots.push_back(eng::GameObject::Create("Section" + std::to_string(t)));
            One_From::Build(*roots.back(), t);
            sections.push_back(roots.back()->GetComponent<One_From>());
        }
        // The sections take no item as an argument: Refresh works on the one in focus, so it has
        // to be set before the first Refresh.
        GameUIBag::focus = std::make_shared<ItemData>(1, Potion, 1);
        tips.Listen();
    }
    void TearDown() override {
        // The fixture made these objects itself and destroys them before the base class tears
        // down. The plain pointers in sections are dead from here on.
        for (auto& r : roots)
            if (r) eng::Object::DestroyImmediate(r.Get());
        FeatureTest::TearDown();
    }
    // cleared is the highest difficulty finished, -1 for none, so the next one up is the furthest
    // that can be entered. drops maps a difficulty to its item ids, separated by commas.
    std::shared_ptr<PassData> Stage(int32_t id, bool open, int32_t cleared, std::map<int32_t, std::string> drops, bool hero = false) {
        auto s = std::make_shared<PassData>();
        s->id = id;
        s->chapterID = 3;
        s->name = "S" + std::to_string(id);
        s->isOpen = open;
        s->difficulty = cleared;
        s->isHero = hero;
        s->dropList = std::move(drops);
        return s;
    }
    static std::vector<Entry> Entries(const One_From& f) {
        std::vector<Entry> out;
        for (const auto& e : f.list) {
            // Entries no longer needed may stay in the list switched off, so they are passed over.
            if (!e || !e->activeSelf()) continue;
            const auto* l = e->FindChild("Msg")->GetComponent<eng::ui::Label>();
            out.push_back({e->name(), l->text(), e->GetComponent<eng::ui::Button>()->isEnabled()});
        }
        return out;
    }
    std::vector<eng::Ref<eng::GameObject>> roots;
    std::vector<One_From*> sections;
    ShopTips tips;
};

TEST_F(SourcesTest, StagesListTheItemPerDifficultyWithTheirReach) {
    // Stage 11 has nothing cleared, so difficulty 0 opens and 1 and 2 are grey. Stage 12 is
    // closed, which outweighs its cleared 2. Stage 13 has cleared 0, so difficulty 1 opens. The
    // empty piece before the comma in ",200001" does no harm.
    player->itemPassDropDic.Set(Potion, {Stage(11, true, -1, {{0, "200002,200001"}, {1, "200001"}, {2, ",200001"}}),
                                         Stage(12, false, 2, {{0, "2000010"}, {1, "200001"}}), Stage(13, true, 0, {{1, "200001"}}, true)});
    sections[0]->Refresh();
    EXPECT_TRUE(roots[0]->activeSelf());
    const std::vector<Entry> want = {
        {"1,3,11,0", "[FFFF00](N) \n[-]S11", true}, // open, nothing cleared: the first difficulty
        {"0", "[AAAAAA](H) \nS11", false},
        {"0", "[AAAAAA](X) \nS11", false},
        {"0", "[AAAAAA](H) \nS12", false},          // closed; "2000010" is another item
        {"1,3,13,1", "[FFFF00](Hero) \n[-]S13", true},
    };
    EXPECT_EQ(Entries(*sections[0]), want);
    player->itemPassDropDic = {};
    sections[0]->Refresh();
    EXPECT_FALSE(roots[0]->activeSelf()) << "no stage shows the item";
}

TEST_F(SourcesTest, TheCodesFillTheirSectionsAndTheirGoes) {
    sections[1]->Refresh();
    sections[2]->Refresh();
    sections[3]->Refresh();
    // Code 16 has no text and still gets an entry with a live button, which answers with a tip.
    EXPECT_EQ(Entries(*sections[1]), (std::vector<Entry>{{"12", "[FFFF00](magic)[-]", true}, {"16", "", true}}));
    EXPECT_EQ(Entries(*sections[2]),
              (std::vector<Entry>{{"22", "[FFFF00](store)[-]", true}, {"24", "", true}, {"23", "[FFFF00](guild)[-]", true}}));
    EXPECT_EQ(Entries(*sections[3]), (std::vector<Entry>{{"31", "[FFFF00](arena)[-]", true}}));
    struct Go {
        int section;
        size_t entry;
        const char* tip;
    };
    // Section and entry index: these are the codes 16, 24 and 23 in the order listed above.
    for (const Go& g : {Go{1, 1, "not open"}, Go{2, 1, "not open"}, Go{2, 2, "no guild"}}) {
        tips.texts.clear();
        sections[static_cast<size_t>(g.section)]->ButtonGoPass(sections[static_cast<size_t>(g.section)]->list[g.entry].Get());
        EXPECT_EQ(tips.texts, (std::vector<std::string>{g.tip})) << g.section << "/" << g.entry;
    }
    // A command that does not parse does nothing.
    tips.texts.clear();
    // The second part is not a number, so the command cannot be read.
    eng::Ref<eng::GameObject> odd = eng::GameObject::Create("1,x");
    sections[0]->ButtonGoPass(odd.Get());
    EXPECT_TRUE(tips.texts.empty());
    eng::Object::DestroyImmediate(odd.Get());
}

TEST_F(SourcesTest, ARefillKeepsAnUnfoldedSectionUnfolded) {
    One_From& f = *sections[1];
    f.Refresh();
    // A section starts folded, even right after it was filled.
    EXPECT_FALSE(f.grid->gameObject()->activeSelf());
    f.ButtonOpenMenu();
    f.Refresh();
    EXPECT_TRUE(f.grid->gameObject()->activeSelf());
    EXPECT_EQ(f.arr->gameObject()->transform().localEulerAngles().z, 0.0f);
    // Two and not four: the second Refresh replaces the entries and does not add to them.
    EXPECT_EQ(Entries(f).size(), 2u);
}

} // namespace
} // namespace Devozaz::test
