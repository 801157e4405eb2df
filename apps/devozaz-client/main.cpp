#include <memory>

#include "engine/platform/DesktopNative.h"
#include "src/app/top/ClientMain.h"

int main(int argc, char** argv) {
    // On the desktop the platform's native side is answered by our stand-in.
    eng::NativeSide::SetCurrent(std::make_unique<eng::DesktopNative>());
    return Devozaz::ClientMain(argc, argv);
}
