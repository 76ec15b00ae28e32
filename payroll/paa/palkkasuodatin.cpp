/*
 * Turns the pay list's filter choices into one ordered list of conditions and writes it out twice.
 * The first form is display text with the values written inline. The second is a parameterised SQL
 * condition whose values go into the caller's list in placeholder order. The status bar's second
 * panel text and the period text are built here too.
 */
#include "payroll/paa/palkkasuodatin.h"

#include "platform/format/datetimeformat.h"

#include <QStringList>

namespace {

// One condition: the field, its comparison and the value.
struct Ehto {
    QString kentta;
    QString vertailu;
    QVariant arvo;
    QString teksti;   // the value as the filter text writes it
};

QList<Ehto> ehdot(const PalkkaSuodatin &s)
{
    QList<Ehto> tulos;
    if (s.merkityt)
        tulos.append({QStringLiteral("Valittu"), QStringLiteral("="), QStringLiteral("X"), QStringLiteral("'X'")});
    if (s.nykyinenVuosi)
        tulos.append({QStringLiteral("Palkkavuosi"), QStringLiteral("="), s.vuosi, QString::number(s.vuosi)});
    if (s.vaihe != -1)
        tulos.append({QStringLiteral("PVaihe"), QStringLiteral("="), s.vaihe, QString::number(s.vaihe)});
    if (s.kpVaihe != -1)
        tulos.append({QStringLiteral("KPVaihe"), QStringLiteral("="), s.kpVaihe, QString::number(s.kpVaihe)});
    if (s.tekijaNro != -1)
        tulos.append({QStringLiteral("TekijaNro"), QStringLiteral("="), s.tekijaNro, QString::number(s.tekijaNro)});
    // Dates in the text are quoted and in day/month/year form; the SQL side binds the QDate
    // itself.
    const auto paiva = [](const QDate &pvm) {
        return u'\'' + FormatDateTime(QStringLiteral("dd/mm/yyyy"), pvm) + u'\'';
    };
    if (s.alku.isValid())
        tulos.append({QStringLiteral("KuittausPvm"), QStringLiteral(" >= "), s.alku, paiva(s.alku)});
    if (s.loppu.isValid())
        tulos.append({QStringLiteral("KuittausPvm"), QStringLiteral(" <= "), s.loppu, paiva(s.loppu)});
    return tulos;
}

} // namespace

QString SuodatinTeksti(const PalkkaSuodatin &suodatin)
{
    QStringList osat;
    for (const Ehto &e : ehdot(suodatin))
        osat << e.kentta + e.vertailu + e.teksti;
    return osat.join(QStringLiteral(" AND "));
}

QString SuodatinSql(const PalkkaSuodatin &suodatin, QVariantList &arvot)
{
    QStringList osat;
    for (const Ehto &e : ehdot(suodatin)) {
        // Trimmed so the SQL has no spaces around the operator. With marked and current year
        // chosen this gives "Valittu=? AND Palkkavuosi=?", and arvot gets "X" and then the year.
        osat << e.kentta + e.vertailu.trimmed() + u'?';
        arvot << e.arvo;
    }
    // The constant "1" keeps "AND (1)" and "(1) IS NOT 1" valid SQL when nothing is chosen.
    return osat.isEmpty() ? QStringLiteral("1") : osat.join(QStringLiteral(" AND "));
}

QString TilarivinTeksti(const TilarivinTiedot &t)
{
    QString teksti = QStringLiteral("Näytöllä yhteensä %1 %2")
                         .arg(t.naytolla)
                         .arg(t.naytolla == 1 ? QStringLiteral("palkka") : QStringLiteral("palkkaa"));
    // Zero marked adds nothing; exactly one takes the singular word.
    if (t.merkitty == 1)
        teksti += QStringLiteral(", 1 palkka merkitty");
    else if (t.merkitty > 1)
        teksti += QStringLiteral(", %1 palkkaa merkitty").arg(t.merkitty);
    // Each flag adds its part in this fixed order, and the flag, not the text, decides whether the
    // part shows.
    if (t.tekija)
        teksti += QStringLiteral(" (vain työntekijä ") + t.tekijaNimi + u')';
    if (t.jakso)
        teksti += QStringLiteral(" (jakso ") + t.jaksoTeksti + u')';
    if (t.vaihe)
        teksti += QStringLiteral(" (vaihe: ") + t.vaiheNimi + u')';
    if (t.kpVaihe)
        teksti += QStringLiteral(" (kp-vaihe: ") + t.kpVaiheNimi + u')';
    return teksti;
}

QString JaksonTeksti(const QDate &alku, const QDate &loppu)
{
    return DateToStr(alku) + QStringLiteral(" - ") + DateToStr(loppu);
}
