/*
 * Tests PromotedApp's JSON decoding and encoding, its link lookups and its equality. Decoding
 * requires five keys, treats every link key as optional, rejects text that is not a valid URL and
 * ignores unknown keys. Encoding writes back only the keys that are present, with links exactly as
 * they were read. The lookup tests cover which link is preferred, how a destination selects its
 * plain or click link, and bundle id matching.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Service/OurApps.hpp"
#include "QuorinCore/Service/PromotedApp.hpp"

namespace {

using quorin::OurAppDestination;
using quorin::PromotedApp;
using quorin::Url;
namespace json = quorin::json;

// The smallest valid entry: the five required keys, with an empty description and an empty
// platform list.
const char* kMinimal = R"({"id":"app-1","project":"numbra","name":"Numbra","shortDescription":"","platforms":[]})";

// Parse errors and decode errors both surface as a thrown JsonError.
PromotedApp decode(const std::string& text) { return PromotedApp::fromJson(json::parseDocument(text)); }

// Drops the closing brace of kMinimal and appends one key, whose value is raw JSON text, so "null"
// and "3" are a JSON null and a number.
std::string withKey(const char* key, const char* valueJson) {
    std::string s = kMinimal;
    s.pop_back();
    return s + ",\"" + key + "\":" + valueJson + "}";
}

// Absent optional fields are left out of the encoded object entirely instead of being written as
// null, which is why it has exactly 5 keys.
TEST(PromotedAppCoding, TheFiveRequiredKeysAloneDecodeAndEncodeBack) {
    const PromotedApp app = decode(kMinimal);
    EXPECT_EQ(app.id, "app-1");
    EXPECT_TRUE(app.platforms.empty());
    EXPECT_FALSE(app.iconURL || app.headerURL || app.appStoreURL || app.testflightURL || app.websiteURL ||
                 app.bundleID || app.appStoreClickURL || app.testflightClickURL || app.websiteClickURL);
    const json::Json encoded = app.toJson();
    EXPECT_EQ(encoded.size(), 5u);
    EXPECT_EQ(encoded, json::parseDocument(kMinimal));
}

// Links are stored and re-encoded unchanged: "a+b" is not decoded, and an existing from item is
// not re-tagged. Encoding therefore reproduces the input, and decoding that output gives an equal
// entry.
TEST(PromotedAppCoding, EveryFieldRoundTripsWithLinksAsWritten) {
    const char* full = R"({"id":"a","project":"p","name":"N","shortDescription":"d","platforms":["ios","macos","watchos"],
        "iconURL":"https://cdn.example/icon.png","headerURL":"https://cdn.example/h.png",
        "appStoreURL":"https://apps.apple.com/app/numbra/id123456","testflightURL":"https://testflight.apple.com/join/AbC",
        "websiteURL":"https://numbra.example/","bundleID":"com.zelto.Numbra",
        "appStoreClickURL":"https://svc.example/c/a?d=appstore&from=old","testflightClickURL":"https://svc.example/c/t",
        "websiteClickURL":"https://svc.example/c/w?x=a+b"})";
    const PromotedApp app = decode(full);
    EXPECT_EQ(app.websiteClickURL->absoluteString(), "https://svc.example/c/w?x=a+b");
    EXPECT_EQ(app.bundleID, "com.zelto.Numbra");
    EXPECT_EQ(app.toJson(), json::parseDocument(full));
    EXPECT_EQ(PromotedApp::fromJson(app.toJson()), app);
}

// The platform list must be a present, non-null array of strings, and every required key must have
// the right type. A null link is read as absent, but a link that is not a string, is empty,
// contains a space or has a bad escape fails; a relative link is accepted, and unknown keys are
// skipped.
TEST(PromotedAppCoding, RequiredKeysAndLinksAreChecked) {
    struct Case {
        const char* name;
        std::string text;
        bool decodes;
    };
    const Case cases[] = {
        {"platforms missing", R"({"id":"a","project":"p","name":"N","shortDescription":""})", false},
        {"platforms null", R"({"id":"a","project":"p","name":"N","shortDescription":"","platforms":null})", false},
        {"platforms with a number", R"({"id":"a","project":"p","name":"N","shortDescription":"","platforms":[1]})", false},
        {"name missing", R"({"id":"a","project":"p","shortDescription":"","platforms":[]})", false},
        {"id a number", R"({"id":1,"project":"p","name":"N","shortDescription":"","platforms":[]})", false},
        {"icon null", withKey("iconURL", "null"), true},
        {"icon a number", withKey("iconURL", "3"), false},
        {"icon with a space", withKey("iconURL", R"("https://cdn.example/my icon.png")"), false},
        {"icon empty", withKey("iconURL", R"("")"), false},
        {"store link with a bad escape", withKey("appStoreURL", R"("https://apps.apple.com/%zz")"), false},
        {"relative link", withKey("websiteURL", R"("/about")"), true},
        {"bundle id a flag", withKey("bundleID", "true"), false},
        {"unknown key", withKey("rating", "5"), true},
    };
    for (const auto& c : cases) {
        if (c.decodes) EXPECT_NO_THROW((void)decode(c.text)) << c.name;
        else EXPECT_THROW((void)decode(c.text), json::JsonError) << c.name;
    }
}

// A list is decoded entry by entry with no recovery, so the bad second entry throws and no partial
// list is returned.
TEST(PromotedAppCoding, OneBadEntryFailsTheWholeList) {
    const json::Json list = json::parseDocument(std::string("[") + kMinimal + "," +
                                                withKey("iconURL", R"("https://x/ bad")") + "]");
    auto decodeAll = [](const json::Json& array) {
        std::vector<PromotedApp> apps;
        for (const auto& entry : json::requireArray(array)) apps.push_back(PromotedApp::fromJson(entry));
        return apps;
    };
    EXPECT_THROW((void)decodeAll(list), json::JsonError);
}

// A store or beta link is preferred over the website; after the store link is reset the beta link
// wins. url() returns only plain links and clickURL() only click links, with no fallback between
// the two.
TEST(PromotedAppLookups, PreferredUrlAndDestinations) {
    PromotedApp app = decode(kMinimal);
    EXPECT_EQ(app.preferredURL(), std::nullopt);
    app.websiteURL = Url::parse("https://w.example");
    EXPECT_EQ(app.preferredURL(), app.websiteURL);
    app.appStoreURL = Url::parse("https://apps.apple.com/app/id1");
    EXPECT_EQ(app.preferredURL(), app.appStoreURL);
    app.appStoreURL.reset();
    app.testflightURL = Url::parse("https://testflight.apple.com/join/x");
    EXPECT_EQ(app.preferredURL(), app.testflightURL);

    app.appStoreClickURL = Url::parse("https://c.example/a");
    EXPECT_EQ(app.url(OurAppDestination::testFlight), app.testflightURL);
    EXPECT_EQ(app.url(OurAppDestination::website), app.websiteURL);
    EXPECT_EQ(app.url(OurAppDestination::appStore), std::nullopt);
    EXPECT_EQ(app.clickURL(OurAppDestination::appStore), app.appStoreClickURL);
    EXPECT_EQ(app.clickURL(OurAppDestination::website), std::nullopt);
}

// Only a present, non-empty bundle id matches, and the match is exact and case-sensitive; an empty
// id matches neither "" nor nullopt.
TEST(PromotedAppLookups, MatchesBundleIdExactly) {
    PromotedApp app = decode(kMinimal);
    EXPECT_FALSE(app.matches("com.zelto.Numbra"));  // entry has none
    app.bundleID = "";
    EXPECT_FALSE(app.matches(""));
    EXPECT_FALSE(app.matches(std::nullopt));
    app.bundleID = "com.zelto.Numbra";
    EXPECT_TRUE(app.matches("com.zelto.Numbra"));
    EXPECT_FALSE(app.matches("com.zelto.numbra"));
    EXPECT_FALSE(app.matches(""));
}

// Two entries with the same id but a different header compare unequal, so equality is field by
// field.
TEST(PromotedAppEquality, CoversEveryFieldThoughTheIdentityIsTheId) {
    const PromotedApp a = decode(kMinimal);
    PromotedApp b = a;
    b.headerURL = Url::parse("https://cdn.example/h.png");
    EXPECT_EQ(a.id, b.id);
    EXPECT_NE(a, b);
}

}  // namespace
