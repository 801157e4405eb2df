#pragma once
// GuildArenaPanel: the guild arena window; a stand-in until the guild is built.

namespace Devozaz {

class GuildArenaPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
