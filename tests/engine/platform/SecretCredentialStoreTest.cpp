/*
 * Checks that opening the secret store gives null once the session bus address is removed from the
 * environment, then restores the address.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/SecretCredentialStore.h"

namespace eng::test {
namespace {

TEST(SecretStore, WithoutASessionBusNothingIsRememberedBeyondTheRun) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied first, because unsetenv may invalidate getenv's pointer.
    std::string saved = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(eng::SecretCredentialStore::OpenIfAvailable(), nullptr);
    if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

} // namespace
} // namespace eng::test
