/*
 * Checks the JSON decoding of the service models. CheckInResponse reads session, account and
 * status keys from one flat object. An unrecognised session text is the only fault it tolerates:
 * it reads as none and logs one warning, while missing, null or mistyped required keys throw
 * JsonError. The other models require every key with its type, ignore extra keys and round-trip
 * through toJson. A log capture around each decode counts warnings and confirms nothing else is
 * logged.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Service/Models.hpp"
#include "support/core/LogCapture.hpp"

namespace {

using quorin::AccountSummary;
using quorin::AppleWebSignInResult;
using quorin::CheckInResponse;
using quorin::DeviceDescription;
using quorin::QuorinLogger;
using quorin::ServiceStatus;
using quorin::StoredAccount;
using vornabel::test::LogCapture;
namespace json = quorin::json;
using Session = CheckInResponse::Session;

// Fixed wording of the one warning CheckInResponse logs; it is found by substring because the
// logged line also carries a file-and-function prefix.
const char* kWarning = "A session state this version does not recognise was read as none";

// Counts the captured lines that hold the warning, and requires each one to be at warning level in
// the quorin.transport category.
std::size_t warnings(const LogCapture& capture) {
    std::size_t n = 0;
    for (const auto& line : capture.lines()) {
        if (line.text.find(kWarning) == std::string::npos) continue;
        EXPECT_EQ(line.level, QuorinLogger::Level::warning);
        EXPECT_EQ(line.category, "quorin.transport");
        ++n;
    }
    return n;
}

// One table row: whether the document decodes, the session expected when it does, and how many
// warnings it must log either way.
struct CheckInCase {
    const char* name;
    const char* document;
    bool decodes;
    Session session;
    std::size_t warnings;
};

// The rows expose the decoding order. A mistyped status key throws before the unknown session is
// noticed, so no warning is logged. An unknown session is warned about before the account is read,
// so an account without an id still leaves one warning behind the throw. Unknown, empty or
// differently cased session texts all become none.
TEST(CheckInResponse, DecodesTheFlatAnswerAndToleratesOnlyAnUnknownSession) {
    const CheckInCase cases[] = {
        {"only a valid session", R"({"session":"valid"})", true, Session::valid, 0},
        {"expired with status keys", R"({"session":"expired","isAppReview":true})", true, Session::expired, 0},
        {"revoked", R"({"session":"revoked"})", true, Session::revoked, 0},
        {"none", R"({"session":"none"})", true, Session::none, 0},
        {"capital V", R"({"session":"Valid"})", true, Session::none, 1},
        {"unknown text", R"({"session":"suspended"})", true, Session::none, 1},
        {"empty text", R"({"session":""})", true, Session::none, 1},
        {"session missing", R"({"isAppReview":false})", false, Session::none, 0},
        {"session null", R"({"session":null})", false, Session::none, 0},
        {"session a number", R"({"session":1})", false, Session::none, 0},
        {"status key mistyped before an unknown session", R"({"session":"weird","diagnosticsEnabled":"no"})", false,
         Session::none, 0},
        {"unknown session then an account without id",
         R"({"session":"weird","account":{"email":"a@b.c","name":"A"}})", false, Session::none, 1},
        {"account an empty object", R"({"session":"valid","account":{}})", false, Session::none, 0},
        {"account a string", R"({"session":"valid","account":"acc"})", false, Session::none, 0},
        {"not an object", R"(["session","valid"])", false, Session::none, 0},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row keeps warnings from one row out of the next row's count.
        LogCapture capture;
        const json::Json doc = json::parseDocument(c.document);
        if (c.decodes) {
            const auto r = CheckInResponse::fromJson(doc);
            EXPECT_EQ(r.session, c.session) << c.name;
        } else {
            EXPECT_THROW((void)CheckInResponse::fromJson(doc), json::JsonError) << c.name;
        }
        EXPECT_EQ(warnings(capture), c.warnings) << c.name;
        // When the total number of lines equals the warning count, the warning is the only thing
        // logged.
        EXPECT_EQ(capture.lines().size(), c.warnings) << c.name;
    }
}

// Status keys sit beside session in the same object, not nested. When they are absent they take
// ServiceStatus defaults, and diagnosticsEnabled comes out true even though the document leaves it
// out.
TEST(CheckInResponse, StatusDefaultsAndAccountComeFromTheSameObject) {
    LogCapture capture;
    const auto plain = CheckInResponse::fromJson(json::parseDocument(R"({"session":"valid"})"));
    EXPECT_EQ(plain, (CheckInResponse{ServiceStatus{}, Session::valid, std::nullopt}));

    const auto full = CheckInResponse::fromJson(json::parseDocument(
        R"({"session":"valid","account":{"accountID":"acc-1","email":"","name":"Ann","extra":1},
            "productionVersion":"1.4","accountConfigured":true})"));
    // Extra keys inside the account are ignored, and an empty email is kept as written.
    EXPECT_EQ(full.account, (AccountSummary{"acc-1", "", "Ann"}));
    EXPECT_EQ(full.status.productionVersion, "1.4");
    EXPECT_TRUE(full.status.accountConfigured);
    EXPECT_TRUE(full.status.diagnosticsEnabled);

    // An account given as null reads as no account, whereas an empty object throws.
    const auto nullAccount = CheckInResponse::fromJson(json::parseDocument(R"({"session":"none","account":null})"));
    EXPECT_EQ(nullAccount.account, std::nullopt);
    EXPECT_TRUE(capture.lines().empty());
}

// The warning must start with a "[Models.cpp:" prefix and name init(from:), yet must never repeat
// the unrecognised session text.
TEST(CheckInResponse, WarningNamesTheFileAndLeavesTheTextOut) {
    LogCapture capture;
    (void)CheckInResponse::fromJson(json::parseDocument(R"({"session":"secret-session-text-42"})"));
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("[Models.cpp:", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("] init(from:) \xE2\x86\x92 " + std::string(kWarning)), std::string::npos);
    EXPECT_EQ(lines[0].text.find("secret-session-text-42"), std::string::npos);
}

// Decoded on its own, a session must be a known text in exact case; reading an unknown one as none
// happens only inside CheckInResponse.
TEST(CheckInSession, OnItsOwnCodesAsTheBareRawText) {
    EXPECT_EQ(json::dumpCompact(quorin::toJson(Session::expired)), "\"expired\"");
    EXPECT_EQ(quorin::checkInSessionFromJson(json::Json("revoked")), Session::revoked);
    EXPECT_THROW((void)quorin::checkInSessionFromJson(json::Json("Valid")), json::JsonError);
    EXPECT_THROW((void)quorin::checkInSessionFromJson(json::Json(true)), json::JsonError);
    EXPECT_EQ(quorin::checkInSession("valid"), Session::valid);
    EXPECT_EQ(quorin::checkInSession("VALID"), std::nullopt);
}

// Empty strings are valid values, while a missing, null or wrongly typed key throws. toJson writes
// exactly three keys.
TEST(AccountSummary, RequiresThreeStringsAndKeepsEmptyOnes) {
    EXPECT_EQ(AccountSummary::fromJson(json::parseDocument(R"({"accountID":"a","email":"","name":""})")),
              (AccountSummary{"a", "", ""}));
    for (const char* bad : {R"({"accountID":"a","email":"e"})", R"({"accountID":"a","email":"e","name":null})",
                            R"({"accountID":1,"email":"e","name":"n"})", R"({"accountID":"a","email":["e"],"name":"n"})"})
        EXPECT_THROW((void)AccountSummary::fromJson(json::parseDocument(bad)), json::JsonError) << bad;
    const AccountSummary a{"acc", "e@x", " Name "};
    EXPECT_EQ(AccountSummary::fromJson(a.toJson()), a);
    EXPECT_EQ(a.toJson().size(), 3u);
}

// The account must be a full AccountSummary: null or an empty object throws, and so does a missing
// appleUserID or a missing account.
TEST(AppleWebSignInResult, RequiresAccountAndAppleUserID) {
    const auto r = AppleWebSignInResult::fromJson(
        json::parseDocument(R"({"account":{"accountID":"a","email":"e","name":"n"},"appleUserID":"001.abc"})"));
    EXPECT_EQ(r, (AppleWebSignInResult{{"a", "e", "n"}, "001.abc"}));
    for (const char* bad : {R"({"account":{"accountID":"a","email":"e","name":"n"}})",
                            R"({"account":null,"appleUserID":"x"})", R"({"account":{},"appleUserID":"x"})",
                            R"({"appleUserID":"x"})"})
        EXPECT_THROW((void)AppleWebSignInResult::fromJson(json::parseDocument(bad)), json::JsonError) << bad;
}

// shortID keeps the first eight user-perceived characters, not bytes or code points, and shorter
// IDs, empty included, come back whole. In the last row the leading pair and the accented letter
// count as one each, so eight characters leave room for six digits.
TEST(DeviceDescription, ShortIdCountsUserPerceivedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGH"},
        {"abc", "abc"},
        {"12345678", "12345678"},
        {"", ""},
        // Flags and an accented letter are one character each.
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" "e\xCC\x81" "234567890", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" "e\xCC\x81" "234567"},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ((DeviceDescription{id, "", "", ""}.shortID()), expected) << id;
}

// All four keys are required: a round trip keeps the value, and a document without its fourth key
// throws.
TEST(DeviceDescription, CodesItsFourKeys) {
    const DeviceDescription d{"dev", "Linux PC", "Debian 12", "de_CH"};
    EXPECT_EQ(DeviceDescription::fromJson(json::parseDocument(json::dumpCompact(d.toJson()))), d);
    EXPECT_THROW((void)DeviceDescription::fromJson(json::parseDocument(R"({"id":"x","model":"m","osVersion":"o"})")),
                 json::JsonError);
}

// An extra key is ignored on reading, and removing any one of the five keys throws.
TEST(StoredAccount, RoundTripsIgnoresExtraKeysAndKnowsItsToken) {
    const StoredAccount a{"acc", "tok", "001.apple", "e@x", "Ann"};
    EXPECT_EQ(StoredAccount::fromJson(json::parseDocument(json::dumpCompact(a.toJson()))), a);
    json::Json extra = a.toJson();
    extra["savedBy"] = "older build";
    EXPECT_EQ(StoredAccount::fromJson(extra), a);
    for (const char* key : {"accountID", "token", "appleUserID", "email", "name"}) {
        json::Json missing = a.toJson();
        missing.erase(key);
        EXPECT_THROW((void)StoredAccount::fromJson(missing), json::JsonError) << key;
    }
    // hasSessionToken only tests for an empty token, so a single space counts as a token.
    EXPECT_FALSE((StoredAccount{"a", "", "u", "e", "n"}.hasSessionToken()));
    EXPECT_TRUE((StoredAccount{"a", " ", "u", "e", "n"}.hasSessionToken()));
    EXPECT_NE(a, (StoredAccount{"acc", "tok2", "001.apple", "e@x", "Ann"}));
}

}  // namespace
