// The whole road of a browser sign-in in the real game against a loopback
// service: the grown-up presses the sign-in button, the page goes to the
// (recorded) browser, the return link comes back through a second start of the
// game, the game ends signed in, and then the support page sends a report.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "Vornabel/App/Shell/SingleInstance.hpp"
#include "Vornabel/App/Account/VLAccount.hpp"
#include "Vornabel/App/Shell/VornabelApp.hpp"
#include "support/core/LogCapture.hpp"
#include "support/core/LoopbackHttpServer.hpp"
#include "support/core/TestEnvironment.hpp"
#include "support/quick/GameDriver.hpp"
#include "tests/Vornabel/App/RealInput/Play.hpp"
#include "tests/Vornabel/Screens/GrownUps/GrownUpsPlay.hpp"

namespace vornabel::test {
namespace {

namespace json = quorin::json;
using Reply = LoopbackHttpServer::Reply;

const std::vector<std::pair<std::string, std::string>> kJson{{"Content-Type", "application/json"}};
// Headers sent with every JSON reply from the loopback service.
const std::string kTicket = "TiCkEt0123456789-_abcdefghijklmnopqrstuvwxy";

// Starts the game as the desktop does for a link; true when it handed over and ended.
bool startAgain(const TempDir& runtime, const QString& link) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The second process gets the same runtime folder whose vornabel.socket the running game
    // listens on, so it can hand its link over and end.
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORNABEL_GAME_BINARY), {link});
    // A whole program starts and ends meanwhile: slow on a loaded machine.
    const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000);
    // A start that has not ended within a minute is killed and reaped so it cannot outlive the
    // test, and it counts as a failed hand-over.
    if (!ended) {
        process.kill();
        process.waitForFinished(2000);
        return false;
    }
    // Only a normal exit with code 0 counts; a crash or any other exit code gives false.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Returns the value of the first query item called `name`, or empty when the address does not
// parse, has no query, lacks the item or the item has no value; for "…?client_id=x&state=abc" and
// "state" it gives "abc".
std::string queryValue(const std::string& address, const std::string& name) {
    const auto url = quorin::Url::parse(address);
    const auto items = url ? url->components().queryItems() : std::nullopt;
    for (const auto& item : items.value_or(std::vector<quorin::QueryItem>{}))
        if (item.name == name) return item.value.value_or("");
    return {};
}

TEST(BrowserSignInEndToEnd, SignsInThroughTheBrowserAndASecondStartThenSendsASupportReport) {
    LoopbackHttpServer service(std::chrono::seconds(180), 300);
    // The start handler copies the state and nonce hash the game sent into the page address, which
    // is how the test later learns the state the game expects back.
    service.handle("/vornabel/v1/auth/apple/start", [](const LoopbackHttpServer::Request& request) {
        const auto sent = json::parseDocument(request.body);
        json::Json page;
        page["authorizationURL"] = "https://appleid.apple.com/auth/authorize?client_id=com.zelto.vornabel&state=" +
                                   sent["state"].get<std::string>() + "&nonce=" + sent["nonceHash"].get<std::string>();
        return Reply{200, json::dumpCompact(page), kJson};
    });
    // One account body serves both the complete and the check-in replies, so both report the same
    // account.
    const std::string account = R"({"accountID":"ACC-E2E-1","email":"ada@example.com","name":"Ada"})";
    service.route("/vornabel/v1/auth/apple/complete",
                  {200, R"({"account":)" + account + R"(,"appleUserID":"001.e2e"})", kJson});
    service.route("/vornabel/v1/devices/check-in",
                  {200, R"({"session":"valid","accountConfigured":true,"account":)" + account + "}", kJson});
    // The diagnostics reply gives the id T1, which is why the upload is awaited at
    // /diagnostics/T1/archive, and REF-E2E, the reference the support page must show at the end.
    service.route("/vornabel/v1/diagnostics", {200, R"({"id":"T1","reference":"REF-E2E","uploadToken":"up-1"})", kJson});
    service.route("/vornabel/v1/diagnostics/T1/archive",
                  {200, R"({"id":"T1","reference":"REF-E2E","receivedAt":"2026-01-01T00:00:00Z"})", kJson});

    LogCapture logs;
    TempDir dir;
    TempDir runtime;
    std::vector<std::string> pages;
    // Stands in for the browser: each page the game asks to open is recorded, and the open is
    // reported as done.
    GameSession game({dir.path(), 695, service.url(""), [&](const quorin::Url& url) {
                          pages.push_back(url.absoluteString());
                          return true;
                      }});
    // The running game listens on this socket, so startAgain's process finds it and passes the
    // link instead of staying up itself.
    SingleInstance first(QString::fromStdString((runtime / "vornabel.socket").string()));
    ASSERT_TRUE(first.listen());
    game.app().serve(first);
    // Counts links the running game takes from later starts; read only after the repeated link.
    QSignalSpy handled(&first, &SingleInstance::activateRequested);
    auto& w = game.reader();

    makeExplorer(w, "Ada");
    openArea(w);
    // Logging on first, so the report has lines to send.
    openPage(w, "support");
    clickOn(w, inArea(w, "support.logging"));
    ASSERT_TRUE(inArea(w, "support.logging")->property("checked").toBool());
    clickOn(w, inArea(w, "grownUps.back"));
    ASSERT_TRUE(waitUntil([&] { return areaTitle(w) == "Grown-ups"; }));
    clickOn(w, inArea(w, "grownUps.open.account"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") != nullptr; }));
    pump(300);
    ASSERT_FALSE(game.app().account().isSignedIn());

    w.click(w.named("account.signIn"));
    // The sign-in page comes from the service through a worker: late on a loaded machine.
    ASSERT_TRUE(waitUntil([&] { return pages.size() == 1; }, 30000));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.cancelSignIn") != nullptr; }));
    // The state is read back from the recorded page, so it is exactly what the game sent to the
    // start handler.
    const std::string state = queryValue(pages[0], "state");
    ASSERT_EQ(state.size(), 43u);

    const QString link =
        QString::fromStdString("com.zelto.vornabel.auth://callback?state=" + state + "&ticket=" + kTicket);
    ASSERT_TRUE(startAgain(runtime, link));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.signOut") != nullptr; }, 30000));
    EXPECT_TRUE(game.app().account().isSignedIn());
    EXPECT_FALSE(w.named("account.signIn"));
    EXPECT_FALSE(w.text("Sign In Failed"));
    // Exactly one complete request, and it carries the ticket and state from the link unchanged.
    EXPECT_EQ(service.count("/vornabel/v1/auth/apple/complete"), 1);
    for (const auto& request : service.received()) {
        if (request.path != "/vornabel/v1/auth/apple/complete") continue;
        const auto body = json::parseDocument(request.body);
        EXPECT_EQ(body["ticket"], kTicket);
        EXPECT_EQ(body["state"], state);
    }
    // The same link again changes nothing: no sign-in waits for it.
    ASSERT_TRUE(startAgain(runtime, link));
    // Two handled links show the running game took the repeat too; the unchanged count below shows
    // it led to no second complete request.
    EXPECT_TRUE(waitUntil([&] { return handled.count() >= 2; })) << "the running game never took the second link";
    EXPECT_TRUE(w.waitStill());
    EXPECT_EQ(service.count("/vornabel/v1/auth/apple/complete"), 1);

    // Signed in, the support page sends a report to the service.
    clickOn(w, w.named("account.done"));
    ASSERT_TRUE(waitUntil([&] { return w.named("account.card") == nullptr; }));
    openPage(w, "support");
    auto* description = inArea(w, "support.description");
    ASSERT_TRUE(description);
    clickOn(w, description);
    w.type("The rocket froze");
    auto* send = inArea(w, "support.send");
    ASSERT_TRUE(send);
    ASSERT_TRUE(waitUntil([&] {
        // The send button is the area's first child; wait until it exists and is enabled, since
        // sending needs the typed description.
        auto* button = send->childItems().isEmpty() ? nullptr : send->childItems().first();
        return button && button->isEnabled();
    }));
    EXPECT_EQ(shownText(description), "The rocket froze");
    QQuickItem* button = send->childItems().first();
    w.scrollTo(button);
    pump(300);
    w.shoot("browser-sign-in-end-to-end", "before-send");
    w.click(button);
    pump(500);
    w.shoot("browser-sign-in-end-to-end", "after-send");
    const bool uploaded = waitUntil([&] { return service.count("/vornabel/v1/diagnostics/T1/archive") >= 1; }, 60000);
    std::string seen;
    // When the upload never comes, the failure message lists every path the service saw and the
    // texts on screen.
    for (const auto& path : service.requests()) seen += path + " ";
    ASSERT_TRUE(uploaded) << seen << "\n" << w.texts().join(" | ").toStdString();
    EXPECT_TRUE(waitUntil([&] { return w.anyText("Support reference: REF-E2E") != nullptr; }, 30000));

    // Logging was switched on at the start, so there are lines to check: none may hold the ticket
    // or the state.
    for (const auto& line : logs.lines()) {
        EXPECT_EQ(line.text.find(kTicket), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(state), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace vornabel::test
