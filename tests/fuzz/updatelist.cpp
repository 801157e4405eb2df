// The resource server's version and patch lists.
#include <cstdint>
#include <string_view>

#include "src/update/UpdateList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Devozaz::ParsedUpdateList list =
        Devozaz::ParseUpdateList(std::string_view(reinterpret_cast<const char*>(data), size));
    // A list taken holds four fields per entry and nothing else.
    if (list.ok() && list.entries.size() > size / 4 + 1) __builtin_trap();
    return 0;
}
