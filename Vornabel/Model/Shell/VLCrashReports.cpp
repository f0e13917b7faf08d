/*
 * Keeps crash-report state in one process-wide record guarded by a mutex; markCleanExit and record
 * do nothing until start has run. start creates the folder and treats a "running" marker left
 * there as a run that never exited cleanly. It then writes the marker anew, and markCleanExit
 * removes it. capture turns an error into its log description, and record appends it with a
 * timestamp to captured.log.
 */
#include "Vornabel/Model/Shell/VLCrashReports.hpp"

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Platform/ReferenceDate.hpp"
#include "QuorinCore/Values/TextSupport.hpp"

namespace vornabel {
namespace {

struct State {
    std::mutex lock;
    bool started = false;
    std::filesystem::path folder;
    CrashReportOptions options;
};

State& state() {
    // The State is never deleted, so it stays usable during static destruction.
    static auto* s = new State;
    return *s;
}

const char* kMarker = "running";

}  // namespace

std::filesystem::path VLCrashReports::defaultFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    std::filesystem::path base;
    // Only an absolute XDG path counts. Otherwise the base is $HOME/.local/state, or
    // /tmp/.local/state when HOME is unset or empty.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "state";
    }
    return base / "vornabel" / "crash-reports";
}

void VLCrashReports::start(CrashReportOptions options, std::filesystem::path folder) {
    std::function<void()> crashed;
    {
        auto& s = state();
        std::lock_guard guard(s.lock);
        if (s.started) return;
        s.started = true;
        s.folder = std::move(folder);
        s.options = std::move(options);
        std::error_code ec;
        std::filesystem::create_directories(s.folder, ec);
        std::filesystem::permissions(s.folder, std::filesystem::perms::owner_all, ec);
        const auto marker = s.folder / kMarker;
        if (std::filesystem::exists(marker, ec)) crashed = s.options.onCrashedLastRun;
        std::ofstream(marker) << "1\n";
    }
    if (crashed) crashed();
}

void VLCrashReports::markCleanExit() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (!s.started) return;
    std::error_code ec;
    std::filesystem::remove(s.folder / kMarker, ec);
}

bool VLCrashReports::isStarted() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.started;
}

const CrashReportOptions& VLCrashReports::options() { return state().options; }

std::filesystem::path VLCrashReports::reportFile() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    return s.folder / "captured.log";
}

void VLCrashReports::capture(const std::exception& error) { record(quorin::logDescription(error)); }

void VLCrashReports::capture(const std::exception_ptr& error) { record(quorin::logDescription(error)); }

void VLCrashReports::record(std::string_view text) {
    auto& s = state();
    std::lock_guard guard(s.lock);
    if (!s.started) return;
    const auto file = s.folder / "captured.log";
    std::error_code ec;
    // Keep the file small: start over once it has grown past its cap.
    if (std::filesystem::file_size(file, ec) > kMaxReportFileSize && !ec) std::filesystem::remove(file, ec);
    std::ofstream out(file, std::ios::app);
    out << quorin::isoInternetText(quorin::systemNow()) << ' ' << quorin::escapeControlCharacters(text) << '\n';
}

void VLCrashReports::resetForTesting() {
    auto& s = state();
    std::lock_guard guard(s.lock);
    s.started = false;
    s.options = {};
    s.folder.clear();
}

}  // namespace vornabel
