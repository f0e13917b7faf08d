/*
 * Loads the kit's controls in inline QML through QmlHarness and checks what they draw and measure.
 * It covers the faded state of off buttons, press feedback, coin text, chip wrapping, the numeric
 * text field and the parent-gate alerts. It also checks VLSounds' stored switch and the Spring
 * curve. Most tests find items by objectName, settle so bindings and animations can run, then read
 * properties or sample pixels from a grab of the window. The grabs are saved as PNGs under
 * "controls".
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "Vornabel/App/Controls/ControlItems.hpp"
#include "Vornabel/App/Controls/ControlsSupport.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/Art/Support/Palette.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using test::QmlHarness;

namespace {

// Searches the whole tree below root and returns the first QQuickItem with that objectName, or
// null.
QQuickItem* child(QObject* root, const char* name) { return root->findChild<QQuickItem*>(name); }

}  // namespace

TEST(ButtonStyles, EachStyleEnabledAndDisabled) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    Grid {
        x: 24; y: 24; columns: 2; columnSpacing: 24; rowSpacing: 18
        HeroButton { objectName: "hero"; text: "Launch" }
        HeroButton { objectName: "heroOff"; text: "Launch"; enabled: false }
        SecondaryButton { objectName: "secondary"; text: "Shop" }
        SecondaryButton { text: "Shop"; enabled: false; objectName: "secondaryOff" }
        QuietButton { text: "Not now" }
        QuietButton { text: "Not now"; enabled: false; objectName: "quietOff" }
        QuietCircleButton { symbol: "xmark" }
        QuietCircleButton { symbol: "xmark"; enabled: false }
        StepperCircleButton { objectName: "stepperOff"; symbol: "chevron.right"; enabled: false }
        StepperCircleButton { symbol: "chevron.right" }
        QuietChipButton { text: "Shield"; symbol: "shield.fill" }
        QuietChipButton { text: "Shield"; symbol: "shield.fill"; enabled: false }
        GlassChip { text: "A very long chip label that does not fit"; maximumWidth: 200; tint: VLPalette.gold }
        HeroButton { text: "An extremely long launch label"; width: 260 }
        HeroButton { objectName: "heroOwnLabelOff"; enabled: false; contentItem: Text { text: "Save" } }
        SecondaryButton { objectName: "secondaryOwnLabelOff"; enabled: false; contentItem: Text { text: "Shop" } }
    }
}
)", QSize(560, 640));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    const QImage image = harness.grab();
    harness.savePng(image, "controls", "button-styles");

    // An off button fades its label and body, not itself: its focus ring stays bright, since
    // the keys may rest on it while off. A label a page gives the button fades too.
    EXPECT_DOUBLE_EQ(child(root, "hero")->property("contentItem").value<QQuickItem*>()->opacity(), 1.0);
    // Each off button with the opacity its label is expected to reach. The stepper fades further,
    // to 0.35, than the others, which fade to 0.5.
    for (const auto& [name, faded] : {std::pair{"heroOff", 0.5}, {"secondaryOff", 0.5}, {"quietOff", 0.5},
                                      {"stepperOff", 0.35}, {"heroOwnLabelOff", 0.5},
                                      {"secondaryOwnLabelOff", 0.5}}) {
        QQuickItem* off = child(root, name);
        // The button item itself keeps full opacity; only its contentItem fades.
        EXPECT_DOUBLE_EQ(off->opacity(), 1.0) << name;
        EXPECT_DOUBLE_EQ(off->property("contentItem").value<QQuickItem*>()->opacity(), faded) << name;
    }
    // Capsule buttons are at least 64 high and padded 32 on each side of their label.
    EXPECT_GE(child(root, "hero")->height(), 64);
    // The hero's middle is warm (gold to rose), the secondary's is glass over night.
    QQuickItem* hero = child(root, "hero");
    // The sample is 8 pixels in from the left edge at half height, mapped to scene coordinates
    // because the grab covers the whole window.
    const QPointF heroCentre = hero->mapToScene(QPointF(8, hero->height() / 2));
    const QColor warm = image.pixelColor(heroCentre.toPoint());
    // Warm means a strong red with little blue.
    EXPECT_GT(warm.red(), 200) << warm.name().toStdString();
    EXPECT_LT(warm.blue(), 140) << warm.name().toStdString();
}

TEST(ButtonStyles, PressingScalesDownAndBrightensTheGlass) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    SecondaryButton { objectName: "secondary"; x: 20; y: 20; text: "Press me" }
}
)", QSize(300, 120));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QQuickItem* button = child(root, "secondary");
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // Read 20 pixels below the centre, inside a button at least 64 high, so the glass body is
    // sampled rather than the label.
    const QColor rest = harness.grab().pixelColor(centre.x(), centre.y() + 20);
    QTest::mousePress(harness.window(), Qt::LeftButton, {}, centre);
    // 600 ms lets the press animation finish before scale and colours are read.
    QmlHarness::settle(600);
    EXPECT_NEAR(button->scale(), 0.96, 1e-3);
    // The glass body under the label; the focus ring stands beside it.
    auto* background = button->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    ASSERT_FALSE(background->childItems().isEmpty());
    // The first child of the background is the glass surface. Any later children belong to the
    // focus ring.
    QQuickItem* surface = background->childItems().first();
    EXPECT_EQ(surface->property("fill").value<QColor>(), Palette::glassStrong);
    EXPECT_EQ(surface->property("stroke").value<QColor>(), Palette::glassStrong);
    const QColor pressed = harness.grab().pixelColor(centre.x(), centre.y() + 20);
    EXPECT_GT(pressed.lightness(), rest.lightness());
    QTest::mouseRelease(harness.window(), Qt::LeftButton, {}, centre);
    QmlHarness::settle(600);
    EXPECT_NEAR(button->scale(), 1.0, 1e-3);
    // After release the fill goes back to the resting glass colour.
    EXPECT_EQ(surface->property("fill").value<QColor>(), Palette::glass);
}

TEST(CoinDisplay, GlyphAtThreeSizesAndTheAmountText) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    Row {
        x: 16; y: 16; spacing: 16
        CoinGlyph { width: 8; height: 8 }
        CoinGlyph { width: 40; height: 40 }
        CoinGlyph { width: 160; height: 160 }
    }
    CoinAmount { objectName: "amount"; x: 16; y: 200; coins: 12; glyphSize: 20; font.pixelSize: 20 }
    CoinAmount { objectName: "signedOne"; x: 16; y: 240; coins: 1; signed: true; glyphSize: 20; font.pixelSize: 20 }
}
)", QSize(280, 280));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    harness.savePng(harness.grab(), "controls", "coin-glyph");
    QObject* amount = root->findChild<QObject*>("amount");
    // The text uses the plural for 12 and the singular for 1. signed adds a leading "+".
    EXPECT_EQ(amount->property("text").toString(), "12 coins");
    EXPECT_DOUBLE_EQ(amount->property("spacing").toDouble(), 6.0);
    EXPECT_EQ(root->findChild<QObject*>("signedOne")->property("text").toString(), "+1 coin");
}

// Three 100-wide chips with 8 spacing need 100×3 + 8×2 = 316. At width 316 they share one row, so
// the 20-high third chip sits at x 216 and is centred at y (30 − 20) / 2 = 5.
TEST(ChipFlow, ItemWrapsAtTheSameWidthsAsTheRule) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Item {
    ChipFlow {
        objectName: "flow"; width: 316; spacing: 8
        Rectangle { implicitWidth: 100; implicitHeight: 30; color: "red" }
        Rectangle { implicitWidth: 100; implicitHeight: 30; color: "green" }
        Rectangle { objectName: "third"; implicitWidth: 100; implicitHeight: 20; color: "blue" }
    }
}
)", QSize(400, 200));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* flow = child(root, "flow");
    QQuickItem* third = child(root, "third");
    QmlHarness::settle(30);
    EXPECT_DOUBLE_EQ(flow->implicitHeight(), 30);
    EXPECT_DOUBLE_EQ(third->x(), 216);
    EXPECT_DOUBLE_EQ(third->y(), 5);  // centred in the 30-high row
    flow->setWidth(315);
    QmlHarness::settle(30);
    // At 315 the third chip wraps. The flow becomes 30 + 8 + 20 = 58 high, and the third chip
    // moves to x 0, y 30 + 8 = 38.
    EXPECT_DOUBLE_EQ(flow->implicitHeight(), 30 + 8 + 20);
    EXPECT_DOUBLE_EQ(third->x(), 0);
    EXPECT_DOUBLE_EQ(third->y(), 38);
}

TEST(VornabelTextField, PastingKeepsNumbersThenCutsAndReturnSubmitsOnce) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    id: page
    property int submits: 0
    property string answer
    property string seenOnSubmit
    VornabelTextField {
        objectName: "field"; x: 20; y: 20; width: 200
        title: "Answer"; isNumeric: true; maxLength: 4; autoFocus: true
        text: page.answer
        onTextEdited: (newText) => page.answer = newText
        onSubmitted: { page.submits += 1; page.seenOnSubmit = page.answer }
    }
    VornabelTextField {
        objectName: "pulse"; x: 20; y: 100; width: 200; title: "Name"
        pulseColor: VLPalette.mint; isPulsing: true
    }
}
)", QSize(300, 180));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    QObject* field = root->findChild<QObject*>("field");
    auto* input = field->property("input").value<QQuickItem*>();
    ASSERT_NE(input, nullptr);
    QmlHarness::settle(50);
    EXPECT_TRUE(input->hasActiveFocus());  // the automatic focus arrived
    // "12x3456" loses its letter to the numeric filter, giving "123456", then maxLength 4 cuts it
    // to "1234".
    QGuiApplication::clipboard()->setText("12x3456");
    QTest::keyClick(harness.window(), Qt::Key_V, Qt::ControlModifier);
    QmlHarness::settle(20);
    EXPECT_EQ(field->property("text").toString(), "1234");
    EXPECT_EQ(input->property("text").toString(), "1234");
    QTest::keyClick(harness.window(), Qt::Key_Return);
    QmlHarness::settle(20);
    EXPECT_EQ(root->property("submits").toInt(), 1);
    EXPECT_EQ(root->property("seenOnSubmit").toString(), "1234");
    // The caller's binding survives typing: clearing the answer clears the field,
    // and a value set from outside is filtered too.
    root->setProperty("answer", "");
    EXPECT_EQ(input->property("text").toString(), "");
    // Filtered the same way: "98a765" becomes "98765", cut to "9876", and the filtered value is
    // written back to the caller's property.
    root->setProperty("answer", "98a765");
    QmlHarness::settle(20);
    EXPECT_EQ(root->property("answer").toString(), "9876");
    EXPECT_EQ(input->property("text").toString(), "9876");
    harness.savePng(harness.grab(), "controls", "text-fields");
}

TEST(TextFieldSupport, FocusRequestsRetryUntilTheFieldHasAWindow) {
    TextFieldSupport support;
    QQuickItem field;
    support.requestInitialFocus(&field);
    // Ten event-loop turns give the retries room to run out while the field never gets a window.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    // Six tries without a window end quietly and leave the field free to try again.
    EXPECT_FALSE(field.property("_vornabelFocusPending").toBool());
    EXPECT_FALSE(field.property("_vornabelDidFocus").toBool());
}

TEST(ParentGate, AlertsInOrderAndTheirOutcomes) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    property alias gateModel: model
    ParentGateModel { id: model }
    ParentGateAlerts {
        anchors.fill: parent
        model: model
        confirmTitle: "Delete"
        confirmIsDestructive: true
        message: "To delete Ada, answer " + model.question + "."
        failureMessage: "Ada was not deleted."
    }
}
)", QSize(420, 420));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* model = root->property("gateModel").value<ParentGateModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy passed(model, &ParentGateModel::passed);
    QSignalSpy failed(model, &ParentGateModel::failed);
    QSignalSpy cancelled(model, &ParentGateModel::cancelled);

    // The same gate question is presented each time. "311" is rejected, and " 312 " later passes,
    // so surrounding spaces are ignored.
    model->presentGate(ParentGate::make(13, 24));
    QmlHarness::settle(50);
    harness.savePng(harness.grab(), "controls", "gate-alert");
    // Typing reaches the model; the text is cleared after the confirm and the next question starts empty.
    QObject* field = root->findChild<QObject*>("alertField");
    ASSERT_NE(field, nullptr);
    // Emits the alert field's textEdited signal directly, as typing would, to show it feeds the
    // model's input.
    QMetaObject::invokeMethod(field, "textEdited", Q_ARG(QString, "311"));
    EXPECT_EQ(model->input(), "311");
    model->confirm();
    QmlHarness::settle(50);
    EXPECT_FALSE(model->isPresented());
    EXPECT_TRUE(model->isShowingFailure());
    EXPECT_EQ(model->input(), "");
    EXPECT_EQ(failed.count(), 1);
    harness.savePng(harness.grab(), "controls", "gate-failure-alert");
    // The failure alert must be acknowledged before the next gate is presented.
    model->acknowledgeFailure();
    EXPECT_FALSE(model->isShowingFailure());
    model->presentGate(ParentGate::make(13, 24));
    QmlHarness::settle(20);
    EXPECT_EQ(field->property("text").toString(), "");
    QMetaObject::invokeMethod(field, "textEdited", Q_ARG(QString, "12"));
    EXPECT_EQ(model->input(), "12");
    model->cancel();
    // Cancelling clears the field's text as well as the model's input.
    EXPECT_EQ(field->property("text").toString(), "");
    // Reset so the count below covers only the second cancel.
    cancelled.clear();

    model->presentGate(ParentGate::make(13, 24));
    model->setInput(" 312 ");
    model->confirm();
    EXPECT_EQ(passed.count(), 1);
    model->presentGate(ParentGate::make(13, 24));
    model->setInput("12");
    model->cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(model->input(), "");
    // Cancels do not count as failures: the only failure is still the first wrong answer.
    EXPECT_EQ(failed.count(), 1);
}

// Only a stored boolean false turns sounds off. A missing key, or a value of another type, reads
// as on.
TEST(VLSounds, EnabledUnlessStoredAsFalse) {
    test::TempDir dir;
    quorin::DefaultsStore defaults(dir / "d.json");
    EXPECT_TRUE(VLSounds::isEnabled(defaults));
    defaults.set("soundsEnabled", quorin::DefaultsValue::boolean(false));
    EXPECT_FALSE(VLSounds::isEnabled(defaults));
    defaults.set("soundsEnabled", quorin::DefaultsValue::integer(0));
    EXPECT_TRUE(VLSounds::isEnabled(defaults));  // another type counts as missing
    defaults.set("soundsEnabled", quorin::DefaultsValue::boolean(true));
    EXPECT_TRUE(VLSounds::isEnabled(defaults));
}

// The spring starts at 0 and is within 2e-3 of 1 at its own settle time.
TEST(Spring, SettlesAtOneAndOvershootsWhenUnderdamped) {
    EXPECT_NEAR(Spring::value(0.25, 0.7, 0), 0, 1e-12);
    EXPECT_NEAR(Spring::value(0.25, 0.7, Spring::settleTime(0.25, 0.7)), 1, 2e-3);
    double peak = 0;
    // A different parameter pair, sampled every millisecond for half a second, to find the peak
    // above 1.
    for (double t = 0; t < 0.5; t += 0.001) peak = std::max(peak, Spring::value(0.22, 0.55, t));
    EXPECT_GT(peak, 1.05);  // a bouncy pulse
    // The easing curve built from the spring still maps progress 0 to 0 and 1 to 1.
    const QEasingCurve curve = Spring().curve(0.25, 0.7);
    EXPECT_NEAR(curve.valueForProgress(1.0), 1.0, 1e-6);
    EXPECT_NEAR(curve.valueForProgress(0.0), 0.0, 1e-6);
}
