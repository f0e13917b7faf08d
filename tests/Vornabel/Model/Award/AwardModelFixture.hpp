// A store, a catalogue, a router and fakes for the award screen's model.
#pragma once

#include <map>

#include "QuorinCore/Platform/MainExecutor.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Award/VLAwardViewModel.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "support/core/ArtItems.hpp"
#include "tests/Vornabel/Model/Store/StoreFixture.hpp"

namespace vornabel::test {

// Records each request and parks its completion until the test calls succeed or fail. Completions
// resolve first-in, first-out, and those two methods may only be called while a request is
// pending.
class FakeVideoSource final : public AwardVideoSource {
public:
    void fetchAwardVideoUrl(const Profile& profile, double accuracy,
                            std::function<void(AwardOutcome<std::filesystem::path>)> done) override {
        // Keeps the avatar and accuracy so tests can check what the model asked the source for.
        asked.push_back({profile.avatarSymbolName, accuracy});
        pending.push_back(std::move(done));
    }
    void succeed(const std::filesystem::path& file) {
        // The callback is moved out and erased before it runs, so a completion that starts another
        // fetch appends to pending without disturbing the queue being popped.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(AwardOutcome<std::filesystem::path>::success(file));
    }
    void fail(const std::exception_ptr& error) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(AwardOutcome<std::filesystem::path>::failure(error));
    }
    std::vector<std::pair<std::string, double>> asked;
    std::vector<std::function<void(AwardOutcome<std::filesystem::path>)>> pending;
};

// Logs each call as a short string, such as "load clip.mp4", "mute" or "play", so tests compare
// the whole call sequence. load records only the file's name.
class FakePlayer final : public AwardVideoPlayer {
public:
    void load(const std::filesystem::path& file) override { calls.push_back("load " + file.filename().string()); }
    void setMuted(bool muted) override { calls.push_back(muted ? "mute" : "unmute"); }
    void play() override { calls.push_back("play"); }
    std::vector<std::string> calls;
};

// Keeps a copy of every announced text in order.
class FakeAnnouncer final : public Announcer {
public:
    void announce(std::string_view text) override { said.emplace_back(text); }
    std::vector<std::string> said;
};

// Items every award test can wear, wish for or use.
inline ShopCatalog awardCatalog() {
    // The assignments below patch items by position, so reordering this list changes which item
    // receives which name, price, gate or expendable flag. Only the .default items pass the
    // trailing true.
    std::vector<ShopItem> items = {
        artItem("ring.default", ShopSlot::ring, "plain", std::nullopt, true),
        artItem("ring.gold", ShopSlot::ring, "angular", std::vector<std::string>{"#FFD24A"}),
        artItem("title.default", ShopSlot::title, std::nullopt, std::nullopt, true),
        artItem("title.ace", ShopSlot::title, std::nullopt),
        artItem("backdrop.default", ShopSlot::backdrop, "nebula", std::vector<std::string>{"#0B1030", "#7C5CFF"}, true),
        artItem("celebration.default", ShopSlot::celebration, "starcloud", std::nullopt, true),
        artItem("celebration.fireworks", ShopSlot::celebration, "fireworks", std::vector<std::string>{"#FF0000"}),
        artItem("planet.gated", ShopSlot::planet, "ringed"),
        artItem("keypad.free", ShopSlot::keypad, "glass"),
        artItem("fun.popper", ShopSlot::fun, std::nullopt, std::vector<std::string>{"#FF00AA", "#00FFAA"}),
        artItem("fun.postcard", ShopSlot::fun, std::nullopt),
    };
    // ring.gold costs 500, title.ace 200, celebration.fireworks 700 and planet.gated 900 with a
    // level gate of 3. keypad.free costs 0, and the two fun items are expendable at 40 and 60.
    items[1].price = 500;
    items[3].name = "Ace";
    items[3].price = 200;
    items[6].price = 700;
    items[7].name = "Ringed";
    items[7].price = 900;
    items[7].levelGate = 3;
    items[8].price = 0;
    items[9].name = "Party Popper";
    items[9].price = 40;
    items[9].isExpendable = true;
    items[10].name = "Postcard Camera";
    items[10].price = 60;
    items[10].isExpendable = true;
    ShineRules shine;
    shine.pricePerLevel = 300;
    shine.levelGate = 2;
    return ShopCatalog(1, shine, items);
}

// Builds on StoreTest's context, clock and ids. It holds a profile and a finished mission and
// collects everything the model emits: sounds, created players, announcements and per-field
// notification counts.
class AwardModelTest : public StoreTest {
protected:
    // Fixed UUIDs keep the profile and mission ids the same in every test. The mission scores 0.9
    // over 20 problems.
    AwardModelTest() {
        profile.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");
        profile.name = "Ada";
        profile.avatarSymbolName = "lion";
        mission.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000B1");
        mission.profileId = profile.id;
        mission.operation = "*";
        mission.timestamp = 900;
        mission.problems = 20;
        mission.accuracy = 0.9;
        // The router is walked through open, start and finish, so each model is created with the
        // router in the state a finished mission leaves.
        router.openProfile(profile);
        router.startMission(profile);
        router.finishMission(profile, mission);
    }

    // Each call makes a new model. The environment holds raw pointers to fixture members, so a
    // model must not outlive the fixture. Every player the model creates is kept in players, and
    // the observer counts notifications per field.
    std::shared_ptr<AwardViewModel> makeModel() {
        AwardViewModel::Environment env;
        env.router = &router;
        env.awards = &videos;
        env.executor = &executor;
        env.announcer = &announcer;
        env.playSound = [this](Sound s) { sounds.push_back(s); };
        env.makePlayer = [this] {
            auto p = std::make_shared<FakePlayer>();
            players.push_back(p);
            return p;
        };
        env.catalog = &catalog;
        auto model = AwardViewModel::make(profile, mission, env);
        model->setObserver([this](AwardViewModel::Field f) { ++notified[f]; });
        return model;
    }

    // Fills the fields every wallet entry needs, with a fresh id, the fixture clock's current time
    // and a default quantity of 1.
    WalletEntry entry(WalletEntry::Kind kind, const std::string& itemID, std::int64_t coins, std::int64_t quantity = 1) {
        WalletEntry e;
        e.id = ids.make();
        e.profileId = profile.id;
        e.kind = kind;
        e.itemID = itemID;
        e.coins = coins;
        e.quantity = quantity;
        e.timestamp = clock.now();
        return e;
    }
    // The mission's earned entry with first-try answers and coin lines.
    WalletEntry earned(std::int64_t coins, std::vector<CoinRules::Line> lines = {},
                       std::vector<WalletEntry::TrophyAward> trophies = {}, std::optional<bool> caseReady = {}) {
        // Ties the entry to this fixture's mission. trophyCaseReady stays unset unless a value is
        // passed.
        WalletEntry e = entry(WalletEntry::Kind::earned, "", coins);
        e.missionId = mission.id;
        e.detail.lines = std::move(lines);
        e.detail.trophies = std::move(trophies);
        e.detail.trophyCaseReady = caseReady;
        return e;
    }
    // Inserts and then saves the context at once, so each banked entry is stored before the next
    // step of a test.
    void bank(const WalletEntry& e) {
        (void)e.insert(ctx());
        ctx().save();
    }
    // Purchases are marked consumable unless false is passed.
    void buy(const std::string& itemID, std::int64_t coins, std::int64_t quantity = 1, bool consumable = true) {
        WalletEntry e = entry(WalletEntry::Kind::bought, itemID, coins, quantity);
        if (consumable) e.detail.consumable = true;
        bank(e);
    }
    // Earlier coins, booked as another mission's earned entry with `answers` first tries.
    void earnedBefore(std::int64_t coins, std::int64_t answers = 0) {
        // A fresh mission id keeps these earlier coins separate from the current mission's earned
        // entry.
        WalletEntry e = entry(WalletEntry::Kind::earned, "", coins);
        e.missionId = ids.make();
        // One first-try line carries the answer count and the whole coin amount.
        e.detail.lines = {CoinRules::Line{CoinRules::Line::Kind::firstTry, answers, coins, {}}};
        bank(e);
    }
    void wishFor(const std::string& id) {
        Loadout l;
        l.id = ids.make();
        l.profileId = profile.id;
        l.wishItemID = id;
        l.save(ctx(), true);
    }
    // Reduces the router's routes to their kinds so a test can compare the navigation path as a
    // plain list.
    std::vector<AppRoute::Kind> path() const {
        std::vector<AppRoute::Kind> out;
        for (const auto& r : router.path()) out.push_back(r.kind());
        return out;
    }

    Profile profile;
    Mission mission;
    ShopCatalog catalog = awardCatalog();
    AppRouter router;
    FakeVideoSource videos;
    quorin::ManualExecutor executor;
    FakeAnnouncer announcer;
    std::vector<Sound> sounds;
    std::vector<std::shared_ptr<FakePlayer>> players;
    // Counts how many times each field was reported to the observer.
    std::map<AwardViewModel::Field, int> notified;
};

}  // namespace vornabel::test
