// The framework's account, support and notice sections in a harness window
// (nothing in the game shows them), driven with the mouse over an account the
// test sets by hand; and the reader that tells a view its window.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "QuorinUI/AccountSections.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/Screens/Account/FakeAccountSource.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {
namespace {

const QByteArray kPage = R"(
import QtQuick
import QtQuick.Controls.Basic
import Vornabel
Item {
    id: root
    required property QtObject account
    required property QtObject support
    required property QtObject notice
    LookBackdrop { anchors.fill: parent }
    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: 24; y: 24
            width: root.width - 48
            spacing: 28
            PresentationAnchorReader { id: reader; objectName: "reader" }
            AccountSection { objectName: "accountSection"; width: parent.width; model: root.account; anchor: reader.anchor }
            NoticeSection { objectName: "noticeSection"; width: parent.width; model: root.notice }
            SupportSection { objectName: "supportSection"; width: parent.width; model: root.support }
        }
    }
    DeleteAccountConfirmation { anchors.fill: parent; model: root.account }
}
)";

// Builds the harness page over one FakeAccountSource shared by all three models; side sets a
// square window. Member order matters: fake is declared before the models that take it by
// reference, and those models before account, which holds a pointer to accountModel. All of them
// are constructed before the constructor body loads the page.
struct Sections {
    explicit Sections(int side = 558) {
        // Goes through Hint::operator=, so this calls accountModel.setOfflineHint before the page
        // first reads the model.
        account.offlineHint = "Connect to the internet to sign in.";
        root = harness.loadInline(kPage, QSize(side, side),
                                  {{"account", QVariant::fromValue<QObject*>(&accountModel)},
                                   {"support", QVariant::fromValue<QObject*>(&supportModel)},
                                   {"notice", QVariant::fromValue<QObject*>(&noticeModel)}});
        EXPECT_TRUE(root) << harness.errors().toStdString();
        w.setWindow(harness.window());
        // Lets the first frames and animations run, then waits until nothing moves, so tests read
        // a settled page.
        pump(200);
        EXPECT_TRUE(w.waitStill());
    }
    // Mutates the fake, then calls changed() so the models read it again, and waits for the page
    // to settle. Without changed(), the models keep showing the previous state.
    void set(const std::function<void(FakeAccountSource&)>& change) {
        change(fake);
        fake.changed();
        EXPECT_TRUE(w.waitStill());
    }
    // The account section's rows a person can read, top to bottom, and its controls' states.
    QStringList accountRows() const {
        QStringList rows;
        // Walks only the section's direct children, in their order. Hidden children are skipped,
        // and children without a name never count. The three buttons get " (off)" when disabled,
        // so each row records both the text and the enabled state.
        auto* section = w.anyNamed("accountSection");
        for (QQuickItem* child : section->childItems()) {
            if (!child->isVisible()) continue;
            const QString name = child->objectName();
            if (name == "accountSection.signIn" || name == "accountSection.signOut" || name == "accountSection.delete")
                rows << child->property("text").toString() + (child->isEnabled() ? "" : " (off)");
            else if (!name.isEmpty())
                rows << child->property("text").toString();
        }
        return rows;
    }

    FakeAccountSource fake;
    // A small proxy that makes `account.offlineHint = "..."` read like an assignment while
    // forwarding the UTF-8 text to the model's setter. It returns itself so assignments can chain.
    struct Hint {
        quorin::AccountSectionModel* m;
        Hint& operator=(const char* text) {
            m->setOfflineHint(QString::fromUtf8(text));
            return *this;
        }
    };
    quorin::AccountSectionModel accountModel{fake};
    quorin::SupportSectionModel supportModel{fake};
    quorin::NoticeSectionModel noticeModel{fake};
    // An unnamed struct that holds only the hint proxy, pointed at accountModel when it is
    // initialised.
    struct {
        Hint offlineHint;
    } account{Hint{&accountModel}};
    QmlHarness harness;
    QObject* root = nullptr;
    WindowReader w;
};

TEST(AccountSections, TheAccountSectionShowsTheRowsOfEachState) {
    struct Case {
        const char* name;
        std::function<void(FakeAccountSource&)> state;
        QStringList rows;
    };
    // A complete signed-in account; some cases extend it and others sign in without a name or
    // e-mail.
    const auto in = [](FakeAccountSource& f) {
        f.signedIn = true;
        f.name = "Ada Lovelace";
        f.email = "ada@example.com";
    };
    // Rows read top to bottom. Offline or an unconfigured direct build disables sign-in, while
    // another build that is not configured keeps it enabled. An expired session shows both sign-in
    // and sign-out but no delete. Other work turns every button off and adds the progress line
    // last.
    const std::vector<Case> cases = {
        {"signed out, no status", [](FakeAccountSource&) {}, {"Sign-in is optional.", "Sign in with Apple"}},
        {"signed out, offline", [](FakeAccountSource& f) { f.online = false; },
         {"Sign-in is optional.", "Offline. Connect to the internet to sign in.", "Sign in with Apple (off)"}},
        {"signed in", in,
         {"Sign-in is optional.", "Ada Lovelace", "ada@example.com", "Sign Out", "Delete Account"}},
        {"signed in without name or e-mail", [](FakeAccountSource& f) { f.signedIn = true; },
         {"Sign-in is optional.", "Sign Out", "Delete Account"}},
        {"signed in, offline",
         [&](FakeAccountSource& f) {
             // Calls the shared lambda by reference; the capture is safe because `in` outlives the
             // loop that runs these cases.
             in(f);
             f.online = false;
         },
         {"Sign-in is optional.", "Ada Lovelace", "ada@example.com",
          "Offline. Your saved account remains on this device.", "Sign Out", "Delete Account (off)"}},
        {"expired",
         [](FakeAccountSource& f) {
             // Expired with a name but no e-mail: only the name row appears above the notice.
             f.expired = true;
             f.name = "Ada Lovelace";
         },
         {"Sign-in is optional.", "Ada Lovelace", "Sign in again to use account services.", "Sign in with Apple",
          "Sign Out"}},
        {"direct build, accounts not configured", [](FakeAccountSource& f) { f.configured = false; },
         {"Sign-in is optional.", "Apple sign-in is not available for this build yet.", "Sign in with Apple (off)"}},
        {"other build, accounts not configured",
         [](FakeAccountSource& f) {
             f.configured = false;
             f.direct = false;
         },
         {"Sign-in is optional.", "Apple sign-in is not available for this build yet.", "Sign in with Apple"}},
        {"busy, expired",
         [](FakeAccountSource& f) {
             // Expired and busy at once: sign-in and sign-out are both off, and "Working…" follows
             // them.
             f.expired = true;
             f.otherWork = true;
         },
         {"Sign-in is optional.", "Sign in again to use account services.", "Sign in with Apple (off)",
          "Sign Out (off)", "Working\u2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new page, so no state carries over from the previous case.
        Sections s;
        s.set(c.state);
        EXPECT_EQ(s.accountRows().join(" | ").toStdString(), c.rows.join(" | ").toStdString());
        // The layout check must find no problem in any state.
        EXPECT_EQ(s.w.layoutProblems().join('\n').toStdString(), "");
        // Screenshot names come from the case name with spaces turned into hyphens and commas
        // dropped; "signed out, offline" becomes "signed-out-offline".
        s.w.shoot("account-sections", QString::fromUtf8(c.name).replace(' ', '-').replace(',', ""));
    }
}

TEST(AccountSections, OnlyTheConfirmationsDeleteAccountDeletes) {
    Sections s;
    s.set([](FakeAccountSource& f) { f.signedIn = true; });
    // There are three ways out of the confirmation: Cancel, Escape and confirming. Only the last
    // one may count a deletion.
    s.w.click(s.w.named("accountSection.delete"));
    ASSERT_TRUE(waitUntil([&] { return s.w.text("Delete your account?") != nullptr; }));
    EXPECT_EQ(s.fake.deletions, 0);
    EXPECT_TRUE(s.w.text("This removes your account and signs out your devices. Support submissions remain until "
                         "their retention period ends."));
    s.w.shoot("account-sections", "delete-confirmation");
    s.w.clickText("Cancel");
    EXPECT_TRUE(waitUntil([&] { return s.w.text("Delete your account?") == nullptr; }));
    EXPECT_EQ(s.fake.deletions, 0);
    s.w.click(s.w.named("accountSection.delete"));
    ASSERT_TRUE(waitUntil([&] { return s.w.text("Delete your account?") != nullptr; }));
    s.w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return s.w.text("Delete your account?") == nullptr; }));
    EXPECT_EQ(s.fake.deletions, 0);
    s.w.click(s.w.named("accountSection.delete"));
    ASSERT_TRUE(waitUntil([&] { return s.w.text("Delete your account?") != nullptr; }));
    // Both the section's button and the dialog's button read "Delete Account". The last match is
    // clicked as the dialog's own, which is declared after the scrolling content in the page.
    const auto buttons = s.w.withText("Delete Account");
    ASSERT_FALSE(buttons.isEmpty());
    s.w.click(buttons.last());
    EXPECT_EQ(s.fake.deletions, 1);

    // Sign-out stays on offline; the sign-in control starts the browser sign-in.
    s.set([](FakeAccountSource& f) {
        // Signed out but expired and offline: Sign Out still shows and stays enabled even while
        // offline.
        f.online = false;
        f.signedIn = false;
        f.expired = true;
    });
    s.w.click(s.w.named("accountSection.signOut"));
    EXPECT_EQ(s.fake.signOuts, 1);
    s.set([](FakeAccountSource& f) { f.online = true; });
    s.w.click(s.w.named("accountSection.signIn"));
    EXPECT_EQ(s.fake.signIns, 1);
}

TEST(AccountSections, TheSupportSectionSendsOnlyAFilledInFormOnline) {
    Sections s;
    int sent = 0;
    // Counts sendRequested emissions; the model only asks for a send, and the counter stands in
    // for whoever listens.
    QObject::connect(&s.supportModel, &quorin::SupportSectionModel::sendRequested, [&] { ++sent; });
    auto* send = s.w.named("supportSection.send");
    ASSERT_TRUE(send);
    EXPECT_FALSE(send->isEnabled());
    // The device line is there from the start, before anything is typed.
    EXPECT_TRUE(s.w.text("Device: 4F3A9C1E"));

    // Only spaces and line breaks: still off. A real text: on, and the empty reply address does not matter.
    s.w.click(s.w.named("supportSection.description"));
    // Text that is only whitespace keeps Send disabled.
    s.w.type("   ");
    EXPECT_FALSE(send->isEnabled());
    s.w.type("The rocket froze");
    // Leading spaces stay in the description; only the enabled check disregards them.
    EXPECT_EQ(s.supportModel.description(), "   The rocket froze");
    EXPECT_TRUE(send->isEnabled());
    s.w.click(send);
    EXPECT_EQ(sent, 1);

    // Sending, blocked, offline: off.
    s.supportModel.setIsSending(true);
    // Sending shows its progress text and disables Send; being blocked disables it the same way.
    EXPECT_TRUE(s.w.waitStill());
    EXPECT_TRUE(s.w.text("Sending\u2026"));
    EXPECT_FALSE(send->isEnabled());
    s.supportModel.setIsSending(false);
    s.supportModel.setIsBlocked(true);
    EXPECT_TRUE(s.w.waitStill());
    EXPECT_FALSE(send->isEnabled());
    s.supportModel.setIsBlocked(false);
    // Going offline goes through the shared fake, so set() notifies the models and waits.
    s.set([](FakeAccountSource& f) { f.online = false; });
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(s.w.text("Device: 4F3A9C1E"));

    // Uploads switched off: one note and the device line; a short identifier shows whole.
    s.set([](FakeAccountSource& f) {
        // With diagnostics off, the Send control is removed, not just disabled, as named()
        // returning nothing shows below.
        f.diagnostics = false;
        f.device = "AB12";
    });
    EXPECT_TRUE(s.w.text("Support uploads are unavailable. You can still export logs."));
    EXPECT_FALSE(s.w.named("supportSection.send"));
    EXPECT_TRUE(s.w.text("Device: AB12"));
    s.w.shoot("account-sections", "support-unavailable");
}

TEST(AccountSections, TheDescriptionIsCutOnlyOnceItChanges) {
    FakeAccountSource fake;
    quorin::SupportSectionModel model(fake);
    // One unit over the 4,000-unit limit.
    const QString long4001 = QString(4001, QChar('a'));
    model.setInitialDescription(long4001);
    EXPECT_EQ(model.description().size(), 4001) << "what was handed in is kept until it changes";
    // A character of two code units that would end at unit 4001 is dropped whole.
    model.setDescription(QString(3999, QChar('b')) + QString::fromUtf8("\xF0\x9F\x9A\x80"));
    // 3,999 units plus a two-unit character would make 4,001 units. The whole character is
    // dropped, leaving 3,999 rather than 4,000 with half a pair.
    EXPECT_EQ(model.description(), QString(3999, QChar('b')));
    // Once set again, the same 4,001-unit text is cut to exactly 4,000.
    model.setDescription(long4001);
    EXPECT_EQ(model.description().size(), 4000);
}

// The field shows exactly what would be sent: typing past the limit leaves the
// field and the model on the same 4,000 units (the model keeps what it held).
TEST(AccountSections, TypingPastTheLimitLeavesTheFieldShowingWhatIsSent) {
    Sections s;
    // The limit applies to what the model holds, so 4,100 units become 4,000.
    s.supportModel.setDescription(QString(4100, QChar('a')));  // a long paste, cut to the limit
    EXPECT_TRUE(s.w.waitStill());
    auto* field = s.w.named("supportSection.description");
    ASSERT_TRUE(field);
    // The field exposes its inner text item through the "input" property; its text is what the
    // window actually displays.
    auto* input = field->property("input").value<QQuickItem*>();
    ASSERT_TRUE(input);
    const auto shown = [&] { return input->property("text").toString(); };
    EXPECT_EQ(shown().size(), 4000);

    // Typing "zz" at the end of a full field must leave both display and model at the 4,000 'a's.
    s.w.click(field);
    s.w.press(Qt::Key_End);
    s.w.type(QStringLiteral("zz"));
    // Waits until display and model agree; on timeout the message reports both sizes.
    EXPECT_TRUE(waitUntil([&] { return shown() == s.supportModel.description(); }))
        << shown().size() << " units shown, " << s.supportModel.description().size() << " held";
    EXPECT_EQ(shown().size(), 4000);
    EXPECT_EQ(s.supportModel.description(), QString(4000, QChar('a')));

    // Below the limit again, typing goes on as usual.
    s.w.press(Qt::Key_Backspace);
    // Two backspaces bring the text to 3,998 units, so the typed 'b' fits and makes 3,999.
    s.w.press(Qt::Key_Backspace);
    s.w.type(QStringLiteral("b"));
    EXPECT_TRUE(waitUntil([&] { return shown() == s.supportModel.description(); }));
    EXPECT_EQ(s.supportModel.description(), QString(3998, QChar('a')) + QStringLiteral("b"));
}

TEST(AccountSections, TheNoticeSectionShowsTheMessageUntilDismissed) {
    Sections s;
    // With no current notice, the section is not on the page at all.
    EXPECT_FALSE(s.w.named("noticeSection"));
    s.set([](FakeAccountSource& f) { f.currentNotice = FakeAccountSource::Notice{"Could Not Delete Account", "Your sign-in expired. Sign in with Apple again."}; });
    EXPECT_TRUE(s.w.text("Could Not Delete Account"));
    EXPECT_TRUE(s.w.text("Your sign-in expired. Sign in with Apple again."));
    s.w.shoot("account-sections", "notice");
    EXPECT_EQ(s.w.layoutProblems().join('\n').toStdString(), "");
    // Dismissing clears the notice in the fake itself, and the section then leaves the page.
    s.w.click(s.w.named("noticeSection.dismiss"));
    EXPECT_TRUE(s.w.waitStill());
    EXPECT_FALSE(s.fake.currentNotice);
    EXPECT_FALSE(s.w.named("noticeSection"));
}

// By keyboard, at a narrow and a wide window: in each state Tab reaches every shown
// control once, in reading order, with its ring; the confirmation takes the keys and
// gives them back; a dismissed notice hands them on.
TEST(AccountSections, EveryControlTakesTheKeys) {
    // Both sides run the whole walk, so the order must hold for a narrow and a wide layout.
    for (const int side : {400, 1024}) {
        SCOPED_TRACE(side);
        Sections s(side);
        auto& w = s.w;
        // Screenshot names carry the side, for example "account-sections-signed-out-400".
        const auto shot = [&](const char* name) { return QStringLiteral("account-sections-%1-%2").arg(name).arg(side); };
        s.set([](FakeAccountSource& f) { f.currentNotice = FakeAccountSource::Notice{"Could Not Delete Account", "Your sign-in expired."}; });
        // The expected focus order, signed out with a notice. Send is not in the chain while the
        // description is empty and the button is disabled. An empty string means the walk found no
        // problem.
        EXPECT_EQ(walkProblems(w, {"accountSection.signIn", "noticeSection.dismiss", "supportSection.description",
                                   "supportSection.email"},
                               shot("signed-out")),
                  "");

        // A description typed: "Send" joins; the notice dismissed: the keys go on to the form.
        ASSERT_TRUE(tabTo(w, "supportSection.description")) << keysOn(w);
        // Typing enables Send, so Send joins the chain in the next walk.
        w.type("The rocket froze");
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("supportSection.send")->isEnabled(); }));
        // Shift-Tab goes back up to the notice's dismiss button, which sits between the account
        // and support sections.
        ASSERT_TRUE(tabTo(w, "noticeSection.dismiss", Qt::Key_Backtab)) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.named("noticeSection") == nullptr; }));
        // When the focused notice disappears, the keys move on to the description field.
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "supportSection.description"; })) << keysOn(w);
        EXPECT_EQ(walkProblems(w, {"accountSection.signIn", "supportSection.description", "supportSection.email",
                                   "supportSection.send"},
                               shot("filled-in")),
                  "");

        // Signed in: the confirmation before deleting, closed by Escape.
        s.set([](FakeAccountSource& f) { f.signedIn = true; });
        // Signed in, Sign Out and Delete replace the sign-in control at the head of the chain.
        EXPECT_EQ(walkProblems(w, {"accountSection.signOut", "accountSection.delete", "supportSection.description",
                                   "supportSection.email", "supportSection.send"},
                               shot("signed-in")),
                  "");
        ASSERT_TRUE(tabTo(w, "accountSection.delete")) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.text("Delete your account?") != nullptr; }));
        // The dialog takes the keys on its own "Delete Account" button.
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "Delete Account"; })) << keysOn(w);
        EXPECT_EQ(walkProblems(w, {"Delete Account", "Cancel"}, shot("delete-confirmation")), "");
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return w.text("Delete your account?") == nullptr; }));
        // Escape closes the dialog, returns the keys to the button that opened it, and deletes
        // nothing.
        EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "accountSection.delete"; })) << keysOn(w);
        EXPECT_EQ(s.fake.deletions, 0);
    }
}

TEST(PresentationAnchorReader, ReportsTheWindowItEntersAndNoneWhenItLeaves) {
    Sections s;
    // The cast fails on an object of another type, so this also checks that the registered QML
    // type is the C++ reader.
    auto* reader = qobject_cast<quorin::PresentationAnchorReader*>(s.w.anyNamed("reader"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->anchor(), s.harness.window());
    // The section got the same window as its anchor.
    auto* control = s.w.anyNamed("accountSection.signIn");
    // The account section forwards the reader's anchor to its sign-in control.
    EXPECT_EQ(control->property("anchor").value<QQuickWindow*>(), s.harness.window());

    // Evaluating the page again must not make the reader report again; its report count stays the
    // same.
    const int reports = reader->reports();
    s.set([](FakeAccountSource& f) { f.online = false; });  // the page is evaluated again
    EXPECT_EQ(reader->reports(), reports);

    // Detaching the reader from the item tree gives a null anchor, and putting it back restores
    // the window.
    QQuickItem* parent = reader->parentItem();
    reader->setParentItem(nullptr);
    EXPECT_EQ(reader->anchor(), nullptr);
    reader->setParentItem(parent);
    EXPECT_EQ(reader->anchor(), s.harness.window());

    // A reader that was never placed in a window has no anchor and has reported nothing.
    quorin::PresentationAnchorReader alone;
    EXPECT_EQ(alone.anchor(), nullptr);
    EXPECT_EQ(alone.reports(), 0);
}

}  // namespace
}  // namespace vornabel::test
