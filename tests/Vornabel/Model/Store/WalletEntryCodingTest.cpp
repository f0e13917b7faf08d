// The JSON kept inside wallet entries: coin lines, postcards and the detail.
#include <gtest/gtest.h>

#include "Vornabel/Model/Store/VLWalletEntry.hpp"

namespace vornabel {
namespace {

using quorin::Uuid;
using quorin::json::Json;
using quorin::json::JsonEncodeError;
using quorin::json::JsonError;
using WalletEntryCodingLine = CoinRules::Line;

Json parse(const char* text) { return Json::parse(text); }

// Keys come out in sorted order, and "keys" is written only when the list is non-empty, so the
// firstTry line with no keys has three members.
TEST(CoinLine, WritesKeysOnlyWhenPresent) {
    EXPECT_EQ(quorin::json::dumpCompact(WalletEntryCodingLine{WalletEntryCodingLine::Kind::firstTry, 3, 30, {}}.toJson()),
              R"({"coins":30,"count":3,"kind":"firstTry"})");
    EXPECT_EQ(quorin::json::dumpCompact(WalletEntryCodingLine{WalletEntryCodingLine::Kind::planet, 1, 500, {"7@12"}}.toJson()),
              R"({"coins":500,"count":1,"keys":["7@12"],"kind":"planet"})");
}

// fromJson is lenient about values but strict about types. An unknown kind, including a wrong-case
// name like "Trophy", becomes other. Negative coins become 0, and absent or null members take
// defaults. The loop below shows that a member of the wrong JSON type, or a non-object, throws
// JsonError.
TEST(CoinLine, ReadsLeniently) {
    struct Case {
        const char* json;
        WalletEntryCodingLine expected;
    } cases[] = {
        {R"({"kind":"bogus","coins":-5})", {WalletEntryCodingLine::Kind::other, 0, 0, {}}},
        {R"({})", {WalletEntryCodingLine::Kind::other, 0, 0, {}}},
        {R"({"kind":null,"count":null,"coins":null,"keys":null})", {WalletEntryCodingLine::Kind::other, 0, 0, {}}},
        {R"({"kind":"Trophy","count":1,"coins":50,"keys":["perfect"]})", {WalletEntryCodingLine::Kind::other, 1, 50, {"perfect"}}},
        {R"({"kind":"table","count":1,"coins":2500,"keys":["table@12"]})", {WalletEntryCodingLine::Kind::table, 1, 2500, {"table@12"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(WalletEntryCodingLine::fromJson(parse(c.json)), c.expected) << c.json;

    // Each case breaks one type rule: a number for kind, a string count, fractional coins, keys
    // not an array, a non-string key, or an array instead of an object.
    for (const char* bad : {R"({"kind":3})", R"({"count":"3"})", R"({"coins":1.5})", R"({"keys":"a"})",
                            R"({"keys":[1]})", R"([])"})
        EXPECT_THROW((void)WalletEntryCodingLine::fromJson(parse(bad)), JsonError) << bad;
}

// rawValue and kindFromRaw must match the enum's declared order 0 to 9, so inserting a kind
// anywhere but the end shifts every later raw value. kindFromRaw is case-sensitive and returns an
// empty optional for unknown text.
TEST(CoinLine, KindsInOrder) {
    const char* raws[] = {"firstTry", "comeback", "retry", "landing", "newStars",
                          "planet", "table", "daily", "trophy", "other"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(WalletEntryCodingLine::rawValue(static_cast<WalletEntryCodingLine::Kind>(i)), raws[i]);
        EXPECT_EQ(WalletEntryCodingLine::kindFromRaw(raws[i]), static_cast<WalletEntryCodingLine::Kind>(i));
    }
    EXPECT_FALSE(WalletEntryCodingLine::kindFromRaw("FirstTry").has_value());
}

// When only date is given, taken copies it, so both are 500. stars is clamped into 0 to 3, so 7
// gives 3 and -2 gives 0. Negative coins, questions and shineLevel become 0.
TEST(PostcardCoding, ReadsDefaultsAndClamps) {
    const Postcard onlyDate = Postcard::fromJson(parse(R"({"date":500})"));
    EXPECT_EQ(onlyDate, (Postcard{std::nullopt, 500, 500, 0, 0, 0, "", 0, std::nullopt, std::nullopt, std::nullopt}));

    const Postcard empty = Postcard::fromJson(parse("{}"));
    // With no date at all, date and taken both fall back to the same fixed value.
    EXPECT_EQ(empty.date, -978307200.0);
    EXPECT_EQ(empty.taken, -978307200.0);

    const Postcard clamped = Postcard::fromJson(parse(R"({"stars":7,"coins":-50,"questions":-1,"shineLevel":-2})"));
    EXPECT_EQ(clamped.stars, 3);
    EXPECT_EQ(clamped.coins, 0);
    EXPECT_EQ(clamped.questions, 0);
    EXPECT_EQ(clamped.shineLevel, 0);
    EXPECT_EQ(Postcard::fromJson(parse(R"({"stars":-2})")).stars, 0);

    // A wrong-typed date, an unparsable missionId, a non-string ring or a non-object card throws
    // instead of defaulting.
    for (const char* bad : {R"({"date":"x"})", R"({"missionId":"not-a-uuid"})", R"({"ring":1})", R"("card")"})
        EXPECT_THROW((void)Postcard::fromJson(parse(bad)), JsonError) << bad;
}

// Required keys are always written, with date and taken as doubles ("10.0"). missionId and ring
// appear only once set, and must still round-trip. A NaN time makes toJson throw rather than write
// an unreadable number.
TEST(PostcardCoding, WritesOptionalKeysOnlyWhenPresentAndRefusesNaN) {
    Postcard p;
    p.date = 10;
    p.taken = 11;
    EXPECT_EQ(quorin::json::dumpCompact(p.toJson()),
              R"({"coins":0,"date":10.0,"explorer":"","questions":0,"shineLevel":0,"stars":0,"taken":11.0})");
    p.missionId = *Uuid::parse("A1111111-2222-4333-8444-555555555555");
    p.ring = "ring.gold";
    EXPECT_EQ(Postcard::fromJson(p.toJson()), p);
    p.taken = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW((void)p.toJson(), JsonEncodeError);
}

// Every field of the Detail is set. trophyHistory is filled in b-then-a order so the sorted output
// can be checked.
WalletEntry::Detail fullDetail() {
    WalletEntry::Detail d;
    d.version = 1;
    d.lines = {{WalletEntryCodingLine::Kind::firstTry, 3, 30, {}}, {WalletEntryCodingLine::Kind::planet, 1, 500, {"7@12"}}};
    d.knownStars = {"3x4"};
    d.knownPlanets = {"7@12"};
    d.knownTables = {"table@12"};
    d.newStars = {"3x4"};
    d.newPlanets = {"7@12"};
    d.newTables = {"table@12"};
    d.level = 4;
    d.consumable = false;
    d.trophies = {{"perfect", 50}};
    d.trophyHistory = {{"b", 2}, {"a", 1}};
    d.explorer = "rocket";
    d.trophyVersion = 2;
    d.trophyCaseReady = true;
    Postcard p;
    p.date = 1;
    p.taken = 2;
    p.stars = 3;
    d.postcard = p;
    return d;
}

// A default Detail stores only {"version":1}, and version 0 is still written out. The full form
// has no spaces, and keys are alphabetical at the top level and inside nested maps ("a" before
// "b"). It reads back equal through fromData.
TEST(WalletDetail, StoredFormIsCompactWithSortedKeys) {
    EXPECT_EQ(WalletEntry::Detail{}.jsonData(), R"({"version":1})");
    WalletEntry::Detail zero;
    zero.version = 0;
    EXPECT_EQ(zero.jsonData(), R"({"version":0})");

    const std::string full = fullDetail().jsonData();
    EXPECT_EQ(full.find(' '), std::string::npos);
    const Json j = Json::parse(full);
    std::vector<std::string> keys;
    for (const auto& [k, _] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"consumable", "explorer", "knownPlanets", "knownStars", "knownTables",
                                              "level", "lines", "newPlanets", "newStars", "newTables", "postcard",
                                              "trophies", "trophyCaseReady", "trophyHistory", "trophyVersion",
                                              "version"}));
    EXPECT_LT(full.find(R"("a":1)"), full.find(R"("b":2)"));
    EXPECT_EQ(WalletEntry::Detail::fromData(full), fullDetail());
}

// fromData never throws. Empty, non-JSON, non-object and too deeply nested bytes give the default
// Detail (version 1). So do wrong-typed members such as a string "lines", which discard even a
// valid version 5. Absent or null members give version 0. A bad postcard drops only the postcard
// and keeps the rest.
TEST(WalletDetail, StoredBytesReadTolerantly) {
    WalletEntry::Detail versionZero;
    versionZero.version = 0;
    WalletEntry::Detail noPostcard = fullDetail();
    noPostcard.postcard.reset();
    Json malformedPostcard = Json::parse(fullDetail().jsonData());
    malformedPostcard["postcard"]["stars"] = "three";
    Json postcardText = Json::parse(fullDetail().jsonData());
    postcardText["postcard"] = "card";

    struct Case {
        std::string bytes;
        WalletEntry::Detail expected;
    } cases[] = {
        {"", WalletEntry::Detail{}},
        {"{}", versionZero},
        {"not json", WalletEntry::Detail{}},
        {R"({"version":5,"lines":"text"})", WalletEntry::Detail{}},
        {R"({"version":null,"lines":null})", versionZero},
        {R"([1,2])", WalletEntry::Detail{}},
        {malformedPostcard.dump(), noPostcard},
        {postcardText.dump(), noPostcard},
        {std::string(200, '['), WalletEntry::Detail{}},
    };
    for (const auto& c : cases) EXPECT_EQ(WalletEntry::Detail::fromData(c.bytes), c.expected) << c.bytes;
}

// Awards with an empty or missing id are dropped, and negative or missing coins become 0.
TEST(WalletDetail, TrophyAwardsDropEmptyIdsAndClampCoins) {
    const auto d = WalletEntry::Detail::fromData(
        R"({"version":1,"trophies":[{"id":"","coins":5},{"coins":5},{"id":"a","coins":-5},{"id":"b"}]})");
    EXPECT_EQ(d.trophies, (std::vector<WalletEntry::TrophyAward>{{"a", 0}, {"b", 0}}));
}

// An infinite postcard date makes jsonData throw, so a detail is never stored with the postcard
// silently missing.
TEST(WalletDetail, NonFinitePostcardDateIsAnErrorNotASilentLoss) {
    auto d = fullDetail();
    d.postcard->date = std::numeric_limits<double>::infinity();
    EXPECT_THROW((void)d.jsonData(), JsonEncodeError);
}

// The JSON form keeps negative coins and quantity as written and omits missionId when it is empty.
// An unknown kind string becomes other, while a non-string kind throws. Unlike fromData, a
// malformed or absent detail throws here. Equality and the hash both see a change inside
// trophyHistory.
TEST(WalletEntryValue, JsonFormRoundTripsAndIsStrictAboutTheDetail) {
    WalletEntry e{*Uuid::parse("B1111111-2222-4333-8444-555555555555"),
                  *Uuid::parse("C1111111-2222-4333-8444-555555555555"),
                  std::nullopt,
                  WalletEntry::Kind::bought,
                  "ring.gold",
                  -5,
                  -1,
                  4000.25,
                  fullDetail()};
    Json j = e.toJson();
    EXPECT_FALSE(j.contains("missionId"));
    EXPECT_EQ(WalletEntry::fromJson(j), e);  // coins and quantity as written

    j["kind"] = "Bought";
    EXPECT_EQ(WalletEntry::fromJson(j).kind, WalletEntry::Kind::other);
    j["kind"] = 1;
    EXPECT_THROW((void)WalletEntry::fromJson(j), JsonError);

    j = e.toJson();
    j["detail"]["lines"] = "x";
    EXPECT_THROW((void)WalletEntry::fromJson(j), JsonError);
    j.erase("detail");
    EXPECT_THROW((void)WalletEntry::fromJson(j), JsonError);

    WalletEntry f = e;
    f.detail.trophyHistory["c"] = 3;
    EXPECT_NE(e, f);
    EXPECT_NE(std::hash<WalletEntry>{}(e), std::hash<WalletEntry>{}(f));
}

}  // namespace
}  // namespace vornabel
