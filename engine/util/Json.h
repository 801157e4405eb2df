#pragma once
// Reading members of JSON objects (replies, settings files, native texts) by named policies, so
// every reader takes a number, a flag or a text the same way:
//
//   eng::json::Find(reply, "id", eng::json::Int32{})             // optional<int32_t>, throws if refused
//   eng::json::Require(reply, "status", eng::json::Int32{})      // throws if missing too
//   eng::json::Or(reply, "url", eng::json::String{}, "")         // falls back when missing or refused
//   eng::json::Member(reply, "list")                              // the member itself, or nullptr
//
// A policy says which kinds of value it takes and what they read as. Refusals throw
// eng::json::Error naming the member and why, so a caller can word its own failure.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng::json {

enum class Reason { NotObject, Missing, WrongKind, OutOfRange };

struct Error : std::runtime_error {
    Error(Reason why, std::string_view member, std::string_view found)
        : std::runtime_error(Describe(why, member, found)), reason(why), key(member), kind(found) {}
    Reason reason;
    std::string key;
    std::string kind; // the JSON kind found ("string", "null", ...), empty when missing

private:
    static std::string Describe(Reason why, std::string_view member, std::string_view found) {
        const std::string m = "member \"" + std::string(member) + "\"";
        switch (why) {
        case Reason::NotObject: return "not a JSON object";
        case Reason::Missing: return "missing " + m;
        case Reason::WrongKind: return m + " is of the wrong kind (" + std::string(found) + ")";
        case Reason::OutOfRange: return m + " is out of range";
        }
        return m;
    }
};

// Whether a null member counts as present (and is judged by the policy) or as missing.
enum class Null { IsValue, IsMissing };

namespace detail {
template <class J>
[[noreturn]] void Refuse(Reason why, const J& v) {
    throw Error(why, "", v.type_name());
}
} // namespace detail

// ---- policies -------------------------------------------------------------------------------

// A boolean only.
struct Flag {
    using Type = bool;
    template <class J>
    bool Read(const J& v) const {
        if (!v.is_boolean()) detail::Refuse(Reason::WrongKind, v);
        return v.template get<bool>();
    }
};

// A string only.
struct String {
    using Type = std::string;
    template <class J>
    std::string Read(const J& v) const {
        if (!v.is_string()) detail::Refuse(Reason::WrongKind, v);
        return v.template get<std::string>();
    }
};

// A string, or a whole number as its decimal text (ids some servers write as numbers).
struct TextOrNumber {
    using Type = std::string;
    template <class J>
    std::string Read(const J& v) const {
        if (v.is_string()) return v.template get<std::string>();
        if (v.is_number_integer()) return v.dump();
        detail::Refuse(Reason::WrongKind, v);
    }
};

// Any value as text: a string's value, "" for null, "True"/"False" for a flag, and the compact
// JSON of anything else (invalid bytes replaced). Never refuses.
struct AnyAsText {
    using Type = std::string;
    template <class J>
    std::string Read(const J& v) const {
        if (v.is_string()) return v.template get<std::string>();
        if (v.is_null()) return std::string();
        if (v.is_boolean()) return v.template get<bool>() ? "True" : "False";
        return v.dump(-1, ' ', false, J::error_handler_t::replace);
    }
};

// A whole number between low and high (a float is refused rather than cut); with flags, a
// boolean reads as 1 or 0.
struct Whole {
    int64_t low = std::numeric_limits<int32_t>::min();
    int64_t high = std::numeric_limits<int32_t>::max();
    bool flags = false;
    using Type = int64_t;
    template <class J>
    int64_t Read(const J& v) const {
        if (flags && v.is_boolean()) return v.template get<bool>() ? 1 : 0;
        if (!v.is_number_integer()) detail::Refuse(Reason::WrongKind, v);
        if (v.is_number_unsigned() && v.template get<uint64_t>() > static_cast<uint64_t>(high))
            detail::Refuse(Reason::OutOfRange, v);
        const int64_t n = v.template get<int64_t>();
        if (n < low || n > high) detail::Refuse(Reason::OutOfRange, v);
        return n;
    }
};

// A whole number a 32-bit field can hold.
struct Int32 {
    using Type = int32_t;
    template <class J>
    int32_t Read(const J& v) const {
        return static_cast<int32_t>(Whole{}.Read(v));
    }
};

// Any number, as a float.
struct Float {
    using Type = float;
    template <class J>
    float Read(const J& v) const {
        if (!v.is_number()) detail::Refuse(Reason::WrongKind, v);
        return v.template get<float>();
    }
};

// ---- readers --------------------------------------------------------------------------------

// The member itself, unread (a list or an object to walk); nullptr when obj is no object or lacks it.
template <class J>
const J* Member(const J& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The member read by policy; nullopt when obj is no object or lacks it. Throws Error when the
// policy refuses the value.
template <class J, class P>
std::optional<typename P::Type> Find(const J& obj, std::string_view key, const P& policy,
                                     Null null = Null::IsValue) {
    const J* member = Member(obj, key);
    if (!member || (null == Null::IsMissing && member->is_null())) return std::nullopt;
    try {
        return policy.Read(*member);
    } catch (const Error& e) {
        throw Error(e.reason, key, e.kind);
    }
}

// The member read by policy; throws Error when obj is no object, lacks it or it is refused.
template <class J, class P>
typename P::Type Require(const J& obj, std::string_view key, const P& policy) {
    if (!obj.is_object()) throw Error(Reason::NotObject, key, obj.type_name());
    if (std::optional<typename P::Type> v = Find(obj, key, policy)) return *std::move(v);
    throw Error(Reason::Missing, key, "");
}

// The member read by policy, or fallback when it is missing or refused.
template <class J, class P>
typename P::Type Or(const J& obj, std::string_view key, const P& policy, typename P::Type fallback) {
    try {
        if (std::optional<typename P::Type> v = Find(obj, key, policy)) return *std::move(v);
    } catch (const Error&) {
    }
    return fallback;
}

// Stores the member read by policy into out when present; leaves out as it is when missing.
template <class J, class P, class T>
void ReadInto(const J& obj, std::string_view key, const P& policy, T& out) {
    if (std::optional<typename P::Type> v = Find(obj, key, policy)) out = static_cast<T>(*std::move(v));
}

} // namespace eng::json
