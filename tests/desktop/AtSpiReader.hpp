// Reads another process's window as a screen reader does: through the accessibility
// bus (AT-SPI over D-Bus) of a private session bus, never the user's. It can also press
// a control through its action, as switch access does.
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace vornabel::test {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool contains(const Box& inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
    }
    [[nodiscard]] std::string text() const;
};

struct AtSpiNode {
    std::string bus;   // the application's unique name on the accessibility bus
    std::string path;  // the object's path
    std::string role;  // "push button", "frame", …
    std::string name;
    bool visible = false;  // not hidden (it may still lie outside the window)
    bool showing = false;  // visible and inside its window
    bool focused = false;
    bool enabled = false;
    Box box;  // in the coordinates the application reports for its screen
    int depth = 0;
    [[nodiscard]] std::string describe() const;
};

class AtSpiReader {
public:
    AtSpiReader() = default;
    ~AtSpiReader();
    AtSpiReader(const AtSpiReader&) = delete;
    AtSpiReader& operator=(const AtSpiReader&) = delete;

    // Asks the session bus at `sessionAddress` for its accessibility bus and connects to it.
    bool connect(const std::string& sessionAddress, std::string* why);

    // The registered application of this name, if it has registered.
    [[nodiscard]] std::optional<AtSpiNode> application(const std::string& name) const;
    // Its shown window (the first visible frame).
    [[nodiscard]] std::optional<AtSpiNode> window(const AtSpiNode& application) const;
    // Everything it holds at the top, shown or not: what a report says when no window shows.
    [[nodiscard]] std::vector<AtSpiNode> topLevel(const AtSpiNode& application) const;
    // The node and every visible node under it, depth first; hidden branches are left out.
    [[nodiscard]] std::vector<AtSpiNode> visibleTree(const AtSpiNode& from) const;
    // Runs the node's press action.
    bool press(const AtSpiNode& node) const;
    // The text of a text node.
    [[nodiscard]] std::optional<std::string> text(const AtSpiNode& node) const;

private:
    [[nodiscard]] std::optional<AtSpiNode> read(const std::string& bus, const std::string& path, int depth) const;
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> children(const std::string& bus,
                                                                            const std::string& path) const;
    void walk(const AtSpiNode& node, std::vector<AtSpiNode>* out) const;

    GDBusConnection* bus_ = nullptr;
};

}  // namespace vornabel::test
