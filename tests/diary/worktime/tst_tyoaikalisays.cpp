/*
 * Tests the working-time record window as a person would use it, and checks the stored rows
 * afterwards. Each test builds a TyoaikaKehys and may seed rows with lisaa. It then runs
 * kaytaTyoaikoja to get the list window, and tietueella opens the record window through Act_Lisaa
 * or Act_Muokkaa and hands it to a callback that types, clicks and checks. Once the harness is
 * done, k.rivit() gives each stored row as text joined by "|": employee number, start, end, break
 * start, break end, total and comment. k.viestit holds the messages the harness recorded.
 * Viestivahti, kept alive over a step, collects the refusals a time box shows during that step.
 */
#include "tyoaikakehys.h"

#include "diary/worktime/tyoaikarivi.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/luopuminen.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "payroll/yhteiset/tyontekijahaku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include "testimain.h"

namespace {

// A row as the record window is given it: dates, times, "Ei taukoa", comment.
struct Syote {
    // Dates are typed as "d.m.yyyy" and times as "hh:mm", exactly as given; empty strings are
    // typed as they are.
    QString alkuPvm, alku, loppuPvm, loppu, taukoAlkuPvm, taukoAlku, taukoLoppuPvm, taukoLoppu;
    // When true, tayta ticks the check box and never touches the four break boxes, so whatever
    // break texts the row carries are ignored.
    bool eiTaukoa = false;
    QString kommentti;
};

// Fills the boxes in on-screen order: start, end, then either the break or the tick, then the
// comment. Boxes it does not type keep the window's defaults.
void tayta(TfmTyoaikaLisays &l, const Syote &s)
{
    TyoaikaKehys::kirjoita(l.DateEdit971, s.alkuPvm);
    TyoaikaKehys::kirjoitaAika(l.cxTimeEdit1, s.alku);
    TyoaikaKehys::kirjoita(l.DateEdit972, s.loppuPvm);
    TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, s.loppu);
    if (s.eiTaukoa) {
        // Clicks 4 pixels from the left edge at half height, not at the widget centre that QTest
        // would use, so the click falls at the start of the check box.
        QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
    } else {
        TyoaikaKehys::kirjoita(l.DateEdit973, s.taukoAlkuPvm);
        TyoaikaKehys::kirjoitaAika(l.cxTimeEdit3, s.taukoAlku);
        TyoaikaKehys::kirjoita(l.DateEdit974, s.taukoLoppuPvm);
        TyoaikaKehys::kirjoitaAika(l.cxTimeEdit4, s.taukoLoppu);
    }
    TyoaikaKehys::kirjoita(l.Edit1, s.kommentti);
}

// Chooses the employee in the drop-down by typing the start of the name.
void valitse(TfmTyoaikaLisays &l, const QString &nimi)
{
    // Focus is given first so the typed prefix reaches the combo as a person's typing would,
    // choosing the first matching name.
    l.comboTyontekija->setFocus();
    QTest::keyClicks(l.comboTyontekija, nimi);
}

// Returns the item texts in list order, so a comparison also checks the order in which the filter
// lists the employees.
QStringList nimet(const QComboBox &c)
{
    QStringList tulos;
    for (int i = 0; i < c.count(); ++i)
        tulos << c.itemText(i);
    return tulos;
}

} // namespace

// Needed so Syote can serve as a QTest data column (addColumn<Syote>) and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Syote)

// The working-time record window, opened from the list of "Työaikojen
// ylläpito": typed as a person types, the rows read back from the database.
class TestTyoaikaLisays : public QObject {
    Q_OBJECT
private slots:
    // Checks the defaults of a new row, and that opening and closing the window stores nothing.
    void lisayksenOletukset()
    {
        TyoaikaKehys k;
        k.kaytaTyoaikoja([](TfmTyoaikamain &m) {
            // tietueella's boolean result is checked, so the test fails whenever it reports false
            // for this opener and callback.
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [](TfmTyoaikaLisays &l) {
                QCOMPARE(l.windowTitle(), QStringLiteral("Lisää uusi tieto"));
                QVERIFY(l.pnMuokkaa->isHidden());
                for (TPvmEdit *pvm : {l.DateEdit971, l.DateEdit972, l.DateEdit973, l.DateEdit974})
                    QCOMPARE(pvm->date(), QDate(2017, 6, 15));
                for (TAikaEdit *aika : {l.cxTimeEdit1, l.cxTimeEdit2, l.cxTimeEdit3, l.cxTimeEdit4})
                    QCOMPARE(aika->time(), QTime(12, 0));
                QCOMPARE(l.cxTimeEdit5->text(), QStringLiteral("0:00"));
                QVERIFY(!l.cxTimeEdit5->isEnabled());
                // The current employees; the one who ended on 31.5. only among the ended.
                QCOMPARE(nimet(*l.comboTyontekija),
                         (QStringList {QStringLiteral("Aalto Aino"), QStringLiteral("Berg Bo"), QStringLiteral("Mäkinen Matti")}));
                // -1 means no employee is chosen yet, so a new row cannot be stored until one is
                // picked (see lisaysIlmanTyontekijaa).
                QCOMPARE(l.comboTyontekija->currentIndex(), -1);
                // Filter button 1 lists only the ended employee; button 2 lists all of them, which
                // are the three current plus the one ended, 4 in all.
                QTest::mouseClick(l.rdttComboFiltter->button(1), Qt::LeftButton);
                QCOMPARE(nimet(*l.comboTyontekija), QStringList {QStringLiteral("Niemi Nea")});
                QTest::mouseClick(l.rdttComboFiltter->button(2), Qt::LeftButton);
                QCOMPARE(l.comboTyontekija->count(), 4);
            }));
        });
        // The window was never stored, so the table stays empty.
        QCOMPARE(k.rivit(), QStringList());
    }

    // "..." searches among the ended employees: the choice and the filter come back.
    void hakuValitsee()
    {
        // The search window's handler is registered before the click that opens it; haettu then
        // proves the handler really ran.
        TyoaikaKehys k;
        k.kaytaTyoaikoja([](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [](TfmTyoaikaLisays &l) {
                TyoaikaKehys::kirjoita(l.Edit1, QStringLiteral("Ennen hakua"));
                bool haettu = false;
                kunAuki<TfrmTyontekijahaku>([&haettu](TfrmTyontekijahaku &h) {
                    QRadioButton *lopettaneet = h.RadioGroup1->button(2);
                    // Clicked at x = 8 rather than the centre, so the click lands on the radio
                    // button's own start.
                    QTest::mouseClick(lopettaneet, Qt::LeftButton, {}, QPoint(8, lopettaneet->height() / 2));
                    // The search window must report the ended-employee choice before OK is
                    // pressed, or the filter could not come back as ended.
                    QVERIFY(h.LopettaneetTyontekijat);
                    QTest::mouseClick(h.ButtonOK, Qt::LeftButton);
                    haettu = true;
                });
                QTest::mouseClick(l.B_AsHaku, Qt::LeftButton);
                QVERIFY(haettu);
                // Index 1 is the ended filter. The comment typed before the search must survive
                // it, so the search does not reset the row.
                QCOMPARE(l.rdttComboFiltter->itemIndex(), 1);
                QCOMPARE(l.comboTyontekija->currentText(), QStringLiteral("Niemi Nea"));
                QCOMPARE(l.Edit1->text(), QStringLiteral("Ennen hakua"));
            }));
        });
    }

    // Each prefix picks the employee whose number leads the expected row: 2, 1 and 3. A single
    // letter is enough when only one name starts with it.
    void lisays_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<Syote>("syote");
        QTest::addColumn<QString>("yhteensa");
        QTest::addColumn<QString>("rivi");
        QTest::addColumn<QString>("tauko");
        QTest::newRow("day with a break")
            << "Berg"
            << Syote {"14.6.2017", "08:00", "14.6.2017", "16:30", "14.6.2017", "12:00", "14.6.2017", "12:30", false, "Pelto A"}
            << "8:00"
            << "2|2017-06-14 08:00:00.000|2017-06-14 16:30:00.000|2017-06-14 12:00:00.000|2017-06-14 12:30:00.000|"
               "08:00:00.000|Pelto A"
            << "12:00-12:30";
        // 7:00 to 15:15 is 8:15 with no break subtracted, and the empty break is stored as 15:15
        // to 15:15, at the row's end.
        QTest::newRow("Ei taukoa: the break at the end")
            << "Aalto" << Syote {"14.6.2017", "07:00", "14.6.2017", "15:15", {}, {}, {}, {}, true, {}} << "8:15"
            << "1|2017-06-14 07:00:00.000|2017-06-14 15:15:00.000|2017-06-14 15:15:00.000|2017-06-14 15:15:00.000|"
               "08:15:00.000|"
            << "Ei taukoa";
        // 22:00 on the 14th to 06:00 on the 15th is 8 hours; minus the 02:00–02:30 break that
        // gives 7:30, so the end date must be read, not just the time.
        QTest::newRow("night shift across midnight")
            << "M"
            << Syote {"14.6.2017", "22:00", "15.6.2017", "06:00", "15.6.2017", "02:00", "15.6.2017", "02:30", false, "Yö"}
            << "7:30"
            << "3|2017-06-14 22:00:00.000|2017-06-15 06:00:00.000|2017-06-15 02:00:00.000|2017-06-15 02:30:00.000|"
               "07:30:00.000|Yö"
            << "02:00-02:30";
    }

    // Types a whole row, checks the live total, stores it with Button1, then checks both the list
    // columns and the database row.
    void lisays()
    {
        QFETCH(QString, nimi);
        QFETCH(Syote, syote);
        QFETCH(QString, yhteensa);
        QFETCH(QString, tauko);
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            bool suljettu = false;
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                valitse(l, nimi);
                tayta(l, syote);
                QCOMPARE(l.cxTimeEdit5->text(), yhteensa);
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                // Visibility is read inside the callback while the window object still exists; the
                // QVERIFY on it runs after tietueella returns.
                suljettu = !l.isVisible();
            }));
            QVERIFY(suljettu);
            // The list shows the break as "hh:mm-hh:mm", or "Ei taukoa" when there is none, and
            // the same total the window showed.
            QCOMPARE(TyoaikaKehys::listassa(m, QStringLiteral("taukoinfoReport")), QStringList {tauko});
            QCOMPARE(TyoaikaKehys::listassa(m, QStringLiteral("kokonaistyoaika")), QStringList {yhteensa});
        });
        // A successful store must not raise any message through the harness.
        QCOMPARE(k.viestit.naytetyt, QStringList());
        // QTEST compares the joined rows with the "rivi" column of the current data row.
        QTEST(k.rivit().join(u'\n'), "rivi");
    }

    // A time typed after a click into "Aloitusaika" (12:00) replaces the
    // whole time shown, in each form a person types it, and is stored
    // however "Tallenna" is reached: Tab and a click, a click straight from
    // the box, or Enter in the box.
    void kirjoitettuAika_data()
    {
        // Three typed forms times three ways to reach storing gives 9 rows.
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tapa");
        for (const char *aika : {"07:00", "7:00", "0700"})
            for (const char *tapa : {"Tab", "napsautus", "Enter"})
                QTest::addRow("%s, %s", aika, tapa) << QString::fromLatin1(aika) << QString::fromLatin1(tapa);
    }
    // With the end set to 15:30 and no break, a start of 07:00 gives 8:30. The empty break is
    // stored at the end, 15:30.
    void kirjoitettuAika()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tapa);
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            bool suljettu = false;
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                valitse(l, QStringLiteral("Berg"));
                // A new row's end box shows 12:00 before anything is typed.
                QCOMPARE(l.cxTimeEdit2->text(), QStringLiteral("12:00"));
                TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("15:30"));
                QCOMPARE(l.cxTimeEdit2->text(), QStringLiteral("15:30"));
                QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                // Clicks into the start box, expects it to show 12:00, and types the new text over
                // it.
                TyoaikaKehys::kirjoitaValitun(l.cxTimeEdit1, QStringLiteral("12:00"), kirjoitettu);
                // If the helper already failed, the later steps would act on an unknown box state,
                // so the callback stops.
                if (QTest::currentTestFailed())
                    return;
                if (tapa == QLatin1String("Enter")) {
                    QTest::keyClick(l.cxTimeEdit1, Qt::Key_Return);
                } else {
                    if (tapa == QLatin1String("Tab")) {
                        QTest::keyClick(l.cxTimeEdit1, Qt::Key_Tab);
                        // Leaving by Tab must rewrite "7:00" and "0700" into "07:00" and update
                        // the total at once, before anything is stored.
                        QCOMPARE(l.cxTimeEdit1->text(), QStringLiteral("07:00"));
                        QCOMPARE(l.cxTimeEdit5->text(), QStringLiteral("8:30"));
                    }
                    // For "napsautus" the button is clicked straight from the box being typed,
                    // without leaving it first.
                    QTest::mouseClick(l.Button1, Qt::LeftButton);
                }
                suljettu = !l.isVisible();
            }));
            QVERIFY(suljettu);
        });
        QCOMPARE(k.viestit.naytetyt, QStringList());
        QCOMPARE(k.rivit(), QStringList {QStringLiteral("2|2017-06-15 07:00:00.000|2017-06-15 15:30:00.000|"
                                                        "2017-06-15 15:30:00.000|2017-06-15 15:30:00.000|"
                                                        "08:30:00.000|")});
    }

    // A text that is no time stays in its box, marked, with a message that
    // names the box; neither Tab nor "Tallenna" nor Enter gets past it, nor
    // "Tallenna" clicked after leaving it for another box, and nothing is
    // stored until it is mended.
    void hylattyAika_data()
    {
        // Four texts times four ways gives 16 rows. 25:00 has its hour out of range, 7:60 its
        // minute, and 7:3 has a single minute digit. The empty text gets the shorter message with
        // no quoted text.
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("viesti");
        // The same format hint ends every refusal message, so it is built once.
        const QString muoto = QStringLiteral("Anna kellonaika muodossa t:mm, esimerkiksi 7:00, 07:00 tai 0700.");
        for (const char *tapa : {"Tab", "napsautus", "Enter", "kommentti"}) {
            QTest::addRow("25:00, %s", tapa) << "25:00" << QString::fromLatin1(tapa)
                                             << "Lopetusaika: \"25:00\" ei ole kellonaika. " + muoto;
            QTest::addRow("7:60, %s", tapa) << "7:60" << QString::fromLatin1(tapa)
                                            << "Lopetusaika: \"7:60\" ei ole kellonaika. " + muoto;
            QTest::addRow("7:3, %s", tapa) << "7:3" << QString::fromLatin1(tapa)
                                           << "Lopetusaika: \"7:3\" ei ole kellonaika. " + muoto;
            QTest::addRow("tyhjä, %s", tapa) << "" << QString::fromLatin1(tapa) << "Lopetusaika: " + muoto;
        }
    }
    // Types a bad end time, checks the refusal for one way of leaving, then mends the time and
    // stores.
    void hylattyAika()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tapa);
        QFETCH(QString, viesti);
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            bool suljettu = false;
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                valitse(l, QStringLiteral("Berg"));
                QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                QTest::mouseClick(l.cxTimeEdit2, Qt::LeftButton, {},
                                  QPoint(l.cxTimeEdit2->width() - 8, l.cxTimeEdit2->height() / 2));
                QTest::keyClick(l.cxTimeEdit2, Qt::Key_Delete);
                QTest::keyClicks(l.cxTimeEdit2, kirjoitettu);
                {
                    // The watch lives only inside this block, so it counts just the messages
                    // raised while leaving the box.
                    Viestivahti vahti;
                    if (tapa == QLatin1String("Tab"))
                        QTest::keyClick(l.cxTimeEdit2, Qt::Key_Tab);
                    else if (tapa == QLatin1String("Enter"))
                        QTest::keyClick(l.cxTimeEdit2, Qt::Key_Return);
                    else if (tapa == QLatin1String("napsautus"))
                        QTest::mouseClick(l.Button1, Qt::LeftButton);
                    if (tapa == QLatin1String("kommentti")) {
                        // Left for another box, the refused text stays; "Tallenna"
                        // clicked from there still stops at it.
                        QTest::mouseClick(l.Edit1, Qt::LeftButton);
                        // QTRY waits because the message may come only after the event loop has
                        // run.
                        QTRY_COMPARE(vahti.nahdyt, QStringList {viesti});
                        QTRY_VERIFY(l.Edit1->hasFocus());
                        QTest::mouseClick(l.Button1, Qt::LeftButton);
                        // The second attempt from the comment box shows the same message again, so
                        // the watch holds it twice.
                        QTRY_COMPARE(vahti.nahdyt, QStringList(2, viesti));
                    } else {
                        QTRY_COMPARE(vahti.nahdyt, QStringList {viesti});
                    }
                }
                QVERIFY(l.isVisible());
                // After the refusal, focus goes back to the refused box so it can be corrected.
                QTRY_VERIFY(l.cxTimeEdit2->hasFocus());
                QCOMPARE(l.cxTimeEdit2->text(), kirjoitettu);
                QVERIFY(OnHylatty(l.cxTimeEdit2));
                // Mended, the row is stored.
                QTest::keyClicks(l.cxTimeEdit2, QStringLiteral("1430"));
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                suljettu = !l.isVisible();
            }));
            QVERIFY(suljettu);
        });
        // The refusals were seen by the watch; the harness itself recorded no message.
        QCOMPARE(k.viestit.naytetyt, QStringList());
        // 12:00 to 14:30 with no break is 2:30.
        QCOMPARE(k.rivit(), QStringList {QStringLiteral("2|2017-06-15 12:00:00.000|2017-06-15 14:30:00.000|"
                                                        "2017-06-15 14:30:00.000|2017-06-15 14:30:00.000|"
                                                        "02:30:00.000|")});
    }

    // A command given in the midst of typing "Aloitusaika" (end 15:30, no
    // break): a text that is a time already ("7", "0730") is taken whole,
    // stored by "Tallenna" and Enter and given up with the row by
    // "Peruuta", Esc and the window's X; a text that is no time yet ("07:",
    // "073", "7:3") stops "Tallenna" and Enter with a message naming the box,
    // kept in it for correction, and the mended time is stored. "Peruuta",
    // Esc and X give such a text up with the row, without a word.
    void kesken_data()
    {
        // Five texts times five commands, less the two skipped for "7:3", gives 23 rows.
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("alku");   // the stored start; empty: refused
        QTest::addColumn<QString>("tyoaika");
        // "7" is taken as 07:00, giving 15:30 − 7:00 = 8:30; "0730" is taken as 07:30, giving
        // 8:00. An empty start marks a text that is not yet a time.
        const struct {
            const char *kirjoitettu, *alku, *tyoaika;
        } ajat[] = {{"7", "07:00", "08:30"}, {"0730", "07:30", "08:00"}, {"07:", "", ""}, {"073", "", ""}, {"7:3", "", ""}};
        for (const auto &a : ajat) {
            for (const char *komento : {"Tallenna", "Enter", "Peruuta", "Esc", "X"}) {
                // Refused at "Tallenna" and Enter above.
                if (QByteArray(a.kirjoitettu) == "7:3" && QByteArray(komento) != "Peruuta" && QByteArray(komento) != "Esc"
                    && QByteArray(komento) != "X")
                    continue;
                QTest::addRow("%s, %s", a.kirjoitettu, komento) << QString::fromLatin1(a.kirjoitettu)
                                                                << QString::fromLatin1(komento)
                                                                << QString::fromLatin1(a.alku) << QString::fromLatin1(a.tyoaika);
            }
        }
    }
    // Each command is given straight from the start box while its text is still being typed.
    void kesken()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, komento);
        QFETCH(QString, alku);
        QFETCH(QString, tyoaika);
        // Only "Tallenna" and Enter store; "Peruuta", Esc and X give the row up.
        const bool tallentaa = komento == u"Tallenna" || komento == u"Enter";
        // The row is abandoned quietly only when the text is no time and the command is not one
        // that stores.
        const bool luovutaan = alku.isEmpty() && !tallentaa;
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                valitse(l, QStringLiteral("Berg"));
                TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("15:30"));
                QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                // The end is 15:30 and there is no break, so the total depends only on the start.
                TyoaikaKehys::kirjoitaValitun(l.cxTimeEdit1, QStringLiteral("12:00"), kirjoitettu);
                if (QTest::currentTestFailed())
                    return;
                Viestivahti vahti;
                if (komento == u"Tallenna")
                    QTest::mouseClick(l.Button1, Qt::LeftButton);
                else if (komento == u"Peruuta")
                    QTest::mouseClick(l.Button2, Qt::LeftButton);
                else if (komento == u"Enter")
                    QTest::keyClick(l.cxTimeEdit1, Qt::Key_Return);
                else if (komento == u"Esc")
                    QTest::keyClick(l.cxTimeEdit1, Qt::Key_Escape);
                else
                    l.close();
                // A text that is already a time is rewritten in the box, for example "7" to
                // "07:00", even when the command gives the row up.
                if (!alku.isEmpty()) {
                    QVERIFY(!l.isVisible());
                    QCOMPARE(vahti.nahdyt, QStringList());
                    QCOMPARE(l.cxTimeEdit1->text(), alku);
                    return;
                }
                // The extra processEvents lets any late message arrive before the test checks that
                // none came.
                if (luovutaan) {
                    QTRY_VERIFY(!l.isVisible());
                    QCoreApplication::processEvents();
                    QCOMPARE(vahti.nahdyt, QStringList());
                    QVERIFY(!OnHylatty(l.cxTimeEdit1));
                    return;
                }
                QTRY_COMPARE(vahti.nahdyt, QStringList {QStringLiteral("Aloitusaika: \"%1\" ei ole kellonaika. Anna "
                                                                       "kellonaika muodossa t:mm, esimerkiksi 7:00, "
                                                                       "07:00 tai 0700.")
                                                             .arg(kirjoitettu)});
                QVERIFY(l.isVisible());
                QTRY_VERIFY(l.cxTimeEdit1->hasFocus());
                QCOMPARE(l.cxTimeEdit1->text(), kirjoitettu);
                // The refused text is left selected, so the next keys replace it.
                QCOMPARE(l.cxTimeEdit1->selectedText(), kirjoitettu);
                QVERIFY(OnHylatty(l.cxTimeEdit1));
                // The refused text does not count, so the total still uses the start of 12:00:
                // 15:30 − 12:00 = 3:30.
                QCOMPARE(l.cxTimeEdit5->text(), QStringLiteral("3:30"));
                // Mended, the row is stored.
                QTest::keyClicks(l.cxTimeEdit1, QStringLiteral("0800"));
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                QVERIFY(!l.isVisible());
            }));
        });
        QCOMPARE(k.viestit.naytetyt, QStringList());
        const QString rivi = QStringLiteral("2|2017-06-15 %1:00.000|2017-06-15 15:30:00.000|2017-06-15 15:30:00.000|"
                                            "2017-06-15 15:30:00.000|%2:00.000|");
        // Three outcomes: nothing stored, the mended 08:00 stored, or the accepted time stored
        // only by a storing command.
        if (luovutaan)
            QCOMPARE(k.rivit(), QStringList());
        else if (alku.isEmpty())
            QCOMPARE(k.rivit(), QStringList {rivi.arg(QStringLiteral("08:00"), QStringLiteral("07:30"))});
        else
            QCOMPARE(k.rivit(), tallentaa ? QStringList {rivi.arg(alku, tyoaika)} : QStringList());
    }

    // "Lopetusaika" refused as it was left ("25:00", told once), then
    // emptied or left as it is: "Peruuta", Esc and the
    // window's X give the text up with the row, and nothing more is said.
    void hylatystaLuovutaan_data()
    {
        QTest::addColumn<QString>("sitten");   // typed after the refusal: empty clears the box
        QTest::addColumn<QString>("komento");
        // Three commands times two follow-ups gives 6 rows.
        for (const char *komento : {"Peruuta", "Esc", "X"}) {
            QTest::addRow("tyhjennetty, %s", komento) << QString() << QString::fromLatin1(komento);
            QTest::addRow("25:00, %s", komento) << QStringLiteral("25:00") << QString::fromLatin1(komento);
        }
    }
    // Refuses "25:00" once on Tab, then empties the box or retypes the same bad text, and gives
    // the row up.
    void hylatystaLuovutaan()
    {
        QFETCH(QString, sitten);
        QFETCH(QString, komento);
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                valitse(l, QStringLiteral("Berg"));
                QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                QTest::mouseClick(l.cxTimeEdit2, Qt::LeftButton, {},
                                  QPoint(l.cxTimeEdit2->width() - 8, l.cxTimeEdit2->height() / 2));
                QTest::keyClick(l.cxTimeEdit2, Qt::Key_Delete);
                QTest::keyClicks(l.cxTimeEdit2, QStringLiteral("25:00"));
                Viestivahti vahti;
                QTest::keyClick(l.cxTimeEdit2, Qt::Key_Tab);
                // Exactly one refusal comes from the Tab.
                QTRY_COMPARE(vahti.nahdyt.size(), 1);
                QTRY_VERIFY(l.cxTimeEdit2->hasFocus());
                // The window's "Peruuta" is named as a way to give the time up.
                QCOMPARE(vahti.lisatiedot, QStringList {QStringLiteral("Korjaa kirjoittamasi, tai luovu siitä Esc-näppäimellä "
                                                                       "tai \"Peruuta\"-painikkeella: siitä ei silloin "
                                                                       "tallenneta mitään.")});
                // Ctrl+A and Delete clear the box; typing an empty string then leaves it empty.
                QTest::keyClick(l.cxTimeEdit2, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(l.cxTimeEdit2, Qt::Key_Delete);
                QTest::keyClicks(l.cxTimeEdit2, sitten);
                if (komento == u"Peruuta")
                    QTest::mouseClick(l.Button2, Qt::LeftButton);
                else if (komento == u"Esc")
                    QTest::keyClick(l.cxTimeEdit2, Qt::Key_Escape);
                else
                    l.close();
                QTRY_VERIFY(!l.isVisible());
                QCoreApplication::processEvents();
                // Giving up raises no second refusal, even when the box still holds the bad text.
                QCOMPARE(vahti.nahdyt.size(), 1);
                // The refused mark is cleared when the row is abandoned.
                QVERIFY(!OnHylatty(l.cxTimeEdit2));
            }));
        });
        QCOMPARE(k.viestit.naytetyt, QStringList());
        QCOMPARE(k.rivit(), QStringList());
    }

    // "Peruuta", Esc and the X of "Lisää uusi tieto" and "Muokkaa tietoja":
    // with a date, a time, "Ei taukoa" or a comment typed the window asks
    // "Hylätäänkö tehdyt muutokset?" first; "Kyllä" drops the typing and
    // closes, "Peruuta" keeps the window with the typing in place
    // ("Tallenna" then stores it). Nothing typed, the date shown typed again
    // in short, or only a time the box refused: closed at once, unasked.
    void luopuminen_data()
    {
        // For each of the two window modes and three ways of closing there are 8 cases, 48 rows in
        // all. "kylla" is the harness's answer to the question, and "kysytaan" says whether the
        // question is expected.
        QTest::addColumn<bool>("muokkaus");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitus");
        QTest::addColumn<bool>("kylla");
        QTest::addColumn<bool>("kysytaan");
        for (const bool muokkaus : {false, true}) {
            for (const char *tapa : {"Esc", "Peruuta", "X"}) {
                // The row name starts with the mode and the way of closing, so the eight cases
                // stay apart.
                const QByteArray nimi = QByteArray(muokkaus ? "edit, " : "add, ") + tapa;
                QTest::addRow("%s, nothing typed", nimi.constData()) << muokkaus << tapa << "" << true << false;
                QTest::addRow("%s, shown date typed again", nimi.constData())
                    << muokkaus << tapa << "sama pvm" << true << false;
                for (const char *kirjoitus : {"pvm", "aika", "Ei taukoa", "kommentti"})
                    QTest::addRow("%s, %s typed, Kyllä", nimi.constData(), kirjoitus)
                        << muokkaus << tapa << kirjoitus << true << true;
                QTest::addRow("%s, kommentti typed, Peruuta", nimi.constData())
                    << muokkaus << tapa << "kommentti" << false << true;
                // The "25:00" case types only a time that the box refuses.
                QTest::addRow("%s, refused only", nimi.constData()) << muokkaus << tapa << "25:00" << true << false;
            }
        }
    }

    // A seeded row for employee 2 on 14.6 is the row being edited, and stays the sole row unless
    // something is stored.
    void luopuminen()
    {
        QFETCH(bool, muokkaus);
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitus);
        QFETCH(bool, kylla);
        QFETCH(bool, kysytaan);
        TyoaikaKehys k;
        // Set before the window opens, so the harness gives this answer if the question appears.
        k.luovutaan = kylla;
        k.lisaa(2, QStringLiteral("2017-06-14 08:00:00.000"), QStringLiteral("2017-06-14 16:00:00.000"),
                QStringLiteral("2017-06-14 12:00:00.000"), QStringLiteral("2017-06-14 12:30:00.000"),
                QStringLiteral("07:30:00.000"), QStringLiteral("Alkuperäinen"));
        const QString ennen = k.rivit().constFirst();
        bool auki = false;
        int hylkayksia = 0;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            QAction *avaa = muokkaus ? m.Act_Muokkaa : m.Act_Lisaa;
            QVERIFY(TyoaikaKehys::tietueella([avaa] { avaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                // Waits for the window to be active so the keys and Esc reach it.
                QVERIFY(QTest::qWaitForWindowActive(&l));
                Viestivahti vahti;
                if (kirjoitus == u"sama pvm") {
                    // 14.6. (15.6., the day of a new row) completed to this year.
                    TyoaikaKehys::kirjoita(l.DateEdit971, muokkaus ? QStringLiteral("14.6") : QStringLiteral("15.6"));
                    QCOMPARE(l.DateEdit971->date(), muokkaus ? QDate(2017, 6, 14) : QDate(2017, 6, 15));
                } else if (kirjoitus == u"pvm") {
                    TyoaikaKehys::kirjoita(l.DateEdit972, QStringLiteral("16.6.2017"));
                } else if (kirjoitus == u"aika") {
                    TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("17:00"));
                } else if (kirjoitus == u"Ei taukoa") {
                    QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                } else if (kirjoitus == u"kommentti") {
                    TyoaikaKehys::kirjoita(l.Edit1, QStringLiteral("Muutettu"));
                } else if (kirjoitus == u"25:00") {
                    QTest::mouseClick(l.cxTimeEdit2, Qt::LeftButton, {},
                                      QPoint(l.cxTimeEdit2->width() - 8, l.cxTimeEdit2->height() / 2));
                    // Ctrl+A selects the shown 12:00 so the refused text replaces it.
                    QTest::keyClick(l.cxTimeEdit2, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(l.cxTimeEdit2, kirjoitus);
                    QTest::keyClick(l.cxTimeEdit2, Qt::Key_Tab);
                    QTRY_COMPARE(vahti.nahdyt.size(), 1);
                    QTRY_VERIFY(l.cxTimeEdit2->hasFocus());
                    QVERIFY(OnHylatty(l.cxTimeEdit2));
                }
                if (tapa == u"Esc") {
                    // Esc is sent to whichever widget in the window has focus, because in the
                    // refused case that is the time box.
                    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &l);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                } else if (tapa == u"Peruuta") {
                    QTest::mouseClick(l.Button2, Qt::LeftButton);
                } else {
                    l.close();
                }
                // Lets the close and any message finish before the counts and visibility are read.
                QCoreApplication::processEvents();
                hylkayksia = int(vahti.nahdyt.size());
                // The window stays open only when the question was asked and answered no.
                auki = l.isVisible();
                if (!auki)
                    return;
                // The typing is in place; "Tallenna" stores it.
                QCOMPARE(l.Edit1->text(), QStringLiteral("Muutettu"));
                // From here on, any further question is answered Kyllä.
                k.luovutaan = true;
                // A new row also needs an employee and an end time. Start 12:00 to 15:30 with no
                // break gives the 3:30 expected below.
                if (!muokkaus) {
                    valitse(l, QStringLiteral("Berg"));
                    TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("15:30"));
                    QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                }
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                QVERIFY(!l.isVisible());
            }));
        });
        // The question must appear exactly once when expected, and never otherwise.
        QCOMPARE(k.luopumiskysymykset, kysytaan ? QStringList {LuopumisKysymys} : QStringList());
        QCOMPARE(auki, kysytaan && !kylla);
        // Only the "25:00" case raises a refusal.
        QCOMPARE(hylkayksia, kirjoitus == u"25:00" ? 1 : 0);
        QCOMPARE(k.viestit.naytetyt, QStringList());
        // Nothing is stored unless the window stayed open. In that case an edit only swaps the
        // comment, and a new row is appended after the seeded one.
        QStringList tallessa {ennen};
        if (auki && muokkaus)
            tallessa = QStringList {QString(ennen).replace(QStringLiteral("Alkuperäinen"), QStringLiteral("Muutettu"))};
        else if (auki)
            tallessa << QStringLiteral("2|2017-06-15 12:00:00.000|2017-06-15 15:30:00.000|2017-06-15 15:30:00.000|"
                                       "2017-06-15 15:30:00.000|03:30:00.000|Muutettu");
        QCOMPARE(k.rivit(), tallessa);
    }

    // Storing without an employee shows a message and keeps the window open with what was typed.
    void lisaysIlmanTyontekijaa()
    {
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&k](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&k](TfmTyoaikaLisays &l) {
                TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("16:00"));
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Valitse työntekijä valintalistaan")});
                QVERIFY(l.isVisible());
                // What was typed stays after the message.
                QCOMPARE(l.cxTimeEdit2->time(), QTime(16, 0));
                // The total still follows what was typed: 12:00 to 16:00 is 4:00.
                QCOMPARE(l.cxTimeEdit5->text(), QStringLiteral("4:00"));
            }));
        });
        QCOMPARE(k.rivit(), QStringList());
    }

    // A second row of the employee with the same start is refused with a
    // message, the window stays open with what was typed, nothing is stored.
    void lisaysSamalleAloitukselle()
    {
        // Employee 2 already has a row starting 14.6 at 08:00, so a second row with that start is
        // refused.
        TyoaikaKehys k;
        k.lisaa(2, QStringLiteral("2017-06-14 08:00:00.000"), QStringLiteral("2017-06-14 12:00:00.000"), {}, {},
                QStringLiteral("04:00:00.000"));
        const QStringList ennen = k.rivit();
        k.kaytaTyoaikoja([&k](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&k](TfmTyoaikaLisays &l) {
                valitse(l, QStringLiteral("Berg"));
                tayta(l, {"14.6.2017", "08:00", "14.6.2017", "16:00", {}, {}, {}, {}, true, "Toinen"});
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                // The message shown is RistiriitaViesti, the one for a clash of start times.
                QCOMPARE(k.viestit.naytetyt, QStringList {RistiriitaViesti});
                QVERIFY(l.isVisible());
                QCOMPARE(l.Edit1->text(), QStringLiteral("Toinen"));
                QCOMPARE(l.comboTyontekija->currentText(), QStringLiteral("Berg Bo"));
            }));
        });
        QCOMPARE(k.rivit(), ennen);
    }

    // A row whose end comes before its start is refused.
    void loppuEnnenAlkua()
    {
        // An end of 08:00 before a start of 16:00 on the same day is refused, and nothing is
        // stored.
        TyoaikaKehys k;
        k.kaytaTyoaikoja([&k](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Lisaa->trigger(); }, [&k](TfmTyoaikaLisays &l) {
                valitse(l, QStringLiteral("Berg"));
                tayta(l, {"14.6.2017", "16:00", "14.6.2017", "08:00", {}, {}, {}, {}, true, {}});
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                QCOMPARE(k.viestit.naytetyt.size(), 1);
                QVERIFY(k.viestit.naytetyt.first().startsWith(QStringLiteral("Tarkista ajat")));
                QVERIFY(l.isVisible());
            }));
        });
        QCOMPARE(k.rivit(), QStringList());
    }

    // The first seeded row is edited while the second stays as it was.
    void muokkaus_data()
    {
        QTest::addColumn<QString>("alku");
        QTest::addColumn<QStringList>("odotetut");
        // 08:00 to 17:00 with no break is 9:00.
        QTest::newRow("start kept: the row replaced")
            << "08:00"
            << QStringList {"2|2017-06-14 08:00:00.000|2017-06-14 17:00:00.000|2017-06-14 17:00:00.000|"
                            "2017-06-14 17:00:00.000|09:00:00.000|Muutettu",
                            "2|2017-06-15 08:00:00.000|2017-06-15 12:00:00.000|2017-06-15 12:00:00.000|"
                            "2017-06-15 12:00:00.000|04:00:00.000|"};
        // 09:30 to 17:00 is 7:30, and only one row remains for 14.6, so moving the start replaced
        // the old row instead of adding a new one.
        QTest::newRow("start moved: the old key gone")
            << "09:30"
            << QStringList {"2|2017-06-14 09:30:00.000|2017-06-14 17:00:00.000|2017-06-14 17:00:00.000|"
                            "2017-06-14 17:00:00.000|07:30:00.000|Muutettu",
                            "2|2017-06-15 08:00:00.000|2017-06-15 12:00:00.000|2017-06-15 12:00:00.000|"
                            "2017-06-15 12:00:00.000|04:00:00.000|"};
    }

    // Edits the focused first row and checks the window loads every field of it.
    void muokkaus()
    {
        QFETCH(QString, alku);
        TyoaikaKehys k;
        k.lisaa(2, QStringLiteral("2017-06-14 08:00:00.000"), QStringLiteral("2017-06-14 16:00:00.000"),
                QStringLiteral("2017-06-14 12:00:00.000"), QStringLiteral("2017-06-14 12:30:00.000"),
                QStringLiteral("07:30:00.000"), QStringLiteral("Alkuperäinen"));
        k.lisaa(2, QStringLiteral("2017-06-15 08:00:00.000"), QStringLiteral("2017-06-15 12:00:00.000"),
                QStringLiteral("2017-06-15 12:00:00.000"), QStringLiteral("2017-06-15 12:00:00.000"),
                QStringLiteral("04:00:00.000"));
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            // The list opens on its first row, which is the one Act_Muokkaa edits.
            QCOMPARE(m.QueryVnTyoaika->recNo(), 1);
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Muokkaa->trigger(); }, [&](TfmTyoaikaLisays &l) {
                QCOMPARE(l.windowTitle(), QStringLiteral("Muokkaa tietoja"));
                QVERIFY(!l.pnMuokkaa->isHidden());
                // When editing, the employee is shown in labels and cannot be changed.
                QVERIFY(!l.comboTyontekija->isVisible());
                QCOMPARE(l.lblTekijaNro->text(), QStringLiteral("2"));
                QCOMPARE(l.lblNimi->text(), QStringLiteral("Berg Bo"));
                QCOMPARE(l.DateEdit971->date(), QDate(2017, 6, 14));
                QCOMPARE(l.cxTimeEdit1->time(), QTime(8, 0));
                QCOMPARE(l.cxTimeEdit2->time(), QTime(16, 0));
                QCOMPARE(l.cxTimeEdit3->time(), QTime(12, 0));
                QCOMPARE(l.cxTimeEdit4->time(), QTime(12, 30));
                QVERIFY(!l.CheckBox1->isChecked());
                QCOMPARE(l.Edit1->text(), QStringLiteral("Alkuperäinen"));
                // 08:00 to 16:00 less the 12:00–12:30 break gives 7:30.
                QCOMPARE(l.cxTimeEdit5->text(), QStringLiteral("7:30"));
                TyoaikaKehys::kirjoitaAika(l.cxTimeEdit1, alku);
                TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("17:00"));
                QTest::mouseClick(l.CheckBox1, Qt::LeftButton, {}, QPoint(4, l.CheckBox1->height() / 2));
                TyoaikaKehys::kirjoita(l.Edit1, QStringLiteral("Muutettu"));
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                QVERIFY(!l.isVisible());
            }));
            // The list is read again and stays on the edited row's place.
            QCOMPARE(m.QueryVnTyoaika->recordCount(), 2);
            QCOMPARE(m.QueryVnTyoaika->recNo(), 1);
        });
        QCOMPARE(k.viestit.naytetyt, QStringList());
        QTEST(k.rivit(), "odotetut");
    }

    // An edit onto the start of another row of the employee keeps the old
    // row, shows the message and leaves the window open.
    void muokkausToisenAloitukselle()
    {
        // Moving the first row's dates to 15.6 would put its 08:00 start on the second row's, so
        // the edit is refused.
        TyoaikaKehys k;
        k.lisaa(2, QStringLiteral("2017-06-14 08:00:00.000"), QStringLiteral("2017-06-14 16:00:00.000"), {}, {},
                QStringLiteral("08:00:00.000"));
        k.lisaa(2, QStringLiteral("2017-06-15 08:00:00.000"), QStringLiteral("2017-06-15 12:00:00.000"), {}, {},
                QStringLiteral("04:00:00.000"));
        const QStringList ennen = k.rivit();
        k.kaytaTyoaikoja([&k](TfmTyoaikamain &m) {
            QVERIFY(TyoaikaKehys::tietueella([&m] { m.Act_Muokkaa->trigger(); }, [&k](TfmTyoaikaLisays &l) {
                TyoaikaKehys::kirjoita(l.DateEdit971, QStringLiteral("15.6.2017"));
                TyoaikaKehys::kirjoita(l.DateEdit972, QStringLiteral("15.6.2017"));
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                QCOMPARE(k.viestit.naytetyt, QStringList {RistiriitaViesti});
                QVERIFY(l.isVisible());
            }));
            // The list still holds both rows after the refused edit.
            QCOMPARE(m.QueryVnTyoaika->recordCount(), 2);
        });
        QCOMPARE(k.rivit(), ennen);
    }

    // Poista deletes the focused row at once, without a question.
    void poisto()
    {
        // Two rows share the same start but belong to employees 1 and 2.
        TyoaikaKehys k;
        k.lisaa(1, QStringLiteral("2017-06-14 08:00:00.000"), QStringLiteral("2017-06-14 16:00:00.000"), {}, {},
                QStringLiteral("08:00:00.000"));
        k.lisaa(2, QStringLiteral("2017-06-14 08:00:00.000"), QStringLiteral("2017-06-14 12:00:00.000"), {}, {},
                QStringLiteral("04:00:00.000"));
        k.kaytaTyoaikoja([&k](TfmTyoaikamain &m) {
            // Focuses the second row, employee 2's, so the delete removes only that row.
            m.QueryVnTyoaika->setRecNo(2);
            m.Act_Poista->trigger();
            QCOMPARE(TyoaikaKehys::listassa(m, QStringLiteral("TekijaNimi")), QStringList {QStringLiteral("Aalto Aino")});
            // No question was asked before the delete.
            QCOMPARE(k.viestit.kysymykset, QStringList());
        });
        QCOMPARE(k.rivit().size(), 1);
        // The remaining row belongs to employee 1.
        QVERIFY(k.rivit().first().startsWith(QStringLiteral("1|")));
    }
};

VX_TEST_MAIN(TestTyoaikaLisays)
#include "tst_tyoaikalisays.moc"
