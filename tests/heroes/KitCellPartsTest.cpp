// The kit's item and head cells in the hero windows' cell templates, made under a list that is
// already shown (as the windows add cells to an open list): each cell has every part it draws
// once, bound to the cell, and an icon cell keeps no name line.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz::test {
namespace {

int Named(const eng::GameObject* o, const std::string& name) {
    int n = 0;
    for (int i = 0; i < o->ChildCount(); ++i) n += o->GetChild(i)->name() == name ? 1 : 0;
    return n;
}

class KitCellPartsTest : public FeatureTest {};

TEST_F(KitCellPartsTest, CellsMadeUnderAShownListHaveEachPartOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    GameUIHero::RegisterTemplate();
    FasionPanel::RegisterTemplate();
    struct Case {
        const char* cellTemplate;
        const char* cell; // the kit cell's path in the template's object, "" for the object itself
        bool head;
        std::vector<std::string> parts; // each once
        std::vector<std::string> absent;
    };
    const std::vector<std::string> item = {"Quality", "Icon", "Num", "Sui"};
    const std::vector<std::string> head = {"Quality", "Icon", "Name", "Oc", "Lv"};
    const Case cases[] = {{PetPanel::FoodCellTemplate, "", false, item, {"NameLabel"}},
                          {PetPanel::MaterialCellTemplate, "", false, item, {"NameLabel"}},
                          {FasionPanel::SetCellTemplate, "Grid/1", false, item, {"NameLabel"}},
                          {GameUIHero::BondRowTemplate, "Item/2", false, {"Quality", "Icon", "Num", "Sui", "NameLabel"}, {}},
                          {GameUIHero::BondRowTemplate, "Hero/2", true, head, {}}};
    eng::Ref<eng::GameObject> list = eng::GameObject::Create("List");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cellTemplate) + " " + c.cell);
        eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(c.cellTemplate, list);
        ASSERT_TRUE(made);
        driver.Step();
        eng::GameObject* cell = *c.cell ? made->FindChild(c.cell) : made.Get();
        ASSERT_NE(cell, nullptr);
        for (const std::string& part : c.parts) EXPECT_EQ(Named(cell, part), 1) << part;
        for (const std::string& part : c.absent) EXPECT_EQ(Named(cell, part), 0) << part;
        if (c.head) {
            const One_Head* h = cell->GetComponent<One_Head>();
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->quality->gameObject(), cell->FindChild("Quality"));
            EXPECT_EQ(h->lvLabel->gameObject(), cell->FindChild("Lv"));
        } else {
            const One_Item* i = cell->GetComponent<One_Item>();
            ASSERT_NE(i, nullptr);
            EXPECT_EQ(i->quality->gameObject(), cell->FindChild("Quality"));
            EXPECT_EQ(i->numLabel->gameObject(), cell->FindChild("Num"));
        }
    }
}

} // namespace
} // namespace Devozaz::test
