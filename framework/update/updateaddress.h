#pragma once

#include <QString>

class QUrl;

// Whether the update client may use an address: https with a host. Nothing
// is ever fetched from any other kind of address.
bool IsUpdateAddress(const QUrl &url);

// The name a downloaded package is saved under: the last element of its
// address's path when it is plain (ASCII letters, digits, ".", "-" and "_",
// and not "." or ".."); empty when the address gives no such name.
QString UpdatePackageFileName(const QUrl &url);
