/*
 * Exercises the shared logger: the "[file:line] function → message" line form, the in-memory log
 * that keeps the last 500 non-debug entries, the optional sink that receives every line, and how
 * errors are described without their user text. The logger's state is process-wide, so each
 * fixture test starts from resetForTesting() and an empty sink, and the sink is cleared again on
 * tear-down. Tests read results either through the sink callback or through recentEntries() and
 * recentText(), which return the newest entries oldest first. The last tests cover durationText
 * and how the subsystem name is taken from the bundle identifier.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Logging/CoreError.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"

using quorin::QuorinLogger;
using Level = QuorinLogger::Level;

namespace {

class LoggerTest : public testing::Test {
protected:
    // Clearing the memory log and the sink before each test keeps counts such as the 500-entry
    // limit independent of earlier tests.
    void SetUp() override {
        QuorinLogger::resetForTesting();
        QuorinLogger::setSink({});
    }
    // Clearing the sink afterwards stops a lambda that captured this test's locals from being
    // called by later logging.
    void TearDown() override { QuorinLogger::setSink({}); }
    // The logger prefixes its category with "quorin.", so this one logs as "quorin.test".
    const QuorinLogger log{"test"};
};

// Returns the message body after the first arrow separator, for example "[a.cpp:1] f → hi" gives
// "hi".
std::string afterArrow(const std::string& line) {
    const std::string arrow = " \u2192 ";
    return line.substr(line.find(arrow) + arrow.size());
}

// An ordinary exception whose what() text must never appear in a log description.
struct PlainError : std::exception {
    const char* what() const noexcept override { return "secret user text"; }
};

// An error that supplies its own log text: error() appends safeDescription(), while the user text
// given to CoreError stays out of the line.
struct LoggableError : quorin::CoreError, quorin::SafeLoggable {
    LoggableError() : CoreError("user text") {}
    std::string typeName() const override { return "Test.LoggableError"; }
    std::string safeDescription() const override { return "LoggableError.safe"; }
};

}  // namespace

TEST_F(LoggerTest, LineHasFileLineFunctionArrowAndMessage) {
    // lineText keeps only the last path component of the file, joined to the line number inside
    // the brackets.
    EXPECT_EQ(QuorinLogger::lineText("Sources/App/VLRecords+Profile.cpp", 42, "delete(in:)", "gone"),
              "[VLRecords+Profile.cpp:42] delete(in:) \u2192 gone");
    EXPECT_EQ(log.category(), "quorin.test");

    log.info("hello");
    const auto entries = QuorinLogger::recentEntries(10);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].category, "quorin.test");
    EXPECT_EQ(entries[0].level, Level::info);
    // The call site is captured where info() is called; gtest runs a fixture test's body inside
    // TestBody, which is why that function name appears.
    EXPECT_EQ(entries[0].message.rfind("[QuorinLoggerTest.cpp:", 0), 0u) << entries[0].message;
    EXPECT_NE(entries[0].message.find("] TestBody \u2192 hello"), std::string::npos) << entries[0].message;
}

TEST_F(LoggerTest, FunctionNameIsTakenFromTheCompilerSignature) {
    EXPECT_EQ(QuorinLogger::functionName("void vornabel::FactTrainer::recordAnswer(int, double)"), "recordAnswer");
    EXPECT_EQ(QuorinLogger::functionName("std::vector<int> a::b<c::d>::run() const"), "run");
    EXPECT_EQ(QuorinLogger::functionName("int main(int, char**)"), "main");
}

TEST_F(LoggerTest, KeepsTheLastFiveHundredNonDebugEntries) {
    for (int i = 0; i < 501; ++i) log.info("line " + std::to_string(i));
    const auto entries = QuorinLogger::recentEntries(1000);
    ASSERT_EQ(entries.size(), 500u);
    EXPECT_EQ(afterArrow(entries.front().message), "line 1");
    EXPECT_EQ(afterArrow(entries.back().message), "line 500");
}

// Debug lines go only to the sink; the memory log holds the other levels.
TEST_F(LoggerTest, DebugLinesReachTheSinkButNotTheMemoryLog) {
    std::vector<Level> seen;
    QuorinLogger::setSink([&](Level l, const std::string& category, const std::string&) {
        EXPECT_EQ(category, "quorin.test");
        seen.push_back(l);
    });
    for (int i = 0; i < 10; ++i) log.debug("quiet");
    EXPECT_TRUE(QuorinLogger::recentEntries(100).empty());
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.front(), Level::debug);
}

// setSink replaces the previous callback, so "a" reaches only the first and "b" only the second;
// an empty function removes the sink, after which sink() tests false.
TEST_F(LoggerTest, SinkCanBeReplacedAndRemoved) {
    int first = 0, second = 0;
    QuorinLogger::setSink([&](Level, const std::string&, const std::string&) { ++first; });
    log.info("a");
    QuorinLogger::setSink([&](Level, const std::string&, const std::string&) { ++second; });
    log.info("b");
    QuorinLogger::setSink({});
    log.info("c");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(QuorinLogger::sink());
    EXPECT_EQ(QuorinLogger::recentEntries(10).size(), 3u);  // no sink: memory log still written
}

// The sink calls back into the logger's read functions; seenInside being 1 shows the entry is
// already stored when the sink runs, and the test returning at all shows those reads do not block
// inside the sink.
TEST_F(LoggerTest, SinkThatReadsTheMemoryLogDoesNotDeadlock) {
    std::size_t seenInside = 0;
    QuorinLogger::setSink([&](Level, const std::string&, const std::string&) {
        seenInside = QuorinLogger::recentEntries(5).size();
        (void)QuorinLogger::recentText(5);
        (void)QuorinLogger::sink();
    });
    log.warning("w");
    EXPECT_EQ(seenInside, 1u);
}

// error() with an error appends its log description after one space, and without one leaves the
// message as written; the status error's description carries its code.
TEST_F(LoggerTest, ErrorAppendsTheLogSafeDescription) {
    std::string line;
    QuorinLogger::setSink([&](Level, const std::string&, const std::string& l) { line = l; });
    log.error("Failed", LoggableError());
    EXPECT_EQ(afterArrow(line), "Failed LoggableError.safe");
    log.error("Plain failure");
    EXPECT_EQ(afterArrow(line), "Plain failure");
    log.error("Service", quorin::QuorinError::status(404));
    EXPECT_EQ(afterArrow(line), "Service QuorinError.status(404)");
}

TEST_F(LoggerTest, LogDescriptionShapes) {
    // A URL-domain error shows its type, domain and code, while another domain shows only "code
    // N".
    EXPECT_EQ(quorin::logDescription(quorin::DomainError("Foundation.URLError", "NSURLErrorDomain", -1009)),
              "Foundation.URLError (NSURLErrorDomain -1009)");
    EXPECT_EQ(quorin::logDescription(quorin::DomainError("My.Error", "com.example", 7)), "My.Error (code 7)");
    // Plain exceptions show their type but not what(); a system_error shows its code under the
    // POSIX domain (ENOENT is 2) and drops its message text.
    const std::string plain = quorin::logDescription(PlainError());
    EXPECT_NE(plain.find("PlainError"), std::string::npos);
    EXPECT_EQ(plain.find("secret"), std::string::npos);
    const std::string posix = quorin::logDescription(std::system_error(ENOENT, std::generic_category(), "user path"));
    EXPECT_NE(posix.find("(NSPOSIXErrorDomain 2)"), std::string::npos) << posix;
    EXPECT_EQ(posix.find("user path"), std::string::npos);
}

TEST_F(LoggerTest, RecentTextFormsOneLinePerEntry) {
    // An empty log, a zero count or a negative count all give empty results.
    EXPECT_EQ(QuorinLogger::recentText(5), "");
    log.info("one");
    log.notice("two");
    log.warning("three");
    EXPECT_EQ(QuorinLogger::recentText(0), "");
    EXPECT_EQ(QuorinLogger::recentText(-3), "");
    EXPECT_TRUE(QuorinLogger::recentEntries(-1).empty());
    // recentText(2) keeps the last two of three entries, so "one" is absent and the first line is
    // the notice.
    const std::string text = QuorinLogger::recentText(2);
    const auto nl = text.find('\n');
    ASSERT_NE(nl, std::string::npos);
    EXPECT_EQ(text.find('\n', nl + 1), std::string::npos);
    const std::string first = text.substr(0, nl);
    // 2026-03-01T08:05:09Z notice quorin.test [...] → two
    ASSERT_GE(first.size(), 21u);
    EXPECT_EQ(first[4], '-');
    EXPECT_EQ(first[10], 'T');
    EXPECT_EQ(first[19], 'Z');
    EXPECT_EQ(first.substr(20, 26), " notice quorin.test [Quori");
    EXPECT_EQ(afterArrow(text.substr(nl + 1)), "three");
}

TEST_F(LoggerTest, ControlCharactersStayOnOneLine) {
    log.info("a\nb\tc\x1b");
    const auto entries = QuorinLogger::recentEntries(1);
    EXPECT_EQ(afterArrow(entries[0].message), "a\\nb\\tc\\u{1B}");
}

// Level names parse only in the exact form text() writes: capitalised "Info" fails, and "fault" is
// no level.
TEST_F(LoggerTest, LevelTextRoundTrips) {
    for (auto l : {Level::debug, Level::info, Level::notice, Level::warning, Level::error})
        EXPECT_EQ(QuorinLogger::levelFromText(QuorinLogger::text(l)), l);
    EXPECT_FALSE(QuorinLogger::levelFromText("Info"));
    EXPECT_FALSE(QuorinLogger::levelFromText("fault"));
}

// Eight threads log 400 lines each; all 3200 must reach the sink, the memory log must still cap at
// 500, and kept entries must stay in timestamp order.
TEST_F(LoggerTest, ManyThreadsLogAtOnceWithoutLosingOrder) {
    std::atomic<int> sinkCalls{0};
    QuorinLogger::setSink([&](Level, const std::string&, const std::string&) {
        sinkCalls.fetch_add(1);
        (void)QuorinLogger::recentEntries(3);
    });
    constexpr int kThreads = 8, kLines = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) {
                // Re-installing the current sink exercises replacing the sink slot while other
                // threads log.
                if (i % 50 == 0) QuorinLogger::setSink(QuorinLogger::sink());  // swap the slot while others log
                log.info("t" + std::to_string(t) + " " + std::to_string(i));
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(sinkCalls.load(), kThreads * kLines);
    const auto entries = QuorinLogger::recentEntries(1000);
    ASSERT_EQ(entries.size(), 500u);
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LE(entries[i - 1].at, entries[i].at);
}

// durationText writes whole seconds plus "s", dropping the fraction: 2.9 gives "2s" and 0.4 gives
// "0s".
TEST(DurationText, DropsTheFraction) {
    EXPECT_EQ(quorin::durationText(2.9), "2s");
    EXPECT_EQ(quorin::durationText(0.4), "0s");
    EXPECT_EQ(quorin::durationText(3600), "3600s");
}

// Values beyond integer range are written in full: 1e20 gives a 1 with twenty zeros, and 1e300
// gives the exact decimal of the nearest double, 301 digits plus "s".
TEST(DurationText, WritesEveryDigitOfAHugeDuration) {
    EXPECT_EQ(quorin::durationText(1e20), "100000000000000000000s");
    EXPECT_EQ(quorin::durationText(-1e20), "-100000000000000000000s");
    const std::string huge = quorin::durationText(1e300);
    EXPECT_EQ(huge.size(), 301u + 1u) << huge;
    EXPECT_EQ(huge, "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160s");
}

// The subsystem is the bundle identifier; the InfoTable cases show an empty or missing identifier
// falling back to one fixed default name.
TEST(QuorinLoggerSubsystem, IsTheBundlesIdentifier) {
    const auto identifier = quorin::BundleInfo::main().bundleIdentifier();
    ASSERT_TRUE(identifier && !identifier->empty());
    EXPECT_EQ(quorin::QuorinLogger::subsystem(), *identifier);
    EXPECT_EQ(quorin::QuorinLogger("records").subsystemName(), *identifier);

    struct Case {
        std::optional<std::string> identifier;
        std::string expected;
    };
    const Case cases[] = {{"com.example.Game", "com.example.Game"}, {"", "com.zelto.Quorin"}, {std::nullopt, "com.zelto.Quorin"}};
    for (const auto& c : cases)
        EXPECT_EQ(quorin::QuorinLogger::subsystem(quorin::InfoTable(c.identifier, {})), c.expected) << c.expected;
}
