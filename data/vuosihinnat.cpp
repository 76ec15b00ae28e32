/*
 * Copies the yearly unit prices of the pay types listed in VuosiHinnat from the base data's yearly
 * values into the company's pay types of one year. For each pay type, one statement finds the
 * latest year up to the asked one that has a value, and one update writes that value. The years
 * that lent a price to a later year are gathered, with the pay types' names, for the caller to
 * report.
 */
#include "data/vuosihinnat.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace {

// A pay type whose unit price is a yearly value: the value's field and its
// name for the user.
struct VuosiHinta {
    const char *kentta;
    int plNro;
    const char *nimi;
};

constexpr VuosiHinta VuosiHinnat[] = {
    {"Puhelinetu", 3400, "puhelinetu"},
    {"Ravintoetu", 3500, "ravintoetu"},
    {"Kokopaivaraha", 6110, "kotimaan kokopäiväraha"},
    {"Osapaivaraha", 6120, "kotimaan osapäiväraha"},
    {"Ateriakorvaus", 6200, "ateriakorvaus"},
    {"Kilometrikorvaus", 6300, "kilometrikorvaus"},
};

} // namespace

QMap<int, QStringList> AsetaVuodenHinnat(Database &db, int vuosi)
{
    QMap<int, QStringList> aiemmat;
    const QString arvot = schema::BaseDataDatabase + u'.' + quoteIdentifier(QStringLiteral("VN_Vuosiarvot"));
    for (const VuosiHinta &h : VuosiHinnat) {
        const QString kentta = quoteIdentifier(QString::fromLatin1(h.kentta));
        // Descending order with LIMIT 1 picks the nearest year not after vuosi, and the IS NOT
        // NULL test skips the years whose field is empty.
        Statement perus = db.prepare(QStringLiteral("SELECT PalkkaVuosi, %1 FROM %2 WHERE PalkkaVuosi <= ? AND %1 IS NOT NULL "
                                                    "ORDER BY PalkkaVuosi DESC LIMIT 1")
                                         .arg(kentta, arvot));
        perus.bind(1, vuosi);
        if (!perus.step())
            continue;
        const int mista = int(perus.integer(0));
        const double hinta = perus.real(1);
        perus.reset();
        // A year without the pay type gets no row.
        db.execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLAHinta = ? WHERE PLPalkkaVuosi = ? AND PLNro = ?"),
                   {hinta, vuosi, h.plNro});
        // Example: asked for 2016 with the value last set in 2014, the name is listed under key
        // 2014; a value of 2016 itself is not listed.
        if (mista != vuosi)
            aiemmat[mista] << QString::fromUtf8(h.nimi);
    }
    return aiemmat;
}
