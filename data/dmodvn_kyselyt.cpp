#include "banking/iban.h"
#include "data/dmodvn.h"
#include "data/elakekyselyt.h"
#include "data/kpsiirtokyselyt.h"
#include "data/kuukausiraportti.h"
#include "data/paivakirjakyselyt.h"
#include "data/palkkasarakkeet.h"
#include "data/virheteksti.h"
#include "data/vuosiilmoituslauseet.h"
#include "platform/format/formatfloat.h"

namespace {

struct KyselynKuvaus {
    const char *nimi;
    QStringList parametrit;
    // Empty: the consumer of the query sets its statement before use.
    QString sql;
};

// Pays by employee with the employee's names; the period on the payment date.
const QString PalkatJaNimet = QStringLiteral(
    "SELECT p.*, h.Sukunimi, h.Etunimet FROM VN_PALKAT p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n");

// Withheld tax per employee of approved pays, by the payment kind's source-tax mark.
QString veroTekijoittain(const QString &lahdevero)
{
    return QStringLiteral(
               "SELECT p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu, SUM(p.Vero) Vero, SUM(p.EPA) EPA, "
               "TOTAL(p.SvMaksu) SvMaksu\n"
               "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
               "JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
               "WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND +p.Pvaihe > 0 AND %1\n"
               "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu\n"
               "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH")
        .arg(lahdevero);
}

// The sums of every pay column of the approved pays per employee of a
// period, with the pension contributions per kind and the derived figures.
QString palkatTekijoittain()
{
    static const char *const sarakkeet[] = {
        "Brutto", "EPA", "EPASotu", "EPASotuton", "EPAElakePalkka", "EPATVM", "Vero", "LomaKorvaus", "Lomaraha",
        "Lisat", "Tja16", "VahEnEpid", "UlkOpVah", "MuutVah", "Sotu", "LELTt", "LELTa", "TVMTt", "TVMTa", "TELTt",
        "TELTa", "TaELtt", "TaELTa", "SvMaksu", "PvRahaMaksu", "AutoEtu", "AutoVapaaEtu", "AutoKayttoEtu",
        "AsuntoKorko", "OptioEtu", "LuonEd40", "LuonEd41", "LuonEd42", "LuonEd43", "LuonEd44", "LuonEd45", "LuonEd46",
        "LuonEdYhteensa", "LuontEdPidKorv", "VeroVapYht", "KokoPvRaha", "OsaPvRaha", "UlkoPvRaha", "AteriaKorv",
        "KmYhteensa", "KmRahana", "VeroalKustKorv", "MuutKorvaukset", "Ennakot", "Ulosotto", "AyMaksu", "SaaRahaa",
    };
    QStringList summat;
    for (const char *s : sarakkeet)
        summat << QStringLiteral("TOTAL(p.%1) %1").arg(QLatin1String(s));
    summat << QStringLiteral("TOTAL(p.TELTt) + TOTAL(p.TELTa) TELYhteensa")
           << QStringLiteral("TOTAL(p.LELTt) + TOTAL(p.LELTa) LELYhteensa")
           << QStringLiteral("TOTAL(p.TaELtt) + TOTAL(p.TaELTa) TaELYhteensa")
           << QStringLiteral("TOTAL(p.TVMTt) + TOTAL(p.TVMTa) TVMYhteensa")
           << QStringLiteral("SUM(%1) VeroPaivat").arg(palkkasarakkeet::VeroPaivat(QStringLiteral("p.")))
           << QStringLiteral("TOTAL(%1) Kustannuskorvaukset").arg(palkkasarakkeet::Kustannuskorvaukset(QStringLiteral("p.")))
           << QStringLiteral("TOTAL(%1) MuutPerinnat").arg(palkkasarakkeet::PerinnatYhteensa(QStringLiteral("p.")))
           << QStringLiteral("TOTAL(%1) TyontekijanMaksut").arg(palkkasarakkeet::TyontekijanMaksut(QStringLiteral("p.")))
           << QStringLiteral("COUNT(*) Palkkoja");
    return QStringLiteral("SELECT p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu, %1\n"
                          "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
                          "WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND +p.Pvaihe > 0\n"
                          "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu\n"
                          "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH, p.TekijaNro")
        .arg(summat.join(QStringLiteral(", ")));
}

// The pension wages of the approved pays of a period by the employees'
// pension insurance (1 TyEL, 2 LEL, 3 TaEL), with the contributions and the
// wages subject to unemployment insurance.
const QString PalkatElakkeittain = QStringLiteral(
    "SELECT h.ElakeVakuutus,\n"
    "  CASE h.ElakeVakuutus WHEN 1 THEN 'TyEL' WHEN 2 THEN 'LEL' WHEN 3 THEN 'TaEL' WHEN 4 THEN 'YEL' "
    "WHEN 5 THEN 'MYEL' ELSE 'Ei eläkevakuutusta' END AS Elakelaji,\n"
    "  TOTAL(p.EPAElakePalkka) ElakePalkka,\n"
    "  TOTAL(p.TELTt) + TOTAL(p.LELTt) + TOTAL(p.TaELtt) TyontekijanMaksu,\n"
    "  TOTAL(p.TELTa) + TOTAL(p.LELTa) + TOTAL(p.TaELTa) TyonantajanMaksu,\n"
    "  TOTAL(p.EPATVM) TVMPalkka, COUNT(DISTINCT p.TekijaNro) Tyontekijoita\n"
    "FROM VN_PALKAT p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
    "WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND +p.Pvaihe > 0\n"
    "GROUP BY h.ElakeVakuutus ORDER BY h.ElakeVakuutus");

// One employee's pays of every stage of a period, with the derived figures.
QString tekijanPalkat()
{
    const QString p = QStringLiteral("p.");
    return QStringLiteral("SELECT p.*, h.Sukunimi, h.Etunimet, h.Hetu, %1 VeroPaivat, %2 Kustannuskorvaukset, "
                          "%3 MuutPerinnat, %4 TyontekijanMaksut\n"
                          "FROM VN_PALKAT p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
                          "WHERE p.TekijaNro = :Tekija AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm\n"
                          "ORDER BY p.AlkaaPvm, p.KuittausPvm, p.PalkkaNro")
        .arg(palkkasarakkeet::VeroPaivat(p), palkkasarakkeet::Kustannuskorvaukset(p),
             palkkasarakkeet::PerinnatYhteensa(p), palkkasarakkeet::TyontekijanMaksut(p));
}

// The certificate of a foreign employee's approved pays of a period: one row
// of sums with the pay year, the employee's and the payer's names.
const QString UlkomaalaisenTosite = QStringLiteral(
    "SELECT p.TekijaNro, MAX(p.PalkkaVuosi) PalkkaVuosi, h.Sukunimi, h.Etunimet, h.Hetu, h.UlkomLahiOs, "
    "h.UlkomPostiNro, h.UlkomKaupunki,\n"
    "  (SELECT y.Nimi FROM MR_YRITYSTIEDOT y ORDER BY y.Tunnus LIMIT 1) Maksaja,\n"
    "  TOTAL(p.EPA) EPA, TOTAL(p.UlkOpVah) UlkOpVah, TOTAL(p.EPA) + TOTAL(p.UlkOpVah) EPAUlkOpVah,\n"
    "  TOTAL(p.Vero) Vero, TOTAL(p.TELTt) + TOTAL(p.LELTt) + TOTAL(p.TaELtt) Elakemaksut,\n"
    "  TOTAL(p.TVMTt) TVMTt, TOTAL(p.Brutto) Brutto, TOTAL(p.LuonEdYhteensa) LuonEdYhteensa,\n"
    "  TOTAL(p.VeroVapYht) VeroVapYht, TOTAL(p.SvMaksu) + TOTAL(p.PvRahaMaksu) Sairausvakuutusmaksu,\n"
    "  COUNT(*) Palkkoja\n"
    "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
    "WHERE p.TekijaNro = :TekijaNro AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND +p.Pvaihe > 0\n"
    "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu, h.UlkomLahiOs, h.UlkomPostiNro, h.UlkomKaupunki");

QList<KyselynKuvaus> kuvaukset()
{
    const QStringList kausi = {QStringLiteral("AlkuPvm"), QStringLiteral("LoppuPvm")};
    const QStringList tyoaika = {QStringLiteral("Aloituspaiva"), QStringLiteral("Lopetuspaiva")};
    const QStringList pk = {QStringLiteral("TekijaNro"), QStringLiteral("AlkuPvm"), QStringLiteral("LoppuPvm"),
                            QStringLiteral("Palkkavuosi")};
    const QStringList pkKaikki = {QStringLiteral("AlkuPvm"), QStringLiteral("LoppuPvm"), QStringLiteral("Palkkavuosi")};
    const QStringList kohta36 = {QStringLiteral("Hetu"), QStringLiteral("SLTUNNUS"), QStringLiteral("PalkkaVuosi"),
                                 QStringLiteral("TekijaNro")};
    return {
        {"QueryVuosiIlm", {QStringLiteral("Vuosi")}, vuosiilmoituslauseet::Saajakohtainen()},
        {"QueryPalkat", kausi,
         PalkatJaNimet + QStringLiteral("WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm ORDER BY p.KuittausPvm")},
        // The slip's rows: each named by its pay type, its own text after the name when it
        // says more; without the internal EPA row and, when TVMLaji names the
        // unemployment-insurance pay type, without its row of no percent (left
        // empty, every row with a multiplier or without stays).
        {"QueryPalkkarivit", {QStringLiteral("PalkkaNro"), QStringLiteral("TVMLaji")},
         QStringLiteral("SELECT r.*, CASE WHEN COALESCE(pl.PLNimi, '') = '' THEN r.PrSelite\n"
                        "  WHEN COALESCE(r.PrSelite, '') = '' OR r.PrSelite = pl.PLNimi THEN pl.PLNimi\n"
                        "  ELSE pl.PLNimi || ', ' || r.PrSelite END AS RivinNimi\n"
                        "FROM VN_PalkkaRivit r\n"
                        "LEFT JOIN VN_PALKAT p ON p.PalkkaNro = r.PrPalkkaNro\n"
                        "LEFT JOIN VN_PALKKALAJIT pl ON pl.PLPalkkaVuosi = p.PalkkaVuosi AND pl.PLNro = r.PrPLNro\n"
                        "WHERE r.PrPalkkaNro = :PalkkaNro AND r.PrPLNro <> 999999\n"
                        "  AND (r.PrPLNro IS NOT :TVMLaji OR COALESCE(r.PrKerroin, 0) <> 0)\n"
                        "ORDER BY r.PrNro")},
        {"QueryPalkatTekijoittain", kausi, palkatTekijoittain()},
        {"QueryTekijanPalkat", kausi + QStringList {QStringLiteral("Tekija")}, tekijanPalkat()},
        {"QueryPalkatElakkeittain", kausi, PalkatElakkeittain},
        {"QueryVuosiIlmYhteenveto", {QStringLiteral("Vuosi"), QStringLiteral("Konekielinen")},
         vuosiilmoituslauseet::Yhteenveto()},
        {"QueryVuosiIlmLahdevero", {QStringLiteral("Vuosi")}, vuosiilmoituslauseet::Lahdevero()},
        {"QueryVuosiIlmPoisjatetyt", {QStringLiteral("Vuosi"), QStringLiteral("Lahdevero")},
         vuosiilmoituslauseet::Poisjatetyt()},
        {"QueryHenkilot", {}, QStringLiteral("SELECT * FROM VN_HENKILOT")},
        {"QuerySuorituslajit", {},
         QStringLiteral("SELECT DISTINCT s.Tunnus, s.SLTunnus, s.SLNimi FROM PerusDB.VN_Suorituslajit s\n"
                        "JOIN VN_PALKKALAJIT p ON p.PLSuorituslaji = s.Tunnus ORDER BY s.Tunnus")},
        {"QueryTulostettavatLaskelmat", {}, {}},
        {"QueryPalkkatodistus",
         {QStringLiteral("Tekija"), QStringLiteral("EdVuosiAlkuPvm"), QStringLiteral("EdVuosiLoppuPvm"),
          QStringLiteral("NykVuosiAlkuPvm"), QStringLiteral("NykVuosiLoppuPvm"), QStringLiteral("PuoliVuottaAlkuPvm"),
          QStringLiteral("PuoliVuottaLoppuPvm"), QStringLiteral("ViimeisinPalkka")},
         {}},
        {"QueryLELErittely", kausi, LelKyselynLause()},
        {"QueryTaELErittely", kausi, TaelKyselynLause()},
        {"QueryLEL", kausi, LelKyselynLause()},
        {"QueryTaEL", kausi, TaelKyselynLause()},
        {"QueryValvontailmoitus1", kausi, ValvontailmoituksenSummatSql()},
        {"QueryValvontailmoitus2", {}, {}},
        // Split as the monthly notice splits the payments: each list sums to its figure.
        {"QueryValvontaVero", kausi, veroTekijoittain(QStringLiteral("s.Lahdeverollinen IN (0, 2)"))},
        {"QueryValvontaLahdevero", kausi, veroTekijoittain(QStringLiteral("s.Lahdeverollinen = 1"))},
        {"QueryPalkkalajit", {}, QStringLiteral("SELECT * FROM VN_PALKKALAJIT ORDER BY PLPalkkaVuosi, PLNro")},
        {"QueryKPSiirto", {}, kpsiirtokyselyt::Summat()},
        {"QueryGridHenkilot", {},
         QStringLiteral("SELECT h.*, h.Etunimet || ' ' || h.Sukunimi AS Nimet FROM VN_HENKILOT h "
                        "ORDER BY Nimet COLLATE FINNISH")},
        {"QueryAyMaksut", kausi,
         QStringLiteral("SELECT p.TekijaNro, h.Sukunimi, h.Etunimet, TOTAL(p.AyMaksu) AyMaksu, TOTAL(p.EPA) EPA\n"
                        "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
                        "WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND +p.Pvaihe > 0\n"
                        "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet HAVING TOTAL(p.AyMaksu) > 0\n"
                        "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH")},
        {"QueryPK", pk, paivakirjakyselyt::PaivittainLajeittain()},
        {"QueryPKYhteensa", pk, paivakirjakyselyt::Lajeittain()},
        {"QueryPKYhteensa2", pk, paivakirjakyselyt::Ennakonpidatyksittain()},
        {"QueryPKYhteenveto", pkKaikki, {}},
        {"QueryPKYhteenveto2", pkKaikki, {}},
        {"QueryUlkomaalaisenTosite", {QStringLiteral("TekijaNro"), QStringLiteral("AlkuPvm"), QStringLiteral("LoppuPvm")},
         UlkomaalaisenTosite},
        {"QueryPoimijanroTuloste", {}, {}},
        {"Query1", {}, kpsiirtokyselyt::Tiliointipohja()},
        {"QueryKPSiirtoPalkat", {}, kpsiirtokyselyt::Palkat()},
        {"QueryPalkkalajienYhteenvedot", {}, {}},
        {"Q_TjaPvmKpl", {}, QStringLiteral("SELECT * FROM VX_KPLTja ORDER BY Nimi COLLATE FINNISH, TekijaNro")},
        {"QueryHlo_PLY", {},
         QStringLiteral("SELECT * FROM VN_HENKILOT WHERE TekijaNro IN (SELECT TekijaNro FROM VN_PLY)\n"
                        "ORDER BY Sukunimi COLLATE FINNISH, Etunimet COLLATE FINNISH")},
        {"Q_TyEL", kausi + QStringList {QStringLiteral("hp"), QStringLiteral("nolla")}, TyelKyselynLause()},
        {"Query2", {}, {}},
        {"QueryKAusiveroilmoitus1", kausi, {}},
        {"QVuosiIlmKohta36", {QStringLiteral("Hetu"), QStringLiteral("SLTUNNUS"), QStringLiteral("PalkkaVuosi")},
         vuosiilmoituslauseet::Kohta36()},
        {"QVuosiilmoitusRajVerVelA9", kohta36, vuosiilmoituslauseet::RajoitetustiVerovelvollinenA9()},
        // The period runs from Aloituspaiva up to Lopetuspaiva, the end not included.
        {"QVN_Tyoaika", tyoaika,
         QStringLiteral("SELECT t.*, h.Sukunimi, h.Etunimet FROM VN_Tyoaika t JOIN VN_HENKILOT h ON h.TekijaNro = t.TekijaNro\n"
                        "WHERE t.Aloitusaika >= :Aloituspaiva AND t.Aloitusaika < :Lopetuspaiva\n"
                        "ORDER BY t.TekijaNro, t.Aloitusaika")},
        {"QVN_TyontekijaDetails", tyoaika, {}},
        {"QHaeTekijaNumerot", tyoaika,
         QStringLiteral("SELECT DISTINCT TekijaNro FROM VN_Tyoaika WHERE Aloitusaika >= :Aloituspaiva AND Aloitusaika < :Lopetuspaiva")},
        {"QTyokohdeErittely1", tyoaika, paivakirjakyselyt::TyokohteetJaksolla()},
        {"QTyokohdeErittely2", tyoaika, paivakirjakyselyt::TyokohteidenTapahtumat()},
        {"QuerySEPApalkat", {},
         QStringLiteral("SELECT s.Nro PalkkaNro, p.TekijaNro, s.ToiNimi, p.AlkaaPvm, p.LoppuuPvm, s.SEPApalkkaPv, "
                        "p.SaaRahaa, s.EraPVM, s.ToiTiliNroSepa, s.ToiTiliBIC, s.LaskunSumma, s.Viite\n"
                        "FROM VN_SEPAMaksut s LEFT JOIN VN_PALKAT p ON p.PalkkaNro = s.Nro\n"
                        "ORDER BY s.EraPVM, s.ToiNimi COLLATE FINNISH, s.Nro")},
        {"QueryVUOSIILMOITUSG_G1_H_Ytunnus",
         {QStringLiteral("HETU"), QStringLiteral("SLTUNNUS"), QStringLiteral("PALKKAVUOSI"), QStringLiteral("ALKU"),
          QStringLiteral("LOPPU")},
         vuosiilmoituslauseet::Kuukausittain()},
        {"QueryVuosiIlmoitusSahkoinen", {QStringLiteral("Vuosi")}, vuosiilmoituslauseet::Saajakohtainen()},
    };
}

// The amount fields of the monthly notice show an empty value as zero, and
// every amount thousands apart with two decimals.
void nollaTyhjalle(Field &kentta, QString &teksti, bool naytettava)
{
    try {
        teksti = naytettava ? FormatNumber(kentta.asFloat(), 2) : kentta.asString();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE Null2Nolla: ") + virheTeksti(e), 0);
    }
}

} // namespace

void TDModVN::luoKyselyt()
{
    for (const KyselynKuvaus &k : kuvaukset()) {
        Query *q = new Query(this);
        q->setObjectName(QString::fromLatin1(k.nimi));
        q->setDatabaseName(DatabaseVN->name());
        for (const QString &p : k.parametrit)
            q->setParam(p, QVariant());
        if (!k.sql.isEmpty())
            q->setSql(k.sql);
        m_kyselyt.append(q);
    }

    Query *valvonta = kysely(QStringLiteral("QueryValvontailmoitus1"));
    valvonta->afterOpen = [](Dataset &ds) {
        for (const char *nimi : {"KOHTA501", "KOHTA502", "KOHTA503", "KOHTA504", "KOHTA505", "KOHTA507", "KOHTA509"}) {
            if (Field *kentta = ds.findField(QString::fromLatin1(nimi)))
                kentta->onGetText = nollaTyhjalle;
        }
    };

    kysely(QStringLiteral("QueryPalkkalajit"))->addCalculatedField(QStringLiteral("PLTyyppiJaTaso"), FieldType::LongInteger);

    Query *grid = kysely(QStringLiteral("QueryGridHenkilot"));
    grid->addCalculatedField(QStringLiteral("Ibanmuotoiltu"), FieldType::Alpha, 45);
    grid->onCalcFields = [](Dataset &ds) {
        ds.fieldByName(QStringLiteral("Ibanmuotoiltu"))
            .setValue(IBANMuotoiltu(ds.fieldByName(QStringLiteral("IBANTilinumero")).asString()));
    };
}
