// The star map by keyboard, in the real game. Tab reaches the close button, "Share",
// the table (as one stop, on its current cell) and "Mark facts known", in reading
// order with their rings, at a narrow and a wide window; so do the sheet and its
// question. The arrow keys move through the table's cells and bring each into view.
// With keys alone an explorer opens the map from its launch pad, marks facts complete
// through the sheet, opens a learned fact and comes back; Return on "Cancel" saves nothing.
// A screen reader reads the sheet's slider by the title above it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLProgress.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/AccessibilityTree.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

// Ada at a table size, with 2 × 3 learned (and 3 × 2 its mirror) and 4 × 4 on the way.
void storeStarMapExplorer(GameSession& game, std::int64_t maxFactor) {
    StoreContext& store = game.app().store().mainContext();
    const Profile ada = storeKeysExplorer(store, "Ada", 30, maxFactor);
    Progress progress;
    progress.id = quorin::Uuid::random();
    progress.profileId = ada.id;
    progress.missions = 1;
    for (const auto& [a, b, mastered] : {std::tuple{2, 3, true}, std::tuple{4, 4, false}}) {
        FactTrainer::FactState fact(FactTrainer::FactID{a, b});
        fact.attempts = mastered ? 8 : 2;
        fact.correct = mastered ? 7 : 1;
        fact.streak = mastered ? 4 : 1;
        fact.masteryScore = mastered ? 0.9 : 0.3;
        progress.trainerState.introducedFacts[fact.id] = fact;
    }
    progress.save(store);
}

bool starMapOpen(const WindowReader& w) { return w.text(QStringLiteral("Ada\u2019s Star Map")) != nullptr; }
bool markSheetOpen(const WindowReader& w) { return w.text(QStringLiteral("Mark Complete Through")) != nullptr; }
bool markQuestionOpen(const WindowReader& w) { return w.text(QStringLiteral("Mark Facts Complete?")) != nullptr; }

// From the chooser to Ada's launch pad and onto her star map, with the keys.
void keysIntoStarMap(WindowReader& w) {
    openLaunchPadByKeys(w, "Ada");
    ASSERT_TRUE(tabToLaunchPadButton(w, "launchPad.starMap", "Star Map")) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return starMapOpen(w); }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("starMap.close"))) << keysOn(w);
}

class StarMapKeyboard : public ::testing::TestWithParam<int> {};

TEST_P(StarMapKeyboard, TabReachesTheBarTheTableAndTheSheetInReadingOrderWithTheirRings) {
    TempDir dir;
    GameSession game({dir.path(), double(GetParam())});
    auto& w = game.reader();
    storeStarMapExplorer(game, 12);
    keysIntoStarMap(w);
    EXPECT_EQ(walkProblems(w, {"starMap.close", "shareButton", "starCell.0x0", "markKnownButton"}, shotAt("star-map", GetParam())), "");

    // The sheet opens on its slider; its question on "Save".
    ASSERT_TRUE(tabTo(w, QStringLiteral("markKnownButton"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return markSheetOpen(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("adjustmentSlider"))) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"adjustmentClose", "adjustmentSlider", "Cancel", "sheetSaveButton"}, shotAt("mark-sheet", GetParam())), "");
    ASSERT_TRUE(tabTo(w, QStringLiteral("sheetSaveButton"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return markQuestionOpen(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("Save"))) << keysOn(w);
    EXPECT_EQ(walkProblems(w, {"Save", "Cancel"}, shotAt("mark-question", GetParam())), "");

    // Escape steps back one layer at a time, the keys back where each was opened from.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !markQuestionOpen(w) && markSheetOpen(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("sheetSaveButton"))) << keysOn(w);
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !markSheetOpen(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("markKnownButton"))) << keysOn(w);
    w.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !starMapOpen(w); }));
}

INSTANTIATE_TEST_SUITE_P(Sides, StarMapKeyboard, ::testing::Values(400, 1024));

// The arrows move the current cell within the table and stop at its edges; Home and
// End go to the ends of the row; the cell they reach is in sight, even where the table
// is wider than the window, and it alone is the table's stop for Tab.
TEST(StarMapKeyboardTable, TheArrowsMoveThroughTheCellsAndBringThemIntoView) {
    TempDir dir;
    GameSession game({dir.path(), 400});
    auto& w = game.reader();
    storeStarMapExplorer(game, 20);
    keysIntoStarMap(w);
    ASSERT_TRUE(tabTo(w, QStringLiteral("starCell.0x0"))) << keysOn(w);
    ASSERT_GT(w.anyNamed(QStringLiteral("starGrid"))->width(), game.window()->width()) << "the table scrolls sideways";

    const struct {
        Qt::Key key;
        const char* cell;
    } steps[] = {
        {Qt::Key_Left, "starCell.0x0"},  {Qt::Key_Up, "starCell.0x0"},    {Qt::Key_Right, "starCell.0x1"},
        {Qt::Key_Down, "starCell.1x1"},  {Qt::Key_End, "starCell.1x20"},  {Qt::Key_Right, "starCell.1x20"},
        {Qt::Key_Down, "starCell.2x20"}, {Qt::Key_Home, "starCell.2x0"},  {Qt::Key_Up, "starCell.1x0"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cell);
        w.press(step.key);
        ASSERT_TRUE(keysReach(w, QString::fromLatin1(step.cell))) << keysOn(w);
        EXPECT_TRUE(waitUntil([&] { return w.isShown(focused(w)); })) << "out of sight";
        EXPECT_EQ(focused(w)->property("showsFocus").toBool(), true) << "no ring";
    }
    // One stop for the whole table: Tab leaves it, Shift+Tab comes back to the cell it left.
    w.press(Qt::Key_Tab);
    EXPECT_EQ(keysOn(w), "markKnownButton");
    w.press(Qt::Key_Backtab);
    EXPECT_EQ(keysOn(w), "starCell.1x0");
}

TEST(StarMapKeyboardPlay, MarkFactsAndOpenOneWithTheKeysAloneAndComeBack) {
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    MouseEventCounter mouse(game.window());
    storeStarMapExplorer(game, 5);
    keysIntoStarMap(w);
    ASSERT_NE(w.textStarting(QStringLiteral("1 of 36 stars")), nullptr) << w.texts().join(" | ").toStdString();

    // "Mark facts known", the slider moved to 3 × 3, "Save" asks.
    ASSERT_TRUE(tabTo(w, QStringLiteral("markKnownButton"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return markSheetOpen(w); }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("adjustmentSlider"))) << keysOn(w);
    for (int i = 0; i < 3; ++i) w.press(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("3 x 3")) != nullptr; })) << w.texts().join(" | ").toStdString();
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return markQuestionOpen(w); }));

    // Return on the question's "Cancel" cancels: back on the sheet's slider, nothing saved.
    ASSERT_TRUE(keysReach(w, QStringLiteral("Save"))) << keysOn(w);
    w.press(Qt::Key_Tab);
    ASSERT_EQ(keysOn(w), "Cancel");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !markQuestionOpen(w) && markSheetOpen(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("adjustmentSlider"))) << keysOn(w);
    EXPECT_NE(w.text(QStringLiteral("No starting block is complete yet")), nullptr) << "nothing was saved";

    // Asked again and answered "Save": the sixteen facts are known, the keys back on the button.
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return markQuestionOpen(w); }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("Save"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !markQuestionOpen(w) && !markSheetOpen(w); }));
    EXPECT_TRUE(waitUntil([&] { return w.textStarting(QStringLiteral("16 of 36 stars")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(keysReach(w, QStringLiteral("markKnownButton"))) << keysOn(w);

    // Back to the table and on to 4 × 4, still learning: Return opens its review, whose
    // "Close" comes back to the cell.
    w.press(Qt::Key_Backtab);
    ASSERT_EQ(keysOn(w), "starCell.0x0");
    for (int i = 0; i < 4; ++i) {
        w.press(Qt::Key_Down);
        w.press(Qt::Key_Right);
    }
    ASSERT_TRUE(keysReach(w, QStringLiteral("starCell.4x4"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !starMapOpen(w) && w.anyText(QStringLiteral("For grown-ups")) != nullptr; }))
        << w.texts().join(" | ").toStdString();
    ASSERT_TRUE(tabTo(w, QStringLiteral("factReview.close"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return starMapOpen(w); }));
    EXPECT_TRUE(keysReach(w, QStringLiteral("starCell.4x4"))) << "back on the cell: " << keysOn(w);

    // Escape leaves the map with the keys back on the launch pad's button.
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !starMapOpen(w); }));
    EXPECT_TRUE(waitUntil([&] { return keysOn(w) == "launchPad.starMap" || keysOn(w) == "Star Map"; })) << keysOn(w);
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// A screen reader names the sheet's slider by the title it stands under and reads the
// chosen number as its value: the arrows move the value, the name stays.
TEST(StarMapKeyboardPlay, TheSheetsSliderIsNamedByItsTitle) {
    struct ScreenReaderOn {
        ScreenReaderOn() { setAccessibilityActive(true); }
        ~ScreenReaderOn() { setAccessibilityActive(false); }
    } screenReader;
    TempDir dir;
    GameSession game({dir.path(), 558});
    auto& w = game.reader();
    storeStarMapExplorer(game, 5);
    keysIntoStarMap(w);
    ASSERT_TRUE(tabTo(w, QStringLiteral("markKnownButton"))) << keysOn(w);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return markSheetOpen(w); }));
    ASSERT_TRUE(keysReach(w, QStringLiteral("adjustmentSlider"))) << keysOn(w);

    const auto slider = [&]() -> std::optional<AccessibleNode> {
        const AccessibilityTree tree(game.window());
        if (const AccessibleNode* node = tree.withObjectName(QStringLiteral("adjustmentSlider"))) return *node;
        return std::nullopt;
    };
    const auto value = [&] {
        const auto node = slider();
        QAccessibleValueInterface* read = node ? node->iface->valueInterface() : nullptr;
        return read ? read->currentValue().toInt() : -1;
    };
    const auto tree = [&] { return AccessibilityTree(game.window()).dump().toStdString(); };
    ASSERT_TRUE(slider()) << tree();
    EXPECT_EQ(slider()->role, QAccessible::Slider) << roleName(slider()->role).toStdString();
    EXPECT_EQ(slider()->name.toStdString(), "Mark Complete Through") << tree();
    EXPECT_EQ(value(), 0);

    w.press(Qt::Key_Right);
    w.press(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return w.text(QStringLiteral("2 x 2")) != nullptr; })) << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(eventually(value, 2));
    EXPECT_EQ(slider()->name.toStdString(), "Mark Complete Through");
}

}  // namespace
}  // namespace vornabel::test
