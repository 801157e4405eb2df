// The share links of the chat store: the placeholder the player sees in the input line, the
// markup that takes its place when the line is sent, and what another player's text may show.
#include "src/social/ChatManger.h"

#include "engine/ui/Markup.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/data/DataTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/social/ChatLink.h"

namespace Devozaz {
namespace {

std::string Num(float v) { return eng::FormatFloat(v, eng::FloatStyle::General, 7); }

std::string Pair(AttributeType type, float value) {
    return "," + std::to_string(static_cast<int32_t>(type)) + "," + Num(value);
}

// The item's coloured name as a link shows it: "<" after its first "]", ">" before its last "[".
std::string Bracketed(std::string name) {
    if (size_t open = name.find(']'); open != std::string::npos) name.insert(open + 1, "<");
    if (size_t close = name.rfind('['); close != std::string::npos && close > 0) name.insert(close, ">");
    return name;
}

// A bracket that would open markup, shown as typed: the empty pair after it ends the symbol the
// bracket would start and draws nothing.
constexpr std::string_view Literal = "[[c][/c]";

bool IsColourCode(std::string_view body) {
    eng::Color c;
    return body == "-" || eng::ui::ParseHexColor(body, c);
}

// The inside of a kept link: colour codes stay, any other bracket shows as typed.
std::string KeepColours(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '[') {
            out += text[i];
            continue;
        }
        const size_t close = text.find(']', i + 1);
        if (close != std::string_view::npos && IsColourCode(text.substr(i + 1, close - i - 1))) {
            out += text.substr(i, close - i + 1);
            i = close;
        } else {
            out += Literal;
        }
    }
    return out;
}

} // namespace

std::string ChatManger::ShownText(std::string_view str) {
    constexpr std::string_view open = "[url=", end = "[/url]";
    std::string out;
    for (size_t i = 0; i < str.size();) {
        if (str.substr(i, open.size()) == open) {
            const size_t close = str.find(']', i);
            const size_t stop = str.find(end, close);
            if (stop != std::string_view::npos) {
                const std::string_view key = str.substr(i + open.size(), close - i - open.size());
                if (ChatLink::Read(key)) {
                    out += std::string(open) + std::string(key) + "]" + KeepColours(str.substr(close + 1, stop - close - 1)) +
                           std::string(end);
                    i = stop + end.size();
                    continue;
                }
            }
        }
        if (str[i] == '[')
            out += Literal;
        else
            out += str[i];
        ++i;
    }
    return out;
}

void ChatManger::SaveItem(const ItemData& item) {
    saveKey = "<" + StripMarkup(item.name) + ">";
    saveData = "[url=SaveItem," + std::to_string(item.id) + "," + std::to_string(item.rid);
    if (item.type == ItemType::Equip) {
        saveData += "," + std::to_string(item.strengthLv()) + "," + std::to_string(item.gs) + "," +
                    std::to_string(item.attributeAddList.size());
        for (size_t i = 0; i < item.attributeAddList.size(); ++i)
            saveData += Pair(item.attributeAddList[i],
                             i < item.attributeAddValueList.size() ? item.attributeAddValueList[i] : 0.0f);
        std::string runes;
        size_t pairs = 0;
        for (int32_t runeId : item.attributeRuneList) {
            if (runeId == 0 || !NetData::playerData) continue;
            if (std::shared_ptr<ItemData> rune = NetData::playerData->GetItemByFid(runeId)) {
                for (const auto& [type, value] : rune->attributeRunesExList) {
                    runes += Pair(type, value);
                    ++pairs;
                }
            }
        }
        saveData += "," + std::to_string(pairs) + runes;
    }
    saveData += "]" + Bracketed(item.name) + "[/url]";
}

void ChatManger::SaveHero(const HeroData& data) {
    const std::string name = StripMarkup(data.name);
    saveKey = "<" + name + ">";
    saveData = "[url=SaveHero," + std::to_string(data.rid) + "," + std::to_string(data.level) + "," +
               std::to_string(data.exp) + "," + std::to_string(data.star) + "," + std::to_string(data.wakeLv) + "," +
               name + "," + std::to_string(data.fightNum) + "," + std::to_string(data.equipList.size());
    for (const auto& [part, piece] : data.equipList) {
        if (!piece) {
            saveData += ",0,0,0";
            continue;
        }
        saveData += "," + std::to_string(piece->rid) + "," + std::to_string(piece->strengthLv()) + "," +
                    std::to_string(piece->attributeAddList.size());
        for (size_t i = 0; i < piece->attributeAddList.size(); ++i)
            saveData += Pair(piece->attributeAddList[i],
                             i < piece->attributeAddValueList.size() ? piece->attributeAddValueList[i] : 0.0f);
    }
    saveData += "," + std::to_string(data.bigSkillLevel);
    const size_t skills = data.skillLevel ? data.skillLevel->size() : 0;
    saveData += "," + std::to_string(skills);
    for (size_t i = 0; i < skills; ++i) saveData += "," + std::to_string((*data.skillLevel)[i]);
    saveData += "," + std::to_string(data.attr.size());
    for (const auto& [type, value] : data.attr) saveData += Pair(type, value);
    saveData += "]" + DevozazTools::GetQualityColor(data.quality) + saveKey + "[-][/url]";
}

void ChatManger::SavePvP(const std::string& str, const std::string& attName, const std::string& attedName,
                         int32_t id, int32_t kindType) {
    int32_t kind = -40819;
    switch (kindType) {
    case 10: kind = -40983; break;           // ship fight
    case 11: case 214: kind = -40984; break; // island and city fights
    case 16: kind = -41043; break;           // top arena
    case 17: kind = -41082; break;           // guild arena
    default: break;
    }
    saveKey = "<" + attName + " VS " + attedName + ">(" + DataTools::GetLanguage(kind) + ")";
    saveData = "[url=SavePvP," + std::to_string(id) + "]" + StripMarkup(CheckNoSayStr(str)) + "[00FF00]" + saveKey +
               "[-][/url]";
}

bool ChatManger::IsHaveShare(const std::string& str) const {
    return !saveKey.empty() && str.find(saveKey) != std::string::npos;
}

std::string ChatManger::FixStr(const std::string& str) const {
    std::string out = StripMarkup(str);
    // The placeholder holds no markup itself for items and heroes; a battle record's may carry
    // the names as typed, so it is compared as the player sees it.
    const std::string key = StripMarkup(saveKey);
    if (!key.empty())
        if (size_t at = out.find(key); at != std::string::npos) out.replace(at, key.size(), saveData);
    return out;
}

std::string ChatManger::StripMarkup(std::string_view str) {
    std::string out(str);
    for (;;) {
        std::string next = eng::ui::StripMarkup(out);
        if (next == out) return out;
        out = std::move(next);
    }
}

} // namespace Devozaz
