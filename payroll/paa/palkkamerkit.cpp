/*
 * Keeps the pays' marks in VN_PALKAT.Valittu in step with the list filter, and sets pays printed.
 * Each function turns the filter into an SQL condition with SuodatinSql and runs it on the given
 * database. MerkitseListatutPalkat and PoistaPiilossaOlevatMerkit share the clearing step.
 */
#include "payroll/paa/palkkamerkit.h"

#include "platform/db/database.h"

namespace {

// Clears any non-blank mark on a pay the condition does not hold for. IS NOT 1 is also true when
// the condition is NULL. With no conditions the condition is "1", so nothing is cleared.
int poistaPiilossaOlevat(Database &yritys, const PalkkaSuodatin &suodatin)
{
    QVariantList arvot;
    const QString ehto = SuodatinSql(suodatin, arvot);
    return yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' ' AND (%1) IS NOT 1").arg(ehto),
                          arvot);
}

} // namespace

void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin)
{
    QVariantList arvot;
    const QString ehto = SuodatinSql(suodatin, arvot);
    // Each step finds its pays by an index: the marked ones the filter leaves
    // out lose their mark, the listed ones not yet marked get it.
    Transaction merkinta(yritys);
    poistaPiilossaOlevat(yritys, suodatin);
    // IS NOT 'X' also takes pays whose mark is NULL, so every listed pay ends up marked.
    yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE (%1) AND Valittu IS NOT 'X'").arg(ehto), arvot);
    merkinta.commit();
}

int PoistaPiilossaOlevatMerkit(Database &yritys, const PalkkaSuodatin &suodatin)
{
    return poistaPiilossaOlevat(yritys, suodatin);
}

int NakyviaMerkkeja(Database &yritys, const PalkkaSuodatin &suodatin)
{
    QVariantList arvot;
    const QString ehto = SuodatinSql(suodatin, arvot);
    return yritys.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Valittu = 'X' AND (%1)").arg(ehto), arvot)
        .toInt();
}

QString PoisjaetytMerkit(int maara)
{
    if (maara == 1)
        return QStringLiteral("Yksi merkitty palkka ei näy listalla (toinen palkkavuosi tai rajaus). "
                              "Toiminto ei koske sitä, ja sen merkintä poistettiin.");
    return QStringLiteral("%1 merkittyä palkkaa ei näy listalla (toinen palkkavuosi tai rajaus). "
                          "Toiminto ei koske niitä, ja niiden merkinnät poistettiin.")
        .arg(maara);
}

void MerkitseTulostetuiksi(Database &yritys, const QList<int> &palkkaNumerot)
{
    Transaction transaktio(yritys);
    // Runs one UPDATE per number; a number with no pay changes no row.
    for (const int nro : palkkaNumerot)
        yritys.execute(QStringLiteral("UPDATE VN_Palkat SET Tulostettu=1 WHERE PalkkaNro=?"), {nro});
    transaktio.commit();
}
