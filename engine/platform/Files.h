#pragma once
// Small file helpers. Reads are bounded; writes replace a file atomically (a temp file in the same
// folder, synced, then renamed over the target) so a crash leaves either the old or the new file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Files {
public:
    static constexpr uint64_t kDefaultReadLimit = 512ull * 1024 * 1024;

    // The whole file; none (reason in error) when missing, not a regular file, unreadable or
    // larger than maxBytes.
    static std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& file, std::string* error = nullptr,
                                                       uint64_t maxBytes = kDefaultReadLimit);
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string* error = nullptr,
                                               uint64_t maxBytes = kDefaultReadLimit);

    // Replaces (or creates) file with bytes; its folder must exist. False (reason in error) on any
    // failure, in which case the old file is untouched and no temp file is left.
    static bool WriteAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                            std::string* error = nullptr);
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);
    // As WriteAtomic, but without waiting for the disk: the file is whole once it is in place and
    // outlives the process, not a power cut. Sync then makes a batch of them durable.
    static bool WriteReplacing(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                               std::string* error = nullptr);
    // Waits until what was written to each of paths (files, and folders for the names in them) is
    // on disk. Only those: a file system busy with others' writes does not hold it up.
    static bool Sync(const std::vector<std::filesystem::path>& paths, std::string* error = nullptr);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool MakeDirs(const std::filesystem::path& dir);
    // Removes one file (not a folder); true when it is gone afterwards.
    static bool Remove(const std::filesystem::path& file);
    // Names of the entries of a folder, sorted; empty for a missing folder.
    static std::vector<std::string> List(const std::filesystem::path& dir);
};

} // namespace eng
