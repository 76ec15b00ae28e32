#pragma once

#include <QString>

// The service's HTML made safe to show: only the tags b, i, u, br, p, ul and
// li are kept (without attributes); every other tag, link or script is shown
// as text, and a lone "&" as "&amp;".
QString SafeUpdateHtml(const QString &html);
