// The storage a battle hands from one short-lived list to the next, and the records it makes from
// kept blocks: a list given back lets go of its fighters at once, lists in use at the same time
// never share storage, nested scratch lists end in order, and a record made in a kept block is a
// new record.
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

// Scratch lists stand in a stack: a list of a nested call ends before its caller's, lets go of
// what it held, and the next list taken at that depth starts empty; the caller's list keeps its
// entries throughout.
TEST(SpareListsTest, ANestedScratchListEndsEmptyAndLeavesItsCallersListAlone) {
    auto fighter = std::make_shared<int>(3);
    ScratchList<Held> outer;
    outer->push_back(fighter);
    const std::shared_ptr<int>* first = nullptr;
    {
        ScratchList<Held> inner;
        inner->assign(5, fighter);
        first = inner->data();
        EXPECT_NE(static_cast<const void*>(first), static_cast<const void*>(outer->data()));
    }
    EXPECT_EQ(fighter.use_count(), 2) << "the nested list let go of its five";
    {
        ScratchList<Held> again;
        EXPECT_TRUE(again->empty());
        EXPECT_EQ(again->data(), first) << "the same depth takes the same kept list, storage and all";
    }
    ASSERT_EQ(outer->size(), 1u);
    EXPECT_EQ(outer->front(), fighter);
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
