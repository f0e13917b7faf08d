// The chooser, the avatar chooser and the launch pad as QML pages over their
// view models and a real store, offscreen; each grab is saved for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QQuickItem>
#include <QSet>
#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <QUrl>

#include "Vornabel/App/Controls/RowListModel.hpp"
#include "Vornabel/App/Shell/ScreenContext.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "Vornabel/Model/Store/VLProfileExport.hpp"
#include "Vornabel/Model/Store/VLRecords+Profile.hpp"
#include "Vornabel/Model/Store/VLRecords+Progress.hpp"
#include "Vornabel/Model/Store/VLRecords+Mission.hpp"
#include "Vornabel/Model/Store/VLStore.hpp"
#include "Vornabel/Model/Store/VLWalletEntry.hpp"
#include "Vornabel/Model/Store/VLLoadout.hpp"
#include "Vornabel/Screens/GrownUps/GrownUpsScreen.hpp"
#include "Vornabel/Screens/LaunchPad/LaunchPadScreen.hpp"
#include "Vornabel/Screens/Profiles/AvatarChooserScreen.hpp"
#include "Vornabel/Screens/Profiles/ProfileChooserScreen.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/QmlHarness.hpp"
#include "support/quick/ScreenFixture.hpp"

namespace vornabel {
namespace {

using test::QmlHarness;

const QUrl kChooserPage("qrc:/Vornabel/Vornabel/Screens/Profiles/qml/ProfileChooserPage.qml");
const QUrl kAvatarPage("qrc:/Vornabel/Vornabel/Screens/Profiles/qml/AvatarChooserPage.qml");
const QUrl kLaunchPadPage("qrc:/Vornabel/Vornabel/Screens/LaunchPad/qml/LaunchPadPage.qml");

class ScreensTest : public ::testing::Test, public test::ScreenFixture {
protected:
    ScreenContext context() const { return ScreenFixture::context; }

    // Some learning, two missions and a few coins.
    void experience(const Profile& p, std::int64_t missions, double accuracy) {
        Progress pr;
        pr.id = quorin::Uuid::random();
        pr.profileId = p.id;
        pr.trainerState.markComplete(4, p.maxFactor, FactTrainer::Config{}, clock.now());
        pr.missions = missions;
        pr.problems = missions * 30;
        pr.accuracy = accuracy;
        pr.save(store());
        for (std::int64_t i = 0; i < missions; ++i) {
            Mission m;
            m.id = quorin::Uuid::random();
            m.profileId = p.id;
            m.operation = "*";
            m.timestamp = clock.now();
            m.problems = 30;
            m.facts = 30;
            m.duration = 200;
            m.accuracy = accuracy;
            m.insert(store());
            clock.advance(100);
        }
        WalletEntry earned;
        earned.coins = 900;
        earned.detail.lines = {{CoinRules::Line::Kind::firstTry, earned.coins / 10, earned.coins, {}}};
        book(p, earned);
    }
    static QVariantMap with(QObject* viewModel, QVariantMap more = {}) {
        more.insert("viewModel", QVariant::fromValue(viewModel));
        return more;
    }
};

TEST_F(ScreensTest, TheChooserFollowsTheStoreAndDeletesBehindTheQuestion) {
    ProfileChooserScreen screen(context());
    QmlHarness harness;
    ASSERT_NE(harness.loadUrl(kChooserPage, QSize(695, 695), with(&screen)), nullptr) << harness.errors().toStdString();
    EXPECT_EQ(screen.cards()->count(), 0);
    harness.savePng(harness.grab(), "profiles", "chooser-empty");

    const Profile zoe = explorer("Zoe", "kitten");
    experience(zoe, 2, 0.9);
    explorer("Captain Mia Starling", "rocket");
    const Profile ben = explorer("Ben", "robot");
    QmlHarness::settle(50);
    ASSERT_EQ(screen.cards()->count(), 3);
    EXPECT_EQ(screen.cards()->get(0)["name"].toString(), "Ben");
    harness.savePng(harness.grab(), "profiles", "chooser-three");

    // An imported file becomes a card of its own, twice over.
    const auto file = dir / "Vornabel-Zoe.json";
    screen.model()->setProfilePendingExport(zoe);
    screen.exportTo(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    screen.importFrom(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    screen.importFrom(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    QmlHarness::settle(50);
    ASSERT_EQ(screen.cards()->count(), 5);

    // A wrong answer keeps the explorer; a right one removes its card.
    screen.requestDelete(0);
    ASSERT_TRUE(screen.gate()->isPresented());
    EXPECT_TRUE(screen.deleteMessage().startsWith("Deleting Ben erases all of their progress"));
    QmlHarness::settle(50);
    harness.savePng(harness.grab(), "profiles", "chooser-delete-question");
    screen.gate()->setInput("1");
    screen.gate()->confirm();
    EXPECT_TRUE(screen.gate()->isShowingFailure());
    screen.gate()->acknowledgeFailure();
    EXPECT_FALSE(screen.model()->profilePendingDeletion());
    QmlHarness::settle(30);
    EXPECT_EQ(screen.cards()->count(), 5);

    screen.requestDelete(0);
    screen.gate()->setInput(QString::number(screen.model()->parentGate()->answer));
    screen.gate()->confirm();
    QmlHarness::settle(50);
    ASSERT_EQ(screen.cards()->count(), 4);
    for (const auto& card : screen.cards()->rows()) EXPECT_NE(card["id"].toString().toStdString(), ben.id.uuidString());

    // The grown-ups' menu takes the grid's place until it is closed.
    screen.setShowingGrownUps(true);
    QmlHarness::settle(30);
    harness.savePng(harness.grab(), "profiles", "chooser-grown-ups");
    // Account, support, sounds, website and share: no release is known here, so no Our Apps.
    EXPECT_EQ(screen.grownUpsEntries().size(), 5);
    screen.setShowingGrownUps(false);

    // A tap opens the explorer's launch pad; the new-explorer card a fresh one.
    screen.openProfile(0);
    ASSERT_EQ(router.path().back().kind(), AppRoute::Kind::profile);
    screen.createProfile();
    EXPECT_EQ(router.path().back().profilePayload()->name, "New Player");
}

// The chooser's cards in row order, by name.
QString namesOf(const RowListModel& cards) {
    QStringList names;
    for (const auto& row : cards.rows()) names << row["name"].toString();
    return names.join(u' ');
}

// The cards follow the store row by row: an explorer's row stays the same row of the
// model (so its delegate stays) across every commit, and a change names only the roles
// it changed.
// An explorer that arrives while the chooser is shown gets its level line like the rest.
TEST_F(ScreensTest, AnExplorerAddedWhileShownShowsItsLevel) {
    ProfileChooserScreen screen(context());
    (void)explorer("Ben", "robot");
    QmlHarness::settle(30);
    screen.appeared();
    ASSERT_TRUE(screen.cards()->get(0)["facts"].toString().contains("Level 0"));
    (void)explorer("Zoe", "kitten");
    QmlHarness::settle(30);
    ASSERT_EQ(screen.cards()->count(), 2);
    EXPECT_EQ(screen.cards()->get(1)["facts"].toString(), QString::fromUtf8("\u2605 0 facts \u00B7 Level 0"));
}

TEST_F(ScreensTest, TheChoosersCardsFollowTheStoreRowByRow) {
    ProfileChooserScreen screen(context());
    RowListModel& cards = *screen.cards();
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::Warning);
    Profile zoe = explorer("Zoe", "kitten");
    const Profile ben = explorer("Ben", "robot");
    Profile mia;
    QmlHarness::settle(30);
    screen.appeared();  // as the page does when shown: the levels are known from here on
    ASSERT_EQ(namesOf(cards), "Ben Zoe");

    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int resets = 0;
    QSet<QString> changedRoles;
    QSet<QString> changedIds;
    QObject::connect(&cards, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    QObject::connect(&cards, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
    QObject::connect(&cards, &QAbstractItemModel::rowsMoved, [&] { ++moved; });
    QObject::connect(&cards, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&cards, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
        for (int row = from.row(); row <= to.row(); ++row) changedIds << cards.get(row)["id"].toString();
        for (const int role : roles) changedRoles << QString::fromUtf8(cards.roleNames().value(role));
    });
    // Each explorer's row as first seen; it must keep pointing at that explorer.
    std::map<QString, QPersistentModelIndex> rows;
    const auto remember = [&] {
        for (int i = 0; i < cards.count(); ++i) rows.try_emplace(cards.get(i)["id"].toString(), cards.index(i));
    };
    remember();
    const auto id = [](const Profile& p) { return QString::fromStdString(p.id.uuidString()); };

    struct Step {
        const char* what;
        std::function<void()> change;
        QString names;
        int inserted, removed, moved;
        QSet<QString> roles;
        std::function<QSet<QString>()> ids;  // the explorers whose rows changed
    };
    const Step steps[] = {
        {"finished missions", [&] { experience(ben, 2, 0.9); }, "Ben Zoe", 0, 0, 0, {"journey", "facts", "spokenLabel"},
         [&] { return QSet<QString>{id(ben)}; }},
        {"coins earned", [&] { book(ben, WalletEntry::Kind::earned, "", 300); }, "Ben Zoe", 0, 0, 0, {},
         [] { return QSet<QString>{}; }},
        {"a new explorer", [&] { mia = explorer("Mia", "owl"); }, "Ben Mia Zoe", 1, 0, 0, {}, [] { return QSet<QString>{}; }},
        {"a rename that moves the card to the front",
         [&] {
             zoe.name = "Abby";
             zoe.save(store());
         },
         "Abby Ben Mia", 0, 0, 1, {"name", "firstWord", "spokenLabel"}, [&] { return QSet<QString>{id(zoe)}; }},
        {"a delete", [&] { mia.remove(store()); }, "Abby Ben", 0, 1, 0, {}, [] { return QSet<QString>{}; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        inserted = removed = moved = resets = 0;
        changedRoles.clear();
        changedIds.clear();
        step.change();
        QmlHarness::settle(30);
        EXPECT_EQ(namesOf(cards), step.names);
        EXPECT_EQ(inserted, step.inserted);
        EXPECT_EQ(removed, step.removed);
        EXPECT_EQ(moved, step.moved);
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(changedRoles, step.roles) << QStringList(changedRoles.values()).join(' ').toStdString();
        EXPECT_EQ(changedIds, step.ids()) << QStringList(changedIds.values()).join(' ').toStdString();
        remember();
        for (const auto& [key, row] : rows) {
            if (!row.isValid()) continue;
            EXPECT_EQ(cards.get(row.row())["id"].toString(), key) << "a row now shows another explorer";
        }
    }
    // The deleted explorer's row went with it; the others are still the rows they were.
    EXPECT_FALSE(rows[id(mia)].isValid());
    EXPECT_TRUE(rows[id(zoe)].isValid());
    EXPECT_TRUE(rows[id(ben)].isValid());

    // The chooser's actions take the row a person clicked.
    screen.requestDelete(cards.count() - 1);
    EXPECT_EQ(screen.model()->profilePendingDeletion()->id, ben.id);
}

TEST_F(ScreensTest, TheAvatarChooserListsEveryAvatarAndHandsTheChoiceOn) {
    Profile p = explorer("Kit", "kitten");
    std::optional<AvatarKind> chosen;
    router.showAvatarChooser(p, [&](AvatarKind kind) { chosen = kind; });
    AvatarChooserScreen screen(p, context());
    ASSERT_EQ(screen.avatars().size(), 38);
    EXPECT_EQ(screen.avatars().front(), "airplane");
    EXPECT_EQ(screen.avatars()[4], "marlowen");
    EXPECT_EQ(screen.avatars().back(), "wolf");
    EXPECT_EQ(screen.selected(), "kitten");

    QmlHarness harness;
    ASSERT_NE(harness.loadUrl(kAvatarPage, QSize(695, 695), with(&screen)), nullptr) << harness.errors().toStdString();
    harness.savePng(harness.grab(), "profiles", "avatar-chooser");
    screen.select("not-an-avatar");
    EXPECT_EQ(screen.selected(), "kitten");
    screen.select("dragon");
    screen.choose();
    EXPECT_EQ(chosen, AvatarKind::dragon);
    EXPECT_EQ(router.path().back().kind(), AppRoute::Kind::profileChooser);

    // An unknown avatar text opens with some avatar highlighted, and that one is chosen.
    p.avatarSymbolName = "";
    router.showAvatarChooser(p, [&](AvatarKind kind) { chosen = kind; });
    AvatarChooserScreen blank(p, context());
    const QString picked = blank.selected();
    blank.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QString::fromUtf8(rawValue(*chosen).data()), picked);
}

TEST_F(ScreensTest, TheLaunchPadOfANewExplorer) {
    for (bool compact : {false, true}) {
        Profile fresh;
        fresh.id = quorin::Uuid::random();
        fresh.name = "New Player";
        fresh.avatarSymbolName = "penguin";
        router.setPath({AppRoute::profileChooser(), AppRoute::profile(fresh)});
        LaunchPadScreen screen(fresh, context());
        QmlHarness harness;
        ASSERT_NE(harness.loadUrl(kLaunchPadPage, compact ? QSize(430, 760) : QSize(695, 695),
                                  with(&screen, {{"compact", compact}})),
                  nullptr)
            << harness.errors().toStdString();
        EXPECT_TRUE(screen.isNewProfile());
        EXPECT_EQ(screen.setupRows().size(), 3);
        harness.savePng(harness.grab(), "launchpad", compact ? "new-explorer-compact" : "new-explorer-regular");

        // "Save" stores the typed name and leaves.
        screen.setName("Ada");
        screen.save();
        EXPECT_EQ(ProfileRecord::fetch(fresh.id, store())->name, "Ada");
        EXPECT_EQ(router.path().back().kind(), AppRoute::Kind::profileChooser);
    }
}

TEST_F(ScreensTest, TheLaunchPadOfAnExplorerWithHistoryAndItems) {
    const Profile zoe = explorer("Zoe", "astronaut");
    experience(zoe, 6, 0.96);  // pilot level 2: Shine can be wished for
    book(zoe, WalletEntry::Kind::bought, "fun.meteors", 0, 3);
    book(zoe, WalletEntry::Kind::bought, "fun.shield", 0, 1);
    Loadout loadout;
    loadout.id = quorin::Uuid::random();
    loadout.profileId = zoe.id;
    loadout.equipped = {{"armed", "fun.shield"}};
    loadout.wishItemID = "shine.astronaut";
    loadout.save(store(), true);

    for (bool compact : {false, true}) {
        router.setPath({AppRoute::profileChooser(), AppRoute::profile(zoe)});
        LaunchPadScreen screen(zoe, context());
        QmlHarness harness;
        ASSERT_NE(harness.loadUrl(kLaunchPadPage, compact ? QSize(430, 900) : QSize(695, 1100),
                                  with(&screen, {{"compact", compact}})),
                  nullptr)
            << harness.errors().toStdString();
        EXPECT_FALSE(screen.isNewProfile());
        EXPECT_EQ(screen.lastMissionText(), "Last mission \u2605\u2605\u2605");
        ASSERT_EQ(screen.funChips().size(), 2);
        EXPECT_EQ(screen.funChips()[1].toMap()["label"].toString(), "Shield ready");
        EXPECT_FALSE(screen.wish().isEmpty());
        EXPECT_EQ(screen.setupRows().size(), 2);
        EXPECT_EQ(screen.planets().size(), 9);
        harness.savePng(harness.grab(), "launchpad", compact ? "explorer-compact" : "explorer-regular");
        if (!compact) {
            // A shower fired plays over the screen and leaves one fewer.
            screen.tapFunChip("fun.meteors");
            EXPECT_EQ(screen.meteorTick(), 1);
            EXPECT_EQ(screen.funChips()[0].toMap()["label"].toString(), "Meteors (2)");
            EXPECT_FALSE(screen.funChips()[0].toMap()["isEnabled"].toBool());
            QmlHarness::pump(900);  // the shower in the air
            harness.savePng(harness.grab(), "launchpad", "explorer-meteor-shower");
        }
    }

    // Coming back from the shop shows what was bought there.
    router.setPath({AppRoute::profileChooser(), AppRoute::profile(zoe)});
    LaunchPadScreen screen(zoe, context());
    screen.appeared();
    const auto before = screen.balance();
    screen.showShop();
    ASSERT_EQ(router.path().back().kind(), AppRoute::Kind::shop);
    book(zoe, WalletEntry::Kind::bought, "fun.golden", 100, 1);
    router.closeShop();
    EXPECT_EQ(screen.balance(), before - 100);
    EXPECT_EQ(screen.funChips().size(), 3);
}

// Memory an object lives in that is overwritten once the object is destroyed, so
// whatever still reaches into it afterwards faults at once instead of by chance.
template <class T>
struct Scribbled {
    alignas(T) std::byte bytes[sizeof(T)];
    template <class... A>
    T* make(A&&... args) {
        return new (bytes) T(std::forward<A>(args)...);
    }
    void destroy(T* object) {
        object->~T();
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::byte>(i * 37 + 11);
    }
};

TEST_F(ScreensTest, PagesDeletedAfterTheRouterAndTheStoreLeaveThemAlone) {
    // The application deletes popped pages later than the router and the store
    // when it closes with pages still waiting for deletion.
    Scribbled<AppRouter> routerMemory;
    Scribbled<ModelContainer> storeMemory;
    AppRouter* gone = routerMemory.make();
    ModelContainer* goneStore = storeMemory.make(dir / "pages.store", StoreOptions{&clock, nullptr});
    const ScreenContext pageContext{gone, &goneStore->mainContext(), nullptr};
    const Profile zoe = explorer("Zoe", "tiger");
    auto launchPad = std::make_unique<LaunchPadScreen>(zoe, pageContext);
    auto grownUps = std::make_unique<GrownUpsScreen>(zoe, pageContext);
    auto chooser = std::make_unique<ProfileChooserScreen>(pageContext);

    // While both live, the pages follow them.
    gone->setPath({AppRoute::profileChooser(), AppRoute::profile(zoe)});
    Profile other = explorer("Ann", "owl");
    other.save(goneStore->mainContext());
    QmlHarness::settle(20);

    routerMemory.destroy(gone);
    storeMemory.destroy(goneStore);
    launchPad.reset();
    grownUps.reset();
    chooser.reset();
    SUCCEED();
}

}  // namespace
}  // namespace vornabel
