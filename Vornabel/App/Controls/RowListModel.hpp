// A list for QML whose rows are maps with a fixed set of keys (the roles). A new
// set of rows is applied row by row: rows whose key stays keep their delegate and
// get only the roles that changed, the rest are removed, inserted or moved, so a
// view keeps its scroll position and its delegates' state across a store change.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vornabel {

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `keyRole` names the role that identifies a row across updates; an empty key,
    // or rows whose keys are missing or repeated, are matched by position instead.
    RowListModel(QList<QByteArray> roles, QByteArray keyRole, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(rows_.size()); }
    // The row as a map (an empty map outside the list), for QML that reads one row.
    Q_INVOKABLE [[nodiscard]] QVariantMap get(int row) const;
    // Where the row with this key stands now; -1 when no row has it.
    Q_INVOKABLE [[nodiscard]] int indexOf(const QVariant& key) const;
    [[nodiscard]] const QList<QVariantMap>& rows() const { return rows_; }

    // Applies the new rows (each a QVariantMap; keys outside the roles are ignored).
    void setRows(const QList<QVariantMap>& rows);
    void setRows(const QVariantList& rows);

signals:
    void countChanged();

private:
    [[nodiscard]] bool keysUsable(const QList<QVariantMap>& rows) const;
    void applyByPosition(const QList<QVariantMap>& rows);
    void applyByKey(const QList<QVariantMap>& rows);
    void updateRow(int at, const QVariantMap& next);

    QList<QByteArray> roles_;
    QByteArray key_;
    QList<QVariantMap> rows_;
};

}  // namespace vornabel
