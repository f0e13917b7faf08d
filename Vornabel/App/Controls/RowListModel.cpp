/*
 * Backs a QML list whose rows are maps keyed by role name, and turns each new set of rows into a
 * short series of model signals. setRows first cuts each row down to the roles. It then matches
 * rows by key when both the old and the new rows carry a key that is present and unique, and by
 * position otherwise. Key matching removes the rows that leave, then walks the new order, moving
 * or inserting rows. Both paths pass rows that stay through updateRow, which emits dataChanged
 * with only the roles whose values differ. countChanged fires once, after all other signals, and
 * only when the row count changed.
 */
#include "Vornabel/App/Controls/RowListModel.hpp"

#include <QHash>
#include <QSet>

namespace vornabel {

namespace {

// Role numbers follow the order of roles_: the role at index i is firstRole + i, so data and
// roleNames agree on every number.
constexpr int firstRole = Qt::UserRole + 1;

}  // namespace

RowListModel::RowListModel(QList<QByteArray> roles, QByteArray keyRole, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)), key_(std::move(keyRole)) {}

int RowListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    // Maps the role number back to its index in roles_; for example, Qt::UserRole + 3 gives index
    // 2. Numbers outside the roles give an empty QVariant.
    const int at = role - firstRole;
    if (at < 0 || at >= roles_.size()) return {};
    // A role absent from the stored map yields an invalid QVariant.
    return rows_[index.row()].value(QString::fromUtf8(roles_[at]));
}

QHash<int, QByteArray> RowListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < roles_.size(); ++i) names.insert(firstRole + i, roles_[i]);
    return names;
}

QVariantMap RowListModel::get(int row) const {
    return row >= 0 && row < rows_.size() ? rows_[row] : QVariantMap{};
}

int RowListModel::indexOf(const QVariant& key) const {
    // With no key role or an invalid key, nothing can match. Keys are compared as text, so the
    // number 7 and the string "7" find the same row, and the first match wins.
    if (key_.isEmpty() || !key.isValid()) return -1;
    const QString name = QString::fromUtf8(key_);
    const QString wanted = key.toString();
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].value(name).toString() == wanted) return i;
    return -1;
}

void RowListModel::setRows(const QVariantList& rows) {
    QList<QVariantMap> maps;
    maps.reserve(rows.size());
    // Entries that are not maps become empty maps through toMap.
    for (const auto& row : rows) maps << row.toMap();
    setRows(maps);
}

void RowListModel::setRows(const QList<QVariantMap>& given) {
    // Only the roles are kept, so a key outside them never counts as a change.
    QList<QVariantMap> rows;
    rows.reserve(given.size());
    for (const auto& row : given) {
        QVariantMap kept;
        for (const auto& role : roles_) {
            const QString name = QString::fromUtf8(role);
            // Roles missing from a row stay missing rather than being stored as invalid values.
            if (auto found = row.constFind(name); found != row.constEnd()) kept.insert(name, *found);
        }
        rows << kept;
    }
    const int before = count();
    // Both lists need usable keys, because an old list with a repeated key could not tell which of
    // its rows a new row belongs to. An empty list counts as usable.
    if (keysUsable(rows) && keysUsable(rows_)) applyByKey(rows);
    else applyByPosition(rows);
    if (count() != before) emit countChanged();
}

bool RowListModel::keysUsable(const QList<QVariantMap>& rows) const {
    if (key_.isEmpty()) return false;
    const QString name = QString::fromUtf8(key_);
    QSet<QString> seen;
    for (const auto& row : rows) {
        const QVariant key = row.value(name);
        // A missing key, or a key whose text repeats, sends the whole update down the positional
        // path.
        if (!key.isValid()) return false;
        const QString text = key.toString();
        if (seen.contains(text)) return false;
        seen.insert(text);
    }
    return true;
}

void RowListModel::applyByPosition(const QList<QVariantMap>& rows) {
    // Rows present in both lists are compared in place. For 5 old rows and 3 new ones, rows 0 to 2
    // are updated and rows 3 to 4 go in a single removal.
    const int shared = static_cast<int>(std::min(rows.size(), rows_.size()));
    for (int i = 0; i < shared; ++i) updateRow(i, rows[i]);
    if (rows.size() > rows_.size()) {
        beginInsertRows({}, shared, static_cast<int>(rows.size()) - 1);
        for (auto i = shared; i < rows.size(); ++i) rows_ << rows[i];
        endInsertRows();
    } else if (rows.size() < rows_.size()) {
        beginRemoveRows({}, shared, static_cast<int>(rows_.size()) - 1);
        rows_.resize(shared);
        endRemoveRows();
    }
}

void RowListModel::applyByKey(const QList<QVariantMap>& rows) {
    const QString name = QString::fromUtf8(key_);
    QSet<QString> wanted;
    for (const auto& row : rows) wanted.insert(row.value(name).toString());

    // Rows that leave go first, a run at a time from the end.
    for (int last = static_cast<int>(rows_.size()) - 1; last >= 0;) {
        if (wanted.contains(rows_[last].value(name).toString())) {
            --last;
            continue;
        }
        // Extends the run upward while the rows above are also leaving, so leaving rows 2, 3 and 4
        // become one removal of 2 to 4. Working from the end keeps the lower indices valid.
        int first = last;
        while (first > 0 && !wanted.contains(rows_[first - 1].value(name).toString())) --first;
        beginRemoveRows({}, first, last);
        rows_.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // What stays is in its old order; each position takes its row by moving or inserting it.
    for (int i = 0; i < rows.size(); ++i) {
        const QString key = rows[i].value(name).toString();
        // The row already at i has the right key, so only its roles are compared.
        if (i < rows_.size() && rows_[i].value(name).toString() == key) {
            updateRow(i, rows[i]);
            continue;
        }
        int from = -1;
        // The search starts after i because rows before i are already placed and the leaving rows
        // are gone. A key not found further down is therefore new.
        for (int j = i + 1; j < rows_.size(); ++j) {
            if (rows_[j].value(name).toString() == key) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            // The row always moves up from a later index, so i is the destination as given.
            beginMoveRows({}, from, from, {}, i);
            rows_.move(from, i);
            endMoveRows();
            // A moved row may also carry new values, which are reported after the move.
            updateRow(i, rows[i]);
        } else {
            beginInsertRows({}, i, i);
            rows_.insert(i, rows[i]);
            endInsertRows();
        }
    }
}

void RowListModel::updateRow(int at, const QVariantMap& next) {
    QList<int> changed;
    for (int i = 0; i < roles_.size(); ++i) {
        const QString name = QString::fromUtf8(roles_[i]);
        // Compares through value, so a role present on one side and missing on the other counts as
        // changed.
        if (rows_[at].value(name) != next.value(name)) changed << firstRole + i;
    }
    if (changed.isEmpty()) return;
    // The whole map is replaced, but only the differing roles are announced to views.
    rows_[at] = next;
    const QModelIndex index = this->index(at);
    emit dataChanged(index, index, changed);
}

}  // namespace vornabel
