/*
 * Builds the monthly notice record from a dataset. Muodosta first runs the checks in
 * tarkistaSummat, then writes the fixed header identifiers, the amounts 501 to 510, the subsidies
 * 515 and 516 and the months without pays, in that order, between one record start and one record
 * end. TiedostoNimi reads the same fields for the file name, and ValvontailmoituksenKohta gives
 * the box names that the refusals use.
 */
#include "filings/tax/valvontailmoitus.h"

#include "data/yritystunnus.h"
#include "filings/tax/lomakkeensummat.h"
#include "filings/tax/tunnustietoarvot.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/clock/clock.h"
#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"

#include <algorithm>

namespace {

Currency summa(const Dataset &d, const QString &kentta)
{
    return Currency::fromDouble(d.fieldByName(kentta).asFloat());
}

QDateTime paiva(const Dataset &d, const QString &kentta)
{
    const QDate pvm = d.fieldByName(kentta).asDate();
    // An invalid date gives a null QDateTime instead of midnight on an invalid day.
    return pvm.isValid() ? QDateTime(pvm, QTime(0, 0)) : QDateTime();
}

// Throws the refusal of the notice's amounts; the form's boxes ask the same.
void tarkistaSummat(const Dataset &d)
{
    const auto arvo = [&d](int tunnus) {
        const QString kentta = QStringLiteral("KOHTA%1").arg(tunnus); // KOHTA501 ... KOHTA510
        return d.fieldByName(kentta).asFloat();
    };
    // The deductions are typed; every other figure is worked out from the pays.
    const std::pair<int, int> vahennykset[] = {{506, 505}, {508, 509}, {510, 507}};
    for (int tunnus = 501; tunnus <= 510; ++tunnus) {
        // True only for the first member of a pair, so 506, 508 and 510 are checked as typed
        // figures and the other seven as worked-out ones.
        const bool kirjoitettu = std::any_of(std::begin(vahennykset), std::end(vahennykset),
                                             [tunnus](const auto &v) { return v.first == tunnus; });
        const QString kohta = ValvontailmoituksenKohta(tunnus);
        if (const QString virhe = kirjoitettu ? LomakkeenSummanVirhe(kohta, arvo(tunnus)) : LasketunSummanVirhe(kohta, arvo(tunnus));
            !virhe.isEmpty())
            throw TunnusTietoVirhe(virhe);
    }
    // Runs only after all ten single checks pass, so a figure refused on its own is reported
    // before an oversized deduction.
    for (const auto &[vahennys, maksu] : vahennykset) {
        if (const QString virhe = VahennyksenVirhe(ValvontailmoituksenKohta(vahennys), arvo(vahennys),
                                                   ValvontailmoituksenKohta(maksu), arvo(maksu));
            !virhe.isEmpty())
            throw TunnusTietoVirhe(virhe);
    }
}

} // namespace

QString ValvontailmoituksenKohta(int tunnus)
{
    switch (tunnus) {
    case 501: return QStringLiteral("Ennakonpidätyksen alaiset st-maksun alaiset palkat");
    case 502: return QStringLiteral("Lähdeveron alaiset st-maksun alaiset palkat");
    case 503: return QStringLiteral("Ennakonpidätyksen alaiset suoritukset, joista ei makseta st-maksua");
    case 504: return QStringLiteral("Lähdeveron alaiset suoritukset, joista ei makseta st-maksua");
    case 505: return QStringLiteral("Ennakonpidätyksen maksu");
    case 506: return QStringLiteral("Ennakonpidätyksen liikaa suoritetun maksun vähennys");
    case 507: return QStringLiteral("St-maksun maksu");
    case 508: return QStringLiteral("Lähdeveron liikaa suoritetun maksun vähennys");
    case 509: return QStringLiteral("Lähdeveron maksu");
    case 510: return QStringLiteral("St-maksun liikaa suoritetun maksun vähennys");
    // Any other number is named by the number itself.
    default: return QString::number(tunnus);
    }
}

TValvontailmoitus::TValvontailmoitus(QObject *owner)
    : TvnTunnusTietoMuodostin(owner)
{
}

void TValvontailmoitus::Muodosta()
{
    // Without a dataset no record is opened and nothing is written.
    if (!Tiedot)
        return;
    Dataset &d = *Tiedot;
    if (!d.isActive())
        d.open();
    // Checked before AloitaTietue, so a refusal leaves the lines untouched.
    tarkistaSummat(d);
    // Taken once, so 100 and 051 carry the same instant.
    const QDateTime nyt = Clock::now();
    AloitaTietue(QStringLiteral("VSRTASKK"));
    // 198, the making time ("ddmmyyyyhhmmss"), in every file sent from
    // 13.6.2017 whatever period it reports; tunnustieto::timestampRequired
    // names the tax administration's bulletin that says so.
    LisaaAikaleima(d.fieldByName(QStringLiteral("KOHTA052")).asDate().year());
    LisaaPaivays(QStringLiteral("100"), QStringLiteral("ddmmyyyy"), true, nyt);
    // Hours, minutes, seconds and the first two digits of the milliseconds.
    LisaaTeksti(QStringLiteral("051"), tunnustieto::dateText(QStringLiteral("hh:nn:ss:zzz"), nyt).left(11), true);
    LisaaTeksti(QStringLiteral("010"), YritystunnusLuettuna(d.fieldByName(QStringLiteral("KOHTA010")).asString()), true);
    LisaaTeksti(QStringLiteral("540"), QStringLiteral("5"), true);
    LisaaTeksti(QStringLiteral("098"), QStringLiteral("1"), true);
    // Forced, so 052 is written whatever the month field holds.
    LisaaPaivays(QStringLiteral("052"), QStringLiteral("mmyyyy"), true, paiva(d, QStringLiteral("KOHTA052")));
    for (int tunnus = 501; tunnus <= 510; ++tunnus) {
        const QString t = QString::number(tunnus);
        // Not forced: an amount is written only when above the threshold the base was given by
        // TvnTunnusTietoMuodostin.
        LisaaSentit(t, false, summa(d, QStringLiteral("KOHTA") + t));
    }
    for (const QString &t : {QStringLiteral("515"), QStringLiteral("516")}) {
        const Currency tuki = summa(d, QStringLiteral("KOHTA") + t);
        // 0.10 is skipped and 0.11 is written; past the limit the line is forced, so the base
        // threshold cannot drop it.
        if (tuki > Currency::fromCents(10))
            LisaaSentit(t, true, tuki);
    }
    const QDateTime alku = paiva(d, QStringLiteral("KOHTA056A")), loppu = paiva(d, QStringLiteral("KOHTA056B"));
    // Both ends are needed, and either one missing leaves 056 out; the value is the start month, a
    // hyphen, then the end month.
    if (!tunnustieto::isZeroDateTime(alku) && !tunnustieto::isZeroDateTime(loppu))
        LisaaTeksti(QStringLiteral("056"), tunnustieto::dateText(QStringLiteral("mmyyyy"), alku) + u'-'
                                               + tunnustieto::dateText(QStringLiteral("mmyyyy"), loppu),
                    true);
    LopetaTietue();
}

QString TValvontailmoitus::TiedostoNimi() const
{
    if (!Tiedot)
        return {};
    // Built from the same KOHTA010 and KOHTA052 fields as the record, so the name matches the
    // contents.
    return QStringLiteral("tas-") + YritystunnusLuettuna(Tiedot->fieldByName(QStringLiteral("KOHTA010")).asString()) + u'-'
        + FormatDateTime(QStringLiteral("yyyy-mm"), Tiedot->fieldByName(QStringLiteral("KOHTA052")).asDate())
        + QStringLiteral(".txt");
}
