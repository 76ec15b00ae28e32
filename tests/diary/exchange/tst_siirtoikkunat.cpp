#include "data/ohjaustiedot.h"
#include "diary/exchange/formpaivakirjapalauta.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "diary/paivakirjakehys.h"
#include "diary/poistapaivatapahtumat.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/rasti.h"
#include "siirtoyritys.h"
#include "testimain.h"
#include "vastaaja.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>

// The exchange, restore and mass-delete windows as the diary's menus open
// them: what the user is told when something cannot be done, and that it
// then changes nothing.
namespace {

void valikosta(TFormPaivakirja &p, const char *nimi)
{
    QAction *a = p.findChild<QAction *>(QString::fromLatin1(nimi));
    QVERIFY2(a, nimi);
    a->trigger();
}

int tapahtumia(PaivakirjaKehys &k)
{
    return k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt();
}

// Scale computer 3's export of one event with `guid` of worker `tekija` into `kansio`.
void vaakaVienti(const QString &kansio, const QString &guid, int tekija = 1)
{
    const QString vaaka = siirtoyritys::teeIsanta(kansio, QStringLiteral("vaaka"));
    siirtoyritys::lisaaTapahtuma(vaaka, 1, guid);
    Database db;
    db.open(vaaka);
    db.execute(QStringLiteral("UPDATE VN_PK SET TekijaNro = ?"), {tekija});
    paivakirjasiirto::vieVaasta(db, kansio, 3, QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
}

// The diary's "Tietojen tuonti" on the master: the folder chosen, the
// pricing button `hinnoittelu` clicked, "Tuo".
void tuoHinnoitellen(PaivakirjaKehys &k, QRadioButton *TFmPaivakirjaTuo::*hinnoittelu)
{
    k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
        kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
            QTest::mouseClick(w.Button1, Qt::LeftButton);
            rasti(w.*hinnoittelu);
            QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        });
        valikosta(p, "ietojentuonti1");
    });
}

} // namespace

namespace {

// A date or a time typed into its box as a person types it, over what it showed.
void kirjoitaPaivaan(TPvmEdit *kentta, const QString &teksti)
{
    QTest::mouseClick(kentta, Qt::LeftButton, {}, QPoint(8, kentta->height() / 2));
    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(kentta, Qt::Key_Delete);
    QTest::keyClicks(kentta, teksti);
}

} // namespace

class TestSiirtoikkunat : public QObject {
    Q_OBJECT

private slots:
    // A scale computer without its station id exports nothing.
    void vientiIlmanVaakaId()
    {
        PaivakirjaKehys k;
        QTemporaryDir vaihto;
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, false);
            kunAuki<TFmPaivakirjaVie>([&](TFmPaivakirjaVie &w) {
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
                QTest::mouseClick(w.BtnCancel, Qt::LeftButton);
            });
            valikosta(p, "ietojenVienti1");
        });
        QVERIFY(vastaaja.tekstit.isEmpty());
        QVERIFY(k.viestit.naytetyt.contains(QStringLiteral("VaakaID on asettamatta! Tietojen vienti ei onnistu! Aseta VaakaId!")));
        QVERIFY(QDir(vaihto.path()).isEmpty());
    }

    // The master's import: a refused log line and a missing file are told,
    // a file without a pricing choice adds nothing.
    void tuontiIlmanHinnoittelua()
    {
        PaivakirjaKehys k;
        QTemporaryDir vaihto;
        vaakaVienti(vaihto.path(), QStringLiteral("{A}"));
        QFile loki(QDir(vaihto.path()).filePath(QStringLiteral("siirto.txt")));
        QVERIFY(loki.open(QIODevice::Append));
        loki.write("u;renki;15.6.2017;5;vienti_vexarioniin;VN_PK_5.DB;\r\nu;renki;15.6.2017;3/../x;vienti_vexarioniin;x;\r\n");
        loki.close();
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();
        const int ennen = tapahtumia(k);
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojentuonti1");
        });
        QCOMPARE(tapahtumia(k), ennen);
        QCOMPARE(vastaaja.tekstit.mid(1), (QStringList {QStringLiteral("Valitse Hinnoittelu!"),
                                                        QStringLiteral("Hinnoittelu puuttui. Tuotu rivimäärä: 0"),
                                                        QStringLiteral("Olet tuomassa Isäntäkoneeseen Alaiskoneesta Nro: 5 uusia "
                                                                       "päivätapahtumia. Tiedot muodostettu 15.6.2017"),
                                                        QStringLiteral("Tiedosto VN_PK_5.DB puuttuu")}));
        QVERIFY2(k.viestit.naytetyt.join(u'\n').contains(QStringLiteral("siirto.txt, rivi 3: vaakakoneen numero \"3/../x\"")),
                 qPrintable(k.viestit.naytetyt.join(u'\n')));
        QFile tuonti(k.yritys + QStringLiteral("tuonti.txt"));
        QVERIFY(tuonti.open(QIODevice::ReadOnly));
        QVERIFY(tuonti.readAll().endsWith(";tuonti_vexarioniin;rivimaara: 0;\r\n"));
    }

    // Events of a worker only the scale computer knows: the master names the
    // number and the user decides; "Peruuta" brings nothing, OK brings them.
    void tuntematonTyontekija()
    {
        PaivakirjaKehys k;
        QTemporaryDir vaihto;
        vaakaVienti(vaihto.path(), QStringLiteral("{U1}"), 555);
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();
        const QString kysymys = QStringLiteral("Tiedoston uusissa tapahtumissa on työntekijänumeroita, joita tällä "
                                               "koneella ei ole: 555. Tapahtumat tulevat ilman nimeä; lisää työntekijät "
                                               "ennen palkanlaskentaa. Tuodaanko tapahtumat silti? (Peruuta: ei tuoda "
                                               "mitään)");
        vastaaja.vastaus = [&](const QString &t) { return t != kysymys; };
        const int ennen = tapahtumia(k);
        tuoHinnoitellen(k, &TFmPaivakirjaTuo::hinnoittelu_vaaka);
        QCOMPARE(tapahtumia(k), ennen);
        QVERIFY2(vastaaja.tekstit.contains(kysymys), qPrintable(vastaaja.tekstit.join(u'\n')));
        QVERIFY(vastaaja.tekstit.contains(QStringLiteral("Tiedostosta ei tuotu mitään.")));
        vastaaja.vastaus = [](const QString &) { return true; };
        vastaaja.tekstit.clear();
        tuoHinnoitellen(k, &TFmPaivakirjaTuo::hinnoittelu_vaaka);
        QVERIFY2(tapahtumia(k) == ennen + 1, qPrintable(vastaaja.tekstit.join(u'\n') + u'\n' + k.viestit.naytetyt.join(u'\n')));
        QVERIFY(vastaaja.tekstit.contains(kysymys));
        QVERIFY(vastaaja.tekstit.contains(QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: 1")));
        QCOMPARE(k.arvo(QStringLiteral("SELECT TekijaNro FROM VN_PK WHERE GUID = '{U1}'")).toInt(), 555);
    }

    // A scale file changed after its export is refused before anything comes in.
    void muutettuTiedostoTorjutaan()
    {
        PaivakirjaKehys k;
        QTemporaryDir vaihto;
        vaakaVienti(vaihto.path(), QStringLiteral("{M1}"));
        {
            Database db;
            db.openFile(QDir(vaihto.path()).filePath(QStringLiteral("VN_PK_3.DB")));
            db.execute(QStringLiteral("UPDATE VN_PK SET Maara = 1000"));
            db.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();
        const int ennen = tapahtumia(k);
        tuoHinnoitellen(k, &TFmPaivakirjaTuo::Hinnoittelu_vexarion);
        QCOMPARE(tapahtumia(k), ennen);
        const QString viestit = vastaaja.tekstit.join(u'\n');
        QVERIFY2(viestit.contains(QStringLiteral("taulun VN_PK rivit eivät vastaa tiedoston tarkistetta"))
                     && viestit.contains(QStringLiteral("Tiedostosta ei tuotu mitään.")),
                 qPrintable(viestit));
    }

    // A merge that has committed stays when its log line cannot be written:
    // the user is told the events came in but the log did not.
    void tuontiIlmanLokia()
    {
        PaivakirjaKehys k;
        QTemporaryDir vaihto;
        vaakaVienti(vaihto.path(), QStringLiteral("{B}"));
        // A folder in the log's place: the log cannot be appended to.
        QVERIFY(QDir(k.yritys).mkpath(QStringLiteral("tuonti.txt")));
        Vastaaja vastaaja;
        vastaaja.kansio = vaihto.path();
        const int ennen = tapahtumia(k);
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.Hinnoittelu_vexarion, Qt::LeftButton, {},
                                  QPoint(8, w.Hinnoittelu_vexarion->height() / 2));
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojentuonti1");
        });
        QCOMPARE(tapahtumia(k), ennen + 1);
        const QString viestit = k.viestit.naytetyt.join(u'\n');
        QVERIFY2(viestit.contains(QStringLiteral("Tiedot tuotiin, mutta tuontilokia ei voitu kirjoittaa")), qPrintable(viestit));
        QVERIFY2(!viestit.contains(QStringLiteral("Tapahtui virhe!")), qPrintable(viestit));
    }

    // A backup in place of the diary, only after both questions; the list
    // in the order the backups were made (6:00, 9:07:03, 10:00), OK with
    // none chosen says so and keeps the window, and a restore tells what
    // it put back and where the replaced events went.
    void palautus()
    {
        PaivakirjaKehys k;
        QTemporaryDir kopiot;
        {
            Database db;
            db.open(k.yritys);
            vaihtotiedosto::kirjoita(db, paivakirjasiirto::vaakatiedot(),
                                     kopiot.filePath(QStringLiteral("backup_2024_3_5_973_VN_PK.DB")));
        }
        for (const char *muu : {"backup_2024_3_5_1000_VN_PK.DB", "backup_2024_3_5_600_VN_PK.DB"})
            QVERIFY(QFile::copy(kopiot.filePath(QStringLiteral("backup_2024_3_5_973_VN_PK.DB")), kopiot.filePath(QLatin1String(muu))));
        QFile muu(kopiot.filePath(QStringLiteral("muu.DB")));
        QVERIFY(muu.open(QIODevice::WriteOnly));
        muu.close();
        k.sql(QStringLiteral("DELETE FROM VN_PK WHERE Tunnus > 2"));
        Vastaaja vastaaja;
        const auto palauta = [&](bool varma) {
            vastaaja.vastaus = [varma](const QString &t) { return varma || !t.endsWith(QStringLiteral("Oletko aivan varma?")); };
            k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
                OhjaustiedotOlio->aseta(Ohjausavain::VarmuuskopiointiHakemisto, kopiot.path());
                kunAuki<TFmPaivakirjaPalauta>([&](TFmPaivakirjaPalauta &w) {
                    QCOMPARE(w.Varmuuskopiontihakemisto->text(), kopiot.path());
                    QListWidget &lista = *w.ListBoxVarmuuskopiot;
                    QCOMPARE(lista.count(), 3);
                    QCOMPARE(lista.item(0)->text(), QStringLiteral(" backup_2024_3_5_600_VN_PK.DB"));
                    QCOMPARE(lista.item(1)->text(), QStringLiteral(" backup_2024_3_5_973_VN_PK.DB"));
                    QCOMPARE(lista.item(2)->text(), QStringLiteral(" backup_2024_3_5_1000_VN_PK.DB"));
                    k.viestit.naytetyt.clear();
                    QTest::mouseClick(w.ButtonOK, Qt::LeftButton);
                    QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Valitse palautettava varmuuskopio luettelosta. "
                                                                            "Päivätapahtumat ovat ennallaan.")});
                    QVERIFY(w.isVisible());
                    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualItemRect(lista.item(1)).center());
                    QCOMPARE(w.Tietuemaara->text(), QStringLiteral("5"));
                    QTest::mouseClick(w.ButtonOK, Qt::LeftButton);
                });
                valikosta(p, "Palautavarmuuskopio1");
            });
        };
        palauta(false);
        QCOMPARE(tapahtumia(k), 2);
        QVERIFY(!k.viestit.naytetyt.join(u'\n').contains(QStringLiteral("palautettiin")));
        palauta(true);
        QCOMPARE(tapahtumia(k), 5);
        // The two events replaced were saved first, and the user is told where.
        QStringList tiedostot = paivakirjasiirto::varmuuskopiot(kopiot.path());
        QCOMPARE(tiedostot.size(), 4);
        tiedostot.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("backup_2024_3_5_")); });
        QCOMPARE(tiedostot.size(), 1);
        QCOMPARE(paivakirjasiirto::tapahtumia(kopiot.filePath(tiedostot.at(0))), 2);
        QCOMPARE(k.viestit.naytetyt.last(),
                 QStringLiteral("Varmuuskopio backup_2024_3_5_973_VN_PK.DB palautettiin: päiväkirjassa on nyt sen 5 tapahtumaa. "
                                "Korvatut 2 tapahtumaa tallennettiin varmuuskopioksi ")
                     + QDir::toNativeSeparators(kopiot.filePath(tiedostot.at(0))) + u'.');
    }

    // The wizard through its pages: the events of 1.6.-2.6., one of them
    // ticked by hand, deleted after the question; the diary saved first.
    void massapoisto()
    {
        PaivakirjaKehys k;
        Vastaaja vastaaja;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TfmPoistaPaivatapahtumat>([&](TfmPoistaPaivatapahtumat &w) {
                QCOMPARE(w.windowTitle(), QStringLiteral("Päivätapahtumien poisto"));
                QVERIFY(!w.Button14->isEnabled());
                QTest::mouseClick(w.chPvm, Qt::LeftButton, {}, QPoint(8, w.chPvm->height() / 2));
                kirjoitaPaivaan(w.DateTimePicker1, QStringLiteral("1.6.2017"));
                kirjoitaPaivaan(w.DateTimePicker2, QStringLiteral("2.6.2017"));
                for (int i = 0; i < 5; ++i)
                    QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.lblPoistoRivimaara->text(), QStringLiteral("3"));
                QCOMPARE(w.lblPoistoPvm->text(), QStringLiteral("1.6.2017-2.6.2017"));
                QVERIFY(!w.memPoisto->isEnabled());
                // Back and forward again builds the summary anew.
                QTest::mouseClick(w.Button14, Qt::LeftButton);
                QCOMPARE(w.lblPoistoRivimaara->text(), QString());
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.memPoisto->rowCount(), 3);
                QTest::mouseClick(w.CheckBox3, Qt::LeftButton, {}, QPoint(8, w.CheckBox3->height() / 2));
                QVERIFY(w.memPoisto->isEnabled());
                QTest::mouseClick(w.memPoisto->viewport(), Qt::LeftButton, {},
                                  w.memPoisto->visualItemRect(w.memPoisto->item(0, 2)).center());
                QCOMPARE(w.laskePoistettavat(), 1);
                QTest::mouseClick(w.Button1, Qt::LeftButton);
            });
            valikosta(p, "Poistatapahtumia1");
        });
        QCOMPARE(vastaaja.tekstit, QStringList {QStringLiteral("Poistetaan 1 kpl päivätapahtumia. Oletko varma? ")});
        QVERIFY(k.viestit.naytetyt.contains(QStringLiteral("Päivätapahtumat poistettu ")));
        QCOMPARE(tapahtumia(k), 4);
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Tunnus = 1")).toInt(), 0);
        // No backup folder: the saved diary is in the company folder.
        const QStringList kopiot = paivakirjasiirto::varmuuskopiot(k.yritys);
        QCOMPARE(kopiot.size(), 1);
        QCOMPARE(paivakirjasiirto::tapahtumia(k.yritys + kopiot.first()), 5);
        QFile::remove(k.yritys + kopiot.first());
    }

    // A scale's identifier typed with more digits than one has stays typed,
    // refused: the wizard does not go on, neither with it nor with its first
    // four digits, and nothing is deleted.
    void massapoistonLahdeLiianSuuri()
    {
        PaivakirjaKehys k;
        const int ennen = tapahtumia(k);
        QStringList nahdyt;
        QString hylatty;
        int sivuHylattaessa = -1;
        int sivuKorjattuna = -1;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TfmPoistaPaivatapahtumat>([&](TfmPoistaPaivatapahtumat &w) {
                // A failed step may leave a refused text in its box: the
                // wizard is closed as a test giving up.
                const auto sulje = qScopeGuard([&w] { suljeKesken(&w); });
                for (int i = 0; i < 3; ++i)
                    QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.CheckBox2, Qt::LeftButton, {}, QPoint(8, w.CheckBox2->height() / 2));
                QVERIFY(w.Edit3->isVisible() && w.Edit3->isEnabled());
                Viestivahti vahti;
                QTest::mouseClick(w.Edit3, Qt::LeftButton);
                QTest::keyClicks(w.Edit3, QStringLiteral("99999"));
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTRY_VERIFY(!vahti.nahdyt.isEmpty());
                nahdyt = vahti.nahdyt;
                hylatty = w.Edit3->text();
                sivuHylattaessa = w.Sivut->currentIndex();
                QTRY_VERIFY(w.Edit3->hasFocus());
                QTest::keyClicks(w.Edit3, QStringLiteral("7"));
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                sivuKorjattuna = w.Sivut->currentIndex();
            });
            valikosta(p, "Poistatapahtumia1");
        });
        QCOMPARE(nahdyt, QStringList{QStringLiteral("Tietolähde (Vaaka Tunnus): \"99999\" ei käy: anna kokonaisluku väliltä 0–32767.")});
        QCOMPARE(hylatty, QStringLiteral("99999"));
        QCOMPARE(sivuHylattaessa, 3);
        QCOMPARE(sivuKorjattuna, 4);
        QCOMPARE(tapahtumia(k), ennen);
    }

    // The entry days and times are typed whole: 15.6. from 8:00 to 10:59
    // takes event 3 (entered at 8:00) and leaves event 4 (11:00). A text
    // that is no date or time, or none, stays in its box, marked and named,
    // and the wizard does not go on until it is mended.
    void massapoistonSyottoaika_data()
    {
        QTest::addColumn<int>("kentta");   // 0, 1: the start's day and time; 2, 3: the end's
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("hylkays");
        QTest::newRow("kelpaa") << 0 << "15.6.2017" << "";
        QTest::newRow("alun aika 25:00") << 1 << "25:00" << "Kellonaika: '25:00' ei ole kelvollinen aika";
        QTest::newRow("lopun päivä 31.6.") << 2 << "31.6.2017" << "Syöttöpäivämäärä loppuen: '31.6.2017' ei ole kelvollinen päivämäärä";
        QTest::newRow("alun päivä tyhjä") << 0 << "" << "Syöttöpäivämäärä alkaen: Anna päivämäärä, esimerkiksi 15.1.2027.";
        QTest::newRow("lopun aika tyhjä") << 3 << "" << "Kellonaika: Anna kellonaika, esimerkiksi 12:15.";
    }

    void massapoistonSyottoaika()
    {
        QFETCH(int, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, hylkays);
        PaivakirjaKehys k;
        const int ennen = tapahtumia(k);
        QStringList nahdyt;
        QString jaanyt;
        bool merkitty = false;
        int sivuHylattaessa = -1;
        QString maara;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TfmPoistaPaivatapahtumat>([&](TfmPoistaPaivatapahtumat &w) {
                // A failed step may leave a refused text in its box: the
                // wizard is closed as a test giving up.
                const auto sulje = qScopeGuard([&w] { suljeKesken(&w); });
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QTest::mouseClick(w.chSyottoPVM, Qt::LeftButton, {}, QPoint(8, w.chSyottoPVM->height() / 2));
                const QList<TPvmEdit *> kentat{w.DateTimePicker3, w.Edit1, w.DateTimePicker4, w.Edit2};
                const QStringList oikeat{"15.6.2017", "8:00", "15.6.2017", "10:59"};
                Viestivahti vahti;
                for (int i = 0; i < kentat.size(); ++i)
                    kirjoitaPaivaan(kentat[i], i == kentta ? kirjoitettu : oikeat[i]);
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                if (!hylkays.isEmpty()) {
                    QTRY_COMPARE(vahti.nahdyt.size(), 1);
                    nahdyt = vahti.nahdyt;
                    jaanyt = kentat[kentta]->text();
                    merkitty = OnHylatty(kentat[kentta]);
                    sivuHylattaessa = w.Sivut->currentIndex();
                    kirjoitaPaivaan(kentat[kentta], oikeat[kentta]);
                    QTest::mouseClick(w.Button1, Qt::LeftButton);
                }
                for (int i = 0; i < 3; ++i)
                    QTest::mouseClick(w.Button1, Qt::LeftButton);
                maara = w.lblPoistoRivimaara->text();
            });
            valikosta(p, "Poistatapahtumia1");
        });
        QCOMPARE(maara, QStringLiteral("1"));
        QCOMPARE(tapahtumia(k), ennen);
        if (hylkays.isEmpty()) {
            QCOMPARE(nahdyt, QStringList());
            return;
        }
        QCOMPARE(nahdyt, QStringList{hylkays});
        QCOMPARE(jaanyt, kirjoitettu);
        QVERIFY(merkitty);
        QCOMPARE(sivuHylattaessa, 1);
    }
};

VX_TEST_MAIN(TestSiirtoikkunat)
#include "tst_siirtoikkunat.moc"
