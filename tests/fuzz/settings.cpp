// The settings store's file as found on the device: whatever it holds, opening it gives a usable
// store (a damaged file moved aside), whose keys read as their kind or as empty values, and which
// takes a write.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace fs = std::filesystem;

namespace {
fs::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    // tmpfs where there is one: every write of the store is synced.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("devozaz_fuzz_settings_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = folder / "settings.db";
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(fs::path(file.string() + ".broken"), ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::unique_ptr<eng::Settings> store = eng::Settings::Open(file);
    for (const char* key : {"type", "tableversion", "SaveQuality", "AccountHistory", "nearTalk1", "isInit", ""}) {
        (void)store->KindOf(key);
        (void)store->GetInt(key);
        (void)store->GetFloat(key);
        (void)store->GetString(key);
    }
    store->SetString("type", "1.9.0");
    if (store->GetString("type") != "1.9.0") __builtin_trap();
    return 0;
}
