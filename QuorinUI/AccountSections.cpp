/*
 * Implements the section models for a settings page. Each one reads live from a shared
 * AccountViewSource and re-announces the source's changes. The account section gates sign-in,
 * sign-out and deletion on the online and busy state. The support section stores the form fields
 * its view writes and only signals when sending is wanted. The anchor reader reports the window
 * its item lands in.
 */
#include "QuorinUI/AccountSections.hpp"
#include "QuorinUI/QtText.hpp"

#include "QuorinCore/Service/QuorinError.hpp"

namespace quorin {
namespace {

using quorin::qs;


}  // namespace

// Example: offline(false, "Sign-in is optional.") gives "Offline. Sign-in is optional.". With a
// saved account the hint is ignored.
std::string AccountPaneText::offline(bool hasSavedAccount, const std::string& hint) {
    if (hasSavedAccount) return "Offline. Your saved account remains on this device.";
    return "Offline. " + hint;
}

AccountSectionBase::AccountSectionBase(AccountViewSource& source, QObject* parent) : QObject(parent), source_(source) {
    // The observer lambda captures this, so it must be unregistered before the object dies, which
    // the destructor does.
    observer_ = source_.observe([this] { emit changed(); });
}

// source_ is a reference, so the source must still be alive when any section is destroyed.
AccountSectionBase::~AccountSectionBase() { source_.unobserve(observer_); }

// ---- account section ----

AccountSectionModel::AccountSectionModel(AccountViewSource& source, QObject* parent)
    : AccountSectionBase(source, parent) {}

void AccountSectionModel::setOfflineHint(const QString& hint) {
    // Equal values return early, so QML bindings writing back the same hint cause no notification
    // loop.
    if (offlineHint_ == hint) return;
    offlineHint_ = hint;
    emit changed();
}

void AccountSectionModel::setConfirmsDeletion(bool value) {
    if (confirmsDeletion_ == value) return;
    confirmsDeletion_ = value;
    emit changed();
}

QString AccountSectionModel::name() const { return source_.hasAccount() ? qs(source_.accountName()) : QString(); }

QString AccountSectionModel::email() const { return source_.hasAccount() ? qs(source_.accountEmail()) : QString(); }

QString AccountSectionModel::offlineText() const {
    if (source_.isOnline()) return {};
    return qs(AccountPaneText::offline(source_.hasAccount(), offlineHint_.toStdString()));
}

// Offline or busy always disables sign-in. Past that point, only the direct channel with a
// configuration known to be false stays disabled.
bool AccountSectionModel::signInEnabled() const {
    if (!source_.isOnline() || source_.isBusy()) return false;
    // Only the direct channel's button asks the service status.
    return !source_.isDirectChannel() || source_.accountConfigured() != false;
}

void AccountSectionModel::signIn() {
    // Re-checks visibility and enabled state, so a call from QML while the control is hidden or
    // disabled does nothing.
    if (!showsSignInControl() || !signInEnabled()) return;
    if (source_.isDirectChannel()) source_.signInInBrowser({});
    else source_.signInNatively();
}

void AccountSectionModel::signOut() {
    if (!showsSignOut() || !signOutEnabled()) return;
    source_.signOut({});
}

void AccountSectionModel::confirmDeletion() {
    // The confirmation is hidden first. deleteAccount itself is not gated on deleteEnabled here.
    setConfirmsDeletion(false);
    source_.deleteAccount();
}

// ---- support section ----

SupportSectionModel::SupportSectionModel(AccountViewSource& source, QObject* parent)
    : AccountSectionBase(source, parent) {
    // Every account change is forwarded as fieldsChanged too, because sendEnabled and sendTitle
    // notify on fieldsChanged while sendEnabled depends on the online state.
    connect(this, &AccountSectionBase::changed, this, &SupportSectionModel::fieldsChanged);
}

void SupportSectionModel::setDescription(const QString& text) {
    const QString clamped = qs(DiagnosticDescription::clamped(text.toStdString()));
    // The method returns only when both the stored text and the incoming text equal the cut
    // result. A text that had to be cut still notifies, so bindings read the cut value back even
    // if description_ did not change.
    if (description_ == clamped && text == clamped) return;
    description_ = clamped;
    emit fieldsChanged();
}

void SupportSectionModel::setInitialDescription(const QString& text) {
    // The text is not cut and nothing is compared, so this always notifies.
    description_ = text;
    emit fieldsChanged();
}

void SupportSectionModel::setEmail(const QString& text) {
    if (email_ == text) return;
    email_ = text;
    emit fieldsChanged();
}

void SupportSectionModel::setIsSending(bool value) {
    if (isSending_ == value) return;
    isSending_ = value;
    emit fieldsChanged();
}

void SupportSectionModel::setIsBlocked(bool value) {
    if (isBlocked_ == value) return;
    isBlocked_ = value;
    emit fieldsChanged();
}

void SupportSectionModel::setMessage(const QString& text) {
    if (message_ == text) return;
    message_ = text;
    emit fieldsChanged();
}

void SupportSectionModel::setExplanation(const QString& text) {
    if (explanation_ == text) return;
    explanation_ = text;
    emit fieldsChanged();
}

bool SupportSectionModel::sendEnabled() const {
    // A description of only whitespace counts as empty, so "   " keeps sending disabled.
    return !isSending_ && source_.isOnline() && !isBlocked_ && !description_.trimmed().isEmpty();
}

QString SupportSectionModel::sendTitle() const {
    return isSending_ ? QStringLiteral("Sending\u2026") : QStringLiteral("Send to Support");
}

QString SupportSectionModel::deviceLine() const {
    // The first eight characters; a shorter identifier whole.
    return QStringLiteral("Device: ") + qs(source_.deviceID()).left(8);
}

void SupportSectionModel::send() {
    // sendRequested goes out only when every sendEnabled condition holds at the moment of the
    // call.
    if (sendEnabled()) emit sendRequested();
}

// ---- notice section ----

NoticeSectionModel::NoticeSectionModel(AccountViewSource& source, QObject* parent)
    : AccountSectionBase(source, parent) {}

QString NoticeSectionModel::title() const {
    const auto notice = source_.notice();
    // The notice is fetched once per call, so the check and the read see the same value.
    return notice ? qs(notice->title) : QString();
}

QString NoticeSectionModel::text() const {
    const auto notice = source_.notice();
    return notice ? qs(notice->text) : QString();
}

// ---- presentation anchor ----

PresentationAnchorReader::PresentationAnchorReader(QQuickItem* parent) : QQuickItem(parent) {}

void PresentationAnchorReader::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Only scene changes matter. Qt delivers them when the item enters, leaves or moves between
    // windows.
    if (change != ItemSceneChange) return;
    // value.window is null when the item left its window, which makes anchor null.
    anchor_ = value.window;
    // Counted on every scene change, including the one to null.
    ++reports_;
    emit anchorChanged();
}

}  // namespace quorin
