#include "src/app/HandlerTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Devozaz {
namespace {

void Noop(const eng::Objs&) {}

// The table against a plain map through growth and erasures. Ids a multiple of 256 apart share
// their home slot at every size the table takes here, so they form long probe runs that an
// erase must close up; negative ids (client events) mix in between.
TEST(HandlerTable, FindsWhatAMapFindsThroughGrowthAndErasure) {
    HandlerTable table;
    std::map<int32_t, size_t> model; // id -> how many handlers its list holds
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < 24; ++k)
        ids.push_back(21000 + 256 * k);
    for (int32_t k = 0; k < 24; ++k)
        ids.push_back(-10001 - k);
    auto check = [&](const char* when) {
        EXPECT_EQ(table.Size(), model.size()) << when;
        for (int32_t id : ids) {
            const HandlerTable::HandlerList* list = table.Find(id);
            auto it = model.find(id);
            if (it == model.end()) {
                EXPECT_EQ(list, nullptr) << when << ", id " << id;
            } else if (list == nullptr) {
                ADD_FAILURE() << when << ", id " << id << " lost";
            } else {
                EXPECT_EQ(list->size(), it->second) << when << ", id " << id;
            }
        }
    };
    for (size_t n = 0; n < ids.size(); ++n) {
        // Each list a different length, so a list moved to the wrong id shows.
        for (size_t k = 0; k <= n % 3; ++k)
            table[ids[n]].push_back(eng::Handler(&Noop));
        model[ids[n]] = n % 3 + 1;
    }
    check("after the inserts");
    // From the middle and both ends of the shared-home run, and every other client event.
    for (size_t n : {size_t{11}, size_t{0}, size_t{23}, size_t{5}, size_t{6}}) {
        table.Erase(ids[n]);
        model.erase(ids[n]);
    }
    for (size_t n = 24; n < ids.size(); n += 2) {
        table.Erase(ids[n]);
        model.erase(ids[n]);
    }
    table.Erase(12345); // not there: nothing changes
    check("after the erasures");
    table[ids[11]].push_back(eng::Handler(&Noop));
    model[ids[11]] = 1;
    check("after an id came back");
    table.Clear();
    model.clear();
    check("after the clear");
    table[ids[3]];
    model[ids[3]] = 0;
    check("after an insert into the cleared table");
}

} // namespace
} // namespace Devozaz
