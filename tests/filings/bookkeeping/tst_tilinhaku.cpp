// The account picker "Tilin valinta" driven offscreen by its keys: the find
// dialog, the favourites and all accounts, the headings box and a heading
// refused as the account, the whole chart after a production line, the VAT
// rate column and the rows' colours.

#include "kirjanpitoyritys.h"
#include "tuplaklikkaus.h"

#include "filings/bookkeeping/tilinhaku.h"
#include "framework/controls/radiogrp.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/etsidialogi.h"
#include "framework/company/tiedotdat.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ini/inifile.h"
#include "../../framework/dialogfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include "kirjoitanappaimin.h"
#include "testimain.h"

class TestTilinHaku : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<KirjanpitoYritys> y;
    TallentavatViestit viestit;

    // Shows the picker on `tili` as the program does and runs `toimi` in it
    // once it is the active modal window; the account chosen with OK, or
    // `tili` when cancelled.
    QString valitse(const QString &tili, const std::function<void(TTilinHakuF &)> &toimi)
    {
        TTilinHakuF haku(nullptr, &viestit);
        haku.Avaa(tili);
        kunAuki<TTilinHakuF>([toimi](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.EtsiDialogi)
                    d.EtsiDialogi->close();
                if (d.isVisible())
                    d.reject();
            });
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.DBGrid1->setFocus();
            toimi(d);
        });
        return haku.exec() == QDialog::Accepted ? haku.ValittuTili() : tili;
    }

private slots:
    void init()
    {
        y = std::make_unique<KirjanpitoYritys>();
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, Kaytossa, D_k, RiviLaji, TS) VALUES "
                              "('', 'TULOSLASKELMA', 'K', '', 1, 0), ('1000', 'Rahavarat', 'K', '', 2, 1), "
                              "('3000', 'Muut tuotot', 'K', 'K', 0, 1), ('6420', 'Metsän menot', 'K', 'D', 0, 72)"));
        y->sql(QStringLiteral("UPDATE TiliK SET ALVP = 'A' WHERE TiliNro = '4100'"));
        y->avaa();
        viestit = {};
    }

    void cleanup() { y.reset(); }

    // Ctrl+F opens the find dialog at the grid's corner; each "Etsi seuraava"
    // moves down to the next description holding the text, and past the
    // last one the message tells that it is not found. Escape closes the
    // find dialog first, F3 repeats the find, Enter chooses the account.
    void etsiSelitteista()
    {
        QPoint paikka;
        QPoint kulma;
        QStringList tilit;
        const QString valittu = valitse(QStringLiteral("1910"), [&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(d.EtsiDialogi && d.EtsiDialogi->isVisible());
            QCOMPARE(d.EtsiDialogi->windowTitle(), QStringLiteral("Etsi"));
            QVERIFY(d.EtsiDialogi->alas());
            paikka = d.EtsiDialogi->pos();
            kulma = d.DBGrid1->mapToGlobal(QPoint(0, 0));
            QTest::keyClicks(d.EtsiDialogi->Teksti, QStringLiteral("palk"));
            for (int kerta = 0; kerta < 3; ++kerta) {
                QTest::keyClick(d.EtsiDialogi->Teksti, Qt::Key_Return);
                tilit << d.ValittuTili();
            }
            d.DBGrid1->activateWindow();
            d.DBGrid1->setFocus();
            QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
            QVERIFY(!d.EtsiDialogi->isVisible());
            QVERIFY(d.isVisible());
            // From the top again with F3.
            d.QTilit->first();
            QTest::keyClick(d.DBGrid1, Qt::Key_F3);
            tilit << d.ValittuTili();
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(paikka, kulma);
        QCOMPARE(tilit, (QStringList {QStringLiteral("4000"), QStringLiteral("4100"), QStringLiteral("4100"),
                                      QStringLiteral("4000")}));
        QCOMPARE(viestit.varoitukset, QStringList {QStringLiteral("Ei löydy \"palk\".")});
        QCOMPARE(valittu, QStringLiteral("4000"));
    }

    // With the next fiscal year's bookkeeping in use the picker lists that
    // year's chart, the one the transfer posts on: its account is found by
    // typing and chosen; an account of the company's own chart alone is not
    // listed, and its typed number is refused.
    void seuraavanTilikaudenKartta()
    {
        const QString stv = y->yritysHakemisto() + QStringLiteral("/stv");
        QVERIFY(QDir().mkpath(stv));
        KirjanpitoYritys::luoKirjanpito(stv);
        {
            Database kanta;
            kanta.open(stv);
            kanta.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, Kaytossa, RiviLaji) VALUES ('1930', 'Uusi pankkitili', 'K', 0)"));
        }
        IniFile(TiedotDatPath(y->yritysHakemisto()))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        QStringList kaikki;
        const QString valittu = valitse(QString(), [&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            const int sarake = d.QTilit->fieldByName(QStringLiteral("TiliNro")).index();
            for (int rivi = 0; rivi < d.QTilit->recordCount(); ++rivi)
                kaikki << d.QTilit->valueAt(rivi, sarake).toString();
            QTest::keyClicks(d.DBGrid1, QStringLiteral("3000"));
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
            QVERIFY(d.isVisible());
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(d.DBGrid1, Qt::Key_Backspace);
            QTest::keyClicks(d.DBGrid1, QStringLiteral("1930"));
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        });
        QVERIFY2(kaikki.contains(QStringLiteral("1930")), qPrintable(kaikki.join(u' ')));
        QVERIFY2(!kaikki.contains(QStringLiteral("3000")), qPrintable(kaikki.join(u' ')));
        QCOMPARE(valittu, QStringLiteral("1930"));
        QCOMPARE(viestit.varoitukset.size(), 1);
    }

    // "Etsi" and Alt+E open the same dialog; F3 before any find opens it too.
    void etsiPainikkeella_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::newRow("Etsi") << "painike";
        QTest::newRow("Alt+E") << "alt";
        QTest::newRow("F3") << "f3";
    }
    void etsiPainikkeella()
    {
        QFETCH(QString, tapa);
        bool auki = false;
        valitse(QString(), [&](TTilinHakuF &d) {
            QCOMPARE(d.btnEtsi->text(), QStringLiteral("Etsi"));
            if (tapa == QLatin1String("painike"))
                QTest::mouseClick(d.btnEtsi, Qt::LeftButton);
            else if (tapa == QLatin1String("alt"))
                QTest::keyClick(d.DBGrid1, Qt::Key_E, Qt::AltModifier);
            else
                QTest::keyClick(d.DBGrid1, Qt::Key_F3);
            auki = d.EtsiDialogi && d.EtsiDialogi->isVisible();
        });
        QVERIFY(auki);
        QCOMPARE(viestit.varoitukset, QStringList());
    }

    // Alt+A shows every account, Alt+N the favourites again.
    void kaikkiJaSuosikitAltilla()
    {
        QStringList nakyma;
        valitse(QString(), [&](TTilinHakuF &d) {
            const auto kirjaa = [&] { nakyma << d.windowTitle() + u'|' + d.Label2->text(); };
            kirjaa();
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            kirjaa();
            QVERIFY(d.Suosikki->isEnabled());
            QCOMPARE(d.RadioGroup1->itemIndex(), 1);
            QTest::keyClick(d.DBGrid1, Qt::Key_N, Qt::AltModifier);
            kirjaa();
            QCOMPARE(d.RadioGroup1->itemIndex(), 0);
        });
        QCOMPARE(nakyma, (QStringList {QStringLiteral("Tilin valinta  [ Suosikit ] |10"),
                                       QStringLiteral("Tilin valinta  [ Kaikki tilit ] |12"),
                                       QStringLiteral("Tilin valinta  [ Suosikit ] |10")}));
    }

    // After a production line Alt+K takes the whole chart back: the line's
    // limit and its name in the caption go, the headings come back with
    // their box, and the whole chart's box stays hidden.
    void kokoTilikartta()
    {
        QStringList nakyma;
        valitse(QString(), [&](TTilinHakuF &d) {
            QVERIFY(!d.KokoTKCB->isVisible());
            QCOMPARE(d.KokoTKCB->text(), QStringLiteral("Koko tilikartta"));
            d.TuotantosuuntaRG->setItemIndex(2);
            d.TuotantosuuntaValittu();
            nakyma << d.windowTitle() + u'|' + d.Label2->text();
            QTest::keyClick(d.DBGrid1, Qt::Key_K, Qt::AltModifier);
            nakyma << d.windowTitle() + u'|' + d.Label2->text();
            QVERIFY(!d.KokoTKCB->isVisible());
            QVERIFY(d.OtsikkoCB->isVisible());
            QVERIFY(d.OtsikkoCB->isChecked());
        });
        QCOMPARE(nakyma, (QStringList {QStringLiteral("Tilin valinta Metsätalous [ Suosikit ] |2"),
                                       QStringLiteral("Tilin valinta  [ Suosikit ] |10")}));
    }

    // Alt+O takes the headings out and brings them back, each press as a
    // click on the box; hidden under a production line the box does not
    // answer it.
    void otsikotAltilla()
    {
        QStringList nakyma;
        valitse(QString(), [&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            const auto kirjaa = [&] {
                nakyma << QStringLiteral("%1|%2|%3").arg(d.OtsikkoCB->isVisible()).arg(d.OtsikkoCB->isChecked())
                                                     .arg(d.Label2->text());
            };
            kirjaa();
            for (const bool paalla : {false, true}) {
                QTest::keyClick(d.DBGrid1, Qt::Key_O, Qt::AltModifier);
                // The box's key presses it down at once and clicks it as
                // the mouse would a moment later.
                QVERIFY(d.OtsikkoCB->isDown());
                QTRY_COMPARE(d.OtsikkoCB->isChecked(), paalla);
                QTRY_VERIFY(d.DBGrid1->hasFocus());
                kirjaa();
            }
            d.TuotantosuuntaRG->setItemIndex(1);
            d.TuotantosuuntaValittu();
            kirjaa();
            QTest::keyClick(d.DBGrid1, Qt::Key_O, Qt::AltModifier);
            QVERIFY(!d.OtsikkoCB->isDown());
            kirjaa();
        });
        QCOMPARE(nakyma, (QStringList {"1|1|12", "1|0|11", "1|1|12", "0|0|9", "0|0|9"}));
    }

    // A heading is not the account: Enter, a double click, OK and Alt+V on
    // it say so and keep the picker open; Down and Enter take the account
    // below it.
    void otsikkoaEiValita_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("double click") << "tuplaklikkaus";
        QTest::newRow("OK") << "OK";
        QTest::newRow("Alt+V") << "Alt+V";
    }
    void otsikkoaEiValita()
    {
        QFETCH(QString, tapa);
        QString otsikolla;
        const QString valittu = valitse(QStringLiteral("4000"), [&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            QTest::keyClicks(d.DBGrid1, QStringLiteral("TUL"));
            QCOMPARE(d.QTilit->fieldByName(QStringLiteral("Selite")).asString(), QStringLiteral("TULOSLASKELMA"));
            const QModelIndex solu = d.DBGrid1->model()->index(d.QTilit->recNo() - 1, 1);
            if (tapa == QLatin1String("Enter"))
                QTest::keyClick(d.DBGrid1, Qt::Key_Return);
            else if (tapa == QLatin1String("tuplaklikkaus"))
                tuplaklikkaa(*d.DBGrid1, solu);
            else if (tapa == QLatin1String("OK"))
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            else
                QTest::keyClick(d.DBGrid1, Qt::Key_V, Qt::AltModifier);
            QVERIFY(d.isVisible());
            otsikolla = d.QTilit->fieldByName(QStringLiteral("Selite")).asString();
            QTest::keyClick(d.DBGrid1, Qt::Key_Down);
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        });
        QCOMPARE(otsikolla, QStringLiteral("TULOSLASKELMA"));
        QCOMPARE(viestit.varoitukset,
                 QStringList {QStringLiteral("Otsikkoriviä ei voi valita tiliksi. Valitse tili otsikon alta.")});
        QCOMPARE(valittu, QStringLiteral("1000"));
    }

    // Keys typed into the chart find an account by the start of its number,
    // else of its description as shown: a description with digits in it,
    // a blank of any kind the keyboard types. Enter takes the account found
    // and none when the text finds none.
    void kirjoitettuTili_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tili");
        QTest::newRow("number") << "642" << "6420";
        QTest::newRow("description") << QStringLiteral("metsän") << "6420";
        QTest::newRow("description with a digit") << "ostot 2" << "4015";
        QTest::newRow("description with its rate") << "Ostot 24 %" << "4015";
        QTest::newRow("no-break space") << QStringLiteral("Metsän\u00A0m") << "6420";
        QTest::newRow("narrow no-break space") << QStringLiteral("muut\u202Ftuo") << "3000";
        QTest::newRow("blank the description does not have") << "ostot 24%" << "";
    }
    void kirjoitettuTili()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tili);
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, Kaytossa, D_k, RiviLaji, TS) VALUES "
                              "('4015', 'Ostot 24 %', 'K', 'D', 0, 1)"));
        QString loydetty;
        const QString valittu = valitse(QStringLiteral("1000"), [&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            KirjoitaNappaimin(d.DBGrid1, kirjoitettu);
            QCOMPARE(d.hakuTeksti->text(), kirjoitettu);
            loydetty = d.QTilit->fieldByName(QStringLiteral("TiliNro")).asString();
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
            QCOMPARE(d.isVisible(), tili.isEmpty());
        });
        if (tili.isEmpty()) {
            QCOMPARE(valittu, QStringLiteral("1000"));
            QCOMPARE(viestit.varoitukset, QStringList {QStringLiteral("Ei löydy: \"%1\". Korjaa haku askelpalauttimella "
                                                                      "tai valitse tili listasta.")
                                                           .arg(kirjoitettu)});
        } else {
            QCOMPARE(loydetty, tili);
            QCOMPARE(valittu, tili);
        }
    }

    // The VAT rate of the account's code is shown beside the code, under a Finnish title.
    void alvProsentti()
    {
        QString otsikot;
        double prosentti = 0;
        valitse(QStringLiteral("4100"), [&](TTilinHakuF &d) {
            for (int sarake = 0; sarake < d.DBGrid1->model()->columnCount(); ++sarake)
                otsikot += d.DBGrid1->model()->headerData(sarake, Qt::Horizontal).toString() + u' ';
            prosentti = d.QTilit->fieldByName(QStringLiteral("ALVPro")).asFloat();
        });
        QVERIFY2(otsikot.contains(QStringLiteral("Alv %")), qPrintable(otsikot));
        QCOMPARE(prosentti, 24.0);
    }

    // The text colour of each row by its kind, side and production line;
    // an account not in use is grey.
    void rivienVarit_data()
    {
        QTest::addColumn<QString>("selite");
        QTest::addColumn<QColor>("vari");
        QTest::newRow("account without side") << "Pankkitili" << QColor(Qt::magenta);
        QTest::newRow("heading") << "TULOSLASKELMA" << QColor(Qt::black);
        QTest::newRow("row kind 2") << "Rahavarat" << QColor(Qt::blue);
        QTest::newRow("expense") << "Palkat" << QColor(Qt::red);
        QTest::newRow("income") << "Muut tuotot" << QColor(0, 0, 128);
        QTest::newRow("forest expense") << "Metsän menot" << QColor(128, 0, 0);
        QTest::newRow("forest income") << "Myyntituotot" << QColor(0, 128, 0);
        QTest::newRow("not in use") << "Sotuvelka" << QColor(Qt::gray);
    }
    void rivienVarit()
    {
        QFETCH(QString, selite);
        QColor vari;
        valitse(QString(), [&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            const int sarake = d.QTilit->fieldByName(QStringLiteral("Selite")).index();
            for (int rivi = 0; rivi < d.QTilit->recordCount(); ++rivi)
                if (d.QTilit->valueAt(rivi, sarake).toString() == selite)
                    vari = d.RivinVari(rivi);
        });
        QTEST(vari, "vari");
    }
};

VX_TEST_MAIN(TestTilinHaku)
#include "tst_tilinhaku.moc"
