/*
 * Reads a company bank account and its bank program into a MaksuTili, and suggests payment-file
 * names for it. LueMaksuTili reads the PTILIT row from the company database, then uses its
 * PankkiOhjelma number to read the OR_POhj row from the settings database. The two file-name
 * functions differ only in the SEPA flag they pass to the shared suggestion helper. That helper
 * takes the folder, base name, naming scheme and bank group from the account.
 */
#include "filings/paymentforms/maksutili.h"

#include "banking/tilinumero.h"
#include "data/dmodvn.h"
#include "filings/payments/maksuaineistonimi.h"
#include "framework/files/kotikansio.h"
#include "platform/clock/clock.h"

#include <QFileInfo>

namespace {

// Reads the named column of the query's current row as text. The name is converted from Latin-1,
// so only plain ASCII column names fit.
QString tekstiKentta(Query &q, const char *nimi)
{
    return q.fieldByName(QString::fromLatin1(nimi)).asString();
}

// Returns the account's folder with a trailing slash, once LuoKotikansioon returns true for it.
// For example "/data/ma" becomes "/data/ma/" and "/data/ma/" stays as it is. An empty folder, or
// one that fails, is reported and gives an empty string, so the suggested name then has no folder.
QString hakemisto(const MaksuTili &tili)
{
    if (!tili.MAPolku.isEmpty() && LuoKotikansioon(tili.MAPolku))
        return tili.MAPolku.endsWith(u'/') ? tili.MAPolku : tili.MAPolku + u'/';
    TDModVN::Ilmoita(QStringLiteral("polkua: \"") + tili.MAPolku
                         + QStringLiteral("\" ei löydy (Tarkista perustiedot/ohjaustiedot:pankkitilin polku)"),
                     0);
    return {};
}

// Fills the naming request from the account and today's date. A name counts as free only while no
// file of that name exists, so a name already on disk is never offered.
QString ehdotus(const MaksuTili &tili, bool sepa)
{
    MaksuaineistonNimeaminen n;
    n.hakemisto = hakemisto(tili);
    n.perusnimi = tili.MANimi;
    n.nimeamistapa = NimeamistapaLMPTyypista(tili.LMPTyyppi);
    n.pankkiryhma = PankkiRyhma(tili.TilinNro);
    n.sepa = sepa;
    n.paiva = Clock::today();
    n.vapaa = [](const QString &tiedosto) { return !QFileInfo::exists(tiedosto); };
    return MuodostaMaksuaineistonNimi(n).tiedosto;
}

} // namespace

MaksuTili LueMaksuTili(int nro)
{
    MaksuTili tili;
    // Without the data module there is nothing to read, and the empty account (Nro 0) is returned.
    if (!DModVN)
        return tili;
    Query q;
    q.setDatabase(DModVN->DatabaseVN);
    q.setSql(QStringLiteral("SELECT * FROM PTILIT WHERE Nro = :Nro"));
    q.setParam(QStringLiteral("Nro"), nro);
    q.open();
    // An unknown account number also gives the empty account, with Nro left at 0.
    if (q.isEmpty())
        return tili;
    tili.Nro = nro;
    tili.TilinNro = tekstiKentta(q, "TilinNro");
    tili.IBANTilinumero = tekstiKentta(q, "IBANTilinumero");
    tili.BICKoodi = tekstiKentta(q, "BICKoodi");
    tili.Tunnus = tekstiKentta(q, "Tunnus");
    tili.TunnusSepa = tekstiKentta(q, "TunnusSepa");
    tili.MAPolku = tekstiKentta(q, "MAPolku");
    tili.PankkiOhjelma = q.fieldByName(QStringLiteral("PankkiOhjelma")).asInteger();

    // The bank program is read from the settings database. If it is missing, Ohjelma, MANimi and
    // LMPTyyppi stay empty or 0, while the account's own fields stay filled.
    Query ohjelma;
    ohjelma.setDatabase(DModVN->DatabaseAsetus);
    ohjelma.setSql(QStringLiteral("SELECT * FROM OR_POhj WHERE Nro = :Nro"));
    ohjelma.setParam(QStringLiteral("Nro"), tili.PankkiOhjelma);
    ohjelma.open();
    if (!ohjelma.isEmpty()) {
        tili.Ohjelma = tekstiKentta(ohjelma, "Ohjelma");
        tili.MANimi = tekstiKentta(ohjelma, "MANimi");
        tili.LMPTyyppi = ohjelma.fieldByName(QStringLiteral("LMPTyyppi")).asInteger();
    }
    return tili;
}

QString SEPATiedostoNimi(const MaksuTili &tili)
{
    return ehdotus(tili, true);
}

QString TiedostoNimi(const MaksuTili &tili)
{
    return ehdotus(tili, false);
}
