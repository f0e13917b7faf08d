// What the game's file dialog shows and decides: one folder's entries (folders
// first, hidden ones left out, files kept to the name filters), the way up and
// into folders, the row the keys or a click stand on, and the file chosen there or
// named by a typed name. The dialog only lays it out.
#pragma once

#include <QAbstractListModel>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class FileBrowser : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix WRITE setDefaultSuffix NOTIFY defaultSuffixChanged)
    Q_PROPERTY(bool isSaving READ isSaving WRITE setSaving NOTIFY isSavingChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY currentRowChanged)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY fileNameChanged)
    Q_PROPERTY(bool chosenFileExists READ chosenFileExists NOTIFY fileNameChanged)
    Q_PROPERTY(QUrl chosenFile READ chosenFile NOTIFY fileNameChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, IsFolderRole };

    explicit FileBrowser(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString folder() const { return folder_; }
    [[nodiscard]] QString folderName() const;
    [[nodiscard]] bool canGoUp() const;
    [[nodiscard]] QStringList nameFilters() const { return nameFilters_; }
    void setNameFilters(const QStringList& filters);
    [[nodiscard]] QString defaultSuffix() const { return defaultSuffix_; }
    void setDefaultSuffix(const QString& suffix);
    [[nodiscard]] bool isSaving() const { return saving_; }
    void setSaving(bool saving);
    [[nodiscard]] QString fileName() const { return fileName_; }
    void setFileName(const QString& name);
    // The row the keys or a click stand on, -1 for none; a row that is not there is none.
    // A file there is the chosen one. Opening, nothing else is: a folder's row, or none,
    // chooses no file. Saving, the name typed to save under stays.
    [[nodiscard]] int currentRow() const { return currentRow_; }
    void setCurrentRow(int row);

    // A name that stays in the shown folder: no folder separators, not "." or "..".
    [[nodiscard]] static bool isPlainName(const QString& name);
    [[nodiscard]] bool canAccept() const;
    // The file the dialog would hand over now: the folder and the typed name, with the
    // default suffix added when the name has none. Empty when nothing can be accepted.
    [[nodiscard]] QUrl chosenFile() const;
    [[nodiscard]] bool chosenFileExists() const;

    // Starts where a file is (its folder and name), else in the documents folder, else at home.
    Q_INVOKABLE void start(const QUrl& file);
    // Another folder starts with no current row, so opening it chooses no file (a name
    // typed to save under stays).
    Q_INVOKABLE void openFolder(const QString& path);
    Q_INVOKABLE void goUp();
    // A row opened: a folder opens (false), a file's row becomes the current one, its
    // name the chosen one (true).
    Q_INVOKABLE bool activate(int row);
    [[nodiscard]] Q_INVOKABLE bool isFolderAt(int row) const;
    // The row a list key moves the current row to, with `pageRows` rows in view: Up and
    // Down by one, Page Up and Page Down by a page, Home and End to the ends, never past
    // them. From no current row (-1) the first key lands on the first row, End on the
    // last. -1 when the folder is empty; other keys leave the row as it is.
    [[nodiscard]] Q_INVOKABLE int rowAfterKey(int row, int key, int pageRows) const;
    // Whether the key is one of those: the list takes it even where the row cannot move.
    [[nodiscard]] Q_INVOKABLE bool isListKey(int key) const;

signals:
    void folderChanged();
    void nameFiltersChanged();
    void defaultSuffixChanged();
    void isSavingChanged();
    void fileNameChanged();
    void currentRowChanged();

private:
    struct Entry {
        QString name;
        bool isFolder = false;
    };
    // Reads the folder again; its rows are new, so none is current.
    void reload();
    // The file at the current row is the chosen one; opening, nothing else is.
    void chooseCurrent();
    [[nodiscard]] QStringList filePatterns() const;

    QString folder_;
    QVector<Entry> entries_;
    QStringList nameFilters_;
    QString defaultSuffix_;
    bool saving_ = false;
    QString fileName_;
    int currentRow_ = -1;
};

}  // namespace vornabel
