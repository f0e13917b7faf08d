#include "Vornabel/App/Platform/LinkLauncher.hpp"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <mutex>
#include <optional>

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger& linkLauncherLog() {
    static const quorin::QuorinLogger log("links");
    return log;
}

struct KeptStartEnvironment {
    std::mutex mutex;
    std::optional<QProcessEnvironment> environment;
};

KeptStartEnvironment& keptStartEnvironment() {
    static KeptStartEnvironment kept;
    return kept;
}

// A flatpak or snap sandbox, where only the desktop portal reaches a program outside it (Qt's
// own test, and the flatpak file where older flatpaks put it).
bool isSandboxed() {
    return QFileInfo::exists(QStringLiteral("/.flatpak-info")) ||
           !QStandardPaths::locate(QStandardPaths::RuntimeLocation, QStringLiteral("flatpak-info")).isEmpty() ||
           qEnvironmentVariableIsSet("SNAP");
}

// The program Qt's desktop services start for the link, in their order (without the desktops'
// own openers Qt tries before a known browser), found where the started program's PATH finds it.
QString launcherFor(const QUrl& url, const QProcessEnvironment& environment) {
    const QStringList path = environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    const auto find = [&path](const QString& name) { return QStandardPaths::findExecutable(name, path); };
    if (QString found = find(QStringLiteral("xdg-open")); !found.isEmpty()) return found;
    // Qt hands mail links and files to a document opener, which never asks $BROWSER.
    const bool webLink = url.scheme() != QLatin1String("mailto") && !(url.isLocalFile() && !url.hasFragment());
    if (webLink) {
        QString browser = environment.value(QStringLiteral("DEFAULT_BROWSER"));
        if (browser.isEmpty()) browser = environment.value(QStringLiteral("BROWSER"));
        if (!browser.isEmpty())
            if (QString found = find(browser); !found.isEmpty()) return found;
    }
    for (const char* known : {"google-chrome", "firefox", "mozilla", "opera"})
        if (QString found = find(QLatin1String(known)); !found.isEmpty()) return found;
    return {};
}

}  // namespace

void LinkLauncher::keepStartEnvironment() {
    KeptStartEnvironment& kept = keptStartEnvironment();
    const std::lock_guard lock(kept.mutex);
    if (!kept.environment) kept.environment = QProcessEnvironment::systemEnvironment();
}

void LinkLauncher::setStartEnvironment(const QProcessEnvironment& environment) {
    KeptStartEnvironment& kept = keptStartEnvironment();
    const std::lock_guard lock(kept.mutex);
    kept.environment = environment;
}

QProcessEnvironment LinkLauncher::startEnvironment() {
    keepStartEnvironment();
    KeptStartEnvironment& kept = keptStartEnvironment();
    const std::lock_guard lock(kept.mutex);
    return *kept.environment;
}

bool LinkLauncher::open(const QUrl& url) {
    // Web pages and mail only: anything else (a file, a bare word a program would take for an
    // option) is not a link the game opens.
    const QString scheme = url.scheme();
    const bool link = scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
                      scheme == QLatin1String("mailto");
    if (!url.isValid() || url.isRelative() || !link) return false;
    if (isSandboxed()) return QDesktopServices::openUrl(url);
    QProcessEnvironment environment = startEnvironment();
    // The desktop's start-up token was the game's own, and Qt used it up when the window showed;
    // a program handed it again would be told it is stale and may open behind the game.
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    const QString launcher = launcherFor(url, environment);
    if (launcher.isEmpty()) {
        linkLauncherLog().notice("No program to open links with: xdg-open (xdg-utils) is missing");
        return false;
    }
    QProcess process;
    process.setProgram(launcher);
    // One argument and no shell: the link reaches the program as it is.
    process.setArguments({QString::fromLatin1(url.toEncoded())});
    process.setProcessEnvironment(environment);
    if (!process.startDetached()) {
        linkLauncherLog().error("Could not start " + QFileInfo(launcher).fileName().toStdString() + " to open a link");
        return false;
    }
    return true;
}

}  // namespace vornabel
