#include "Vornabel/App/Shell/VornabelApp.hpp"

#include <malloc.h>

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/App/Shell/AppRouterModel.hpp"
#include "Vornabel/App/Controls/AccessibleButtons.hpp"
#include "Vornabel/App/Controls/ControlsSupport.hpp"
#include "Vornabel/App/Platform/DefaultsWatcher.hpp"
#include "Vornabel/App/Platform/AppLinks.hpp"
#include "Vornabel/App/Platform/LinkLauncher.hpp"
#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Shell/RootViewModel.hpp"
#include "Vornabel/App/Shell/SingleInstance.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"
#include "Vornabel/App/Account/VLAccountScreens.hpp"
#include "Vornabel/App/Account/AppAccountSource.hpp"
#include "Vornabel/App/Account/VLUpdater.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Award/VLAwardService.hpp"
#include "Vornabel/Model/Shell/VLCrashReports.hpp"
#include "Vornabel/Model/Shell/VLSettings.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger appLogger("app");

// The largest window side Qt knows: a window with this maximum has none.
constexpr int noLimit = (1 << 24) - 1;

// A window of whole pixels that holds the content size and the menu bar above it.
QSize wholeWindowSize(const WindowSize& content, int menuBarHeight) {
    const auto whole = [](double side) { return static_cast<int>(std::ceil(side - 1e-6)); };
    return {whole(content.width), whole(content.height) + menuBarHeight};
}

// Writes "vornabel-startup <mark> <milliseconds since the epoch>" lines to standard error.
void traceStartup(const VornabelApp& app) {
    const auto mark = [](const char* name) {
        std::fprintf(stderr, "vornabel-startup %s %lld\n", name, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
    };
    QQuickWindow* window = app.mainWindow();
    if (!window) return;
    struct Marks {
        bool firstFrame = false;
        bool splashEnded = false;
        bool rootFrame = false;
    };
    auto marks = std::make_shared<Marks>();
    // The splash's model says it has finished before the window swaps the splash for the root view.
    const SplashViewModel* splash = app.splashViewModel();
    QObject::connect(splash, &SplashViewModel::changed, &app, [marks, mark, splash] {
        if (splash->hasFinished() && !marks->splashEnded) {
            marks->splashEnded = true;
            mark("splash-end");
        }
    });
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [marks, mark] {
        if (!marks->firstFrame) {
            marks->firstFrame = true;
            mark("first-frame");
        }
        if (marks->splashEnded && !marks->rootFrame) {
            marks->rootFrame = true;
            mark("root-frame");
        }
    });
}

}  // namespace

VornabelApp::VornabelApp(AppOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    // What the application delegate does on the original platform: the game
    // keeps running with its window closed, and a clean exit is remembered.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Before the game's own Qt settings below, which the programs it starts must not get
    // (main has kept it already; a game made without main keeps it here).
    LinkLauncher::keepStartEnvironment();
    // The software renderer draws glyphs above 64 pixels as outlines, afresh in every frame that
    // touches them; the mission's question and answer are 72. Keep glyphs up to 128 pixels in the
    // glyph cache instead (read once, at the first text drawn; a value the user set stays).
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE")) qputenv("QT_MAX_CACHED_GLYPH_SIZE", "128");
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { VLCrashReports::markCleanExit(); });
    // Coming back to the game puts its window back in the middle of the screen.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) restyleWindow();
    });

    auto& executor = QtMainExecutor::shared();
    router_ = std::make_unique<AppRouter>();
    isShowingSplash_ = true;
    settings_ = std::make_unique<VLSettings>(quorin::DefaultsStore::ubiquitous(), &executor);
    cloudWatcher_ = new DefaultsWatcher(quorin::DefaultsStore::ubiquitous(), this);
    defaultsWatcher_ = new DefaultsWatcher(quorin::DefaultsStore::standard(), this);

    store_ = makeModelContainer(options_.storeFile.value_or(ModelContainer::defaultLocation()));
    DiagnosticLogStore::installLoggerSink();
    appLogger.debug("trace");
    windowSize_ = initialWindowSize();
    firstWindowSize_ = wholeWindowSize(windowSize_, 0);
    // After the log sink, so the lines logged while the account is restored reach the log files.
    account_ = options_.makeAccount ? options_.makeAccount() : VLAccount::make(VLAccountSetup::standard());
    account_->model().startCheckIns();
    accountScreens_ = std::make_unique<VLAccountScreens>(account_->sharedModel(), executor, options_.browserOpener);
    installAppAccountSource(accountScreens_.get());
    connect(this, &VornabelApp::authLinkReceived, this,
            [this](const QString& link) { (void)deliverReturnLink(link.toStdString()); });
    VLUpdater::start();
    // A miss in the first mission should not wait for a download; the outcome is not needed.
    if (options_.preloadWrongVideos)
        options_.preloadWrongVideos();
    else
        AwardService::shared().preloadWrong([](const auto&) {});

    ScreenContext context{router_.get(), &store_->mainContext(), settings_.get()};
    routerModel_ = new AppRouterModel(*router_, context, this);
    // A page that goes leaves freed heap the allocator keeps; hand it back once the screen settles.
    giveBackMemory_.setSingleShot(true);
    giveBackMemory_.setInterval(2000);
    connect(&giveBackMemory_, &QTimer::timeout, this, [] { malloc_trim(0); });
    connect(routerModel_, &AppRouterModel::pathChanged, &giveBackMemory_, qOverload<>(&QTimer::start));
    UpdateStatusSource& status = options_.statusSource ? *options_.statusSource : *account_;
    rootViewModel_ = new RootViewModel(status, executor, [](const QUrl& url) { (void)LinkLauncher::open(url); }, this);
    splash_ = new SplashViewModel([this] { finishSplash(); }, options_.splashMedia.value_or(SplashMedia::standard()),
                                  executor, quorin::SystemRandomSource::shared(),
                                  options_.videoPlayers ? options_.videoPlayers : VideoPlayerFactory(makeMediaVideoPlayer),
                                  this);
    if (options_.holdSplashUntil) holdSplash(*options_.holdSplashUntil);
    didFinishLaunching();
}

VornabelApp::~VornabelApp() {
    // The window goes first, then the models it showed, while the router and the store they use still exist.
    const auto roots = engine_.rootObjects();
    for (QObject* root : roots) delete root;
    delete routerModel_;
    delete rootViewModel_;
    delete splash_;
    installAppAccountSource(nullptr);
    accountScreens_.reset();
    account_.reset();
}

void VornabelApp::didFinishLaunching() {
    appLogger.debug("Did finish launching");
    if (!options_.startCrashReports) return;
    CrashReportOptions crash;
    crash.onCrashedLastRun = [] { appLogger.notice("Sending crash report"); };
    VLCrashReports::start(std::move(crash));
}

bool VornabelApp::show() {
    (void)AppTheme::roundedFamily();  // registers the rounded font before any text is laid out
    installAccessibleButtons();
    engine_.addImportPath(QStringLiteral("qrc:/"));
    engine_.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(static_cast<QObject*>(this))}});
    engine_.load(QUrl(QStringLiteral("qrc:/Vornabel/Vornabel/App/qml/Main.qml")));
    QQuickWindow* window = mainWindow();
    if (!window) return false;
    // The screen it is on decides its size, from the start.
    connect(window, &QWindow::screenChanged, this, [this, window] {
        watchScreen(window);
        followScreen();
    });
    watchScreen(window);
    // Sized and styled before it is first shown, so the desktop maps it at the size the game decided.
    fitWindow();
    restyleWindow();
    window->show();
    return true;
}

bool VornabelApp::deliverReturnLink(const std::string& link) { return accountScreens_->deliverReturnLink(link); }

void VornabelApp::serve(SingleInstance& instance) {
    connect(&instance, &SingleInstance::activateRequested, this, &VornabelApp::openMainWindow);
    connect(&instance, &SingleInstance::authLinkReceived, this, &VornabelApp::authLinkReceived);
}

std::optional<WindowSize> VornabelApp::availableArea() const {
    if (options_.availableArea) return options_.availableArea;
    // The screen the window is on; before there is a window, the one it will open on.
    const QQuickWindow* window = mainWindow();
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    return WindowSize{static_cast<double>(area.width()), static_cast<double>(area.height())};
}

QQuickWindow* VornabelApp::mainWindow() const {
    QQuickWindow* first = nullptr;
    for (QObject* root : const_cast<QQmlApplicationEngine&>(engine_).rootObjects()) {
        auto* window = qobject_cast<QQuickWindow*>(root);
        if (!window) continue;
        if (window->isVisible()) return window;
        if (!first) first = window;
    }
    return first;
}

void VornabelApp::holdSplash(const std::filesystem::path& release) {
    splashHoldFile_ = release;
    const QString file = QString::fromStdString(release.string());
    splashHold_ = new QFileSystemWatcher(this);
    const auto released = [this, file] {
        if (!splashHold_ || !QFileInfo::exists(file)) return;
        splashHold_->deleteLater();
        splashHold_ = nullptr;
        if (std::exchange(splashEndHeld_, false)) finishSplash();
    };
    connect(splashHold_, &QFileSystemWatcher::directoryChanged, this, released);
    // A folder that cannot be watched holds nothing; a file made before the watch began releases at once.
    if (!splashHold_->addPath(QFileInfo(file).absolutePath())) {
        delete splashHold_;
        splashHold_ = nullptr;
    }
    released();
}

void VornabelApp::finishSplash() {
    if (splashHold_) {
        // Said once, so a test can let the game go on from the moment it would have.
        if (!std::exchange(splashEndHeld_, true)) std::ofstream(splashHoldFile_.string() + ".ended") << "";
        return;
    }
    // A Wayland compositor places a window where its first size fits and keeps its corner when it
    // grows, which can put the game's half off the screen; shown anew, it is placed at its new size.
    QQuickWindow* shown = mainWindow();
    if (shown && !(shown->isVisible() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))))
        shown = nullptr;
    if (shown) {
        shown->hide();
        // Qt takes a hidden window for exposed until the expose event its hide queued is handled,
        // and would draw the game's first frame on the new surface before the compositor has
        // configured it, which ends the connection. Handle that event before the window shows.
        QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const WindowSize size = mainWindowSize();
    if (!(size == windowSize_)) {
        windowSize_ = size;
        emit windowSizeChanged();
    }
    if (isShowingSplash_) {
        isShowingSplash_ = false;
        emit isShowingSplashChanged();
    }
    fitWindow();  // the square and, now shown, the menu bar
    restyleWindow();
    if (shown) shown->show();
}

void VornabelApp::fitWindow() {
    QQuickWindow* window = mainWindow();
    if (!window) return;
    int menuBarHeight = 0;
    if (const auto* menuBar = window->property("menuBar").value<QQuickItem*>(); menuBar && menuBar->isVisible())
        menuBarHeight = static_cast<int>(std::ceil(menuBar->height() - 1e-6));
    const QSize size = wholeWindowSize(windowSize_, menuBarHeight);
    if (window->size() == size && window->minimumSize() == size && window->maximumSize() == size) return;
    // A window manager or compositor holds a window to the limits it last saw, and Qt clamps a
    // new size to the limits it has: open them, ask for the size, then close them around it.
    window->setMinimumSize(QSize(0, 0));
    window->setMaximumSize(QSize(noLimit, noLimit));
    window->resize(size);
    window->setMinimumSize(size);
    window->setMaximumSize(size);
}

void VornabelApp::watchScreen(QQuickWindow* window) {
    disconnect(screenWatch_);
    if (QScreen* screen = window->screen())
        screenWatch_ = connect(screen, &QScreen::availableGeometryChanged, this, &VornabelApp::followScreen);
}

void VornabelApp::followScreen() {
    const WindowSize size = isShowingSplash_ ? initialWindowSize() : mainWindowSize();
    if (size == windowSize_) return;  // a panel that came or went, a move to a screen of the same size
    windowSize_ = size;
    emit windowSizeChanged();
    fitWindow();
    if (QQuickWindow* window = mainWindow(); window && window->isVisible()) centre(window);
}

void VornabelApp::centre(QQuickWindow* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void VornabelApp::styleWindowForSplash() {
    QQuickWindow* window = mainWindow();
    if (!window) return;
    window->setObjectName(QStringLiteral("main-window"));
    // No title bar and none of its buttons.
    const bool wasVisible = window->isVisible();
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    if (wasVisible && !window->isVisible()) window->show();
    centre(window);
}

void VornabelApp::styleWindowForGame() {
    QQuickWindow* window = mainWindow();
    if (!window) return;
    const bool wasVisible = window->isVisible();
    window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                     Qt::WindowCloseButtonHint);
    if (wasVisible && !window->isVisible()) window->show();
    centre(window);
}

void VornabelApp::restyleWindow() {
    if (isShowingSplash_) styleWindowForSplash();
    else styleWindowForGame();
}

void VornabelApp::openHelp() {
    const QUrl url = AppLinks::help();
    if (url.isValid()) (void)LinkLauncher::open(url);
}

void VornabelApp::openMainWindow() {
    QQuickWindow* window = mainWindow();
    if (!window) return;
    fitWindow();
    window->show();
    window->raise();
    window->requestActivate();
}

void VornabelApp::quit() { QCoreApplication::quit(); }

int VornabelApp::main(int argc, char* argv[]) {
    // As the game was started, before it sets anything for its own Qt: the programs it starts get this.
    LinkLauncher::keepStartEnvironment();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vornabel"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("zelto.com"));
    // The installed desktop entry, so the desktop matches the window to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.zelto.Vornabel"));
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // On Wayland Qt draws the title bar into the frame itself. The window gets its title bar when
    // the splash ends, and a render thread in the middle of a frame then meets a title bar that
    // was not there when the frame began, and crashes. Render on the main thread there, so the
    // title bar only ever changes between frames (a value the user set stays).
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");

    // A start from the browser's return link hands the link over; no other argument means anything.
    SingleInstance instance;
    if (instance.handOff(SingleInstance::startMessage(QCoreApplication::arguments()))) return 0;
    instance.listen();

    AppOptions options;
    if (const QString hold = qEnvironmentVariable("VORNABEL_HOLD_SPLASH_UNTIL"); !hold.isEmpty())
        options.holdSplashUntil = hold.toStdString();
    VornabelApp vornabel(std::move(options));
    vornabel.serve(instance);
    if (!vornabel.show()) return 1;
    // Start-up measurements end the program at the root view's first frame.
    if (qEnvironmentVariableIsSet("VORNABEL_QUIT_AT_ROOT_FRAME")) {
        if (QQuickWindow* window = vornabel.mainWindow()) {
            QObject::connect(window, &QQuickWindow::frameSwapped, &vornabel, [&vornabel] {
                if (!vornabel.isShowingSplash()) QCoreApplication::quit();
            });
        }
    }
    // bench/measure_game reads when the first frame, the splash's end and the root view's first frame came.
    if (qEnvironmentVariableIsSet("VORNABEL_TRACE_STARTUP")) traceStartup(vornabel);
    return QGuiApplication::exec();
}

}  // namespace vornabel
