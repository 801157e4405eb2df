// Sorting records by named properties: several keys, 64-bit values and bad names.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/app/IListSort.h"

namespace Devozaz::test {
namespace {

struct Rec {
    int32_t quality = 0;
    int32_t gs = 0;
    int32_t rid = 0;
    int64_t big = 0;
    std::string tag;
    static const SortPropertyTable<Rec>& SortProperties() {
        static const SortPropertyTable<Rec> t = SortPropertyTable<Rec>()
                                                    .Add("quality", [](const Rec& r) { return SortValue::Int(r.quality); })
                                                    .Add("gs", [](const Rec& r) { return SortValue::Int(r.gs); })
                                                    .Add("rid", [](const Rec& r) { return SortValue::Int(r.rid); })
                                                    .Add("big", [](const Rec& r) { return SortValue::Text(std::to_string(r.big)); })
                                                    .Add("tag", [](const Rec& r) { return SortValue::Text(r.tag); });
        return t;
    }
};

TEST(ListSort, ItemsByQualityPowerAndId) {
    std::vector<Rec> v{{3, 10, 5, 0, "a"}, {5, 1, 9, 0, "b"}, {3, 20, 7, 0, "c"}, {3, 10, 2, 0, "d"}, {5, 1, 9, 0, "e"}};
    IListSort<Rec>(&v, {"quality", "gs", "rid"}, {false, false, true}).Sort();
    std::string order;
    for (const auto& r : v) order += r.tag;
    EXPECT_EQ(order, "becda"); // equal records b and e keep their order
}

TEST(ListSort, SixtyFourBitValuesCompareAsText) {
    std::vector<Rec> v{{0, 0, 0, 9, "nine"}, {0, 0, 0, 10, "ten"}};
    IListSort<Rec>(&v, {"big"}, {true}).Sort();
    EXPECT_EQ(v[0].tag, "ten");
}

TEST(ListSort, BadNamesFailOnTheFirstComparisonOnly) {
    std::vector<Rec> two(2), one(1), none;
    EXPECT_THROW(IListSort<Rec>(&two, {""}, {true}).Sort(), std::invalid_argument);
    try {
        IListSort<Rec>(&two, {"missing"}, {true}).Sort();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "在对象中没有找到指定属性!missing");
    }
    EXPECT_NO_THROW(IListSort<Rec>(&one, {"missing"}, {true}).Sort());
    EXPECT_NO_THROW(IListSort<Rec>(&none, {""}, {true}).Sort());
}

TEST(ListSort, SharedRecordsSortByWhatTheyPointTo) {
    std::vector<std::shared_ptr<Rec>> v{std::make_shared<Rec>(Rec{1, 0, 0, 0, "x"}),
                                        std::make_shared<Rec>(Rec{2, 0, 0, 0, "y"})};
    IListSort<std::shared_ptr<Rec>>(&v, {"quality"}, {false}).Sort();
    EXPECT_EQ(v[0]->tag, "y");
}

} // namespace
} // namespace Devozaz::test
