/*
 * Opens the account picker over the active window and loads it on the given account under a wait
 * cursor. A database error there is reported, and the picker is not shown. Only OK with a
 * non-empty account changes tili.
 */
#include "filings/bookkeeping/valitsetili.h"

#include "data/dmodvn.h"
#include "filings/bookkeeping/tilinhaku.h"
#include "framework/forms/waitcursor.h"
#include "platform/db/dberror.h"

#include <QApplication>

void ValitseTili(QString &tili)
{
    TTilinHakuF haku(QApplication::activeWindow());
    try {
        WaitCursor odota;
        haku.Avaa(tili);
    } catch (const DatabaseError &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("DatabaseError: %1.").arg(e.message()));
        return;
    }
    if (haku.exec() == QDialog::Accepted && !haku.ValittuTili().isEmpty())
        tili = haku.ValittuTili();
}
