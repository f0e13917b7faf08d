/*
 * The site is VORNABEL_SITE_URL only when it is a strict, valid https address with a host, else
 * the built-in one.
 */
#include "Vornabel/App/AppLinks.hpp"

namespace vornabel {

QUrl AppLinks::site() {
    const QUrl configured(qEnvironmentVariable("VORNABEL_SITE_URL"), QUrl::StrictMode);
    if (configured.isValid() && configured.scheme() == QLatin1String("https") && !configured.host().isEmpty())
        return configured;
    return QUrl(QStringLiteral("https://vornabel.app/"));
}

QUrl AppLinks::productPage() { return site().resolved(QUrl(QStringLiteral("download/"))); }

}  // namespace vornabel
