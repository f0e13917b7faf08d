/*
 * Checks AppleWebSignIn's two validators against tables of links. parseCallback must turn the
 * app's callback link into its ticket, report a cancel as no ticket, or throw invalidResponse.
 * validateAuthorizationURL must accept only the exact sign-in address carrying the expected state
 * and the nonce's hash. The helpers callback and authorization map each outcome to one short word,
 * so every table row compares a single string, and any QuorinError other than invalidResponse
 * fails inside the helper. A last test runs both checks under a log capture and requires silence.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "QuorinCore/Service/AppleWebSignIn.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "support/core/LogCapture.hpp"

namespace {

using quorin::AppleWebSignIn;
using quorin::QuorinError;
using quorin::Url;

// The callback scheme the checks expect, plus a state and a ticket of 43 characters drawn only
// from letters, digits, '-' and '_'; the ticket rows of 42 and 44 characters depend on this exact
// length.
const std::string kAppleWebSignInScheme = "com.zelto.vornabel.auth";
const std::string kState = "S0mE-state_value-0123456789abcdefghijklmnop";
const std::string kAppleWebSignInTicket = "Tk-_0123456789abcdefghijklmnopqrstuvwxyzABC";
const std::string kNonce = "raw-nonce-0123456789abcdefghijklmnopqrstuvw";
// The authorization link must carry this hex SHA-256 of the nonce, not the raw nonce, and it is
// compared exactly, so an uppercased copy is refused.
const std::string kNonceHash = quorin::QuorinToken::sha256Hex(kNonce);

// The outcome of a check: a ticket, "cancelled", or "refused".
std::string callback(const std::string& link, const std::string& scheme = kAppleWebSignInScheme, const std::string& state = kState) {
    // A link the URL parser itself rejects yields "unparsable", which no row expects, so such a
    // row fails rather than passing as refused.
    const auto url = Url::parse(link);
    if (!url) return "unparsable";
    try {
        const auto ticket = AppleWebSignIn::parseCallback(*url, scheme, state);
        // An empty optional means the user cancelled; a returned ticket is already
        // percent-decoded, as the escaped-letters row shows.
        return ticket ? *ticket : "cancelled";
    } catch (const QuorinError& e) {
        // Every refusal must be exactly invalidResponse; any other error value fails the test here
        // even though the helper still returns "refused".
        EXPECT_EQ(e, QuorinError::invalidResponse());
        return "refused";
    }
}

// Uppercases byte by byte; the cast through unsigned char keeps toupper defined for bytes above
// 127.
std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string authorization(const std::string& link) {
    const auto url = Url::parse(link);
    if (!url) return "unparsable";
    try {
        // Returning normally means the link passed; the third argument is the hash, so a link
        // carrying the raw nonce must fail.
        AppleWebSignIn::validateAuthorizationURL(*url, kState, kNonceHash);
        return "accepted";
    } catch (const QuorinError& e) {
        EXPECT_EQ(e, QuorinError::invalidResponse());
        return "refused";
    }
}

// Pins the fixture shapes the tables rely on: ticket and state of 43 characters, hash of 64 hex
// digits.
TEST(AppleWebSignInFixture, TokensHaveTheShapeTheChecksExpect) {
    ASSERT_EQ(kAppleWebSignInTicket.size(), 43u);
    ASSERT_EQ(kState.size(), 43u);
    ASSERT_EQ(kNonceHash.size(), 64u);
}

// The rows spell out the callback rules. The scheme matches ignoring case, but the host must be
// exactly lowercase callback, unescaped, with no path, port, user or fragment. The query must hold
// items, none repeated, and state must match. error=cancelled wins over a valid ticket, but only
// once the state matches; any other error text, or an empty one, refuses, while a bare error with
// no '=' counts as absent. The decoded ticket must be exactly 43 characters from the base64url
// alphabet.
TEST(AppleWebSignInCallback, FollowsEveryRuleInOrder) {
    const std::string q = "?state=" + kState;
    const std::string base = kAppleWebSignInScheme + "://callback";
    const std::string good = base + q + "&ticket=" + kAppleWebSignInTicket;
    struct Case {
        std::string name, link, expected;
    };
    // Both non-ASCII ticket rows are 43 bytes long, so they are refused for their letters, not
    // their length.
    const Case cases[] = {
        {"valid link", good, kAppleWebSignInTicket},
        {"items in another order", base + "?ticket=" + kAppleWebSignInTicket + "&state=" + kState, kAppleWebSignInTicket},
        {"unknown extra item", good + "&extra=1", kAppleWebSignInTicket},
        {"escaped ticket letters", base + q + "&ticket=%54" + kAppleWebSignInTicket.substr(1), kAppleWebSignInTicket},
        {"scheme differs only in case", "COM.Zelto.Vornabel.AUTH://callback" + q + "&ticket=" + kAppleWebSignInTicket, kAppleWebSignInTicket},
        {"other scheme", "com.zelto.other://callback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"no scheme", "//callback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"host with a capital C", kAppleWebSignInScheme + "://Callback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"escaped host", kAppleWebSignInScheme + "://%63allback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"no host", kAppleWebSignInScheme + ":callback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"path slash", base + "/" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"path", base + "/done" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"port", kAppleWebSignInScheme + "://callback:8080" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"empty port", kAppleWebSignInScheme + "://callback:" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"user", kAppleWebSignInScheme + "://me@callback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"user and password", kAppleWebSignInScheme + "://me:pw@callback" + q + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"fragment", good + "#x", "refused"},
        {"empty fragment", good + "#", "refused"},
        {"no query", base, "refused"},
        {"query without items", base + "?", "refused"},
        {"state twice, both right", good + "&state=" + kState, "refused"},
        {"ticket twice", good + "&ticket=" + kAppleWebSignInTicket, "refused"},
        {"wrong state", base + "?state=other&ticket=" + kAppleWebSignInTicket, "refused"},
        {"state without value", base + "?state&ticket=" + kAppleWebSignInTicket, "refused"},
        {"no state", base + "?ticket=" + kAppleWebSignInTicket, "refused"},
        {"cancelled", base + q + "&error=cancelled", "cancelled"},
        {"cancelled beside a valid ticket", good + "&error=cancelled", "cancelled"},
        {"cancelled with a wrong state", base + "?state=x&error=cancelled", "refused"},
        {"other error", base + q + "&error=denied", "refused"},
        {"other error beside a ticket", good + "&error=server", "refused"},
        {"error with an empty value", good + "&error=", "refused"},
        {"error without a value counts as absent", good + "&error", kAppleWebSignInTicket},
        {"Cancelled in capitals", base + q + "&error=Cancelled", "refused"},
        {"no ticket", base + q, "refused"},
        {"ticket without value", base + q + "&ticket", "refused"},
        {"ticket of 42", base + q + "&ticket=" + kAppleWebSignInTicket.substr(1), "refused"},
        {"ticket of 44", good + "A", "refused"},
        {"ticket with +", base + q + "&ticket=+" + kAppleWebSignInTicket.substr(1), "refused"},
        {"ticket with escaped +", base + q + "&ticket=%2B" + kAppleWebSignInTicket.substr(1), "refused"},
        {"ticket with =", base + q + "&ticket=" + kAppleWebSignInTicket.substr(1) + "=", "refused"},
        {"ticket with escaped space", base + q + "&ticket=%20" + kAppleWebSignInTicket.substr(1), "refused"},
        {"ticket of 43 bytes with a non-ASCII letter", base + q + "&ticket=%C3%A9" + kAppleWebSignInTicket.substr(2), "refused"},
        {"ticket with a combining mark", base + q + "&ticket=" + kAppleWebSignInTicket.substr(0, 41) + "%CC%81", "refused"},
        {"undecodable item", good + "&x=%FF", "refused"},
    };
    // The link is printed beside the case name so a failing row shows the exact text tried.
    for (const auto& c : cases) EXPECT_EQ(callback(c.link), c.expected) << c.name << ": " << c.link;
}

// Here the expected scheme is mixed case while the link's is lowercase, and the ticket must still
// come back.
TEST(AppleWebSignInCallback, ExpectedSchemeIsComparedWithoutLetterCase) {
    EXPECT_EQ(callback(kAppleWebSignInScheme + "://callback?state=" + kState + "&ticket=" + kAppleWebSignInTicket, "Com.Zelto.Vornabel.Auth"),
              kAppleWebSignInTicket);
}

// The rows spell out the authorization rules. The scheme must be lowercase https and the host
// exactly the lowercase sign-in host, with no user info, port or look-alike suffix. The path must
// be exactly /auth/authorize, although percent-escaped letters that decode to it pass. There must
// be no fragment and a non-empty query where no item repeats; other distinct items are allowed.
// state must equal the expected value and nonce must equal the given hash byte for byte.
TEST(AppleWebSignInAuthorization, FollowsEveryRuleInOrder) {
    const std::string q = "?state=" + kState + "&nonce=" + kNonceHash;
    const std::string good = "https://appleid.apple.com/auth/authorize" + q;
    struct Case {
        std::string name, link, expected;
    };
    const Case cases[] = {
        {"valid", good, "accepted"},
        {"further distinct items",
         good + "&client_id=com.zelto.vornabel.web&redirect_uri=https%3A%2F%2Fx.example%2Fcb&response_type=code"
                "&response_mode=form_post&scope=name%20email",
         "accepted"},
        {"escaped path letters", "https://appleid.apple.com/auth/%61uthorize" + q, "accepted"},
        {"http", "http://appleid.apple.com/auth/authorize" + q, "refused"},
        {"scheme in capitals", "HTTPS://appleid.apple.com/auth/authorize" + q, "refused"},
        {"host in capitals", "https://AppleID.apple.com/auth/authorize" + q, "refused"},
        {"look-alike host", "https://appleid.apple.com.evil.example/auth/authorize" + q, "refused"},
        {"host behind user info", "https://appleid.apple.com@evil.example/auth/authorize" + q, "refused"},
        {"other host", "https://evil.example/auth/authorize" + q, "refused"},
        {"trailing slash", "https://appleid.apple.com/auth/authorize/" + q, "refused"},
        {"other path", "https://appleid.apple.com/auth/authorize2" + q, "refused"},
        {"no path", "https://appleid.apple.com" + q, "refused"},
        {"port", "https://appleid.apple.com:443/auth/authorize" + q, "refused"},
        {"user", "https://me@appleid.apple.com/auth/authorize" + q, "refused"},
        {"fragment", good + "#frag", "refused"},
        {"no query", "https://appleid.apple.com/auth/authorize", "refused"},
        {"empty query", "https://appleid.apple.com/auth/authorize?", "refused"},
        {"repeated other item", good + "&scope=a&scope=b", "refused"},
        {"state twice", good + "&state=" + kState, "refused"},
        {"wrong state", "https://appleid.apple.com/auth/authorize?state=x&nonce=" + kNonceHash, "refused"},
        {"no state", "https://appleid.apple.com/auth/authorize?nonce=" + kNonceHash, "refused"},
        {"no nonce", "https://appleid.apple.com/auth/authorize?state=" + kState, "refused"},
        {"nonce without value", "https://appleid.apple.com/auth/authorize?state=" + kState + "&nonce", "refused"},
        {"raw nonce instead of its hash",
         "https://appleid.apple.com/auth/authorize?state=" + kState + "&nonce=" + kNonce, "refused"},
        {"hash in capitals", "https://appleid.apple.com/auth/authorize?state=" + kState + "&nonce=" + upper(kNonceHash),
         "refused"},
    };
    for (const auto& c : cases) EXPECT_EQ(authorization(c.link), c.expected) << c.name << ": " << c.link;
}

// Runs an accepted callback, a refused callback and a refused authorization link while capturing
// the log.
TEST(AppleWebSignIn, ChecksLogNothing) {
    vornabel::test::LogCapture capture;
    (void)callback(kAppleWebSignInScheme + "://callback?state=" + kState + "&ticket=" + kAppleWebSignInTicket);
    (void)callback(kAppleWebSignInScheme + "://Callback?state=" + kState + "&ticket=" + kAppleWebSignInTicket);
    (void)authorization("https://evil.example/auth/authorize");
    // Both checks must stay silent whether they accept or refuse, so none of the link's state or
    // ticket text reaches a log line.
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
