// What a list model tells its views, for tests that check a change reaches them row by row.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <string>
#include <utility>

namespace vornabel::test {

// What a list model tells its views, one line per signal: "insert 0-0", "remove 2-2",
// "move 3-3 to 0", "change 1: attempts", "reset".
class ModelLog {
public:
    explicit ModelLog(QAbstractItemModel* model) {
        const auto range = [](int first, int last) { return QStringLiteral("%1-%2").arg(first).arg(last); };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &receiver_,
                         [=, this](const QModelIndex&, int first, int last) { lines_ << "insert " + range(first, last); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &receiver_,
                         [=, this](const QModelIndex&, int first, int last) { lines_ << "remove " + range(first, last); });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &receiver_,
                         [=, this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
                             lines_ << "move " + range(first, last) + " to " + QString::number(to);
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &receiver_, [this] { lines_ << "reset"; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &receiver_,
                         [=, this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                             QStringList names;
                             for (const int role : roles) names << QString::fromUtf8(model->roleNames().value(role));
                             names.sort();
                             lines_ << "change " + (from.row() == to.row() ? QString::number(from.row())
                                                                           : range(from.row(), to.row())) +
                                           ": " + names.join(',');
                         });
    }
    // The lines since the last call, joined by " | ".
    std::string take() { return std::exchange(lines_, {}).join(" | ").toStdString(); }

private:
    QObject receiver_;
    QStringList lines_;
};

}  // namespace vornabel::test
