/*
 * Drives the "Update Available" offer. appeared and disappeared start and cancel its check, any
 * change of the offer emits showUpdateAlertChanged, and both answers dismiss it.
 */
#include "Vornabel/App/Shell/RootViewModel.hpp"

#include "Vornabel/App/Platform/AppLinks.hpp"

namespace vornabel {

RootViewModel::RootViewModel(UpdateStatusSource& status, quorin::MainExecutor& executor, UrlOpener openUrl,
                             QObject* parent)
    : QObject(parent), offer_(status, executor), openUrl_(std::move(openUrl)) {
    offer_.onChange([this] { emit showUpdateAlertChanged(); });
}

void RootViewModel::appeared() { offer_.check(); }

void RootViewModel::disappeared() { offer_.cancel(); }

void RootViewModel::update() {
    offer_.dismiss();
    // An empty opener is allowed; then "Update" only dismisses the offer.
    if (openUrl_) openUrl_(AppLinks::productPage());
}

void RootViewModel::cancelUpdate() { offer_.dismiss(); }

}  // namespace vornabel
