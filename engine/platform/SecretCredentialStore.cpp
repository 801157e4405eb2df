/*
 * Keeps passwords through libsecret's blocking calls; a build without libsecret keeps nothing and
 * reports that to the caller. OpenIfAvailable probes the service and gives an instance only when
 * one answers. The object has no state of its own: Store, Load and Erase pass the same schema and
 * the same service and account attributes, and these pick the item. A failed call is logged with
 * the account and comes back as false or nullopt.
 */
#include "engine/platform/SecretCredentialStore.h"

#include <cstdlib>

#include "engine/core/Log.h"

#ifdef DEVOZAZ_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace eng {

#ifdef DEVOZAZ_HAVE_LIBSECRET
namespace {

const SecretSchema* Schema() {
    // Static, so the returned pointer stays valid for the whole run. The entry with a null name
    // ends the attribute list.
    static const SecretSchema schema = {
        SecretCredentialStore::SchemaName,
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// The message of a failed call (never the secret: libsecret's errors do not carry it).
std::string Failure(GError* error) {
    // Copied before the error is freed, as the message belongs to it. The error is consumed here,
    // so callers must not touch it afterwards.
    std::string text = error && error->message ? error->message : "unknown failure";
    if (error) g_error_free(error);
    return text;
}

} // namespace

std::unique_ptr<SecretCredentialStore> SecretCredentialStore::OpenIfAvailable() {
    // Without a session bus libsecret would try to start one; a headless run has none to offer.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) {
        Log::Info("no session bus: passwords are kept for this run only");
        return nullptr;
    }
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        Log::Info("no Secret Service (" + Failure(error) + "): passwords are kept for this run only");
        return nullptr;
    }
    // Only the answer mattered: the password calls take no service argument and find it
    // themselves.
    g_object_unref(service);
    return std::unique_ptr<SecretCredentialStore>(new SecretCredentialStore());
}

bool SecretCredentialStore::Store(std::string_view service, std::string_view account, std::string_view secret) {
    const std::string s(service), a(account), p(secret);
    const std::string label = "Devozaz " + s + " " + a;
    GError* error = nullptr;
    // The label is just for display: service "mail" and account "user1" give "Devozaz mail user1".
    // An item with the same attributes is replaced, and the final nullptr ends the attribute list.
    gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), p.c_str(), nullptr,
                                             &error, "service", s.c_str(), "account", a.c_str(), nullptr);
    if (!ok) {
        Log::Warning("the password of " + a + " could not be kept: " + Failure(error));
        return false;
    }
    return true;
}

std::optional<std::string> SecretCredentialStore::Load(std::string_view service, std::string_view account) const {
    const std::string s(service), a(account);
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(Schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr);
    // A null result alone is ambiguous; the error separates a failed lookup from an item that does
    // not exist.
    if (error) {
        Log::Warning("the password of " + a + " could not be read: " + Failure(error));
        return std::nullopt;
    }
    if (!found) return std::nullopt;
    std::string out(found);
    secret_password_free(found);
    return out;
}

bool SecretCredentialStore::Erase(std::string_view service, std::string_view account) {
    const std::string s(service), a(account);
    GError* error = nullptr;
    gboolean removed =
        secret_password_clear_sync(Schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr);
    if (error) {
        Log::Warning("the password of " + a + " could not be removed: " + Failure(error));
        return false;
    }
    // False without a logged warning means that no item matched.
    return removed != 0;
}

#else

std::unique_ptr<SecretCredentialStore> SecretCredentialStore::OpenIfAvailable() {
    Log::Info("built without a protected credential store: passwords are kept for this run only");
    return nullptr;
}

bool SecretCredentialStore::Store(std::string_view, std::string_view, std::string_view) { return false; }

std::optional<std::string> SecretCredentialStore::Load(std::string_view, std::string_view) const {
    return std::nullopt;
}

bool SecretCredentialStore::Erase(std::string_view, std::string_view) { return false; }

#endif

} // namespace eng
