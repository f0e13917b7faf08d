// Random and mutated links and JSON documents against every reader of service
// input. Nothing may crash, hang or throw anything but the documented error, and
// whatever is accepted must read back as itself.
//
// CI runs a short pass for each of a few fixed seeds. For a longer local run with one seed:
//   VORNABEL_FUZZ_ITERATIONS=200000 VORNABEL_FUZZ_SEED=7 ./tests/core_tests --gtest_filter='*ServiceInputFuzz*'
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "QuorinCore/Service/AccountAssertion.hpp"
#include "QuorinCore/Service/AppleWebSignIn.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Service/OurApps.hpp"
#include "QuorinCore/Service/PromotedApp.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "QuorinCore/Service/ServiceStatus.hpp"
#include "QuorinCore/Values/VersionNumber.hpp"

namespace {

using namespace quorin;
namespace json = quorin::json;

// Returns the fallback when the variable is unset or empty. Otherwise it uses strtoull with base
// 0, so "0x10" and "16" both give 16, and text that is not a number gives 0.
std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 0);
}

// splitmix64: reproducible from the printed seed.
class Rng {
public:
    // The seed alone fixes every later draw. Every generator and check below draws from this one
    // instance in a fixed order, so adding or removing a single draw changes all later inputs for
    // the same seed.
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    // Each call moves the state on by a fixed step and returns a mix of the new state, so a given
    // seed always yields the same sequence.
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives a value in [0, n) by modulo; an n of 0 returns 0 rather than dividing by zero.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    // below(100) lies in 0..99, so chance(40) holds for 40 of the 100 values, chance(0) never
    // holds and chance(100) always holds.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    // Indexes with below(size); every list passed to it in this file is non-empty.
    template <class T>
    const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    // The only state, advanced by next().
    std::uint64_t s_;
};

// Aborts with the input at hand when one input takes far longer than any should.
class Watchdog {
public:
    // The thread starts in the initializer. This works because thread_ is declared last: members
    // are built in declaration order, so the lock, flags and text exist before run() touches them.
    Watchdog() : thread_([this] { run(); }) {}
    // stop_ is set under the lock so run() cannot miss it between its check and its wait. The
    // notify wakes run() at once instead of after up to a second, and join ends the thread before
    // the members it uses are destroyed.
    ~Watchdog() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // Each checked input is announced here first. The text is stored under the lock because run()
    // prints it when aborting, and the counter change is what tells run() that work moved on.
    void enter(const std::string& input) {
        std::lock_guard guard(lock_);
        current_ = input;
        ++progress_;
    }

private:
    // Wakes at least once a second, spurious wakeups included, and restarts the clock whenever
    // progress_ changed. If progress_ stays unchanged for more than 30 s, the process aborts with
    // the last announced input, since a hung reader cannot be ended by a test failure. Example:
    // with one enter at 0 s and nothing after, the checks at 1, 2 … 30 s find no change, and the
    // first one past 30 s aborts.
    void run() {
        std::unique_lock guard(lock_);
        std::uint64_t seen = progress_;
        auto since = std::chrono::steady_clock::now();
        while (!stop_) {
            wake_.wait_for(guard, std::chrono::seconds(1));
            if (progress_ != seen) {
                seen = progress_;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(30)) {
                std::fprintf(stderr, "input did not finish within 30 s: %s\n", current_.c_str());
                std::abort();
            }
        }
    }
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::uint64_t progress_ = 0;
    std::string current_;
    std::thread thread_;
};

// How much of the generated input got past the first reader: a pass that accepts
// nothing would prove nothing.
struct Reach {
    // One counter per stage; each is bumped only after an input gets past that stage's first
    // reader.
    std::uint64_t links = 0, tickets = 0, documents = 0, decoded = 0, lifetimes = 0;
};
// Shared by the tests of all seeds, so the test body resets it before counting.
Reach reach;

// Both texts are 43 characters long. The ticket length is what an accepted callback must return,
// and the state is passed to the parsers as the expected value.
const std::string kServiceInputFuzzTicket = "Tk-_0123456789abcdefghijklmnopqrstuvwxyzABC";
const std::string kServiceInputFuzzState = "S0mE-state_value-0123456789abcdefghijklmnop";

// The first two links carry the expected state with a ticket or with an error, and the third
// carries it to the authorization check. The rest cover store links, credentials with an IPv6 host
// and port, dot segments, escapes, schemes without a host, and a bare query or fragment.
const std::vector<std::string> kLinkSeeds = {
    "com.zelto.vornabel.auth://callback?state=" + kServiceInputFuzzState + "&ticket=" + kServiceInputFuzzTicket,
    "com.zelto.vornabel.auth://callback?state=" + kServiceInputFuzzState + "&error=cancelled",
    "https://appleid.apple.com/auth/authorize?state=" + kServiceInputFuzzState + "&nonce=abc&client_id=x&scope=name%20email",
    "https://apps.apple.com/us/app/numbra/id1234567890?mt=12",
    "https://svc.example/v1/apps/a/click?d=appstore&from=old&x=a+b#frag",
    "macappstore://apps.apple.com/app/id1",
    "http://u:p@[::1]:8080/a/b/../c?%66rom=%FF&q#f",
    "mailto:someone@example.com?subject=Hi%20there",
    "/relative/path?x",
    "x://[v7.a:b]/",
    "file:///etc/passwd",
    "?",
    "#",
    "x:",  // no host: appending must not make one
    "#f",
};

// Pieces for insertion: the reserved delimiters, complete, incomplete and non-UTF-8 percent
// escapes, raw non-ASCII and control bytes, and the query names the parsers look for. The NUL is
// built with std::string(1, '\0') because a "\0" literal would convert to an empty string.
const std::vector<std::string> kLinkPieces = {
    ":", "/", "//", "?", "#", "[", "]", "@", "!", "$", "&", "'", "(", ")", "*", "+", ",", ";", "=", "%", "-",
    ".", "_", "~", " ", "a", "Z", "0", "9", "%2", "%FF", "%C3%A9", "%00", "%2F", "%3A", "\xC3\xA9", "\x01",
    "\"", "<", "\\", "{", "|", "\x7F", "state=", "ticket=", "error=cancelled", "from=", "id123", "::1",
    "callback", "https", "v1.x", ":80", "///", std::string(1, '\0'),
};

// Applies 1 step with chance 0.4 + 0.6 × 1/4 = 0.55, otherwise 2 to 4 steps. Each step is one of
// seven edits: append a piece (half the time as a new "&" item), insert one or two pieces, erase
// up to 7 bytes, overwrite a byte with any of 256 values, duplicate a slice of up to 15 bytes, or
// truncate.
std::string mutate(Rng& rng, std::string text, const std::vector<std::string>& pieces) {
    const int steps = rng.chance(40) ? 1 : 1 + static_cast<int>(rng.below(4));
    for (int i = 0; i < steps; ++i) {
        // Drawn from 0..size so inserts can land at the end and truncation can keep the whole
        // text. This keeps every position below valid for insert, erase and substr.
        const std::size_t at = rng.below(text.size() + 1);
        switch (rng.below(7)) {
            case 6: text += rng.chance(50) ? "&" + rng.pick(pieces) : rng.pick(pieces); break;
            case 0: text.insert(at, rng.pick(pieces)); break;
            case 1: text.erase(at, rng.below(8)); break;
            case 2:
                if (!text.empty()) text[rng.below(text.size())] = static_cast<char>(rng.below(256));
                break;
            case 3: text.insert(at, text.substr(rng.below(text.size() + 1), rng.below(16))); break;
            case 4: text = text.substr(0, at); break;
            default: text.insert(at, rng.pick(pieces) + rng.pick(pieces)); break;
        }
    }
    return text;
}

// Draws the count from 0..maxPieces, so the result is empty whenever that draw is 0.
std::string randomText(Rng& rng, const std::vector<std::string>& pieces, std::size_t maxPieces) {
    std::string out;
    const std::size_t n = rng.below(maxPieces + 1);
    for (std::size_t i = 0; i < n; ++i) out += rng.pick(pieces);
    return out;
}

// Compares decoded names, so an item whose name spells a letter as an escape, like "%66rom" in one
// link seed, also counts as "from".
std::size_t countNamed(const std::vector<QueryItem>& items, std::string_view name) {
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [&](const QueryItem& i) {
        return UrlComponents::percentDecode(i.name) == name;
    }));
}

// Runs every link reader on one text. An ASSERT failure returns from this function only; the loop
// in the test then stops.
void checkLink(Rng& rng, const std::string& text) {
    const auto parts = UrlComponents::split(text);
    const auto url = Url::parse(text);
    // parse must accept exactly what split accepts, except for the empty text, which parse refuses
    // even when split takes it.
    ASSERT_EQ(url.has_value(), parts.has_value() && !text.empty()) << text;
    if (!parts) return;
    // Accepted text rebuilds unchanged, and its pieces decode or refuse without failing.
    ASSERT_EQ(parts->string(), text);
    (void)parts->path();
    (void)parts->pathSegments();
    const auto decoded = parts->queryItems();
    const auto raw = parts->percentEncodedQueryItems();
    // Raw items exist exactly when a query exists. Decoding them may refuse, but when it succeeds
    // it yields one item per raw item.
    ASSERT_EQ(raw.has_value(), parts->percentEncodedQuery().has_value());
    if (decoded) {
        ASSERT_EQ(decoded->size(), raw->size());
    }
    if (!url) return;
    ++reach.links;

    // The callback parser may give a ticket, give nothing or throw. Only invalidResponse is
    // allowed; any other exception escapes and fails the test.
    try {
        if (const auto ticket = AppleWebSignIn::parseCallback(*url, "com.zelto.vornabel.auth", kServiceInputFuzzState)) {
            ++reach.tickets;
            ASSERT_EQ(ticket->size(), 43u);
            ASSERT_EQ(url->host(), "callback");
        }
    } catch (const QuorinError& e) {
        ASSERT_EQ(e, QuorinError::invalidResponse());
    }
    try {
        // Returning normally means the link was accepted, which must only happen for https on that
        // host; a refusal must be invalidResponse.
        AppleWebSignIn::validateAuthorizationURL(*url, kServiceInputFuzzState, "abc");
        ASSERT_EQ(url->host(), "appleid.apple.com");
        ASSERT_EQ(url->scheme(), "https");
    } catch (const QuorinError& e) {
        ASSERT_EQ(e, QuorinError::invalidResponse());
    }

    // Any id found must have 1 to 20 characters and must be accepted by tvAppStoreURL without
    // throwing.
    if (const auto id = OurApps::appStoreProductID(*url)) {
        ASSERT_FALSE(id->empty());
        ASSERT_LE(id->size(), 20u);
        (void)OurApps::tvAppStoreURL(*id);
    }
    const Url mac = OurApps::macAppStoreURL(*url);
    ASSERT_TRUE(Url::parse(mac.absoluteString()));

    // Half the time this is a fixed value, otherwise 0 to 4 random pieces. An empty value is
    // therefore possible, and for it only the call itself is checked.
    const std::string from = rng.chance(50) ? "com.zelto.Vornabel" : randomText(rng, kLinkPieces, 4);
    const Url tagged = OurApps::taggedClickURL(*url, from);
    // However many "from" items the link had, raw or escaped, the tagged link has exactly one. It
    // must be the last item, its value must decode back to from, and the fragment must be
    // untouched.
    if (!from.empty()) {
        const auto items = tagged.components().percentEncodedQueryItems();
        ASSERT_TRUE(items) << text;
        ASSERT_EQ(countNamed(*items, "from"), 1u) << tagged.absoluteString();
        ASSERT_EQ(UrlComponents::percentDecode(items->back().value.value_or("")), from);
        ASSERT_EQ(tagged.components().percentEncodedFragment(), url->components().percentEncodedFragment());
    }
    // Appending changes the path alone.
    for (const bool wholeSegment : {false, true}) {
        const std::string component = randomText(rng, kLinkPieces, 3);
        std::optional<Url> appended;
        try {
            appended = wholeSegment ? url->appendingPathSegment(component) : url->appendingPathComponent(component);
        } catch (const std::exception& e) {
            FAIL() << text << " + " << component << ": " << e.what();
        }
        ASSERT_TRUE(Url::parse(appended->absoluteString()));
        const auto& before = url->components();
        const auto& after = appended->components();
        ASSERT_EQ(after.scheme(), before.scheme()) << text << " + " << component;
        ASSERT_EQ(after.percentEncodedUser(), before.percentEncodedUser()) << text << " + " << component;
        ASSERT_EQ(after.percentEncodedPassword(), before.percentEncodedPassword()) << text << " + " << component;
        ASSERT_EQ(after.percentEncodedHost(), before.percentEncodedHost()) << text << " + " << component;
        ASSERT_EQ(after.port(), before.port()) << text << " + " << component;
        ASSERT_EQ(after.percentEncodedQuery(), before.percentEncodedQuery()) << text << " + " << component;
        ASSERT_EQ(after.percentEncodedFragment(), before.percentEncodedFragment()) << text << " + " << component;
    }
}

// ---- JSON ----

const std::string kStatusKeys =
    R"("service":"quorin","project":"vornabel","productionVersion":"1.4","minimumVersion":"1.1","isPrerelease":false,)"
    R"("isDeprecated":false,"isAppReview":false,"accountConfigured":true,"diagnosticsEnabled":true)";

// Holds one valid document per decoder, plus bare strings for the enum readers, an array and null.
// Because checkDocument hands each document to every decoder, each seed also probes the readers it
// was not written for.
const std::vector<std::string> kJsonSeeds = {
    "{" + kStatusKeys + "}",
    "{" + kStatusKeys + R"(,"session":"valid","account":{"accountID":"a","email":"e@x","name":"N"}})",
    R"({"session":"weird","account":null})",
    R"({"status":{)" + kStatusKeys + R"(},"bundleID":"com.zelto.Vornabel","appVersion":"1.0","channel":"direct","checkedAt":7.5e8})",
    R"({"id":"dev","model":"PC","osVersion":"12","locale":"de_CH"})",
    R"({"accountID":"a","token":"t","appleUserID":"u","email":"e","name":"n"})",
    R"({"account":{"accountID":"a","email":"e","name":"n"},"appleUserID":"001.x"})",
    R"({"kid":"k1","payload":"eyJpYXQiOjEwMDAsImV4cCI6NjEwMDB9","signature":"s","expiresAt":1500})",
    R"({"id":"r","reference":"VB-1","receivedAt":"2026-01-01T00:00:00Z"})",
    R"({"id":"a","project":"p","name":"N","shortDescription":"d","platforms":["ios","macos","tvos"],)"
    R"("appStoreURL":"https://apps.apple.com/app/id123","testflightURL":"https://testflight.apple.com/join/x",)"
    R"("websiteURL":"https://n.example/","appStoreClickURL":"https://c.example/c?from=z","bundleID":"b"})",
    R"("direct")",
    R"("macos")",
    R"([1,2,{"a":null}])",
    "null",
};

// Adds tokens at the number limits (one past each end of the 64-bit signed range, and an exponent
// beyond the double range), an escaped NUL, a lone high-surrogate escape, a byte that is never
// valid UTF-8, and keys the decoders read.
const std::vector<std::string> kJsonPieces = {
    "{", "}", "[", "]", ",", ":", "\"", "\\", "null", "true", "false", "0", "-1", "1e400", "1.5", "9223372036854775808",
    "-9223372036854775809", "\"session\"", "\"valid\"", "\"\\u0000\"", "\"\\ud800\"", "\xC3\xA9", "\xFF", " ",
    "\"payload\":", "\"expiresAt\":", "\"platforms\":", "\"iconURL\":\"https://x/ y\"", "\"account\":{}",
};

// Containers are drawn only at depths 0 to 3, so at most four levels of containers nest, each
// holding 0 to 3 children. Integers cover every 64-bit pattern, doubles are multiples of 1/7 below
// 100000/7, and strings mix random link pieces with words the decoders accept.
json::Json randomValue(Rng& rng, int depth) {
    switch (rng.below(depth > 3 ? 6 : 8)) {
        case 0: return nullptr;
        case 1: return rng.chance(50);
        case 2: return static_cast<std::int64_t>(rng.next());
        case 3: return static_cast<double>(rng.below(100000)) / 7.0;
        case 4: return randomText(rng, kLinkPieces, 6);
        case 5: {
            static const std::vector<std::string> words = {"valid", "none", "direct", "macos", "https://a.example/", "1.2"};
            return rng.pick(words);
        }
        case 6: {
            json::Json a = json::Json::array();
            for (std::size_t i = rng.below(4); i > 0; --i) a.push_back(randomValue(rng, depth + 1));
            return a;
        }
        default: {
            json::Json o = json::Json::object();
            static const std::vector<std::string> keys = {"session", "account", "status", "accountID", "email", "name",
                                                          "token", "payload", "iat", "exp", "platforms", "id", "x"};
            // A repeated key overwrites the earlier value, so an object ends with 0 to 3 members.
            for (std::size_t i = rng.below(4); i > 0; --i) o[rng.pick(keys)] = randomValue(rng, depth + 1);
            return o;
        }
    }
}

// Changes one value somewhere in the tree: another type, removed, or null.
void mutateTree(Rng& rng, json::Json& value, int depth = 0) {
    // In 70% of cases a non-empty container passes the change on to a random child, and in 20% of
    // those it erases that child instead. Otherwise the node itself becomes null (20%) or a fresh
    // random value.
    if ((value.is_object() || value.is_array()) && !value.empty() && rng.chance(70)) {
        auto it = value.begin();
        std::advance(it, static_cast<long>(rng.below(value.size())));
        if (rng.chance(20)) {
            if (value.is_object()) value.erase(it.key());
            else value.erase(it);
            return;
        }
        // The depth travels along, so a replacement deeper than 3 stays scalar and mutated trees
        // stay shallow.
        mutateTree(rng, *it, depth + 1);
        return;
    }
    value = rng.chance(20) ? json::Json(nullptr) : randomValue(rng, depth);
}

// A JsonError means the decoder refused, which is allowed; any other exception escapes and fails
// the test. An accepted value must come back unchanged after encoding to text, reparsing and
// decoding again, which needs toJson and == on T.
template <class T, class Decode>
void roundTrips(const json::Json& doc, Decode decode) {
    std::optional<T> value;
    try {
        value = decode(doc);
    } catch (const json::JsonError&) {
        return;
    }
    ++reach.decoded;
    const json::Json again = json::parseDocument(json::dumpCompact(value->toJson()));
    ASSERT_EQ(decode(again), *value) << json::dumpCompact(doc);
}

// Runs a reader that may refuse with JsonError. An ASSERT inside the lambda ends only the lambda;
// the test loop notices the fatal failure afterwards.
template <class Body>
void tolerates(Body body) {
    try {
        body();
    } catch (const json::JsonError&) {
    }
}

// Text that does not parse is skipped before it is counted; every parsed document then goes to
// every decoder.
void checkDocument(Rng& rng, const std::string& text) {
    json::Json doc;
    try {
        doc = json::parseDocument(text);
    } catch (const json::JsonError&) {
        return;
    }
    ++reach.documents;
    roundTrips<ServiceStatus>(doc, [](const json::Json& j) { return ServiceStatus::fromJson(j); });
    roundTrips<ServiceSnapshot>(doc, [](const json::Json& j) { return ServiceSnapshot::fromJson(j); });
    roundTrips<DeviceDescription>(doc, [](const json::Json& j) { return DeviceDescription::fromJson(j); });
    roundTrips<AccountSummary>(doc, [](const json::Json& j) { return AccountSummary::fromJson(j); });
    roundTrips<StoredAccount>(doc, [](const json::Json& j) { return StoredAccount::fromJson(j); });
    roundTrips<AccountAssertion>(doc, [](const json::Json& j) { return AccountAssertion::fromJson(j); });
    roundTrips<DiagnosticReceipt>(doc, [](const json::Json& j) { return DiagnosticReceipt::fromJson(j); });
    roundTrips<PromotedApp>(doc, [](const json::Json& j) { return PromotedApp::fromJson(j); });

    tolerates([&] {
        // The check-in response must carry the very status that ServiceStatus reads from the same
        // document.
        const auto r = CheckInResponse::fromJson(doc);
        ASSERT_EQ(r.status, ServiceStatus::fromJson(doc));
    });
    tolerates([&] { (void)AppleWebSignInResult::fromJson(doc); });
    tolerates([&] { (void)checkInSessionFromJson(doc); });
    tolerates([&] { (void)DistributionChannel::fromJson(doc); });
    tolerates([&] { (void)clientPlatformFromJson(doc); });
    tolerates([&] { (void)appPlatformFromJson(doc); });
    tolerates([&] { (void)ourAppDestinationFromJson(doc); });
    tolerates([&] {
        // A snapshot must always answer for an identity with its own bundle and channel. This
        // holds both when the version is the stored text and when it is "1.9", which forces
        // resolving again.
        const auto snap = ServiceSnapshot::fromJson(doc);
        const ClientIdentity id{snap.bundleID, rng.chance(50) ? snap.appVersion : "1.9", "1", snap.channel,
                                ClientPlatform::macos};
        ASSERT_TRUE(snap.statusFor(id));
    });
    tolerates([&] {
        const auto a = AccountAssertion::fromJson(doc);
        // When times are present, their count must be positive.
        if (const auto t = a.times()) {
            ASSERT_GT(t->count(), 0);
        }
        (void)a.expirationDate();
        (void)a.authorizationValue();
    });
    tolerates([&] {
        const auto app = PromotedApp::fromJson(doc);
        for (auto platform : allAppPlatforms) {
            // Each platform gives at most three actions in strictly increasing destination order,
            // so no destination repeats.
            const auto actions = OurApps::actions(app, platform, std::string("com.zelto.Vornabel"));
            ASSERT_LE(actions.size(), 3u);
            for (std::size_t i = 1; i < actions.size(); ++i)
                ASSERT_LT(static_cast<int>(actions[i - 1].destination), static_cast<int>(actions[i].destination));
        }
        (void)displayNames(app.platforms);
    });
}

// Encodes one of several payloads: a valid one, reversed times, a string time, wrong shapes,
// truncated or empty text, 64-bit extremes and 1e300. In 60% of cases it then damages the encoding
// with padding, characters from the other base64 alphabet, whitespace or a percent sign.
std::string randomPayload(Rng& rng) {
    static const std::vector<std::string> jsons = {
        R"({"iat":1000,"exp":61000})", R"({"iat":1,"exp":0})", R"({"iat":"1","exp":2})", R"([])", "{", "",
        R"({"iat":-9223372036854775808,"exp":9223372036854775807})", R"({"iat":1e300,"exp":2})",
    };
    std::string p = QuorinToken::base64URL(rng.pick(jsons));
    if (rng.chance(60)) p = mutate(rng, p, {"=", "-", "_", "+", "/", "A", " ", "\n", "==", "%"});
    return p;
}

// Joins 0 to 7 pieces: digit runs of nine and ten digits, leading zeros, single and doubled
// separators, signs, letters, ASCII and non-ASCII spaces, and a non-ASCII digit.
std::string randomVersion(Rng& rng) {
    static const std::vector<std::string> pieces = {"0", "1", "9", "01", "123456789", "1234567890", ".", "..", " ",
                                                    "\n", "a", "-", "+", "\xC2\xA0", "\xD9\xA1"};
    return randomText(rng, pieces, 7);
}

// A few fixed seeds, each its own test; VORNABEL_FUZZ_SEED runs that seed alone.
std::vector<std::uint64_t> fuzzSeeds() {
    // A value of 0 means "not given", so an unset, empty or non-numeric variable, or a seed of 0
    // itself, selects the fixed list.
    if (const std::uint64_t seed = envNumber("VORNABEL_FUZZ_SEED", 0)) return {seed};
    return {0x5EEDF00DULL, 1234567891ULL, 7ULL, 0xC0FFEEULL, 20260101ULL};
}

class ServiceInputFuzz : public testing::TestWithParam<std::uint64_t> {};

TEST_P(ServiceInputFuzz, LinksDocumentsPayloadsAndVersions) {
    // Runs 5000 inputs of each kind unless the variable overrides it.
    const std::uint64_t iterations = envNumber("VORNABEL_FUZZ_ITERATIONS", 5000);
    const std::uint64_t seed = GetParam();
    // reach is global, and the tests of earlier seeds left their counts in it.
    reach = {};
    std::printf("fuzz: %llu iterations per kind, seed %llu\n", static_cast<unsigned long long>(iterations),
                static_cast<unsigned long long>(seed));
    Rng rng(seed);
    // Lives for the whole test, so early returns also stop and join its thread.
    Watchdog watchdog;

    for (std::uint64_t i = 0; i < iterations; ++i) {
        // In 85% of cases this mutates a seed link; otherwise it joins up to 24 random pieces with
        // no seed structure.
        const std::string link = rng.chance(85) ? mutate(rng, rng.pick(kLinkSeeds), kLinkPieces)
                                                : randomText(rng, kLinkPieces, 24);
        watchdog.enter(link);
        checkLink(rng, link);
        // Stops at the first failed input, so the last announced input is the failing one.
        if (testing::Test::HasFatalFailure()) return;
    }

    for (std::uint64_t i = 0; i < iterations; ++i) {
        std::string text;
        // Draws from three sources: damaged text that usually fails to parse, valid JSON with
        // damaged shapes, and random trees.
        switch (rng.below(3)) {
            case 0: text = mutate(rng, rng.pick(kJsonSeeds), kJsonPieces); break;
            case 1: {
                json::Json doc = json::parseDocument(rng.pick(kJsonSeeds));
                // Applies 1 to 3 mutations; for example, a draw of 2 runs k = 2, 1, 0.
                for (int k = static_cast<int>(rng.below(3)); k >= 0; --k) mutateTree(rng, doc);
                text = json::dumpCompact(doc);
                break;
            }
            default: text = json::dumpCompact(randomValue(rng, 0)); break;
        }
        watchdog.enter(text);
        checkDocument(rng, text);
        if (testing::Test::HasFatalFailure()) return;
    }

    for (std::uint64_t i = 0; i < iterations; ++i) {
        // Only the payload varies; kid, signature and expiry stay fixed.
        const AccountAssertion a{"k", randomPayload(rng), "s", 0};
        watchdog.enter(a.payload);
        if (const auto t = a.times()) {
            ASSERT_GT(t->count(), 0) << a.payload;
            ++reach.lifetimes;
        }

        const std::string running = randomVersion(rng);
        const std::string bound = randomVersion(rng);
        watchdog.enter(running + " | " + bound);
        const auto r = VersionNumber::parse(running);
        const auto b = VersionNumber::parse(bound);
        if (r) {
            // No parsed part may exceed nine digits.
            for (auto part : *r) ASSERT_LE(part, 999999999);
        }
        if (r && b) {
            // When both texts parse, the flags must match a plain comparison of the parts:
            // prerelease when running is greater, deprecated when it is smaller.
            ASSERT_EQ(VersionNumber::isPrerelease(running, std::string_view(bound)), *r > *b) << running << " " << bound;
            ASSERT_EQ(VersionNumber::isDeprecated(running, std::string_view(bound)), *r < *b) << running << " " << bound;
        }
    }

    std::printf("fuzz: links read %llu, tickets %llu, documents parsed %llu, values decoded %llu, lifetimes %llu\n",
                static_cast<unsigned long long>(reach.links), static_cast<unsigned long long>(reach.tickets),
                static_cast<unsigned long long>(reach.documents), static_cast<unsigned long long>(reach.decoded),
                static_cast<unsigned long long>(reach.lifetimes));
    // Short runs may reach too little to judge, so these floors apply only from 1000 iterations
    // on. With 5000 iterations, more than 500 links and 500 documents, more than 250 decoded
    // values, and at least one ticket and one lifetime are required.
    if (iterations >= 1000) {
        EXPECT_GT(reach.links, iterations / 10);
        EXPECT_GT(reach.tickets, 0u);
        EXPECT_GT(reach.documents, iterations / 10);
        EXPECT_GT(reach.decoded, iterations / 20);
        EXPECT_GT(reach.lifetimes, 0u);
    }

    // Nesting far past the limit is refused, not recursed into.
    for (std::size_t depth : {65u, 1000u, 100000u}) {
        const std::string deep = std::string(depth, '[') + std::string(depth, ']');
        // Announced before each parse so the watchdog can name the stage if the parser stalls.
        watchdog.enter("deep array");
        EXPECT_THROW((void)json::parseDocument(deep), json::JsonError);
        std::string objects;
        // Nests depth objects, each holding the next under "account", and ends with 1 and depth
        // closing braces.
        for (std::size_t k = 0; k < depth; ++k) objects += R"({"account":)";
        objects += "1" + std::string(depth, '}');
        EXPECT_THROW((void)json::parseDocument(objects), json::JsonError);
    }
}

// Names each case "seed" plus the seed in decimal, for example seed7, which is the value
// VORNABEL_FUZZ_SEED takes to rerun just that case.
INSTANTIATE_TEST_SUITE_P(Seeds, ServiceInputFuzz, testing::ValuesIn(fuzzSeeds()),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
