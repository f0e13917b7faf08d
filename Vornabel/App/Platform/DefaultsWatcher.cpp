#include "Vornabel/App/Platform/DefaultsWatcher.hpp"

#include <QDir>
#include <filesystem>

namespace vornabel {

DefaultsWatcher::DefaultsWatcher(quorin::DefaultsStore& store, QObject* parent) : QObject(parent), store_(store) {
    std::error_code ec;
    std::filesystem::create_directories(store.file().parent_path(), ec);
    // The file is replaced by a rename on every write, so the folder is watched too.
    watcher_.addPath(QString::fromStdString(store.file().parent_path().string()));
    rewatch();
    const auto changed = [this] {
        rewatch();
        store_.reloadFromDisk();
    };
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
}

void DefaultsWatcher::rewatch() {
    const QString file = QString::fromStdString(store_.file().string());
    if (QFile::exists(file) && !watcher_.files().contains(file)) watcher_.addPath(file);
}

}  // namespace vornabel
