/*
 * Drives the account screen and the sign-in card from one account view source. The shared base
 * subscribes to the source and re-emits stateChanged on every change. It takes a notice by reading
 * and clearing it, so the notice shows only once. The account screen adds alerts, sign-out
 * confirmation and support mail, while the sign-in card shows a failure as an error message and
 * asks the router to finish once signed in. Asynchronous callbacks hold a QPointer and do nothing
 * if the view model is gone.
 */
#include "Vornabel/Screens/Account/AccountScreens.hpp"
#include "QuorinUI/QtText.hpp"

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/App/Platform/LinkLauncher.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"

namespace vornabel {
namespace {

using quorin::qs;

const quorin::QuorinLogger accountScreensLog("account");


}  // namespace

DesktopOpener systemDesktopOpener() {
    return [](const QUrl& url) { return LinkLauncher::open(url); };
}

// ---- both screens ----

AccountScreenBase::AccountScreenBase(quorin::AccountViewSource& source, AppFlowRouting* router, QObject* parent)
    : QObject(parent), source_(source), router_(router) {
    // The observer id is kept so the destructor can unobserve; otherwise the source would later
    // call into a destroyed object.
    observer_ = source_.observe([this] { emit stateChanged(); });
}

AccountScreenBase::~AccountScreenBase() { source_.unobserve(observer_); }

std::optional<quorin::AccountViewNotice> AccountScreenBase::takeNotice() {
    auto notice = source_.notice();
    // Clears the notice right away so a later reader gets nothing; the result may be an empty
    // optional.
    source_.clearNotice();
    return notice;
}

// ---- the account screen ----

AccountViewModel::AccountViewModel(quorin::AccountViewSource& source, AppFlowRouting* router, DesktopOpener opener,
                                   QObject* parent)
    : AccountScreenBase(source, router, parent), opener_(std::move(opener)) {
    // Each source change also tries to show a pending storage notice, so one that arrives while
    // the screen is shown appears at once.
    connect(this, &AccountScreenBase::stateChanged, this, &AccountViewModel::showPendingStorageNotice);
}

QUrl AccountViewModel::supportMailLink() {
    return QUrl(QStringLiteral("mailto:") + QLatin1String(supportAddress) +
                    QStringLiteral("?subject=Vornabel%20Support%20Inquiry"),
                QUrl::StrictMode);
}

void AccountViewModel::appear() {
    appeared_ = true;
    showPendingStorageNotice();
    QPointer<AccountViewModel> self(this);
    // The credential check runs only if this model still exists when the check-in returns.
    source_.checkIn(60, [self] {
        if (self) self->source_.checkAppleCredential({});
    });
}

void AccountViewModel::done() {
    if (router_) router_->closeAccount();
}

void AccountViewModel::signIn() {
    if (!signInEnabled()) return;
    QPointer<AccountViewModel> self(this);
    source_.signInInBrowser([self] {
        if (self) self->presentSignInFailure();
    });
}

void AccountViewModel::presentSignInFailure() {
    // A signed-in source means the attempt worked, so any notice is left in place.
    if (source_.isSignedIn()) return;
    if (const auto notice = takeNotice()) showAlert(QStringLiteral("Sign In Failed"), qs(notice->text));
}

void AccountViewModel::askToSignOut() { setConfirming(true); }

void AccountViewModel::cancelSignOut() { setConfirming(false); }

void AccountViewModel::confirmSignOut() {
    setConfirming(false);
    // An older message must not pass for the result of this sign-out.
    source_.clearNotice();
    // Set before signOut so showPendingStorageNotice holds back storage notices until the
    // sign-out's own result has been shown.
    signingOut_ = true;
    QPointer<AccountViewModel> self(this);
    // The keyring may ask the grown-up first; the outcome shows once it answered.
    source_.signOut([self] {
        if (!self) return;
        // Cleared first so later changes may show storage notices again. With no notice the
        // sign-out counts as successful, and any open alert closes.
        self->signingOut_ = false;
        if (const auto notice = self->takeNotice())
            self->showAlert(QStringLiteral("Sign Out Failed"), qs(notice->text));
        else
            self->dismissAlert();
    });
}

void AccountViewModel::showPendingStorageNotice() {
    // Waits for appear() and never replaces an open alert or interrupts a sign-out. The notice is
    // not taken in these cases, so it stays pending in the source until they clear.
    if (!appeared_ || alertOpen_ || signingOut_) return;
    if (const auto pending = source_.takePendingStorageNotice()) showAlert(qs(pending->title), qs(pending->text));
}

void AccountViewModel::emailSupport() {
    const QUrl link = supportMailLink();
    // Without a mail client nothing happens and nothing is said.
    if (link.isValid() && opener_) (void)opener_(link);
}

void AccountViewModel::dismissAlert() {
    // Emits only on a real change, so QML is not refreshed needlessly.
    if (!alertOpen_) return;
    alertOpen_ = false;
    emit alertChanged();
}

void AccountViewModel::showAlert(const QString& title, const QString& message) {
    alertTitle_ = title;
    alertMessage_ = message;
    alertOpen_ = true;
    emit alertChanged();
}

void AccountViewModel::setConfirming(bool value) {
    // Returns early on an unchanged value, so confirmingChanged fires only on a real change.
    if (confirmingSignOut_ == value) return;
    confirmingSignOut_ = value;
    emit confirmingChanged();
}

// ---- the sign-in card ----

SignInViewModel::SignInViewModel(quorin::AccountViewSource& source, AppFlowRouting* router, QObject* parent)
    : AccountScreenBase(source, router, parent) {}

void SignInViewModel::signIn() {
    if (!signInEnabled()) return;
    // Clears any earlier error before the new attempt starts.
    setErrorMessage({});
    QPointer<SignInViewModel> self(this);
    source_.signInInBrowser([self] {
        if (self) self->finishSignIn();
    });
}

void SignInViewModel::close() {
    if (!closeEnabled()) return;
    if (router_) router_->finishSignIn();
}

void SignInViewModel::finishSignIn() {
    // A successful sign-in ends the card through the router, and any notice is left untouched.
    if (source_.isSignedIn()) {
        if (router_) router_->finishSignIn();
        return;
    }
    const auto notice = takeNotice();
    // With no notice the card stays as it is and shows no error.
    if (!notice) return;
    accountScreensLog.warning("Sign-in did not finish");
    setErrorMessage(qs(notice->text));
}

void SignInViewModel::setErrorMessage(const QString& text) {
    if (errorMessage_ == text) return;
    errorMessage_ = text;
    emit errorMessageChanged();
}

}  // namespace vornabel
