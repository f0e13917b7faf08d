// The game as a screen reader meets it: every screen's texts, fields and controls
// in the accessibility tree with their roles and spoken names, the mission played
// through that tree, and the game's announcements reported as alerts.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <algorithm>

#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/AccessibilityTree.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/KeyboardWalk.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/ScreenKeys.hpp"

namespace vornabel::test {
namespace {

using Role = QAccessible::Role;

struct Expected {
    Role role;
    QString name;
    QString objectName = {};     // the item's identifier, when it has one
    QString description = {};
};

// Every expected node is shown in the tree with its role (and identifier); and no
// text, field or control a person reaches there is nameless.
void expectTree(QQuickWindow* window, const char* screen, const std::vector<Expected>& table) {
    const AccessibilityTree tree(window);
    for (const auto& e : table) {
        const AccessibleNode* node = tree.find(e.role, e.name);
        EXPECT_NE(node, nullptr) << screen << ": no " << roleName(e.role).toStdString() << " \"" << e.name.toStdString()
                                 << "\"\n" << tree.dump().toStdString();
        if (!node) continue;
        if (!e.objectName.isEmpty()) EXPECT_EQ(node->objectName, e.objectName) << screen << ": " << e.name.toStdString();
        if (!e.description.isEmpty()) EXPECT_EQ(node->description, e.description) << screen << ": " << e.name.toStdString();
    }
    for (const auto& node : tree.shown()) {
        switch (node.role) {
            case QAccessible::StaticText:
            case QAccessible::Heading:
            case QAccessible::EditableText:
            case QAccessible::Button:
            case QAccessible::SpinBox:
            case QAccessible::ProgressBar:
            case QAccessible::Graphic:
                EXPECT_FALSE(node.name.trimmed().isEmpty())
                    << screen << ": a nameless " << roleName(node.role).toStdString() << " ["
                    << node.objectName.toStdString() << "]\n" << tree.dump().toStdString();
                break;
            default:
                break;
        }
    }
}

// The names of the alerts the window reported, in order.
QStringList& alerts() {
    static QStringList names;
    return names;
}
// The names of what the window said took the focus, in order.
QStringList& focusNews() {
    static QStringList names;
    return names;
}
void recordAlert(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Alert && event->type() != QAccessible::Focus) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface) return;
    (event->type() == QAccessible::Alert ? alerts() : focusNews()) << iface->text(QAccessible::Name);
}

class ScreenReader : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        setAccessibilityActive(true);
        alerts().clear();
        focusNews().clear();
        previous_ = QAccessible::installUpdateHandler(&recordAlert);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(previous_);
        setAccessibilityActive(false);
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};

// The visible item with this object name, perhaps scrolled out of view; null when there is none.
QQuickItem* shownOrScrolled(QQuickItem* item, const QString& objectName) {
    if (!item->isVisible() || item->opacity() < 0.01) return nullptr;
    if (item->objectName() == objectName) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownOrScrolled(child, objectName)) return found;
    }
    return nullptr;
}

// The field behind an editable node, as the tree gives it; null when there is none.
QAccessibleInterface* field(const AccessibilityTree& tree, const QString& name) {
    const AccessibleNode* node = tree.find(QAccessible::EditableText, name);
    return node ? node->iface : nullptr;
}

TEST_P(ScreenReader, ReadsEveryScreenAndPlaysAMissionThroughTheTree) {
    TempDir dir;
    GameSession game({dir.path(), GetParam()});
    auto& w = game.reader();
    QQuickWindow* window = game.window();
    pump(800);
    EXPECT_TRUE(w.waitStill());

    expectTree(window, "chooser", {
        {Role::Heading, "Who's flying today?"},
        {Role::Button, "Grown-ups", "chooser.grownUps"},
        {Role::Button, "New explorer", "chooser.newExplorer"},
    });

    // A new explorer, named through the tree: the name reaches the explorer without a key typed.
    ASSERT_TRUE(w.clickText("New explorer"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.name") != nullptr; }));
    pump(600);
    EXPECT_TRUE(w.waitStill());
    expectTree(window, "new explorer", {
        {Role::Button, "Choose avatar", "launchPad.avatar"},
        {Role::EditableText, "Player Name"},
        {Role::Heading, "Mission"},
        {Role::SpinBox, "Questions", "setup.Questions"},
        {Role::Button, "Fewer", "setup.Questions.fewer"},
        {Role::Button, "More", "setup.Questions.more"},
        {Role::StaticText, "Facts up to the head start count as known already."},
        {Role::Button, "Cancel", "launchPad.cancel"},
        {Role::Button, "Save", "launchPad.save"},
    });
    {
        QAccessibleInterface* name = field(AccessibilityTree(window), "Player Name");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->state().editable);
        name->setText(QAccessible::Value, "Ada");
        EXPECT_EQ(name->text(QAccessible::Value), "Ada");
    }
    w.click(w.named("launchPad.avatar"));
    ASSERT_TRUE(waitUntil([&] { return w.text("Choose Your Avatar") != nullptr; }));
    pump(600);
    EXPECT_TRUE(w.waitStill());
    expectTree(window, "avatar chooser", {
        {Role::Heading, "Choose Your Avatar"},
        {Role::Button, "Dragon", "avatar.dragon"},
        {Role::Button, "Fighter Jet", "avatar.fighterjet"},
        {Role::Button, "Choose", "avatar.choose"},
    });
    w.click(w.anyNamed("avatar.dragon"));
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("avatar.dragon")->property("isSelected").toBool(); }));
    ASSERT_TRUE(w.clickText("Choose"));
    // Choosing saves the explorer under the name written through the tree.
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.close") != nullptr && w.text("Ada") != nullptr; }))
        << w.texts().join(" | ").toStdString();
    pump(800);
    EXPECT_TRUE(w.waitStill());

    std::vector<Expected> launchPad = {
        {Role::Button, "Close", "launchPad.close"},
        {Role::Button, "Trophies", "launchPad.trophies"},
        {Role::Button, "Grown-ups", "launchPad.grownUps"},
        {Role::Button, "Your explorer, Dragon", "launchPad.avatar", "Opens the shop"},
        {Role::Heading, "Ada"},
        {Role::StaticText, "Ready for launch!"},
        {Role::StaticText, "The 0s"},
        {Role::StaticText, "\u2605 0 facts"},
        {Role::StaticText, "0 coins"},
        {Role::StaticText, "Level 0, Recruit. 50 more answers right the first time to level 1.", "launchPad.level"},
        {Role::Heading, "Mission"},
        {Role::SpinBox, "Questions", "setup.Questions"},
        {Role::Button, "Launch Mission"},
    };
    expectTree(window, "launch pad", launchPad);

    struct Screen {
        const char* opener;  // object name of the launch pad's button
        const char* name;
        const char* marker;  // object name of the screen's own way back
        std::vector<Expected> table;
    };
    const std::vector<Screen> screens = {
        {"launchPad.trophies", "trophy case", "trophyCase.close", {
            {Role::Heading, "Trophy Case"},
            {Role::Button, "Close", "trophyCase.close"},
            {Role::StaticText, "Ada. Level 0, Recruit. 50 more answers right the first time to level 1. 0 trophies.", "levelCard"},
            {Role::Heading, "Milestones"},
            {Role::StaticText, "First Flight, not yet. Finish your first mission."},
        }},
        {"launchPad.starMap", "star map", "starMap.close", {
            {Role::Button, "Close", "starMap.close"},
            {Role::Heading, "Ada\u2019s Star Map", "starMapTitle"},
            {Role::StaticText, "0 of 36 stars"},
            {Role::StaticText, "1 times 2 is 2, not yet"},
            {Role::Button, "Mark facts known", "markKnownButton"},
        }},
        {"launchPad.shop", "shop", "shop.close", {
            {Role::Heading, "Shop"},
            {Role::Button, "Close", "shop.close"},
            {Role::StaticText, "0 coins", "shop.balance"},
            {Role::Graphic, "Preview: Dragon"},
            {Role::StaticText, "Tap anything to try it on.", "shop.hint"},
            {Role::Button, "Explorer", "shop.chip.0"},
            {Role::Heading, "Explorers"},
            {Role::Button, "Dragon, wearing", "shop.explorer.dragon"},
        }},
        {"launchPad.grownUps", "grown-ups", "grownUps.back", {
            {Role::Button, "Back", "grownUps.back"},
            {Role::Heading, "Grown-ups", "grownUps.title"},
            {Role::StaticText, "Ada", "grownUps.name"},
            {Role::Button, "Name and sounds", "grownUps.open.profile", "Change the explorer's name and device sounds."},
            {Role::Button, "Progress summary", "grownUps.open.summary"},
            {Role::Button, "Support", "grownUps.open.support"},
        }},
    };
    for (const Screen& screen : screens) {
        w.click(w.anyNamed(screen.opener));
        ASSERT_TRUE(waitUntil([&] { return w.named(screen.marker) != nullptr; })) << screen.name;
        w.settle();
        pump(600);
        EXPECT_TRUE(w.waitStill());
        expectTree(window, screen.name, screen.table);
        if (std::string(screen.name) == "grown-ups") {
            w.click(w.named("grownUps.open.profile"));
            ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.nameField") != nullptr; }));
            pump(600);
            EXPECT_TRUE(w.waitStill());
            expectTree(window, "grown-ups name page", {
                {Role::Button, "Back to Grown-ups", "grownUps.back"},
                {Role::Heading, "Name"},
                {Role::EditableText, "Player Name"},
            });
            w.press(Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return w.named("grownUps.open.profile") != nullptr; }));
        }
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return w.anyNamed(screen.marker) == nullptr; })) << screen.name;
        w.settle();
    }

    // The mission: the question is read from the tree and the answer written into its field.
    // Ten questions; the stepper is made anew with each change.
    for (int click = 0; click < 2; ++click) {
        QQuickItem* fewer = shownOrScrolled(window->contentItem(), "setup.Questions.fewer");
        ASSERT_NE(fewer, nullptr);
        w.click(fewer);
        pump(100);
    }
    ASSERT_TRUE(waitUntil([&] { return w.anyText("10") != nullptr; }));
    w.click(w.anyNamed("launchPad.launch"));
    ASSERT_TRUE(waitUntil([&] { return w.named("mission.question") != nullptr; }));
    pump(600);
    EXPECT_TRUE(w.waitStill());
    for (int answered = 0; answered < 10; ++answered) {
        const AccessibilityTree tree(window);
        const AccessibleNode* question = tree.withObjectName("mission.question");
        ASSERT_NE(question, nullptr) << tree.dump().toStdString();
        EXPECT_EQ(question->role, Role::StaticText);
        const auto factors = factorsOf(question->name);
        ASSERT_TRUE(factors) << question->name.toStdString();
        const QString progress = QString::number(answered) + " of 10 \u00B7 " + QString::number(answered * 10) + " coins";
        if (answered == 0) {
            expectTree(window, "mission", {
                {Role::Button, "Abort Mission", "mission.abort"},
                {Role::ProgressBar, "Mission progress"},
                {Role::StaticText, progress},
                {Role::EditableText, "Answer", {}, question->name},
            });
        } else {
            EXPECT_NE(tree.find(Role::StaticText, progress), nullptr) << tree.dump().toStdString();
        }
        QAccessibleInterface* answer = field(tree, "Answer");
        ASSERT_NE(answer, nullptr) << tree.dump().toStdString();
        EXPECT_EQ(answer->text(QAccessible::Description), question->name);
        // What is written through the tree meets the field's number filter, as typing does.
        answer->setText(QAccessible::Value, QString::number(factors->first * factors->second) + "x");
        EXPECT_EQ(answer->text(QAccessible::Value), QString::number(factors->first * factors->second));
        w.press(Qt::Key_Return);
        const QString asked = question->name;
        ASSERT_TRUE(waitUntil([&] {
            const QQuickItem* shown = w.named("mission.question");
            return !shown || shown->property("text").toString() != asked || w.anyText("Finish") != nullptr;
        })) << "the mission did not advance after " << asked.toStdString();
        if (w.anyText("Finish")) break;
    }

    // The award: its texts, and its announcements reported as alerts of the tree's alert item.
    // Which facts come is up to the trainer: a × 1 fact asked three times is mastered at once,
    // which also earns the First Star trophy and a new star.
    ASSERT_TRUE(waitUntil([&] { return w.anyText("Finish") != nullptr; })) << w.texts().join(" | ").toStdString();
    const QString oneTrophy = "New trophy: First Flight!";
    const QString twoTrophies = "New trophies: First Flight and First Star!";
    ASSERT_TRUE(waitUntil([&] { return alerts().contains(oneTrophy) || alerts().contains(twoTrophies); }, 20000))
        << alerts().join(" | ").toStdString();
    const bool mastered = alerts().contains(twoTrophies);
    const QString news = mastered ? twoTrophies : oneTrophy;
    const QString earned = mastered ? "You earned 830 coins!" : "You earned 480 coins!";
    // The tally says its total once it has counted up, before or after the news as the
    // timers fall; the alert item carries whichever came last.
    ASSERT_TRUE(waitUntil([&] { return alerts().contains(earned); }, 20000)) << alerts().join(" | ").toStdString();
    pump(300);
    EXPECT_TRUE(w.waitStill());
    std::vector<Expected> award = {
        {Role::Heading, "Awesome job, Ada!"},
        {Role::StaticText, "3 of 3 stars"},
        {Role::StaticText, "You\u2019ve completed your mission."},
        {Role::StaticText, news},
        {Role::Button, "Trophy Case"},
        {Role::Button, "Fly again", "award.flyAgain"},
        {Role::Button, "Mission Review", "award.missionReview"},
        {Role::Button, "Finish", "award.finish"},
        {Role::AlertMessage, alerts().last(), "announcement"},
    };
    if (!mastered)
        award.push_back({Role::StaticText, "Answers right the first time, 100. Landing, 30. First flight today, 100. "
                                           "Trophy: First Flight, 250. Total, +480 coins"});
    expectTree(window, "award", award);
    if (mastered) {
        const AccessibilityTree tree(window);
        const auto& shown = tree.shown();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const AccessibleNode& node) {
            return node.role == Role::StaticText && node.name.startsWith("Answers right the first time, 100.") &&
                   node.name.contains("Trophy: First Star") && node.name.endsWith("Total, +830 coins");
        })) << tree.dump().toStdString();
    }
    // What the award announced leaves the tree with it: the launch pad reads no alert.
    w.click(w.anyNamed("award.finish"));
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("launchPad.close") != nullptr && !w.anyText("Finish"); }, 8000));
    pump(300);
    EXPECT_TRUE(w.waitStill());
    const AccessibilityTree after(window);
    for (const AccessibleNode& node : after.shown())
        EXPECT_NE(node.role, Role::AlertMessage) << node.name.toStdString() << "\n" << after.dump().toStdString();
}

// What the tree says has the focus: its role, name and identifier, or "None".
std::string focusInTree(QQuickWindow* window) {
    const AccessibilityTree tree(window);
    const AccessibleNode* node = tree.focused();
    if (!node) return "None";
    return (roleName(node->role) + " \"" + node->name + "\" [" + node->objectName + "]").toStdString();
}

// With keys alone, as a screen reader user goes: Space on "Fewer" until it turns off at
// the fewest questions. The keys stay on it, and the tree says it is the focused control,
// which is what the reader heard of last; Tab goes on to "More", focused in its turn.
TEST_P(ScreenReader, FindsTheOffControlTheKeysRestOn) {
    TempDir dir;
    GameSession game({dir.path(), GetParam()});
    auto& w = game.reader();
    QQuickWindow* window = game.window();
    MouseEventCounter mouse(window);
    storeKeysExplorer(game.app().store().mainContext(), "Ada");
    openLaunchPadByKeys(w, "Ada");
    ASSERT_TRUE(tabTo(w, "setup.Questions.fewer")) << keysOn(w);
    EXPECT_TRUE(eventually([&] { return focusInTree(window); }, std::string("Button \"Fewer\" [setup.Questions.fewer]")));

    const auto fewer = [&] { return w.anyNamed("setup.Questions.fewer"); };
    const auto questions = [&] {
        const QQuickItem* stepper = w.anyNamed("setup.Questions");
        return stepper ? stepper->property("value").toString() : QString();
    };
    for (int i = 0; i < 10 && fewer() && fewer()->isEnabled(); ++i) {
        const QString before = questions();
        w.press(Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return questions() != before; })) << "Space left " << before.toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return fewer() && !fewer()->isEnabled(); })) << questions().toStdString();
    ASSERT_TRUE(keysReach(w, "setup.Questions.fewer")) << keysOn(w);
    EXPECT_TRUE(eventually([&] { return focusInTree(window); }, std::string("Button \"Fewer\" [setup.Questions.fewer]")));
    EXPECT_EQ(focusNews().value(focusNews().size() - 1).toStdString(), "Fewer") << focusNews().join(" | ").toStdString();

    w.press(Qt::Key_Tab);
    ASSERT_TRUE(keysReach(w, "setup.Questions.more")) << keysOn(w);
    EXPECT_TRUE(eventually([&] { return focusInTree(window); }, std::string("Button \"More\" [setup.Questions.more]")));
    EXPECT_EQ(focusNews().value(focusNews().size() - 1).toStdString(), "More") << focusNews().join(" | ").toStdString();
    EXPECT_EQ(mouse.count, 0) << "a mouse event reached the window";
}

// A narrow and a wide window. Not 400: there the launch pad's bottom row runs past
// both edges of the window and its Star Map button cannot be clicked.
INSTANTIATE_TEST_SUITE_P(Sides, ScreenReader, ::testing::Values(558.0, 1024.0));

}  // namespace
}  // namespace vornabel::test
