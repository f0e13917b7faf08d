// The explorer chooser family by keyboard, at a narrow and a wide window: on the
// chooser, its grown-ups menu, the new-explorer form, the avatar chooser and the
// grown-ups' question, Tab reaches every control once, in reading order, and each
// one draws its focus ring for the keys and not after a mouse click.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <set>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Store/VLProfile.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"

namespace vornabel::test {
namespace {

// The shown items whose object names start with the prefix, on screen or scrolled away.
QStringList keyboardShownNamed(QQuickItem* item, const QString& prefix) {
    QStringList names;
    if (!item->isVisible() || item->opacity() < 0.01) return names;
    if (item->objectName().startsWith(prefix)) names << item->objectName();
    for (QQuickItem* child : item->childItems()) names << keyboardShownNamed(child, prefix);
    return names;
}

std::string keyboardSorted(QStringList names) {
    names.sort();
    return names.join(", ").toStdString();
}

// One screen's walk: every control named in `expected` once, nothing else, in reading
// order, each with its ring; the window with the last control focused is shot.
void expectKeyboardWalk(WindowReader& w, const QStringList& expected, const char* screen, double side) {
    ASSERT_TRUE(w.waitStill()) << screen;
    const TabWalk walk = tabWalk(w, {.checkRings = true});
    EXPECT_TRUE(walk.cameBack) << screen << ": " << walk.names().join(", ").toStdString();
    const QStringList names = walk.names();
    EXPECT_EQ(static_cast<std::size_t>(QSet<QString>(names.begin(), names.end()).size()), walk.stops.size())
        << screen << ": a control came twice: " << names.join(", ").toStdString();
    EXPECT_EQ(keyboardSorted(names), keyboardSorted(expected)) << screen;
    EXPECT_EQ(readingOrderProblems(walk).join("\n").toStdString(), "") << screen;
    for (const TabStop& stop : walk.stops)
        EXPECT_EQ(stop.ringProblem.toStdString(), "") << screen << ": " << stop.name.toStdString();
    // The ring is gone after the last check's click: Shift+Tab and Tab bring it back for the picture.
    w.press(Qt::Key_Backtab);
    w.press(Qt::Key_Tab);
    w.shoot("keyboard", QStringLiteral("%1-%2").arg(QString::fromLatin1(screen)).arg(side));
}

void storeKeyboardExplorer(StoreContext& store, const char* name, const char* avatar) {
    Profile p;
    p.id = quorin::Uuid::random();
    p.name = name;
    p.avatarSymbolName = avatar;
    p.save(store);
}

class ProfilesKeyboard : public ::testing::TestWithParam<double> {};

TEST_P(ProfilesKeyboard, TheChooserItsGrownUpsMenuAndItsQuestion) {
    TempDir dir;
    GameSession game({dir.path(), GetParam()});
    auto& w = game.reader();
    storeKeyboardExplorer(game.app().store().mainContext(), "Ada", "owl");
    storeKeyboardExplorer(game.app().store().mainContext(), "Bo", "dragon");
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("chooser.card.Ada") && w.anyNamed("chooser.card.Bo"); }));

    expectKeyboardWalk(w, {"chooser.grownUps", "chooser.newExplorer", "chooser.card.Ada", "chooser.card.Bo"}, "chooser",
               GetParam());

    // The menu, opened with the keys on its back button.
    w.click(w.named("chooser.grownUps"));
    ASSERT_TRUE(waitUntil([&] { return w.named("chooserGrownUps.back") != nullptr; }));
    QStringList menu = keyboardShownNamed(game.window()->contentItem(), "grownUps.open.");
    ASSERT_GE(menu.size(), 5) << menu.join(", ").toStdString();
    menu << "chooserGrownUps.back";
    expectKeyboardWalk(w, menu, "chooser-grown-ups", GetParam());
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Who's flying today?") != nullptr; }));

    // The question before deleting, from the card's menu: its field and two buttons; then
    // the alert after a wrong answer, with its one button.
    w.click(w.named("chooser.card.Ada"), Qt::RightButton);
    ASSERT_TRUE(w.clickText("Delete Profile"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Grown-ups Only") != nullptr; }));
    expectKeyboardWalk(w, {"alertField", "Delete", "Cancel"}, "delete-question", GetParam());
    w.type("1000");
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("That\u2019s Not Right") != nullptr; }));
    expectKeyboardWalk(w, {"OK"}, "not-right", GetParam());
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.text("That\u2019s Not Right") == nullptr; }));

    // The export dialog, from the card's menu opened with the Menu key and chosen with the
    // arrows: Escape closes it with the keys back on the card.
    for (int i = 0; i < 10 && controlName(focused(w)) != "chooser.card.Ada"; ++i) w.press(Qt::Key_Tab);
    ASSERT_EQ(controlName(focused(w)).toStdString(), "chooser.card.Ada");
    w.press(Qt::Key_Menu);
    ASSERT_TRUE(waitUntil([&] { return w.text("Export Profile") != nullptr; }));
    ASSERT_TRUE(keysReach(w, "Open Profile")) << "the menu opens on its first entry: " << keysOn(w);
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") != nullptr; }));
    expectKeyboardWalk(w, {"fileDialog.up", "fileDialog.list", "fileDialog.name", "fileDialog.cancel", "fileDialog.accept"},
                       "export-dialog", GetParam());
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return w.named("fileDialog") == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return controlName(focused(w)) == "chooser.card.Ada"; }))
        << controlName(focused(w)).toStdString();
}

TEST_P(ProfilesKeyboard, TheNewExplorerFormAndTheAvatarChooser) {
    TempDir dir;
    GameSession game({dir.path(), GetParam()});
    auto& w = game.reader();
    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    expectKeyboardWalk(w,
               {"launchPad.avatar", "launchPad.name", "setup.Questions.fewer", "setup.Questions.more",
                "setup.Table.more", "setup.Head start.more", "launchPad.cancel", "launchPad.save"},
               "new-explorer", GetParam());

    w.click(w.named("launchPad.avatar"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; }));
    QStringList avatars = keyboardShownNamed(game.window()->contentItem(), "avatar.");
    ASSERT_GE(avatars.size(), 10) << avatars.join(", ").toStdString();
    expectKeyboardWalk(w, avatars, "avatar-chooser", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sides, ProfilesKeyboard, ::testing::Values(400.0, 1024.0));

}  // namespace
}  // namespace vornabel::test
