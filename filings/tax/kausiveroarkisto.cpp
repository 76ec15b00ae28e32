#include "filings/tax/kausiveroarkisto.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

int tyyppi(bool neljannesvuosi)
{
    return int(neljannesvuosi ? ArkistoTyyppi::Neljannesvuosi : ArkistoTyyppi::Kuukausi);
}

int korjauksenTyyppi(bool neljannesvuosi)
{
    return int(neljannesvuosi ? ArkistoTyyppi::KorjausNeljannesvuosi : ArkistoTyyppi::KorjausKuukausi);
}

// The archive texts of the period.
QStringList kaudenTekstit(Database &db, bool neljannesvuosi, int vuosi, int kk)
{
    Query q;
    q.setDatabase(&db);
    q.setSql(QStringLiteral("SELECT aineisto FROM VN_Aineisto WHERE vuosi = :vuosi AND kk = :kk "
                            "AND tyyppi IN (:tyyppi, :korjaus)"));
    q.setParam(QStringLiteral("vuosi"), vuosi);
    q.setParam(QStringLiteral("kk"), kk);
    q.setParam(QStringLiteral("tyyppi"), tyyppi(neljannesvuosi));
    q.setParam(QStringLiteral("korjaus"), korjauksenTyyppi(neljannesvuosi));
    q.open();
    QStringList tekstit;
    for (q.first(); !q.eof(); q.next())
        tekstit << QString::fromUtf8(q.fieldByName(QStringLiteral("aineisto")).value().toByteArray());
    return tekstit;
}

} // namespace

QString ArkistoTyypinNimi(int tyyppi)
{
    switch (ArkistoTyyppi(tyyppi)) {
    case ArkistoTyyppi::Kuukausi:
        return QStringLiteral("Kuukausi-ilmoitus");
    case ArkistoTyyppi::Neljannesvuosi:
        return QStringLiteral("Neljännesvuosi -ilmoitus");
    case ArkistoTyyppi::KorjausKuukausi:
        return QStringLiteral("Korjausilmoitus kuukausi");
    case ArkistoTyyppi::KorjausNeljannesvuosi:
        return QStringLiteral("Korjausilmoitus neljännesvuosi");
    }
    return {};
}

bool OnArkistoituKausi(Database &db, bool neljannesvuosi, int vuosi, int kk)
{
    return !kaudenTekstit(db, neljannesvuosi, vuosi, kk).isEmpty();
}

bool TallennaArkistoon(Database &db, bool neljannesvuosi, int vuosi, int kk, const QString &teksti,
                       const QString &kayttaja)
{
    for (const QString &tallennettu : kaudenTekstit(db, neljannesvuosi, vuosi, kk)) {
        if (tallennettu.compare(teksti, Qt::CaseInsensitive) == 0)
            return false;
    }
    Query q;
    q.setDatabase(&db);
    q.setSql(QStringLiteral("INSERT INTO VN_Aineisto (tyyppi, vuosi, kk, luotu, muokkaaja, aineisto) "
                            "VALUES (:tyyppi, :vuosi, :kk, :luotu, :muokkaaja, :aineisto)"));
    q.setParam(QStringLiteral("tyyppi"), tyyppi(neljannesvuosi));
    q.setParam(QStringLiteral("vuosi"), vuosi);
    q.setParam(QStringLiteral("kk"), kk);
    q.setParam(QStringLiteral("luotu"), Clock::now());
    q.setParam(QStringLiteral("muokkaaja"), kayttaja);
    q.setParam(QStringLiteral("aineisto"), teksti.toUtf8());
    q.execute();
    return true;
}

QList<ArkistoRivi> ArkistoidutIlmoitukset(Database &db, int vuosi)
{
    Query q;
    q.setDatabase(&db);
    q.setSql(QStringLiteral("SELECT * FROM VN_Aineisto WHERE vuosi = :vuosi ORDER BY luotu DESC, id DESC"));
    q.setParam(QStringLiteral("vuosi"), vuosi);
    q.open();
    QList<ArkistoRivi> rivit;
    for (q.first(); !q.eof(); q.next()) {
        ArkistoRivi r;
        r.tyyppi = q.fieldByName(QStringLiteral("tyyppi")).asInteger();
        r.vuosi = q.fieldByName(QStringLiteral("vuosi")).asInteger();
        r.kk = q.fieldByName(QStringLiteral("kk")).asInteger();
        r.luotu = q.fieldByName(QStringLiteral("luotu")).asDateTime();
        r.muokkaaja = q.fieldByName(QStringLiteral("muokkaaja")).asString();
        r.aineisto = QString::fromUtf8(q.fieldByName(QStringLiteral("aineisto")).value().toByteArray());
        rivit << r;
    }
    return rivit;
}
