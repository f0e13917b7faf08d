#include "QuorinDevice/SecretServiceKeychain.hpp"

#include <libsecret/secret.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/QuorinBuildInfo.hpp"

namespace quorin {
namespace {

namespace status = keychain_status;
using Outcome = SecretStore::Outcome;
constexpr OSStatus badParameter = -50;

// Items are written under the schema's name, as the desktop's password manager
// shows them. Searches leave the name out: a locked keyring of GNOME's only
// matches plain attributes, and "application" already limits them to our items.
const SecretSchema* namedSchema() {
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

const SecretSchema* searchSchema() {
    static const SecretSchema s = [] {
        SecretSchema loose = *namedSchema();
        loose.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        return loose;
    }();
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

// One call's time limit: a watch thread cancels the call's GCancellable when the
// time is up, and libsecret then returns at once (a prompt on screen is dismissed).
class CallDeadline {
public:
    explicit CallDeadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
        watch_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            if (!ended_.wait_for(lock, limit, [this] { return done_; })) g_cancellable_cancel(cancellable_);
        });
    }
    ~CallDeadline() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watch_.join();
        g_object_unref(cancellable_);
    }
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    [[nodiscard]] GCancellable* cancellable() const { return cancellable_; }
    [[nodiscard]] bool passed() const { return g_cancellable_is_cancelled(cancellable_); }

private:
    GCancellable* cancellable_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};

const QuorinLogger& secretServiceKeychainLog() {
    static const QuorinLogger logger("keychain");
    return logger;
}

// A call that ran out of our time failed; it does not mean that no keyring exists.
Outcome outcomeOf(GError* error, const CallDeadline& deadline,
                  SecretCallStage stage = SecretCallStage::onTheBus) {
    const Outcome outcome = deadline.passed() ? Outcome::failed : outcomeOfError(error->domain, error->code, stage);
    // The error's domain and code only: its message may name an item.
    secretServiceKeychainLog().debug(std::string("A Secret Service call ended with ") +
                                     g_quark_to_string(error->domain) + " " + std::to_string(error->code) +
                                     (deadline.passed() ? " after its time limit" : ""));
    g_error_free(error);
    return outcome;
}

// The proxies' own reply limit, which would otherwise be the bus's 25 s: past
// every limit of ours, so that ours always ends a call first.
int busReplyLimit(const SecretStoreLimits& limits) {
    const auto longest = std::max(limits.quiet, limits.prompted) + std::chrono::seconds(30);
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(longest.count(), G_MAXINT));
}

void allowReplyFor(gpointer proxy, int milliseconds) {
    g_dbus_proxy_set_default_timeout(G_DBUS_PROXY(proxy), milliseconds);
}

// The desktop's Secret Service, or the outcome of failing to reach it. Reaching the
// session bus comes first, as that alone tells "no bus at all" from a failed call.
Outcome connectService(const CallDeadline& deadline, int replyLimit, SecretService** service) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.cancellable(), &error);
    if (!bus) return error ? outcomeOf(error, deadline, SecretCallStage::reachingTheBus) : Outcome::unavailable;
    *service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, deadline.cancellable(), &error);
    g_object_unref(bus);
    if (!*service) return error ? outcomeOf(error, deadline) : Outcome::failed;
    allowReplyFor(*service, replyLimit);
    return Outcome::ok;
}

struct ItemList {
    GList* items = nullptr;
    ItemList() = default;
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    ~ItemList() { clear(); }
    void clear() {
        g_list_free_full(items, g_object_unref);
        items = nullptr;
    }
};

// What a search found: our matching items, locked ones included, and whether a locked
// collection that shows nothing of what it holds may hide more of them.
struct Searched {
    ItemList list;
    bool mayBeHidden = false;
};

SecretSearchFlags searchFlags(SecretStore::Prompt prompt, int more) {
    const int unlock = prompt == SecretStore::Prompt::allowed ? SECRET_SEARCH_UNLOCK : 0;
    return static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | unlock | more);
}

class LibsecretStore final : public SecretStore {
public:
    explicit LibsecretStore(SecretStoreLimits limits) : limits_(limits), replyLimit_(busReplyLimit(limits)) {}

    Outcome lookup(const Attributes& attributes, Prompt prompt, Hidden hidden, std::optional<Found>* found) override {
        const CallDeadline deadline(limitFor(prompt));
        Searched searched;
        if (const auto failed = findItems(attributes, prompt, hidden, SECRET_SEARCH_LOAD_SECRETS, Listing::no, deadline,
                                          &searched))
            return *failed;
        // A readable item wins over one that is still locked.
        SecretItem* item = nullptr;
        for (GList* link = searched.list.items; link && !item; link = link->next)
            if (!secret_item_get_locked(SECRET_ITEM(link->data))) item = SECRET_ITEM(link->data);
        if (!item) return searched.list.items || searched.mayBeHidden ? Outcome::locked : Outcome::notFound;
        allowReplyFor(item, replyLimit_);
        SecretValue* value = secret_item_get_secret(item);
        if (!value) {
            GError* error = nullptr;
            if (!secret_item_load_secret_sync(item, deadline.cancellable(), &error)) return outcomeOf(error, deadline);
            value = secret_item_get_secret(item);
            if (!value) return Outcome::failed;
        }
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        gchar* label = secret_item_get_label(item);
        *found = Found{KeychainBytes(bytes, bytes + length), label ? label : ""};
        g_free(label);
        secret_value_unref(value);
        return Outcome::ok;
    }

    Outcome search(const Attributes& attributes, std::size_t limit, Prompt prompt,
                   std::vector<Listed>* found) override {
        const CallDeadline deadline(limitFor(prompt));
        Searched searched;
        if (const auto failed = findItems(attributes, prompt, Hidden::mayHoldOurs, 0, Listing::yes, deadline, &searched))
            return *failed;
        bool skippedLocked = false;
        for (GList* link = searched.list.items; link && found->size() < limit; link = link->next) {
            auto* item = SECRET_ITEM(link->data);
            // A locked item of GNOME's keyring shows only digests of its attributes.
            if (secret_item_get_locked(item)) {
                skippedLocked = true;
                continue;
            }
            Listed listed;
            GHashTable* values = secret_item_get_attributes(item);
            GHashTableIter iter;
            gpointer name = nullptr;
            gpointer value = nullptr;
            g_hash_table_iter_init(&iter, values);
            while (g_hash_table_iter_next(&iter, &name, &value))
                listed.attributes[static_cast<const char*>(name)] = static_cast<const char*>(value);
            g_hash_table_unref(values);
            gchar* label = secret_item_get_label(item);
            listed.label = label ? label : "";
            g_free(label);
            found->push_back(std::move(listed));
        }
        // A locked match, or a locked collection that may hide matches, makes the listing
        // short of what is there: it is `locked`, with the readable items it did find.
        if ((skippedLocked || searched.mayBeHidden) && found->size() < limit) return Outcome::locked;
        return found->empty() ? Outcome::notFound : Outcome::ok;
    }

    Outcome store(const Attributes& attributes, const std::string& label, const KeychainBytes& secret,
                  Prompt prompt) override {
        const CallDeadline deadline(limitFor(prompt));
        HashTable table(attributes);
        SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                              static_cast<gssize>(secret.size()), "application/octet-stream");
        SecretCollection* collection = nullptr;
        Outcome outcome = defaultCollection(prompt, deadline, &collection);
        if (outcome == Outcome::ok) {
            allowReplyFor(collection, replyLimit_);
            GError* error = nullptr;
            SecretItem* item = secret_item_create_sync(collection, namedSchema(), table.table, label.c_str(), value,
                                                       SECRET_ITEM_CREATE_REPLACE, deadline.cancellable(), &error);
            outcome = item ? Outcome::ok : error ? outcomeOf(error, deadline) : Outcome::failed;
            if (item) g_object_unref(item);
        }
        if (collection) g_object_unref(collection);
        secret_value_unref(value);
        return outcome;
    }

    Outcome clear(const Attributes& attributes, Prompt prompt, Hidden hidden) override {
        const CallDeadline deadline(limitFor(prompt));
        Searched searched;
        if (const auto failed = findItems(attributes, prompt, hidden, 0, Listing::everyCopy, deadline, &searched))
            return *failed;
        // Done, or nothing to delete, only when nothing locked could hide a copy.
        if (!searched.list.items) return searched.mayBeHidden ? Outcome::locked : Outcome::notFound;
        bool stillLocked = false;
        for (GList* link = searched.list.items; link; link = link->next) {
            auto* item = SECRET_ITEM(link->data);
            if (secret_item_get_locked(item)) {
                stillLocked = true;
                continue;
            }
            if (const Outcome deleted = deleteItem(item, prompt, deadline); deleted != Outcome::ok) return deleted;
        }
        return stillLocked || searched.mayBeHidden ? Outcome::locked : Outcome::ok;
    }

private:
    // Deletes one item. libsecret's own delete waits only the bus's 25 s for the answer,
    // so the call is made here with our limit. A provider may ask the person to confirm
    // (a prompt): shown only when the call may prompt, else dismissed unseen. Done only
    // when the keyring deleted the item: at once, or once the person confirmed.
    Outcome deleteItem(SecretItem* item, Prompt prompt, const CallDeadline& deadline) const {
        GDBusProxy* proxy = G_DBUS_PROXY(item);
        GDBusConnection* bus = g_dbus_proxy_get_connection(proxy);
        const gchar* name = g_dbus_proxy_get_name(proxy);
        const std::string path = g_dbus_proxy_get_object_path(proxy);
        const auto call = [&](const std::string& object, const char* interface, const char* method,
                              GVariant* arguments, const GVariantType* reply, GError** error) {
            return g_dbus_connection_call_sync(bus, name, object.c_str(), interface, method, arguments, reply,
                                               G_DBUS_CALL_FLAGS_NO_AUTO_START, replyLimit_, deadline.cancellable(),
                                               error);
        };
        GError* error = nullptr;
        GVariant* reply = call(path, "org.freedesktop.Secret.Item", "Delete", nullptr, G_VARIANT_TYPE("(o)"), &error);
        if (!reply) return error ? outcomeOf(error, deadline) : Outcome::failed;
        const gchar* asked = nullptr;
        g_variant_get(reply, "(&o)", &asked);
        const std::string promptPath = asked;
        g_variant_unref(reply);
        if (promptPath == "/") return Outcome::ok;

        if (prompt == Prompt::never) {
            GVariant* dismissed = call(promptPath, "org.freedesktop.Secret.Prompt", "Dismiss", nullptr, nullptr, &error);
            if (dismissed) g_variant_unref(dismissed);
            if (error) return outcomeOf(error, deadline);
            return Outcome::locked;
        }
        auto* confirmation = static_cast<SecretPrompt*>(g_initable_new(
            SECRET_TYPE_PROMPT, deadline.cancellable(), &error, "g-flags", G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES,
            "g-connection", bus, "g-name", name, "g-object-path", promptPath.c_str(), "g-interface-name",
            "org.freedesktop.Secret.Prompt", nullptr));
        if (!confirmation) return error ? outcomeOf(error, deadline) : Outcome::failed;
        GVariant* result = secret_service_prompt_sync(secret_item_get_service(item), confirmation,
                                                      deadline.cancellable(), G_VARIANT_TYPE_ANY, &error);
        g_object_unref(confirmation);
        if (result) g_variant_unref(result);
        if (error) return outcomeOf(error, deadline);
        // Confirmed or refused: the keyring says which by still having the item or not.
        GVariant* still = call(path, "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", "org.freedesktop.Secret.Item", "Locked"), G_VARIANT_TYPE("(v)"),
                               &error);
        if (still) {
            g_variant_unref(still);
            return Outcome::locked;
        }
        const bool gone = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
                          g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
                          g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE) ||
                          g_error_matches(error, SECRET_ERROR, SECRET_ERROR_NO_SUCH_OBJECT);
        if (gone) {
            g_error_free(error);
            return Outcome::ok;
        }
        return outcomeOf(error, deadline);
    }

    [[nodiscard]] std::chrono::milliseconds limitFor(Prompt prompt) const {
        return prompt == Prompt::allowed ? limits_.prompted : limits_.quiet;
    }

    // What a search is for: one readable item (`no`), a listing (`yes`), or a delete, which must
    // reach every copy, hidden ones beside visible ones too (`everyCopy`).
    enum class Listing { no, yes, everyCopy };

    // Our items matching the attributes, locked ones included; an outcome when a call failed.
    // Some providers list nothing of a locked collection (KeePassXC while its database is
    // locked), so nothing listed while such a collection is locked is no answer: a call that
    // may prompt unlocks those collections (the desktop asks the person) and searches again,
    // and `mayBeHidden` says whether one stayed locked. A listing asks even when it found
    // items, as such a collection may hide more of them. When the caller knows none of ours
    // can be hidden, such collections are not asked about, nor unlocked.
    std::optional<Outcome> findItems(const Attributes& attributes, Prompt prompt, Hidden hidden, int flags,
                                     Listing listing, const CallDeadline& deadline, Searched* searched) const {
        SecretService* service = nullptr;
        if (const Outcome reached = connectService(deadline, replyLimit_, &service); reached != Outcome::ok)
            return reached;
        auto failed = searchItems(service, attributes, prompt, flags, deadline, &searched->list);
        const bool mayHide = hidden == Hidden::mayHoldOurs;
        if (!failed && mayHide && (listing != Listing::no || !searched->list.items)) {
            std::vector<std::string> hiding;
            failed = hidingCollections(service, deadline, &hiding);
            const bool wantsHidden = listing == Listing::everyCopy || !searched->list.items;
            if (!failed && !hiding.empty() && wantsHidden && prompt == Prompt::allowed) {
                failed = unlockCollections(service, hiding, deadline);
                if (!failed) failed = searchItems(service, attributes, prompt, flags, deadline, &searched->list);
                if (!failed) failed = hidingCollections(service, deadline, &hiding);
            }
            searched->mayBeHidden = !hiding.empty();
        }
        g_object_unref(service);
        return failed;
    }

    std::optional<Outcome> searchItems(SecretService* service, const Attributes& attributes, Prompt prompt, int flags,
                                       const CallDeadline& deadline, ItemList* list) const {
        list->clear();
        GError* error = nullptr;
        HashTable table(attributes);
        list->items = secret_service_search_sync(service, searchSchema(), table.table, searchFlags(prompt, flags),
                                                 deadline.cancellable(), &error);
        if (error) return outcomeOf(error, deadline);
        return std::nullopt;
    }

    // The service's locked collections that show no items, as the service says at this moment
    // (libsecret's cached properties may be older). GNOME's keyring shows the items of a locked
    // collection, and its searches list ours among them as locked: only a locked collection
    // that shows nothing may be hiding ours.
    std::optional<Outcome> hidingCollections(SecretService* service, const CallDeadline& deadline,
                                             std::vector<std::string>* hiding) const {
        hiding->clear();
        GDBusProxy* proxy = G_DBUS_PROXY(service);
        // `refused`: set, instead of failing, when the service answered with an error.
        const auto property = [&](const char* path, const char* interface, const char* name,
                                  const GVariantType* type, GVariant** value,
                                  bool* refused = nullptr) -> std::optional<Outcome> {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_sync(
                g_dbus_proxy_get_connection(proxy), g_dbus_proxy_get_name(proxy), path,
                "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, name),
                G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, replyLimit_, deadline.cancellable(), &error);
            if (!reply && refused && error && g_dbus_error_is_remote_error(error) && !deadline.passed() &&
                !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) &&
                !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT)) {
                g_error_free(error);
                *refused = true;
                return std::nullopt;
            }
            if (!reply) return error ? outcomeOf(error, deadline) : Outcome::failed;
            g_variant_get(reply, "(v)", value);
            g_variant_unref(reply);
            if (g_variant_is_of_type(*value, type)) return std::nullopt;
            g_variant_unref(*value);
            return Outcome::failed;
        };
        constexpr const char* collectionInterface = "org.freedesktop.Secret.Collection";
        GVariant* paths = nullptr;
        if (auto failed = property(g_dbus_proxy_get_object_path(proxy), "org.freedesktop.Secret.Service",
                                   "Collections", G_VARIANT_TYPE("ao"), &paths))
            return failed;
        std::optional<Outcome> failed;
        GVariantIter iter;
        const gchar* path = nullptr;
        g_variant_iter_init(&iter, paths);
        while (!failed && g_variant_iter_next(&iter, "&o", &path)) {
            GVariant* isLocked = nullptr;
            failed = property(path, collectionInterface, "Locked", G_VARIANT_TYPE_BOOLEAN, &isLocked);
            if (failed) break;
            const bool locked = g_variant_get_boolean(isLocked);
            g_variant_unref(isLocked);
            if (!locked) continue;
            // A provider that will not list a locked collection's items at all hides them too.
            GVariant* items = nullptr;
            bool refused = false;
            failed = property(path, collectionInterface, "Items", G_VARIANT_TYPE("ao"), &items, &refused);
            if (failed) break;
            if (refused || g_variant_n_children(items) == 0) hiding->emplace_back(path);
            if (items) g_variant_unref(items);
        }
        g_variant_unref(paths);
        return failed;
    }

    // Asks the desktop to unlock the collections (its prompt). A refusal is no failure:
    // the collections stay locked and the caller sees that.
    std::optional<Outcome> unlockCollections(SecretService* service, const std::vector<std::string>& paths,
                                             const CallDeadline& deadline) const {
        // The unlock needs only the objects' paths: plain proxies, which ask the service nothing.
        GDBusProxy* serviceProxy = G_DBUS_PROXY(service);
        GList* objects = nullptr;
        GError* error = nullptr;
        for (const auto& path : paths) {
            GDBusProxy* collection = g_dbus_proxy_new_sync(
                g_dbus_proxy_get_connection(serviceProxy),
                static_cast<GDBusProxyFlags>(G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES |
                                             G_DBUS_PROXY_FLAGS_DO_NOT_CONNECT_SIGNALS |
                                             G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START),
                nullptr, g_dbus_proxy_get_name(serviceProxy), path.c_str(), "org.freedesktop.Secret.Collection",
                deadline.cancellable(), &error);
            if (!collection) break;
            objects = g_list_append(objects, collection);
        }
        if (!error) (void)secret_service_unlock_sync(service, objects, deadline.cancellable(), nullptr, &error);
        g_list_free_full(objects, g_object_unref);
        if (error) return outcomeOf(error, deadline);
        return std::nullopt;
    }

    // The keyring new items go to: the one of the "default" alias, open. Without a
    // prompt a missing or locked one is `locked`; with one, the desktop asks the
    // person to make it ("Default keyring", as libsecret names it) or to unlock it,
    // and a refusal is `locked` too.
    Outcome defaultCollection(Prompt prompt, const CallDeadline& deadline, SecretCollection** collection) const {
        SecretService* service = nullptr;
        if (const Outcome reached = connectService(deadline, replyLimit_, &service); reached != Outcome::ok)
            return reached;
        GError* error = nullptr;
        Outcome outcome = Outcome::ok;
        *collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                                                       deadline.cancellable(), &error);
        if (error) {
            outcome = outcomeOf(error, deadline);
        } else if (!*collection) {
            if (prompt == Prompt::never) {
                outcome = Outcome::locked;
            } else {
                *collection = secret_collection_create_sync(service, "Default keyring", SECRET_COLLECTION_DEFAULT,
                                                            SECRET_COLLECTION_CREATE_NONE, deadline.cancellable(),
                                                            &error);
                // Refused (the keyring answers that the new one does not exist), or no prompt could
                // show; a call that timed out failed all the same.
                if (!*collection) {
                    const bool timedOut = deadline.passed() ||
                                          g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
                                          g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
                                          g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT);
                    outcome = timedOut ? Outcome::failed : Outcome::locked;
                    g_clear_error(&error);
                }
            }
        }
        if (outcome == Outcome::ok && secret_collection_get_locked(*collection)) {
            outcome = Outcome::locked;
            if (prompt == Prompt::allowed) {
                GList* objects = g_list_append(nullptr, *collection);
                const gint unlocked =
                    secret_service_unlock_sync(service, objects, deadline.cancellable(), nullptr, &error);
                g_list_free(objects);
                if (error) outcome = outcomeOf(error, deadline);
                else if (unlocked > 0) outcome = Outcome::ok;
            }
        }
        g_object_unref(service);
        return outcome;
    }

    SecretStoreLimits limits_;
    int replyLimit_;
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

SecretStore::Prompt promptOf(const KeychainAttributes& query) {
    return query.allowsPrompt.value_or(false) ? SecretStore::Prompt::allowed : SecretStore::Prompt::never;
}

SecretStore::Hidden hiddenOf(const KeychainAttributes& query) {
    return query.nothingHidden.value_or(false) ? SecretStore::Hidden::noneOfOurs : SecretStore::Hidden::mayHoldOurs;
}

OSStatus statusOf(Outcome outcome, const KeychainAttributes& query) {
    switch (outcome) {
        case Outcome::ok: return status::success;
        case Outcome::notFound: return status::itemNotFound;
        case Outcome::unavailable:
            return query.useDataProtectionKeychain.value_or(false) ? status::missingEntitlement : status::notAvailable;
        case Outcome::locked: return status::interactionNotAllowed;
        case Outcome::failed: return status::ioError;
    }
    return status::ioError;
}

}  // namespace

// Errors of the secret service itself are failures, except a locked keyring. Only
// not reaching the session bus at all, or no Secret Service on it, is "unavailable":
// anything else (a reply that never came, a connection lost midway) failed.
SecretStore::Outcome outcomeOfError(std::uint32_t domain, int code, SecretCallStage stage) {
    if (domain == SECRET_ERROR) return code == SECRET_ERROR_IS_LOCKED ? Outcome::locked : Outcome::failed;
    if (domain == G_DBUS_ERROR) {
        // A bus that was reached and then went away: the call failed, the keyring may hold anything.
        const bool lost = code == G_DBUS_ERROR_DISCONNECTED || code == G_DBUS_ERROR_NO_SERVER;
        if (lost && stage == SecretCallStage::onTheBus) return Outcome::failed;
        return outcomeOfBusError(code);
    }
    const bool timedOut = domain == G_IO_ERROR && (code == G_IO_ERROR_TIMED_OUT || code == G_IO_ERROR_CANCELLED);
    if (stage == SecretCallStage::reachingTheBus && !timedOut) return Outcome::unavailable;
    return Outcome::failed;
}

SecretStore::Outcome outcomeOfBusError(int busErrorCode) {
    switch (busErrorCode) {
        // Nobody offers the Secret Service on this bus, or nobody could be started for it.
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FORK_FAILED:
        case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
        case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SETUP_FAILED:
        case G_DBUS_ERROR_SPAWN_CONFIG_INVALID:
        case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
        case G_DBUS_ERROR_SPAWN_PERMISSIONS_INVALID:
        case G_DBUS_ERROR_SPAWN_FILE_INVALID:
        case G_DBUS_ERROR_SPAWN_NO_MEMORY: return Outcome::unavailable;
        // The service is there but did not answer, or answered with an error (an object
        // that is gone, as after a refused prompt, reads as an unknown method).
        default: return Outcome::failed;
    }
}

std::shared_ptr<SecretStore> makeLibsecretStore(SecretStoreLimits limits) {
    return std::make_shared<LibsecretStore>(limits);
}

KeychainCalls secretStoreCalls(std::shared_ptr<SecretStore> store, std::string application) {
    KeychainCalls calls;
    calls.copyMatching = [store, application](const KeychainAttributes& query, std::optional<KeychainResult>* result) {
        if (isListSearch(query)) {
            if (query.itemClass != "genericPassword") return badParameter;
            const std::int64_t limit = query.matchLimit.value_or(1);
            if (limit < 1) return badParameter;
            std::vector<SecretStore::Listed> listed;
            const Outcome outcome =
                store->search(matchOf(query, application), static_cast<std::size_t>(limit), promptOf(query), &listed);
            if (outcome == Outcome::ok && listed.empty()) return status::itemNotFound;
            // A short listing hands back what it could read, with its -25308.
            const bool listedSome = outcome == Outcome::ok || (outcome == Outcome::locked && !listed.empty());
            if (listedSome && result) {
                KeychainAttributeList items;
                for (const auto& one : listed) items.push_back(listedItem(one));
                *result = KeychainResult(std::move(items));
            }
            return statusOf(outcome, query);
        }
        const auto attributes = attributesOf(query, application);
        if (!attributes) return badParameter;
        std::optional<SecretStore::Found> found;
        const Outcome outcome = store->lookup(*attributes, promptOf(query), hiddenOf(query), &found);
        if (outcome == Outcome::ok && result && found) {
            if (query.returnData.value_or(false))
                *result = KeychainResult(std::move(found->secret));
            else
                *result = KeychainResult(KeychainOtherObject{});
        }
        return statusOf(outcome, query);
    };
    // A write never takes a hidden copy for none: it would make a second one beside it.
    calls.add = [store, application](const KeychainAttributes& item, std::optional<KeychainResult>*) {
        const auto attributes = attributesOf(item, application);
        if (!attributes || !item.valueData) return badParameter;
        std::optional<SecretStore::Found> found;
        const Outcome existing = store->lookup(*attributes, promptOf(item), SecretStore::Hidden::mayHoldOurs, &found);
        if (existing == Outcome::ok) return status::duplicateItem;
        if (existing != Outcome::notFound) return statusOf(existing, item);
        // The label is the item's name in the desktop's password manager; never a secret.
        return statusOf(store->store(*attributes, item.label.value_or(""), *item.valueData, promptOf(item)), item);
    };
    calls.update = [store, application](const KeychainAttributes& query, const KeychainAttributes& changes) {
        const auto attributes = attributesOf(query, application);
        if (!attributes || !changes.valueData) return badParameter;
        std::optional<SecretStore::Found> found;
        const Outcome existing = store->lookup(*attributes, promptOf(query), SecretStore::Hidden::mayHoldOurs, &found);
        if (existing != Outcome::ok || !found) return statusOf(existing, query);
        return statusOf(store->store(*attributes, found->label, *changes.valueData, promptOf(query)), query);
    };
    calls.remove = [store, application](const KeychainAttributes& query) {
        const auto attributes = attributesOf(query, application);
        if (!attributes) return badParameter;
        return statusOf(store->clear(*attributes, promptOf(query), hiddenOf(query)), query);
    };
    return calls;
}

KeychainCalls KeychainCalls::standard() {
    static const std::shared_ptr<SecretStore> store = makeLibsecretStore();
    return secretStoreCalls(store, std::string(build::bundleIdentifier));
}

}  // namespace quorin
