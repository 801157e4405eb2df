#pragma once
// Sorts a list of records in place by several named properties, each in its own direction. The
// callers name the properties as texts ("quality", "gs", "rid"); a record type makes its
// properties readable by name through a table of getters (ListSortProperties below).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Devozaz {

// One property value read from a record. The kind decides how two values compare:
// Int (32-bit integers and enumerations), Double, DateTime (instants), Text (every other type,
// compared by its text form: 64-bit integers, single-precision numbers, flags, texts).
struct SortValue {
    enum class Kind { Int, Double, DateTime, Text };
    using Instant = std::chrono::system_clock::time_point;

    Kind kind = Kind::Text;
    bool missing = true;
    int32_t i = 0;
    double d = 0.0;
    Instant t{};
    std::string s;

    static SortValue Int(int32_t v) { return Make(Kind::Int, [&](SortValue& x) { x.i = v; }); }
    static SortValue Double(double v) { return Make(Kind::Double, [&](SortValue& x) { x.d = v; }); }
    static SortValue DateTime(Instant v) { return Make(Kind::DateTime, [&](SortValue& x) { x.t = v; }); }
    static SortValue Text(std::string v) { return Make(Kind::Text, [&](SortValue& x) { x.s = std::move(v); }); }
    // A property of that kind without a value (a missing record field).
    static SortValue Missing(Kind k) {
        SortValue v;
        v.kind = k;
        return v;
    }

private:
    template <class F> static SortValue Make(Kind k, F set) {
        SortValue v;
        v.kind = k;
        v.missing = false;
        set(v);
        return v;
    }
};

// Text order of the sorter: letters compare without regard to case first, then a lower-case
// letter sorts before its upper-case form; everything else by code unit. Digits are not read as
// numbers ("10" sorts before "9").
int CompareSortText(const std::string& a, const std::string& b);

// Compares two values of one property (ascending): negative, 0 or positive. Missing integers and
// doubles count as 0, a missing instant as the current time, a missing text as the empty text.
int CompareSortValues(const SortValue& a, const SortValue& b);

// The readable properties of a record type, by name.
template <class Record> class SortPropertyTable {
public:
    using Getter = std::function<SortValue(const Record&)>;

    SortPropertyTable& Add(std::string name, Getter g) {
        getters[std::move(name)] = std::move(g);
        return *this;
    }
    const Getter* Find(const std::string& name) const {
        auto it = getters.find(name);
        return it == getters.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Getter> getters;
};

// How the sorter reaches a record's table. By default the record type has
// `static const SortPropertyTable<T>& SortProperties()`; lists of shared pointers sort by the
// records they point to (a null pointer reads every property as missing).
template <class T> struct ListSortProperties {
    using Record = T;
    static const SortPropertyTable<Record>& Table() { return T::SortProperties(); }
    static const Record* Get(const T& t) { return &t; }
};
template <class U> struct ListSortProperties<std::shared_ptr<U>> {
    using Record = U;
    static const SortPropertyTable<Record>& Table() { return ListSortProperties<U>::Table(); }
    static const Record* Get(const std::shared_ptr<U>& p) { return p.get(); }
};

template <class T> class IListSort {
public:
    IListSort(std::vector<T>* list, std::vector<std::string> propertyName, std::vector<bool> sortBy)
        : _list(list), _propertyName(std::move(propertyName)), _sortBy(std::move(sortBy)) {}

    std::vector<T>* List() const { return _list; }
    void List(std::vector<T>* list) { _list = list; }
    const std::vector<std::string>& PropertyName() const { return _propertyName; }
    void PropertyName(std::vector<std::string> names) { _propertyName = std::move(names); }
    const std::vector<bool>& SortBy() const { return _sortBy; }
    void SortBy(std::vector<bool> by) { _sortBy = std::move(by); }

    // Stable insertion sort in place. Throws std::invalid_argument on the first comparison when a
    // property name is empty or names no property of the record.
    std::vector<T>* Sort() {
        if (_list == nullptr || _list->empty()) return _list;
        auto& v = *_list;
        for (size_t i = 1; i < v.size(); ++i) {
            T e = std::move(v[i]);
            size_t j = i;
            while (j > 0 && Compare(v[j - 1], e) > 0) {
                v[j] = std::move(v[j - 1]);
                --j;
            }
            v[j] = std::move(e);
        }
        return _list;
    }

private:
    using Props = ListSortProperties<T>;
    using Record = typename Props::Record;

    int Compare(const T& x, const T& y) const {
        // The names are looked up again for every pair, so a bad name fails on the first pair.
        const auto& table = Props::Table();
        std::vector<const typename SortPropertyTable<Record>::Getter*> getters;
        for (const auto& name : _propertyName) {
            if (name.empty()) throw std::invalid_argument("没有指字对象的排序字段属性名!");
            const auto* g = table.Find(name);
            if (g == nullptr) throw std::invalid_argument("在对象中没有找到指定属性!" + name);
            getters.push_back(g);
        }
        const Record* rx = Props::Get(x);
        const Record* ry = Props::Get(y);
        for (size_t k = 0; k < getters.size(); ++k) {
            SortValue vx = Read(*getters[k], rx, ry);
            SortValue vy = Read(*getters[k], ry, rx);
            int c = CompareSortValues(vx, vy);
            bool ascending = k < _sortBy.size() ? _sortBy[k] : true;
            if (c != 0) return ascending ? c : -c;
        }
        return 0;
    }

    // A null record reads as missing, of the kind the other record's value has.
    static SortValue Read(const typename SortPropertyTable<Record>::Getter& g, const Record* r,
                          const Record* other) {
        if (r != nullptr) return g(*r);
        if (other != nullptr) return SortValue::Missing(g(*other).kind);
        return SortValue::Missing(SortValue::Kind::Text);
    }

    std::vector<T>* _list;
    std::vector<std::string> _propertyName;
    std::vector<bool> _sortBy;
};

} // namespace Devozaz
