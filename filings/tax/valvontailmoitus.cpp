#include "filings/tax/valvontailmoitus.h"

#include "filings/tax/tunnustietoarvot.h"
#include "platform/clock/clock.h"
#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"

namespace {

Currency summa(const Dataset &d, const QString &kentta)
{
    return Currency::fromDouble(d.fieldByName(kentta).asFloat());
}

QDateTime paiva(const Dataset &d, const QString &kentta)
{
    const QDate pvm = d.fieldByName(kentta).asDate();
    return pvm.isValid() ? QDateTime(pvm, QTime(0, 0)) : QDateTime();
}

} // namespace

TValvontailmoitus::TValvontailmoitus(QObject *owner)
    : TvnTunnusTietoMuodostin(owner)
{
}

void TValvontailmoitus::Muodosta()
{
    if (!Tiedot)
        return;
    Dataset &d = *Tiedot;
    if (!d.isActive())
        d.open();
    const QDateTime nyt = Clock::now();
    AloitaTietue(QStringLiteral("VSRTASKK"));
    // 198, the making time ("ddmmyyyyhhmmss"), in every file sent from
    // 13.6.2017 whatever period it reports; tunnustieto::timestampRequired
    // names the tax administration's bulletin that says so.
    LisaaAikaleima(d.fieldByName(QStringLiteral("KOHTA052")).asDate().year());
    LisaaPaivays(QStringLiteral("100"), QStringLiteral("ddmmyyyy"), true, nyt);
    // Hours, minutes, seconds and the first two digits of the milliseconds.
    LisaaTeksti(QStringLiteral("051"), tunnustieto::dateText(QStringLiteral("hh:nn:ss:zzz"), nyt).left(11), true);
    LisaaTeksti(QStringLiteral("010"), d.fieldByName(QStringLiteral("KOHTA010")).asString().trimmed(), true);
    LisaaTeksti(QStringLiteral("540"), QStringLiteral("5"), true);
    LisaaTeksti(QStringLiteral("098"), QStringLiteral("1"), true);
    LisaaPaivays(QStringLiteral("052"), QStringLiteral("mmyyyy"), true, paiva(d, QStringLiteral("KOHTA052")));
    for (int tunnus = 501; tunnus <= 510; ++tunnus) {
        const QString t = QString::number(tunnus);
        LisaaSentit(t, false, summa(d, QStringLiteral("KOHTA") + t));
    }
    for (const QString &t : {QStringLiteral("515"), QStringLiteral("516")}) {
        const Currency tuki = summa(d, QStringLiteral("KOHTA") + t);
        if (tuki > Currency::fromCents(10))
            LisaaSentit(t, true, tuki);
    }
    const QDateTime alku = paiva(d, QStringLiteral("KOHTA056A")), loppu = paiva(d, QStringLiteral("KOHTA056B"));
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
    return QStringLiteral("tas-") + Tiedot->fieldByName(QStringLiteral("KOHTA010")).asString().trimmed() + u'-'
        + FormatDateTime(QStringLiteral("yyyy-mm"), Tiedot->fieldByName(QStringLiteral("KOHTA052")).asDate())
        + QStringLiteral(".txt");
}
