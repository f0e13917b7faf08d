/*
 * Bridges the support model and the account to QML: getters read the model or the account on each
 * call, setters forward to the model, and one changed signal tells the screen to re-read
 * everything. changed is emitted by the setters that keep screen state, by the model's observer
 * and by accountChanged from the host, and while the screen is shown a timer asks the model to
 * refresh. Dates cross as QDateTime milliseconds and are converted to the model's date type here.
 */
#include "VornabelSupport/Screen/DiagnosticSupportViewModel.hpp"
#include "QuorinUI/QtText.hpp"

#include <QLocale>
#include <QTimeZone>

#include "QuorinCore/Service/QuorinError.hpp"

namespace vornabel {
namespace {

using quorin::qs;

// Seconds as a double become whole milliseconds rounded to the nearest, so 1.2346 s gives 1235 ms;
// fromDateTime divides by 1000 to go back.
QDateTime toDateTime(quorin::Date date) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(quorin::unixFromDate(date) * 1000.0)));
}

quorin::Date fromDateTime(const QDateTime& value) {
    return quorin::dateFromUnix(static_cast<double>(value.toMSecsSinceEpoch()) / 1000.0);
}


}  // namespace

DiagnosticSupportViewModel::DiagnosticSupportViewModel(DiagnosticSupportModel& model, SupportAccount& account,
                                                       std::function<void()> openAccount, QObject* parent)
    : QObject(parent), model_(model), account_(account), openAccount_(std::move(openAccount)) {
    // The observer captures this, so the destructor clears it before the model could call into a
    // destroyed object.
    model_.setObserver([this](DiagnosticSupportModel::Field) { emit changed(); });
    refreshTimer_.setInterval(refreshIntervalMs);
    // A coarse timer may fire slightly early or late, which a periodic refresh tolerates.
    refreshTimer_.setTimerType(Qt::CoarseTimer);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { model_.refresh(); });
}

DiagnosticSupportViewModel::~DiagnosticSupportViewModel() { model_.setObserver({}); }

void DiagnosticSupportViewModel::setLoggingOn(bool on) {
    // Emits changed itself so loggingOn and loggingLine are re-read right after the toggle.
    model_.setLoggingEnabled(on);
    emit changed();
}

QString DiagnosticSupportViewModel::loggingLine() const {
    const auto until = model_.enabledUntil();
    // No end time means logging is off.
    if (!until)
        return tr("Turn logging on, repeat the problem, then send the logs. Logging turns off after seven days.");
    const QLocale locale = QLocale::system();
    const QDateTime local = toDateTime(*until).toLocalTime();
    // Date and time use the system locale's short formats, in local time, joined by a space.
    const QString when = locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         locale.toString(local.time(), QLocale::ShortFormat);
    return tr("Logging turns off on %1.").arg(when);
}

QString DiagnosticSupportViewModel::storageError() const { return qs(model_.storageError().value_or("")); }
QString DiagnosticSupportViewModel::reference() const { return qs(model_.reference().value_or("")); }
QString DiagnosticSupportViewModel::error() const { return qs(model_.error().value_or("")); }

bool DiagnosticSupportViewModel::isUnavailable() const {
    // An unknown status, which the signed-out account always returns, counts as available.
    const auto status = account_.status();
    return status && !status->diagnosticsEnabled;
}

QStringList DiagnosticSupportViewModel::periodLabels() const {
    QStringList labels;
    // Labels follow kAllSupportPeriods order while periodIndex returns the enum's integer value,
    // so the two agree only while the array lists the periods in enum order.
    for (const auto period : kAllSupportPeriods) labels << qs(std::string(rawValue(period)));
    return labels;
}

int DiagnosticSupportViewModel::periodIndex() const { return static_cast<int>(model_.period()); }

void DiagnosticSupportViewModel::setPeriodIndex(int index) {
    // Indices outside the list, such as -1 from a combo box with nothing selected, are ignored.
    if (index < 0 || index >= static_cast<int>(kAllSupportPeriods.size())) return;
    model_.setPeriod(kAllSupportPeriods[static_cast<std::size_t>(index)]);
}

QDateTime DiagnosticSupportViewModel::latestDate() const { return QDateTime::currentDateTime(); }

QDateTime DiagnosticSupportViewModel::start() const { return toDateTime(model_.start()); }
QDateTime DiagnosticSupportViewModel::end() const { return toDateTime(model_.end()); }

// The pickers stop at the present, as the screen's date pickers do.
void DiagnosticSupportViewModel::setStart(const QDateTime& value) {
    // A time later than now is stored as now; an invalid value leaves the model unchanged.
    if (value.isValid()) model_.setStart(fromDateTime(std::min(value, latestDate())));
}
void DiagnosticSupportViewModel::setEnd(const QDateTime& value) {
    if (value.isValid()) model_.setEnd(fromDateTime(std::min(value, latestDate())));
}

QString DiagnosticSupportViewModel::startText() const { return start().toLocalTime().toString(dateFormat); }
QString DiagnosticSupportViewModel::endText() const { return end().toLocalTime().toString(dateFormat); }

bool DiagnosticSupportViewModel::setStartText(const QString& text) {
    // Parsed in local time with the format startText shows, so seconds are dropped and a shown
    // date typed back lands on the same minute; text such as an hour of 25 gives an invalid value
    // and returns false.
    const QDateTime value = QDateTime::fromString(text.trimmed(), dateFormat);
    if (!value.isValid()) return false;
    setStart(value);
    return true;
}

bool DiagnosticSupportViewModel::setEndText(const QString& text) {
    const QDateTime value = QDateTime::fromString(text.trimmed(), dateFormat);
    if (!value.isValid()) return false;
    setEnd(value);
    return true;
}

QString DiagnosticSupportViewModel::description() const { return qs(model_.description()); }

void DiagnosticSupportViewModel::setDescription(const QString& value) {
    std::string text = value.toStdString();
    // A pasted text longer than the limit keeps its first 4,000 UTF-16 units, cut between characters.
    if (static_cast<std::size_t>(value.size()) > DiagnosticSupportModel::descriptionLimit)
        text = quorin::DiagnosticDescription::clamped(text);
    model_.setDescription(std::move(text));
    // The model may keep what it held before (more typed after a clamp): the field
    // then still holds the longer text, so it is told to show the model's again.
    if (description() != value) emit changed();
}

QString DiagnosticSupportViewModel::counterText() const {
    // Counts UTF-16 units, the same unit the limit is measured in.
    return tr("%1 of %2 characters")
        .arg(QString::number(description().size()))
        .arg(QString::number(DiagnosticSupportModel::descriptionLimit));
}

QString DiagnosticSupportViewModel::email() const { return qs(model_.email()); }
void DiagnosticSupportViewModel::setEmail(const QString& value) { model_.setEmail(value.toStdString()); }

bool DiagnosticSupportViewModel::canSend() const {
    // send checks this again, so a QML call while the button is off does nothing.
    return !model_.isSending() && account_.isSignedIn() && account_.isOnline() && !isUnavailable() &&
           model_.descriptionIsValid() && model_.datesAreValid();
}

void DiagnosticSupportViewModel::setConfirmDelete(bool value) {
    // No signal for an unchanged value, so writing the same value back from a binding starts no
    // further round of re-reads.
    if (confirmDelete_ == value) return;
    confirmDelete_ = value;
    emit changed();
}

void DiagnosticSupportViewModel::setShown(bool value) {
    if (shown_ == value) return;
    shown_ = value;
    // Refreshes at once instead of waiting for the first timeout; hiding stops the timer, so no
    // refresh runs while off screen.
    if (shown_) {
        model_.refresh();
        refreshTimer_.start();
    } else {
        refreshTimer_.stop();
    }
    emit changed();
}

void DiagnosticSupportViewModel::send() {
    if (!canSend()) return;
    model_.send(account_);
}

void DiagnosticSupportViewModel::deleteLogs() {
    // The confirmation closes before the model is asked to delete.
    setConfirmDelete(false);
    model_.deleteLogs();
}

void DiagnosticSupportViewModel::startNewReport() { model_.startNewReport(); }

void DiagnosticSupportViewModel::openAccount() {
    // Does nothing when the host gave no callback.
    if (openAccount_) openAccount_();
}

}  // namespace vornabel
