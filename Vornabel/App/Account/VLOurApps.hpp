// The run's one list of the maker's apps, shared by every screen that shows it.
#pragma once

#include <memory>

namespace quorin {
class PromoModel;
}

namespace vornabel {

// The account bridge's list, over the account's client. Without a bridge, one
// made on first use on the GUI thread: the production service as this
// application's project, cached under "Quorin.otherApps" in the user defaults,
// this project's own apps kept visible.
[[nodiscard]] std::shared_ptr<quorin::PromoModel> sharedOurApps();

// Tests: the list the screens show from now on, over a service of the test's
// own; none brings the production list back.
void setSharedOurAppsForTesting(std::shared_ptr<quorin::PromoModel> model);

}  // namespace vornabel
