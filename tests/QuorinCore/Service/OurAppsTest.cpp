/*
 * Tests how OurApps turns a PromotedApp and the current AppPlatform into the ordered list of
 * actions a caller shows, along with the URL helpers those actions use. The helpers cover reading
 * a store product number, switching to the Mac store scheme, building the TV store link and
 * tagging click links with the caller. The table-driven test at the top exercises OurApps::actions
 * end to end, and the later tests pin down each helper on its own. The tests also check that each
 * enum maps to and from its text and JSON form.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Service/OurApps.hpp"

namespace {

using quorin::AppPlatform;
using quorin::OurAppAction;
using quorin::OurAppDestination;
using quorin::OurApps;
using quorin::PromotedApp;
using quorin::QueryItem;
using quorin::Url;
namespace json = quorin::json;

// Parses a test link; a bad one is reported as a test failure and replaced by a parse of
// "invalid:", so a case table can still be built and the remaining cases still run.
Url u(const std::string& text) {
    auto url = Url::parse(text);
    EXPECT_TRUE(url) << text;
    return url ? *url : *Url::parse("invalid:");
}

// The store link ends in an id segment, so it carries a product number; the beta click link
// already has a from item, which tagging must replace rather than duplicate.
const std::string kStore = "https://apps.apple.com/us/app/numbra/id1234567890";
const std::string kBeta = "https://testflight.apple.com/join/AbCdEf";
const std::string kSite = "https://numbra.example/";
const std::string kStoreClick = "https://svc.example/v1/apps/a/click?d=appstore";
const std::string kBetaClick = "https://svc.example/v1/apps/a/click?d=testflight&from=x";
const std::optional<std::string> kFrom = "com.zelto.Vornabel";

// Builds an entry with id "a". Each flag switches one plain link on or off, and clicks adds store
// and beta click links only; a website click link is never set, so website actions always fall
// back to the plain link.
PromotedApp app(std::vector<std::string> platforms, bool store = true, bool beta = true, bool site = true,
                bool clicks = false) {
    PromotedApp a;
    a.id = "a";
    a.project = "numbra";
    a.name = "Numbra";
    a.platforms = std::move(platforms);
    if (store) a.appStoreURL = u(kStore);
    if (beta) a.testflightURL = u(kBeta);
    if (site) a.websiteURL = u(kSite);
    if (clicks) {
        a.appStoreClickURL = u(kStoreClick);
        a.testflightClickURL = u(kBetaClick);
    }
    return a;
}

// An Open action whose fallback URL is parsed only when one is given; otherwise the fallback stays
// empty.
OurAppAction open(OurAppDestination d, const std::string& url, std::optional<std::string> fallback = std::nullopt) {
    std::optional<Url> f;
    if (fallback) f = u(*fallback);
    return OurAppAction{d, OurAppAction::Open{u(url), f}};
}

// A QR action whose code URL is what gets encoded and whose second URL is the plain link; on TV
// the two differ only when a click link exists.
OurAppAction qr(OurAppDestination d, const std::string& code, const std::string& url) {
    return OurAppAction{d, OurAppAction::QrCode{u(code), u(url)}};
}

// Each case fixes the links, the listed platform words and the device, then expects the exact
// actions in store, beta, website order. A missing link drops its action, and the store action
// appears only when the device's own word is listed and matches case-sensitively: "macOS" does not
// count for mac, and "ios" does not count for iPad. TV is the exception and shows a store QR code
// even when tvos is absent.
TEST(OurAppsActions, OnEachPlatform) {
    using D = OurAppDestination;
    const std::string macStore = "macappstore://apps.apple.com/us/app/numbra/id1234567890";
    const std::string tv = "com.apple.TVAppStore://itunes.apple.com/app/id1234567890";
    const std::string taggedStoreClick = kStoreClick + "&from=com.zelto.Vornabel";
    const std::string taggedBetaClick = "https://svc.example/v1/apps/a/click?d=testflight&from=com.zelto.Vornabel";
    struct Case {
        const char* name;
        PromotedApp app;
        AppPlatform platform;
        std::vector<OurAppAction> expected;
    };
    const Case cases[] = {
        {"mac, available", app({"ios", "macos"}), AppPlatform::mac,
         {open(D::appStore, macStore, kStore), open(D::testFlight, kBeta), open(D::website, kSite)}},
        {"mac, not for macos", app({"ios"}), AppPlatform::mac, {open(D::testFlight, kBeta), open(D::website, kSite)}},
        {"mac, platform word differs in case", app({"macOS"}), AppPlatform::mac,
         {open(D::testFlight, kBeta), open(D::website, kSite)}},
        {"iPhone with a product number", app({"ios"}, true, false, false), AppPlatform::iPhone,
         {OurAppAction{D::appStore, OurAppAction::StoreSheet{"1234567890", u(kStore)}}}},
        {"iPad needs its own word", app({"ios"}, true, false, false), AppPlatform::iPad, {}},
        {"vision", app({"visionos"}, true, false, true), AppPlatform::vision,
         {open(D::appStore, kStore), open(D::website, kSite)}},
        {"TV, available, with click links", app({"tvos"}, true, true, true, true), AppPlatform::appleTV,
         {OurAppAction{D::appStore, OurAppAction::OpenOrShowCode{u(tv), u(taggedStoreClick), u(kStore)}},
          qr(D::testFlight, taggedBetaClick, kBeta), qr(D::website, kSite, kSite)}},
        {"TV, not for tvos, still a code", app({"ios"}, true, false, false, true), AppPlatform::appleTV,
         {qr(D::appStore, taggedStoreClick, kStore)}},
        {"TV without click links shows the plain links", app({"tvos"}), AppPlatform::appleTV,
         {OurAppAction{D::appStore, OurAppAction::OpenOrShowCode{u(tv), u(kStore), u(kStore)}},
          qr(D::testFlight, kBeta, kBeta), qr(D::website, kSite, kSite)}},
        {"no links at all, mac", app({"macos", "ios", "tvos"}, false, false, false), AppPlatform::mac, {}},
        {"no links at all, TV", app({"macos", "ios", "tvos"}, false, false, false), AppPlatform::appleTV, {}},
        {"no links at all, iPhone", app({"ios"}, false, false, false), AppPlatform::iPhone, {}},
    };
    // Whole vectors are compared, so both the order and the kind of each action (Open, StoreSheet,
    // QrCode, OpenOrShowCode) matter.
    for (const auto& c : cases) EXPECT_EQ(OurApps::actions(c.app, c.platform, kFrom), c.expected) << c.name;
}

// Without an id segment there is no product number, so the iPhone falls back to opening the link
// instead of a store sheet, and TV shows only a code instead of OpenOrShowCode. A mac link that is
// already in the store scheme opens as written, with no https fallback.
TEST(OurAppsActions, StoreLinksWithoutProductNumberOrHttps) {
    PromotedApp a = app({"ios", "macos", "tvos"}, false, false, false);
    a.appStoreURL = u("https://apps.apple.com/us/app/numbra");
    EXPECT_EQ(OurApps::actions(a, AppPlatform::iPhone, kFrom),
              std::vector<OurAppAction>{open(OurAppDestination::appStore, "https://apps.apple.com/us/app/numbra")});
    EXPECT_EQ(OurApps::actions(a, AppPlatform::appleTV, kFrom),
              std::vector<OurAppAction>{qr(OurAppDestination::appStore, "https://apps.apple.com/us/app/numbra",
                                           "https://apps.apple.com/us/app/numbra")});
    a.appStoreURL = u("macappstore://apps.apple.com/app/id1");
    EXPECT_EQ(OurApps::actions(a, AppPlatform::mac, kFrom),
              std::vector<OurAppAction>{open(OurAppDestination::appStore, "macappstore://apps.apple.com/app/id1")});
}

// The title comes from the destination alone, whatever the action kind. Only a QR action does not
// open a link, and a fallback URL makes two otherwise equal Open actions compare unequal.
TEST(OurAppAction, TitleAndWhetherItOpensALink) {
    const auto q = qr(OurAppDestination::website, kSite, kSite);
    EXPECT_EQ(q.title(), "Website");
    EXPECT_FALSE(q.opensLink());
    EXPECT_TRUE(open(OurAppDestination::testFlight, kBeta).opensLink());
    EXPECT_EQ(open(OurAppDestination::testFlight, kBeta).title(), "TestFlight");
    EXPECT_EQ(quorin::title(OurAppDestination::appStore), "App Store");
    EXPECT_NE(open(OurAppDestination::website, kSite), open(OurAppDestination::website, kSite, kSite));
}

// The product number comes from the last path segment that is "id" in lower case followed by 1 to
// 20 digits. In "/id1/x/id22b" the later segment has a letter, so id1 wins. Percent-encoded digits
// are decoded before the check, a trailing slash is ignored, and a query is never searched.
TEST(OurAppsProductID, LastQualifyingSegmentWins) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"https://apps.apple.com/us/app/x/id123", "123"},
        {"https://apps.apple.com/app/id1/x/id22", "22"},
        {"https://apps.apple.com/app/id1/x/id22b", "1"},
        {"https://apps.apple.com/app/id12345678901234567890", "12345678901234567890"},
        {"https://apps.apple.com/app/id123456789012345678901", std::nullopt},
        {"https://apps.apple.com/app/ID123", std::nullopt},
        {"https://apps.apple.com/app/Id123", std::nullopt},
        {"https://apps.apple.com/app/id", std::nullopt},
        {"https://apps.apple.com/app/id12a", std::nullopt},
        {"https://apps.apple.com/app/id-12", std::nullopt},
        {"https://apps.apple.com/app/id%31%32", "12"},
        {"https://apps.apple.com/app/id12/", "12"},
        {"https://apps.apple.com/app/numbra", std::nullopt},
        {"https://apps.apple.com/app?id=123", std::nullopt},
    };
    for (const auto& [link, expected] : cases) EXPECT_EQ(OurApps::appStoreProductID(u(link)), expected) << link;
}

// Only an https scheme is swapped, matched case-insensitively; the host keeps its case and the
// query and fragment are kept. Links over http, links already in the store scheme and relative
// links come back unchanged.
TEST(OurAppsMacStore, OnlyHttpsBecomesTheMacStoreScheme) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://apps.apple.com/app/id1?mt=12#x", "macappstore://apps.apple.com/app/id1?mt=12#x"},
        {"HTTPS://Apps.Apple.com/app/id1", "macappstore://Apps.Apple.com/app/id1"},
        {"http://apps.apple.com/app/id1", "http://apps.apple.com/app/id1"},
        {"macappstore://apps.apple.com/app/id1", "macappstore://apps.apple.com/app/id1"},
        {"/app/id1", "/app/id1"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(OurApps::macAppStoreURL(u(in)).absoluteString(), out) << in;
}

// Every item whose decoded name is exactly "from" is removed, whether it has a value, no value or
// an encoded name like %66rom. One from item is then appended after the others. "From" differs in
// case and stays, the other items keep their raw encoding (+ and %FF) and the fragment stays after
// the query.
TEST(OurAppsTaggedClick, ReplacesEveryFromWithOneAtTheEnd) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://c.example/k?a=1&from=old&b=x+y&from&c", "https://c.example/k?a=1&b=x+y&c&from=com.zelto.Vornabel"},
        {"https://c.example/k", "https://c.example/k?from=com.zelto.Vornabel"},
        {"https://c.example/k?", "https://c.example/k?from=com.zelto.Vornabel"},
        {"https://c.example/k?%66rom=old&z=%FF#frag", "https://c.example/k?z=%FF&from=com.zelto.Vornabel#frag"},
        {"https://c.example/k?From=keep", "https://c.example/k?From=keep&from=com.zelto.Vornabel"},
    };
    for (const auto& [in, out] : cases) {
        const Url tagged = OurApps::taggedClickURL(u(in), kFrom);
        EXPECT_EQ(tagged.absoluteString(), out) << in;
        // Checks the raw items rather than the text, so the from item counts exactly once and is
        // last.
        const auto raw = tagged.components().percentEncodedQueryItems();
        ASSERT_TRUE(raw);
        EXPECT_EQ(std::count_if(raw->begin(), raw->end(), [](const QueryItem& i) { return i.name == "from"; }), 1);
        EXPECT_EQ(raw->back().name, "from");
    }
}

// An absent or empty caller leaves the link unchanged, old from included. Otherwise the caller is
// percent-encoded so that &, =, +, space and # stay inside one value and decode back to the
// original text.
TEST(OurAppsTaggedClick, EncodesTheCallerAsOneValueAndLeavesLinksAloneWithoutOne) {
    const Url link = u("https://c.example/k?from=old");
    EXPECT_EQ(OurApps::taggedClickURL(link, std::nullopt), link);
    EXPECT_EQ(OurApps::taggedClickURL(link, std::string()), link);
    const Url tagged = OurApps::taggedClickURL(link, std::string("a&b=c+d #e"));
    EXPECT_EQ(tagged.absoluteString(), "https://c.example/k?from=a%26b%3Dc%2Bd%20%23e");
    EXPECT_EQ(tagged.components().queryItems(), (std::vector<QueryItem>{{"from", "a&b=c+d #e"}}));
}

// The product number is prefixed with "id" in the path of the TV store link.
TEST(OurAppsTvStore, NamesTheAppByItsProductNumber) {
    EXPECT_EQ(OurApps::tvAppStoreURL("42").absoluteString(), "com.apple.TVAppStore://itunes.apple.com/app/id42");
}

// displayNames maps known lowercase words, including watchos even though it is not an AppPlatform,
// and passes unknown or differently cased words through as written. allAppPlatforms lists the five
// platforms in a fixed order. Every lookup from text or JSON is case-sensitive: a failed text
// lookup returns nullopt, and a failed JSON lookup throws JsonError.
TEST(AppPlatform, RawTextsAndDisplayNames) {
    EXPECT_EQ(quorin::displayNames({"macos", "watchos", "linux", "ios", "ipados", "tvos", "visionos", "MACOS"}),
              (std::vector<std::string>{"Mac", "Apple Watch", "linux", "iPhone", "iPad", "Apple TV", "Apple Vision Pro",
                                        "MACOS"}));
    std::vector<std::string> raws;
    for (auto p : quorin::allAppPlatforms) raws.emplace_back(quorin::rawValue(p));
    EXPECT_EQ(raws, (std::vector<std::string>{"ios", "ipados", "macos", "tvos", "visionos"}));
    EXPECT_EQ(quorin::appPlatform("ipados"), AppPlatform::iPad);
    EXPECT_EQ(quorin::appPlatform("iPadOS"), std::nullopt);
    EXPECT_THROW((void)quorin::appPlatformFromJson(json::Json("watchos")), json::JsonError);
    EXPECT_EQ(quorin::ourAppDestinationFromJson(json::Json("testflight")), OurAppDestination::testFlight);
    EXPECT_THROW((void)quorin::ourAppDestinationFromJson(json::Json("TestFlight")), json::JsonError);
    EXPECT_EQ(json::dumpCompact(quorin::toJson(OurAppDestination::appStore)), "\"appstore\"");
}

}  // namespace
