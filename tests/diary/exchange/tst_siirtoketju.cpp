#include "data/ohjaustiedot.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
#include "diary/formpaivakirjaedit.h"
#include "payroll/perus/dbkentat.h"
#include "diary/paivakirjakehys.h"
#include "diary/scale/formvaaka.h"
#include "diary/scale/vaakapari.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "platform/db/memdataset.h"
#include "platform/format/datetimeformat.h"
#include "testimain.h"
#include "vastaaja.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

// The exchange as two computers of one company use it, each through its
// diary window: the master's master data to the scale computer, weighings
// at its station, its events back to the master and into a pay.
namespace {

void valikosta(TFormPaivakirja &p, const char *nimi)
{
    QAction *a = p.findChild<QAction *>(QString::fromLatin1(nimi));
    QVERIFY2(a, nimi);
    a->trigger();
}

QStringList lokirivit(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class TestSiirtoketju : public QObject {
    Q_OBJECT

private slots:
    void isantaJaVaakakone()
    {
        Vaaka vaaka;
        QVERIFY(!vaaka.nimi().isEmpty());
        PaivakirjaKehys k;
        // The master: employee 1 with an identity code and picker number 11,
        // Mansikka at 1,50 a kilo into the pay type 1120.
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '010190-123A', PoimijaNro = 10 + TekijaNro"));
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Palkkalaji = 1120"));
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES (1, ?, 0, 0, 1.5)"),
              {QDate(2017, 1, 1)});
        const QString isanta = k.yritys;
        const QString vaakakone = QDir(k.yritys).absoluteFilePath(QStringLiteral("../2")) + u'/';
        QVERIFY(QDir().mkpath(vaakakone));
        QVERIFY(PerustaYrityksenAineisto(vaakakone, PaivakirjaKehys::Vuosi, schema::testdata::FarmModel));
        QTemporaryDir vaihto;
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();

        // The master exports.
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFmPaivakirjaVie>([&](TFmPaivakirjaVie &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Valitse hakemisto vientiä varten"));
                QVERIFY(!w.BtnOk->isEnabled());
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.windowTitle(), QStringLiteral("Vie tietoja Vaakaan"));
                QCOMPARE(w.BtnOk->text(), QStringLiteral("vie Vaakakoneeseen"));
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojenVienti1");
        });
        QCOMPARE(vastaaja.tekstit, (QStringList {QStringLiteral("Haluatko varmasti viedä tiedot?"), QStringLiteral("Kopiointi onnistui")}));
        QCOMPARE(lokirivit(QDir(vaihto.path()).filePath(QStringLiteral("siirto.txt"))).size(), 5);

        // The scale computer takes the master data, weighs 10 kg of worker
        // 11's strawberries at -5 % and exports.
        k.ikkuna.reset();
        k.yritys = vaakakone;
        vastaaja.tekstit.clear();
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, false);
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaId, QStringLiteral("3"));
            OhjaustiedotOlio->aseta(Ohjausavain::Vaakaportti, vaaka.nimi());
            kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                QVERIFY(!w.Hinnoittelu->isVisible());
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.windowTitle(), QStringLiteral("Tuo tietoja Vaakaan"));
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojentuonti1");
            QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE Hetu IS NULL AND PoimijaNro > 10")).toInt(), 2);
            QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 2);
            QCOMPARE(k.arvo(QStringLiteral("SELECT Hinta FROM VN_PK_Hinnasto")).toDouble(), 1.5);
            TFormPaivakirjaEdit3 &asema = *p.MuokkausLomake3;
            asema.NollanJalkeen = 100;
            bool punnittu = false;
            kunAuki<TFormPaivakirjaEdit3>([&](TFormPaivakirjaEdit3 &v) {
                vaaka.kirjoita("  10.0 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("10,000"));
                lueKoodi(v, QStringLiteral("30000005"));
                lueKoodi(v, QStringLiteral("100000001"));
                QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
                punnittu = true;
                QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
            });
            p.Act_lisaa3->trigger();
            QVERIFY(punnittu);
            // Worker 2's peas typed with "Lisää": 4 kg and 6 kg.
            bool kirjoitettu = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                for (const char *maara : {"4", "6"}) {
                    e.DBEditPoimijaNro->setFocus();
                    QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("2"));
                    QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Return);
                    QTest::keyClicks(e.DBEditMaara, QString::fromLatin1(maara));
                    QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                    QApplication::processEvents();
                }
                kirjoitettu = true;
            });
            p.Act_Lisaa->trigger();
            QVERIFY(kirjoitettu);
            // An event an earlier version stored without its identity.
            k.sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, "
                                 "TietoLahde) VALUES (100, 2, ?, 2, 1, 3.0, 1.5, 4.5, 3)"),
                  {QDate(2017, 6, 14)});
            kunAuki<TFmPaivakirjaVie>([&](TFmPaivakirjaVie &w) {
                QCOMPARE(w.polkuLabel->text(), vaihto.path());
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.windowTitle(), QStringLiteral("Vie tietoja Vexarioniin"));
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojenVienti1");
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT Korjaus FROM VN_PK ORDER BY Tunnus")).toDouble(), -5.0);
        QCOMPARE(k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK ORDER BY Tunnus")).toDouble(), 1.5);
        // Every event saved here carries its own identity; the old one none.
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(DISTINCT GUID) || '/' || COUNT(*) FROM VN_PK "
                                       "WHERE GUID LIKE '{%-%-%-%-%}' AND LENGTH(GUID) = 38")).toString(),
                 QStringLiteral("3/3"));
        QVERIFY(k.arvo(QStringLiteral("SELECT GUID FROM VN_PK WHERE Tunnus = 100")).isNull());
        QVERIFY(QFile::exists(QDir(vaihto.path()).filePath(QStringLiteral("VN_PK_3.DB"))));
        QCOMPARE(lokirivit(QDir(vaihto.path()).filePath(QStringLiteral("siirto.txt"))).size(), 6);

        // The master's price has risen to 2,00: merged by its own price list.
        k.ikkuna.reset();
        k.yritys = isanta;
        k.sql(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = 2.0"));
        vastaaja.tekstit.clear();
        QList<int> listalla;
        const auto tuo = [&] {
            k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
                kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                    QVERIFY(w.Hinnoittelu->isVisible());
                    QTest::mouseClick(w.Hinnoittelu_vexarion, Qt::LeftButton, {}, QPoint(8, w.Hinnoittelu_vexarion->height() / 2));
                    QTest::mouseClick(w.Button1, Qt::LeftButton);
                    QCOMPARE(w.windowTitle(), QStringLiteral("Tuo tietoja Vexarioniin"));
                    QTest::mouseClick(w.BtnOk, Qt::LeftButton);
                });
                valikosta(p, "ietojentuonti1");
                listalla = PaivakirjaKehys::listatut(p);
            });
        };
        tuo();
        // The time the scale computer exported, in the user's formats.
        const QString aika = DateTimeToStr(QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
        // The old event is named, not brought: the master may have it typed.
        const QString vanha = QStringLiteral("1 oli ilman tunnistetta (GUID): ne on tallennettu ohjelman aiemmalla versiolla, "
                                             "eikä niitä voi erottaa tälle koneelle jo kirjatuista. Tarkista ne, ja jos "
                                             "tapahtumaa ei ole tällä koneella, kirjaa se tänne käsin:\n- 14.6.2017, työntekijä 2 ")
            + k.arvo(QStringLiteral("SELECT Sukunimi || ' ' || Etunimet FROM VN_HENKILOT WHERE TekijaNro = 2")).toString()
            + QStringLiteral(", Herne, määrä 3");
        QCOMPARE(vastaaja.tekstit,
                 (QStringList {QStringLiteral("Olet tuomassa Isäntäkoneeseen Alaiskoneesta Nro: 3 uusia päivätapahtumia. "
                                              "Tiedot muodostettu ")
                                   + aika,
                               QStringLiteral("Oletko varma, että haluat päivittää tuotavien tietojen hinnat vexarionin "
                                              "tietojen mukaisiksi?"),
                               QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 3\nTuomatta jätettiin 1 tapahtumaa:\n") + vanha}));
        QCOMPARE(k.arvo(QStringLiteral("SELECT MAX(Tunnus) FROM VN_PK")).toInt(), 8);
        // The weighing and the two typed events, in the scale's order.
        QCOMPARE(k.arvo(QStringLiteral("SELECT group_concat(TekijaNro || ':' || Maara, ' ') FROM "
                                       "(SELECT * FROM VN_PK WHERE Tunnus > 5 ORDER BY Tunnus)")).toString(),
                 QStringLiteral("1:10.0 2:4.0 2:6.0"));
        QVERIFY(listalla.contains(6));
        QCOMPARE(k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE Tunnus = 6")).toDouble(), 2.0);
        QCOMPARE(qRound(k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Tunnus = 6")).toDouble() * 100), 1900);
        QCOMPARE(k.arvo(QStringLiteral("SELECT TietoLahde FROM VN_PK WHERE Tunnus = 6")).toInt(), 3);
        QCOMPARE(k.arvo(QStringLiteral("SELECT Muuttaja FROM VN_PK WHERE Tunnus = 6")).toString(), TDModVN::HaeKayttajaNimi());
        // Again: nothing new.
        vastaaja.tekstit.clear();
        tuo();
        QCOMPARE(vastaaja.tekstit.last(), QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0\n"
                                                         "Tuomatta jätettiin 4 tapahtumaa:\n"
                                                         "3 oli tuotu jo aiemmin (sama tunniste);\n")
                                              + vanha);
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 8);
        const QStringList tuonti = lokirivit(isanta + QStringLiteral("tuonti.txt"));
        QCOMPARE(tuonti.size(), 2);
        QVERIFY2(tuonti.first().endsWith(QStringLiteral(";tuonti_vexarioniin;rivimaara: 3;vexarion_hinnoittelee")),
                 qPrintable(tuonti.first()));

        // A pay of June takes the merged event as a row of its pay type.
        k.lisaaPalkka(9, PaivakirjaKehys::Vuosi, 1, 0, 0, QDate(2017, 6, 20));
        QStringList rivit;
        PalkkalomakkeenNayttotapa.nayta = [&rivit](TPalkkaKForm &lomake) {
            MemDataset &tulot = *lomake.RxMemD_Tulot;
            for (tulot.first(); !tulot.eof(); tulot.next())
                rivit << QStringLiteral("%1 %2")
                             .arg(tulot.fieldByName(QStringLiteral("PrPLNro")).asInteger())
                             .arg(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 0, 'f', 2);
        };
        TDModVN &dm = *k.dm;
        dm.Tb_VN_PALKAT->refresh();
        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 9));
        QVERIFY(muokkaaPalkkaa(k.ikkuna.get(), dm));
        QVERIFY2(rivit.contains(QStringLiteral("1120 19.00")), qPrintable(rivit.join(u',')));
    }

    // A scale computer set up from a copy of the master's company keeps the
    // master's 5 old events: its export brings the weighing typed there
    // once and names the old events instead of bringing them again. The
    // weighing edited there after the import and another deleted there: the
    // master, unchanged since, takes both and says so.
    void kopioituVaakakone()
    {
        PaivakirjaKehys k;
        const QString isanta = k.yritys;
        const QString vaakakone = QDir(k.yritys).absoluteFilePath(QStringLiteral("../2")) + u'/';
        QVERIFY(QDir().mkpath(vaakakone));
        for (const QString &nimi : QDir(isanta).entryList(QDir::Files))
            QVERIFY(QFile::copy(isanta + nimi, vaakakone + nimi));
        QTemporaryDir vaihto;
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();
        const auto vie = [&](TFormPaivakirja &p) {
            kunAuki<TFmPaivakirjaVie>([&](TFmPaivakirjaVie &w) {
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojenVienti1");
        };
        const auto tuo = [&] {
            k.ikkuna.reset();
            k.yritys = isanta;
            vastaaja.tekstit.clear();
            k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
                kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                    QTest::mouseClick(w.hinnoittelu_vaaka, Qt::LeftButton, {}, QPoint(8, w.hinnoittelu_vaaka->height() / 2));
                    QTest::mouseClick(w.Button1, Qt::LeftButton);
                    QTest::mouseClick(w.BtnOk, Qt::LeftButton);
                });
                valikosta(p, "ietojentuonti1");
            });
            return vastaaja.tekstit.isEmpty() ? QString() : vastaaja.tekstit.last();
        };

        // The scale computer: worker 2's peas typed with "Lisää", 11,5 kg and 4 kg.
        k.ikkuna.reset();
        k.yritys = vaakakone;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, false);
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaId, QStringLiteral("3"));
            bool kirjoitettu = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                for (const char *maara : {"11,5", "4"}) {
                    e.DBEditPoimijaNro->setFocus();
                    QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("2"));
                    QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Return);
                    QTest::keyClicks(e.DBEditMaara, QString::fromUtf8(maara));
                    QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                    QApplication::processEvents();
                }
                kirjoitettu = true;
            });
            p.Act_Lisaa->trigger();
            QVERIFY(kirjoitettu);
            vie(p);
            // The next opening stays in the list instead of the station.
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, true);
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(GUID) FROM VN_PK")).toString(), QStringLiteral("7/2"));

        // The master takes the two new events; the five old ones are named.
        const QString ensin = tuo();
        QVERIFY2(ensin.startsWith(QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 2\nTuomatta jätettiin 5 tapahtumaa:\n"
                                                 "5 oli ilman tunnistetta (GUID)"))
                     && ensin.contains(QStringLiteral("\n- 1.6.2017, työntekijä 1 "))
                     && ensin.contains(QStringLiteral(", Herne, määrä 7\n"))
                     && ensin.endsWith(QStringLiteral(", Herne, määrä 4")),
                 qPrintable(ensin));
        const QString tapahtumat = QStringLiteral("SELECT group_concat(TekijaNro || ':' || Maara, ' ') FROM (SELECT * FROM VN_PK ORDER BY Tunnus)");
        QCOMPARE(k.arvo(tapahtumat).toString(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:11.5 2:4.0"));
        QCOMPARE(tuo(), QString(ensin).replace(QStringLiteral("Tuotu rivimäärä: 2\nTuomatta jätettiin 5 tapahtumaa:\n"),
                                      QStringLiteral("Tuotu rivimäärä: 0\nTuomatta jätettiin 7 tapahtumaa:\n2 oli tuotu jo "
                                                     "aiemmin (sama tunniste);\n")));

        // The scale computer weighs the 11,5 kg again as 21,5 kg and deletes the 4 kg.
        k.ikkuna.reset();
        k.yritys = vaakakone;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            Table &pk = *k.dm->Tb_PK;
            pk.refresh();
            QVERIFY(pk.locate(QStringLiteral("Tunnus"), 6));
            pk.edit();
            pk.fieldByName(QStringLiteral("Maara")).setValue(21.5);
            pk.post();
            p.QueryPKGrid->paivita();
            QVERIFY(p.QueryPKGrid->locate(QStringLiteral("Tunnus"), 7));
            p.Act_Poista->trigger();
            QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Tunnus = 7")).toInt(), 0);
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, false);
            vie(p);
        });
        const QString toinen = tuo();
        QVERIFY2(toinen.startsWith(QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0\nTuomatta jätettiin 5 tapahtumaa:\n"))
                     && toinen.endsWith(QStringLiteral("\nVaakakoneella tuonnin jälkeen muutetuista tapahtumista 1 "
                                                       "päivitettiin vaakakoneen lukuihin.\nVaakakoneelta poistetuista "
                                                       "tapahtumista 1 poistettiin myös täältä.")),
                 qPrintable(toinen));
        QCOMPARE(k.arvo(tapahtumat).toString(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5"));
        QCOMPARE(k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Maara = 21.5")).toDouble(),
                 k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE Maara = 21.5")).toDouble() * 21.5);
    }
};

VX_TEST_MAIN(TestSiirtoketju)
#include "tst_siirtoketju.moc"
