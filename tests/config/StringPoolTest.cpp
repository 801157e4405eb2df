#include "src/config/StringPool.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace Devozaz {
namespace {

// Texts around the short/long boundary (7 and 8 bytes), empty ones, one of every length up to past
// the one-byte length prefix (no two bytes alike within it, so that a byte copied to the wrong
// place shows), long ones past a chunk's share, and bytes of every value.
std::vector<std::string> Texts() {
    std::mt19937 rng(3);
    std::vector<std::string> t = {"", "a", "abcdefg", "abcdefgh", "abcdefg\x01", std::string(1, '\0'),
                                  std::string("a\0b", 3), std::string(70000, 'x'), std::string(70000, 'y')};
    for (size_t n = 1; n <= 140; ++n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            s += static_cast<char>(33 + (i + n) % 90);
        }
        t.push_back(s);
    }
    for (int i = 0; i < 60000; ++i) {
        std::string s;
        for (size_t n = rng() % 20; n > 0; --n) {
            s += static_cast<char>(rng() % 6 == 0 ? rng() % 256 : '0' + rng() % 10);
        }
        t.push_back(s);
    }
    return t;
}

TEST(StringPool, EqualTextsGetOneIdAndViewsStayPut) {
    StringPool pool;
    std::unordered_map<std::string, StringPool::Id> seen;
    std::vector<std::pair<StringPool::Id, std::string_view>> views;
    for (const std::string& s : Texts()) {
        StringPool::Id id = pool.Intern(s);
        auto [it, added] = seen.try_emplace(s, id);
        ASSERT_EQ(it->second, id) << "'" << s << "'";
        views.emplace_back(id, pool.View(id));
    }
    EXPECT_EQ(pool.Count(), seen.size());
    // After all the growing, earlier views still point at the same, unchanged text.
    for (auto [id, view] : views) {
        EXPECT_EQ(pool.View(id).data(), view.data());
    }
    for (const auto& [s, id] : seen) {
        ASSERT_EQ(pool.View(id), s);
        ASSERT_EQ(pool.Find(s), id);
    }
    EXPECT_FALSE(pool.Find("not in the pool"));
    EXPECT_FALSE(pool.Find("zz"));
}

TEST(StringPool, ValuesShareShortTextsAndKeepLongOnesAsTheyCome) {
    StringPool pool;
    std::vector<std::string> texts;
    for (const std::string& s : Texts()) {
        if (s.find('\0') == std::string::npos) { // values come from documents, which hold no NUL
            texts.push_back(s);
        }
    }
    std::vector<std::string_view> ptrs;
    for (const std::string& s : texts) {
        ptrs.push_back(s);
    }
    // Uneven batch sizes, so that lookups within a batch also meet texts added by that batch.
    std::vector<StringPool::Id> ids(ptrs.size());
    for (size_t at = 0, step = 1; at < ptrs.size(); at += step, step = step % 97 + 13) {
        size_t n = std::min(step, ptrs.size() - at);
        pool.AddValues(ptrs.data() + at, n, ids.data() + at);
    }
    std::unordered_map<std::string, StringPool::Id> shared;
    std::unordered_map<StringPool::Id, int> uses;
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(pool.Value(ids[i]), texts[i]);
        ++uses[ids[i]];
        if (texts[i].size() <= StringPool::kInlineUpTo) {
            // Held in the cell: equal texts make equal cells, and the pool holds nothing of them.
            auto [it, added] = shared.try_emplace(texts[i], ids[i]);
            ASSERT_EQ(it->second, ids[i]) << "'" << texts[i] << "'";
            ASSERT_FALSE(pool.Find(texts[i])) << "'" << texts[i] << "'";
        } else if (texts[i].size() < StringPool::kShareBelow) {
            auto [it, added] = shared.try_emplace(texts[i], ids[i]);
            ASSERT_EQ(it->second, ids[i]) << "'" << texts[i] << "'";
            ASSERT_EQ(pool.Find(texts[i]), ids[i]) << "'" << texts[i] << "'";
            ASSERT_EQ(pool.Intern(texts[i]), ids[i]) << "'" << texts[i] << "'";
        } else {
            ASSERT_EQ(uses[ids[i]], 1) << "a long value shares an id: '" << texts[i] << "'";
        }
    }
}

} // namespace
} // namespace Devozaz
