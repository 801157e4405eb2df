#include "src/sdk/SdkJson.h"

#include <limits>

#include "engine/util/Text.h"

namespace Devozaz::SdkJson {

Value Parse(const std::string& text) {
    // The message names only the place: the text itself may carry a secret.
    try {
        return Value::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw Error("not JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const std::exception&) {
        throw Error("not JSON");
    }
}

std::optional<Value> TryParse(const std::string& text) {
    Value v = Value::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

std::string Dump(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

std::string AsText(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::string();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return Dump(v);
}

bool Has(const Value& obj, std::string_view key) { return obj.is_object() && obj.contains(key); }

const Value& Member(const Value& obj, std::string_view key) {
    if (!obj.is_object()) throw Error("not a JSON object");
    auto it = obj.find(key);
    if (it == obj.end()) throw Error("missing member \"" + std::string(key) + "\"");
    return *it;
}

std::string Text(const Value& obj, std::string_view key) { return AsText(Member(obj, key)); }

int32_t Int(const Value& obj, std::string_view key) {
    const Value& v = Member(obj, key);
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
    } else if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(i);
    }
    throw Error("member \"" + std::string(key) + "\" is not a 32-bit JSON integer");
}

int32_t ParseDecimal(std::string_view text, std::string_view what) {
    std::optional<int32_t> n = eng::ParseInt(text);
    if (!n) throw Error(std::string(what) + " is not a decimal integer");
    return *n;
}

int32_t DecimalInt(const Value& obj, std::string_view key) { return ParseDecimal(Text(obj, key), key); }

} // namespace Devozaz::SdkJson
