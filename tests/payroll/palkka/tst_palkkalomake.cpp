#include "palkkalomakekehys.h"

#include "data/oletukset.h"
#include "data/vnquery.h"
#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/paa/paaikkunanpalvelut.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include "testimain.h"

// The pay entry form's rows: loading stored, model and default rows, saving
// with the EPA row, row arithmetic, counter rows and the automatic rows.
class TestPalkkalomake : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tallennusNumeroi_data();
    void tallennusNumeroi();
    void paivakirjarivitVaiheenMukaan_data();
    void paivakirjarivitVaiheenMukaan();
    void uusiPalkkaMallista();
    void mallinRivinHintaSeuraaPalkkalajia();
    void oletusrivitPalkkalajienJarjestyksessa();
    void sulkeminenTalletaaKysymatta();
    void ikkunanSulkuKysyy_data();
    void ikkunanSulkuKysyy();
    void rivinLaskenta_data();
    void rivinLaskenta();
    void sivusaanto_data();
    void sivusaanto();
    void laskettuRiviEiOtaKirjoitettua_data();
    void laskettuRiviEiOtaKirjoitettua();
    void laskettuKoodiEiKayRiville_data();
    void laskettuKoodiEiKayRiville();
    void vastalajiSummaaTulorivit();
    void vastariviKumoaaTulorivit_data();
    void vastariviKumoaaTulorivit();
    void jaanytVastarivi_data();
    void jaanytVastarivi();
    void vastariviJaljelleJaavista();
    void autoetuKuukausinaJaKilometreina_data();
    void autoetuKuukausinaJaKilometreina();
    void kerailylajitOikaisusta_data();
    void kerailylajitOikaisusta();
    void ennakonpidatystaEiVoiPoistaa();
    void sairausvakuutusriviSuorituslajin_mukaan_data();
    void sairausvakuutusriviSuorituslajin_mukaan();
    void elakeriviVakuutuksen_mukaan_data();
    void elakeriviVakuutuksen_mukaan();
    void maksupaivaEdelliselleVuodelle();
    void maksupaivaKirjoitetaan_data();
    void maksupaivaKirjoitetaan();
    void maksupaivaKomennolla_data();
    void maksupaivaKomennolla();
    void maksupaivaHylattyMuualta_data();
    void maksupaivaHylattyMuualta();
    void maksupaivastaLuovutaan_data();
    void maksupaivastaLuovutaan();
    void seliteKomennolla_data();
    void seliteKomennolla();
    void soluKomennolla_data();
    void soluKomennolla();
    void eiTyelHuomautus_data();
    void eiTyelHuomautus();
    void kuukaudenPalkatPeritaan_data();
    void kuukaudenPalkatPeritaan();
    void tuntematonSyntymaaikaHuomautetaan();
    void syntymaaikaHuomautusKerranLaskentaaKohden_data();
    void syntymaaikaHuomautusKerranLaskentaaKohden();
    void ruudukonSarakkeetNakyvat_data();
    void ruudukonSarakkeetNakyvat();
    void riviLisataanValitsimella();
    void valitsinAukeaaNappaimistoListassa();
    void valitsimenPeruutusEiJataRivia();
    void valitsinEiOtaKirjoitettuaPiilotettua_data();
    void valitsinEiOtaKirjoitettuaPiilotettua();
    void valitsinHakeeRajauksenNapsautuksenJalkeen_data();
    void valitsinHakeeRajauksenNapsautuksenJalkeen();
    void laskettuKoodiTorjutaanJokaTiella_data();
    void laskettuKoodiTorjutaanJokaTiella();
    void vastapalkkalajiaEiRivilleJokaTiella_data();
    void vastapalkkalajiaEiRivilleJokaTiella();
    void rivinSeliteKirjoitetustaPalkkalajista_data();
    void rivinSeliteKirjoitetustaPalkkalajista();
    void rivinSeliteValitustaPalkkalajista();
    void tallennetunRivinHintaPalkkalajista_data();
    void tallennetunRivinHintaPalkkalajista();
    void elakemaksuNakyyLaskennanJalkeen_data();
    void elakemaksuNakyyLaskennanJalkeen();
    void palkkalaskelmaTallennetusta_data();
    void palkkalaskelmaTallennetusta();
    void palkkalaskelmaVaatiiTulostuksen();
    void ruudukkoonKirjoitettuTallentuu();
    void tuntematonPalkkalajiTorjutaan_data();
    void tuntematonPalkkalajiTorjutaan();
    void maaraKirjoitettuna_data();
    void maaraKirjoitettuna();
    void suorituslajiNimella();
    void otsakkeenLuvutNaytolla();

private:
    // The stored rows of a pay: "PrPLNro PrMaara PrAhinta PrYhteensa PrSelite" in number order.
    QStringList tallennetut(int palkkaNro) const;
    // The stored rows of a pay that pass `ehto`, the EPA row left out:
    // "PrPLNro PrYhteensa" in pay-type order.
    QString summat(int palkkaNro, const QString &ehto) const;
    std::unique_ptr<PalkkalomakeKehys> k;
};

void TestPalkkalomake::init()
{
    k = std::make_unique<PalkkalomakeKehys>();
}

void TestPalkkalomake::cleanup()
{
    k.reset();
}

void TestPalkkalomake::tallennusNumeroi_data()
{
    QTest::addColumn<QList<int>>("numerot");
    QTest::addColumn<QStringList>("tallennetut");
    QTest::newRow("tulot ja vähennykset")
        << QList<int> {1, 2, 5, 2001, 2003}
        << QStringList {"1 1111 10.00", "2 1120 20.00", "3 1410 50.00", "2000 999999 80.00", "2001 5100 82.00",
                        "2002 5600 96.35"};
    QTest::newRow("vain tulot") << QList<int> {1, 2}
                                << QStringList {"1 1111 10.00", "2 1120 20.00"};
}

void TestPalkkalomake::tallennusNumeroi()
{
    QFETCH(QList<int>, numerot);
    QFETCH(QStringList, tallennetut);
    // Unknown payment kind: the calculation adds no rows of its own.
    k->lisaaPalkka(1, 9999);
    const QList<std::tuple<int, double>> lajit = {{1111, 10}, {1120, 20}, {1410, 50}, {5100, 82}, {5600, 96.35}};
    int tulo = 0, kulu = 3;
    for (int nro : numerot) {
        const auto [pl, summa] = lajit.at(nro < 2000 ? tulo++ : kulu++);
        k->lisaaRivi(1, nro, pl, 1, summa, summa);
    }
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.DS_PK().edit();
        lomake.DS_PK().fieldByName(QStringLiteral("EPA")).setValue(80);
        lomake.Act_talletaRivitExecute();
        QCOMPARE(k->rivit(1), tallennetut);
        lomake.hide();
    }));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
}

void TestPalkkalomake::paivakirjarivitVaiheenMukaan_data()
{
    QTest::addColumn<int>("vaihe");
    QTest::addColumn<QStringList>("tulorivit");
    QTest::newRow("kesken") << 0 << QStringList {"1111 10.00"};
    QTest::newRow("hyväksytty") << 1 << QStringList {"1111 10.00", "1120 30.00"};
}

void TestPalkkalomake::paivakirjarivitVaiheenMukaan()
{
    QFETCH(int, vaihe);
    k->lisaaPalkka(1, 1100, vaihe);
    k->lisaaRivi(1, 1, 1111, 1, 10, 10);
    k->lisaaRivi(1, 2, 1120, 3, 10, 30, 1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QTEST(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot), "tulorivit");
        lomake.hide();
    }));
}

void TestPalkkalomake::uusiPalkkaMallista()
{
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET PalkkaMalli = 3"));
    k->lisaaRivi(3, 1, 1111, 160, 12.5, 2000, 0);
    k->lisaaRivi(3, 2000, 8410, 1, 30.75, -30.75, 0);
    k->sql(QStringLiteral("INSERT INTO VN_PM_Rivit SELECT * FROM VN_PalkkaRivit WHERE PrPalkkaNro = 3"));
    k->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit"));
    k->lisaaPalkka(7);
    QVERIFY(k->uusi(7, 1, [&](TPalkkaKForm &lomake) {
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMemD_Tulot, 1111));
        QCOMPARE(lomake.RxMemD_Tulot->fieldByName(QStringLiteral("PrPK")).asInteger(), 2);
        QCOMPARE(lomake.RxMemD_Tulot->fieldByName(QStringLiteral("PrMaara")).asFloat(), 160.0);
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 8410));
        QCOMPARE(lomake.RxMD_kulut->fieldByName(QStringLiteral("PrPK")).asInteger(), 2);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("PmPalkkaMalli")).asInteger(), 3);
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT PmPalkkaMalli FROM VN_PALKAT WHERE PalkkaNro = 7")).toInt(), 3);
    QCOMPARE(k->arvo(QStringLiteral("SELECT PrPK FROM VN_PalkkaRivit WHERE PrPalkkaNro = 7 AND PrPLNro = 1111")).toInt(), 2);
}

// A row of the model pay given another pay type: the price it had from its
// former pay type (the hourly wage 12,50 of 1111) is the new one's list
// price, 160 x 30,00 = 4 800,00; its quantity is the model's.
void TestPalkkalomake::mallinRivinHintaSeuraaPalkkalajia()
{
    k->palkkalajille(1410, QStringLiteral("PLAhinta"), 30);
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET PalkkaMalli = 3"));
    k->lisaaRivi(3, 1, 1111, 160, 12.5, 2000, 0);
    k->sql(QStringLiteral("INSERT INTO VN_PM_Rivit SELECT * FROM VN_PalkkaRivit WHERE PrPalkkaNro = 3"));
    k->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit"));
    k->lisaaPalkka(7);
    QVERIFY(k->uusi(7, 1, [&](TPalkkaKForm &lomake) {
        using namespace palkkaruudukko;
        const int r = rivi(lomake, 1111);
        QVERIFY(r >= 0);
        kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrPLNro"), QStringLiteral("1410"));
        napsautaPois(lomake);
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT PrPLNro || ' ' || PrMaara || ' ' || PrAhinta || ' ' || PrYhteensa FROM "
                                    "VN_PalkkaRivit WHERE PrPalkkaNro = 7 AND PrNro < 2000 AND PrMaara <> 0"))
                 .toString(),
             QStringLiteral("1410 160.0 30.0 4800.0"));
}

void TestPalkkalomake::oletusrivitPalkkalajienJarjestyksessa()
{
    for (int pl : {1410, 1111, 8410, 5600, 1000})
        k->palkkalajille(pl, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot), (QStringList {"1111 0.00", "1410 0.00"}));
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMemD_Tulot, 1111));
        // The hourly pay takes the employee's hourly wage.
        QCOMPARE(lomake.RxMemD_Tulot->fieldByName(QStringLiteral("PrAhinta")).asFloat(), 12.5);
        QCOMPARE(lomake.RxMemD_Tulot->fieldByName(QStringLiteral("PrNro")).asInteger(), 1);
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMemD_Tulot, 1410));
        QCOMPARE(lomake.RxMemD_Tulot->fieldByName(QStringLiteral("PrNro")).asInteger(), 2);
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 5600));
        QCOMPARE(lomake.RxMD_kulut->fieldByName(QStringLiteral("PrNro")).asInteger(), 2001);
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 8410));
        QCOMPARE(lomake.RxMD_kulut->fieldByName(QStringLiteral("PrNro")).asInteger(), 2002);
        lomake.hide();
    }));
}

void TestPalkkalomake::sulkeminenTalletaaKysymatta()
{
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 1, 2000);
        lomake.Ac_closeExecute();
        QVERIFY(!lomake.isVisible());
    }));
    QVERIFY(k->viestit.kysymykset.isEmpty());
    // Calculated and saved: the withholding, pension and unemployment rows came with it.
    QCOMPARE(k->arvo(QStringLiteral("SELECT Brutto FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 2000.0);
    QCOMPARE(k->arvo(QStringLiteral("SELECT Vero FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 400.0);
    const QStringList rivit = k->rivit(1);
    QCOMPARE(rivit.first(), QStringLiteral("1 1110 2000.00"));
    QVERIFY(rivit.contains(QStringLiteral("2001 8110 -400.00")));
    QCOMPARE(rivit.filter(QRegularExpression("^2000 999999 ")).size(), 1);
}

void TestPalkkalomake::ikkunanSulkuKysyy_data()
{
    QTest::addColumn<bool>("vastaus");
    QTest::newRow("peruuta") << false;
    QTest::newRow("kyllä") << true;
}

void TestPalkkalomake::ikkunanSulkuKysyy()
{
    QFETCH(bool, vastaus);
    k->lisaaPalkka(1);
    k->viestit.vastaus = vastaus;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 1, 1000);
        lomake.close();
        QCOMPARE(k->viestit.kysymykset.size(), 1);
        QVERIFY(k->viestit.kysymykset.first().endsWith(QStringLiteral("Talletetaanko muutokset ?")));
        // Asked with "Kyllä" and "Peruuta": the second keeps the form open.
        QCOMPARE(k->viestit.tallennuksenKysymyksia, 1);
        QCOMPARE(lomake.isVisible(), !vastaus);
        if (!vastaus)
            lomake.hide();
    }));
    QCOMPARE(k->rivit(1).contains(QStringLiteral("1 1110 1000.00")), vastaus);
}

void TestPalkkalomake::rivinLaskenta_data()
{
    QTest::addColumn<int>("plNro");
    QTest::addColumn<double>("maara");
    QTest::addColumn<double>("ahinta");
    QTest::addColumn<QVariant>("kerroin");
    QTest::addColumn<double>("yhteensa");
    QTest::newRow("määrä kertaa hinta") << 1120 << 3.0 << 12.345 << QVariant() << 37.04;
    QTest::newRow("kertoimella 50") << 1120 << 3.0 << 12.345 << QVariant(50.0) << 18.52;
    // The sign follows the pay type; without one it stays as typed.
    QTest::newRow("vähentävä") << 8410 << 2.0 << 3.0 << QVariant() << -6.0;
    QTest::newRow("tuntematon, negatiivinen") << 4444 << 2.0 << -3.0 << QVariant() << -6.0;
    QTest::newRow("tuntematon, positiivinen") << 4444 << 2.0 << 3.0 << QVariant() << 6.0;
}

void TestPalkkalomake::rivinLaskenta()
{
    QFETCH(int, plNro);
    QFETCH(double, maara);
    QFETCH(double, ahinta);
    QFETCH(QVariant, kerroin);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.VaihdaLehti(plNro == 1120 ? 0 : 1);
        MemDataset &tulot = lomake.DS_Muokkaus();
        tulot.append();
        // A deducting pay type first: changing it leaves nothing of its sign behind.
        tulot.fieldByName(QStringLiteral("PrPLNro")).setValue(8410);
        tulot.fieldByName(QStringLiteral("PrPLNro")).setValue(plNro);
        tulot.fieldByName(QStringLiteral("PrMaara")).setValue(maara);
        tulot.fieldByName(QStringLiteral("PrAhinta")).setValue(ahinta);
        tulot.fieldByName(QStringLiteral("PrKerroin")).setValue(kerroin);
        lomake.LaskeGridRivi(true);
        QTEST(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), "yhteensa");
        lomake.hide();
    }));
}

void TestPalkkalomake::sivusaanto_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<int>("sivu");
    QTest::addColumn<int>("rivilta");
    QTest::addColumn<int>("koodiksi");
    QTest::addColumn<QString>("viesti");
    const QString tuloihin = QStringLiteral("Tulot sivulle ei saa syöttää kulukorvauksia ja vähennyksiä. Syötä ne "
                                            "vähennykset ja kulukorvaukset -sivulle.");
    const QString vahennyksiin =
        QStringLiteral("Vähennykset sivulle ei saa syöttää veronalaisia tuloja. Syötä tulot -sivulle.");
    // The other page's kind over a row's pay type, typed into the code
    // cell or picked in the picker a double click on it opens ("Kaikki"
    // kinds listed), and picked for a row "Lisää rivi" adds (0: none).
    for (const char *tapa : {"kirjoitettu", "kaksoisnapsautus", "lisää rivi"}) {
        const bool lisaa = QLatin1String(tapa) == QStringLiteral("lisää rivi");
        QTest::newRow(qPrintable(QStringLiteral("%1, 5600 tuloihin").arg(QString::fromUtf8(tapa))))
            << QString::fromUtf8(tapa) << 0 << (lisaa ? 0 : 1110) << 5600 << tuloihin;
        QTest::newRow(qPrintable(QStringLiteral("%1, 8410 tuloihin").arg(QString::fromUtf8(tapa))))
            << QString::fromUtf8(tapa) << 0 << (lisaa ? 0 : 1110) << 8410 << tuloihin;
        QTest::newRow(qPrintable(QStringLiteral("%1, 1110 vähennyksiin").arg(QString::fromUtf8(tapa))))
            << QString::fromUtf8(tapa) << 1 << (lisaa ? 0 : 5600) << 1110 << vahennyksiin;
    }
    // A heading is no row's pay type on either page; the picker does not list one.
    QTest::newRow("kirjoitettu, otsikko 1000 tuloihin")
        << "kirjoitettu" << 0 << 1110 << 1000
        << "Palkkalaji 1000 Palkat on otsikko, jota ei voi valita riville. Valitse riville toinen palkkalaji.";
    QTest::newRow("kirjoitettu, otsikko 8000 vähennyksiin")
        << "kirjoitettu" << 1 << 5600 << 8000
        << "Palkkalaji 8000 Vähennykset on otsikko, jota ei voi valita riville. Valitse riville toinen palkkalaji.";
}

// A pay type that does not belong on the page is refused with a message
// however it is given, before it reaches the row: the row keeps its own
// pay type and figures (nothing typed on the pay is lost), the picker stays
// open for another choice, and the pay is stored as it was typed.
void TestPalkkalomake::sivusaanto()
{
    QFETCH(QString, tapa);
    QFETCH(int, sivu);
    QFETCH(int, rivilta);
    QFETCH(int, koodiksi);
    QFETCH(QString, viesti);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QStringList nahdyt;
    bool aukiTorjunnanJalkeen = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 100, 15);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 1, 5600, 100, 0.43);
        sivulle(lomake, sivu);
        MemDataset &rivit = lomake.DS_Muokkaus();
        const QStringList ennen = PalkkalomakeKehys::muistirivit(rivit);
        k->viestit.varoitukset.clear();
        k->viestit.virheet.clear();
        TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
        const int r = rivilta > 0 ? rivi(lomake, rivilta) : -1;
        QVERIFY(rivilta == 0 || r >= 0);
        if (tapa == QLatin1String("kirjoitettu")) {
            kirjoita(ruudukko, r, QStringLiteral("PrPLNro"), QString::number(koodiksi));
            napsautaPois(lomake);
            QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
            nahdyt = k->viestit.varoitukset;
        } else {
            valitsimelle([&](TFormPalkkalajinValinta &valinta) {
                if (!odotaAktiivinen(valinta))
                    return;
                const auto peruuta = qScopeGuard([&valinta] { peruutaValinta(valinta); });
                napsautaMerkkia(valinta.rbKaikki);
                napsautaMerkkia(valinta.rbKaikkiTyypit);
                Viestivahti vahti;
                nappaile(QString::number(koodiksi));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTRY_COMPARE(vahti.nahdyt.size(), 1);
                nahdyt = vahti.nahdyt;
                aukiTorjunnanJalkeen = valinta.isVisible();
            });
            if (rivilta > 0)
                kaksoisnapsauta(ruudukko, r, QStringLiteral("PrPLNro"));
            else
                painaTyokalua(lomake, lomake.Ac_InsRow);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(aukiTorjunnanJalkeen);
        }
        napsautaPois(lomake);
        QCOMPARE(PalkkalomakeKehys::muistirivit(rivit), ennen);
        QVERIFY(k->viestit.virheet.isEmpty());
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(nahdyt, QStringList {viesti});
    QCOMPARE(summat(1, QStringLiteral("PrPLNro < 8000")), QStringLiteral("1110 1500.0, 5600 43.0"));
}

void TestPalkkalomake::laskettuRiviEiOtaKirjoitettua_data()
{
    QTest::addColumn<int>("plNro");
    QTest::addColumn<QString>("kentta");
    // Withholding, the employee's TyEL and unemployment insurance, and the
    // counter row of income pay type 1410.
    for (const int plNro : {8110, 8210, 8300, 5100}) {
        for (const char *kentta : {"PrMaara", "PrAhinta", "PrKerroin", "PrYhteensa", "PrYksikko"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(plNro).arg(QLatin1String(kentta))))
                << plNro << QString::fromLatin1(kentta);
    }
    QTest::newRow("8110 PrSelite") << 8110 << QStringLiteral("PrSelite");
}

// A value typed into a figure the calculation sets is refused with a message
// saying so; the calculated rows stay as the calculation left them, and so
// does what is stored.
void TestPalkkalomake::laskettuRiviEiOtaKirjoitettua()
{
    QFETCH(int, plNro);
    QFETCH(QString, kentta);
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QStringList laskettu;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 100, 15);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1410, 2, 30);
        sivulle(lomake, 1);
        const int r = rivi(lomake, plNro);
        QVERIFY2(r >= 0, qPrintable(PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut).join(u',')));
        laskettu = PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut);
        k->viestit.varoitukset.clear();
        kirjoita(*lomake.DBGridEH_V, r, kentta, QStringLiteral("123"));
        napsautaPois(lomake);
        QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
        QVERIFY2(k->viestit.varoitukset.first().startsWith(QStringLiteral("Rivin %1 ").arg(plNro)),
                 qPrintable(k->viestit.varoitukset.first()));
        QVERIFY(k->viestit.varoitukset.first().contains(QStringLiteral("kirjoitettua arvoa ei otettu")));
        lomake.Ac_LaskeExecute();
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut), laskettu);
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, plNro));
        QVERIFY(lomake.RxMD_kulut->fieldByName(kentta).asString() != QLatin1String("123"));
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPLNro = ?"), {plNro})
                 .toInt(),
             1);
    const QString tallennettu =
        k->arvo(QStringLiteral("SELECT %1 FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPLNro = ?").arg(kentta), {plNro})
            .toString();
    QVERIFY2(tallennettu != QLatin1String("123"), qPrintable(tallennettu));
}

void TestPalkkalomake::laskettuKoodiEiKayRiville_data()
{
    QTest::addColumn<int>("rivilta");
    QTest::addColumn<int>("koodiksi");
    // A typed deduction row turned into withholding, a pension contribution,
    // unemployment insurance or the counter row of income pay type 1410, and
    // the withholding row turned into a typed deduction.
    for (const int koodi : {8110, 8210, 8300, 5100})
        QTest::newRow(qPrintable(QStringLiteral("5600 -> %1").arg(koodi))) << 5600 << koodi;
    QTest::newRow("8110 -> 5600") << 8110 << 5600;
    QTest::newRow("5100 -> 5600") << 5100 << 5600;
}

// The code of a row the calculation or the counter rows make is not typed
// onto another row, nor theirs changed: the pay keeps one calculated row of
// each, and the typed row as it was.
void TestPalkkalomake::laskettuKoodiEiKayRiville()
{
    QFETCH(int, rivilta);
    QFETCH(int, koodiksi);
    // The benefit 1410 with its deducting counter pay type 5100.
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(5100, QStringLiteral("PLPlusMiinus"), -1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    const auto rivit = [this] {
        return k->arvo(QStringLiteral("SELECT group_concat(PrPLNro || ' ' || PrYhteensa, ', ') FROM (SELECT PrPLNro, "
                                      "PrYhteensa FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPLNro IN "
                                      "(5100, 5600, 8110, 8210, 8300) ORDER BY PrPLNro)"))
            .toString();
    };
    QStringList laskettu;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 100, 15);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1410, 2, 30);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 1, 5600, 100, 0.43);
        laskettu = PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut);
        k->viestit.varoitukset.clear();
        const int r = rivi(lomake, rivilta);
        QVERIFY(r >= 0);
        kirjoita(*lomake.DBGridEH_V, r, QStringLiteral("PrPLNro"), QString::number(koodiksi));
        napsautaPois(lomake);
        QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
        const int laskettava = rivilta == 5600 ? koodiksi : rivilta;
        QCOMPARE(k->viestit.varoitukset.first(),
                 QStringLiteral("Palkkalajin %1 rivin tekee ohjelma, kun palkka lasketaan, joten sitä ei voi kirjoittaa "
                                "riville eikä sen riviä vaihtaa toiseksi palkkalajiksi. Valitse riville toinen palkkalaji.")
                     .arg(laskettava));
        lomake.Ac_LaskeExecute();
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut), laskettu);
    }));
    QCOMPARE(rivit(), QStringLiteral("5100 -60.0, 5600 43.0, 8110 -312.0, 8210 -95.94, 8300 -24.96"));
}

void TestPalkkalomake::vastalajiSummaaTulorivit()
{
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(1420, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(5100, QStringLiteral("PLPlusMiinus"), -1);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1410, 1, 20);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1420, 1, 30);
        lomake.kirjaus().TaytaVastalajit();
        MemDataset &kulut = *lomake.RxMD_kulut;
        QVERIFY(PalkkalomakeKehys::riville(kulut, 5100));
        QCOMPARE(kulut.fieldByName(QStringLiteral("PrMaara")).asFloat(), 1.0);
        QCOMPARE(kulut.fieldByName(QStringLiteral("PrAhinta")).asFloat(), -50.0);
        QCOMPARE(kulut.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), -50.0);
        lomake.hide();
    }));
}

void TestPalkkalomake::vastariviKumoaaTulorivit_data()
{
    QTest::addColumn<int>("tulolaji");          // PLPlusMiinus of the income pay types 1410 and 1420
    QTest::addColumn<int>("vastalaji");         // of their counter pay type 5100
    QTest::addColumn<QList<double>>("rivit");   // quantity and price of the rows of 1410 and 1420
    QTest::addColumn<QString>("vastarivi");      // the counter row: quantity, price, total
    // A benefit with a deducting counter pay type: the counter row is the
    // income rows turned, whatever their signs; a benefit taken back (a
    // correcting pay) is cancelled by a positive row.
    QTest::newRow("etu annettu") << 1 << -1 << QList<double> {5, 8.60} << QStringLiteral("5 -8.6 -43");
    QTest::newRow("etu takaisin") << 1 << -1 << QList<double> {-5, 8.60} << QStringLiteral("-5 -8.6 43");
    QTest::newRow("etu takaisin miinushinnalla") << 1 << -1 << QList<double> {5, -8.60} << QStringLiteral("5 8.6 43");
    QTest::newRow("kaksi etua, toinen takaisin") << 1 << -1 << QList<double> {2, 30, -1, 20} << QStringLiteral("1 -40 -40");
    QTest::newRow("kaksi etua takaisin") << 1 << -1 << QList<double> {-1, 30, -1, 20} << QStringLiteral("1 50 50");
    // An income that deducts (what the employee pays for a benefit) with an
    // adding counter pay type: 1 x 20,00 deducted is -20,00 and its counter
    // row gives it back, +20,00; taken back on a correcting pay, -1 x 20,00
    // is +20,00 and the counter row -20,00.
    QTest::newRow("vähentävä annettu") << -1 << 1 << QList<double> {1, 20} << QStringLiteral("1 20 20");
    QTest::newRow("vähentävä takaisin") << -1 << 1 << QList<double> {-1, 20} << QStringLiteral("-1 20 -20");
    // 2 x -30,00 = -60,00 deducted and -1 x -20,00 = +20,00 given back: -40,00.
    QTest::newRow("kaksi vähentävää, toinen takaisin") << -1 << 1 << QList<double> {2, 30, -1, 20}
                                                       << QStringLiteral("1 40 40");
    QTest::newRow("kaksi vähentävää takaisin") << -1 << 1 << QList<double> {-1, 30, -1, 20} << QStringLiteral("1 -50 -50");
    // The counter pay type's own sign does not turn the counter row the other way.
    QTest::newRow("etu, lisäävä vastalaji") << 1 << 1 << QList<double> {5, 8.60} << QStringLiteral("5 -8.6 -43");
    QTest::newRow("vähentävä, vähentävä vastalaji") << -1 << -1 << QList<double> {1, 20} << QStringLiteral("1 20 20");
}

// The counter row typed rows refresh cancels their effect on the net pay to
// the cent: the income rows and the counter row together sum to zero.
void TestPalkkalomake::vastariviKumoaaTulorivit()
{
    QFETCH(int, tulolaji);
    QFETCH(int, vastalaji);
    QFETCH(QList<double>, rivit);
    QFETCH(QString, vastarivi);
    for (const int laji : {1410, 1420}) {
        k->palkkalajille(laji, QStringLiteral("PLVastaPL"), 5100);
        k->palkkalajille(laji, QStringLiteral("PLPlusMiinus"), tulolaji);
    }
    k->palkkalajille(5100, QStringLiteral("PLPlusMiinus"), vastalaji);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        for (int i = 0; i + 1 < rivit.size(); i += 2)
            PalkkalomakeKehys::kirjoitaRivi(lomake, 0, i == 0 ? 1410 : 1420, rivit.at(i), rivit.at(i + 1));
        lomake.kirjaus().TaytaVastalajit();
        MemDataset &kulut = *lomake.RxMD_kulut;
        QVERIFY(PalkkalomakeKehys::riville(kulut, 5100));
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(kulut.fieldByName(QStringLiteral("PrMaara")).asFloat())
                     .arg(kulut.fieldByName(QStringLiteral("PrAhinta")).asFloat())
                     .arg(kulut.fieldByName(QStringLiteral("PrYhteensa")).asFloat()),
                 vastarivi);
        double tulot = 0;
        MemDataset &tulorivit = *lomake.RxMemD_Tulot;
        for (int i = 0; i < tulorivit.recordCount(); ++i)
            tulorivit.withRow(i, [&] { tulot += tulorivit.fieldByName(QStringLiteral("PrYhteensa")).asFloat(); });
        QCOMPARE(tulot + kulut.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 0.0);
        lomake.hide();
    }));
}

void TestPalkkalomake::jaanytVastarivi_data()
{
    QTest::addColumn<int>("riviEdit"); // PLRiviEdit of the counter pay type 5100
    // A row the user cannot touch goes by itself; one of a pay type that
    // takes typing stays until the user deletes it.
    QTest::newRow("ohjelman rivi") << 0;
    QTest::newRow("muokattava rivi") << 1;
}

// A pay in progress stored with the counter row of 1410 but no row of 1410
// (left so by an earlier version when the row was given another pay type):
// 1110 100 x 15.00 and 5100 2 x 30.00 = 60.00.
void TestPalkkalomake::jaanytVastarivi()
{
    QFETCH(int, riviEdit);
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(5100, QStringLiteral("PLRiviEdit"), riviEdit);
    k->lisaaPalkka(1);
    k->lisaaRivi(1, 1, 1110, 100, 15, 1500);
    k->lisaaRivi(1, 2001, 5100, 2, 30, 60);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        palkkaruudukko::sivulle(lomake, 1);
        const int r = palkkaruudukko::rivi(lomake, 5100);
        QCOMPARE(r >= 0, riviEdit == 1);
        if (r < 0)
            return;
        k->viestit.varoitukset.clear();
        palkkaruudukko::napsauta(*lomake.DBGridEH_V, r, QStringLiteral("PrMaara"));
        palkkaruudukko::painaTyokalua(lomake, lomake.Ac_DelRow);
        QCOMPARE(k->viestit.varoitukset, QStringList());
        QCOMPARE(palkkaruudukko::rivi(lomake, 5100), -1);
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPLNro = 5100")).toInt(),
             0);
}

void TestPalkkalomake::autoetuKuukausinaJaKilometreina_data()
{
    QTest::addColumn<double>("maara");
    QTest::addColumn<double>("ahinta");
    QTest::addColumn<double>("autoEtu");
    QTest::addColumn<double>("kilometrit");
    QTest::addColumn<int>("plusMiinus");
    // A car benefit of a month (quantity 1) has no kilometres, nor has one
    // month taken back on a correcting pay; a benefit by the kilometre has
    // its kilometres, and kilometres taken back lower them.
    QTest::newRow("kuukausi") << 1.0 << 300.0 << 300.0 << 0.0 << 1;
    QTest::newRow("kuukausi takaisin") << -1.0 << 300.0 << -300.0 << 0.0 << 1;
    QTest::newRow("kilometrit") << 250.0 << 0.20 << 50.0 << 250.0 << 1;
    QTest::newRow("kilometrit takaisin") << -250.0 << 0.20 << -50.0 << -250.0 << 1;
    // A deducting car-benefit pay type turns the price: its row 250 x 0,20
    // takes 50,00 and 250 km back, its correcting row -250 x 0,20 gives
    // them.
    QTest::newRow("miinuslaji") << 250.0 << 0.20 << -50.0 << -250.0 << -1;
    QTest::newRow("miinuslaji oikaisu") << -250.0 << 0.20 << 50.0 << 250.0 << -1;
}

// A car benefit typed into the pay form is stored with its value and its
// kilometres as the annual notification reports them.
void TestPalkkalomake::autoetuKuukausinaJaKilometreina()
{
    QFETCH(double, maara);
    QFETCH(double, ahinta);
    QFETCH(double, autoEtu);
    QFETCH(double, kilometrit);
    QFETCH(int, plusMiinus);
    k->palkkalajille(1120, QStringLiteral("PLVuosiIlmKoodi"), 2000);
    k->palkkalajille(1120, QStringLiteral("PLPlusMiinus"), plusMiinus);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1111, 10, 20);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1120, maara, ahinta);
        lomake.Ac_closeExecute();
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT AutoEtu FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), autoEtu);
    QCOMPARE(k->arvo(QStringLiteral("SELECT AutoKM FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), kilometrit);
}

void TestPalkkalomake::kerailylajitOikaisusta_data()
{
    QTest::addColumn<int>("sivu");
    QTest::addColumn<int>("palkkalaji");
    QTest::addColumn<int>("etumerkki");   // the pay type's sign
    QTest::addColumn<double>("maara");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<double>("summa");
    // Holiday pay (1410, kind 501) and holiday compensation (1420, kind 505)
    // are amounts paid: a row paying raises them, one taking back lowers
    // them, whether by a minus quantity or by a pay type that deducts. The
    // union fee (8410, kind 609) is an amount deducted: 25,00 withheld, or
    // 25,00 refunded on a correcting pay.
    QTest::newRow("lomaraha") << 0 << 1410 << 1 << 1.0 << "Lomaraha" << 25.0;
    QTest::newRow("lomaraha takaisin") << 0 << 1410 << 1 << -1.0 << "Lomaraha" << -25.0;
    QTest::newRow("lomakorvaus vähentävällä lajilla") << 0 << 1420 << -1 << 1.0 << "LomaKorvaus" << -25.0;
    QTest::newRow("lomakorvaus vähentävällä lajilla takaisin") << 0 << 1420 << -1 << -1.0 << "LomaKorvaus" << 25.0;
    QTest::newRow("ay-maksu") << 1 << 8410 << -1 << 1.0 << "AyMaksu" << 25.0;
    QTest::newRow("ay-maksu palautetaan") << 1 << 8410 << -1 << -1.0 << "AyMaksu" << -25.0;
}

// A row of a collection kind typed into the pay form, as a pay or as a
// correction, is stored in its kind's header field by what it means.
void TestPalkkalomake::kerailylajitOikaisusta()
{
    QFETCH(int, sivu);
    QFETCH(int, palkkalaji);
    QFETCH(int, etumerkki);
    QFETCH(double, maara);
    QFETCH(QString, kentta);
    QFETCH(double, summa);
    k->palkkalajille(palkkalaji, QStringLiteral("PLPlusMiinus"), etumerkki);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1111, 10, 20);
        PalkkalomakeKehys::kirjoitaRivi(lomake, sivu, palkkalaji, maara, 25);
        lomake.Ac_closeExecute();
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT %1 FROM VN_PALKAT WHERE PalkkaNro = 1").arg(kentta)).toDouble(), summa);
    // The net pay moves with the row: 200,00 of hourly pay, the row's total,
    // less the withholding and the contributions the calculation adds (the
    // income subtotal row 999999 left out).
    const double rivit = k->arvo(QStringLiteral("SELECT SUM(PrYhteensa) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 "
                                                "AND PrPLNro < 999999")).toDouble();
    QCOMPARE(k->arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), rivit);
}

void TestPalkkalomake::vastariviJaljelleJaavista()
{
    // The benefits 1410 and 1420 with their deducting counter pay type 5100.
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(1420, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(5100, QStringLiteral("PLPlusMiinus"), -1);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1410, 1, 20);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1420, 1, 30);
        lomake.kirjaus().TaytaVastalajit();
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMemD_Tulot, 1420));
        lomake.Ac_DelRowExecute();
        QVERIFY(!PalkkalomakeKehys::riville(*lomake.RxMemD_Tulot, 1420));
        // The counter row stays with the sum of the row still naming it.
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 5100));
        QCOMPARE(lomake.RxMD_kulut->fieldByName(QStringLiteral("PrYhteensa")).asFloat(), -20.0);
        // With the last one deleted it goes.
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMemD_Tulot, 1410));
        lomake.Ac_DelRowExecute();
        QVERIFY(!PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 5100));
        lomake.hide();
    }));
}

void TestPalkkalomake::ennakonpidatystaEiVoiPoistaa()
{
    k->lisaaPalkka(1);
    k->lisaaRivi(1, 1, 1110, 1, 1000, 1000);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.VaihdaLehti(1);
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 8110));
        lomake.Ac_DelRowExecute();
        QVERIFY(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 8110));
        lomake.hide();
    }));
    QCOMPARE(k->viestit.varoitukset, QStringList {QStringLiteral("Tätä riviä et voi poistaa !")});
}

void TestPalkkalomake::sairausvakuutusriviSuorituslajin_mukaan_data()
{
    QTest::addColumn<int>("suorituslaji");
    QTest::addColumn<bool>("rivi");
    QTest::newRow("lähdevero sv") << 1310 << true;
    QTest::newRow("päätoimi") << 1100 << false;
}

void TestPalkkalomake::sairausvakuutusriviSuorituslajin_mukaan()
{
    QFETCH(int, suorituslaji);
    QFETCH(bool, rivi);
    k->lisaaPalkka(1, suorituslaji);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QCOMPARE(PalkkalomakeKehys::riville(*lomake.RxMD_kulut, 8130), rivi);
        if (rivi) {
            QCOMPARE(SvMaksuPalkkalaji, 8130);
            QCOMPARE(lomake.RxMD_kulut->fieldByName(QStringLiteral("PrKerroin")).asFloat(),
                     k->arvo(QStringLiteral("SELECT TekijaSvMaksuPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017"))
                         .toDouble());
        }
        lomake.hide();
    }));
}

void TestPalkkalomake::elakeriviVakuutuksen_mukaan_data()
{
    QTest::addColumn<int>("vakuutus");
    QTest::addColumn<int>("palkkalaji");
    QTest::newRow("TyEL") << 1 << 8210;
    QTest::newRow("LEL") << 2 << 8220;
    QTest::newRow("MYEL") << 5 << 0;
}

void TestPalkkalomake::elakeriviVakuutuksen_mukaan()
{
    QFETCH(int, vakuutus);
    QFETCH(int, palkkalaji);
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET ElakeVakuutus = ?"), {vakuutus});
    k->lisaaPalkka(1);
    k->lisaaRivi(1, 1, 1110, 1, 1000, 1000);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QStringList elakerivit;
        for (int pl : {8210, 8220, 8230, 8240, 8250}) {
            if (PalkkalomakeKehys::riville(*lomake.RxMD_kulut, pl))
                elakerivit << QString::number(pl);
        }
        QCOMPARE(elakerivit, palkkalaji ? QStringList {QString::number(palkkalaji)} : QStringList());
        lomake.hide();
    }));
}

void TestPalkkalomake::maksupaivaEdelliselleVuodelle()
{
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // Not yet armed: the day is left as given.
        QVERIFY(!lomake.maksupaivaViritetty());
        lomake.TimerMpvmTimer();
        lomake.Button1Click();
        QVERIFY(lomake.DBDateEdit_maksuPvm->isEnabled());
        lomake.DS_PK().edit();
        lomake.DS_PK().fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(2016, 12, 31));
        lomake.DBDateEdit_maksuPvmExit();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("KuittausPvm")).asDate(), QDate(2017, 4, 5));
        // A day of the year is taken.
        lomake.DS_PK().fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(2017, 12, 31));
        lomake.DBDateEdit_maksuPvmExit();
        QVERIFY(!lomake.DBDateEdit_maksuPvm->isEnabled());
    }));
    QCOMPARE(k->viestit.virheet, QStringList {QStringLiteral("Maksupäivä ei ole kirjausvuodella 2017")});
    QCOMPARE(k->viestit.varoitukset,
             QStringList {QStringLiteral("Virhetilanteen vuoksi alkuperäinen maksupäivä on palautettu.")});
    QCOMPARE(k->arvo(QStringLiteral("SELECT KuittausPvm FROM VN_PALKAT WHERE PalkkaNro = 1")).toDate(),
             QDate(2017, 12, 31));
}

// The payment day is typed whole after "...", as a person types it, and
// saved with the pay. A text that is no date, or none, stays in the box,
// marked and named; the pay keeps its day and is not accepted until the
// box is mended.
void TestPalkkalomake::maksupaivaKirjoitetaan_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("hylkays");
    QTest::newRow("p.k.vvvv") << "15.6.2017" << "";
    QTest::newRow("31.6.") << "31.6.2017" << "Palkkapäivä: '31.6.2017' ei ole kelvollinen päivämäärä";
    QTest::newRow("tyhjä") << "" << "Palkkapäivä: Anna päivämäärä, esimerkiksi 15.1.2027.";
}

void TestPalkkalomake::maksupaivaKirjoitetaan()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, hylkays);
    k->lisaaPalkka(1);
    QStringList nahdyt;
    QString jaanyt;
    bool merkitty = false;
    bool keskenKomennonJalkeen = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.TimerMpvmTimer();
        Viestivahti vahti;
        QTest::mouseClick(lomake.Button1, Qt::LeftButton);
        QTRY_VERIFY(lomake.DBDateEdit_maksuPvm->hasFocus());
        QTest::keyClick(lomake.DBDateEdit_maksuPvm, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lomake.DBDateEdit_maksuPvm, Qt::Key_Delete);
        QTest::keyClicks(lomake.DBDateEdit_maksuPvm, kirjoitettu);
        QTest::keyClick(lomake.DBDateEdit_maksuPvm, Qt::Key_Tab);
        if (hylkays.isEmpty()) {
            QVERIFY(!lomake.DBDateEdit_maksuPvm->isEnabled());
            nahdyt = vahti.nahdyt;
            return;
        }
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        lomake.Ac_hyvaksy->trigger();
        QTRY_COMPARE(vahti.nahdyt.size(), 2);
        nahdyt = vahti.nahdyt;
        keskenKomennonJalkeen = lomake.Ac_hyvaksy->isEnabled();
        jaanyt = lomake.DBDateEdit_maksuPvm->text();
        merkitty = OnHylatty(lomake.DBDateEdit_maksuPvm);
        // Mended, the day is taken.
        QTRY_VERIFY(lomake.DBDateEdit_maksuPvm->hasFocus());
        QTest::keyClick(lomake.DBDateEdit_maksuPvm, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lomake.DBDateEdit_maksuPvm, QStringLiteral("15.6.2017"));
        QTest::keyClick(lomake.DBDateEdit_maksuPvm, Qt::Key_Tab);
        QVERIFY(!lomake.DBDateEdit_maksuPvm->isEnabled());
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT KuittausPvm FROM VN_PALKAT WHERE PalkkaNro = 1")).toDate(),
             QDate(2017, 6, 15));
    QCOMPARE(k->viestit.virheet, QStringList());
    if (hylkays.isEmpty()) {
        QCOMPARE(nahdyt, QStringList());
        return;
    }
    QCOMPARE(nahdyt, (QStringList {hylkays, hylkays}));
    QVERIFY(keskenKomennonJalkeen);
    QCOMPARE(jaanyt, kirjoitettu);
    QVERIFY(merkitty);
}

// Opens the pay day's box by "..." and types `teksti` over its day.
static void kirjoitaMaksupaiva(TPalkkaKForm &lomake, const QString &teksti)
{
    lomake.TimerMpvmTimer();
    TPvmEdit *paiva = lomake.DBDateEdit_maksuPvm;
    QTest::mouseClick(lomake.Button1, Qt::LeftButton);
    QTRY_VERIFY(paiva->hasFocus());
    QTest::keyClick(paiva, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(paiva, teksti);
}

// "31.6.2017" typed as the pay day and the day left for the slip's note: the
// refusal shown once, the focus in the note.
static void hylkaaMaksupaivaSelitteeseen(TPalkkaKForm &lomake, const Viestivahti &vahti)
{
    kirjoitaMaksupaiva(lomake, QStringLiteral("31.6.2017"));
    QTest::mouseClick(lomake.Selite, Qt::LeftButton);
    QTRY_VERIFY(lomake.Selite->hasFocus());
    QTRY_COMPARE(vahti.nahdyt.size(), 1);
}

// Starts one of the pay form's commands as a person would, without leaving
// the box being typed in first: a tool button, the deductions' page (which
// calculates) and then " Sulje ", Esc in the box, or the window's X. A
// refused text stops the page change, and " Sulje " is then not pressed.
static void aloitaKomento(TPalkkaKForm &lomake, const QString &tapa, QWidget *laatikko, bool hylataan)
{
    if (tapa == QLatin1String("Sulje")) {
        palkkaruudukko::painaTyokalua(lomake, lomake.Ac_close);
    } else if (tapa == QLatin1String("Laske ja Sulje")) {
        QTabBar *valilehdet = lomake.PgC_palkka->tabBar();
        QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(1).center());
        if (!hylataan) {
            QCOMPARE(lomake.sivu(), 1);
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_close);
        }
    } else if (tapa == QStringLiteral("Hyväksy")) {
        palkkaruudukko::painaTyokalua(lomake, lomake.Ac_hyvaksy);
    } else if (tapa == QStringLiteral("Käteismaksu")) {
        palkkaruudukko::painaTyokalua(lomake, lomake.Act_kateismaksu);
    } else if (tapa == QLatin1String("Esc")) {
        QTest::keyClick(laatikko, Qt::Key_Escape);
    } else {
        lomake.close();
    }
}

// A day typed after "..." is taken by whatever command comes next without
// Tab: a tool button, the deductions' page (which calculates), Esc or the
// window's X. A text that is no date stops the command: the form stays, the
// text stays marked in the box and the pay keeps its day.
void TestPalkkalomake::maksupaivaKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QDate>("tallennettu");
    const QDate typed(2017, 6, 15);
    const QDate old(2017, 4, 5);
    for (const char *tapa : {"Sulje", "Laske ja Sulje", "Hyväksy", "Käteismaksu", "Esc", "X"}) {
        QTest::addRow("%s", tapa) << QString::fromUtf8(tapa) << "15.6.2017" << typed;
        QTest::addRow("%s, 15.6.", tapa) << QString::fromUtf8(tapa) << "15.6." << typed;
        // Esc and X give a refused text up (maksupaivastaLuovutaan).
        if (QByteArray(tapa) != "Esc" && QByteArray(tapa) != "X")
            QTest::addRow("%s, 31.6.2017 refused", tapa) << QString::fromUtf8(tapa) << "31.6.2017" << old;
    }
}

// A day refused or emptied after "...", then Esc or the window's X, at once
// or after a click into the slip's note (wherever the focus went): the
// typed text is given up, the box shows the pay's day again, and the form
// asks whether to store its other changes. "Kyllä" stores the pay with its
// old day and closes; "Peruuta" keeps the form open. No refusal is shown.
void TestPalkkalomake::maksupaivastaLuovutaan_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<bool>("vastaus");
    QTest::addColumn<bool>("muualta");   // the note clicked into first
    for (const char *tapa : {"Esc", "X"}) {
        for (const bool vastaus : {true, false}) {
            const char *nappi = vastaus ? "Kyllä" : "Peruuta";
            QTest::addRow("%s, 31.6.2017, %s", tapa, nappi) << QString::fromUtf8(tapa) << "31.6.2017" << vastaus << false;
            QTest::addRow("%s, tyhjä, %s", tapa, nappi) << QString::fromUtf8(tapa) << "" << vastaus << false;
            QTest::addRow("muualta %s, 31.6.2017, %s", tapa, nappi)
                << QString::fromUtf8(tapa) << "31.6.2017" << vastaus << true;
            QTest::addRow("muualta %s, tyhjä, %s", tapa, nappi) << QString::fromUtf8(tapa) << "" << vastaus << true;
        }
    }
}

void TestPalkkalomake::maksupaivastaLuovutaan()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kirjoitettu);
    QFETCH(bool, vastaus);
    QFETCH(bool, muualta);
    const Clock::FixedScope tanaan(QDateTime(QDate(2017, 4, 20), QTime(10, 0)));
    k->lisaaPalkka(1);
    k->viestit.vastaus = vastaus;
    QStringList nahdyt;
    QStringList ennen;
    QString jaanyt;
    bool merkitty = true;
    bool auki = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.TimerMpvmTimer();
        Viestivahti vahti;
        TPvmEdit *paiva = lomake.DBDateEdit_maksuPvm;
        QTest::mouseClick(lomake.Button1, Qt::LeftButton);
        QTRY_VERIFY(paiva->hasFocus());
        QTest::keyClick(paiva, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(paiva, Qt::Key_Delete);
        QTest::keyClicks(paiva, kirjoitettu);
        QWidget *laatikko = paiva;
        if (muualta) {
            QTest::mouseClick(lomake.Selite, Qt::LeftButton);
            QTRY_VERIFY(lomake.Selite->hasFocus());
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            QCoreApplication::processEvents();
            ennen = vahti.nahdyt;
            vahti.nahdyt.clear();
            laatikko = lomake.Selite;
        }
        aloitaKomento(lomake, tapa, laatikko, true);
        QCoreApplication::processEvents();
        nahdyt = vahti.nahdyt;
        jaanyt = paiva->text();
        merkitty = OnHylatty(paiva);
        auki = lomake.isVisible();
        if (auki)
            lomake.hide();
    }));
    QCOMPARE(nahdyt, QStringList());
    // Left for the note, the box told its refusal once as it was left.
    if (!muualta)
        QCOMPARE(ennen, QStringList());
    else if (kirjoitettu.isEmpty())
        QCOMPARE(ennen, QStringList {QStringLiteral("Palkkapäivä: Anna päivämäärä, esimerkiksi 15.1.2027.")});
    else
        QCOMPARE(ennen, QStringList {QStringLiteral("Palkkapäivä: '31.6.2017' ei ole kelvollinen päivämäärä")});
    QCOMPARE(jaanyt, QStringLiteral("5.4.2017"));
    QVERIFY(!merkitty);
    QCOMPARE(k->viestit.kysymykset.size(), 1);
    QCOMPARE(k->viestit.tallennuksenKysymyksia, 1);
    QCOMPARE(auki, !vastaus);
    QCOMPARE(k->viestit.virheet, QStringList());
    QCOMPARE(k->arvo(QStringLiteral("SELECT KuittausPvm FROM VN_PALKAT WHERE PalkkaNro = 1")).toDate(),
             QDate(2017, 4, 5));
}

void TestPalkkalomake::maksupaivaKomennolla()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kirjoitettu);
    QFETCH(QDate, tallennettu);
    const Clock::FixedScope tanaan(QDateTime(QDate(2017, 4, 20), QTime(10, 0)));
    k->lisaaPalkka(1);
    const bool hylataan = tallennettu != QDate(2017, 6, 15);
    QStringList nahdyt;
    bool jaiAuki = false;
    QString jaanyt;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        Viestivahti vahti;
        TPvmEdit *paiva = lomake.DBDateEdit_maksuPvm;
        kirjoitaMaksupaiva(lomake, kirjoitettu);
        QVERIFY(paiva->hasFocus());
        aloitaKomento(lomake, tapa, paiva, hylataan);
        if (QTest::currentTestFailed())
            return;
        if (!hylataan) {
            if (lomake.isVisible() && paiva->isEnabled())
                QCOMPARE(paiva->text(), QStringLiteral("15.6.2017"));
            return;
        }
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        nahdyt = vahti.nahdyt;
        jaiAuki = lomake.isVisible() && lomake.sivu() == 0;
        jaanyt = paiva->text();
        QVERIFY(OnHylatty(paiva));
        QTRY_VERIFY(paiva->hasFocus());
        // Mended, the form closes with the day.
        QTest::keyClick(paiva, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(paiva, QStringLiteral("1.6.2017"));
        QTest::keyClick(paiva, Qt::Key_Tab);
    }));
    QCOMPARE(k->viestit.virheet, QStringList());
    if (!hylataan) {
        QCOMPARE(k->arvo(QStringLiteral("SELECT KuittausPvm FROM VN_PALKAT WHERE PalkkaNro = 1")).toDate(),
                 tallennettu);
        return;
    }
    QCOMPARE(nahdyt, QStringList {QStringLiteral("Palkkapäivä: '31.6.2017' ei ole kelvollinen päivämäärä")});
    QVERIFY(jaiAuki);
    QCOMPARE(jaanyt, kirjoitettu);
    // The stopped command wrote nothing; the mended day is the pay's.
    QCOMPARE(k->arvo(QStringLiteral("SELECT KuittausPvm FROM VN_PALKAT WHERE PalkkaNro = 1")).toDate(),
             QDate(2017, 6, 1));
}

// A day refused as its box was left for the slip's note stops every command
// that stores the pay, wherever the focus went since: " Sulje ", the
// deductions' page (and " Sulje " after it), "Hyväksy", "Käteismaksu". So it
// does after a first command was stopped by it (the focus back in the day)
// and the note was clicked into again, though the note the next command
// takes was taken by the first and is untouched since. The refusal is told
// once more each time, saying how to give the day up, the form stays, the
// day stays marked in its box and the pay keeps its day; mended, the form
// closes with it.
void TestPalkkalomake::maksupaivaHylattyMuualta_data()
{
    QTest::addColumn<QString>("ensin");
    QTest::addColumn<QString>("tapa");
    for (const char *ensin : {"", "Sulje", "Laske ja Sulje"}) {
        for (const char *tapa : {"Sulje", "Laske ja Sulje", "Hyväksy", "Käteismaksu"}) {
            if (*ensin)
                QTest::addRow("%s, %s", ensin, tapa) << QString::fromUtf8(ensin) << QString::fromUtf8(tapa);
            else
                QTest::newRow(tapa) << QString() << QString::fromUtf8(tapa);
        }
    }
}

void TestPalkkalomake::maksupaivaHylattyMuualta()
{
    QFETCH(QString, ensin);
    QFETCH(QString, tapa);
    const Clock::FixedScope tanaan(QDateTime(QDate(2017, 4, 20), QTime(10, 0)));
    k->lisaaPalkka(1);
    const int kertoja = ensin.isEmpty() ? 2 : 3;
    QStringList nahdyt;
    QStringList ohjeet;
    bool jaiAuki = false;
    bool merkitty = false;
    QString jaanyt;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        Viestivahti vahti;
        TPvmEdit *paiva = lomake.DBDateEdit_maksuPvm;
        hylkaaMaksupaivaSelitteeseen(lomake, vahti);
        if (QTest::currentTestFailed())
            return;
        if (!ensin.isEmpty()) {
            aloitaKomento(lomake, ensin, lomake.Selite, true);
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE(vahti.nahdyt.size(), 2);
            QTRY_VERIFY(paiva->hasFocus());
            QTest::mouseClick(lomake.Selite, Qt::LeftButton);
            QTRY_VERIFY(lomake.Selite->hasFocus());
            QCoreApplication::processEvents();
        }
        aloitaKomento(lomake, tapa, lomake.Selite, true);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(vahti.nahdyt.size(), kertoja);
        QCoreApplication::processEvents();
        nahdyt = vahti.nahdyt;
        ohjeet = vahti.lisatiedot;
        jaiAuki = lomake.isVisible() && lomake.sivu() == 0;
        jaanyt = paiva->text();
        merkitty = OnHylatty(paiva);
        QTRY_VERIFY(paiva->hasFocus());
        // Mended, the form closes with the day.
        QTest::keyClicks(paiva, QStringLiteral("1.6.2017"));
        QTest::keyClick(paiva, Qt::Key_Tab);
    }));
    QCOMPARE(nahdyt, QStringList(kertoja, QStringLiteral("Palkkapäivä: '31.6.2017' ei ole kelvollinen päivämäärä")));
    // Each refusal says how to give the day up as well: the form has no
    // button that leaves it without storing, so only Esc is named.
    QCOMPARE(ohjeet, QStringList(kertoja, QStringLiteral("Korjaa kirjoittamasi, tai luovu siitä Esc-näppäimellä: siitä ei "
                                                         "silloin tallenneta mitään.")));
    QVERIFY(jaiAuki);
    QVERIFY(merkitty);
    QCOMPARE(jaanyt, QStringLiteral("31.6.2017"));
    QCOMPARE(k->arvo(QStringLiteral("SELECT KuittausPvm FROM VN_PALKAT WHERE PalkkaNro = 1")).toDate(),
             QDate(2017, 6, 1));
}

// A note typed for the slip is taken by whatever command comes next
// without Tab, as the pay day is.
void TestPalkkalomake::seliteKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    for (const char *tapa : {"Sulje", "Laske ja Sulje", "Hyväksy", "Käteismaksu", "Esc", "X"})
        QTest::addRow("%s", tapa) << QString::fromUtf8(tapa);
}

void TestPalkkalomake::seliteKomennolla()
{
    QFETCH(QString, tapa);
    const Clock::FixedScope tanaan(QDateTime(QDate(2017, 4, 20), QTime(10, 0)));
    k->lisaaPalkka(1);
    const QString kirjoitettu = QStringLiteral("Lomaraha maksettu, ks. erittely");
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QLineEdit *selite = lomake.Selite;
        QTest::mouseClick(selite, Qt::LeftButton);
        QTRY_VERIFY(selite->hasFocus());
        QTest::keyClicks(selite, kirjoitettu);
        aloitaKomento(lomake, tapa, selite, false);
    }));
    QCOMPARE(k->viestit.virheet, QStringList());
    QCOMPARE(k->arvo(QStringLiteral("SELECT Selite FROM VN_PALKAT WHERE PalkkaNro = 1")).toString(), kirjoitettu);
}

// A value typed into a pay row's cell, its editor still open, is taken by
// whatever command comes next: a tool button, the deductions' page (which
// calculates) or the window's X; the save the command makes stores it. A
// value the cell refuses stops the command: the form stays on its page, the
// editor keeps the text selected for correction and the refusal names the
// column; corrected, the same command stores the row.
void TestPalkkalomake::soluKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("hylkays");   // the start of the refusal; empty when taken
    QTest::addColumn<QString>("korjattu");   // typed over a refused text
    QTest::addColumn<QString>("tallennettu");
    // The row of the hourly wage (12.50) with 10 hours typed first.
    for (const char *tapa : {"Sulje", "Laske ja Sulje", "Hyväksy", "X"}) {
        QTest::addRow("%s, määrä", tapa) << QString::fromUtf8(tapa) << "PrMaara" << "120" << QString() << QString()
                                         << "1111 120.00 12.50 1500.00 Tuntipalkka";
        QTest::addRow("%s, oikaisu miinusmäärällä", tapa)
            << QString::fromUtf8(tapa) << "PrMaara" << "-8" << QString() << QString()
            << "1111 -8.00 12.50 -100.00 Tuntipalkka";
        QTest::addRow("%s, ahinta", tapa) << QString::fromUtf8(tapa) << "PrAhinta" << "11,5" << QString() << QString()
                                          << "1111 10.00 11.50 115.00 Tuntipalkka";
        QTest::addRow("%s, määrä hylätään", tapa)
            << QString::fromUtf8(tapa) << "PrMaara" << "71 72"
            << QStringLiteral("'71 72' ei ole kelvollinen arvo kenttään Määrä") << "5"
            << "1111 5.00 12.50 62.50 Tuntipalkka";
        QTest::addRow("%s, tuntematon palkkalaji hylätään", tapa)
            << QString::fromUtf8(tapa) << "PrPLNro" << "4444"
            << QStringLiteral("PLajiNro: Palkkalajia 4444 ei ole tämän palkkavuoden palkkalajeissa") << "1111"
            << "1111 10.00 12.50 125.00 Tuntipalkka";
    }
}

void TestPalkkalomake::soluKomennolla()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kentta);
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, hylkays);
    QFETCH(QString, korjattu);
    const Clock::FixedScope tanaan(QDateTime(QDate(2017, 4, 20), QTime(10, 0)));
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    const bool hylataan = !hylkays.isEmpty();
    QStringList varoitukset;
    bool jaiAuki = false;
    bool solussa = false;
    QString jaanyt;
    QString valittu;
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        TKQDBGrid &tulot = *lomake.DBGridEH_T;
        const int r = rivi(lomake, 1111);
        QVERIFY(r >= 0);
        kirjoita(tulot, r, QStringLiteral("PrMaara"), QStringLiteral("10"));
        napsauta(tulot, r, kentta);
        if (QApplication::focusWidget() == &tulot)
            QTest::keyClick(&tulot, Qt::Key_F2);
        nappaile(kirjoitettu);
        auto *editori = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editori && tulot.openEditor() == editori);
        QCOMPARE(editori->text(), kirjoitettu);
        aloitaKomento(lomake, tapa, editori, hylataan);
        if (QTest::currentTestFailed() || !hylataan)
            return;
        QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
        varoitukset = k->viestit.varoitukset;
        jaiAuki = lomake.isVisible() && lomake.sivu() == 0;
        // The same editor, or one opened again on the cell as the rows were read again.
        auto *auki = qobject_cast<QLineEdit *>(tulot.openEditor());
        QVERIFY(auki);
        QTRY_VERIFY(auki->hasFocus());
        solussa = tulot.currentIndex() == tulot.model()->index(r, sarake(tulot, kentta));
        jaanyt = auki->text();
        valittu = auki->selectedText();
        // Corrected over the selected text, the same command goes on.
        QTest::keyClicks(auki, korjattu);
        aloitaKomento(lomake, tapa, auki, false);
    }));
    QCOMPARE(k->viestit.virheet, QStringList());
    if (hylataan) {
        QCOMPARE(varoitukset.size(), 1);
        QVERIFY2(varoitukset.first().startsWith(hylkays), qPrintable(varoitukset.first()));
        QVERIFY(jaiAuki);
        QVERIFY(solussa);
        QCOMPARE(jaanyt, kirjoitettu);
        QCOMPARE(valittu, kirjoitettu);
    }
    QTEST(tallennetut(1).value(0), "tallennettu");
    if (tapa == QStringLiteral("Hyväksy"))
        QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 1);
}

void TestPalkkalomake::eiTyelHuomautus_data()
{
    QTest::addColumn<QVariant>("raja");   // the pay year's TyEL earnings limit; invalid: the base data's 57.10
    QTest::addColumn<double>("brutto");
    QTest::addColumn<bool>("huomautus");
    QTest::newRow("2017 at the limit") << QVariant() << 57.10 << true;
    QTest::newRow("2017 below") << QVariant() << 57.09 << false;
    QTest::newRow("2017 above") << QVariant() << 57.11 << true;
    QTest::newRow("2017 above 46.08") << QVariant() << 46.09 << false;
    QTest::newRow("2026's limit, at it") << QVariant(71.72) << 71.72 << true;
    QTest::newRow("2026's limit, below") << QVariant(71.72) << 71.71 << false;
    QTest::newRow("2026's limit, above") << QVariant(71.72) << 71.73 << true;
}

// The notice compares the month's TyEL earnings, here the one pay's, with the
// limit of the pay year's calculation data.
void TestPalkkalomake::eiTyelHuomautus()
{
    QFETCH(QVariant, raja);
    QFETCH(double, brutto);
    QCOMPARE(k->arvo(QStringLiteral("SELECT TyELAlaraja FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017")).toDouble(),
             57.10);
    if (raja.isValid())
        k->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TyELAlaraja = ? WHERE PalkkaVuosi = 2017"), {raja});
    k->dm().Tb_LASKENTATIEDOT->refresh();
    k->lisaaPalkka(1);
    k->sql(QStringLiteral("UPDATE VN_PALKAT SET EiTyel = 1"));
    k->dm().Tb_VN_PALKAT->refresh();
    k->lisaaRivi(1, 1, 1110, 1, brutto, brutto);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Brutto")).asFloat(), brutto);
        QTEST(lomake.LabelEiTyel->isVisibleTo(&lomake), "huomautus");
    }));
}

void TestPalkkalomake::kuukaudenPalkatPeritaan_data()
{
    QTest::addColumn<QString>("tunnit1");   // hours of the month's first pay; empty: none
    QTest::addColumn<QString>("tunnit2");
    QTest::addColumn<QString>("ahinta");
    QTest::addColumn<bool>("eiTyel2");      // "Ei TYEL:ä" ticked on the second pay
    QTest::addColumn<QList<double>>("ensimmainen");   // TELTt, TELTa, EPAElakePalkka
    QTest::addColumn<QList<double>>("toinen");
    QTest::addColumn<bool>("huomautus");    // the notice on the second pay
    using L = QList<double>;
    // 80 h x 14.50 = 1 160.00: x 7.30 % = 84.68, x 17.10 % = 198.36;
    // 3 h x 14.50 = 43.50: 3.1755 -> 3.18 and 7.4385 -> 7.44.
    QTest::newRow("1 160,00 then 43,50") << QStringLiteral("80") << QStringLiteral("3") << QStringLiteral("14,50")
                                         << false << L {84.68, 198.36, 1160.0} << L {3.18, 7.44, 43.5} << false;
    // 39.00 x 7.30 % = 2.847 -> 2.85, x 17.10 % = 6.669 -> 6.67.
    QTest::newRow("39,00 twice") << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("39,00") << false
                                 << L {2.85, 6.67, 39.0} << L {2.85, 6.67, 39.0} << false;
    // 55.00 x 7.30 % = 4.015 -> 4.02, x 17.10 % = 9.405 -> 9.41.
    QTest::newRow("55,00 alone") << QString() << QStringLiteral("1") << QStringLiteral("55,00") << false << L()
                                 << L {4.02, 9.41, 55.0} << false;
    QTest::newRow("55,00 alone, marked") << QString() << QStringLiteral("1") << QStringLiteral("55,00") << true << L()
                                         << L {0.0, 0.0, 0.0} << false;
    // Marked, the second pay is below the limit alone but not the month.
    QTest::newRow("43,50 marked after 1 160,00") << QStringLiteral("80") << QStringLiteral("3") << QStringLiteral("14,50")
                                                 << true << L {84.68, 198.36, 1160.0} << L {0.0, 0.0, 0.0} << true;
    QTest::newRow("39,00 marked after 39,00") << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("39,00")
                                              << true << L {2.85, 6.67, 39.0} << L {0.0, 0.0, 0.0} << true;
}

// The pays of one month (paid 5.4.2017, with the TyEL rates and limit of
// 2026: 7.30 %, 17.10 %, 71.72 a month) typed into the grid as new pays, one
// after the other: every pay not marked "Ei TYEL:ä" is charged TyEL on its
// whole pension base, whatever its size, and a marked one is told when the
// month's earnings reach the limit.
void TestPalkkalomake::kuukaudenPalkatPeritaan()
{
    QFETCH(QString, tunnit1);
    QFETCH(QString, tunnit2);
    QFETCH(QString, ahinta);
    QFETCH(bool, eiTyel2);
    k->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TekijaElaVakPros = 7.30, TantajaTEL = 17.10, "
                          "TyELAlaraja = 71.72 WHERE PalkkaVuosi = 2017"));
    k->dm().Tb_LASKENTATIEDOT->refresh();
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    using namespace palkkaruudukko;
    const auto palkka = [&](int nro, const QString &tunnit, bool eiTyel, bool *huomautus) {
        k->lisaaPalkka(nro);
        QVERIFY(k->uusi(nro, 1, [&](TPalkkaKForm &lomake) {
            if (eiTyel) {
                napsautaMerkkia(lomake.DBCheckBoxEiTyel);
                QVERIFY(lomake.DBCheckBoxEiTyel->isChecked());
            }
            const int r = rivi(lomake, 1111);
            QVERIFY(r >= 0);
            kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrMaara"), tunnit);
            QVERIFY(!QTest::currentTestFailed());
            kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrAhinta"), ahinta);
            QVERIFY(!QTest::currentTestFailed());
            napsautaPois(lomake);
            if (huomautus)
                *huomautus = lomake.LabelEiTyel->isVisibleTo(&lomake);
            painaTyokalua(lomake, lomake.Ac_close);
        }));
    };
    const auto tallennettu = [&](int nro) {
        QList<double> luvut;
        for (const char *kentta : {"TELTt", "TELTa", "EPAElakePalkka"})
            luvut << k->arvo(QStringLiteral("SELECT %1 FROM VN_PALKAT WHERE PalkkaNro = ?").arg(QLatin1String(kentta)),
                             {nro})
                         .toDouble();
        return luvut;
    };
    if (!tunnit1.isEmpty()) {
        palkka(1, tunnit1, false, nullptr);
        if (QTest::currentTestFailed())
            return;
    }
    bool huomautus = false;
    palkka(2, tunnit2, eiTyel2, &huomautus);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    if (!tunnit1.isEmpty())
        QTEST(tallennettu(1), "ensimmainen");
    QTEST(tallennettu(2), "toinen");
    QCOMPARE(k->arvo(QStringLiteral("SELECT EiTyel FROM VN_PALKAT WHERE PalkkaNro = 2")).toInt(), eiTyel2 ? 1 : 0);
    QTEST(huomautus, "huomautus");
}

void TestPalkkalomake::tuntematonSyntymaaikaHuomautetaan()
{
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL"));
    k->lisaaPalkka(1);
    k->lisaaRivi(1, 1, 1110, 1, 1000, 1000);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) { lomake.hide(); }));
    QVERIFY(!k->viestit.varoitukset.isEmpty());
    QVERIFY(k->viestit.varoitukset.first().contains(QStringLiteral("syntymäaikaa")));
}

void TestPalkkalomake::syntymaaikaHuomautusKerranLaskentaaKohden_data()
{
    QTest::addColumn<bool>("uusi");
    QTest::newRow("new pay") << true;
    QTest::newRow("stored pay") << false;
}

// Opening calculates once and closing once more; each calculation warns once.
void TestPalkkalomake::syntymaaikaHuomautusKerranLaskentaaKohden()
{
    QFETCH(bool, uusi);
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL"));
    k->lisaaPalkka(1);
    if (uusi)
        k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    else
        k->lisaaRivi(1, 1, 1110, 1, 1000, 1000);
    const auto huomautuksia = [&] {
        return k->viestit.varoitukset.filter(QStringLiteral("syntymäaikaa ei saada hetusta")).size();
    };
    int avattaessa = -1;
    const auto toimi = [&](TPalkkaKForm &) { avattaessa = huomautuksia(); };
    QVERIFY(uusi ? k->uusi(1, 1, toimi) : k->muokkaa(1, toimi));
    QCOMPARE(avattaessa, 1);
    QCOMPARE(huomautuksia(), 2);
}

void TestPalkkalomake::ruudukonSarakkeetNakyvat_data()
{
    QTest::addColumn<int>("sivu");
    QTest::newRow("income") << 0;
    QTest::newRow("deductions") << 1;
}

// Every column is on view with its title at the size the form opens with;
// on a screen narrower than the columns (the test platform's is 800 pixels)
// the form opens as wide as the screen allows and each column is brought
// whole into view by scrolling the rows sideways.
void TestPalkkalomake::ruudukonSarakkeetNakyvat()
{
    QFETCH(int, sivu);
    const QStringList kentat {"PrPLNro", "Palkkalajinimi", "PrMaara", "PrYksikko",
                              "PrAhinta", "PrKerroin", "PrYhteensa", "PrSelite"};
    const QStringList otsikot {"PLajiNro", "Palkkalajinimi", "Määrä", "Yksikkö",
                               "Ahinta", "Kerroin %", "Yhteensä", "Selite"};
    k->lisaaPalkka(1);
    k->lisaaRivi(1, 1, 1110, 1, 1000, 1000);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.VaihdaLehti(sivu);
        TKQDBGrid *ruudukko = sivu == 0 ? lomake.DBGridEH_T : lomake.DBGridEH_V;
        QVERIFY(QTest::qWaitForWindowExposed(&lomake));
        QVERIFY(ruudukko->isVisible());
        QCOMPARE(ruudukko->columnCount(), kentat.size());
        QHeaderView *otsake = ruudukko->horizontalHeader();
        QVERIFY(otsake->isVisible());
        const QRect naytto = lomake.screen()->availableGeometry();
        const bool vierittyy = ruudukko->horizontalScrollBar()->maximum() > 0;
        if (vierittyy)
            QVERIFY2(lomake.width() >= naytto.width() - 10 && lomake.width() <= naytto.width(),
                     qPrintable(QString::number(lomake.width())));
        for (int i = 0; i < kentat.size(); ++i) {
            if (vierittyy)
                ruudukko->scrollTo(ruudukko->model()->index(0, i));
            QCOMPARE(ruudukko->fieldOf(i)->name().toLower(), kentat.at(i).toLower());
            QCOMPARE(ruudukko->model()->headerData(i, Qt::Horizontal).toString(), otsikot.at(i));
            QVERIFY2(!otsake->isSectionHidden(i), qPrintable(kentat.at(i)));
            QVERIFY2(otsake->sectionSize(i) > 0, qPrintable(kentat.at(i)));
            const int alku = otsake->sectionViewportPosition(i);
            QVERIFY2(alku >= 0 && alku + otsake->sectionSize(i) <= ruudukko->viewport()->width(),
                     qPrintable(kentat.at(i)));
        }
    }));
}

void TestPalkkalomake::riviLisataanValitsimella()
{
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        int tyyppi = -1;
        bool otsikot = true;
        lomake.naytaPalkkalajinValinta = [&](TFormPalkkalajinValinta &valinta) {
            tyyppi = valinta.Tyyppi;
            otsikot = valinta.NaytaOtsikot;
            valinta.PLNro = 1111;
        };
        lomake.Ac_InsRow->trigger();
        QCOMPARE(tyyppi, 3);
        QVERIFY(!otsikot);
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrPLNro")).asInteger(), 1111);
        QCOMPARE(tulot.fieldByName(QStringLiteral("Palkkalajinimi")).asString(), QStringLiteral("Tuntipalkka"));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrAhinta")).asFloat(), 12.5);
        lomake.hide();
    }));
}

// The picker opens with the keyboard in its list: the number typed at once
// finds the pay type and Enter puts it on the new row, which is stored.
void TestPalkkalomake::valitsinAukeaaNappaimistoListassa()
{
    k->palkkalajille(1111, QStringLiteral("PLSuosikki"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QString kohdistus;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        valitsimelle([&kohdistus](TFormPalkkalajinValinta &valinta) {
            if (!odotaAktiivinen(valinta))
                return;
            QWidget *kohde = QApplication::focusWidget();
            kohdistus = kohde ? kohde->objectName() : QString();
            QTest::keyClicks(kohde, QStringLiteral("1111"));
            QTest::keyClick(kohde, Qt::Key_Return);
        });
        painaTyokalua(lomake, lomake.Ac_InsRow);
        QCOMPARE(kohdistus, QStringLiteral("PLGrid"));
        QVERIFY(rivi(lomake, 1111) >= 0);
        kirjoita(*lomake.DBGridEH_T, rivi(lomake, 1111), QStringLiteral("PrMaara"), QStringLiteral("2"));
        napsautaPois(lomake);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(tallennetut(1), QStringList {QStringLiteral("1111 2.00 12.50 25.00 Tuntipalkka")});
}

// "Peruuta" in the picker of "Lisää rivi" leaves no row: neither on the
// page nor stored when the pay is saved with the row typed before it.
// "Lisää rivi" on either page, a number typed that the picker's list does
// not show and Enter: the picker says so and stays open; no row is added,
// neither the one the cursor was on nor any other.
void TestPalkkalomake::valitsinEiOtaKirjoitettuaPiilotettua_data()
{
    QTest::addColumn<int>("sivu");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::newRow("tulot, vähennyksen numero") << 0 << "5600";
    QTest::newRow("tulot, tuntematon numero") << 0 << "6300";
    QTest::newRow("vähennykset, tulon numero") << 1 << "1110";
    QTest::newRow("vähennykset, tuntematon numero") << 1 << "6300";
}

void TestPalkkalomake::valitsinEiOtaKirjoitettuaPiilotettua()
{
    QFETCH(int, sivu);
    QFETCH(QString, kirjoitettu);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QStringList viestit;
    bool aukiEnterinJalkeen = false;
    int valittu = -1;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1111, 2, 12.5);
        napsautaPois(lomake);
        sivulle(lomake, sivu);
        MemDataset &rivit = lomake.DS_Muokkaus();
        const QStringList ennen = PalkkalomakeKehys::muistirivit(rivit);
        valitsimelle([&](TFormPalkkalajinValinta &valinta) {
            if (!odotaAktiivinen(valinta))
                return;
            Viestivahti vahti;
            QTest::keyClicks(valinta.PLGrid, kirjoitettu);
            QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            viestit = vahti.nahdyt;
            aukiEnterinJalkeen = valinta.isVisible();
            valittu = valinta.PLNro;
            for (QPushButton *nappi : valinta.findChildren<QPushButton *>()) {
                if (nappi->text() == QStringLiteral("Peruuta"))
                    QTest::mouseClick(nappi, Qt::LeftButton);
            }
        });
        painaTyokalua(lomake, lomake.Ac_InsRow);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(PalkkalomakeKehys::muistirivit(rivit), ennen);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QVERIFY(aukiEnterinJalkeen);
    QCOMPARE(valittu, 0);
    QCOMPARE(viestit.size(), 1);
    QVERIFY2(viestit.first().contains(kirjoitettu), qPrintable(viestit.first()));
    QCOMPARE(tallennetut(1), QStringList {QStringLiteral("1111 2.00 12.50 25.00 Tuntipalkka")});
}

void TestPalkkalomake::valitsinHakeeRajauksenNapsautuksenJalkeen_data()
{
    QTest::addColumn<int>("sivu");
    QTest::addColumn<QString>("rajaus");
    QTest::addColumn<int>("plNro");
    QTest::addColumn<QString>("tallennettu");
    QTest::addColumn<QString>("viesti");
    // 1420 and 8410 are no favourites; 8410 deducts.
    QTest::newRow("tulot, Kaikki") << 0 << "Kaikki" << 1420 << "1420 50.0" << "";
    QTest::newRow("tulot, Kaikki tyypit") << 0 << "Kaikki tyypit" << 1111 << "1111 50.0" << "";
    QTest::newRow("vähennykset, Kaikki") << 1 << "Kaikki" << 8410 << "8410 -50.0" << "";
    QTest::newRow("vähennykset, Väh./Lisäykset") << 1 << "Väh./Lisäykset" << 5600 << "5600 50.0" << "";
    QTest::newRow("tulot, Suosikit, muu kirjoitettu")
        << 0 << "Suosikit" << 1420 << ""
        << "Palkkalaji 1420 Lomakorvaus ei ole tässä listassa. Vaihda listan rajausta tai korjaa haku askelpalauttimella.";
}

// "Lisää rivi", a click on a choice of the picker, and the number typed at
// once where the click left the keyboard: the list's search takes the keys,
// Enter puts the typed pay type on the row and 1 x 50 typed there stores it
// with its pay type's sign. A number the choice leaves out is refused as it
// is in the list; Enter takes no other row in its place.
void TestPalkkalomake::valitsinHakeeRajauksenNapsautuksenJalkeen()
{
    QFETCH(int, sivu);
    QFETCH(QString, rajaus);
    QFETCH(int, plNro);
    QFETCH(QString, tallennettu);
    QFETCH(QString, viesti);
    for (const int laji : {1420, 8410})
        k->palkkalajille(laji, QStringLiteral("PLSuosikki"), 0);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QStringList nahdyt;
    int valittu = -1;
    QWidget *kohdistus = nullptr;
    QAbstractButton *napsautettu = nullptr;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        if (lomake.sivu() != sivu)
            sivulle(lomake, sivu);
        valitsimelle([&](TFormPalkkalajinValinta &valinta) {
            if (!odotaAktiivinen(valinta))
                return;
            const auto peruuta = qScopeGuard([&valinta] { peruutaValinta(valinta); });
            const QMap<QString, QRadioButton *> napit = {{QStringLiteral("Suosikit"), valinta.rbSuosikit},
                                                         {QStringLiteral("Kaikki"), valinta.rbKaikki},
                                                         {QStringLiteral("Väh./Lisäykset"), valinta.rbVahennykset},
                                                         {QStringLiteral("Kaikki tyypit"), valinta.rbKaikkiTyypit}};
            napsautettu = napit.value(rajaus);
            QVERIFY(napsautettu);
            napsautaMerkkia(napsautettu);
            QVERIFY(napsautettu->isChecked());
            kohdistus = QApplication::focusWidget();
            Viestivahti vahti;
            nappaile(QString::number(plNro));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(vahti.nahdyt.size(), viesti.isEmpty() ? 0 : 1);
            nahdyt = vahti.nahdyt;
            valittu = valinta.PLNro;
        });
        painaTyokalua(lomake, lomake.Ac_InsRow);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (!tallennettu.isEmpty()) {
            const int r = rivi(lomake, plNro);
            QVERIFY(r >= 0);
            TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
            kirjoita(ruudukko, r, QStringLiteral("PrMaara"), QStringLiteral("1"));
            kirjoita(ruudukko, r, QStringLiteral("PrAhinta"), QStringLiteral("50"));
            napsautaPois(lomake);
        }
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    // The click left the keyboard on the choice, not in the list.
    QCOMPARE(kohdistus, static_cast<QWidget *>(napsautettu));
    QCOMPARE(nahdyt, viesti.isEmpty() ? QStringList() : QStringList {viesti});
    QCOMPARE(valittu, tallennettu.isEmpty() ? 0 : plNro);
    // The rows typed; the calculated ones left out.
    QCOMPARE(summat(1, QStringLiteral("PrPLNro NOT BETWEEN 8100 AND 8399")), tallennettu);
}

void TestPalkkalomake::laskettuKoodiTorjutaanJokaTiella_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<int>("sivu");
    QTest::addColumn<int>("rivilta");
    QTest::addColumn<int>("koodiksi");
    // A typed row turned into withholding, a pension contribution,
    // unemployment insurance or the counter row of income pay type 1410,
    // on either page, and a calculated row turned into a typed one: each
    // typed into the code cell, picked in the picker a double click on the
    // cell opens, and picked in the picker "+" on the cell opens.
    struct Muutos {
        int sivu, rivilta, koodiksi;
    };
    const Muutos muutokset[] = {{1, 5600, 8210}, {1, 5600, 5100}, {1, 8210, 5600}, {1, 8110, 5600},
                                {1, 5600, 8300}, {0, 1110, 8210}, {0, 1410, 8110}};
    for (const char *tapa : {"kirjoitettu", "kaksoisnapsautus", "plus"}) {
        for (const Muutos &m : muutokset)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 -> %3").arg(QLatin1String(tapa)).arg(m.rivilta).arg(m.koodiksi)))
                << QString::fromLatin1(tapa) << m.sivu << m.rivilta << m.koodiksi;
    }
}

// However a pay type reaches a row, a row the calculation or the counter
// rows make is neither added by hand nor turned into another: the same
// message says so, the picker stays open for another choice, and after
// "Laske" the pay keeps one calculated row of each and the typed rows as
// they were, as stored.
void TestPalkkalomake::laskettuKoodiTorjutaanJokaTiella()
{
    QFETCH(QString, tapa);
    QFETCH(int, sivu);
    QFETCH(int, rivilta);
    QFETCH(int, koodiksi);
    // The benefit 1410 with its deducting counter pay type 5100.
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->palkkalajille(5100, QStringLiteral("PLPlusMiinus"), -1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    const int laskettava = LaskennanRivi(rivilta) ? rivilta : koodiksi;
    const QString viesti =
        QStringLiteral("Palkkalajin %1 rivin tekee ohjelma, kun palkka lasketaan, joten sitä ei voi kirjoittaa "
                       "riville eikä sen riviä vaihtaa toiseksi palkkalajiksi. Valitse riville toinen palkkalaji.")
            .arg(laskettava);
    QStringList nahdyt;
    bool aukiTorjunnanJalkeen = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 100, 15);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1410, 2, 30);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 1, 5600, 100, 0.43);
        sivulle(lomake, sivu);
        MemDataset &rivit = lomake.DS_Muokkaus();
        const QStringList ennen = PalkkalomakeKehys::muistirivit(rivit);
        k->viestit.varoitukset.clear();
        TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
        const int r = rivi(lomake, rivilta);
        QVERIFY(r >= 0);
        if (tapa == QLatin1String("kirjoitettu")) {
            kirjoita(ruudukko, r, QStringLiteral("PrPLNro"), QString::number(koodiksi));
            napsautaPois(lomake);
            QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
            nahdyt = k->viestit.varoitukset;
        } else {
            valitsimelle([&](TFormPalkkalajinValinta &valinta) {
                if (!odotaAktiivinen(valinta))
                    return;
                const auto peruuta = qScopeGuard([&valinta] { peruutaValinta(valinta); });
                // Every kind listed; a click on the list, the number typed into it.
                napsautaMerkkia(valinta.rbKaikkiTyypit);
                QTest::mouseClick(valinta.PLGrid->viewport(), Qt::LeftButton, {},
                                  valinta.PLGrid->visualRect(valinta.PLGrid->model()->index(0, 1)).center());
                Viestivahti vahti;
                nappaile(QString::number(koodiksi));
                QCOMPARE(valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), koodiksi);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTRY_COMPARE(vahti.nahdyt.size(), 1);
                nahdyt = vahti.nahdyt;
                aukiTorjunnanJalkeen = valinta.isVisible();
            });
            if (tapa == QLatin1String("kaksoisnapsautus")) {
                kaksoisnapsauta(ruudukko, r, QStringLiteral("PrPLNro"));
            } else {
                napsauta(ruudukko, r, QStringLiteral("PrPLNro"));
                QTest::keyClick(&ruudukko, '+');
            }
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(aukiTorjunnanJalkeen);
            QVERIFY(k->viestit.varoitukset.isEmpty());
        }
        napsautaPois(lomake);
        lomake.Ac_LaskeExecute();
        QCOMPARE(PalkkalomakeKehys::muistirivit(rivit), ennen);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(nahdyt, QStringList {viesti});
    QCOMPARE(summat(1, QStringLiteral("1")),
             QStringLiteral("1110 1500.0, 1410 60.0, 5100 -60.0, 5600 43.0, 8110 -312.0, 8210 -95.94, 8300 -24.96"));
}

void TestPalkkalomake::vastapalkkalajiaEiRivilleJokaTiella_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::newRow("kirjoitettu") << "kirjoitettu";
    QTest::newRow("kaksoisnapsautus") << "kaksoisnapsautus";
}

// A counter pay type of the year comes onto a pay only with its main pay
// type, typed or picked alike, even while the pay has no row of the main
// pay type: the picker's message says so, and the row keeps its own.
void TestPalkkalomake::vastapalkkalajiaEiRivilleJokaTiella()
{
    QFETCH(QString, tapa);
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QStringList nahdyt;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1110, 100, 15);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 1, 5600, 100, 0.43);
        k->viestit.varoitukset.clear();
        const int r = rivi(lomake, 5600);
        QVERIFY(r >= 0);
        if (tapa == QLatin1String("kirjoitettu")) {
            kirjoita(*lomake.DBGridEH_V, r, QStringLiteral("PrPLNro"), QStringLiteral("5100"));
            napsautaPois(lomake);
            QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
            nahdyt = k->viestit.varoitukset;
        } else {
            valitsimelle([&](TFormPalkkalajinValinta &valinta) {
                if (!odotaAktiivinen(valinta))
                    return;
                const auto peruuta = qScopeGuard([&valinta] { peruutaValinta(valinta); });
                Viestivahti vahti;
                nappaile(QStringLiteral("5100"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTRY_COMPARE(vahti.nahdyt.size(), 1);
                nahdyt = vahti.nahdyt;
                QVERIFY(valinta.isVisible());
            });
            kaksoisnapsauta(*lomake.DBGridEH_V, r, QStringLiteral("PrPLNro"));
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        napsautaPois(lomake);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(nahdyt, QStringList {QStringLiteral("Et voi lisätä vastapalkkalajia suoraan riville. \nSe tulee "
                                                 "automaattisesti riville kun lisäät kyseisen palkkalajin pääpalkkalajin.")});
    QCOMPARE(summat(1, QStringLiteral("PrPLNro < 8000")), QStringLiteral("1110 1500.0, 5600 43.0"));
}

void TestPalkkalomake::valitsimenPeruutusEiJataRivia()
{
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1111, 2, 12.5);
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        const QStringList ennen = PalkkalomakeKehys::muistirivit(tulot);
        valitsimelle([](TFormPalkkalajinValinta &valinta) {
            if (!odotaAktiivinen(valinta))
                return;
            for (QPushButton *nappi : valinta.findChildren<QPushButton *>()) {
                if (nappi->text() == QStringLiteral("Peruuta"))
                    QTest::mouseClick(nappi, Qt::LeftButton);
            }
        });
        painaTyokalua(lomake, lomake.Ac_InsRow);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(PalkkalomakeKehys::muistirivit(tulot), ennen);
        QCOMPARE(rivi(lomake, 0), -1);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(tallennetut(1), QStringList {QStringLiteral("1111 2.00 12.50 25.00 Tuntipalkka")});
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND "
                                    "(PrPLNro IS NULL OR PrPLNro = 0)"))
                 .toInt(),
             0);
}

void TestPalkkalomake::rivinSeliteKirjoitetustaPalkkalajista_data()
{
    QTest::addColumn<QString>("omaSelite");
    QTest::addColumn<QString>("selite");
    QTest::newRow("pay type's name") << QString() << QStringLiteral("Tuntipalkka");
    QTest::newRow("own text kept") << QStringLiteral("Navetta") << QStringLiteral("Navetta");
}

// A pay type typed by its number into the row grid names the row, as one
// chosen from the list does; the slip prints that text.
void TestPalkkalomake::rivinSeliteKirjoitetustaPalkkalajista()
{
    QFETCH(QString, omaSelite);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // A row picked from the list, its pay type then typed over.
        lisaaRivi(lomake, 1110);
        const int r = rivi(lomake, 1110);
        QVERIFY(r >= 0);
        TKQDBGrid &tulot = *lomake.DBGridEH_T;
        if (!omaSelite.isEmpty())
            kirjoita(tulot, r, QStringLiteral("PrSelite"), omaSelite);
        kirjoita(tulot, r, QStringLiteral("PrPLNro"), QStringLiteral("1111"));
        napsautaPois(lomake);
        QCOMPARE(rivi(lomake, 1111), r);
        QCOMPARE(tulot.model()->index(r, sarake(tulot, QStringLiteral("Palkkalajinimi"))).data().toString(),
                 QStringLiteral("Tuntipalkka"));
        kirjoita(tulot, r, QStringLiteral("PrMaara"), QStringLiteral("160"));
        napsautaPois(lomake);
        QVERIFY(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot).contains(QStringLiteral("1111 2000.00")));
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QTEST(k->arvo(QStringLiteral("SELECT PrSelite FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPLNro = 1111"))
              .toString(),
          "selite");
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
}

void TestPalkkalomake::elakemaksuNakyyLaskennanJalkeen_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<QString>("elakemaksu");
    QTest::newRow("born 1980") << QStringLiteral("150680-123K") << QStringLiteral("147,60");
    QTest::newRow("no identity code") << QString() << QStringLiteral("0,00");
}

// A new employee's first pay, 160 hours at 15 euros typed into the grid: the
// header shows the gross pay and the pension contribution that the
// calculation gave, both as money.
void TestPalkkalomake::elakemaksuNakyyLaskennanJalkeen()
{
    QFETCH(QString, hetu);
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET TuntiPalkka = 15, Hetu = ?"), {hetu.isEmpty() ? QVariant() : hetu});
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        const int r = rivi(lomake, 1111);
        QVERIFY(r >= 0);
        kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrMaara"), QStringLiteral("160"));
        napsautaPois(lomake);
        const Dataset &pk = lomake.DS_PK();
        QCOMPARE(pk.fieldByName(QStringLiteral("Brutto")).asFloat(), 2400.0);
        QCOMPARE(lomake.findChild<QLabel *>(QStringLiteral("Brutto"))->text(), QStringLiteral("2\u00A0400,00"));
        QTEST(lomake.LabelElakeTt->text(), "elakemaksu");
        lomake.hide();
    }));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
}

// The same name when the pay type is chosen from the list, and a changed pay
// type renames a row that carried the former one's name.
void TestPalkkalomake::rivinSeliteValitustaPalkkalajista()
{
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        using namespace palkkaruudukko;
        lisaaRivi(lomake, 1111);
        const int r = rivi(lomake, 1111);
        QVERIFY(r >= 0);
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrSelite")).asString(), QStringLiteral("Tuntipalkka"));
        kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrPLNro"), QStringLiteral("1120"));
        napsautaPois(lomake);
        QCOMPARE(rivi(lomake, 1120), r);
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrSelite")).asString(),
                 tulot.fieldByName(QStringLiteral("Palkkalajinimi")).asString());
        QVERIFY(tulot.fieldByName(QStringLiteral("PrSelite")).asString() != QStringLiteral("Tuntipalkka"));
        lomake.hide();
    }));
}

void TestPalkkalomake::tallennetunRivinHintaPalkkalajista_data()
{
    QTest::addColumn<int>("sivu");
    QTest::addColumn<int>("rivilta");    // the stored row's pay type
    QTest::addColumn<double>("hinta");   // and price
    QTest::addColumn<int>("koodiksi");
    QTest::addColumn<double>("maara");   // typed after the change
    QTest::addColumn<QString>("tallennettu");
    // List prices: 1120 20,00, 8410 10,00 (deducting), 5600 0,43; Maija's
    // hourly wage 12,50.
    // The hourly wage the row of 1111 got becomes 1120's price: 3 x 20,00.
    QTest::newRow("tuntipalkalla") << 0 << 1111 << 12.5 << 1120 << 3.0 << QStringLiteral("1120 3.00 20.00 60.00 rivi");
    // A price typed on it stays: 3 x 14,00.
    QTest::newRow("kirjoitetulla hinnalla") << 0 << 1111 << 14.0 << 1120 << 3.0
                                            << QStringLiteral("1120 3.00 14.00 42.00 rivi");
    // The deducting union fee stored with its price turned, -10,00, becomes
    // the kilometre allowance's 0,43: 100 x 0,43.
    QTest::newRow("vähennys hinnastaan") << 1 << 8410 << -10.0 << 5600 << 100.0
                                         << QStringLiteral("5600 100.00 0.43 43.00 rivi");
}

// A stored row opened again and given another pay type, its quantity then
// typed: the price it had from its pay type follows the new one, a price
// the person typed stays, as on a row typed in the same sitting.
void TestPalkkalomake::tallennetunRivinHintaPalkkalajista()
{
    QFETCH(int, sivu);
    QFETCH(int, rivilta);
    QFETCH(double, hinta);
    QFETCH(int, koodiksi);
    QFETCH(double, maara);
    k->palkkalajille(1120, QStringLiteral("PLAhinta"), 20.0);
    k->palkkalajille(8410, QStringLiteral("PLAhinta"), 10.0);
    k->palkkalajille(5600, QStringLiteral("PLAhinta"), 0.43);
    k->lisaaPalkka(1);
    k->lisaaRivi(1, sivu == 0 ? 1 : 2001, rivilta, 2, hinta, 2 * hinta);
    using namespace palkkaruudukko;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        if (lomake.sivu() != sivu)
            sivulle(lomake, sivu);
        TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
        const int r = rivi(lomake, rivilta);
        QVERIFY(r >= 0);
        kirjoita(ruudukko, r, QStringLiteral("PrPLNro"), QString::number(koodiksi));
        napsautaPois(lomake);
        QCOMPARE(rivi(lomake, koodiksi), r);
        kirjoita(ruudukko, r, QStringLiteral("PrMaara"), luku(maara));
        napsautaPois(lomake);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QTEST(tallennetut(1).join(u'|'), "tallennettu");
}

namespace {
// The slip printout: records each call with the pay's rows stored at that moment.
class TallentavaTulostus : public PalkkalaskelmanTulostus {
public:
    explicit TallentavaTulostus(PalkkalomakeKehys &k) : m_k(k) {}
    bool TulostaPalkkalaskelma(int palkkaNro, bool kuittaus) override
    {
        kutsut << QStringLiteral("%1 %2").arg(palkkaNro).arg(kuittaus);
        rivit = m_k.rivit(palkkaNro);
        return tulostuu;
    }
    bool TulostaValitutPalkkalaskelmat(QList<int> &) override { return false; }
    QStringList kutsut;
    QStringList rivit;
    bool tulostuu = true;

private:
    PalkkalomakeKehys &m_k;
};
} // namespace

void TestPalkkalomake::palkkalaskelmaTallennetusta_data()
{
    QTest::addColumn<bool>("kateismaksu");
    QTest::addColumn<bool>("tulostuu");
    QTest::newRow("printed") << false << true;
    QTest::newRow("printed with the cash receipt") << true << true;
    QTest::newRow("not printed") << false << false;
}

// "Palkkalask." saves the rows typed on the form before the slip is printed
// from the database; only a printed slip marks the pay printed.
void TestPalkkalomake::palkkalaskelmaTallennetusta()
{
    QFETCH(bool, kateismaksu);
    QFETCH(bool, tulostuu);
    k->lisaaPalkka(1);
    TallentavaTulostus tulostus(*k);
    tulostus.tulostuu = tulostuu;
    TPalkkaKForm::AsetaPalkkalaskelmanTulostus(&tulostus);
    const auto palauta = qScopeGuard([] { TPalkkaKForm::AsetaPalkkalaskelmanTulostus(nullptr); });
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QVERIFY(lomake.ToolButton2->isEnabled());
        PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1111, 10, 12.5);
        lomake.cbPalkkaKuittaus->setChecked(kateismaksu);
        QTest::mouseClick(lomake.ToolButton2, Qt::LeftButton);
        QVERIFY(LaskeRiviMuutoksesta);
        lomake.hide();
    }));
    QCOMPARE(tulostus.kutsut, QStringList {QStringLiteral("1 %1").arg(kateismaksu)});
    QVERIFY2(tulostus.rivit.join(u'|').contains(QStringLiteral(" 1111 125.00")), qPrintable(tulostus.rivit.join(u'|')));
    QCOMPARE(k->arvo(QStringLiteral("SELECT SaaRahaa > 0 FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 1);
    QCOMPARE(k->arvo(QStringLiteral("SELECT COALESCE(Tulostettu, 0) FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(),
             tulostuu ? 1 : 0);
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
}

void TestPalkkalomake::palkkalaskelmaVaatiiTulostuksen()
{
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QCOMPARE(lomake.ToolButton2->text(), QStringLiteral("Palkkalask."));
        QVERIFY(!lomake.ToolButton2->isEnabled());
        lomake.hide();
    }));
}

namespace {
// With VEXARO_KUVAKANSIO set, the form as it stands is saved there as a picture to look at.
void kuvaa(QWidget &lomake, const QString &nimi)
{
    const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO");
    if (!kansio.isEmpty())
        lomake.grab().save(kansio + u'/' + nimi + QStringLiteral(".png"));
}
} // namespace

QString TestPalkkalomake::summat(int palkkaNro, const QString &ehto) const
{
    return k->arvo(QStringLiteral("SELECT group_concat(PrPLNro || ' ' || PrYhteensa, ', ') FROM (SELECT PrPLNro, PrYhteensa "
                                  "FROM VN_PalkkaRivit WHERE PrPalkkaNro = ? AND PrPLNro <> 999999 AND %1 ORDER BY PrPLNro)")
                       .arg(ehto),
                   {palkkaNro})
        .toString();
}

QStringList TestPalkkalomake::tallennetut(int palkkaNro) const
{
    Database db;
    db.open(k->yritys->yritysHakemisto());
    Statement s = db.prepare(QStringLiteral("SELECT PrPLNro, PrMaara, PrAhinta, PrYhteensa, PrSelite FROM VN_PalkkaRivit "
                                            "WHERE PrPalkkaNro = ? AND PrPLNro < 8000 ORDER BY PrNro"));
    s.bind(1, palkkaNro);
    QStringList tulos;
    while (s.step())
        tulos << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(s.integer(0))
                     .arg(s.real(1), 0, 'f', 2)
                     .arg(s.real(2), 0, 'f', 2)
                     .arg(s.real(3), 0, 'f', 2)
                     .arg(s.text(4));
    return tulos;
}

// A new pay typed as a person types it: the hours into the default hourly
// row and Enter, the price, a click away; the other page and back; the form
// closed with " Sulje ". The row is stored as typed, and the approval
// changes none of it.
void TestPalkkalomake::ruudukkoonKirjoitettuTallentuu()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        LaskeRiviMuutoksesta = true;
        TKQDBGrid &tulot = *lomake.DBGridEH_T;
        const int tunnit = rivi(lomake, 1111);
        QVERIFY(tunnit >= 0);
        kirjoita(tulot, tunnit, QStringLiteral("PrMaara"), QStringLiteral("120"));
        QVERIFY(!QTest::currentTestFailed());
        kirjoita(tulot, tunnit, QStringLiteral("PrAhinta"), QStringLiteral("11"));
        QVERIFY(!QTest::currentTestFailed());
        napsautaPois(lomake);
        MemDataset &tulorivit = *lomake.RxMemD_Tulot;
        QCOMPARE(PalkkalomakeKehys::muistirivit(tulorivit).value(0), QStringLiteral("1111 1320.00"));
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Brutto")).asFloat(), 1320.0);
        // The recalculated header is not written before its rows are.
        QCOMPARE(k->arvo(QStringLiteral("SELECT COALESCE(Brutto, 0) FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 0.0);

        // The other page and back: what was typed stays.
        sivulle(lomake, 1);
        sivulle(lomake, 0);
        QCOMPARE(PalkkalomakeKehys::muistirivit(tulorivit).value(0), QStringLiteral("1111 1320.00"));

        kuvaa(lomake, QStringLiteral("palkkalomake_tulot"));
        sivulle(lomake, 1);
        kuvaa(lomake, QStringLiteral("palkkalomake_vahennykset"));
        sivulle(lomake, 0);
        painaTyokalua(lomake, lomake.Ac_close);
        QVERIFY(!lomake.isVisible());
    }));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    const QStringList kirjoitetut = {QStringLiteral("1111 120.00 11.00 1320.00 Tuntipalkka")};
    QCOMPARE(tallennetut(1), kirjoitetut);
    QCOMPARE(k->arvo(QStringLiteral("SELECT Brutto FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 1320.0);

    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        painaTyokalua(lomake, lomake.Ac_hyvaksy);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 1);
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(tallennetut(1), kirjoitetut);
    QCOMPARE(k->arvo(QStringLiteral("SELECT Brutto || ' ' || Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toString(),
             QStringLiteral("1320.0 1"));
}

void TestPalkkalomake::tuntematonPalkkalajiTorjutaan_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::newRow("no such pay type") << QStringLiteral("4444");
    QTest::newRow("not a number") << QStringLiteral("12a");
    QTest::newRow("negative") << QStringLiteral("-7");
}

// A mistyped pay type on the default hourly row: the text typed replaces
// the old number, the value is refused at the cell with a message saying
// what to do, and the row keeps its pay type and figures.
void TestPalkkalomake::tuntematonPalkkalajiTorjutaan()
{
    QFETCH(QString, kirjoitettu);
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        TKQDBGrid &tulot = *lomake.DBGridEH_T;
        const int r = rivi(lomake, 1111);
        kirjoita(tulot, r, QStringLiteral("PrMaara"), QStringLiteral("10"));
        napsauta(tulot, r, QStringLiteral("PrPLNro"));
        nappaile(kirjoitettu);
        auto *editori = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editori);
        QCOMPARE(editori->text(), kirjoitettu);
        QTest::keyClick(editori, Qt::Key_Return);
        napsautaPois(lomake);
        QTRY_COMPARE(k->viestit.varoitukset.size(), 1);
        QVERIFY(k->viestit.varoitukset.first().startsWith(QStringLiteral("Palkkalajia ") + kirjoitettu));
        QVERIFY(k->viestit.varoitukset.first().contains(QStringLiteral("valitse palkkalaji luettelosta")));
        QCOMPARE(rivi(lomake, 1111), r);
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot).value(0), QStringLiteral("1111 125.00"));
        lomake.Ac_closeExecute();
    }));
    QCOMPARE(tallennetut(1).value(0), QStringLiteral("1111 10.00 12.50 125.00 Tuntipalkka"));
}

void TestPalkkalomake::maaraKirjoitettuna_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("rivi");   // the row once the cell is left
    QTest::addColumn<QString>("muokattava");   // the cell's editor opened again
    QTest::newRow("kokonaisluku") << QStringLiteral("25") << QStringLiteral("1111 312.50") << QStringLiteral("25");
    QTest::newRow("tuhannet erillään") << QStringLiteral("1 000") << QStringLiteral("1111 12500.00")
                                       << QStringLiteral("1000");
    QTest::newRow("numerot erillään") << QStringLiteral("2 5") << QStringLiteral("1111 125.00") << QStringLiteral("10");
    QTest::newRow("desimaalit erillään") << QStringLiteral("1,2 5") << QStringLiteral("1111 125.00")
                                         << QStringLiteral("10");
    QTest::newRow("pilkku unohtui") << QStringLiteral("71 72") << QStringLiteral("1111 125.00")
                                    << QStringLiteral("10");
}

// A quantity typed into a pay row's cell: a blank between whole thousands
// is taken, any other is refused with a message at the cell, the text kept
// in it, and the row keeps its figures. The cell is edited with the thousands run together.
void TestPalkkalomake::maaraKirjoitettuna()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, rivi);
    QFETCH(QString, muokattava);
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        TKQDBGrid &tulot = *lomake.DBGridEH_T;
        const int r = palkkaruudukko::rivi(lomake, 1111);
        kirjoita(tulot, r, QStringLiteral("PrMaara"), QStringLiteral("10"));
        kirjoita(tulot, r, QStringLiteral("PrMaara"), kirjoitettu);
        napsautaPois(lomake);
        const bool hylatty = rivi == QStringLiteral("1111 125.00");
        QTRY_COMPARE(k->viestit.varoitukset.size(), hylatty ? 1 : 0);
        if (hylatty)
            QVERIFY2(k->viestit.varoitukset.first().startsWith(QStringLiteral("'%1' ei ole kelvollinen arvo").arg(kirjoitettu)),
                     qPrintable(k->viestit.varoitukset.first()));
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot).value(0), rivi);
        if (hylatty) {
            // The refused text stays in its cell, selected, for correction;
            // Esc gives it up.
            auto *auki = qobject_cast<QLineEdit *>(tulot.openEditor());
            QVERIFY(auki);
            QCOMPARE(auki->text(), kirjoitettu);
            QTRY_COMPARE(auki->selectedText(), kirjoitettu);
            QTest::keyClick(auki, Qt::Key_Escape);
            QTRY_VERIFY(!tulot.openEditor());
        }
        napsauta(tulot, r, QStringLiteral("PrMaara"));
        if (QApplication::focusWidget() == &tulot)
            QTest::keyClick(&tulot, Qt::Key_F2);
        auto *editori = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editori);
        QCOMPARE(editori->text(), muokattava);
        QTest::keyClick(editori, Qt::Key_Escape);
        lomake.Ac_closeExecute();
    }));
}

// "Suorituslaji:" names the payment kind as the add-pay dialog lists it.
void TestPalkkalomake::suorituslajiNimella()
{
    k->lisaaPalkka(1, 1100);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        const QVariantList osat = k->dm().Tb_Suorituslajit->lookup(QStringLiteral("Tunnus"), 1100,
                                                                  QStringLiteral("SLTunnus;SLNimi")).toList();
        QCOMPARE(osat.size(), 2);
        const QString nimi = osat.at(0).toString() + QStringLiteral("   ") + osat.at(1).toString();
        QVERIFY(!nimi.trimmed().isEmpty());
        QCOMPARE(lomake.findChild<QLabel *>(QStringLiteral("Suorituslaji"))->text(), nimi);
        lomake.hide();
    }));
}

// The figures of "Palkkatiedot" as the screen shows them, each time as soon
// as the typing that recalculated them ends: 120 h at 12.50 on the hourly
// row, then 100 km at 0.43 on the deductions' page.
//   gross 1 500.00; withholding 20 % = 300.00; tax-free allowances 43.00
void TestPalkkalomake::otsakkeenLuvutNaytolla()
{
    k->palkkalajille(1111, QStringLiteral("PLYksKuittaus"), 1);
    k->lisaaPalkka(1);
    using namespace palkkaruudukko;
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        const Dataset &pk = lomake.DS_PK();
        // Each figure the header field's text, whole on the screen as it
        // stands, not cut to its last digits.
        const auto naytolla = [&](const char *nimi) {
            const QLabel *luku = qstrcmp(nimi, "TELTt") == 0 ? lomake.LabelElakeTt
                                                             : lomake.findChild<QLabel *>(QLatin1String(nimi));
            if (!luku)
                return QStringLiteral("<ei>");
            if (luku->contentsRect().width() < luku->fontMetrics().horizontalAdvance(luku->text()))
                return QStringLiteral("katkaistu ") + luku->text();
            return luku->text();
        };
        const auto tarkista = [&] {
            for (const char *nimi :
                 {"Brutto", "LuonEdYhteensa", "VahEnEpid", "EPA", "Vero", "VeroVapYht", "TVMTt", "SaaRahaa", "TELTt"})
                QCOMPARE(naytolla(nimi), pk.fieldByName(QLatin1String(nimi)).displayText());
        };
        const int r = rivi(lomake, 1111);
        QVERIFY(r >= 0);
        kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrMaara"), QStringLiteral("120"));
        kirjoita(*lomake.DBGridEH_T, r, QStringLiteral("PrAhinta"), QStringLiteral("12,5"));
        QCOMPARE(naytolla("Brutto"), QStringLiteral("1\u00A0500,00"));
        QCOMPARE(naytolla("Vero"), QStringLiteral("300,00"));
        tarkista();
        napsautaPois(lomake);
        kirjoitaRivi(lomake, 1, 5600, 100, 0.43);
        QCOMPARE(naytolla("VeroVapYht"), QStringLiteral("43,00"));
        tarkista();
        painaTyokalua(lomake, lomake.Ac_close);
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Brutto || ' ' || Vero || ' ' || VeroVapYht FROM VN_PALKAT WHERE PalkkaNro = 1"))
                 .toString(),
             QStringLiteral("1500.0 300.0 43.0"));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
}

VX_TEST_MAIN(TestPalkkalomake)
#include "tst_palkkalomake.moc"
