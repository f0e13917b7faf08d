// Tells a defaults store when its file changed under it (another process, or a
// person editing it), so its external-change observers run.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>

#include "QuorinCore/Storage/DefaultsStore.hpp"

namespace vornabel {

class DefaultsWatcher final : public QObject {
public:
    DefaultsWatcher(quorin::DefaultsStore& store, QObject* parent = nullptr);

private:
    void rewatch();
    quorin::DefaultsStore& store_;
    QFileSystemWatcher watcher_;
};

}  // namespace vornabel
