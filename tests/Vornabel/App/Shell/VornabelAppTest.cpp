#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include "Vornabel/App/Shell/AppRouterModel.hpp"
#include "Vornabel/App/Shell/RootViewModel.hpp"
#include "Vornabel/App/Shell/SplashViewModel.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Shell/VLSettings.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/TestAccount.hpp"

using namespace vornabel;
using test::QmlHarness;

namespace {

struct FakeStatus final : UpdateStatusSource {
    bool confirmed = true;
    bool newer = false;
    int credentialChecks = 0;
    [[nodiscard]] bool hasConfirmedStatus() const override { return confirmed; }
    [[nodiscard]] bool isUpdateAvailable() const override { return confirmed && newer; }
    void checkCredential() override { ++credentialChecks; }
    void onStatusChange(std::function<void()>) override {}  // the status never changes here
};

AppOptions testOptions(const test::TempDir& dir, UpdateStatusSource* status, std::filesystem::path media = {}) {
    AppOptions options;
    options.storeFile = dir / "default.store";
    options.splashMedia = SplashMedia{media.empty() ? dir / "no-media" : media};
    options.availableArea = WindowSize{1440, 875};
    options.statusSource = status;
    options.startCrashReports = false;
    options.preloadWrongVideos = [] {};  // no network in tests
    options.makeAccount = test::testAccount();
    return options;
}

QQuickItem* findByType(QQuickItem* item, const char* typeName) {
    if (QString(item->metaObject()->className()).contains(typeName)) return item;
    for (QQuickItem* child : item->childItems())
        if (auto* found = findByType(child, typeName)) return found;
    return nullptr;
}

}  // namespace

TEST(VornabelApp, WithoutAClipTheSplashEndsAtOnceAndTheSquareWindowShowsTheRootView) {
    test::TempDir dir;
    FakeStatus status;
    status.newer = true;
    int preloads = 0;
    auto options = testOptions(dir, &status);
    options.preloadWrongVideos = [&] { ++preloads; };
    VornabelApp app(options);
    EXPECT_EQ(preloads, 1);  // the wrong-answer videos start downloading at launch
    EXPECT_TRUE(app.isShowingSplash());
    EXPECT_NEAR(app.windowSize().width(), 476.67, 0.005);
    EXPECT_NEAR(app.windowSize().height(), 715, 1e-9);
    ASSERT_TRUE(app.show()) << "the window did not load";
    QmlHarness::settle(100);

    EXPECT_FALSE(app.isShowingSplash());
    EXPECT_EQ(app.windowSize(), QSizeF(695, 695));
    QQuickWindow* window = app.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "main-window");
    EXPECT_EQ(window->title(), "Vornabel Student Profiles");  // the top page's title
    EXPECT_FALSE(window->flags().testFlag(Qt::FramelessWindowHint));
    ASSERT_EQ(app.router().path().size(), 1u);
    // The chooser at the bottom of the stack and the path's chooser above it.
    QQuickItem* stack = findByType(window->contentItem(), "StackView");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->property("depth").toInt(), 2);

    // The status is confirmed at once: the offer shows, and the credential is rechecked.
    EXPECT_TRUE(app.rootViewModel()->showUpdateAlert());
    EXPECT_EQ(status.credentialChecks, 1);
    QImage image = window->grabWindow();
    test::QmlHarness harness;
    harness.savePng(image, "app", "root-view-update-alert");
    app.rootViewModel()->cancelUpdate();
    QmlHarness::settle(50);
    harness.savePng(window->grabWindow(), "app", "root-view");
}

// The desktop tests read the splash's window however slowly a busy machine lets them.
TEST(VornabelApp, AHeldSplashStaysPastItsEndUntilItsReleaseFileExists) {
    test::TempDir dir;
    FakeStatus status;
    auto options = testOptions(dir, &status);
    options.holdSplashUntil = dir / "released";
    VornabelApp app(options);
    ASSERT_TRUE(app.show());
    // Without a clip the splash's own end came at once, within show(): only the hold keeps it.
    EXPECT_TRUE(app.splashViewModel()->hasFinished());
    EXPECT_TRUE(app.isShowingSplash());
    QQuickWindow* window = app.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), app.firstWindowSize());
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    // It says its end has come, for a test to release it from there.
    EXPECT_TRUE(std::filesystem::exists(dir / "released.ended"));

    std::ofstream(dir / "released") << "";
    EXPECT_TRUE(test::waitUntil([&] { return !app.isShowingSplash(); })) << "the release did not end the splash";
    EXPECT_EQ(app.windowSize(), QSizeF(695, 695));
    EXPECT_FALSE(window->flags().testFlag(Qt::FramelessWindowHint));
}

TEST(VornabelApp, ClosingTheWindowKeepsTheGameAndReopeningChecksAgain) {
    test::TempDir dir;
    FakeStatus status;
    VornabelApp app(testOptions(dir, &status));
    ASSERT_TRUE(app.show());
    QmlHarness::settle(100);
    app.router().openProfile(Profile{});
    QmlHarness::settle(50);
    QQuickWindow* window = app.mainWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    QmlHarness::settle(50);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    const int before = status.credentialChecks;

    app.openMainWindow();
    QmlHarness::settle(100);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(app.isShowingSplash());
    EXPECT_EQ(app.router().path().size(), 2u);  // the same path
    EXPECT_EQ(status.credentialChecks, before + 1);
}

TEST(VornabelApp, TheStackMirrorsThePathBothWays) {
    test::TempDir dir;
    FakeStatus status;
    VornabelApp app(testOptions(dir, &status));
    ASSERT_TRUE(app.show());
    QmlHarness::settle(100);
    QQuickItem* stack = findByType(app.mainWindow()->contentItem(), "StackView");
    ASSERT_NE(stack, nullptr);

    Profile ada;
    ada.name = "Ada";
    app.router().openProfile(ada);
    app.router().showShop(ada, ShopShelf::fun, std::nullopt);
    QmlHarness::settle(400);
    EXPECT_EQ(stack->property("depth").toInt(), 4);
    const auto models = app.routerModel()->pageViewModels();
    ASSERT_EQ(models.size(), 4u);
    EXPECT_EQ(models[3]->property("shelf").toInt(), static_cast<int>(ShopShelf::fun));  // the shop at its shelf
    EXPECT_EQ(models[3]->property("shownName").toString(), "Ada");
    EXPECT_EQ(app.mainWindow()->title(), "Shop");
    test::QmlHarness harness;
    harness.savePng(app.mainWindow()->grabWindow(), "app", "route-shop");

    // The stack's back control writes the shorter path back.
    app.routerModel()->goBack();
    QmlHarness::settle(400);
    EXPECT_EQ(app.router().path().size(), 2u);
    EXPECT_EQ(stack->property("depth").toInt(), 3);
    EXPECT_EQ(app.mainWindow()->title(), "Ada");  // the launch pad is titled with the explorer's name

    // The same route again gets a fresh view model.
    QObject* before = app.routerModel()->pageViewModels()[2];
    app.router().setPath({AppRoute::profileChooser()});
    app.router().openProfile(ada);
    QmlHarness::settle(400);
    EXPECT_NE(app.routerModel()->pageViewModels()[2], nullptr);
    EXPECT_NE(app.routerModel()->pageViewModels()[2], before);
}

TEST(VornabelApp, TheSplashShowsInAPortraitWindowWithoutTitleBar) {
    test::TempDir dir;
    FakeStatus status;
    const auto media = std::filesystem::path(VORNABEL_SOURCE_DIR) / "resources" / "splash";
    if (!std::filesystem::exists(media / "SplashScreen-001.mp4")) GTEST_SKIP() << "no splash media made";
    auto options = testOptions(dir, &status, media);
    // A player that never ends, so the splash stays up.
    struct SilentPlayer final : VideoPlayer {
        void playMuted(const QUrl&) override {}
        void setVideoOutput(QObject*) override {}
    };
    options.videoPlayers = [] { return std::make_unique<SilentPlayer>(); };
    VornabelApp app(options);
    // The splash keeps to the clock: whatever the clip does, it ends seven seconds after it
    // starts, and a loaded machine can take longer than that to get past the next lines. So
    // the window is read before the event loop runs again (the limit cannot fire meanwhile),
    // and the root view, which is made a little at a time, as far as those seconds allow.
    QElapsedTimer sinceShown;
    sinceShown.start();
    ASSERT_TRUE(app.show());
    EXPECT_TRUE(app.isShowingSplash());
    QQuickWindow* window = app.mainWindow();
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NEAR(window->width(), 476.67, 1);
    EXPECT_NEAR(window->height(), 715, 1);
    const QImage image = window->grabWindow();
    test::QmlHarness harness;
    harness.savePng(image, "app", "splash");
    // The portrait window has the picture's proportions: the coin sits in the upper middle.
    const QColor coin = image.pixelColor(image.width() / 2, static_cast<int>(image.height() * 0.36));
    EXPECT_GT(coin.red(), 200) << coin.name().toStdString();
    EXPECT_GT(coin.green(), 140) << coin.name().toStdString();
    // The root view is made while the clip plays, hidden and not yet appeared, so the
    // chooser is there the moment the splash ends.
    QQuickItem* stack = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        stack = findByType(window->contentItem(), "StackView");
        return stack != nullptr || !app.isShowingSplash();
    }));
    if (!app.isShowingSplash()) {
        ASSERT_GE(sinceShown.elapsed(), 1000 * SplashViewModel::kLongestSplash) << "the splash ended before its time";
        GTEST_SKIP() << "the machine took longer than the splash's seven seconds to make the root view";
    }
    ASSERT_NE(stack, nullptr);
    EXPECT_FALSE(stack->isVisible());
    EXPECT_EQ(status.credentialChecks, 0);
    app.splashViewModel()->finish();
    EXPECT_EQ(findByType(window->contentItem(), "StackView"), stack);
    QmlHarness::settle(50);
    EXPECT_FALSE(app.isShowingSplash());
    EXPECT_FALSE(window->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(stack->isVisible());
    EXPECT_EQ(status.credentialChecks, 1);
}

TEST(VornabelApp, MenusOfferHelpAndTheMainWindowAndActivationRecentres) {
    test::TempDir dir;
    FakeStatus status;
    VornabelApp app(testOptions(dir, &status));
    ASSERT_TRUE(app.show());
    QmlHarness::settle(100);
    QQuickWindow* window = app.mainWindow();
    ASSERT_NE(window, nullptr);
    QStringList actions;
    QString mainWindowShortcut;
    QQmlExpression list(qmlContext(window), window, R"(
        (function() {
            const out = []
            for (let m = 0; m < menuBar.count; ++m) {
                const menu = menuBar.menuAt(m)
                for (let i = 0; i < menu.count; ++i) {
                    const a = menu.actionAt(i)
                    if (a) out.push(menu.title + "/" + a.text + "|" + a.shortcut)
                }
            }
            return out
        })()
    )");
    for (const QString& entry : list.evaluate().toStringList()) {
        actions << entry.section('|', 0, 0);
        if (entry.startsWith("Window/Main Window|")) mainWindowShortcut = entry.section('|', 1);
    }
    EXPECT_TRUE(actions.contains("Help/Vornabel Help")) << actions.join(", ").toStdString();
    EXPECT_TRUE(actions.contains("Window/Main Window"));
    EXPECT_EQ(mainWindowShortcut, "Ctrl+0");

    window->setPosition(5, 5);
    app.restyleWindow();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_NEAR(window->x() + window->width() / 2, area.center().x(), 1);
    EXPECT_NEAR(window->y() + window->height() / 2, area.center().y(), 1);
}

TEST(VornabelApp, StartUpMakesTheDiagnosticLogStoreTheLoggersSink) {
    test::TempDir dir;
    FakeStatus status;
    quorin::QuorinLogger::setSink({});
    VornabelApp app(testOptions(dir, &status));
    ASSERT_TRUE(quorin::QuorinLogger::sink());

    DiagnosticLogStore& store = DiagnosticLogStore::shared();
    EXPECT_EQ(store.directory().parent_path().parent_path(), std::filesystem::path(std::getenv("XDG_DATA_HOME")));
    store.setEnabled(true);
    static const quorin::QuorinLogger probe("test");
    probe.info("reaches the saved logs");
    store.setEnabled(false);
    store.waitUntilIdle();
    std::string saved;
    for (const auto& item : std::filesystem::directory_iterator(store.directory())) {
        std::ifstream in(item.path());
        saved += std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(saved.find("reaches the saved logs"), std::string::npos);
    std::promise<std::exception_ptr> deleted;
    store.deleteAll([&](std::exception_ptr error) { deleted.set_value(error); });
    EXPECT_EQ(deleted.get_future().get(), nullptr);
    quorin::QuorinLogger::setSink({});
}
