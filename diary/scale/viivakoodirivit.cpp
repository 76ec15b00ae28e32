/*
 * Builds the print rows of the barcode cards and labels from the employee list, and turns the
 * scale card's quality classes into correction barcodes. Both take their printed numbers from
 * viivakoodi::koodi, so each card carries the leading digit that the keyboard wedge reads back as
 * the field to fill.
 */
#include "diary/scale/viivakoodirivit.h"

#include "diary/scale/viivakoodi.h"

namespace viivakoodirivit {

QList<Rivi> teeRivit(const QList<Valittava> &lista, const Valinnat &valinnat)
{
    const bool poimijat = valinnat.tuloste == Tuloste::Poimijanumerokortit || valinnat.tuloste == Tuloste::Poimijatarrat;
    const bool tarra = valinnat.tuloste == Tuloste::Tyontekijatarrat || valinnat.tuloste == Tuloste::Poimijatarrat;
    QList<Rivi> rivit;
    for (const Valittava &v : lista) {
        if (valinnat.kasivalinta && !v.valittu)
            continue;
        if (poimijat && v.poimijaNro <= 0)
            continue;
        // A picker number of 0 or less becomes a null QVariant, which prints as an empty picker
        // column.
        Rivi r {v.tekijaNro, v.sukunimi, v.etunimet, v.poimijaNro > 0 ? QVariant(v.poimijaNro) : QVariant(), 0};
        const QString nimi = v.sukunimi + u' ' + v.etunimet;
        if (poimijat) {
            r.viivakoodi = viivakoodi::koodi(viivakoodi::Kohde::Poimija, v.poimijaNro);
            if (tarra) {
                // The label's two text lines carry the number. With the name on, the first line
                // holds the caption and number and the second the name; without it, a caption and
                // then the bare number.
                r.sukunimi = valinnat.nimiTarralle ? QStringLiteral("POIMIJANUMERO %1").arg(v.poimijaNro)
                                                   : QStringLiteral("POIMIJANRO");
                r.etunimet = valinnat.nimiTarralle ? nimi : QString::number(v.poimijaNro);
            }
        } else {
            r.viivakoodi = viivakoodi::koodi(viivakoodi::Kohde::Tekija, v.tekijaNro);
            if (tarra) {
                r.sukunimi = valinnat.nimiTarralle ? QStringLiteral("TYÖNTEKIJÄNRO %1").arg(v.tekijaNro)
                                                   : QStringLiteral("TYÖNTEKIJÄNUMERO");
                r.etunimet = valinnat.nimiTarralle ? nimi : QString::number(v.tekijaNro);
            }
        }
        // Labels print the number in their text lines, so the number columns are left null.
        if (tarra) {
            r.tekijaNro = QVariant();
            r.poimijaNro = QVariant();
        }
        // A kopiot of 0 or less gives the person no rows. For example, kopiot 2 for three people
        // gives six rows, each person's two together.
        for (int i = 0; i < valinnat.kopiot; ++i)
            rivit << r;
    }
    return rivit;
}

QStringList laatukoodit(const QStringList &luokat, bool *puuttuu, QString *virhe)
{
    QStringList koodit;
    for (const QString &luokka : luokat) {
        // Every class is checked for emptiness before any is parsed, so a missing class is
        // reported ahead of a non-integer one, even when the missing one comes later.
        if (luokka.trimmed().isEmpty()) {
            if (puuttuu)
                *puuttuu = true;
            return {};
        }
    }
    for (const QString &luokka : luokat) {
        bool ok = false;
        const int arvo = luokka.trimmed().toInt(&ok);
        if (!ok) {
            if (virhe)
                *virhe = QStringLiteral("Laatuluokka \"%1\" ei ole kokonaisluku. Korjaa laatuluokat vaa'an "
                                        "asetuksista.")
                             .arg(luokka);
            return {};
        }
        // For example, class " 5 " parses as 5 and gives "30000005".
        koodit << QString::number(viivakoodi::koodi(viivakoodi::Kohde::Korjaus, arvo));
    }
    return koodit;
}

} // namespace viivakoodirivit
