#include "framework/update/updateaddress.h"

#include "framework/files/kqfileutils.h"

#include <QUrl>

bool IsUpdateAddress(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

QString UpdatePackageFileName(const QUrl &url)
{
    // The encoded form keeps an escaped "/" or any other escape visible, and such a name is refused.
    const QString name = ExtractUrlFileName(url.path(QUrl::FullyEncoded));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    for (const QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                           || c == u'.' || c == u'-' || c == u'_';
        if (!plain)
            return {};
    }
    return name;
}
