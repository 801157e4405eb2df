#pragma once
// Where secrets (passwords, tokens) are kept: one item per service and account. Secrets never go
// into the settings store and are never logged. The in-memory store serves the headless build and
// tests; a desktop build plugs in the system's protected store behind the same interface.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // Replaces any secret already kept for service and account; false when it cannot be kept.
    virtual bool Store(std::string_view service, std::string_view account, std::string_view secret) = 0;
    virtual std::optional<std::string> Load(std::string_view service, std::string_view account) const = 0;
    // True when a secret was there and is gone.
    virtual bool Erase(std::string_view service, std::string_view account) = 0;

    // The process-wide store: an in-memory one until another is set.
    static CredentialStore& Current();
    static void SetCurrent(std::unique_ptr<CredentialStore> store);
};

class MemoryCredentialStore final : public CredentialStore {
public:
    ~MemoryCredentialStore() override;

    bool Store(std::string_view service, std::string_view account, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view service, std::string_view account) const override;
    bool Erase(std::string_view service, std::string_view account) override;

    size_t Size() const { return items.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> items;
};

} // namespace eng
