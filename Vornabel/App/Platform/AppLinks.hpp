// Addresses of the product's web site. VORNABEL_SITE_URL replaces the site for
// a deployment; only https addresses are used.
#pragma once

#include <QUrl>

namespace vornabel {

struct AppLinks {
    [[nodiscard]] static QUrl site();
    // Where "Vornabel Help" goes.
    [[nodiscard]] static QUrl help() { return site(); }
    // Where "Update" goes: the page offering the newest version.
    [[nodiscard]] static QUrl productPage();
};

}  // namespace vornabel
