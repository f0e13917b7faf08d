// A Secret Service of the tests' own, for a private session bus: collections of
// items held in memory and just enough of the Secret Service API for libsecret (a
// plain session, searches, secrets, items made and deleted, the "default" alias,
// unlocking, and confirming a delete, through a prompt). A locked collection shows nothing of its items, as
// KeePassXC's integration does while its database is locked: searches and the
// collection's item list leave them out, so only the collection's own "Locked"
// tells that something may be there. Its prompt is scripted: accepted (the
// collections asked for unlock) or dismissed. It runs on a thread of its own
// with its own connection, so the test's calls through libsecret reach it over
// the bus as any client's would.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornabel::test {

class StandInSecretService {
public:
    using Attributes = std::map<std::string, std::string>;
    struct Item {
        Attributes attributes;
        std::string label;
        std::string secret;
    };
    // What the person does with a prompt: unlock, refuse, or leave it on screen unanswered.
    enum class PromptAnswer { accept, dismiss, never };

    // The attributes of an item as the game writes it: its session (with the store's `service`)
    // or its device record (without one).
    [[nodiscard]] static Attributes gameItem(std::optional<std::string> service, const std::string& account);

    StandInSecretService();
    ~StandInSecretService();
    StandInSecretService(const StandInSecretService&) = delete;
    StandInSecretService& operator=(const StandInSecretService&) = delete;

    // Before start: a collection (`name` is the last part of its object path), locked or
    // not, holding these items. The first one added is the "default" alias.
    void addCollection(const std::string& name, bool locked, std::vector<Item> items = {});
    // Owns org.freedesktop.secrets on the bus at `address`; false when it could not.
    bool start(const std::string& address);
    [[nodiscard]] bool running() const;

    void setLocked(const std::string& collection, bool locked);
    // An item put in a collection the way another program of the person's would put it there.
    void addItem(const std::string& collection, Item item);
    // The items carrying every attribute given taken out of a collection, as the person deleting
    // them in the password manager would (locked or not); how many went.
    int removeItems(const std::string& collection, const Attributes& matching);
    [[nodiscard]] bool isLocked(const std::string& collection) const;
    // What the person does with each prompt from now on (accept by default).
    void answerPrompts(PromptAnswer answer);
    [[nodiscard]] int promptsAsked() const;
    // Whether deleting an item asks the person to confirm (a prompt), as KeePassXC can be set to.
    void confirmDeletes(bool confirm);
    // Whether reading a locked collection's item list is answered with an error, as a
    // provider may answer instead of an empty list.
    void refuseLockedItems(bool refuse);
    // The items a collection holds, shown or not, that carry every attribute given.
    [[nodiscard]] std::vector<Item> itemsIn(const std::string& collection, const Attributes& matching = {}) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vornabel::test
