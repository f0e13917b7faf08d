/*
 * Keeps the production-release source in one process-wide std::function that isProductionRelease
 * calls, and reads the review flag from the defaults store.
 */
#include "Vornabel/App/Account/ServiceFlags.hpp"

#include "QuorinCore/Storage/DefaultsStore.hpp"

namespace vornabel {
namespace {

std::function<bool()>& productionReleaseSource() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

bool ServiceFlags::isProductionRelease() {
    const auto& source = productionReleaseSource();
    // An empty source reads as false without being called.
    return source && source();
}

void ServiceFlags::setProductionReleaseSource(std::function<bool()> source) {
    productionReleaseSource() = std::move(source);
}

bool ServiceFlags::isAppReview(const quorin::KeyValueStore& defaults) {
    return defaults.boolean("isAppReview").value_or(false);
}

}  // namespace vornabel
