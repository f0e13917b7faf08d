// GLib's headers use a word Qt defines as a macro, and in a batch build Qt may come first.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "Vornabel/App/Platform/AppEnvironment.hpp"

#include <QJSEngine>

namespace vornabel {

namespace {

constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kAnimationsKey = "enable-animations";

// g_settings_new aborts the process on a missing schema, so look it up first.
GSettings* openInterfaceSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
    if (!schema) return nullptr;
    const bool hasKey = g_settings_schema_has_key(schema, kAnimationsKey);
    g_settings_schema_unref(schema);
    return hasKey ? g_settings_new(kInterfaceSchema) : nullptr;
}

}  // namespace

AppEnvironment& AppEnvironment::shared() {
    static auto* environment = new AppEnvironment();  // lives as long as the process
    return *environment;
}

AppEnvironment* AppEnvironment::create(QQmlEngine*, QJSEngine*) {
    AppEnvironment* environment = &shared();
    QJSEngine::setObjectOwnership(environment, QJSEngine::CppOwnership);
    return environment;
}

AppEnvironment::AppEnvironment() { watchDesktop(); }

AppEnvironment::~AppEnvironment() {
    if (settings_) g_object_unref(static_cast<GSettings*>(settings_));
}

void AppEnvironment::watchDesktop() {
    GSettings* settings = openInterfaceSettings();
    if (!settings) return;
    settings_ = settings;
    reduceMotion_ = !g_settings_get_boolean(settings, kAnimationsKey);
    // Qt's event loop on Linux runs GLib's, so the change arrives on the GUI thread.
    g_signal_connect(settings, "changed::enable-animations",
                     G_CALLBACK(+[](GSettings* changed, gchar*, gpointer self) {
                         static_cast<AppEnvironment*>(self)->setReduceMotion(
                             !g_settings_get_boolean(changed, kAnimationsKey));
                     }),
                     this);
}

void AppEnvironment::setReduceMotion(bool reduce) {
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
}

}  // namespace vornabel
