// The game opens on every desktop without waiting for the keyring: with a keyring
// store that never answers, with GNOME's keyring on a private session bus as
// three desktops find it (none yet, a locked login keyring, an unlocked one), and
// with a provider that shows nothing of a locked database (our stand-in, as
// KeePassXC's integration). Each time the real window shows the chooser, no
// keyring prompt is asked for before a grown-up signs in, and no device record is
// made while the keyring is shut: such a launch sends the platform's own
// identifier. A sign-out is done only once the keyring has let go of the sign-in.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "QuorinCore/Storage/BundleInfo.hpp"
#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinDevice/DeviceIdentity.hpp"
#include "QuorinDevice/SecretServiceAccountStore.hpp"
#include "QuorinDevice/SecretServiceKeychain.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Account/VLCrypto.hpp"
#include "Vornabel/Model/Account/VLQuorin.hpp"
#include "support/core/PrivateSecretService.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/TestAccount.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {
namespace {

const QString kChooserTitle = QStringLiteral("Who's flying today?");
const QString kUnreadable = QStringLiteral("The saved sign-in could not be read on this device.");

// A keyring whose every call hangs until the test lets it go.
class HangingStore final : public quorin::AccountStore {
public:
    std::optional<quorin::StoredAccount> load() override {
        hang();
        return std::nullopt;
    }
    void save(const std::optional<quorin::StoredAccount>&) override { hang(); }

    [[nodiscard]] bool waiting() const {
        const std::lock_guard guard(lock_);
        return waiting_ > 0;
    }
    void release() {
        {
            const std::lock_guard guard(lock_);
            released_ = true;
        }
        wake_.notify_all();
    }

private:
    void hang() {
        std::unique_lock guard(lock_);
        ++waiting_;
        wake_.wait(guard, [this] { return released_; });
        --waiting_;
    }
    mutable std::mutex lock_;
    std::condition_variable wake_;
    int waiting_ = 0;
    bool released_ = false;
};

// Lets the hanging store go before the game goes, so its thread ends with the test.
struct Release {
    std::shared_ptr<HangingStore> store;
    ~Release() { store->release(); }
};

void openAccountPage(WindowReader& w) {
    openArea(w);
    clickOn(w, inArea(w, "grownUps.open.account"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
}

// With an explorer made, the account page: the storage notice pending from the launch, then the
// card's line that the saved sign-in could not be read.
void expectUnreadableSignIn(WindowReader& w, const QString& shot) {
    makeExplorer(w, "Ada");
    openAccountPage(w);
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") != nullptr; }));
    w.clickText("OK");
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") == nullptr; }));
    EXPECT_TRUE(w.anyText(kUnreadable));
    w.shoot("keyring-at-start", shot);
}

// With an explorer made, the account page as for nobody signed in: "Sign in with Apple", no alert
// and no word of a sign-in that could not be read.
void expectSignedOutWithoutAlert(WindowReader& w, const QString& shot) {
    makeExplorer(w, "Ada");
    openAccountPage(w);
    ASSERT_TRUE(waitUntil([&] { return w.anyNamed("account.signIn") != nullptr; }));
    EXPECT_TRUE(w.waitStill());
    EXPECT_TRUE(w.anyText("Sign in with Apple"));
    EXPECT_FALSE(w.text("Account Storage Failed"));
    EXPECT_FALSE(w.anyText(kUnreadable));
    w.shoot("keyring-at-start", shot);
}

TEST(KeyringAtStart, AKeyringThatNeverAnswersHoldsNothingUpAndTheCardSaysTheSignInCouldNotBeRead) {
    auto store = std::make_shared<HangingStore>();
    VLAccountSetup setup = testAccountSetup();
    setup.store = store;
    setup.storeTimeLimit = 1;
    TempDir dir;
    GameSession::Options options{dir.path()};
    options.makeAccount = testAccount(setup);
    GameSession game(options);
    const Release release{store};
    auto& w = game.reader();

    // The chooser is up while the keyring still holds the call.
    ASSERT_TRUE(waitUntil([&] { return w.text(kChooserTitle) != nullptr; }));
    EXPECT_TRUE(store->waiting());
    w.shoot("keyring-at-start", "never-answers-chooser");

    makeExplorer(w, "Ada");
    flyTenQuestions(w);
    ASSERT_TRUE(w.clickText("Finish"));
    ASSERT_TRUE(waitUntil([&] { return w.named("launchPad.launch") != nullptr; }));

    openAccountPage(w);
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") != nullptr; }));
    EXPECT_TRUE(
        w.text("The account change could not be saved on this device. Sign in again after the next launch."));
    w.shoot("keyring-at-start", "never-answers-account");
    w.clickText("OK");
    ASSERT_TRUE(waitUntil([&] { return w.text("Account Storage Failed") == nullptr; }));
    EXPECT_TRUE(w.anyText(kUnreadable));
    EXPECT_TRUE(w.anyNamed("account.signIn")->isEnabled()) << "nothing waits on the keyring any more";
    EXPECT_TRUE(store->waiting()) << "the call itself never came back";
}

// ---- three desktops, over the game's own keyring items ----

using Desktop = PrivateSecretService::Desktop;

// How each load of the game's keyring store ended: 0, or the keychain's failure status.
struct LoadWatch {
    void note(quorin::OSStatus status) {
        const std::lock_guard guard(lock);
        loads.push_back(status);
    }
    void reset() {
        const std::lock_guard guard(lock);
        loads.clear();
    }
    std::vector<quorin::OSStatus> ended() const {
        const std::lock_guard guard(lock);
        return loads;
    }
    mutable std::mutex lock;
    std::vector<quorin::OSStatus> loads;
};

// The game's keyring store, watched: a load that ends is noted before the restore hears of it.
class WatchedStore final : public quorin::AccountStore {
public:
    WatchedStore(std::shared_ptr<quorin::AccountStore> store, std::shared_ptr<LoadWatch> watch)
        : store_(std::move(store)), watch_(std::move(watch)) {}
    std::optional<quorin::StoredAccount> load() override {
        try {
            auto account = store_->load();
            watch_->note(0);
            return account;
        } catch (const quorin::KeychainFailure& failure) {
            watch_->note(failure.status());
            throw;
        }
    }
    void save(const std::optional<quorin::StoredAccount>& account) override { store_->save(account); }
    void saveAllowingPrompt(const std::optional<quorin::StoredAccount>& account) override {
        store_->saveAllowingPrompt(account);
    }

private:
    std::shared_ptr<quorin::AccountStore> store_;
    std::shared_ptr<LoadWatch> watch_;
};

// The game's standard account over the desktop's keyring, with a loopback service that refuses.
std::function<std::unique_ptr<VLAccount>()> keyringAccount(std::shared_ptr<LoadWatch> watch) {
    return [watch] {
        VLAccountSetup setup = VLAccountSetup::standard();
        const VLAccountSetup loopback = testAccountSetup();
        setup.configuration = loopback.configuration;
        setup.identity = loopback.identity;
        setup.transport = loopback.transport;
        setup.store = std::make_shared<WatchedStore>(setup.store, watch);
        return VLAccount::make(std::move(setup));
    };
}

struct DesktopGame {
    explicit DesktopGame(Desktop desktop) : service(desktop) {}
    TempDir root;
    TempDir dir;
    PrivateSecretService service;
    std::shared_ptr<LoadWatch> watch = std::make_shared<LoadWatch>();
};

// The game opened on the private desktop: once the window shows the chooser and the
// keyring has answered (or the restore gave up on it); none when it did not get there.
// `folder`: where its store file lives; none: the desktop's own folder.
std::unique_ptr<GameSession> openGame(DesktopGame& desktop, const TempDir* folder = nullptr) {
    desktop.watch->reset();
    GameSession::Options options{(folder ? *folder : desktop.dir).path()};
    options.makeAccount = keyringAccount(desktop.watch);
    auto game = std::make_unique<GameSession>(options);
    if (!waitUntil([&] { return game->reader().text(kChooserTitle) != nullptr; })) return nullptr;
    if (!waitUntil([&] { return !game->app().account().model().isRestoring(); }, 20000)) return nullptr;
    return game;
}

// What a launch sends when the keyring cannot give our record: the platform's
// identifier, made from the machine id, the same at every launch.
std::optional<std::string> platformIdentifier() {
    const auto machine = quorin::DeviceIdentity::platformUUID();
    if (!machine) return std::nullopt;
    return quorin::DeviceIdentity::identifier(
        *machine, quorin::BundleInfo::main().bundleIdentifier().value_or(std::string(VLQuorin::fallbackBundleID)));
}

// Starts the private desktop and switches this process's session bus to it, or skips.
#define START_THE_DESKTOP(desktopGame)                                                                        \
    if (!(desktopGame).service.start((desktopGame).root.path())) {                                          \
        GTEST_SKIP() << "No Secret Service could be started: " << (desktopGame).service.why;                 \
    }                                                                                                        \
    SessionBusSwitch bus((desktopGame).service.address);                                                     \
    if (!bus.isPrivate((desktopGame).service.guid)) {                                                        \
        GTEST_SKIP() << "This process already uses another session bus; run this test on its own "         \
                        "(--gtest_filter=KeyringAtStart.*) so the user's keyring is never reached";          \
    }

// The window shows the chooser, the keyring has answered, and nothing asked for a prompt.
#define OPEN_THE_GAME_ON(desktopGame, game)                                                                   \
    START_THE_DESKTOP(desktopGame);                                                                          \
    const auto game = openGame(desktopGame);                                                                 \
    ASSERT_TRUE(game);                                                                                       \
    EXPECT_EQ((desktopGame).service.promptsAsked(), 0) << "no keyring prompt before a grown-up signs in"

TEST(KeyringAtStart, ANewUserWithoutAKeyringGetsTheChooserAndNoPrompt) {
    DesktopGame desktop(Desktop::noKeyring);
    OPEN_THE_GAME_ON(desktop, game);
    game->reader().shoot("keyring-at-start", "no-keyring-chooser");
    EXPECT_TRUE(desktop.service.keyringRunning()) << "the bus started the daemon for the game's first call";
    const auto& model = game->app().account().model();
    EXPECT_FALSE(model.accountUnreadable());
    if (const auto platform = platformIdentifier()) {
        EXPECT_EQ(model.device().id, *platform);
    }
    EXPECT_TRUE(SACrypto().readAll().empty()) << "no record: that would have made a keyring";
}

// An automatic log-in: the login keyring holds our session and our device record but
// stays locked. Each launch sends the platform's identifier, the same both times, and
// nothing asks for the keyring's password.
TEST(KeyringAtStart, ALockedLoginKeyringGetsTheChooserNoPromptAnUnreadableSignInAndOneIdentifier) {
    DesktopGame desktop(Desktop::locked);
    const quorin::StoredAccount earlier{"ACC-LOCKED", "tok-locked", "001.locked", "ada@example.com", "Ada"};
    const auto bytes = quorin::KeychainAccountStore::encode(earlier);
    const std::string recordID = "0A1B2C3D-0000-4000-8000-00000000000F";
    const auto ours = [](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.end(), {{"application", "com.zelto.Vornabel"},
                                 {"keychain", "data-protection"},
                                 {"xdg:schema", "com.zelto.Quorin.GenericPassword"}});
        return more;
    };
    desktop.service.lockedItems = {
        {ours({{"service", "com.zelto.Vornabel.account"}, {"account", "session"}}), "Account",
         std::string(bytes.begin(), bytes.end())},
        {ours({{"account", SACrypto::keyFor(recordID)}}), "", SACrypto::encode({recordID, SACrypto::keyFor(recordID)})},
    };
    START_THE_DESKTOP(desktop);

    std::vector<std::string> identifiers;
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        const auto game = openGame(desktop);
        ASSERT_TRUE(game);
        auto& w = game->reader();
        EXPECT_TRUE(game->app().account().model().accountUnreadable());
        // The locked path answered before the restore ended, not the restore's time limit.
        EXPECT_EQ(desktop.watch->ended(), std::vector<quorin::OSStatus>{quorin::keychain_status::interactionNotAllowed});
        EXPECT_FALSE(game->app().account().isSignedIn());
        identifiers.push_back(game->app().account().model().device().id);
        if (launch == 2) continue;
        w.shoot("keyring-at-start", "locked-chooser");

        // The account card says so; still no prompt.
        expectUnreadableSignIn(w, "locked-account");
    }
    EXPECT_EQ(identifiers[0], identifiers[1]) << "one identifier, however often the game starts";
    EXPECT_NE(identifiers[0], recordID) << "the locked record cannot be read";
    if (const auto platform = platformIdentifier()) {
        EXPECT_EQ(identifiers[0], *platform);
    }
    EXPECT_EQ(desktop.service.promptsAsked(), 0);
}

// An automatic log-in left the login keyring locked, and nothing of ours was ever stored in it
// (nobody signed in): it shows no items, which is no sign-in. The launch is signed out, the page
// raises no alarm, and nothing asks for the keyring's password.
TEST(KeyringAtStart, AnEmptyLockedLoginKeyringWhereNobodySignedInRaisesNoAlarm) {
    DesktopGame desktop(Desktop::locked);
    OPEN_THE_GAME_ON(desktop, game);
    const auto& model = game->app().account().model();
    EXPECT_EQ(desktop.watch->ended(), std::vector<quorin::OSStatus>{0});
    EXPECT_FALSE(model.accountUnreadable());
    EXPECT_FALSE(model.pendingStorageNotice());
    EXPECT_FALSE(game->app().account().isSignedIn());
    if (const auto platform = platformIdentifier()) {
        EXPECT_EQ(model.device().id, *platform) << "no record can be made in a locked keyring";
    }
    expectSignedOutWithoutAlert(game->reader(), "empty-locked-account");
    EXPECT_EQ(desktop.service.promptsAsked(), 0);
}

TEST(KeyringAtStart, AnUnlockedLoginKeyringGetsTheChooserAndKeepsTheDeviceRecord) {
    DesktopGame desktop(Desktop::unlocked);
    OPEN_THE_GAME_ON(desktop, game);
    game->reader().shoot("keyring-at-start", "unlocked-chooser");
    const auto& model = game->app().account().model();
    EXPECT_FALSE(model.accountUnreadable());
    const auto records = SACrypto().readAll();
    ASSERT_EQ(records.size(), 1u) << "the device record is written: the keyring is open";
    EXPECT_EQ(records.front().uniqueId, model.device().id);
}

// ---- a provider that shows nothing of a locked database ----

using PromptAnswer = StandInSecretService::PromptAnswer;
const quorin::StoredAccount kHiddenSession{"ACC-HIDDEN", "tok-hidden", "001.hidden", "ada@example.com", "Ada"};
const std::string kHiddenRecordID = "0A1B2C3D-0000-4000-8000-00000000000E";

const StandInSecretService::Attributes kStandInSession = StandInSecretService::gameItem("com.zelto.Vornabel.account", "session");

// The session and the device record, as the game wrote them while the database was open.
std::vector<StandInSecretService::Item> sessionAndRecordItems() {
    const auto session = quorin::KeychainAccountStore::encode(kHiddenSession);
    return {{kStandInSession, "Account", std::string(session.begin(), session.end())},
            {StandInSecretService::gameItem(std::nullopt, SACrypto::keyFor(kHiddenRecordID)), "",
             SACrypto::encode({kHiddenRecordID, SACrypto::keyFor(kHiddenRecordID)})}};
}

// The game read the sign-in while the database was open; at the next launch the database is
// locked, so the provider shows none of our items: the sign-in reads as "could not be read" (the
// keyring answered "locked"), never as signed out; no second device record is made, the
// platform's identifier goes out, and nothing asks.
TEST(KeyringAtStart, AProviderThatHidesALockedDatabaseReadsAsUnreadableAndMakesNoSecondRecord) {
    DesktopGame desktop(Desktop::hidesLocked);
    desktop.service.standIn().addCollection("open", false);
    desktop.service.standIn().addCollection("passwords", false, sessionAndRecordItems());
    START_THE_DESKTOP(desktop);
    {
        TempDir folder;
        const auto earlier = openGame(desktop, &folder);
        ASSERT_TRUE(earlier);
        ASSERT_TRUE(earlier->app().account().isSignedIn());
    }
    desktop.service.standIn().setLocked("passwords", true);
    const auto game = openGame(desktop);
    ASSERT_TRUE(game);
    auto& w = game->reader();
    const auto& model = game->app().account().model();
    EXPECT_EQ(desktop.watch->ended(), std::vector<quorin::OSStatus>{quorin::keychain_status::interactionNotAllowed});
    EXPECT_TRUE(model.accountUnreadable());
    EXPECT_FALSE(game->app().account().isSignedIn());
    EXPECT_NE(model.device().id, kHiddenRecordID);
    if (const auto platform = platformIdentifier()) {
        EXPECT_EQ(model.device().id, *platform);
    }

    expectUnreadableSignIn(w, "hides-locked-account");

    EXPECT_TRUE(desktop.service.standIn().itemsIn("open").empty()) << "nothing made beside the hidden items";
    EXPECT_EQ(desktop.service.standIn().itemsIn("passwords").size(), 2u);
    EXPECT_EQ(desktop.service.promptsAsked(), 0);
}

// The database holds our device record and is locked at launch; nobody ever signed in on this
// computer. Nothing of ours that it hides can be a sign-in: the launch is signed out with no
// alarm, and still makes no second device record and asks nothing.
TEST(KeyringAtStart, AProviderThatHidesALockedDatabaseWhereNobodySignedInRaisesNoAlarm) {
    DesktopGame desktop(Desktop::hidesLocked);
    desktop.service.standIn().addCollection("passwords", true, {sessionAndRecordItems()[1]});
    OPEN_THE_GAME_ON(desktop, game);
    const auto& model = game->app().account().model();
    EXPECT_EQ(desktop.watch->ended(), std::vector<quorin::OSStatus>{0});
    EXPECT_FALSE(model.accountUnreadable());
    EXPECT_FALSE(game->app().account().isSignedIn());
    if (const auto platform = platformIdentifier()) {
        EXPECT_EQ(model.device().id, *platform);
    }
    expectSignedOutWithoutAlert(game->reader(), "hides-locked-never-signed-in-account");
    EXPECT_EQ(desktop.service.standIn().itemsIn("passwords").size(), 1u) << "no second record";
    EXPECT_EQ(desktop.service.promptsAsked(), 0);
}

// Signed in while the database was open; then the sign-in was deleted in the password manager.
// The next launch, with the database open, is signed out and finds nothing of ours; so the one
// after it, with the database locked and showing nothing, is signed out too and raises no alarm.
TEST(KeyringAtStart, ASignInDeletedInThePasswordManagerRaisesNoAlarmOnceTheDatabaseLocks) {
    DesktopGame desktop(Desktop::hidesLocked);
    auto& standIn = desktop.service.standIn();
    standIn.addCollection("passwords", false, sessionAndRecordItems());
    START_THE_DESKTOP(desktop);
    {
        TempDir folder;
        const auto earlier = openGame(desktop, &folder);
        ASSERT_TRUE(earlier);
        ASSERT_TRUE(earlier->app().account().isSignedIn());
    }
    ASSERT_EQ(standIn.removeItems("passwords", kStandInSession), 1);
    {
        TempDir folder;
        const auto open = openGame(desktop, &folder);
        ASSERT_TRUE(open);
        EXPECT_EQ(desktop.watch->ended(), std::vector<quorin::OSStatus>{0});
        EXPECT_FALSE(open->app().account().isSignedIn());
    }
    standIn.setLocked("passwords", true);
    const auto game = openGame(desktop);
    ASSERT_TRUE(game);
    const auto& model = game->app().account().model();
    EXPECT_EQ(desktop.watch->ended(), std::vector<quorin::OSStatus>{0}) << "not signed in, not unreadable";
    EXPECT_FALSE(model.accountUnreadable());
    EXPECT_FALSE(game->app().account().isSignedIn());
    expectSignedOutWithoutAlert(game->reader(), "hides-locked-deleted-elsewhere-account");
    EXPECT_EQ(standIn.itemsIn("passwords").size(), 1u) << "the device record stays, and no second one";
    EXPECT_EQ(desktop.service.promptsAsked(), 0);
}

// Signed in while the database was open; it locked itself meanwhile, and the grown-up signs
// out. Nothing of ours shows, so the sign-out asks the desktop to unlock the database first.
// Refused: the page says the sign-out failed, the sign-in is still in the database, and the
// next launch with the database open is not signed in again (it removes the sign-in then).
// Unlocked: the sign-out is done, nothing says otherwise, and the sign-in is gone.
TEST(KeyringAtStart, ASignOutWithAProviderThatHidesALockedDatabaseIsDoneOnlyOnceTheSignInIsGone) {
    DesktopGame desktop(Desktop::hidesLocked);
    auto& standIn = desktop.service.standIn();
    standIn.addCollection("passwords", false, sessionAndRecordItems());
    START_THE_DESKTOP(desktop);
    const auto sessionsKept = [&] { return standIn.itemsIn("passwords", kStandInSession).size(); };
    const auto restoreSuppressed = [] {
        return quorin::DefaultsStore::standard().boolean("Vornabel.suppressAccountRestore").value_or(false);
    };

    for (const PromptAnswer answer : {PromptAnswer::dismiss, PromptAnswer::accept}) {
        const bool refused = answer == PromptAnswer::dismiss;
        SCOPED_TRACE(refused ? "unlock refused" : "unlocked");
        TempDir folder;
        auto game = openGame(desktop, &folder);
        ASSERT_TRUE(game);
        auto& w = game->reader();
        ASSERT_TRUE(game->app().account().isSignedIn());
        EXPECT_EQ(game->app().account().model().device().id, kHiddenRecordID) << "the readable record";
        makeExplorer(w, "Ada");
        openAccountPage(w);
        ASSERT_TRUE(waitUntil([&] { return w.named("account.signOut") != nullptr; }));

        standIn.setLocked("passwords", true);
        standIn.answerPrompts(answer);
        const int promptsBefore = desktop.service.promptsAsked();
        clickOn(w, w.anyNamed("account.signOut"));
        ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out?") != nullptr; }));
        w.clickText("Sign Out");
        if (refused) {
            ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out Failed") != nullptr; }));
            EXPECT_TRUE(w.text(
                "The account change could not be saved on this device. Sign in again after the next launch."));
            w.shoot("keyring-at-start", "hides-locked-sign-out-refused");
            EXPECT_EQ(sessionsKept(), 1u) << "the sign-in is still there";
            EXPECT_TRUE(standIn.isLocked("passwords"));
            w.clickText("OK");
            ASSERT_TRUE(waitUntil([&] { return w.text("Sign Out Failed") == nullptr; }));
        } else {
            ASSERT_TRUE(waitUntil([&] { return sessionsKept() == 0 && !restoreSuppressed(); }))
                << "done once the sign-in is gone";
            EXPECT_TRUE(w.waitStill());
            EXPECT_FALSE(w.text("Sign Out Failed"));
            EXPECT_FALSE(w.text("Account Storage Failed"));
            w.shoot("keyring-at-start", "hides-locked-sign-out-unlocked");
        }
        EXPECT_TRUE(w.anyNamed("account.signIn")) << "the card shows the sign-in";
        EXPECT_FALSE(game->app().account().isSignedIn());
        EXPECT_EQ(desktop.service.promptsAsked(), promptsBefore + 1);

        if (refused) {
            // The next launch, with the database open: not signed in again, and the sign-in goes.
            game.reset();
            standIn.setLocked("passwords", false);
            TempDir nextFolder;
            const auto again = openGame(desktop, &nextFolder);
            ASSERT_TRUE(again);
            EXPECT_FALSE(again->app().account().isSignedIn());
            EXPECT_TRUE(waitUntil([&] { return sessionsKept() == 0 && !restoreSuppressed(); }));
            EXPECT_EQ(desktop.service.promptsAsked(), promptsBefore + 1) << "a launch asks nothing";
            // Signed in again for the next round, with the database open.
            quorin::KeychainAccountStore("com.zelto.Vornabel.account", "Account").save(kHiddenSession);
            ASSERT_EQ(sessionsKept(), 1u);
        }
    }
    EXPECT_EQ(standIn.itemsIn("passwords").size(), 1u) << "the device record stays";
}

#undef OPEN_THE_GAME_ON
#undef START_THE_DESKTOP

}  // namespace
}  // namespace vornabel::test
