// The support screen for QML: mirrors the long-lived support model and the
// account's sign-in, network and service state, decides what may be sent, and
// keeps the screen's own state (the delete confirmation, the refresh loop).
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "VornabelSupport/Model/DiagnosticSupportModel.hpp"

namespace vornabel {

// Every property notifies through the one changed signal, so any change makes QML re-read all of
// them; the getters compute from the model or the account on each read, and only confirmDelete and
// shown are held here.
class DiagnosticSupportViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen's host")
    Q_PROPERTY(bool loggingOn READ loggingOn WRITE setLoggingOn NOTIFY changed)
    Q_PROPERTY(QString loggingLine READ loggingLine NOTIFY changed)
    Q_PROPERTY(QString storageError READ storageError NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(QString reference READ reference NOTIFY changed)
    Q_PROPERTY(bool hasReference READ hasReference NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY changed)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY changed)
    Q_PROPERTY(bool isUnavailable READ isUnavailable NOTIFY changed)
    Q_PROPERTY(QStringList periodLabels READ periodLabels CONSTANT)
    Q_PROPERTY(int periodIndex READ periodIndex WRITE setPeriodIndex NOTIFY changed)
    Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QDateTime end READ end WRITE setEnd NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(bool datesAreValid READ datesAreValid NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool confirmDelete READ confirmDelete WRITE setConfirmDelete NOTIFY changed)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)

public:
    // Interval of refreshTimer_ while the screen is shown.
    static constexpr int refreshIntervalMs = 5000;

    // Neither the model nor the account is owned; both outlive the screen.
    DiagnosticSupportViewModel(DiagnosticSupportModel& model, SupportAccount& account,
                               std::function<void()> openAccount, QObject* parent = nullptr);
    ~DiagnosticSupportViewModel() override;

    // On exactly while the model holds an end time for logging.
    [[nodiscard]] bool loggingOn() const { return model_.enabledUntil().has_value(); }
    void setLoggingOn(bool on);
    [[nodiscard]] QString loggingLine() const;
    [[nodiscard]] QString storageError() const;
    [[nodiscard]] bool isSending() const { return model_.isSending(); }
    [[nodiscard]] QString reference() const;
    [[nodiscard]] bool hasReference() const { return model_.reference().has_value(); }
    [[nodiscard]] QString error() const;
    // Read live from the account; QML sees a change only after accountChanged or another changed
    // signal.
    [[nodiscard]] bool isSignedIn() const { return account_.isSignedIn(); }
    [[nodiscard]] bool isOnline() const { return account_.isOnline(); }
    // A known service status that turns diagnostics away.
    [[nodiscard]] bool isUnavailable() const;
    // Fixed for the object's life, so the property is CONSTANT and has no notify signal.
    [[nodiscard]] QStringList periodLabels() const;
    [[nodiscard]] int periodIndex() const;
    void setPeriodIndex(int index);
    [[nodiscard]] bool isCustom() const { return model_.period() == SupportPeriod::custom; }
    [[nodiscard]] QDateTime start() const;
    void setStart(const QDateTime& value);
    [[nodiscard]] QDateTime end() const;
    void setEnd(const QDateTime& value);
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    // Defers to the model; canSend requires it as well.
    [[nodiscard]] bool datesAreValid() const { return model_.datesAreValid(); }
    [[nodiscard]] QString description() const;
    void setDescription(const QString& value);
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] QString email() const;
    void setEmail(const QString& value);
    // Requires the model not to be sending, a signed-in and online account, a service that has not
    // turned diagnostics away, and a valid description and dates.
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] bool confirmDelete() const { return confirmDelete_; }
    void setConfirmDelete(bool value);
    [[nodiscard]] bool shown() const { return shown_; }
    // While shown, the model is refreshed at once and every 5 s.
    void setShown(bool value);

    // Custom dates typed as "yyyy-MM-dd HH:mm" in local time; false when unreadable.
    Q_INVOKABLE bool setStartText(const QString& text);
    Q_INVOKABLE bool setEndText(const QString& text);
    // Returns at once; isSending, reference and error are read back from the model when changed
    // fires.
    Q_INVOKABLE void send();
    // Also closes the delete confirmation.
    Q_INVOKABLE void deleteLogs();
    Q_INVOKABLE void startNewReport();
    Q_INVOKABLE void openAccount();
    // The host calls this when the account's sign-in, network or status changed.
    Q_INVOKABLE void accountChanged() { emit changed(); }

    // The same format is used to show and to parse the custom dates.
    static constexpr const char* dateFormat = "yyyy-MM-dd HH:mm";

signals:
    // The single notify signal for every property that is not constant.
    void changed();

private:
    // The present moment, the upper bound applied by both date setters.
    [[nodiscard]] QDateTime latestDate() const;
    DiagnosticSupportModel& model_;
    SupportAccount& account_;
    std::function<void()> openAccount_;
    // Screen-only state, held here and not in the model, so each new view model starts without a
    // pending confirmation.
    bool confirmDelete_ = false;
    bool shown_ = false;
    // Held by value, so it stops and is destroyed with the view model and cannot fire afterwards.
    QTimer refreshTimer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vornabel
