#pragma once
// SDKLog: the switch through which all SDK code writes its debug lines, and the helpers that keep
// secrets (keys, passwords, sessions, tokens, Facebook login texts) out of every line: a masked
// value shows one asterisk per character.
#include <span>
#include <string>
#include <string_view>

namespace Devozaz {

class SDKLog {
public:
    // On from the start of the process; the facade's initialisation sets it to the game's debug flag.
    static inline bool isLog = true;

    // To the engine's debug log while isLog is on.
    static void Log(std::string_view text);
    // To the engine's error log while isLog is on.
    static void LogError(std::string_view text);
};

// One asterisk per character (UTF-8 code point) of value.
std::string MaskSecret(std::string_view value);

// The members of a JSON text whose values are never shown (the attribution key, sessions, tokens,
// passwords).
inline constexpr std::string_view kSecretMembers[] = {"tAppFlyerKey", "session",      "tSession", "token",
                                                     "accessToken",  "access_token", "tPwd",     "pwd"};

// text with the values of the named members masked wherever they occur in it (at any depth), when
// text is JSON; a text that is not JSON comes back unchanged.
std::string MaskJsonMembers(const std::string& text, std::span<const std::string_view> members = kSecretMembers);

} // namespace Devozaz
