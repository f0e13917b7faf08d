/*
 * Tests a list model that takes whole lists of rows and passes each change to views as row
 * insertions, removals and data changes, never as a reset. The helpers turn "key:value" text into
 * rows and read the model back as the same text, so each case compares plain strings. The first
 * test takes persistent indexes before a change and checks that each one that stays valid still
 * points at its own key afterwards. The second test covers role names, lookups by key and count
 * notifications. A QAbstractItemModelTester watches the model through every step of both tests.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "Vornabel/App/Controls/RowListModel.hpp"

using namespace vornabel;

namespace {

// Rows "key:value" separated by blanks, e.g. "a:1 b:2".
QList<QVariantMap> rowsFrom(const QString& text) {
    QList<QVariantMap> rows;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const auto parts = item.split(u':');
        // The "ignored" key lies outside the model's roles and must be dropped; an item with no
        // colon, such as "a", gets value 0, because the missing part is empty and toInt of it
        // gives 0.
        rows << QVariantMap{{"id", parts[0]}, {"value", parts.value(1).toInt()}, {"ignored", item}};
    }
    return rows;
}

QString textOf(const RowListModel& model) {
    QStringList items;
    // Rows are read in the model's order, so a move shows up in the text just as an insert or a
    // change does.
    for (const auto& row : model.rows()) items << row["id"].toString() + ":" + row["value"].toString();
    return items.join(u' ');
}

}  // namespace

// Every change reaches views as the smallest set of row signals, the model stays
// consistent for the model tester at each step, and a row that stays keeps its index
// (its delegate) wherever it moves.
TEST(RowListModel, AppliesANewListRowByRow) {
    struct Case {
        const char* before;
        const char* after;
        int inserted;
        int removed;
        int changedRows;
    };
    // Worked case: "a:1 b:2 c:3 d:4" to "d:4 x:9 b:7" removes a and c (2 rows), inserts x (1), and
    // changes b from 2 to 7 (1 dataChanged); d only moves, so it counts as neither an insert nor a
    // removal.
    const Case cases[] = {
        {"a:1 b:2 c:3", "a:1 b:5 c:3", 0, 0, 1},
        {"a:1 b:2", "a:1 b:2 c:3", 1, 0, 0},
        {"a:1 b:2 c:3", "a:1 c:3", 0, 1, 0},
        {"a:1 b:2 c:3", "c:3 a:1 b:2", 0, 0, 0},
        {"a:1 b:2 c:3 d:4", "d:4 x:9 b:7", 1, 2, 1},
        {"", "a:1 b:2", 2, 0, 0},
        {"a:1 b:2", "", 0, 2, 0},
        {"a:1 b:2 c:3", "a:1 b:2 c:3", 0, 0, 0},
        // Repeated keys cannot name rows: matched by position.
        {"a:1 a:2", "a:1 b:2 c:3", 1, 0, 1},
        {"a:1 b:2 c:3", "a:1 a:1", 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        RowListModel model({"id", "value"}, "id");
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setRows(rowsFrom(c.before));

        // Keys are taken before the change. A row that stays must carry its persistent index with
        // it, while a removed row's index turns invalid, which is why the check below skips those.
        std::map<QString, QPersistentModelIndex> kept;
        for (int i = 0; i < model.count(); ++i) kept[model.rows()[i]["id"].toString()] = model.index(i);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // A single rowsInserted or rowsRemoved signal can cover a range, so the rows are summed
        // from first and last rather than counted by signal.
        int insertedRows = 0;
        int removedRows = 0;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex&, int first, int last) { insertedRows += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex&, int first, int last) { removedRows += last - first + 1; });

        model.setRows(rowsFrom(c.after));

        EXPECT_EQ(textOf(model), QString::fromLatin1(c.after).simplified());
        EXPECT_EQ(insertedRows, c.inserted);
        EXPECT_EQ(removedRows, c.removed);
        EXPECT_EQ(changed.count(), c.changedRows);
        // A reset would throw away every persistent index and delegate, so it must never stand in
        // for row signals.
        EXPECT_EQ(reset.count(), 0);
        // A map by id folds repeated keys into one entry, so the place check means nothing in the
        // two repeated-key cases.
        if (QString(c.before).contains("a:1 a:2") || QString(c.after).contains("a:1 a:1")) continue;
        for (const auto& [key, index] : kept) {
            if (!index.isValid()) continue;
            EXPECT_EQ(model.rows()[index.row()]["id"].toString(), key) << "a kept row lost its place";
        }
    }
}

TEST(RowListModel, ReadsRolesAndRowsAndCountsForQml) {
    RowListModel model({"id", "value"}, "id");
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy counted(&model, &RowListModel::countChanged);
    // Going from 0 rows to 2 must raise countChanged exactly once; the "extra" key is not a role
    // and is not kept.
    model.setRows(QVariantList{QVariantMap{{"id", "a"}, {"value", 1}, {"extra", "x"}}, QVariantMap{{"id", "b"}}});

    EXPECT_EQ(counted.count(), 1);
    const auto names = model.roleNames();
    ASSERT_EQ(names.size(), 2);
    const int valueRole = names.key("value");
    EXPECT_EQ(model.data(model.index(0), valueRole).toInt(), 1);
    EXPECT_FALSE(model.data(model.index(1), valueRole).isValid()) << "a role the row lacks is empty";
    EXPECT_FALSE(model.get(0).contains("extra")) << "keys outside the roles are not kept";
    EXPECT_TRUE(model.get(5).isEmpty());
    EXPECT_EQ(model.indexOf("b"), 1);
    EXPECT_EQ(model.indexOf("z"), -1);
    EXPECT_EQ(model.indexOf(QVariant()), -1);

    // The same rows again change nothing, the count included.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Only the non-role "extra" value differs, so the rows count as equal and no signal may fire.
    model.setRows(QVariantList{QVariantMap{{"id", "a"}, {"value", 1}, {"extra", "y"}}, QVariantMap{{"id", "b"}}});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(counted.count(), 1);
}
