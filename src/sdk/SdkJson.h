#pragma once
// Reading the SDK server's JSON replies and the native side's JSON texts. Members keep the order the
// text gives them. A member "read as text" is its string value, or the written form of a number or
// a flag, so that the number 0 and the string "0" read the same. Every reader that needs a member
// throws SdkJson::Error when it is missing or has the wrong kind; callers catch it where their
// failure handling says so.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Devozaz::SdkJson {

using Value = nlohmann::ordered_json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws Error for a text that is not JSON.
Value Parse(const std::string& text);
std::optional<Value> TryParse(const std::string& text);
// Compact, UTF-8 kept, invalid bytes replaced (never throws).
std::string Dump(const Value& v);

// The value read as text: a string's value, a number or flag as written, "" for null, the JSON of
// an object or array.
std::string AsText(const Value& v);

bool Has(const Value& obj, std::string_view key);
// The member read as text; throws when obj is no object or lacks it.
std::string Text(const Value& obj, std::string_view key);
// The member itself; throws when missing.
const Value& Member(const Value& obj, std::string_view key);
// A JSON integer member within 32 bits; throws when missing, not an integer or out of range.
int32_t Int(const Value& obj, std::string_view key);
// The member read as text and parsed as a decimal 32-bit integer; throws otherwise.
int32_t DecimalInt(const Value& obj, std::string_view key);
// A decimal 32-bit integer; throws Error naming what for anything else.
int32_t ParseDecimal(std::string_view text, std::string_view what);

} // namespace Devozaz::SdkJson
