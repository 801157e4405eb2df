#pragma once
// The verbs of the developer tool. Each verb lives in a file of its own and registers itself
// with a static VerbRegistrar, so adding a verb never touches main.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DevozazTools {

struct Verb {
    std::string_view name;
    std::string_view usage; // lines after "devozaz-tools NAME", each ending in "\n"
    // args: the words after the verb's name. Returns the exit code.
    int (*run)(std::span<const std::string> args);
};

void RegisterVerb(const Verb& verb);
const std::vector<Verb>& Verbs();

struct VerbRegistrar {
    explicit VerbRegistrar(const Verb& verb) { RegisterVerb(verb); }
};

// Exit codes shared by the verbs.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the input was bad or the work could not be done
inline constexpr int kExitUsage = 2;  // the command line was wrong

} // namespace DevozazTools
