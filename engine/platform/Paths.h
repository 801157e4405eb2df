#pragma once
// The three folders the client works in: the data folder (settings, downloads, the table
// archive), the packaged-files folder (read-only files shipped with the client) and the temp
// folder. Each comes from the command line (--data-dir, --package-dir, --temp-dir, as "--opt
// value" or "--opt=value"), else the environment (DEVOZAZ_DATA_DIR, DEVOZAZ_PACKAGE_DIR,
// DEVOZAZ_TEMP_DIR), else the XDG folders. SafeJoin is how any name from outside becomes a path.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PathSet {
    std::filesystem::path dataDir;
    std::filesystem::path packageDir;
    std::filesystem::path tempDir;
};

class Paths {
public:
    using Environment = std::function<const char*(const char*)>;

    // The folders for these arguments and this environment (no file system changes). Relative
    // folders are made absolute against the working folder.
    static PathSet Resolve(const std::vector<std::string>& args, const Environment& env);

    // Resolves with the process environment, creates the data and temp folders and makes the
    // result current. False (logged) when a folder cannot be created.
    static bool Init(int argc, const char* const* argv);
    static bool Init(const std::vector<std::string>& args);
    // Uses exactly these folders (tests); empty members resolve as without arguments.
    static bool Init(const PathSet& dirs);

    // The current folders; resolved from the environment on first use when Init was not called.
    static const std::filesystem::path& DataDir();
    static const std::filesystem::path& PackageDir();
    static const std::filesystem::path& TempDir();

    // base / name for a relative name made of plain components ("a/b.txt"). None for an empty
    // name, an absolute one, any ".." component, a backslash or NUL, or a result that leaves base
    // (also through a symbolic link inside base).
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view name);

    // Forgets the current folders (tests).
    static void Reset();
};

} // namespace eng
