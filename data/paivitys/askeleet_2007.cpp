// The steps from the earliest data versions to 2007.11.

#include "data/dmodvn.h"
#include "data/paivitys/askeleet.h"
#include "data/paivitys/palkkalajikorjaukset.h"
#include "data/paivitys/paivitys.h"
#include "data/paivitys/paivitysyksikko.h"
#include "data/paivitys/vx_dbcheck.h"
#include "data/uusiyritys.h"
#include "data/virheteksti.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <stdexcept>

using namespace Paivitys;

namespace {

const QString Vexaro = QStringLiteral("VEXARO");
const QString Ohjelmat = QStringLiteral("OHJELMAT");
const QString Tiedostot = QStringLiteral("VEXARO TIEDOSTOT");

// The chart model read as an integer; text that is no number stops the upgrade.
int malliLukuna()
{
    const QString teksti = LueTiedot(Ohjelmat, Vexaro);
    bool ok = false;
    const int malli = teksti.toInt(&ok);
    if (!ok)
        throw std::runtime_error(("'" + teksti + "' is not a valid integer value").toStdString());
    return malli;
}

void ilmoitaData(const QString &etuliite, const std::function<void()> &tyo)
{
    try {
        Transaction osa(db());
        tyo();
        osa.commit();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
    }
}

// The company's type text from the base data's company types.
QString yritystyyppi(const QString &T, const QString &virheEtuliite)
{
    try {
        return db().scalar(QStringLiteral("SELECT YritysTyyppi FROM PerusDB.Yritystyypit WHERE MalliNro = ?"), {T}).toString();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheEtuliite + virheTeksti(e), 0);
        return {};
    }
}

void kirjoitaJosTyhja(const QString &osio, const QString &avain, const QString &arvo)
{
    if (LueTiedot(osio, avain).isEmpty())
        KirjoitaTiedot(osio, avain, arvo);
}

// Cuts "VerotusYhteyshenkilo"/"Puhelin" of the control data to `pituus` characters.
void lyhennaPuhelin(int pituus)
{
    IniFile ohjaus(OhjausTiedosto());
    const QString puhelin = ohjaus.readString(QStringLiteral("VerotusYhteyshenkilo"), QStringLiteral("Puhelin"), QString());
    if (puhelin.size() <= pituus)
        return;
    ohjaus.writeString(QStringLiteral("VerotusYhteyshenkilo"), QStringLiteral("Puhelin"), puhelin.left(pituus));
    IlmoitaPaivitys(QStringLiteral("Korjataan VerotusYhteyshenkilo / Puhelin %1 merkkiin").arg(pituus), 2);
}

void paivitaSarake(const QString &taulu, const QString &sarake, const QVariant &arvo)
{
    db().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(quoteIdentifier(taulu), quoteIdentifier(sarake)), {arvo});
}

} // namespace

void Paivita_200300_200410(QString &V)
{
    V = QStringLiteral("0");
    Edistys(QStringLiteral("Aloitetaan: Paivita_200300_200410"));
    Edistys(QStringLiteral("*** Toimenpide kestää jonkin aikaa *** !!!"));
    try {
        Edistys(QString());
        Edistys(QStringLiteral("Muutetaan palkoissa $ -> N..."));
        VX_DBCheck::ChangeField_Cur2Float(db(), QStringLiteral("VN_PALKAT"));
        Edistys(QStringLiteral("Muutetaan kenttiä palkoissa"));
        for (const char *kentta : {"AutoKM", "AutoVapaaEtu", "AutoKayttoEtu", "KokoPvRaha", "OsaPvRaha", "UlkoPvRaha",
                                   "AteriaKorv", "KmYhteensa"}) {
            const TableDef palkat = Schema::readTable(db(), QStringLiteral("VN_PALKAT"));
            const int i = palkat.fieldIndex(QString::fromLatin1(kentta));
            if (i >= 0 && palkat.fields[i].type != FieldType::Number)
                VX_DBCheck::ChangeField(db(), QStringLiteral("VN_PALKAT"), QString::fromLatin1(kentta),
                                        {.nimi = {}, .tyyppi = FieldType::Number, .pituus = 0});
        }
        Edistys(QStringLiteral("Muutetaan hlö:ssa $ -> N"));
        VX_DBCheck::ChangeField_Cur2Float(db(), QStringLiteral("VN_HENKILOT"));
        Edistys(QStringLiteral("Lisätään hlö:n kenttiä"));
        if (Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("KKpalkka"), QStringLiteral("INTEGER"))) {
            Edistys(QStringLiteral("KKpalkka ->0 ..."));
            paivitaSarake(QStringLiteral("VN_HENKILOT"), QStringLiteral("KKpalkka"), 0);
        }
        for (const char *kentta : {"KKraja_e", "RahapalkkaSum", "LuontoisedutSum", "ElakeVakMSum"})
            Lisaa(QStringLiteral("VN_HENKILOT"), QString::fromLatin1(kentta), QStringLiteral("FLOAT(10,2)"));
        if (Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("HloLaskeTVM"), QStringLiteral("INTEGER"))) {
            Edistys(QStringLiteral("HloLaskeTVM ->1 ..."));
            paivitaSarake(QStringLiteral("VN_HENKILOT"), QStringLiteral("HloLaskeTVM"), 1);
        }
        Edistys(QStringLiteral("Viimeistely..."));
        TallennaDataVersio(QStringLiteral("2004.10"), V);
    } catch (const std::exception &) {
        Virheet->append(QStringLiteral("2003.00 - muotoisten kantojen päivitys 2004.10 - muotoon epäonnistui!"));
        V = QStringLiteral("0");
    }
}

void Paivita_200410_200412(QString &V)
{
    V = QStringLiteral("0");
    Edistys(QStringLiteral("Aloitetaan: Paivita_200410_200412"));
    try {
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään palkoissa EPASotuton..."));
        if (Lisaa(QStringLiteral("VN_PALKAT"), QStringLiteral("EPASotuton"), QStringLiteral("FLOAT(10,2)")))
            db().execute(QStringLiteral("UPDATE VN_PALKAT SET EPASotuton = MAX(IFNULL(EPA, 0) - IFNULL(EPASotu, 0) "
                                        "+ IFNULL(UlkOpVah, 0), 0)"));
        if (Lisaa(QStringLiteral("VN_PALKAT"), QStringLiteral("SvMaksu"), QStringLiteral("FLOAT(10,2)")))
            paivitaSarake(QStringLiteral("VN_PALKAT"), QStringLiteral("SvMaksu"), 0);
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään palkkarivissä PrPK..."));
        Lisaa(QStringLiteral("VN_PalkkaRivit"), QStringLiteral("PrPK"), QStringLiteral("INTEGER"));
        Edistys(QStringLiteral("Lisätään hlö:n kenttiä"));
        Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("VuosiIlm23"), QStringLiteral("CHAR(1)"));
        bool lisatty46 = false;
        for (const char *kentta : {"VuosiIlm24", "VuosiIlm25", "VuosiIlm42", "VuosiIlm43", "VuosiIlm44", "VuosiIlm45", "VuosiIlm46"})
            lisatty46 = Lisaa(QStringLiteral("VN_HENKILOT"), QString::fromLatin1(kentta), QStringLiteral("INTEGER"));
        if (lisatty46)
            ilmoitaData(QStringLiteral("Paivita_200411_200412 hlö-nollaus: "), [] {
                db().execute(QStringLiteral("UPDATE VN_HENKILOT SET VuosiIlm24 = 0, VuosiIlm25 = 0, VuosiIlm42 = 0, "
                                            "VuosiIlm43 = 0, VuosiIlm44 = 0, VuosiIlm45 = 0, VuosiIlm46 = 0"));
            });
        Edistys(QStringLiteral("Lisätään puuttuvat taulut..."));
        Luo(QStringLiteral("VN_PK"));
        Luo(QStringLiteral("VN_PK_Hinnasto"));
        const bool tlajit = Luo(QStringLiteral("VN_PK_TLajit"));
        Luo(QStringLiteral("VN_PK_Tyokohteet"));
        const bool yksikot = Luo(QStringLiteral("VN_PK_Yksikot"));
        if (tlajit)
            PerustaTLajit(db(), malliLukuna());
        if (yksikot)
            PerustaYksikot(db(), malliLukuna());
        const QString T = LueTiedot(Vexaro, QStringLiteral("TYYPPI"));
        KirjoitaTiedot(Vexaro, QStringLiteral("kuvaus"),
                       T == QLatin1String("999") ? Vexaro : yritystyyppi(T, QStringLiteral("Paivita_200411_200412.Tiedot_dat_pv: ")));
        kirjoitaJosTyhja(Tiedostot, QStringLiteral("TIEDOSTOT3"), QStringLiteral("VXOhjaus.ini"));
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään VN_Laskentatiedot TekijaSvMaksuPros..."));
        Lisaa(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("TekijaSvMaksuPros"), QStringLiteral("FLOAT(10,2)"));
        Edistys(QStringLiteral("Viimeistely..."));
        TallennaDataVersio(QStringLiteral("2004.12"), V);
    } catch (const DatabaseError &e) {
        TDModVN::Ilmoita(QStringLiteral("Paivita_200411_200412.Lopuussa: ") + e.message(), 0);
        Virheet->append(QStringLiteral("2004.10 - muotoisten kantojen päivitys 2004.12 - muotoon epäonnistui!"));
        V = QStringLiteral("0");
    }
    for (const char *taulu : {"TiliK", "ALV"}) {
        if (!Schema::tableExists(db(), QString::fromLatin1(taulu))) {
            LuoKirjanpitotaulu(db(), QString::fromLatin1(taulu), malliLukuna());
            Rekisteroi(QString::fromLatin1(taulu).toUpper());
        }
    }
    PaivitaUudetPalkkalajit();
    PaivitaPalkkalajitPoista3510();
    PaivitaPalkkalajitRavintoetu2004();
    PaivitaLaskentatiedotOletusSvMaksu();
}

void Paivita_200412_200413(QString &V)
{
    V = QStringLiteral("0");
    Edistys(QStringLiteral("Aloitetaan: Paivita_200412_200413"));
    try {
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään VN_LASKENTATIEDOT OsaOmTVMPros.."));
        ilmoitaData(QStringLiteral("Paivita_200412_200413.VN_LASKENTATIEDOT: "),
                    [] { Lisaa(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("OsaOmTVMPros"), QStringLiteral("FLOAT(10,2)")); });
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään VN_HENKILOT PalkkaMalli.."));
        ilmoitaData(QStringLiteral("Paivita_200412_200413.VN_HENKILOT: "),
                    [] { Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("PalkkaMalli"), QStringLiteral("INTEGER")); });
        Luo(QStringLiteral("VN_PM_Mallit"));
        Luo(QStringLiteral("VN_PM_Rivit"));
        Edistys(QString());
        Edistys(QStringLiteral("Lisätään  PmPalkkaMalli.."));
        ilmoitaData(QStringLiteral("Paivita_200412_200413.VN_PALKAT: "),
                    [] { Lisaa(QStringLiteral("VN_PALKAT"), QStringLiteral("PmPalkkaMalli"), QStringLiteral("INTEGER")); });
        ilmoitaData(QStringLiteral("PaivitaTLajitKorjaaPeritytKorvaukset: "), [] {
            db().execute(QStringLiteral("UPDATE VN_PK_TLajit SET Oletushinta = -ABS(Oletushinta) WHERE Palkkalaji = 5120"));
            db().execute(QStringLiteral("UPDATE VN_PK_TLajit SET Palkkalaji = 5141, Oletushinta = -ABS(Oletushinta) "
                                        "WHERE Palkkalaji = 5140"));
        });
        if (HaeMalliNro() == 1)
            ilmoitaData(QStringLiteral("PaivitaPalkkalajitKorjaaMaatalousTiliointi: "), [] {
                db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLTiliNro = '3370' WHERE PLNro BETWEEN 5100 AND 5150"));
            });
        ilmoitaData(QStringLiteral("PaivitaOsaOmistajaOletusPros: "),
                    [] { paivitaSarake(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("OsaOmTVMPros"), 0.09); });
        TallennaDataVersio(QStringLiteral("2004.13"), V);
    } catch (const DatabaseError &e) {
        TDModVN::Ilmoita(QStringLiteral("Paivita_200412_200413.Lopuussa: ") + e.message(), 0);
        Virheet->append(QStringLiteral("2004.12 - muotoisten kantojen päivitys 2004.13 - muotoon epäonnistui!"));
        V = QStringLiteral("0");
    }
}

void Paivita_200413_200510(QString &V)
{
    V = QStringLiteral("0");
    QString T = LueTiedot(Vexaro, QStringLiteral("TYYPPI"));
    const bool ohjelmista = T.isEmpty();
    if (ohjelmista)
        T = LueTiedot(Ohjelmat, Vexaro);
    if (T != QLatin1String("999")) {
        KirjoitaTiedot(Vexaro, QStringLiteral("kuvaus"), yritystyyppi(T, QStringLiteral("Paivita_200413_200510.Tiedot_dat_pv: ")));
        if (ohjelmista)
            KirjoitaTiedot(Vexaro, QStringLiteral("TYYPPI"), T);
    } else {
        KirjoitaTiedot(Vexaro, QStringLiteral("kuvaus"), Vexaro);
    }
    kirjoitaJosTyhja(Tiedostot, QStringLiteral("TIEDOSTOT3"), QStringLiteral("VXOhjaus.ini"));
    kirjoitaJosTyhja(Tiedostot, QStringLiteral("TIEDOSTOT1"), QStringLiteral("Vexaro.xml"));
    kirjoitaJosTyhja(Tiedostot, QStringLiteral("TIEDOSTOT2"), QStringLiteral("Vexaro_LOG.xml"));

    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_Laskentatiedot TekijaElaVakPros53..."));
    Lisaa(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("TekijaElaVakPros53"), QStringLiteral("FLOAT(10,2)"));
    if (Yrita(QStringLiteral("TekijaElaVakPros53: "),
              [] { paivitaSarake(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("TekijaElaVakPros53"), 5.80); }))
        IlmoitaPaivitys(QStringLiteral("Vuoden 2005 yli 53v TekijaElaVakPros53 -> 5.8%"), 2);

    QString tyyppi = LueTiedot(Vexaro, QStringLiteral("TYYPPI"));
    if (tyyppi.isEmpty())
        tyyppi = LueTiedot(Ohjelmat, Vexaro);
    if (tyyppi == QLatin1String("430")) {
        Edistys(QString());
        Edistys(QStringLiteral("Korjataan VN_Palkkalajit (Riistalajit)..."));
        if (Yrita(QStringLiteral("VN_Palkkalajit (Riistalajit): "), [] {
                db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLRiviEdit = 1 WHERE PLNro > 1900 "
                                            "AND (PLNro < 2000 OR PLNro = 6910) AND PLTyyppi <> 1"));
            }))
            IlmoitaPaivitys(QStringLiteral("Korjataan VN_Palkkalajit (Riistalajit) sallitaan riviedit"), 2);
    }
    if (LueTiedot(Ohjelmat, Vexaro).toInt() == 999) {
        KirjoitaTiedot(Ohjelmat, Vexaro, QStringLiteral("311"));
        KirjoitaTiedot(Vexaro, QStringLiteral("TYYPPI"), QStringLiteral("311"));
        KirjoitaTiedot(Vexaro, QStringLiteral("kuvaus"), QStringLiteral("Liikeyritys perustililuettelo"));
        LogText(QStringLiteral("Virheellinen tilikartan numero 999 korjattu 311"), llInfo);
    }
    TallennaDataVersio(QStringLiteral("2005.10"), V);
}

void Paivita_200510_200520(QString &V)
{
    for (int N : {4200, 4210, 4220}) {
        if (Yrita(QStringLiteral("PaivitaPalkkalajitKorjaaSotu%1: ").arg(N), [N] {
                db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLLaskeSotu = 0 WHERE PLNro = ? AND PLPalkkaVuosi >= 2005"),
                             {N});
            }))
            IlmoitaPaivitys(QStringLiteral("Vanhoissa versioissa Ulkomaalaisen opiskelijan vähennys väärin [%1] (#956)").arg(N), 2);
    }
    LisaaTiedotDatAvain(Tiedostot, QStringLiteral("Hakemisto"), QStringLiteral("AINEISTO"), false);
    const QString M = LueTiedot(Ohjelmat, Vexaro);
    if (M == QLatin1String("440")) {
        for (int N : {1620, 1621, 1622, 1623}) {
            for (const char *sarake : {"PLLaskeElake", "PLLaskeTVM"}) {
                if (Yrita(QStringLiteral("PaivitaPalkkalajitKorjaa4H: %1 / ").arg(N), [&] {
                        db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET %1 = 0 WHERE PLNro = ? AND PLPalkkaVuosi >= 2005")
                                         .arg(QString::fromLatin1(sarake)),
                                     {N});
                    }))
                    IlmoitaPaivitys(QStringLiteral("1530: 4H-tarpeet; Kerhonohjaajan palkkio palkkalajille %1, ei eläke eikä "
                                                   "tv-maksua")
                                        .arg(N),
                                    2);
            }
        }
    }
    KirjoitaTiedot(Vexaro, QStringLiteral("TYYPPI"), M);
    if (Yrita(QStringLiteral("PaivitaPalkkalajitSelite6500: "), [] {
            db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLNimi = ? WHERE PLNro = 6500 AND PLPalkkaVuosi >= 2005"),
                         {QStringLiteral("Muu veroton korvaus (ei vuosi-ilmoitukseen)")});
        }))
        IlmoitaPaivitys(QStringLiteral("1137: Palkkalajin 6500 seliteteksti pitäisi päivittää oikeaksi"), 2);
    TallennaDataVersio(QStringLiteral("2005.20"), V);
}

void Paivita_200520_200531(QString &V)
{
    AlkuBanneri(QStringLiteral("2005.31"));
    struct Nimi {
        int nro;
        const char *nimi;
        const char *selite;
    };
    static const Nimi nimet[] = {
        {4200, "Ulkomaalaisen työntekijän vähennys",
         "Lähdeverolain nojalla voidaan ulkomaalaisen työntekijän palkasta vähentää ennen lähdeveron perimistä 510 € / kk "
         "tai alle kuukauden työsuhteissa 17 € / pv."},
        {4210, "Ulkomaalaisen työntekijän vähennys / pvä", "Ulkomaalaisen työntekijän vähennys (alle kuukauden työsuhde)."},
        {4220, "Ulkomaalaisen työntekijän vähennys / kk", "Ulkomaalaisen työntekijän vähennys (yli kuukauden työsuhde)."},
        {4299, "Lisäys: Ulkomaalaisen työntek. vähennys", "Ulkomaalaisen työntekijän vähennyksen lisäävä vastalaji."},
    };
    for (const Nimi &n : nimet) {
        if (Yrita(QStringLiteral("2069: Ulkomaalaisen opiskelijan... ---> Ulkomaalaisen työntekijän...: "), [&] {
                db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLNimi = ?, PLSelite = ? WHERE PLNro = ? "
                                            "AND PLPalkkaVuosi >= 2005 AND PLPaivitysKoodi = 1"),
                             {QString::fromUtf8(n.nimi), QString::fromUtf8(n.selite), n.nro});
            }))
            IlmoitaPaivitys(QStringLiteral("%1: Nimimuutos opiskelijan... ---> Ulkomaalaisen...").arg(n.nro), 2);
    }
    if (Yrita(QStringLiteral("PaivitaTyypin_5_Oletukset_pois: "), [] {
            db().execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLYksKuittaus = 0 WHERE PLTyyppi = 5"));
        }))
        IlmoitaPaivitys(QStringLiteral("PaivitaTyypin_5_Oletukset_pois"), 2);
    TallennaDataVersio(QStringLiteral("2005.31"), V);
    LoppuBanneri(QStringLiteral("2005.31"));
}

void Paivita_200531_200611(QString &V)
{
    AlkuBanneri(QStringLiteral("2006.11"));
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_Laskentatiedot PvRahaMaksu..."));
    Lisaa(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("PvRahaMaksu"), QStringLiteral("FLOAT(10,2)"));
    if (Yrita(QStringLiteral("PvRahaMaksu: "),
              [] { paivitaSarake(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("PvRahaMaksu"), 0.77); }))
        IlmoitaPaivitys(QStringLiteral("PvRahaMaksu -> 0.77%"), 2);
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_HENKILOT PvRahaMaksuSum..."));
    Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("PvRahaMaksuSum"), QStringLiteral("FLOAT(10,2)"));
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_PALKAT PvRahaMaksu..."));
    Lisaa(QStringLiteral("VN_PALKAT"), QStringLiteral("PvRahaMaksu"), QStringLiteral("FLOAT(10,2)"));
    if (!Schema::tableExists(db(), QStringLiteral("VN_KK_ilmoitus"))) {
        if (Yrita(QStringLiteral("VN_KK_ilmoitus Create: "), [] { Luo(QStringLiteral("VN_KK_ilmoitus")); }))
            IlmoitaPaivitys(QStringLiteral("VN_KK_ilmoitus taulu luotu"), 2);
        Rekisteroi(QStringLiteral("VN_KK_ilmoitus"));
    }
    lyhennaPuhelin(17);
    if (Yrita(QStringLiteral("Lasketaan puuttuva PvRahaMaksu: "), [] {
            db().execute(QStringLiteral("UPDATE VN_PALKAT SET PvRahaMaksu = (EPASotu * 77 / 10000) "
                                        "WHERE PKSuorituslaji <> 1310 AND PKSuorituslaji <> 1320 AND Pvaihe > 0 "
                                        "AND PalkkaVuosi > 2005"));
        }))
        IlmoitaPaivitys(QStringLiteral("Lasketaan puuttuva PvRahaMaksu"), 2);
    QString avain;
    Tiedot->WriteNumberedValue(Tiedostot, QStringLiteral("TIEDOSTOT"), avain, QStringLiteral("Vexaro_LOG.TXT"));
    TallennaDataVersio(QStringLiteral("2006.11"), V);
    LoppuBanneri(QStringLiteral("2006.11"));
}

void Paivita_200611_200612(QString &V)
{
    AlkuBanneri(QStringLiteral("2006.12"));
    LisaaTiedotDatAvain(Tiedostot, QStringLiteral("TIEDOSTOT"), QStringLiteral("Vexaro_LOG.TXT"), false);
    LisaaTiedotDatAvain(Tiedostot, QStringLiteral("TAULU"), QStringLiteral("VN_KK_ilmoitus"), false);
    TallennaDataVersio(QStringLiteral("2006.12"), V);
    LoppuBanneri(QStringLiteral("2006.12"));
}

void Paivita_200612_200620(QString &V)
{
    AlkuBanneri(QStringLiteral("2006.20"));
    Edistys(QStringLiteral("Korjataan VN_Henkilot syntymäaika..."));
    try {
        Transaction osa(db());
        db().execute(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = substr(Hetu, 1, 4) || '19' || substr(Hetu, 5, 2) "
                                    "WHERE length(Hetu) = 6"));
        osa.commit();
        Edistys(QStringLiteral("Tehty VN_Henkilot syntymäaika."));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe: Korjataan VN_Henkilot syntymäaika...: ") + virheTeksti(e), 0);
    }
    lyhennaPuhelin(13);
    TallennaDataVersio(QStringLiteral("2006.20"), V);
    LoppuBanneri(QStringLiteral("2006.20"));
}

void Paivita_200620_200621(QString &V)
{
    AlkuBanneri(QStringLiteral("2006.21"));
    TallennaDataVersio(QStringLiteral("2006.21"), V);
    LoppuBanneri(QStringLiteral("2006.21"));
}

void Paivita_200621_200711(QString &V)
{
    AlkuBanneri(QStringLiteral("2007.11"));
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_HENKILOT HenkiloPiiri..."));
    Lisaa(QStringLiteral("VN_HENKILOT"), QStringLiteral("HenkiloPiiri"), QStringLiteral("CHAR(1)"));
    Luo(QStringLiteral("VN_HenkiloPiiri"));
    Edistys(QString());
    Edistys(QStringLiteral("Lisätään VN_PALKAT HenkiloPiiri..."));
    Lisaa(QStringLiteral("VN_PALKAT"), QStringLiteral("HenkiloPiiri"), QStringLiteral("CHAR(1)"));
    // Without a readable pay year the conversions of a later year are not made.
    int vuosi = 0;
    try {
        vuosi = db().scalar(QStringLiteral("SELECT DISTINCT PalkkaVuosi FROM VN_OHJAUSTIEDOT")).toInt();
    } catch (const std::exception &e) {
        IlmoitaPaivitys(QStringLiteral("Hae kirjausvuosi: ") + virheTeksti(e), 0);
    }
    if (vuosi > 2006) {
        VX200711Muunnokset(db(), true);
        KirjoitaTiedot(Vexaro, QStringLiteral("VX200711Fix"), TiedotDatHetki(Clock::now()));
    }
    VX200711Muunnokset(db(), false, 3);
    TallennaDataVersio(QStringLiteral("2007.11"), V);
    LoppuBanneri(QStringLiteral("2007.11"));
}
