#include "data/ohjaustiedot.h"
#include "diary/exchange/formpaivakirjapalauta.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
#include "diary/exchange/paivakirjasiirto.h"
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
#include <QListWidget>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QRegularExpression>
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

// The import's lines of one event taken as edited on the scale computer, and
// of the events kept as the master has them.
const QString Paivitetty = QStringLiteral("Vaakakoneella tuonnin jälkeen muutetuista tapahtumista 1 päivitettiin vaakakoneen "
                                          "lukuihin.");
const QString ToisinKuinTaalla = QStringLiteral("1 tapahtumaa on vaakakoneella toisin kuin täällä, eikä niitä muutettu:");

// The master and scale computers set up from copies of its company folder,
// each used through its diary window, exchanging files through a folder.
class Ketju {
public:
    Ketju() { vastaaja.kansio = vaihto.path(); }

    PaivakirjaKehys k;
    const QString isanta = k.yritys;
    QTemporaryDir vaihto;
    Vastaaja vastaaja;

    // A scale computer's company folder "../<nimi>", a copy of the master's as it is now.
    QString kopioi(const char *nimi)
    {
        k.ikkuna.reset();
        const QString kansio = QDir(isanta).absoluteFilePath(QStringLiteral("../") + QLatin1String(nimi)) + u'/';
        [&] {
            QVERIFY(QDir().mkpath(kansio));
            for (const QString &tiedosto : QDir(isanta).entryList(QDir::Files))
                QVERIFY(QFile::copy(isanta + tiedosto, kansio + tiedosto));
        }();
        return kansio;
    }

    // A session on the scale computer of `kansio` with the station id `id`,
    // ending with its export to `vienti` (the exchange folder when empty).
    void vaakakoneella(const QString &kansio, const char *id, const std::function<void(TFormPaivakirja &)> &toimi,
                       const QString &vienti = {})
    {
        k.ikkuna.reset();
        k.yritys = kansio;
        vastaaja.kansio = vienti.isEmpty() ? vaihto.path() : vienti;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, false);
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaId, QString::fromLatin1(id));
            toimi(p);
            kunAuki<TFmPaivakirjaVie>([&](TFmPaivakirjaVie &w) {
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojenVienti1");
            // The next opening stays in the list instead of the station.
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, true);
        });
        vastaaja.kansio = vaihto.path();
    }

    void isannalla(const std::function<void(TFormPaivakirja &)> &toimi)
    {
        k.ikkuna.reset();
        k.yritys = isanta;
        k.kaytaPaivakirjaa(toimi);
    }

    // The master's import of every file listed in `kansio` (the exchange
    // folder when empty) as the scale priced, or by the master's price list
    // (`isannanHinnoin`): the result of each.
    QStringList tuo(const QString &kansio = {}, bool isannanHinnoin = false)
    {
        vastaaja.tekstit.clear();
        vastaaja.kansio = kansio.isEmpty() ? vaihto.path() : kansio;
        isannalla([&](TFormPaivakirja &p) {
            kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                QRadioButton *hinnoittelu = isannanHinnoin ? w.Hinnoittelu_vexarion : w.hinnoittelu_vaaka;
                QTest::mouseClick(hinnoittelu, Qt::LeftButton, {}, QPoint(8, hinnoittelu->height() / 2));
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojentuonti1");
        });
        vastaaja.kansio = vaihto.path();
        return vastaaja.tekstit.filter(QRegularExpression(QStringLiteral("^Kopiointi onnistui\\.")));
    }

    // The files of `kansiot` imported in that order: for each, its number of
    // events added and its lines of edits, deletions and events kept.
    QStringList tuoJarjestyksessa(const QStringList &kansiot)
    {
        QStringList rivit;
        for (const QString &kansio : kansiot) {
            const QStringList tulos = tuo(kansio);
            rivit << tuodut(tulos) << muutokset(tulos);
        }
        return rivit;
    }

    // The first line of each result: the number of events added.
    static QStringList tuodut(const QStringList &tulokset)
    {
        QStringList rivit;
        for (const QString &t : tulokset)
            rivit << t.section(u'\n', 0, 0);
        return rivit;
    }

    // The lines of the results telling of edits and deletions taken, and of
    // the events kept as the master has them with each one's reason.
    static QStringList muutokset(const QStringList &tulokset)
    {
        QStringList m;
        for (const QString &t : tulokset) {
            for (const QString &rivi : t.split(u'\n')) {
                if (rivi.contains(QStringLiteral("päivitettiin")) || rivi.contains(QStringLiteral("poistettiin"))
                    || rivi.contains(QStringLiteral("toisin kuin täällä"))
                    || (rivi.startsWith(QStringLiteral("- ")) && rivi.contains(QStringLiteral(", vaakakoneel"))))
                    m << rivi;
            }
        }
        return m;
    }

    // Worker 2's peas of 10.6.2017 (the entry form's day) as a message names them.
    QString herne()
    {
        return QStringLiteral("10.6.2017, työntekijä 2 ")
            + k.arvo(QStringLiteral("SELECT Sukunimi || ' ' || Etunimet FROM VN_HENKILOT WHERE TekijaNro = 2")).toString()
            + QStringLiteral(", Herne");
    }

    // Worker 2's events typed with "Lisää", one of each quantity.
    static void lisaa(TFormPaivakirja &p, const QStringList &maarat)
    {
        bool kirjoitettu = false;
        kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
            const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
            QVERIFY(QTest::qWaitForWindowActive(&e));
            for (const QString &maara : maarat) {
                e.DBEditPoimijaNro->setFocus();
                QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("2"));
                QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Return);
                QTest::keyClicks(e.DBEditMaara, maara);
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                QApplication::processEvents();
            }
            kirjoitettu = true;
        });
        p.Act_Lisaa->trigger();
        QVERIFY(kirjoitettu);
    }

    // The quantity of the event `tunnus` typed over in "Muokkaa".
    void muuta(TFormPaivakirja &p, int tunnus, const QString &maara)
    {
        p.QueryPKGrid->paivita();
        QVERIFY(p.QueryPKGrid->locate(QStringLiteral("Tunnus"), tunnus));
        bool kirjoitettu = false;
        kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
            const auto sulje = qScopeGuard([&] {
                if (e.isVisible())
                    QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
            });
            QVERIFY(QTest::qWaitForWindowActive(&e));
            QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtuman muokkaus"));
            e.DBEditMaara->setFocus();
            e.DBEditMaara->selectAll();
            QTest::keyClicks(e.DBEditMaara, maara);
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
            kirjoitettu = true;
        });
        p.Act_Muokkaa->trigger();
        QVERIFY(kirjoitettu);
        QCOMPARE(k.arvo(QStringLiteral("SELECT Maara FROM VN_PK WHERE Tunnus = ?"), {tunnus}).toDouble(),
                 QLocale(QLocale::Finnish).toDouble(maara));
    }

    // The unit price of the event `tunnus` typed over in "Muokkaa".
    void muutaHinta(TFormPaivakirja &p, int tunnus, const QString &hinta)
    {
        p.QueryPKGrid->paivita();
        QVERIFY(p.QueryPKGrid->locate(QStringLiteral("Tunnus"), tunnus));
        bool kirjoitettu = false;
        kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
            const auto sulje = qScopeGuard([&] {
                if (e.isVisible())
                    QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
            });
            QVERIFY(QTest::qWaitForWindowActive(&e));
            e.DBEditAHinta->setFocus();
            e.DBEditAHinta->selectAll();
            QTest::keyClicks(e.DBEditAHinta, hinta);
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
            kirjoitettu = true;
        });
        p.Act_Muokkaa->trigger();
        QVERIFY(kirjoitettu);
        QCOMPARE(k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE Tunnus = ?"), {tunnus}).toDouble(),
                 QLocale(QLocale::Finnish).toDouble(hinta));
    }

    void poista(TFormPaivakirja &p, int tunnus)
    {
        p.QueryPKGrid->paivita();
        QVERIFY(p.QueryPKGrid->locate(QStringLiteral("Tunnus"), tunnus));
        p.Act_Poista->trigger();
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Tunnus = ?"), {tunnus}).toInt(), 0);
    }

    // The master's events, worker:quantity in key order.
    QString tapahtumat()
    {
        k.yritys = isanta;
        return k.arvo(QStringLiteral("SELECT group_concat(TekijaNro || ':' || Maara, ' ') FROM (SELECT * FROM VN_PK ORDER BY Tunnus)"))
            .toString();
    }
};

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
        Ketju c;
        PaivakirjaKehys &k = c.k;
        const QString vaakakone = c.kopioi("2");

        // The scale computer: worker 2's peas typed with "Lisää", 11,5 kg and 4 kg.
        c.vaakakoneella(vaakakone, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5"), QStringLiteral("4")}); });
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(GUID) FROM VN_PK")).toString(), QStringLiteral("7/2"));

        // The master takes the two new events; the five old ones are named.
        const QString ensin = c.tuo().value(0);
        QVERIFY2(ensin.startsWith(QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 2\nTuomatta jätettiin 5 tapahtumaa:\n"
                                                 "5 oli ilman tunnistetta (GUID)"))
                     && ensin.contains(QStringLiteral("\n- 1.6.2017, työntekijä 1 "))
                     && ensin.contains(QStringLiteral(", Herne, määrä 7\n"))
                     && ensin.endsWith(QStringLiteral(", Herne, määrä 4")),
                 qPrintable(ensin));
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:11.5 2:4.0"));
        QCOMPARE(c.tuo(), QStringList {QString(ensin).replace(QStringLiteral("Tuotu rivimäärä: 2\nTuomatta jätettiin 5 tapahtumaa:\n"),
                                                              QStringLiteral("Tuotu rivimäärä: 0\nTuomatta jätettiin 7 tapahtumaa:\n2 oli tuotu jo "
                                                                             "aiemmin (sama tunniste);\n"))});

        // The scale computer weighs the 11,5 kg again as 21,5 kg and deletes the 4 kg.
        c.vaakakoneella(vaakakone, "3", [&](TFormPaivakirja &p) {
            c.muuta(p, 6, QStringLiteral("21,5"));
            c.poista(p, 7);
        });
        const QString toinen = c.tuo().value(0);
        QVERIFY2(toinen.startsWith(QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0\nTuomatta jätettiin 5 tapahtumaa:\n"))
                     && toinen.endsWith(QStringLiteral("\nVaakakoneella tuonnin jälkeen muutetuista tapahtumista 1 "
                                                       "päivitettiin vaakakoneen lukuihin.\nVaakakoneelta poistetuista "
                                                       "tapahtumista 1 poistettiin myös täältä.")),
                 qPrintable(toinen));
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5"));
        QCOMPARE(k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Maara = 21.5")).toDouble(),
                 k.arvo(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE Maara = 21.5")).toDouble() * 21.5);
    }

    // Two scale computers set up from copies of the master's company, the
    // second after the master imported the first's weighing. The weighing
    // deleted on the first scale computer, and the master's own event
    // deleted on the master, stay away however often the second, holding
    // its old copies of them, exports.
    void kaksiVaakakonetta()
    {
        Ketju c;
        // The first scale computer, a copy, weighs 11,5 kg of worker 2's
        // peas; the master types 8 kg and imports the weighing.
        const QString ensimmainen = c.kopioi("2");
        c.vaakakoneella(ensimmainen, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); });
        c.isannalla([&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("8")}); });
        QCOMPARE(Ketju::tuodut(c.tuo()), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:8.0 2:11.5"));

        // The second scale computer is copied from the master now; the first
        // deletes the 11,5 kg, the master its own 8 kg.
        const QString toinen = c.kopioi("3");
        c.vaakakoneella(ensimmainen, "3", [&](TFormPaivakirja &p) { c.poista(p, 6); });
        c.isannalla([&](TFormPaivakirja &p) { c.poista(p, 6); });
        c.vaakakoneella(toinen, "4", [](TFormPaivakirja &) {});
        for (int kerta = 0; kerta < 2; ++kerta) {
            const QStringList tuodut = Ketju::tuodut(c.tuo());
            QVERIFY2(!tuodut.isEmpty() && tuodut.filter(QStringLiteral("Tuotu rivimäärä: 0")) == tuodut, qPrintable(tuodut.join(u'|')));
            QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0"));
        }
    }

    // A scale computer set up from the master's company after an import
    // holds the master's copies of the events the first one weighed. When
    // the first edits one and the master takes the edit, the second's older
    // copy does not put it back: a copy in a version the master has seen is
    // merely behind, and changes and says nothing, however often either
    // exports. An edit made later on either, even back to earlier figures,
    // is one the master has not seen: it is taken as before.
    void vanhentunutKopioEiPeruMuutosta()
    {
        Ketju c;
        PaivakirjaKehys &k = c.k;
        // Peas to the pay type 1120 at 1,20 a kilo.
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Palkkalaji = 1120"));
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES (2, ?, 0, 0, 1.2)"),
              {QDate(2017, 1, 1)});
        QTemporaryDir vientiA;
        QTemporaryDir vientiB;
        const auto klo = [](int tunti) { Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(tunti, 0))); };

        // Scale computer A weighs 11,5 kg and 4 kg of worker 2's peas; the master imports them.
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5"), QStringLiteral("4")}); },
                        vientiA.path());
        QCOMPARE(Ketju::tuodut(c.tuo(vientiA.path())), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 2")});
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:11.5 2:4.0"));
        // Scale computer B is set up from the master's company now.
        const QString b = c.kopioi("3");

        // An hour later A weighs the 11,5 kg again as 21,5 kg: the master takes it.
        klo(13);
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("21,5")); }, vientiA.path());
        QCOMPARE(Ketju::muutokset(c.tuo(vientiA.path())), QStringList {Paivitetty});
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5 2:4.0"));

        // B exports its copies of the master's events, the 11,5 kg among
        // them; then A again: each adds, changes and says nothing.
        klo(14);
        c.vaakakoneella(b, "4", [](TFormPaivakirja &) {}, vientiB.path());
        for (const QString &vienti : {vientiB.path(), vientiA.path(), vientiB.path()}) {
            const QStringList tulokset = c.tuo(vienti);
            QCOMPARE(Ketju::tuodut(tulokset), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0")});
            QCOMPARE(Ketju::muutokset(tulokset), QStringList());
            QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5 2:4.0"));
        }
        // A pay of June fetched on the master takes worker 2's peas of the
        // period as A left them: 4 kg (the master's own, without a total),
        // 21,5 kg and 4 kg at 1,20, 29,5 kg for 30,60.
        k.lisaaPalkka(9, PaivakirjaKehys::Vuosi, 2, 0, 0, QDate(2017, 6, 20));
        QStringList rivit;
        PalkkalomakkeenNayttotapa.nayta = [&rivit](TPalkkaKForm &lomake) {
            MemDataset &tulot = *lomake.RxMemD_Tulot;
            for (tulot.first(); !tulot.eof(); tulot.next())
                rivit << QStringLiteral("%1 %2 %3")
                             .arg(tulot.fieldByName(QStringLiteral("PrPLNro")).asInteger())
                             .arg(tulot.fieldByName(QStringLiteral("PrMaara")).asFloat(), 0, 'f', 2)
                             .arg(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 0, 'f', 2);
        };
        c.isannalla([&](TFormPaivakirja &) {});
        TDModVN &dm = *k.dm;
        dm.Tb_VN_PALKAT->refresh();
        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 9));
        QVERIFY(muokkaaPalkkaa(k.ikkuna.get(), dm));
        QCOMPARE(rivit.filter(QStringLiteral("1120 ")), QStringList {QStringLiteral("1120 29.50 30.60")});
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Tunnus > 5 AND COALESCE(Kuitattu, 0) = 0")).toInt(), 2);

        // A weighs the same batch back to 11,5 kg later on: the master, its
        // copy as the last import left it, takes that edit too.
        klo(15);
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("11,5")); }, vientiA.path());
        QCOMPARE(Ketju::muutokset(c.tuo(vientiA.path())), QStringList {Paivitetty});
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:11.5 2:4.0"));

        // B's own edit of the 4 kg is taken; its old copy of the first stays behind.
        klo(16);
        c.vaakakoneella(b, "4", [&](TFormPaivakirja &p) { c.muuta(p, 7, QStringLiteral("7")); }, vientiB.path());
        QCOMPARE(Ketju::muutokset(c.tuo(vientiB.path())), QStringList {Paivitetty});
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:11.5 2:7.0"));
        QCOMPARE(k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Tunnus = 7")).toDouble(), 8.4);
        // Nothing more from either.
        for (const QString &vienti : {vientiA.path(), vientiB.path()}) {
            QCOMPARE(Ketju::muutokset(c.tuo(vienti)), QStringList());
            QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:11.5 2:7.0"));
        }
    }

    // The master edits an event it imported; a scale computer set up from
    // its company afterwards exports the master's own copy, unchanged. The
    // first scale computer's later edit of its older copy still meets an
    // edit made here: the master keeps its figures and names both.
    void isannanMuutosKopionJalkeen()
    {
        Ketju c;
        QTemporaryDir vientiA;
        QTemporaryDir vientiB;
        const auto klo = [](int tunti) { Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(tunti, 0))); };
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); }, vientiA.path());
        QCOMPARE(Ketju::tuodut(c.tuo(vientiA.path())), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        klo(13);
        c.isannalla([&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("8")); });
        const QString b = c.kopioi("3");
        c.vaakakoneella(b, "4", [](TFormPaivakirja &) {}, vientiB.path());
        QVERIFY(!c.tuo(vientiB.path()).value(0).contains(QStringLiteral("toisin kuin täällä")));
        klo(14);
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("21,5")); }, vientiA.path());
        const QString tulos = c.tuo(vientiA.path()).value(0);
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:8.0"));
        QVERIFY2(tulos.contains(QStringLiteral("täällä määrä 8, yhteensä 12,00, vaakakoneella määrä 21,5, yhteensä 32,25 "
                                               "(muutettu täällä tuonnin jälkeen)")),
                 qPrintable(tulos));
        // Told once: neither file brings it again.
        for (const QString &vienti : {vientiA.path(), vientiB.path()}) {
            const QString uudelleen = c.tuo(vienti).value(0);
            QVERIFY2(uudelleen.startsWith(QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0"))
                         && !uudelleen.contains(QStringLiteral("toisin kuin täällä"))
                         && !uudelleen.contains(QStringLiteral("päivitettiin")),
                     qPrintable(uudelleen));
            QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:8.0"));
        }
    }

    // The master prices an imported weighing by its own price list, and a
    // scale computer set up from its company afterwards holds the master's
    // copy: it is merely behind, before the first scale computer's later
    // edit of the weighing is taken and after.
    void isannanHinnoittelemaKopio()
    {
        Ketju c;
        QTemporaryDir vientiA;
        QTemporaryDir vientiB;
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); }, vientiA.path());
        // The master's price of peas has risen to 2,00 since.
        c.k.yritys = c.isanta;
        c.k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Oletushinta = 2.0 WHERE Tunnus = 2"));
        QCOMPARE(Ketju::tuodut(c.tuo(vientiA.path(), true)), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        QCOMPARE(c.k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Tunnus = 6")).toDouble(), 23.0);
        const QString b = c.kopioi("3");
        c.vaakakoneella(b, "4", [](TFormPaivakirja &) {}, vientiB.path());
        QCOMPARE(Ketju::muutokset(c.tuo(vientiB.path(), true)), QStringList());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("21,5")); }, vientiA.path());
        QCOMPARE(Ketju::muutokset(c.tuo(vientiA.path(), true)), QStringList {Paivitetty});
        for (const QString &vienti : {vientiB.path(), vientiA.path()}) {
            QCOMPARE(Ketju::muutokset(c.tuo(vienti, true)), QStringList());
            QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5"));
            QCOMPARE(c.k.arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Tunnus = 6")).toDouble(), 43.0);
        }
    }

    // A scale computer restores a backup made before it weighed an event
    // again and weighed another: the restored copy is older than the one
    // the master took, not an edit made there, and the master keeps the
    // later weighing, telling once that the scale computer's figures
    // differ; the event the backup lacks is not deleted.
    void palautettuVanhaKopio()
    {
        Ketju c;
        QTemporaryDir kopiot;
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); });
        {
            Database db;
            db.open(a);
            vaihtotiedosto::kirjoita(db, paivakirjasiirto::vaakatiedot(),
                                     kopiot.filePath(QStringLiteral("backup_2017_6_15_1200_VN_PK.DB")));
        }
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) {
            c.muuta(p, 6, QStringLiteral("21,5"));
            Ketju::lisaa(p, {QStringLiteral("4")});
        });
        QCOMPARE(Ketju::tuodut(c.tuo()), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 2")});
        const QString tuotu = QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5 2:4.0");
        QCOMPARE(c.tapahtumat(), tuotu);
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(14, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) {
            OhjaustiedotOlio->aseta(Ohjausavain::VarmuuskopiointiHakemisto, kopiot.path());
            kunAuki<TFmPaivakirjaPalauta>([&](TFmPaivakirjaPalauta &w) {
                QListWidget &lista = *w.ListBoxVarmuuskopiot;
                QCOMPARE(lista.count(), 1);
                QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.item(0)).center());
                QTest::mouseClick(w.ButtonOK, Qt::LeftButton);
            });
            valikosta(p, "Palautavarmuuskopio1");
            QCOMPARE(c.k.arvo(QStringLiteral("SELECT group_concat(Maara) FROM VN_PK WHERE Tunnus > 5")).toString(),
                     QStringLiteral("11.5"));
        });
        const QStringList tulos = c.tuo();
        QCOMPARE(Ketju::tuodut(tulos), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0")});
        QCOMPARE(c.tapahtumat(), tuotu);
        QCOMPARE(Ketju::muutokset(tulos),
                 (QStringList {ToisinKuinTaalla,
                               QStringLiteral("- ") + c.herne()
                                   + QStringLiteral(": täällä määrä 21,5, yhteensä 32,25, vaakakoneella määrä 11,5, yhteensä "
                                                    "17,25 (vaakakoneen luvut ovat vanhemmat kuin tänne jo tuotu muutos)")}));
        // Told once.
        QCOMPARE(Ketju::muutokset(c.tuo()), QStringList());
        QCOMPARE(c.tapahtumat(), tuotu);
    }

    // Two exports of scale computer A to two exchange folders, the older
    // before an event was weighed again, deleted or another weighed there an
    // hour later, the newer after it. In either order, and however often
    // either is imported again, the master ends with the events as last
    // edited there: an older copy is no edit (told once where it differs),
    // an older file lacking an event is no deletion, and an event deleted
    // there does not come from an older file.
    void vanhempiVientiTuonninJalkeen_data()
    {
        QTest::addColumn<QString>("muutos");
        QTest::addColumn<bool>("uudempiEnsin");
        QTest::addColumn<QStringList>("tuodut");
        QTest::addColumn<QStringList>("ensin");
        QTest::addColumn<QStringList>("sitten");
        QTest::addColumn<QString>("tapahtumat");
        const QString vanhempi = QStringLiteral("- %1: täällä määrä 21,5, yhteensä 32,25, vaakakoneella määrä 11,5, yhteensä 17,25 "
                                                "(vaakakoneen luvut ovat vanhemmat kuin tänne jo tuotu muutos)");
        const QString poistettu = QStringLiteral("Vaakakoneelta poistetuista tapahtumista 1 poistettiin myös täältä.");
        const QString alussa = QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0");
        const auto tuodut = [](int ensin, int sitten) {
            return QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: %1").arg(ensin),
                                QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: %1").arg(sitten)};
        };
        QTest::newRow("muutos, uudempi ensin")
            << QStringLiteral("muutos") << true << tuodut(1, 0) << QStringList() << QStringList {ToisinKuinTaalla, vanhempi}
            << alussa + QStringLiteral(" 2:21.5");
        QTest::newRow("muutos, vanhempi ensin")
            << QStringLiteral("muutos") << false << tuodut(1, 0) << QStringList() << QStringList {Paivitetty}
            << alussa + QStringLiteral(" 2:21.5");
        QTest::newRow("poisto, uudempi ensin")
            << QStringLiteral("poisto") << true << tuodut(0, 0) << QStringList() << QStringList() << alussa;
        QTest::newRow("poisto, vanhempi ensin")
            << QStringLiteral("poisto") << false << tuodut(1, 0) << QStringList() << QStringList {poistettu} << alussa;
        QTest::newRow("uusi, uudempi ensin")
            << QStringLiteral("uusi") << true << tuodut(2, 0) << QStringList() << QStringList()
            << alussa + QStringLiteral(" 2:11.5 2:4.0");
        QTest::newRow("uusi, vanhempi ensin")
            << QStringLiteral("uusi") << false << tuodut(1, 1) << QStringList() << QStringList()
            << alussa + QStringLiteral(" 2:11.5 2:4.0");
    }

    void vanhempiVientiTuonninJalkeen()
    {
        QFETCH(QString, muutos);
        QFETCH(bool, uudempiEnsin);
        QFETCH(QStringList, tuodut);
        QFETCH(QStringList, ensin);
        QFETCH(QStringList, sitten);
        QFETCH(QString, tapahtumat);
        Ketju c;
        QTemporaryDir vanha;
        QTemporaryDir uusi;
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); }, vanha.path());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(
            a, "3",
            [&](TFormPaivakirja &p) {
                if (muutos == QLatin1String("muutos"))
                    c.muuta(p, 6, QStringLiteral("21,5"));
                else if (muutos == QLatin1String("poisto"))
                    c.poista(p, 6);
                else
                    Ketju::lisaa(p, {QStringLiteral("4")});
            },
            uusi.path());
        const QStringList jarjestys = uudempiEnsin ? QStringList {uusi.path(), vanha.path()} : QStringList {vanha.path(), uusi.path()};
        QStringList tulokset;
        for (const QString &vienti : jarjestys)
            tulokset << c.tuo(vienti).value(0);
        QCOMPARE(Ketju::tuodut(tulokset), tuodut);
        QCOMPARE(Ketju::muutokset({tulokset.at(0)}), ensin);
        QCOMPARE(Ketju::muutokset({tulokset.at(1)}), sitten.replaceInStrings(QStringLiteral("%1"), c.herne()));
        QCOMPARE(c.tapahtumat(), tapahtumat);
        // An event deleted there is left out of the older file by its deletion.
        if (muutos == QLatin1String("poisto") && uudempiEnsin)
            QVERIFY2(tulokset.at(1).contains(QStringLiteral("1 oli poistettu jo aiemmin tältä koneelta tai vaakakoneelta")),
                     qPrintable(tulokset.at(1)));
        // Again, both: nothing more.
        for (const QString &vienti : jarjestys) {
            const QStringList uudelleen = c.tuo(vienti);
            QCOMPARE(Ketju::tuodut(uudelleen), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0")});
            QCOMPARE(Ketju::muutokset(uudelleen), QStringList());
            QCOMPARE(c.tapahtumat(), tapahtumat);
        }
    }

    // Scale computer B, set up from the master's company after an import,
    // weighs an event of A again; A weighs it again an hour later. In either
    // order of their files the master ends with A's later weighing: B's
    // earlier one is taken only before it, and told once after it.
    void toinenVaakakone_data()
    {
        QTest::addColumn<bool>("aEnsin");
        QTest::addColumn<QStringList>("ensin");
        QTest::addColumn<QStringList>("sitten");
        QTest::newRow("A ensin") << true << QStringList {Paivitetty}
                                 << QStringList {ToisinKuinTaalla,
                                                 QStringLiteral("- %1: täällä määrä 21,5, yhteensä 32,25, vaakakoneella määrä 15, "
                                                                "yhteensä 22,50 (vaakakoneen luvut ovat vanhemmat kuin tänne jo "
                                                                "tuotu muutos)")};
        QTest::newRow("B ensin") << false << QStringList {Paivitetty} << QStringList {Paivitetty};
    }

    void toinenVaakakone()
    {
        QFETCH(bool, aEnsin);
        QFETCH(QStringList, ensin);
        QFETCH(QStringList, sitten);
        Ketju c;
        QTemporaryDir vientiA;
        QTemporaryDir vientiB;
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); }, vientiA.path());
        QCOMPARE(Ketju::tuodut(c.tuo(vientiA.path())), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        const QString b = c.kopioi("3");
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(b, "4", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("15")); }, vientiB.path());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(14, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("21,5")); }, vientiA.path());
        const QStringList jarjestys = aEnsin ? QStringList {vientiA.path(), vientiB.path()} : QStringList {vientiB.path(), vientiA.path()};
        QCOMPARE(Ketju::muutokset(c.tuo(jarjestys.at(0))), ensin);
        QCOMPARE(Ketju::muutokset(c.tuo(jarjestys.at(1))), sitten.replaceInStrings(QStringLiteral("%1"), c.herne()));
        const QString tapahtumat = QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5");
        QCOMPARE(c.tapahtumat(), tapahtumat);
        for (const QString &vienti : jarjestys) {
            QCOMPARE(Ketju::muutokset(c.tuo(vienti)), QStringList());
            QCOMPARE(c.tapahtumat(), tapahtumat);
        }
    }

    // The scale computer prices an imported weighing of 11,5 kg again, at
    // 2,00 instead of 1,50, the master importing as the scale priced: its
    // copy, unpaid and unchanged since, takes the price; paid, or priced
    // again here at 1,80, it is kept and named once with both totals.
    void hintaMuutettuVaakakoneella_data()
    {
        QTest::addColumn<QString>("isannalla");
        QTest::addColumn<QStringList>("muutokset");
        QTest::addColumn<double>("ahinta");
        const QString kept = QStringLiteral("- %1: täällä määrä 11,5, yhteensä %2, vaakakoneella määrä 11,5, yhteensä 23,00 (%3)");
        QTest::newRow("ennallaan") << QString() << QStringList {Paivitetty} << 2.0;
        QTest::newRow("maksettu") << QStringLiteral("maksettu")
                                  << QStringList {ToisinKuinTaalla, kept.arg(QStringLiteral("%1"), QStringLiteral("17,25"),
                                                                             QStringLiteral("maksettu palkassa 9"))}
                                  << 1.5;
        QTest::newRow("hinnoiteltu täällä") << QStringLiteral("hinta")
                                            << QStringList {ToisinKuinTaalla,
                                                            kept.arg(QStringLiteral("%1"), QStringLiteral("20,70"),
                                                                     QStringLiteral("muutettu täällä tuonnin jälkeen"))}
                                            << 1.8;
    }

    void hintaMuutettuVaakakoneella()
    {
        QFETCH(QString, isannalla);
        QFETCH(QStringList, muutokset);
        QFETCH(double, ahinta);
        Ketju c;
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); });
        QCOMPARE(Ketju::tuodut(c.tuo()), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        if (isannalla == QLatin1String("maksettu")) {
            c.k.yritys = c.isanta;
            c.k.sql(QStringLiteral("UPDATE VN_PK SET Kuitattu = 1, PalkkaNro = 9 WHERE Tunnus = 6"));
        } else if (isannalla == QLatin1String("hinta")) {
            c.isannalla([&](TFormPaivakirja &p) { c.muutaHinta(p, 6, QStringLiteral("1,8")); });
        }
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muutaHinta(p, 6, QStringLiteral("2")); });
        QCOMPARE(Ketju::muutokset(c.tuo()), muutokset.replaceInStrings(QStringLiteral("%1"), c.herne()));
        const auto luvut = [&] {
            c.k.yritys = c.isanta;
            return c.k.arvo(QStringLiteral("SELECT printf('%.2f %.2f %.2f', Maara, Ahinta, Yhteensa) FROM VN_PK WHERE Tunnus = 6"))
                .toString();
        };
        const QString tuonnin = QStringLiteral("11.50 %1 %2").arg(ahinta, 0, 'f', 2).arg(11.5 * ahinta, 0, 'f', 2);
        QCOMPARE(luvut(), tuonnin);
        // Told once.
        QCOMPARE(Ketju::muutokset(c.tuo()), QStringList());
        QCOMPARE(luvut(), tuonnin);
    }

    // The master types two events; a scale computer set up from its company
    // exports them unchanged once, then deletes the one and weighs the other
    // again: no import brought them, so the master keeps both as typed here
    // and names each with both figures.
    void isannanOmatVaakakoneella()
    {
        Ketju c;
        c.isannalla([&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("8"), QStringLiteral("9")}); });
        const QString typed = QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:8.0 2:9.0");
        QCOMPARE(c.tapahtumat(), typed);
        const QString b = c.kopioi("2");
        c.vaakakoneella(b, "3", [](TFormPaivakirja &) {});
        QCOMPARE(Ketju::muutokset(c.tuo()), QStringList());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(b, "3", [&](TFormPaivakirja &p) {
            c.poista(p, 6);
            c.muuta(p, 7, QStringLiteral("1"));
        });
        const QStringList muutokset = Ketju::muutokset(c.tuo());
        QCOMPARE(c.tapahtumat(), typed);
        const QString syy = QStringLiteral(" (kirjattu täällä tai tuotu ohjelman aiemmalla versiolla)");
        QCOMPARE(muutokset, (QStringList {QStringLiteral("2 tapahtumaa on vaakakoneella toisin kuin täällä, eikä niitä muutettu:"),
                                          QStringLiteral("- ") + c.herne()
                                              + QStringLiteral(": täällä määrä 9, yhteensä 13,50, vaakakoneella määrä 1, "
                                                               "yhteensä 1,50")
                                              + syy,
                                          QStringLiteral("- ") + c.herne()
                                              + QStringLiteral(": täällä määrä 8, yhteensä 12,00, vaakakoneelta poistettu") + syy}));
        // Told once; the events still count as typed here.
        QCOMPARE(Ketju::muutokset(c.tuo()), QStringList());
        QCOMPARE(c.tapahtumat(), typed);
    }

    // Scale computer A deletes a weighing; B, set up from the master's
    // company after the import, weighs it again, an hour before or after A's
    // deletion. In either order of their files the master ends with the later
    // of the two: an older deletion deletes nothing, and an older edit does
    // not bring back an event a later deletion took; the older one is told
    // where the master holds the event. A second reading of both files
    // changes nothing.
    void poistoJaMuutosKahdellaVaakakoneella_data()
    {
        QTest::addColumn<bool>("poistoEnsin");
        QTest::addColumn<bool>("bEnsin");
        QTest::addColumn<QStringList>("tuonnit");
        QTest::addColumn<QString>("tapahtumat");
        const QString alussa = QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0");
        const QString muutettu = alussa + QStringLiteral(" 2:15.0");
        const QString tuotu = QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: %1");
        const QString poistettu = QStringLiteral("Vaakakoneelta poistetuista tapahtumista 1 poistettiin myös täältä.");
        QTest::newRow("poisto ensin, B luetaan ensin")
            << true << true
            << QStringList {tuotu.arg(0), Paivitetty, tuotu.arg(0), ToisinKuinTaalla,
                            QStringLiteral("- %1: täällä määrä 15, yhteensä 22,50, vaakakoneelta poistettu "
                                           "(vaakakoneen poisto on vanhempi kuin tänne jo tuotu muutos)")}
            << muutettu;
        QTest::newRow("poisto ensin, A luetaan ensin") << true << false << QStringList {tuotu.arg(0), poistettu, tuotu.arg(1)}
                                                       << muutettu;
        QTest::newRow("muutos ensin, B luetaan ensin") << false << true
                                                       << QStringList {tuotu.arg(0), Paivitetty, tuotu.arg(0), poistettu}
                                                       << alussa;
        QTest::newRow("muutos ensin, A luetaan ensin") << false << false << QStringList {tuotu.arg(0), poistettu, tuotu.arg(0)}
                                                       << alussa;
    }

    void poistoJaMuutosKahdellaVaakakoneella()
    {
        QFETCH(bool, poistoEnsin);
        QFETCH(bool, bEnsin);
        QFETCH(QStringList, tuonnit);
        QFETCH(QString, tapahtumat);
        Ketju c;
        QTemporaryDir vientiA;
        QTemporaryDir vientiB;
        const QString a = c.kopioi("2");
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); }, vientiA.path());
        QCOMPARE(Ketju::tuodut(c.tuo(vientiA.path())), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        const QString b = c.kopioi("3");
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(poistoEnsin ? 13 : 14, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.poista(p, 6); }, vientiA.path());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(poistoEnsin ? 14 : 13, 0)));
        c.vaakakoneella(b, "4", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("15")); }, vientiB.path());
        const QStringList jarjestys = bEnsin ? QStringList {vientiB.path(), vientiA.path()} : QStringList {vientiA.path(), vientiB.path()};
        QCOMPARE(c.tuoJarjestyksessa(jarjestys), tuonnit.replaceInStrings(QStringLiteral("%1"), c.herne()));
        QCOMPARE(c.tapahtumat(), tapahtumat);
        QCOMPARE(c.tuoJarjestyksessa(jarjestys), QStringList(jarjestys.size(), QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 0")));
        QCOMPARE(c.tapahtumat(), tapahtumat);
    }
    // Scale computer A weighs an event; B and C, set up from the master's
    // company after its import, weigh it again at 13:00 and delete it at
    // 14:00; A weighs it again at 15:00. In every order of the three files,
    // each read twice, the master ends with A's last weighing once: an older
    // copy or deletion is told once where the master holds the event, and
    // A's later weighing comes again after C's deletion was taken.
    void kolmeVaakakonetta_data()
    {
        QTest::addColumn<QString>("jarjestys");
        QTest::addColumn<QStringList>("tuonnit");
        const QString tuotu = QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: %1");
        const QStringList a = {tuotu.arg(0), Paivitetty};
        const QStringList aUudelleen = {tuotu.arg(1)};
        const QStringList b = {tuotu.arg(0), Paivitetty};
        const QStringList bVanhempi = {tuotu.arg(0), ToisinKuinTaalla,
                                       QStringLiteral("- %1: täällä määrä 21,5, yhteensä 32,25, vaakakoneella määrä 15, "
                                                      "yhteensä 22,50 (vaakakoneen luvut ovat vanhemmat kuin tänne jo tuotu muutos)")};
        const QStringList c = {tuotu.arg(0), QStringLiteral("Vaakakoneelta poistetuista tapahtumista 1 poistettiin myös täältä.")};
        const QStringList cVanhempi = {tuotu.arg(0), ToisinKuinTaalla,
                                       QStringLiteral("- %1: täällä määrä 21,5, yhteensä 32,25, vaakakoneelta poistettu "
                                                      "(vaakakoneen poisto on vanhempi kuin tänne jo tuotu muutos)")};
        const QStringList ei = {tuotu.arg(0)};
        QTest::newRow("ABC") << QStringLiteral("ABC") << a + bVanhempi + cVanhempi + ei + ei + ei;
        QTest::newRow("ACB") << QStringLiteral("ACB") << a + cVanhempi + bVanhempi + ei + ei + ei;
        QTest::newRow("BAC") << QStringLiteral("BAC") << b + a + cVanhempi + ei + ei + ei;
        QTest::newRow("BCA") << QStringLiteral("BCA") << b + c + aUudelleen + ei + ei + ei;
        QTest::newRow("CAB") << QStringLiteral("CAB") << c + aUudelleen + bVanhempi + ei + ei + ei;
        // B's weighing, older than C's deletion, brings nothing; once A's
        // later one has come again, it is told as older.
        QTest::newRow("CBA") << QStringLiteral("CBA") << c + ei + aUudelleen + ei + bVanhempi + ei;
    }

    void kolmeVaakakonetta()
    {
        QFETCH(QString, jarjestys);
        QFETCH(QStringList, tuonnit);
        Ketju c;
        QTemporaryDir vientiA;
        QTemporaryDir vientiB;
        QTemporaryDir vientiC;
        const QString a = c.kopioi("2");
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { Ketju::lisaa(p, {QStringLiteral("11,5")}); }, vientiA.path());
        QCOMPARE(Ketju::tuodut(c.tuo(vientiA.path())), QStringList {QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")});
        const QString b = c.kopioi("3");
        const QString cc = c.kopioi("4");
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(13, 0)));
        c.vaakakoneella(b, "4", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("15")); }, vientiB.path());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(14, 0)));
        c.vaakakoneella(cc, "5", [&](TFormPaivakirja &p) { c.poista(p, 6); }, vientiC.path());
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(15, 0)));
        c.vaakakoneella(a, "3", [&](TFormPaivakirja &p) { c.muuta(p, 6, QStringLiteral("21,5")); }, vientiA.path());
        const QMap<QChar, QString> viennit = {{u'A', vientiA.path()}, {u'B', vientiB.path()}, {u'C', vientiC.path()}};
        QStringList kansiot;
        for (const QChar kone : jarjestys + jarjestys)
            kansiot << viennit.value(kone);
        QCOMPARE(c.tuoJarjestyksessa(kansiot), tuonnit.replaceInStrings(QStringLiteral("%1"), c.herne()));
        QCOMPARE(c.tapahtumat(), QStringLiteral("1:10.0 2:5.0 1:7.0 1:3.0 2:4.0 2:21.5"));
    }

};

VX_TEST_MAIN(TestSiirtoketju)
#include "tst_siirtoketju.moc"
