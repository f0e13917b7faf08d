// The game rules that read and write the store: armed expendables, the
// lifetime counters and the seen award videos.
#include <gtest/gtest.h>

#include "tests/Vornabel/Model/Store/StoreFixture.hpp"
#include "Vornabel/Model/Shop/VLExpendables.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Rules/VLPilotLevel.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel::test {
namespace {

// Profile under which every fixture helper books wallet entries and reads the loadout.
const quorin::Uuid kGameRulesStoreExplorer = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");
// Mission id given to used entries, so tests can check that the entries carry it.
const quorin::Uuid kMission = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000C1");

// Fixture that books wallet entries for one profile, reads back the raw stored armed list and
// toggles arming, so each test can compare return values with what was actually written.
class GameRulesStore : public StoreTest {
protected:
    // Books one entry of the given kind with a fresh id at the clock's current time, inserts it
    // and saves at once, then moves the clock one step, so successive entries get distinct, rising
    // timestamps.
    void book(WalletEntry::Kind kind, const std::string& item, std::int64_t quantity,
              std::optional<quorin::Uuid> mission = std::nullopt, std::int64_t firstTry = 0) {
        WalletEntry e;
        e.id = ids.make();
        e.profileId = kGameRulesStoreExplorer;
        e.missionId = mission;
        e.kind = kind;
        e.itemID = item;
        e.quantity = quantity;
        e.timestamp = clock.now();
        // Purchases are flagged consumable; earned entries get one firstTry line with count
        // firstTry and ten coins per count, e.g. firstTry 4 gives 4 and 40, which the lifetime
        // test below relies on.
        if (kind == WalletEntry::Kind::bought) e.detail.consumable = true;
        if (kind == WalletEntry::Kind::earned)
            e.detail.lines = {{CoinRules::Line::Kind::firstTry, firstTry, firstTry * 10, {}}};
        (void)e.insert(ctx());
        ctx().save();
        clock.advance(1);
    }
    void buy(const std::string& item, std::int64_t quantity = 1) { book(WalletEntry::Kind::bought, item, quantity); }

    // Gives no value when the profile has no loadout record, the marker <no key> when the record
    // lacks an armed key, and otherwise the stored comma-joined list, so a test can tell a record
    // never written from one that was emptied.
    std::optional<std::string> storedArmed() {
        const auto record = LoadoutRecord::fetch(kGameRulesStoreExplorer, ctx());
        if (!record) return std::nullopt;
        const auto equipped = record->loadout().equipped;
        const auto it = equipped.find("armed");
        return it == equipped.end() ? std::optional<std::string>("<no key>") : it->second;
    }
    bool toggle(const char* item, bool arm) { return Expendables::toggleArmed(item, arm, kGameRulesStoreExplorer, ctx()); }
};

// An item that was bought but is refused for arming leaves the save count untouched.
TEST_F(GameRulesStore, RefusedToggleWritesNothing) {
    for (const char* item : {"fun.popper", "fun.meteors", "fun.postcard", "ring.gold"}) {
        buy(item);
        const auto saves = ctx().saveCount();
        EXPECT_FALSE(toggle(item, true)) << item;
        EXPECT_EQ(ctx().saveCount(), saves);
    }
    const auto saves = ctx().saveCount();
    EXPECT_FALSE(toggle("fun.shield", true));  // none in stock
    EXPECT_TRUE(toggle("fun.shield", false));  // disarming needs no stock
    // Neither the refused arm nor the accepted disarm saved anything, and no loadout record came
    // into being.
    EXPECT_EQ(ctx().saveCount(), saves);
    EXPECT_FALSE(storedArmed().has_value());
}

TEST_F(GameRulesStore, ArmingWritesTheSortedChoice) {
    buy("fun.shield");
    buy("fun.golden", 2);
    EXPECT_TRUE(toggle("fun.shield", true));  // creates the loadout record
    EXPECT_EQ(storedArmed(), "fun.shield");
    // The modified time is the clock at the write, which is one step past the last purchase.
    const quorin::Date stamped = LoadoutRecord::fetch(kGameRulesStoreExplorer, ctx())->modified;
    EXPECT_EQ(stamped, clock.now());

    // Moving the clock makes any rewrite show up as a changed modified time.
    clock.advance(50);
    const auto saves = ctx().saveCount();
    EXPECT_TRUE(toggle("fun.shield", true));  // already armed: nothing saved
    EXPECT_EQ(ctx().saveCount(), saves);
    EXPECT_EQ(LoadoutRecord::fetch(kGameRulesStoreExplorer, ctx())->modified, stamped);

    EXPECT_TRUE(toggle("fun.golden", true));
    // Stored sorted: golden comes before shield although shield was armed first.
    EXPECT_EQ(storedArmed(), "fun.golden,fun.shield");
    EXPECT_EQ(Expendables::armed(kGameRulesStoreExplorer, ctx()), (std::set<std::string>{"fun.golden", "fun.shield"}));

    EXPECT_TRUE(toggle("fun.golden", false));
    EXPECT_TRUE(toggle("fun.shield", false));
    // Disarming the last item removes the armed key rather than storing an empty string; the
    // record itself stays.
    EXPECT_EQ(storedArmed(), "<no key>");
}

// A loadout saved directly can list items the rules would refuse, and armed filters them when it
// reads.
TEST_F(GameRulesStore, ArmedLeavesOutWhatIsNotHeldOrNotArmable) {
    Loadout loadout;
    loadout.id = ids.make();
    loadout.profileId = kGameRulesStoreExplorer;
    loadout.equipped = {{"armed", "fun.shield,,fun.popper,fun.golden"}, {"ring", "ring.gold"}};
    loadout.save(ctx(), true);
    buy("fun.golden");
    buy("fun.popper");
    // Only golden survives: shield has no stock, popper is not armable, and the empty element is
    // dropped.
    EXPECT_EQ(Expendables::armed(kGameRulesStoreExplorer, ctx()), std::set<std::string>{"fun.golden"});
    // Using the last golden empties the stock: armed, but not usable.
    book(WalletEntry::Kind::used, "fun.golden", 1, kMission);
    // One golden bought and one used leave no stock, so golden drops out of armed while it is
    // still stored.
    EXPECT_TRUE(Expendables::armed(kGameRulesStoreExplorer, ctx()).empty());
    // Later writes carry the foreign id along unchanged.
    buy("fun.shield");
    EXPECT_TRUE(toggle("fun.shield", false));
    // Disarming shield rewrites the list without shield and without the empty element, keeping
    // golden and popper even though armed reports neither.
    EXPECT_EQ(storedArmed(), "fun.golden,fun.popper");
    EXPECT_EQ(LoadoutRecord::fetch(kGameRulesStoreExplorer, ctx())->loadout().equipped.at("ring"), "ring.gold");
}

TEST_F(GameRulesStore, ArmedLogsAStoreFailureAndGivesNothing) {
    buy("fun.shield");
    ASSERT_TRUE(toggle("fun.shield", true));
    ctx().failFetch(2);  // the wallet read
    // armed turns the failed read into an empty set and a log line rather than a throw.
    EXPECT_TRUE(Expendables::armed(kGameRulesStoreExplorer, ctx()).empty());
    const auto lines = linesContaining("Failed to read what is armed for profile " + kGameRulesStoreExplorer.uuidString());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("VLExpendables.cpp"), std::string::npos);
    // The same call succeeds afterwards, so the empty result came from the injected failure alone.
    EXPECT_EQ(Expendables::armed(kGameRulesStoreExplorer, ctx()), std::set<std::string>{"fun.shield"});
}

TEST_F(GameRulesStore, FailedArmingSaveLeavesNothingPending) {
    buy("fun.shield");
    ctx().failSave(1);
    EXPECT_ANY_THROW(toggle("fun.shield", true));
    EXPECT_FALSE(ctx().hasChanges());
    buy("fun.golden");  // an unrelated later save must not commit the arming
    // No loadout record exists, so the rolled-back arming was not committed by the later save.
    EXPECT_FALSE(storedArmed().has_value());
}

TEST_F(GameRulesStore, UseEntriesAndDisarmUsed) {
    buy("fun.shield");
    buy("fun.golden");
    ASSERT_TRUE(toggle("fun.shield", true));
    ASSERT_TRUE(toggle("fun.golden", true));
    const Wallet wallet(WalletEntry::entries(kGameRulesStoreExplorer, ctx()));
    quorin::SequentialUuidSource entryIDs(0x9000);
    // Golden is listed twice and popper is not armed; the timestamp and the id source passed in
    // show up in the entries.
    const auto entries = Expendables::useEntries({"fun.golden", "fun.shield", "fun.golden", "fun.popper"}, wallet,
                                                 kGameRulesStoreExplorer, kMission, 777, entryIDs);
    // The duplicate yields a single entry and popper yields none.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].itemID, "fun.golden");
    EXPECT_EQ(entries[1].itemID, "fun.shield");
    for (const auto& e : entries) {
        EXPECT_EQ(e.kind, WalletEntry::Kind::used);
        EXPECT_EQ(e.profileId, kGameRulesStoreExplorer);
        EXPECT_EQ(e.missionId, kMission);
        EXPECT_EQ(e.coins, 0);
        EXPECT_EQ(e.quantity, 1);
        EXPECT_EQ(e.timestamp, 777);
        EXPECT_EQ(e.detail, WalletEntry::Detail{});
    }
    EXPECT_NE(entries[0].id, entries[1].id);

    const auto fetches = ctx().fetchCount();
    const auto saves = ctx().saveCount();
    // An empty list returns without any store read.
    Expendables::disarmUsed({}, kGameRulesStoreExplorer, ctx());
    EXPECT_EQ(ctx().fetchCount(), fetches);
    Expendables::disarmUsed({"fun.popper"}, kGameRulesStoreExplorer, ctx());  // not armed: no save
    EXPECT_EQ(ctx().saveCount(), saves);
    Expendables::disarmUsed({"fun.golden"}, kGameRulesStoreExplorer, ctx());
    EXPECT_EQ(storedArmed(), "fun.shield");
    Expendables::disarmUsed({"fun.shield"}, kGameRulesStoreExplorer, ctx());
    // Removing the last armed item deletes the key, just as toggling does.
    EXPECT_EQ(storedArmed(), "<no key>");
    // No loadout at all: nothing happens.
    Expendables::disarmUsed({"fun.shield"}, *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000B9"), ctx());
}

// Inserts a ProgressRecord row through SQL with zero progress and duration and empty trainer data,
// so one profile can hold several rows.
void insertProgress(StoreContext& ctx, const quorin::Uuid& id, std::int64_t problems, std::int64_t missions,
                    double accuracy) {
    Query q = ctx.query(
        "INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
        "VALUES (?, ?, 0, ?, ?, 0, ?, ?)");
    q.bind(1, id).bind(2, kGameRulesStoreExplorer).bindData(3, "").bind(4, problems).bind(5, missions).bind(6, accuracy);
    // The context is told of the progress change before the statement runs, and the save then
    // commits it.
    ctx.willChange(RecordKind::progress);
    q.run();
    ctx.save();
}

TEST_F(GameRulesStore, LifetimeLoadsTheBestProgressRecordWithoutMerging) {
    insertProgress(ctx(), ids.make(), 100, 4, 0.9);
    insertProgress(ctx(), ids.make(), 100, 6, 0.9);
    insertProgress(ctx(), ids.make(), 50, 9, 1.0);
    // Answers are problems × accuracy, giving 90, 90 and 50; the result is the second row taken
    // whole, and the 9 missions of the third row are not combined in.
    EXPECT_EQ(PilotLevel::Lifetime::load(kGameRulesStoreExplorer, ctx()), (PilotLevel::Lifetime{6, 90}));
    EXPECT_EQ(committedRows("ProgressRecord"), 3);  // nothing merged away
}

TEST_F(GameRulesStore, LifetimeReconcilesMissionsAndWallet) {
    // Three mission records, wallet entries of five distinct missions, no progress record.
    for (int i = 0; i < 3; ++i) {
        Mission m;
        m.id = ids.make();
        m.profileId = kGameRulesStoreExplorer;
        m.operation = "*";
        m.problems = 20;
        m.accuracy = 0.5;
        m.timestamp = clock.now();
        m.insert(ctx());
    }
    for (int i = 0; i < 5; ++i) book(WalletEntry::Kind::earned, "", 1, ids.make(), 4);
    // Missions come from the wallet's five distinct missions, while answers come from the records,
    // 3 × 20 × 0.5 = 30, which is above the wallet's 5 × 4 = 20.
    EXPECT_EQ(PilotLevel::Lifetime::load(kGameRulesStoreExplorer, ctx()), (PilotLevel::Lifetime{5, 30}));
    // A wallet handed in is used instead of reading one.
    const auto fetches = ctx().fetchCount();
    // With an empty wallet handed in, missions fall back to the three records.
    EXPECT_EQ(PilotLevel::Lifetime::load(kGameRulesStoreExplorer, ctx(), &Wallet::empty()), (PilotLevel::Lifetime{3, 30}));
    EXPECT_EQ(ctx().fetchCount() - fetches, 2);

    ctx().failFetch(3);
    // With a read failing, load throws instead of returning partial counts.
    EXPECT_ANY_THROW((void)PilotLevel::Lifetime::load(kGameRulesStoreExplorer, ctx()));
}

TEST_F(GameRulesStore, MarkingAVideoSeenWritesOnce) {
    EXPECT_TRUE(TrophyCase::markVideoSeen("video.lion-100.mp4", kGameRulesStoreExplorer, ctx()));
    // Marking the same video again returns false and books nothing.
    EXPECT_FALSE(TrophyCase::markVideoSeen("video.lion-100.mp4", kGameRulesStoreExplorer, ctx()));
    const auto entries = WalletEntry::entries(kGameRulesStoreExplorer, ctx());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, WalletEntry::Kind::seen);
    EXPECT_EQ(entries[0].itemID, "video.lion-100.mp4");
    EXPECT_FALSE(entries[0].missionId.has_value());
    EXPECT_EQ(entries[0].coins, 0);
    EXPECT_EQ(entries[0].quantity, 1);
    EXPECT_EQ(entries[0].timestamp, clock.now());
    EXPECT_EQ(TrophyCase(Wallet(entries)).seenVideos, std::set<std::string>{"video.lion-100.mp4"});

    // A failed save throws and leaves no entry behind for a later save to commit.
    ctx().failSave(1);
    EXPECT_ANY_THROW(TrophyCase::markVideoSeen("video.ufo-80.mp4", kGameRulesStoreExplorer, ctx()));
    buy("fun.shield");
    // The two entries are the first video and the purchase; the failed mark left no entry behind.
    EXPECT_EQ(WalletEntry::entries(kGameRulesStoreExplorer, ctx()).size(), 2u);
}

}  // namespace
}  // namespace vornabel::test
