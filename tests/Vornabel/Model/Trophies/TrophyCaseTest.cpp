/*
 * Tests how a trophy case is built from a wallet. Repeatable trophies count once per mission, on
 * top of history counts stored in entries. One-time trophies keep their earliest date. Trophies on
 * entries that are not earned are ignored, and seen entries fill the set of seen videos. Recorded
 * planet trophies are grouped by table size, and theater videos build their captions. Helpers
 * derive each entry's id, mission id and timestamp from a small index.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Trophies/VLTrophyCase.hpp"
#include "Vornabel/Model/Rules/VLWallet.hpp"

namespace vornabel {
namespace {

using Award = WalletEntry::TrophyAward;

// The id and mission texts end in 10 + n, so n from 0 to 89 keeps the last group at twelve digits.
// The timestamp is 1000 × n, so entry 6 sits at 6000.
WalletEntry trophyCaseEarned(int n, std::optional<int> mission, std::vector<Award> trophies,
                   std::map<std::string, std::int64_t> history = {}) {
    WalletEntry e;
    e.id = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000" + std::to_string(10 + n));
    e.kind = WalletEntry::Kind::earned;
    if (mission) e.missionId = quorin::Uuid::parse("AAAAAAAA-0000-4000-8000-0000000000" + std::to_string(10 + *mission));
    e.timestamp = 1000.0 * n;
    e.detail.trophies = std::move(trophies);
    e.detail.trophyHistory = std::move(history);
    return e;
}

// Builds an earned entry first, then overwrites its kind and item, so the id and timestamp follow
// the same scheme.
WalletEntry other(int n, WalletEntry::Kind kind, const char* item, std::vector<Award> trophies = {}) {
    WalletEntry e = trophyCaseEarned(n, std::nullopt, std::move(trophies));
    e.kind = kind;
    e.itemID = item;
    return e;
}

// An empty case still lists the four repeatables at zero, and it equals a case built from an empty
// wallet.
TEST(TrophyCaseTest, EmptyCaseHoldsTheRepeatables) {
    const auto& c = TrophyCase::empty();
    EXPECT_TRUE(c.recorded.empty());
    EXPECT_EQ(c.counts,
              (std::map<std::string, std::int64_t>{{"comeback", 0}, {"five-days", 0}, {"marathon", 0}, {"perfect", 0}}));
    EXPECT_EQ(c.totalCount(), 0);
    EXPECT_EQ(c, TrophyCase(Wallet{}));
    EXPECT_FALSE(c.isRecorded("perfect"));
}

TEST(TrophyCaseTest, CountsRepeatablesPerMissionOnTopOfTheHistory) {
    // perfect counts 3 from history plus 1 for this mission, giving 4. first-flight is recorded at
    // this entry's 1000. The total is 4 + 1 = 5. isRecorded is also true for a counted repeatable.
    const TrophyCase c(Wallet({trophyCaseEarned(1, 1, {{"perfect", 250}, {"first-flight", 250}}, {{"perfect", 3}})}));
    EXPECT_EQ(c.counts.at("perfect"), 4);
    EXPECT_EQ(c.counts.at("comeback"), 0);
    EXPECT_EQ(c.recorded, (std::map<std::string, quorin::Date>{{"first-flight", 1000.0}}));
    EXPECT_EQ(c.totalCount(), 5);
    EXPECT_TRUE(c.isRecorded("perfect"));
    EXPECT_TRUE(c.isRecorded("first-flight"));
    EXPECT_FALSE(c.isRecorded("comeback"));
}

TEST(TrophyCaseTest, MergesEntriesOfTheWallet) {
    // Entries 1 and 2 share mission 1, so perfect counts 1. Entries 3 and 4 have no mission, so
    // comeback counts 2. first-flight appears only in a history map, so it is neither counted nor
    // recorded.
    const Wallet wallet({
        trophyCaseEarned(1, 1, {{"perfect", 250}, {"table-5", 1000}}),
        trophyCaseEarned(2, 1, {{"perfect", 0}}),                       // same mission: counted once
        trophyCaseEarned(3, std::nullopt, {{"comeback", 250}}),          // keyed by its own id
        trophyCaseEarned(4, std::nullopt, {{"comeback", 250}}),
        trophyCaseEarned(5, 2, {{"marathon", 500}, {"table-5", 0}}, {{"marathon", 2}, {"first-flight", 9}}),
        trophyCaseEarned(6, 3, {{"five-days@2025-W02", 500}, {"five-days@2025-W05", 0}, {"mystery", 0}},
               {{"marathon", 1}}),
        other(7, WalletEntry::Kind::bought, "ring.gold", {{"secret-tour", 500}}),  // not earned: ignored
        other(8, WalletEntry::Kind::seen, "video.lion-100.mp4"),
        other(9, WalletEntry::Kind::seen, "video.ufo-80.mp4"),
    });
    const TrophyCase c(wallet);
    // marathon is 3: the 1 awarded to entry 5 plus entry 5's history of 2, with entry 6's history
    // of 1 not added on top. The two week-suffixed five-days ids count as 2 under the bare name.
    // The total expected is table-5 1 + comeback 2 + marathon 3 + five-days 2 + perfect 1 = 9.
    EXPECT_EQ(c.counts, (std::map<std::string, std::int64_t>{
                            {"comeback", 2}, {"five-days", 2}, {"marathon", 3}, {"perfect", 1}}));
    // table-5 keeps entry 1's 1000 over entry 5's 5000. The week ids and mystery keep their full
    // ids at entry 6's 6000.
    EXPECT_EQ(c.recorded, (std::map<std::string, quorin::Date>{{"five-days@2025-W02", 6000.0},
                                                               {"five-days@2025-W05", 6000.0},
                                                               {"mystery", 6000.0},
                                                               {"table-5", 1000.0}}));
    // table-5 once, the weeks only through their count, "mystery" has no catalogue entry.
    EXPECT_EQ(c.totalCount(), 1 + 2 + 3 + 2 + 1);
    // Only seen entries feed this set, taken from their item ids.
    EXPECT_EQ(c.seenVideos, (std::set<std::string>{"video.lion-100.mp4", "video.ufo-80.mp4"}));
    EXPECT_TRUE(c.isRecorded("mystery"));
}

// The later entry comes first in the wallet, and the earliest timestamp of 500 must still win.
TEST(TrophyCaseTest, KeepsTheEarliestDateWhateverTheOrder) {
    WalletEntry late = trophyCaseEarned(1, 1, {{"first-star", 250}});
    late.timestamp = 9000;
    WalletEntry early = trophyCaseEarned(2, 2, {{"first-star", 0}});
    early.timestamp = 500;
    EXPECT_EQ(TrophyCase(Wallet({late, early})).recorded.at("first-star"), 500.0);
}

TEST(TrophyCaseTest, PlanetsBySize) {
    // recorded is filled directly here, with no wallet involved.
    TrophyCase c;
    for (const char* id : {"planet-7@12", "planet-3@12", "planet-2@10", "planet-x@10", "planet-5", "planet-",
                           "table-12", "planet-4@@12"})
        c.recorded[id] = 0;
    // Expected results: "planet-5" with no size is filed under 5, and "planet-4@@12" is filed
    // under 12. "planet-x@10", "planet-" and "table-12" are dropped.
    EXPECT_EQ(c.planetsBySize(),
              (std::map<std::int64_t, std::set<std::int64_t>>{{5, {5}}, {10, {2}}, {12, {3, 4, 7}}}));
}

TEST(TrophyCaseTest, TheaterCaptions) {
    // Known keys get display names, with "the" before some of them. A percent of 100 or more asks
    // for a perfect mission, and 0 or less gives "Fly as". An unknown key such as "zork" or "Lion"
    // appears as given.
    const std::tuple<const char*, std::int64_t, const char*> cases[] = {
        {"lion", 100, "Fly a perfect mission as the Lion"},
        {"lion", 250, "Fly a perfect mission as the Lion"},
        {"marlowen", 0, "Fly as Marlowen"},
        {"presswick", -3, "Fly as Presswick"},
        {"yulebard", 80, "Score 80% or more as Yulebard"},
        {"zork", 80, "Score 80% or more as zork"},
        {"ufo", 1, "Score 1% or more as the UFO"},
        {"fighterjet", 99, "Score 99% or more as the Fighter Jet"},
        {"Lion", 0, "Fly as Lion"},
    };
    for (const auto& [key, percent, caption] : cases)
        EXPECT_EQ((TheaterVideo{key, "clip.mp4", "https://example.invalid/clip.mp4", percent}.requirement()), caption);
}

}  // namespace
}  // namespace vornabel
