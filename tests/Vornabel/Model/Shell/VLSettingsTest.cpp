/*
 * Tests the settings object over an in-memory key-value store that counts its writes, removals and
 * syncs and can fire its external-change observers on demand. The settings read and normalise the
 * stored profile id when created. They react to external changes by posting work to an executor,
 * announce only real changes, and must not act once destroyed even though the store still holds
 * their observer.
 */
#include <gtest/gtest.h>

#include <map>

#include "Vornabel/Model/Shell/VLSettings.hpp"

using namespace vornabel;
using quorin::DefaultsValue;

namespace {

// Counts what the settings ask of the store.
struct FakeStore final : quorin::KeyValueStore {
    // The transparent comparator lets lookups take a string_view without building a string.
    std::map<std::string, DefaultsValue, std::less<>> values;
    int sets = 0, removals = 0, syncs = 0;
    // Observers are only added, never removed, so a destroyed settings object's observer stays
    // here.
    std::vector<Observer> observers;

    std::optional<DefaultsValue> object(std::string_view key) const override {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    void set(const std::string& key, DefaultsValue value) override {
        ++sets;
        values.insert_or_assign(key, std::move(value));
    }
    void remove(std::string_view key) override {
        ++removals;
        if (auto it = values.find(key); it != values.end()) values.erase(it);
    }
    bool synchronize() override {
        ++syncs;
        return true;
    }
    void addExternalChangeObserver(Observer o) override { observers.push_back(std::move(o)); }
    // All observers run synchronously, inside this call.
    void externalChange() {
        for (auto& o : observers) o();
    }
    void resetCounts() { sets = removals = syncs = 0; }
};

const char* kSettingsKey = VLSettings::kLastSelectedProfileKey;
// Parsed from upper-case text; the test below stores the lower-case form and expects it rewritten
// in the canonical uuidString form.
const auto kA = *quorin::Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const auto kB = *quorin::Uuid::parse("00000000-0000-4000-8000-000000000002");

}  // namespace

// Even with nothing stored, creation removes the key once and syncs twice.
TEST(VLSettings, CreationOnAnEmptyStore) {
    FakeStore store;
    VLSettings settings(store);
    EXPECT_EQ(settings.lastSelectedProfileID(), std::nullopt);
    EXPECT_EQ(store.object(kSettingsKey), std::nullopt);
    EXPECT_EQ(store.removals, 1);
    EXPECT_EQ(store.syncs, 2);
}

// A readable id is rewritten in canonical form. An unreadable one is removed. A value that is not
// text is treated as absent.
TEST(VLSettings, CreationRewritesAValidIdAndDropsAnInvalidOne) {
    FakeStore store;
    store.values.emplace(kSettingsKey, DefaultsValue::text("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
    VLSettings settings(store);
    EXPECT_EQ(settings.lastSelectedProfileID(), kA);
    EXPECT_EQ(store.string(kSettingsKey), kA.uuidString());

    FakeStore bad;
    bad.values.emplace(kSettingsKey, DefaultsValue::text("not-a-uuid"));
    VLSettings dropped(bad);
    EXPECT_EQ(dropped.lastSelectedProfileID(), std::nullopt);
    EXPECT_EQ(bad.object(kSettingsKey), std::nullopt);

    // A value of another type counts as absent.
    FakeStore typed;
    typed.values.emplace(kSettingsKey, DefaultsValue::integer(3));
    VLSettings other(typed);
    EXPECT_EQ(other.lastSelectedProfileID(), std::nullopt);
}

TEST(VLSettings, ExternalChanges) {
    FakeStore store;
    store.values.emplace(kSettingsKey, DefaultsValue::text(kA.uuidString()));
    quorin::ManualExecutor executor;
    // The executor receives the handling of external changes, so nothing happens until runDue.
    VLSettings settings(store, &executor);
    int announced = 0;
    settings.onChange([&] { ++announced; });

    // The same id: nothing happens.
    store.resetCounts();
    // A notice that leaves the same id changes nothing and touches the store not at all.
    store.externalChange();
    executor.runDue();
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(store.sets + store.removals + store.syncs, 0);

    // Another id: announced once and written back once.
    store.values.insert_or_assign(kSettingsKey, DefaultsValue::text(kB.uuidString()));
    store.externalChange();
    EXPECT_EQ(announced, 0);  // handled on the main executor, not inside the notification
    executor.runDue();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(settings.lastSelectedProfileID(), kB);
    EXPECT_EQ(store.sets, 1);
    EXPECT_EQ(store.syncs, 1);

    // The key removed while an id is held: nil, and the removal is repeated.
    store.values.clear();
    store.resetCounts();
    store.externalChange();
    executor.runDue();
    EXPECT_EQ(settings.lastSelectedProfileID(), std::nullopt);
    EXPECT_EQ(store.removals, 1);
    EXPECT_EQ(announced, 2);

    // While nil, junk under the key stays.
    store.values.insert_or_assign(kSettingsKey, DefaultsValue::text("junk"));
    store.externalChange();
    executor.runDue();
    EXPECT_EQ(store.string(kSettingsKey), "junk");
}

// The first assignment announces. Repeating the same id still sets and syncs once, but does not
// announce again.
TEST(VLSettings, AssigningTheSameValueWritesWithoutAnnouncing) {
    FakeStore store;
    VLSettings settings(store);
    int announced = 0;
    settings.onChange([&] { ++announced; });
    settings.setLastSelectedProfileID(kA);
    EXPECT_EQ(announced, 1);
    store.resetCounts();
    settings.setLastSelectedProfileID(kA);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(store.sets, 1);
    EXPECT_EQ(store.syncs, 1);
}

// The store still calls the destroyed object's observer, and that call must write nothing.
TEST(VLSettings, ANotificationAfterTheSettingsAreGoneFindsNothing) {
    FakeStore store;
    {
        VLSettings settings(store);
    }
    store.values.emplace(kSettingsKey, DefaultsValue::text(kA.uuidString()));
    store.resetCounts();
    store.externalChange();
    EXPECT_EQ(store.sets, 0);
}
