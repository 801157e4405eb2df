// "tables pack DIR OUT" builds a packed table archive from the NAME.xml files of a folder;
// "tables list FILE" reads an archive the way the client does and says what it would do with
// each entry.
#include "apps/devozaz-tools/Verbs.h"

#include "engine/core/Log.h"
#include "src/config/Config.h"
#include "src/config/TableLoadPass.h"
#include "src/config/XmlManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace DevozazTools {

namespace {

namespace fs = std::filesystem;

// Turns a folder of .xml tables into one archive, or prints what a table load would do with each
// entry of an archive. Run checks the words, picks one of two paths and returns its exit code.
// Both paths get their input through the helper below, which hands back a message instead of
// printing, so that each caller can put its own verb in front. Results go to stdout, errors to
// stderr.
bool ReadFile(const fs::path& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = path.string() + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // Only the input stream is tested: an empty file inserts no characters, which sets failbit on
    // s, yet it counts as a successful read of zero bytes.
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    bytes = std::move(s).str();
    return true;
}

// Reads every table into memory before the output is opened, so an unreadable input ends the run
// with an existing OUT untouched.
int Pack(const std::string& dir, const std::string& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "tables pack: " << dir << " is not a folder\n";
        return kExitFailed;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".xml" && !e.path().stem().empty()) {
            files.push_back(e.path());
        }
    }
    // When the folder cannot be opened the iterator starts at its end and the loop runs zero
    // times; ec is what tells that from a folder without tables.
    if (ec) {
        std::cerr << "tables pack: cannot list " << dir << ": " << ec.message() << "\n";
        return kExitFailed;
    }
    // Sorted, so that the same folder always gives the same archive.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> entries;
    for (const fs::path& f : files) {
        std::string text;
        std::string error;
        if (!ReadFile(f, text, error)) {
            std::cerr << "tables pack: " << error << "\n";
            return kExitFailed;
        }
        // stem drops only the last extension, so a.b.xml becomes entry a.b.
        entries.emplace_back(f.stem().string(), std::move(text));
    }
    if (fs::is_directory(out, ec)) {
        std::cerr << "tables pack: " << out << " is a folder, not a file\n";
        return kExitFailed;
    }
    std::vector<uint8_t> archive = Devozaz::TableArchive::Pack(entries, 9);
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    // Closing flushes the buffered bytes, so the test after it catches a failed open, a failed
    // write and a disk that filled up at the flush.
    o.close();
    if (!o) {
        std::cerr << "tables pack: cannot write " << out << "\n";
        return kExitFailed;
    }
    std::cout << "packed " << entries.size() << " tables into " << out << " (" << archive.size() << " bytes)\n";
    return kExitOk;
}

// Prints four tab-separated columns for each entry: name, verdict, row count, then type or reason,
// with "-" where no rows were counted. An incomplete set of tables still returns kExitOk; a broken
// archive or an unreadable file returns kExitFailed.
int List(const std::string& file, int32_t language) {
    std::string bytes;
    std::string error;
    if (!ReadFile(file, bytes, error)) {
        std::cerr << "tables list: " << error << "\n";
        return kExitFailed;
    }
    std::string languageTable(Devozaz::LanguageTableName(language));
    Devozaz::TableLoadPass pass(languageTable);
    if (pass.Open(eng::Zlib::Bytes(bytes))) {
        Devozaz::TableLoadStep step;
        while (pass.Step(&step)) {
            std::cout << step.name << "\t";
            if (step.rule.action != Devozaz::ArchiveEntryAction::Store) {
                std::cout << "skip\t-\t"
                          << (step.rule.action == Devozaz::ArchiveEntryAction::SkipLanguage ? "another language"
                                                                                              : "no table of that name");
            } else if (step.rejected) {
                std::cout << "reject\t-\t" << step.error;
            } else {
                std::cout << "store\t" << step.rows << "\t" << Devozaz::XmlTypeName(step.rule.type);
            }
            std::cout << "\n";
        }
    }
    // stdout is flushed first so that, on a shared terminal, the entry lines come before the
    // summary on stderr.
    std::cout.flush();
    if (pass.Broken()) {
        std::cerr << "tables list: malformed archive " << file << ": " << pass.Error() << "\n";
        return kExitFailed;
    }
    std::cerr << pass.StoredCount() << " of " << Devozaz::kXmlTypeCount << " tables stored for language table \""
              << languageTable << "\": "
              << (pass.Complete() ? "complete" : "incomplete, the client would delete the archive") << "\n";
    return kExitOk;
}

int Run(std::span<const std::string> args) {
    // This verb reports in its own words; the engine's console lines would only repeat them.
    eng::Log::SetConsole(false);
    // The word counts must match exactly, so a missing or extra word falls through to the usage
    // error at the end.
    if (args.size() == 3 && args[0] == "pack") {
        return Pack(args[1], args[2]);
    }
    if ((args.size() == 2 || args.size() == 4) && args[0] == "list") {
        int32_t language = Devozaz::Config::Instance().language();
        if (args.size() == 4) {
            const std::string& v = args[3];
            // from_chars stops at the first character that is not part of the number, hence the
            // test of end: "2x" reads 2 but stops at x and is refused. An empty or out-of-range
            // number sets ec.
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), language);
            if (args[2] != "--language" || ec != std::errc() || end != v.data() + v.size()) {
                std::cerr << "tables list: expected --language NUMBER after the file, not \"" << args[2] << " " << v
                          << "\"\n";
                return kExitUsage;
            }
        }
        return List(args[1], language);
    }
    std::cerr << "tables: expected \"pack DIR OUT\" or \"list FILE [--language N]\"\n";
    return kExitUsage;
}

// Constructing this static object registers the verb before main looks it up.
const VerbRegistrar registrar({"tables",
                               "pack DIR OUT        every NAME.xml of DIR becomes entry NAME of archive OUT\n"
                               "list FILE [--language N]   what the client does with each entry of an archive\n",
                               &Run});

} // namespace

} // namespace DevozazTools
