// Tokens, assertion payloads, signatures and the stored account never reach a log
// line, whichever way a document is read, refused or reported.
#include <gtest/gtest.h>

#include <functional>

#include "QuorinCore/Service/AccountAssertion.hpp"
#include "QuorinCore/Service/AppleWebSignIn.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "support/core/LogCapture.hpp"

namespace {

using namespace quorin;
namespace json = quorin::json;

// Looks like a real credential, and is easy to find in any text.
const std::string kSecret = "SeCrEt-tok_3f9a0b7c1d2e4f5a6b7c8d9e0f1a2b3c";

TEST(CredentialLogging, NoLineEverCarriesTheToken) {
    ASSERT_EQ(kSecret.size(), 43u);
    vornabel::test::LogCapture capture;
    QuorinLogger::resetForTesting();
    static const QuorinLogger log("account");

    // Every failure is reported the way callers report them: a message and the error.
    auto attempt = [&](const char* what, const std::function<void()>& body) {
        try {
            body();
        } catch (const std::exception& e) {
            log.error(std::string(what) + " failed", e);
        }
    };

    const StoredAccount account{"acc-1", kSecret, "001." + kSecret, kSecret + "@mail.example", kSecret};
    const std::string accountJson = json::dumpCompact(account.toJson());
    attempt("stored account", [&] { (void)StoredAccount::fromJson(json::parseDocument(accountJson)); });
    attempt("stored account without name", [&] {
        json::Json j = account.toJson();
        j.erase("name");
        (void)StoredAccount::fromJson(j);
    });
    attempt("stored account cut short", [&] {
        (void)StoredAccount::fromJson(json::parseDocument(accountJson.substr(0, accountJson.size() / 2)));
    });
    attempt("stored account with junk", [&] { (void)json::parseDocument(accountJson + kSecret); });
    attempt("stored account token as a number", [&] {
        (void)StoredAccount::fromJson(json::parseDocument(R"({"accountID":"a","token":)" + std::string("1") +
                                                          R"(,"appleUserID":")" + kSecret + R"(","email":"","name":""})"));
    });

    // The one path that logs while decoding: an unknown session state.
    attempt("check-in", [&] {
        (void)CheckInResponse::fromJson(json::parseDocument(R"({"session":")" + kSecret + R"("})"));
    });
    attempt("check-in with a bad account", [&] {
        (void)CheckInResponse::fromJson(json::parseDocument(R"({"session":")" + kSecret +
                                                            R"(","account":{"accountID":")" + kSecret + R"("}})"));
    });
    attempt("check-in with a mistyped status", [&] {
        (void)CheckInResponse::fromJson(json::parseDocument(R"({"service":")" + kSecret + R"(","isAppReview":")" +
                                                            kSecret + R"("})"));
    });

    const std::string payload = QuorinToken::base64URL(R"({"iat":1,"exp":2,"sub":")" + kSecret + R"("})");
    const AccountAssertion assertion{"kid-1", payload + kSecret, kSecret, 1500};
    (void)assertion.times();
    (void)assertion.authorizationValue();
    attempt("assertion", [&] { (void)AccountAssertion::fromJson(assertion.toJson()); });
    attempt("assertion with text expiry", [&] {
        json::Json j = assertion.toJson();
        j["expiresAt"] = kSecret;
        (void)AccountAssertion::fromJson(j);
    });

    const std::string link = "com.zelto.vornabel.auth://callback?state=" + kSecret + "&ticket=" + kSecret;
    attempt("callback", [&] { (void)AppleWebSignIn::parseCallback(*Url::parse(link), "com.zelto.vornabel.auth", kSecret); });
    attempt("callback with a foreign state",
            [&] { (void)AppleWebSignIn::parseCallback(*Url::parse(link), "com.zelto.vornabel.auth", "other"); });
    attempt("authorization", [&] {
        AppleWebSignIn::validateAuthorizationURL(
            *Url::parse("https://appleid.apple.com/auth/authorize?state=" + kSecret + "&nonce=" + kSecret), "x", "y");
    });

    const auto lines = capture.lines();
    // The failures above were logged, so the test did reach the logger.
    EXPECT_GE(lines.size(), 8u);
    for (const auto& line : lines) EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    EXPECT_EQ(QuorinLogger::recentText(QuorinLogger::capacity).find(kSecret), std::string::npos);
    // Nor any part of it long enough to matter.
    for (const auto& line : lines) EXPECT_EQ(line.text.find(kSecret.substr(0, 12)), std::string::npos) << line.text;
}

}  // namespace
