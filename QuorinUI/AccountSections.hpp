// The framework's ready-made account pieces for a settings-style page: the
// account section with its sign-in control and delete confirmation, the
// support and notice sections, their fixed texts, and the reader that tells a
// view which window it is shown in. The game's own screens do not use them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "QuorinAccount/AccountViewSource.hpp"

namespace quorin {

// Fixed sentences for the account pane, kept as plain C strings and converted with
// QString::fromUtf8 where a property exposes them.
struct AccountPaneText {
    static constexpr const char* signInOptional = "Sign-in is optional.";
    static constexpr const char* signInAgain = "Sign in again to use account services.";
    static constexpr const char* appleSignInUnavailable = "Apple sign-in is not available for this build yet.";
    static constexpr const char* supportUploadsUnavailable =
        "Support uploads are unavailable. You can still export logs.";
    static constexpr const char* deletionExplanation =
        "This removes your account and signs out your devices. Support submissions remain until their retention "
        "period ends.";
    // The hint takes part only when no account is saved on the device.
    [[nodiscard]] static std::string offline(bool hasSavedAccount, const std::string& hint);
};

// Follows the account for one section; told of every change.
class AccountSectionBase : public QObject {
    Q_OBJECT
public:
    // Registers an observer with the source at once. The source must outlive the section, because
    // it is held by reference and the destructor calls back into it.
    AccountSectionBase(AccountViewSource& source, QObject* parent);
    ~AccountSectionBase() override;

signals:
    // Emitted for every change the source reports and by the setters of the derived sections. Each
    // account-derived property uses it as its notify signal, so QML re-reads them all together.
    void changed();

protected:
    // Shared with the owner and the other sections, and not owned here.
    AccountViewSource& source_;

private:
    // The handle returned by observe, handed back to unobserve. It stays at -1 only until the
    // constructor body assigns it.
    int observer_ = -1;
};

// Exposes the account section to QML as read-only properties, computed from the source on every
// read. Only the offline hint and the confirmation flag are stored here.
class AccountSectionModel final : public AccountSectionBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with an account")
    Q_PROPERTY(QString offlineHint READ offlineHint WRITE setOfflineHint NOTIFY changed)
    Q_PROPERTY(bool confirmsDeletion READ confirmsDeletion WRITE setConfirmsDeletion NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool showsSignInAgain READ showsSignInAgain NOTIFY changed)
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY changed)
    Q_PROPERTY(bool showsUnavailable READ showsUnavailable NOTIFY changed)
    Q_PROPERTY(bool showsSignInControl READ showsSignInControl NOTIFY changed)
    Q_PROPERTY(bool signInEnabled READ signInEnabled NOTIFY changed)
    Q_PROPERTY(bool isDirect READ isDirect NOTIFY changed)
    Q_PROPERTY(bool showsSignOut READ showsSignOut NOTIFY changed)
    Q_PROPERTY(bool signOutEnabled READ signOutEnabled NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    Q_PROPERTY(bool deleteEnabled READ deleteEnabled NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString deletionExplanation READ deletionExplanation CONSTANT)

public:
    explicit AccountSectionModel(AccountViewSource& source, QObject* parent = nullptr);

    [[nodiscard]] QString offlineHint() const { return offlineHint_; }
    void setOfflineHint(const QString& hint);
    // True while the delete confirmation is shown. requestDeletion sets it and confirmDeletion
    // clears it.
    [[nodiscard]] bool confirmsDeletion() const { return confirmsDeletion_; }
    void setConfirmsDeletion(bool value);

    [[nodiscard]] QString name() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] bool showsSignInAgain() const { return source_.isSessionExpired(); }
    // Empty while online.
    [[nodiscard]] QString offlineText() const;
    // Only a configuration known to be false shows the unavailable note.
    [[nodiscard]] bool showsUnavailable() const { return source_.accountConfigured() == false; }
    // Depends on isSignedIn alone, so an expired session with a saved account still shows the
    // sign-in control.
    [[nodiscard]] bool showsSignInControl() const { return !source_.isSignedIn(); }
    [[nodiscard]] bool signInEnabled() const;
    [[nodiscard]] bool isDirect() const { return source_.isDirectChannel(); }
    // Keyed to hasAccount rather than isSignedIn, unlike showsDelete.
    [[nodiscard]] bool showsSignOut() const { return source_.hasAccount(); }
    // Sign-out stays possible offline, and only a busy source disables it. Deletion also needs the
    // network.
    [[nodiscard]] bool signOutEnabled() const { return !source_.isBusy(); }
    [[nodiscard]] bool showsDelete() const { return source_.isSignedIn(); }
    [[nodiscard]] bool deleteEnabled() const { return source_.isOnline() && !source_.isBusy(); }
    [[nodiscard]] bool isBusy() const { return source_.isBusy(); }
    // Declared CONSTANT, so QML reads it once.
    [[nodiscard]] QString deletionExplanation() const { return QString::fromUtf8(AccountPaneText::deletionExplanation); }

    // Chooses the browser flow on the direct channel and the native flow otherwise.
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void signOut();
    // The section's "Delete Account": only asks.
    Q_INVOKABLE void requestDeletion() { setConfirmsDeletion(true); }
    // The confirmation's "Delete Account".
    Q_INVOKABLE void confirmDeletion();

private:
    // Appended to the offline line only when no account is saved.
    QString offlineHint_;
    // Changing it emits changed, so every account property is re-read along with it.
    bool confirmsDeletion_ = false;
};

// The support form. Fields the view writes are stored here and notify fieldsChanged, while
// showsForm and deviceLine follow the source through changed.
class SupportSectionModel final : public AccountSectionBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with an account")
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(bool isSending READ isSending WRITE setIsSending NOTIFY fieldsChanged)
    Q_PROPERTY(bool isBlocked READ isBlocked WRITE setIsBlocked NOTIFY fieldsChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY fieldsChanged)
    Q_PROPERTY(QString explanation READ explanation WRITE setExplanation NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsForm READ showsForm NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY fieldsChanged)
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString deviceLine READ deviceLine NOTIFY changed)

public:
    explicit SupportSectionModel(AccountViewSource& source, QObject* parent = nullptr);

    [[nodiscard]] QString description() const { return description_; }
    // A changed text is cut to what a diagnostic description may hold.
    void setDescription(const QString& text);
    // What the embedding view hands in before the section is first shown; not cut.
    void setInitialDescription(const QString& text);
    [[nodiscard]] QString email() const { return email_; }
    void setEmail(const QString& text);
    [[nodiscard]] bool isSending() const { return isSending_; }
    void setIsSending(bool value);
    [[nodiscard]] bool isBlocked() const { return isBlocked_; }
    // Set by the embedding view. While true, sending is disabled whatever else holds.
    void setIsBlocked(bool value);
    [[nodiscard]] QString message() const { return message_; }
    void setMessage(const QString& text);
    [[nodiscard]] QString explanation() const { return explanation_; }
    void setExplanation(const QString& text);

    // Follows the source's permission, re-read on every account change.
    [[nodiscard]] bool showsForm() const { return source_.diagnosticsAllowed(); }
    // Needs all four of: not already sending, online, not blocked, and a description containing
    // non-blank text.
    [[nodiscard]] bool sendEnabled() const;
    [[nodiscard]] QString sendTitle() const;
    [[nodiscard]] QString deviceLine() const;

    Q_INVOKABLE void send();

signals:
    // Also emitted for every changed, through the connection made in the constructor.
    void fieldsChanged();
    // The embedding view does the sending.
    void sendRequested();

private:
    // Holds at most what DiagnosticDescription::clamped allows when written through
    // setDescription, but setInitialDescription bypasses the cut.
    QString description_;
    QString email_;
    bool isSending_ = false;
    bool isBlocked_ = false;
    QString message_;
    QString explanation_;
};

// Shows the source's current notice, if there is one. title and text are empty strings when there
// is none.
class NoticeSectionModel final : public AccountSectionBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with an account")
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit NoticeSectionModel(AccountViewSource& source, QObject* parent = nullptr);
    [[nodiscard]] bool hasNotice() const { return source_.notice().has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString text() const;
    // Clears the notice at the source, and nothing is stored here to reset.
    Q_INVOKABLE void dismiss() { source_.clearNotice(); }
};

// Invisible; tells its `anchor` the window it is shown in, or null once it left it.
class PresentationAnchorReader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* anchor READ anchor NOTIFY anchorChanged)

public:
    explicit PresentationAnchorReader(QQuickItem* parent = nullptr);
    // Null before the item is in a scene and after it leaves one. The QPointer also turns it null
    // if the window is destroyed.
    [[nodiscard]] QQuickWindow* anchor() const { return anchor_; }
    // How many times the window was reported (a move, not a re-evaluation, reports).
    [[nodiscard]] int reports() const { return reports_; }

signals:
    void anchorChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // A QPointer, so a destroyed window reads as null instead of a dangling pointer.
    QPointer<QQuickWindow> anchor_;
    int reports_ = 0;
};

}  // namespace quorin
