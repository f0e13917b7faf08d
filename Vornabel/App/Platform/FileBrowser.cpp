/*
 * Serves a file dialog as a flat Qt list model of one folder. It lists subfolders first, then the
 * files matching the filter patterns, each group sorted case-insensitively. Navigation sets
 * folder_ and calls reload, which rebuilds the rows and drops the current row. chooseCurrent then
 * ties fileName_ to that row when opening and keeps a typed name when saving. canAccept,
 * chosenFile and chosenFileExists derive from folder_, fileName_, saving_ and the suffix, and all
 * of them notify through fileNameChanged.
 */
#include "Vornabel/App/Platform/FileBrowser.hpp"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace vornabel {

FileBrowser::FileBrowser(QObject* parent) : QAbstractListModel(parent) {}

int FileBrowser::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant FileBrowser::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= entries_.size()) return {};
    const Entry& entry = entries_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
        case NameRole: return entry.name;
        case IsFolderRole: return entry.isFolder;
        default: return {};
    }
}

QHash<int, QByteArray> FileBrowser::roleNames() const { return {{NameRole, "name"}, {IsFolderRole, "isFolder"}}; }

QString FileBrowser::folderName() const {
    const QDir dir(folder_);
    // The root has no directory name, so its whole path is shown, for example "/" instead of an
    // empty string.
    return dir.isRoot() ? folder_ : dir.dirName();
}

bool FileBrowser::canGoUp() const { return !folder_.isEmpty() && !QDir(folder_).isRoot(); }

void FileBrowser::setNameFilters(const QStringList& filters) {
    if (filters == nameFilters_) return;
    nameFilters_ = filters;
    emit nameFiltersChanged();
    reload();
}

void FileBrowser::setDefaultSuffix(const QString& suffix) {
    QString plain = suffix;
    while (plain.startsWith(u'.')) plain.remove(0, 1);
    if (plain == defaultSuffix_) return;
    defaultSuffix_ = plain;
    emit defaultSuffixChanged();
    emit fileNameChanged();
}

void FileBrowser::setSaving(bool saving) {
    if (saving == saving_) return;
    saving_ = saving;
    emit isSavingChanged();
    // Saving changes both the existence check in canAccept and the suffix rule, so the derived
    // properties are signalled here as well.
    emit fileNameChanged();
}

void FileBrowser::setFileName(const QString& name) {
    if (name == fileName_) return;
    fileName_ = name;
    emit fileNameChanged();
}

void FileBrowser::setCurrentRow(int row) {
    // Any out-of-range row, for example 7 in a folder of 5, is taken as no row.
    if (row < 0 || row >= entries_.size()) row = -1;
    if (row != currentRow_) {
        currentRow_ = row;
        emit currentRowChanged();
    }
    // Runs even when the row is unchanged, so the name is chosen from the row again each time.
    chooseCurrent();
}

void FileBrowser::chooseCurrent() {
    if (currentRow_ >= 0 && !entries_[currentRow_].isFolder) setFileName(entries_[currentRow_].name);
    else if (!saving_) setFileName({});
}

bool FileBrowser::isPlainName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == u"." || trimmed == u"..") return false;
    // The dots are judged after trimming, so " .. " is refused. Separators and NUL are looked for
    // in the name as given.
    return !name.contains(u'/') && !name.contains(QChar(0));
}

bool FileBrowser::canAccept() const {
    if (folder_.isEmpty() || !isPlainName(fileName_)) return false;
    if (saving_) return true;
    const QFileInfo info(QDir(folder_).filePath(fileName_));
    // Opening needs an existing regular file, while saving accepts any plain name.
    return info.exists() && info.isFile();
}

QUrl FileBrowser::chosenFile() const {
    if (!canAccept()) return {};
    QString name = fileName_.trimmed();
    // For example, "map" with suffix "json" becomes "map.json", while "map.txt" keeps its own
    // suffix. The name is trimmed first.
    if (saving_ && !defaultSuffix_.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += u'.' + defaultSuffix_;
    return QUrl::fromLocalFile(QDir(folder_).filePath(name));
}

bool FileBrowser::chosenFileExists() const {
    const QUrl url = chosenFile();
    return url.isValid() && QFileInfo::exists(url.toLocalFile());
}

void FileBrowser::start(const QUrl& file) {
    QString startFolder;
    QString name;
    if (file.isLocalFile()) {
        const QFileInfo info(file.toLocalFile());
        // A file whose folder is gone still gives its name, but the dialog starts in documents or
        // at home.
        if (info.dir().exists()) startFolder = info.absolutePath();
        name = info.fileName();
    }
    if (startFolder.isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        startFolder = QDir(documents).exists() ? documents : QDir::homePath();
    }
    setFileName(saving_ ? name : QString());
    openFolder(startFolder);
}

void FileBrowser::openFolder(const QString& path) {
    const QFileInfo info(path);
    // A missing or unreadable folder is ignored, so the current folder and rows stay as they were.
    if (!info.isDir() || !info.isReadable()) return;
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    reload();
    emit folderChanged();
    // Whether the chosen name stands for a file depends on the folder too.
    emit fileNameChanged();
}

void FileBrowser::goUp() {
    if (!canGoUp()) return;
    QDir dir(folder_);
    if (dir.cdUp()) openFolder(dir.absolutePath());
}

bool FileBrowser::activate(int row) {
    if (row < 0 || row >= entries_.size()) return false;
    const Entry entry = entries_[row];
    if (entry.isFolder) {
        openFolder(QDir(folder_).filePath(entry.name));
        return false;
    }
    setCurrentRow(row);
    return true;
}

bool FileBrowser::isFolderAt(int row) const { return row >= 0 && row < entries_.size() && entries_[row].isFolder; }

bool FileBrowser::isListKey(int key) const {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

int FileBrowser::rowAfterKey(int row, int key, int pageRows) const {
    const int last = static_cast<int>(entries_.size()) - 1;
    if (last < 0) return -1;
    // With no current row, End goes to the last row and other list keys go to row 0. Any other key
    // returns the row unchanged, for example -1.
    if (row < 0 || row > last) return key == Qt::Key_End ? last : (isListKey(key) ? 0 : row);
    // A page moves so the row at the view's far edge comes to the near one.
    const int page = std::max(1, pageRows - 1);
    switch (key) {
        case Qt::Key_Up: return std::max(0, row - 1);
        case Qt::Key_Down: return std::min(last, row + 1);
        case Qt::Key_PageUp: return std::max(0, row - page);
        case Qt::Key_PageDown: return std::min(last, row + page);
        case Qt::Key_Home: return 0;
        case Qt::Key_End: return last;
        default: return row;
    }
}

QStringList FileBrowser::filePatterns() const {
    // "JSON files (*.json)" → "*.json"; a bare pattern stands for itself.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    QStringList patterns;
    for (const QString& filter : nameFilters_) {
        const auto match = inParentheses.match(filter);
        const QString list = match.hasMatch() ? match.captured(1) : filter;
        // Patterns separated by spaces are split, so "(*.json *.txt)" gives two patterns. A filter
        // without parentheses is split the same way.
        for (const QString& pattern : list.split(u' ', Qt::SkipEmptyParts)) patterns << pattern;
    }
    return patterns;
}

void FileBrowser::reload() {
    beginResetModel();
    entries_.clear();
    // Before the rows are made again, so no row of the new ones stands as current a moment.
    const bool hadRow = std::exchange(currentRow_, -1) >= 0;
    if (!folder_.isEmpty()) {
        QDir dir(folder_);
        const auto sorting = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, sorting))
            entries_.push_back({name, true});
        const QStringList patterns = filePatterns();
        // An empty pattern list lists every file, because QDir applies no name filter when given
        // none.
        for (const QString& name : dir.entryList(patterns, QDir::Files, sorting)) entries_.push_back({name, false});
    }
    endResetModel();
    if (hadRow) emit currentRowChanged();
    // Runs after the reset, so opening clears the name while saving keeps it.
    chooseCurrent();
}

}  // namespace vornabel
