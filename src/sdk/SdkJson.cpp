/*
 * Wraps the nlohmann JSON library so that callers meet Error or an empty optional when a reading
 * fails. Parse and TryParse turn text into a Value; Text, Int and DecimalInt then go through Read,
 * which translates the engine reader's errors into Error with the member's name or the reader's
 * own message.
 */
#include "src/sdk/SdkJson.h"

#include "engine/util/Json.h"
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
    // With exceptions turned off, a failed parse comes back as a discarded value. The text null is
    // valid JSON and so gives a Value holding null, not an empty optional.
    Value v = Value::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

std::string Dump(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

std::string AsText(const Value& v) { return eng::json::AnyAsText{}.Read(v); }

bool Has(const Value& obj, std::string_view key) { return obj.is_object() && obj.contains(key); }

const Value& Member(const Value& obj, std::string_view key) {
    if (!obj.is_object()) throw Error("not a JSON object");
    auto it = obj.find(key);
    if (it == obj.end()) throw Error("missing member \"" + std::string(key) + "\"");
    // The reference points into obj, so it must not outlive obj or a change to it.
    return *it;
}

namespace {

// The member by policy; a refused value fails with refused, a missing one with the reader's words.
template <class P>
typename P::Type Read(const Value& obj, std::string_view key, const P& policy, std::string_view refused) {
    try {
        return eng::json::Require(obj, key, policy);
    } catch (const eng::json::Error& e) {
        // An Int member holding 3000000000 ends here as: member "x" is not a 32-bit JSON integer.
        if (e.reason == eng::json::Reason::WrongKind || e.reason == eng::json::Reason::OutOfRange)
            throw Error("member \"" + std::string(key) + "\" " + std::string(refused));
        throw Error(e.what());
    }
}

} // namespace

std::string Text(const Value& obj, std::string_view key) { return Read(obj, key, eng::json::AnyAsText{}, ""); }

int32_t Int(const Value& obj, std::string_view key) {
    return Read(obj, key, eng::json::Int32{}, "is not a 32-bit JSON integer");
}

int32_t ParseDecimal(std::string_view text, std::string_view what) {
    std::optional<int32_t> n = eng::ParseInt(text);
    if (!n) throw Error(std::string(what) + " is not a decimal integer");
    return *n;
}

// Going through text lets 7 and "7" both give 7; the key also serves as the name in the error.
int32_t DecimalInt(const Value& obj, std::string_view key) { return ParseDecimal(Text(obj, key), key); }

} // namespace Devozaz::SdkJson
