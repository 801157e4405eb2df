#pragma once
// The part of the helper belt that the data records use: language texts, floating tips, the
// name, colour and sprite tables of qualities, attributes and resources, and the player's
// resources (on the logged-in record, NetData::playerData).
#include "engine/util/Text.h"
#include "src/net/AttributeType.h"
#include "src/net/ItemEnums.h"
#include "src/net/ResType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Devozaz {

class ItemData;

// An argument list for the "{0}" formatter, built one by one.
template <class... T>
std::vector<eng::FormatArg> FormatArgs(T&&... args) {
    std::vector<eng::FormatArg> v;
    v.reserve(sizeof...(T));
    (v.emplace_back(std::forward<T>(args)), ...);
    return v;
}

class DataTools {
public:
    // Text of language id n (the shell's language service).
    static std::string GetLanguage(int32_t n);
    // The same with "{0}" ... filled from args; a placeholder that cannot be filled stays as text.
    static std::string GetLanguage(int32_t n, const std::vector<eng::FormatArg>& args);

    // A floating tip: the window event HeadInfo with [str, same].
    static void ShowHead(const std::string& str, bool same);
    // A floating tip from a language id (a positive id is negated first).
    static void ShowHead(int32_t languageId, bool same, const std::vector<eng::FormatArg>& args = {});

    static std::string GetQualityColor(QualityType quality);
    static std::string GetQualitySpriteName(QualityType quality, int32_t wakeLv);
    static std::string GetAttrName(AttributeType type);
    // Percentage kinds: the whole part / 100 with at most two decimals and "%"; others the
    // whole part.
    static std::string GetAttrValue(AttributeType type, float value);
    static std::string FloatToString(int32_t point);
    static std::string GetResString(ResType type);
    static int32_t GetResLanguageId(ResType type);
    static std::string GetResLanguage(ResType type);

    // The logged-in player's resources (0 without a player).
    static int32_t GetRes(ResType type);
    static void SetRes(ResType type, int32_t value, bool send);
    static void ChangeRes(ResType type, int32_t value, bool isShowHead);

    // Lowers the count of one bag item; an item that drops below 1 leaves the bag.
    static void DeleteItemNumByTempID(int32_t tempID, int32_t num);
    static void DeleteItemNumByID(int32_t id, int32_t num);
    static void DeleteItemNumByItemBase(const std::shared_ptr<ItemData>& item, int32_t num);
};

} // namespace Devozaz
