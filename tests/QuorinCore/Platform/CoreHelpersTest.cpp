/*
 * Checks small shared helpers: conversion from Unix time to reference-date seconds and its ISO
 * text, the manual clock, UUID parsing, formatting and generation, bounded random draws, the JSON
 * readers and writers with their type, range and depth checks, and Unicode text measures. Scripted
 * and sequential sources make the random and UUID results fixed, so exact values can be asserted.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <unordered_set>
#include <utility>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Platform/RandomSource.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/TextSupport.hpp"
#include "QuorinCore/Values/Uuid.hpp"

namespace json = quorin::json;

TEST(ReferenceDate, ConvertsAndFormats) {
    // dateFromUnix subtracts 978307200, so that Unix time is date 0.
    EXPECT_DOUBLE_EQ(quorin::dateFromUnix(978307200.0), 0.0);
    EXPECT_EQ(quorin::isoInternetText(0), "2001-01-01T00:00:00Z");
    // isoInternetText floors to the whole second: a .9 fraction is dropped, and -1.5 shows two
    // seconds before date 0.
    EXPECT_EQ(quorin::isoInternetText(quorin::dateFromUnix(1772352309.9)), "2026-03-01T08:05:09Z");
    EXPECT_EQ(quorin::isoInternetText(-1.5), "2000-12-31T23:59:58Z");
    // Dates a time_t cannot hold (or no calendar can name) keep the text's form.
    const std::pair<double, const char*> edges[] = {
        {1e300, "9999-12-31T23:59:59Z"},
        {-1e300, "0001-01-01T00:00:00Z"},
        {std::numeric_limits<double>::infinity(), "9999-12-31T23:59:59Z"},
        {-std::numeric_limits<double>::infinity(), "0001-01-01T00:00:00Z"},
        {std::numeric_limits<double>::quiet_NaN(), "0001-01-01T00:00:00Z"},
        {quorin::dateFromUnix(253402300799.5), "9999-12-31T23:59:59Z"},
        {quorin::dateFromUnix(-62135596800.0), "0001-01-01T00:00:00Z"},
    };
    // Out-of-range, infinite and NaN dates clamp to the first or last second of years 1 through
    // 9999, with NaN taking the lower bound.
    for (const auto& [date, text] : edges) EXPECT_EQ(quorin::isoInternetText(date), text) << date;
    // utcFields gives no value one second past the last second that can be formatted.
    EXPECT_FALSE(quorin::utcFields(quorin::dateFromUnix(253402300800.0)).has_value());
    // ManualClock starts at the given time and advance adds to it: 10 + 2.5 = 12.5.
    quorin::ManualClock clock(10);
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(clock.now(), 12.5);
}

TEST(Uuid, ParsesEitherCaseAndWritesUpperCase) {
    // Parsing accepts either hex case and output is upper case, so both spellings compare equal;
    // missing hyphens, a short string, braces, a non-hex digit and a wrong separator are refused.
    const auto u = quorin::Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(quorin::Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), u);
    for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
                            "G621E1F8-C36C-495A-93FC-0C247A3E6E5F", "E621E1F8-C36C-495A-93FC_0C247A3E6E5F"})
        EXPECT_FALSE(quorin::Uuid::parse(bad)) << bad;
}

TEST(Uuid, RandomIdsAreVersionFourAndDistinct) {
    std::unordered_set<quorin::Uuid> seen;
    for (int i = 0; i < 200; ++i) {
        const auto u = quorin::Uuid::random();
        // Character 14 holds the version digit and character 19 the variant, which must be 8, 9, A
        // or B; all 200 draws must differ.
        EXPECT_EQ(u.uuidString()[14], '4');
        EXPECT_NE(std::string("89AB").find(u.uuidString()[19]), std::string::npos);
        EXPECT_TRUE(seen.insert(u).second);
    }
    quorin::SequentialUuidSource seq;
    // The sequential source counts up from 1 in the last field while keeping the version 4 and
    // variant bits.
    EXPECT_EQ(seq.make().uuidString(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(seq.make().uuidString(), "00000000-0000-4000-8000-000000000002");
}

TEST(RandomSource, BoundedDrawsStayInRange) {
    // 0 is rejected by the multiply-high draw (its low half falls in the biased zone).
    quorin::ScriptedRandomSource scripted({0, UINT64_MAX, (1ULL << 63) + 1});
    // nextBounded(n) takes the high 64 bits of draw × n: UINT64_MAX × 10 gives 9, and (2^63 + 1) ×
    // 10 gives 5.
    EXPECT_EQ(scripted.nextBounded(10), 9u);
    EXPECT_EQ(scripted.nextBounded(10), 5u);
    // drawn() counts all three raw values consumed, including the rejected 0.
    EXPECT_EQ(scripted.drawn(), 3u);
    // Past the script the source keeps going, so repeated rejections cannot hang a test.
    quorin::ScriptedRandomSource empty;
    for (int i = 0; i < 100; ++i) EXPECT_LT(empty.nextBounded(3), 3u);
    quorin::ScriptedRandomSource ends({0, UINT64_MAX});
    // unitDouble maps 0 to 0.0 and UINT64_MAX to a value still below 1.
    EXPECT_DOUBLE_EQ(ends.unitDouble(), 0.0);
    EXPECT_LT(ends.unitDouble(), 1.0);
    auto& sys = quorin::SystemRandomSource::shared();
    std::set<std::int64_t> values;
    for (int i = 0; i < 500; ++i) {
        const auto v = sys.intInClosedRange(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 2);
        values.insert(v);
    }
    // 500 draws from the system source in [-2, 2] are expected to hit all five values.
    EXPECT_EQ(values.size(), 5u);
}

TEST(JsonSupport, RejectsDeepNestingAndNonFiniteNumbers) {
    // Nesting of 64 levels is accepted and 65 refused, as is far deeper input; a number
    // overflowing a double, truncated text and NaN are errors too.
    EXPECT_NO_THROW((void)json::parseDocument(std::string(64, '[') + std::string(64, ']')));
    EXPECT_THROW((void)json::parseDocument(std::string(65, '[') + std::string(65, ']')), json::JsonError);
    EXPECT_THROW((void)json::parseDocument(std::string(100000, '[') + std::string(100000, ']')), json::JsonError);
    EXPECT_THROW((void)json::parseDocument("{\"a\":1e400}"), json::JsonError);
    EXPECT_THROW((void)json::parseDocument("{\"a\":"), json::JsonError);
    EXPECT_THROW((void)json::parseDocument("NaN"), json::JsonError);
}

TEST(JsonSupport, IntegerReadersCheckTypeAndRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;  // nullopt: refused
    };
    const std::vector<Case> cases = {
        {"5", 5},
        {"-5", -5},
        {"5.0", 5},
        {"5.5", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", INT64_MIN},
        {"-9223372036854775809", std::nullopt},
        {"1e19", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
    };
    // optInt64 accepts integral numbers within int64 range, including 5.0, and throws for
    // fractions, out-of-range values, strings and booleans.
    for (const auto& c : cases) {
        const auto doc = json::parseDocument(std::string("{\"n\":") + c.text + "}");
        if (c.value) {
            EXPECT_EQ(json::optInt64(doc, "n"), c.value) << c.text;
        } else {
            EXPECT_THROW((void)json::optInt64(doc, "n"), json::JsonError) << c.text;
        }
    }
    const auto doc = json::parseDocument(R"({"a":null,"b":"x","f":1,"t":true})");
    // null and a missing key both give no value from optInt64, but reqInt64 throws on null;
    // optBool refuses the number 1, and asUInt64 refuses a negative number.
    EXPECT_FALSE(json::optInt64(doc, "a"));
    EXPECT_FALSE(json::optInt64(doc, "missing"));
    EXPECT_THROW((void)json::reqInt64(doc, "a"), json::JsonError);
    EXPECT_THROW((void)json::optBool(doc, "f"), json::JsonError);  // flags must be booleans
    EXPECT_EQ(json::optBool(doc, "t"), true);
    EXPECT_EQ(json::reqString(doc, "b"), "x");
    EXPECT_THROW((void)json::asUInt64(json::parseDocument("-1")), json::JsonError);
}

TEST(JsonSupport, WritersRefuseNonFiniteNumbers) {
    // finite() returns finite numbers unchanged and throws JsonEncodeError otherwise.
    EXPECT_THROW((void)json::finite(std::nan("")), json::JsonEncodeError);
    EXPECT_THROW((void)json::finite(INFINITY), json::JsonEncodeError);
    EXPECT_DOUBLE_EQ(json::finite(1.5), 1.5);
    json::Json j = {{"b", 1}, {"a", "x"}};
    // dumpCompact writes keys in sorted order with no spaces.
    EXPECT_EQ(json::dumpCompact(j), R"({"a":"x","b":1})");
}

TEST(TextSupport, CountsUserPerceivedCharacters) {
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // regional indicators D E
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string eAcute = "e\xCC\x81";
    EXPECT_EQ(quorin::graphemeCount(""), 0u);
    EXPECT_EQ(quorin::graphemeCount("abc"), 3u);
    // graphemeCount counts user-perceived characters, so the flag, the joined family sequence and
    // e with a combining accent count one each; graphemePrefix cuts at those cluster boundaries.
    EXPECT_EQ(quorin::graphemeCount(flag + family + eAcute), 3u);
    EXPECT_EQ(quorin::graphemePrefix(flag + family + eAcute + "x", 2), flag + family);
    // utf16Length counts UTF-16 code units, not characters.
    EXPECT_EQ(quorin::utf16Length(flag), 4u);
    EXPECT_EQ(quorin::utf16Length(eAcute), 2u);
    EXPECT_TRUE(quorin::isValidUtf8(family));
    // A lone lead byte is not valid UTF-8.
    EXPECT_FALSE(quorin::isValidUtf8("\xC3"));
    EXPECT_EQ(quorin::escapeControlCharacters("a\r\n\x7F"), "a\\r\\n\\u{7F}");
}
