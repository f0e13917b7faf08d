// The update check: on its own schedule it asks whether a newer version exists
// and tells the user. It never downloads or installs anything.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vornabel {

class UpdateChecker final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kName = "UpdateChecker";
    // The production version when one is known (the service status, once the account bridge provides it).
    using VersionSource = std::function<std::optional<std::string>()>;

    explicit UpdateChecker(QObject* parent = nullptr);
    void setVersionSource(VersionSource source) { source_ = std::move(source); }
    // Throws when it cannot run.
    void start();
    // One check now; true when a newer version was found.
    bool checkNow();

signals:
    void updateFound(const QString& version);

private:
    VersionSource source_;
    QTimer timer_;
};

struct VLUpdater {
    // Starts the checker once; a failure is logged and the game runs without it.
    static void start();
    [[nodiscard]] static UpdateChecker* current();

    // Tests only: how the checker is made, and forgetting the started one.
    static void setFactoryForTesting(std::function<std::unique_ptr<UpdateChecker>()> factory);
    static void resetForTesting();
};

}  // namespace vornabel
