/*
 * Pins down how CoinRules reads and orders the text keys of facts ("7x8"), planets ("7@12") and
 * tables ("table@12"), and how MissionEvents books correct answers during a mission. keyNumbers
 * pulls out the runs of digits, and keyPrecedes and sortedKeys order keys by them. factOperands,
 * planetFactor and planetSize each take particular numbers from a key. The event tests call
 * recordCorrect in sequence, setting missedFacts and previousFirstTry by hand as the mission
 * screen would, then read back the counters and flags it has gathered.
 */
#include <gtest/gtest.h>

#include "Vornabel/Model/Rules/VLCoinRules.hpp"

namespace vornabel {
namespace {

using Numbers = std::vector<std::int64_t>;

// Each case pairs a key with the numbers expected in order. Leading zeros vanish ("007" gives 7).
// A run too long for int64 is dropped rather than clipped, while the int64 maximum itself still
// parses.
TEST(CoinRulesKeysTest, KeyNumbers) {
    const std::pair<const char*, Numbers> cases[] = {
        {"7x8", {7, 8}},
        {"7@12", {7, 12}},
        {"table@12", {12}},
        {"table@", {}},
        {"", {}},
        {"x", {}},
        {"007x08", {7, 8}},
        {"12x-3", {12, 3}},                                   // a sign is a separator
        {"99999999999999999999x4", {4}},                      // too long for 64 bits: dropped
        {"9223372036854775807x1", {INT64_C(9223372036854775807), 1}},
        {"\xD9\xA3x4", {4}},                                  // Arabic-Indic three: a number, not a decimal digit
        {"5\xC2\xBD@7", {7}},                                 // 5½ is one run of numbers that does not parse
        {"\xE2\x85\xA0x2", {2}},                              // Roman numeral one
        {"3\xC3\xA9x4", {3, 4}},                              // é separates like any other letter
    };
    for (const auto& [key, numbers] : cases) EXPECT_EQ(CoinRules::keyNumbers(key), numbers) << key;
}

// Going by these pairs, keys compare by their number lists first, number by number ("2x10" before
// "10x2", "2x9" before "2x10"). A list that is a prefix of the other goes first ("7" before "7x0",
// "table@5" before "5@5"). Equal lists fall back to the text ("7@12" before "7x12", "a" before
// "b").
TEST(CoinRulesKeysTest, KeyOrder) {
    const std::pair<const char*, const char*> precedes[] = {
        {"2x10", "10x2"}, {"2x9", "2x10"},       {"7@12", "7x12"},     {"table@10", "table@12"},
        {"9@12", "10@12"}, {"2@12", "10@12"},    {"abc", "1x1"},       {"7", "7x0"},
        {"", "a"},         {"a", "b"},            {"7x8a", "7x8b"},     {"table@5", "5@5"},
    };
    // Checking both directions proves the order is asymmetric, not merely true for one argument
    // order.
    for (const auto& [a, b] : precedes) {
        EXPECT_TRUE(CoinRules::keyPrecedes(a, b)) << a << " < " << b;
        EXPECT_FALSE(CoinRules::keyPrecedes(b, a)) << b << " < " << a;
    }
    // A key never precedes itself, so sorting with keyPrecedes sees equal keys as ties.
    for (const char* k : {"7x8", "", "table@12"}) EXPECT_FALSE(CoinRules::keyPrecedes(k, k)) << k;
    // Canonically equal texts are equal keys: é composed and decomposed.
    EXPECT_FALSE(CoinRules::keyPrecedes("\xC3\xA9", "e\xCC\x81"));
    EXPECT_FALSE(CoinRules::keyPrecedes("e\xCC\x81", "\xC3\xA9"));

    // "9@12" lands between "2x10" and "10x2" because only its first number, 9, is compared against
    // their 2 and 10.
    EXPECT_EQ(CoinRules::sortedKeys({"10@12", "9@12", "2x10", "10x2", "table@12", "2x9"}),
              (std::vector<std::string>{"2x9", "2x10", "9@12", "10x2", "10@12", "table@12"}));
}

// factOperands wants exactly two numbers joined by lowercase 'x'. Stray or doubled x's are
// skipped, but a third number, a missing operand, 'X' or '@' gives nullopt. Unlike keyNumbers, a
// leading minus is kept here ("-3x4" gives -3).
TEST(CoinRulesKeysTest, FactAndPlanetParts) {
    using Pair = std::optional<std::pair<std::int64_t, std::int64_t>>;
    const std::pair<const char*, Pair> facts[] = {
        {"7x8", Pair{{7, 8}}}, {"0x4", Pair{{0, 4}}}, {"x7x8x", Pair{{7, 8}}}, {"7xx8", Pair{{7, 8}}},
        {"7x8x9", std::nullopt}, {"7x", std::nullopt}, {"7X8", std::nullopt}, {"a x b", std::nullopt},
        {"7@8", std::nullopt}, {"", std::nullopt}, {"-3x4", Pair{{-3, 4}}},
    };
    for (const auto& [key, expected] : facts) EXPECT_EQ(CoinRules::factOperands(key), expected) << key;

    using Int = std::optional<std::int64_t>;
    // planetFactor takes the first '@'-separated number and planetSize the last ("7@5@12" gives 7
    // and 12). A bare "7" serves as both, and a side that is not a number gives nullopt only for
    // that side.
    const std::tuple<const char*, Int, Int> planets[] = {
        {"7@12", 7, 12}, {"10@20", 10, 20}, {"@7@12@", 7, 12}, {"7", 7, 7},
        {"x@12", std::nullopt, 12}, {"7@y", 7, std::nullopt}, {"", std::nullopt, std::nullopt},
        {"@@", std::nullopt, std::nullopt}, {"7@5@12", 7, 12},
    };
    for (const auto& [key, factor, size] : planets) {
        EXPECT_EQ(CoinRules::planetFactor(key), factor) << key;
        EXPECT_EQ(CoinRules::planetSize(key), size) << key;
    }
}

// Trace: 3x4 was missed, so its retry pays 2. 5x5 on the first try pays 10. 3x4 on the first try
// then pays 10 and counts as a comeback because it is in missedFacts. Answering it again pays 10
// with no second comeback, leaving three first tries and one retry.
TEST(CoinRulesEventsTest, FirstTryRetryAndComeback) {
    CoinRules::MissionEvents events;
    using B = CoinRules::MissionEvents::Booked;
    // Wrong first try at 3x4 (the mission screen books the miss), then a retry.
    events.missedFacts.insert("3x4");
    // Resetting previousFirstTry stands for the wrong answer breaking a run of first tries.
    events.previousFirstTry.reset();
    EXPECT_EQ(events.recordCorrect("3x4", false), (B{2, false}));
    EXPECT_EQ(events.recordCorrect("5x5", true), (B{10, false}));
    EXPECT_EQ(events.recordCorrect("3x4", true), (B{10, true}));
    EXPECT_EQ(events.recordCorrect("3x4", true), (B{10, false}));  // once per mission
    EXPECT_EQ(events.firstTryCorrect, 3);
    EXPECT_EQ(events.correctRetries, 1);
    EXPECT_EQ(events.comebackFacts, (std::set<std::string>{"3x4"}));
    EXPECT_EQ(events.previousFirstTry, "3x4");
}

// Going by these cases, hasMirror is set only when two consecutive first-try answers are a fact
// and its exact swapped text, with distinct operands that are neither 0 nor 1. Any answer between
// them, a retry on the second, or a differently written operand ("04x6") breaks the pair.
TEST(CoinRulesEventsTest, MirrorPairs) {
    struct Step {
        const char* key;
        bool firstTry;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool mirror;
    };
    const Case cases[] = {
        {"first answer alone", {{"6x4", true}}, false},
        {"pair", {{"4x6", true}, {"6x4", true}}, true},
        {"7x3 then 3x7", {{"7x3", true}, {"3x7", true}}, true},
        {"retry between", {{"4x6", true}, {"2x2", false}, {"6x4", true}}, false},
        {"second by retry", {{"4x6", true}, {"6x4", false}}, false},
        {"square", {{"7x7", true}, {"7x7", true}}, false},
        {"ones", {{"5x1", true}, {"1x5", true}}, false},
        {"zeros", {{"4x0", true}, {"0x4", true}}, false},
        {"twos count", {{"2x9", true}, {"9x2", true}}, true},
        {"not adjacent", {{"4x6", true}, {"3x3", true}, {"6x4", true}}, false},
        {"unparsable key", {{"4x6", true}, {"six", true}, {"6x4", true}}, false},
        {"leading zero is another text", {{"04x6", true}, {"6x4", true}}, false},
    };
    for (const auto& c : cases) {
        CoinRules::MissionEvents events;
        for (const auto& s : c.steps) events.recordCorrect(s.key, s.firstTry);
        EXPECT_EQ(events.hasMirror, c.mirror) << c.name;
    }
    // The flag is never cleared during a mission.
    CoinRules::MissionEvents events;
    events.recordCorrect("4x6", true);
    events.recordCorrect("6x4", true);
    events.recordCorrect("1x1", false);
    EXPECT_TRUE(events.hasMirror);
}

}  // namespace
}  // namespace vornabel
