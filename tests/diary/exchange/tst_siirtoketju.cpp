#include "data/ohjaustiedot.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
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
            kunAuki<TFmPaivakirjaVie>([&](TFmPaivakirjaVie &w) {
                QCOMPARE(w.polkuLabel->text(), vaihto.path());
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.windowTitle(), QStringLiteral("Vie tietoja Vexarioniin"));
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojenVienti1");
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT Korjaus FROM VN_PK")).toDouble(), -5.0);
        QCOMPARE(k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK")).toDouble(), 1.5);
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
        QCOMPARE(vastaaja.tekstit,
                 (QStringList {QStringLiteral("Olet tuomassa Isäntäkoneeseen Alaiskoneesta Nro: 3 uusia päivätapahtumia. "
                                              "Tiedot muodostettu ")
                                   + aika,
                               QStringLiteral("Oletko varma, että haluat päivittää tuotavien tietojen hinnat vexarionin "
                                              "tietojen mukaisiksi?"),
                               QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")}));
        QCOMPARE(k.arvo(QStringLiteral("SELECT MAX(Tunnus) FROM VN_PK")).toInt(), 6);
        QVERIFY(listalla.contains(6));
        QCOMPARE(k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE Tunnus = 6")).toDouble(), 2.0);
        QCOMPARE(qRound(k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Tunnus = 6")).toDouble() * 100), 1900);
        QCOMPARE(k.arvo(QStringLiteral("SELECT TietoLahde FROM VN_PK WHERE Tunnus = 6")).toInt(), 3);
        QCOMPARE(k.arvo(QStringLiteral("SELECT Muuttaja FROM VN_PK WHERE Tunnus = 6")).toString(), TDModVN::HaeKayttajaNimi());
        // Again: nothing new.
        vastaaja.tekstit.clear();
        tuo();
        QCOMPARE(vastaaja.tekstit.last(), QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0"));
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 6);
        const QStringList tuonti = lokirivit(isanta + QStringLiteral("tuonti.txt"));
        QCOMPARE(tuonti.size(), 2);
        QVERIFY2(tuonti.first().endsWith(QStringLiteral(";tuonti_vexarioniin;rivimaara: 1;vexarion_hinnoittelee")),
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
};

VX_TEST_MAIN(TestSiirtoketju)
#include "tst_siirtoketju.moc"
