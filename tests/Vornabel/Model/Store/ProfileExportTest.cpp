// The export file: gathering an explorer, writing and reading the document,
// and importing it as a new explorer.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "StoreFixture.hpp"
#include "Vornabel/Model/Store/VLProfileExport.hpp"
#include "Vornabel/Model/Store/VLRecords+Loadout.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"

namespace vornabel::test {
namespace {

using quorin::Uuid;
using quorin::json::Json;

// Builds on StoreTest, whose `ids`, `ctx()`, `raw`, `committedRows` and `dir` these tests use to
// seed a store and inspect what was committed.
class ProfileExport : public StoreTest {
protected:
    // An explorer with two missions, three wallet entries (one naming a mission
    // of the file, one naming an unknown mission, one naming none) and a loadout.
    Profile seed() {
        Profile p;
        p.id = ids.make();
        p.name = "Mia";
        p.avatarSymbolName = "unicorn";
        p.setSize = 20;
        p.maxFactor = 10;
        p.progress = 0.25;
        p.save(ctx());

        FactTrainer::State state = FactTrainer::State::empty();
        FactTrainer::FactState f(FactTrainer::FactID{6, 7});
        f.attempts = 4;
        f.lastSeen = 12.5;
        state.introducedFacts.emplace(f.id, f);
        // One progress record with a single introduced fact, so the trainer state must survive
        // export and import.
        Progress{ids.make(), p.id, 0.2, state, 40, 321.5, 2, 0.85}.save(ctx());

        m1 = Mission{ids.make(), p.id, "*", 100, 20, 5, 1, 150, 0.8};
        // m2 has the later date (200 against 100), so it comes first wherever missions are listed
        // newest first.
        m2 = Mission{ids.make(), p.id, "*", 200, 20, 7, 3, 140, 0.9};
        m1.insert(ctx());
        m2.insert(ctx());

        // The timestamps 201, 202 and 203 fix the order of the wallet entries: earned, then
        // orphan, then bought. The earned entry names m2, the orphan names a random mission while
        // its postcard names m2, and the bought entry names none.
        WalletEntry earned{ids.make(), p.id, m2.id, WalletEntry::Kind::earned, "", 300, 1, 201, {}};
        earned.detail.lines = {{CoinRules::Line::Kind::firstTry, 18, 180, {}}};
        earned.detail.newStars = {"6x7"};
        WalletEntry orphan{ids.make(), p.id, Uuid::random(), WalletEntry::Kind::used, "fun.postcard", 0, 1, 202, {}};
        Postcard card;
        card.missionId = m2.id;
        card.date = 200;
        card.taken = 202;
        orphan.detail.postcard = card;
        WalletEntry bought{ids.make(), p.id, std::nullopt, WalletEntry::Kind::bought, "ring.gold", 250, 1, 203, {}};
        (void)earned.insert(ctx());
        (void)orphan.insert(ctx());
        (void)bought.insert(ctx());
        // One save commits the three inserts above.
        ctx().save();

        // The modification stamp 42 lets the import test show the file's value is kept.
        Loadout{ids.make(), p.id, {{"ring", "ring.gold"}}, "planet.ice", 42}.save(ctx(), false);
        return p;
    }

    // The document text with every UUID replaced by its order of first appearance.
    static std::string withoutIds(const std::string& text) {
        // Only upper-case UUID text is matched, which is the form the export writes.
        static const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
        std::map<std::string, int> seen;
        std::string out;
        auto begin = std::sregex_iterator(text.begin(), text.end(), uuid);
        std::size_t last = 0;
        for (auto it = begin; it != std::sregex_iterator(); ++it) {
            out += text.substr(last, static_cast<std::size_t>(it->position()) - last);
            // `emplace` keeps the first number given to a UUID, so every repeat of the same id
            // gets the same placeholder. For example, the first id seen becomes `<id0>`
            // everywhere.
            const auto [pos, _] = seen.emplace(it->str(), static_cast<int>(seen.size()));
            out += "<id" + std::to_string(pos->second) + ">";
            last = static_cast<std::size_t>(it->position() + it->length());
        }
        // Appends the text after the last match, or the whole text when nothing matched.
        return out + text.substr(last);
    }

    static std::set<std::string> idsIn(const std::string& text) {
        static const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
        std::set<std::string> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), uuid); it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    }

    std::string exportText(const Profile& p) {
        // Gathers the explorer's records from the store, then renders them as file text.
        return ProfileExportDocument{ProfileExportBundle::gather(p, ctx())}.fileContents();
    }

    Mission m1, m2;
};

TEST_F(ProfileExport, FileHasSortedKeysAndTheExplorersRecords) {
    const Profile p = seed();
    const std::string text = exportText(p);
    const Json j = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [k, _] : j.items()) keys.push_back(k);
    // Checks the top-level keys in sorted order. The `find` calls below confirm that the written
    // text follows the same order.
    EXPECT_EQ(keys, (std::vector<std::string>{"loadout", "missions", "profile", "progress", "walletEntries"}));
    EXPECT_LT(text.find("\"loadout\""), text.find("\"missions\""));
    EXPECT_NE(text.find("\n  "), std::string::npos);  // pretty printed
    EXPECT_EQ(j["missions"][0]["id"], m2.id.uuidString());  // newest first
    EXPECT_EQ(j["walletEntries"].size(), 3u);
    // Wallet entries are listed oldest first, so the earned entry at 201 leads.
    EXPECT_EQ(j["walletEntries"][0]["timestamp"], 201);  // oldest first
    EXPECT_EQ(j["loadout"]["modified"], 42);
}

TEST_F(ProfileExport, ExplorerWithoutProgressExportsAFreshOneAndStoresNothing) {
    Profile p;
    p.id = ids.make();
    p.name = "New";
    p.progress = 0.5;
    p.save(ctx());
    const auto bundle = ProfileExportBundle::gather(p, ctx());
    // A missing progress record is replaced by a fresh one with its own id. It takes the profile's
    // progress value and an empty trainer state. The check after it shows nothing is stored.
    EXPECT_NE(bundle.progress.id, p.id);
    EXPECT_EQ(bundle.progress.profileId, p.id);
    EXPECT_EQ(bundle.progress.progress, 0.5);
    EXPECT_EQ(bundle.progress.trainerState, FactTrainer::State::empty());
    EXPECT_EQ(bundle.progress.problems, 0);
    EXPECT_FALSE(ProgressRecord::fetch(p.id, ctx()).has_value());
    ASSERT_TRUE(bundle.walletEntries.has_value());
    // An explorer without wallet entries still exports an empty array, while the missing loadout
    // drops its key altogether.
    EXPECT_TRUE(bundle.walletEntries->empty());
    EXPECT_FALSE(bundle.loadout.has_value());
    const Json j = bundle.toJson();
    EXPECT_TRUE(j["walletEntries"].is_array());
    EXPECT_FALSE(j.contains("loadout"));
}

TEST_F(ProfileExport, UnreadableProgressFailsTheGathering) {
    const Profile p = seed();
    // Overwrites every stored trainer blob with bytes that do not form a trainer state, so
    // gathering throws instead of falling back to a fresh progress.
    raw("UPDATE ProgressRecord SET trainerData = X'7B7D'");
    EXPECT_THROW((void)ProfileExportBundle::gather(p, ctx()), quorin::json::JsonError);
}

TEST_F(ProfileExport, ExportImportExportGivesTheSameFileApartFromIds) {
    const Profile p = seed();
    const std::string first = exportText(p);
    const auto doc = ProfileExportDocument::read(first);
    // The import creates a new explorer with new ids, built from the file's contents.
    const Profile imported = doc.bundle.importProfile(ctx());
    EXPECT_NE(imported.id, p.id);
    EXPECT_EQ(imported.name, "Mia");
    const std::string second = exportText(imported);
    // With ids masked in order of first appearance, the two files must match byte for byte. That
    // includes their order, values and the loadout's stamp.
    EXPECT_EQ(withoutIds(second), withoutIds(first));

    // The imported entry naming a mission of the file points at the new mission;
    // the one naming an unknown mission got a fresh id; the third has none.
    const auto entries = WalletEntry::entries(imported.id, ctx());
    const auto missions = MissionRecord::fetch(imported.id, ctx());
    ASSERT_EQ(entries.size(), 3u);
    // Entries come oldest first and missions newest first, so entry 0 (earned) must name the copy
    // of m2.
    EXPECT_EQ(entries[0].missionId, missions[0].id);
    ASSERT_TRUE(entries[1].missionId.has_value());
    EXPECT_NE(*entries[1].missionId, missions[0].id);
    EXPECT_NE(*entries[1].missionId, missions[1].id);
    EXPECT_FALSE(entries[2].missionId.has_value());
    // The postcard follows its mission to the new id.
    EXPECT_EQ(entries[1].detail.postcard->missionId, missions[0].id);
    EXPECT_EQ(LoadoutRecord::fetch(imported.id, ctx())->modified, 42);  // the file's date, not now
}

TEST_F(ProfileExport, ImportingTwiceGivesTwoExplorersWithNoIdInCommon) {
    const Profile p = seed();
    const auto doc = ProfileExportDocument::read(exportText(p));
    const Profile a = doc.bundle.importProfile(ctx());
    const Profile b = doc.bundle.importProfile(ctx());
    // Three explorers: the seeded one and two imports of the same file.
    EXPECT_EQ(ProfileRecord::fetchAll(ctx()).size(), 3u);
    const auto idsA = idsIn(exportText(a));
    const auto idsB = idsIn(exportText(b));
    std::vector<std::string> common;
    std::set_intersection(idsA.begin(), idsA.end(), idsB.begin(), idsB.end(), std::back_inserter(common));
    // No id in one import's export appears in the other's, so each import makes fresh ids for all
    // its records.
    EXPECT_TRUE(common.empty());
    EXPECT_EQ(a.name, b.name);
}

TEST_F(ProfileExport, ForeignProfileIdsAndDuplicateMissionIdsAttachToTheNewExplorer) {
    const Profile p = seed();
    Json j = Json::parse(exportText(p));
    const std::string foreign = "00000000-0000-4000-8000-00000000FFFF";
    // Every profileId in the file points elsewhere. The import ignores these and attaches each
    // record to the explorer it creates.
    j["progress"]["profileId"] = foreign;
    j["loadout"]["profileId"] = foreign;
    for (auto& m : j["missions"]) {
        m["profileId"] = foreign;
        m["id"] = "00000000-0000-4000-8000-00000000DDDD";  // both missions share one id
    }
    for (auto& e : j["walletEntries"]) {
        e["profileId"] = foreign;
        e["missionId"] = "00000000-0000-4000-8000-00000000DDDD";
    }
    const Profile imported = ProfileExportDocument::read(j.dump()).bundle.importProfile(ctx());
    const auto missions = MissionRecord::fetch(imported.id, ctx());  // newest first: the file's first is newest
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_NE(missions[0].id, missions[1].id);
    // When two missions share an id, references to it resolve to the mission read last from the
    // file.
    for (const auto& e : WalletEntry::entries(imported.id, ctx())) EXPECT_EQ(e.missionId, missions[1].id);  // the later one
    EXPECT_TRUE(ProgressRecord::fetch(imported.id, ctx()).has_value());
    EXPECT_TRUE(LoadoutRecord::fetch(imported.id, ctx()).has_value());
}

TEST_F(ProfileExport, FileWithoutWalletOrLoadoutImportsWithoutThem) {
    const Profile p = seed();
    Json j = Json::parse(exportText(p));
    j.erase("walletEntries");
    j["loadout"] = nullptr;
    const auto doc = ProfileExportDocument::read(j.dump());
    // A missing walletEntries key and a null loadout both read as absent.
    EXPECT_FALSE(doc.bundle.walletEntries || doc.bundle.loadout);
    const auto saves = ctx().saveCount();
    const Profile imported = doc.bundle.importProfile(ctx());
    EXPECT_EQ(ctx().saveCount(), saves + 4);  // profile, progress, two missions: no wallet or loadout save
    EXPECT_TRUE(WalletEntry::entries(imported.id, ctx()).empty());
    EXPECT_FALSE(LoadoutRecord::fetch(imported.id, ctx()).has_value());
}

TEST_F(ProfileExport, ImportThatFailsHalfwayStoresNothing) {
    const Profile p = seed();
    const auto doc = ProfileExportDocument::read(exportText(p));
    const int profilesBefore = committedRows("ProfileRecord");
    const int entriesBefore = committedRows("WalletEntryRecord");
    // There is one failure point for each of the import's six saves: profile, progress, two
    // missions, wallet and loadout. After each one, the context holds no pending changes and the
    // committed row counts are unchanged.
    for (int nth = 1; nth <= 6; ++nth) {  // every save of the import in turn
        ctx().failSave(nth);
        EXPECT_THROW((void)doc.bundle.importProfile(ctx()), StoreError) << nth;
        ctx().clearFaults();
        EXPECT_FALSE(ctx().hasChanges());
        EXPECT_EQ(committedRows("ProfileRecord"), profilesBefore) << nth;
        // The seeded explorer's rows stay at two missions, one progress and one loadout.
        EXPECT_EQ(committedRows("MissionRecord"), 2) << nth;
        EXPECT_EQ(committedRows("WalletEntryRecord"), entriesBefore) << nth;
        EXPECT_EQ(committedRows("ProgressRecord"), 1) << nth;
        EXPECT_EQ(committedRows("LoadoutRecord"), 1) << nth;
    }
    ctx().failFetch(3);
    // A failing fetch during the import also leaves no new explorer behind.
    EXPECT_THROW((void)doc.bundle.importProfile(ctx()), StoreError);
    EXPECT_EQ(committedRows("ProfileRecord"), profilesBefore);
}

TEST_F(ProfileExport, ReadingTellsAMissingFileFromBadContents) {
    try {
        (void)ProfileExportDocument::read(std::nullopt);
        FAIL();
    } catch (const ProfileExportFileError& e) {
        EXPECT_EQ(e.domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(e.code(), 259);
    }
    // Both a folder and a missing path raise the file error rather than a JSON error.
    EXPECT_THROW((void)ProfileExportDocument::readFile(dir.path()), ProfileExportFileError);  // a folder
    EXPECT_THROW((void)ProfileExportDocument::readFile(dir / "missing.json"), ProfileExportFileError);

    const Profile p = seed();
    Json good = Json::parse(exportText(p));
    // Each of these must raise JsonError. They cover empty and non-JSON text, missing sections, a
    // mission lacking a key, maxFactor and setSize out of range, and bare nested arrays.
    const std::vector<std::string> bad = {
        "",  // zero bytes: a decoding error, not the missing-file error
        "not json",
        [&] { Json j = good; j.erase("missions"); return j.dump(); }(),
        [&] { Json j = good; j.erase("profile"); return j.dump(); }(),
        [&] { Json j = good; j.erase("progress"); return j.dump(); }(),
        [&] { Json j = good; j["missions"][0].erase("mastered"); return j.dump(); }(),
        [&] { Json j = good; j["profile"]["maxFactor"] = 21; return j.dump(); }(),
        [&] { Json j = good; j["profile"]["maxFactor"] = -1; return j.dump(); }(),
        [&] { Json j = good; j["profile"]["setSize"] = 1000000000; return j.dump(); }(),
        [&] { Json j = good; j["profile"]["setSize"] = -5; return j.dump(); }(),
        std::string(100, '[') + std::string(100, ']'),
    };
    for (const auto& text : bad) EXPECT_THROW((void)ProfileExportDocument::read(text), quorin::json::JsonError) << text;

    Json edge = good;
    edge["profile"]["maxFactor"] = 20;
    edge["profile"]["setSize"] = 0;
    // maxFactor 20 and setSize 0 are accepted, so these bounds are inclusive.
    EXPECT_NO_THROW((void)ProfileExportDocument::read(edge.dump()));
}

TEST_F(ProfileExport, OversizedFileIsRefusedBeforeParsing) {
    const auto path = dir / "big.json";
    {
        std::ofstream out(path, std::ios::binary);
        out << "{\"pad\":\"";
        const std::string chunk(1 << 20, 'x');
        // Writes 33 chunks of 1 MiB plus a few framing bytes, which must exceed the reader's size
        // limit.
        for (int i = 0; i < 33; ++i) out << chunk;
        out << "\"}";
    }
    EXPECT_THROW((void)ProfileExportDocument::readFile(path), ProfileExportFileError);
    const std::string big(ProfileExportDocument::kMaxFileSize + 1, ' ');
    // One byte over kMaxFileSize raises the file error rather than JsonError, so the size check
    // runs before parsing.
    EXPECT_THROW((void)ProfileExportDocument::read(big), ProfileExportFileError);

    const Profile p = seed();
    const auto small = dir / "mia.json";
    std::ofstream(small, std::ios::binary) << exportText(p);
    // A normal-sized file read from disk gives back an equal profile.
    EXPECT_EQ(ProfileExportDocument::readFile(small).bundle.profile, p);
}

TEST_F(ProfileExport, NonFiniteNumbersMakeWritingFail) {
    Profile p = seed();
    auto bundle = ProfileExportBundle::gather(p, ctx());
    bundle.missions[0].accuracy = std::numeric_limits<double>::quiet_NaN();
    // A NaN in any mission makes `fileContents` throw, so no file with a non-finite number is
    // written.
    EXPECT_THROW((void)ProfileExportDocument{bundle}.fileContents(), quorin::json::JsonEncodeError);
}

}  // namespace
}  // namespace vornabel::test
