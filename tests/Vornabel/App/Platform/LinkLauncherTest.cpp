// The programs the game starts to open a link: what environment they get, which program
// takes the link, and how the link arrives. The launchers are scripts in a test folder that
// record their start (support/quick/FakeLaunchers).
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "Vornabel/App/Platform/LinkLauncher.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/FakeLaunchers.hpp"
#include "support/quick/GameDriver.hpp"

namespace vornabel::test {

// Takes the links the desktop services are handed for a scheme.
class PortalLinks : public QObject {
    Q_OBJECT
public:
    explicit PortalLinks(const QString& scheme) : scheme_(scheme) { QDesktopServices::setUrlHandler(scheme, this, "open"); }
    ~PortalLinks() override { QDesktopServices::unsetUrlHandler(scheme_); }
    QList<QUrl> links;
public slots:
    void open(const QUrl& url) { links << url; }

private:
    QString scheme_;
};

namespace {

// Puts the named variables of this process back as they were (set or not) when it goes.
class KeptVariables {
public:
    explicit KeptVariables(std::initializer_list<const char*> names) {
        for (const char* name : names)
            saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    ~KeptVariables() {
        for (const auto& [name, value] : saved_) {
            if (value) qputenv(name, *value);
            else qunsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// What the game sets for its own Qt once it runs (VornabelApp).
constexpr const char* kGameQtVariables[] = {"QSG_RENDER_LOOP", "QT_MEDIA_BACKEND", "QT_MAX_CACHED_GLYPH_SIZE"};

}  // namespace

TEST(LinkLauncher, AStartedProgramGetsTheStartEnvironmentAndTheLinkAsOneArgument) {
    KeptVariables kept{"VORNABEL_START_MARK",       "QSG_RENDER_LOOP",    "QT_MEDIA_BACKEND",
                       "QT_MAX_CACHED_GLYPH_SIZE", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};
    qputenv("VORNABEL_START_MARK", "as started");
    // The desktop's one-time start-up tokens, which Qt spends on the game's own window.
    qputenv("DESKTOP_STARTUP_ID", "vornabel-launch_TIME123");
    qputenv("XDG_ACTIVATION_TOKEN", "token-for-the-game");
    for (const char* name : kGameQtVariables) qunsetenv(name);
    FakeLaunchers launchers;  // the game starts: its environment now is the one it keeps
    for (const char* name : kGameQtVariables) qputenv(name, "set by the game");
    qputenv("VORNABEL_START_MARK", "changed since");

    // Spaces, quotes, ';', '$' and backquotes: a shell would split or run them.
    const QUrl link(QStringLiteral("https://example.com/a b/it's?q=\"x\";rm -rf ~&who=$USER#`id`"));
    ASSERT_TRUE(link.isValid());
    ASSERT_TRUE(LinkLauncher::open(link));
    ASSERT_TRUE(launchers.waitForLaunches(1));
    const FakeLaunchers::Launch launch = launchers.launches().front();
    EXPECT_EQ(launch.text(), "xdg-open [" + link.toEncoded().toStdString() + "]");
    ASSERT_EQ(launch.arguments.size(), 1);
    EXPECT_EQ(QUrl::fromEncoded(launch.arguments.first().toLatin1(), QUrl::StrictMode), link);
    for (const char* name : kGameQtVariables)
        EXPECT_FALSE(launch.environment.contains(name)) << name << "=" << launch.environment.value(name).toStdString();
    EXPECT_EQ(launch.environment.value("VORNABEL_START_MARK").toStdString(), "as started");
    for (const char* token : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"})
        EXPECT_FALSE(launch.environment.contains(token)) << token << " was spent by the game's window";
}

TEST(LinkLauncher, TakesTheProgramQtWouldTakeOrNone) {
    struct Case {
        const char* what;
        QStringList programs;
        const char* defaultBrowser;
        const char* browser;
        QUrl link;
        const char* expected;  // nullptr: nothing starts
    };
    const QUrl web(QStringLiteral("https://example.com/help"));
    const QUrl mail(QStringLiteral("mailto:support@example.com?subject=Hi"));
    const std::vector<Case> cases{
        {"xdg-open first", {"xdg-open", "my-browser", "firefox"}, nullptr, "my-browser", web, "xdg-open"},
        {"xdg-open takes mail too", {"xdg-open"}, nullptr, nullptr, mail, "xdg-open"},
        {"$BROWSER without xdg-open", {"my-browser", "firefox"}, nullptr, "my-browser", web, "my-browser"},
        {"$DEFAULT_BROWSER before $BROWSER", {"my-browser", "other-browser"}, "other-browser", "my-browser", web,
         "other-browser"},
        {"a known browser when $BROWSER is not there", {"firefox"}, nullptr, "no-such-browser", web, "firefox"},
        {"$BROWSER is never asked for mail", {"my-browser"}, nullptr, "my-browser", mail, nullptr},
        {"neither xdg-open nor $BROWSER", {"not-a-launcher"}, nullptr, nullptr, web, nullptr},
        {"no link", {"xdg-open"}, nullptr, nullptr, QUrl(), nullptr},
        // Only web pages and mail: never a file, nor a word a program would take for an option.
        {"a file", {"xdg-open"}, nullptr, nullptr, QUrl(QStringLiteral("file:///etc/passwd")), nullptr},
        {"an option", {"firefox"}, nullptr, nullptr, QUrl(QStringLiteral("--new-instance")), nullptr},
        {"another scheme", {"xdg-open"}, nullptr, nullptr, QUrl(QStringLiteral("ftp://example.com/x")), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLaunchers launchers(c.programs);
        if (c.defaultBrowser) launchers.setStartVariable("DEFAULT_BROWSER", QString::fromLatin1(c.defaultBrowser));
        if (c.browser) launchers.setStartVariable("BROWSER", QString::fromLatin1(c.browser));
        if (!c.expected) {
            EXPECT_FALSE(LinkLauncher::open(c.link));
            EXPECT_TRUE(launchers.launches().empty());
            continue;
        }
        ASSERT_TRUE(LinkLauncher::open(c.link));
        ASSERT_TRUE(launchers.waitForLaunches(1));
        const auto launches = launchers.launches();
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches.front().text(), std::string(c.expected) + " [" + c.link.toEncoded().toStdString() + "]");
    }
}

TEST(LinkLauncher, InASandboxTheDesktopPortalTakesTheLink) {
    struct Case {
        const char* what;
        bool snap;
        bool flatpakInfo;
    };
    for (const Case& c : {Case{"snap", true, false}, Case{"flatpak", false, true}}) {
        SCOPED_TRACE(c.what);
        FakeLaunchers launchers;
        PortalLinks portal(QStringLiteral("https"));
        {
            KeptVariables kept{"SNAP", "XDG_RUNTIME_DIR"};
            TempDir runtime;
            if (c.snap) qputenv("SNAP", "/snap/vornabel/1");
            if (c.flatpakInfo) {
                // Flatpak puts this file in the runtime folder of a sandboxed program.
                qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
                QFile info(QString::fromStdString((runtime / "flatpak-info").string()));
                ASSERT_TRUE(info.open(QIODevice::WriteOnly));
            }
            const QUrl inside(QStringLiteral("https://example.com/inside"));
            EXPECT_TRUE(LinkLauncher::open(inside));
            EXPECT_EQ(portal.links, QList<QUrl>{inside});
        }

        // Out of the sandbox the next link goes to xdg-open, and it is the only one it got.
        const QUrl outside(QStringLiteral("https://example.com/outside"));
        ASSERT_TRUE(LinkLauncher::open(outside));
        ASSERT_TRUE(launchers.waitForLaunches(1));
        const auto launches = launchers.launches();
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches.front().text(), "xdg-open [https://example.com/outside]");
        EXPECT_EQ(portal.links.size(), 1);
    }
}

}  // namespace vornabel::test

#include "LinkLauncherTest.moc"
