/*
 * Drives DiagnosticSupportModel through a rig that pairs a test store with a manual executor, a
 * settable clock and a fake account, and records each field notice the model sends. Each test acts
 * on the model from the main thread and then pumps, so work queued on the store and answers posted
 * back to the executor finish before the checks. A send is followed from the model's refusals,
 * through the export, to the fake account's upload, which the test completes by hand through the
 * submission's done callback. After each outcome the test checks the error, the reference, the
 * sending flag and what is left in the temporary folder.
 */
#include <gtest/gtest.h>

#include "QuorinCore/Service/QuorinError.hpp"
#include "VornabelSupport/Model/DiagnosticSupportModel.hpp"
#include "support/core/ZipReader.hpp"
#include "tests/VornabelSupport/Model/SupportTestSupport.hpp"

namespace vornabel {
namespace {

namespace fs = std::filesystem;
using Field = DiagnosticSupportModel::Field;
using DiagnosticSupportModelKind = SupportError::Kind;

using test::FakeAccount;

// Each test builds its own rig. The model is declared after the executor and uses it, and the
// observer is set in the constructor, so every later notice lands in changes.
struct ModelRig : test::StoreRig {
    quorin::ManualExecutor executor;
    DiagnosticSupportModel model{*store, executor, clock, std::string("TestOS 1")};
    std::vector<Field> changes;
    FakeAccount account;

    ModelRig() {
        model.setObserver([this](Field f) { changes.push_back(f); });
        // A non-blank default description lets sends pass the description check unless a case
        // replaces it. Tests that count notices clear changes after their own setup.
        model.setDescription("The rocket froze");
    }
    // Lets the store's queue and the main executor run until both are quiet.
    void pump() {
        // Several rounds let a chain of hops settle, such as an export on the store's queue, an
        // answer posted to the executor and any store work that answer queues.
        for (int i = 0; i < 4; ++i) {
            store->waitUntilIdle();
            executor.runDue();
        }
    }
    void logSomething() {
        // Logging is switched on before the record so the line is kept, and waiting until idle
        // makes it visible to a later export. The account text is what the redaction check in the
        // send test looks for.
        store->setEnabled(true);
        store->record("info", "quorin.test", "Signed in: account ab12");
        store->waitUntilIdle();
    }
    // Used after every outcome to show that no archive folder was left behind.
    bool tempIsEmpty() { return test::fileNames(temp).empty(); }
};

TEST(DiagnosticSupportModelTest, StartsWithTheLastHourAndTheStoresWindow) {
    ModelRig rig;
    EXPECT_EQ(rig.model.period(), SupportPeriod::hour);
    EXPECT_EQ(rig.model.end(), rig.clock.now());
    EXPECT_EQ(rig.model.start(), rig.clock.now() - 3600);
    EXPECT_EQ(rig.model.enabledUntil(), std::nullopt);
    EXPECT_FALSE(rig.model.isSending());

    // Each period survives a round trip through its raw value, and a display-like text is not a
    // raw value.
    for (const auto period : kAllSupportPeriods) EXPECT_EQ(supportPeriod(rawValue(period)), period);
    EXPECT_EQ(supportPeriod("last hour"), std::nullopt);
    // The day period reaches back 86400 seconds: 100000 - 86400 = 13600.
    EXPECT_EQ(start(SupportPeriod::day, 100000), 100000 - 86400);
    // The custom period falls back to seven days, 604800 seconds: 1e6 - 604800 = 395200.
    EXPECT_EQ(start(SupportPeriod::custom, 1e6), 1e6 - 604800);
}

TEST(DiagnosticSupportModelTest, DescriptionRules) {
    // Four UTF-8 bytes that count as two units, so 2000 copies are exactly the 4000-unit limit and
    // one more ASCII character exceeds it.
    const std::string rocket = "\xF0\x9F\x9A\x80";  // two UTF-16 units
    std::string rockets;
    for (int i = 0; i < 2000; ++i) rockets += rocket;
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // Blank means only whitespace, including no-break spaces and line separators. Length is
    // counted on the text as typed, so "  " plus 3999 letters is 4001 units and is refused even
    // though it trims to 3999.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"spaces and line breaks", "  \n\t \r\n ", false},
        {"no-break spaces and a line separator", "\xC2\xA0\xE2\x80\xA8", false},
        {"one character", " x ", true},
        {"4000 units", std::string(4000, 'a'), true},
        {"4001 units", std::string(4001, 'a'), false},
        {"2000 astral characters", rockets, true},
        {"2000 astral characters and one more unit", rockets + "a", false},
        {"4000 units once trimmed is still too long as typed", "  " + std::string(3999, 'a'), false},
    };
    // One rig serves every case, because each setDescription replaces the previous text.
    ModelRig rig;
    for (const auto& c : cases) {
        rig.model.setDescription(c.text);
        EXPECT_EQ(rig.model.descriptionIsValid(), c.valid) << c.name;
    }
}

// Custom dates may be equal and may end exactly now but not a second later. Other periods ignore
// the stored dates entirely.
TEST(DiagnosticSupportModelTest, DateRules) {
    ModelRig rig;
    const quorin::Date now = rig.clock.now();
    struct Case {
        const char* name;
        SupportPeriod period;
        quorin::Date start, end;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"custom, equal dates", SupportPeriod::custom, now - 10, now - 10, true},
        {"custom, ends now", SupportPeriod::custom, now - 10, now, true},
        {"custom, ends a second from now", SupportPeriod::custom, now - 10, now + 1, false},
        {"custom, start after end", SupportPeriod::custom, now - 5, now - 10, false},
        {"last hour ignores the dates", SupportPeriod::hour, now, now - 100, true},
        {"last 7 days ignores the dates", SupportPeriod::week, now + 50, now + 100, true},
    };
    for (const auto& c : cases) {
        rig.model.setPeriod(c.period);
        rig.model.setStart(c.start);
        rig.model.setEnd(c.end);
        EXPECT_EQ(rig.model.datesAreValid(), c.valid) << c.name;
    }
}

// The cases pin the order of the checks: sign-in comes before the network, service availability
// before the description, the description before the dates, and only then does the export report
// noLogs. Each refusal leaves no submission and no archive.
TEST(DiagnosticSupportModelTest, RefusedSendsStopBeforeTheExportInCheckOrder) {
    struct Case {
        const char* name;
        std::function<void(ModelRig&)> arrange;
        DiagnosticSupportModelKind expected;
    };
    const std::vector<Case> cases = {
        {"signed out (and offline)", [](ModelRig& r) { r.account.signedIn = false; r.account.online = false; },
         DiagnosticSupportModelKind::signInRequired},
        {"offline", [](ModelRig& r) { r.account.online = false; }, DiagnosticSupportModelKind::offline},
        {"diagnostics switched off",
         [](ModelRig& r) {
             // A known status with diagnostics off. The blank description set alongside it shows
             // that unavailability is reported first.
             quorin::ServiceStatus status;
             status.diagnosticsEnabled = false;
             r.account.serviceStatus = status;
             r.model.setDescription("   ");
         },
         DiagnosticSupportModelKind::unavailable},
        {"blank description", [](ModelRig& r) { r.model.setDescription(" \n "); }, DiagnosticSupportModelKind::descriptionRequired},
        {"custom end in the future",
         [](ModelRig& r) {
             r.model.setPeriod(SupportPeriod::custom);
             r.model.setEnd(r.clock.now() + 1);
         },
         DiagnosticSupportModelKind::invalidDates},
        {"nothing logged in the period", [](ModelRig&) {}, DiagnosticSupportModelKind::noLogs},
    };
    for (const auto& c : cases) {
        // A fresh rig per case, so no state from an earlier case affects the next.
        ModelRig rig;
        c.arrange(rig);
        rig.model.send(rig.account);
        rig.pump();
        EXPECT_EQ(rig.model.error(), std::string(SupportError::description(c.expected))) << c.name;
        EXPECT_FALSE(rig.model.isSending()) << c.name;
        EXPECT_EQ(rig.model.reference(), std::nullopt) << c.name;
        EXPECT_TRUE(rig.account.submissions.empty()) << c.name;
        EXPECT_TRUE(rig.tempIsEmpty()) << c.name;
    }
}

// The fake account has no service status here, so availability is not refused, and a logged line
// makes the export succeed.
TEST(DiagnosticSupportModelTest, WithNoServiceStatusKnownASendGoesThroughAndKeepsTheReference) {
    ModelRig rig;
    rig.logSomething();
    rig.model.setDescription("  The rocket froze\n on level 3 \n");
    rig.model.setEmail("\tparent at home ");
    rig.changes.clear();
    const quorin::Date now = rig.clock.now();
    // isSending turns on at once, before any queued work runs.
    rig.model.send(rig.account);
    EXPECT_TRUE(rig.model.isSending());
    rig.pump();

    ASSERT_EQ(rig.account.submissions.size(), 1u);
    auto& sent = rig.account.submissions[0];
    // The description is trimmed only at its ends, and its inner line break stays.
    EXPECT_EQ(sent.description, "The rocket froze\n on level 3");
    EXPECT_EQ(sent.email, "parent at home") << "the address is not checked for its form";
    EXPECT_EQ(sent.category, std::nullopt);
    ASSERT_TRUE(sent.archiveExisted);
    // The submission's bytes are copied into a byte vector for the zip reader. The first entry is
    // the report and the second is the logs.
    const auto zip = test::readZip(std::vector<std::uint8_t>(sent.zip.begin(), sent.zip.end()));
    ASSERT_EQ(zip.entries.size(), 2u);
    // rfind(text, 0) == 0 is a prefix test. The header comes from the app data, then the system
    // text given to the constructor, then the hour period: now - 3600 through now.
    EXPECT_EQ(zip.entries[0].data.rfind("App: com.zelto.vornabel\nVersion: 1.4 (77)\nSystem: TestOS 1\nFrom: " +
                                            quorin::isoInternetText(now - 3600) +
                                            "\nThrough: " + quorin::isoInternetText(now) + "\n",
                                        0),
              0u)
        << zip.entries[0].data;
    EXPECT_NE(zip.entries[1].data.find("Signed in: account [redacted]"), std::string::npos);
    // The model stays busy until the upload's done callback runs.
    EXPECT_TRUE(rig.model.isSending()) << "waiting for the upload";

    // The second receipt field is shown as the reference.
    sent.done(quorin::DiagnosticReceipt{"id-1", "VOR-1234", "2026-12-12T18:00:00Z"}, nullptr);
    EXPECT_EQ(rig.model.reference(), "VOR-1234");
    EXPECT_FALSE(rig.model.isSending());
    EXPECT_EQ(rig.model.error(), std::nullopt);
    // On success the archive's folder is removed along with the file.
    EXPECT_FALSE(fs::exists(sent.archive.parent_path()));
    EXPECT_TRUE(rig.tempIsEmpty());
    EXPECT_EQ(rig.model.description(), "  The rocket froze\n on level 3 \n") << "the form keeps its texts";
    // Exactly three notices: sending on, the reference, then sending off.
    EXPECT_EQ(rig.changes, (std::vector<Field>{Field::isSending, Field::reference, Field::isSending}));

    // A new report empties the form but leaves the storage notice alone.
    rig.clock.advance(100);
    rig.model.setPeriod(SupportPeriod::week);
    rig.model.startNewReport();
    EXPECT_EQ(rig.model.period(), SupportPeriod::hour);
    EXPECT_EQ(rig.model.end(), rig.clock.now());
    EXPECT_EQ(rig.model.start(), rig.clock.now() - 3600);
    EXPECT_EQ(rig.model.description(), "");
    EXPECT_EQ(rig.model.email(), "");
    EXPECT_EQ(rig.model.reference(), std::nullopt);
    // Logging was switched on by logSomething, and a new report does not change the store.
    EXPECT_TRUE(rig.model.enabledUntil());
}

// After the first send reaches the upload, a second send and a new report are both ignored. The
// email typed meanwhile survives, and no notice is sent.
TEST(DiagnosticSupportModelTest, WhileSendingAnotherSendAndANewReportChangeNothing) {
    ModelRig rig;
    rig.logSomething();
    rig.model.send(rig.account);
    rig.pump();
    ASSERT_EQ(rig.account.submissions.size(), 1u);
    rig.model.setEmail("typed meanwhile");
    rig.changes.clear();
    rig.model.send(rig.account);
    rig.model.startNewReport();
    rig.pump();
    EXPECT_EQ(rig.account.submissions.size(), 1u);
    EXPECT_TRUE(rig.changes.empty());
    EXPECT_EQ(rig.model.email(), "typed meanwhile");
    // Completing the one pending upload ends the send.
    rig.account.submissions[0].done(quorin::DiagnosticReceipt{"i", "R", "t"}, nullptr);
    EXPECT_FALSE(rig.model.isSending());
}

// A sign-out or a changed token, noticed after the export or after the upload, ends the send with
// signInRequired, even when the upload itself succeeded.
TEST(DiagnosticSupportModelTest, SessionChangesDuringTheSendEndItWithSignInRequired) {
    struct Case {
        const char* name;
        std::function<void(FakeAccount&)> change;
        bool duringUpload;
    };
    const std::vector<Case> cases = {
        {"signed out during the export", [](FakeAccount& a) { a.signedIn = false; a.held.reset(); }, false},
        {"another account during the export", [](FakeAccount& a) { a.held->token = "token-2"; }, false},
        {"signed out during the upload", [](FakeAccount& a) { a.signedIn = false; a.held.reset(); }, true},
        {"another account during the upload", [](FakeAccount& a) { a.held->token = "token-2"; }, true},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        rig.logSomething();
        rig.model.send(rig.account);
        // The change happens before pumping, so the export's answer reaches the main thread under
        // a different session and no upload starts.
        if (!c.duringUpload) c.change(rig.account);  // before the export's answer reaches the main thread
        rig.pump();
        if (c.duringUpload) {
            ASSERT_EQ(rig.account.submissions.size(), 1u) << c.name;
            c.change(rig.account);
            // A successful receipt still gives no reference, because the session no longer
            // matches.
            rig.account.submissions[0].done(quorin::DiagnosticReceipt{"i", "R-1", "t"}, nullptr);
        } else {
            EXPECT_TRUE(rig.account.submissions.empty()) << c.name;
        }
        EXPECT_EQ(rig.model.error(), std::string(SupportError::description(DiagnosticSupportModelKind::signInRequired))) << c.name;
        EXPECT_EQ(rig.model.reference(), std::nullopt) << c.name;
        EXPECT_FALSE(rig.model.isSending()) << c.name;
        EXPECT_TRUE(rig.tempIsEmpty()) << c.name;
    }
}

// An upload failure shows the service error's user text. The send stops, the email is kept, and
// the archive is deleted.
TEST(DiagnosticSupportModelTest, UploadFailuresShowTheServicesTextAndRemoveTheArchive) {
    ModelRig rig;
    rig.logSomething();
    rig.model.setEmail("a@b.c");
    rig.model.send(rig.account);
    rig.pump();
    ASSERT_EQ(rig.account.submissions.size(), 1u);
    const auto failure = quorin::QuorinError::status(503);
    rig.account.submissions[0].done(std::nullopt, std::make_exception_ptr(failure));
    EXPECT_EQ(rig.model.error(), failure.userText());
    EXPECT_FALSE(rig.model.isSending());
    EXPECT_EQ(rig.model.email(), "a@b.c");
    EXPECT_TRUE(rig.tempIsEmpty());

    // A new send clears the earlier error as it starts.
    rig.model.send(rig.account);
    EXPECT_EQ(rig.model.error(), std::nullopt);
    // Drains the new send's queued work so the rig can shut down with nothing pending.
    rig.pump();
}

TEST(DiagnosticSupportModelTest, DeletingAndRefreshingFollowTheStore) {
    ModelRig rig;
    rig.logSomething();
    rig.model.send(rig.account);
    rig.pump();
    rig.account.submissions.at(0).done(quorin::DiagnosticReceipt{"i", "R-9", "t"}, nullptr);
    ASSERT_EQ(rig.model.reference(), "R-9");

    // A failed deletion keeps the reference and shows the failure.
    fs::rename(rig.logs, rig.root / "moved");
    bool finished = false;
    // The completion callback runs even when the deletion fails.
    rig.model.deleteLogs([&] { finished = true; });
    rig.pump();
    EXPECT_TRUE(finished);
    EXPECT_EQ(rig.model.reference(), "R-9");
    ASSERT_TRUE(rig.model.error());
    // The error begins with the system's generic failure text.
    EXPECT_EQ(rig.model.error()->rfind("The operation couldn\u2019t be completed.", 0), 0u);

    // A rotation notice shows on refresh; a successful deletion clears it, the reference and the error.
    fs::rename(rig.root / "moved", rig.logs);
    // A large day file plus one more record makes the store report a rotation notice, which
    // refresh brings into storageError.
    test::writeFile(rig.logs / "2026-12-12.jsonl", std::string(4194300, 'x'));
    rig.store->record("info", "quorin.test", "rotates");
    rig.model.refresh();
    rig.pump();
    EXPECT_EQ(rig.model.storageError(), "Older events can be removed when the saved logs reach their size limit.");
    // Called without a completion callback.
    rig.model.deleteLogs();
    rig.pump();
    EXPECT_EQ(rig.model.reference(), std::nullopt);
    EXPECT_EQ(rig.model.error(), std::nullopt);
    EXPECT_EQ(rig.model.storageError(), std::nullopt);
    EXPECT_TRUE(rig.model.enabledUntil()) << "deleting leaves logging on";
}

// Turning logging on opens a window of 604800 seconds from now. Turning it on again an hour later
// keeps the first end and sends no second notice.
TEST(DiagnosticSupportModelTest, LoggingSwitchAndWindowEnd) {
    ModelRig rig;
    rig.changes.clear();
    rig.model.setLoggingEnabled(true);
    const auto end = rig.clock.now() + 604800;
    EXPECT_EQ(rig.model.enabledUntil(), end);
    rig.clock.advance(3600);
    rig.model.setLoggingEnabled(true);
    EXPECT_EQ(rig.model.enabledUntil(), end);
    EXPECT_EQ(rig.changes, (std::vector<Field>{Field::enabledUntil}));

    // A window that ends by itself shows at the next read.
    rig.clock.set(end);
    rig.model.refresh();
    rig.pump();
    EXPECT_EQ(rig.model.enabledUntil(), std::nullopt);
    // Turning off an already closed window changes nothing.
    rig.model.setLoggingEnabled(false);
    EXPECT_EQ(rig.model.enabledUntil(), std::nullopt);

    // Equal writes are stored without a notice.
    rig.changes.clear();
    rig.model.setPeriod(SupportPeriod::hour);
    rig.model.setDescription(rig.model.description());
    EXPECT_TRUE(rig.changes.empty());
}

TEST(DiagnosticSupportModelTest, AModelGoneBeforeTheExportAnswersLeavesNoArchive) {
    ModelRig rig;
    rig.logSomething();
    // A second model on the same store, owned here so it can be destroyed while its export is
    // still queued.
    auto model = std::make_unique<DiagnosticSupportModel>(*rig.store, rig.executor, rig.clock, "TestOS");
    model->setDescription("x");
    model->send(rig.account);
    // The model is destroyed before the export answers, so the answer must neither upload nor
    // leave its archive behind.
    model.reset();
    rig.pump();
    EXPECT_TRUE(rig.account.submissions.empty());
    EXPECT_TRUE(rig.tempIsEmpty());
}

}  // namespace
}  // namespace vornabel
