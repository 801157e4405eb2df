#pragma once
// The desktop's protected credential store: secrets kept by the Secret Service of the user's
// session (GNOME Keyring, KWallet and others) through libsecret, one item per service and
// account. Where no Secret Service answers (no session bus, no keyring, a build without
// libsecret) OpenIfAvailable gives nothing and the process keeps its in-memory store, so a
// password is then remembered for the run only, never written anywhere in the clear.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Credentials.h"

namespace eng {

class SecretCredentialStore final : public CredentialStore {
public:
    // The schema name the items are stored under.
    static constexpr const char* SchemaName = "org.devozaz.Credential";

    // The session's Secret Service, when one answers; null otherwise (logged once).
    static std::unique_ptr<SecretCredentialStore> OpenIfAvailable();

    bool Store(std::string_view service, std::string_view account, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view service, std::string_view account) const override;
    bool Erase(std::string_view service, std::string_view account) override;

private:
    SecretCredentialStore() = default;
};

} // namespace eng
