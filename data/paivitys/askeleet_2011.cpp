// The steps from data version 2007.11 to 2011.22.

#include "banking/bic.h"
#include "banking/iban.h"
#include "data/dmodvn.h"
#include "data/paivitys/askeleet.h"
#include "data/paivitys/paivitys.h"
#include "data/paivitys/paivitysyksikko.h"
#include "data/paivitys/tilikartta.h"
#include "data/paivitys/vx_dbcheck.h"
#include "data/schema/tablecatalogue.h"
#include "data/summakentat.h"
#include "data/tarkistukset.h"
#include "data/uusiyritys.h"
#include "data/virheteksti.h"
#include "framework/company/kqviestit.h"
#include "framework/ini/xinifile.h"
#include "framework/progress/waitmsg.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

using namespace Paivitys;

namespace {

void lisaaNayttaen(const QString &taulu, const QString &kentta, const QString &tyyppi, const QString &otsikko)
{
    Edistys(QString());
    Edistys(otsikko);
    Lisaa(taulu, kentta, tyyppi);
}

// The collection-kind sums of every pay from its rows.
void LaskeKerailylajiSummat()
{
    const TableDef *palkat = schema::companyTable(QStringLiteral("VN_PALKAT"));
    try {
        db().execute(QStringLiteral("UPDATE VN_PALKAT SET Lomaraha = 0, LomaKorvaus = 0, MuutKorvaukset = 0, "
                                    "LuontEdPidKorv = 0, Ennakot = 0, Ulosotto = 0, AyMaksu = 0, MuutVah = 0"));
        struct Laji {
            qint64 tunnus;
            QString sarake;
            double kerroin;   // the direction of the kind's field, as the calculation counts it
        };
        QList<Laji> lajit;
        Statement kyselyLajit = db().prepare(QStringLiteral("SELECT KLTunnus, KentanNimi FROM PerusDB.VN_Kerailylaji"));
        while (kyselyLajit.step()) {
            // The column comes from the base data: only a number column of the pay table is written.
            const int i = palkat->fieldIndex(kyselyLajit.text(1));
            const Summakentta *kentta = KerailylajinKentta(kyselyLajit.integer(0));
            if (kentta && i >= 0 && palkat->fields[i].type == FieldType::Number)
                lajit << Laji{kyselyLajit.integer(0), palkat->fields[i].name, RivinOsuus(1, kentta->suunta)};
        }
        const int maara = db().scalar(QStringLiteral("SELECT COUNT(DISTINCT PrPalkkaNro) FROM VN_PalkkaRivit WHERE PrPLNro IN "
                                                     "(SELECT PLNro FROM PerusDB.VN_KerailyPalkkaLajit)"))
                              .toInt();
        ShowProgressMsg(nullptr, QStringLiteral("Vexarionin päivitys"));
        SetProgressMax(maara);
        for (const auto &laji : std::as_const(lajit)) {
            db().execute(QStringLiteral("UPDATE VN_PALKAT SET %1 = (SELECT IFNULL(SUM(r.PrYhteensa), 0) * ? "
                                        "FROM VN_PalkkaRivit r WHERE r.PrPalkkaNro = VN_PALKAT.PalkkaNro "
                                        "AND r.PrPLNro IN (SELECT PLNro FROM VN_KerailyPalkkaLajit WHERE KLTunnus = ?)) "
                                        "WHERE PalkkaNro IN (SELECT PrPalkkaNro FROM VN_PalkkaRivit WHERE PrPLNro IN "
                                        "(SELECT PLNro FROM PerusDB.VN_KerailyPalkkaLajit))")
                             .arg(quoteIdentifier(laji.sarake)),
                         {laji.kerroin, laji.tunnus});
        }
        for (int i = 0; i < maara; ++i)
            StepProgress();
        CloseWaitMsg();
    } catch (const std::exception &e) {
        CloseWaitMsg();
        kqViestit().tieto(nullptr, virheTeksti(e) + u' ');
    }
}

void PvHloTili2IBAN()
{
    try {
        Transaction osa(db());
        QList<QPair<int, QString>> tilit;
        Statement q = db().prepare(QStringLiteral("SELECT TekijaNro, TiliNro FROM VN_HENKILOT WHERE UPPER(IFNULL(Maatunnus, '')) = 'FI' "
                                                  "AND IFNULL(IBANTilinumero, '') = '' AND IFNULL(TiliNro, '') <> ''"));
        while (q.step())
            tilit << qMakePair(int(q.integer(0)), q.text(1));
        int maara = 0;
        for (const auto &t : std::as_const(tilit)) {
            if (!TarkistaTiliNro(t.second))
                continue;
            const QString iban = IBANTilinumerosta(t.second);
            db().execute(QStringLiteral("UPDATE VN_HENKILOT SET IBANTilinumero = ?, BICKoodi = ? WHERE TekijaNro = ?"),
                         {iban, RahalaitosIBANista(iban).bic, t.first});
            ++maara;
        }
        osa.commit();
        Loki(QStringLiteral("Päivitettiin VN_HENKILOT: %1 kpl IBAN-tilejä").arg(maara));
    } catch (const DatabaseError &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("PvHloTili2IBAN VIRHE: ") + e.message());
    }
}

void PvPTili2IBAN()
{
    try {
        Transaction osa(db());
        QList<QPair<qint64, QString>> tilit;
        Statement q = db().prepare(QStringLiteral("SELECT rowid, TilinNro FROM PTILIT WHERE IFNULL(IBANTilinumero, '') = ''"));
        while (q.step())
            tilit << qMakePair(q.integer(0), q.text(1));
        int maara = 0;
        for (const auto &t : std::as_const(tilit)) {
            if (!TarkistaTiliNro(t.second))
                continue;
            db().execute(QStringLiteral("UPDATE PTILIT SET IBANTilinumero = ? WHERE rowid = ?"), {IBANTilinumerosta(t.second), t.first});
            ++maara;
        }
        osa.commit();
        Loki(QStringLiteral("Päivitettiin PTilit: %1 kpl IBAN-tilejä").arg(maara));
    } catch (const DatabaseError &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("PvPTili2IBAN VIRHE: ") + e.message());
    }
}

// Country codes of the employees from their home country; those left without
// one (and still employed) are listed to the user.
void maatunnukset()
{
    db().execute(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = (SELECT m.Tunnus FROM PerusDB.Maat m "
                                "WHERE m.NimiSuomi = TRIM(VN_HENKILOT.Kotivaltio) COLLATE FINNISH LIMIT 1) "
                                "WHERE IFNULL(Kotivaltio, '') <> '' AND EXISTS (SELECT 1 FROM PerusDB.Maat m "
                                "WHERE m.NimiSuomi = TRIM(VN_HENKILOT.Kotivaltio) COLLATE FINNISH)"));
    db().execute(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'FI', Kotivaltio = 'Suomi' WHERE IFNULL(UlkomHetu, '') = '' "
                                "AND IFNULL(UlkomLahiOs, '') = '' AND IFNULL(UlkomPostiNro, '') = '' "
                                "AND IFNULL(UlkomKaupunki, '') = '' AND IFNULL(Kotivaltio, '') = ''"));
    QStringList lista{QStringLiteral("Seuraavilta henkilöiltä puutuu uusi maatunnus kenttä,\r\nkäy korjaamassa tiedot. "
                                     "(Ohjaustiedot-> Työntekijät)")};
    Statement q = db().prepare(QStringLiteral("SELECT Sukunimi, Etunimet FROM VN_HENKILOT WHERE IFNULL(Maatunnus, '') = '' "
                                              "AND IFNULL(Lopetus_pvm, '') = '' ORDER BY TekijaNro"));
    while (q.step())
        lista << q.text(0) + u' ' + q.text(1);
    if (lista.size() > 1)
        kqViestit().varoitus(nullptr, QString(), lista.join(QStringLiteral("\r\n")));
}

bool TarkistaTILIKtaulu()
{
    try {
        return Schema::readTable(db(), QStringLiteral("TiliK")).fieldIndex(QStringLiteral("ALVRyhmaID")) >= 0;
    } catch (const DatabaseError &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("TarkistaTILIKtaulu VIRHE: ") + e.message());
        return false;
    }
}

void LisaaTiedostolistaan()
{
    for (const char *taulu : {"TiliK", "ALV", "ALVryhma"})
        Rekisteroi(QString::fromLatin1(taulu));
}

} // namespace

void Paivita_200711_200721(QString &V)
{
    AlkuBanneri(QStringLiteral("2007.21"));
    IlmoitaPaivitys(QStringLiteral("Laitetaan puuttuva GUID VN_PK:n"), 2);
    lisaaNayttaen(QStringLiteral("VN_PK"), QStringLiteral("GUID"), QStringLiteral("CHAR(38)"), QStringLiteral("Lisätään VN_PK GUID..."));
    IlmoitaPaivitys(QStringLiteral("Laitetaan puuttuva Taara VN_PK_TLajit:iin"), 2);
    lisaaNayttaen(QStringLiteral("VN_PK_TLajit"), QStringLiteral("Taara"), QStringLiteral("FLOAT(10,2) "),
                  QStringLiteral("Lisätään VN_PK_TLajit Taara..."));
    TallennaDataVersio(QStringLiteral("2007.21"), V);
    LoppuBanneri(QStringLiteral("2007.21"));
}

void Paivita_200721_200722(QString &V) { VainVersio(V, QStringLiteral("2007.22"), QStringLiteral("2007.22"), QStringLiteral("2007.22")); }
void Paivita_200722_200723(QString &V) { VainVersio(V, QStringLiteral("2007.23"), QStringLiteral("2007.23"), QStringLiteral("2007.23")); }
void Paivita_200723_200811(QString &V) { VainVersio(V, QStringLiteral("2008.11"), QStringLiteral("2008.11"), QStringLiteral("2008.11")); }

void Paivita_200811_200821(QString &V)
{
    AlkuBanneri(QStringLiteral("2008.21"));
    lisaaNayttaen(QStringLiteral("VN_PALKAT"), QStringLiteral("Selite"), QStringLiteral("CHAR(200)"),
                  QStringLiteral("Lisätään VN_PALKAT Selite..."));
    TallennaDataVersio(QStringLiteral("2008.21"), V);
    LoppuBanneri(QStringLiteral("2008.21"));
}

void Paivita_200821_200822(QString &V) { VainVersio(V, QStringLiteral("2008.22"), QStringLiteral("2008.22"), QStringLiteral("2008.22")); }

void Paivita_200822_200831(QString &V)
{
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_PALKAT keräilylajitunnisteet..."));
    for (const char *kentta : {"LuontEdPidKorv", "Ulosotto", "MuutKorvaukset"})
        Lisaa(QStringLiteral("VN_PALKAT"), QString::fromLatin1(kentta), QStringLiteral("FLOAT(10,2) "));
    if (Luo(QStringLiteral("VN_KerailyPalkkaLajit")))
        KopioiKerailyPalkkaLajit(db(), 999, false);
    LaskeKerailylajiSummat();
    TallennaDataVersio(QStringLiteral("2008.31"), V);
}

void Paivita_200831_200832(QString &V)
{
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_Henkilo indeksit..."));
    struct Indeksi {
        const char *nimi;
        const char *kentta;
        bool laskeva;
    };
    static const Indeksi indeksit[] = {
        {"TXTTekijaNroDesc", "TekijaNro", true}, {"TXPoimijaNro", "PoimijaNro", false},
        {"TXPoimijaNroDesc", "PoimijaNro", true}, {"TXSukunimi", "Sukunimi", false},
        {"TXSukunimiDesc", "sukunimi", true}, {"TXEtunimet", "Etunimet", false},
        {"TXEtunimetDesc", "Etunimet", true}, {"TXTullut_Pvm", "Tullut_Pvm", false},
        {"TXTullut_PvmDesc", "Tullut_Pvm", true}, {"TXLopetus_Pvm", "Lopetus_Pvm", false},
        {"TXLopetus_PvmDesc", "Lopetus_Pvm", true},
    };
    for (const Indeksi &i : indeksit) {
        if (i.laskeva)
            VX_DBCheck::LisaaLaskevaIndeksi(db(), QStringLiteral("VN_HENKILOT"), QString::fromLatin1(i.nimi), QString::fromLatin1(i.kentta));
        else
            VX_DBCheck::LisaaIndeksi(db(), QStringLiteral("VN_HENKILOT"), QString::fromLatin1(i.nimi), QString::fromLatin1(i.kentta));
    }
    TallennaDataVersio(QStringLiteral("2008.32"), V);
}

void Paivita_200832_200911(QString &V) { VainVersio(V, QStringLiteral("2009.11"), QString(), QStringLiteral("2009.11")); }
void Paivita_200911_200912(QString &V) { VainVersio(V, QStringLiteral("2009.12"), QStringLiteral("2009.11"), QStringLiteral("2009.12")); }
void Paivita_200912_200913(QString &V) { VainVersio(V, QStringLiteral("2009.13"), QStringLiteral("2009.12"), QStringLiteral("2009.13")); }

void Paivita_200913_200921(QString &V)
{
    AlkuBanneri(QStringLiteral("2009.21"));
    lisaaNayttaen(QStringLiteral("VN_PALKAT"), QStringLiteral("EiTyel"), QStringLiteral("SmallInt "),
                  QStringLiteral("Lisätään VN_PALKAT EiTyel..."));
    TallennaDataVersio(QStringLiteral("2009.21"), V);
    LoppuBanneri(QStringLiteral("2009.21"));
}

void Paivita_200921_200922(QString &V) { VainVersio(V, QStringLiteral("2009.22"), QStringLiteral("2009.22"), QStringLiteral("2009.22")); }

void Paivita_200922_200923(QString &V)
{
    AlkuBanneri(QStringLiteral("2009.23"));
    Luo(QStringLiteral("VN_Aineisto"));
    TallennaDataVersio(QStringLiteral("2009.23"), V);
    LoppuBanneri(QStringLiteral("2009.23"));
}

void Paivita_200923_201011(QString &V) { VainVersio(V, QStringLiteral("2010.11"), QStringLiteral("2009.23"), QStringLiteral("2010.11")); }

void Paivita_201011_201012(QString &V)
{
    AlkuBanneri(QStringLiteral("2010.11"));
    lisaaNayttaen(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("SotuVapautus"), QStringLiteral("SmallInt"),
                  QStringLiteral("Lisätään VN_LASKENTATIEDOT sotuvapautus..."));
    TallennaDataVersio(QStringLiteral("2010.12"), V);
    LoppuBanneri(QStringLiteral("2010.12"));
}

void Paivita_201012_201013(QString &V)
{
    AlkuBanneri(QStringLiteral("2010.13"));
    Luo(QStringLiteral("VN_Tyoaika"));
    LisaaPTilitKentat();
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_HENKILOT Maatunnus..."));
    Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("Maatunnus"), QStringLiteral("CHAR(2)"));
    Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("IBANTilinumero"), QStringLiteral("CHAR(35)"));
    Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("BICKoodi"), QStringLiteral("CHAR(15)"));
    Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("UlkomaalaisenOsoite"), QStringLiteral("boolean"));
    maatunnukset();
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_PK_TLajit uusi indeksi..."));
    VX_DBCheck::LisaaIndeksi(db(), QStringLiteral("VN_PK_TLajit"), QStringLiteral("INimiDesc"), QStringLiteral("Nimi"));
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_PK_Tyokohteet uusi indeksi..."));
    VX_DBCheck::LisaaIndeksi(db(), QStringLiteral("VN_PK_Tyokohteet"), QStringLiteral("INimiDesc"), QStringLiteral("Nimi"));
    if (!TarkistaTILIKtaulu()) {
        try {
            KorvaaTilikartta(true, QStringLiteral("2010.21"));
        } catch (const DatabaseError &e) {
            TDModVN::IlmoitaVirhe(QStringLiteral("2010.21 PVajo / PV-ALV... VIRHE: ") + e.message());
        }
    }
    LisaaTiedostolistaan();
    TallennaDataVersio(QStringLiteral("2010.13"), V);
    LoppuBanneri(QStringLiteral("2010.13"));
}

void Paivita_201013_201021(QString &V) { VainVersio(V, QStringLiteral("2010.21"), QStringLiteral("2010.13"), QStringLiteral("2010.21")); }

void Paivita_201021_201022(QString &V)
{
    AlkuBanneri(QStringLiteral("2010.21"));
    IniFile ohjaus(OhjausTiedosto());
    for (const char *avain : {"KuukausiIlmoitus", "VuosiIlmoitus", "LELTaELIlmoitus", "Maksuaineisto"}) {
        if (ohjaus.valueExists(QStringLiteral("Aineistopolut"), QString::fromLatin1(avain)))
            ohjaus.deleteKey(QStringLiteral("Aineistopolut"), QString::fromLatin1(avain));
    }
    TallennaDataVersio(QStringLiteral("2010.22"), V);
    LoppuBanneri(QStringLiteral("2010.22"));
}

void Paivita_201022_201023(QString &V)
{
    Loki(QStringLiteral(" "));
    AlkuBanneri(QStringLiteral("2010.23"));
    LisaaPTilitKentat();
    Rekisteroi(QStringLiteral("VN_SEPAMaksut"));
    if (Luo(QStringLiteral("VN_SEPAMaksut")))
        Loki(QStringLiteral("Luotiin VN_SEPAMaksut.db"));
    PvHloTili2IBAN();
    PvPTili2IBAN();
    VarmistaSEPAMaksut(db());
    TallennaDataVersio(QStringLiteral("2010.23"), V);
    LoppuBanneri(QStringLiteral("2010.23"));
}

void Paivita_201023_201031(QString &V)
{
    VainVersio(V, QStringLiteral("2010.31"), QStringLiteral("2010.31"), QString());
    Loki(QStringLiteral("Tämä tekninen pv"));
    LoppuBanneri(QStringLiteral("2010.31"));
}

void Paivita_201031_201111(QString &V)
{
    VainVersio(V, QStringLiteral("2011.11"), QStringLiteral("2011.11"), QString());
    Loki(QStringLiteral("Tämä myös tekninen pv"));
    LoppuBanneri(QStringLiteral("2011.11"));
}

void Paivita_201111_201112(QString &V)
{
    AlkuBanneri(QStringLiteral("2011.12"));
    for (const auto &[kentta, tyyppi] : {std::pair{"Valtio", "CHAR(30)"}, std::pair{"MaaKoodi", "CHAR(3)"},
                                         std::pair{"OVTTunnus", "CHAR(30)"}}) {
        const QString nimi = QString::fromLatin1(kentta);
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään MR_YRITYSTIEDOT ") + nimi + QStringLiteral(" .."));
        if (Lisaa(QStringLiteral("MR_YRITYSTIEDOT"), nimi, QString::fromLatin1(tyyppi)))
            Loki(QStringLiteral("\"MR_YRITYSTIEDOT\".\"") + nimi + u'"');
    }
    TallennaDataVersio(QStringLiteral("2011.12"), V);
    LoppuBanneri(QStringLiteral("2011.12"));
}

void Paivita_201112_201121(QString &V)
{
    VainVersio(V, QStringLiteral("2011.21"), QStringLiteral("2011.21"), QString());
    Loki(QStringLiteral("Tämä myös tekninen pv"));
    LoppuBanneri(QStringLiteral("2011.21"));
}

void Paivita_201121_201122(QString &V)
{
    AlkuBanneri(QStringLiteral("2011.21"));
    try {
        Transaction osa(db());
        db().execute(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET SotuVapautus = 0 WHERE PalkkaVuosi = 2012 AND SotuVapautus = 1"));
        osa.commit();
        Loki(QStringLiteral("Sotuvapautus poistettu vuoden 2012 jälkeen"));
    } catch (const DatabaseError &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("pv_SotuVapautus VIRHE: ") + e.message());
    }
    try {
        Levenna(QStringLiteral("PTILIT"), QStringLiteral("TunnusSepa"), 35, QString());
    } catch (const std::exception &) {
        Loki(QStringLiteral("Pankkitilitaulun Sepamaksujen tunnus kentän (TunnusSepa) kasvatus ei onnistunut."));
        throw;
    }
    try {
        if (Luo(QStringLiteral("VN_SEPAMaksut")))
            Loki(QStringLiteral("Luotiin VN_SEPAMaksut.db"));
        Rekisteroi(QStringLiteral("VN_SEPAMaksut"));
        if (!VX_DBCheck::KenttaOlemassa(db(), QStringLiteral("VN_SEPAMaksut"), QStringLiteral("ToiTiliBIC"))) {
            Schema::addColumn(db(), QStringLiteral("VN_SEPAMaksut"),
                              VX_DBCheck::KenttaTyyppiteksti(QStringLiteral("ToiTiliBIC"), QStringLiteral("CHAR(15)")));
            Loki(QStringLiteral("VN_SEPAMaksut -> + ToiTiliBIC"));
        }
    } catch (const std::exception &) {
        Loki(QStringLiteral("VN_SEPAMaksut ToiTiliBIC lisäys ei onnistunut"));
        throw;
    }
    TallennaDataVersio(QStringLiteral("2011.22"), V);
    LoppuBanneri(QStringLiteral("2011.22"), false);
}
