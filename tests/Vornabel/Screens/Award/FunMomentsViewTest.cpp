// The shield's pill and the meteor shower as the mission and the launch pad show them.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "Vornabel/Screens/Award/AwardCardModels.hpp"
#include "Vornabel/Screens/Award/AwardPlatform.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;
using test::QmlHarness;

// Changes shields from 0 to 1, then checks that the pill shows, makes exactly one announcement,
// and later hides by itself.
TEST(FunMomentViews, TheShieldPillShowsAnnouncesAndHides) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    property int shields: 0
    ShieldMoment { objectName: "shield"; anchors.centerIn: parent; trigger: parent.shields; color: "#4DE3C1" }
}
)", QSize(360, 120));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    // findChild searches recursively by default, so it finds the model even though it sits inside
    // ShieldMoment rather than directly under the root.
    auto* model = root->findChild<ShieldMomentModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->isShown());  // the trigger it is made with fires nothing
    // The shared count is read before the change, so the later check counts only this
    // announcement, whatever earlier tests left behind.
    const int said = Announcements::shared().count();
    root->setProperty("shields", 1);
    EXPECT_TRUE(model->isShown());
    EXPECT_EQ(Announcements::shared().lastText(), "Your shield saved your streak!");
    EXPECT_EQ(Announcements::shared().count(), said + 1);
    QmlHarness::pump(600);  // the moment on screen
    harness.savePng(harness.grab(), "fun-moments", "shield-moment");
    // Keeps the event loop running until the pill hides, and fails after 10000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!model->isShown(), 10000);
}

TEST(FunMomentViews, TheMeteorShowerTicksThreeWaves) {
    QmlHarness harness;
    QObject* root = harness.loadInline(R"(
import QtQuick
import Vornabel
Rectangle {
    color: VLPalette.night
    property int showers: 0
    MeteorShowerView { anchors.fill: parent; trigger: parent.showers }
}
)", QSize(480, 360));
    ASSERT_NE(root, nullptr) << harness.errors().toStdString();
    auto* model = root->findChild<MeteorShowerModel*>();
    ASSERT_NE(model, nullptr);
    root->setProperty("showers", 1);
    // The whole list is compared, so a missing wave, a fourth wave or a wave that ticked twice all
    // fail.
    QTRY_COMPARE_WITH_TIMEOUT(model->waveTicks(), (QVariantList{1, 1, 1}), 10000);
    QmlHarness::pump(400);  // the shower in the air
    harness.savePng(harness.grab(), "fun-moments", "meteor-shower");
}
