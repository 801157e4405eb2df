/*
 * Keeps the process-wide credential store in one slot and implements the in-memory store as a map
 * keyed by service and account. That store overwrites a secret before replacing it, erasing it or
 * being destroyed.
 */
#include "engine/platform/Credentials.h"

#include <openssl/crypto.h>

namespace eng {
namespace {

std::unique_ptr<CredentialStore>& Slot() {
    static std::unique_ptr<CredentialStore> current;
    return current;
}

// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret) {
    // A plain memset just before the memory is freed may be optimised away; OPENSSL_cleanse is
    // not.
    if (!secret.empty())
        OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

} // namespace

CredentialStore& CredentialStore::Current() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<MemoryCredentialStore>();
    return *slot;
}

// The previous store is destroyed here, so references obtained from Current() earlier dangle.
// After a null store, the next Current() creates an empty in-memory one.
void CredentialStore::SetCurrent(std::unique_ptr<CredentialStore> store) { Slot() = std::move(store); }

MemoryCredentialStore::~MemoryCredentialStore() {
    for (auto& item : items)
        Wipe(item.second);
}

bool MemoryCredentialStore::Store(std::string_view service, std::string_view account, std::string_view secret) {
    std::string& slot = items[{std::string(service), std::string(account)}];
    // Must come before assign, which may free the old buffer when the new secret needs a larger
    // one.
    Wipe(slot);
    slot.assign(secret);
    return true;
}

std::optional<std::string> MemoryCredentialStore::Load(std::string_view service, std::string_view account) const {
    auto it = items.find({std::string(service), std::string(account)});
    if (it == items.end())
        return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::Erase(std::string_view service, std::string_view account) {
    auto it = items.find({std::string(service), std::string(account)});
    if (it == items.end())
        return false;
    Wipe(it->second);
    items.erase(it);
    return true;
}

} // namespace eng
