/*
 * Tests the log store's export directly through StoreRig::exportArchive. The tests write day files
 * of JSON lines by hand and read the resulting zip back. readArchive splits an archive into its
 * report and logs texts, and supportKind gets the kind from a failed export's exception so
 * refusals can be compared. The tests cover the exact text of both entries, the folder's name and
 * permissions, period filtering by each entry's own time, refusals, malformed lines, the size cap,
 * pruning of old day files and redaction.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Values/Uuid.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "VornabelSupport/Model/SupportError.hpp"
#include "support/core/ZipReader.hpp"
#include "tests/VornabelSupport/Model/SupportTestSupport.hpp"

namespace vornabel {
namespace {

namespace fs = std::filesystem;
using test::StoreRig;
using test::utc;

// A fixed instant, so the expected timestamps in the texts are known.
const quorin::Date kNoon = utc(2026, 12, 12, 12);

struct Archive {
    fs::path file;
    std::string report;
    std::string logs;
};

// Reports a failure when the zip does not hold exactly report.txt then logs.txt. On a wrong count
// it returns empty texts so callers never index past the entries.
Archive readArchive(const fs::path& file) {
    const std::string bytes = test::readFile(file);
    const auto zip = test::readZip(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(zip.entries.size(), 2u);
    if (zip.entries.size() != 2) return {file, {}, {}};
    EXPECT_EQ(zip.entries[0].name, "report.txt");
    EXPECT_EQ(zip.entries[1].name, "logs.txt");
    return {file, zip.entries[0].data, zip.entries[1].data};
}

// Any exception other than SupportError fails the test and then yields offline, so the caller's
// comparison still runs.
SupportError::Kind supportKind(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const SupportError& e) {
        return e.kind();
    } catch (...) {
        ADD_FAILURE() << "not a SupportError";
    }
    return SupportError::Kind::offline;
}

TEST(SupportArchiveTest, ReportAndLogsHaveTheirExactForm) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    // The first record's time is kNoon + 1.75 and is printed as 12:00:01, so fractional seconds
    // are dropped, not rounded. The escaped line break in its message is written out as typed.
    test::writeFile(rig.logs / "2026-12-12.jsonl",
                    test::recordLine(kNoon + 1.75, "first\\nline", "info", "quorin.app") +
                        test::recordLine(kNoon + 2, "second", "error", "quorin.store"));
    // The export appends the period, the entry count, the omission flag and the skip count to the
    // header it is given.
    const auto result = rig.exportArchive(kNoon, kNoon + 60, "App: com.example\nVersion: 1 (2)\nSystem: Linux");
    ASSERT_FALSE(result.error) << localizedDescription(result.error);
    ASSERT_TRUE(result.archive);
    EXPECT_EQ(result.archive->filename(), "Support.zip");
    const auto archive = readArchive(*result.archive);
    EXPECT_EQ(archive.report,
              "App: com.example\nVersion: 1 (2)\nSystem: Linux\nFrom: 2026-12-12T12:00:00Z\nThrough: "
              "2026-12-12T12:01:00Z\nEntries: 2\nOlder entries omitted: false\nUnreadable entries skipped: 0\n");
    // Each line is time, level, category and message. The lines are joined by single line breaks
    // with none after the last.
    EXPECT_EQ(archive.logs,
              "2026-12-12T12:00:01Z info quorin.app first\\nline\n2026-12-12T12:00:02Z error quorin.store second");

    const fs::path folder = result.archive->parent_path();
    EXPECT_EQ(folder.parent_path(), rig.temp);
    const std::string name = folder.filename();
    // The folder name is the 17-character prefix followed by a 36-character UUID in upper case.
    ASSERT_EQ(name.size(), std::string("Vornabel-Support-").size() + 36);
    EXPECT_EQ(name.rfind("Vornabel-Support-", 0), 0u);
    EXPECT_TRUE(quorin::Uuid::parse(name.substr(17)));
    EXPECT_EQ(name.substr(17), quorin::Uuid::parse(name.substr(17))->uuidString()) << "upper case";
    EXPECT_EQ(test::fileNames(folder), (std::vector<std::string>{"Support.zip"}));
    // The folder is readable only by its owner (0700), and the archive is 0600.
    EXPECT_EQ(test::permissions(folder), 0700u);
    EXPECT_EQ(test::permissions(*result.archive), 0600u);

    const auto again = rig.exportArchive(kNoon, kNoon + 60);
    ASSERT_TRUE(again.archive);
    EXPECT_NE(again.archive->parent_path(), folder) << "every export gets its own folder";
}

// The period filter uses each entry's own time, not the date in the file name. Both bounds are
// included, so kNoon + 60.001 falls outside a period ending at kNoon + 60.
TEST(SupportArchiveTest, PeriodFilterUsesEachEntrysTime) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    // Entries filed under a day whose name lies outside the period still count.
    test::writeFile(rig.logs / "2026-12-01.jsonl", test::recordLine(kNoon - 1, "before") +
                                                      test::recordLine(kNoon, "at start") +
                                                      test::recordLine(kNoon + 30, "inside"));
    test::writeFile(rig.logs / "2026-12-12.jsonl",
                    test::recordLine(kNoon + 60, "at end") + test::recordLine(kNoon + 60.001, "after"));
    struct Case {
        const char* name;
        quorin::Date from, through;
        std::vector<std::string> messages;  // oldest first; empty means noLogs
    };
    const std::vector<Case> cases = {
        {"both bounds included", kNoon, kNoon + 60, {"at start", "inside", "at end"}},
        {"start equal to end at an entry", kNoon + 30, kNoon + 30, {"inside"}},
        {"start equal to end between entries", kNoon + 31, kNoon + 31, {}},
        {"before every entry", kNoon - 100, kNoon - 50, {}},
    };
    for (const auto& c : cases) {
        const auto result = rig.exportArchive(c.from, c.through);
        if (c.messages.empty()) {
            ASSERT_TRUE(result.error) << c.name;
            EXPECT_EQ(supportKind(result.error), SupportError::Kind::noLogs) << c.name;
            continue;
        }
        ASSERT_TRUE(result.archive) << c.name << ": " << localizedDescription(result.error);
        const auto archive = readArchive(*result.archive);
        std::string expected;
        for (const auto& m : c.messages) {
            if (!expected.empty()) expected += '\n';
            expected += m;
        }
        std::string got;
        std::stringstream lines(archive.logs);
        for (std::string line; std::getline(lines, line);) {
            if (!got.empty()) got += '\n';
            // Drops everything up to and including the 12-character category "quorin.test " so
            // only the messages are compared.
            got += line.substr(line.find("quorin.test ") + 12);
        }
        EXPECT_EQ(got, expected) << c.name;
    }
}

// Refusals happen before any folder is made in the temporary directory.
TEST(SupportArchiveTest, RefusalsCreateNoFolder) {
    StoreRig rig;
    const auto noFiles = rig.exportArchive(kNoon, kNoon + 60);
    ASSERT_TRUE(noFiles.error);
    EXPECT_EQ(supportKind(noFiles.error), SupportError::Kind::noLogs);
    EXPECT_EQ(localizedDescription(noFiles.error),
              "No saved logs match this period. Turn logging on, repeat the problem, then choose the period again.");

    test::writeFile(rig.logs / "2026-12-12.jsonl", test::recordLine(kNoon, "x"));
    // Reversed dates are refused as invalidDates even though a matching file exists.
    const auto reversed = rig.exportArchive(kNoon + 1, kNoon);
    ASSERT_TRUE(reversed.error);
    EXPECT_EQ(supportKind(reversed.error), SupportError::Kind::invalidDates);
    EXPECT_EQ(localizedDescription(reversed.error), "Choose a start date before the end date.");
    EXPECT_TRUE(test::fileNames(rig.temp).empty());

    // A temporary folder that cannot hold the archive folder: the system's error.
    fs::remove_all(rig.temp);
    test::writeFile(rig.temp, "not a folder");
    const auto blocked = rig.exportArchive(kNoon, kNoon);
    ASSERT_TRUE(blocked.error);
    EXPECT_THROW(std::rethrow_exception(blocked.error), std::system_error);
}

TEST(SupportArchiveTest, MalformedLinesAreCountedAndSkipped) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    // Expected: three readable records (one, two and three) and two skipped lines (the one whose
    // time is text and the truncated fragment). Empty lines count as neither.
    test::writeFile(rig.logs / "2026-12-12.jsonl",
                    test::recordLine(kNoon, "one") + "\n{\"at\":\"noon\",\"level\":\"info\"}\n" +
                        "{truncated wri" + test::recordLine(kNoon + 1, "two") + "\n\n\n");
    // Extra members and any member order are accepted.
    test::writeFile(rig.logs / "2026-12-11.jsonl",
                    "\n{\"message\":\"three\",\"extra\":1,\"category\":\"quorin.x\",\"level\":\"debug\",\"at\":" +
                        std::to_string(static_cast<long long>(kNoon - 5)) + "}\n");
    const auto result = rig.exportArchive(kNoon - 10, kNoon + 10);
    ASSERT_TRUE(result.archive) << localizedDescription(result.error);
    const auto archive = readArchive(*result.archive);
    EXPECT_NE(archive.report.find("\nEntries: 3\n"), std::string::npos) << archive.report;
    EXPECT_NE(archive.report.find("\nUnreadable entries skipped: 2\n"), std::string::npos) << archive.report;
    // The entry from the earlier day file is the oldest, so it comes first. Its whole-second time,
    // kNoon - 5, prints as 11:59:55.
    EXPECT_EQ(archive.logs.rfind("2026-12-12T11:59:55Z debug quorin.x three\n", 0), 0u) << archive.logs;
}

TEST(SupportArchiveTest, OversizedPeriodKeepsTheNewestEntriesInOrder) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    // About 9 MiB of records over two files, one per second.
    const std::string message(1000, 'z');
    std::string older, newer;
    const int count = 9 * 1024;
    for (int i = 0; i < count; ++i) (i < count / 2 ? older : newer) += test::recordLine(kNoon + i, message);
    test::writeFile(rig.logs / "2026-12-11.jsonl", older);
    test::writeFile(rig.logs / "2026-12-12.jsonl", newer);
    // The test counts each entry as the record line's length minus two bytes against the export
    // cap.
    const std::size_t pieceSize = test::recordLine(kNoon, message).size() - 2;

    // The period covers every record, because the last one is at kNoon + count - 1.
    const auto result = rig.exportArchive(kNoon, kNoon + count);
    ASSERT_TRUE(result.archive) << localizedDescription(result.error);
    const auto archive = readArchive(*result.archive);
    const std::size_t kept = DiagnosticLogStore::maxExportBytes / pieceSize;
    EXPECT_NE(archive.report.find("\nEntries: " + std::to_string(kept) + "\n"), std::string::npos);
    EXPECT_NE(archive.report.find("\nOlder entries omitted: true\n"), std::string::npos);
    EXPECT_EQ(archive.report.back(), '\n');
    EXPECT_NE(archive.logs.back(), '\n');
    // The newest `kept` entries, oldest first.
    const std::string firstTime = quorin::isoInternetText(kNoon + (count - static_cast<int>(kept)));
    const std::string lastTime = quorin::isoInternetText(kNoon + count - 1);
    EXPECT_EQ(archive.logs.rfind(firstTime + " info", 0), 0u);
    EXPECT_EQ(archive.logs.substr(archive.logs.rfind('\n') + 1, lastTime.size()), lastTime);
}

TEST(SupportArchiveTest, ExportPrunesOldDayFilesFirst) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    // The file and its record fall before the store's keep period, while the export's period
    // reaches back further.
    test::writeFile(rig.logs / "2026-11-01.jsonl", test::recordLine(utc(2026, 11, 1, 9), "too old"));
    test::writeFile(rig.logs / "2026-12-12.jsonl", test::recordLine(kNoon, "recent"));
    const auto result = rig.exportArchive(utc(2026, 10, 1), kNoon);
    ASSERT_TRUE(result.archive);
    EXPECT_EQ(readArchive(*result.archive).logs.find("too old"), std::string::npos);
    // Pruning runs before reading and deletes the old file, even though the requested period
    // covered it.
    EXPECT_FALSE(fs::exists(rig.logs / "2026-11-01.jsonl"));
}

TEST(SupportArchiveTest, RedactionBlanksAccountAndDeviceIdentifiers) {
    struct Case {
        std::string in, out;
    };
    // The word after a lower-case "account " or "device " is replaced up to the next comma, tab,
    // space or line break, including non-ASCII words. A keyword with nothing usable after it stays
    // unchanged, and a replaced word is not scanned again. The case starting with a capital letter
    // is left as it is.
    const std::vector<Case> cases = {
        {"Signed in: account ab12, device X7 ends", "Signed in: account [redacted], device [redacted] ends"},
        {"Deleting account 00-11\tnext", "Deleting account [redacted]\tnext"},
        {"The session for account Q9 expired", "The session for account [redacted] expired"},
        {"Device 42 and signed in: account z", "Device 42 and signed in: account z"},
        {"device ", "device "},
        {"device ,x", "device ,x"},
        {"a device  two spaces", "a device  two spaces"},
        {"line device a\nnext device b", "line device [redacted]\nnext device [redacted]"},
        {"Signed in: account \xC3\xA9t\xC3\xA9", "Signed in: account [redacted]"},
        {"Signed in: account device abc", "Signed in: account [redacted] abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(DiagnosticLogStore::redact(c.in), c.out) << c.in;
}

// Redaction applies only to the logs entry; the report header keeps "device" as given.
TEST(SupportArchiveTest, ExportedLogsAreRedactedButTheReportIsNot) {
    StoreRig rig;
    rig.store->waitUntilIdle();
    test::writeFile(rig.logs / "2026-12-12.jsonl", test::recordLine(kNoon, "Signed in: account ab12, device X7"));
    const auto result = rig.exportArchive(kNoon, kNoon, "App: device kept");
    ASSERT_TRUE(result.archive);
    const auto archive = readArchive(*result.archive);
    EXPECT_EQ(archive.logs, "2026-12-12T12:00:00Z info quorin.test Signed in: account [redacted], device [redacted]");
    EXPECT_EQ(archive.report.rfind("App: device kept\nFrom:", 0), 0u);
}

}  // namespace
}  // namespace vornabel
