#pragma once
// The names of the bundles and models a battle keeps loaded (BattleManager::cachedObjs): a set of
// names that also tells whether it may have lost any since a moment. Set-ups add the same few
// download lists over and over; a caller that knows a list went in, and that the set has lost
// nothing since, need not add it again. Adding never loses a name; emptying, assigning and
// moving out do, and each such change gives the set a mark no set has had before.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Devozaz {

class CachedNames {
public:
    using const_iterator = std::set<std::string>::const_iterator;

    CachedNames() = default;
    CachedNames(std::set<std::string> names) : names_(std::move(names)) {}
    CachedNames(const CachedNames& o) : names_(o.names_) {}
    CachedNames& operator=(const CachedNames& o) {
        names_ = o.names_;
        losses_ = NextMark();
        return *this;
    }
    CachedNames& operator=(std::set<std::string> names) {
        names_ = std::move(names);
        losses_ = NextMark();
        return *this;
    }

    // The names, given up: the set is left empty.
    std::set<std::string> Release() {
        losses_ = NextMark();
        return std::exchange(names_, {});
    }
    operator const std::set<std::string>&() const { return names_; }

    void insert(const std::string& name) { names_.insert(name); }
    template <class It>
    void insert(It first, It last) {
        names_.insert(first, last);
    }
    void emplace(std::string_view name) { names_.emplace(name); }
    void clear() {
        names_.clear();
        losses_ = NextMark();
    }

    bool contains(const std::string& name) const { return names_.contains(name); }
    size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    const_iterator begin() const { return names_.begin(); }
    const_iterator end() const { return names_.end(); }

    // Changes only when the set may have lost names; never the same for two sets or two losses.
    uint64_t Losses() const { return losses_; }

private:
    static uint64_t NextMark() {
        static uint64_t marks = 0;
        return ++marks;
    }

    std::set<std::string> names_;
    uint64_t losses_ = NextMark();
};

} // namespace Devozaz
