// The explorer chooser with mouse and keys: deleting behind the grown-ups'
// question answered by typing, the chooser's grown-ups menu, cards made while the
// chooser was covered, and a scrolled grid that stays where it is while the store
// changes under it.
#include <gtest/gtest.h>

#include <QPointer>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

// The product the grown-ups' question asks for ("15 x 21?"), as the alert's message shows it.
QRegularExpressionMatch askedMatch(const WindowReader& w) {
    const QQuickItem* message = w.textStarting("Deleting ");
    if (!message) return {};
    static const QRegularExpression asked(QStringLiteral("(\\d+)[\\s\u00A0]*[x\u00D7][\\s\u00A0]*(\\d+)\\?"));
    return asked.match(message->property("text").toString());
}

int askedProduct(const WindowReader& w) {
    const auto match = askedMatch(w);
    return match.hasMatch() ? match.captured(1).toInt() * match.captured(2).toInt() : -1;
}

// Where the message's text may end a line inside the product, by the line breaking
// the window lays text out with; empty when nowhere.
QList<int> breaksInsideTheProduct(const WindowReader& w) {
    const auto match = askedMatch(w);
    if (!match.hasMatch()) return {-1};
    const QString text = w.textStarting("Deleting ")->property("text").toString();
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QList<int> inside;
    for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary())
        if (at > match.capturedStart() && at < match.capturedEnd()) inside << int(at);
    return inside;
}

void askToDelete(WindowReader& w, const QString& name) {
    w.click(w.text(name), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Delete Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") != nullptr; }));
}

TEST(RealInput, DeletingAnExplorerTakesTheGrownUpsAnswerTypedOnTheKeyboard) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));

    // A wrong answer typed straight away (the field has the keys) keeps the explorer.
    askToDelete(w, "Ada");
    const int product = askedProduct(w);
    ASSERT_GT(product, 0) << w.texts().join(" | ").toStdString();
    // No line ends inside the product ("...what is 15 x" / "21?"), whatever the alert's width.
    EXPECT_EQ(breaksInsideTheProduct(w), QList<int>()) << w.textStarting("Deleting ")->property("text").toString().toStdString();
    w.shoot("real-input", "delete-question");
    w.type(QString::number(product + 1));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("That\u2019s Not Right") != nullptr; }));
    // Its one button answers Return.
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.text("Ada") != nullptr && !w.text("That\u2019s Not Right"); }));

    // Escape leaves the question without deleting.
    askToDelete(w, "Ada");
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") == nullptr; }));
    EXPECT_TRUE(w.text("Ada"));

    // The right answer, typed the second time the question is asked, deletes, once: the
    // one Return is the field's alone, so no second, empty answer follows it and no alert
    // says the deletion failed.
    askToDelete(w, "Ada");
    w.type(QString::number(askedProduct(w)));
    w.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return w.text("Ada") == nullptr && w.text("Grown-ups Only") == nullptr; }))
        << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(w.waitStill());
    EXPECT_EQ(w.anyText("That\u2019s Not Right"), nullptr) << "a failure alert followed the deletion";
    EXPECT_NE(w.text("Who's flying today?"), nullptr);
}

TEST(RealInput, TheChoosersGrownUpsMenuOpensAndClosesWithMouseAndKeys) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    ASSERT_TRUE(w.clickText("Grown-ups"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") == nullptr; }));
    w.shoot("real-input", "chooser-grown-ups-menu");
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
}

// The mean lightness of a small square of the window around a point.
double lightnessAround(const QImage& image, QPointF point) {
    double sum = 0;
    int all = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx, ++all) sum += image.pixelColor(point.toPoint() + QPoint(dx, dy)).lightnessF();
    return sum / all;
}

TEST(RealInput, ACardMadeWhileTheChooserWasCoveredIsPaintedWhenItComesBack) {
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    ASSERT_TRUE(w.waitStill());
    w.shoot("real-input", "chooser-back-from-launch-pad");
    // The card's plate has round corners: its corner shows the dark sky, its edge the plate.
    // A plate still holding the one-dot image kept while the page was covered is one flat colour.
    QQuickItem* plate = nullptr;
    const QPointF name = WindowReader::windowRect(w.text(QStringLiteral("Ada"))).center();
    for (QQuickItem* shape : w.ofType("SurfaceShape"))
        if (WindowReader::windowRect(shape).contains(name)) plate = shape;
    ASSERT_NE(plate, nullptr);
    const QRectF box = WindowReader::windowRect(plate);
    const QImage shot = w.grab();
    const double corner = lightnessAround(shot, box.topRight() + QPointF(-4, 4));
    const double edge = lightnessAround(shot, box.topRight() + QPointF(-40, 6));
    EXPECT_GT(edge - corner, 0.1) << "corner " << corner << ", edge " << edge;
}

// An explorer committed straight to the running game's store, as another screen would.
Profile storedExplorer(StoreContext& store, const QString& name) {
    Profile p;
    p.id = quorin::Uuid::random();
    p.name = name.toStdString();
    p.avatarSymbolName = "owl";
    p.save(store);
    return p;
}

TEST(RealInput, TheScrolledChooserStaysWhereItIsWhileTheStoreChanges) {
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    StoreContext& store = game.app().store().mainContext();
    std::vector<Profile> pilots;
    for (int i = 1; i <= 10; ++i) pilots.push_back(storedExplorer(store, QStringLiteral("Pilot %1").arg(i, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Pilot 10") != nullptr; }));
    ASSERT_TRUE(w.waitStill());

    QQuickItem* scroller = w.named("chooser.scroller");
    ASSERT_NE(scroller, nullptr);
    // Down with the wheel until the first explorers are above the view.
    QQuickItem* first = w.anyText(QStringLiteral("Pilot 02"));
    ASSERT_NE(first, nullptr);
    for (int turn = 0; turn < 40 && WindowReader::windowRect(first).bottom() > WindowReader::windowRect(scroller).top(); ++turn) {
        w.wheel(WindowReader::windowRect(scroller).center(), -1);
        ASSERT_TRUE(w.waitStill());
    }
    // A wheel turn can leave the grid gliding; a person waits until it stands still.
    ASSERT_TRUE(waitUntil([&] { return !scroller->property("moving").toBool(); }));
    const qreal scrolled = scroller->property("contentY").toReal();
    ASSERT_GT(scrolled, 0);
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < pilots.size(); ++i)
        if (w.text(QString::fromStdString(pilots[i].name))) shown.push_back(i);
    // Some explorers above the view, a few in it.
    ASSERT_GE(shown.size(), 2u) << w.texts().join(" | ").toStdString();
    ASSERT_GT(shown.front(), 0u) << w.texts().join(" | ").toStdString();
    const Profile& renamed = pilots[shown[1]];
    const Profile& neighbour = pilots[shown[0]];
    const QPointer<QQuickItem> neighbourName = w.text(QString::fromStdString(neighbour.name));
    const QRectF neighbourBox = WindowReader::windowRect(neighbourName);
    QStringList texts = w.texts();
    w.shoot("real-input", "chooser-scrolled-before");

    // Coins earned by an explorer out of sight: a commit the chooser reads, and nothing it shows.
    WalletEntry coins;
    coins.id = quorin::Uuid::random();
    coins.profileId = pilots.front().id;
    coins.kind = WalletEntry::Kind::earned;
    coins.coins = 120;
    coins.quantity = 1;
    coins.detail.lines = {{CoinRules::Line::Kind::firstTry, 12, 120, {}}};
    (void)coins.insert(store);
    store.save();
    pump(200);
    ASSERT_TRUE(w.waitStill());
    EXPECT_EQ(scroller->property("contentY").toReal(), scrolled);
    EXPECT_EQ(w.texts().join(" | ").toStdString(), texts.join(" | ").toStdString());
    EXPECT_EQ(w.text(QString::fromStdString(neighbour.name)), neighbourName.data());

    // A shown explorer renamed elsewhere: its card shows the new name in its place, the rest stay.
    Profile next = renamed;
    next.name += " Nova";
    next.save(store);
    const QString newName = QString::fromStdString(next.name);
    ASSERT_TRUE(waitUntil([&] { return w.text(newName) != nullptr; })) << w.texts().join(" | ").toStdString();
    ASSERT_TRUE(w.waitStill());
    w.shoot("real-input", "chooser-scrolled-after");
    EXPECT_EQ(scroller->property("contentY").toReal(), scrolled);
    texts.replaceInStrings(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(QString::fromStdString(renamed.name)) + QStringLiteral("$")), newName);
    EXPECT_EQ(w.texts().join(" | ").toStdString(), texts.join(" | ").toStdString());
    EXPECT_FALSE(w.text(QString::fromStdString(renamed.name)));
    ASSERT_FALSE(neighbourName.isNull()) << "the neighbour's card was made anew";
    EXPECT_EQ(w.text(QString::fromStdString(neighbour.name)), neighbourName.data());
    EXPECT_EQ(WindowReader::windowRect(neighbourName), neighbourBox);
}

// Cards scrolled out of the grid leave nothing behind on the bars above it: the dashed
// "New explorer" card was once drawn outside the grid's clip, streaking the menu bar.
TEST(RealInput, CardsScrolledOutOfTheChooserLeaveTheBarsAboveClean) {
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    StoreContext& store = game.app().store().mainContext();
    std::vector<Profile> pilots;
    for (int i = 1; i <= 8; ++i) pilots.push_back(storedExplorer(store, QStringLiteral("Pilot %1").arg(i)));
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Pilot 8") != nullptr; }));
    ASSERT_TRUE(w.waitStill());
    QQuickItem* scroller = w.named("chooser.scroller");
    ASSERT_NE(scroller, nullptr);
    const int barHeight = static_cast<int>(WindowReader::windowRect(scroller).top());
    ASSERT_GT(barHeight, 0);
    const QImage before = w.grab();
    const QRect bars(0, 0, before.width(), barHeight * before.height() / static_cast<int>(game.window()->height()));

    QQuickItem* second = w.anyText(QStringLiteral("Pilot 2"));
    ASSERT_NE(second, nullptr);
    for (int turn = 0; turn < 40 && WindowReader::windowRect(second).bottom() > WindowReader::windowRect(scroller).top(); ++turn) {
        w.wheel(WindowReader::windowRect(scroller).center(), -1);
        ASSERT_TRUE(w.waitStill());
    }
    ASSERT_TRUE(waitUntil([&] { return !scroller->property("moving").toBool(); }));
    ASSERT_GT(scroller->property("contentY").toReal(), 100);
    // A store commit while scrolled redraws the grid.
    Profile renamed = pilots.back();
    renamed.name += " Nova";
    renamed.save(store);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Pilot 8 Nova") != nullptr; }));
    ASSERT_TRUE(w.waitStill());
    const QImage after = w.grab();
    w.shoot("real-input", "chooser-scrolled-bars");
    EXPECT_EQ(after.copy(bars), before.copy(bars)) << "something scrolled out of the grid shows above it";
}

// The card menu acts on the explorer it was opened on, even when a store change moves the
// cards while it is open.
TEST(RealInput, TheCardMenuFollowsItsExplorerWhenTheCardsMove) {
    TempDir dir;
    GameSession game({dir.path(), 870});
    auto& w = game.reader();
    StoreContext& store = game.app().store().mainContext();
    for (const char* name : {"Pilot 1", "Pilot 2", "Pilot 3"}) (void)storedExplorer(store, name);
    ASSERT_TRUE(waitUntil([&] { return w.text("Pilot 3") != nullptr; }));
    ASSERT_TRUE(w.waitStill());

    ASSERT_TRUE(w.clickText("Pilot 2", Qt::RightButton));
    ASSERT_TRUE(waitUntil([&] { return w.text("Open Profile") != nullptr; }));
    // A name that sorts first arrives while the menu is open.
    (void)storedExplorer(store, "Aaron");
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Aaron") != nullptr; }));
    ASSERT_TRUE(w.waitStill());
    ASSERT_TRUE(w.clickText("Open Profile"));

    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; })) << w.texts().join(" | ").toStdString();
    ASSERT_TRUE(w.waitStill());
    EXPECT_NE(w.anyText("Pilot 2"), nullptr) << w.texts().join(" | ").toStdString();
    EXPECT_EQ(w.anyText("Pilot 1"), nullptr) << w.texts().join(" | ").toStdString();
}

// With keys alone, the grown-ups' question asked from an explorer's menu gives the keys
// back to her card however it ends; when the card goes, to the card standing in its place,
// or the one before it when it was the last. At 400 the grid scrolls to reach the card (one
// column); at 870 it stands in two columns. The key that closes the question or its
// failure does nothing more: no card opens.
TEST(RealInput, TheGrownUpsQuestionGivesTheKeysBackToTheCardItWasAskedFrom) {
    for (const double side : {400.0, 870.0}) {
        SCOPED_TRACE(side);
        TempDir dir;
        GameSession game({dir.path(), side});
        auto& w = game.reader();
        MouseEventCounter mouse(game.window());
        StoreContext& store = game.app().store().mainContext();
        for (const char* name : {"Pilot 1", "Pilot 2", "Pilot 3", "Pilot 4"}) (void)storedExplorer(store, name);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Pilot 4") != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return keysOn(w) == "chooser.newExplorer"; })) << keysOn(w);
        QQuickItem* scroller = w.named("chooser.scroller");
        ASSERT_NE(scroller, nullptr);

        // Tab to the card, the Menu key, "Delete Profile" by the arrows, Return: the question.
        const auto ask = [&](const QString& name) {
            if (!tabTo(w, QStringLiteral("chooser.card.") + name)) return "no Tab reaches " + keysOn(w);
            w.press(Qt::Key_Menu);
            if (!w.waitForText("Delete Profile")) return std::string("no menu");
            if (!tabTo(w, "Delete Profile", Qt::Key_Down)) return "the arrows reach " + keysOn(w);
            w.press(Qt::Key_Return);
            if (!w.waitForText("Grown-ups Only")) return std::string("no question");
            return std::string();
        };
        // The keys on the card, shown whole, and the chooser still up: nothing opened it.
        const auto backOn = [&](const QString& name) -> ::testing::AssertionResult {
            const QString card = QStringLiteral("chooser.card.") + name;
            if (!keysReach(w, card)) return ::testing::AssertionFailure() << "the keys are on " << keysOn(w);
            if (!w.waitStill()) return ::testing::AssertionFailure() << "the window kept moving";
            if (keysOn(w) != card.toStdString()) return ::testing::AssertionFailure() << "the keys went on to " << keysOn(w);
            if (!w.isShown(w.named(card))) return ::testing::AssertionFailure() << "the card is out of view";
            if (!w.anyText("Who's flying today?"))
                return ::testing::AssertionFailure() << "the chooser went: " << w.texts().join(" | ").toStdString();
            if (w.named("launchPad.close")) return ::testing::AssertionFailure() << "a launch pad opened";
            return ::testing::AssertionSuccess();
        };

        // A wrong answer, then "OK" on the alert that says so.
        ASSERT_EQ(ask("Pilot 3"), "");
        if (side == 400) EXPECT_GT(scroller->property("contentY").toReal(), 0) << "the grid did not scroll to the card";
        w.type(QString::number(askedProduct(w) + 1));
        w.press(Qt::Key_Return);
        ASSERT_TRUE(w.waitForText("That\u2019s Not Right"));
        EXPECT_TRUE(keysReach(w, "OK")) << keysOn(w);
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.text("That\u2019s Not Right") == nullptr; }));
        EXPECT_TRUE(backOn("Pilot 3"));

        // Escape on the question, an answer half typed.
        ASSERT_EQ(ask("Pilot 3"), "");
        w.type("1");
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") == nullptr; }));
        EXPECT_TRUE(backOn("Pilot 3"));

        // The right answer: the card goes, the next one has moved up into its place.
        ASSERT_EQ(ask("Pilot 3"), "");
        w.type(QString::number(askedProduct(w)));
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Pilot 3") == nullptr; }));
        EXPECT_TRUE(backOn("Pilot 4"));

        // The last card: nothing takes its place, the one before it takes the keys.
        ASSERT_EQ(ask("Pilot 4"), "");
        w.type(QString::number(askedProduct(w)));
        w.press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Pilot 4") == nullptr; }));
        EXPECT_TRUE(backOn("Pilot 2"));
        EXPECT_EQ(w.anyText("That\u2019s Not Right"), nullptr);
        EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
    }
}

}  // namespace
}  // namespace vornabel::test
