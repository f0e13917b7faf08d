// Progress records: the upsert paths and the merge of an explorer's duplicates.
#include <gtest/gtest.h>

#include "StoreFixture.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"

namespace vornabel::test {
namespace {

using ProgressRecords = StoreTest;
using ProgressRecordsState = FactTrainer::State;

// The same id as kP1 in the profile tests.
const quorin::Uuid kProgressRecordsExplorer = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");

// Builds a state with one introduced fact (a, b), given attempts and lastSeen 50. The average
// answer time is 2 + samples, or 0 with no samples; for example, samples 40 gives 42. This lets a
// test tell which state's timing a merge kept.
ProgressRecordsState progressRecordsStateWith(std::int64_t a, std::int64_t b, std::int64_t attempts, std::int64_t samples = 0) {
    ProgressRecordsState s = ProgressRecordsState::empty();
    FactTrainer::FactState f(FactTrainer::FactID{a, b});
    f.attempts = attempts;
    f.lastSeen = 50;
    s.introducedFacts.emplace(f.id, f);
    s.answerTimeSamples = samples;
    s.averageAnswerTime = samples ? 2.0 + static_cast<double>(samples) : 0;
    return s;
}

// Inserts a record directly, as synchronisation would.
void insertRecord(StoreContext& ctx, const char* id, const quorin::Uuid& profile, std::int64_t problems,
                  double duration, std::int64_t missions, double progress, const std::string& data,
                  double accuracy = 0) {
    // Writes a row directly, so one explorer can have several records. willChange and save run for
    // each call, so every row is committed on its own and shows up in committedRows.
    Query q = ctx.query(
        "INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // trainerData is bound as raw bytes, so a test can store bytes that do not decode as a state.
    q.bind(1, *quorin::Uuid::parse(id)).bind(2, profile).bind(3, progress).bindData(4, data).bind(5, problems);
    q.bind(6, duration).bind(7, missions).bind(8, accuracy);
    ctx.willChange(RecordKind::progress);
    q.run();
    ctx.save();
}

// A fixed progress value for the explorer, with one fact (2, 3) at 4 attempts. Only id and
// problems vary between tests.
Progress value(const char* id, std::int64_t problems) {
    return Progress{*quorin::Uuid::parse(id), kProgressRecordsExplorer, 0.3, progressRecordsStateWith(2, 3, 4), problems, 100, 3, 0.75};
}

// With nothing stored, fetch returns no value and save inserts a record that converts back to an
// equal Progress.
TEST_F(ProgressRecords, EmptyStoreInsertsOnSaveAndDeleteAllStillSaves) {
    EXPECT_FALSE(ProgressRecord::fetch(kProgressRecordsExplorer, ctx()).has_value());
    const Progress p = value("00000000-0000-4000-8000-0000000000B1", 10);
    p.save(ctx());
    const auto r = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(Progress::fromRecord(*r), p);

    const auto saves = ctx().saveCount();
    // deleteAll counts a save even for an explorer with no records.
    ProgressRecord::deleteAll(*quorin::Uuid::parse("00000000-0000-4000-8000-0000000000FF"), ctx());
    EXPECT_EQ(ctx().saveCount(), saves + 1);
    ProgressRecord::deleteAll(kProgressRecordsExplorer, ctx());
    EXPECT_FALSE(ProgressRecord::fetch(kProgressRecordsExplorer, ctx()).has_value());
}

// An empty trainerData does not parse as JSON, so the conversion throws.
TEST_F(ProgressRecords, RecordWithEmptyTrainerDataCannotBeConverted) {
    const ProgressRecord fresh;
    EXPECT_THROW((void)Progress::fromRecord(fresh), quorin::json::JsonError);
}

// The second value has its own id B2, but saving it updates the explorer's existing record. The id
// stays B1, problems becomes 20, and the table keeps one row.
TEST_F(ProgressRecords, SaveThroughTheExplorerKeepsTheRecordsOwnId) {
    value("00000000-0000-4000-8000-0000000000B1", 10).save(ctx());
    const Progress other = value("00000000-0000-4000-8000-0000000000B2", 20);
    other.save(ctx());
    const auto r = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());
    EXPECT_EQ(r->id.uuidString(), "00000000-0000-4000-8000-0000000000B1");
    EXPECT_EQ(r->problems, 20);
    EXPECT_EQ(committedRows("ProgressRecord"), 1);
}

// B1 first belongs to another explorer. Saving a value with id B1 matches by id and moves that
// record to kProgressRecordsExplorer, so `elsewhere` has none left.
TEST_F(ProgressRecords, SaveByIdMovesARecordAndLeavesDuplicatesForTheNextFetch) {
    const auto elsewhere = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A9");
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B1", elsewhere, 1, 1, 1, 0.1, ProgressRecordsState::empty().encoded());
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B2", kProgressRecordsExplorer, 1, 1, 1, 0.1, ProgressRecordsState::empty().encoded());
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B3", kProgressRecordsExplorer, 2, 1, 1, 0.1, ProgressRecordsState::empty().encoded());
    value("00000000-0000-4000-8000-0000000000B1", 10).save(ctx());  // matches the other explorer's record by id
    EXPECT_EQ(committedRows("ProgressRecord"), 3);              // no merge on the id path
    EXPECT_FALSE(ProgressRecord::fetch(elsewhere, ctx()).has_value());
    // The first fetch sees three records and merges them. B1 is kept with its 10 problems, which
    // is more than the other records' 1 and 2.
    const auto kept = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());  // now three of them: merged
    EXPECT_EQ(kept->problems, 10);
    EXPECT_EQ(committedRows("ProgressRecord"), 1);
}

// B2 has more problems (12 against 10), so it is kept. Duration, missions and progress come out as
// the larger of the two values here (500, 7, 0.9), but accuracy stays B2's 0.5.
TEST_F(ProgressRecords, MergeKeepsTheRecordWithMoreProblemsAndItsAccuracy) {
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B1", kProgressRecordsExplorer, 10, 500, 7, 0.9, progressRecordsStateWith(1, 1, 9, 40).encoded(),
                 0.95);
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B2", kProgressRecordsExplorer, 12, 300, 5, 0.4, progressRecordsStateWith(2, 2, 3, 10).encoded(),
                 0.5);
    const auto kept = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->id.uuidString(), "00000000-0000-4000-8000-0000000000B2");
    EXPECT_EQ(kept->problems, 12);
    EXPECT_EQ(kept->duration, 500);
    EXPECT_EQ(kept->missions, 7);
    EXPECT_EQ(kept->progress, 0.9);
    EXPECT_EQ(kept->accuracy, 0.5);  // the kept record's own, even though the other's is higher

    // The merged state holds both facts, (1, 1) and (2, 2). It takes its answer-time samples from
    // the state with more of them (40 against 10).
    const Progress merged = Progress::fromRecord(*ProgressRecord::fetch(kProgressRecordsExplorer, ctx()));
    EXPECT_EQ(merged.trainerState.introducedFacts.size(), 2u);
    EXPECT_EQ(merged.trainerState.answerTimeSamples, 40);  // the other had more samples
    EXPECT_EQ(committedRows("ProgressRecord"), 1);
}

TEST_F(ProgressRecords, EqualProblemsKeepTheSmallerIdText) {
    // A digit sorts before a letter.
    insertRecord(ctx(), "A0000000-0000-4000-8000-000000000001", kProgressRecordsExplorer, 5, 1, 1, 0, ProgressRecordsState::empty().encoded());
    insertRecord(ctx(), "90000000-0000-4000-8000-000000000001", kProgressRecordsExplorer, 5, 1, 1, 0, ProgressRecordsState::empty().encoded());
    // Problems tie at 5, so the kept record is the one whose id text sorts smaller.
    EXPECT_EQ(ProgressRecord::fetch(kProgressRecordsExplorer, ctx())->id.uuidString(), "90000000-0000-4000-8000-000000000001");
}

// All three records tie on problems, so B1 is kept. The merge commits with a single save and logs
// one line.
TEST_F(ProgressRecords, ThreeDuplicatesLogOnceAndSaveOnce) {
    for (const char* id : {"00000000-0000-4000-8000-0000000000B1", "00000000-0000-4000-8000-0000000000B2",
                           "00000000-0000-4000-8000-0000000000B3"})
        insertRecord(ctx(), id, kProgressRecordsExplorer, 3, 1, 1, 0, ProgressRecordsState::empty().encoded());
    const auto saves = ctx().saveCount();
    const auto kept = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());
    EXPECT_EQ(ctx().saveCount(), saves + 1);
    EXPECT_EQ(committedRows("ProgressRecord"), 1);
    const auto lines = linesContaining("Merging 3 progress records for profile 00000000-0000-4000-8000-0000000000A1 into "
                                       "00000000-0000-4000-8000-0000000000B1");
    ASSERT_EQ(lines.size(), 1u);
    // The merge line starts with the source file tag and names the merge operation.
    EXPECT_EQ(lines[0].rfind("[VLRecords+Progress.cpp:", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("] mergeDuplicates(_:in:) \u2192 Merging"), std::string::npos) << lines[0];
}

// B1 is kept for its 20 problems, but its bytes do not decode. The merged state is built as if B1
// held an empty state: it gains B2's fact (4, 5) but has version 1, not B2's 7.
TEST_F(ProgressRecords, UndecodableKeptStateTakesTheOthersFactsOverAnEmptyState) {
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B1", kProgressRecordsExplorer, 20, 1, 1, 0, "garbage");
    ProgressRecordsState other = progressRecordsStateWith(4, 5, 2);
    other.version = 7;
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B2", kProgressRecordsExplorer, 10, 1, 1, 0, other.encoded());
    const auto kept = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());
    const ProgressRecordsState merged = ProgressRecordsState::decode(kept->trainerData);
    EXPECT_EQ(merged.version, 1);
    EXPECT_EQ(merged.introducedFacts.size(), 1u);
    EXPECT_TRUE(merged.introducedFacts.contains(FactTrainer::FactID{4, 5}));
}

TEST_F(ProgressRecords, FailedMergeSaveLeavesEveryDuplicateInPlace) {
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B1", kProgressRecordsExplorer, 10, 1, 1, 0, progressRecordsStateWith(1, 1, 9).encoded());
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B2", kProgressRecordsExplorer, 12, 1, 1, 0, progressRecordsStateWith(2, 2, 3).encoded());
    // The merge's own save fails, so fetch throws. Rollback leaves nothing pending, and both
    // committed rows stay.
    ctx().failSave(1);
    EXPECT_THROW((void)ProgressRecord::fetch(kProgressRecordsExplorer, ctx()), StoreError);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(committedRows("ProgressRecord"), 2);
}

// Saving for the explorer runs the merge's save and then the update's save, which is two saves.
// The update then writes problems 30 onto the kept record B2 and ignores the value's own id BF.
TEST_F(ProgressRecords, SaveThroughTheExplorerMergesFirstThenUpdates) {
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B1", kProgressRecordsExplorer, 10, 1, 1, 0, ProgressRecordsState::empty().encoded());
    insertRecord(ctx(), "00000000-0000-4000-8000-0000000000B2", kProgressRecordsExplorer, 12, 1, 1, 0, ProgressRecordsState::empty().encoded());
    const auto saves = ctx().saveCount();
    value("00000000-0000-4000-8000-0000000000BF", 30).save(ctx());
    EXPECT_EQ(ctx().saveCount(), saves + 2);
    const auto r = ProgressRecord::fetch(kProgressRecordsExplorer, ctx());
    EXPECT_EQ(r->id.uuidString(), "00000000-0000-4000-8000-0000000000B2");
    EXPECT_EQ(r->problems, 30);
    EXPECT_EQ(committedRows("ProgressRecord"), 1);
}

// An infinite average cannot be encoded, so save throws before the progress change to 0.9 is
// applied. The stored record still converts back to the original p.
TEST_F(ProgressRecords, UnencodableStateFailsBeforeTouchingTheRecord) {
    const Progress p = value("00000000-0000-4000-8000-0000000000B1", 10);
    p.save(ctx());
    Progress broken = p;
    broken.progress = 0.9;
    broken.trainerState.averageAnswerTime = std::numeric_limits<double>::infinity();
    EXPECT_THROW(broken.save(ctx()), quorin::json::JsonEncodeError);
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(Progress::fromRecord(*ProgressRecord::fetch(kProgressRecordsExplorer, ctx())), p);
}

}  // namespace
}  // namespace vornabel::test
