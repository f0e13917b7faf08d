// Browser sign-in over a scripted service and a browser that only records the
// page it was asked to open: every way out of an attempt, the return links it
// refuses, and the wait that a browser never ends by itself.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "QuorinAccount/BrowserSession.hpp"
#include "QuorinAccount/BrowserSignIn.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"
#include "support/core/LogCapture.hpp"

namespace {

using namespace quorin;
using vornabel::test::LogCapture;
namespace json = quorin::json;

// The callback scheme: openBrowser checks it, and every return link the tests build starts with
// it.
const std::string kScheme = "com.zelto.vornabel.auth";
// Looks like a real ticket and is easy to find in any text.
const std::string kTicket = "TiCkEt-_0123456789abcdefghijklmnopqrstuvwxy";
// Notices read title " / " text, the way FakeHost::setNotice joins them.
const std::string kGeneric = "Sign In Failed / Apple sign-in could not be completed. Try again.";
const std::string kUnreachable = "Sign In Failed / The service cannot be reached. You can continue offline.";

// The two sign-in endpoints. The start answer carries Apple's page for the
// state and nonce hash that were sent, unless a test scripts another answer.
class SignInService final : public QuorinTransport {
public:
    // One scripted reply; unreachable makes send throw a transport error instead of returning the
    // status.
    struct Answer {
        int status = 200;
        std::string body;
        bool unreachable = false;
    };
    // Left empty, the start request gets an authorization address built from what it sent.
    std::optional<Answer> start;  // none: echo Apple's page
    Answer complete{200, R"({"account":{"accountID":"ACC-1","email":"a@b.example","name":"Ada"},"appleUserID":"001.x"})"};
    // Runs inside the completion request before it answers, so a test can change the session while
    // the service works.
    std::function<void()> duringComplete;
    // Every request body in order: index 0 is the start request, index 1 the completion.
    std::vector<json::Json> bodies;

    TransportResponse send(const UrlRequest& request, const std::optional<std::filesystem::path>&,
                           const CancellationToken&) override {
        // A request with no body parses as an empty object.
        const auto body = json::parseDocument(request.httpBody().value_or("{}"));
        bodies.push_back(body);
        const std::string path = request.url()->components().percentEncodedPath();
        Answer answer;
        // Any path that does not end in the start endpoint is treated as the completion.
        if (path.ends_with("auth/apple/start")) {
            json::Json page;
            // The page echoes the state and nonce hash sent, so tests can read them back from the
            // opened address.
            page["authorizationURL"] = "https://appleid.apple.com/auth/authorize?client_id=x&state=" +
                                       body["state"].get<std::string>() + "&nonce=" +
                                       body["nonceHash"].get<std::string>();
            answer = start.value_or(Answer{200, json::dumpCompact(page)});
        } else {
            if (duringComplete) duringComplete();
            answer = complete;
        }
        // Thrown after duringComplete has already run, so a session change and an unreachable
        // service can combine.
        if (answer.unreachable) throw QuorinError::transport("unreachable");
        return TransportResponse(answer.status, {}, answer.body);
    }
};

// The account model as far as the sign-in sees it.
class FakeHost final : public BrowserSignInHost {
public:
    // The client sees the online flag through a lambda, and the browser session's opener records
    // each address and reports browserStarts, so tests can take the network away or keep the
    // browser from starting.
    FakeHost() {
        QuorinConfiguration configuration{"vornabel", *Url::parse("https://service.example"), kScheme};
        ClientIdentity identity{"com.zelto.Vornabel", "1.0", "1", DistributionChannel::direct()};
        client_ = std::make_shared<QuorinClient>(configuration, identity, service, [this] { return online; });
        session = std::make_unique<BrowserSession>(
            [this](const Url& url) {
                opened.push_back(url);
                return browserStarts;
            },
            executor);
    }

    bool isIdle() const override { return !signingIn; }
    void setSigningIn(bool value) override {
        signingIn = value;
        // Counts every switch to not signing in, so expectEnded can demand exactly one ending.
        if (!value) ++endings;
    }
    void clearNotice() override { notice.reset(); }
    void setNotice(const std::string& title, const std::string& text) override { notice = title + " / " + text; }
    std::optional<std::string> sessionToken() const override { return token; }
    std::shared_ptr<const QuorinClient> client() const override { return client_; }
    std::string deviceID() const override { return "DEVICE-1"; }
    // Records the adopted account and token, and posts done, so the sign-in goes on only when the
    // executor runs.
    void adoptSignIn(const AccountSummary& account, const std::string& t, const std::string& appleUserID,
                     std::function<void()> done) override {
        adopted = account;
        adoptedAppleUserID = appleUserID;
        token = t;
        executor.post(std::move(done));
    }
    void checkInNow(std::function<void()> done) override {
        ++checkIns;
        executor.post(std::move(done));
    }
    // Background work runs inline, so only the executor decides when the attempt moves on.
    void background(std::function<void()> job) override { job(); }
    MainExecutor& main() override { return executor; }
    void openBrowser(const Url& address, const std::string& scheme, BrowserSession::Done done) override {
        EXPECT_EQ(scheme, kScheme);
        session->open(address, std::move(done));
    }

    std::shared_ptr<SignInService> service = std::make_shared<SignInService>();
    ManualExecutor executor;
    std::unique_ptr<BrowserSession> session;
    std::vector<Url> opened;
    bool browserStarts = true;
    bool online = true;
    bool signingIn = false;
    int endings = 0;
    int checkIns = 0;
    // Starts with a message so tests can tell whether an attempt cleared it or left it.
    std::optional<std::string> notice{"an older message"};
    std::optional<std::string> token;
    std::optional<AccountSummary> adopted;
    std::string adoptedAppleUserID;

private:
    std::shared_ptr<QuorinClient> client_;
};

// Returns "" when the query or the name is missing, and also for a name that has no value.
std::string queryValue(const Url& url, const std::string& name) {
    const auto items = url.components().queryItems();
    for (const auto& item : items.value_or(std::vector<QueryItem>{}))
        if (item.name == name) return item.value.value_or("");
    return {};
}

// Matches by level and substring; an empty fragment matches any line at that level.
bool logged(const LogCapture& capture, QuorinLogger::Level level, const std::string& fragment) {
    for (const auto& line : capture.lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class BrowserSignInTest : public ::testing::Test {
protected:
    void SetUp() override { QuorinLogger::resetForTesting(); }

    void start() {
        // done_ counts how often the caller's completion ran; runDue then drains the jobs the
        // start posted.
        BrowserSignIn::start(host_, [this] { ++done_; });
        host_->executor.runDue();
    }
    // Starts an attempt and returns once Apple's page waits in the browser.
    void startToPage() {
        start();
        ASSERT_EQ(host_->opened.size(), 1u);
        ASSERT_TRUE(host_->session->isWaiting());
        ASSERT_TRUE(host_->signingIn);
        // The state is read back from the opened page, the only place the test can learn it.
        state_ = queryValue(host_->opened.back(), "state");
    }

    std::string link(const std::string& query) const { return kScheme + "://callback?" + query; }
    std::string goodLink() const { return link("state=" + state_ + "&ticket=" + kTicket); }

    // Every way out ends idle, exactly once, with this notice (or none).
    void expectEnded(const std::optional<std::string>& notice) {
        // Moves the executor on by one unit so anything still pending runs before the checks.
        host_->executor.advance(1);
        EXPECT_FALSE(host_->signingIn);
        EXPECT_EQ(host_->endings, 1);
        EXPECT_EQ(done_, 1);
        EXPECT_EQ(host_->notice, notice);
        EXPECT_FALSE(host_->session->isWaiting());
    }

    std::shared_ptr<FakeHost> host_ = std::make_shared<FakeHost>();
    LogCapture capture_;
    std::string state_;
    int done_ = 0;
};

TEST_F(BrowserSignInTest, ASuccessfulAttemptAdoptsTheSessionMadeOnThisDeviceAndChecksIn) {
    startToPage();
    EXPECT_EQ(host_->notice, std::nullopt) << "an attempt clears an older message as it starts";
    // What left the device: the state, the nonce's hex digest and the verifier's digest.
    const auto sent = host_->service->bodies.at(0);
    EXPECT_EQ(sent["state"], state_);
    EXPECT_EQ(sent["deviceID"], "DEVICE-1");
    // A hex SHA-256 digest is 64 characters long.
    EXPECT_EQ(sent["nonceHash"].get<std::string>().size(), 64u);
    EXPECT_EQ(queryValue(host_->opened.back(), "nonce"), sent["nonceHash"]);

    EXPECT_TRUE(host_->session->deliver(goodLink()));
    host_->executor.runDue();
    const auto completed = host_->service->bodies.at(1);
    EXPECT_EQ(completed["state"], state_);
    EXPECT_EQ(completed["ticket"], kTicket);
    // The verifier sent with the completion hashes to the verifierHash sent at start, tying both
    // requests to one attempt.
    EXPECT_EQ(QuorinToken::sha256Base64URL(completed["verifier"].get<std::string>()), sent["verifierHash"]);
    ASSERT_TRUE(host_->adopted);
    EXPECT_EQ(host_->adopted->accountID, "ACC-1");
    EXPECT_EQ(host_->adoptedAppleUserID, "001.x");
    // The token adopted is the one the completion request sent, made on the device.
    EXPECT_EQ(host_->token, completed["sessionToken"].get<std::string>());
    EXPECT_TRUE(QuorinToken::isWellFormed(*host_->token));
    EXPECT_EQ(host_->checkIns, 1);
    expectEnded(std::nullopt);
    EXPECT_TRUE(logged(capture_, QuorinLogger::Level::info, "Web Sign in with Apple requested"));
    EXPECT_TRUE(logged(capture_, QuorinLogger::Level::notice,
                       "Web Apple sign-in returned; asking the service for a session"));
}

TEST_F(BrowserSignInTest, EveryFailureOfTheTableEndsIdleWithItsNotice) {
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> arrange;
        // What happens once the page is open; empty when the attempt ends before it.
        std::function<void(FakeHost&, const std::string& state)> atPage;
        std::optional<std::string> notice;
        QuorinLogger::Level level;
        const char* line;
    };
    using Answer = SignInService::Answer;
    // Builds an atPage step that puts the attempt's state in place of STATE and delivers the link.
    const auto deliver = [](const std::string& text) {
        return [text](FakeHost& h, const std::string& state) {
            std::string l = text;
            if (const auto at = l.find("STATE"); at != std::string::npos) l.replace(at, 5, state);
            h.session->deliver(l);
        };
    };
    // Cases without atPage must end before any page opens.
    const std::vector<Case> cases = {
        {"offline", [](FakeHost& h) { h.online = false; }, {}, kUnreachable, QuorinLogger::Level::error,
         "Web sign-in failed"},
        {"start unreachable", [](FakeHost& h) { h.service->start = Answer{0, "", true}; }, {}, kUnreachable,
         QuorinLogger::Level::error, "Web sign-in failed"},
        {"start refused", [](FakeHost& h) { h.service->start = Answer{500, "{}"}; }, {}, kGeneric,
         QuorinLogger::Level::error, "Web sign-in failed"},
        {"start unreadable", [](FakeHost& h) { h.service->start = Answer{200, "{\"nope\":1}"}; }, {}, kGeneric,
         QuorinLogger::Level::error, "Web sign-in failed"},
        {"address fails the check",
         [](FakeHost& h) {
             // The authorization address names another host, which the address check refuses.
             h.service->start = Answer{200, R"({"authorizationURL":"https://evil.example/auth/authorize?state=a&nonce=b"})"};
         },
         {}, kGeneric, QuorinLogger::Level::error, "Web sign-in failed"},
        {"no browser starts", [](FakeHost& h) { h.browserStarts = false; }, {}, kGeneric,
         QuorinLogger::Level::error, "Web sign-in failed"},
        {"cancel pressed", {}, [](FakeHost& h, const std::string&) { h.session->cancel(); }, std::nullopt,
         QuorinLogger::Level::info, "Web Apple sign-in closed without returning"},
        {"ten minutes pass", {}, [](FakeHost& h, const std::string&) { h.executor.advance(BrowserSession::timeLimit); },
         std::nullopt, QuorinLogger::Level::info, "Web Apple sign-in closed without returning"},
        {"the page reports a cancellation", {}, deliver(kScheme + "://callback?state=STATE&error=cancelled"),
         std::nullopt, QuorinLogger::Level::info, "Web Apple sign-in cancelled"},
        {"the link is refused", {}, deliver(kScheme + "://elsewhere?state=STATE&ticket=" + kTicket), kGeneric,
         QuorinLogger::Level::warning, "Web Apple sign-in returned a link this app refuses: scheme "},
        {"the link is no address at all", {}, deliver("::: not a link"), kGeneric, QuorinLogger::Level::warning,
         "refuses: scheme none, host none, path empty, fields "},
        {"complete unreachable", [](FakeHost& h) { h.service->complete = Answer{0, "", true}; },
         deliver(kScheme + "://callback?state=STATE&ticket=" + kTicket), kUnreachable, QuorinLogger::Level::error,
         "Web sign-in failed"},
        {"complete refused", [](FakeHost& h) { h.service->complete = Answer{403, "{}"}; },
         deliver(kScheme + "://callback?state=STATE&ticket=" + kTicket), kGeneric, QuorinLogger::Level::error,
         "Web sign-in failed"},
        {"complete unreadable", [](FakeHost& h) { h.service->complete = Answer{200, "[]"}; },
         deliver(kScheme + "://callback?state=STATE&ticket=" + kTicket), kGeneric, QuorinLogger::Level::error,
         "Web sign-in failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host per case, so no service, browser or token setting leaks into the next.
        host_ = std::make_shared<FakeHost>();
        done_ = 0;
        capture_.clear();
        if (c.arrange) c.arrange(*host_);
        start();
        if (c.atPage) {
            ASSERT_TRUE(host_->session->isWaiting());
            c.atPage(*host_, queryValue(host_->opened.back(), "state"));
            host_->executor.runDue();
        } else {
            EXPECT_FALSE(host_->session->isWaiting());
        }
        expectEnded(c.notice);
        EXPECT_FALSE(host_->adopted);
        EXPECT_TRUE(logged(capture_, c.level, c.line));
        // Cases without a notice are closings, which must log no error at all.
        if (!c.notice) {
            EXPECT_FALSE(logged(capture_, QuorinLogger::Level::error, "")) << "a closed page is no failure";
        }
    }
}

TEST_F(BrowserSignInTest, RefusesEveryLinkThatIsNotExactlyTheCallbackOfThisAttempt) {
    // Every link below differs from a good callback in one way only.
    const std::string t = "ticket=" + kTicket;
    // STATE stands for this attempt's state.
    const std::vector<std::pair<const char*, std::string>> links = {
        {"another scheme", "com.other.app://callback?state=STATE&" + t},
        {"another host", kScheme + "://callbacks?state=STATE&" + t},
        {"a path", kScheme + "://callback/more?state=STATE&" + t},
        {"a user", kScheme + "://me@callback?state=STATE&" + t},
        {"a user and password", kScheme + "://me:pw@callback?state=STATE&" + t},
        {"a port", kScheme + "://callback:8080?state=STATE&" + t},
        {"a fragment", kScheme + "://callback?state=STATE&" + t + "#top"},
        {"a repeated name", kScheme + "://callback?state=STATE&" + t + "&" + t},
        {"no state", kScheme + "://callback?" + t},
        {"another state", kScheme + "://callback?state=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA&" + t},
        {"another error", kScheme + "://callback?state=STATE&error=access_denied"},
        {"a short ticket", kScheme + "://callback?state=STATE&ticket=" + kTicket.substr(1)},
        {"a long ticket", kScheme + "://callback?state=STATE&ticket=" + kTicket + "A"},
        {"a ticket with a dot", kScheme + "://callback?state=STATE&ticket=" + kTicket.substr(1) + "."},
        {"a ticket with a plus", kScheme + "://callback?state=STATE&ticket=%2B" + kTicket.substr(1)},
        {"no ticket", kScheme + "://callback?state=STATE"},
        {"no query", kScheme + "://callback"},
    };
    for (const auto& [name, pattern] : links) {
        SCOPED_TRACE(name);
        host_ = std::make_shared<FakeHost>();
        done_ = 0;
        capture_.clear();
        startToPage();
        std::string l = pattern;
        if (const auto at = l.find("STATE"); at != std::string::npos) l.replace(at, 5, state_);
        // The link is taken, since a page waited, even though it is refused after.
        EXPECT_TRUE(host_->session->deliver(l));
        host_->executor.runDue();
        expectEnded(kGeneric);
        // Only the start request reached the service.
        EXPECT_EQ(host_->service->bodies.size(), 1u) << "the ticket never reaches the service";
        EXPECT_TRUE(logged(capture_, QuorinLogger::Level::warning, "returned a link this app refuses"));
        for (const auto& line : capture_.lines()) {
            // Checks a 20-character slice of the ticket against every log line, as well as the
            // state.
            EXPECT_EQ(line.text.find(kTicket.substr(8, 20)), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(state_), std::string::npos) << line.text;
        }
    }
}

TEST_F(BrowserSignInTest, TheRefusalLineNamesOnlyTheLinksShape) {
    // The refusal keeps the scheme's case and the host's percent-encoding, says only whether a
    // path is present, lists field names in order without values, and leaves out the fragment.
    EXPECT_EQ(BrowserSignIn::refusalLine("Com.Other://call%62ack/p?state=s&ticket=" + kTicket + "&x#f"),
              "Web Apple sign-in returned a link this app refuses: scheme Com.Other, host call%62ack, path present, "
              "fields state,ticket,x");
    EXPECT_EQ(BrowserSignIn::refusalLine(kScheme + "://callback"),
              "Web Apple sign-in returned a link this app refuses: scheme " + kScheme +
                  ", host callback, path empty, fields ");
    // Text that parses as no address gives none for scheme and host.
    EXPECT_EQ(BrowserSignIn::refusalLine("%zz"),
              "Web Apple sign-in returned a link this app refuses: scheme none, host none, path empty, fields ");
}

TEST_F(BrowserSignInTest, ALinkIsTakenOnlyWhileAPageWaitsAndOnlyOnce) {
    // With no attempt under way, a link is not taken and nothing starts.
    EXPECT_FALSE(host_->session->deliver(kScheme + "://callback?state=x&ticket=" + kTicket));
    EXPECT_TRUE(host_->service->bodies.empty());
    EXPECT_FALSE(host_->signingIn);

    startToPage();
    EXPECT_TRUE(host_->session->deliver(goodLink()));
    // The second copy finds no page waiting.
    EXPECT_FALSE(host_->session->deliver(goodLink()));
    host_->executor.runDue();
    expectEnded(std::nullopt);
    EXPECT_EQ(host_->service->bodies.size(), 2u) << "one start, one completion";

    // After Cancel, the link that comes late changes nothing.
    host_ = std::make_shared<FakeHost>();
    done_ = 0;
    startToPage();
    host_->session->cancel();
    // The page already closed, so the late link is not taken.
    EXPECT_FALSE(host_->session->deliver(goodLink()));
    expectEnded(std::nullopt);
    EXPECT_FALSE(host_->adopted);
}

TEST_F(BrowserSignInTest, TheTimeLimitEndsOnlyItsOwnPage) {
    startToPage();
    // One unit short of the limit, the page still waits.
    host_->executor.advance(BrowserSession::timeLimit - 1);
    EXPECT_TRUE(host_->session->isWaiting());
    host_->session->cancel();
    host_->executor.runDue();
    EXPECT_EQ(done_, 1);

    // A second attempt opened shortly before the first one's limit keeps its full ten minutes.
    start();
    ASSERT_TRUE(host_->session->isWaiting());
    host_->executor.advance(5);
    EXPECT_TRUE(host_->session->isWaiting()) << "the first page's timer must not end the second";
    host_->executor.advance(BrowserSession::timeLimit - 6);
    EXPECT_TRUE(host_->session->isWaiting());
    host_->executor.advance(1);
    EXPECT_FALSE(host_->session->isWaiting());
    host_->executor.runDue();
    EXPECT_EQ(done_, 2);
    EXPECT_FALSE(host_->signingIn);
}

TEST_F(BrowserSignInTest, ABusyModelRefusesAndNothingChanges) {
    host_->signingIn = true;
    start();
    EXPECT_TRUE(host_->service->bodies.empty());
    EXPECT_TRUE(host_->opened.empty());
    EXPECT_EQ(host_->notice, "an older message");
    EXPECT_EQ(host_->endings, 0);
    // A refused start still calls back once, yet nothing else changes.
    EXPECT_EQ(done_, 1) << "the caller hears that the call returned";
    EXPECT_TRUE(capture_.lines().empty());
}

TEST_F(BrowserSignInTest, ASessionThatChangesDuringAnyWaitEndsTheAttemptSilently) {
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::optional<std::string> after;
        int waitAt;  // 0: the start request, 1: the page, 2: the completion
    };
    const std::vector<Case> cases = {
        {"expires during the page", std::string("tok"), std::string(""), 1},
        {"signed in elsewhere during the page", std::nullopt, std::string("other"), 1},
        {"signed out during the start", std::string("tok"), std::nullopt, 0},
        {"expires during the completion", std::string("tok"), std::string(""), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host_ = std::make_shared<FakeHost>();
        done_ = 0;
        capture_.clear();
        host_->token = c.before;
        auto* host = host_.get();
        // The session changes before runDue handles the start reply.
        if (c.waitAt == 0) {
            // An unreadable reply would normally raise a notice, so a silent ending shows the
            // session change was noticed first.
            host_->service->start = SignInService::Answer{200, "{}"};  // unreadable: would notify
            BrowserSignIn::start(host_, [this] { ++done_; });
            host->token = c.after;
            host->executor.runDue();
        } else {
            startToPage();
            if (c.waitAt == 1) host->token = c.after;
            else host->service->duringComplete = [host, c] { host->token = c.after; };
            // During the page the link is deliberately bad, one that would otherwise raise a
            // refusal notice.
            host->session->deliver(c.waitAt == 1 ? link("state=garbage") : goodLink());
            host->executor.runDue();
        }
        expectEnded(std::nullopt);
        EXPECT_FALSE(host->adopted) << "a session the service granted is not kept";
        EXPECT_EQ(host->token, c.after);
        EXPECT_FALSE(logged(capture_, QuorinLogger::Level::warning, "sign-in"));
        EXPECT_FALSE(logged(capture_, QuorinLogger::Level::error, "sign-in"));
    }
}

TEST_F(BrowserSignInTest, NoLogLineEverCarriesTheLinkItsQueryOrTheTicket) {
    // Each sink (the installed one, the in-memory log, the terminal or journal)
    // is handed the same line, so the two that a test can read stand for all three.
    const std::string secretState = "SeCrEtStAtE";
    for (const std::string& query :
         {"state=STATE&ticket=" + kTicket, "state=STATE&ticket=" + kTicket + "&ticket=" + kTicket,
          "state=" + secretState + "&ticket=" + kTicket, "state=STATE&error=" + kTicket}) {
        host_ = std::make_shared<FakeHost>();
        done_ = 0;
        startToPage();
        std::string q = query;
        if (const auto at = q.find("STATE"); at != std::string::npos) q.replace(at, 5, state_);
        host_->session->deliver(link(q));
        host_->executor.runDue();
        // Lets any remaining job run so its log lines are checked too.
        host_->executor.advance(1);
        for (const auto& line : capture_.lines()) {
            EXPECT_EQ(line.text.find(kTicket), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(secretState), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(state_), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("callback?"), std::string::npos) << line.text;
        }
        // The in-memory log is checked as well as the capture.
        const std::string recent = QuorinLogger::recentText(QuorinLogger::capacity);
        EXPECT_EQ(recent.find(kTicket), std::string::npos);
        EXPECT_EQ(recent.find(state_), std::string::npos);
        EXPECT_EQ(recent.find(secretState), std::string::npos);
    }
    // A link that comes while nothing waits is not logged either.
    host_->session->deliver(goodLink());
    EXPECT_EQ(QuorinLogger::recentText(QuorinLogger::capacity).find(kTicket), std::string::npos);
    // The captured lines are not empty, so the checks above had something to examine.
    EXPECT_FALSE(capture_.lines().empty());
}

}  // namespace
