// The belt's text and resource side: language texts, floating tips, the player's resources and
// bag counts, the fixed name and sprite tables, text width, dates and rounding.
#include "src/app/DevozazTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/RewardData.h"
#include "src/net/EnumValue.h"

namespace Devozaz {

namespace {

// Language texts write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound check keeps a lone backslash at the end of the text as it is. The four
        // characters a, backslash, n, b become three, with a line break in the middle.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Shared by both GetLanguage forms: a missing row is logged here, and the empty result lets the
// caller fall back to the id's digits.
std::optional<std::string> LookUp(int32_t n) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::language, n, "name", true);
    if (!v) {
        eng::Log::Error("language no id:" + std::to_string(n));
        return std::nullopt;
    }
    return WithLineBreaks(*v);
}

// True while HeadInfo is being raised. A listener that fails makes the dispatcher show a tip,
// which would raise HeadInfo into the same listener again without end; such a tip is logged.
bool raisingHeadInfo = false;

} // namespace

// ---- language texts and floating tips

std::string DevozazTools::GetLanguage(int32_t n) {
    std::optional<std::string> text = LookUp(n);
    return text ? std::move(*text) : std::to_string(n);
}

std::string DevozazTools::GetLanguage(int32_t n, const std::vector<eng::FormatArg>& args) {
    std::optional<std::string> text = LookUp(n);
    // Line breaks are replaced before the arguments are filled in, so a backslash and n inside an
    // argument stay as written.
    return text ? eng::Format(*text, args) : std::to_string(n);
}

void DevozazTools::ShowHead(int32_t languageId, bool same, const std::vector<eng::FormatArg>& args) {
    // 20025 and -20025 name the same text; zero passes through unchanged.
    int32_t id = languageId > 0 ? -languageId : languageId;
    // Without arguments the text skips the formatter, so any braces in it are shown literally.
    ShowHead(args.empty() ? GetLanguage(id) : GetLanguage(id, args), same);
}

void DevozazTools::ShowHead(const std::string& str, bool same) {
    UIManager* ui = UIManager::instance();
    // With no window registry, or when called from inside a HeadInfo listener, the tip goes to the
    // log and no event is raised.
    if (!ui || raisingHeadInfo) {
        eng::Log::Info("tip " + str);
        return;
    }
    raisingHeadInfo = true;
    // The destructor clears the flag on a normal return and also when a listener throws. If it
    // stayed set, later tips would only be logged.
    struct Reset {
        ~Reset() { raisingHeadInfo = false; }
    } reset;
    ui->DoEvent(UIManager::MessageInfo::HeadInfo, {std::any(str), std::any(same)});
}

// Resource tips pass same as false, so a repeat of a queued text is dropped, while item tips pass
// true and repeats are kept. Null items are skipped.
void DevozazTools::ShowHead(const RewardData& rd) {
    for (const auto& [type, amount] : rd.resultRes)
        ShowHead(-20025, false, FormatArgs(amount, GetResLanguage(type)));
    for (const std::shared_ptr<ItemData>& item : rd.resultItem)
        if (item)
            ShowHead(-20021, true, FormatArgs(GetQualityColor(item->quality), item->name, item->num));
}

// ---- player resources and the bag: the rules live on the player record

int32_t DevozazTools::GetRes(ResType type) { return DataTools::GetRes(type); }

void DevozazTools::SetRes(ResType type, int32_t value, bool send) { DataTools::SetRes(type, value, send); }

void DevozazTools::ChangeRes(ResType type, int32_t value, bool isShowHead) {
    DataTools::ChangeRes(type, value, isShowHead);
}

void DevozazTools::DeleteItemNumByTempID(int32_t tempID, int32_t num) { DataTools::DeleteItemNumByTempID(tempID, num); }

void DevozazTools::DeleteItemNumByID(int32_t id, int32_t num) { DataTools::DeleteItemNumByID(id, num); }

void DevozazTools::DeleteItemNumByItemBase(const std::shared_ptr<ItemData>& itemBase, int32_t num) {
    DataTools::DeleteItemNumByItemBase(itemBase, num);
}

// ---- names, colours and sprites

std::string DevozazTools::GetResLanguage(ResType type) { return GetLanguage(DataTools::GetResLanguageId(type)); }

// The text id is computed from the enum's number: value 3 reads language row -41503. Renumbering
// ResType would therefore change which texts are shown.
std::string DevozazTools::GetResSm(ResType type) { return GetLanguage(-(41500 + EnumValue(type))); }

std::string DevozazTools::GetResString(ResType type) { return DataTools::GetResString(type); }

// Same scheme with another base: value 3 reads row -40463, so the enum's numbers must stay in step
// with the language table.
std::string DevozazTools::GetAttrName(AttributeType type) { return GetLanguage(-(40460 + EnumValue(type))); }

std::string DevozazTools::GetAttrValue(AttributeType type, float value) { return DataTools::GetAttrValue(type, value); }

int32_t DevozazTools::GetAttributeTypeState(AttributeType type) { return IsPercentAttribute(type) ? 1 : 0; }

std::string DevozazTools::FloatToString(int32_t point) { return DataTools::FloatToString(point); }

std::string DevozazTools::GetQualityColor(QualityType quality) { return DataTools::GetQualityColor(quality); }

std::string DevozazTools::GetQualitySpriteName(QualityType quality, int32_t wakeLv) {
    return DataTools::GetQualitySpriteName(quality, wakeLv);
}

std::string DevozazTools::GetCountryNameString(CountryType ct) {
    switch (ct) {
    case CountryType::Wei: return GetLanguage(-41424);
    case CountryType::Shu: return GetLanguage(-41425);
    case CountryType::Wu: return GetLanguage(-41426);
    case CountryType::Qun: return GetLanguage(-41427);
    // Other values give an empty string without a table lookup, so nothing is logged for them.
    default: return "";
    }
}

std::string DevozazTools::GetCountrySpriteName(CountryType oc) {
    switch (oc) {
    case CountryType::Wei: return "wei";
    case CountryType::Shu: return "shu";
    case CountryType::Wu: return "wu";
    case CountryType::Qun: return "qun";
    default: return "";
    }
}

std::string DevozazTools::GetOCShortName(OCType oc) {
    int32_t v = EnumValue(oc);
    // Values 1 to 5 read rows -40921 to -40925. The range check keeps other values from showing an
    // unrelated text or a bare number.
    return v >= 1 && v <= 5 ? GetLanguage(-(40920 + v)) : std::string();
}

std::string DevozazTools::GetOCStarSpriteName(OCType oc) {
    switch (oc) {
    case OCType::ZhanShi: return "chuangjian_zhiyetu_zhanshi";
    case OCType::QiShi: return "chuangjian_zhiyetu_qishi";
    case OCType::FaShi: return "chuangjian_zhiyetu_fashi";
    case OCType::SheShou: return "chuangjian_zhiyetu_qishi";
    case OCType::MuShi: return "chuangjian_zhiyetu_mushi";
    default: return "";
    }
}

// ---- text width

int32_t DevozazTools::GetTextLength(char16_t c) { return c > 0xFF ? 2 : 1; }

std::string DevozazTools::CharLimit(std::string_view text, int32_t charCount) {
    // Works on whole code points, so a cut cannot fall inside a UTF-8 sequence.
    std::vector<char32_t> chars = eng::Utf8Decode(text);
    // Removed before measuring, so these characters do not use up any of the limit.
    std::erase_if(chars, [](char32_t c) { return c == U'{' || c == U'}' || c == U'"' || c == U'\''; });
    // Widths count 16-bit units: a character beyond the basic plane is two of width 2. It is
    // dropped whole, so a cut never leaves half of it behind.
    auto width = [](char32_t c) -> int64_t { return c > 0xFFFF ? 4 : GetTextLength(static_cast<char16_t>(c)); };
    int64_t sum = 0;
    for (char32_t c : chars)
        sum += width(c);
    // Drops characters from the end until the rest fits. Two letters and one Chinese character
    // measure 4; with a limit of 3 the last one goes and width 2 remains, so the result can be
    // narrower than the limit. A limit of zero or less gives an empty string.
    while (sum > charCount && !chars.empty()) {
        sum -= width(chars.back());
        chars.pop_back();
    }
    return eng::Utf8Encode(chars);
}

// ---- dates

DateTime DevozazTools::GetDateTime(double milliseconds) {
    // The calendar's range, years 1 to 9999; an instant outside it (or not a number) is clamped.
    constexpr double MinMs = -62135596800000.0;
    constexpr double MaxMs = 253402300799999.0;
    // NaN is handled first because clamp would pass it through, and the clamp must come before
    // llround, whose result is unspecified for values that do not fit. NaN becomes the start of
    // 1970.
    double ms = std::isnan(milliseconds) ? 0.0 : std::clamp(milliseconds, MinMs, MaxMs);
    return DateTime(std::chrono::milliseconds(std::llround(ms)));
}

std::string DevozazTools::GetDateTimeFomate(double milliseconds, double milliseconds2) {
    using namespace std::chrono;
    // floor rounds towards the past, so an instant before 1970 still falls on its own calendar
    // day; a truncating cast would move it to the next one. Only month and day reach the text, so
    // the year is not shown.
    year_month_day a{floor<days>(GetDateTime(milliseconds))};
    year_month_day b{floor<days>(GetDateTime(milliseconds2))};
    return GetLanguage(-41033, FormatArgs(static_cast<unsigned>(a.month()), static_cast<unsigned>(a.day()),
                                          static_cast<unsigned>(b.month()), static_cast<unsigned>(b.day())));
}

std::string DevozazTools::GetDateTimeLast(double milliseconds) {
    DateTime at = GetDateTime(milliseconds);
    DateTime now = ServerNow();
    // An instant equal to now already counts as past, so the remaining time below is always
    // positive.
    if (at <= now)
        return GetLanguage(-41037);
    int64_t left = (at - now).count();
    constexpr int64_t Day = 86400000, Hour = 3600000, Minute = 60000;
    // Each remainder is taken in milliseconds and cut down to whole units. 93784000 ms left gives
    // 1 day, 2 hours and 3 minutes, and the last 4 seconds are dropped. Under a minute left gives
    // three zeros.
    return GetLanguage(-41036, FormatArgs(left / Day, left % Day / Hour, left % Hour / Minute));
}

DateTime DevozazTools::ServerNow() {
    if (TimeManager* tm = TimeManager::instance())
        return tm->serverTime();
    return std::chrono::time_point_cast<std::chrono::milliseconds>(eng::WallClock::Now());
}

// ---- rounding

double DevozazTools::Round(double d, int32_t i) {
    // Infinity and NaN have no decimals to cut and are returned unchanged.
    if (!std::isfinite(d))
        return d;
    // A negative digit count is treated as 0, and one above 15 as 15, the number of significant
    // digits printed below.
    const int digits = std::clamp(i, 0, 15);
    // Adds half a unit of the last kept decimal, so that cutting the text afterwards rounds. With
    // d 1.236 and two digits the sum is 1.241, which is cut to 1.24.
    const double sum = d + 5 * std::pow(10.0, -(digits + 1));
    // Fifteen significant digits hide binary noise: 2.345 plus 0.005 prints as 2.35 even if the
    // stored sum lies a hair below. Cutting the exact value could then give 2.34.
    std::string text = eng::FormatFloat(sum, eng::FloatStyle::General, 15);
    if (text.find_first_of("eE") != std::string::npos)
        return sum; // too large or too small for decimals to be cut
    // With no decimals wanted the point goes too, so 3.2 becomes 3. The min keeps a text with
    // fewer decimals from being padded with null characters.
    if (size_t dot = text.find('.'); dot != std::string::npos)
        text.resize(std::min(text.size(), digits == 0 ? dot : dot + 1 + static_cast<size_t>(digits)));
    return std::strtod(text.c_str(), nullptr);
}

} // namespace Devozaz
