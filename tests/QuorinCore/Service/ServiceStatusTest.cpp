/*
 * Checks the decoding, encoding and version logic behind the service status. ServiceStatus is read
 * from parsed JSON with defaults for missing or null keys and strict types for present ones.
 * VersionNumber parses running and bound texts and compares them, and resolved recomputes the two
 * version flags from those comparisons. ServiceSnapshot hands out its stored status only for a
 * matching bundle and channel, resolving it again when the running version text differs. Snapshot
 * coding requires all five keys and refuses to encode a NaN time.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Service/ServiceStatus.hpp"
#include "QuorinCore/Values/VersionNumber.hpp"

namespace {

using quorin::ClientIdentity;
using quorin::ClientPlatform;
using quorin::DistributionChannel;
using quorin::ServiceSnapshot;
using quorin::ServiceStatus;
using quorin::VersionNumber;
namespace json = quorin::json;

// Parses and decodes in one call; a JsonError from either step reaches the test.
ServiceStatus serviceStatusDecode(const char* text) { return ServiceStatus::fromJson(json::parseDocument(text)); }

// Absent optionals are left out of the encoding rather than written as null; only the three plain
// flags appear.
TEST(ServiceStatusCoding, AbsentAndNullKeysTakeTheirDefaults) {
    const ServiceStatus empty = serviceStatusDecode("{}");
    EXPECT_EQ(empty.service, std::nullopt);
    EXPECT_EQ(empty.project, std::nullopt);
    EXPECT_EQ(empty.productionVersion, std::nullopt);
    EXPECT_EQ(empty.minimumVersion, std::nullopt);
    EXPECT_EQ(empty.isPrerelease, std::nullopt);
    EXPECT_EQ(empty.isDeprecated, std::nullopt);
    EXPECT_FALSE(empty.isAppReview);
    EXPECT_FALSE(empty.accountConfigured);
    EXPECT_TRUE(empty.diagnosticsEnabled);
    EXPECT_FALSE(empty.isRelease());
    EXPECT_EQ(json::dumpCompact(empty.toJson()),
              R"({"accountConfigured":false,"diagnosticsEnabled":true,"isAppReview":false})");

    // A null reads the same as an absent key, so diagnosticsEnabled keeps its default of true;
    // only an explicit false turns it off.
    const ServiceStatus nulls = serviceStatusDecode(R"({"service":null,"isPrerelease":null,"diagnosticsEnabled":null,
                                           "isAppReview":null})");
    EXPECT_EQ(nulls, empty);
    EXPECT_FALSE(serviceStatusDecode(R"({"diagnosticsEnabled":false})").diagnosticsEnabled);
}

TEST(ServiceStatusCoding, ReadsEveryKeyAndWritesItBack) {
    const char* text = R"({"service":"quorin","project":"vornabel","productionVersion":"1.4","minimumVersion":"1.1",
        "isPrerelease":false,"isDeprecated":true,"isAppReview":true,"accountConfigured":true,"diagnosticsEnabled":false,
        "session":"valid","somethingNew":[1,2]})";
    const ServiceStatus s = serviceStatusDecode(text);
    // Positional order: service, project, productionVersion, minimumVersion, isPrerelease,
    // isDeprecated, isAppReview, accountConfigured, diagnosticsEnabled. Unknown keys such as
    // "session" are dropped on read and are not written back.
    const ServiceStatus expected{"quorin", "vornabel", "1.4", "1.1", false, true, true, true, false};
    EXPECT_EQ(s, expected);
    // isRelease holds here, where isPrerelease is a known false, but not for the empty status
    // above, whose isPrerelease is absent.
    EXPECT_TRUE(s.isRelease());
    EXPECT_EQ(ServiceStatus::fromJson(s.toJson()), s);
    EXPECT_FALSE(s.toJson().contains("session"));
}

// A key of the wrong type, or a document that is not an object, throws instead of falling back to
// the defaults.
TEST(ServiceStatusCoding, AMistypedKeyFailsTheWholeStatus) {
    const char* bad[] = {
        R"({"isAppReview":"true"})", R"({"diagnosticsEnabled":1})", R"({"service":3})",
        R"({"productionVersion":1.2})", R"({"isPrerelease":"no"})", R"({"project":{}})",
        R"([])", R"("status")", R"(null)",
    };
    for (const char* text : bad) EXPECT_THROW((void)serviceStatusDecode(text), json::JsonError) << text;
}

// Accepts one to three dot-separated runs of ASCII digits, each one to nine digits long. Leading
// zeros are dropped and missing pieces become 0, so "01.2" gives {1, 2, 0}. Ten digits are refused
// even when all are zeros, as are signs, letters, surrounding spaces and non-ASCII digits.
TEST(VersionNumberParse, AcceptsOneToThreePiecesOfUpToNineDigits) {
    using P = VersionNumber::Parts;
    const std::pair<const char*, std::optional<P>> cases[] = {
        {"7", P{7, 0, 0}},
        {"01.2", P{1, 2, 0}},
        {"1.2.3", P{1, 2, 3}},
        {"999999999.0.000000001", P{999999999, 0, 1}},
        {"", std::nullopt},
        {"1.2.3.4", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {".1", std::nullopt},
        {".", std::nullopt},
        {"1.2-beta", std::nullopt},
        {"v1.2", std::nullopt},
        {"1.2 ", std::nullopt},
        {" 1.2", std::nullopt},
        {"+1.2", std::nullopt},
        {"-1", std::nullopt},
        {"1234567890", std::nullopt},
        {"1.1234567890", std::nullopt},
        {"1.2.0000000000", std::nullopt},
        {"\xD9\xA1.2", std::nullopt},  // Arabic-Indic one
        {"\xEF\xBC\x91", std::nullopt},  // full-width one
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(VersionNumber::parse(text), expected) << '"' << text << '"';
}

// Prerelease means the running version is above the bound and deprecated means it is below,
// compared part by part, so "1.10" beats "1.9". An absent, empty or whitespace-only bound gives
// prerelease true and deprecated false. The bound is trimmed, non-ASCII spaces included, so "\r\n
// 1.3 " reads as 1.3. The running text is not trimmed, and an unparseable text on either side
// gives nullopt for both flags.
TEST(VersionNumberFlags, CompareRunningVersionAgainstTheBounds) {
    using O = std::optional<std::string_view>;
    struct Case {
        const char* running;
        O bound;
        std::optional<bool> prerelease, deprecated;
    };
    const Case cases[] = {
        {"1.3", O("1.2.9"), true, false},
        {"1.2", O("1.2.0"), false, false},
        {"1.10", O("1.9"), true, false},
        {"1.1.9", O("1.2"), false, true},
        {"1.2", O("1.2"), false, false},
        {"1.2", std::nullopt, true, false},
        {"1.2", O(""), true, false},
        {"1.2", O(" \t\n"), true, false},
        {"1.2", O("\xC2\xA0\xE2\x80\xA8"), true, false},  // no-break space, line separator
        {"1.2.0", O("1.2.0\n"), false, false},
        {"1.2.0", O("\r\n 1.3 \xE3\x80\x80"), false, true},  // ideographic space
        {"1.2.0 ", O("1.2.0"), std::nullopt, std::nullopt},
        {"1.2.0 ", std::nullopt, std::nullopt, std::nullopt},
        {"1.2", O("1.2-beta"), std::nullopt, std::nullopt},
        {"1.2", O("1.2.3.4"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionNumber::isPrerelease(c.running, c.bound), c.prerelease) << c.running;
        EXPECT_EQ(VersionNumber::isDeprecated(c.running, c.bound), c.deprecated) << c.running;
    }
}

// resolved compares the running version with productionVersion for isPrerelease and with
// minimumVersion for isDeprecated. Against 1.2.9 and 1.2, "1.3" is prerelease and not deprecated,
// and "1.1.9" is the reverse; an unparseable running text clears both flags.
TEST(ServiceStatusResolved, WorksOutBothFlagsOnlyWhenPrereleaseIsKnown) {
    ServiceStatus s{"svc", "p", "1.2.9", "1.2", false, false, true, true, false};
    const ServiceStatus r = s.resolved("1.3");
    EXPECT_EQ(r.isPrerelease, true);
    EXPECT_EQ(r.isDeprecated, false);
    ServiceStatus expected = s;
    expected.isPrerelease = true;
    EXPECT_EQ(r, expected);  // nothing else changes

    EXPECT_EQ(s.resolved("1.1.9").isDeprecated, true);
    EXPECT_EQ(s.resolved("1.1.9").isPrerelease, false);
    EXPECT_EQ(s.resolved("junk").isPrerelease, std::nullopt);
    EXPECT_EQ(s.resolved("junk").isDeprecated, std::nullopt);

    // When isPrerelease is unknown, resolved leaves it unknown and clears isDeprecated too, even
    // though it was true.
    ServiceStatus unknown = s;
    unknown.isPrerelease.reset();
    unknown.isDeprecated = true;
    const ServiceStatus u = unknown.resolved("1.3");
    EXPECT_EQ(u.isPrerelease, std::nullopt);
    EXPECT_EQ(u.isDeprecated, std::nullopt);
}

// The build "7" and the macos platform are fixed; only bundle, version and channel vary.
ClientIdentity identity(std::string bundle, std::string version, std::string channel) {
    return ClientIdentity{std::move(bundle), std::move(version), "7", DistributionChannel{std::move(channel)},
                          ClientPlatform::macos};
}

// The match on bundle and channel is exact: a change of case or a trailing space already counts as
// different.
TEST(ServiceSnapshot, GivesTheStatusOnlyForTheSameBundleAndChannel) {
    const ServiceStatus status{"svc", "p", "1.2", "1.0", false, false, false, true, true};
    const ServiceSnapshot snap{status, "com.zelto.Vornabel", "1.2", DistributionChannel::direct(), 700000000.25};

    EXPECT_EQ(snap.statusFor(identity("com.zelto.Other", "1.2", "direct")), std::nullopt);
    EXPECT_EQ(snap.statusFor(identity("com.zelto.vornabel", "1.2", "direct")), std::nullopt);
    EXPECT_EQ(snap.statusFor(identity("com.zelto.Vornabel", "1.2", "app-store")), std::nullopt);
    EXPECT_EQ(snap.statusFor(identity("com.zelto.Vornabel", "1.2", "direct ")), std::nullopt);

    // With the stored version text, the status comes back unchanged and resolvedAgain is false.
    EXPECT_EQ(snap.statusFor(identity("com.zelto.Vornabel", "1.2", "direct")), (ServiceSnapshot::Result{status, false}));

    const auto newer = snap.statusFor(identity("com.zelto.Vornabel", "1.3", "direct"));
    ASSERT_TRUE(newer);
    EXPECT_TRUE(newer->resolvedAgain);
    EXPECT_EQ(newer->status.isPrerelease, true);
    // A different version text gives the status resolved for that text.
    EXPECT_EQ(newer->status, status.resolved("1.3"));
    // "1.2.0" reads as the same version but is another text: resolved again, same verdict.
    const auto sameNumber = snap.statusFor(identity("com.zelto.Vornabel", "1.2.0", "direct"));
    ASSERT_TRUE(sameNumber);
    EXPECT_TRUE(sameNumber->resolvedAgain);
    EXPECT_EQ(sameNumber->status.isPrerelease, false);
}

// Precomposed and decomposed é match under canonical equivalence, but letter case still keeps
// texts apart.
TEST(ServiceSnapshot, ComparesTextsUpToCanonicalEquivalence) {
    const ServiceSnapshot snap{ServiceStatus{}, "caf\xC3\xA9", "1.0", DistributionChannel{"r\xC3\xA9gion"}, 0};
    const auto r = snap.statusFor(identity("cafe\xCC\x81", "1.0", "re\xCC\x81gion"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->resolvedAgain);
    EXPECT_EQ(snap.statusFor(identity("CAF\xC3\x89", "1.0", "r\xC3\xA9gion")), std::nullopt);
}

// Each of the five keys must be present and non-null, the nested status must decode, and checkedAt
// must be a number. Encoding a NaN time throws JsonEncodeError.
TEST(ServiceSnapshot, CodesAllFiveKeysAndRequiresThem) {
    const ServiceSnapshot snap{ServiceStatus{"svc", std::nullopt, "1.2", std::nullopt, true, std::nullopt, false, true, true},
                               "com.zelto.Vornabel", "1.2", DistributionChannel::direct(), 765432101.5};
    const json::Json encoded = snap.toJson();
    // checkedAt is written as the stored double, fractional part included.
    EXPECT_EQ(encoded["checkedAt"], 765432101.5);
    EXPECT_EQ(encoded["channel"], "direct");
    EXPECT_EQ(ServiceSnapshot::fromJson(json::parseDocument(json::dumpCompact(encoded))), snap);

    for (const char* key : {"status", "bundleID", "appVersion", "channel", "checkedAt"}) {
        json::Json missing = encoded;
        missing.erase(key);
        EXPECT_THROW((void)ServiceSnapshot::fromJson(missing), json::JsonError) << key;
        json::Json nulled = encoded;
        nulled[key] = nullptr;
        EXPECT_THROW((void)ServiceSnapshot::fromJson(nulled), json::JsonError) << key;
    }
    json::Json badStatus = encoded;
    badStatus["status"]["isAppReview"] = "yes";
    EXPECT_THROW((void)ServiceSnapshot::fromJson(badStatus), json::JsonError);
    json::Json textDate = encoded;
    textDate["checkedAt"] = "2024-01-01T00:00:00Z";
    EXPECT_THROW((void)ServiceSnapshot::fromJson(textDate), json::JsonError);

    ServiceSnapshot nan = snap;
    nan.checkedAt = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW((void)nan.toJson(), json::JsonEncodeError);
}

}  // namespace
