// The crash-report client: records the log-safe texts of captured errors in a
// local file and notices a run that ended without shutting down. It sends nothing.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vornabel {

struct CrashReportOptions {
    std::string endpoint;  // empty: nothing leaves the computer
    bool debug = false;
    bool enableAppHangTracking = false;
    bool enableCaptureFailedRequests = false;
    bool enableWatchdogTerminationTracking = true;
    std::function<void()> onCrashedLastRun;
    double tracesSampleRate = 0.1;
    bool enableTimeToFullDisplayTracing = true;
    bool enableAsyncStackTraces = true;
};

class VLCrashReports {
public:
    // Starts once; later calls do nothing. Runs onCrashedLastRun when the
    // previous run never reached markCleanExit().
    static void start(CrashReportOptions options, std::filesystem::path folder = defaultFolder());
    static void markCleanExit();
    static void capture(const std::exception& error);
    static void capture(const std::exception_ptr& error);
    [[nodiscard]] static bool isStarted();

    // $XDG_STATE_HOME/vornabel/crash-reports
    [[nodiscard]] static std::filesystem::path defaultFolder();
    [[nodiscard]] static std::filesystem::path reportFile();
    [[nodiscard]] static const CrashReportOptions& options();

    static constexpr std::uintmax_t kMaxReportFileSize = 512 * 1024;

    // Tests only.
    static void resetForTesting();

private:
    static void record(std::string_view text);
};

}  // namespace vornabel
