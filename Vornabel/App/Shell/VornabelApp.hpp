// The application object: starts the services in order, owns the router, the
// settings and the object store for the life of the process, and shows the
// one window (splash first, then the root view).
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSizeF>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorinCore/Net/Url.hpp"
#include "Vornabel/App/Shell/SplashViewModel.hpp"
#include "Vornabel/Model/Shell/UpdateOffer.hpp"
#include "Vornabel/Model/Shell/WindowSizes.hpp"

namespace vornabel {

class AppRouter;
class AppRouterModel;
class DefaultsWatcher;
class ModelContainer;
class RootViewModel;
class SingleInstance;
class VLAccount;
class VLAccountScreens;
class VLSettings;

struct AppOptions {
    std::optional<std::filesystem::path> storeFile;  // default: the store's standard place
    std::optional<SplashMedia> splashMedia;          // default: SplashMedia::standard()
    std::optional<WindowSize> availableArea;         // default: the primary screen's available area
    UpdateStatusSource* statusSource = nullptr;      // default: the account bridge
    std::function<std::unique_ptr<VLAccount>()> makeAccount;  // default: the standard account bridge
    std::function<bool(const quorin::Url&)> browserOpener;    // default: the desktop's browser
    VideoPlayerFactory videoPlayers;                  // default: QtMultimedia
    bool startCrashReports = true;
    std::function<void()> preloadWrongVideos;          // default: the award service's preload
    // Tests of the built game read the splash's window however slowly they come to it: the
    // splash then stays past its own end until this file exists ($VORNABEL_HOLD_SPLASH_UNTIL);
    // once its end has come, the game makes the file's name with ".ended" after it.
    std::optional<std::filesystem::path> holdSplashUntil;
};

class VornabelApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isShowingSplash READ isShowingSplash NOTIFY isShowingSplashChanged)
    Q_PROPERTY(QSizeF windowSize READ windowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(QSize firstWindowSize READ firstWindowSize CONSTANT)
    Q_PROPERTY(QObject* router READ routerModel CONSTANT)
    Q_PROPERTY(QObject* rootView READ rootViewModel CONSTANT)
    Q_PROPERTY(QObject* splash READ splashViewModel CONSTANT)

public:
    explicit VornabelApp(AppOptions options = {}, QObject* parent = nullptr);
    ~VornabelApp() override;

    // The program: one instance per user, then the window and the event loop.
    static int main(int argc, char* argv[]);

    // Loads the window.
    bool show();
    // Takes the later starts' requests: the window back, and sign-in return links.
    void serve(SingleInstance& instance);

    [[nodiscard]] bool isShowingSplash() const { return isShowingSplash_; }
    [[nodiscard]] QSizeF windowSize() const { return {windowSize_.width, windowSize_.height}; }
    // The size the window is made at: the splash's, in whole pixels.
    [[nodiscard]] QSize firstWindowSize() const { return firstWindowSize_; }
    [[nodiscard]] AppRouter& router() { return *router_; }
    [[nodiscard]] AppRouterModel* routerModel() const { return routerModel_; }
    [[nodiscard]] RootViewModel* rootViewModel() const { return rootViewModel_; }
    [[nodiscard]] SplashViewModel* splashViewModel() const { return splash_; }
    [[nodiscard]] VLSettings& settings() { return *settings_; }
    [[nodiscard]] ModelContainer& store() { return *store_; }
    [[nodiscard]] VLAccount& account() { return *account_; }
    [[nodiscard]] VLAccountScreens& accountScreens() { return *accountScreens_; }
    // A browser sign-in's return link; taken only while a sign-in waits for one.
    bool deliverReturnLink(const std::string& link);
    [[nodiscard]] QQmlApplicationEngine& engine() { return engine_; }

    [[nodiscard]] std::optional<WindowSize> availableArea() const;
    [[nodiscard]] WindowSize initialWindowSize() const { return vornabel::initialWindowSize(availableArea()); }
    [[nodiscard]] WindowSize mainWindowSize() const { return vornabel::mainWindowSize(availableArea()); }
    // The first visible window, else the first window.
    [[nodiscard]] QQuickWindow* mainWindow() const;

    Q_INVOKABLE void finishSplash();
    // Gives the main window the size the game decided (the content size and the menu bar) and
    // holds it there.
    void fitWindow();
    Q_INVOKABLE void styleWindowForSplash();
    Q_INVOKABLE void styleWindowForGame();
    Q_INVOKABLE void restyleWindow();
    Q_INVOKABLE void openHelp();
    Q_INVOKABLE void openMainWindow();
    Q_INVOKABLE void quit();

signals:
    void isShowingSplashChanged();
    void windowSizeChanged();
    // A later start was given this sign-in return link; the browser sign-in takes it from here.
    void authLinkReceived(const QString& link);

private:
    void didFinishLaunching();
    void centre(QQuickWindow* window);
    // The window went to another screen, or its screen changed its size.
    void followScreen();
    void watchScreen(QQuickWindow* window);
    void holdSplash(const std::filesystem::path& release);

    AppOptions options_;
    std::unique_ptr<AppRouter> router_;
    bool isShowingSplash_ = true;
    std::unique_ptr<VLSettings> settings_;
    std::unique_ptr<ModelContainer> store_;
    WindowSize windowSize_;
    QSize firstWindowSize_;
    std::unique_ptr<VLAccount> account_;
    std::unique_ptr<VLAccountScreens> accountScreens_;
    AppRouterModel* routerModel_ = nullptr;
    QTimer giveBackMemory_;
    QMetaObject::Connection screenWatch_;
    RootViewModel* rootViewModel_ = nullptr;
    SplashViewModel* splash_ = nullptr;
    // While the splash is held: what watches for the release file, and whether its end came.
    QFileSystemWatcher* splashHold_ = nullptr;
    std::filesystem::path splashHoldFile_;
    bool splashEndHeld_ = false;
    DefaultsWatcher* cloudWatcher_ = nullptr;
    DefaultsWatcher* defaultsWatcher_ = nullptr;
    QQmlApplicationEngine engine_;
};

}  // namespace vornabel
