// The explorer chooser's model and lists on a real store: deleting in
// independent groups, export names, import, and what each card reads.
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>

#include "ExplorerStoreFixture.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Profiles/VLProfileChooserView.hpp"
#include "Vornabel/Model/Profiles/VLProfileChooserViewModel.hpp"
#include "Vornabel/Model/Shop/VLShopCatalog.hpp"
#include "VornabelSupport/Model/DiagnosticLogStore.hpp"
#include "support/core/ZipReader.hpp"

namespace vornabel::test {
namespace {

// True when any line holds text as a substring; false for an empty list.
bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// Each case pairs a name with the file name expected for it. Characters outside letters, digits,
// marks, "_", "-" and the plain space each become one "_". An emoji, a tab, a no-break space or a
// bad byte each count as one character. An empty name gives "Profile", but a name of blanks is
// kept as it is.
TEST(ExportFileName, KeepsWordCharactersHyphensAndSpacesOnly) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Ann/Lee: 2", "Vornabel-Ann_Lee_ 2"},
        {"", "Vornabel-Profile"},
        {"   ", "Vornabel-   "},
        {"Zo\u00EB-_Star-42", "Vornabel-Zo\u00EB-_Star-42"},
        {"Go \U0001F680", "Vornabel-Go _"},
        {"a\tb", "Vornabel-a_b"},
        {"Dr. Who", "Vornabel-Dr_ Who"},
        {"../../etc", "Vornabel-______etc"},
        {"e\u0301 \u5B87\u5B99 \u0663", "Vornabel-e\u0301 \u5B87\u5B99 \u0663"},  // mark, CJK letters, Arabic-Indic digit
        {"a\u00A0b", "Vornabel-a_b"},                                         // only the plain space is kept
        {"bad\xFFutf", "Vornabel-bad_utf"},
    };
    // Streams the input name into the message so a failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(exportFileNameFor(c.name), c.expected) << c.name;
}

// The model works on the fixture's store through a plain AppRouter.
class ProfileChooserModel : public ExplorerStoreTest {
protected:
    AppRouter router;
    ProfileChooserViewModel model{router, ctx()};

    // One explorer with two missions, progress, three wallet entries and a loadout.
    Profile fullExplorer(const std::string& name) {
        // Gives the store rows {1, 1, 2, 3, 1}: one earned and two bought entries make the three
        // wallet entries.
        const Profile p = explorer(name);
        progress(p, 2, 20, 0.8);
        mission(p);
        mission(p);
        book(p, WalletEntry::Kind::earned, "", 100);
        buy(p, "fun.shield");
        buy(p, "fun.golden");
        loadout(p, {{"armed", "fun.shield"}});
        return p;
    }

    // Row counts come in the order profile, progress, missions, wallet entries, loadout, matching
    // Case::left.
    std::vector<int> rows(const Profile& p) {
        return {rowsOf(p.id, "ProfileRecord"), rowsOf(p.id, "ProgressRecord"), rowsOf(p.id, "MissionRecord"),
                rowsOf(p.id, "WalletEntryRecord"), rowsOf(p.id, "LoadoutRecord")};
    }
};

// Deletion runs in four groups: profile, progress, missions, and coins (wallet entries plus
// loadout). A failure stops only its own group. A failed mission list keeps both missions; a
// failed save of the second mission keeps just that one. A failure in the coins group keeps wallet
// entries and loadout, or just the loadout.
TEST_F(ProfileChooserModel, DeleteGroupsFailIndependently) {
    // Saves and fetches of one deletion, in order: profile (fetch 1, save 1),
    // progress (fetch 2, save 2), missions (fetch 3; per mission fetch, save:
    // 4/3 and 5/4), coins (fetch 6, save 5) and loadout (fetch 7, save 6).
    struct Case {
        const char* what;
        int failSave;
        int failFetch;
        std::vector<int> left;  // profile, progress, missions, wallet entries, loadout
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"nothing fails", 0, 0, {0, 0, 0, 0, 0}, {}},
        {"profile save", 1, 0, {1, 0, 0, 0, 0}, {"Failed to delete profile"}},
        {"profile fetch", 0, 1, {1, 0, 0, 0, 0}, {"Failed to delete profile"}},
        {"progress save", 2, 0, {0, 1, 0, 0, 0}, {"Failed to delete progress"}},
        {"mission list", 0, 3, {0, 0, 2, 0, 0}, {"Failed to delete missions"}},
        {"first mission", 3, 0, {0, 0, 2, 0, 0}, {"Failed to delete missions"}},
        {"second mission", 4, 0, {0, 0, 1, 0, 0}, {"Failed to delete missions"}},
        {"wallet-entry save", 5, 0, {0, 0, 0, 3, 1}, {"Failed to delete coins"}},
        {"wallet-entry fetch", 0, 6, {0, 0, 0, 3, 1}, {"Failed to delete coins"}},
        {"loadout save", 6, 0, {0, 0, 0, 0, 1}, {"Failed to delete coins"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh logger per case, so errors() holds only this case's lines.
        quorin::QuorinLogger::resetForTesting();
        const Profile keep = fullExplorer("Keep");
        const Profile gone = fullExplorer("Gone");
        // Faults are set after requestDelete, so the save and fetch numbers count deleteProfile's
        // calls as listed above.
        model.requestDelete(gone);
        ctx().clearFaults();
        if (c.failSave) ctx().failSave(c.failSave);
        if (c.failFetch) ctx().failFetch(c.failFetch);
        model.deleteProfile(ctx());
        ctx().clearFaults();

        // Even after a failure nothing stays pending: no explorer waits for deletion and the
        // context has no unsaved changes.
        EXPECT_FALSE(model.profilePendingDeletion());
        EXPECT_FALSE(ctx().hasChanges());
        EXPECT_EQ(rows(gone), c.left);
        EXPECT_EQ(rows(keep), (std::vector<int>{1, 1, 2, 3, 1}));
        const auto logged = errors();
        EXPECT_EQ(logged.size(), c.logged.size());
        for (const char* text : c.logged) EXPECT_TRUE(contains(logged, text)) << text;

        // What a failure left behind must not ride along with the next save.
        const int committed = committedRows("WalletEntryRecord");
        Profile other = keep;
        other.name = "Keep Again";
        other.save(ctx());
        EXPECT_EQ(committedRows("WalletEntryRecord"), committed);
        // Deletes both explorers with no faults, so the next case starts without them.
        for (const auto& p : {keep, gone}) {
            model.requestDelete(p);
            model.deleteProfile(ctx());
        }
    }
}

// Reads the whole file as bytes.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Standard error goes to a file while it lives (the platform log's stand-in).
class StderrCapture {
public:
    // Flushes stderr so earlier output goes to the old target, keeps a duplicate of the original
    // descriptor, then points descriptor 2 at the file and closes the extra descriptor.
    explicit StderrCapture(std::filesystem::path file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    // Restores stderr before reading, so every buffered line is in the file.
    std::string text() {
        restore();
        return readAll(file_);
    }

private:
    // A no-op once saved_ is −1, so calling text() and then the destructor restores only once.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

// After deleting an explorer, the day log files, the exported archive and stderr must hold the
// deletion line with the short id but never the explorer's name.
TEST_F(ProfileChooserModel, DeletingAnExplorerKeepsItsNameOutOfEveryLog) {
    const std::string name = "Zephyrine Quill";
    TempDir root;
    std::filesystem::create_directories(root / "tmp");
    quorin::DefaultsStore defaults(root / "defaults.json");
    DiagnosticLogStore logs(root / "logs", defaults, quorin::systemNow, root / "tmp");
    logs.setEnabled(true);
    // Sends every logger line to the diagnostic store while the test runs.
    quorin::QuorinLogger::setSink([&logs](quorin::QuorinLogger::Level level, const std::string& category,
                                          const std::string& text) { logs.log(level, category, text); });
    ::setenv("VORNABEL_LOG_DEBUG", "1", 1);  // debug lines reach standard error too, when read first here
    // Capture starts after the environment variable is set, so debug lines reach the captured
    // stderr.
    StderrCapture stderrCapture(root / "stderr.txt");

    const Profile gone = fullExplorer(name);
    model.requestDelete(gone);
    model.deleteProfile(ctx());
    EXPECT_EQ(rows(gone), (std::vector<int>{0, 0, 0, 0, 0}));

    // Ends the capture before exporting, so later output is not part of the platform log.
    const std::string platformLog = stderrCapture.text();
    // Waits until the store has written its pending lines, so the day files and the export see the
    // deletion.
    logs.waitUntilIdle();
    std::promise<DiagnosticLogStore::ExportResult> exported;
    // A window of one hour on either side of now covers every line this test wrote.
    logs.exportArchive(quorin::systemNow() - 3600, quorin::systemNow() + 3600, "App: test",
                       [&](DiagnosticLogStore::ExportResult r) { exported.set_value(std::move(r)); });
    // Blocks until the export callback sets the promise.
    const auto result = exported.get_future().get();
    // The sink captures the local log store by reference, so it is cleared before the store goes
    // away.
    quorin::QuorinLogger::setSink({});
    ::unsetenv("VORNABEL_LOG_DEBUG");

    std::string dayFiles;
    for (const auto& item : std::filesystem::directory_iterator(root / "logs")) dayFiles += readAll(item.path());
    EXPECT_NE(dayFiles.find("profile.id = " + gone.id.shortID()), std::string::npos) << "the deletion was logged";
    EXPECT_EQ(dayFiles.find("Zephyrine"), std::string::npos);
    ASSERT_TRUE(result.archive);
    const std::string zipBytes = readAll(*result.archive);
    const auto zip = readZip(std::vector<std::uint8_t>(zipBytes.begin(), zipBytes.end()));
    // The archive must have exactly two entries, and the second one must carry the deletion line.
    ASSERT_EQ(zip.entries.size(), 2u);
    EXPECT_NE(zip.entries[1].data.find("profile.id = " + gone.id.shortID()), std::string::npos);
    for (const auto& entry : zip.entries) EXPECT_EQ(entry.data.find("Zephyrine"), std::string::npos) << entry.name;
    EXPECT_EQ(platformLog.find("Zephyrine"), std::string::npos) << platformLog;
}

// With no delete requested, deleteProfile saves nothing, removes nothing and logs no error.
TEST_F(ProfileChooserModel, DeletingWithNothingPendingDoesNothing) {
    const Profile p = fullExplorer("Mia");
    const auto saves = ctx().saveCount();
    model.deleteProfile(ctx());
    EXPECT_EQ(ctx().saveCount(), saves);
    EXPECT_EQ(rows(p), (std::vector<int>{1, 1, 2, 3, 1}));
    EXPECT_TRUE(errors().empty());
}

// The scripted random source gives zeros for the first gate and the highest values for the second,
// so the two questions must differ. Both answers lie between 12·21 = 252 and 19·29 = 551.
TEST_F(ProfileChooserModel, EachDeleteRequestAsksAFreshQuestion) {
    quorin::ScriptedRandomSource random({0, 0, ~0ULL, ~0ULL});
    ProfileChooserViewModel scripted(router, ctx(), random);
    const Profile mia = explorer("Mia");
    int changes = 0;
    scripted.setOnChange([&] { ++changes; });
    scripted.requestDelete(mia);
    const auto first = scripted.parentGate();
    scripted.setParentGateInput("12");
    // A second request replaces the gate and clears the typed "12", but the same explorer stays
    // pending.
    scripted.requestDelete(mia);
    ASSERT_TRUE(first && scripted.parentGate());
    EXPECT_NE(first->question, scripted.parentGate()->question);
    for (const auto& gate : {*first, *scripted.parentGate()}) EXPECT_TRUE(gate.answer >= 12 * 21 && gate.answer <= 19 * 29);
    EXPECT_EQ(scripted.parentGateInput(), "");
    EXPECT_TRUE(scripted.isShowingParentGate());
    EXPECT_EQ(scripted.profilePendingDeletion(), mia);
    EXPECT_GT(changes, 0);

    EXPECT_EQ(deleteQuestionMessage(mia, ParentGate::make(13, 24)),
              "Deleting Mia erases all of their progress and cannot be undone. A grown-up must answer first: "
              "what is 13 x 24?");
    // With no explorer and no gate, the text falls back to "this player" and ends with an empty
    // product.
    EXPECT_EQ(deleteQuestionMessage(std::nullopt, std::nullopt),
              "Deleting this player erases all of their progress and cannot be undone. A grown-up must answer "
              "first: what is ?");
}

// The alert shows the delete question with its product kept on one line: the same words
// as the model's text, and no place inside "15 x 21?" where a line may end (the model's
// own text has one at each space).
TEST(ProfileChooserDisplay, TheDeleteQuestionKeepsItsProductOnOneLine) {
    // Counts the line-break opportunities strictly inside the last occurrence of product, using
    // UTF-16 positions as ICU does. It returns −1 when ICU fails or the product is not found.
    const auto breaksInside = [](const std::string& text, const std::string& product) {
        const icu::UnicodeString shown = icu::UnicodeString::fromUTF8(text);
        const std::int32_t start = shown.lastIndexOf(icu::UnicodeString::fromUTF8(product));
        const std::int32_t end = start + icu::UnicodeString::fromUTF8(product).length();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> lines(icu::BreakIterator::createLineInstance(icu::Locale::getEnglish(), status));
        EXPECT_TRUE(U_SUCCESS(status) && start >= 0) << text;
        if (!U_SUCCESS(status) || start < 0) return -1;
        lines->setText(shown);
        int inside = 0;
        for (std::int32_t at = lines->first(); at != icu::BreakIterator::DONE; at = lines->next())
            if (at > start && at < end) ++inside;
        return inside;
    };
    // Turns each no-break space (two bytes in UTF-8) back into a plain space, so the display text
    // can be compared with the model's text.
    const auto spaced = [](std::string text) {
        for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
        return text;
    };
    Profile anna;
    anna.name = "Anna Lena van der Berg";
    // Checks both a long name and no explorer, over every product from 12 × 21 to 19 × 29.
    for (const std::optional<Profile>& pending : {std::optional<Profile>(anna), std::optional<Profile>()}) {
        for (std::int64_t a = 12; a <= 19; ++a) {
            for (std::int64_t b = 21; b <= 29; ++b) {
                const ParentGate gate = ParentGate::make(a, b);
                const std::string shown = deleteQuestionDisplayMessage(pending, gate);
                const std::string plain = deleteQuestionMessage(pending, gate);
                EXPECT_EQ(spaced(shown), plain);
                const std::string product = std::to_string(a) + "\u00A0x\u00A0" + std::to_string(b) + "?";
                EXPECT_EQ(breaksInside(shown, product), 0) << shown;
                // In the plain text, "13 x 24?" can break after each of its two spaces.
                EXPECT_EQ(breaksInside(plain, gate.question + "?"), 2) << plain;
            }
        }
    }
    // Without a gate the display text is the plain text.
    EXPECT_EQ(deleteQuestionDisplayMessage(std::nullopt, std::nullopt), deleteQuestionMessage(std::nullopt, std::nullopt));
}

// With nothing pending there is neither a file name nor a document.
TEST_F(ProfileChooserModel, ExportNeedsAPendingExplorerAndReadsTheStoreEachTime) {
    EXPECT_FALSE(model.exportDocument());
    EXPECT_FALSE(model.exportFileName());

    const Profile p = fullExplorer("Ann/Lee: 2");
    model.setProfilePendingExport(p);
    EXPECT_EQ(model.exportFileName(), "Vornabel-Ann_Lee_ 2");
    auto document = model.exportDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->bundle.missions.size(), 2u);
    ASSERT_TRUE(document->bundle.walletEntries);
    EXPECT_EQ(document->bundle.walletEntries->size(), 3u);

    // Each call reads the store again, so a new mission shows up in the next document.
    mission(p);
    EXPECT_EQ(model.exportDocument()->bundle.missions.size(), 3u);

    // When the first fetch fails there is no document and an error is logged, but the explorer
    // stays pending.
    ctx().failFetch(1);
    EXPECT_FALSE(model.exportDocument());
    EXPECT_TRUE(contains(errors(), "Failed to load missions for profile " + p.id.uuidString()));
    EXPECT_TRUE(model.profilePendingExport());  // the pending export stays
}

// The export is written and leaves no ".part" file behind. A missing folder or an empty document
// fails, which gives exactly two errors.
TEST_F(ProfileChooserModel, ImportingTwiceGivesTwoExplorersAndABadFileStoresNothing) {
    const Profile p = fullExplorer("Zoe");
    model.setProfilePendingExport(p);
    const auto file = dir / "Vornabel-Zoe.json";
    ASSERT_TRUE(writeExport(model.exportDocument(), file));
    EXPECT_NE(quorin::QuorinLogger::recentText(500).find("Export succeeded"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "Vornabel-Zoe.json.part"));
    EXPECT_FALSE(writeExport(model.exportDocument(), dir / "no-such-folder" / "x.json"));
    // A failed export of nothing must not create the target file.
    EXPECT_FALSE(writeExport(std::nullopt, dir / "empty.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.json"));
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_TRUE(contains(errors(), "Export failed"));
    quorin::QuorinLogger::resetForTesting();

    // Each import adds a new explorer with its own id, so two imports plus the original give three
    // "Zoe" explorers. Each has two missions and three wallet entries.
    model.importProfile(file, ctx());
    model.importProfile(file, ctx());
    auto list = ProfileChooserList::read(ctx());
    ASSERT_EQ(list.profileRecords.size(), 3u);
    std::set<quorin::Uuid> seen;
    for (const auto& r : list.profileRecords) {
        EXPECT_EQ(r.name, "Zoe");
        seen.insert(r.id);
        EXPECT_EQ(rowsOf(r.id, "MissionRecord"), 2);
        EXPECT_EQ(rowsOf(r.id, "WalletEntryRecord"), 3);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(errors().empty());

    const std::vector<std::string> tables{"ProfileRecord", "ProgressRecord", "MissionRecord", "WalletEntryRecord",
                                          "LoadoutRecord"};
    // Counts committed rows in each of the five tables, to show that a failed import stores
    // nothing.
    auto counts = [&] {
        std::vector<int> n;
        for (const auto& t : tables) n.push_back(committedRows(t));
        return n;
    };
    const auto before = counts();
    const auto notABundle = dir / "notes.json";
    std::ofstream(notABundle) << R"({"profile": {"name": "x"}})";
    const auto missing = dir / "missing.json";
    // Three bad inputs: JSON of the wrong shape, a missing file and a directory.
    for (const auto& bad : {notABundle, missing, std::filesystem::path(dir.path())}) {
        quorin::QuorinLogger::resetForTesting();
        model.importProfile(bad, ctx());
        EXPECT_TRUE(contains(errors(), "Failed to import profile")) << bad;
        EXPECT_EQ(counts(), before) << bad;
    }

    // A store failure halfway through leaves no half explorer behind.
    ctx().failSave(3);
    model.importProfile(file, ctx());
    ctx().clearFaults();
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(ctx().hasChanges());
}

// ---- the chooser's lists -------------------------------------------------------

TEST_F(ProfileChooserModel, CardsTakeTheRichestProgressAndTheNewestLoadout) {
    // An encoded empty trainer state, cast to a blob, as the trainerData of the inserted rows.
    const std::string state = "CAST('" + FactTrainer::State::empty().encoded() + "' AS BLOB)";
    // Ava has rows with 40 and 55 problems, and the card takes the 55. Bo's rows tie on 40
    // problems, and bFirst's row wins although it has fewer missions.
    const Profile a = explorer("Ava");
    raw("INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
        "VALUES (" + blobLiteral(ids.make()) + ", " + blobLiteral(a.id) + ", 0, " + state + ", 40, 0, 1, 0.5), (" +
        blobLiteral(ids.make()) + ", " + blobLiteral(a.id) + ", 0, " + state + ", 55, 0, 2, 0.5)");
    const Profile b = explorer("Bo");
    const auto bFirst = ids.make();
    raw("INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
        "VALUES (" + blobLiteral(bFirst) + ", " + blobLiteral(b.id) + ", 0, " + state + ", 40, 0, 1, 0.5), (" +
        blobLiteral(ids.make()) + ", " + blobLiteral(b.id) + ", 0, " + state + ", 40, 0, 2, 0.5)");
    const Profile c = explorer("Cy");
    const Profile d = explorer("Di");
    raw("INSERT INTO ProgressRecord (id, profileId, progress, trainerData, problems, duration, missions, accuracy) "
        "VALUES (" + blobLiteral(ids.make()) + ", " + blobLiteral(d.id) + ", 0, x'7B7D', 9, 0, 1, 0.5)");

    quorin::QuorinLogger::resetForTesting();
    const auto list = ProfileChooserList::read(ctx());
    EXPECT_EQ(list.progress(a).problems, 55);
    EXPECT_EQ(list.progress(b).id, bFirst);
    // With no progress row, a default one is made for Cy, tied to Cy's id.
    const Progress none = list.progress(c);
    EXPECT_EQ(none.problems, 0);
    EXPECT_EQ(none.profileId, c.id);
    EXPECT_TRUE(errors().empty());
    // Di's unreadable trainerData gives zero problems. The error is logged when Di's progress is
    // asked for, not when the list is read, which is why errors() was still empty just above.
    EXPECT_EQ(list.progress(d).problems, 0);
    EXPECT_TRUE(contains(errors(), "Failed to load progress for profile " + d.id.uuidString()));

    // Two loadouts with the same time: the lower id text decides the look.
    const auto& catalog = ShopCatalog::shared();
    const ShopItem* bought = nullptr;
    // Picks the last paid, non-default ring item in the catalog, and the test buys it so Ava owns
    // it.
    for (const auto& item : catalog.items())
        if (item.slot == ShopSlot::ring && !item.isDefault && item.price > 0) bought = &item;
    ASSERT_NE(bought, nullptr);
    buy(a, bought->id, 1, bought->price);
    const auto low = *quorin::Uuid::parse("00000000-0000-4000-8000-00000000000A");
    const auto high = *quorin::Uuid::parse("FFFFFFFF-0000-4000-8000-00000000000A");
    const std::string ringEquipped = LoadoutRecord::encodeEquipped({{"ring", bought->id}});
    // Both loadouts have modified = 500. The one with the lower id holds the ring, and Ava's look
    // must show it. Bo has no loadout and gets the default ring.
    raw("INSERT INTO LoadoutRecord (id, profileId, equipped, wishItemID, modified) VALUES (" + blobLiteral(high) +
        ", " + blobLiteral(a.id) + ", x'7B7D', '', 500), (" + blobLiteral(low) + ", " + blobLiteral(a.id) +
        ", CAST('" + ringEquipped + "' AS BLOB), '', 500)");
    const auto again = ProfileChooserList::read(ctx());
    EXPECT_EQ(again.look(a, catalog).item(ShopSlot::ring, catalog).id, bought->id);
    EXPECT_TRUE(again.look(b, catalog).item(ShopSlot::ring, catalog).isDefault);
}

// Names sort by their exact text, so "bob" comes after "Zed". The key lists "id:missions:problems"
// for each explorer with progress, sorted and joined by commas; it is empty when there is no
// progress.
TEST_F(ProfileChooserModel, ExplorersSortByPlainNameAndTheKeyFollowsProgress) {
    EXPECT_EQ(ProfileChooserList::read(ctx()).progressKey(), "");
    const Profile z = explorer("Zed");
    const Profile b = explorer("bob");
    const Profile a = explorer("Amy");
    auto list = ProfileChooserList::read(ctx());
    std::vector<std::string> names;
    for (const auto& r : list.profileRecords) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Amy", "Zed", "bob"}));
    EXPECT_TRUE(list.progressKey().empty());

    progress(z, 3, 30, 0.9);
    progress(a, 1, 10, 0.5);
    list = ProfileChooserList::read(ctx());
    std::vector<std::string> parts{a.id.uuidString() + ":1:10", z.id.uuidString() + ":3:30"};
    std::sort(parts.begin(), parts.end());
    EXPECT_EQ(list.progressKey(), parts[0] + "," + parts[1]);
    (void)b;
}

TEST_F(ProfileChooserModel, LevelsComeFromLifetimeAnswers) {
    struct Case {
        std::int64_t problems;
        std::optional<std::int64_t> level;
    };
    // The level thresholds are 50 and 150 lifetime problems: 49 gives level 0, 50 and 149 give
    // level 1, and 150 gives level 2.
    const Case cases[] = {{49, 0}, {50, 1}, {149, 1}, {150, 2}};
    std::vector<Profile> explorers;
    for (const auto& c : cases) {
        explorers.push_back(explorer("P" + std::to_string(c.problems)));
        progress(explorers.back(), 1, c.problems, 1.0);
    }
    auto list = ProfileChooserList::read(ctx());
    auto levels = loadLevels(list.profileRecords, ctx());
    for (std::size_t i = 0; i < explorers.size(); ++i) EXPECT_EQ(levels[explorers[i].id], cases[i].level);

    const auto cards = list.cards(levels, ShopCatalog::shared());
    ASSERT_EQ(cards.size(), 4u);
    // The first card in name order has level 1 and no missions, so it reads 0 facts with "Level
    // 1".
    EXPECT_EQ(cards[0].factsLine(), "\u2605 0 facts \u00B7 Level 1");  // "P150" sorts before "P49"
    EXPECT_EQ(cards[0].journeyText(), "Ready for launch");

    // A failing read leaves that explorer out and the others in.
    ctx().failFetch(1);
    levels = loadLevels(list.profileRecords, ctx());
    EXPECT_EQ(levels.size(), 3u);
    EXPECT_TRUE(contains(errors(), "Failed to read the level for profile " + list.profileRecords[0].id.uuidString()));
    EXPECT_EQ(list.cards(levels, ShopCatalog::shared())[0].factsLine(), "\u2605 0 facts");
}

// Leading blanks are skipped before the first word. A name made only of blanks comes back
// unchanged, and an empty name gives an empty word.
TEST(ExplorerCardText, FirstWordSkipsBlanks) {
    ExplorerCard card{Profile{}, Progress{}, Look{}, std::nullopt};
    for (auto [name, first] : std::vector<std::pair<std::string, std::string>>{
             {"Captain Zoe Starling", "Captain"}, {"  Zoe", "Zoe"}, {"Zoe", "Zoe"}, {"   ", "   "}, {"", ""}}) {
        card.profile.name = name;
        EXPECT_EQ(card.firstWord(), first) << name;
    }
}

// Deleting through the model notifies observers, and the first change set already names profile
// records.
TEST_F(ProfileChooserModel, StoreCommitsTellWhichRecordsChanged) {
    std::vector<ChangeSet> seen;
    const int handle = ctx().addObserver([&](const ChangeSet& changes) { seen.push_back(changes); });
    const Profile p = fullExplorer("Mia");
    model.requestDelete(p);
    model.deleteProfile(ctx());
    ctx().removeObserver(handle);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().contains(RecordKind::profile));
    bool sawProfileDelete = false;
    for (const auto& s : seen) sawProfileDelete = sawProfileDelete || s.contains(RecordKind::profile);
    EXPECT_TRUE(sawProfileDelete);
}

}  // namespace
}  // namespace vornabel::test
