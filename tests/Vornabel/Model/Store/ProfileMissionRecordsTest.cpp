// Profile and mission records: upserts, duplicates, defaults, ordering, deletes.
#include <gtest/gtest.h>

#include "StoreFixture.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"

namespace vornabel::test {
namespace {

using ProfileRecords = StoreTest;
using MissionRecords = StoreTest;

// kP1 and kP2 differ only in their last byte. The tests use them as two explorers, and
// `AbsentOptionalFieldsReadAsZero` also uses kP2 as a mission id.
const quorin::Uuid kP1 = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A1");
const quorin::Uuid kP2 = *quorin::Uuid::parse("00000000-0000-4000-8000-0000000000A2");

// Each field gets a value that differs from what an empty record reads back. For example, setSize
// 20 is not the default 30 and maxFactor 12 is not 5, so a field lost in a round trip through the
// store makes an equality check fail.
Profile profileMissionRecordsExplorer(const quorin::Uuid& id, std::string name) {
    Profile p;
    p.id = id;
    p.name = std::move(name);
    p.avatarSymbolName = "tiger";
    p.setSize = 20;
    p.maxFactor = 12;
    p.progress = 0.5;
    // An empty but present trainer state gives save something to encode.
    // `SavingWithoutTrainerStateRemovesStoredData` depends on it to get stored trainer data in the
    // first place.
    p.trainerState = FactTrainer::State::empty();
    return p;
}

// Captures every line (debug included) through the logger's sink.
struct ProfileMissionRecordsLogCapture {
    // The sink is installed here, so only lines logged while this object lives are kept. The tests
    // create it after their setup saves and deletes so that those lines are not counted.
    ProfileMissionRecordsLogCapture() {
        quorin::QuorinLogger::setSink([this](quorin::QuorinLogger::Level level, const std::string&, const std::string& line) {
            lines.emplace_back(level, line);
        });
    }
    // Clears the sink with an empty function so the logger stops calling a lambda that holds this
    // destroyed object.
    ~ProfileMissionRecordsLogCapture() { quorin::QuorinLogger::setSink({}); }
    bool has(quorin::QuorinLogger::Level level, const std::string& text) const {
        for (const auto& [l, line] : lines)
            if (l == level && line.find(text) != std::string::npos) return true;
        return false;
    }
    // Ignores the level and counts lines, not occurrences: a line that holds the text twice still
    // adds one.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& [l, line] : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::pair<quorin::QuorinLogger::Level, std::string>> lines;
};

// The second save has to find the stored record by id and change it rather than add a row. A
// single record equal to the edited profile shows that name and setSize were both written.
TEST_F(ProfileRecords, SaveInsertsOnceThenUpdatesInPlace) {
    Profile p = profileMissionRecordsExplorer(kP1, "Ada");
    p.save(ctx());
    p.name = "Ada Lovelace";
    p.setSize = 40;
    p.save(ctx());
    const auto all = ProfileRecord::fetchAll(ctx());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].profile(), p);
    EXPECT_EQ(Profile::fromRecord(all[0]), p);
}

// Clearing the optional state and saving again must clear the stored column as well, not keep the
// bytes from the earlier save.
TEST_F(ProfileRecords, SavingWithoutTrainerStateRemovesStoredData) {
    Profile p = profileMissionRecordsExplorer(kP1, "Ada");
    p.save(ctx());
    ASSERT_TRUE(ProfileRecord::fetch(kP1, ctx())->trainerData.has_value());
    p.trainerState.reset();
    p.save(ctx());
    EXPECT_FALSE(ProfileRecord::fetch(kP1, ctx())->trainerData.has_value());
}

// NaN cannot be written as JSON, so encoding throws. The checks after it show that encoding
// happens before the record is touched: the renamed field is neither pending nor stored, and the
// old bytes stay.
TEST_F(ProfileRecords, UnencodableTrainerStateFailsInsteadOfWipingTheStoredOne) {
    Profile p = profileMissionRecordsExplorer(kP1, "Ada");
    p.save(ctx());
    const auto stored = ProfileRecord::fetch(kP1, ctx())->trainerData;
    p.trainerState->averageAnswerTime = std::numeric_limits<double>::quiet_NaN();
    p.name = "Changed";
    EXPECT_THROW(p.save(ctx()), quorin::json::JsonEncodeError);
    EXPECT_FALSE(ctx().hasChanges());
    const auto after = ProfileRecord::fetch(kP1, ctx());
    EXPECT_EQ(after->trainerData, stored);
    EXPECT_EQ(after->name, "Ada");
}

// A new record holds setSize 30 and empty maxFactor, progress and trainerData. The conversion to a
// profile still yields maxFactor 5 and progress 0, so the conversion's defaults and the record's
// defaults differ.
TEST_F(ProfileRecords, RecordsWithoutValuesReadDeclaredDefaults) {
    const ProfileRecord fresh;
    EXPECT_EQ(fresh.setSize, 30);
    EXPECT_FALSE(fresh.maxFactor || fresh.progress || fresh.trainerData);

    // Raw SQL bypasses the record code. kP1 gets only an id, and kP2 gets explicit NULLs plus
    // bytes that do not decode as a trainer state.
    raw("INSERT INTO ProfileRecord (id) VALUES (" + blobLiteral(kP1) + ");"
        "INSERT INTO ProfileRecord (id, name, setSize, trainerData) VALUES (" + blobLiteral(kP2) +
        ", NULL, NULL, X'6E6F7420737461746521')");
    const auto a = ProfileRecord::fetch(kP1, ctx())->profile();
    EXPECT_EQ(a.name, "");
    EXPECT_EQ(a.setSize, 30);
    EXPECT_EQ(a.maxFactor, 5);
    EXPECT_EQ(a.progress, 0.0);
    EXPECT_FALSE(a.trainerState.has_value());
    const auto b = ProfileRecord::fetch(kP2, ctx());
    EXPECT_EQ(b->setSize, 30);          // NULL in a defaulted field
    EXPECT_FALSE(b->profile().trainerState.has_value());  // bytes that are no state
}

// Names are saved out of order. The expected list is case-insensitive and compares digit runs by
// value, so "explorer 1" < "Explorer 2" < "explorer 10", where a plain byte comparison would put
// "Explorer 2" first.
TEST_F(ProfileRecords, ListSortsNamesLikeAFileBrowser) {
    const char* names[] = {"explorer 10", "Explorer 2", "bea", "Ada", "explorer 1"};
    std::uint64_t n = 1;
    // n++ gives each saved profile its own id, with the last byte counting 1 through 5.
    for (const char* name : names) profileMissionRecordsExplorer(quorin::Uuid(quorin::Uuid::Bytes{0, 0, 0, 0, 0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0,
                                                                           static_cast<std::uint8_t>(n++)}),
                                            name)
                                       .save(ctx());
    std::vector<std::string> sorted;
    for (const auto& r : ProfileRecord::fetchAll(ctx())) sorted.push_back(r.name);
    EXPECT_EQ(sorted, (std::vector<std::string>{"Ada", "bea", "explorer 1", "Explorer 2", "explorer 10"}));
    // 2 sorts before 10 even though the case differs, and the next line shows that case alone
    // compares equal.
    EXPECT_LT(localizedStandardCompare("name2", "NAME10"), 0);
    EXPECT_EQ(localizedStandardCompare("abc", "ABC"), 0);
}

TEST_F(ProfileRecords, DuplicatesOfOneIdSaveTheFirstAndDeleteOneAtATime) {
    // Two raw rows share kP1, which the record code's own save would not produce.
    raw("INSERT INTO ProfileRecord (id, name) VALUES (" + blobLiteral(kP1) + ", 'Zed');"
        "INSERT INTO ProfileRecord (id, name) VALUES (" + blobLiteral(kP1) + ", 'Amy')");
    // Lookup: the duplicate whose name sorts first.
    EXPECT_EQ(ProfileRecord::fetch(kP1, ctx())->name, "Amy");
    // Save: the first record the store returns.
    profileMissionRecordsExplorer(kP1, "Saved").save(ctx());
    std::vector<std::string> names;
    for (const auto& r : ProfileRecord::fetchAll(ctx())) names.push_back(r.name);
    // The result shows that save overwrote "Zed", the row inserted first, while "Amy" stayed.
    // fetchAll then lists the names in sorted order.
    EXPECT_EQ(names, (std::vector<std::string>{"Amy", "Saved"}));

    ProfileMissionRecordsLogCapture capture;
    // Each remove deletes one matching row, so two calls are needed to empty the table, and each
    // call logs "Deleted!" once.
    profileMissionRecordsExplorer(kP1, "x").remove(ctx());
    EXPECT_EQ(ProfileRecord::fetchAll(ctx()).size(), 1u);
    profileMissionRecordsExplorer(kP1, "x").remove(ctx());
    EXPECT_TRUE(ProfileRecord::fetchAll(ctx()).empty());
    EXPECT_EQ(capture.count("Deleted!"), 2);
}

// Removing an id that was never stored throws nothing and saves nothing: the save count is
// unchanged and no observer runs. Only the warning and the debug line are logged.
TEST_F(ProfileRecords, DeletingAMissingRecordOnlyWarns) {
    ProfileMissionRecordsLogCapture capture;
    int commits = 0;
    ctx().addObserver([&](const ChangeSet&) { ++commits; });
    const auto saves = ctx().saveCount();
    EXPECT_NO_THROW(profileMissionRecordsExplorer(kP1, "Ghost").remove(ctx()));
    EXPECT_TRUE(capture.has(quorin::QuorinLogger::Level::warning, "Could not find record."));
    // The explorer is named by the start of its id, never by the name a family typed.
    EXPECT_TRUE(capture.has(quorin::QuorinLogger::Level::debug, "] delete(in:) \u2192 profile.id = 00000000"));
    EXPECT_EQ(capture.count("Ghost"), 0);
    EXPECT_EQ(ctx().saveCount(), saves);
    EXPECT_EQ(commits, 0);
}

// failFetch(1) makes the next fetch throw. The id's debug line still appears, so remove logs it
// before its lookup.
TEST_F(ProfileRecords, DeleteLogsItsDebugLineEvenWhenTheFetchFails) {
    ProfileMissionRecordsLogCapture capture;
    ctx().failFetch(1);
    EXPECT_THROW(profileMissionRecordsExplorer(kP1, "Ada").remove(ctx()), StoreError);
    EXPECT_TRUE(capture.has(quorin::QuorinLogger::Level::debug, "profile.id = 00000000"));
    EXPECT_EQ(capture.count("Ada"), 0);
}

// Only id, profile and timestamp vary. The remaining fields follow the order that the description
// string below prints them in: operation, problems, facts, mastered, duration, accuracy.
Mission flight(const char* id, const quorin::Uuid& profile, double at) {
    return Mission{*quorin::Uuid::parse(id), profile, "*", at, 10, 3, 2, 61.5, 0.8};
}

// C3 belongs to kP2 and is left out. C4 is inserted last but lands in the middle, because fetch
// sorts newest first by timestamp.
TEST_F(MissionRecords, FetchGivesTheExplorersMissionsNewestFirst) {
    flight("00000000-0000-4000-8000-0000000000C1", kP1, 100).insert(ctx());
    flight("00000000-0000-4000-8000-0000000000C2", kP1, 300).insert(ctx());
    flight("00000000-0000-4000-8000-0000000000C3", kP2, 200).insert(ctx());
    flight("00000000-0000-4000-8000-0000000000C4", kP1, 200).insert(ctx());
    std::vector<double> times;
    for (const auto& r : MissionRecord::fetch(kP1, ctx())) times.push_back(r.timestamp);
    EXPECT_EQ(times, (std::vector<double>{300, 200, 100}));
    EXPECT_EQ(MissionRecord::fetch(kP1, ctx())[0].mission(), flight("00000000-0000-4000-8000-0000000000C2", kP1, 300));
}

// Insert always adds a row, so the same mission stored twice makes two records. Each remove
// deletes one, and the third remove finds nothing and only warns.
TEST_F(MissionRecords, InsertingTwiceMakesTwoRecordsAndDeleteRemovesOneAtATime) {
    const Mission m = flight("00000000-0000-4000-8000-0000000000C1", kP1, 100);
    m.insert(ctx());
    m.insert(ctx());
    EXPECT_EQ(MissionRecord::fetch(kP1, ctx()).size(), 2u);
    ProfileMissionRecordsLogCapture capture;
    m.remove(ctx());
    EXPECT_EQ(MissionRecord::fetch(kP1, ctx()).size(), 1u);
    EXPECT_TRUE(capture.has(quorin::QuorinLogger::Level::debug,
                            "mission = Mission(id: 00000000-0000-4000-8000-0000000000C1, profileId: "
                            "00000000-0000-4000-8000-0000000000A1, operation: \"*\", timestamp: 2001-01-01 00:01:40 "
                            "+0000, problems: 10, facts: 3, mastered: 2, duration: 61.5, accuracy: 0.8)"));
    m.remove(ctx());
    EXPECT_TRUE(MissionRecord::fetch(kP1, ctx()).empty());
    m.remove(ctx());
    EXPECT_TRUE(capture.has(quorin::QuorinLogger::Level::warning, "Could not find record."));
    EXPECT_EQ(capture.count("Deleted!"), 2);
    // Every line of a delete names the operation as written: "delete(in:)".
    ASSERT_FALSE(capture.lines.empty());
    // Each captured line, including the warning, must name the source file as well as the
    // operation.
    for (const auto& [level, line] : capture.lines)
        EXPECT_NE(line.find("[VLRecords+Mission.cpp:"), std::string::npos) << line;
    for (const auto& [level, line] : capture.lines)
        EXPECT_NE(line.find("] delete(in:) \u2192 "), std::string::npos) << line;
}

// Both timestamps print as bare numbers rather than as a calendar date, and the description call
// itself does not throw.
TEST_F(MissionRecords, ADescriptionNamesADateNoCalendarHoldsByItsNumber) {
    Mission m = flight("00000000-0000-4000-8000-0000000000C1", kP1, 100);
    m.timestamp = 1e300;
    EXPECT_NE(m.description().find("timestamp: 1e+300, "), std::string::npos) << m.description();
    m.timestamp = -253402300800.0;
    EXPECT_NE(m.description().find("timestamp: -253402300800, "), std::string::npos) << m.description();
}

// A new record holds duration 0 but no mastered or accuracy value.
TEST_F(MissionRecords, AbsentOptionalFieldsReadAsZero) {
    const MissionRecord fresh;
    EXPECT_EQ(fresh.duration, std::optional<double>(0.0));
    EXPECT_FALSE(fresh.mastered || fresh.accuracy);

    // Both rows share id kP2. The row at timestamp 5 leaves the columns out, so the column default
    // fills duration. The row at timestamp 4 sets them to NULL explicitly.
    raw("INSERT INTO MissionRecord (id, profileId, timestamp) VALUES (" + blobLiteral(kP2) + ", " + blobLiteral(kP1) +
        ", 5);"
        "INSERT INTO MissionRecord (id, profileId, timestamp, mastered, duration, accuracy) VALUES (" +
        blobLiteral(kP2) + ", " + blobLiteral(kP1) + ", 4, NULL, NULL, NULL)");
    const auto list = MissionRecord::fetch(kP1, ctx());
    ASSERT_EQ(list.size(), 2u);
    // Newest first puts timestamp 5 at index 0 and the explicit-NULL row at index 1.
    EXPECT_EQ(list[0].duration, std::optional<double>(0.0));  // the declared default
    EXPECT_FALSE(list[0].mastered.has_value());
    EXPECT_FALSE(list[1].duration.has_value());
    // Converting to a mission turns every missing number into 0 and a missing operation into an
    // empty string.
    for (const auto& r : list) {
        const Mission m = r.mission();
        EXPECT_EQ(m.mastered, 0);
        EXPECT_EQ(m.duration, 0.0);
        EXPECT_EQ(m.accuracy, 0.0);
        EXPECT_EQ(m.operation, "");
    }
}

}  // namespace
}  // namespace vornabel::test
