#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "filings/payments/iban.h"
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
               "SELECT p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu, SUM(p.Vero) Vero, SUM(p.EPA) EPA\n"
               "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
               "JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
               "WHERE p.Pvaihe > 0 AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND %1\n"
               "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet, h.Hetu\n"
               "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH")
        .arg(lahdevero);
}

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
        {"QueryVuosiIlm", {QStringLiteral("Vuosi")}, {}},
        {"QueryPalkat", kausi,
         PalkatJaNimet + QStringLiteral("WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm ORDER BY p.KuittausPvm")},
        // The slip's rows: each named by its pay type, its own text after the name when it
        // says more; without the internal EPA row and an unemployment-insurance row of no percent.
        {"QueryPalkkarivit", {QStringLiteral("PalkkaNro"), QStringLiteral("TVMLaji")},
         QStringLiteral("SELECT r.*, CASE WHEN COALESCE(pl.PLNimi, '') = '' THEN r.PrSelite\n"
                        "  WHEN COALESCE(r.PrSelite, '') = '' OR r.PrSelite = pl.PLNimi THEN pl.PLNimi\n"
                        "  ELSE pl.PLNimi || ', ' || r.PrSelite END AS RivinNimi\n"
                        "FROM VN_PalkkaRivit r\n"
                        "LEFT JOIN VN_PALKAT p ON p.PalkkaNro = r.PrPalkkaNro\n"
                        "LEFT JOIN VN_PALKKALAJIT pl ON pl.PLPalkkaVuosi = p.PalkkaVuosi AND pl.PLNro = r.PrPLNro\n"
                        "WHERE r.PrPalkkaNro = :PalkkaNro AND r.PrPLNro <> 999999\n"
                        "  AND NOT (r.PrPLNro = :TVMLaji AND COALESCE(r.PrKerroin, 0) = 0)\n"
                        "ORDER BY r.PrNro")},
        {"QueryPalkatTekijoittain", kausi, {}},
        {"QueryTekijanPalkat", kausi + QStringList {QStringLiteral("Tekija")},
         PalkatJaNimet
             + QStringLiteral("WHERE p.TekijaNro = :Tekija AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm "
                              "ORDER BY p.KuittausPvm")},
        {"QueryPalkatElakkeittain", kausi, {}},
        {"QueryVuosiIlmYhteenveto", {QStringLiteral("Vuosi"), QStringLiteral("Konekielinen")}, {}},
        {"QueryVuosiIlmLahdevero", {QStringLiteral("Vuosi")}, {}},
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
        {"QueryLELErittely", kausi, {}},
        {"QueryTaELErittely", kausi, {}},
        {"QueryLEL", kausi, {}},
        {"QueryTaEL", kausi, {}},
        {"QueryValvontailmoitus1", kausi, {}},
        {"QueryValvontailmoitus2", {}, {}},
        {"QueryValvontaVero", kausi, veroTekijoittain(QStringLiteral("s.Lahdeverollinen = 0"))},
        {"QueryValvontaLahdevero", kausi, veroTekijoittain(QStringLiteral("s.Lahdeverollinen IN (1, 2)"))},
        {"QueryPalkkalajit", {}, QStringLiteral("SELECT * FROM VN_PALKKALAJIT ORDER BY PLPalkkaVuosi, PLNro")},
        {"QueryKPSiirto", {}, {}},
        {"QueryGridHenkilot", {},
         QStringLiteral("SELECT h.*, h.Etunimet || ' ' || h.Sukunimi AS Nimet FROM VN_HENKILOT h "
                        "ORDER BY Nimet COLLATE FINNISH")},
        {"QueryAyMaksut", kausi,
         QStringLiteral("SELECT p.TekijaNro, h.Sukunimi, h.Etunimet, SUM(p.AyMaksu) AyMaksu, SUM(p.EPA) EPA\n"
                        "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
                        "WHERE p.Pvaihe > 0 AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm\n"
                        "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet HAVING SUM(p.AyMaksu) > 0\n"
                        "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH")},
        {"QueryPK", pk, {}},
        {"QueryPKYhteensa", pk, {}},
        {"QueryPKYhteensa2", pk, {}},
        {"QueryPKYhteenveto", pkKaikki, {}},
        {"QueryPKYhteenveto2", pkKaikki, {}},
        {"QueryUlkomaalaisenTosite", {QStringLiteral("TekijaNro"), QStringLiteral("AlkuPvm"), QStringLiteral("LoppuPvm")}, {}},
        {"QueryPoimijanroTuloste", {},
         QStringLiteral("SELECT PoimijaNro, TekijaNro, Sukunimi, Etunimet FROM VN_HENKILOT ORDER BY PoimijaNro")},
        {"Query1", {}, {}},
        {"QueryKPSiirtoPalkat", {}, {}},
        {"QueryPalkkalajienYhteenvedot", {}, {}},
        {"Q_TjaPvmKpl", {}, QStringLiteral("SELECT * FROM VX_KplTja ORDER BY nimi")},
        {"QueryHlo_PLY", {},
         QStringLiteral("SELECT * FROM VN_HENKILOT WHERE TekijaNro IN (SELECT TekijaNro FROM VN_PLY)")},
        {"Q_TyEL", kausi + QStringList {QStringLiteral("hp"), QStringLiteral("nolla")}, {}},
        {"Query2", {}, {}},
        {"QueryKAusiveroilmoitus1", kausi, {}},
        {"QVuosiIlmKohta36", kohta36, {}},
        {"QVuosiilmoitusRajVerVelA9", kohta36, {}},
        {"QVN_Tyoaika", tyoaika,
         QStringLiteral("SELECT t.*, h.Sukunimi, h.Etunimet FROM VN_Tyoaika t JOIN VN_HENKILOT h ON h.TekijaNro = t.TekijaNro\n"
                        "WHERE t.Aloitusaika BETWEEN :Aloituspaiva AND :Lopetuspaiva ORDER BY t.Aloitusaika")},
        {"QVN_TyontekijaDetails", tyoaika, {}},
        {"QHaeTekijaNumerot", tyoaika,
         QStringLiteral("SELECT DISTINCT TekijaNro FROM VN_Tyoaika WHERE Aloitusaika BETWEEN :Aloituspaiva AND :Lopetuspaiva")},
        {"QTyokohdeErittely1", tyoaika, {}},
        {"QTyokohdeErittely2", tyoaika, {}},
        {"QuerySEPApalkat", {},
         QStringLiteral("SELECT s.Nro PalkkaNro, p.TekijaNro, s.ToiNimi, p.AlkaaPvm, p.LoppuuPvm, s.SEPApalkkaPv, "
                        "p.SaaRahaa, s.EraPVM, s.ToiTiliNroSepa, s.ToiTiliBIC, s.LaskunSumma, s.Viite\n"
                        "FROM VN_SEPAMaksut s LEFT JOIN VN_PALKAT p ON p.PalkkaNro = s.Nro\n"
                        "ORDER BY s.EraPVM, s.ToiNimi COLLATE FINNISH, s.Nro")},
        {"QueryVUOSIILMOITUSG_G1_H_Ytunnus",
         {QStringLiteral("TEKIJANRO"), QStringLiteral("SUORITUSLAJI"), QStringLiteral("PALKKAVUOSI"),
          QStringLiteral("ALKU"), QStringLiteral("LOPPU")},
         {}},
        {"QueryVuosiIlmoitusSahkoinen", {QStringLiteral("Vuosi")}, {}},
    };
}

// The amount fields of the monthly notice show an empty value as zero.
void nollaTyhjalle(Field &kentta, QString &teksti, bool naytettava)
{
    try {
        teksti = naytettava ? FormatFloat(QStringLiteral("0.00"), kentta.asFloat()) : kentta.asString();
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
