#include "crashtrial/crashtrial.h"
#include "data/ohjaustiedot.h"
#include "diary/paivakirjakehys.h"
#include "diary/scale/formvaaka.h"
#include "diary/scale/vaakapari.h"
#include "diary/scale/viimeisimmat.h"
#include "diary/scale/vaihtotiedosto.h"
#include "payroll/perus/dbkentat.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/files/kqfileutils.h"
#include "kyselysuunnitelma.h"
#include "platform/clock/clock.h"
#include "platform/db/table.h"
#include "testimain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTimer>

// The scale station as the diary's "Vaaka" opens it, with a pseudo-terminal
// pair standing in for the scale and the barcode reader typing keys.

class TestVaakaAsema : public QObject {
    Q_OBJECT

    // The diary company with a tare on both event types and the station's settings.
    struct Asema : PaivakirjaKehys {
        Asema()
        {
            sql(QStringLiteral("UPDATE VN_PK_TLajit SET Taara = 0.3"));
        }
        void asetukset(const Vaaka &vaaka)
        {
            TVXOhjaustiedot &o = *OhjaustiedotOlio;
            o.aseta(Ohjausavain::Vaakaportti, vaaka.nimi());
            o.aseta(Ohjausavain::VaakaId, QStringLiteral("7"));
        }
        int rivit() const { return arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(); }
        // The event stored last.
        int viimeinenTunnus() const { return arvo(QStringLiteral("SELECT MAX(Tunnus) FROM VN_PK")).toInt(); }
        // The events stored after `viimeinen`, oldest first, blank-separated,
        // each as its `kentat` joined by ':' (a missing value "-").
        QString tallennetut(int viimeinen, const QStringList &kentat) const
        {
            QStringList osat;
            for (const QString &kentta : kentat)
                osat << QStringLiteral("IFNULL(%1, '-')").arg(kentta);
            return arvo(QStringLiteral("SELECT COALESCE(group_concat(%1, ' '), '') FROM "
                                       "(SELECT * FROM VN_PK WHERE Tunnus > ? ORDER BY Tunnus)")
                            .arg(osat.join(QStringLiteral(" || ':' || "))),
                        {viimeinen})
                .toString();
        }
        // Worker 12, Lea Lehto, paid by the piece; her employment ends on
        // `lopetus` (none when invalid).
        void lisaaLehto(const QDate &lopetus = {})
        {
            sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Suorituslaji, Lopetus_Pvm) "
                               "VALUES (12, 'Lehto', 'Lea', 1100, ?)"),
                {lopetus.isValid() ? QVariant(lopetus) : QVariant()});
        }
        // A field of the newest event.
        QVariant viimeisin(const QString &kentta) const
        {
            return arvo(QStringLiteral("SELECT %1 FROM VN_PK ORDER BY Tunnus DESC LIMIT 1").arg(kentta));
        }
        // The station opened from the diary's "Vaaka"; `toimi` runs in it and "Sulje" closes it.
        void kaytaAsemaa(const Vaaka &vaaka, const std::function<void(TFormPaivakirjaEdit3 &)> &toimi,
                         const std::function<void()> &asetaLisaksi = {})
        {
            kaytaPaivakirjaa([&](TFormPaivakirja &p) {
                asetukset(vaaka);
                if (asetaLisaksi)
                    asetaLisaksi();
                TFormPaivakirjaEdit3 &v = *p.MuokkausLomake3;
                v.NollanJalkeen = 100;
                v.VarmuuskopioViive = 60000;
                bool tehty = false;
                kunAuki<TFormPaivakirjaEdit3>([&](TFormPaivakirjaEdit3 &auki) {
                    const auto sulje = qScopeGuard([&] { QTest::mouseClick(auki.BitBtn1, Qt::LeftButton); });
                    toimi(auki);
                    tehty = true;
                });
                p.Act_lisaa3->trigger();
                QVERIFY(tehty);
                listatut = PaivakirjaKehys::listatut(p);
            });
        }
        // The events the diary's list shows once the station has closed.
        QList<int> listatut;
    };

    // The scale's port set to one that cannot be opened: weights are typed.
    static void porttiPuuttuu()
    {
        OhjaustiedotOlio->aseta(Ohjausavain::Vaakaportti, QStringLiteral("/nonexistent/ttyVX"));
    }

    // The zeroing rule on or off, its limit 0.5 kg.
    static std::function<void()> nollaussaanto(bool kaytossa)
    {
        return [kaytossa] {
            OhjaustiedotOlio->aseta(Ohjausavain::NollausKaytossa, kaytossa);
            OhjaustiedotOlio->SetNollausraja(0.5);
        };
    }

    // A box of 5.000 kg (4.700 net of the tare) weighed and saved for worker
    // 1 by their card's barcode: one event more than `ennen`.
    static void punnitseEnsimmaiselle(const Vaaka &vaaka, TFormPaivakirjaEdit3 &v, const Asema &k, int ennen)
    {
        vaaka.kirjoita("  5.000 kg\r\n");
        QTRY_COMPARE(v.paino_vaaka->text(), QStringLiteral("5,000"));
        QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,700"));
        lueKoodi(v, QStringLiteral("100000001"));
        QCOMPARE(k.rivit(), ennen + 1);
    }

    // The next event type picked from the drop-down's list with the keys.
    static void seuraavaLaji(TFormPaivakirjaEdit3 &v)
    {
        v.ComboTLaji->setFocus();
        QTest::keyClick(v.ComboTLaji, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *lista = v.ComboTLaji->view();
        QTRY_VERIFY(lista->isVisible());
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QTRY_VERIFY(!lista->isVisible());
    }

    // A worker's number typed over the worker field, then "Lisää".
    static void lisaaPoimijalle(TFormPaivakirjaEdit3 &v, const QString &numero)
    {
        v.DBEditPoimijaNro->setFocus();
        v.DBEditPoimijaNro->selectAll();
        QTest::keyClicks(v.DBEditPoimijaNro, numero);
        QTest::mouseClick(v.BtnLisaa, Qt::LeftButton);
    }

private slots:
    void punnitusViivakoodilla()
    {
        Vaaka vaaka;
        QVERIFY(!vaaka.nimi().isEmpty());
        Asema k;
        const int ennen = k.rivit();
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            const KyselyTallenne tallenne;
            QCOMPARE(v.windowTitle(), QStringLiteral("Tapahtumien syöttö"));
            QVERIFY(v.viivakoodi_kaytossa->isChecked());
            QVERIFY(v.viivakoodikuitti->isChecked());
            QVERIFY(!v.BtnLisaa->isEnabled());
            // The weight comes in pieces; only a whole line is read.
            vaaka.kirjoita("  5.0");
            vaaka.kirjoita("00 k");
            QTest::qWait(50);
            QCOMPARE(v.paino_vaaka->text(), QStringLiteral("0,0"));
            vaaka.kirjoita("g\r\n  5.0");
            QTRY_COMPARE(v.paino_vaaka->text(), QStringLiteral("5,000"));
            QCOMPARE(v.taara_kg->text(), QStringLiteral("-0,300"));
            QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,700"));
            QVERIFY(!v.LukematPunaisella());
            QVERIFY(v.BtnLisaa->isEnabled());
            // Worker 1's card: the first digit picks the field and never reaches it.
            lueKoodi(v, QStringLiteral("100000001"));
            QCOMPARE(k.rivit(), ennen + 1);
            QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
            QCOMPARE(v.LabelPoimijanumero->text(), QStringLiteral("Työntekijänumero"));
            // The station's look-ups among the events find their rows by an index.
            Database &db = Database::byName(QStringLiteral("DBVN"));
            int haut = 0;
            for (const QString &lause : tallenne.lauseet()) {
                if (!lause.contains(QStringLiteral("VN_PK ")) || !lause.contains(QStringLiteral("LIMIT")))
                    continue;
                ++haut;
                Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
                while (suunnitelma.step()) {
                    const QString rivi = suunnitelma.text(3);
                    const bool luku = rivi.startsWith(QStringLiteral("SCAN p")) || rivi.startsWith(QStringLiteral("SCAN VN_PK"));
                    QVERIFY2(!luku || rivi.contains(QStringLiteral("INDEX")),
                             qPrintable(lause + u'\n' + rivi));
                }
            }
            QVERIFY(haut >= 1);
        }, [] { OhjaustiedotOlio->aseta(Ohjausavain::MuutosprosKaytossa, true); });
        const QVariantList rivi = {k.viimeisin(QStringLiteral("TekijaNro")), k.viimeisin(QStringLiteral("Maara")),
                                   k.viimeisin(QStringLiteral("TietoLahde")), k.viimeisin(QStringLiteral("GUID")),
                                   k.viimeisin(QStringLiteral("Yhteensa")), k.viimeisin(QStringLiteral("Pvm"))};
        QCOMPARE(rivi.at(0).toInt(), 1);
        QCOMPARE(rivi.at(1).toDouble(), 4.7);
        QCOMPARE(rivi.at(2).toInt(), 7);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                     .match(rivi.at(3).toString())
                     .hasMatch(),
                 qPrintable(rivi.at(3).toString()));
        // The newest event's type (Herne, 1,50 a kilo) comes to the new row.
        QVERIFY(qAbs(rivi.at(4).toDouble() - 1.5 * 4.7) < 1e-9);
        QCOMPARE(rivi.at(5).toDate(), QDate(2017, 6, 15));
        // Leaving the station drops the empty row it had started; the diary lists the saved one.
        QCOMPARE(k.rivit(), ennen + 1);
        QVERIFY(k.listatut.contains(k.viimeinenTunnus()));
    }

    // A save shows the next row once, in one paint: the boxes whose text
    // stays (the date, price and correction the row keeps, the empty
    // stamps) are not painted for the stored row shown between; the
    // status, the weights and the newest weighings are.
    void tallennusMaalaaMuuttuneet_data()
    {
        QTest::addColumn<int>("paivitystila");
        for (const int tila : {0, 1, 2})
            QTest::addRow("refresh mode %d", tila) << tila;
    }
    void tallennusMaalaaMuuttuneet()
    {
        QFETCH(int, paivitystila);
        Vaaka vaaka;
        Asema k;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            vaaka.kirjoita("  5.000 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,700"));
            QList<QWidget *> pysyvat = {v.EditPvm, v.DBEditAHinta, v.DBEdit1};
            for (TDBEdit *e : v.Leimat)
                pysyvat << e;
            const QStringList tekstit = [&] {
                QStringList t;
                for (QWidget *w : pysyvat)
                    t << static_cast<QLineEdit *>(w)->text();
                return t;
            }();
            QCOMPARE(tekstit.mid(3), QStringList(4, QString()));
            const QList<QWidget *> muuttuvat = {v.tilatieto, v.paino_vaaka, v.nettopaino_vaaka,
                                                v.dbGrid1->viewport()};
            struct Maalaukset : QObject {
                QHash<QObject *, int> maara;
                bool eventFilter(QObject *kohde, QEvent *e) override
                {
                    if (e->type() == QEvent::Paint)
                        ++maara[kohde];
                    return false;
                }
            } maalaukset;
            for (QWidget *w : pysyvat + muuttuvat)
                w->installEventFilter(&maalaukset);
            lueKoodi(v, QStringLiteral("100000001"));
            QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
            // The next row keeps the quantity weighed, 5 kg, 4,7 net of the 0,3 tare.
            QCOMPARE(v.DBEditMaara->text(), QStringLiteral("5"));
            QCOMPARE(v.paino_vaaka->text(), QStringLiteral("5"));
            QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,7"));
            for (QWidget *w : pysyvat)
                QVERIFY2(!maalaukset.maara.contains(w), qPrintable(w->objectName()));
            for (QWidget *w : muuttuvat)
                QVERIFY2(maalaukset.maara.value(w) == 1, qPrintable(w->objectName()));
            QStringList jalkeen;
            for (QWidget *w : pysyvat)
                jalkeen << static_cast<QLineEdit *>(w)->text();
            QCOMPARE(jalkeen, tekstit);
        }, [paivitystila] { OhjaustiedotOlio->aseta(Ohjausavain::PaivitysTila, paivitystila); });
    }

    // "Viimeksi lisätty" lists the newest entry times first; a save puts its
    // row where its entry time goes (ties newest stored first) without
    // reading the list again, and its columns stay as wide as their cells.
    // The diary's list behind takes the saved rows in once the weighings
    // pause, without reading its rows again. Statements found by an index.
    void viimeisimmatSeuraavatTallennusta()
    {
        Vaaka vaaka;
        Asema k;
        k.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Suorituslaji) "
                             "VALUES (3, 'Kallio-Kuusisto-Mäkelä', 'Sirkka-Liisa', 1100)"));
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            v.SelausAjastin->stop();
            const auto rivit = [&v] {
                QStringList tekstit;
                const QAbstractItemModel &m = *v.dbGrid1->model();
                for (int r = 0; r < m.rowCount(); ++r) {
                    QStringList solut;
                    for (int c = 0; c < m.columnCount(); ++c)
                        solut << m.index(r, c).data().toString();
                    tekstit << solut.join(u'|');
                }
                return tekstit;
            };
            const auto leveydet = [&v] {
                QList<int> l;
                for (int c = 0; c < v.dbGrid1->model()->columnCount(); ++c)
                    l << v.dbGrid1->columnWidth(c);
                return l;
            };
            const auto sovitetut = [&v] {
                v.dbGrid1->resizeColumnsToContents();
                QList<int> l;
                for (int c = 0; c < v.dbGrid1->model()->columnCount(); ++c)
                    l << v.dbGrid1->columnWidth(c);
                return l;
            };
            QCOMPARE(rivit(), QStringList({QStringLiteral("Berg Bo|4||0,00|16.6.2017"),
                                           QStringLiteral("Aalto Aino|3||0,00|15.6.2017 11:00:00"),
                                           QStringLiteral("Aalto Aino|7||0,00|15.6.2017 08:00:00"),
                                           QStringLiteral("Berg Bo|5||0,00|14.6.2017 09:00:00"),
                                           QStringLiteral("Aalto Aino|10||0,00|1.6.2017 10:00:00")}));
            vaaka.kirjoita("  5.000 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,700"));
            lueKoodi(v, QStringLiteral("100000001"));
            vaaka.kirjoita("  0.0 kg\r\n  2.3 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("2,000"));
            const QList<int> ennen = leveydet();
            const KyselyTallenne tallenne;
            // A worker of a long name widens the name's column.
            lueKoodi(v, QStringLiteral("100000003"));
            // Herne at 1,50: 4,7 kg 7,05, 2 kg 3,00; both saved at the clock's 15.6.2017 12:00.
            QCOMPARE(rivit(), QStringList({QStringLiteral("Berg Bo|4||0,00|16.6.2017"),
                                           QStringLiteral("Kallio-Kuusisto-Mäkelä Sirkka-Liisa|2|0|3,00|15.6.2017 12:00:00"),
                                           QStringLiteral("Aalto Aino|4,7|0|7,05|15.6.2017 12:00:00"),
                                           QStringLiteral("Aalto Aino|3||0,00|15.6.2017 11:00:00"),
                                           QStringLiteral("Aalto Aino|7||0,00|15.6.2017 08:00:00"),
                                           QStringLiteral("Berg Bo|5||0,00|14.6.2017 09:00:00"),
                                           QStringLiteral("Aalto Aino|10||0,00|1.6.2017 10:00:00")}));
            const QList<int> jalkeen = leveydet();
            QVERIFY2(jalkeen.at(0) > ennen.at(0), qPrintable(QStringLiteral("%1 %2").arg(ennen.at(0)).arg(jalkeen.at(0))));
            QCOMPARE(jalkeen, sovitetut());
            QVERIFY2(!tallenne.lauseet().contains(TViimeisimmat::rivitLause()), qPrintable(tallenne.lauseet().join(u'\n')));
            // The diary's list takes the saved rows in without reading its rows again.
            v.PaikannaSelaus();
            for (const QString &lause : tallenne.lauseet())
                QVERIFY2(!lause.startsWith(QStringLiteral("SELECT p.rowid FROM VN_PK p LEFT JOIN")), qPrintable(lause));
            Database &db = Database::byName(QStringLiteral("DBVN"));
            for (const QString &lause : {TViimeisimmat::rivitLause(), TViimeisimmat::rowidLause()}) {
                Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
                QStringList suunnitelmaRivit;
                while (suunnitelma.step())
                    suunnitelmaRivit << suunnitelma.text(3);
                const QString koko = suunnitelmaRivit.join(u'\n');
                QVERIFY2(koko.contains(QStringLiteral("INDEX")) && !koko.contains(QStringLiteral("TEMP B-TREE")),
                         qPrintable(lause + u'\n' + koko));
            }
        });
        // The diary lists the events not yet in a pay by date, type (Herne
        // before Mansikka) and worker's name: the two saved last.
        const int uusin = k.viimeinenTunnus();
        QCOMPARE(k.listatut, QList<int>({3, 2, 4, 5, uusin - 1, uusin}));
    }

    // A scale ending its lines with CR alone gives no weight: the station says
    // so, keeps at most a line's worth, and reads again once whole lines come;
    // an exponent form, an absurd or negative weight, another unit and an
    // over-long line are refused and named.
    void vaakaIlmanRivinvaihtoja()
    {
        Vaaka vaaka;
        Asema k;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QVERIFY(!v.LabelVaakaViesti->isVisible());
            QByteArray vaarin;
            for (int i = 0; i < 40; ++i)
                vaarin += "  12.34 kg\r";
            vaaka.kirjoita(vaarin);
            QTRY_VERIFY(v.LabelVaakaViesti->isVisible());
            QVERIFY2(v.LabelVaakaViesti->text().contains(QStringLiteral("ilman rivinvaihtoa (CR LF)")),
                     qPrintable(v.LabelVaakaViesti->text()));
            QCOMPARE(v.paino_vaaka->text(), QStringLiteral("0,0"));
            vaaka.kirjoita("\r\n  5.000 kg\r\n");
            QTRY_COMPARE(v.paino_vaaka->text(), QStringLiteral("5,000"));
            QVERIFY(!v.LabelVaakaViesti->isVisible());
            // A line that gives no weight leaves the weight unknown: the
            // weighing read before it is dropped, not saved for the next card.
            vaaka.kirjoita("  1e308 kg\r\n");
            QTRY_VERIFY(v.LabelVaakaViesti->isVisible());
            QCOMPARE(v.LabelVaakaViesti->text(),
                     QStringLiteral("Vaa'an lukema \"1e308\" hylättiin: se ei ole punnituksen paino."));
            QCOMPARE(v.paino_vaaka->text(), QStringLiteral("0,0"));
            QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("0,0"));
            QVERIFY(v.LukematPunaisella());
            vaaka.kirjoita("  99999.0 kg\r\n");
            QTRY_COMPARE(v.LabelVaakaViesti->text(),
                         QStringLiteral("Vaa'an lukema \"99999.0\" hylättiin: se ei ole punnituksen paino."));
            // Far below zero, or in pounds, is no weighing.
            vaaka.kirjoita("  -29999 kg\r\n");
            QTRY_COMPARE(v.LabelVaakaViesti->text(),
                         QStringLiteral("Vaa'an lukema \"-29999\" hylättiin: paino on yli 0,5 kg alle nollan, joten "
                                        "vaaka on nollattu kuorman ollessa päällä. Poista kuorma ja nollaa vaaka tyhjänä."));
            vaaka.kirjoita("  5.000 kg\r\n  6.000 lb\r\n");
            QTRY_COMPARE(v.LabelVaakaViesti->text(),
                         QStringLiteral("Vaa'an lukema \"6.000 lb\" hylättiin: yksikkö \"lb\" ei ole kg. "
                                        "Aseta vaa'an yksiköksi kg."));
            QCOMPARE(v.paino_vaaka->text(), QStringLiteral("0,0"));
            QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("0,0"));
            vaaka.kirjoita("  5.000 kg\r\n");
            QTRY_COMPARE(v.paino_vaaka->text(), QStringLiteral("5,000"));
            QVERIFY(!v.LabelVaakaViesti->isVisible());
            // A line longer than a scale writes is named as long, however it arrives.
            vaaka.kirjoita(QByteArray(90, 'x') + "  7.5 kg\r\n");
            QTRY_VERIFY2(v.LabelVaakaViesti->text().startsWith(QStringLiteral("Vaa'alta tuli yli 80 merkin pituinen rivi")),
                         qPrintable(v.LabelVaakaViesti->text()));
            QCOMPARE(v.paino_vaaka->text(), QStringLiteral("5,000"));
        });
    }

    // Several lines in one read are every one read: the station shows the
    // newest weight, whichever way the port hands the bytes over.
    void monaRiviaKerralla()
    {
        Vaaka vaaka;
        Asema k;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QByteArray rivit;
            for (int i = 1; i <= 10; ++i)
                rivit += "  " + QByteArray::number(i) + ".000 kg\r\n";
            vaaka.kirjoita(rivit);
            QTRY_COMPARE(v.paino_vaaka->text(), QStringLiteral("10,000"));
            QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("9,700"));
        });
    }

    // The emptied scale's small minus is a zero reading, with advice to zero
    // the scale: the weighing just saved is not saved again for the next
    // card, and with the zeroing rule on the next weighing is taken. A
    // reading further below zero is refused and drops the weighing read
    // before it.
    void alleNollan_data()
    {
        QTest::addColumn<bool>("nollaus");
        QTest::newRow("nollaussääntö pois") << false;
        QTest::newRow("nollaussääntö päällä") << true;
    }

    void alleNollan()
    {
        QFETCH(bool, nollaus);
        Vaaka vaaka;
        Asema k;
        const int ennen = k.rivit();
        k.kaytaAsemaa(
            vaaka,
            [&](TFormPaivakirjaEdit3 &v) {
                punnitseEnsimmaiselle(vaaka, v, k, ennen);
                if (QTest::currentTestFailed())
                    return;
                QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
                vaaka.kirjoita("  -0.02 kg\r\n");
                QTRY_COMPARE(v.paino_vaaka->text(), QStringLiteral("-0,020"));
                QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("0,000"));
                QVERIFY(v.Nollattu);
                QCOMPARE(v.LabelVaakaViesti->text(),
                         QStringLiteral("Vaa'an lukema -0,020 kg on alle nollan, ja se luettiin nollaksi. "
                                        "Nollaa vaaka tyhjänä."));
                QVERIFY(v.tilatieto->text().isEmpty());
                // The next worker's card with nothing on the scale saves nothing.
                lueKoodi(v, QStringLiteral("100000002"));
                QCOMPARE(k.rivit(), ennen + 1);
                QVERIFY(v.tilatieto->text().isEmpty());
                // The next box is weighed and saved for its worker.
                vaaka.kirjoita("  3.3 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("3,000"));
                QVERIFY(!v.LabelVaakaViesti->isVisible());
                lueKoodi(v, QStringLiteral("100000002"));
                QCOMPARE(k.rivit(), ennen + 2);
                // Further below zero than a zero drifts: refused, and the box
                // read before it is not saved for the next card.
                vaaka.kirjoita("  -0.00 kg\r\n  2.3 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("2,000"));
                vaaka.kirjoita("  -3.0 kg\r\n");
                QTRY_VERIFY(v.LabelVaakaViesti->text().startsWith(QStringLiteral("Vaa'an lukema \"-3.0\" hylättiin")));
                QCOMPARE(v.nettopaino_vaaka->text(), QStringLiteral("0,0"));
                lueKoodi(v, QStringLiteral("100000001"));
                QCOMPARE(k.rivit(), ennen + 2);
            },
            nollaussaanto(nollaus));
        // The two weighings saved, each once, for its own worker.
        QCOMPARE(k.arvo(QStringLiteral("SELECT group_concat(TekijaNro || ':' || Maara, ' ') FROM "
                                       "(SELECT IFNULL(TekijaNro, '-') AS TekijaNro, IFNULL(Maara, '-') AS Maara FROM VN_PK "
                                       "ORDER BY Tunnus DESC LIMIT 2)"))
                     .toString(),
                 QStringLiteral("2:3.0 1:4.7"));
    }

    // The station as a table of what happens at it: readings of the scale,
    // noise, cards read, "Lisää", another window active. With the zeroing
    // and difference rules off and on, a weighing is saved at most once and
    // never without a reading since the last save.
    void punnitusjaksot_data()
    {
        QTest::addColumn<QStringList>("vaiheet");
        QTest::addColumn<bool>("saannot");
        QTest::addColumn<QString>("tallennetut");
        QTest::addColumn<QString>("viesti");
        const QString eiUutta = QStringLiteral("Vaa'alta ei ole tullut uutta punnitusta edellisen tallennuksen "
                                               "jälkeen, joten mitään ei tallennettu. Punnitse seuraava laatikko "
                                               "ennen tallennusta.");
        const QString kohina = QStringLiteral("Vaa'an lukema \"OL\" hylättiin: se ei ole punnituksen paino.");
        for (const bool saannot : {false, true}) {
            const auto rivi = [&](const char *nimi, const QStringList &vaiheet, const char *tallennetut,
                                  const QString &viesti) {
                QTest::addRow("%s, säännöt %s", nimi, saannot ? "päällä" : "pois")
                    << vaiheet << saannot << QString::fromUtf8(tallennetut) << viesti;
            };
            // With the rules on the zeroing rule refuses the second card first.
            const QString toinen = saannot ? QString() : eiUutta;
            rivi("lukema, kortti, kortti", {"5.000", "k1", "k1"}, "1:4.7", toinen);
            rivi("lukema, kortti, toisen kortit", {"3.300", "k2", "k1", "k1"}, "2:3.0", toinen);
            rivi("lukema, muu ikkuna, nolla, kortti", {"5.000", "muu", "0.000", "takaisin", "k1"}, "", QString());
            rivi("lukema, kohina, sama lukema, kortti", {"5.000", "OL", "5.000", "k1"}, "1:4.7", QString());
            rivi("lukema, Lisää, Lisää", {"5.000", "l1", "l2"}, "1:4.7", eiUutta);
            rivi("lukema, kortti, nolla, lukema, kortti", {"5.000", "k1", "0.000", "3.300", "k2"}, "1:4.7 2:3.0",
                 QString());
            rivi("kortti ilman lukemaa", {"k1"}, "", QString());
            rivi("lukema, tyhjä laatikko, kortti", {"5.000", "0.200", "k1"}, "", QString());
            rivi("lukema, kohina, kortti", {"5.000", "OL", "k1"}, "", kohina);
            // The zeroing rule is not passed by noise between two readings of one box.
            if (saannot)
                rivi("lukema, kortti, kohina, sama lukema, toisen kortti", {"5.000", "k1", "OL", "5.000", "k2"},
                     "1:4.7", QString());
        }
    }

    void punnitusjaksot()
    {
        QFETCH(QStringList, vaiheet);
        QFETCH(bool, saannot);
        QFETCH(QString, tallennetut);
        QFETCH(QString, viesti);
        Vaaka vaaka;
        Asema k;
        const int viimeinen = k.viimeinenTunnus();
        k.kaytaAsemaa(
            vaaka,
            [&](TFormPaivakirjaEdit3 &v) {
                std::unique_ptr<QDialog> muu;
                for (const QString &vaihe : vaiheet) {
                    if (vaihe == QStringLiteral("muu")) {
                        // A window of its own over the station takes the keys.
                        muu = std::make_unique<QDialog>(&v);
                        muu->setWindowModality(Qt::ApplicationModal);
                        muu->show();
                        muu->activateWindow();
                        QTRY_VERIFY(muu->isActiveWindow());
                        QVERIFY(!v.isActiveWindow());
                    } else if (vaihe == QStringLiteral("takaisin")) {
                        muu.reset();
                        v.activateWindow();
                        QTRY_VERIFY(v.isActiveWindow());
                    } else if (vaihe == QStringLiteral("OL")) {
                        vaaka.kirjoita("  OL\r\n");
                        QTRY_VERIFY(v.LabelVaakaViesti->text().contains(QStringLiteral("\"OL\"")));
                    } else if (vaihe.startsWith(u'k')) {
                        lueKoodi(v, QStringLiteral("10000000") + vaihe.mid(1));
                    } else if (vaihe.startsWith(u'l')) {
                        if (!v.Viivakoodi_ei_kaytossa->isChecked())
                            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
                        lisaaPoimijalle(v, vaihe.mid(1));
                    } else {
                        vaaka.kirjoita("  " + vaihe.toLatin1() + " kg\r\n");
                        QTRY_COMPARE(v.paino_vaaka->text(), QString(vaihe).replace(u'.', u','));
                    }
                    if (QTest::currentTestFailed())
                        return;
                }
                QCOMPARE(v.LabelVaakaViesti->isVisible() ? v.LabelVaakaViesti->text() : QString(), viesti);
            },
            [saannot] {
                TVXOhjaustiedot &o = *OhjaustiedotOlio;
                o.aseta(Ohjausavain::NollausKaytossa, saannot);
                o.SetNollausraja(0.5);
                o.aseta(Ohjausavain::MuutosprosKaytossa, saannot);
                o.aseta(Ohjausavain::MuutosPros, QStringLiteral("0,5"));
            });
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara"}), tallennetut);
    }

    // A save refused for a missing worker changes nothing the next save
    // starts from: the weighed gross, the typed quantity and the box count
    // stay as they were shown. With the scale's port that cannot be opened
    // the quantities typed are saved, each once. The zeroing and
    // difference rules off and on; "Lisää" checks neither.
    void hylattyTallennus_data()
    {
        QTest::addColumn<QString>("vaaka");
        QTest::addColumn<bool>("saannot");
        QTest::addColumn<QStringList>("vaiheet");
        QTest::addColumn<QString>("tallennetut");
        QTest::addColumn<QStringList>("viestit");
        const QString puuttuu = QStringLiteral("OletusVirhe: Pakollisia tietoja puuttuu! TekijäNro tai määrä puuttuu");
        const QString eiUutta = QStringLiteral("Määrä on jo tallennettu, joten mitään ei tallennettu. Kirjoita "
                                               "seuraavan laatikon määrä ennen tallennusta.");
        const QString eiPositiivista = QStringLiteral("Määrän on oltava suurempi kuin nolla, joten mitään ei "
                                                      "tallennettu. Kirjoita laatikon määrä ennen tallennusta.");
        const QString eiNettoa = QStringLiteral("Määrä ei ylitä laatikoiden taaraa, joten mitään ei tallennettu. "
                                                "Kirjoita laatikoiden määrä ennen tallennusta.");
        for (const bool saannot : {false, true}) {
            const auto rivi = [&](const char *nimi, const char *vaaka, const QStringList &vaiheet,
                                  const char *tallennetut, const QStringList &viestit) {
                QTest::addRow("%s, säännöt %s", nimi, saannot ? "päällä" : "pois")
                    << QString::fromUtf8(vaaka) << saannot << vaiheet << QString::fromUtf8(tallennetut) << viestit;
            };
            // "=" checks the figures shown: gross/net and the quantity box.
            rivi("lukema, hylätty, tekijä", "käytössä", {"5.000", "l", "=5/4,7", "l1"}, "1:4.7", {puuttuu});
            rivi("lukema, kaksi laatikkoa, hylätty, tekijä", "käytössä", {"5.000", "b2", "l", "=5/4,4", "l1"},
                 "1:4.4", {puuttuu});
            rivi("kirjoitettu, kaksi laatikkoa, hylätty, tekijä", "pois", {"m5", "b2", "l", "=/5 2", "l1"}, "1:10.0",
                 {puuttuu});
            rivi("kirjoitettu, hylätty kahdesti, tekijä", "pois", {"m5", "l", "l", "=/5 1", "l1"}, "1:5.0",
                 {puuttuu, puuttuu});
            // The port cannot be opened: the quantity typed is the gross of the boxes weighed.
            rivi("ei porttia, kirjoitettu, tekijä", "ei porttia", {"m5", "l1"}, "1:4.7", {});
            rivi("ei porttia, kirjoitettu, hylätty, tekijä", "ei porttia", {"m5", "b2", "l", "=/5 2", "l1"},
                 "1:4.4", {puuttuu});
            rivi("ei porttia, kirjoitettu, tekijä, uudelleen, uusi määrä", "ei porttia",
                 {"m5", "l1", "l1", "?", "m3.3", "l2"}, "1:4.7 2:3.0", {eiUutta});
            // A quantity of zero or less saves nothing, nor the one saved before it again.
            rivi("ei porttia, kirjoitettu, tekijä, -5, toiselle", "ei porttia", {"m5", "l1", "m-5", "l2"}, "1:4.7",
                 {eiNettoa});
            rivi("kirjoitettu, tekijä, -5, toiselle", "pois", {"m5", "l1", "m-5", "l2"}, "1:5.0",
                 {eiPositiivista});
            rivi("kirjoitettu, tekijä, 0, toiselle", "pois", {"m5", "l1", "m0", "l2"}, "1:5.0",
                 {eiPositiivista});
        }
    }

    void hylattyTallennus()
    {
        QFETCH(QString, vaaka);
        QFETCH(bool, saannot);
        QFETCH(QStringList, vaiheet);
        QFETCH(QString, tallennetut);
        QFETCH(QStringList, viestit);
        Vaaka pari;
        Asema k;
        const int viimeinen = k.viimeinenTunnus();
        QString portinViesti;
        QStringList naytetyt;
        k.kaytaAsemaa(
            pari,
            [&](TFormPaivakirjaEdit3 &v) {
                portinViesti = k.viestit.naytetyt.join(u'|');
                k.viestit.naytetyt.clear();
                QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
                for (const QString &vaihe : vaiheet) {
                    if (vaihe.startsWith(u'm')) {
                        QVERIFY(v.DBEditMaara->isEnabled() && !v.DBEditMaara->isReadOnly());
                        v.DBEditMaara->setFocus();
                        v.DBEditMaara->selectAll();
                        QTest::keyClicks(v.DBEditMaara, vaihe.mid(1).replace(u'.', u','));
                    } else if (vaihe.startsWith(u'b')) {
                        v.laatikko_maara->setFocus();
                        v.laatikko_maara->selectAll();
                        QTest::keyClicks(v.laatikko_maara, vaihe.mid(1));
                    } else if (vaihe == QStringLiteral("l")) {
                        lisaaPoimijalle(v, QString());
                    } else if (vaihe.startsWith(u'l')) {
                        lisaaPoimijalle(v, vaihe.mid(1));
                    } else if (vaihe == QStringLiteral("?")) {
                        QVERIFY(v.LabelVaakaViesti->isVisible());
                        naytetyt << v.LabelVaakaViesti->text();
                    } else if (vaihe.startsWith(u'=')) {
                        // Scale in use: "gross/net" (as the quantity box gives them); else
                        // "/quantity box count".
                        const QString nahty = vaaka == QStringLiteral("käytössä")
                                                  ? v.paino_vaaka->text() + u'/' + v.nettopaino_vaaka->text()
                                                  : u'/' + v.DBEditMaara->text() + u' '
                                                        + QString::number(v.laatikko_maara->value());
                        QCOMPARE(nahty, vaihe.mid(1));
                    } else {
                        pari.kirjoita("  " + vaihe.toLatin1() + " kg\r\n");
                        QTRY_COMPARE(v.paino_vaaka->text(), QString(vaihe).replace(u'.', u','));
                    }
                    naytetyt << k.viestit.naytetyt;
                    k.viestit.naytetyt.clear();
                    if (QTest::currentTestFailed())
                        return;
                }
                // A message of the station's own stays only while it holds.
                if (v.LabelVaakaViesti->isVisible())
                    naytetyt << v.LabelVaakaViesti->text();
            },
            [&] {
                TVXOhjaustiedot &o = *OhjaustiedotOlio;
                o.aseta(Ohjausavain::VaakaKaytossa, vaaka != QStringLiteral("pois"));
                if (vaaka == QStringLiteral("ei porttia"))
                    porttiPuuttuu();
                o.aseta(Ohjausavain::NollausKaytossa, saannot);
                o.SetNollausraja(0.5);
                o.aseta(Ohjausavain::MuutosprosKaytossa, saannot);
                o.aseta(Ohjausavain::MuutosPros, QStringLiteral("0,5"));
            });
        // An unopened port is told of, with the quantities to be typed meanwhile.
        QCOMPARE(portinViesti.contains(QStringLiteral("/nonexistent/ttyVX")), vaaka == QStringLiteral("ei porttia"));
        QCOMPARE(naytetyt, viestit);
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara"}), tallennetut);
    }

    // The scale's port cannot be opened and the window is used as it opens,
    // barcode entry on: what a person types into a box stays there whole
    // (a leading 1 to 6 is no code's unless a reader typed it), a quantity
    // typed stands for a weighing and for the zeroing, and the total shown
    // is the one stored. Cards and "Lisää", the zeroing rule off and on.
    // Stored: worker:quantity:total:date; messages in the order shown.
    void porttiKiinni_data()
    {
        QTest::addColumn<bool>("nollaus");
        QTest::addColumn<QStringList>("vaiheet");
        QTest::addColumn<QString>("tallennetut");
        QTest::addColumn<QStringList>("viestit");
        const QString tallennettu = QStringLiteral("Määrä on jo tallennettu, joten mitään ei tallennettu. Kirjoita "
                                                   "seuraavan laatikon määrä ennen tallennusta.");
        const QString eiMaaraa = QStringLiteral("Määrää ei ole kirjoitettu, joten mitään ei tallennettu. Kirjoita "
                                                "laatikon määrä ennen tallennusta.");
        const QString eiNettoa = QStringLiteral("Määrä ei ylitä laatikoiden taaraa, joten mitään ei tallennettu. "
                                                "Kirjoita laatikoiden määrä ennen tallennusta.");
        for (const bool nollaus : {false, true}) {
            const auto rivi = [&](const char *nimi, const QStringList &vaiheet, const char *tallennetut,
                                  const QStringList &viestit = {}) {
                QTest::addRow("%s, nollaussääntö %s", nimi, nollaus ? "päällä" : "pois")
                    << nollaus << vaiheet << QString::fromUtf8(tallennetut) << viestit;
            };
            // 2 boxes of 0,3 kg: 9,8 - 0,6 = 9,2 kg at 1,50 = 13,80.
            rivi("päivä, laatikot, 9,8, kortti", {"p15.06.2026", "b2", "m9,8", "=9,8 13,80", "k1"},
                 "1:9.2:13.8:2026-06-15");
            rivi("12,5, kortti", {"m12,5", "=12,5 18,30", "k1"}, "1:12.2:18.3:2017-06-15");
            // The total shown before the save is the net's: 10,2 kg, not the gross 10,8 (16,20).
            rivi("10,8, laatikot, kortti", {"m10,8", "b2", "=10,8 15,30", "k2"}, "2:10.2:15.3:2017-06-15");
            // A quantity at or under the zeroing limit is no reading: 0,4 - 0,3 = 0,1 kg.
            rivi("0,4, laatikot uudelleen, Lisää", {"e", "m0,4", "b1", "l1"}, "1:0.1:0.15:2017-06-15");
            rivi("0,4, Lisää", {"e", "m0,4", "l1"}, "1:0.1:0.15:2017-06-15");
            rivi("0,4, laatikot uudelleen, kortti", {"m0,4", "b1", "k1"}, "1:0.1:0.15:2017-06-15");
            // A new quantity stands for the zeroing, on the card path as on "Lisää".
            rivi("5, kortti, 4, toisen kortti", {"m5", "k1", "m4", "k2"},
                 "1:4.7:7.05:2017-06-15 2:3.7:5.55:2017-06-15");
            rivi("5, Lisää, 4, toiselle Lisää", {"e", "m5", "l1", "m4", "l2"},
                 "1:4.7:7.05:2017-06-15 2:3.7:5.55:2017-06-15");
            rivi("5, laatikot, kortti, 4, laatikot, toisen kortti", {"m5", "b2", "k1", "m4", "b1", "k2"},
                 "1:4.4:6.6:2017-06-15 2:3.7:5.55:2017-06-15");
            // Without a new quantity nothing is saved, and the card says why as "Lisää" does.
            rivi("5, kortti, toisen kortti", {"m5", "k1", "k2", "?"}, "1:4.7:7.05:2017-06-15", {tallennettu});
            rivi("5, Lisää, toiselle Lisää", {"e", "m5", "l1", "l2", "?"}, "1:4.7:7.05:2017-06-15", {tallennettu});
            rivi("kortti ilman määrää", {"k1", "?"}, "", {eiMaaraa});
            rivi("Lisää ilman määrää", {"e", "l1", "?"}, "", {eiMaaraa});
            // 7,4 - 0,3 = 7,1 kg at 1,50 = 10,65, on a day beginning with a 5.
            rivi("päivä 5.06., 7,4, kortti", {"p5.06.2026", "m7,4", "=7,4 10,65", "k1"}, "1:7.1:10.65:2026-06-05");
            // A quantity of zero or less, or under the tare, saves nothing, nor
            // the weighing before it again, and the card and "Lisää" say why.
            rivi("5, kortti, -5, toisen kortti", {"m5", "k1", "m-5", "k2", "?"}, "1:4.7:7.05:2017-06-15", {eiNettoa});
            rivi("5, kortti, 0, toisen kortti", {"m5", "k1", "m0", "k2", "?"}, "1:4.7:7.05:2017-06-15", {eiNettoa});
            rivi("5, kortti, 0,2, toisen kortti", {"m5", "k1", "m0,2", "k2", "?"}, "1:4.7:7.05:2017-06-15",
                 {eiNettoa});
            rivi("5, Lisää, 0, toiselle Lisää", {"e", "m5", "l1", "m0", "l2", "?"}, "1:4.7:7.05:2017-06-15",
                 {eiNettoa});
            rivi("5, Lisää, -5, toiselle Lisää", {"e", "m5", "l1", "m-5", "l2", "?"}, "1:4.7:7.05:2017-06-15",
                 {eiNettoa});
            rivi("0, kortti", {"m0", "k1", "?"}, "", {eiNettoa});
            rivi("0,2, kortti", {"m0,2", "k1", "?"}, "", {eiNettoa});
            rivi("0,2, Lisää", {"e", "m0,2", "l1", "?"}, "", {eiNettoa});
            // 0,5 - 2 x 0,3 leaves nothing; one box again leaves 0,2 kg, typed anew.
            rivi("0,5, laatikot 2, kortti, 0,5, laatikot 1, kortti", {"b2", "m0,5", "k1", "?", "b1", "m0,5", "k1"},
                 "1:0.2:0.3:2017-06-15", {eiNettoa});
        }
    }

    void porttiKiinni()
    {
        QFETCH(bool, nollaus);
        QFETCH(QStringList, vaiheet);
        QFETCH(QString, tallennetut);
        QFETCH(QStringList, viestit);
        Vaaka pari;
        Asema k;
        const int viimeinen = k.viimeinenTunnus();
        QStringList naytetyt;
        k.kaytaAsemaa(
            pari,
            [&](TFormPaivakirjaEdit3 &v) {
                k.viestit.naytetyt.clear();
                QVERIFY(v.viivakoodi_kaytossa->isChecked());
                for (const QString &vaihe : vaiheet) {
                    const QString arvo = vaihe.mid(1);
                    if (vaihe.startsWith(u'p')) {
                        kirjoitaKasin(v.EditPvm, arvo);
                        QTRY_COMPARE(v.EditPvm->text(), arvo);
                    } else if (vaihe.startsWith(u'b')) {
                        kirjoitaKasin(v.laatikko_maara, arvo);
                        QTRY_COMPARE(v.laatikko_maara->text(), arvo);
                    } else if (vaihe.startsWith(u'm')) {
                        kirjoitaKasin(v.DBEditMaara, arvo);
                        QTRY_COMPARE(v.DBEditMaara->text(), arvo);
                    } else if (vaihe.startsWith(u'k')) {
                        lueKoodi(v, QStringLiteral("10000000") + arvo);
                    } else if (vaihe == QStringLiteral("e")) {
                        QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
                    } else if (vaihe.startsWith(u'l')) {
                        kirjoitaKasin(v.DBEditPoimijaNro, arvo);
                        QTest::mouseClick(v.BtnLisaa, Qt::LeftButton);
                    } else if (vaihe == QStringLiteral("?")) {
                        QVERIFY(v.LabelVaakaViesti->isVisible());
                        naytetyt << v.LabelVaakaViesti->text();
                    } else if (vaihe.startsWith(u'=')) {
                        // The quantity box and the total once the box is left.
                        QTest::mouseClick(v.DBEdit1, Qt::LeftButton);
                        QCOMPARE(v.DBEditMaara->text() + u' ' + v.DBEdit2->text(), arvo);
                    }
                    naytetyt << k.viestit.naytetyt;
                    k.viestit.naytetyt.clear();
                    if (QTest::currentTestFailed())
                        return;
                }
            },
            [&] {
                TVXOhjaustiedot &o = *OhjaustiedotOlio;
                porttiPuuttuu();
                o.aseta(Ohjausavain::NollausKaytossa, nollaus);
                o.SetNollausraja(0.5);
            });
        QCOMPARE(naytetyt, viestit);
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara", "Yhteensa", "Pvm"}), tallennetut);
    }

    // Keys queued with the times they were typed, then handled together as
    // after a busy moment of the window, barcode entry and receipt on, the
    // port shut and 5 kg typed (4,7 kg net of a box's tare). A burst is a
    // card only with a card's length and pace: a person's keys, fast
    // (rolled over on a keypad) or slow, stay in the box they were typed in.
    // Stored: worker:quantity.
    void nappaimetAikaleimoin_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("merkit");
        QTest::addColumn<int>("vali");
        QTest::addColumn<QString>("tallennetut");
        QTest::addColumn<QString>("laatikot");
        QTest::addColumn<QStringList>("viestit");
        const QString virheellinen = QStringLiteral("Virheellinen viivakoodi");
        const QString nolla = QStringLiteral("Työntekijänumero 0 ei kelpaa, joten mitään ei tallennettu. Kirjoita "
                                             "työntekijän numero tai lue hänen korttinsa.");
        QTest::newRow("työntekijä 12, 30 ms") << "numero" << "12" << 30 << "12:4.7" << "1" << QStringList();
        QTest::newRow("työntekijä 12, 200 ms") << "numero" << "12" << 200 << "12:4.7" << "1" << QStringList();
        // 5 - 10 x 0,3 kg leaves 2 kg; Enter goes on to the save, which no card asked for.
        QTest::newRow("laatikot 10, 30 ms") << "laatikot" << "10" << 30 << "" << "10" << QStringList();
        QTest::newRow("laatikot 10, 200 ms") << "laatikot" << "10" << 200 << "" << "10" << QStringList();
        // Ten digits are no worker's card: the box reads them as the Part's
        // 1000000000 + number.
        QTest::newRow("10 numeroa, 5 ms") << "numero" << "1000000012" << 5 << "12:4.7" << "1" << QStringList();
        QTest::newRow("kortti hitaasti") << "numero" << "100000001" << 200 << "" << "1" << QStringList {virheellinen};
        QTest::newRow("kortti laatikoihin, 5 ms") << "laatikot" << "100000001" << 5 << "1:4.7" << "1" << QStringList();
        QTest::newRow("kortti, 40 ms") << "numero" << "100000002" << 40 << "2:4.7" << "1" << QStringList();
        QTest::newRow("työntekijä 0") << "numero" << "0" << 200 << "" << "1" << QStringList {nolla};
        QTest::newRow("työntekijän 0 kortti") << "laatikot" << "100000000" << 5 << "" << "1" << QStringList {nolla};
    }

    void nappaimetAikaleimoin()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, merkit);
        QFETCH(int, vali);
        QFETCH(QString, tallennetut);
        QFETCH(QStringList, viestit);
        Vaaka pari;
        Asema k;
        k.lisaaLehto();
        const int viimeinen = k.viimeinenTunnus();
        k.kaytaAsemaa(
            pari,
            [&](TFormPaivakirjaEdit3 &v) {
                kirjoitaKasin(v.DBEditMaara, QStringLiteral("5"));
                QWidget *kohde = kentta == QStringLiteral("numero") ? static_cast<QWidget *>(v.DBEditPoimijaNro)
                                                                    : static_cast<QWidget *>(v.laatikko_maara);
                QTest::mouseClick(kohde, Qt::LeftButton);
                QTRY_COMPARE(QApplication::focusWidget(), kohde);
                QTest::keyClick(kohde, Qt::Key_A, Qt::ControlModifier);
                k.viestit.naytetyt.clear();
                jonoonNappaimet(v, merkit, vali);
                QCOMPARE(k.viestit.naytetyt, viestit);
                QTEST(v.laatikko_maara->text(), "laatikot");
            },
            porttiPuuttuu);
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara"}), tallennetut);
    }

    // A card read while the window is busy: its first keys are handled, the
    // window then stays busy past the time a hold waits, the hold's timer is
    // handed out before the card's other keys waiting in the queue, and
    // those come after it. The card stays a card, wherever its keys began.
    // The port shut, 5 kg typed. Stored: worker:quantity.
    void korttiKiireenYli_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("alku");
        QTest::addColumn<QString>("loppu");
        QTest::addColumn<QString>("tallennetut");
        QTest::addColumn<QString>("laatikot");
        QTest::newRow("laatikoissa, 4 + 5") << "laatikot" << "1000" << "00012" << "12:4.7" << "1";
        QTest::newRow("numerossa, 1 + 8") << "numero" << "1" << "00000012" << "12:4.7" << "1";
        // 5 - 3 x 0,3 kg leaves 4,1 kg.
        QTest::newRow("laatikkokortti, 2 + 6") << "numero" << "20" << "000003" << "" << "3";
    }

    void korttiKiireenYli()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, alku);
        QFETCH(QString, loppu);
        QFETCH(QString, tallennetut);
        Vaaka pari;
        Asema k;
        k.lisaaLehto();
        const int viimeinen = k.viimeinenTunnus();
        k.kaytaAsemaa(
            pari,
            [&](TFormPaivakirjaEdit3 &v) {
                kirjoitaKasin(v.DBEditMaara, QStringLiteral("5"));
                QWidget *kohde = kentta == QStringLiteral("numero") ? static_cast<QWidget *>(v.DBEditPoimijaNro)
                                                                    : static_cast<QWidget *>(v.laatikko_maara);
                QTest::mouseClick(kohde, Qt::LeftButton);
                QTRY_COMPARE(QApplication::focusWidget(), kohde);
                k.viestit.naytetyt.clear();
                jonoonNappaimet(v, alku, 5, Jono::Alku);
                // Busy: nothing handled for three times the hold's wait.
                QTest::qSleep(3 * v.PidatysAika);
                QCoreApplication::processEvents();
                jonoonNappaimet(v, loppu, 5, Jono::Jatko);
                QCOMPARE(k.viestit.naytetyt, QStringList());
                QTEST(v.laatikko_maara->text(), "laatikot");
            },
            porttiPuuttuu);
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara"}), tallennetut);
    }

    // An ended worker's weighing is refused however their number comes: a
    // card, the ten digits a reader types with barcode entry off, or typed
    // by hand. The employment ends `paattyy` days from today. The port
    // shut, 5 kg typed.
    void paattynytTyontekija_data()
    {
        QTest::addColumn<QString>("merkit");
        QTest::addColumn<int>("vali");
        QTest::addColumn<int>("paattyy");
        QTest::addColumn<QString>("tallennetut");
        QTest::addColumn<QStringList>("viestit");
        const QStringList paattynyt {QStringLiteral("Voit syöttää palkkoja vain nykyisille työntekijöille!")};
        QTest::newRow("kortti, päättyi eilen") << "100000012" << 5 << -1 << "" << paattynyt;
        QTest::newRow("kortti, päättyy huomenna") << "100000012" << 5 << 1 << "12:4.7" << QStringList();
        QTest::newRow("10 numeroa, päättyi eilen") << "1000000012" << 5 << -1 << "" << paattynyt;
        QTest::newRow("käsin, päättyi eilen") << "12" << 200 << -1 << "" << paattynyt;
    }

    void paattynytTyontekija()
    {
        QFETCH(QString, merkit);
        QFETCH(int, vali);
        QFETCH(int, paattyy);
        QFETCH(QString, tallennetut);
        QFETCH(QStringList, viestit);
        Vaaka pari;
        Asema k;
        k.lisaaLehto(Clock::today().addDays(paattyy));
        const int viimeinen = k.viimeinenTunnus();
        k.kaytaAsemaa(
            pari,
            [&](TFormPaivakirjaEdit3 &v) {
                kirjoitaKasin(v.DBEditMaara, QStringLiteral("5"));
                QTest::mouseClick(v.DBEditPoimijaNro, Qt::LeftButton);
                QTRY_COMPARE(QApplication::focusWidget(), v.DBEditPoimijaNro);
                QTest::keyClick(v.DBEditPoimijaNro, Qt::Key_A, Qt::ControlModifier);
                k.viestit.naytetyt.clear();
                jonoonNappaimet(v, merkit, vali);
                QCOMPARE(k.viestit.naytetyt, viestit);
            },
            porttiPuuttuu);
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara"}), tallennetut);
    }

    // A card read into a box that holds what a person typed there replaces
    // it: the card's value is stored, not the typed digits and the card's
    // run together. The port shut, 5 kg typed, then the worker's card
    // saves. Stored: worker:quantity:correction.
    void korttiKirjoitetunPaalle_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("kortti");
        QTest::addColumn<QString>("tallennetut");
        // Quality class 10 is stored as a deduction of 10 %.
        QTest::newRow("korjaus 5, laatukortti 10") << "korjaus" << "5" << "30000010" << "12:4.7:-10.0";
        QTest::newRow("työntekijä 3, kortti 12") << "numero" << "3" << "" << "12:4.7:0.0";
    }

    void korttiKirjoitetunPaalle()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, kortti);
        QFETCH(QString, tallennetut);
        Vaaka pari;
        Asema k;
        k.lisaaLehto();
        const int viimeinen = k.viimeinenTunnus();
        k.kaytaAsemaa(
            pari,
            [&](TFormPaivakirjaEdit3 &v) {
                kirjoitaKasin(v.DBEditMaara, QStringLiteral("5"));
                QWidget *kohde = kentta == QStringLiteral("numero") ? static_cast<QWidget *>(v.DBEditPoimijaNro)
                                                                    : static_cast<QWidget *>(v.DBEdit1);
                kirjoitaKasin(kohde, kirjoitettu);
                k.viestit.naytetyt.clear();
                if (!kortti.isEmpty())
                    jonoonNappaimet(v, kortti, 5);
                jonoonNappaimet(v, QStringLiteral("100000012"), 5);
                QCOMPARE(k.viestit.naytetyt, QStringList());
            },
            porttiPuuttuu);
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara", "Korjaus"}), tallennetut);
    }

    // Esc over a quantity typed after a save closes the station and keeps
    // the saved weighing as it was; the diary then opens the station again
    // and closes without a word.
    void escTallennetunJalkeen()
    {
        Vaaka pari;
        Asema k;
        const int viimeinen = k.viimeinenTunnus();
        Virheloki loki;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            k.asetukset(pari);
            porttiPuuttuu();
            for (const bool esc : {true, false}) {
                bool tehty = false;
                kunAuki<TFormPaivakirjaEdit3>([&](TFormPaivakirjaEdit3 &v) {
                    const auto sulje = qScopeGuard([&] {
                        if (v.isVisible())
                            QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
                    });
                    if (esc) {
                        kirjoitaKasin(v.DBEditMaara, QStringLiteral("5"));
                        lueKoodi(v, QStringLiteral("100000001"));
                        kirjoitaKasin(v.DBEditMaara, QStringLiteral("0,8"));
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                        QTRY_VERIFY(!v.isVisible());
                    }
                    tehty = true;
                });
                p.Act_lisaa3->trigger();
                QVERIFY(tehty);
                QCOMPARE(p.MuokkausLomake3->dsEdit->state(), Dataset::State::Browse);
            }
        });
        QCOMPARE(loki.virheet, QStringList());
        QCOMPARE(k.tallennetut(viimeinen, {"TekijaNro", "Maara", "Yhteensa"}), QStringLiteral("1:4.7:7.05"));
    }

    // The row's stamps are shown and never typed into; an emptied date is
    // read as today; without barcodes "Lisää" hands the focus on to the box
    // count; figures and fields tell that the scale is in use.
    void leimatPaivaJaKohdistus()
    {
        Vaaka vaaka;
        Asema k;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QStringList otsikot;
            for (TDBEdit *e : v.Leimat) {
                QVERIFY(e->isReadOnly());
                QCOMPARE(e->focusPolicy(), Qt::NoFocus);
                for (QLabel *l : v.findChildren<QLabel *>()) {
                    if (l->buddy() == e)
                        otsikot << l->text();
                }
            }
            QCOMPARE(otsikot, (QStringList {QStringLiteral("Syötetty"), QStringLiteral("Syöttäjä"),
                                            QStringLiteral("Muokattu"), QStringLiteral("Muokkaaja")}));
            QCOMPARE(v.paino_vaaka->palette().color(QPalette::WindowText), QColor(0, 128, 0));
            QVERIFY(v.LabelTaara->isEnabled());
            QVERIFY(v.LabelBrutto->isEnabled());
            QCOMPARE(v.DBEditMaara->palette().color(QPalette::Base), QColor(Qt::white));
            // A date typed, then emptied: today.
            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
            QTest::mouseClick(v.EditPvm, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.EditPvm));
            QTest::keyClick(v.EditPvm, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(v.EditPvm, QStringLiteral("1.6.2017"));
            QCOMPARE(v.EditPvm->text(), QStringLiteral("1.6.2017"));
            QTest::mouseClick(v.DBEdit1, Qt::LeftButton);
            QCOMPARE(v.EditPvm->date(), QDate(2017, 6, 1));
            QTest::mouseClick(v.EditPvm, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.EditPvm));
            QTest::keyClick(v.EditPvm, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(v.EditPvm, Qt::Key_Backspace);
            QCOMPARE(v.EditPvm->text(), QString());
            QTest::mouseClick(v.DBEdit1, Qt::LeftButton);
            QCOMPARE(v.EditPvm->date(), Clock::today());
            // Without barcodes: a key on "Lisää", or leaving it, goes to the box count.
            v.BtnLisaa->setFocus();
            QTest::keyClick(v.BtnLisaa, Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.laatikko_maara));
            v.BtnLisaa->setFocus();
            QTest::mouseClick(v.DBEdit1, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.laatikko_maara));
            vaaka.kirjoita("  5.0 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,700"));
            lisaaPoimijalle(v, QStringLiteral("1"));
            QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
        });
        QCOMPARE(k.viimeisin(QStringLiteral("Pvm")).toDate(), Clock::today());
    }

    // An event type chosen from the drop-down's list is taken and its price
    // fetched as the list closes, with the focus still on the drop-down.
    void tapahtumalajiListasta()
    {
        Vaaka vaaka;
        Asema k;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
            QCOMPARE(v.ComboTLaji->currentText(), QStringLiteral("Herne"));
            QCOMPARE(v.DBEditAHinta->text(), QStringLiteral("1,500"));
            seuraavaLaji(v);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(v.ComboTLaji->currentText(), QStringLiteral("Mansikka"));
            QCOMPARE(v.DBEditAHinta->text(), QStringLiteral("2,000"));
            QCOMPARE(v.dsEdit->fieldByName(QStringLiteral("TLaji")).asInteger(), 1);
            // The station's own focus: whether the window is active again
            // at once after the pop-up list is up to the window system.
            QTRY_COMPARE(v.focusWidget(), static_cast<QWidget *>(v.ComboTLaji));
        });
    }

    // A price typed at the station ticks "Lukitse"; a click on it then asks
    // before the list price replaces the typed one, and No keeps it locked.
    void lukitseNapsautusKysyy()
    {
        Vaaka vaaka;
        Asema k;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
            QCOMPARE(v.DBEditAHinta->text(), QStringLiteral("1,500"));
            QTest::mouseClick(v.DBEditAHinta, Qt::LeftButton);
            v.DBEditAHinta->selectAll();
            QTest::keyClicks(v.DBEditAHinta, QStringLiteral("0,8"));
            QVERIFY(v.cbLukitseHinta->isChecked());
            QTest::mouseClick(v.cbLukitseHinta, Qt::LeftButton, {}, QPoint(4, v.cbLukitseHinta->height() / 2));
            QCOMPARE(k.viestit.kysymykset,
                     QStringList {QStringLiteral("Poistetaanko á-hinnan lukitus? Kirjoitettu á-hinta 0,800 korvataan "
                                                 "hinnaston hinnalla 1,500.")});
            QVERIFY(v.cbLukitseHinta->isChecked());
            QCOMPARE(v.DBEditAHinta->text(), QStringLiteral("0,800"));
            QCOMPARE(v.dsEdit->fieldByName(QStringLiteral("AHinta")).asFloat(), 0.8);
        });
    }

    // The price list's price of the event's date, whichever box was typed
    // last: the date typed after the weighing and the worker, the event
    // stored by "Lisää" right from the date box or after the date was left.
    // Herne costs 1,30 from 1.6. and 1,45 from 15.6.2017 (today); 10 kg
    // weighed without tare is 10 x 1,30 = 13,00 or 10 x 1,45 = 14,50.
    void hintaPaivanMukaan_data()
    {
        QTest::addColumn<QString>("ensin");
        QTest::addColumn<QString>("hinta");
        QTest::addColumn<QString>("viimeksi");
        QTest::addColumn<QString>("nakyy");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("15.6. -> 14.6.") << QString() << QString() << "14.06.2017" << QString()
                                        << "2017-06-14:10.0:1.3:13.0";
        QTest::newRow("14.6. -> 15.6.") << "14.06.2017" << QString() << "15.06.2017" << QString()
                                        << "2017-06-15:10.0:1.45:14.5";
        QTest::newRow("15.6. -> 14.6., left") << QString() << QString() << "14.06.2017" << "1,300"
                                              << "2017-06-14:10.0:1.3:13.0";
        QTest::newRow("14.6. -> 15.6., left") << "14.06.2017" << QString() << "15.06.2017" << "1,450"
                                              << "2017-06-15:10.0:1.45:14.5";
        QTest::newRow("a typed price stays") << QString() << "2" << "14.06.2017" << "2,000"
                                             << "2017-06-14:10.0:2.0:20.0";
    }
    void hintaPaivanMukaan()
    {
        QFETCH(QString, ensin);
        QFETCH(QString, hinta);
        QFETCH(QString, viimeksi);
        QFETCH(QString, nakyy);
        Vaaka vaaka;
        Asema k;
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Taara = 0"));
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES "
                             "(2, ?, 0, 0, 1.30), (2, ?, 0, 0, 1.45)"),
              {QDate(2017, 6, 1), QDate(2017, 6, 15)});
        const int ennen = k.viimeinenTunnus();
        const auto kirjoitaPaiva = [](TFormPaivakirjaEdit3 &v, const QString &paiva) {
            QTest::mouseClick(v.EditPvm, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.EditPvm));
            QTest::keyClick(v.EditPvm, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(v.EditPvm, paiva);
        };
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
            QCOMPARE(v.ComboTLaji->currentText(), QStringLiteral("Herne"));
            QCOMPARE(v.EditPvm->date(), QDate(2017, 6, 15));
            QCOMPARE(v.DBEditAHinta->text(), QStringLiteral("1,450"));
            if (!ensin.isEmpty()) {
                kirjoitaPaiva(v, ensin);
                QTest::mouseClick(v.DBEdit1, Qt::LeftButton);
                QCOMPARE(v.DBEditAHinta->text(), QStringLiteral("1,300"));
            }
            if (!hinta.isEmpty()) {
                QTest::mouseClick(v.DBEditAHinta, Qt::LeftButton);
                v.DBEditAHinta->selectAll();
                QTest::keyClicks(v.DBEditAHinta, hinta);
                QVERIFY(v.cbLukitseHinta->isChecked());
            }
            vaaka.kirjoita("  10.000 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("10,000"));
            v.DBEditPoimijaNro->setFocus();
            v.DBEditPoimijaNro->selectAll();
            QTest::keyClicks(v.DBEditPoimijaNro, QStringLiteral("1"));
            kirjoitaPaiva(v, viimeksi);
            if (!nakyy.isEmpty()) {
                QTest::mouseClick(v.DBEdit1, Qt::LeftButton);
                QCOMPARE(v.DBEditAHinta->text(), nakyy);
            }
            QTest::mouseClick(v.BtnLisaa, Qt::LeftButton);
            QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
        });
        QTEST(k.tallennetut(ennen, {QStringLiteral("Pvm"), QStringLiteral("Maara"), QStringLiteral("AHinta"),
                                    QStringLiteral("Yhteensa")}),
              "tallennettu");
    }

    // The event type's tare reads the Finnish way as the station opens and
    // after another type is chosen.
    void taaraPilkulla()
    {
        Vaaka vaaka;
        Asema k;
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Taara = 0.25 WHERE Tunnus = 1"));
        QStringList taarat;
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
            taarat << v.ComboTLaji->currentText() + u' ' + v.DBEditTaara->text();
            seuraavaLaji(v);
            if (QTest::currentTestFailed())
                return;
            taarat << v.ComboTLaji->currentText() + u' ' + v.DBEditTaara->text();
        });
        QCOMPARE(taarat, (QStringList {QStringLiteral("Herne 0,3"), QStringLiteral("Mansikka 0,25")}));
    }

    void nollaussaantoTorjuuToisenLuvun()
    {
        Vaaka vaaka;
        Asema k;
        const int ennen = k.rivit();
        k.kaytaAsemaa(
            vaaka,
            [&](TFormPaivakirjaEdit3 &v) {
                punnitseEnsimmaiselle(vaaka, v, k, ennen);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(v.LukematPunaisella());
                // The next card before the scale has been under the limit is refused.
                k.viestit.naytetyt.clear();
                lueKoodi(v, QStringLiteral("100000002"));
                QCOMPARE(k.rivit(), ennen + 1);
                QCOMPARE(k.viestit.naytetyt,
                         QStringList {QStringLiteral("Painon on käytävä asetetun rajan alapuolella! Raja kg: 0,5")});
                // A reading under the limit zeroes; the next weighing is taken.
                vaaka.kirjoita("  0.4 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("0,000"));
                QVERIFY(!v.LukematPunaisella());
                QVERIFY(v.Nollattu);
                vaaka.kirjoita("  3.3 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("3,000"));
                lueKoodi(v, QStringLiteral("100000002"));
                QCOMPARE(k.rivit(), ennen + 2);
                // Silence after a zero reading turns the figures red.
                vaaka.kirjoita("  0.0 kg\r\n");
                QTRY_VERIFY(v.Nollattu && !v.LukematPunaisella());
                QTRY_VERIFY(v.LukematPunaisella());
            },
            nollaussaanto(true));
        QCOMPARE(k.arvo(QStringLiteral("SELECT Maara FROM VN_PK WHERE TekijaNro = 2 ORDER BY Tunnus DESC LIMIT 1"))
                     .toDouble(),
                 3.0);
    }

    void poimijanumeroJaVirheellisetKoodit()
    {
        Vaaka vaaka;
        Asema k;
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 12 WHERE TekijaNro = 2"));
        k.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro, Lopetus_pvm) "
                             "VALUES (3, 'Carlsson', 'Cay', 13, '2017-06-01')"));
        const int ennen = k.rivit();
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            // The errors the data module reports, as the company's log engine sees them.
            Virheloki loki;
            vaaka.kirjoita("  2.3 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("2,000"));
            // Picker 12 is worker 2.
            lueKoodi(v, QStringLiteral("600000012"));
            QVERIFY(v.PoimijaTila());
            QCOMPARE(v.LabelPoimijanumero->text(), QStringLiteral("Poimijanumero"));
            QCOMPARE(k.rivit(), ennen + 1);
            // An ended picker is refused and nothing saved, never read as worker 13.
            vaaka.kirjoita("  2.3 kg\r\n");
            QTest::qWait(20);
            loki.virheet.clear();
            lueKoodi(v, QStringLiteral("600000013"));
            QCOMPARE(k.rivit(), ennen + 1);
            QVERIFY2(loki.virheet.contains(QStringLiteral("Poimijanumero on virheellinen tai työntekijän työsuhde päättynyt!")),
                     qPrintable(loki.virheet.join(u'|')));
        });
    }

    void tuntematonTyontekijaLisataanIlmanHetua()
    {
        Vaaka vaaka;
        Asema k;
        const int ennen = k.rivit();
        k.kaytaAsemaa(vaaka, [&](TFormPaivakirjaEdit3 &v) {
            QTest::mouseClick(v.Viivakoodi_ei_kaytossa, Qt::LeftButton);
            vaaka.kirjoita("  4.3 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,000"));
            // The printed worker code as typed by a reader whose first digit reached the field.
            lisaaPoimijalle(v, QStringLiteral("100000123"));
            QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Virheellinen viivakoodi")});
            QCOMPARE(v.DBEditPoimijaNro->text(), QString());
            QCOMPARE(k.rivit(), ennen);
            // 1000000000 + 2: worker 2, nobody added.
            lisaaPoimijalle(v, QStringLiteral("1000000002"));
            QCOMPARE(k.rivit(), ennen + 1);
            QCOMPARE(k.viimeisin(QStringLiteral("TekijaNro")).toInt(), 2);
            // An unknown number adds the employee, with no identity code made up.
            vaaka.kirjoita("  4.3 kg\r\n");
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("4,000"));
            k.viestit.naytetyt.clear();
            lisaaPoimijalle(v, QStringLiteral("1000000055"));
            QCOMPARE(k.viestit.naytetyt,
                     QStringList {QStringLiteral("Poimijaa ei tunnistettu. Lisättiin kantaan tunnuksella: 55")});
            QCOMPARE(k.rivit(), ennen + 2);
            // The added worker is named in the station's newest events.
            QStringList nimet;
            for (int r = 0; r < v.dbGrid1->model()->rowCount(); ++r)
                nimet << v.dbGrid1->model()->index(r, 0).data().toString();
            QVERIFY2(nimet.contains(QStringLiteral("55")), qPrintable(nimet.join(u'|')));
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 55")).toString(),
                 QStringLiteral("55"));
        QVERIFY(k.arvo(QStringLiteral("SELECT Hetu FROM VN_HENKILOT WHERE TekijaNro = 55")).isNull());
        QCOMPARE(k.arvo(QStringLiteral("SELECT Sukunimi || ' ' || Etunimet FROM VN_HENKILOT WHERE TekijaNro = 55")).toString(),
                 QStringLiteral("55 "));
        QCOMPARE(k.viimeisin(QStringLiteral("TekijaNro")).toInt(), 55);
    }

    void varmuuskopioOdottaaPunnitusta()
    {
        Vaaka vaaka;
        Asema k;
        QTemporaryDir kopiot;
        const QString nimi = kopiot.filePath(QStringLiteral("backup_2017_6_15_1200_VN_PK.DB"));
        k.kaytaAsemaa(
            vaaka,
            [&](TFormPaivakirjaEdit3 &v) {
                vaaka.kirjoita("  5.3 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("5,000"));
                QVERIFY(v.Timer2->isActive());
                // The tick waits while a weighing is on screen.
                v.Timer2Timer();
                QVERIFY(!QFile::exists(nimi));
                QVERIFY(v.Timer2->isActive());
                QCOMPARE(v.dsEdit->fieldByName(QStringLiteral("Maara")).asFloat(), 5.3);
                lueKoodi(v, QStringLiteral("100000001"));
                QVERIFY(v.Timer2->isActive());
                v.Timer2Timer();
                QVERIFY(QFile::exists(nimi));
                QCOMPARE(v.tilatieto->text(), QStringLiteral("Varmuuskopio OK"));
                QVERIFY(!v.Timer2->isActive());
                // A second backup in the same second does not overwrite the first.
                vaaka.kirjoita("  5.3 kg\r\n");
                QTRY_VERIFY(v.Timer2->isActive());
                vaaka.kirjoita("  0.0 kg\r\n");
                QTRY_COMPARE(v.nettopaino_vaaka->text(), QStringLiteral("0,000"));
            },
            [&] {
                OhjaustiedotOlio->aseta(Ohjausavain::VarmuuskopiointiKaytossa, true);
                OhjaustiedotOlio->aseta(Ohjausavain::VarmuuskopiointiHakemisto, kopiot.path());
            });
        // Hiding ran the due backup.
        QVERIFY(QFile::exists(kopiot.filePath(QStringLiteral("backup_2017_6_15_1200_VN_PKA.DB"))));
        Database kopio;
        vaihtotiedosto::avaa(nimi, kopio);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 6);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT Maara FROM VN_PK WHERE TietoLahde = 7")).toDouble(), 5.0);
    }

    // A save with the backup on, killed at any write: the row and the backup
    // file are each whole or absent.
    void tallennusKaatuessa()
    {
        Asema k;
        QTemporaryDir kopiot;
        {
            TVXOhjaustiedot o(k.yritys, &TDModVN::Ilmoita);
            o.aseta(Ohjausavain::VarmuuskopiointiKaytossa, true);
            o.aseta(Ohjausavain::VarmuuskopiointiHakemisto, kopiot.path());
            o.aseta(Ohjausavain::VaakaId, QStringLiteral("7"));
        }
        const QString kanta = k.yritys + Database::FileName;
        const QString malli = k.yritys + QStringLiteral("malli.sqlite");
        const QString ini = k.yritys + QStringLiteral("VXOhjaus.ini");
        k.dm.reset();
        QVERIFY(QFile::copy(kanta, malli));
        QVERIFY(QFile::copy(ini, malli + QStringLiteral(".ini")));
        const QString varmuuskopio = kopiot.filePath(QStringLiteral("backup_2017_6_15_1200_VN_PK.DB"));
        const auto palauta = [&] {
            for (const QString &liite : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(kanta + liite);
            QFile::copy(malli, kanta);
            QFile::remove(ini);
            QFile::copy(malli + QStringLiteral(".ini"), ini);
            QFile::setPermissions(kanta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QDir(kopiot.path()).removeRecursively();
            QDir().mkpath(kopiot.path());
        };
        const auto tallenna = [&] {
            TDModVN dm;
            dm.KaynnistaYritys(k.yritys);
            dm.AvaaTaulut();
            TVXOhjaustiedot ohjaus(k.yritys, &TDModVN::Ilmoita);
            OhjaustiedotOlio = &ohjaus;
            TFormPaivakirjaEdit3 v;
            v.dsEdit->insert();
            v.KasittelePaino(5.3);
            v.dsEdit->fieldByName(QStringLiteral("TekijaNro")).setValue(1);
            v.TallennaPunnitus();
            v.Timer2Timer();
            OhjaustiedotOlio = nullptr;
        };
        // Each save gives its row a new GUID: the runs are compared without it.
        const auto ilmanGuidia = [](QString tila) {
            return tila.replace(QRegularExpression(QStringLiteral("\\{[0-9A-F-]{36}\\}")), QStringLiteral("{GUID}"));
        };
        const auto rivit = [&] { return ilmanGuidia(crashtrial::dump(kanta, {QStringLiteral("VN_PK")})); };
        const auto tiedosto = [&] {
            return QFile::exists(varmuuskopio) ? ilmanGuidia(crashtrial::dump(varmuuskopio, {QStringLiteral("VN_PK")}))
                                               : QStringLiteral("<puuttuu>");
        };
        QCOMPARE(crashtrial::run({palauta, tallenna, rivit}, 30), QString());
        QCOMPARE(crashtrial::run({palauta, tallenna, tiedosto}, 30), QString());
        // Whole, the save gives the row and its backup.
        palauta();
        const QString ennen = rivit();
        const crashtrial::ChildRun ajo = crashtrial::runInChild(tallenna, 0);
        QVERIFY(ajo.finished);
        QVERIFY(rivit() != ennen);
        QVERIFY(tiedosto() != QStringLiteral("<puuttuu>"));
        palauta();
    }
};

VX_TEST_MAIN(TestVaakaAsema)
#include "tst_vaakaasema.moc"
