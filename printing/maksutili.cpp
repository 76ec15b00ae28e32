/*
 * Looks up the pay account number in the control data and, through it, the account's IBAN in the
 * bank-account table.
 */
#include "printing/maksutili.h"

#include "data/dmodvn.h"
#include "platform/db/table.h"

namespace {
const Field *maksutili(TDModVN &dm)
{
    Table &ohjaus = *dm.tb_OHJAUSTIEDOT;
    // A closed or empty control table, or an account number that is null or 0, counts as no
    // account set.
    if (!ohjaus.isActive() || ohjaus.isEmpty())
        return nullptr;
    const Field &tili = ohjaus.fieldByName(QStringLiteral("Pankkitili"));
    return tili.isNull() || tili.asInteger() == 0 ? nullptr : &tili;
}
} // namespace

bool MaksutiliAsetettu(TDModVN &dm)
{
    return maksutili(dm) != nullptr;
}

QString MaksutilinIban(TDModVN &dm)
{
    const Field *tili = maksutili(dm);
    Table &tilit = *dm.Tb_PTilit;
    // Returns empty when no account is set, when the account table is closed, or when no row has
    // that Nro.
    if (!tili || !tilit.isActive() || !tilit.locate(QStringLiteral("Nro"), tili->asInteger()))
        return QString();
    return tilit.fieldByName(QStringLiteral("IBANTilinumero")).asString();
}
