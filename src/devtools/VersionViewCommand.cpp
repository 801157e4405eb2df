#include "src/devtools/VersionViewCommand.h"

#include <filesystem>

#include "engine/platform/Files.h"
#include "src/app/GameData.h"
#include "src/devtools/VersionView.h"

namespace Devozaz {

namespace {

int Usage(std::ostream& err, const std::string& why) {
    err << "versionview: " << why << " (expected show|scan|save SEARCH_PATH [--platform Android|IOS|PC] [--crc CRC_PATH] "
           "[--version a.b.c])\n";
    return 2;
}

// The view joins the share's two leading slashes to the search path, which the screen takes
// without them ("tmp/pub" is /tmp/pub). A path typed relative to the folder the command runs in is
// made whole first, unless only the share form names a folder.
std::string SearchFolder(const std::string& typed) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(typed);
    if (path.is_absolute()) return typed;
    const fs::path here = fs::absolute(path, ec).lexically_normal();
    if (ec) return typed;
    if (!fs::is_directory(here, ec) && fs::is_directory(fs::path("/") / path, ec)) return typed;
    return here.generic_string();
}

} // namespace

int VersionViewCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2)
        return Usage(err, "an action and a search path are needed");
    const std::string& action = args[0];
    if (action != "show" && action != "scan" && action != "save")
        return Usage(err, "unknown action \"" + action + "\"");
    VersionView view;
    view.SearchPath = SearchFolder(args[1]);
    // The share path is given without its leading slashes, as on the screen.
    while (!view.SearchPath.empty() && (view.SearchPath.front() == '/' || view.SearchPath.front() == '\\'))
        view.SearchPath.erase(0, 1);
    if (view.SearchPath.empty())
        return Usage(err, "empty search path");
    if (view.SearchPath.back() != '/' && view.SearchPath.back() != '\\')
        view.SearchPath += '/';
    int32_t platform = 0;
    for (size_t i = 2; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return Usage(err, args[i] + " needs a value");
        const std::string& value = args[++i];
        if (args[i - 1] == "--platform") {
            if (value == "Android")
                platform = 0;
            else if (value == "IOS")
                platform = 1;
            else if (value == "PC")
                platform = 2;
            else
                return Usage(err, "unknown platform \"" + value + "\"");
        } else if (args[i - 1] == "--crc") {
            view.CRCPath = value;
        } else if (args[i - 1] == "--version") {
            GameData::version = value;
        } else {
            return Usage(err, "unknown option " + args[i - 1]);
        }
    }

    if (!view.GetNowInfo(platform)) {
        err << "versionview: the history could not be read (see the log)\n";
        return 1;
    }
    // An empty history is fine in a new folder, but a folder that is not there is a typing error.
    if (!eng::Files::IsDirectory(view.PlatformFolder())) {
        err << "versionview: no folder " << view.PlatformFolder().lexically_normal().string() << "\n";
        return 1;
    }
    if (action != "show" && !view.GetNewInfo()) {
        err << "versionview: the scan stopped (see the log)\n";
        return 1;
    }
    out << view.Info << "\n";
    if (action == "show") {
        out << view.nowText;
        return 0;
    }
    out << view.newText << "\n";
    if (action == "save" && view.Add) {
        if (!view.Save()) {
            err << "versionview: nothing saved (see the log)\n";
            return 1;
        }
        out << "saved " << view.HistoryPath().string() << " and " << view.FullListPath().string() << "\n"
            << view.Info << "\n";
    }
    return 0;
}

} // namespace Devozaz
