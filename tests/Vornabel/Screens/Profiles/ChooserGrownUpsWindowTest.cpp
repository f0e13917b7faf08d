// The chooser's grown-ups menu through the window: its tiles, whole, and their order at
// every side, Support and Sounds as pages inside it, the tiles that leave
// through the router, and the tiles the review and release flags hide.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <algorithm>
#include <functional>
#include <set>

#include "QuorinCore/Storage/DefaultsStore.hpp"
#include "QuorinPromo/PromoModel.hpp"
#include "Vornabel/App/Platform/AppLinks.hpp"
#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "Vornabel/App/Account/VLOurApps.hpp"
#include "Vornabel/App/Account/ServiceFlags.hpp"
#include "Vornabel/App/Platform/VLSounds.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "Vornabel/Model/Shell/AppRouter.hpp"
#include "support/core/FakeServiceTransport.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/FakeLaunchers.hpp"
#include "support/quick/GameDriver.hpp"

namespace vornabel::test {
namespace {

const QStringList kAllTiles = {"account", "support", "sounds", "ourApps", "website", "share"};

// What the maker's service says for the length of a test.
// Set once the game is up: its account bridge writes both flags when it starts.
struct ServiceState {
    ServiceState(bool release, bool review) {
        ServiceFlags::setProductionReleaseSource([release] { return release; });
        quorin::DefaultsStore::standard().set("isAppReview", quorin::DefaultsValue::boolean(review));
    }
    ~ServiceState() {
        ServiceFlags::setProductionReleaseSource({});
        quorin::DefaultsStore::standard().remove("isAppReview");
    }
};

QString shownText(const QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// The item with this name on the menu that is up, shown now or only after scrolling
// (the stack keeps a hidden chooser below the one on top).
QQuickItem* onMenu(WindowReader& w, const QString& name) { return w.visibleNamed(name); }

void openMenu(WindowReader& w) {
    w.click(w.named("chooser.grownUps"));
    ASSERT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Grown-ups"; }));
    pump(150);
    EXPECT_TRUE(w.waitStill());
}

// The tiles a person sees, in reading order (rows top to bottom, each left to right).
QStringList tilesInReadingOrder(WindowReader& w) {
    std::vector<std::pair<QRectF, QString>> shown;
    for (const QString& id : kAllTiles)
        if (QQuickItem* tile = onMenu(w, "grownUps.open." + id))
            shown.emplace_back(WindowReader::windowRect(tile), id);
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.top() - b.first.top()) > 1) return a.first.top() < b.first.top();
        return a.first.left() < b.first.left();
    });
    QStringList ids;
    for (const auto& [rect, id] : shown) ids << id;
    return ids;
}

int tilesInFirstRow(WindowReader& w) {
    const double top = WindowReader::windowRect(onMenu(w, "grownUps.open.account")).top();
    int count = 0;
    for (const QString& id : kAllTiles)
        if (QQuickItem* tile = onMenu(w, "grownUps.open." + id))
            count += std::abs(WindowReader::windowRect(tile).top() - top) <= 1 ? 1 : 0;
    return count;
}

// The tiles' texts cut short with an ellipsis.
QStringList cutTileTexts(WindowReader& w) {
    QStringList cut;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (item->inherits("QQuickText") && item->property("truncated").toBool()) cut << item->property("text").toString();
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    for (const QString& id : kAllTiles)
        if (QQuickItem* tile = onMenu(w, "grownUps.open." + id)) visit(tile);
    return cut;
}

// What a person finds wrong on the menu, scrolled from top to bottom with the wheel; a picture at each stop.
QStringList problemsWhileScrolling(WindowReader& w, const QString& shot) {
    auto* scroller = onMenu(w, "chooserGrownUps.scroll");
    if (!scroller) return {"no scroll view"};
    const QPointF middle = WindowReader::windowRect(scroller).center();
    std::set<QString> found;
    for (int stop = 0; stop < 40; ++stop) {
        for (const QString& problem : w.layoutProblems()) found.insert(problem);
        w.shoot("chooser-grown-ups", shot + "-" + QString::number(stop));
        if (scroller->property("atYEnd").toBool()) break;
        w.wheel(middle, -1);
        waitUntil([&] { return !scroller->property("moving").toBool(); }, 2000);
    }
    for (int step = 0; step < 40 && !scroller->property("atYBeginning").toBool(); ++step) {
        w.wheel(middle, 1);
        waitUntil([&] { return !scroller->property("moving").toBool(); }, 2000);
    }
    return QStringList(found.begin(), found.end());
}

QString backLabel(WindowReader& w) {
    QQuickItem* back = w.named("chooserGrownUps.back");
    if (!back) return {};
    for (QObject* child : back->children())
        if (QString(child->metaObject()->className()).contains("Accessible")) return child->property("name").toString();
    return {};
}

TEST(ChooserGrownUpsWindow, EveryTileAndBothPagesAtEverySide) {
    quorin::DefaultsStore::standard().remove(VLSounds::kEnabledKey);
    // 592: the narrowest window with two columns, whose tiles are the narrowest.
    for (const int side : {400, 558, 592, 870, 1024}) {
        SCOPED_TRACE(side);
        const QString prefix = QString::number(side) + "-";
        TempDir dir;
        GameSession game({dir.path(), static_cast<double>(side)});
        ServiceState service(true, false);
        auto& w = game.reader();
        openMenu(w);

        EXPECT_EQ(tilesInReadingOrder(w), kAllTiles);
        // One tile a row where two 260-point columns do not fit, else two, never three.
        EXPECT_EQ(tilesInFirstRow(w), side < 2 * 260 + 16 + 2 * 28 ? 1 : 2);
        EXPECT_TRUE(w.anyText("Sign in and manage access."));
        EXPECT_EQ(backLabel(w), "Back");
        EXPECT_EQ(cutTileTexts(w).join(", ").toStdString(), "") << "a title or description cut short";
        EXPECT_EQ(problemsWhileScrolling(w, prefix + "tiles").join("\n").toStdString(), "");

        // Support opens inside the menu; Escape takes it back to the tiles.
        w.click(onMenu(w, "grownUps.open.support"));
        ASSERT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Support"; }));
        pump(200);
        EXPECT_TRUE(w.waitStill());
        EXPECT_TRUE(onMenu(w, "chooserGrownUps.support"));
        EXPECT_EQ(backLabel(w), "Back to Grown-ups");
        EXPECT_FALSE(w.named("grownUps.open.account"));
        EXPECT_EQ(problemsWhileScrolling(w, prefix + "support").join("\n").toStdString(), "");
        w.press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Grown-ups"; }));
        EXPECT_TRUE(w.named("grownUps.open.account"));
        EXPECT_EQ(backLabel(w), "Back");

        // Sounds: its switch, clicked where it is drawn, turns the sounds of this computer off and on.
        w.click(onMenu(w, "grownUps.open.sounds"));
        ASSERT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Sounds"; }));
        pump(200);
        EXPECT_TRUE(w.waitStill());
        QQuickItem* toggle = w.named("grownUps.soundsSwitch");
        ASSERT_NE(toggle, nullptr);
        const bool before = VLSounds::isEnabled(quorin::DefaultsStore::standard());
        EXPECT_EQ(toggle->property("checked").toBool(), before);
        w.clickAt(WindowReader::windowRect(toggle->property("indicator").value<QQuickItem*>()).center());
        EXPECT_EQ(VLSounds::isEnabled(quorin::DefaultsStore::standard()), !before);
        EXPECT_EQ(problemsWhileScrolling(w, prefix + "sounds").join("\n").toStdString(), "");

        // The back button, then once more: out of the menu.
        w.click(w.named("chooserGrownUps.back"));
        ASSERT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Grown-ups"; }));
        w.click(w.named("chooserGrownUps.back"));
        EXPECT_TRUE(waitUntil([&] { return w.text("Who's flying today?") != nullptr; }));
    }
}

// The maker's list from a service of the test's own, never the production one.
struct OurAppsService {
    OurAppsService() {
        transport->reply(200, R"({"apps":[{"id":"comet","project":"comet","name":"Comet Counter",)"
                              R"("shortDescription":"Counting games for the smallest explorers.",)"
                              R"("platforms":["macos"],"websiteURL":"https://example.com/comet"}]})");
        quorin::QuorinClient client({"vornabel", *quorin::Url::parse("https://service.test"), "cb"},
                                    {"com.zelto.Vornabel", "1.0", "1", {"direct"}, quorin::ClientPlatform::macos},
                                    transport, [] { return true; });
        setSharedOurAppsForTesting(quorin::PromoModel::make(std::move(client), defaults, "Quorin.otherApps", false,
                                                            QtMainExecutor::shared(), quorin::SystemClock::shared(),
                                                            [](std::function<void()> job) { job(); }));
    }
    ~OurAppsService() { setSharedOurAppsForTesting(nullptr); }
    TempDir dir;
    quorin::DefaultsStore defaults{dir / "defaults.json"};
    std::shared_ptr<FakeServiceTransport> transport = std::make_shared<FakeServiceTransport>();
};

TEST(ChooserGrownUpsWindow, TheAccountAndOurAppsTilesLeaveThroughTheRouter) {
    OurAppsService apps;
    TempDir dir;
    GameSession game({dir.path()});
    ServiceState service(true, false);
    auto& w = game.reader();
    openMenu(w);
    auto top = [&] { return game.app().router().path().back().kind(); };

    w.click(onMenu(w, "grownUps.open.account"));
    ASSERT_TRUE(waitUntil([&] { return top() == AppRoute::Kind::account; }));
    w.settle();
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return top() == AppRoute::Kind::profileChooser; }));
    w.settle();
    // The menu is where it was left.
    EXPECT_TRUE(waitUntil([&] { return w.named("grownUps.open.ourApps") != nullptr; }));

    w.click(w.named("grownUps.open.ourApps"));
    ASSERT_TRUE(waitUntil([&] { return top() == AppRoute::Kind::ourApps; }));
    EXPECT_TRUE(waitUntil([&] { return w.text("Comet Counter") != nullptr; }));
    w.settle();
    EXPECT_EQ(apps.transport->sent().size(), 1u);
    w.shoot("chooser-grown-ups", "our-apps-from-the-menu");
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return top() == AppRoute::Kind::profileChooser; }));
    w.settle();

    // The support page's account action leaves too, and the page is still open on the way back.
    w.click(w.named("grownUps.open.support"));
    ASSERT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Support"; }));
    w.click(onMenu(w, "support.account"));
    ASSERT_TRUE(waitUntil([&] { return top() == AppRoute::Kind::account; }));
    w.settle();
    w.press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return top() == AppRoute::Kind::profileChooser; }));
    w.settle();
    EXPECT_TRUE(waitUntil([&] { return shownText(w.named("chooserGrownUps.title")) == "Support"; }));
}

TEST(ChooserGrownUpsWindow, TheWebsiteTileOpensTheSiteInTheDesktopsBrowser) {
    FakeLaunchers launchers;
    TempDir dir;
    GameSession game({dir.path()});
    ServiceState service(true, false);
    auto& w = game.reader();
    openMenu(w);
    w.click(onMenu(w, "grownUps.open.website"));
    ASSERT_TRUE(launchers.waitForLaunches(1));
    const auto launches = launchers.launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches.front().text(), "xdg-open [" + AppLinks::site().toEncoded().toStdString() + "]");
    EXPECT_EQ(shownText(w.named("chooserGrownUps.title")), "Grown-ups") << "the menu stays";
}

TEST(ChooserGrownUpsWindow, TheReviewAndReleaseFlagsHideTiles) {
    struct Case {
        bool release;
        bool review;
        QStringList tiles;
    };
    const std::vector<Case> cases = {
        {false, false, {"account", "support", "sounds", "website", "share"}},
        {true, true, {"account", "support", "sounds", "ourApps"}},
        {false, true, {"account", "support", "sounds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles.join(",").toStdString());
        TempDir dir;
        GameSession game({dir.path(), 558});
        ServiceState service(c.release, c.review);
        auto& w = game.reader();
        openMenu(w);
        EXPECT_EQ(tilesInReadingOrder(w), c.tiles);
        if (c.tiles.size() == 3) w.shoot("chooser-grown-ups", "minimum-menu");
        EXPECT_TRUE(w.layoutProblems().isEmpty()) << w.layoutProblems().join("\n").toStdString();
    }
}

}  // namespace
}  // namespace vornabel::test
