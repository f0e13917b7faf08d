/*
 * Checks how the client describes itself and which addresses it uses. ClientIdentity::fromBundle
 * reads bundle ID, version, build and distribution channel from an InfoTable, turning any missing
 * or non-string value into an empty text; the platform is macos in every case here.
 * DistributionChannel and ClientPlatform code to and from bare JSON strings and match texts
 * exactly, with letter case counted. QuorinConfiguration supplies the two service base URLs and
 * builds the API base from a project name.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Service/ClientIdentity.hpp"
#include "QuorinCore/Service/QuorinConfiguration.hpp"

namespace {

using quorin::ClientIdentity;
using quorin::ClientPlatform;
using quorin::DistributionChannel;
using quorin::InfoTable;
using quorin::QuorinConfiguration;
using quorin::Url;
namespace json = quorin::json;

// Mistyped entries are never converted: a build stored as the integer 57 gives an empty build, and
// a float version or a boolean channel gives an empty text. Surrounding spaces and capitals are
// kept as written.
TEST(ClientIdentityFromBundle, MissingOrMistypedValuesBecomeEmptyTexts) {
    struct Case {
        const char* name;
        InfoTable bundle;
        ClientIdentity expected;
    };
    const Case cases[] = {
        {"everything present",
         InfoTable("com.zelto.Vornabel", {{"CFBundleShortVersionString", std::string("2.1")},
                                          {"CFBundleVersion", std::string("57")},
                                          {"QuorinDistributionChannel", std::string("mac-direct")}}),
         {"com.zelto.Vornabel", "2.1", "57", {"mac-direct"}, ClientPlatform::macos}},
        {"no channel key",
         InfoTable("com.zelto.Vornabel", {{"CFBundleShortVersionString", std::string("2.1")},
                                          {"CFBundleVersion", std::string("57")}}),
         {"com.zelto.Vornabel", "2.1", "57", DistributionChannel::unspecified(), ClientPlatform::macos}},
        {"build stored as a number",
         InfoTable("com.zelto.Vornabel", {{"CFBundleShortVersionString", std::string("2.1")},
                                          {"CFBundleVersion", std::int64_t{57}},
                                          {"QuorinDistributionChannel", std::string("direct")}}),
         {"com.zelto.Vornabel", "2.1", "", {"direct"}, ClientPlatform::macos}},
        {"channel stored as a flag, version as a float",
         InfoTable("id", {{"CFBundleShortVersionString", 2.5}, {"QuorinDistributionChannel", true}}),
         {"id", "", "", {""}, ClientPlatform::macos}},
        {"no identifier",
         InfoTable(std::nullopt, {{"CFBundleShortVersionString", std::string(" 2.1 ")},
                                  {"QuorinDistributionChannel", std::string("Direct ")}}),
         {"", " 2.1 ", "", {"Direct "}, ClientPlatform::macos}},
    };
    // The case name is printed so a failing row is easy to find.
    for (const auto& c : cases) EXPECT_EQ(ClientIdentity::fromBundle(c.bundle), c.expected) << c.name;
}

// fromBundle reads the channel under the key it is given; the first test passes no key and still
// finds the channel, so the default matches channelInfoKey.
TEST(ClientIdentityFromBundle, ReadsTheChannelUnderTheGivenKey) {
    const InfoTable bundle("b", {{"QuorinDistributionChannel", std::string("direct")},
                                 {"OtherChannel", std::string("app-store")}});
    EXPECT_EQ(ClientIdentity::fromBundle(bundle, "OtherChannel").channel, DistributionChannel::appStore());
    EXPECT_EQ(ClientIdentity::channelInfoKey, "QuorinDistributionChannel");
}

// Reads the real main bundle of the test build, so it depends on build settings: VORNABEL_VERSION
// must be defined, and the bundle must carry a non-empty build and the direct channel.
TEST(ClientIdentityFromBundle, ThisBuildIsADirectBuildWithItsOwnVersion) {
    const auto identity = ClientIdentity::fromBundle(quorin::BundleInfo::main());
    EXPECT_EQ(identity.bundleID, "com.zelto.Vornabel");
    EXPECT_EQ(identity.version, VORNABEL_VERSION);
    EXPECT_FALSE(identity.build.empty());
    EXPECT_EQ(identity.channel, DistributionChannel::direct());
    EXPECT_TRUE(identity.channel.isDirect());
    EXPECT_EQ(identity.platform, ClientPlatform::macos);
    EXPECT_EQ(quorin::BundleInfo::main().string("CFBundleDisplayName"), "Vornabel");
}

// isDirect is true only for "direct" and "mac-direct" byte for byte; changing case, adding a space
// on either side or a trailing newline makes the channel not direct.
TEST(DistributionChannel, OnlyTwoExactTextsAreDirect) {
    const std::pair<const char*, bool> cases[] = {
        {"direct", true},   {"mac-direct", true}, {"app-store", false}, {"", false},  {"Direct", false},
        {"direct ", false}, {" direct", false},   {"MAC-DIRECT", false}, {"ios", false}, {"direct\n", false},
    };
    for (const auto& [text, direct] : cases) EXPECT_EQ(DistributionChannel{text}.isDirect(), direct) << text;
    // The unspecified channel is the empty text, which the table shows is not direct.
    EXPECT_EQ(DistributionChannel::unspecified().rawValue, "");
    EXPECT_EQ(DistributionChannel::visionos().rawValue, "visionos");
}

// Unlike ClientPlatform, fromJson keeps any string as the raw value, so an unknown channel
// survives decoding; only a non-string throws.
TEST(DistributionChannel, CodesAsABareStringAndReadsAnyString) {
    EXPECT_EQ(json::dumpCompact(DistributionChannel::appStore().toJson()), "\"app-store\"");
    EXPECT_EQ(DistributionChannel::fromJson(json::Json("anything at all")).rawValue, "anything at all");
    EXPECT_THROW((void)DistributionChannel::fromJson(json::Json(3)), json::JsonError);
}

// Platforms parse only from exact known texts: wrong case or an empty text gives nullopt, while
// decoding an unknown text from JSON throws JsonError instead of returning nothing.
TEST(ClientPlatform, MatchesRawTextsExactly) {
    EXPECT_EQ(quorin::clientPlatform("macos"), ClientPlatform::macos);
    EXPECT_EQ(quorin::clientPlatform("visionos"), ClientPlatform::visionos);
    EXPECT_EQ(quorin::clientPlatform("macOS"), std::nullopt);
    EXPECT_EQ(quorin::clientPlatform("MacOS"), std::nullopt);
    EXPECT_EQ(quorin::clientPlatform(""), std::nullopt);
    EXPECT_EQ(quorin::clientPlatformFromJson(json::Json("tvos")), ClientPlatform::tvos);
    EXPECT_THROW((void)quorin::clientPlatformFromJson(json::Json("watchos")), json::JsonError);
    EXPECT_EQ(json::dumpCompact(quorin::toJson(ClientPlatform::ios)), "\"ios\"");
}

// Both base URLs must be bare https origins, with a host, an empty path and no query, port or
// user, so apiBaseURL can append its path directly.
TEST(QuorinConfiguration, ServiceAddressesAreHttpsHostsWithoutPath) {
    for (const Url* url : {&QuorinConfiguration::productionBaseURL(), &QuorinConfiguration::stagingBaseURL()}) {
        EXPECT_EQ(url->scheme(), "https");
        ASSERT_TRUE(url->host());
        EXPECT_FALSE(url->host()->empty());
        EXPECT_EQ(url->components().percentEncodedPath(), "");
        EXPECT_EQ(url->components().percentEncodedQuery(), std::nullopt);
        EXPECT_EQ(url->components().port(), std::nullopt);
        EXPECT_EQ(url->components().percentEncodedUser(), std::nullopt);
    }
    EXPECT_FALSE(QuorinConfiguration::productionBaseURL() == QuorinConfiguration::stagingBaseURL());
    // Made once: every read sees the same object.
    EXPECT_EQ(&QuorinConfiguration::productionBaseURL(), &QuorinConfiguration::productionBaseURL());
}

// apiBaseURL appends "/<project>/v1" to the base. For a base with an empty path the result is the
// base text plus "/vornabel/v1", and a base ending in one slash still gives a single slash, not
// two.
TEST(QuorinConfiguration, ApiBaseAppendsProjectAndVersion) {
    const QuorinConfiguration config{"vornabel", QuorinConfiguration::productionBaseURL(), "com.zelto.vornabel.auth"};
    const Url api = config.apiBaseURL();
    EXPECT_EQ(api.components().percentEncodedPath(), "/vornabel/v1");
    EXPECT_EQ(api.host(), QuorinConfiguration::productionBaseURL().host());
    EXPECT_EQ(api.absoluteString(), QuorinConfiguration::productionBaseURL().absoluteString() + "/vornabel/v1");

    const QuorinConfiguration slashed{"vornabel", *Url::parse("https://h.example/"), "s"};
    EXPECT_EQ(slashed.apiBaseURL().absoluteString(), "https://h.example/vornabel/v1");
}

// Equality compares project, base URL and scheme. Two bases differing only by a trailing slash
// count as different here, although apiBaseURL builds the same address from both.
TEST(QuorinConfiguration, EqualityCoversEveryField) {
    const Url base = *Url::parse("https://h.example");
    const QuorinConfiguration a{"p", base, "scheme.a"};
    EXPECT_EQ(a, (QuorinConfiguration{"p", base, "scheme.a"}));
    EXPECT_NE(a, (QuorinConfiguration{"p", base, "scheme.b"}));
    EXPECT_NE(a, (QuorinConfiguration{"q", base, "scheme.a"}));
    EXPECT_NE(a, (QuorinConfiguration{"p", *Url::parse("https://h.example/"), "scheme.a"}));
}

}  // namespace
