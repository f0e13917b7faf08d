#include "Vornabel/App/Platform/AppLinks.hpp"

#include "QuorinCore/QuorinBuildInfo.hpp"

namespace vornabel {

QUrl AppLinks::site() {
    const QUrl configured(qEnvironmentVariable("VORNABEL_SITE_URL"), QUrl::StrictMode);
    if (configured.isValid() && configured.scheme() == QLatin1String("https") && !configured.host().isEmpty())
        return configured;
    // The same site the award videos come from, as a folder so pages resolve below it.
    QString built = QString::fromUtf8(quorin::build::webBaseURL.data(), qsizetype(quorin::build::webBaseURL.size()));
    if (!built.endsWith(u'/')) built += u'/';
    return QUrl(built);
}

QUrl AppLinks::productPage() { return site().resolved(QUrl(QStringLiteral("download/"))); }

}  // namespace vornabel
