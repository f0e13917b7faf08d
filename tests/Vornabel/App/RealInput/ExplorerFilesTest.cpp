// An explorer is exported and imported again through the file dialogs, by mouse and keyboard.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

int cardsNamed(WindowReader& w, const QString& name) { return static_cast<int>(w.withText(name).size()); }

TEST(RealInput, AnExplorerIsExportedAndImportedThroughTheFileDialogs) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    const QString home = QDir::homePath();
    QFile::remove(home + "/Vornabel-Ada.json");
    QFile::remove(home + "/Documents/Vornabel-Ada.json");
    QDir(home).mkpath("Documents");

    // The explorer's menu opens where it was clicked, in the game's colours.
    QQuickItem* card = w.text("Ada");
    w.click(card, Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return w.text("Export Profile") != nullptr; }));
    EXPECT_TRUE(WindowReader::windowRect(w.text("Export Profile")).intersects(WindowReader::windowRect(card).adjusted(-200, -200, 200, 200)));
    w.shoot("real-input", "explorer-menu");
    {
        // In the game's colours: a dark card, not the desktop's white menu.
        const QRectF entry = WindowReader::windowRect(w.text("Export Profile"));
        const QColor ground = w.grab().pixelColor(QPoint(int(entry.right()) + 4, int(entry.center().y())));
        EXPECT_LT(ground.lightnessF(), 0.35) << ground.name().toStdString();
    }
    ASSERT_TRUE(w.clickText("Export Profile"));

    // Saving: the suggested name in the documents folder, "Save" writes it.
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    EXPECT_TRUE(w.text("Export Profile"));
    EXPECT_TRUE(w.text("Documents"));
    EXPECT_EQ(w.named("fileDialog.name")->property("text").toString(), "Vornabel-Ada.json");
    EXPECT_TRUE(w.text("Save"));
    EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    w.shoot("real-input", "export-dialog");
    {
        const QRectF card = WindowReader::windowRect(w.named("fileDialog"));
        const QColor ground = w.grab().pixelColor((card.topLeft() + QPointF(30, card.height() / 2)).toPoint());
        EXPECT_LT(ground.lightnessF(), 0.35) << ground.name().toStdString();
    }
    ASSERT_TRUE(w.clickText("Save"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(home + "/Documents/Vornabel-Ada.json"); }));
    EXPECT_FALSE(w.named("fileDialog"));

    // Saving again over it asks first; Escape on the dialog leaves the file as it is.
    w.click(w.text("Ada"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Export Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("Replace the File?") != nullptr; }));
    w.shoot("real-input", "export-replace");
    ASSERT_TRUE(w.clickText("Replace"));
    EXPECT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));

    // Importing: the new-explorer card's menu, the file picked with the mouse, "Open".
    w.click(w.named("chooser.newExplorer"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Import Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    EXPECT_TRUE(w.text("Open"));
    // The list fills in as the dialog lays out, a moment after it opens.
    if (!w.waitForText("Vornabel-Ada.json", 5000)) {
        // The dialog starts at home when it has no file to start from.
        w.click(w.text("Documents"));
        w.click(w.text("Documents"));
    }
    QQuickItem* file = w.waitForText("Vornabel-Ada.json");
    ASSERT_NE(file, nullptr) << w.texts().join(" | ").toStdString();
    w.click(file);
    w.shoot("real-input", "import-dialog");
    ASSERT_TRUE(w.clickText("Open"));
    ASSERT_TRUE(waitUntil([&] { return cardsNamed(w, "Ada") == 2; })) << w.texts().join(" | ").toStdString();
}

}  // namespace
}  // namespace vornabel::test
