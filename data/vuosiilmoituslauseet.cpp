#include "data/vuosiilmoituslauseet.h"

#include <QStringList>

namespace vuosiilmoituslauseet {

namespace {

// The pays of the year with their payment kinds, but for those to payees in
// the prepayment register: the act on assessment procedure (laki
// verotusmenettelystä 1558/1995, chapter 3, as in force in 2015-2018,
// https://www.finlex.fi/fi/laki/ajantasa/1995/19951558) and the annual
// notification's guide ("Työkorvaukset, käyttökorvaukset ja palkkiot") ask
// for work compensation only when the payee is not in the register, whether
// tax was withheld or not.
const QString VuodenPalkat = QStringLiteral(
    "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
    "JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji AND COALESCE(s.EpRekisteri, 0) = 0\n");

// The payment kinds the itemisations carry: those with an income-type code
// of the notification (VN_Suorituslajit names its source beside each code).
// The others (rents, use compensation, a cooperative's surplus) are left out
// of the notification and of its printouts, and named to the user.
const QString Ilmoitettava = QStringLiteral("COALESCE(s.EiVuosiIlmoitukselle, 0) = 0 AND COALESCE(s.SLTunnus, '') <> ''");

// The sums of a payee (KOHTA14 to KOHTA57) over the pays `p` of employees `h`.
QString SaajanSummat()
{
    return QStringLiteral(
        "TOTAL(p.Brutto) KOHTA14, TOTAL(p.Vero) KOHTA15, TOTAL(p.Tja16) KOHTA16, TOTAL(p.VahEnEpid) KOHTA17,\n"
        "  TOTAL(p.AutoEtu) KOHTA20, TOTAL(p.AutoTAPerKorvaus) KOHTA21, TOTAL(p.AutoKM) KOHTA22,\n"
        "  COALESCE(MAX(h.VuosiIlm23), '') KOHTA23, COALESCE(MAX(h.VuosiIlm24), 0) KOHTA24,\n"
        "  COALESCE(MAX(h.VuosiIlm25), 0) KOHTA25, TOTAL(p.AsuntoKorko) KOHTA30, TOTAL(p.OptioEtu) KOHTA35,\n"
        "  0.0 KOHTA36, TOTAL(p.LuonEd40) KOHTA40, TOTAL(p.LuonEd41) KOHTA41,\n"
        "  COALESCE(MAX(h.VuosiIlm42), 0) KOHTA42, COALESCE(MAX(h.VuosiIlm43), 0) KOHTA43,\n"
        "  COALESCE(MAX(h.VuosiIlm44), 0) KOHTA44, COALESCE(MAX(h.VuosiIlm45), 0) KOHTA45,\n"
        "  COALESCE(MAX(h.VuosiIlm46), 0) KOHTA46, TOTAL(p.VeroVapYht) - TOTAL(p.KmRahana) KOHTA50,\n"
        "  COALESCE(MAX(p.KokoPvRaha), 0.0) KOHTA51,\n"
        "  COALESCE(MAX(p.OsaPvRaha), 0.0) KOHTA52,\n"
        "  COALESCE(MAX(p.UlkoPvRaha), 0.0) KOHTA53,\n"
        "  COALESCE(MAX(p.AteriaKorv), 0.0) KOHTA54,\n"
        "  TOTAL(p.KmYhteensa) KOHTA55, TOTAL(p.KmRahana) KOHTA56, TOTAL(p.VeroalKustKorv) KOHTA57");
}

// The payee of a pay: the identifier, or the worker for a temporary code or
// none. Employees of one identifier are one payee of the file.
const QString SaajanTunnus = QStringLiteral("COALESCE(h.Hetu, '')");
const QString SaajanTekija =
    QStringLiteral("CASE WHEN COALESCE(h.Hetu, '') = '' OR h.Hetu LIKE '%UUUU' THEN p.TekijaNro ELSE 0 END");
const QString Saaja = SaajanTunnus + QStringLiteral(", ") + SaajanTekija;
// The same payee as one value, to be counted.
const QString SaajanAvain = SaajanTunnus + QStringLiteral(" || '/' || ") + SaajanTekija;

} // namespace

QString Saajakohtainen()
{
    return QStringLiteral("SELECT 1 Rivinro, s.SLTunnus SLTUNNUS, MIN(p.TekijaNro) TekijaNro, h.Hetu Hetu,\n"
                          "  MIN(h.Sukunimi) Sukunimi, MIN(h.Etunimet) Etunimet,\n"
                          "  MAX(p.PKSuorituslaji) Suorituslaji, CAST(:Vuosi AS INTEGER) KOHTA3,\n  %1,\n"
                          "  MAX(p.KuittausPvm) KOHTA112, 0.0 KOHTA180, 0.0 KOHTA181, 0.0 KOHTA182\n%2"
                          "WHERE p.PalkkaVuosi = :Vuosi AND +p.Pvaihe > 0 AND s.Lahdeverollinen = 0 AND %4\n"
                          "GROUP BY %3, s.SLTunnus\n"
                          "ORDER BY MIN(h.Sukunimi) COLLATE FINNISH, MIN(h.Etunimet) COLLATE FINNISH, "
                          "MIN(p.TekijaNro), s.SLTunnus")
        .arg(SaajanSummat(), VuodenPalkat, Saaja, Ilmoitettava);
}

QString Lahdevero()
{
    return QStringLiteral(
               "SELECT 1 Rivinro, MAX(p.PKSuorituslaji) Suorituslaji, p.TekijaNro Tekijanro, h.Etunimet, h.Sukunimi,\n"
               "  h.Hetu hetu, s.SLTunnus SLTunnus, CAST(:Vuosi AS INTEGER) KOHTA3,\n"
               "  TOTAL(p.Brutto) + TOTAL(p.LuonEdYhteensa) KOHTA17, TOTAL(p.Vero) KOHTA18, TOTAL(p.Brutto) KOHTA19,\n"
               "  TOTAL(p.LuonEdYhteensa) KOHTA20, TOTAL(p.UlkOpVah) KOHTA21, TOTAL(p.VeroVapYht) KOHTA22,\n"
               "  TOTAL(p.SvMaksu) KOHTA24, CAST(TOTAL(p.Pvm_kpl) AS INTEGER) KOHTA27,\n"
               "  TOTAL(p.TVMTt) + TOTAL(p.TELTt) KOHTA29\n%1"
               "WHERE p.PalkkaVuosi = :Vuosi AND +p.Pvaihe > 0 AND s.Lahdeverollinen IN (1, 2) AND %2\n"
               "GROUP BY p.TekijaNro, s.SLTunnus\n"
               "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH, p.TekijaNro, s.SLTunnus")
        .arg(VuodenPalkat, Ilmoitettava);
}

QString Poisjatetyt()
{
    return QStringLiteral(
               "SELECT p.TekijaNro TekijaNro, p.PKSuorituslaji Suorituslaji, MIN(s.SLNimi) SLNimi,\n"
               "  TOTAL(p.Brutto) + CASE WHEN MIN(s.Lahdeverollinen) IN (1, 2) THEN TOTAL(p.LuonEdYhteensa) ELSE 0 END "
               "Maara\n%1"
               "WHERE p.PalkkaVuosi = :Vuosi AND +p.Pvaihe > 0 AND (s.Lahdeverollinen IN (1, 2)) = :Lahdevero\n"
               "  AND NOT (%2)\n"
               "GROUP BY p.TekijaNro, p.PKSuorituslaji\n"
               "ORDER BY MIN(h.Sukunimi) COLLATE FINNISH, MIN(h.Etunimet) COLLATE FINNISH, p.TekijaNro, "
               "p.PKSuorituslaji")
        .arg(VuodenPalkat, Ilmoitettava);
}

const QList<QPair<const char *, int>> &YhteenvedonRyhmat()
{
    static const QList<QPair<const char *, int>> ryhmat = {
        {"P", 100}, {"A1", 110}, {"5", 120}, {"H2", 180}, {"H3", 190}, {"H", 200},
    };
    return ryhmat;
}

QString Yhteenveto()
{
    // Each income-type code of the itemisations in a group of its own: the
    // amount the file reports as paid (114 on the payee itemisation, 317 on
    // that of payees taxed at source), the tax (115 or 318) and the number of
    // payees (as the file tells them apart) in the column of the chosen kind
    // of filing. KOHTA220 gathers
    // the payments left out of the notification: those without a code of the
    // itemisations and the work compensation to payees in the prepayment
    // register.
    const QString rekisteriton = QStringLiteral("COALESCE(s.EpRekisteri, 0) = 0");
    const QString ilmoitettava = QStringLiteral("%1 AND %2").arg(rekisteriton, Ilmoitettava);
    const QString maksettu = QStringLiteral(
        "COALESCE(p.Brutto, 0) + CASE WHEN s.Lahdeverollinen IN (1, 2) THEN COALESCE(p.LuonEdYhteensa, 0) ELSE 0 END");
    QStringList sarakkeet;
    const auto ryhma = [&](const QString &ehto, int kohta) {
        const QString maara = QStringLiteral("COUNT(DISTINCT CASE WHEN %1 THEN %2 END)").arg(ehto, SaajanAvain);
        sarakkeet << QStringLiteral("TOTAL(CASE WHEN %1 THEN %2 END) KOHTA%3").arg(ehto, maksettu).arg(kohta)
                  << QStringLiteral("TOTAL(CASE WHEN %1 THEN p.Vero END) KOHTA%2").arg(ehto).arg(kohta + 1)
                  << QStringLiteral("CASE WHEN :Konekielinen = 0 THEN %1 ELSE 0 END KOHTA%2").arg(maara).arg(kohta + 2)
                  << QStringLiteral("CASE WHEN :Konekielinen = 1 THEN %1 ELSE 0 END KOHTA%2").arg(maara).arg(kohta + 3);
    };
    for (const auto &[tunnus, kohta] : YhteenvedonRyhmat())
        ryhma(QStringLiteral("(%1 AND s.SLTunnus = '%2')").arg(ilmoitettava, QLatin1String(tunnus)), kohta);
    ryhma(QStringLiteral("NOT (%1)").arg(ilmoitettava), 220);
    // 614 and 615 (the rents of summary group 14) carry only what the
    // notification itself carries: no public description of 614 was found,
    // and the rents are left out of the itemisations.
    const QString vuokrat = QStringLiteral("s.YhteenvetoTunnus = '14' AND %1").arg(ilmoitettava);
    // The employer's payments (630 to 660, shown in the correction grid) of
    // the pays the notification reports.
    const auto maksu = [&rekisteriton](const QString &summa, int kohta) {
        return QStringLiteral("TOTAL(CASE WHEN %1 THEN %2 END) KOHTA%3").arg(rekisteriton, summa).arg(kohta);
    };
    return QStringLiteral(
               "SELECT CAST(:Vuosi AS INTEGER) KOHTA602,\n"
               "  TOTAL(CASE WHEN %2 THEN COALESCE(p.Brutto, 0) + COALESCE(p.LuonEdYhteensa, 0) END) KOHTA614,\n"
               "  %3, 0.0 KOHTA631, 0.0 KOHTA650,\n  %1,\n"
               "  TOTAL(CASE WHEN %2 THEN p.Vero END) KOHTA615,\n"
               "  %4,\n  %5,\n"
               "  0.0 KOHTA670, %6\n"
               "FROM VN_PALKAT p JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
               "LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
               "WHERE p.PalkkaVuosi = :Vuosi AND +p.Pvaihe > 0")
        .arg(sarakkeet.join(QStringLiteral(",\n  ")), vuokrat, maksu(QStringLiteral("p.Sotu"), 630),
             maksu(QStringLiteral("COALESCE(p.TELTt, 0) + COALESCE(p.TELTa, 0)"), 640),
             maksu(QStringLiteral("COALESCE(p.LELTt, 0) + COALESCE(p.LELTa, 0) + COALESCE(p.TaELtt, 0) + "
                                  "COALESCE(p.TaELTa, 0)"),
                   641),
             maksu(QStringLiteral("p.SvMaksu"), 660));
}

QString Kohta36()
{
    return QStringLiteral("SELECT TOTAL(p.EPASotuton) AS KOHTA36\n"
                          "FROM VN_PALKAT p JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
                          "WHERE p.TekijaNro IN (SELECT h.TekijaNro FROM VN_HENKILOT h WHERE h.Hetu = :Hetu)\n"
                          "  AND p.PalkkaVuosi = :PalkkaVuosi AND +p.Pvaihe > 0 AND s.Lahdeverollinen = 0\n"
                          "  AND s.Sotumaksullinen = 1 AND s.SLTunnus = :SLTUNNUS");
}

QString RajoitetustiVerovelvollinenA9()
{
    return QStringLiteral("SELECT CAST(TOTAL(p.Pvm_kpl) AS INTEGER) AS KOHTA27\n"
                          "FROM VN_PALKAT p JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
                          "WHERE p.TekijaNro = :TekijaNro AND p.PalkkaVuosi = :PalkkaVuosi AND +p.Pvaihe > 0\n"
                          "  AND s.Lahdeverollinen IN (1, 2) AND s.SLTunnus = :SLTUNNUS");
}

QString Kuukausittain()
{
    return QStringLiteral("SELECT %1\n%2"
                          "WHERE p.TekijaNro IN (SELECT TekijaNro FROM VN_HENKILOT WHERE Hetu = :HETU)\n"
                          "  AND p.PalkkaVuosi = :PALKKAVUOSI AND p.KuittausPvm BETWEEN :ALKU AND :LOPPU\n"
                          "  AND +p.Pvaihe > 0 AND s.Lahdeverollinen = 0 AND s.SLTunnus = :SLTUNNUS")
        .arg(SaajanSummat(), VuodenPalkat);
}

} // namespace vuosiilmoituslauseet
