// The star map's view model over a real store: cell states, the fact review of
// a learned cell, the texts and limits of "Mark facts known", and its save.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <map>
#include <set>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Screens/StarMap/TableViewModel.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/ScreenFixture.hpp"

namespace vornabel {
namespace {

using Cell = TableViewModel::CellState;
using FactID = FactTrainer::FactID;

// Builds one introduced fact. A mastered fact gets 8 attempts, 7 correct, a streak of 4 and a
// score of 0.9. Any other fact gets 2, 1, 1 and 0.3. Both kinds keep a review interval of 600, so
// the two kinds differ only in their results.
FactTrainer::FactState tableViewModelFact(std::int64_t a, std::int64_t b, bool mastered) {
    FactTrainer::FactState s(FactID{a, b});
    s.attempts = mastered ? 8 : 2;
    s.correct = mastered ? 7 : 1;
    s.streak = mastered ? 4 : 1;
    s.masteryScore = mastered ? 0.9 : 0.3;
    s.reviewInterval = 600;
    return s;
}

// The fixture works over a real store. It saves the progress record before routing to the table,
// so the table route sits on top of the router's path when each test starts.
struct StarMapStore : test::ScreenFixture {
    StarMapStore() : ScreenFixture({.firstId = 0x7000}) {
        profile = mia(12);
        progress.id = *quorin::Uuid::parse("22222222-2222-4333-8444-555555555555");
        progress.profileId = profile.id;
        progress.missions = 2;
        // Only this save reaches the store. Later calls to add() change the in-memory progress
        // alone, so stored() sees their facts only after the model itself saves.
        progress.save(ctx());
        router.showTable(profile, progress);
    }
    StoreContext& ctx() { return store(); }
    void add(std::initializer_list<FactTrainer::FactState> facts) {
        // Facts are keyed by id, so adding the same pair twice keeps the last state given.
        for (const auto& f : facts) progress.trainerState.introducedFacts[f.id] = f;
    }
    // Every fact a, b ≤ n mastered.
    void masterThrough(std::int64_t n) {
        // Adds (n+1)² mastered facts: for n = 4, the 25 facts 0×0 through 4×4.
        for (std::int64_t a = 0; a <= n; ++a)
            for (std::int64_t b = 0; b <= n; ++b) add({tableViewModelFact(a, b, true)});
    }
    std::unique_ptr<TableViewModel> model() {
        // The model gets the fixture's profile and progress as they stand at this call. appeared()
        // follows at once because the router is only attached then, as the last test checks.
        auto vm = std::make_unique<TableViewModel>(profile, progress, context, &defaults, "en_US", clock);
        vm->appeared();
        return vm;
    }
    // Reads the record back from the store, so it shows what a save committed, not what the
    // fixture holds in memory.
    Progress stored() { return Progress::fromRecord(*ProgressRecord::fetch(profile.id, ctx())); }

    Profile profile;
    Progress progress;
};

// A cell is mastered only when both a×b and b×a are mastered records; a square needs just its own.
// When only one direction is known, its state also shows on the mirrored cell.
TEST(TableViewModel, CellStatesNeedBothWaysOfAFactAndSquaresOnlyTheirOwn) {
    StarMapStore store;
    store.add({tableViewModelFact(3, 7, true), tableViewModelFact(5, 5, true), tableViewModelFact(2, 4, true), tableViewModelFact(4, 2, false), tableViewModelFact(6, 1, true),
               tableViewModelFact(1, 6, true), tableViewModelFact(8, 8, false), tableViewModelFact(9, 2, false)});
    auto vm = store.model();
    struct Case { std::int64_t a, b; Cell state; };
    // 3×7 is mastered but 7×3 is missing, so both cells are learning. 2×4 is learning because 4×2
    // is not mastered. 2×9 is learning through its mirror, 9×2. 4×6 has no record in either
    // direction, so it is not yet.
    for (const Case& c : {Case{3, 7, Cell::learning}, Case{7, 3, Cell::learning}, Case{5, 5, Cell::mastered},
                          Case{2, 4, Cell::learning}, Case{4, 2, Cell::learning}, Case{6, 1, Cell::mastered},
                          Case{1, 6, Cell::mastered}, Case{8, 8, Cell::learning}, Case{2, 9, Cell::learning},
                          Case{4, 6, Cell::notYet}, Case{5, 6, Cell::notYet}, Case{0, 0, Cell::notYet}}) {
        SCOPED_TRACE(std::to_string(c.a) + "x" + std::to_string(c.b));
        EXPECT_EQ(vm->cellState(c.a, c.b), c.state);
    }
    EXPECT_EQ(TableViewModel::cellLabel(4, 6, Cell::notYet), QStringLiteral("4 times 6 is 24, not yet"));
    EXPECT_EQ(TableViewModel::cellLabel(3, 7, Cell::learning), QStringLiteral("3 times 7 is 21, learning"));
    EXPECT_EQ(TableViewModel::textColor(Cell::mastered), QColor(6, 40, 31));
    EXPECT_EQ(TableViewModel::textColor(Cell::learning), QColor(58, 29, 0));
    EXPECT_NEAR(TableViewModel::textColor(Cell::notYet).alphaF(), 0.38, 0.01);

    const RowListModel* cells = vm->cells();
    // Rows run a*13+b, so the 2×9 cell sits at row 35.
    ASSERT_EQ(cells->count(), 13 * 13);  // 13 rows of 13, row by row
    const auto cell = cells->get(2 * 13 + 9);  // 2 × 9: only 9 × 2 is known
    EXPECT_EQ(cell[QStringLiteral("fact")].toString(), QStringLiteral("2x9"));
    EXPECT_EQ(cell[QStringLiteral("state")].toString(), QStringLiteral("learning"));
    EXPECT_TRUE(cell[QStringLiteral("tappable")].toBool());
    // 3×7 drops out because its mirror 7×3 is not mastered.
    EXPECT_EQ(vm->masteredCells().size(), 3);  // 5×5, 6×1, 1×6
}

// Opening an unknown cell pushes nothing. A known cell opens its own record if it has one, or else
// its mirror's. closeFact() is needed between openings so the table is on top again.
TEST(TableViewModel, ALearnedCellOpensItsOwnRecordOrItsMirrorsAndAnUnknownOneNothing) {
    StarMapStore store;
    store.add({tableViewModelFact(3, 7, false), tableViewModelFact(9, 2, false)});
    auto vm = store.model();
    // 4×6 has no record either way, so the path still ends at the table.
    vm->openFact(4, 6);
    EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::table);
    vm->openFact(3, 7);
    ASSERT_EQ(store.router.path().back().kind(), AppRoute::Kind::fact);
    EXPECT_EQ(store.router.path().back().factPayload()->id, (FactID{3, 7}));
    store.router.closeFact();
    // 2×9 has no record, so the route carries 9×2's record instead.
    vm->openFact(2, 9);
    EXPECT_EQ(store.router.path().back().factPayload()->id, (FactID{9, 2}));
    EXPECT_EQ(vm->factState(2, 9)->id, (FactID{9, 2}));
    EXPECT_FALSE(vm->factState(4, 6).has_value());
    store.router.closeFact();
    // Closing the table leaves the profile chooser on top.
    vm->close();
    EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::profileChooser);
}

// The first scope covers an empty store: no complete block, so the factor and the slider's start
// are both 0.
TEST(TableViewModel, TextsAndTheChoiceStayBetweenTheStartingBlockAndTheTable) {
    {
        StarMapStore store;
        auto vm = store.model();
        EXPECT_EQ(vm->startingBlockText(), QStringLiteral("No starting block is complete yet"));
        EXPECT_EQ(vm->adjustmentFactor(), 0);
        EXPECT_EQ(vm->adjustmentFactorText(), QStringLiteral("0 x 0"));
        EXPECT_EQ(vm->adjustmentMessage(),
                  QStringLiteral("Mark facts from 0 x 0 through 0 x 0 complete. Existing progress will not be lowered."));
        EXPECT_EQ(vm->sliderFrom(), 0);
        EXPECT_FALSE(vm->isTableComplete());
    }
    StarMapStore store;
    store.masterThrough(4);
    auto vm = store.model();
    EXPECT_EQ(vm->startingBlockText(), QStringLiteral("Complete through 4 x 4"));
    EXPECT_EQ(vm->adjustmentFactor(), 4);
    // A factor below the complete block is raised back to that block (here 4) when the sheet
    // opens. A factor above 12 is clamped to 12.
    vm->setAdjustmentFactor(2);
    vm->beginAdjustment();
    EXPECT_TRUE(vm->isShowingAdjustmentSheet());
    EXPECT_EQ(vm->adjustmentFactor(), 4);
    vm->setAdjustmentFactor(50);
    vm->beginAdjustment();
    EXPECT_EQ(vm->adjustmentFactor(), 12);
    // Slider values are rounded: 6.6 gives 7 and 7.5 gives 8.
    vm->moveSlider(6.6);
    EXPECT_EQ(vm->adjustmentFactorText(), QStringLiteral("7 x 7"));
    vm->moveSlider(7.5);
    EXPECT_EQ(vm->adjustmentFactor(), 8);
    EXPECT_EQ(vm->adjustmentMessage(),
              QStringLiteral("Mark facts from 0 x 0 through 8 x 8 complete. Existing progress will not be lowered."));
    // The slider starts at the complete block, 4, so the sheet never offers to lower it.
    EXPECT_EQ(vm->sliderFrom(), 4);
}

TEST(TableViewModel, ACompleteTableSavesNothingAndSaysSo) {
    // A negative size is treated as 0. For -3 the message reads "0 x 0", and the table is filled
    // through 0×0 only.
    for (const std::int64_t size : {12, 0, -3}) {
        SCOPED_TRACE(size);
        StarMapStore store;
        store.profile.maxFactor = size;
        store.masterThrough(std::max<std::int64_t>(size, 0));
        test::LogCapture logs;
        auto vm = store.model();
        const auto m = std::max<std::int64_t>(size, 0);
        EXPECT_EQ(vm->adjustmentMessage(), QStringLiteral("All facts through %1 x %1 are already complete.").arg(m));
        EXPECT_TRUE(vm->isTableComplete());
        // Saving a complete table still reports success. It commits no facts, because the facts
        // were only ever added in memory, and it writes no adjustmentSave log line.
        EXPECT_TRUE(vm->saveAdjustment());
        EXPECT_TRUE(store.stored().trainerState.introducedFacts.empty());
        for (const auto& line : logs.lines()) EXPECT_EQ(line.text.find("adjustmentSave"), std::string::npos);
    }
}

// maxFactor 5 gives a 6×6 table of 36 facts. The block 0..1 holds 4 mastered facts. 2×2 is
// mastered with far stronger numbers than a fresh fact, and 2×3 is learning.
TEST(TableViewModel, SavingRaisesTheBlockNeverLowersAndLogsTheChange) {
    StarMapStore store;
    store.profile.maxFactor = 5;
    store.masterThrough(1);
    auto strong = tableViewModelFact(2, 2, true);
    strong.attempts = 40;
    strong.correct = 39;
    strong.streak = 30;
    strong.masteryScore = 0.99;
    strong.reviewInterval = 900000;
    store.add({strong, tableViewModelFact(2, 3, false)});
    test::LogCapture logs;
    auto vm = store.model();
    QSignalSpy progressSpy(vm.get(), &TableViewModel::progressChanged);
    vm->beginAdjustment();
    // Marks 0×0 through 3×3 known, which is 16 facts.
    vm->moveSlider(3);
    ASSERT_TRUE(vm->saveAdjustment());

    EXPECT_EQ(progressSpy.count(), 1);
    for (std::int64_t a = 0; a <= 3; ++a)
        for (std::int64_t b = 0; b <= 3; ++b) EXPECT_EQ(vm->cellState(a, b), Cell::mastered) << a << "x" << b;
    // The strong 2×2 keeps every one of its numbers, so marking a fact known never lowers a better
    // record.
    const auto& kept = vm->progress().trainerState.introducedFacts.at(FactID{2, 2});
    EXPECT_EQ(kept.attempts, 40);
    EXPECT_EQ(kept.correct, 39);
    EXPECT_EQ(kept.streak, 30);
    EXPECT_DOUBLE_EQ(kept.masteryScore, 0.99);
    EXPECT_DOUBLE_EQ(kept.reviewInterval, 900000);
    // The factor may sit above 3 after the save; it is checked only against the new block.
    EXPECT_GE(vm->adjustmentFactor(), 3);
    EXPECT_EQ(vm->startingBlockText(), QStringLiteral("Complete through 3 x 3"));
    // 16 of 36 facts mastered.
    EXPECT_NEAR(vm->progress().progress, 16.0 / 36.0, 1e-12);
    EXPECT_EQ(store.stored(), vm->progress());

    std::string line;
    for (const auto& l : logs.lines())
        if (l.text.find("TRAINER adjustmentSave") != std::string::npos) line = l.text;
    ASSERT_FALSE(line.empty());
    // Before the save there were 5 mastered facts (the 4 of the block plus 2×2) and 6 introduced
    // ones (those 5 plus 2×3).
    EXPECT_NE(line.find("TRAINER adjustmentSave profile=11111111 profileId=11111111-2222-4333-8444-555555555555 "
                        "through=3x3 maxFactor=5 mastered=5->16 introduced=6->"),
              std::string::npos)
        << line;
    // 16 of 36 rounds to 0.4444 in the log.
    EXPECT_NE(line.find("] progress=0.4444"), std::string::npos) << line;
    EXPECT_NE(line.find("activeFacts=["), std::string::npos);
}

// Makes exactly one store save fail and checks that the model rolls back fully.
TEST(TableViewModel, AFailedSaveKeepsTheMapAndLeavesNothingPending) {
    StarMapStore store;
    store.profile.maxFactor = 5;
    auto vm = store.model();
    vm->beginAdjustment();
    vm->moveSlider(4);
    const Progress before = vm->progress();
    QSignalSpy progressSpy(vm.get(), &TableViewModel::progressChanged);
    test::LogCapture logs;
    store.ctx().failSave(1);
    EXPECT_FALSE(vm->saveAdjustment());
    EXPECT_EQ(vm->progress(), before);
    EXPECT_EQ(progressSpy.count(), 0);
    // The sheet stays open with its factor, so the user can try again.
    EXPECT_EQ(vm->adjustmentFactor(), 4);
    EXPECT_TRUE(vm->isShowingAdjustmentSheet());
    EXPECT_EQ(vm->cellState(0, 0), Cell::notYet);
    bool logged = false;
    for (const auto& l : logs.lines()) logged |= l.text.find("Failed to save progress adjustment") != std::string::npos;
    EXPECT_TRUE(logged);
    // A later, unrelated save commits nothing of the failed adjustment.
    store.profile.name = "Mia B";
    store.profile.save(store.ctx());
    EXPECT_TRUE(store.stored().trainerState.introducedFacts.empty());
}

// Marking facts known changes the cells in place: every cell keeps its row, and only
// the cells whose state moved report a change, of only the roles that moved with it.
TEST(TableViewModel, SavingUpdatesOnlyTheCellsWhoseStateMoved) {
    // maxFactor 5 gives 36 cells, row a*6+b. The tester reports model-contract breaches as
    // warnings.
    StarMapStore store;
    store.profile.maxFactor = 5;
    store.add({tableViewModelFact(1, 1, true), tableViewModelFact(2, 1, false), tableViewModelFact(1, 2, true), tableViewModelFact(3, 4, false), tableViewModelFact(5, 5, true)});
    auto vm = store.model();
    RowListModel* cells = vm->cells();
    QAbstractItemModelTester tester(cells, QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto roleOf = [&](const QByteArray& name) { return cells->roleNames().key(name); };
    const auto at = [](int a, int b) { return a * 6 + b; };

    // Persistent indexes follow rows through moves, so unchanged row numbers prove no cell was
    // moved.
    std::vector<QPersistentModelIndex> kept;
    for (int row = 0; row < cells->count(); ++row) kept.emplace_back(cells->index(row));
    QSignalSpy reshaped(cells, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(cells, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(cells, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(cells, &QAbstractItemModel::modelReset);
    std::map<int, std::set<int>> changed;  // row → roles
    // Collects, for each changed row, every role any dataChanged signal named, across ranges of
    // rows.
    QObject::connect(cells, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                         for (int row = from.row(); row <= to.row(); ++row)
                             changed[row].insert(roles.begin(), roles.end());
                     });

    // A failed save changes nothing on the map.
    vm->beginAdjustment();
    vm->moveSlider(3);
    store.ctx().failSave(1);
    // The failure happens before any cell is touched, so no dataChanged is emitted.
    EXPECT_FALSE(vm->saveAdjustment());
    EXPECT_TRUE(changed.empty());

    // The slider still holds 3 after the failure, so this retry saves the same block.
    ASSERT_TRUE(vm->saveAdjustment());
    EXPECT_EQ(reshaped.count() + removed.count() + moved.count() + reset.count(), 0);
    ASSERT_EQ(cells->count(), 36);
    for (int row = 0; row < cells->count(); ++row) EXPECT_EQ(kept[row].row(), row);

    // Cells that were learning were already tappable, so only their look changes. Cells that were
    // not yet also become tappable.
    const std::set<int> stateOnly{roleOf("state"), roleOf("textColor"), roleOf("label")};
    const std::set<int> stateAndTap{roleOf("state"), roleOf("textColor"), roleOf("label"), roleOf("tappable")};
    std::map<int, std::set<int>> expected;
    for (int a = 0; a <= 3; ++a)
        for (int b = 0; b <= 3; ++b) expected[at(a, b)] = stateAndTap;
    expected.erase(at(1, 1));         // mastered already
    expected[at(2, 1)] = stateOnly;   // learning, so it opened its review already
    // 1×2 is mastered, but its mirror 2×1 was not, so the cell was learning.
    expected[at(1, 2)] = stateOnly;
    // The trainer starts the next facts beside the block: not yet becomes learning.
    for (const auto& [a, b] : {std::pair{0, 4}, {1, 4}, {2, 4}, {4, 0}, {4, 1}, {4, 2}}) expected[at(a, b)] = stateAndTap;
    EXPECT_EQ(changed, expected);

    const QVariantMap cell = cells->get(at(2, 3));
    EXPECT_EQ(cell[QStringLiteral("fact")].toString(), QStringLiteral("2x3"));
    EXPECT_EQ(cell[QStringLiteral("state")].toString(), QStringLiteral("mastered"));
    EXPECT_TRUE(cell[QStringLiteral("tappable")].toBool());
    EXPECT_EQ(cell[QStringLiteral("label")].toString(), QStringLiteral("2 times 3 is 6, mastered"));
    EXPECT_EQ(cells->get(at(3, 4))[QStringLiteral("state")].toString(), QStringLiteral("learning"));
    EXPECT_EQ(cells->get(at(4, 0))[QStringLiteral("label")].toString(), QStringLiteral("4 times 0 is 0, learning"));
    // The 16 cells of the block plus 5×5.
    EXPECT_EQ(vm->masteredCells().size(), 17);  // the 16 of the block and 5 × 5

    // Saving the same block again changes no cell.
    changed.clear();
    // Every cell already holds its new state, so a repeated save emits no change.
    ASSERT_TRUE(vm->saveAdjustment());
    EXPECT_TRUE(changed.empty());
}

// Outside compact layout, or with no measured width (0), a cell is 44×32. In compact layout at 600
// wide, the width falls as the factor grows: 44 at 10, 41 at 12, 33 at 15. At 20 it stops at 26×26
// whether the row is 600 or 200 wide.
TEST(TableViewModel, CellBoxesFitTheMeasuredRowInCompactLayoutOnly) {
    struct Case { int maxFactor; bool compact; double width; QSizeF size; };
    for (const Case& c : {Case{12, false, 600, {44, 32}}, Case{20, false, 300, {44, 32}}, Case{12, true, 0, {44, 32}},
                          Case{10, true, 600, {44, 32}}, Case{12, true, 600, {41, 32}}, Case{15, true, 600, {33, 32}},
                          Case{20, true, 600, {26, 26}}, Case{20, true, 200, {26, 26}}}) {
        SCOPED_TRACE(c.maxFactor);
        EXPECT_EQ(TableViewModel::cellSize(c.maxFactor, c.compact, c.width), c.size);
    }
    // Font size follows the cell width: 14 down to 33, 13 at 32 and 30, and 11 at 26.
    for (const auto& [w, font] : std::vector<std::pair<double, int>>{{44, 14}, {33, 14}, {32, 13}, {30, 13}, {26, 11}})
        EXPECT_EQ(TableViewModel::cellFontSize(w), font) << w;
}

// The explorer's look is already read at construction, but the router only appears after
// appeared().
TEST(TableViewModel, TheLookIsLoadedOnceAndTheTitleNamesTheExplorer) {
    StarMapStore store;
    TableViewModel vm(store.profile, store.progress, store.context, &store.defaults, "en_US", store.clock);
    EXPECT_EQ(vm.lookValue().explorer, AvatarKind::lion);
    EXPECT_FALSE(vm.hasRouter());
    vm.appeared();
    EXPECT_TRUE(vm.hasRouter());
    EXPECT_EQ(vm.titleText(), QStringLiteral("Mia\u2019s Star Map"));
    // No facts are introduced, so none of the 13×13 = 169 stars is lit.
    EXPECT_TRUE(vm.starsLine().startsWith(QStringLiteral("0 of 169 stars"))) << vm.starsLine().toStdString();
    EXPECT_FALSE(vm.isAppReview());
    // The app-review flag is read at construction, so only a model built after the default is set
    // sees it.
    store.defaults.set("isAppReview", quorin::DefaultsValue::boolean(true));
    TableViewModel review(store.profile, store.progress, store.context, &store.defaults, "en_US", store.clock);
    EXPECT_TRUE(review.isAppReview());
}

}  // namespace
}  // namespace vornabel
