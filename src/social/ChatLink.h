#pragma once
// The share links inside chat text, "[url=" kind "," fields "]" text "[/url]", read back. The
// reader is bounded: a count larger than the fields left, a number that is not one, or a hero's
// level, star or wake outside 0 to 255 make the link unreadable, and a click on it does nothing.
// ChatClick is the component on chat labels whose click acts on the link under the touch.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "src/data/Fwd.h"

namespace Devozaz {

struct ChatLink {
    enum class Kind { Item, Hero, PvP, Pass, FindBoxBoss };
    Kind kind = Kind::Item;
    // PvP: the record; Pass: the team and its level limit; FindBoxBoss: the boss and its level.
    int32_t first = 0, second = 0;
    std::shared_ptr<ItemData> item;
    std::shared_ptr<HeroData> hero;

    // The link of a key, or none when the key is no readable link.
    static std::optional<ChatLink> Read(std::string_view key);
};

class ChatClick : public eng::Component {
public:
    void OnClick();
    void OnMessage(std::string_view name, const std::any& arg) override;
    // Acts on a link key as a click does.
    static void Open(std::string_view key);
};

} // namespace Devozaz
