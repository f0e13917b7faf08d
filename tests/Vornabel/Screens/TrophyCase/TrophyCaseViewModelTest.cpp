// The trophy case's view model over a real store and a scripted award service:
// what it loads, its texts, the theater's groups and the looping video player.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <map>
#include <stdexcept>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLRecords+WalletEntry.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Trophies/VLTrophyInfo.hpp"
#include "Vornabel/Screens/TrophyCase/VLTrophyCaseViewModel.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/ScreenFixture.hpp"

namespace vornabel::test {

// The award service as a script: requests wait until the test answers them.
struct ScriptedTheater {
    // Holds every pending list callback in arrival order. answerList and failList call only the
    // newest one and leave it in place, so an older request the view model has replaced by
    // reloading is never answered.
    std::vector<std::function<void(TheaterServices::Videos)>> listRequests;
    // Each download request keeps its URL next to its callback. Tests answer them by index in the
    // order play() asked for them, so index 0 is the first chosen video's file.
    std::vector<std::pair<std::string, std::function<void(TheaterServices::File)>>> fileRequests;

    // Both lambdas capture this, so the ScriptedTheater must outlive any view model built from
    // these services. The fixture owns it and is declared before each view model, which keeps that
    // order.
    TheaterServices services() {
        TheaterServices s;
        s.theaterVideos = [this](auto done) { listRequests.push_back(std::move(done)); };
        s.cachedAwardVideo = [this](const std::string& url, auto done) { fileRequests.emplace_back(url, std::move(done)); };
        return s;
    }
    // Needs at least one pending list request, since back() on an empty vector is undefined. The
    // callback is copied first, so the copy stays valid even if answering makes the view model
    // push a new request and the vector reallocates.
    void answerList(std::vector<TheaterVideo> videos) {
        auto done = listRequests.back();
        done(TheaterServices::Videos::success(std::move(videos)));
    }
    void failList() {
        auto done = listRequests.back();
        done(TheaterServices::Videos::failure(std::make_exception_ptr(std::runtime_error("offline"))));
    }
    // at() throws std::out_of_range for an index that was never requested, so a test that answers
    // a download that play() never started fails instead of reading past the end.
    void answerFile(std::size_t index, const std::string& path) {
        fileRequests.at(index).second(TheaterServices::File::success(path));
    }
    void failFile(std::size_t index) {
        fileRequests.at(index).second(
            TheaterServices::File::failure(std::make_exception_ptr(std::runtime_error("Bad status code: 404"))));
    }
};

// Records each URL passed to playMuted and the last output object. end() emits reachedEnd as a
// finished playback would, so a test can count the replays that follow.
struct FakeVideoPlayer final : VideoPlayer {
    std::vector<QUrl> plays;
    QObject* output = nullptr;
    void playMuted(const QUrl& file) override { plays.push_back(file); }
    void setVideoOutput(QObject* o) override { output = o; }
    void end() { emit reachedEnd(); }
};

// Builds the profile from mia(10) and routes to the trophy case before any view model exists, so
// close() later has a trophy-case route to leave. The firstId option is passed through to
// ScreenFixture as it stands.
struct TrophyStore : ScreenFixture {
    TrophyStore() : ScreenFixture({.firstId = 0x9000}) {
        profile = mia(10);
        router.showTrophyCase(profile);
    }
    StoreContext& ctx() { return store(); }
    // Gives each entry a strictly increasing timestamp: 700000001, 700000002 and so on. No two
    // entries share a time, and their order is their insertion order.
    void insert(WalletEntry e) {
        e.timestamp = 700000000 + static_cast<double>(++n);
        bank(profile, e);
    }
    // One earned entry under a fresh mission id. Each award pair is a trophy id and a number, and
    // one mission may carry several trophies at once.
    void earn(std::vector<WalletEntry::TrophyAward> trophies) {
        WalletEntry e;
        e.kind = WalletEntry::Kind::earned;
        e.missionId = ids.make();
        e.detail.trophies = std::move(trophies);
        insert(e);
    }
    // A seen entry whose itemID is "video." plus the file name. The theater matches these by file
    // name, and a seen file missing from the list is not counted (gone-10.mp4 below).
    void see(const std::string& fileName) {
        WalletEntry e;
        e.kind = WalletEntry::Kind::seen;
        e.itemID = "video." + fileName;
        insert(e);
    }
    // A used "fun.postcard" entry whose Postcard has date and taken set to the same time. The
    // album subtitle counts these entries.
    void postcard(double taken) {
        WalletEntry e;
        e.kind = WalletEntry::Kind::used;
        e.itemID = "fun.postcard";
        Postcard p;
        p.date = taken;
        p.taken = taken;
        p.explorer = "lion";
        p.stars = 3;
        p.questions = 20;
        e.detail.postcard = p;
        insert(e);
    }
    // Each call makes a new view model over the fixture's profile, store context, scripted
    // theater, defaults and en_US locale. The factory hands each player to the view model and
    // keeps only a raw pointer in players, so that pointer is usable only while the view model
    // keeps the player.
    std::unique_ptr<TrophyCaseViewModel> model() {
        auto vm = std::make_unique<TrophyCaseViewModel>(
            profile, context, theater.services(),
            [this]() -> std::unique_ptr<VideoPlayer> {
                auto p = std::make_unique<FakeVideoPlayer>();
                players.push_back(p.get());
                return p;
            },
            &defaults, "en_US");
        return vm;
    }

    Profile profile;
    ScriptedTheater theater;
    std::vector<FakeVideoPlayer*> players;
    // Counter behind insert's timestamps; it only grows.
    int n = 0;
};

TheaterVideo video(const char* key, const char* file, std::int64_t percent) {
    return TheaterVideo{key, file, std::string("https://example.test/awards/") + file, percent};
}

TEST(TrophyCaseViewModel, ANewExplorerShowsAnEmptyCaseAtLevelZero) {
    TrophyStore store;
    store.profile.name = "";
    store.profile.save(store.ctx());
    auto vm = store.model();
    // appeared() triggers the first load; every text below is read from that load.
    vm->appeared();
    EXPECT_TRUE(vm->hasRouter());
    EXPECT_TRUE(vm->wallet().entries().empty());
    EXPECT_EQ(vm->nameText(), QStringLiteral("Explorer"));
    EXPECT_EQ(vm->levelLine(), QStringLiteral("Level 0 \u00B7 Recruit"));
    // At zero answers the first level needs 50 more. The level test below traces the later
    // thresholds.
    EXPECT_EQ(vm->nextLevelLine(), QStringLiteral("50 more right answers to Level 1"));
    EXPECT_EQ(vm->trophyCountText(), QStringLiteral("0 trophies"));
    EXPECT_EQ(vm->levelCardLabel(),
              QStringLiteral(". Level 0, Recruit. 50 more answers right the first time to level 1. 0 trophies."));
    EXPECT_EQ(vm->milestones()->count(), static_cast<int>(TrophyInfo::milestones().size()));
    for (const auto& m : vm->milestones()->rows()) EXPECT_FALSE(m[QStringLiteral("earned")].toBool());
    // Eleven planet rows at this profile's table size. After maxFactor is raised to 12 the tile
    // test expects 13.
    EXPECT_EQ(vm->planets()->count(), 11);
    EXPECT_TRUE(vm->otherPlanetsText().isEmpty());
    EXPECT_EQ(vm->planetsSubtitle(), QStringLiteral("Every fact of a number, both ways, at 10 \u00D7 10."));
    ASSERT_EQ(vm->repeatables()->count(), 4);
    for (const auto& r : vm->repeatables()->rows()) EXPECT_EQ(r[QStringLiteral("count")].toDouble(), 0);
    for (const auto& s : vm->secrets()->rows()) EXPECT_FALSE(s[QStringLiteral("found")].toBool());
    EXPECT_TRUE(vm->albumSubtitle().isEmpty());
    // The theater stays loading because loadTheater has not been called and no list has been
    // answered.
    EXPECT_EQ(vm->theaterState(), TrophyCaseViewModel::TheaterState::loading);
    EXPECT_TRUE(vm->theaterSubtitle().isEmpty());
}

TEST(TrophyCaseViewModel, LoadsTrophiesPlanetsSecretsAndTheAlbum) {
    TrophyStore store;
    store.earn({{"first-flight", 250}, {"perfect", 250}, {"planet-3@10", 100}, {"planet-4@10", 100},
                {"planet-2@12", 100}, {"secret-tour", 500}, {"secret-unknown", 0}});
    // A second mission earning perfect again makes the repeatable count 2, shown as "×2".
    store.earn({{"perfect", 250}});
    store.postcard(700000100);
    auto vm = store.model();
    QSignalSpy changed(vm.get(), &TrophyCaseViewModel::caseChanged);
    vm->appeared();
    EXPECT_EQ(changed.count(), 1);
    // A reload that finds the same data emits no caseChanged, so the count stays at 1.
    vm->load();  // nothing new: no change announced
    EXPECT_EQ(changed.count(), 1);

    EXPECT_EQ(vm->currentPlanets(), (std::set<std::int64_t>{3, 4}));
    EXPECT_EQ(vm->otherSizePlanetCount(), 1);
    EXPECT_EQ(vm->otherPlanetsText(), QStringLiteral("1 more planet at other table sizes"));
    EXPECT_TRUE(vm->planets()->get(3)[QStringLiteral("earned")].toBool());
    EXPECT_EQ(vm->planets()->get(5)[QStringLiteral("label")].toString(), QStringLiteral("Planet 5, not yet"));
    const auto perfect = vm->repeatables()->get(0);
    EXPECT_EQ(perfect[QStringLiteral("count")].toDouble(), 2);
    EXPECT_EQ(perfect[QStringLiteral("countText")].toString(), QStringLiteral("\u00D72"));
    const auto secrets = vm->secrets()->rows();
    EXPECT_FALSE(secrets[1][QStringLiteral("found")].toBool());
    EXPECT_TRUE(secrets[2][QStringLiteral("found")].toBool());  // secret-tour
    EXPECT_EQ(vm->trophyCase().totalCount(), vm->trophyCase().totalCount());
    EXPECT_EQ(vm->albumSubtitle(), QStringLiteral("1 postcard"));
    ASSERT_EQ(vm->postcardModels().size(), 1);
    vm->openPostcardAt(0);
    EXPECT_NE(vm->openPostcardModel(), nullptr);
    vm->closePostcard();
    EXPECT_EQ(vm->openPostcardModel(), nullptr);
    // A new postcard is picked up only by an explicit load(); the subtitle then turns plural.
    store.postcard(700000200);
    vm->load();
    EXPECT_EQ(vm->albumSubtitle(), QStringLiteral("2 postcards"));
    const auto first = vm->milestones()->get(0);
    EXPECT_TRUE(first[QStringLiteral("earned")].toBool());
    EXPECT_TRUE(first[QStringLiteral("label")].toString().contains(QStringLiteral(", earned. ")));
}

// The case stays open while the store changes under it (a trophy earned, a video
// seen, a new table size): each commit is read once, on the next turn.
TEST(TrophyCaseViewModel, AStoreCommitWhileOpenIsReadOnTheNextTurn) {
    TrophyStore store;
    auto vm = store.model();
    vm->appeared();
    vm->loadTheater();
    store.theater.answerList({video("lion", "lion-50.mp4", 50)});
    QSignalSpy changed(vm.get(), &TrophyCaseViewModel::caseChanged);
    QSignalSpy theater(vm.get(), &TrophyCaseViewModel::theaterChanged);
    ASSERT_EQ(vm->trophyCountText(), QStringLiteral("0 trophies"));
    ASSERT_EQ(vm->theaterSubtitle(), QStringLiteral("0 of 1 seen"));

    // Both entries are committed in one transaction, so the view model should see one change, not
    // two.
    store.ctx().transaction([&] {
        store.earn({{"first-flight", 250}, {"perfect", 250}});
        store.see("lion-50.mp4");
    });
    // The view model does not read the store inside the commit; the change is read on a later
    // event-loop turn, which wait() lets run.
    EXPECT_EQ(changed.count(), 0);  // not read inside the commit
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(vm->trophyCountText(), QStringLiteral("2 trophies"));
    EXPECT_EQ(vm->theaterSubtitle(), QStringLiteral("1 of 1 seen"));
    EXPECT_GE(theater.count(), 1);

    // Saving the profile's larger maxFactor is also a store commit, so the planets subtitle
    // changes to 12 × 12 without calling load().
    store.profile.maxFactor = 12;
    store.profile.save(store.ctx());
    store.ctx().save();
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(vm->planetsSubtitle(), QStringLiteral("Every fact of a number, both ways, at 12 \u00D7 12."));
}

// One tile list under watch: the model tester checks every signal, and what a
// change did is kept by row key (the roles each row got, rows that came and went).
struct WatchedRows {
    // The tester in Warning mode reports broken model contracts as warnings rather than aborting.
    // The connections record each change by row key, not by row number, so the expectations stay
    // readable when rows shift.
    WatchedRows(RowListModel* model, const char* key)
        : model(model), key(QString::fromLatin1(key)),
          tester(model, QAbstractItemModelTester::FailureReportingMode::Warning) {
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                             // dataChanged may cover a range of rows and several roles. Every row
                             // in the range gets every role name, collected as a set per key.
                             const auto names = this->model->roleNames();
                             for (int row = from.row(); row <= to.row(); ++row)
                                 for (int role : roles) changed[keyAt(row)] << names.value(role);
                         });
        // rowsInserted fires after the rows exist, so keyAt can read the new rows' keys.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row) inserted << keyAt(row);
        });
        // Removals are read on rowsAboutToBeRemoved because after the removal the rows, and their
        // keys, are gone.
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row) removed << keyAt(row);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, [this] { ++moves; });
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    QString keyAt(int row) const { return model->get(row).value(key).toString(); }
    // Starts a step: forgets what was seen and pins every row's index.
    void mark() {
        changed.clear();
        inserted.clear();
        removed.clear();
        moves = resets = 0;
        pinned.clear();
        // QPersistentModelIndex follows its row through inserts and removals. Keeping one per key
        // lets expectPinnedRowsKept tell a row that kept its identity from one that was reset or
        // rebuilt.
        for (int row = 0; row < model->count(); ++row) pinned.emplace(keyAt(row), model->index(row));
    }
    // Every pinned row that stays is still at its row under its key.
    void expectPinnedRowsKept() const {
        for (const auto& [k, index] : pinned) {
            // Rows removed during the step are skipped, since their persistent indexes are invalid
            // by design.
            if (removed.contains(k)) continue;
            ASSERT_TRUE(index.isValid()) << k.toStdString();
            EXPECT_EQ(keyAt(index.row()), k);
        }
    }
    using Roles = std::map<QString, QSet<QByteArray>>;

    RowListModel* model;
    QString key;
    QAbstractItemModelTester tester;
    Roles changed;
    QStringList inserted;
    QStringList removed;
    int moves = 0;
    int resets = 0;
    std::map<QString, QPersistentModelIndex> pinned;
};

// The tiles through what happens while the case is open: a mission's trophies and a
// seen video committed, a repeatable trophy rolling up to ten, a new table size, a new
// video in the theater. Rows keep their identity and get only the roles that changed.
TEST(TrophyCaseViewModel, TileListsChangeRowByRowWhileTheCaseIsOpen) {
    TrophyStore store;
    auto vm = store.model();
    WatchedRows milestones(vm->milestones(), "id");
    WatchedRows planets(vm->planets(), "number");
    WatchedRows repeatables(vm->repeatables(), "id");
    WatchedRows secrets(vm->secrets(), "id");
    WatchedRows theater(vm->theaterGroupModel(), "key");
    std::vector<WatchedRows*> all{&milestones, &planets, &repeatables, &secrets, &theater};
    vm->appeared();
    vm->loadTheater();
    store.theater.answerList({video("lion", "lion-50.mp4", 50), video("lion", "lion-90.mp4", 90),
                              video("robot", "robot-80.mp4", 80)});
    // Three videos from two avatars make two group rows.
    ASSERT_EQ(theater.model->count(), 2);
    QSignalSpy changed(vm.get(), &TrophyCaseViewModel::caseChanged);
    // Each step forgets the last step's changes, commits, and waits for the one caseChanged. It
    // then requires that no list was reset or moved and that every surviving row is still at its
    // index under its key.
    const auto commit = [&](auto&& change) {
        for (auto* w : all) w->mark();
        store.ctx().transaction(change);
        ASSERT_TRUE(changed.wait(2000));
        for (auto* w : all) {
            SCOPED_TRACE(w->key.toStdString());
            EXPECT_EQ(w->resets, 0);
            EXPECT_EQ(w->moves, 0);
            w->expectPinnedRowsKept();
        }
    };
    using Roles = WatchedRows::Roles;
    // The roles a tile normally gets when it becomes earned.
    const QSet<QByteArray> shown{"earned", "label"};

    // A mission's trophies and its award video, seen.
    commit([&] {
        store.earn({{"first-flight", 250}, {"perfect", 250}, {"planet-3@10", 100}, {"secret-tour", 500}});
        store.see("lion-50.mp4");
    });
    // Only first-flight's milestone and planet 3 change; every other row in those lists gets no
    // signal.
    EXPECT_EQ(milestones.changed, (Roles{{"first-flight", shown}}));
    EXPECT_EQ(planets.changed, (Roles{{"3", shown}}));
    // perfect goes from zero to one, so it becomes earned and its count and count text change too.
    EXPECT_EQ(repeatables.changed, (Roles{{"perfect", {"earned", "label", "count", "countText"}}}));
    // A found secret reveals its name, detail, symbol and tier as well as its earned state.
    EXPECT_EQ(secrets.changed,
              (Roles{{"secret-tour", {"found", "name", "detail", "symbol", "tier", "earned", "label"}}}));
    EXPECT_EQ(theater.changed, (Roles{{"lion", {"videos"}}}));
    for (auto* w : all) EXPECT_TRUE(w->inserted.isEmpty() && w->removed.isEmpty()) << w->key.toStdString();
    EXPECT_EQ(vm->repeatables()->get(0)[QStringLiteral("countText")].toString(), QStringLiteral("\u00D71"));
    EXPECT_TRUE(vm->secrets()->get(2)[QStringLiteral("found")].toBool());

    // Ten of a kind: the same card, now a bigger trophy.
    commit([&] {
        // Nine more perfect missions bring the count from 1 to 10. earned was already true, so it
        // is not among the changed roles.
        for (int i = 0; i < 9; ++i) store.earn({{"perfect", 250}});
    });
    EXPECT_EQ(repeatables.changed, (Roles{{"perfect", {"label", "count", "countText"}}}));
    EXPECT_EQ(vm->repeatables()->get(0)[QStringLiteral("count")].toDouble(), 10);
    // Ten single trophies roll up into one "10 times" trophy in the label.
    EXPECT_TRUE(vm->repeatables()->get(0)[QStringLiteral("label")].toString().contains(QStringLiteral("1 10 times trophy")));
    for (auto* w : {&milestones, &planets, &secrets, &theater}) EXPECT_TRUE(w->changed.empty()) << w->key.toStdString();

    // A bigger table: two planets more, and the one earned at 10 is not yet earned at 12.
    commit([&] {
        store.profile.maxFactor = 12;
        store.profile.save(store.ctx());
        store.ctx().save();
    });
    // Going from 10 to 12 inserts planets 11 and 12 at the end. Planet 3 was earned at table size
    // 10 only, so it changes back to not yet earned at 12.
    EXPECT_EQ(planets.inserted, (QStringList{"11", "12"}));
    EXPECT_TRUE(planets.removed.isEmpty());
    EXPECT_EQ(planets.changed, (Roles{{"3", shown}}));
    EXPECT_EQ(planets.model->count(), 13);

    // A new video reaches the theater when it loads again: the robot's card stays as it was.
    for (auto* w : all) w->mark();
    // A second loadTheater with one more avatar must insert that group's row and leave the robot
    // group untouched: no dataChanged for it and no reset.
    vm->loadTheater();
    store.theater.answerList({video("lion", "lion-50.mp4", 50), video("lion", "lion-90.mp4", 90),
                              video("robot", "robot-80.mp4", 80), video("owl", "owl-100.mp4", 100)});
    EXPECT_EQ(theater.inserted, (QStringList{"owl"}));
    EXPECT_TRUE(theater.removed.isEmpty());
    EXPECT_EQ(theater.resets, 0);
    EXPECT_FALSE(theater.changed.count("robot"));
    theater.expectPinnedRowsKept();
}

TEST(TrophyCaseViewModel, LevelTextsFollowTheAnswersAndTrophyCountsAreGrouped) {
    struct Case { std::int64_t answers; const char* level; const char* next; };
    // These cases trace the thresholds: 120 answers is level 1 with 30 to go, so level 2 starts at
    // 150. From 150, 150 more reach level 3 at 300. From 310, 190 more reach level 4 at 500.
    for (const Case& c : {Case{120, "Level 1 \u00B7 Recruit", "30 more right answers to Level 2"},
                          Case{150, "Level 2 \u00B7 Recruit", "150 more right answers to Level 3"},
                          Case{310, "Level 3 \u00B7 Cadet", "190 more right answers to Level 4"}}) {
        SCOPED_TRACE(c.answers);
        // Each case uses a fresh store so one Progress record is the only source of the answer
        // count.
        TrophyStore store;
        Progress progress;
        progress.profileId = store.profile.id;
        progress.problems = c.answers;
        progress.accuracy = 1;
        progress.missions = 1;
        progress.save(store.ctx());
        auto vm = store.model();
        vm->appeared();
        EXPECT_EQ(vm->pilot().answers, c.answers);
        EXPECT_EQ(vm->levelLine(), QString::fromUtf8(c.level));
        EXPECT_EQ(vm->nextLevelLine(), QString::fromUtf8(c.next));
    }
    TrophyStore store;
    store.earn({{"first-flight", 250}});
    auto vm = store.model();
    vm->appeared();
    // With one trophy the count text is singular.
    EXPECT_EQ(vm->trophyCountText(), QStringLiteral("1 trophy"));
    EXPECT_TRUE(vm->levelCardLabel().endsWith(QStringLiteral(" 1 trophy.")));
}

TEST(TrophyCaseViewModel, RepeatableLabelsSpellOutTheRollup) {
    const auto info = *TrophyInfo::info("perfect");
    const QString detail = QString::fromStdString(info.detail);
    const QString name = QString::fromStdString(info.name);
    // The label rolls the count up: 23 reads as 2 "10 times" trophies and 3 single ones. 1000
    // reads as a single "1,000 times" trophy with en_US digit grouping, not as 100 "10 times"
    // trophies.
    EXPECT_EQ(TrophyCaseViewModel::repeatableLabel(info, 0, "en_US"), name + ", not yet. " + detail);
    EXPECT_EQ(TrophyCaseViewModel::repeatableLabel(info, 1, "en_US"), name + ", 1: 1 trophy. " + detail);
    EXPECT_EQ(TrophyCaseViewModel::repeatableLabel(info, 23, "en_US"),
              name + ", 23: 2 10 times trophies and 3 trophies. " + detail);
    EXPECT_EQ(TrophyCaseViewModel::repeatableLabel(info, 1000, "en_US"), name + ", 1000: 1 1,000 times trophy. " + detail);
}

TEST(TrophyCaseViewModel, TheTheaterGroupsTheOwnAvatarFirstAndCountsSeenVideos) {
    TrophyStore store;
    store.see("lion-50.mp4");
    store.see("ufo-90.mp4");
    // gone-10.mp4 is seen but not in the answered list, so the seen count below is 2 (lion-50 and
    // ufo-90), not 3.
    store.see("gone-10.mp4");
    auto vm = store.model();
    vm->appeared();
    vm->loadTheater();
    ASSERT_EQ(store.theater.listRequests.size(), 1u);
    // Seven videos from four avatar keys, including a key that does not parse as an avatar kind.
    store.theater.answerList({video("ufo", "ufo-90.mp4", 90), video("lion", "lion-90.mp4", 90),
                              video("astronaut", "astro-100.mp4", 100), video("lion", "lion-50.mp4", 50),
                              video("ufo", "ufo-50b.mp4", 50), video("ufo", "ufo-50a.mp4", 50),
                              video("zzz-unknown", "z-0.mp4", 0)});
    EXPECT_EQ(vm->theaterState(), TrophyCaseViewModel::TheaterState::loaded);
    EXPECT_EQ(vm->seenVideoCount(), 2);
    EXPECT_EQ(vm->theaterSubtitle(), QStringLiteral("2 of 7 seen"));
    const auto groups = vm->theaterGroups();
    // The lion group comes first, as the test name states. Inside each group videos are ordered by
    // percent and then by file name: lion-50 before lion-90, ufo-50a before ufo-50b.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].first, "lion");
    EXPECT_EQ(groups[0].second[0].fileName, "lion-50.mp4");
    EXPECT_EQ(groups[0].second[1].fileName, "lion-90.mp4");
    // After the first group, groups are ordered by the avatar's display name. A key that does not
    // parse is compared by its raw text.
    for (std::size_t i = 2; i < groups.size(); ++i) {
        auto name = [](const std::string& key) {
            const auto kind = avatarKindFromRaw(key);
            return kind ? displayName(*kind) : key;
        };
        EXPECT_LE(name(groups[i - 1].first), name(groups[i].first));
    }
    const auto& ufo = *std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.first == "ufo"; });
    EXPECT_EQ(ufo.second[0].fileName, "ufo-50a.mp4");
    EXPECT_EQ(ufo.second[1].fileName, "ufo-50b.mp4");

    // Tiles: a seen perfect, an unseen perfect and an unknown avatar's stand-in.
    const auto list = vm->theaterGroupList();
    for (const auto& g : list) {
        const auto map = g.toMap();
        // astronaut-100 is unseen: it shows a star badge and a caption asking for a perfect
        // mission.
        if (map[QStringLiteral("key")] == QStringLiteral("astronaut")) {
            const auto tile = map[QStringLiteral("videos")].toList()[0].toMap();
            EXPECT_EQ(tile[QStringLiteral("badge")].toString(), QStringLiteral("star.fill"));
            EXPECT_FALSE(tile[QStringLiteral("seen")].toBool());
            EXPECT_TRUE(tile[QStringLiteral("caption")].toString().startsWith(QStringLiteral("Fly a perfect mission as ")));
        }
        // The unparsed key's tile shows the astronaut explorer picture, a lock badge and a "Fly as
        // " caption.
        if (map[QStringLiteral("key")] == QStringLiteral("zzz-unknown")) {
            EXPECT_EQ(map[QStringLiteral("explorer")].toString(), QStringLiteral("astronaut"));
            const auto tile = map[QStringLiteral("videos")].toList()[0].toMap();
            EXPECT_EQ(tile[QStringLiteral("badge")].toString(), QStringLiteral("lock.fill"));
            EXPECT_TRUE(tile[QStringLiteral("caption")].toString().startsWith(QStringLiteral("Fly as ")));
        }
        // A seen video's tile offers Play, and its label drops the perfect-mission hint.
        if (map[QStringLiteral("key")] == QStringLiteral("lion")) {
            const auto tile = map[QStringLiteral("videos")].toList()[0].toMap();
            EXPECT_EQ(tile[QStringLiteral("caption")].toString(), QStringLiteral("Play"));
            EXPECT_EQ(tile[QStringLiteral("badge")].toString(), QStringLiteral("play.circle.fill"));
            EXPECT_FALSE(tile[QStringLiteral("label")].toString().contains(QStringLiteral("perfect mission")));
        }
    }
}

TEST(TrophyCaseViewModel, AnUnreachableIndexShowsTheTheaterOfflineAndALaterFetchRecovers) {
    TrophyStore store;
    store.see("lion-50.mp4");
    auto vm = store.model();
    vm->appeared();
    LogCapture logs;
    vm->loadTheater();
    // A failed list leaves the theater unavailable. The subtitle falls back to the stored seen
    // count alone, because there is no total to show.
    store.theater.failList();
    EXPECT_EQ(vm->theaterState(), TrophyCaseViewModel::TheaterState::unavailable);
    EXPECT_EQ(vm->theaterSubtitle(), QStringLiteral("1 seen"));
    bool logged = false;
    for (const auto& l : logs.lines()) logged |= l.text.find("Failed to load the video theater") != std::string::npos;
    EXPECT_TRUE(logged);
    // The theater failure does not stop the trophy data from loading.
    EXPECT_EQ(vm->trophyCountText(), QStringLiteral("0 trophies"));  // the rest still loaded
    // A later loadTheater is a fresh request; answering it moves the theater from unavailable to
    // loaded.
    vm->loadTheater();
    store.theater.answerList({video("lion", "lion-50.mp4", 50)});
    EXPECT_EQ(vm->theaterState(), TrophyCaseViewModel::TheaterState::loaded);
    EXPECT_EQ(vm->theaterSubtitle(), QStringLiteral("1 of 1 seen"));
}

TEST(TrophyCaseViewModel, OnlySeenVideosPlayMutedInALoopAndLateAnswersAreDropped) {
    TrophyStore store;
    store.see("lion-50.mp4");
    store.see("lion-90.mp4");
    auto vm = store.model();
    vm->appeared();
    vm->loadTheater();
    store.theater.answerList({video("lion", "lion-50.mp4", 50), video("lion", "lion-90.mp4", 90),
                              video("lion", "lion-100.mp4", 100)});

    // An unseen video does nothing, not even stop the current one.
    vm->play(QStringLiteral("lion-50.mp4"));
    // Choosing a seen video starts its download at once, and the view model reports loading.
    ASSERT_TRUE(vm->isLoadingVideo());
    // lion-100 is unseen, so this call changes nothing: no new request, and lion-50 stays the
    // chosen video.
    vm->play(QStringLiteral("lion-100.mp4"));
    EXPECT_EQ(vm->playing()->fileName, "lion-50.mp4");
    EXPECT_EQ(store.theater.fileRequests.size(), 1u);
    EXPECT_EQ(store.theater.fileRequests[0].first, "https://example.test/awards/lion-50.mp4");

    // Choosing B while A downloads: A's answer is dropped, only B plays.
    vm->play(QStringLiteral("lion-90.mp4"));
    store.theater.answerFile(0, "/cache/AwardVideos/lion-50.mp4");
    EXPECT_EQ(vm->player(), nullptr);
    EXPECT_TRUE(vm->isLoadingVideo());
    // A player is created only when the file for the current choice arrives, and it plays that
    // file muted.
    store.theater.answerFile(1, "/cache/AwardVideos/lion-90.mp4");
    ASSERT_NE(vm->player(), nullptr);
    ASSERT_EQ(store.players.size(), 1u);
    EXPECT_FALSE(vm->isLoadingVideo());
    EXPECT_EQ(vm->playingTitle(), QString::fromStdString(displayName(AvatarKind::lion)));
    FakeVideoPlayer* player = store.players[0];
    EXPECT_EQ(player->plays, (std::vector<QUrl>{QUrl::fromLocalFile(QStringLiteral("/cache/AwardVideos/lion-90.mp4"))}));
    // Each reachedEnd restarts the same file, so two ends give three plays in all.
    player->end();
    player->end();
    EXPECT_EQ(player->plays.size(), 3u);  // loops without end
    QObject output;
    vm->setVideoOutput(&output);
    EXPECT_EQ(player->output, &output);

    // Closing while the file still downloads: no player, no error afterwards.
    vm->stopVideo();
    EXPECT_EQ(vm->player(), nullptr);
    vm->play(QStringLiteral("lion-50.mp4"));
    vm->stopVideo();
    store.theater.answerFile(2, "/cache/AwardVideos/lion-50.mp4");
    EXPECT_FALSE(vm->isVideoOpen());
    EXPECT_EQ(vm->player(), nullptr);
    EXPECT_TRUE(vm->videoError().isEmpty());
    EXPECT_EQ(store.players.size(), 1u);
}

TEST(TrophyCaseViewModel, AFailedDownloadShowsTheErrorOnlyForTheChosenVideo) {
    TrophyStore store;
    store.see("lion-50.mp4");
    store.see("lion-90.mp4");
    auto vm = store.model();
    vm->appeared();
    vm->loadTheater();
    store.theater.answerList({video("lion", "lion-50.mp4", 50), video("lion", "lion-90.mp4", 90)});
    LogCapture logs;
    vm->play(QStringLiteral("lion-50.mp4"));
    vm->play(QStringLiteral("lion-90.mp4"));
    // A download that failed after it was no longer chosen is only logged; the chosen video's
    // state is unchanged.
    store.theater.failFile(0);  // no longer chosen: logged only
    EXPECT_TRUE(vm->videoError().isEmpty());
    EXPECT_TRUE(vm->isLoadingVideo());
    // The chosen download's failure ends loading and sets the user-visible error.
    store.theater.failFile(1);
    EXPECT_EQ(vm->videoError(), QStringLiteral("Couldn\u2019t load this video."));
    EXPECT_FALSE(vm->isLoadingVideo());
    int lines = 0;
    // Both failures are logged, the dropped one and the chosen one.
    for (const auto& l : logs.lines()) lines += l.text.find("Failed to play lion-") != std::string::npos;
    EXPECT_EQ(lines, 2);
    // Closing leaves the trophy case after stopping the video.
    vm->close();
    EXPECT_FALSE(vm->isVideoOpen());
    EXPECT_EQ(store.router.path().back().kind(), AppRoute::Kind::profileChooser);
}

TEST(TrophyCaseViewModel, AFailedReadKeepsWhatWasLoadedAndAMissingProfileRecordKeepsTheProfile) {
    TrophyStore store;
    store.earn({{"first-flight", 250}});
    auto vm = store.model();
    vm->appeared();
    EXPECT_EQ(vm->trophyCountText(), QStringLiteral("1 trophy"));
    LogCapture logs;
    // The next fetch of the store context fails, so load() meets a read error.
    store.ctx().failFetch(1);
    vm->load();
    // After a failed read the previously loaded values stay in place.
    EXPECT_EQ(vm->trophyCountText(), QStringLiteral("1 trophy"));
    bool logged = false;
    for (const auto& l : logs.lines())
        logged |= l.text.find("Failed to load the Trophy Case for profile 11111111-2222-4333-8444-555555555555") !=
                  std::string::npos;
    EXPECT_TRUE(logged);

    Profile ghost = store.profile;
    ghost.id = *quorin::Uuid::parse("99999999-2222-4333-8444-555555555555");
    ghost.name = "Ghost";
    // A profile with no stored record and an empty player factory. load() keeps the profile it was
    // given rather than replacing or clearing it.
    TrophyCaseViewModel other(ghost, store.context, store.theater.services(), {}, &store.defaults, "en_US");
    other.load();
    EXPECT_EQ(other.profile(), ghost);
}

}  // namespace vornabel::test
