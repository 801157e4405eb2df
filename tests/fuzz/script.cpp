// The client's input script (devozaz-client --script FILE).
#include <cstdint>
#include <string>

#include "src/app/top/ClientScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)Devozaz::ClientScript::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
