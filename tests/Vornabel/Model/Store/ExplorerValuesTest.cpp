// Explorer values: equality, hashing and the JSON forms the export file uses.
#include <gtest/gtest.h>

#include <functional>

#include "Vornabel/Model/Store/VLAvatarKind.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"

namespace vornabel {
namespace {

using quorin::Uuid;
using quorin::json::Json;
using quorin::json::JsonEncodeError;
using quorin::json::JsonError;

// Dereferences the parse result without a check, so it is only for UUID literals that parse.
Uuid uuid(const char* text) { return *Uuid::parse(text); }

// Gives every trainer field a non-default value, so a JSON round trip that drops any of them fails
// the equality check.
FactTrainer::State sampleState() {
    auto s = FactTrainer::State::empty();
    FactTrainer::FactState fact(FactTrainer::FactID{3, 4});
    fact.attempts = 5;
    fact.correct = 4;
    fact.masteryScore = 0.5;
    fact.lastSeen = 100.5;
    s.introducedFacts.emplace(fact.id, fact);
    s.lockedFacts = {{7, 8}};
    s.averageAnswerTime = 2.25;
    s.answerTimeSamples = 9;
    s.recentFirstTryResults = {FactTrainer::AnswerResult::good, FactTrainer::AnswerResult::slow};
    return s;
}

Profile sampleProfile() {
    return Profile{uuid("11111111-2222-4333-8444-555555555555"), "Mia", "rocket", 20, 12, 0.25, sampleState()};
}

Progress sampleProgress() {
    return Progress{uuid("21111111-2222-4333-8444-555555555555"), sampleProfile().id, 0.4, sampleState(), 120,
                    900.5, 4, 0.875};
}

Mission sampleMission() {
    return Mission{uuid("31111111-2222-4333-8444-555555555555"), sampleProfile().id, "*", 7000.5, 30, 12, 4,
                   95.25, 0.9};
}

TEST(ProfileValue, RoundTripsWithAndWithoutTrainerState) {
    Profile p = sampleProfile();
    // A full round trip must rebuild an equal value, including the trainer state.
    EXPECT_EQ(Profile::fromJson(p.toJson()), p);

    p.trainerState.reset();
    const Json j = p.toJson();
    EXPECT_FALSE(j.contains("trainerState"));  // never a null
    EXPECT_EQ(Profile::fromJson(j), p);
}

TEST(ProfileValue, NullTrainerStateReadsAsAbsentAndBadStateFails) {
    Json j = sampleProfile().toJson();
    j["trainerState"] = nullptr;
    // An explicit null reads like a missing key. A present but incomplete object throws instead of
    // reading as absent.
    EXPECT_FALSE(Profile::fromJson(j).trainerState.has_value());

    j["trainerState"] = Json{{"version", 1}};  // lacks introducedFacts
    EXPECT_THROW((void)Profile::fromJson(j), JsonError);
}

TEST(ProfileValue, EveryRequiredKeyIsRequired) {
    // Removing any one of these keys must throw.
    for (const char* key : {"id", "name", "avatarSymbolName", "setSize", "maxFactor", "progress"}) {
        Json j = sampleProfile().toJson();
        j.erase(key);
        EXPECT_THROW((void)Profile::fromJson(j), JsonError) << key;
    }
    Json j = sampleProfile().toJson();
    // A number written as a string is a type error, not a value to convert.
    j["setSize"] = "30";
    EXPECT_THROW((void)Profile::fromJson(j), JsonError);
    // No range checks in the value itself.
    j = sampleProfile().toJson();
    j["setSize"] = 0;
    j["maxFactor"] = -3;
    // The value itself accepts 0 and −3. The bounds are enforced by the export reader, which
    // rejects maxFactor 21 and −1.
    EXPECT_EQ(Profile::fromJson(j).maxFactor, -3);
}

TEST(ProfileValue, EqualityAndHashFollowEveryField) {
    Profile a = sampleProfile();
    Profile b = a;
    b.trainerState.reset();
    EXPECT_NE(a, b);
    // The optional trainer state takes part in both equality and the hash.
    EXPECT_NE(std::hash<Profile>{}(a), std::hash<Profile>{}(b));

    a.trainerState.reset();
    a.progress = 0.0;
    b.progress = -0.0;
    EXPECT_EQ(a, b);
    // 0.0 and −0.0 compare equal but have different bits, so the hash has to treat them alike to
    // stay consistent with equality.
    EXPECT_EQ(std::hash<Profile>{}(a), std::hash<Profile>{}(b));

    b.name = "mia";
    EXPECT_NE(a, b);
}

TEST(ProfileValue, WriterRefusesNonFiniteNumbers) {
    Profile p = sampleProfile();
    p.progress = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW((void)p.toJson(), JsonEncodeError);
    p = sampleProfile();
    p.trainerState->averageAnswerTime = std::numeric_limits<double>::infinity();
    // The check also reaches numbers nested inside the trainer state.
    EXPECT_THROW((void)p.toJson(), JsonEncodeError);
}

TEST(ProgressValue, RoundTripsAndDefaultsTheTotals) {
    const Progress p = sampleProgress();
    EXPECT_EQ(Progress::fromJson(p.toJson()), p);

    Json j = p.toJson();
    // The three totals may be missing. Together with a null accuracy, they all read as zero.
    for (const char* key : {"problems", "duration", "missions"}) j.erase(key);
    j["accuracy"] = nullptr;
    const Progress read = Progress::fromJson(j);
    EXPECT_EQ(read.problems, 0);
    EXPECT_EQ(read.duration, 0.0);
    EXPECT_EQ(read.missions, 0);
    EXPECT_EQ(read.accuracy, 0.0);

    // Optional keys still fail when they are present with the wrong type.
    j["missions"] = "4";
    EXPECT_THROW((void)Progress::fromJson(j), JsonError);

    for (const char* key : {"id", "profileId", "progress", "trainerState"}) {
        Json k = p.toJson();
        k.erase(key);
        EXPECT_THROW((void)Progress::fromJson(k), JsonError) << key;
    }
}

TEST(ProgressValue, NegativeZeroHashesAsZero) {
    Progress a = sampleProgress(), b = sampleProgress();
    a.duration = 0.0;
    b.duration = -0.0;
    a.accuracy = -0.0;
    b.accuracy = 0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Progress>{}(a), std::hash<Progress>{}(b));
}

TEST(MissionValue, RoundTripsAndRequiresAllKeys) {
    const Mission m = sampleMission();
    EXPECT_EQ(Mission::fromJson(m.toJson()), m);
    const Json full = m.toJson();
    // Nine keys, one for each field, and the loop below shows every one of them is required.
    EXPECT_EQ(full.size(), 9u);
    for (const auto& [key, _] : full.items()) {
        Json j = m.toJson();
        j.erase(key);
        EXPECT_THROW((void)Mission::fromJson(j), JsonError) << key;
    }
    Json j = m.toJson();
    j["extra"] = 1;  // unknown keys are ignored
    EXPECT_EQ(Mission::fromJson(j), m);
}

TEST(MissionValue, HashDiffersPerField) {
    const Mission m = sampleMission();
    Mission n = m;
    // A change in just the fractional part of one field must change both equality and the hash.
    n.duration = 95.5;
    EXPECT_NE(m, n);
    EXPECT_NE(std::hash<Mission>{}(m), std::hash<Mission>{}(n));
}

TEST(LoadoutValue, RoundTripsAndRequiresAllKeys) {
    const Loadout l{uuid("41111111-2222-4333-8444-555555555555"), sampleProfile().id,
                    {{"ring", "ring.gold"}, {"armed", "fun.shield,fun.popper"}}, "planet.mars", 1234.5};
    EXPECT_EQ(Loadout::fromJson(l.toJson()), l);
    for (const char* key : {"id", "profileId", "equipped", "wishItemID", "modified"}) {
        Json j = l.toJson();
        j.erase(key);
        EXPECT_THROW((void)Loadout::fromJson(j), JsonError) << key;
    }
    Json j = l.toJson();
    j["equipped"]["ring"] = 3;
    EXPECT_THROW((void)Loadout::fromJson(j), JsonError);
}

TEST(AvatarKind, ListHasThirtyEightCasesInOrder) {
    const auto& all = allAvatarKinds();
    ASSERT_EQ(all.size(), 38u);
    EXPECT_EQ(all.front(), AvatarKind::airplane);
    EXPECT_EQ(all.back(), AvatarKind::wolf);
    EXPECT_EQ(rawValue(all[4]), "marlowen");
    EXPECT_EQ(rawValue(all[27]), "yulebard");
    EXPECT_EQ(rawValue(all[36]), "presswick");
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Each case's enum value equals its position in the list, and its raw text maps back to
        // it.
        EXPECT_EQ(static_cast<std::size_t>(all[i]), i);
        EXPECT_EQ(avatarKindFromRaw(rawValue(all[i])), all[i]);
    }
}

TEST(AvatarKind, RawTextMatchesExactly) {
    EXPECT_EQ(avatarKindFromRaw("airplane"), AvatarKind::airplane);
    // Matching is exact. Case changes, surrounding spaces, empty text, unknown names and path-like
    // text all fail.
    for (const char* text : {"Airplane", " airplane", "airplane ", "", "monster3", "../rocket"})
        EXPECT_FALSE(avatarKindFromRaw(text).has_value()) << text;
}

}  // namespace
}  // namespace vornabel
