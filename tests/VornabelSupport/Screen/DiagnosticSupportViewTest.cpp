/*
 * Tests the diagnostic support view-model and its QML view over a real log store, a manual
 * executor and a fake account. ScreenRig extends the store rig with the model, the view-model and
 * a counter for account requests. pump alternates between waiting for the store and running due
 * executor work, so that sends and deletes can finish. The tests cover when sending is allowed,
 * how the description is clamped to 4000 characters, and the screen's passage from form to account
 * prompt, sent reference and back after deleting logs.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

#include "VornabelSupport/Screen/DiagnosticSupportViewModel.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/VornabelSupport/Model/SupportTestSupport.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;

// The members are built in order: model needs *store, which the StoreRig base creates in its
// constructor, and viewModel needs both model and account. Each account-opening request from the
// view-model adds one to accountOpened.
struct ScreenRig : test::StoreRig {
    quorin::ManualExecutor executor;
    test::FakeAccount account;
    DiagnosticSupportModel model{*store, executor, clock, std::string("TestOS 1")};
    int accountOpened = 0;
    DiagnosticSupportViewModel viewModel{model, account, [this] { ++accountOpened; }};

    // Store work and executor work can hand off to each other, so waiting and running alternate. A
    // chain of more than four hand-offs would stay unfinished after one pump.
    void pump() {
        for (int i = 0; i < 4; ++i) {
            store->waitUntilIdle();
            executor.runDue();
        }
    }
};

// Finds an item by its QML objectName and returns nullptr when none matches.
QQuickItem* find(QObject* root, const char* name) { return root->findChild<QQuickItem*>(QString::fromLatin1(name)); }

TEST(DiagnosticSupportViewTest, SendButtonNeedsEveryConditionInTurn) {
    struct Case {
        const char* name;
        std::function<void(ScreenRig&)> arrange;
        bool canSend;
    };
    const std::vector<Case> cases = {
        {"all met", [](ScreenRig&) {}, true},
        {"signed out", [](ScreenRig& r) { r.account.signedIn = false; }, false},
        {"offline", [](ScreenRig& r) { r.account.online = false; }, false},
        {"service turns diagnostics away",
         [](ScreenRig& r) {
             quorin::ServiceStatus status;
             status.diagnosticsEnabled = false;
             r.account.serviceStatus = status;
         },
         false},
        {"service accepts diagnostics", [](ScreenRig& r) { r.account.serviceStatus = quorin::ServiceStatus{}; }, true},
        {"description of spaces", [](ScreenRig& r) { r.viewModel.setDescription(QStringLiteral("   ")); }, false},
        {"custom start after end",
         [](ScreenRig& r) {
             // Period index 3 is the custom range. Moving the start past the end makes the range
             // invalid.
             r.viewModel.setPeriodIndex(3);
             r.model.setStart(r.model.end() + 10);
         },
         false},
    };
    // Each case gets a fresh rig, with a one-character description set first. That way, only the
    // arranged condition differs from the fully met state.
    for (const auto& c : cases) {
        ScreenRig rig;
        rig.viewModel.setDescription(QStringLiteral("x"));
        c.arrange(rig);
        EXPECT_EQ(rig.viewModel.canSend(), c.canSend) << c.name;
    }
}

TEST(DiagnosticSupportViewTest, PastedDescriptionIsClampedToTheLimit) {
    ScreenRig rig;
    // A 5000-character paste keeps the first 4000 UTF-16 units.
    rig.viewModel.setDescription(QString(5000, QLatin1Char('a')));
    EXPECT_EQ(rig.viewModel.description().size(), 4000);
    EXPECT_EQ(rig.viewModel.counterText(), QStringLiteral("4000 of 4000 characters"));
    // An astral character is two units and is never split.
    QString text(3999, QLatin1Char('b'));
    text += QString::fromUtf8("\xF0\x9F\x9A\x80");
    // 3999 units plus the two-unit rocket would make 4001. The whole pair is dropped, leaving
    // 3999, rather than keeping a lone first half at 4000.
    rig.viewModel.setDescription(text);
    EXPECT_EQ(rig.viewModel.description().size(), 3999);
    rig.viewModel.setDescription(QStringLiteral("  hi"));
    // The counter counts the leading spaces too: "  hi" is 4 characters. A blank description still
    // does not allow sending.
    EXPECT_EQ(rig.viewModel.counterText(), QStringLiteral("4 of 4000 characters"));
}

TEST(DiagnosticSupportViewTest, TypingPastTheLimitLeavesTheFieldShowingWhatIsSent) {
    ScreenRig rig;
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: host
    required property DiagnosticSupportViewModel viewModel
    color: "#1b1640"
    Flickable {
        anchors.fill: parent
        contentHeight: view.implicitHeight + 48
        DiagnosticSupportView { id: view; x: 24; y: 24; width: parent.width - 48; viewModel: host.viewModel }
    }
})",
                                       QSize(720, 1200),
                                       {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&rig.viewModel)}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // A long paste was clamped to the limit before.
    rig.viewModel.setDescription(QString(4100, QLatin1Char('a')));
    QmlHarness::settle(50);
    test::WindowReader reader(harness.window());
    QQuickItem* field = reader.named(QStringLiteral("support.description"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString().size(), 4000);

    // Ctrl+End puts the cursor after the clamped text. The two typed characters must then be
    // rejected, so the field and the view-model stay equal at 4000.
    reader.click(field);
    reader.press(Qt::Key_End, Qt::ControlModifier);
    reader.type(QStringLiteral("zz"));
    reader.settle();
    const QString shown = field->property("text").toString();
    EXPECT_EQ(shown.size(), 4000);
    EXPECT_EQ(shown, rig.viewModel.description()) << "the field shows exactly the text that is sent";
    EXPECT_TRUE(reader.anyText(QStringLiteral("4000 of 4000 characters")));
}

TEST(DiagnosticSupportViewTest, ScreenShowsTheFormThenTheReference) {
    ScreenRig rig;
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    id: host
    required property DiagnosticSupportViewModel viewModel
    color: "#1b1640"
    Flickable {
        anchors.fill: parent
        contentHeight: view.implicitHeight + 48
        DiagnosticSupportView { id: view; x: 24; y: 24; width: parent.width - 48; viewModel: host.viewModel }
    }
})",
                                       QSize(720, 1200),
                                       {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&rig.viewModel)}});
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // The view-model reports shown as soon as the view is loaded.
    EXPECT_TRUE(rig.viewModel.shown()) << "the refresh loop runs while shown";
    QmlHarness::settle(100);

    EXPECT_TRUE(find(root, "support.form")->isVisible());
    EXPECT_FALSE(find(root, "support.sent")->isVisible());
    EXPECT_FALSE(find(root, "support.account")->isVisible());
    EXPECT_FALSE(find(root, "support.error")->isVisible());
    EXPECT_FALSE(find(root, "support.from")->isVisible());
    harness.savePng(harness.grab(), "support", "form");

    // Logging on, custom dates, a refusal notice and signed out.
    rig.viewModel.setLoggingOn(true);
    rig.viewModel.setPeriodIndex(3);
    rig.account.signedIn = false;
    rig.account.online = false;
    // FakeAccount fields do not notify anyone, so accountChanged is called by hand for the screen
    // to re-read them.
    rig.viewModel.accountChanged();
    QmlHarness::settle(50);
    EXPECT_TRUE(find(root, "support.account")->isVisible());
    EXPECT_TRUE(find(root, "support.from")->isVisible());
    EXPECT_TRUE(rig.viewModel.loggingLine().startsWith(QStringLiteral("Logging turns off on ")));
    harness.savePng(harness.grab(), "support", "signed-out-custom");
    // Emitting the button's clicked signal directly must reach the account callback exactly once.
    QMetaObject::invokeMethod(find(root, "support.account"), "clicked");
    EXPECT_EQ(rig.accountOpened, 1);

    // A send that the service accepts shows the reference in place of the form.
    rig.account.signedIn = true;
    rig.account.online = true;
    rig.viewModel.setPeriodIndex(0);
    rig.viewModel.setDescription(QStringLiteral("The rocket froze"));
    // A recorded line gives the export something to put in the archive.
    rig.store->record("info", "quorin.test", "something happened");
    rig.viewModel.send();
    EXPECT_TRUE(rig.viewModel.isSending());
    rig.pump();
    ASSERT_EQ(rig.account.submissions.size(), 1u);
    // Answering the held upload with a receipt and no error is what finishes the send.
    rig.account.submissions[0].done(quorin::DiagnosticReceipt{"i", "VOR-42", "t"}, nullptr);
    QmlHarness::settle(50);
    EXPECT_FALSE(find(root, "support.form")->isVisible());
    EXPECT_TRUE(find(root, "support.sent")->isVisible());
    harness.savePng(harness.grab(), "support", "sent");

    // Deleting the logs goes through the confirmation and brings the form back.
    rig.viewModel.setConfirmDelete(true);
    QmlHarness::settle(50);
    harness.savePng(harness.grab(), "support", "confirm-delete");
    // deleteLogs closes the confirmation at once. The deletion itself runs on the store, which
    // pump drains before the folder is checked.
    rig.viewModel.deleteLogs();
    EXPECT_FALSE(rig.viewModel.confirmDelete());
    rig.pump();
    QmlHarness::settle(50);
    EXPECT_TRUE(find(root, "support.form")->isVisible());
    EXPECT_TRUE(test::fileNames(rig.logs).empty());

    // The spy is attached before startNewReport, so it counts only the changes that call emits.
    QSignalSpy changed(&rig.viewModel, &DiagnosticSupportViewModel::changed);
    rig.viewModel.startNewReport();
    EXPECT_EQ(rig.viewModel.description(), QString());
    EXPECT_GT(changed.count(), 0);
}

}  // namespace
}  // namespace vornabel
