/*
 * Reads and drives a running application through the AT-SPI accessibility interfaces over D-Bus,
 * for desktop tests. connect first asks the session bus for the accessibility bus address, then
 * opens a private connection to it and keeps it in bus_, which every later query uses. All queries
 * go through the synchronous call helper, which returns null on any failure. children lists the
 * object references under a node, and read turns one reference into an AtSpiNode with its role,
 * name, state bits and screen box. application, window, topLevel and visibleTree build on these
 * two, while press and text act on a node already read.
 */
#include "AtSpiReader.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>

#include "support/core/PrivateSecretService.hpp"

namespace vornabel::test {
namespace {

// Every D-Bus call waits up to ten seconds.
constexpr int callLimitMs = 10000;
constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";

// The state bits the checks read (AtspiStateType).
constexpr int stateEnabled = 8;
constexpr int stateFocused = 12;
constexpr int stateShowing = 25;
constexpr int stateVisible = 30;


// Any failure, including a reply of a different type, returns null and the GError is discarded.
// Without a connection, a floating arguments variant built by g_variant_new is sunk and released
// here, so it does not leak.
GVariant* call(GDBusConnection* connection, const std::string& bus, const std::string& path, const char* interface,
               const char* method, GVariant* arguments, const char* replyType) {
    if (!connection) {
        if (arguments) g_variant_unref(g_variant_ref_sink(arguments));
        return nullptr;
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, bus.c_str(), path.c_str(), interface, method, arguments,
                                                  G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, callLimitMs,
                                                  nullptr, &error);
    g_clear_error(&error);
    return reply;
}

std::string lower(std::string text) {
    // Casting to unsigned char keeps tolower defined for bytes above 127. Only single-byte letters
    // change case.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// Formats as, for example, "(10, 20, 300 × 40)": position, then width × height.
std::string Box::text() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + " × " +
           std::to_string(height) + ")";
}

std::string AtSpiNode::describe() const { return role + " \"" + name + "\" " + box.text(); }

AtSpiReader::~AtSpiReader() {
    if (bus_) g_object_unref(bus_);
}

// Two steps are needed: the session connection is used only to ask for the accessibility bus
// address, then released. The address string is borrowed from the reply, so it is copied before
// the reply is freed.
bool AtSpiReader::connect(const std::string& sessionAddress, std::string* why) {
    GDBusConnection* session = privateConnection(sessionAddress, why);
    if (!session) return false;
    GVariant* reply = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, "(s)");
    g_object_unref(session);
    if (!reply) {
        if (why) *why = "the session bus offers no accessibility bus (org.a11y.Bus)";
        return false;
    }
    const gchar* address = nullptr;
    g_variant_get(reply, "(&s)", &address);
    const std::string a11yAddress = address ? address : "";
    g_variant_unref(reply);
    bus_ = privateConnection(a11yAddress, why);
    return bus_ != nullptr;
}

// Yields (bus name, object path) pairs, and an empty list when the call fails. The borrowed
// strings are copied into the vector before the reply is freed.
std::vector<std::pair<std::string, std::string>> AtSpiReader::children(const std::string& bus,
                                                                       const std::string& path) const {
    std::vector<std::pair<std::string, std::string>> found;
    GVariant* reply = call(bus_, bus, path, accessibleInterface, "GetChildren", nullptr, "(a(so))");
    if (!reply) return found;
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(a(so))", &iter);
    const gchar* childBus = nullptr;
    const gchar* childPath = nullptr;
    while (g_variant_iter_next(iter, "(&s&o)", &childBus, &childPath)) found.emplace_back(childBus, childPath);
    g_variant_iter_free(iter);
    g_variant_unref(reply);
    return found;
}

// Only the role is required; if it cannot be read, the object is treated as gone. The name, state
// and box are each optional and keep their defaults when their call fails.
std::optional<AtSpiNode> AtSpiReader::read(const std::string& bus, const std::string& path, int depth) const {
    AtSpiNode node;
    node.bus = bus;
    node.path = path;
    node.depth = depth;
    GVariant* role = call(bus_, bus, path, accessibleInterface, "GetRoleName", nullptr, "(s)");
    if (!role) return std::nullopt;  // gone meanwhile
    const gchar* roleName = nullptr;
    g_variant_get(role, "(&s)", &roleName);
    node.role = roleName ? roleName : "";
    g_variant_unref(role);

    if (GVariant* name = call(bus_, bus, path, "org.freedesktop.DBus.Properties", "Get",
                              g_variant_new("(ss)", accessibleInterface, "Name"), "(v)")) {
        GVariant* value = nullptr;
        g_variant_get(name, "(v)", &value);
        // The property comes back wrapped in a variant, and it is only taken when it holds a
        // string.
        if (value && g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) node.name = g_variant_get_string(value, nullptr);
        if (value) g_variant_unref(value);
        g_variant_unref(name);
    }
    if (GVariant* state = call(bus_, bus, path, accessibleInterface, "GetState", nullptr, "(au)")) {
        GVariantIter* iter = nullptr;
        g_variant_get(state, "(au)", &iter);
        std::vector<guint32> words;
        guint32 word = 0;
        while (g_variant_iter_next(iter, "u", &word)) words.push_back(word);
        g_variant_iter_free(iter);
        g_variant_unref(state);
        // States arrive as 32-bit words, and bit n sits in word n / 32 at position n % 32.
        // stateVisible 30 is word 0, bit 30. A bit past the end of the array reads as unset.
        const auto has = [&](int bit) {
            const auto index = static_cast<std::size_t>(bit / 32);
            return index < words.size() && (words[index] & (1u << (bit % 32))) != 0;
        };
        node.visible = has(stateVisible);
        node.showing = has(stateShowing);
        node.focused = has(stateFocused);
        node.enabled = has(stateEnabled);
    }
    // Screen coordinates: the window coordinates of some toolkits misplace the far corner.
    if (GVariant* extents =
            call(bus_, bus, path, "org.a11y.atspi.Component", "GetExtents", g_variant_new("(u)", 0u), "((iiii))")) {
        g_variant_get(extents, "((iiii))", &node.box.x, &node.box.y, &node.box.width, &node.box.height);
        g_variant_unref(extents);
    }
    return node;
}

std::optional<AtSpiNode> AtSpiReader::application(const std::string& name) const {
    // Applications are the direct children of the registry root and are read at depth 0. The first
    // exact name match wins.
    for (const auto& [bus, path] : children("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")) {
        auto node = read(bus, path, 0);
        if (node && node->name == name) return node;
    }
    return std::nullopt;
}

std::optional<AtSpiNode> AtSpiReader::window(const AtSpiNode& application) const {
    for (const auto& [bus, path] : children(application.bus, application.path)) {
        auto node = read(bus, path, 1);
        // Returns the first child whose role is "frame" and that has the visible bit. Other roles
        // and hidden frames are skipped.
        if (node && node->role == "frame" && node->visible) return node;
    }
    return std::nullopt;
}

std::vector<AtSpiNode> AtSpiReader::topLevel(const AtSpiNode& application) const {
    std::vector<AtSpiNode> out;
    // Unlike window, this keeps every readable child, whatever its role or visibility.
    for (const auto& [bus, path] : children(application.bus, application.path))
        if (auto node = read(bus, path, 1)) out.push_back(std::move(*node));
    return out;
}

// Depth-first, each parent before its children. The starting node is always added. A child without
// the visible bit is skipped together with its whole subtree, as is one that vanished meanwhile.
void AtSpiReader::walk(const AtSpiNode& node, std::vector<AtSpiNode>* out) const {
    out->push_back(node);
    for (const auto& [bus, path] : children(node.bus, node.path)) {
        auto child = read(bus, path, node.depth + 1);
        if (child && child->visible) walk(*child, out);
    }
}

std::vector<AtSpiNode> AtSpiReader::visibleTree(const AtSpiNode& from) const {
    std::vector<AtSpiNode> out;
    walk(from, &out);
    return out;
}

bool AtSpiReader::press(const AtSpiNode& node) const {
    GVariant* actions = call(bus_, node.bus, node.path, "org.a11y.atspi.Action", "GetActions", nullptr, "(a(sss))");
    if (!actions) return false;
    int index = -1;
    GVariantIter* iter = nullptr;
    g_variant_get(actions, "(a(sss))", &iter);
    const gchar* name = nullptr;
    const gchar* description = nullptr;
    const gchar* keys = nullptr;
    // Picks the first action named "press" or "click", ignoring case. The loop condition stops the
    // search once one is found, and i is that action's position, which DoAction takes as its
    // index.
    for (int i = 0; index < 0 && g_variant_iter_next(iter, "(&s&s&s)", &name, &description, &keys); ++i)
        if (const std::string action = lower(name ? name : ""); action == "press" || action == "click") index = i;
    g_variant_iter_free(iter);
    g_variant_unref(actions);
    if (index < 0) return false;
    GVariant* done =
        call(bus_, node.bus, node.path, "org.a11y.atspi.Action", "DoAction", g_variant_new("(i)", index), "(b)");
    if (!done) return false;
    gboolean ok = FALSE;
    g_variant_get(done, "(b)", &ok);
    g_variant_unref(done);
    // Returns the toolkit's own answer. A missing action interface, no matching action, or a
    // failed call all give false.
    return ok;
}

std::optional<std::string> AtSpiReader::text(const AtSpiNode& node) const {
    // The range 0 to -1 asks for the whole text. A node without a text interface gives nullopt,
    // which is kept distinct from an empty string.
    GVariant* reply = call(bus_, node.bus, node.path, "org.a11y.atspi.Text", "GetText", g_variant_new("(ii)", 0, -1),
                           "(s)");
    if (!reply) return std::nullopt;
    const gchar* value = nullptr;
    g_variant_get(reply, "(&s)", &value);
    std::string out = value ? value : "";
    g_variant_unref(reply);
    return out;
}

}  // namespace vornabel::test
