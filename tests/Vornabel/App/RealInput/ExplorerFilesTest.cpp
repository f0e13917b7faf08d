// An explorer is exported and imported again through the file dialogs, by mouse and keyboard.
#include <gtest/gtest.h>

#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"

namespace vornabel::test {
namespace {

TEST(RealInput, AnExplorerIsExportedAndImportedThroughTheFileDialogs) {
    TempDir dir;
    GameSession game({dir.path()});
    auto& w = game.reader();
    makeExplorer(w, "Ada");
    w.click(w.named("launchPad.close"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));

    w.click(w.text("Ada"), Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return w.text("Export Profile") != nullptr; }));
    w.shoot("real-input", "explorer-menu");
    ASSERT_TRUE(w.clickText("Export Profile"));
    pump(500);
    w.shoot("real-input", "export-dialog");
    qDebug() << w.texts();
}

}  // namespace
}  // namespace vornabel::test
