// The grown-ups area in the real game, driven by mouse and keys: every page at
// every window side, the name typed in and kept whichever way the grown-up
// leaves, the sounds switch, and the ways back.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLMission.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {
namespace {

namespace fs = std::filesystem;

// Clicks into the name field and selects all of its text with Ctrl+A before typing, so the new
// name replaces whatever the field held instead of being added to it.
void typeName(WindowReader& w, const QString& name) {
    clickOn(w, inArea(w, "grownUps.nameField"));
    w.press(Qt::Key_A, Qt::ControlModifier);
    w.type(name);
}

// For each of four window sides, checks the area's grid and then every page in kGrownUpsPages,
// returning to the grid with the back button before the next page is opened.
TEST(GrownUpsWindow, EveryPageFitsEveryWindowSide) {
    for (const double side : {400.0, 558.0, 870.0, 1024.0}) {
        SCOPED_TRACE(side);
        // Names the shots by side, so side 558 gives shots named "558-home", "558-profile" and so
        // on.
        const QString prefix = QString::number(side) + "-";
        PlayedGame played(side);
        auto& w = played.w();
        openArea(w);
        // An empty string means no problems were found while scrolling the grid.
        EXPECT_EQ(problemsWhileScrolling(w, "grownups-window", prefix + "home"), "");
        for (const char* page : kGrownUpsPages) {
            SCOPED_TRACE(page);
            openPage(w, page);
            // The area and its pages stay inside the window across.
            ASSERT_NE(inArea(w, "grownUps.content"), nullptr);
            // Only the left and right edges are checked here; content taller than the window is
            // left to the scroll check that follows.
            const QRectF content = WindowReader::windowRect(inArea(w, "grownUps.content"));
            EXPECT_GE(content.left(), 0);
            EXPECT_LE(content.right(), w.window()->width());
            EXPECT_EQ(problemsWhileScrolling(w, "grownups-window", prefix + page), "");
            clickOn(w, w.named("grownUps.back"));
            // Waits for the grid's title so the next openPage starts from the grid and not from a
            // page still sliding away.
            ASSERT_TRUE(waitUntil([&] { return shownText(w.named("grownUps.title")) == "Grown-ups"; }));
        }
    }
}

TEST(GrownUpsWindow, TheSoundsSwitchIsClickedWhereItIsDrawnAndStays) {
    // The shared settings store; the switch is set on first, so the test starts the same whatever
    // an earlier run left behind.
    auto& defaults = quorin::DefaultsStore::standard();
    defaults.set(VLSounds::kEnabledKey, quorin::DefaultsValue::boolean(true));
    {
        // The inner block ends the game before the setting is put back below.
        PlayedGame played(400);
        auto& w = played.w();
        openArea(w);
        openPage(w, "profile");
        auto* toggle = inArea(w, "grownUps.soundsSwitch");
        ASSERT_TRUE(w.scrollTo(toggle));
        // The indicator is the switch's drawn track; clicking its centre checks that the place
        // that reacts is the place that is drawn.
        auto* track = toggle->property("indicator").value<QQuickItem*>();
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(toggle->property("checked").toBool());
        // The switch is drawn inside its card, away from the card's rounded edge.
        const QRectF card = WindowReader::windowRect(inArea(w, "grownUps.sounds"));
        const QRectF drawn = WindowReader::windowRect(track);
        // The card is shrunk by 12 on each side: a card spanning 0 to 300 across must hold the
        // track between 12 and 288.
        EXPECT_TRUE(card.adjusted(12, 12, -12, -12).contains(drawn)) << "card " << card.right() << " switch "
                                                                     << drawn.right();
        w.clickAt(drawn.center());
        EXPECT_FALSE(toggle->property("checked").toBool());
        EXPECT_FALSE(VLSounds::isEnabled(defaults));
        // The next run reads it from the settings file.
        EXPECT_FALSE(VLSounds::isEnabled(quorin::DefaultsStore(defaults.file())));
        w.shoot("grownups-window", "sounds-off");

        // It stays off on the page opened again and in a new area.
        clickOn(w, w.named("grownUps.back"));
        openPage(w, "profile");
        EXPECT_FALSE(inArea(w, "grownUps.soundsSwitch")->property("checked").toBool());
        clickOn(w, w.named("grownUps.back"));
        // The second back leaves the grid, so the area closes and the launch pad shows.
        clickOn(w, w.named("grownUps.back"));
        ASSERT_TRUE(waitUntil([&] { return w.anyText("Launch Mission") != nullptr; }));
        openArea(w);
        openPage(w, "profile");
        toggle = inArea(w, "grownUps.soundsSwitch");
        EXPECT_FALSE(toggle->property("checked").toBool());

        // The keyboard turns it back on: Tab to it, then Space.
        ASSERT_TRUE(w.scrollTo(toggle));
        // At most 12 Tabs, stopping as soon as the switch holds the keys; the assertion after it
        // fails when 12 were not enough.
        for (int i = 0; i < 12 && !toggle->hasActiveFocus(); ++i) w.press(Qt::Key_Tab);
        ASSERT_TRUE(toggle->hasActiveFocus());
        // Space toggles the focused switch, and the setting must follow it back on.
        w.press(Qt::Key_Space);
        EXPECT_TRUE(toggle->property("checked").toBool());
        EXPECT_TRUE(VLSounds::isEnabled(defaults));
    }
    // Puts sounds back on after the game is gone, so the tests that follow start with them
    // enabled.
    defaults.set(VLSounds::kEnabledKey, quorin::DefaultsValue::boolean(true));
}

// Each way out of the area after typing a name, ending back on the launch pad.
struct WayOut {
    // Shown in the trace, so a failure names the way out that was taken.
    const char* name;
    // Starts on the profile page with the name typed and must leave the game on the launch pad, or
    // end it.
    std::function<void(WindowReader&)> leave;
};

// Clicks back up to three times while the area is open: a page goes to the grid, the grid closes
// the area.
void backToLaunchPad(WindowReader& w) {
    for (int i = 0; i < 3 && w.named("grownUps.scroll"); ++i) {
        const std::string from = areaTitle(w);
        clickOn(w, inArea(w, "grownUps.back"));
        // Back to the area's grid, or out of the area once its page has slid away.
        ASSERT_TRUE(waitUntil([&] { return !w.named("grownUps.scroll") || areaTitle(w) != from; }));
        // Lets the slide finish before the next back click, or before the launch pad is looked
        // for.
        w.settle();
    }
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Launch Mission") != nullptr; }));
    // On failure, prints every shown text joined by " | ".
    EXPECT_TRUE(w.text("Grace Hopper")) << w.texts().join(" | ").toStdString();
}

// Back from the account screen to the area, which shows the typed name again.
void backFromAccount(WindowReader& w, const std::string& page, const std::string& name) {
    // Waits for the account card, leaves it by Done, and expects the area back on the same page
    // with the typed name in its header.
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
    clickOn(w, w.named("account.done"));
    ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.scroll") != nullptr; }));
    EXPECT_EQ(shownText(inArea(w, "grownUps.title")), page);
    EXPECT_EQ(shownText(inArea(w, "grownUps.name")), name);
}

// Each way out runs in a fresh game; its data directory is copied away and a new session is
// started on the copy to check that the name was stored.
TEST(GrownUpsWindow, ATypedNameReachesTheStoreWhicheverWayTheGrownUpLeaves) {
    const std::vector<WayOut> ways = {
        {"the back button", [](WindowReader& w) { backToLaunchPad(w); }},
        {"escape",
         [](WindowReader& w) {
             // The first Escape leaves the profile page for the grid, the second closes the area.
             w.press(Qt::Key_Escape);
             ASSERT_TRUE(waitUntil([&] { return shownText(w.named("grownUps.title")) == "Grown-ups"; }));
             w.press(Qt::Key_Escape);
             ASSERT_TRUE(waitUntil([&] { return w.anyText("Launch Mission") != nullptr; }));
             EXPECT_TRUE(w.text("Grace Hopper")) << w.texts().join(" | ").toStdString();
         }},
        {"quitting from the menu",
         [](WindowReader& w) {
             // "Quit Vornabel" ends the event loop; a second timer only stops a loop that never ends.
             bool gaveUp = false;
             // Queued with zero delay, so the clicks run inside the event loop that exec starts
             // below; an ASSERT that fails in here leaves only this lambda, and the guard then
             // ends the loop.
             QTimer::singleShot(0, [&w] {
                 // Opens the application menu by its title so that its "Quit" item is shown.
                 ASSERT_TRUE(w.clickText("Vornabel"));
                 ASSERT_TRUE(waitUntil([&] { return w.text("Quit Vornabel") != nullptr; }));
                 w.clickText("Quit Vornabel");
             });
             QTimer guard;
             guard.setSingleShot(true);
             // After 60 seconds without a quit, marks the wait as given up and ends the loop so
             // the test cannot hang.
             QObject::connect(&guard, &QTimer::timeout, [&gaveUp] {
                 gaveUp = true;
                 QCoreApplication::quit();
             });
             guard.start(60000);
             // Returns once the game quits or the guard fires; gaveUp tells which of the two
             // happened.
             QCoreApplication::exec();
             EXPECT_FALSE(gaveUp);
         }},
        {"the account card",
         [](WindowReader& w) {
             // Leaves the profile page for the grid, where the account card is opened.
             clickOn(w, w.named("grownUps.back"));
             clickOn(w, inArea(w, "grownUps.open.account"));
             // Done on the account screen must come back to the grid, titled "Grown-ups", with the
             // new name.
             backFromAccount(w, "Grown-ups", "Grace Hopper");
             backToLaunchPad(w);
         }},
        {"open account on the support page",
         [](WindowReader& w) {
             clickOn(w, w.named("grownUps.back"));
             // The support page has its own way into the account screen.
             openPage(w, "support");
             clickOn(w, inArea(w, "support.account"));
             // The support page is back with the new name in its header.
             backFromAccount(w, "Support", "Grace Hopper");
             backToLaunchPad(w);
         }},
        {"a mission's review",
         [](WindowReader& w) {
             clickOn(w, w.named("grownUps.back"));
             openPage(w, "missions");
             // Opens the first mission row's review, which is closed by its "Close" text.
             clickOn(w, inArea(w, "grownUps.missionRow"));
             ASSERT_TRUE(waitUntil([&] { return w.anyText("Close") != nullptr; }));
             clickOn(w, w.anyText("Close"));
             ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.title") != nullptr; }));
             // The header still shows the typed name after the review closes.
             EXPECT_EQ(shownText(w.named("grownUps.name")), "Grace Hopper");
             backToLaunchPad(w);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A new directory for each way, so a restart reads only that way's saved data.
        TempDir dir;
        {
            PlayedGame played(558);
            auto& w = played.w();
            openArea(w);
            openPage(w, "profile");
            // Replaces the name already shown, "Ada", which must be gone after the restart.
            typeName(w, "Grace Hopper");
            // The header follows the typing.
            EXPECT_EQ(shownText(w.named("grownUps.name")), "Grace Hopper");
            way.leave(w);
            // Copies every entry, with subdirectories, while the game is still open, after the way
            // out has run.
            for (const auto& entry : fs::directory_iterator(played.dir.path()))
                fs::copy(entry.path(), dir.path() / entry.path().filename(), fs::copy_options::recursive);
        }
        // A restart finds the new name.
        GameSession again({dir.path(), 558});
        auto& w = again.reader();
        EXPECT_TRUE(waitUntil([&] { return w.text("Grace Hopper") != nullptr; })) << w.texts().join(" | ").toStdString();
        EXPECT_FALSE(w.text("Ada"));
    }
}

TEST(GrownUpsWindow, AVeryLongNameIsElidedInTheHeader) {
    // Four copies of a 35-character piece, with its last space trimmed, make a name of 139
    // characters.
    const QString longName = QString("Maximiliana Wolkenstein-Ravensburg ").repeated(4).trimmed();
    for (const double side : {400.0, 1024.0}) {
        SCOPED_TRACE(side);
        PlayedGame played(side);
        auto& w = played.w();
        openArea(w);
        openPage(w, "profile");
        typeName(w, longName);
        // The empty string stands for the grid; the name is typed on the profile page, so the
        // first pass checks that page as it is.
        for (const char* page : {"profile", "support", ""}) {
            SCOPED_TRACE(page);
            // A page is opened only from the grid, so the first pass stays on the profile page
            // where the name was typed.
            if (*page && shownText(w.named("grownUps.title")) == "Grown-ups") openPage(w, page);
            // Gives the layout time to settle before anything is measured.
            pump(150);
            EXPECT_TRUE(w.waitStill());
            auto* name = w.named("grownUps.name");
            ASSERT_NE(name, nullptr);
            // The item still holds the whole name; only its drawing is cut short.
            EXPECT_EQ(shownText(name), longName.toStdString());
            // truncated reports that the shown text was elided to fit.
            EXPECT_TRUE(name->property("truncated").toBool());
            EXPECT_LE(WindowReader::windowRect(name).right(), w.window()->width());
            EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
            // Shots are named by side and page, for example "long-name-400-home".
            w.shoot("grownups-window", QString("long-name-%1-%2").arg(side).arg(*page ? page : "home"));
            // Back to the grid after each page; on the grid itself there is nothing to go back
            // from.
            if (*page) clickOn(w, w.named("grownUps.back"));
        }
    }
}

TEST(GrownUpsWindow, EscapeAndTheBackButtonGoWhereAPersonExpects) {
    PlayedGame played(870);
    auto& w = played.w();
    openArea(w);

    // A page: the back button and Escape both return to the grid.
    openPage(w, "coins");
    // The back button and, below, Escape each return a page to the grid.
    clickOn(w, w.named("grownUps.back"));
    EXPECT_EQ(shownText(w.named("grownUps.title")), "Grown-ups");
    openPage(w, "summary");
    w.press(Qt::Key_Escape);
    EXPECT_EQ(shownText(w.named("grownUps.title")), "Grown-ups");

    // Escape in the name field leaves the page too.
    openPage(w, "profile");
    // The text field holds the keys, yet Escape still leaves the page.
    clickOn(w, inArea(w, "grownUps.nameField"));
    w.press(Qt::Key_Escape);
    EXPECT_EQ(shownText(w.named("grownUps.title")), "Grown-ups");

    // On the support page Escape first closes what is open over it.
    openPage(w, "support");
    // Opens the period picker, whose "Last 7 days" choice shows while it is open.
    clickOn(w, inArea(w, "support.period"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Last 7 days") != nullptr; }));
    // Escape closes only the picker; the title shows that the page stayed.
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Last 7 days") == nullptr; }));
    EXPECT_EQ(shownText(w.named("grownUps.title")), "Support");
    // The delete confirmation is another layer that Escape must close first.
    clickOn(w, inArea(w, "support.deleteLogs"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Delete the saved logs?") != nullptr; }));
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Delete the saved logs?") == nullptr; }));
    EXPECT_EQ(shownText(w.named("grownUps.title")), "Support");

    // The account screen goes back to the page it came from, by its "Done"
    // and by Escape, which goes no further.
    for (const bool escape : {false, true}) {
        clickOn(w, inArea(w, "support.account"));
        ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
        // The first pass leaves by Done, the second by Escape; both must stop on Support.
        if (escape) w.press(Qt::Key_Escape);
        else clickOn(w, w.named("account.done"));
        ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.title") != nullptr; }));
        // Waits out the transition so the title checked is the settled one.
        pump(200);
        EXPECT_TRUE(w.waitStill());
        EXPECT_EQ(shownText(w.named("grownUps.title")), "Support");
    }
    // From Support, Escape goes one step back to the grid.
    w.press(Qt::Key_Escape);
    EXPECT_EQ(shownText(w.named("grownUps.title")), "Grown-ups");

    // Escape on the grid closes the area.
    w.press(Qt::Key_Escape);
    // Waits for the launch pad and for the area's title to be gone together.
    EXPECT_TRUE(waitUntil([&] { return w.anyText("Launch Mission") != nullptr && !w.named("grownUps.title"); }));
}

TEST(GrownUpsWindow, TheRowUnderThePointerLightsUp) {
    PlayedGame played(870);
    auto& w = played.w();
    openArea(w);
    openPage(w, "learning");
    auto* row = inArea(w, "grownUps.learningRow");
    ASSERT_NE(row, nullptr);
    // Reads a row as lit when its background colour has any alpha, after the hover transition has
    // had time to settle.
    const auto lit = [&] {
        pump(200);
        EXPECT_TRUE(w.waitStill());
        return row->property("background").value<QQuickItem*>()->property("color").value<QColor>().alpha() > 0;
    };
    EXPECT_FALSE(lit());
    // Moves the pointer to the row's centre, which must light it.
    QTest::mouseMove(w.window(), WindowReader::windowRect(row).center().toPoint());
    EXPECT_TRUE(lit());
    // Moves the pointer to the middle of the window's bottom, 4 pixels above its edge, where the
    // row must no longer be lit.
    QTest::mouseMove(w.window(), QPoint(w.window()->width() / 2, w.window()->height() - 4));
    EXPECT_FALSE(lit());
}

// Presses Tab until the item has the keys; false when it never gets them.
bool tabTo(WindowReader& w, QQuickItem* item) {
    // At most 12 Tabs; a null item gives false without any key being pressed.
    for (int i = 0; i < 12 && item && !item->hasActiveFocus(); ++i) w.press(Qt::Key_Tab);
    return item && item->hasActiveFocus();
}

// At side 400 the grid runs below the window, so the keys must scroll the cards they reach into
// view.
TEST(GrownUpsWindow, TheKeyboardOpensTheCardsAndTheRows) {
    PlayedGame played(400);
    auto& w = played.w();
    openArea(w);
    // A card below the window's edge scrolls into view as it takes the keys.
    auto* support = inArea(w, "grownUps.open.support");
    ASSERT_TRUE(tabTo(w, support));
    pump(100);
    EXPECT_TRUE(w.waitStill());
    // The card is still there after the scroll that brought it into view.
    EXPECT_TRUE(w.named("grownUps.open.support"));
    // The whole card must lie inside the window once it holds the keys.
    EXPECT_TRUE(QRectF(0, 0, w.window()->width(), w.window()->height())
                    .contains(WindowReader::windowRect(support)));
    w.shoot("grownups-window", "card-below-in-focus");
    // Tab walks the cards in order; Return or Space opens the one in focus.
    ASSERT_TRUE(tabTo(w, inArea(w, "grownUps.open.coins")));
    w.shoot("grownups-window", "card-in-focus");
    // Return opens the focused card; Escape brings the grid back for the next Tab walk.
    w.press(Qt::Key_Return);
    EXPECT_EQ(areaTitle(w), "Coins");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(tabTo(w, inArea(w, "grownUps.open.summary")));
    // Space opens a card the same way Return does.
    w.press(Qt::Key_Space);
    EXPECT_EQ(areaTitle(w), "Progress summary");
    w.press(Qt::Key_Escape);

    // A mission's row opens its review, a fact's row the fact.
    ASSERT_TRUE(tabTo(w, inArea(w, "grownUps.open.missions")));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(tabTo(w, inArea(w, "grownUps.missionRow")));
    w.shoot("grownups-window", "row-in-focus");
    // Return on a mission row opens its review, closed here by its "Close" text.
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Close") != nullptr; }));
    clickOn(w, w.anyText("Close"));
    ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.scroll") != nullptr; }));
    // Closing the review returns to the Missions page, which Escape then leaves.
    EXPECT_EQ(areaTitle(w), "Missions");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(tabTo(w, inArea(w, "grownUps.open.learning")));
    w.press(Qt::Key_Space);
    auto* fact = inArea(w, "grownUps.learningRow");
    ASSERT_TRUE(tabTo(w, fact));
    // Space on a fact row opens the fact, which covers the area.
    w.press(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return !w.named("grownUps.scroll"); }));
    w.shoot("grownups-window", "fact-from-the-keyboard");
}

// The list row an item of the area's lists lies in.
QQuickItem* rowHolding(QQuickItem* item) {
    // Walks up from the item, itself included, to the first ancestor named as a mission or
    // learning row; returns null when there is none.
    for (; item; item = item->parentItem())
        if (item->objectName() == "grownUps.missionRow" || item->objectName() == "grownUps.learningRow") return item;
    return nullptr;
}

// A row opened from a scrolled list, a store commit while its screen is on top, and
// "Close": the area reloads, yet the list stays where it was scrolled and the row
// keeps its own item, now showing the new text beside the row that came in.
TEST(GrownUpsWindow, AReloadedListKeepsItsRowsAndWhereItWasScrolled) {
    PlayedGame played(400);
    auto& w = played.w();
    // Missions are written straight into the store the running game uses.
    StoreContext& store = played.game.app().store().mainContext();
    quorin::Uuid ada;
    for (const auto& profile : ProfileRecord::fetchAll(store))
        if (profile.name == "Ada") ada = profile.id;
    const quorin::Date now = quorin::systemNow();
    // Inserts a mission for Ada with the given problem count and time and fixed other fields, and
    // returns it so the test can change it later.
    auto addMission = [&](std::int64_t problems, quorin::Date at) {
        Mission m;
        m.id = quorin::Uuid::random();
        m.profileId = ada;
        m.operation = "*";
        m.timestamp = at;
        m.problems = problems;
        m.facts = 10;
        m.mastered = 1;
        m.duration = 60;
        m.accuracy = 0.9;
        m.insert(store);
        return m;
    };
    // Older missions, enough for the list to scroll.
    std::vector<Mission> older;
    // Eight missions, from one to eight days back at 86400 seconds a day, with problem counts 20
    // to 27, so each row's "Nct" text differs.
    for (int i = 0; i < 8; ++i) older.push_back(addMission(20 + i, now - 86400.0 * (i + 1)));
    openArea(w);
    // A QPointer, so a scroller that was destroyed reads as null instead of dangling.
    QPointer<QQuickItem> scroller = w.anyNamed("grownUps.scroll");
    ASSERT_TRUE(scroller);
    const QPointF middle = WindowReader::windowRect(scroller).center();
    // Up to the given number of wheel notches, stopping at the list's end and waiting up to 2000
    // ms for each scroll to stop.
    const auto scrollDown = [&](int steps) {
        for (int i = 0; i < steps && !scroller->property("atYEnd").toBool(); ++i) {
            w.wheel(middle, -1);
            waitUntil([&] { return !scroller->property("moving").toBool(); }, 2000);
        }
    };
    const auto backInTheArea = [&](const QString& shown) {
        // Waits for the area to be back showing the given text, then for it to stop moving.
        return waitUntil([&] { return w.named("grownUps.scroll") && w.anyText(shown); }) && w.waitStill();
    };

    {
        SCOPED_TRACE("missions");
        openPage(w, "missions");
        scrollDown(4);
        QQuickItem* row = nullptr;
        Mission chosen;
        // Picks the first of the older missions whose row is shown after scrolling.
        for (const auto& m : older)
            if (QQuickItem* shown = w.text(QString::number(m.problems) + "ct"); shown && !row) {
                row = rowHolding(shown);
                chosen = m;
            }
        ASSERT_NE(row, nullptr);
        // Becomes null if the row's item is destroyed, which is how a rebuilt row is caught.
        const QPointer<QQuickItem> kept(row);
        w.click(row);
        ASSERT_TRUE(waitUntil([&] { return !w.named("grownUps.scroll") && w.anyText("Close"); }));
        const qreal scrolled = scroller->property("contentY").toReal();
        // The list must really be scrolled for the kept offset to mean anything.
        EXPECT_GT(scrolled, 0);
        // Removes and reinserts the same mission with 77 problems, while the review is on top, so
        // the area must reload.
        chosen.remove(store);
        chosen.problems = 77;
        chosen.insert(store);
        // A new mission dated now comes in beside the changed row.
        addMission(55, now);
        w.click(w.anyText("Close"));
        ASSERT_TRUE(backInTheArea("77ct"));
        w.shoot("grownups-window", "missions-reloaded");
        // The scroll offset must come back exactly as it was.
        EXPECT_EQ(scroller->property("contentY").toReal(), scrolled);
        ASSERT_FALSE(kept.isNull()) << "the row's item was made anew";
        // The new text "77ct" must lie in the same row item that was kept.
        EXPECT_EQ(rowHolding(w.anyText("77ct")), kept.data());
        EXPECT_TRUE(w.anyText("55ct"));
        EXPECT_EQ(w.layoutProblems().join('\n').toStdString(), "");
        clickOn(w, inArea(w, "grownUps.back"));
    }
    {
        SCOPED_TRACE("learning");
        openPage(w, "learning");
        scrollDown(2);
        QQuickItem* row = nullptr;
        // The first learning row that is shown after scrolling.
        for (QQuickItem* item : w.ofType("GrownUpsListRow"))
            if (!row && item->objectName() == "grownUps.learningRow" && w.isShown(item)) row = item;
        ASSERT_NE(row, nullptr);
        const QStringList texts = row->property("texts").toStringList();
        ASSERT_EQ(texts.size(), 2);
        // The first text's words at positions 0 and 2 give the fact: words 6, a sign and 7 give
        // the id {6, 7}.
        const QStringList factors = texts[0].split(' ');
        const FactTrainer::FactID id{factors.value(0).toLongLong(), factors.value(2).toLongLong()};
        const QPointer<QQuickItem> kept(row);
        w.click(row);
        ASSERT_TRUE(waitUntil([&] { return !w.named("grownUps.scroll") && w.anyText("Close"); }));
        const qreal scrolled = scroller->property("contentY").toReal();
        auto record = ProgressRecord::fetch(ada, store);
        ASSERT_TRUE(record);
        Progress progress = Progress::fromRecord(*record);
        ASSERT_TRUE(progress.trainerState.introducedFacts.contains(id)) << texts[0].toStdString();
        // Sets the fact's attempts to 97 and saves it, so the reloaded row shows "97ct".
        progress.trainerState.introducedFacts[id].attempts = 97;
        progress.save(store);
        w.click(w.anyText("Close"));
        ASSERT_TRUE(backInTheArea("97ct"));
        w.shoot("grownups-window", "learning-reloaded");
        EXPECT_EQ(scroller->property("contentY").toReal(), scrolled);
        ASSERT_FALSE(kept.isNull()) << "the row's item was made anew";
        EXPECT_EQ(rowHolding(w.anyText("97ct")), kept.data());
        // The kept row still holds the same fact, so it was updated in place and not given
        // another.
        EXPECT_EQ(kept->property("texts").toStringList().value(0), texts[0]);
    }
}

}  // namespace
}  // namespace vornabel::test
