// devozaz-tools: the developer tool. "devozaz-tools VERB ARGS..."; each verb is registered by
// its own file (see Verbs.h).
#include "apps/devozaz-tools/Verbs.h"
#include "src/devtools/DeveloperSwitch.h"

#include <iostream>

namespace DevozazTools {

namespace {
std::vector<Verb>& Registry() {
    static std::vector<Verb> verbs;
    return verbs;
}

void PrintVerbUsage(std::ostream& out, const Verb& v) {
    std::string_view usage = v.usage;
    while (!usage.empty()) {
        size_t end = usage.find('\n');
        std::string_view line = usage.substr(0, end);
        out << "  devozaz-tools " << v.name << " " << line << "\n";
        usage = end == std::string_view::npos ? std::string_view{} : usage.substr(end + 1);
    }
}

void PrintUsage(std::ostream& out) {
    out << "usage:\n";
    for (const Verb& v : Verbs()) PrintVerbUsage(out, v);
}

bool AsksForHelp(std::span<const std::string> args) {
    for (const std::string& a : args)
        if (a == "-h" || a == "--help") return true;
    return false;
}
} // namespace

void RegisterVerb(const Verb& verb) { Registry().push_back(verb); }
const std::vector<Verb>& Verbs() { return Registry(); }

} // namespace DevozazTools

int main(int argc, char** argv) {
    using namespace DevozazTools;
    // This program is the developer's own: its tools need no test build's package.
    Devozaz::SetDeveloperProgram(true);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "devozaz-tools: a verb is needed (see --help)\n";
        return kExitUsage;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        PrintUsage(std::cout);
        return kExitOk;
    }
    for (const Verb& v : Verbs()) {
        if (v.name != args[0]) continue;
        const std::span<const std::string> rest = std::span<const std::string>(args).subspan(1);
        // "VERB --help" anywhere among its words: that verb's lines, as the whole usage shows them.
        if (AsksForHelp(rest)) {
            std::cout << "usage:\n";
            PrintVerbUsage(std::cout, v);
            return kExitOk;
        }
        return v.run(rest);
    }
    std::cerr << "devozaz-tools: unknown verb \"" << args[0] << "\" (see --help)\n";
    return kExitUsage;
}
