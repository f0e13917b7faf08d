/*
 * Tests the crash-report service's static lifecycle: start records a running marker in the given
 * directory, and calls onCrashedLastRun when the marker from an earlier run was left without a
 * clean exit. Repeated starts are ignored until resetForTesting clears the static state, so each
 * phase here resets before starting again. capture appends one line per error to the report file,
 * naming the error type but not its message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <algorithm>

#include "QuorinCore/Service/QuorinError.hpp"
#include "Vornabel/Model/Shell/VLCrashReports.hpp"
#include "support/core/TestEnvironment.hpp"

using vornabel::VLCrashReports;

TEST(VLCrashReports, NoticesARunThatNeverShutDownAndRecordsOnlySafeTexts) {
    // A temporary directory keeps the markers and the report away from real files and from other
    // tests.
    vornabel::test::TempDir dir;
    int crashed = 0;
    // Each start gets fresh options whose callback counts reported crashes.
    auto options = [&] {
        vornabel::CrashReportOptions o;
        o.onCrashedLastRun = [&] { ++crashed; };
        return o;
    };
    VLCrashReports::resetForTesting();
    // The first start in an empty directory finds no earlier run, so nothing is reported.
    VLCrashReports::start(options(), dir.path());
    EXPECT_EQ(crashed, 0);
    VLCrashReports::start(options(), dir.path());  // once only
    EXPECT_EQ(crashed, 0);
    // start fills in fixed defaults: a 0.1 trace sample rate, watchdog-termination tracking on and
    // app-hang tracking off.
    EXPECT_EQ(VLCrashReports::options().tracesSampleRate, 0.1);
    EXPECT_TRUE(VLCrashReports::options().enableWatchdogTerminationTracking);
    EXPECT_FALSE(VLCrashReports::options().enableAppHangTracking);

    // The message holds a newline and a word that must not reach the file. The checks below
    // require the type name, the absence of the message text and exactly one line.
    VLCrashReports::capture(quorin::QuorinError::transport("secret reason\nline"));
    std::ifstream in(VLCrashReports::reportFile());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    EXPECT_NE(text.find("QuorinError"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);

    // The previous run never marked a clean exit.
    VLCrashReports::resetForTesting();
    // The run started above never called markCleanExit, so this start reports it once.
    VLCrashReports::start(options(), dir.path());
    EXPECT_EQ(crashed, 1);
    VLCrashReports::markCleanExit();
    VLCrashReports::resetForTesting();
    // After a clean exit is marked, the next start reports nothing new.
    VLCrashReports::start(options(), dir.path());
    EXPECT_EQ(crashed, 1);
    // A last reset leaves no started state for later tests.
    VLCrashReports::resetForTesting();
}
