// The support form and its actions: the period of logs to send, a problem
// description and a reply address; switching diagnostic logging, deleting the
// saved logs, and sending a report through the account. Lives on the main
// thread for the whole run, so a half-filled form survives the screen.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "QuorinCore/Platform/Clock.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "VornabelSupport/Model/SupportAccount.hpp"
#include "VornabelSupport/Model/SupportError.hpp"

namespace vornabel {

enum class SupportPeriod { hour, day, week, custom };

inline constexpr std::array<SupportPeriod, 4> kAllSupportPeriods = {SupportPeriod::hour, SupportPeriod::day,
                                                                    SupportPeriod::week, SupportPeriod::custom};
// "Last hour", "Last 24 hours", "Last 7 days", "Custom dates": also the label.
[[nodiscard]] std::string_view rawValue(SupportPeriod period);
[[nodiscard]] std::optional<SupportPeriod> supportPeriod(std::string_view raw);
// The end minus the period's length; a custom period answers as a week.
[[nodiscard]] quorin::Date start(SupportPeriod period, quorin::Date endingAt);

class DiagnosticSupportModel {
public:
    enum class Field { period, start, end, description, email, enabledUntil, isSending, reference, error, storageError };
    using Observer = std::function<void(Field)>;

    static constexpr std::size_t descriptionLimit = 4000;  // UTF-16 code units

    // `systemVersion` is the report's "System: " text (this machine's when absent).
    DiagnosticSupportModel(DiagnosticLogStore& store, quorin::MainExecutor& executor,
                           const quorin::Clock& clock = quorin::SystemClock::shared(),
                           std::optional<std::string> systemVersion = std::nullopt);
    ~DiagnosticSupportModel();
    DiagnosticSupportModel(const DiagnosticSupportModel&) = delete;
    DiagnosticSupportModel& operator=(const DiagnosticSupportModel&) = delete;

    // Told of every field that changed value.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    [[nodiscard]] SupportPeriod period() const { return period_; }
    [[nodiscard]] quorin::Date start() const { return start_; }
    [[nodiscard]] quorin::Date end() const { return end_; }
    [[nodiscard]] const std::string& description() const { return description_; }
    [[nodiscard]] const std::string& email() const { return email_; }
    [[nodiscard]] std::optional<quorin::Date> enabledUntil() const { return enabledUntil_; }
    [[nodiscard]] bool isSending() const { return isSending_; }
    [[nodiscard]] const std::optional<std::string>& reference() const { return reference_; }
    [[nodiscard]] const std::optional<std::string>& error() const { return error_; }
    [[nodiscard]] const std::optional<std::string>& storageError() const { return storageError_; }
    [[nodiscard]] DiagnosticLogStore& store() const { return store_; }

    void setPeriod(SupportPeriod value);
    void setStart(quorin::Date value);
    void setEnd(quorin::Date value);
    void setDescription(std::string value);
    void setEmail(std::string value);

    [[nodiscard]] bool datesAreValid() const;
    [[nodiscard]] bool descriptionIsValid() const;

    void setLoggingEnabled(bool enabled);
    // The asynchronous actions finish on the main executor; `done` (optional)
    // runs once they have.
    void refresh(std::function<void()> done = {});
    void deleteLogs(std::function<void()> done = {});
    void startNewReport();
    void send(SupportAccount& account, std::function<void()> done = {});

    // "App: …\nVersion: … (…)\nSystem: …" with no final line feed.
    [[nodiscard]] std::string reportHeader(const quorin::ClientIdentity& identity) const;
    // The running system's name and version, as the report names it.
    [[nodiscard]] static std::string systemVersionText();

private:
    [[nodiscard]] std::optional<SupportError::Kind> validate(const SupportAccount& account) const;
    void fail(const std::string& text, const std::function<void()>& done);
    // Runs `job` on the main executor unless this model is gone.
    [[nodiscard]] std::function<void(std::function<void()>)> onMain();
    template <typename T>
    void assign(T& field, T value, Field which);

    DiagnosticLogStore& store_;
    quorin::MainExecutor& executor_;
    const quorin::Clock& clock_;
    std::string systemVersion_;
    Observer observer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    SupportPeriod period_ = SupportPeriod::hour;
    quorin::Date start_ = 0;
    quorin::Date end_ = 0;
    std::string description_;
    std::string email_;
    std::optional<quorin::Date> enabledUntil_;
    bool isSending_ = false;
    std::optional<std::string> reference_;
    std::optional<std::string> error_;
    std::optional<std::string> storageError_;
};

}  // namespace vornabel
