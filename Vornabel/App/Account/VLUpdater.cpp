/*
 * A checker asks its version source once a minute after start, then every day, and emits
 * updateFound when the production version is newer than the build's. VLUpdater keeps at most one
 * started checker in a process-wide slot, made by the test factory when one is set.
 */
#include "Vornabel/App/Account/VLUpdater.hpp"

#include <QCoreApplication>
#include <stdexcept>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "Vornabel/Model/Shell/DottedVersion.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger updaterLog("updater");

std::unique_ptr<UpdateChecker>& slot() {
    // Heap-allocated and never freed, so the slot stays usable during static destruction at exit.
    static auto* s = new std::unique_ptr<UpdateChecker>;
    return *s;
}

std::function<std::unique_ptr<UpdateChecker>()>& factory() {
    static auto* f = new std::function<std::unique_ptr<UpdateChecker>()>;
    return *f;
}

}  // namespace

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent) {
    // 24 × 60 × 60 × 1000 = 86,400,000 ms, one day.
    timer_.setInterval(24 * 60 * 60 * 1000);
    connect(&timer_, &QTimer::timeout, this, [this] { checkNow(); });
}

void UpdateChecker::start() {
    // The timers need an application; throwing lets VLUpdater::start log the failure and carry on.
    if (!QCoreApplication::instance()) throw std::runtime_error("no event loop");
    timer_.start();
    // A first check after 60 s rather than a full day.
    QTimer::singleShot(60 * 1000, this, [this] { checkNow(); });
}

bool UpdateChecker::checkNow() {
    const auto production = source_ ? source_() : std::nullopt;
    // No source or no version gives false, as does an equal or older production version.
    if (!production || !isNewerDottedVersion(VORNABEL_VERSION, *production)) return false;
    updaterLog.notice("A newer version is available");
    emit updateFound(QString::fromStdString(*production));
    return true;
}

void VLUpdater::start() {
    if (slot()) return;
    try {
        auto checker = factory() ? factory()() : std::make_unique<UpdateChecker>();
        checker->start();
        // Stored only after start succeeds, so after a failure the slot stays empty and a later
        // call tries again.
        slot() = std::move(checker);
    } catch (const std::exception& err) {
        updaterLog.error(std::string(UpdateChecker::kName) + " could not start", err);
    }
}

UpdateChecker* VLUpdater::current() { return slot().get(); }

void VLUpdater::setFactoryForTesting(std::function<std::unique_ptr<UpdateChecker>()> f) { factory() = std::move(f); }

void VLUpdater::resetForTesting() {
    slot().reset();
    factory() = nullptr;
}

}  // namespace vornabel
