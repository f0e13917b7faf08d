/*
 * Shared steps for the grown-ups tests over a real window. The first call plays one mission into a
 * temporary store kept for the whole run, and each test copies that store into its own folder, so
 * the mission is played only once and no test changes another's data. Helpers find the area's own
 * items under its scroll view, scroll to an item and click it, and open the area and its pages.
 * Scrolling a page from top to bottom gathers layout problems and takes a picture at each stop.
 */
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "support/quick/QmlHarness.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

namespace fs = std::filesystem;

// Plays one ten-question mission with the keyboard, once per run.
const fs::path& playedStore() {
    // Statics keep the folder and the flag for the whole run. The flag is set before play starts,
    // so a mission that failed part way is not played again.
    static TempDir folder;
    static bool played = false;
    if (played) return folder.path();
    played = true;
    GameSession game({folder.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    // Two steps down on the question count, for the short mission that the store is meant to hold.
    w.click(w.named("setup.Questions.fewer"));
    w.click(w.named("setup.Questions.fewer"));
    w.click(w.anyNamed("launchPad.launch"));
    EXPECT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    // Up to 40 rounds. The loop stops when the question is gone or can't be read as two factors. A
    // question whose factors are 6 and 7 gets 42 typed and Return pressed.
    for (int i = 0; i < 40 && w.named("mission.question"); ++i) {
        const QString question = w.named("mission.question")->property("text").toString();
        const auto factors = factorsOf(question);
        if (!factors) break;
        w.type(QString::number(factors->first * factors->second));
        w.press(Qt::Key_Return);
        // Waits until the question leaves or changes, so the same question is not answered twice.
        // A timeout is not checked here and just moves on to the next round.
        waitUntil([&] { return !w.named("mission.question") || w.named("mission.question")->property("text").toString() != question; });
    }
    EXPECT_TRUE(waitUntil([&] { return w.anyText("Finish") != nullptr; }));
    // The pause and the wait for stillness let the finish screen settle, so the click lands where
    // the button rests.
    pump(1500);
    EXPECT_TRUE(w.waitStill());
    w.click(w.anyText("Finish"));
    EXPECT_TRUE(waitUntil([&] { return w.anyText("Launch Mission") != nullptr; }));
    return folder.path();
}

GameSession::Options copyOfPlayedStore(const TempDir& dir, double side) {
    for (const auto& entry : fs::directory_iterator(playedStore()))
        fs::copy(entry.path(), dir.path() / entry.path().filename(), fs::copy_options::recursive);
    return {dir.path(), side};
}

void visitShown(QQuickItem* item, const std::function<void(QQuickItem*)>& f) {
    // A hidden subtree is skipped entirely, and each item is visited before its children.
    if (!item->isVisible() || item->opacity() < 0.01) return;
    f(item);
    for (QQuickItem* child : item->childItems()) visitShown(child, f);
}

// Shown parts of the area drawn beside its column (card shadows reach out on purpose).
QStringList drawnBesideTheColumn(WindowReader& w) {
    QStringList found;
    auto* column = inArea(w, "grownUps.content");
    // Returns a line instead of an empty list, so a missing column counts as a problem.
    if (!column) return {"no column"};
    // One pixel of slack on each side for rounding: a column from 100 to 500 accepts items from 99
    // to 501.
    const QRectF bounds = WindowReader::windowRect(column).adjusted(-1, 0, 1, 0);
    visitShown(column, [&](QQuickItem* item) {
        const QRectF rect = WindowReader::windowRect(item);
        // Empty boxes, items the reader doesn't count as shown, and shadow items are skipped.
        if (rect.width() <= 0 || !w.isShown(item) || item->inherits("vornabel::SoftShadowItem")) return;
        if (rect.left() < bounds.left() || rect.right() > bounds.right())
            found << QStringLiteral("beside the column: %1 %2 (%3…%4)")
                         .arg(item->metaObject()->className(), item->objectName())
                         .arg(rect.left())
                         .arg(rect.right());
    });
    return found;
}

}  // namespace

// dir is declared before game, so it is built first and the copy has a folder to go into.
PlayedGame::PlayedGame(double side) : game(copyOfPlayedStore(dir, side)) {
    EXPECT_TRUE(waitUntil([&] { return w().text("Ada") != nullptr; }));
    w().click(w().text("Ada"));
    EXPECT_TRUE(waitUntil([&] { return w().anyText("Launch Mission") != nullptr; }));
}

QQuickItem* inArea(WindowReader& w, const QString& objectName) {
    // Searching only under the area's scroll view keeps the chooser's menu, which reuses some
    // names, out of reach.
    return findItem(w.anyNamed("grownUps.scroll"), objectName);
}

std::string shownText(const QQuickItem* item) {
    // A missing item reads as empty text, which areaTitle and openPage's wait rely on.
    return item ? item->property("text").toString().toStdString() : std::string();
}

void clickOn(WindowReader& w, QQuickItem* item) {
    // A failed ASSERT returns only from this helper; the caller goes on.
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(w.scrollTo(item)) << item->objectName().toStdString();
    w.click(item);
}

void openArea(WindowReader& w) {
    clickOn(w, w.anyNamed("launchPad.grownUps"));
    ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.title") != nullptr; }));
    ASSERT_EQ(shownText(w.named("grownUps.title")), "Grown-ups");
}

void openPage(WindowReader& w, const QString& page) {
    clickOn(w, inArea(w, "grownUps.open." + page));
    // The page is open once the title is neither empty nor the home grid's "Grown-ups".
    ASSERT_TRUE(waitUntil([&] { return !areaTitle(w).empty() && areaTitle(w) != "Grown-ups"; }));
    pump(150);
    EXPECT_TRUE(w.waitStill());
}

std::string areaTitle(WindowReader& w) { return shownText(inArea(w, "grownUps.title")); }

namespace {

void scrollToTop(WindowReader& w, QQuickItem* scroller) {
    const QPointF middle = WindowReader::windowRect(scroller).center();
    // One wheel step up at a time, at most 40, each followed by a wait of up to 2 s for the motion
    // to stop.
    for (int step = 0; step < 40 && !scroller->property("atYBeginning").toBool(); ++step) {
        w.wheel(middle, 1);
        waitUntil([&] { return !scroller->property("moving").toBool(); }, 2000);
    }
}

}  // namespace

std::string problemsWhileScrolling(WindowReader& w, const QString& folder, const QString& shot) {
    auto* scroller = w.anyNamed("grownUps.scroll");
    // The set drops a problem seen at several stops and sorts what is left.
    std::set<QString> found;
    const QPointF middle = WindowReader::windowRect(scroller).center();
    scrollToTop(w, scroller);
    // Each stop is checked and photographed before the end test, so the last stop is covered too.
    // Pictures are numbered from 0, and there are 40 stops at most.
    for (int stop = 0; stop < 40; ++stop) {
        for (const QString& problem : w.layoutProblems() + drawnBesideTheColumn(w)) found.insert(problem);
        w.shoot(folder, shot + "-" + QString::number(stop));
        if (scroller->property("atYEnd").toBool()) break;
        w.wheel(middle, -1);
        waitUntil([&] { return !scroller->property("moving").toBool(); }, 2000);
    }
    // Returns to the top so the next step starts from there.
    scrollToTop(w, scroller);
    return QStringList(found.begin(), found.end()).join('\n').toStdString();
}

}  // namespace vornabel::test
