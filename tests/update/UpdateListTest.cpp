// The version and patch lists: taken whole or refused whole, with the reason.
#include "src/update/UpdateList.h"

#include <gtest/gtest.h>

namespace Devozaz {
namespace {

// Feeds ParseUpdateList a table of list texts and checks the verdict, the number of records and,
// for a refused text, a fragment of the error. A refused list must come back with no entries at
// all, even when its first record was good, so a caller can't act on half a list.
struct ListCase {
    const char* text;
    bool ok;
    size_t records;
    const char* reason; // a fragment of the error when refused
};

TEST(UpdateListTest, Cases) {
    // The crc covers the full unsigned 32-bit range, so 4294967295 passes and 4294967296 is
    // refused. A trailing comma opens a fifth, empty field. Records are counted from zero in the
    // error.
    const ListCase cases[] = {
        {"", true, 0, ""},
        {"  \n", true, 0, ""},
        {"map_create,104,1900001,2938483097", true, 1, ""},
        {"a,1,1900000,0,b,2,1900001,4294967295\n", true, 2, ""},
        {" a , 1 , 1900000 , 7 ", true, 1, ""},
        {"a,1,1900000", false, 0, "3 fields"},
        {"a,1,1900000,0,", false, 0, "5 fields"},
        {"a,big,1900000,0", false, 0, "size"},
        {"a,-1,1900000,0", false, 0, "size"},
        {"a,1,19x,0", false, 0, "version"},
        {"a,1,,0", false, 0, "version"},
        {"a,1,1900000,4294967296", false, 0, "crc"},
        {"a,1,1900000,-1", false, 0, "crc"},
        {"a,99999999999,1900000,0", false, 0, "size"},
        {"../Version,1,1900000,0", false, 0, "refused name"},
        {"/etc/passwd,1,1900000,0", false, 0, "refused name"},
        {"sub/b,1,1900000,0", false, 0, "refused name"},
        {"ok,1,1900000,0,..,1,1900000,0", false, 0, "record 1"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.text);
        ParsedUpdateList list = ParseUpdateList(c.text);
        EXPECT_EQ(list.ok(), c.ok) << list.error;
        EXPECT_EQ(list.entries.size(), c.records);
        if (!c.ok) {
            EXPECT_NE(list.error.find(c.reason), std::string::npos) << list.error;
        }
    }
    // The table checks only counts, so this pins the field order: name, size, version, crc.
    ParsedUpdateList two = ParseUpdateList("a,1,1900000,0,b,2,1900001,4294967295");
    ASSERT_EQ(two.entries.size(), 2u);
    EXPECT_EQ(two.entries[1], (UpdateData{"b", 2, 1900001, 4294967295u}));
}

} // namespace
} // namespace Devozaz
