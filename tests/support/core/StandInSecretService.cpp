/*
 * Serves a small in-memory Secret Service on a private bus from a thread of its own, so a test can
 * hold collections, items, prompts and locked states as it needs them. Collections and items are
 * set up through the public methods; start then runs serve on a new thread, which connects,
 * exports the service root and every collection and item it holds, asks for the service's
 * well-known name, and reports through a promise whether it became the owner. Bus calls arrive on
 * that thread's main loop and go through onMethod and onGetProperty to the State methods, while
 * the test thread reads and changes the same State, so both sides take its mutex. A locked
 * collection shows no items to searches or to GetSecrets; Unlock and a confirmed Delete hand out a
 * prompt object whose outcome is set by answerPrompts. The State destructor quits the loop and
 * joins the thread, which unexports everything and closes the connection.
 */
#include "support/core/StandInSecretService.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <thread>

namespace vornabel::test {
namespace {

constexpr const char* kRoot = "/org/freedesktop/secrets";
constexpr const char* kServiceInterface = "org.freedesktop.Secret.Service";
constexpr const char* kCollectionInterface = "org.freedesktop.Secret.Collection";
constexpr const char* kItemInterface = "org.freedesktop.Secret.Item";
constexpr const char* kSessionInterface = "org.freedesktop.Secret.Session";
constexpr const char* kPromptInterface = "org.freedesktop.Secret.Prompt";

// Read-only properties only: libsecret never writes one on the paths the game takes.
constexpr const char* kStandInIntrospection = R"xml(<node>
 <interface name="org.freedesktop.Secret.Service">
  <property name="Collections" type="ao" access="read"/>
  <method name="OpenSession">
   <arg name="algorithm" type="s" direction="in"/><arg name="input" type="v" direction="in"/>
   <arg name="output" type="v" direction="out"/><arg name="result" type="o" direction="out"/>
  </method>
  <method name="CreateCollection">
   <arg name="properties" type="a{sv}" direction="in"/><arg name="alias" type="s" direction="in"/>
   <arg name="collection" type="o" direction="out"/><arg name="prompt" type="o" direction="out"/>
  </method>
  <method name="SearchItems">
   <arg name="attributes" type="a{ss}" direction="in"/>
   <arg name="unlocked" type="ao" direction="out"/><arg name="locked" type="ao" direction="out"/>
  </method>
  <method name="Unlock">
   <arg name="objects" type="ao" direction="in"/>
   <arg name="unlocked" type="ao" direction="out"/><arg name="prompt" type="o" direction="out"/>
  </method>
  <method name="Lock">
   <arg name="objects" type="ao" direction="in"/>
   <arg name="locked" type="ao" direction="out"/><arg name="prompt" type="o" direction="out"/>
  </method>
  <method name="GetSecrets">
   <arg name="items" type="ao" direction="in"/><arg name="session" type="o" direction="in"/>
   <arg name="secrets" type="a{o(oayays)}" direction="out"/>
  </method>
  <method name="ReadAlias">
   <arg name="name" type="s" direction="in"/><arg name="collection" type="o" direction="out"/>
  </method>
  <method name="SetAlias">
   <arg name="name" type="s" direction="in"/><arg name="collection" type="o" direction="in"/>
  </method>
 </interface>
 <interface name="org.freedesktop.Secret.Collection">
  <property name="Items" type="ao" access="read"/>
  <property name="Label" type="s" access="read"/>
  <property name="Locked" type="b" access="read"/>
  <property name="Created" type="t" access="read"/>
  <property name="Modified" type="t" access="read"/>
  <method name="Delete"><arg name="prompt" type="o" direction="out"/></method>
  <method name="SearchItems">
   <arg name="attributes" type="a{ss}" direction="in"/><arg name="results" type="ao" direction="out"/>
  </method>
  <method name="CreateItem">
   <arg name="properties" type="a{sv}" direction="in"/><arg name="secret" type="(oayays)" direction="in"/>
   <arg name="replace" type="b" direction="in"/>
   <arg name="item" type="o" direction="out"/><arg name="prompt" type="o" direction="out"/>
  </method>
 </interface>
 <interface name="org.freedesktop.Secret.Item">
  <property name="Locked" type="b" access="read"/>
  <property name="Attributes" type="a{ss}" access="read"/>
  <property name="Label" type="s" access="read"/>
  <property name="Created" type="t" access="read"/>
  <property name="Modified" type="t" access="read"/>
  <method name="Delete"><arg name="prompt" type="o" direction="out"/></method>
  <method name="GetSecret">
   <arg name="session" type="o" direction="in"/><arg name="secret" type="(oayays)" direction="out"/>
  </method>
  <method name="SetSecret"><arg name="secret" type="(oayays)" direction="in"/></method>
 </interface>
 <interface name="org.freedesktop.Secret.Session">
  <method name="Close"/>
 </interface>
 <interface name="org.freedesktop.Secret.Prompt">
  <method name="Prompt"><arg name="window_id" type="s" direction="in"/></method>
  <method name="Dismiss"/>
  <signal name="Completed"><arg name="dismissed" type="b"/><arg name="result" type="v"/></signal>
 </interface>
</node>)xml";

// True when every asked pair is in the item with the same value; extra item attributes do not
// matter, so an empty `asked` matches any item. Example: item {account=a, service=s} matches
// {account=a} but not {account=b} or {user=a}.
bool standInMatches(const StandInSecretService::Attributes& item, const StandInSecretService::Attributes& asked) {
    return std::all_of(asked.begin(), asked.end(), [&](const auto& pair) {
        const auto it = item.find(pair.first);
        return it != item.end() && it->second == pair.second;
    });
}

// Reads an a{ss} dictionary into the map; a key that comes twice keeps its last value.
StandInSecretService::Attributes standInAttributes(GVariant* dictionary) {
    StandInSecretService::Attributes attributes;
    GVariantIter iter;
    const gchar* name = nullptr;
    const gchar* value = nullptr;
    g_variant_iter_init(&iter, dictionary);
    while (g_variant_iter_next(&iter, "{&s&s}", &name, &value)) attributes[name] = value;
    return attributes;
}

// Builds an object-path array (ao) from the strings; an empty vector gives an empty array, which
// SearchItems uses for its locked list.
GVariant* standInPathArray(const std::vector<std::string>& paths) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("ao"));
    for (const auto& path : paths) g_variant_builder_add(&builder, "o", path.c_str());
    return g_variant_builder_end(&builder);
}

// A byte array (ay) of the string's bytes, element size 1; the empty string gives an empty array,
// used as the parameters of a plain session.
GVariant* standInBytes(const std::string& bytes) {
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
}

}  // namespace

struct StandInSecretService::State {
    // An item as stored: its object path and the registration id that unexports it.
    struct StoredItem {
        std::string path;
        Item item;
        guint registration = 0;
    };
    // A collection is found by name from the test side and by path from the bus side; nextItem
    // numbers its items and is never turned back, so a deleted item's path is not reused.
    struct Collection {
        std::string name;
        std::string path;
        bool locked = false;
        std::vector<StoredItem> items;
        int nextItem = 1;
        guint registration = 0;
    };
    // A prompt that was handed out and not yet answered; an Unlock prompt fills `collections` and
    // `objects`, a Delete prompt fills only `itemToDelete`.
    struct Pending {
        std::vector<std::string> collections;  // names to unlock when accepted
        std::vector<std::string> objects;      // what Unlock was asked for
        std::string itemToDelete;              // a delete waiting for its confirmation
        guint registration = 0;
    };

    // Mutable so the const readers (isLocked, promptsAsked, itemsIn) can lock it too.
    mutable std::mutex mutex;
    std::vector<Collection> collections;
    // Keyed by the prompt's object path, which is what the Prompt and Dismiss calls arrive on.
    std::map<std::string, Pending> prompts;
    // The service root and each session opened; they stay exported until serve ends.
    std::vector<guint> otherRegistrations;
    PromptAnswer answer = PromptAnswer::accept;
    bool confirmDeletes = false;
    bool refuseLockedItems = false;
    int promptsAsked = 0;
    // One counter for sessions and prompts alike: a first OpenSession gets ".../session/s1", and
    // an Unlock prompt after it gets ".../prompt/p2".
    int nextObject = 1;

    // The introspection is parsed once; each exported object takes its interface description from
    // this node.
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kStandInIntrospection, nullptr);
    // A context of its own, so the serving loop never runs the test process's default main
    // context.
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    // Null until serve has connected and again after it has closed; addItem and removeItems use it
    // to tell whether objects are exported.
    GDBusConnection* connection = nullptr;
    std::thread thread;
    bool started = false;

    // Quits the loop and waits for serve to unexport its objects and close the connection; the
    // loop, context and node are freed only after that, because the thread still uses them up to
    // its end.
    ~State() {
        if (thread.joinable()) {
            // Through the loop's own context: a quit asked before the loop runs would be lost.
            GSource* quit = g_idle_source_new();
            g_source_set_callback(
                quit,
                [](gpointer running) {
                    g_main_loop_quit(static_cast<GMainLoop*>(running));
                    return G_SOURCE_REMOVE;
                },
                loop, nullptr);
            // Attached to the loop's own context, so the idle callback runs on the serving thread
            // even if that loop has not started yet.
            g_source_attach(quit, context);
            g_source_unref(quit);
            thread.join();
        }
        g_main_loop_unref(loop);
        g_main_context_unref(context);
        g_dbus_node_info_unref(node);
    }

    // Null for an interface name not in the introspection.
    GDBusInterfaceInfo* interface(const char* name) const { return g_dbus_node_info_lookup_interface(node, name); }

    // Linear lookups; null when nothing has that path or name.
    Collection* collectionAt(const std::string& path) {
        for (auto& c : collections)
            if (c.path == path) return &c;
        return nullptr;
    }
    Collection* collectionNamed(const std::string& name) {
        for (auto& c : collections)
            if (c.name == name) return &c;
        return nullptr;
    }
    // Returns the item together with its collection, since locking is per collection; both are
    // null for a path that names no item.
    std::pair<Collection*, StoredItem*> itemAt(const std::string& path) {
        for (auto& c : collections)
            for (auto& i : c.items)
                if (i.path == path) return {&c, &i};
        return {nullptr, nullptr};
    }
    // What a client may see: nothing of a locked collection.
    std::vector<std::string> shownMatches(const Collection& c, const Attributes& asked) const {
        std::vector<std::string> out;
        // A locked collection yields nothing at all rather than an error, which is how this
        // provider hides what is locked.
        if (c.locked) return out;
        for (const auto& i : c.items)
            if (standInMatches(i.item.attributes, asked)) out.push_back(i.path);
        return out;
    }

    // The (oayays) secret of the spec: session path, empty parameters as a plain session has, the
    // stored bytes, and a content type.
    GVariant* secretOf(const StoredItem& i, const char* session) const {
        return g_variant_new("(o@ay@ays)", session, standInBytes(""), standInBytes(i.item.secret),
                             "application/octet-stream");
    }

    // ---- the bus side, on the stand-in's own thread ----

    guint registerObject(const std::string& path, const char* interfaceName) {
        // No set-property handler: every property in the introspection is read-only. The object's
        // user data is this State, which onMethod and onGetProperty cast back.
        static const GDBusInterfaceVTable vtable = {&State::onMethod, &State::onGetProperty, nullptr, {}};
        return g_dbus_connection_register_object(connection, path.c_str(), interface(interfaceName), &vtable, this,
                                                 nullptr, nullptr);
    }

    void registerItem(StoredItem& i) { i.registration = registerObject(i.path, kItemInterface); }

    StoredItem& addItem(Collection& c, Item item) {
        // The path is the collection's path plus a running number: the first two items of a
        // collection "login" are ".../collection/login/1" and ".../collection/login/2". The item
        // is stored but not exported here.
        c.items.push_back(StoredItem{c.path + "/" + std::to_string(c.nextItem++), std::move(item), 0});
        return c.items.back();
    }

    // Runs on the serving thread and holds the mutex for the whole call; the prompt handler gets
    // the lock itself so it can let go before sending its reply and signal.
    static void onMethod(GDBusConnection*, const gchar*, const gchar* path, const gchar* interfaceName,
                         const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                         gpointer data) {
        auto* self = static_cast<State*>(data);
        std::unique_lock lock(self->mutex);
        const std::string iface(interfaceName);
        if (iface == kServiceInterface) return self->serviceMethod(method, parameters, invocation);
        if (iface == kCollectionInterface) return self->collectionMethod(path, method, parameters, invocation);
        if (iface == kItemInterface) return self->itemMethod(path, method, parameters, invocation);
        if (iface == kPromptInterface) return self->promptMethod(path, method, invocation, lock);
        // Session.Close is the only method left, and it needs no reply value.
        g_dbus_method_invocation_return_value(invocation, nullptr);  // Session.Close
    }

    // The replies below are D-Bus errors by name, which libsecret turns into GErrors for the
    // caller.
    static void notSupported(GDBusMethodInvocation* invocation) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NotSupported",
                                                   "not supported by the stand-in");
    }
    static void isLocked(GDBusMethodInvocation* invocation) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.Secret.Error.IsLocked",
                                                   "the collection is locked");
    }
    static void noSuchObject(GDBusMethodInvocation* invocation) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.Secret.Error.NoSuchObject",
                                                   "no such object");
    }

    // Handles calls on the service root; each branch returns after replying, and anything not
    // handled falls to the NotSupported reply at the end.
    void serviceMethod(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
        if (method == "OpenSession") {
            const gchar* algorithm = nullptr;
            g_variant_get(parameters, "(&sv)", &algorithm, nullptr);
            // libsecret asks for an encrypted session first and falls back to a plain one.
            if (std::string(algorithm) != "plain") return notSupported(invocation);
            // Each session gets its own exported object so that later calls naming it find a path
            // that exists.
            const std::string session = std::string(kRoot) + "/session/s" + std::to_string(nextObject++);
            otherRegistrations.push_back(registerObject(session, kSessionInterface));
            // A plain session answers with an empty string as its output, and no key is exchanged.
            return g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(@vo)", g_variant_new_variant(g_variant_new_string("")), session.c_str()));
        }
        if (method == "SearchItems") {
            GVariant* dictionary = g_variant_get_child_value(parameters, 0);
            const Attributes asked = standInAttributes(dictionary);
            g_variant_unref(dictionary);
            // Gathered across all collections; locked collections add nothing, so the second list,
            // the locked matches, is always empty.
            std::vector<std::string> shown;
            for (const auto& c : collections) {
                const auto found = shownMatches(c, asked);
                shown.insert(shown.end(), found.begin(), found.end());
            }
            return g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(@ao@ao)", standInPathArray(shown), standInPathArray({})));
        }
        // Both go through xlock, which treats the objects the same way and differs only in what it
        // does to a locked collection.
        if (method == "Unlock" || method == "Lock") return xlock(method == "Unlock", parameters, invocation);
        if (method == "GetSecrets") {
            GVariantIter* paths = nullptr;
            const gchar* session = nullptr;
            g_variant_get(parameters, "(ao&o)", &paths, &session);
            GVariantBuilder secrets;
            g_variant_builder_init(&secrets, G_VARIANT_TYPE("a{o(oayays)}"));
            const gchar* path = nullptr;
            while (g_variant_iter_next(paths, "&o", &path)) {
                const auto [c, i] = itemAt(path);
                // An unknown path or an item of a locked collection is left out of the result
                // without an error.
                if (c && !c->locked) g_variant_builder_add(&secrets, "{o@(oayays)}", path, secretOf(*i, session));
            }
            g_variant_iter_free(paths);
            return g_dbus_method_invocation_return_value(invocation,
                                                         g_variant_new("(@a{o(oayays)})", g_variant_builder_end(&secrets)));
        }
        if (method == "ReadAlias") {
            const gchar* name = nullptr;
            g_variant_get(parameters, "(&s)", &name);
            // Only the "default" alias names something, the first collection added; any other
            // alias, or no collection at all, gives "/", the spec's path for no such collection.
            const std::string path = std::string(name) == "default" && !collections.empty() ? collections[0].path : "/";
            return g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
        }
        notSupported(invocation);  // CreateCollection, SetAlias
    }

    // Unlock: what is open already is listed at once; the rest waits for the prompt.
    void xlock(bool unlock, GVariant* parameters, GDBusMethodInvocation* invocation) {
        // Example: Unlock of [.../collection/login, .../collection/login/1] with login locked
        // lists both in pending.objects and "login" once in pending.collections, replies with no
        // object unlocked, and returns a new prompt path.
        GVariantIter* paths = nullptr;
        g_variant_get(parameters, "(ao)", &paths);
        std::vector<std::string> done;
        Pending pending;
        const gchar* path = nullptr;
        while (g_variant_iter_next(paths, "&o", &path)) {
            Collection* c = collectionAt(path);
            // An item's path stands for its collection: locking one item locks the whole
            // collection it is in, and unlocking one waits on that collection.
            if (!c) c = itemAt(path).first;
            // Paths that name nothing are dropped without an error.
            if (!c) continue;
            if (!unlock) {
                c->locked = true;
                done.emplace_back(path);
            } else if (!c->locked) {
                done.emplace_back(path);
            } else {
                pending.objects.emplace_back(path);
                if (std::find(pending.collections.begin(), pending.collections.end(), c->name) ==
                    pending.collections.end())
                    pending.collections.push_back(c->name);
            }
        }
        g_variant_iter_free(paths);
        // "/" tells the caller that no prompt is needed; a prompt is made only when something is
        // left locked.
        std::string prompt = "/";
        if (!pending.objects.empty()) {
            prompt = std::string(kRoot) + "/prompt/p" + std::to_string(nextObject++);
            pending.registration = registerObject(prompt, kPromptInterface);
            // The prompt stays exported and in `prompts` until Prompt or Dismiss is called on it.
            prompts.emplace(prompt, std::move(pending));
        }
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(@ao&o)", standInPathArray(done), prompt.c_str()));
    }

    // Calls on a collection's path; an unknown path gets NoSuchObject before the method is even
    // looked at.
    void collectionMethod(const std::string& path, const std::string& method, GVariant* parameters,
                          GDBusMethodInvocation* invocation) {
        Collection* c = collectionAt(path);
        if (!c) return noSuchObject(invocation);
        if (method == "SearchItems") {
            GVariant* dictionary = g_variant_get_child_value(parameters, 0);
            // A locked collection answers with an empty list here too, not IsLocked.
            const auto found = shownMatches(*c, standInAttributes(dictionary));
            g_variant_unref(dictionary);
            return g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ao)", standInPathArray(found)));
        }
        if (method != "CreateItem") return notSupported(invocation);
        if (c->locked) return isLocked(invocation);
        GVariant* properties = nullptr;
        GVariant* secret = nullptr;
        gboolean replace = FALSE;
        // The properties dictionary and the secret are taken as references that must be released
        // below; the replace flag decides whether an existing item is overwritten.
        g_variant_get(parameters, "(@a{sv}@(oayays)b)", &properties, &secret, &replace);
        Item item;
        if (GVariant* label = g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Label", G_VARIANT_TYPE_STRING)) {
            item.label = g_variant_get_string(label, nullptr);
            g_variant_unref(label);
        }
        if (GVariant* attributes =
                g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Attributes", G_VARIANT_TYPE("a{ss}"))) {
            item.attributes = standInAttributes(attributes);
            g_variant_unref(attributes);
        }
        // Child 2 of (oayays) is the secret value; the session and parameters are ignored, as a
        // plain session sends the bytes unchanged.
        GVariant* value = g_variant_get_child_value(secret, 2);
        gsize length = 0;
        const auto* bytes = static_cast<const char*>(g_variant_get_fixed_array(value, &length, 1));
        // An empty value may come back as a null pointer with length 0, which gives an empty
        // secret.
        item.secret.assign(bytes ? bytes : "", length);
        g_variant_unref(value);
        g_variant_unref(secret);
        g_variant_unref(properties);

        StoredItem* target = nullptr;
        // Replace picks an item whose attributes are exactly equal, not just matching; if several
        // are equal the last one wins. A replaced item keeps its path and export.
        if (replace)
            for (auto& i : c->items)
                if (i.item.attributes == item.attributes) target = &i;
        if (target) {
            target->item = std::move(item);
        } else {
            target = &addItem(*c, std::move(item));
            registerItem(*target);
        }
        // The "/" prompt tells the caller the item was made with no prompt needed.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(oo)", target->path.c_str(), "/"));
    }

    // Every item method on a locked collection gets IsLocked, Delete included; an unknown path
    // gets NoSuchObject.
    void itemMethod(const std::string& path, const std::string& method, GVariant* parameters,
                    GDBusMethodInvocation* invocation) {
        const auto [c, i] = itemAt(path);
        if (!c) return noSuchObject(invocation);
        if (c->locked) return isLocked(invocation);
        if (method == "GetSecret") {
            const gchar* session = nullptr;
            g_variant_get(parameters, "(&o)", &session);
            return g_dbus_method_invocation_return_value(invocation, g_variant_new("(@(oayays))", secretOf(*i, session)));
        }
        if (method == "Delete") {
            // With confirmations on, Delete only hands out a prompt; the item is removed when that
            // prompt is accepted, and stays when it is refused or dismissed.
            if (confirmDeletes) {
                const std::string prompt = std::string(kRoot) + "/prompt/p" + std::to_string(nextObject++);
                Pending pending;
                pending.itemToDelete = path;
                pending.registration = registerObject(prompt, kPromptInterface);
                prompts.emplace(prompt, std::move(pending));
                return g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", prompt.c_str()));
            }
            removeItem(path);
            return g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", "/"));
        }
        notSupported(invocation);
    }

    // Unexports the item before erasing it, since the registration id is lost with the stored
    // item; a path no longer present does nothing.
    void removeItem(const std::string& path) {
        const auto [c, i] = itemAt(path);
        if (!c) return;
        g_dbus_connection_unregister_object(connection, i->registration);
        std::erase_if(c->items, [&](const StoredItem& one) { return one.path == path; });
    }

    // Answers Prompt and Dismiss on a prompt that is still pending; a prompt already answered is
    // gone from `prompts`, so a second call gets NoSuchObject.
    void promptMethod(const std::string& path, const std::string& method, GDBusMethodInvocation* invocation,
                      std::unique_lock<std::mutex>& lock) {
        const auto it = prompts.find(path);
        if (it == prompts.end()) return noSuchObject(invocation);
        // Counted on each Prompt call, whatever the answer; Dismiss is not counted.
        if (method == "Prompt") ++promptsAsked;
        // Left on screen: it completes only when the caller gives up on it (Dismiss).
        if (method == "Prompt" && answer == PromptAnswer::never)
            return g_dbus_method_invocation_return_value(invocation, nullptr);
        // From here the prompt is finished: taken out of the map, so a Dismiss after a Prompt, or
        // the other way round, finds nothing.
        Pending pending = std::move(it->second);
        prompts.erase(it);
        // Only a Prompt call with the answer set to accept counts as accepted; any other answer,
        // or a Dismiss, leaves everything locked and the delete undone.
        const bool accepted = method == "Prompt" && answer == PromptAnswer::accept;
        if (accepted) {
            for (const auto& name : pending.collections)
                if (Collection* c = collectionNamed(name)) c->locked = false;
            if (!pending.itemToDelete.empty()) removeItem(pending.itemToDelete);
        }
        // Everything the reply and signal need is now in the local `pending`, so the mutex is let
        // go before they are sent.
        lock.unlock();
        g_dbus_method_invocation_return_value(invocation, nullptr);
        // After the reply, as a desktop's prompt completes once the person has answered.
        GVariant* result = g_variant_new_variant(standInPathArray(accepted ? pending.objects : std::vector<std::string>{}));
        // Completed carries dismissed as the opposite of accepted and, when accepted, the objects
        // the Unlock asked for; a delete prompt has none, so its result is an empty array.
        g_dbus_connection_emit_signal(connection, nullptr, path.c_str(), kPromptInterface, "Completed",
                                      g_variant_new("(b@v)", !accepted, result), nullptr);
        // Unexported only after the signal, so the Completed signal still comes from an object the
        // caller knew.
        g_dbus_connection_unregister_object(connection, pending.registration);
    }

    // Property reads on the serving thread, under the mutex. An object or interface not matched
    // below gets an unknown-object error.
    static GVariant* onGetProperty(GDBusConnection*, const gchar*, const gchar* path, const gchar* interfaceName,
                                   const gchar* property, GError** error, gpointer data) {
        auto* self = static_cast<State*>(data);
        const std::lock_guard lock(self->mutex);
        const std::string iface(interfaceName);
        const std::string name(property);
        // The service has only the Collections property, so any property name read on the root
        // gives the paths of all collections, locked ones included.
        if (iface == kServiceInterface) {
            std::vector<std::string> paths;
            for (const auto& c : self->collections) paths.push_back(c.path);
            return standInPathArray(paths);
        }
        if (iface == kCollectionInterface) {
            if (const Collection* c = self->collectionAt(path)) {
                if (name == "Items") {
                    // A locked collection normally lists no items; with refuseLockedItems set the
                    // read fails instead, so a test can try both ways a provider might hide them.
                    if (c->locked && self->refuseLockedItems) {
                        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, "the collection is locked");
                        return nullptr;
                    }
                    return standInPathArray(self->shownMatches(*c, {}));
                }
                if (name == "Label") return g_variant_new_string(c->name.c_str());
                if (name == "Locked") return g_variant_new_boolean(c->locked);
                // Created and Modified are always 0.
                return g_variant_new_uint64(0);
            }
        }
        if (iface == kItemInterface) {
            const auto [c, i] = self->itemAt(path);
            // Label and Attributes of an item stay readable while its collection is locked; only
            // its methods refuse.
            if (c) {
                if (name == "Locked") return g_variant_new_boolean(c->locked);
                if (name == "Label") return g_variant_new_string(i->item.label.c_str());
                if (name == "Attributes") {
                    GVariantBuilder builder;
                    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{ss}"));
                    for (const auto& [key, value] : i->item.attributes)
                        g_variant_builder_add(&builder, "{ss}", key.c_str(), value.c_str());
                    return g_variant_builder_end(&builder);
                }
                return g_variant_new_uint64(0);
            }
        }
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT, "no such object");
        return nullptr;
    }

    // Runs on the stand-in's thread: connects, exports everything, owns the name, serves.
    void serve(const std::string& address, std::promise<bool>* ready) {
        // Made the thread's default context before connecting, so the connection sends its calls
        // and callbacks to this thread's loop.
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        // A connection of its own to the given bus, authenticating as a client and registering
        // with the bus, not the process's shared session connection.
        connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_clear_error(&error);
        bool owned = false;
        if (connection) {
            // Without this, the bus going away would end the test process.
            g_dbus_connection_set_exit_on_close(connection, FALSE);
            {
                const std::lock_guard lock(mutex);
                // Everything is exported before the name is asked for, so a client that sees the
                // name owned finds the objects in place.
                otherRegistrations.push_back(registerObject(kRoot, kServiceInterface));
                for (auto& c : collections) {
                    c.registration = registerObject(c.path, kCollectionInterface);
                    for (auto& i : c.items) registerItem(i);
                }
            }
            GVariant* reply = g_dbus_connection_call_sync(
                connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.secrets", 4u /* do not queue */), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
            g_clear_error(&error);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                g_variant_unref(reply);
                owned = result == 1;  // the primary owner
            }
        }
        // start waits on this value; when the name is not owned the loop never runs and the thread
        // goes straight to cleanup and ends.
        ready->set_value(owned);
        if (owned) g_main_loop_run(loop);
        if (connection) {
            {
                const std::lock_guard lock(mutex);
                // Objects removed while serving were unexported then, so only what is still held
                // is let go here.
                for (auto& c : collections) {
                    for (auto& i : c.items) g_dbus_connection_unregister_object(connection, i.registration);
                    g_dbus_connection_unregister_object(connection, c.registration);
                }
                for (auto& [path, pending] : prompts) g_dbus_connection_unregister_object(connection, pending.registration);
                for (const guint registration : otherRegistrations)
                    g_dbus_connection_unregister_object(connection, registration);
            }
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
            connection = nullptr;
        }
        g_main_context_pop_thread_default(context);
    }
};

// The State is made at once, so collections and items can be added before start.
StandInSecretService::StandInSecretService() : state_(std::make_unique<State>()) {}

StandInSecretService::~StandInSecretService() = default;

// The attributes an item of the game carries; `service` is added only when given, so an item
// without it still matches a search that leaves it out.
StandInSecretService::Attributes StandInSecretService::gameItem(std::optional<std::string> service,
                                                                const std::string& account) {
    Attributes attributes{{"application", "com.zelto.Vornabel"},
                          {"account", account},
                          {"keychain", "data-protection"},
                          {"xdg:schema", "com.zelto.Quorin.GenericPassword"}};
    if (service) attributes["service"] = *service;
    return attributes;
}

// Stored only: serve exports the collections and items present when it runs. The path is built
// from the name, so "login" becomes ".../collection/login".
void StandInSecretService::addCollection(const std::string& name, bool locked, std::vector<Item> items) {
    const std::lock_guard lock(state_->mutex);
    State::Collection c;
    c.name = name;
    c.path = std::string(kRoot) + "/collection/" + name;
    c.locked = locked;
    state_->collections.push_back(std::move(c));
    for (auto& item : items) state_->addItem(state_->collections.back(), std::move(item));
}

// Only the first call starts the thread; a later call returns the first result, so a failed start
// is not tried again. It blocks until serve has either owned the name or given up.
bool StandInSecretService::start(const std::string& address) {
    if (state_->thread.joinable()) return state_->started;
    std::promise<bool> ready;
    auto answer = ready.get_future();
    // `ready` lives on this stack, and answer.get() below waits until serve has set it.
    state_->thread = std::thread([this, address, &ready] { state_->serve(address, &ready); });
    state_->started = answer.get();
    return state_->started;
}

// True only after a start in which the name was owned.
bool StandInSecretService::running() const { return state_->started; }

// A collection with that name unknown changes nothing.
void StandInSecretService::setLocked(const std::string& collection, bool locked) {
    const std::lock_guard lock(state_->mutex);
    if (auto* c = state_->collectionNamed(collection)) c->locked = locked;
}

void StandInSecretService::addItem(const std::string& collection, Item item) {
    std::string path;
    {
        const std::lock_guard lock(state_->mutex);
        auto* c = state_->collectionNamed(collection);
        if (!c) return;
        path = state_->addItem(*c, std::move(item)).path;
        if (!state_->connection) return;  // exported with the rest at start
    }
    // Exported on the stand-in's own thread, whose loop answers the calls made to it.
    struct Export {
        State* state;
        std::string path;
        std::promise<void> done;
    } job{state_.get(), path, {}};
    auto exported = job.done.get_future();
    GSource* source = g_idle_source_new();
    g_source_set_callback(
        source,
        [](gpointer data) {
            auto* job = static_cast<Export*>(data);
            {
                const std::lock_guard lock(job->state->mutex);
                // Looked up again by path, so an item removed in between is simply not exported.
                if (auto* item = job->state->itemAt(job->path).second) job->state->registerItem(*item);
            }
            job->done.set_value();
            return G_SOURCE_REMOVE;
        },
        &job, nullptr);
    g_source_attach(source, state_->context);
    g_source_unref(source);
    exported.wait();
}

// Removes every item in the collection that matches and returns how many; an empty `matching`
// removes them all, and an unknown collection gives 0.
int StandInSecretService::removeItems(const std::string& collection, const Attributes& matching) {
    const std::lock_guard lock(state_->mutex);
    auto* c = state_->collectionNamed(collection);
    if (!c) return 0;
    std::vector<std::string> paths;
    for (const auto& i : c->items)
        if (standInMatches(i.item.attributes, matching)) paths.push_back(i.path);
    // Unexported from this thread: GDBus lets any thread let go of an object it exports.
    for (const auto& path : paths) {
        if (state_->connection) {
            state_->removeItem(path);
        } else {
            std::erase_if(c->items, [&](const auto& one) { return one.path == path; });
        }
    }
    return static_cast<int>(paths.size());
}

// False for a collection that does not exist.
bool StandInSecretService::isLocked(const std::string& collection) const {
    const std::lock_guard lock(state_->mutex);
    const auto* c = state_->collectionNamed(collection);
    return c && c->locked;
}

// Read by the prompt handler at the moment Prompt or Dismiss is called, so a change applies to
// prompts already handed out.
void StandInSecretService::answerPrompts(PromptAnswer answer) {
    const std::lock_guard lock(state_->mutex);
    state_->answer = answer;
}

void StandInSecretService::confirmDeletes(bool confirm) {
    const std::lock_guard lock(state_->mutex);
    state_->confirmDeletes = confirm;
}

// Read on each Items property read of a locked collection.
void StandInSecretService::refuseLockedItems(bool refuse) {
    const std::lock_guard lock(state_->mutex);
    state_->refuseLockedItems = refuse;
}

int StandInSecretService::promptsAsked() const {
    const std::lock_guard lock(state_->mutex);
    return state_->promptsAsked;
}

// Copies of the matching items, hidden ones of locked collections included; an unknown collection
// gives an empty list.
std::vector<StandInSecretService::Item> StandInSecretService::itemsIn(const std::string& collection,
                                                                      const Attributes& matching) const {
    const std::lock_guard lock(state_->mutex);
    std::vector<Item> out;
    if (const auto* c = state_->collectionNamed(collection))
        for (const auto& i : c->items)
            if (standInMatches(i.item.attributes, matching)) out.push_back(i.item);
    return out;
}

}  // namespace vornabel::test
