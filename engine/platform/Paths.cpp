/*
 * Works out the data, packaged-files and temp folders, keeps them as process-wide state and turns
 * relative names into paths below a base. Resolve only computes the set; Install creates the two
 * writable folders and makes the set current. The accessors go through Get, which installs a
 * default set if none is current. References they return point into that state, so Init changes
 * what they show and Reset ends them.
 */
#include "engine/platform/Paths.h"

#include "engine/core/Log.h"
#include "engine/util/Text.h"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::optional<PathSet>& Current() {
    static std::optional<PathSet> current;
    return current;
}

// Works on the text of the path without following links: "/a/b/../c/" becomes "/a/c/" and then
// "/a/c". If the working folder cannot be found, the path stays relative.
fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::absolute(p, ec);
    if (ec)
        out = p;
    out = out.lexically_normal();
    if (out.has_parent_path() && out.filename().empty())
        out = out.parent_path(); // no trailing separator
    return out;
}

// Value of "--name value" or "--name=value"; the last one given wins.
std::optional<std::string> Option(const std::vector<std::string>& args, std::string_view name) {
    std::optional<std::string> value;
    std::string prefix = std::string(name) + "=";
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            // Whatever follows is taken as the value, even if it looks like an option, and is
            // skipped by the loop.
            if (i + 1 < args.size())
                value = args[++i];
            else
                Log::Warning("option " + std::string(name) + " has no value; ignored");
        } else if (StartsWith(args[i], prefix)) {
            value = args[i].substr(prefix.size());
        }
    }
    // An empty value, as in "--data-dir=", counts as not given, so the environment is asked next.
    if (value && value->empty())
        value.reset();
    return value;
}

// A missing lookup function, an unset variable and an empty one all give none, so callers may read
// the first character of a value.
std::optional<std::string> Variable(const Paths::Environment& env, const char* name) {
    const char* v = env ? env(name) : nullptr;
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}

// XDG variables count only when set to an absolute path.
std::optional<fs::path> XdgVariable(const Paths::Environment& env, const char* name) {
    auto v = Variable(env, name);
    if (!v || (*v)[0] != '/')
        return std::nullopt;
    return fs::path(*v);
}

// With HOME=/home/u and ".local/share" the result is /home/u/.local/share/devozaz. The last
// argument matters only under the temp folder, where it keeps data and cache apart.
fs::path UserFolder(const Paths::Environment& env, const char* xdgName, const char* homeRelative, const char* last) {
    if (auto xdg = XdgVariable(env, xdgName))
        return *xdg / "devozaz";
    if (auto home = Variable(env, "HOME"))
        return fs::path(*home) / homeRelative / "devozaz";
    fs::path tmp = Variable(env, "TMPDIR").value_or("/tmp");
    return tmp / "devozaz" / last;
}

fs::path DefaultPackageDir(const Paths::Environment& env) {
    std::error_code ec;
    // A relocatable build keeps its packaged files beside the program.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at /opt/app/bin/client looks in /opt/app/share/devozaz.
        fs::path beside = exe.parent_path().parent_path() / "share" / "devozaz";
        if (fs::is_directory(beside, ec))
            return beside;
    }
    std::vector<std::string> dirs = Split(Variable(env, "XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share"), ':', true);
    std::optional<fs::path> first;
    for (const std::string& d : dirs) {
        if (d[0] != '/')
            continue;
        fs::path candidate = fs::path(d) / "devozaz";
        // Remembered so that, if no candidate exists, the result is still the first absolute place
        // listed, which Install can name in its warning.
        if (!first)
            first = candidate;
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    return first.value_or("/usr/local/share/devozaz");
}

// The fallback is a function so that the default, which may search the disk, is worked out only
// when neither option nor variable is set.
fs::path Pick(const std::vector<std::string>& args, const Paths::Environment& env, std::string_view option,
              const char* variable, const std::function<fs::path()>& fallback) {
    if (auto v = Option(args, option))
        return Absolute(*v);
    if (auto v = Variable(env, variable))
        return Absolute(*v);
    return Absolute(fallback());
}

const char* ProcessEnv(const char* name) { return std::getenv(name); }

bool MakeFolder(const fs::path& dir, std::string_view what) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        Log::Error("cannot create the " + std::string(what) + " folder " + dir.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Install(PathSet dirs) {
    bool ok = MakeFolder(dirs.dataDir, "data");
    // MakeFolder stands before "&& ok" so the temp folder is tried even when the data folder
    // failed.
    ok = MakeFolder(dirs.tempDir, "temp") && ok;
    std::error_code ec;
    // The packaged files are only read, so a missing folder is a warning and does not change the
    // result.
    if (!fs::is_directory(dirs.packageDir, ec))
        Log::Warning("packaged-files folder " + dirs.packageDir.string() + " does not exist");
    // The set becomes current even when a folder could not be created; the return value tells the
    // caller.
    Current() = std::move(dirs);
    return ok;
}

const PathSet& Get() {
    if (!Current())
        Install(Paths::Resolve({}, ProcessEnv));
    return *Current();
}

// Compares whole components, so /data/devozaz2 is not inside /data/devozaz, as a text prefix would
// have it. The base itself does not count as inside.
bool IsInside(const fs::path& inner, const fs::path& base) {
    auto b = base.begin();
    auto i = inner.begin();
    for (; b != base.end(); ++b, ++i) {
        if (b->empty() && std::next(b) == base.end())
            break; // a trailing separator on base
        if (i == inner.end() || *i != *b)
            return false;
    }
    return i != inner.end();
}

} // namespace

PathSet Paths::Resolve(const std::vector<std::string>& args, const Environment& env) {
    PathSet set;
    set.dataDir = Pick(args, env, "--data-dir", "DEVOZAZ_DATA_DIR",
                       [&] { return UserFolder(env, "XDG_DATA_HOME", ".local/share", "data"); });
    set.packageDir = Pick(args, env, "--package-dir", "DEVOZAZ_PACKAGE_DIR", [&] { return DefaultPackageDir(env); });
    // "temp" is added only to the default cache folder; a folder given by option or variable is
    // used as it is.
    set.tempDir = Pick(args, env, "--temp-dir", "DEVOZAZ_TEMP_DIR",
                       [&] { return UserFolder(env, "XDG_CACHE_HOME", ".cache", "cache") / "temp"; });
    return set;
}

bool Paths::Init(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    return Init(args);
}

bool Paths::Init(const std::vector<std::string>& args) { return Install(Resolve(args, ProcessEnv)); }

bool Paths::Init(const PathSet& dirs) {
    // Resolves everything first, so members left empty in dirs keep their defaults.
    PathSet set = Resolve({}, ProcessEnv);
    if (!dirs.dataDir.empty())
        set.dataDir = Absolute(dirs.dataDir);
    if (!dirs.packageDir.empty())
        set.packageDir = Absolute(dirs.packageDir);
    if (!dirs.tempDir.empty())
        set.tempDir = Absolute(dirs.tempDir);
    return Install(std::move(set));
}

const fs::path& Paths::DataDir() { return Get().dataDir; }
const fs::path& Paths::PackageDir() { return Get().packageDir; }
const fs::path& Paths::TempDir() { return Get().tempDir; }

void Paths::Reset() { Current().reset(); }

std::optional<fs::path> Paths::SafeJoin(const fs::path& base, std::string_view name) {
    // A NUL would cut the path short in system calls that take C strings.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path joined = base;
    // Stays false for a name such as ".", which would otherwise yield base itself.
    bool any = false;
    for (const std::string& part : Split(name, '/', true)) {
        if (part == ".")
            continue;
        // Refused even where the name would stay inside, as in "a/../b".
        if (part == "..")
            return std::nullopt;
        joined /= part;
        any = true;
    }
    if (!any)
        return std::nullopt;
    // Lexically the result is inside base; resolving links catches a link that points out.
    std::error_code ec;
    // Base is resolved too, since it may itself be reached through a link and the two paths would
    // then not compare. The weak form accepts parts that do not exist yet, so names of new files
    // work.
    fs::path realBase = fs::weakly_canonical(base, ec);
    if (ec)
        return std::nullopt;
    fs::path realJoined = fs::weakly_canonical(joined, ec);
    if (ec || !IsInside(realJoined, realBase))
        return std::nullopt;
    // The caller gets the path as joined, with its links unresolved.
    return joined;
}

} // namespace eng
