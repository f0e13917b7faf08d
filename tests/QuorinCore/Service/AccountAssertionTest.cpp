#include <gtest/gtest.h>

#include "QuorinCore/Service/AccountAssertion.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"

namespace {

using quorin::AccountAssertion;
using quorin::DiagnosticReceipt;
using quorin::QuorinToken;
using std::chrono::milliseconds;
namespace json = quorin::json;

AccountAssertion withPayload(std::string payload) { return AccountAssertion{"k1", std::move(payload), "sig", 0}; }

std::string url64(std::string_view jsonText) { return QuorinToken::base64URL(jsonText); }

// A JSON object of exactly `bytes` bytes holding iat 1000 and exp 61000.
std::string paddedTimes(std::size_t bytes) {
    std::string head = R"({"iat":1000,"exp":61000,"pad":")";
    std::string tail = "\"}";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST(AccountAssertionTimes, ReadsTheLifetimeFromThePayload) {
    struct Case {
        const char* name;
        std::string payload;
        std::optional<milliseconds> expected;
    };
    const std::string minute = R"({"iat":1000,"exp":61000})";
    const std::string standard = QuorinToken::base64(R"({"iat":1000,"exp":61000,"sub":"??>>"})");
    ASSERT_NE(standard.find_first_of("+/="), std::string::npos);
    const Case cases[] = {
        {"one minute", url64(minute), milliseconds(60000)},
        {"standard base64 with padding", standard, milliseconds(60000)},
        {"url form of the same", url64(R"({"iat":1000,"exp":61000,"sub":"??>>"})"), milliseconds(60000)},
        {"integral floats", url64(R"({"iat":1000.0,"exp":6.1e4})"), milliseconds(60000)},
        {"negative instants", url64(R"({"iat":-5000,"exp":-2000})"), milliseconds(3000)},
        {"extra keys", url64(R"({"iat":0,"exp":1,"kid":"x","nested":{"a":[1]}})"), milliseconds(1)},
        {"equal", url64(R"({"iat":1000,"exp":1000})"), std::nullopt},
        {"exp below iat", url64(R"({"iat":2000,"exp":1000})"), std::nullopt},
        {"iat missing", url64(R"({"exp":1000})"), std::nullopt},
        {"exp missing", url64(R"({"iat":1000})"), std::nullopt},
        {"iat a string", url64(R"({"iat":"1000","exp":61000})"), std::nullopt},
        {"exp null", url64(R"({"iat":1000,"exp":null})"), std::nullopt},
        {"fraction", url64(R"({"iat":1000.5,"exp":61000})"), std::nullopt},
        {"out of range", url64(R"({"iat":0,"exp":9223372036854775808})"), std::nullopt},
        {"difference overflows", url64(R"({"iat":-9223372036854775807,"exp":9223372036854775807})"), std::nullopt},
        {"not an object", url64(R"([1000,61000])"), std::nullopt},
        {"not JSON", url64("iat=1000;exp=61000"), std::nullopt},
        {"empty payload", "", std::nullopt},
        {"length leaving remainder one", url64(minute) + "A", std::nullopt},
        {"white space inside", url64(minute).insert(4, " "), std::nullopt},
        {"line break inside", url64(minute).insert(4, "\n"), std::nullopt},
        {"padding in the middle", "ab==" + url64(minute), std::nullopt},
        {"character outside the alphabet", "*" + url64(minute).substr(1), std::nullopt},
        {"deeply nested", url64(std::string(200, '[') + std::string(200, ']')), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(withPayload(c.payload).times(), c.expected) << c.name;
}

TEST(AccountAssertionTimes, ReadsPayloadsUpTo4095BytesOnly) {
    const std::string longest = url64(paddedTimes(3071));
    const std::string tooLong = url64(paddedTimes(3072));
    ASSERT_EQ(longest.size(), 4095u);
    ASSERT_EQ(tooLong.size(), 4096u);
    EXPECT_EQ(withPayload(longest).times(), milliseconds(60000));
    EXPECT_EQ(withPayload(tooLong).times(), std::nullopt);
}

TEST(AccountAssertion, ExpirationDateAndAuthorizationValue) {
    const AccountAssertion a{"k1", "p", "s", 1500};
    EXPECT_DOUBLE_EQ(quorin::unixFromDate(a.expirationDate()), 1.5);
    EXPECT_EQ(a.authorizationValue(), "QuorinAssertion k1.p.s");
    EXPECT_EQ((AccountAssertion{"", "", "", 0}.authorizationValue()), "QuorinAssertion ..");
    EXPECT_DOUBLE_EQ(quorin::unixFromDate(AccountAssertion{"", "", "", -250}.expirationDate()), -0.25);
}

TEST(AccountAssertion, CodingRequiresEveryKeyWithItsType) {
    const AccountAssertion a{"kid-1", "cGF5bG9hZA", "c2ln", 1767225600123};
    EXPECT_EQ(AccountAssertion::fromJson(json::parseDocument(json::dumpCompact(a.toJson()))), a);
    const char* bad[] = {
        R"({"kid":"k","payload":"p","signature":"s","expiresAt":"1500"})",
        R"({"kid":"k","payload":"p","signature":"s"})",
        R"({"kid":"k","payload":"p","signature":"s","expiresAt":null})",
        R"({"kid":"k","payload":"p","signature":"s","expiresAt":1500.5})",
        R"({"kid":"k","payload":"p","signature":"s","expiresAt":9223372036854775808})",
        R"({"kid":"k","payload":"p","expiresAt":1500})",
        R"({"kid":1,"payload":"p","signature":"s","expiresAt":1500})",
    };
    for (const char* text : bad)
        EXPECT_THROW((void)AccountAssertion::fromJson(json::parseDocument(text)), json::JsonError) << text;
    EXPECT_EQ(AccountAssertion::fromJson(json::parseDocument(
                  R"({"kid":"","payload":"","signature":"","expiresAt":-1,"other":true})")),
              (AccountAssertion{"", "", "", -1}));
}

TEST(DiagnosticReceipt, KeepsTextsAsWritten) {
    const auto r = DiagnosticReceipt::fromJson(json::parseDocument(R"({"id":"r1","reference":"VB-7","receivedAt":""})"));
    EXPECT_EQ(r, (DiagnosticReceipt{"r1", "VB-7", ""}));
    EXPECT_EQ(DiagnosticReceipt::fromJson(r.toJson()), r);
    EXPECT_THROW((void)DiagnosticReceipt::fromJson(json::parseDocument(R"({"id":"r1","reference":"VB-7"})")),
                 json::JsonError);
    EXPECT_THROW((void)DiagnosticReceipt::fromJson(json::parseDocument(
                     R"({"id":"r1","reference":"VB-7","receivedAt":1700000000})")),
                 json::JsonError);
}

}  // namespace
