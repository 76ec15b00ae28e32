#pragma once

#include <QString>
#include <functional>

// The data layer's own message dialogs (text-log failures). Tests and
// programs without a window replace the presenter; the default shows a
// message box when a widget application runs and writes a warning otherwise.
using DialoginNayttaja = std::function<void(const QString &teksti)>;

void NaytaVirheDialogi(const QString &teksti);
// Sets the presenter; an empty one puts the default back.
void AsetaVirheDialogi(DialoginNayttaja nayttaja);
