/*
 * Checks three platform pieces, each through its public calls. The updater keeps one process-wide
 * checker, built by a replaceable factory. The defaults watcher passes on changes that another
 * store makes to the same file, but not the store's own writes. The app links fall back to the
 * built-in web address unless an https site is set in the environment. Each updater test resets
 * the updater before and after, because the checker outlives a single test.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>

#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/QuorinBuildInfo.hpp"
#include "Vornabel/App/Platform/AppLinks.hpp"
#include "Vornabel/App/Platform/DefaultsWatcher.hpp"
#include "Vornabel/App/Account/VLUpdater.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "support/quick/QmlHarness.hpp"

using namespace vornabel;

TEST(VLUpdater, StartsOnceAndOnlyTellsOfANewerVersion) {
    VLUpdater::resetForTesting();
    std::optional<std::string> production;
    VLUpdater::setFactoryForTesting([&] {
        auto checker = std::make_unique<UpdateChecker>();
        // The source captures production by reference, so each assignment below changes what the
        // next checkNow reads.
        checker->setVersionSource([&] { return production; });
        return checker;
    });
    VLUpdater::start();
    UpdateChecker* checker = VLUpdater::current();
    ASSERT_NE(checker, nullptr);
    VLUpdater::start();
    EXPECT_EQ(VLUpdater::current(), checker);

    QSignalSpy found(checker, &UpdateChecker::updateFound);
    EXPECT_FALSE(checker->checkNow());  // nothing known yet
    production = VORNABEL_VERSION;
    EXPECT_FALSE(checker->checkNow());
    production = "999.0";
    EXPECT_TRUE(checker->checkNow());
    // After 999.0 was reported, 999.0b gives false and no second signal, so the spy counts exactly
    // one.
    production = "999.0b";
    EXPECT_FALSE(checker->checkNow());
    EXPECT_EQ(found.count(), 1);
    VLUpdater::resetForTesting();
}

TEST(VLUpdater, AFailedStartIsLoggedAndLeavesNoChecker) {
    VLUpdater::resetForTesting();
    // The logger is reset so that the ten recent lines can only hold what this start logged.
    quorin::QuorinLogger::resetForTesting();
    // The factory throws; start has to catch it, log it and leave current() null rather than let
    // the exception out.
    VLUpdater::setFactoryForTesting([]() -> std::unique_ptr<UpdateChecker> { throw std::runtime_error("broken"); });
    VLUpdater::start();
    EXPECT_EQ(VLUpdater::current(), nullptr);
    const auto text = quorin::QuorinLogger::recentText(10);
    EXPECT_NE(text.find("UpdateChecker could not start"), std::string::npos) << text;
    VLUpdater::resetForTesting();
}

TEST(DefaultsWatcher, AnotherWriterReachesTheObservers) {
    test::TempDir dir;
    quorin::DefaultsStore store(dir / "config" / "cloud-defaults.json");
    store.set("k", quorin::DefaultsValue::text("one"));
    DefaultsWatcher watcher(store);
    int changes = 0;
    store.addExternalChangeObserver([&] { ++changes; });
    store.set("k", quorin::DefaultsValue::text("mine"));
    // Waits long enough for a notice of our own write to arrive if one were sent; none must reach
    // the observer.
    test::QmlHarness::settle(300);
    EXPECT_EQ(changes, 0);  // our own write

    // A second store on the same file stands in as the other writer.
    quorin::DefaultsStore other(store.file());
    other.set("k", quorin::DefaultsValue::text("theirs"));
    EXPECT_TRUE(test::waitUntil([&] { return changes > 0; })) << "the other writer's change never arrived";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.string("k"), "theirs");
}

TEST(AppLinks, HelpAndUpdateOpenTheSiteTheVideosComeFromUnlessAnHttpsSiteIsSet) {
    qunsetenv("VORNABEL_SITE_URL");
    // The built-in address has no trailing slash: help adds "/" and the product page "/download/".
    const QString built = QString::fromUtf8(quorin::build::webBaseURL.data(), qsizetype(quorin::build::webBaseURL.size()));
    EXPECT_EQ(AppLinks::help().toString(), built + "/");
    EXPECT_EQ(AppLinks::productPage().toString(), built + "/download/");

    struct Case {
        const char* value;
        const char* site;
    };
    // Only the https value replaces the site; http, file and text that is not a URL all fall back
    // to the built-in address.
    for (const Case& c : {Case{"https://example.org/", "https://example.org/"},
                          Case{"http://example.org/", nullptr}, Case{"file:///etc/", nullptr},
                          Case{"not a url", nullptr}}) {
        qputenv("VORNABEL_SITE_URL", c.value);
        EXPECT_EQ(AppLinks::site().toString(), c.site ? QString(c.site) : built + "/") << c.value;
    }
    qunsetenv("VORNABEL_SITE_URL");
}
