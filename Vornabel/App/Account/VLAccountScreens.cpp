/*
 * Adapts the account model and a browser session to the account view source. The constructor
 * routes both the model's field changes and the session's waiting changes into notify, which calls
 * every callback registered through observe. Browser sign-in runs through a host built over the
 * model and the session, and return links go straight to the session.
 */
#include "Vornabel/App/Account/VLAccountScreens.hpp"

#include <QUrl>

#include "Vornabel/App/Platform/LinkLauncher.hpp"

namespace vornabel {
namespace {

// No model notice gives no view notice; otherwise only the title and text are carried over.
std::optional<quorin::AccountViewNotice> viewNotice(const std::optional<quorin::AccountModel::Notice>& notice) {
    if (!notice) return std::nullopt;
    return quorin::AccountViewNotice{notice->title, notice->text};
}

}  // namespace

quorin::BrowserOpener desktopBrowserOpener() {
    return [](const quorin::Url& url) {
        // The link is parsed in strict mode, and the launcher's answer is returned to the session
        // as the opener's result.
        return LinkLauncher::open(QUrl(QString::fromStdString(url.absoluteString()), QUrl::StrictMode));
    };
}

VLAccountScreens::VLAccountScreens(std::shared_ptr<quorin::AccountModel> model, quorin::MainExecutor& main,
                                   quorin::BrowserOpener opener)
    : model_(std::move(model)), session_(opener ? std::move(opener) : desktopBrowserOpener(), main) {
    host_ = std::make_shared<quorin::AccountModelBrowserHost>(model_, session_);
    // The token is kept so the destructor can remove this callback, which captures this.
    modelObserver_ = model_->addObserver([this](quorin::AccountModel::Field) { notify(); });
    session_.setOnWaitingChanged([this] { notify(); });
}

VLAccountScreens::~VLAccountScreens() {
    model_->removeObserver(modelObserver_);
    // Clears the session callback that captures this.
    session_.setOnWaitingChanged({});
}

bool VLAccountScreens::deliverReturnLink(std::string link) { return session_.deliver(std::move(link)); }

std::optional<quorin::AccountViewNotice> VLAccountScreens::notice() const { return viewNotice(model_->notice()); }

std::optional<quorin::AccountViewNotice> VLAccountScreens::takePendingStorageNotice() {
    return viewNotice(model_->takePendingStorageNotice());
}

std::optional<bool> VLAccountScreens::accountConfigured() const {
    // While the model holds no status yet, the answer is unknown rather than false.
    if (!model_->status()) return std::nullopt;
    return model_->status()->accountConfigured;
}

void VLAccountScreens::signInInBrowser(std::function<void()> done) {
    quorin::BrowserSignIn::start(host_, std::move(done));
}

void VLAccountScreens::checkIn(double minimumInterval, std::function<void()> done) {
    // The model's success flag is dropped: done runs either way, if one was given.
    model_->checkIn(minimumInterval, [done = std::move(done)](bool) {
        if (done) done();
    });
}

int VLAccountScreens::observe(std::function<void()> changed) {
    // Tokens start at 1 and each call takes the next one, so unobserve removes only its own
    // callback.
    observers_[nextObserver_] = std::move(changed);
    return nextObserver_++;
}

void VLAccountScreens::notify() {
    // A copy is iterated so a callback can observe or unobserve without breaking the loop.
    auto copy = observers_;
    for (auto& [token, f] : copy) f();
}

}  // namespace vornabel
