#include "QuorinDevice/SecretServiceKeychain.hpp"

#include <libsecret/secret.h>

#include <cstdint>
#include <vector>

#include "QuorinCore/QuorinBuildInfo.hpp"

namespace quorin {
namespace {

namespace status = keychain_status;
using Outcome = SecretStore::Outcome;
constexpr OSStatus badParameter = -50;

const SecretSchema* schema() {
    static const SecretSchema s = {"com.zelto.Quorin.GenericPassword",
                                   SECRET_SCHEMA_NONE,
                                   {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"keychain", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

struct HashTable {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    explicit HashTable(const SecretStore::Attributes& attributes) {
        for (const auto& [name, value] : attributes) g_hash_table_insert(table, g_strdup(name.c_str()), g_strdup(value.c_str()));
    }
    ~HashTable() { g_hash_table_unref(table); }
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;
};

Outcome outcomeOf(GError* error) {
    const std::optional<int> code =
        error->domain == SECRET_ERROR ? std::optional<int>(error->code) : std::nullopt;
    g_error_free(error);
    return outcomeOfSecretError(code);
}

bool isLockedItem(gpointer object) {
    return SECRET_IS_ITEM(object) && secret_item_get_locked(SECRET_ITEM(object));
}

class LibsecretStore final : public SecretStore {
public:
    Outcome lookup(const Attributes& attributes, std::optional<Found>* found) override {
        HashTable table(attributes);
        GError* error = nullptr;
        GList* items = secret_password_searchv_sync(
            schema(), table.table, static_cast<SecretSearchFlags>(SECRET_SEARCH_LOAD_SECRETS | SECRET_SEARCH_UNLOCK),
            nullptr, &error);
        if (error) return outcomeOf(error);
        if (!items) return Outcome::notFound;
        auto* item = static_cast<SecretRetrievable*>(items->data);
        Outcome outcome = Outcome::ok;
        // Still locked after the search asked to unlock it: the prompt was refused.
        SecretValue* value =
            isLockedItem(item) ? nullptr : secret_retrievable_retrieve_secret_sync(item, nullptr, &error);
        if (error) {
            outcome = outcomeOf(error);
        } else if (!value) {
            outcome = isLockedItem(item) ? Outcome::locked : Outcome::failed;
        } else {
            gsize length = 0;
            const gchar* bytes = secret_value_get(value, &length);
            gchar* label = secret_retrievable_get_label(item);
            *found = Found{KeychainBytes(bytes, bytes + length), label ? label : ""};
            g_free(label);
            secret_value_unref(value);
        }
        g_list_free_full(items, g_object_unref);
        return outcome;
    }

    Outcome search(const Attributes& attributes, std::size_t limit, std::vector<Listed>* found) override {
        HashTable table(attributes);
        GError* error = nullptr;
        GList* items = secret_password_searchv_sync(
            schema(), table.table, static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK), nullptr,
            &error);
        if (error) return outcomeOf(error);
        if (!items) return Outcome::notFound;
        for (GList* link = items; link && found->size() < limit; link = link->next) {
            auto* item = static_cast<SecretRetrievable*>(link->data);
            Listed listed;
            GHashTable* values = secret_retrievable_get_attributes(item);
            GHashTableIter iter;
            gpointer name = nullptr;
            gpointer value = nullptr;
            g_hash_table_iter_init(&iter, values);
            while (g_hash_table_iter_next(&iter, &name, &value))
                listed.attributes[static_cast<const char*>(name)] = static_cast<const char*>(value);
            g_hash_table_unref(values);
            gchar* label = secret_retrievable_get_label(item);
            listed.label = label ? label : "";
            g_free(label);
            found->push_back(std::move(listed));
        }
        g_list_free_full(items, g_object_unref);
        return Outcome::ok;
    }

    Outcome store(const Attributes& attributes, const std::string& label, const KeychainBytes& secret) override {
        HashTable table(attributes);
        SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                              static_cast<gssize>(secret.size()), "application/octet-stream");
        GError* error = nullptr;
        const gboolean ok = secret_password_storev_binary_sync(schema(), table.table, SECRET_COLLECTION_DEFAULT,
                                                               label.c_str(), value, nullptr, &error);
        secret_value_unref(value);
        if (error) return outcomeOf(error);
        return ok ? Outcome::ok : Outcome::failed;
    }

    Outcome clear(const Attributes& attributes) override {
        HashTable table(attributes);
        GError* error = nullptr;
        const gboolean removed = secret_password_clearv_sync(schema(), table.table, nullptr, &error);
        if (error) return outcomeOf(error);
        return removed ? Outcome::ok : Outcome::notFound;
    }
};

// What a query matches on: always our application and the store it names;
// the service and the account only when given. A single item needs at least
// its account, so no call can reach every item of ours at once.
SecretStore::Attributes matchOf(const KeychainAttributes& query, const std::string& application) {
    const bool protectedStore = query.useDataProtectionKeychain.value_or(false);
    SecretStore::Attributes attributes{{"application", application},
                                       {"keychain", protectedStore ? "data-protection" : "login"}};
    if (query.service) attributes["service"] = *query.service;
    if (query.account) attributes["account"] = *query.account;
    return attributes;
}

std::optional<SecretStore::Attributes> attributesOf(const KeychainAttributes& query, const std::string& application) {
    if (query.itemClass != "genericPassword" || !query.account) return std::nullopt;
    return matchOf(query, application);
}

bool isListSearch(const KeychainAttributes& query) {
    return query.returnAttributes.value_or(false) && !query.matchLimitOne.value_or(false);
}

KeychainAttributes listedItem(const SecretStore::Listed& listed) {
    KeychainAttributes item;
    const auto value = [&](const char* name) -> std::optional<std::string> {
        const auto it = listed.attributes.find(name);
        if (it == listed.attributes.end()) return std::nullopt;
        return it->second;
    };
    item.service = value("service");
    item.account = value("account");
    item.useDataProtectionKeychain = value("keychain") == std::optional<std::string>("data-protection");
    item.label = listed.label;
    return item;
}

OSStatus statusOf(Outcome outcome, const KeychainAttributes& query) {
    switch (outcome) {
        case Outcome::ok: return status::success;
        case Outcome::notFound: return status::itemNotFound;
        case Outcome::unavailable:
            return query.useDataProtectionKeychain.value_or(false) ? status::missingEntitlement : status::notAvailable;
        case Outcome::locked: return status::interactionNotAllowed;
        case Outcome::failed: return status::notAvailable;
    }
    return status::notAvailable;
}

}  // namespace

// Errors of the secret service itself are failures, except a locked keyring;
// not reaching it at all means it is unavailable.
SecretStore::Outcome outcomeOfSecretError(std::optional<int> secretServiceCode) {
    if (!secretServiceCode) return Outcome::unavailable;
    return *secretServiceCode == SECRET_ERROR_IS_LOCKED ? Outcome::locked : Outcome::failed;
}

std::shared_ptr<SecretStore> makeLibsecretStore() { return std::make_shared<LibsecretStore>(); }

KeychainCalls secretStoreCalls(std::shared_ptr<SecretStore> store, std::string application) {
    KeychainCalls calls;
    calls.copyMatching = [store, application](const KeychainAttributes& query, std::optional<KeychainResult>* result) {
        if (isListSearch(query)) {
            if (query.itemClass != "genericPassword") return badParameter;
            const std::int64_t limit = query.matchLimit.value_or(1);
            if (limit < 1) return badParameter;
            std::vector<SecretStore::Listed> listed;
            const Outcome outcome = store->search(matchOf(query, application), static_cast<std::size_t>(limit), &listed);
            if (outcome == Outcome::ok && listed.empty()) return status::itemNotFound;
            if (outcome == Outcome::ok && result) {
                KeychainAttributeList items;
                for (const auto& one : listed) items.push_back(listedItem(one));
                *result = KeychainResult(std::move(items));
            }
            return statusOf(outcome, query);
        }
        const auto attributes = attributesOf(query, application);
        if (!attributes) return badParameter;
        std::optional<SecretStore::Found> found;
        const Outcome outcome = store->lookup(*attributes, &found);
        if (outcome == Outcome::ok && result && found) {
            if (query.returnData.value_or(false))
                *result = KeychainResult(std::move(found->secret));
            else
                *result = KeychainResult(KeychainOtherObject{});
        }
        return statusOf(outcome, query);
    };
    calls.add = [store, application](const KeychainAttributes& item, std::optional<KeychainResult>*) {
        const auto attributes = attributesOf(item, application);
        if (!attributes || !item.valueData) return badParameter;
        std::optional<SecretStore::Found> found;
        const Outcome existing = store->lookup(*attributes, &found);
        if (existing == Outcome::ok) return status::duplicateItem;
        if (existing != Outcome::notFound) return statusOf(existing, item);
        // The label is the item's name in the desktop's password manager; never a secret.
        return statusOf(store->store(*attributes, item.label.value_or(""), *item.valueData), item);
    };
    calls.update = [store, application](const KeychainAttributes& query, const KeychainAttributes& changes) {
        const auto attributes = attributesOf(query, application);
        if (!attributes || !changes.valueData) return badParameter;
        std::optional<SecretStore::Found> found;
        const Outcome existing = store->lookup(*attributes, &found);
        if (existing != Outcome::ok || !found) return statusOf(existing, query);
        return statusOf(store->store(*attributes, found->label, *changes.valueData), query);
    };
    calls.remove = [store, application](const KeychainAttributes& query) {
        const auto attributes = attributesOf(query, application);
        if (!attributes) return badParameter;
        return statusOf(store->clear(*attributes), query);
    };
    return calls;
}

KeychainCalls KeychainCalls::standard() {
    static const std::shared_ptr<SecretStore> store = makeLibsecretStore();
    return secretStoreCalls(store, std::string(build::bundleIdentifier));
}

}  // namespace quorin
