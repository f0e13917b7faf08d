// The explorer chooser, the new-explorer form, the avatar chooser and the launch
// pad at every window side the game opens: nothing cut, covered or drawn over.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <cmath>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

class WindowSizes : public ::testing::TestWithParam<int> {
protected:
    void expectTidy(WindowReader& w, const QString& screen) {
        pump(400);  // entrance animations
        const QStringList problems = w.layoutProblems();
        EXPECT_TRUE(problems.isEmpty()) << screen.toStdString() << " at " << GetParam() << ":\n"
                                        << problems.join("\n").toStdString();
        w.shoot("window-sizes", screen + "-" + QString::number(GetParam()));
    }
};

TEST_P(WindowSizes, TheExplorersScreensFitTheWindow) {
    TempDir dir;
    GameSession game({dir.path(), static_cast<double>(GetParam())});
    auto& w = game.reader();
    expectTidy(w, "chooser-empty");

    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    expectTidy(w, "new-explorer");
    w.click(w.named("launchPad.avatar"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; }));
    expectTidy(w, "avatar-chooser");
    ASSERT_TRUE(w.clickText("Choose"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr; }));
    expectTidy(w, "launch-pad-new-explorer");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));

    makeExplorer(w, "Alexandrina Victoria");
    expectTidy(w, "launch-pad");
    // The action row at the bottom fits too, once scrolled to.
    for (const char* name : {"launchPad.starMap", "launchPad.shop", "launchPad.launch"}) {
        QQuickItem* button = w.anyNamed(name);
        ASSERT_NE(button, nullptr) << name;
        w.scrollTo(button);
        const QRectF box = button->mapRectToScene(button->boundingRect());
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(w.window()->size())).contains(box)) << name;
    }
    expectTidy(w, "launch-pad-actions");
    // Every control of the launch pad can be reached, the launch last of all.
    w.click(w.anyNamed("launchPad.launch"));
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.text("Abort") != nullptr; }));
    w.click(w.text("Abort"));
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("launchPad.close") != nullptr && !w.named("mission.question"); }));
    w.click(w.anyNamed("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    makeExplorer(w, "Bo");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    expectTidy(w, "chooser");

    w.click(w.anyText("Bo"), Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return w.text("Delete Profile") != nullptr; }));
    expectTidy(w, "explorer-menu");
    ASSERT_TRUE(w.clickText("Delete Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") != nullptr; }));
    expectTidy(w, "delete-question");
    w.press(Qt::Key_Escape);

    w.click(w.anyText("Bo"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Export Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    expectTidy(w, "export-dialog");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));

    ASSERT_TRUE(w.clickText("Grown-ups"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") == nullptr; }));
    expectTidy(w, "chooser-grown-ups");
}

INSTANTIATE_TEST_SUITE_P(Sides, WindowSizes, ::testing::Values(400, 558, 870, 1024));

// The window is held to the game's square and its menu bar. A desktop may still give it
// another size (a tiling window manager, a screen smaller than asked): the game's square
// then fits whole inside what the window has, centred, shrunk where it must be and never
// enlarged, and a person can use it there.
TEST(WindowSizesGiven, TheGameFitsWhateverSizeTheDesktopGivesTheWindow) {
    TempDir dir;
    GameSession game({dir.path(), 1024});
    auto& w = game.reader();
    QQuickWindow* window = game.window();
    ASSERT_NE(window, nullptr);
    // The menu bar's own height, read from its item: the window must hold it and the square.
    const auto* menuBarItem = window->property("menuBar").value<QQuickItem*>();
    ASSERT_NE(menuBarItem, nullptr);
    ASSERT_TRUE(menuBarItem->isVisible());
    const int menuBar = static_cast<int>(std::ceil(menuBarItem->height() - 1e-6));
    EXPECT_GT(menuBar, 0);
    EXPECT_TRUE(waitUntil([&] { return window->size() == QSize(1024, 1024 + menuBar); }))
        << "the window is " << window->width() << "x" << window->height() << " with a menu bar of " << menuBar;
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    QQuickItem* content = w.anyNamed("window.content");
    ASSERT_NE(content, nullptr);

    struct Given {
        QSize window;
        double side;  // of the game's square in it
    };
    const Given cases[] = {
        {{900, 600 + menuBar}, 600},    // wide and low
        {{520, 900 + menuBar}, 520},    // narrow and tall
        {{1400, 1100 + menuBar}, 1024}, // larger than asked: the game's own size, centred
        {{700, 700 + menuBar}, 700},
    };
    for (const auto& given : cases) {
        const QString name = QString("%1x%2").arg(given.window.width()).arg(given.window.height());
        // What the desktop did, whatever the window asked.
        window->setMinimumSize(QSize(0, 0));
        window->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1));
        window->resize(given.window);
        ASSERT_TRUE(waitUntil([&] { return qFuzzyCompare(content->width(), given.side); }))
            << name.toStdString() << ": the square is " << content->width();
        EXPECT_DOUBLE_EQ(content->height(), given.side) << name.toStdString();
        const QRectF square = WindowReader::windowRect(content);
        EXPECT_DOUBLE_EQ(square.center().x(), given.window.width() / 2.0) << name.toStdString();
        EXPECT_DOUBLE_EQ(square.center().y(), menuBar + (given.window.height() - menuBar) / 2.0) << name.toStdString();
        const QStringList problems = w.layoutProblems();
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ":\n" << problems.join("\n").toStdString();
        w.shoot("window-sizes", "given-" + name);
    }

    // The new explorer's form shows whole in the last of them, and an explorer is made there.
    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_NE(w.waitForNamed("launchPad.name"), nullptr);
    const QStringList problems = w.layoutProblems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    w.shoot("window-sizes", "given-new-explorer");
    ASSERT_TRUE(w.clickText("Cancel"));
    makeExplorer(w, "Ada");
}

}  // namespace
}  // namespace vornabel::test
