/*
 * Puts the engine's process-wide services back, either through their own reset or by installing a
 * fresh or null one in place of whatever a test had made current.
 */
#include "tests/support/engine/ResetEngine.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/NativeSide.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/res/DownloadCache.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {

// The template and scene registries stay: the client registers its built-in builders once.
void ResetEngine() {
    eng::Paths::Reset();
    // A new store on every call, so values saved by one test are not found by the next.
    eng::Settings::SetCurrent(eng::Settings::InMemory());
    eng::CredentialStore::SetCurrent(std::make_unique<eng::MemoryCredentialStore>());
    eng::res::DownloadCache::SetCurrent(nullptr);
    eng::NativeBridge::Current().Reset();
    eng::NativeSide::SetCurrent(nullptr);
    eng::Analytics::Clear();
    eng::Device::Reset();
    eng::Input::Reset();
    eng::Touches::Reset();
    eng::ui::EventSystem::Reset();
    eng::AudioLog::Clear();
    eng::WallClock::Reset();
    // Seeding on every call makes a test's draws independent of how many numbers earlier tests
    // took.
    eng::Random::Seed(5489u); // the engine's own first seed
}

} // namespace testsupport
