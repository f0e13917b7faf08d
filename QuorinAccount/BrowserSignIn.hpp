// Sign in with Apple through the person's browser: the service starts an Apple
// web authorization, the page opens in the browser, the return link's one-time
// ticket is traded for a session made on this device. Runs on the main
// executor; the two service calls run on a worker. After every wait the attempt
// goes on only while the device still holds the session it started with.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorinAccount/BrowserSession.hpp"
#include "QuorinCore/Platform/MainExecutor.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Net/Url.hpp"
#include "QuorinTransport/QuorinClient.hpp"

namespace quorin {

// What the sign-in needs of the account model.
class BrowserSignInHost {
public:
    virtual ~BrowserSignInHost() = default;

    [[nodiscard]] virtual bool isIdle() const = 0;
    // Activity signing in (true) or idle (false).
    virtual void setSigningIn(bool signingIn) = 0;
    virtual void clearNotice() = 0;
    virtual void setNotice(const std::string& title, const std::string& text) = 0;
    // The held account's token; none when signed out.
    [[nodiscard]] virtual std::optional<std::string> sessionToken() const = 0;
    [[nodiscard]] virtual std::shared_ptr<const QuorinClient> client() const = 0;
    [[nodiscard]] virtual std::string deviceID() const = 0;
    // Holds the new session; `done` runs once it is saved (or could not be).
    virtual void adoptSignIn(const AccountSummary& account, const std::string& token,
                             const std::string& appleUserID, std::function<void()> done) = 0;
    // One check-in with no minimum interval; `done` runs when it ended.
    virtual void checkInNow(std::function<void()> done) = 0;
    // Runs a blocking job away from the main executor.
    virtual void background(std::function<void()> job) = 0;
    [[nodiscard]] virtual MainExecutor& main() = 0;
    // Opens the authorization address and waits for the return link.
    virtual void openBrowser(const Url& address, const std::string& callbackScheme, BrowserSession::Done done) = 0;
};

class AccountModel;

// The account model as the browser sign-in's host; the page opens through the session.
class AccountModelBrowserHost final : public BrowserSignInHost {
public:
    AccountModelBrowserHost(std::shared_ptr<AccountModel> model, BrowserSession& session);

    [[nodiscard]] bool isIdle() const override;
    void setSigningIn(bool signingIn) override;
    void clearNotice() override;
    void setNotice(const std::string& title, const std::string& text) override;
    [[nodiscard]] std::optional<std::string> sessionToken() const override;
    [[nodiscard]] std::shared_ptr<const QuorinClient> client() const override;
    [[nodiscard]] std::string deviceID() const override;
    void adoptSignIn(const AccountSummary& account, const std::string& token, const std::string& appleUserID,
                     std::function<void()> done) override;
    void checkInNow(std::function<void()> done) override;
    void background(std::function<void()> job) override;
    [[nodiscard]] MainExecutor& main() override;
    void openBrowser(const Url& address, const std::string& callbackScheme, BrowserSession::Done done) override;

private:
    std::shared_ptr<AccountModel> model_;
    BrowserSession& session_;
};

struct BrowserSignIn {
    static constexpr const char* failureTitle = "Sign In Failed";
    static constexpr const char* failureText = "Apple sign-in could not be completed. Try again.";

    // Starts an attempt unless the host is busy (then nothing changes); `done`
    // runs on the main executor once the attempt ended or was refused.
    static void start(const std::shared_ptr<BrowserSignInHost>& host, std::function<void()> done = {});

    // The warning line for a refused return link: scheme, host, whether a path
    // is present and the names of the query items; never a value.
    [[nodiscard]] static std::string refusalLine(const std::string& link);
};

}  // namespace quorin
