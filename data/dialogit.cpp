/*
 * Keeps one replaceable presenter for the data layer's error texts in a function-local static.
 * NaytaVirheDialogi uses it when one is set, and otherwise shows a message box in a widget
 * application or writes a warning.
 */
#include "data/dialogit.h"

#include <QApplication>
#include <QMessageBox>

namespace {

DialoginNayttaja &nayttaja()
{
    static DialoginNayttaja n;
    return n;
}

} // namespace

void NaytaVirheDialogi(const QString &teksti)
{
    if (nayttaja()) {
        nayttaja()(teksti);
        return;
    }
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), teksti);
    else
        qWarning("%s", qPrintable(teksti));
}

void AsetaVirheDialogi(DialoginNayttaja uusi)
{
    nayttaja() = std::move(uusi);
}
