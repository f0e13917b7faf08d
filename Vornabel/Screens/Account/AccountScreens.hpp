// The grown-ups' account screen and the sign-in card: what each shows of the
// account, and the sign-in, sign-out and support mail they start. Both sign in
// through the browser; while its page waits they offer Cancel, since a browser
// never says that its page was closed.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "QuorinAccount/AccountViewSource.hpp"

namespace vornabel {

class AppFlowRouting;

// Hands an address to the desktop (the browser, the mail client); false when nothing took it.
using DesktopOpener = std::function<bool(const QUrl&)>;
[[nodiscard]] DesktopOpener systemDesktopOpener();

// Shared by both screens: follows the account and says what its controls may do.
class AccountScreenBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool isSessionExpired READ isSessionExpired NOTIFY stateChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY stateChanged)
    Q_PROPERTY(bool isSigningIn READ isSigningIn NOTIFY stateChanged)
    Q_PROPERTY(bool isWaitingForBrowser READ isWaitingForBrowser NOTIFY stateChanged)
    Q_PROPERTY(bool showsUnreadable READ showsUnreadable NOTIFY stateChanged)
    Q_PROPERTY(bool signInEnabled READ signInEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton CONSTANT)

public:
    AccountScreenBase(quorin::AccountViewSource& source, AppFlowRouting* router, QObject* parent);
    ~AccountScreenBase() override;

    [[nodiscard]] bool isSignedIn() const { return source_.isSignedIn(); }
    [[nodiscard]] bool isSessionExpired() const { return source_.isSessionExpired(); }
    [[nodiscard]] bool isOnline() const { return source_.isOnline(); }
    [[nodiscard]] bool isSigningIn() const { return source_.isSigningIn(); }
    [[nodiscard]] bool isWaitingForBrowser() const { return source_.isWaitingForBrowser(); }
    // The saved sign-in could not be read at launch, and no sign-in has replaced it.
    [[nodiscard]] bool showsUnreadable() const { return source_.accountUnreadable() && !source_.hasAccount(); }
    // Offline or busy: the sign-in button is off.
    [[nodiscard]] bool signInEnabled() const { return source_.isOnline() && !source_.isBusy(); }
    [[nodiscard]] bool hidesBackButton() const { return true; }

    // Gives up the page waiting in the browser.
    Q_INVOKABLE void cancelSignIn() { source_.cancelBrowserSignIn(); }

signals:
    void stateChanged();

protected:
    // The notice the model left, taken so no other screen shows it again.
    std::optional<quorin::AccountViewNotice> takeNotice();

    quorin::AccountViewSource& source_;
    AppFlowRouting* router_;

private:
    int observer_ = -1;
};

class AccountViewModel final : public AccountScreenBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root view")
    Q_PROPERTY(bool isConfirmingSignOut READ isConfirmingSignOut NOTIFY confirmingChanged)
    Q_PROPERTY(bool alertOpen READ alertOpen NOTIFY alertChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)

public:
    static constexpr const char* supportAddress = "support@zelto.com";

    AccountViewModel(quorin::AccountViewSource& source, AppFlowRouting* router,
                     DesktopOpener opener = systemDesktopOpener(), QObject* parent = nullptr);

    [[nodiscard]] bool isConfirmingSignOut() const { return confirmingSignOut_; }
    [[nodiscard]] bool alertOpen() const { return alertOpen_; }
    [[nodiscard]] QString alertTitle() const { return alertTitle_; }
    [[nodiscard]] QString alertMessage() const { return alertMessage_; }

    // "mailto:" + the support address + the subject; nothing else.
    [[nodiscard]] static QUrl supportMailLink();

    // Shown: a storage failure nobody has seen yet, then a check-in at most a
    // minute old and the Apple credential check. A storage failure that comes
    // while the screen is shown (the keyring's prompt was refused) shows at once.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void done();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void askToSignOut();
    Q_INVOKABLE void confirmSignOut();
    Q_INVOKABLE void cancelSignOut();
    Q_INVOKABLE void emailSupport();
    Q_INVOKABLE void dismissAlert();

    // Once a sign-in returned: the model's notice, if it left one, under "Sign In Failed".
    void presentSignInFailure();

signals:
    void confirmingChanged();
    void alertChanged();

private:
    void showAlert(const QString& title, const QString& message);
    void setConfirming(bool value);
    void showPendingStorageNotice();

    DesktopOpener opener_;
    bool appeared_ = false;
    bool signingOut_ = false;
    bool confirmingSignOut_ = false;
    bool alertOpen_ = false;
    QString alertTitle_;
    QString alertMessage_;
};

class SignInViewModel final : public AccountScreenBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root view")
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool closeEnabled READ closeEnabled NOTIFY stateChanged)

public:
    SignInViewModel(quorin::AccountViewSource& source, AppFlowRouting* router, QObject* parent = nullptr);

    [[nodiscard]] QString errorMessage() const { return errorMessage_; }
    [[nodiscard]] bool closeEnabled() const { return !source_.isSigningIn(); }

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void close();
    // Signed in: leave; otherwise show the model's notice in red.
    void finishSignIn();

signals:
    void errorMessageChanged();

private:
    void setErrorMessage(const QString& text);
    QString errorMessage_;
};

}  // namespace vornabel
