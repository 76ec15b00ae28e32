#include "diary/formpaivakirjaedit2.h"
#include "diary/syottotuki.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/hylkays.h"
#include "kyselysuunnitelma.h"
#include "paivakirjakehys.h"
#include "payroll/perus/dbkentat.h"

#include <QComboBox>
#include <QScopeGuard>

// The end-of-employment refusal, named by the number box's caption.
static const QString PaattynytNimetty = QStringLiteral("Työntekijänumero: ") + syottotuki::PaattynytViesti;

// The diary's entry forms ("Lisää" and "Lisää2") as a person types into a
// field and gives a command at once, without leaving the field first: the
// command acts on what the field's rule made of the typed value (the price,
// the total, the worker), and a refused worker number stops a command that
// would store the event.
class TestPaivakirjaKomennot : public QObject {
    Q_OBJECT

    // The company of the diary's tests with prices of their own in the list:
    // "Herne" (type 2, list price 1,5) costs 1,8 at "Pelto B" (site 2) and
    // 1,6 for worker 2; worker 3 left on 1.6.2017, before the new event's
    // date 10.6.2017. Workers 1 and 3 pick with the numbers 11 and 13.
    struct Kehys : PaivakirjaKehys {
        Kehys()
        {
            sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) "
                               "VALUES (2, ?, 2, 0, 1.8), (2, ?, 0, 2, 1.6)"),
                {QDate(2017, 1, 1), QDate(2017, 1, 1)});
            sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 11 WHERE TekijaNro = 1"));
            sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro, Lopetus_pvm) "
                               "VALUES (3, 'Carlsson', 'Cay', 13, ?)"),
                {QDate(2017, 6, 1)});
        }
    };

    // Opens the entry form from the diary window with `komento`, runs
    // `toimi` in it and closes it with "Poistu" when it is still open.
    static void avaa(PaivakirjaKehys &k, const std::function<QAction *(TFormPaivakirja &)> &komento,
                     const std::function<void(TFormPaivakirjaEdit &)> &toimi)
    {
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] {
                    if (e.isVisible())
                        QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
                    suljeKesken(&e);
                });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                toimi(e);
                tehty = true;
            });
            komento(p)->trigger();
            QVERIFY(tehty);
        });
    }

    // Opens "Lisää2" or "Lisää" with worker or picker numbers.
    static void kayta(PaivakirjaKehys &k, bool lisaa2, bool poimija,
                      const std::function<void(TFormPaivakirjaEdit &)> &toimi)
    {
        avaa(
            k,
            [&](TFormPaivakirja &p) {
                OhjaustiedotOlio->SetPoimijaSyotto(poimija);
                return lisaa2 ? p.Act_lisaa2 : p.Act_Lisaa;
            },
            [&](TFormPaivakirjaEdit &e) {
                QCOMPARE(qobject_cast<TFormPaivakirjaEdit2 *>(&e) != nullptr, lisaa2);
                toimi(e);
            });
    }

    // Goes into `kentta` and types `teksti` over what it holds; in a list
    // the item `teksti` is chosen with the arrow keys.
    static void syota(QWidget *kentta, const QString &teksti)
    {
        kentta->setFocus();
        QCOMPARE(QApplication::focusWidget(), kentta);
        if (auto *lista = qobject_cast<QComboBox *>(kentta)) {
            const int kohta = lista->findText(teksti);
            QVERIFY2(kohta >= 0, qPrintable(teksti));
            for (int i = 0; i < lista->count() && lista->currentIndex() != kohta; ++i)
                QTest::keyClick(lista, lista->currentIndex() < kohta ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(lista->currentText(), teksti);
            return;
        }
        auto *rivi = qobject_cast<QLineEdit *>(kentta);
        QVERIFY(rivi);
        rivi->selectAll();
        QTest::keyClicks(rivi, teksti);
    }

    // Gives the commands of `komennot` ("Enter+PgDn") one after another,
    // with nothing handled in between, as a quick hand does.
    static void anna(TFormPaivakirjaEdit &e, const QString &komennot)
    {
        for (const QString &komento : komennot.split(u'+')) {
            QWidget *kohta = QApplication::focusWidget();
            if (komento == u"PgDn")
                QTest::keyClick(kohta, Qt::Key_PageDown);
            else if (komento == u"PgUp")
                QTest::keyClick(kohta, Qt::Key_PageUp);
            else if (komento == u"Enter")
                QTest::keyClick(kohta, Qt::Key_Return);
            else if (komento == u"Esc")
                QTest::keyClick(kohta, Qt::Key_Escape);
            else if (komento == u"OK")
                QTest::mouseClick(e.BtnOk, Qt::LeftButton);
            else if (komento == u"Lisää")
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            else if (komento == u"X")
                e.close();
            else
                QFAIL(qPrintable(komento));
        }
    }

    static QString uusiTapahtuma(PaivakirjaKehys &k)
    {
        return k.arvo(QStringLiteral("SELECT group_concat(TekijaNro || ':' || TLaji || ':' || Tyokohde || ':' || AHinta "
                                     "|| ':' || Korjaus || ':' || Maara || ':' || Yhteensa, ' ') FROM VN_PK "
                                     "WHERE Tunnus > 5"))
            .toString();
    }

private slots:
    // Each field with a rule typed last, the command given at once. The
    // new event starts on "Herne" (1,5) at "Pelto A" (site 1) with no
    // correction; worker 1 and 4 kg are typed first, each field left as a
    // person leaves it. Stored: worker:type:site:price:correction:quantity:total.
    void kenttaOtetaanEnnenKomentoa_data()
    {
        QTest::addColumn<bool>("lisaa2");
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("tallennettu");
        struct Rivi {
            const char *kentta, *kirjoitettu, *tallennettu;
            bool vainLisaa2;
        };
        const Rivi rivit[] = {
            // "Mansikka", list price 2: 2 × 4 = 8.
            {"DBEdit_TapL", "1", "1:1:1:2.0:0.0:4.0:8.0", true},
            {"ComboTLaji", "Mansikka", "1:1:1:2.0:0.0:4.0:8.0", false},
            // "Pelto B": 1,8 × 4 = 7,2.
            {"DBEdit_TKn", "2", "1:2:2:1.8:0.0:4.0:7.2", true},
            {"ComboTyokohde", "Pelto B", "1:2:2:1.8:0.0:4.0:7.2", false},
            // 1,5 × 6 = 9.
            {"DBEditMaara", "6", "1:2:1:1.5:0.0:6.0:9.0", false},
            // 1,5 × 4 × 90 % = 5,4.
            {"DBEditKorjaus", "-10", "1:2:1:1.5:-10.0:4.0:5.4", false},
            // Worker 2's own price: 1,6 × 4 = 6,4.
            {"DBEditPoimijaNro", "2", "2:2:1:1.6:0.0:4.0:6.4", false},
        };
        const char *komennot[] = {"PgDn", "PgUp", "OK", "Lisää", "Enter+PgDn"};
        for (const bool lisaa2 : {true, false}) {
            for (const Rivi &r : rivit) {
                if (r.vainLisaa2 && !lisaa2)
                    continue;
                for (const char *komento : komennot)
                    QTest::addRow("%s, %s, %s", lisaa2 ? "Lisää2" : "Lisää", r.kentta, komento)
                        << lisaa2 << QString::fromLatin1(r.kentta) << QString::fromUtf8(r.kirjoitettu)
                        << QString::fromUtf8(komento) << QString::fromLatin1(r.tallennettu);
            }
        }
    }

    void kenttaOtetaanEnnenKomentoa()
    {
        QFETCH(bool, lisaa2);
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, komento);
        Kehys k;
        kayta(k, lisaa2, false, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            for (const auto &[pohja, arvo] : {std::pair {e.DBEditPoimijaNro, "1"}, std::pair {e.DBEditMaara, "4"}}) {
                if (pohja->objectName() != kentta)
                    syota(pohja, QString::fromLatin1(arvo));
            }
            QWidget *w = e.findChild<QWidget *>(kentta);
            QVERIFY(w);
            syota(w, kirjoitettu);
            anna(e, komento);
            QApplication::processEvents();
            QCOMPARE(loki.virheet, QStringList());
        });
        QTEST(uusiTapahtuma(k), "tallennettu");
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 6);
    }

    // The price locked ("Lukitse" clicked on the list price 1,5, or a price
    // typed), then another type chosen last and the command given at once:
    // the locked price is stored, not "Mansikka"'s list price 2. Worker 1
    // and 4 kg typed in between.
    void lukittuHintaPysyyKomennossa_data()
    {
        QTest::addColumn<bool>("lisaa2");
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("hinta");   // empty: "Lukitse" clicked
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("tallennettu");
        for (const bool lisaa2 : {true, false}) {
            const char *lomake = lisaa2 ? "Lisää2" : "Lisää";
            const auto [kentta, kirjoitettu] = lisaa2 ? std::pair {"DBEdit_TapL", "1"} : std::pair {"ComboTLaji", "Mansikka"};
            for (const char *komento : {"PgDn", "OK", "Lisää", "Enter+PgDn"}) {
                // 1,5 × 4 = 6.
                QTest::addRow("%s, clicked, %s", lomake, komento)
                    << lisaa2 << QString::fromLatin1(kentta) << QString::fromUtf8(kirjoitettu) << QString()
                    << QString::fromUtf8(komento) << "1:1:1:1.5:0.0:4.0:6.0";
                // 1,7 × 4 = 6,8.
                QTest::addRow("%s, typed 1,7, %s", lomake, komento)
                    << lisaa2 << QString::fromLatin1(kentta) << QString::fromUtf8(kirjoitettu) << "1,7"
                    << QString::fromUtf8(komento) << "1:1:1:1.7:0.0:4.0:6.8";
            }
        }
    }

    void lukittuHintaPysyyKomennossa()
    {
        QFETCH(bool, lisaa2);
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, hinta);
        QFETCH(QString, komento);
        Kehys k;
        kayta(k, lisaa2, false, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            QVERIFY(!e.cbLukitseHinta->isChecked());
            if (hinta.isEmpty())
                QTest::mouseClick(e.cbLukitseHinta, Qt::LeftButton, {}, QPoint(4, e.cbLukitseHinta->height() / 2));
            else
                syota(e.DBEditAHinta, hinta);
            QVERIFY(e.cbLukitseHinta->isChecked());
            syota(e.DBEditPoimijaNro, QStringLiteral("1"));
            syota(e.DBEditMaara, QStringLiteral("4"));
            QWidget *w = e.findChild<QWidget *>(kentta);
            QVERIFY(w);
            syota(w, kirjoitettu);
            anna(e, komento);
            QApplication::processEvents();
            QCOMPARE(loki.virheet, QStringList());
        });
        QTEST(uusiTapahtuma(k), "tallennettu");
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 6);
    }

    // The checks of storing an event find its worker by the number typed
    // (a worker's or a picker's) and an edited event's stored worker and
    // date by its key through an index: none reads the employees or the
    // diary whole, however many events there are.
    void tallennuksenHautIndeksilla_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::newRow("worker number, Lisää") << "tekijä";
        QTest::newRow("picker number, Lisää") << "poimija";
        QTest::newRow("edited, new date, OK") << "muokkaus";
    }

    void tallennuksenHautIndeksilla()
    {
        QFETCH(QString, tapa);
        Kehys k;
        QStringList lauseet;
        const auto tallenna = [&](TFormPaivakirjaEdit &e, const QString &kentta, const QString &arvo,
                                  const QString &komento) {
            KyselyTallenne tallenne;
            syota(kentta == u"Pvm" ? static_cast<QWidget *>(e.EditPvm) : e.DBEditPoimijaNro, arvo);
            if (kentta != u"Pvm")
                syota(e.DBEditMaara, QStringLiteral("4"));
            anna(e, komento);
            QApplication::processEvents();
            lauseet = tallenne.lauseet();
        };
        if (tapa == u"muokkaus")
            avaa(k, [](TFormPaivakirja &p) { return p.Act_Muokkaa; },
                 [&](TFormPaivakirjaEdit &e) { tallenna(e, QStringLiteral("Pvm"), QStringLiteral("11.06.2017"), QStringLiteral("OK")); });
        else
            kayta(k, false, tapa == u"poimija", [&](TFormPaivakirjaEdit &e) {
                tallenna(e, QString(), tapa == u"poimija" ? QStringLiteral("11") : QStringLiteral("1"), QStringLiteral("Lisää"));
            });
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), tapa == u"muokkaus" ? 5 : 6);
        Database &db = Database::byName(QStringLiteral("DBVN"));
        static const QRegularExpression taulu(QStringLiteral("\\b(VN_HENKILOT|VN_PK)\\b(?!_)"),
                                              QRegularExpression::CaseInsensitiveOption);
        QStringList luetut;
        bool tekijaNumerolla = false;
        for (const QString &lause : std::as_const(lauseet)) {
            if (!taulu.match(lause).hasMatch())
                continue;
            Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
            while (suunnitelma.step()) {
                const QString rivi = suunnitelma.text(3);
                if (rivi.startsWith(QLatin1String("SCAN ")))
                    luetut << lause + QStringLiteral("\n    ") + rivi;
                if (rivi.startsWith(QLatin1String("SEARCH VN_HENKILOT USING ")) && rivi.endsWith(QLatin1String("(TekijaNro=?)")))
                    tekijaNumerolla = true;
            }
        }
        QCOMPARE(luetut, QStringList());
        QVERIFY(tekijaNumerolla);
    }

    // A worker number the worker's employment on the event's date refuses,
    // or a number of no worker, typed and a command given at once. A
    // command that stores the event stores nothing: the form stays with the
    // number in its field, selected and marked, and the reason is told
    // once; the corrected number is stored. Enter goes on to the next field
    // as it does, the reason told, and "Lisää" brings the focus back to the
    // number. Esc and the window's X close the form, storing nothing.
    void hylattyNumeroPysayttaaKomennon_data()
    {
        QTest::addColumn<bool>("lisaa2");
        QTest::addColumn<bool>("poimija");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("viesti");
        QTest::addColumn<QString>("korjattu");
        for (const bool lisaa2 : {false, true}) {
            const char *lomake = lisaa2 ? "Lisää2" : "Lisää";
            for (const char *komento : {"PgDn", "PgUp", "OK", "Lisää", "Enter", "Esc", "X"}) {
                QTest::addRow("%s, ended worker, %s", lomake, komento)
                    << lisaa2 << false << "3" << QString::fromUtf8(komento) << PaattynytNimetty << "1";
                QTest::addRow("%s, ended picker, %s", lomake, komento)
                    << lisaa2 << true << "13" << QString::fromUtf8(komento) << syottotuki::VirheellinenPoimijaViesti
                    << "11";
            }
            for (const char *komento : {"PgDn", "OK"}) {
                QTest::addRow("%s, no such worker, %s", lomake, komento)
                    << lisaa2 << false << "9" << QString::fromUtf8(komento)
                    << QStringLiteral("Työntekijänumero: ") + syottotuki::VirheellinenTekijaViesti
                    << "1";
                QTest::addRow("%s, no such picker, %s", lomake, komento)
                    << lisaa2 << true << "19" << QString::fromUtf8(komento) << syottotuki::VirheellinenPoimijaViesti
                    << "11";
            }
        }
    }

    void hylattyNumeroPysayttaaKomennon()
    {
        QFETCH(bool, lisaa2);
        QFETCH(bool, poimija);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, komento);
        QFETCH(QString, viesti);
        QFETCH(QString, korjattu);
        const bool sulkee = komento == u"Esc" || komento == u"X";
        Kehys k;
        kayta(k, lisaa2, poimija, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            syota(e.DBEditMaara, QStringLiteral("4"));
            syota(e.DBEditPoimijaNro, kirjoitettu);
            anna(e, komento);
            if (sulkee) {
                QTRY_VERIFY(!e.isVisible());
                QApplication::processEvents();
                QCOMPARE(loki.virheet, QStringList());
                return;
            }
            QTRY_COMPARE(loki.virheet, QStringList {viesti});
            // Once every event queued meanwhile is handled, still once.
            QApplication::processEvents();
            QCOMPARE(loki.virheet, QStringList {viesti});
            QVERIFY(e.isVisible());
            QCOMPARE(e.dsEdit->state(), Dataset::State::Insert);
            QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 5);
            QCOMPARE(e.DBEditPoimijaNro->text(), kirjoitettu);
            QVERIFY(OnHylatty(e.DBEditPoimijaNro));
            if (lisaa2 && komento == u"Enter") {
                QCOMPARE(QApplication::focusWidget(), e.RxComboTyontekija);
            } else {
                QCOMPARE(QApplication::focusWidget(), e.DBEditPoimijaNro);
                QCOMPARE(e.DBEditPoimijaNro->selectedText(), kirjoitettu);
            }

            loki.virheet.clear();
            syota(e.DBEditPoimijaNro, korjattu);
            QVERIFY(!OnHylatty(e.DBEditPoimijaNro));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
            QVERIFY(!e.isVisible());
            QCOMPARE(loki.virheet, QStringList());
        });
        QCOMPARE(uusiTapahtuma(k), sulkee ? QString() : QStringLiteral("1:2:1:1.5:0.0:4.0:6.0"));
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), sulkee ? 5 : 6);
    }

    // "Lisää2" leaves the focus where the person moved it from a refused
    // number; the number's box stays marked, and the commands then given
    // from another field store nothing while it holds the number.
    void hylattyNumeroJatettyEiTallennu_data()
    {
        QTest::addColumn<QString>("komento");
        for (const char *komento : {"PgDn", "PgUp", "OK", "Lisää"})
            QTest::newRow(komento) << QString::fromUtf8(komento);
    }

    void hylattyNumeroJatettyEiTallennu()
    {
        QFETCH(QString, komento);
        Kehys k;
        kayta(k, true, false, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            syota(e.DBEditMaara, QStringLiteral("4"));
            syota(e.DBEditPoimijaNro, QStringLiteral("3"));
            QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Tab);
            QTRY_COMPARE(loki.virheet, QStringList {PaattynytNimetty});
            QCOMPARE(QApplication::focusWidget(), e.RxComboTyontekija);
            QVERIFY(OnHylatty(e.DBEditPoimijaNro));
            anna(e, komento);
            QTRY_COMPARE(loki.virheet, QStringList(2, PaattynytNimetty));
            QVERIFY(e.isVisible());
            QCOMPARE(e.dsEdit->state(), Dataset::State::Insert);
            QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 5);
            syota(e.DBEditPoimijaNro, QStringLiteral("1"));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
            QVERIFY(!e.isVisible());
        });
        QCOMPARE(uusiTapahtuma(k), QStringLiteral("1:2:1:1.5:0.0:4.0:6.0"));
    }

    // "Lisää2" leaves the focus where the person moved it from a refused
    // number: a current worker chosen by name then stands in the number's
    // place (the number field shows the worker's, or in picker entry the
    // worker's picker number), and the event is stored on that worker with
    // no further message.
    void valittuTyontekijaKorvaaHylatynNumeron_data()
    {
        QTest::addColumn<bool>("poimija");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("naytetty");
        for (const char *komento : {"PgDn", "OK", "Lisää"}) {
            QTest::addRow("ended worker, %s", komento) << false << "3" << QString::fromUtf8(komento) << "1";
            QTest::addRow("no such worker, %s", komento) << false << "9" << QString::fromUtf8(komento) << "1";
            QTest::addRow("ended picker, %s", komento) << true << "13" << QString::fromUtf8(komento) << "11";
        }
    }

    void valittuTyontekijaKorvaaHylatynNumeron()
    {
        QFETCH(bool, poimija);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, komento);
        QFETCH(QString, naytetty);
        Kehys k;
        const QString nimi
            = k.arvo(QStringLiteral("SELECT Sukunimi || ' ' || Etunimet FROM VN_HENKILOT WHERE TekijaNro = 1")).toString();
        kayta(k, true, poimija, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            syota(e.DBEditMaara, QStringLiteral("4"));
            syota(e.DBEditPoimijaNro, kirjoitettu);
            QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Tab);
            QTRY_COMPARE(loki.virheet.size(), 1);
            QCOMPARE(QApplication::focusWidget(), e.RxComboTyontekija);
            syota(e.RxComboTyontekija, nimi);
            QCOMPARE(e.DBEditPoimijaNro->text(), naytetty);
            QVERIFY(!OnHylatty(e.DBEditPoimijaNro));
            anna(e, komento);
            QApplication::processEvents();
            QCOMPARE(loki.virheet.size(), 1);
        });
        QCOMPARE(uusiTapahtuma(k), QStringLiteral("1:2:1:1.5:0.0:4.0:6.0"));
    }

    // An edited event moved to a day after its worker's employment ended
    // is refused as a new one is; moved within the employment it is stored.
    void muokattuSiirtyyTyosuhteenJalkeen_data()
    {
        QTest::addColumn<QString>("paiva");
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("tallennettu");
        for (const char *komento : {"PgUp", "OK"}) {
            QTest::addRow("after the end, %s", komento) << "20.06.2017" << QString::fromUtf8(komento) << "2017-06-10";
            QTest::addRow("last day, %s", komento) << "12.06.2017" << QString::fromUtf8(komento) << "2017-06-12";
        }
    }

    void muokattuSiirtyyTyosuhteenJalkeen()
    {
        QFETCH(QString, paiva);
        QFETCH(QString, komento);
        QFETCH(QString, tallennettu);
        Kehys k;
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Lopetus_pvm = ? WHERE TekijaNro = 2"), {QDate(2017, 6, 12)});
        avaa(k, [](TFormPaivakirja &p) { return p.Act_Muokkaa; }, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.dsEdit->fieldByName(QStringLiteral("Tunnus")).asInteger(), 5);
            Virheloki loki;
            syota(e.EditPvm, paiva);
            anna(e, komento);
            QApplication::processEvents();
            const bool hylatty = tallennettu == u"2017-06-10";
            QCOMPARE(loki.virheet, hylatty ? QStringList {PaattynytNimetty} : QStringList());
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT Pvm FROM VN_PK WHERE Tunnus = 5")).toDate().toString(Qt::ISODate),
                 tallennettu);
    }

    // A new event's date moved past its worker's employment stops the
    // command on the number; the date mended back, the event is stored
    // with no further message.
    void korjattuPaivaPoistaaEsteen_data()
    {
        QTest::addColumn<bool>("lisaa2");
        QTest::addColumn<QString>("komento");
        for (const bool lisaa2 : {false, true}) {
            for (const char *komento : {"PgDn", "OK", "Lisää"})
                QTest::addRow("%s, %s", lisaa2 ? "Lisää2" : "Lisää", komento) << lisaa2 << QString::fromUtf8(komento);
        }
    }

    void korjattuPaivaPoistaaEsteen()
    {
        QFETCH(bool, lisaa2);
        QFETCH(QString, komento);
        Kehys k;
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Lopetus_pvm = ? WHERE TekijaNro = 2"), {QDate(2017, 6, 12)});
        kayta(k, lisaa2, false, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            syota(e.DBEditMaara, QStringLiteral("4"));
            syota(e.DBEditPoimijaNro, QStringLiteral("2"));
            syota(e.EditPvm, QStringLiteral("20.06.2017"));
            anna(e, komento);
            QTRY_COMPARE(loki.virheet, QStringList {PaattynytNimetty});
            QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 5);
            syota(e.EditPvm, QStringLiteral("10.06.2017"));
            anna(e, komento);
            QApplication::processEvents();
            QCOMPARE(loki.virheet, QStringList {PaattynytNimetty});
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT Pvm FROM VN_PK WHERE Tunnus > 5")).toDate(), QDate(2017, 6, 10));
        QCOMPARE(uusiTapahtuma(k), QStringLiteral("2:2:1:1.6:0.0:4.0:6.4"));
    }
};

QTEST_MAIN(TestPaivakirjaKomennot)
#include "tst_paivakirjakomennot.moc"
