/*
 * Tests splitting URL reference text into its parts and rebuilding it. UrlComponents::split keeps
 * every part percent-encoded exactly as written, tells an absent part (nullopt) from an empty one,
 * and refuses text that is not a valid reference. Query items can be read decoded or as written,
 * and set from raw values that the setter escapes or from escaped values that it checks. Url
 * builds on UrlComponents: appending path components must never create or change an authority, and
 * equality compares the text as written.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Net/Url.hpp"
#include "QuorinCore/Net/UrlComponents.hpp"

namespace {

using quorin::QueryItem;
using quorin::Url;
using quorin::UrlComponents;
using Opt = std::optional<std::string>;

// One expected split: each optional is nullopt when the part is absent and "" when present but
// empty; the path is always present, possibly empty.
struct SplitCase {
    const char* text;
    Opt scheme, user, password, host, port;
    const char* path;
    Opt query, fragment;
};

class UrlSplit : public testing::TestWithParam<SplitCase> {};

// Besides each part, string() must reproduce the input byte for byte, so splitting loses nothing
// such as scheme case or a trailing "?".
TEST_P(UrlSplit, KeepsEveryPartAsWrittenAndRebuildsTheSameText) {
    const auto& c = GetParam();
    const auto parts = UrlComponents::split(c.text);
    ASSERT_TRUE(parts) << c.text;
    EXPECT_EQ(parts->scheme(), c.scheme);
    EXPECT_EQ(parts->percentEncodedUser(), c.user);
    EXPECT_EQ(parts->percentEncodedPassword(), c.password);
    EXPECT_EQ(parts->percentEncodedHost(), c.host);
    EXPECT_EQ(parts->port(), c.port);
    EXPECT_EQ(parts->percentEncodedPath(), c.path);
    EXPECT_EQ(parts->percentEncodedQuery(), c.query);
    EXPECT_EQ(parts->percentEncodedFragment(), c.fragment);
    EXPECT_EQ(parts->string(), std::string(c.text));
}

// Short name for an absent part in the case table.
const std::nullopt_t no = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlSplit,
    testing::Values(
        SplitCase{"https://appleid.apple.com/auth/authorize?state=a&nonce=b", "https", no, no, "appleid.apple.com", no,
                  "/auth/authorize", "state=a&nonce=b", no},
        SplitCase{"HTTPS://Host.Example/Path", "HTTPS", no, no, "Host.Example", no, "/Path", no, no},
        SplitCase{"com.zelto.vornabel.auth://callback?", "com.zelto.vornabel.auth", no, no, "callback", no, "", "", no},
        SplitCase{"com.zelto.vornabel.auth://callback", "com.zelto.vornabel.auth", no, no, "callback", no, "", no, no},
        SplitCase{"x://u:p:q@h:8080/p#f", "x", "u", "p:q", "h", "8080", "/p", no, "f"},
        SplitCase{"x://@h", "x", "", no, "h", no, "", no, no},
        SplitCase{"x://h:", "x", no, no, "h", "", "", no, no},
        SplitCase{"x://h#", "x", no, no, "h", no, "", no, ""},
        SplitCase{"x://[::1]:80/", "x", no, no, "[::1]", "80", "/", no, no},
        SplitCase{"x://[v7.a:b]/", "x", no, no, "[v7.a:b]", no, "/", no, no},
        SplitCase{"file:///etc/x", "file", no, no, "", no, "/etc/x", no, no},
        SplitCase{"mailto:someone@example.com?subject=Hi%20there", "mailto", no, no, no, no, "someone@example.com",
                  "subject=Hi%20there", no},
        SplitCase{"/relative/path?x=1#top", no, no, no, no, no, "/relative/path", "x=1", "top"},
        SplitCase{"?only", no, no, no, no, no, "", "only", no},
        SplitCase{"https://h/a?b=c?d/e#f?g/h", "https", no, no, "h", no, "/a", "b=c?d/e", "f?g/h"}));

// Each text breaks one rule: a character that must be escaped, a malformed escape, a bad scheme or
// port, a broken bracketed host literal, a second "@", or a second "#".
TEST(UrlSplitRefuses, TextThatIsNotAReference) {
    const char* bad[] = {
        "https://a b/",           // space
        "https://h/%zz",          // escape without hex
        "https://h/%4",           // cut escape
        "https://h/%",            // bare percent
        "1x://h",                 // scheme must start with a letter
        "://h",                   // empty scheme
        "https://h:8a/",          // port with a letter
        "https://[::1/",          // unclosed literal
        "https://[zz]/",          // not an address
        "https://[::1]x/",        // junk after the literal
        "https://a@b@c/",         // two "@"
        "http://h/\xC3\xA9",      // raw non-ASCII
        "http://h/<x>",           // excluded characters
        "http://h/a\"b",
        "http://h/a\\b",
        "http://h/a{b}",
        "http://h/a|b",
        "http://h/\x01",          // control character
        "http://h/\x7F",
        "http://h#a#b",           // "#" inside a fragment
        "http://h?a=[1]",         // brackets are only for host literals
        "http://h\n/",
    };
    for (const char* text : bad) EXPECT_FALSE(UrlComponents::split(text)) << text;
    // An empty string does not parse as a Url.
    EXPECT_FALSE(Url::parse(""));
}

// queryItems() is nullopt with no "?" and empty with a bare "?"; an item without "=" has no value,
// "b=" has an empty value, and the trailing "&" adds an item with an empty name and no value.
TEST(UrlQueryItems, TellNoQueryFromEmptyQueryAndNoValueFromEmptyValue) {
    EXPECT_EQ(UrlComponents::split("x://h")->queryItems(), std::nullopt);
    EXPECT_EQ(UrlComponents::split("x://h?")->queryItems(), std::vector<QueryItem>{});
    const std::vector<QueryItem> expected{{"a", std::nullopt}, {"b", ""}, {"c", "1"}, {"", std::nullopt}};
    EXPECT_EQ(UrlComponents::split("x://h?a&b=&c=1&")->queryItems(), expected);
}

// Only percent escapes are decoded; "+" stays a plus sign, and an item splits at its first "=", so
// "g==h" gives the value "=h".
TEST(UrlQueryItems, DecodeEscapesButNeverTurnPlusIntoSpace) {
    const auto items = UrlComponents::split("x://h?a+b=c+d&e%2Bf=%20%3D&g==h")->queryItems();
    const std::vector<QueryItem> expected{{"a+b", "c+d"}, {"e+f", " ="}, {"g", "=h"}};
    EXPECT_EQ(items, expected);
}

// %FF does not decode to valid UTF-8, so the decoded list is nullopt as a whole, while
// percentEncodedQueryItems still returns every item as written.
TEST(UrlQueryItems, UndecodableItemsGiveNoListButStayReadableAsWritten) {
    const auto parts = UrlComponents::split("x://h?a=%FF&b=1");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->queryItems(), std::nullopt);
    const std::vector<QueryItem> raw{{"a", "%FF"}, {"b", "1"}};
    EXPECT_EQ(parts->percentEncodedQueryItems(), raw);
}

// setQueryItems escapes "&", "=", "+", "#", space and non-ASCII bytes, writes a valueless item
// without "=", places the query before the existing fragment, and a second split returns the same
// items.
TEST(UrlQueryItems, EncodingSeparatorsRoundTrips) {
    UrlComponents parts = *UrlComponents::split("https://h/p#frag");
    const std::vector<QueryItem> items{{"a&b", "c=d"}, {"plus", "1+1"}, {"hash", "#x"},
                                       {"space", "a b"}, {"snow", "\xE2\x98\x83"}, {"bare", std::nullopt}};
    parts.setQueryItems(items);
    const auto text = parts.string();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "https://h/p?a%26b=c%3Dd&plus=1%2B1&hash=%23x&space=a%20b&snow=%E2%98%83&bare#frag");
    EXPECT_EQ(UrlComponents::split(*text)->queryItems(), items);
}

// Escaped items are checked, not escaped again: a name may not hold "&" or "=", a value may not
// hold "&" or "#", and escapes must be hex. A refused set leaves the query absent, while "="
// inside a value is allowed.
TEST(UrlQueryItems, AlreadyEscapedItemsAreCheckedBeforeTheyAreSet) {
    UrlComponents parts = *UrlComponents::split("https://h/");
    EXPECT_FALSE(parts.setPercentEncodedQueryItems({{"a&b", "1"}}));
    EXPECT_FALSE(parts.setPercentEncodedQueryItems({{"a=b", "1"}}));
    EXPECT_FALSE(parts.setPercentEncodedQueryItems({{"a", "1&x=2"}}));
    EXPECT_FALSE(parts.setPercentEncodedQueryItems({{"a", "#"}}));
    EXPECT_FALSE(parts.setPercentEncodedQueryItems({{"a", "%G1"}}));
    EXPECT_EQ(parts.percentEncodedQuery(), std::nullopt);
    EXPECT_TRUE(parts.setPercentEncodedQueryItems({{"a", "b=c"}, {"d", std::nullopt}}));
    EXPECT_EQ(parts.string(), "https://h/?a=b=c&d");
}

// path() decodes the whole path, but pathSegments() splits on the written slashes first, so %2F
// stays inside "a/b"; leading and trailing slashes give empty segments. Escapes that do not decode
// to valid UTF-8 give no path.
TEST(UrlPath, DecodesAndSplitsBeforeDecoding) {
    const auto parts = UrlComponents::split("https://h/auth/%61uthorize/a%2Fb/");
    EXPECT_EQ(parts->path(), "/auth/authorize/a/b/");
    const std::vector<std::string> segments{"", "auth", "authorize", "a/b", ""};
    EXPECT_EQ(parts->pathSegments(), segments);
    EXPECT_EQ(UrlComponents::split("https://h/%C3%28")->path(), std::nullopt);
}

// setScheme refuses text that would not read back as a scheme; on success string() rebuilds with
// the new scheme.
TEST(UrlComponentsRebuild, RefusesPartsThatWouldReadBackDifferently) {
    UrlComponents parts = *UrlComponents::split("https://h/p");
    EXPECT_FALSE(parts.setScheme("1bad"));
    EXPECT_FALSE(parts.setScheme(""));
    EXPECT_TRUE(parts.setScheme("macappstore"));
    EXPECT_EQ(parts.string(), "macappstore://h/p");
    // A relative first segment with ":" would read as a scheme.
    UrlComponents relative = *UrlComponents::split("a%3Ab");
    // The written %3A stays escaped, so the rebuilt text does not read as scheme "a".
    EXPECT_EQ(relative.string(), "a%3Ab");
}

// appendingPathComponent puts exactly one slash between base path and component, keeps "/" but
// escapes space, "?", "#" and "%", and keeps the base's query and fragment; appendingPathSegment
// also escapes "/", so "../x/y?z" stays one literal segment, and percent-encodes non-ASCII bytes.
TEST(UrlAppending, JoinsWithOneSlashAndEscapesWhatASegmentCannotHold) {
    struct Case {
        const char* base;
        const char* component;
        bool wholeSegment;
        const char* expected;
    };
    const Case cases[] = {
        {"https://h", "vornabel", false, "https://h/vornabel"},
        {"https://h/", "vornabel", false, "https://h/vornabel"},
        {"https://h/base", "devices/check-in", false, "https://h/base/devices/check-in"},
        {"https://h/base/", "/lead", false, "https://h/base/lead"},
        {"https://h/b?q=1#f", "a b?c#d%", false, "https://h/b/a%20b%3Fc%23d%25?q=1#f"},
        {"https://h", "dir/", false, "https://h/dir/"},
        {"https://h/apps", "../x/y?z", true, "https://h/apps/..%2Fx%2Fy%3Fz"},
        {"https://h/apps", "caf\xC3\xA9", true, "https://h/apps/caf%C3%A9"},
    };
    for (const auto& c : cases) {
        const Url base = *Url::parse(c.base);
        const Url out = c.wholeSegment ? base.appendingPathSegment(c.component) : base.appendingPathComponent(c.component);
        EXPECT_EQ(out.absoluteString(), c.expected) << c.base << " + " << c.component;
    }
}

TEST(UrlAppending, NeverMakesOrChangesAnAuthority) {
    // Leading slashes of an appended component stay in the path: on an address without a
    // host they must not read back as "//host".
    struct Case {
        const char* base;
        const char* component;
        const char* expected;
    };
    // Without an authority the component's leading slashes collapse to one, so the path never
    // starts with "//"; where the base has a host, or its path already has text, the slashes stay
    // as given.
    const Case cases[] = {
        {"x:", "///evil.example/p", "x:/evil.example/p"},
        {"#f", "///evil.example/p", "/evil.example/p#f"},
        {"#ccallkallk", "///::1", "/::1#ccallkallk"},
        {"x:", "//evil.example", "x:/evil.example"},
        {"?q", "////a", "/a?q"},
        {"mailto:a@b", "//c", "mailto:a@b//c"},
        {"x:/", "///h", "x:/h"},
        {"file:///etc", "//h/p", "file:///etc//h/p"},  // an empty host stays empty
        {"https://h", "///p", "https://h///p"},
    };
    for (const auto& c : cases) {
        const Url base = *Url::parse(c.base);
        Url out = base;
        // Appending must not throw for any of these inputs.
        ASSERT_NO_THROW(out = base.appendingPathComponent(c.component)) << c.base << " + " << c.component;
        EXPECT_EQ(out.absoluteString(), c.expected) << c.base << " + " << c.component;
        // Host, port and user must match the base's in every case.
        EXPECT_EQ(out.host(), base.host()) << out.absoluteString();
        EXPECT_EQ(out.components().port(), base.components().port()) << out.absoluteString();
        EXPECT_EQ(out.components().percentEncodedUser(), base.components().percentEncodedUser());
    }
}

// Equality compares the written text, so scheme case or escaping an unreserved letter makes two
// URLs unequal.
TEST(UrlEquality, ComparesTheTextAsWritten) {
    EXPECT_EQ(*Url::parse("https://h/a"), *Url::parse("https://h/a"));
    EXPECT_FALSE(*Url::parse("https://h/a") == *Url::parse("HTTPS://h/a"));
    EXPECT_FALSE(*Url::parse("https://h/a") == *Url::parse("https://h/%61"));
}

}  // namespace
