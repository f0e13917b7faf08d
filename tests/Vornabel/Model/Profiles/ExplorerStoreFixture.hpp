// A store with helpers that write one explorer's records the way the game does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/Vornabel/Model/Store/StoreFixture.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel::test {

// Fixture helpers each store one record for an explorer. They take fresh ids from ids.make() and
// stamp times from the fixture clock, so a test can build up a whole explorer step by step.
class ExplorerStoreTest : public StoreTest {
protected:
    // Saves a profile with the "kitten" avatar right away, leaving setSize at its default.
    Profile explorer(const std::string& name, std::int64_t maxFactor = 5) {
        Profile p;
        p.id = ids.make();
        p.name = name;
        p.avatarSymbolName = "kitten";
        p.maxFactor = maxFactor;
        p.save(ctx());
        return p;
    }

    // Saves one progress row. Nothing here stops a profile from having several; the chooser tests
    // insert two on purpose.
    Progress progress(const Profile& p, std::int64_t missions, std::int64_t problems = 0, double accuracy = 0) {
        Progress pr;
        pr.id = ids.make();
        pr.profileId = p.id;
        pr.missions = missions;
        pr.problems = problems;
        pr.accuracy = accuracy;
        pr.save(ctx());
        return pr;
    }

    // Sets facts equal to problems. The clock moves 10 s after each insert, so missions made one
    // after another get distinct, rising timestamps.
    Mission mission(const Profile& p, double duration = 60, std::int64_t problems = 10, double accuracy = 0.9) {
        Mission m;
        m.id = ids.make();
        m.profileId = p.id;
        m.operation = "*";
        m.timestamp = clock.now();
        m.problems = problems;
        m.facts = problems;
        m.duration = duration;
        m.accuracy = accuracy;
        m.insert(ctx());
        clock.advance(10);
        return m;
    }

    // Inserts the entry and saves the context at once. The clock then moves 1 s so entries sort by
    // time in booking order.
    WalletEntry book(const Profile& p, WalletEntry::Kind kind, const std::string& item, std::int64_t coins = 0,
                     std::int64_t quantity = 1) {
        WalletEntry e;
        e.id = ids.make();
        e.profileId = p.id;
        e.kind = kind;
        e.itemID = item;
        e.coins = coins;
        e.quantity = quantity;
        e.timestamp = clock.now();
        // Bought items whose id starts with "fun." are marked consumable; no other item is.
        if (kind == WalletEntry::Kind::bought && item.starts_with("fun.")) e.detail.consumable = true;
        // An earned entry gets one firstTry line built from its coins; for example, 100 coins give
        // the line {10, 100}.
        if (kind == WalletEntry::Kind::earned)
            e.detail.lines = {{CoinRules::Line::Kind::firstTry, coins / 10, coins, {}}};
        (void)e.insert(ctx());
        ctx().save();
        clock.advance(1);
        return e;
    }
    // A bought entry with quantity first and coins last, swapped from book's order.
    void buy(const Profile& p, const std::string& item, std::int64_t quantity = 1, std::int64_t coins = 0) {
        (void)book(p, WalletEntry::Kind::bought, item, coins, quantity);
    }

    Loadout loadout(const Profile& p, std::map<std::string, std::string> equipped, std::string wish = "") {
        Loadout l;
        l.id = ids.make();
        l.profileId = p.id;
        l.equipped = std::move(equipped);
        l.wishItemID = std::move(wish);
        l.modified = clock.now();
        l.save(ctx(), false);
        return l;
    }

    // Counts the rows of the named table that belong to a profile. ProfileRecord gives 0 or 1, a
    // table name not listed gives 0, and loadouts are counted by scanning every loadout row for a
    // matching profileId.
    int rowsOf(const quorin::Uuid& profile, const std::string& table) {
        int n = 0;
        if (table == "ProfileRecord") return ProfileRecord::fetch(profile, ctx()) ? 1 : 0;
        if (table == "ProgressRecord") n = static_cast<int>(ProgressRecord::fetchAll(profile, ctx()).size());
        if (table == "MissionRecord") n = static_cast<int>(MissionRecord::fetch(profile, ctx()).size());
        if (table == "WalletEntryRecord") n = static_cast<int>(WalletEntryRecord::fetch(profile, ctx()).size());
        if (table == "LoadoutRecord") {
            for (const auto& r : LoadoutRecord::fetchEvery(ctx())) n += r.profileId == profile ? 1 : 0;
        }
        return n;
    }

    // Error lines logged since the test began.
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& e : quorin::QuorinLogger::recentEntries(500))
            if (e.level == quorin::QuorinLogger::Level::error) out.push_back(e.message);
        return out;
    }
};

}  // namespace vornabel::test
