// Shared helpers of the support tests: UTC dates, file reading, a log store
// over a temporary folder and a manual clock.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "VornabelSupport/Model/SupportAccount.hpp"
#include "support/core/TestEnvironment.hpp"

namespace vornabel::test {

// Builds the tm fields from calendar values: the year is stored relative to 1900 and the month
// from zero, so utc(2026, 12, 12, 18) sets tm_year 126 and tm_mon 11. timegm reads them as UTC
// rather than local time, so results do not change with the machine's time zone.
inline quorin::Date utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return quorin::dateFromUnix(static_cast<double>(timegm(&tm)));
}

// Reads the whole file as raw bytes. A missing or unreadable file gives an empty string instead of
// an error, because the failed stream copies nothing.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Truncates any earlier contents. Binary mode writes the string byte for byte, with no newline
// translation.
inline void writeFile(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
}

// The mask keeps the permission bits and the setuid, setgid and sticky bits, and drops the
// file-type bits. A failed stat is not checked: the zeroed struct then yields 0.
inline unsigned permissions(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Passing an error_code makes a missing or unreadable folder give an empty list rather than throw.
// Sorting makes the order independent of how the file system lists entries.
inline std::vector<std::string> fileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) names.push_back(item.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A record line as the store writes it, for files a test prepares itself.
inline std::string recordLine(quorin::Date at, const std::string& message, const std::string& level = "info",
                              const std::string& category = "quorin.test") {
    // Dereferences the optional directly, so it expects encodeRecord to accept the record it is
    // given.
    return *DiagnosticLogStore::encodeRecord({at, level, category, message});
}

// Declaration order matters. root comes first so the logs, temp and defaults paths can derive from
// it, and clock is built before open() hands it to the store. The store's clock lambda reads clock
// on every call, so advancing clock moves the store's time too.
struct StoreRig {
    TempDir root;
    std::filesystem::path logs = root / "Support/DiagnosticLogs";
    std::filesystem::path temp = root / "tmp";
    quorin::DefaultsStore defaults{root / "defaults.json"};
    quorin::ManualClock clock{utc(2026, 12, 12, 18)};
    std::unique_ptr<DiagnosticLogStore> store;

    StoreRig() {
        // The temp folder is created before the store is opened, since the store is given that
        // folder.
        std::filesystem::create_directories(temp);
        open();
    }
    void open() {
        // The old store is destroyed before the new one is built. Without this, make_unique would
        // open a second store on the same logs folder while the first still exists.
        store.reset();
        store = std::make_unique<DiagnosticLogStore>(logs, defaults, [this] { return clock.now(); }, temp);
    }
    // Blocks until the store invokes the callback. The callback holds answer by reference, so it
    // must run before this frame returns. A second call would make set_value throw.
    std::optional<std::string> status() {
        std::promise<std::optional<std::string>> answer;
        store->status([&](std::optional<std::string> text) { answer.set_value(std::move(text)); });
        return answer.get_future().get();
    }
    // Returns the exception_ptr the store hands to the completion callback, once it has been
    // called.
    std::exception_ptr deleteAll() {
        std::promise<std::exception_ptr> answer;
        store->deleteAll([&](std::exception_ptr error) { answer.set_value(error); });
        return answer.get_future().get();
    }
    DiagnosticLogStore::ExportResult exportArchive(quorin::Date from, quorin::Date through,
                                                   std::string report = "App: test") {
        std::promise<DiagnosticLogStore::ExportResult> answer;
        store->exportArchive(from, through, std::move(report),
                             [&](DiagnosticLogStore::ExportResult r) { answer.set_value(std::move(r)); });
        return answer.get_future().get();
    }
};

// An account whose state a test sets; uploads wait until the test answers them.
struct FakeAccount final : SupportAccount {
    // The defaults make every condition for sending hold. A test flips single fields to break one
    // condition at a time.
    bool signedIn = true;
    bool online = true;
    std::optional<quorin::ServiceStatus> serviceStatus;
    std::optional<quorin::StoredAccount> held = quorin::StoredAccount{"acct", "token-1", "apple", "", ""};

    // Existence and contents are captured when the call is made, so a test sees what was on disk
    // at upload time even if the file changes later.
    struct Submission {
        std::filesystem::path archive;
        std::string description, email;
        std::optional<std::string> category;
        bool archiveExisted = false;
        std::string zip;
        SubmitDone done;
    };
    std::vector<Submission> submissions;

    bool isSignedIn() const override { return signedIn; }
    bool isOnline() const override { return online; }
    std::optional<quorin::ServiceStatus> status() const override { return serviceStatus; }
    std::optional<quorin::StoredAccount> account() const override { return held; }
    quorin::ClientIdentity identity() const override {
        return {"com.zelto.vornabel", "1.4", "77", quorin::DistributionChannel{}, quorin::ClientPlatform::macos};
    }
    void submitDiagnostics(const std::filesystem::path& archive, const std::string& description, const std::string& email,
                           const std::optional<std::string>& category, SubmitDone done) override {
        submissions.push_back({archive, description, email, category, std::filesystem::exists(archive),
                               std::filesystem::exists(archive) ? readFile(archive) : std::string(), std::move(done)});
    }
};

}  // namespace vornabel::test
