#include "diary/formpaivakirjaedit.h"
#include "framework/controls/dbpvmedit.h"
#include "paivakirjakehys.h"
#include "payroll/perus/dbkentat.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>

// The diary's entry form as the diary window's "Lisää" and "Muokkaa" open it.
class TestPaivakirjaEdit : public QObject {
    Q_OBJECT

    // Opens the form with `toiminto` of the diary window, runs `toimi` in it
    // and closes it with "Poistu"; the list's events afterwards.
    static QList<int> kaytaLomaketta(PaivakirjaKehys &k, QAction *TFormPaivakirja::*toiminto,
                                     const std::function<void(TFormPaivakirjaEdit &)> &toimi,
                                     const std::function<void()> &asetaLisaksi = {})
    {
        QList<int> listatut;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            if (asetaLisaksi)
                asetaLisaksi();
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                // The focus checks need the form active (slow to come on a loaded machine).
                QVERIFY(QTest::qWaitForWindowActive(&e));
                toimi(e);
                tehty = true;
            });
            (p.*toiminto)->trigger();
            QVERIFY(tehty);
            listatut = PaivakirjaKehys::listatut(p);
        });
        return listatut;
    }

    static void kirjoita(QWidget *kentta, const QString &teksti)
    {
        kentta->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(kentta))
            e->selectAll();
        QTest::keyClicks(kentta, teksti);
    }

    static void enter()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

private slots:
    void kolmeLisaystaPerakkain()
    {
        PaivakirjaKehys k;
        const QList<int> listatut = kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtumien syöttö"));
            QVERIFY(e.BtnLisaa->isVisible());
            QVERIFY(!e.cbLukitseHinta->isChecked());
            QCOMPARE(e.LabelPoimijanumero->text(), QStringLiteral("Työntekijänumero"));
            for (const auto &[tekija, maara] : {std::pair {"1", "10"}, std::pair {"2", "4"}, std::pair {"1", "2,5"}}) {
                QCOMPARE(QApplication::focusWidget(), e.DBEditPoimijaNro);
                QTest::keyClicks(e.DBEditPoimijaNro, QString::fromLatin1(tekija));
                enter();
                QCOMPARE(QApplication::focusWidget(), e.DBEditMaara);
                QTest::keyClicks(e.DBEditMaara, QString::fromLatin1(maara));
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                QApplication::processEvents();
            }
        });
        // The newest event's date, type and site carry over, with the type's price.
        QCOMPARE(k.arvo(QStringLiteral("SELECT group_concat(Tunnus || ':' || TekijaNro || ':' || Pvm || ':' || TLaji || ':' "
                                       "|| Tyokohde || ':' || AHinta || ':' || Maara || ':' || Yhteensa, ' ') "
                                       "FROM (SELECT * FROM VN_PK WHERE Tunnus > 5 ORDER BY Tunnus)"))
                     .toString(),
                 QStringLiteral("6:1:2017-06-10:2:1:1.5:10.0:15.0 7:2:2017-06-10:2:1:1.5:4.0:6.0 "
                                "8:1:2017-06-10:2:1:1.5:2.5:3.75"));
        // The fourth, empty event went with the form.
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 8);
        // Each stored event has an identity of its own for the exchange.
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(DISTINCT GUID) FROM VN_PK WHERE Tunnus > 5 AND GUID LIKE '{%}' "
                                       "AND LENGTH(GUID) = 38")).toInt(),
                 3);
        QCOMPARE(listatut.size(), 7);
        QVERIFY(listatut.contains(6) && listatut.contains(7) && listatut.contains(8));
    }

    // Once an event holds the top identifier 2 147 483 647, new events are
    // numbered from the smallest free one: the next event still starts on the
    // date, type and site of the one entered last, not of the top one.
    // Esc in the open "Tapahtumalaji" list closes the list only: the form
    // stays with what was typed, and the event is then stored with the
    // type. A second Esc, the list closed, leaves the form.
    void escSulkeeAvoimenListan()
    {
        PaivakirjaKehys k;
        bool nakyvissa = false;
        QString maara;
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("1"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("33"));
            e.ComboTLaji->setFocus();
            e.ComboTLaji->showPopup();
            QTRY_VERIFY(e.ComboTLaji->view()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!e.ComboTLaji->view()->isVisible());
            QCoreApplication::processEvents();
            nakyvissa = e.isVisible();
            maara = e.DBEditMaara->text();
            if (nakyvissa)
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
        });
        QVERIFY(nakyvissa);
        QCOMPARE(maara, QStringLiteral("33"));
        QCOMPARE(k.arvo(QStringLiteral("SELECT TekijaNro || ':' || Maara FROM VN_PK WHERE Tunnus > 5")).toString(),
                 QStringLiteral("1:33.0"));
    }

    void uusinYlimmanTunnuksenJalkeen()
    {
        PaivakirjaKehys k;
        k.sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, Syottoaika) "
                             "VALUES (2147483647, 1, ?, 1, 2, 1.0, 2.0, 2.0, ?)"),
              {QDate(2017, 5, 2), QDateTime(QDate(2017, 5, 2), QTime(7, 0))});
        // Event 5 entered after the top one.
        k.sql(QStringLiteral("DELETE FROM VN_PK WHERE Tunnus = 5"));
        k.sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, Kuitattu, "
                             "Syottoaika) VALUES (5, 2, ?, 2, 1, 4.0, 2.0, 0, 0, ?)"),
              {QDate(2017, 6, 10), QDateTime(QDate(2017, 6, 16), QTime(0, 0))});
        QStringList paivat;
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            paivat << e.EditPvm->text();
            kirjoita(e.EditPvm, QStringLiteral("12.06.2017"));
            enter();
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("1"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("3"));
            QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            QApplication::processEvents();
            paivat << e.EditPvm->text();
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("2"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("4"));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
        });
        QCOMPARE(paivat, (QStringList {QStringLiteral("10.6.2017"), QStringLiteral("12.6.2017")}));
        QCOMPARE(k.arvo(QStringLiteral("SELECT group_concat(Tunnus || ':' || TekijaNro || ':' || Pvm || ':' || TLaji || ':' "
                                       "|| Tyokohde || ':' || Maara, ' ') FROM (SELECT * FROM VN_PK WHERE Tunnus > 5 "
                                       "ORDER BY Tunnus)"))
                     .toString(),
                 QStringLiteral("6:1:2017-06-12:2:1:3.0 7:2:2017-06-12:2:1:4.0 2147483647:1:2017-05-02:1:2:1.0"));
    }

    void paattynytPoimijaTorjutaan()
    {
        PaivakirjaKehys k;
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 12 WHERE TekijaNro = 2"));
        k.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro, Lopetus_pvm) "
                             "VALUES (3, 'Carlsson', 'Cay', 13, '2017-06-01')"));
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            QVERIFY(e.PoimijaTila());
            QCOMPARE(e.LabelPoimijanumero->text(), QStringLiteral("Poimijanumero"));
            QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("13"));
            enter();
            QTRY_COMPARE(loki.virheet, QStringList {QStringLiteral("Poimijanumero on virheellinen tai työntekijän "
                                                                   "työsuhde päättynyt!")});
            QTRY_COMPARE(QApplication::focusWidget(), e.DBEditPoimijaNro);
            QVERIFY(e.dsEdit->fieldByName(QStringLiteral("TekijaNro")).isNull());
            // A current picker gives the worker, and the event is stored.
            loki.virheet.clear();
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("12"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("3"));
            QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            QVERIFY(loki.virheet.isEmpty());
        }, [&] { OhjaustiedotOlio->SetPoimijaSyotto(true); });
        QCOMPARE(k.arvo(QStringLiteral("SELECT TekijaNro || ':' || PoimijaNro FROM VN_PK WHERE Tunnus = 6")).toString(),
                 QStringLiteral("2:12"));
    }

    // Work is entered through the last day of employment: the end is
    // compared with the event's date, not with today.
    void tyosuhdeViimeiseenPaivaan_data()
    {
        QTest::addColumn<bool>("poimija");
        QTest::addColumn<QDate>("lopetus");
        QTest::addColumn<QString>("virhe");
        const QString poimijaVirhe = QStringLiteral("Poimijanumero on virheellinen tai työntekijän työsuhde päättynyt!");
        const QString tekijaVirhe = QStringLiteral("Työntekijänumero: Voit syöttää palkkoja vain nykyisille työntekijöille!");
        QTest::newRow("poimija, viimeinen päivä") << true << QDate(2017, 6, 10) << QString();
        QTest::newRow("poimija, päättynyt") << true << QDate(2017, 6, 9) << poimijaVirhe;
        QTest::newRow("tekijä, viimeinen päivä") << false << QDate(2017, 6, 10) << QString();
        QTest::newRow("tekijä, päättynyt") << false << QDate(2017, 6, 9) << tekijaVirhe;
    }

    void tyosuhdeViimeiseenPaivaan()
    {
        QFETCH(bool, poimija);
        QFETCH(QDate, lopetus);
        QFETCH(QString, virhe);
        PaivakirjaKehys k;
        k.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro, Lopetus_pvm) "
                             "VALUES (3, 'Carlsson', 'Cay', 13, ?)"),
              {lopetus});
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            // The new event's date, carried over from the newest one.
            QCOMPARE(e.EditPvm->text(), QStringLiteral("10.6.2017"));
            QCOMPARE(e.RxComboTyontekija->findText(QStringLiteral("Carlsson Cay")) >= 0, virhe.isEmpty());
            QTest::keyClicks(e.DBEditPoimijaNro, poimija ? QStringLiteral("13") : QStringLiteral("3"));
            enter();
            if (!virhe.isEmpty()) {
                QTRY_COMPARE(loki.virheet, QStringList {virhe});
                QTRY_COMPARE(QApplication::focusWidget(), e.DBEditPoimijaNro);
                if (poimija)
                    QVERIFY(e.dsEdit->fieldByName(QStringLiteral("TekijaNro")).isNull());
                return;
            }
            QCOMPARE(QApplication::focusWidget(), e.DBEditMaara);
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("2"));
            QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            QVERIFY(loki.virheet.isEmpty());
        }, [&] { OhjaustiedotOlio->SetPoimijaSyotto(poimija); });
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE TekijaNro = 3")).toInt(), virhe.isEmpty() ? 1 : 0);
    }

    // In the manual refresh mode the list waits for "Päivitä" while the form
    // is open; the other modes follow each "Lisää" to the stored event.
    void kasinPaivitettavaLista()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            p.Ksin1->trigger();
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                QVERIFY(e.BitBtn1->isVisible());
                QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("1"));
                enter();
                QTest::keyClicks(e.DBEditMaara, QStringLiteral("4"));
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                QApplication::processEvents();
                QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int> {3, 2, 4, 5}));
                QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
                QCOMPARE(PaivakirjaKehys::listatut(p).size(), 5);
                tehty = true;
            });
            p.Act_Lisaa->trigger();
            QVERIFY(tehty);
            p.Automaattisesti1->trigger();
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                QVERIFY(!e.BitBtn1->isVisible());
                QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("2"));
                enter();
                QTest::keyClicks(e.DBEditMaara, QStringLiteral("1"));
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                QApplication::processEvents();
                QCOMPARE(PaivakirjaKehys::listatut(p).size(), 6);
                QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), 7);
            });
            p.Act_Lisaa->trigger();
        });
    }

    // The price list's price of the event's date, whichever box was typed
    // last: the date typed after the worker and the quantity, and the event
    // stored by "Lisää" right from the date box. Herne costs 1,30 from 1.6.
    // and 1,45 from 15.6.2017 (its own price 1,50 before the list).
    void hintaPaivanMukaan_data()
    {
        QTest::addColumn<QString>("ensin");
        QTest::addColumn<QString>("hinta");
        QTest::addColumn<QString>("viimeksi");
        QTest::addColumn<bool>("enterilla");
        QTest::addColumn<QString>("nakyy");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("10.6. -> 15.6.") << QString() << QString() << "15.06.2017" << false << "" << "2017-06-15:1.45:14.5";
        QTest::newRow("15.6. -> 14.6.") << "15.06.2017" << QString() << "14.06.2017" << false << "" << "2017-06-14:1.3:13.0";
        QTest::newRow("14.6. -> 15.6., Enter") << "14.06.2017" << QString() << "15.06.2017" << true << "1,450"
                                               << "2017-06-15:1.45:14.5";
        QTest::newRow("before the list") << QString() << QString() << "31.05.2017" << true << "1,500"
                                         << "2017-05-31:1.5:15.0";
        QTest::newRow("a typed price stays") << QString() << "2" << "15.06.2017" << true << "2,000" << "2017-06-15:2.0:20.0";
    }
    void hintaPaivanMukaan()
    {
        QFETCH(QString, ensin);
        QFETCH(QString, hinta);
        QFETCH(QString, viimeksi);
        QFETCH(bool, enterilla);
        QFETCH(QString, nakyy);
        PaivakirjaKehys k;
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES "
                             "(2, ?, 0, 0, 1.30), (2, ?, 0, 0, 1.45)"),
              {QDate(2017, 6, 1), QDate(2017, 6, 15)});
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.EditPvm->text(), QStringLiteral("10.6.2017"));
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,300"));
            if (!ensin.isEmpty()) {
                kirjoita(e.EditPvm, ensin);
                enter();
            }
            if (!hinta.isEmpty())
                kirjoita(e.DBEditAHinta, hinta);
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("1"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("10"));
            kirjoita(e.EditPvm, viimeksi);
            if (enterilla) {
                QTest::keyClick(e.EditPvm, Qt::Key_Return);
                QCOMPARE(e.DBEditAHinta->text(), nakyy);
            }
            QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            QApplication::processEvents();
        });
        QTEST(k.arvo(QStringLiteral("SELECT Pvm || ':' || AHinta || ':' || Yhteensa FROM VN_PK WHERE Tunnus = 6")).toString(),
              "tallennettu");
    }

    void lukittuHintaPysyy()
    {
        PaivakirjaKehys k;
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            // A new date: the type's price of that day, the same here.
            kirjoita(e.EditPvm, QStringLiteral("11.06.2017"));
            enter();
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            // The other type, unlocked: its price.
            e.ComboTLaji->setFocus();
            QTest::keyClick(e.ComboTLaji, Qt::Key_Down);
            QTRY_COMPARE(e.DBEditAHinta->text(), QStringLiteral("2,000"));
            // A typed price locks; the type changed back keeps it.
            kirjoita(e.DBEditAHinta, QStringLiteral("3,5"));
            QVERIFY(e.cbLukitseHinta->isChecked());
            e.ComboTLaji->setFocus();
            QTest::keyClick(e.ComboTLaji, Qt::Key_Up);
            QApplication::processEvents();
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("1"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("2"));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
        }, {});
        QCOMPARE(k.arvo(QStringLiteral("SELECT Pvm || ':' || TLaji || ':' || AHinta || ':' || Yhteensa FROM VN_PK "
                                       "WHERE Tunnus = 6"))
                     .toString(),
                 QStringLiteral("2017-06-11:2:3.5:7.0"));
    }

    // A price typed ticks "Lukitse"; a click on it then (to lock, as its
    // label says) asks before the list price replaces the typed one: No
    // keeps the typed price locked, Yes puts the list price back. Unlocking
    // a price that is the list price asks nothing.
    void lukitseNapsautusKysyy_data()
    {
        QTest::addColumn<bool>("vastaus");
        QTest::addColumn<QString>("hinta");
        QTest::addColumn<bool>("lukittu");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("Ei: the typed price stays") << false << "3,500" << true << "3.5:7.0";
        QTest::newRow("Kyllä: the list price") << true << "1,500" << false << "1.5:3.0";
    }
    void lukitseNapsautusKysyy()
    {
        QFETCH(bool, vastaus);
        QFETCH(QString, hinta);
        QFETCH(bool, lukittu);
        PaivakirjaKehys k;
        k.viestit.ikkunanVastaus = vastaus;
        const auto napsauta = [](QCheckBox *c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2)); };
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            // Locked and unlocked on the list price: nothing to ask.
            napsauta(e.cbLukitseHinta);
            QVERIFY(e.cbLukitseHinta->isChecked());
            napsauta(e.cbLukitseHinta);
            QVERIFY(!e.cbLukitseHinta->isChecked());
            QCOMPARE(k.viestit.kysymykset, QStringList());
            kirjoita(e.DBEditAHinta, QStringLiteral("3,5"));
            QVERIFY(e.cbLukitseHinta->isChecked());
            napsauta(e.cbLukitseHinta);
            QCOMPARE(k.viestit.kysymykset,
                     QStringList {QStringLiteral("Poistetaanko á-hinnan lukitus? Kirjoitettu á-hinta 3,500 korvataan "
                                                 "hinnaston hinnalla 1,500.")});
            QTRY_COMPARE(e.DBEditAHinta->text(), hinta);
            QCOMPARE(e.cbLukitseHinta->isChecked(), lukittu);
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("1"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("2"));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
        }, {});
        QCOMPARE(k.viestit.naytetyt, QStringList());
        QTEST(k.arvo(QStringLiteral("SELECT AHinta || ':' || Yhteensa FROM VN_PK WHERE Tunnus = 6")).toString(),
              "tallennettu");
    }

    // A type without a price of its own or in the list: a typed price and a
    // click on "Lukitse" keep the price, not 0,000.
    void lukitseEiNollaa()
    {
        PaivakirjaKehys k;
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Oletushinta = 0"));
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("0,000"));
            kirjoita(e.DBEditAHinta, QStringLiteral("0,45"));
            QTest::mouseClick(e.cbLukitseHinta, Qt::LeftButton, {}, QPoint(4, e.cbLukitseHinta->height() / 2));
            QCOMPARE(k.viestit.kysymykset,
                     QStringList {QStringLiteral("Poistetaanko á-hinnan lukitus? Kirjoitettu á-hinta 0,450 korvataan "
                                                 "hinnaston hinnalla 0,000.")});
            QVERIFY(e.cbLukitseHinta->isChecked());
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("0,450"));
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("1"));
            enter();
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("10"));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
        }, {});
        QCOMPARE(k.arvo(QStringLiteral("SELECT AHinta || ':' || Yhteensa FROM VN_PK WHERE Tunnus = 6")).toString(),
                 QStringLiteral("0.45:4.5"));
    }

    void muokkausPitaaHinnan()
    {
        PaivakirjaKehys k;
        const QList<int> listatut = kaytaLomaketta(k, &TFormPaivakirja::Act_Muokkaa, [&](TFormPaivakirjaEdit &e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtuman muokkaus"));
            QVERIFY(!e.BtnLisaa->isVisible());
            QVERIFY(e.cbLukitseHinta->isChecked());
            QCOMPARE(QApplication::focusWidget(), e.EditPvm);
            kirjoita(e.DBEditMaara, QStringLiteral("6"));
            QTest::mouseClick(e.BtnOk, Qt::LeftButton);
        }, {});
        // Event 5, the list's last, keeps its price 2 though its type's is 1,5.
        QCOMPARE(k.arvo(QStringLiteral("SELECT Maara || ':' || AHinta || ':' || Yhteensa FROM VN_PK WHERE Tunnus = 5"))
                     .toString(),
                 QStringLiteral("6.0:2.0:12.0"));
        QCOMPARE(listatut, (QList<int> {3, 2, 4, 5}));
    }
    // The unit beside "Määrä" is the shown event's: on opening for an edit
    // after an entry of another type, and on each step with PgUp and PgDn.
    void yksikkoSeuraaTapahtumaa()
    {
        PaivakirjaKehys k;
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Yksikko = 2 WHERE Tunnus = 2"));
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            // A new event starts on the newest event's type, "Herne" counted in pieces.
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                QCOMPARE(e.ComboYksikko->text(), QStringLiteral("kpl"));
                tehty = true;
            });
            p.Act_Lisaa->trigger();
            QVERIFY(tehty);
            // Event 4, "Mansikka" in kilos, one row up from the last.
            p.DataGrid->setFocus();
            QTest::keyClick(p.DataGrid, Qt::Key_Up);
            QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), 4);
            tehty = false;
            kunAuki<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtuman muokkaus"));
                QCOMPARE(e.ComboYksikko->text(), QStringLiteral("kg"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
                QCOMPARE(e.dsEdit->fieldByName(QStringLiteral("Tunnus")).asInteger(), 5);
                QCOMPARE(e.ComboYksikko->text(), QStringLiteral("kpl"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
                QCOMPARE(e.dsEdit->fieldByName(QStringLiteral("Tunnus")).asInteger(), 4);
                QCOMPARE(e.ComboYksikko->text(), QStringLiteral("kg"));
                tehty = true;
            });
            p.Act_Muokkaa->trigger();
            QVERIFY(tehty);
        });
    }

    // An event the data layer refuses is reported with the rule's own
    // words, as the user can act on them, and stays on the form as typed.
    // Esc, "Peruuta" and X drop what was typed; with a typed change the form
    // asks "Hylätäänkö tehdyt muutokset?" first: "Kyllä" drops it and
    // closes, "Peruuta" keeps the form with the typing in place (OK then
    // stores it). Nothing typed, or only a text a box refused: no question.
    void luopuminen_data()
    {
        QTest::addColumn<bool>("lisays");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitus");
        QTest::addColumn<bool>("kylla");
        QTest::addColumn<bool>("kysytaan");
        QTest::addColumn<QString>("tallessa");
        // "Lisää" stores nothing or a new event 1:33.0; "Muokkaa" event 5
        // (4 kg on 10.6.2017) as it was or with 33 kg.
        for (const bool lisays : {true, false}) {
            const QString ennallaan = lisays ? QString() : QStringLiteral("2017-06-10:4.0");
            const QString muutettu = lisays ? QStringLiteral("2017-06-10:33.0") : QStringLiteral("2017-06-10:33.0");
            for (const char *tapa : {"Esc", "Peruuta", "X"}) {
                const QString nimi = QString::fromUtf8(lisays ? "Lisää " : "Muokkaa ") + QLatin1String(tapa);
                QTest::newRow(qPrintable(nimi + QStringLiteral(", nothing typed")))
                    << lisays << tapa << "" << true << false << ennallaan;
                QTest::newRow(qPrintable(nimi + QStringLiteral(", typed, Kyllä")))
                    << lisays << tapa << "33" << true << true << ennallaan;
                QTest::newRow(qPrintable(nimi + QStringLiteral(", typed, Peruuta")))
                    << lisays << tapa << "33" << false << true << muutettu;
                QTest::newRow(qPrintable(nimi + QStringLiteral(", refused only")))
                    << lisays << tapa << "31.6.2017" << true << false << ennallaan;
            }
        }
    }

    void luopuminen()
    {
        QFETCH(bool, lisays);
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitus);
        QFETCH(bool, kylla);
        QFETCH(bool, kysytaan);
        QFETCH(QString, tallessa);
        PaivakirjaKehys k;
        k.luovutaan = kylla;
        bool auki = true;
        QString maara;
        kaytaLomaketta(k, lisays ? &TFormPaivakirja::Act_Lisaa : &TFormPaivakirja::Act_Muokkaa,
                       [&](TFormPaivakirjaEdit &e) {
            if (lisays && kirjoitus == QLatin1String("33")) {
                // Worker 1 on the newest event's date, 10.6.2017.
                QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("1"));
                enter();
            }
            if (kirjoitus.contains(QLatin1Char('.')))
                kirjoita(e.EditPvm, kirjoitus);
            else if (!kirjoitus.isEmpty())
                kirjoita(e.DBEditMaara, kirjoitus);
            if (tapa == QLatin1String("Esc")) {
                // A refused text has the focus back once its refusal is read.
                QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &e);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (tapa == QLatin1String("Peruuta"))
                QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
            else
                e.close();
            QCoreApplication::processEvents();
            auki = e.isVisible();
            maara = e.DBEditMaara->text();
            if (auki) {
                k.luovutaan = true;
                QTest::mouseClick(e.BtnOk, Qt::LeftButton);
            }
        });
        QCOMPARE(k.luopumiskysymykset,
                 kysytaan ? QStringList{QStringLiteral("Hylätäänkö tehdyt muutokset?")} : QStringList());
        QCOMPARE(auki, kysytaan && !kylla);
        if (auki)
            QCOMPARE(maara, QStringLiteral("33"));
        const QString ehto = lisays ? QStringLiteral("Tunnus > 5") : QStringLiteral("Tunnus = 5");
        QCOMPARE(k.arvo(QStringLiteral("SELECT Pvm || ':' || Maara FROM VN_PK WHERE ") + ehto).toString(), tallessa);
    }

    void hylattyTapahtumaKerrotaanSelvasti_data()
    {
        QTest::addColumn<bool>("okNappi");
        QTest::newRow("Lisää") << false;
        QTest::newRow("OK") << true;
    }

    void hylattyTapahtumaKerrotaanSelvasti()
    {
        QFETCH(bool, okNappi);
        PaivakirjaKehys k;
        kaytaLomaketta(k, &TFormPaivakirja::Act_Lisaa, [&](TFormPaivakirjaEdit &e) {
            Virheloki loki;
            // A quantity without a worker.
            kirjoita(e.DBEditMaara, QStringLiteral("4"));
            QTest::mouseClick(okNappi ? e.BtnOk : e.BtnLisaa, Qt::LeftButton);
            QApplication::processEvents();
            QCOMPARE(loki.virheet, QStringList {QStringLiteral("Pakollisia tietoja puuttuu! TekijäNro tai määrä puuttuu")});
            QVERIFY(e.isVisible());
            QCOMPARE(e.dsEdit->state(), Dataset::State::Insert);
            QCOMPARE(e.dsEdit->fieldByName(QStringLiteral("Maara")).asFloat(), 4.0);
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 5);
    }
};

QTEST_MAIN(TestPaivakirjaEdit)
#include "tst_paivakirjaedit.moc"
