#include "diary/formpaivakirjaedit2.h"
#include "framework/controls/dbpvmedit.h"
#include "paivakirjakehys.h"
#include "payroll/perus/dbkentat.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>

// The customised entry form as the diary window's "Lisää2" opens it.
class TestPaivakirjaEdit2 : public QObject {
    Q_OBJECT

    // Opens the form with "Lisää2", runs `toimi` in it and closes it with
    // "Poistu" (out of the settings mode first, where "Poistu" is disabled).
    static void kaytaLomaketta(PaivakirjaKehys &k, const std::function<void(TFormPaivakirja &, TFormPaivakirjaEdit2 &)> &toimi)
    {
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit2>([&](TFormPaivakirjaEdit2 &e) {
                const auto sulje = qScopeGuard([&] {
                    if (e.AsetusTila())
                        QTest::mouseClick(e.BtnAsetukset, Qt::LeftButton);
                    QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
                });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                toimi(p, e);
                tehty = true;
            });
            p.Act_lisaa2->trigger();
            QVERIFY(tehty);
        });
    }

    static void enter()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // Types `teksti` into the focused field and leaves it with Enter.
    static void kirjoitaJaEnter(const QString &teksti)
    {
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            e->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), teksti);
        enter();
    }

    static void klikkaa(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }

    // The check boxes and the entry fields, in the order of the cursor's path.
    static QList<QCheckBox *> ruudut(TFormPaivakirjaEdit2 &e)
    {
        return {e.cb_pvm, e.cb_TLn, e.cb_TLni, e.cb_TKn, e.cb_TKni, e.cb_a, e.cb_LK, e.cb_tja, e.CB_hlo, e.cb_kpl};
    }
    static QList<QWidget *> kentat(TFormPaivakirjaEdit2 &e)
    {
        return {e.EditPvm, e.DBEdit_TapL, e.ComboTLaji, e.DBEdit_TKn, e.ComboTyokohde,
                e.DBEditAHinta, e.DBEditKorjaus, e.DBEditPoimijaNro, e.RxComboTyontekija, e.DBEditMaara};
    }

    static QList<int> jarjestetty(QList<int> l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }

    static double arvo(TFormPaivakirjaEdit2 &e, const char *kentta)
    {
        return e.dsEdit->fieldByName(QString::fromLatin1(kentta)).asFloat();
    }

private slots:
    // A price typed ticks "Lukitse"; a click on it then asks before the list
    // price replaces the typed one, and No keeps the typed price locked.
    void lukitseNapsautusKysyy()
    {
        PaivakirjaKehys k;
        kaytaLomaketta(k, [&](TFormPaivakirja &, TFormPaivakirjaEdit2 &e) {
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            klikkaa(e.DBEditAHinta);
            e.DBEditAHinta->selectAll();
            QTest::keyClicks(e.DBEditAHinta, QStringLiteral("3,5"));
            QVERIFY(e.cbLukitseHinta->isChecked());
            QTest::mouseClick(e.cbLukitseHinta, Qt::LeftButton, {}, QPoint(4, e.cbLukitseHinta->height() / 2));
            QCOMPARE(k.viestit.kysymykset,
                     QStringList {QStringLiteral("Poistetaanko á-hinnan lukitus? Kirjoitettu á-hinta 3,500 korvataan "
                                                 "hinnaston hinnalla 1,500.")});
            QVERIFY(e.cbLukitseHinta->isChecked());
            QCOMPARE(arvo(e, "Ahinta"), 3.5);
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("3,500"));
        });
    }

    // The date typed last gives the event the price list's price of its
    // day as "Lisää" stores it (Herne 1,30 from 1.6., 1,45 from 15.6.2017).
    void hintaPaivanMukaan_data()
    {
        QTest::addColumn<QString>("pvm");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("15.6.") << "15.06.2017" << "2017-06-15:1.45:14.5";
        QTest::newRow("14.6.") << "14.06.2017" << "2017-06-14:1.3:13.0";
    }
    void hintaPaivanMukaan()
    {
        QFETCH(QString, pvm);
        PaivakirjaKehys k;
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES "
                             "(2, ?, 0, 0, 1.30), (2, ?, 0, 0, 1.45)"),
              {QDate(2017, 6, 1), QDate(2017, 6, 15)});
        kaytaLomaketta(k, [&](TFormPaivakirja &, TFormPaivakirjaEdit2 &e) {
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,300"));
            klikkaa(e.DBEditPoimijaNro);
            kirjoitaJaEnter(QStringLiteral("1"));
            klikkaa(e.DBEditMaara);
            kirjoitaJaEnter(QStringLiteral("10"));
            klikkaa(e.EditPvm);
            e.EditPvm->selectAll();
            QTest::keyClicks(e.EditPvm, pvm);
            klikkaa(e.BtnLisaa);
        });
        QTEST(k.arvo(QStringLiteral("SELECT Pvm || ':' || AHinta || ':' || Yhteensa FROM VN_PK WHERE Tunnus = 6")).toString(),
              "tallennettu");
    }

    // With the worker and quantity ticked each "Lisää" repeats them and the
    // cursor goes to the first unticked field; Enter walks the unticked
    // fields in order and stores the event on "Lisää".
    void tyontekijaJaMaaraToistuvat()
    {
        PaivakirjaKehys k;
        kaytaLomaketta(k, [&](TFormPaivakirja &, TFormPaivakirjaEdit2 &e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtumien syöttö"));
            QCOMPARE(e.BtnLisaa->text(), QStringLiteral("Lisää"));
            QVERIFY(!e.MuokkausTila);
            for (QCheckBox *c : ruudut(e))
                QVERIFY(!c->isChecked() && !c->isEnabled());
            // Nothing ticked: the date is the first field.
            QCOMPARE(QApplication::focusWidget(), e.EditPvm);

            klikkaa(e.BtnAsetukset);
            for (QCheckBox *c : {e.cb_pvm, e.cb_tja, e.CB_hlo, e.cb_kpl})
                klikkaa(c);
            klikkaa(e.BtnAsetukset);
            QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtuman syöttö"));
            QCOMPARE(QApplication::focusWidget(), e.DBEdit_TapL);
            QCOMPARE(e.EnsimmainenKentta, e.DBEdit_TapL);

            // The first event: type 1 and site 2 by number, the worker and
            // the quantity clicked into, as they are off the cursor's path.
            kirjoitaJaEnter(QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), e.ComboTLaji);
            QCOMPARE(e.ComboTLaji->currentText(), QStringLiteral("Mansikka"));
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("2,000"));
            enter();
            QCOMPARE(QApplication::focusWidget(), e.DBEdit_TKn);
            kirjoitaJaEnter(QStringLiteral("2"));
            QCOMPARE(e.ComboTyokohde->currentText(), QStringLiteral("Pelto B"));
            for (QWidget *seuraava : std::initializer_list<QWidget *> {e.DBEditAHinta, e.DBEditKorjaus, e.BtnLisaa}) {
                enter();
                QCOMPARE(QApplication::focusWidget(), seuraava);
            }
            klikkaa(e.DBEditPoimijaNro);
            QTest::keyClicks(e.DBEditPoimijaNro, QStringLiteral("1"));
            klikkaa(e.DBEditMaara);
            QTest::keyClicks(e.DBEditMaara, QStringLiteral("10"));
            enter();
            QCOMPARE(QApplication::focusWidget(), e.BtnLisaa);
            enter();
            QCOMPARE(QApplication::focusWidget(), e.DBEdit_TapL);
            QCOMPARE(arvo(e, "TekijaNro"), 1.0);
            QCOMPARE(arvo(e, "Maara"), 10.0);

            // The second: type 2 and site 1, the worker and quantity kept.
            kirjoitaJaEnter(QStringLiteral("2"));
            QCOMPARE(e.DBEditAHinta->text(), QStringLiteral("1,500"));
            enter();
            kirjoitaJaEnter(QStringLiteral("1"));
            for (int i = 0; i < 4; ++i)
                enter();
            QCOMPARE(QApplication::focusWidget(), e.DBEdit_TapL);
            // The third: Enter through, all as before.
            for (int i = 0; i < 7; ++i)
                enter();
            QCOMPARE(QApplication::focusWidget(), e.DBEdit_TapL);
            QCOMPARE(arvo(e, "Maara"), 10.0);
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT group_concat(Tunnus || ':' || TekijaNro || ':' || Pvm || ':' || TLaji || ':' "
                                       "|| Tyokohde || ':' || AHinta || ':' || Maara || ':' || Yhteensa, ' ') "
                                       "FROM (SELECT * FROM VN_PK WHERE Tunnus > 5 ORDER BY Tunnus)"))
                     .toString(),
                 QStringLiteral("6:1:2017-06-10:1:2:2.0:10.0:20.0 7:1:2017-06-10:2:1:1.5:10.0:15.0 "
                                "8:1:2017-06-10:2:1:1.5:10.0:15.0"));
        // The fourth event, with the worker and quantity kept in it, went with the form.
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 8);
        // Each stored event has an identity of its own for the exchange.
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(DISTINCT GUID) FROM VN_PK WHERE Tunnus > 5 AND GUID LIKE '{%}' "
                                       "AND LENGTH(GUID) = 38")).toInt(),
                 3);
    }

    // The kept correction and price; a refused post leaves the event as it was.
    void korjausJaHintaToistuvat()
    {
        PaivakirjaKehys k;
        kaytaLomaketta(k, [&](TFormPaivakirja &, TFormPaivakirjaEdit2 &e) {
            klikkaa(e.BtnAsetukset);
            for (QCheckBox *c : {e.cb_pvm, e.cb_TLn, e.cb_TLni, e.cb_TKn, e.cb_TKni, e.cb_a, e.cb_LK})
                klikkaa(c);
            klikkaa(e.BtnAsetukset);
            QCOMPARE(QApplication::focusWidget(), e.DBEditPoimijaNro);
            // A price and correction typed for the first event.
            klikkaa(e.DBEditAHinta);
            e.DBEditAHinta->selectAll();
            QTest::keyClicks(e.DBEditAHinta, QStringLiteral("3"));
            klikkaa(e.DBEditKorjaus);
            e.DBEditKorjaus->selectAll();
            QTest::keyClicks(e.DBEditKorjaus, QStringLiteral("-10"));
            // No worker: the data layer refuses, the event stays as typed.
            Virheloki loki;
            QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            QApplication::processEvents();
            QCOMPARE(loki.virheet.size(), 1);
            QVERIFY2(loki.virheet.front().contains(QStringLiteral("Pakollisia tietoja puuttuu!")), qPrintable(loki.virheet.front()));
            QCOMPARE(e.dsEdit->state(), Dataset::State::Insert);
            QCOMPARE(arvo(e, "Ahinta"), 3.0);
            QCOMPARE(arvo(e, "Korjaus"), -10.0);
            klikkaa(e.DBEditPoimijaNro);
            for (const auto &[tekija, maara] : {std::pair {"2", "4"}, std::pair {"1", "5"}}) {
                QCOMPARE(QApplication::focusWidget(), e.DBEditPoimijaNro);
                kirjoitaJaEnter(QString::fromLatin1(tekija));
                QCOMPARE(QApplication::focusWidget(), e.RxComboTyontekija);
                enter();
                kirjoitaJaEnter(QString::fromLatin1(maara));
                QCOMPARE(QApplication::focusWidget(), e.BtnLisaa);
                enter();
            }
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT group_concat(TekijaNro || ':' || AHinta || ':' || Korjaus || ':' || "
                                       "Yhteensa, ' ') FROM (SELECT * FROM VN_PK WHERE Tunnus > 5 ORDER BY Tunnus)"))
                     .toString(),
                 QStringLiteral("2:3.0:-10.0:10.8 1:3.0:-10.0:13.5"));
    }

    // In the settings mode nothing but the boxes can be touched; leaving it
    // sets the cursor's path again. The boxes keep their ticks while the
    // diary stays open and start unticked when it opens again.
    void asetustila()
    {
        PaivakirjaKehys k;
        kaytaLomaketta(k, [&](TFormPaivakirja &p, TFormPaivakirjaEdit2 &e) {
            klikkaa(e.BtnAsetukset);
            QVERIFY(e.AsetusTila());
            QCOMPARE(e.windowTitle(), QStringLiteral("Tapahtuman syöttö (Asetus tila)"));
            QCOMPARE(e.BtnAsetukset->text(), QStringLiteral("Tall. Asetukset"));
            for (QCheckBox *c : ruudut(e))
                QVERIFY(c->isEnabled());
            for (QWidget *w : kentat(e))
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            for (QWidget *w : std::initializer_list<QWidget *> {e.BtnLisaa, e.MemoLisatietoja, e.BtnEd, e.BtnSeur,
                                                                e.BtnOk, e.BtnPeruuta, e.cbLukitseHinta})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            // PgDn steps nowhere and typing goes nowhere.
            const int rivi = p.QueryPKGrid->recNo();
            QTest::keyClick(&e, Qt::Key_PageUp);
            QCOMPARE(p.QueryPKGrid->recNo(), rivi);
            QCOMPARE(e.dsEdit->state(), Dataset::State::Insert);
            // The boxes are set with the keyboard: Space ticks, Enter moves on.
            QCOMPARE(QApplication::focusWidget(), e.cb_pvm);
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                enter();
            }
            QVERIFY(e.cb_pvm->isChecked() && e.cb_TLn->isChecked() && e.cb_TLni->isChecked());
            klikkaa(e.BtnAsetukset);
            QVERIFY(!e.AsetusTila());
            QCOMPARE(e.BtnAsetukset->text(), QStringLiteral("Asetukset"));
            for (QCheckBox *c : ruudut(e))
                QVERIFY(!c->isEnabled());
            for (QWidget *w : kentat(e))
                QVERIFY(w->isEnabled());
            QCOMPARE(QApplication::focusWidget(), e.DBEdit_TKn);
            for (QWidget *pois : std::initializer_list<QWidget *> {e.EditPvm, e.DBEdit_TapL, e.ComboTLaji})
                QCOMPARE(pois->focusPolicy(), Qt::ClickFocus);
            QCOMPARE(e.DBEdit_TKn->focusPolicy(), Qt::StrongFocus);
            // With every box ticked the first field chosen before stays: the
            // quantity, the last box ticked.
            klikkaa(e.BtnAsetukset);
            for (QCheckBox *c : ruudut(e)) {
                if (!c->isChecked())
                    klikkaa(c);
            }
            klikkaa(e.BtnAsetukset);
            QCOMPARE(e.EnsimmainenKentta, e.DBEditMaara);
            // Closed in the settings mode, the form opens for entry again.
            klikkaa(e.BtnAsetukset);
        });
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit2>([&](TFormPaivakirjaEdit2 &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                QVERIFY(!e.AsetusTila());
                QVERIFY(e.EditPvm->isEnabled() && e.BtnLisaa->isEnabled());
                for (QCheckBox *c : ruudut(e))
                    QVERIFY(!c->isChecked());
                QCOMPARE(QApplication::focusWidget(), e.EditPvm);
                tehty = true;
            });
            p.Act_lisaa2->trigger();
            QVERIFY(tehty);
        });
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 5);
    }

    // The list behind the form in each refresh mode: automatic and the entry
    // day's events follow every "Lisää"; manual waits for the form to close.
    void listaSeuraaPaivitystilaa_data()
    {
        QTest::addColumn<int>("tila");
        QTest::addColumn<bool>("seuraa");
        QTest::newRow("automaattinen") << 1 << true;
        QTest::newRow("kasin") << 2 << false;
        QTest::newRow("syottopaiva") << 3 << true;
    }

    void listaSeuraaPaivitystilaa()
    {
        QFETCH(int, tila);
        QFETCH(bool, seuraa);
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            QList<QAction *> tilat {p.Automaattisesti1, p.Ksin1, p.PvTapahtumat};
            tilat[tila - 1]->trigger();
            const QList<int> ennen = PaivakirjaKehys::listatut(p);
            bool tehty = false;
            kunAuki<TFormPaivakirjaEdit2>([&](TFormPaivakirjaEdit2 &e) {
                const auto sulje = qScopeGuard([&] { QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton); });
                QVERIFY(QTest::qWaitForWindowActive(&e));
                for (const char *tekija : {"1", "2"}) {
                    klikkaa(e.DBEditPoimijaNro);
                    QTest::keyClicks(e.DBEditPoimijaNro, QString::fromLatin1(tekija));
                    klikkaa(e.DBEditMaara);
                    QTest::keyClicks(e.DBEditMaara, QStringLiteral("3"));
                    QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                    QApplication::processEvents();
                }
                if (seuraa) {
                    QCOMPARE(jarjestetty(PaivakirjaKehys::listatut(p)), jarjestetty(ennen + QList<int>({6, 7})));
                    QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), 7);
                } else {
                    QCOMPARE(PaivakirjaKehys::listatut(p), ennen);
                }
                tehty = true;
            });
            p.Act_lisaa2->trigger();
            QVERIFY(tehty);
            // After the form the list shows the new events, on the last.
            QCOMPARE(jarjestetty(PaivakirjaKehys::listatut(p)), jarjestetty(ennen + QList<int>({6, 7})));
            QCOMPARE(p.QueryPKGrid->recNo(), p.QueryPKGrid->recordCount());
        });
    }
};

QTEST_MAIN(TestPaivakirjaEdit2)
#include "tst_paivakirjaedit2.moc"
