// GLib's headers use a word Qt defines as a macro, and in a batch build Qt may come first.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QSignalSpy>

#include "Vornabel/App/Platform/AppEnvironment.hpp"
#include "Vornabel/App/Motion/StarBurstItem.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;

namespace {

// Runs GLib's loop through Qt's until the environment has heard the change.
bool waitForReduceMotion(bool expected) {
    return test::waitUntil([&] { return AppEnvironment::shared().reduceMotion() == expected; });
}

}  // namespace

TEST(AppEnvironment, FollowsTheDesktopAnimationsSettingWhileRunning) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
                                     : nullptr;
    ASSERT_NE(schema, nullptr) << "gsettings-desktop-schemas is part of the setup";
    g_settings_schema_unref(schema);

    AppEnvironment& environment = AppEnvironment::shared();
    // Tests run on the in-memory settings backend, which starts at the default: animations on.
    EXPECT_FALSE(environment.reduceMotion());
    QSignalSpy changes(&environment, &AppEnvironment::reduceMotionChanged);

    GSettings* desktop = g_settings_new("org.gnome.desktop.interface");
    g_settings_set_boolean(desktop, "enable-animations", FALSE);
    EXPECT_TRUE(waitForReduceMotion(true));
    g_settings_set_boolean(desktop, "enable-animations", TRUE);
    EXPECT_TRUE(waitForReduceMotion(false));
    g_object_unref(desktop);
    EXPECT_EQ(changes.count(), 2);
}

TEST(AppEnvironment, ScreensAndMovingItemsStartFromIt) {
    AppEnvironment& environment = AppEnvironment::shared();
    environment.setReduceMotion(true);
    {
        // A QML component's default follows the setting; a fresh moving item starts from it.
        test::QmlHarness harness;
        QObject* root = harness.loadInline(R"(
            import QtQuick
            import Vornabel
            Item {
                property alias card: card
                CoinTallyCard { id: card }
                StarBurst { id: burst; objectName: "burst" }
            })",
                                           QSize(200, 200));
        ASSERT_NE(root, nullptr) << harness.errors().toStdString();
        QObject* card = root->property("card").value<QObject*>();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->property("reduceMotion").toBool());
        auto* burst = root->findChild<StarBurstItem*>("burst");
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->reduceMotion());

        environment.setReduceMotion(false);
        EXPECT_FALSE(card->property("reduceMotion").toBool());
    }
    environment.setReduceMotion(false);
}
