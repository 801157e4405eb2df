// The storage a battle hands from one short-lived list to the next, and the records it makes from
// kept blocks: a list given back lets go of its fighters at once, lists in use at the same time
// never share storage, and a record made in a kept block is a new record.
#include "src/battle/RecordPool.h"
#include "src/battle/SpareLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

using Held = std::vector<std::shared_ptr<int>>;

TEST(SpareListsTest, AGivenListLetsGoAndListsInUseNeverShare) {
    auto fighter = std::make_shared<int>(7);
    Held given = SpareLists<Held>::Take();
    given.assign(3, fighter);
    SpareLists<Held>::Give(std::move(given));
    EXPECT_EQ(fighter.use_count(), 1) << "a kept list holds nobody alive until the next battle";

    ScratchList<Held> a, b;
    EXPECT_TRUE(a->empty());
    EXPECT_TRUE(b->empty());
    a->push_back(fighter);
    b->push_back(fighter);
    b->push_back(fighter);
    EXPECT_NE(a->data(), b->data()) << "two lists in use at once";
    EXPECT_EQ(a->size(), 1u);
    EXPECT_EQ(fighter.use_count(), 4);
}

struct Record {
    int32_t id = 0;
    std::string name = "none";
    std::vector<int32_t> list;
};

TEST(RecordPoolTest, ARecordInAKeptBlockIsANewRecord) {
    auto first = MakePooled<Record>();
    first->id = 5;
    first->name = "a name longer than a short string keeps in place";
    first->list.assign(10, 1);
    std::weak_ptr<Record> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());

    auto second = MakePooled<Record>();
    auto third = MakePooled<Record>(Record{9, "nine", {}});
    EXPECT_EQ(second->id, 0);
    EXPECT_EQ(second->name, "none");
    EXPECT_TRUE(second->list.empty());
    EXPECT_NE(second.get(), third.get());
    EXPECT_EQ(third->id, 9);
    EXPECT_EQ(third->name, "nine");
}

} // namespace
} // namespace Devozaz::test
