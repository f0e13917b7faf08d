/*
 * Reports whether the network path is usable, as Qt's network information sees it. information()
 * loads a backend once per process and gives null when none loaded; usable() turns a reachability
 * into a yes or no, with no backend counting as yes. start() cancels any earlier run, makes a
 * fresh cancel flag and a context object on the application's thread, connects reachability
 * changes to that context as queued calls, and queues a first report of the current state.
 * cancel() sets the flag, so reports already queued do nothing, and schedules the context for
 * deletion, which drops the connection.
 */
#include "Vornabel/App/Platform/QtPathMonitor.hpp"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QObject>

namespace vornabel {
namespace {

QNetworkInformation* information() {
    // A static local, so loading is tried only on the first call: the default backend first, then
    // any backend that reports reachability. A failure is never retried.
    static const bool loaded = QNetworkInformation::loadDefaultBackend() ||
                               QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

bool currentlyUsable() {
    auto* info = information();
    // With no backend the 0 passed here is ignored, because haveBackend is false.
    return QtPathMonitor::usable(info ? static_cast<int>(info->reachability()) : 0, info != nullptr);
}

}  // namespace

QtPathMonitor::~QtPathMonitor() { cancel(); }

bool QtPathMonitor::usable(int reachability, bool haveBackend) {
    if (!haveBackend) return true;
    switch (static_cast<QNetworkInformation::Reachability>(reachability)) {
        case QNetworkInformation::Reachability::Online:
        case QNetworkInformation::Reachability::Unknown: return true;
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site: return false;
    }
    // Reached only for an int outside the enum's values, which also counts as usable.
    return true;
}

void QtPathMonitor::start(std::function<void(bool)> onUpdate) {
    cancel();
    // Each run gets its own flag: the previous run's flag stays true, so its reports that are
    // still queued stay silent.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    // Queued calls to this receiver run on the application's thread, and deleting it disconnects
    // the reachability signal.
    auto* context = new QObject();
    if (auto* app = QCoreApplication::instance()) context->moveToThread(app->thread());
    context_ = context;
    const auto cancelled = cancelled_;
    // Captures the shared flag and the callback by value, not this, so a report queued before the
    // monitor is destroyed still finds the flag, which the destructor's cancel has set.
    auto report = [cancelled, onUpdate](bool usable) {
        if (!cancelled->load()) onUpdate(usable);
    };
    if (auto* info = information()) {
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, context,
                         [report](QNetworkInformation::Reachability r) { report(usable(static_cast<int>(r), true)); },
                         Qt::QueuedConnection);
    }
    // Queued, so the first update never arrives inside start().
    QMetaObject::invokeMethod(context, [report] { report(currentlyUsable()); }, Qt::QueuedConnection);
}

void QtPathMonitor::cancel() {
    // cancelled_ is never null: the member initializer sets it, and start() only replaces it.
    cancelled_->store(true);
    if (context_) context_->deleteLater();
    context_.clear();
}

quorin::NetworkConnectivity::MakeMonitor QtPathMonitor::factory() {
    return [] { return std::make_shared<QtPathMonitor>(); };
}

}  // namespace vornabel
