/*
 * Drives the group working-time wizard, opened from the main window's action, through its three
 * steps by simulated clicks and typing: choosing employees, typing the date, times and comment,
 * then reviewing and saving the rows. kayta registers the wizard handler with kunAuki before
 * triggering the action, runs a test body in it, and closes the wizard through a scope guard even
 * when a check fails inside. The helpers read the source and chosen lists and the step-3 columns,
 * and type step 2's fields. Results are checked in the database rows from k.rivit(), in the
 * messages the frame and Viestivahti record, in the abandon questions the frame records, and in
 * VXOhjaus.ini.
 */
#include "tyoaikakehys.h"

#include "data/ohjausavaimet.h"
#include "data/ohjaustiedot.h"
#include "diary/worktime/tyoaikarivi.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/luopuminen.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "framework/ini/xinifile.h"
#include "platform/format/datetimeformat.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include "testimain.h"

namespace {

using Ryhma = TFTyoaikaRyhmatapahtuma;

QStringList lahteet(Ryhma &r)
{
    // The source list is read through its model, while the chosen list is read item by item.
    QStringList tulos;
    for (int i = 0; i < r.ListBoxSrc->model()->rowCount(); ++i)
        tulos << r.ListBoxSrc->model()->index(i, 0).data().toString();
    return tulos;
}

QStringList valitut(Ryhma &r)
{
    QStringList tulos;
    for (int i = 0; i < r.ListBoxDst->count(); ++i)
        tulos << r.ListBoxDst->item(i)->text();
    return tulos;
}

// A column of the step-3 list, line by line.
QStringList sarake(Ryhma &r, int c)
{
    QStringList tulos;
    // Columns used below: 0 employee number, 2 start, 3 end, 4 break start, 5 break end, 6 total,
    // 7 comment.
    for (int i = 0; i < r.Vaihe3ListView2->topLevelItemCount(); ++i)
        tulos << r.Vaihe3ListView2->topLevelItem(i)->text(c);
    return tulos;
}

void klikkaa(QCheckBox *c)
{
    // Clicks 4 pixels in from the left at mid-height instead of at QTest's default centre point.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
}

// Clicks line `i` of the step-3 list (with Ctrl to add it to the selection).
void klikkaaRivia(Ryhma &r, int i, Qt::KeyboardModifiers m = {})
{
    // Items are clicked at the centre of their rectangle on the tree's viewport, which is where
    // the tree takes its mouse events.
    QTreeWidgetItem *kohta = r.Vaihe3ListView2->topLevelItem(i);
    QTest::mouseClick(r.Vaihe3ListView2->viewport(), Qt::LeftButton, m,
                      r.Vaihe3ListView2->visualItemRect(kohta).center());
}

// Step 2 typed: the entry date, the range end (none: one day), the four
// times of the day (no break times: "Ei taukoa") and the comment.
void vaihe2(Ryhma &r, const QString &paiva, const QString &loppu, const QStringList &ajat, const QString &kommentti)
{
    TyoaikaKehys::kirjoita(r.DateEdit971, paiva);
    if (!loppu.isEmpty()) {
        // The step's panel has just been laid out.
        QTRY_VERIFY(r.RadioGroup1->button(1)->width() > 0);
        // Button 1 of the radio group is the range choice; it shows the end-date box, preset to
        // the day after the entry date.
        QTest::mouseClick(r.RadioGroup1->button(1), Qt::LeftButton, {}, QPoint(8, r.RadioGroup1->button(1)->height() / 2));
        QCOMPARE(r.RadioGroup1->itemIndex(), 1);
        QVERIFY(r.dtUseaDate->isVisible());
        QCOMPARE(r.dtUseaDate->date(), r.DateEdit971->date().addDays(1));
        TyoaikaKehys::kirjoita(r.dtUseaDate, loppu);
    }
    TyoaikaKehys::kirjoitaAika(r.vaihe2cxTimeEdit1, ajat[0]);
    TyoaikaKehys::kirjoitaAika(r.vaihe2cxTimeEdit2, ajat[1]);
    // With two times given, the "Ei taukoa" box is ticked instead of typing break times.
    if (ajat.size() == 2) {
        klikkaa(r.Vaihe2CheckBox2);
    } else {
        TyoaikaKehys::kirjoitaAika(r.vaihe2cxTimeEdit3, ajat[2]);
        TyoaikaKehys::kirjoitaAika(r.vaihe2cxTimeEdit4, ajat[3]);
    }
    TyoaikaKehys::kirjoita(r.Vaihe2Edit1, kommentti);
}

void seuraava(Ryhma &r)
{
    // Button1 is "Seuraava" in steps 1 and 2 and "Tallenna" in step 3.
    QTest::mouseClick(r.Button1, Qt::LeftButton);
}

} // namespace

// The group working-time wizard from the main window's "Lisää työaika
// ryhmälle": chosen, typed and clicked as a person does; the rows read back
// from the database and the remembered values from VXOhjaus.ini.
class TestTyoaikaRyhma : public QObject {
    Q_OBJECT

    // Opens the wizard from the main window, runs `toimi` in it and closes
    // it with "Sulje" (from step 1) or by rejecting it.
    static void kayta(TyoaikaKehys &k, const std::function<void(Ryhma &)> &toimi)
    {
        // The frame opens the main window, and the wizard handler is registered before the action
        // is triggered.
        TFormPaa &paa = k.ohjelma();
        bool tehty = false;
        kunAuki<Ryhma>([&](Ryhma &r) {
            // The guard runs even when a failed check returns early from toimi, so the wizard gets
            // closed and trigger can return; Button2 is "Sulje" only in step 1.
            const auto sulje = qScopeGuard([&r] {
                if (r.vaihe() == 1)
                    QTest::mouseClick(r.Button2, Qt::LeftButton);
                // A box left with a refused text would stop the closing.
                if (QWidget *kentta = QApplication::focusWidget())
                    kentta->clearFocus();
                if (r.isVisible())
                    r.reject();
            });
            toimi(r);
            // Set only when toimi ran to its end, so a check failing inside it leaves this false
            // and fails the QVERIFY below.
            tehty = true;
        });
        paa.ActTyoaikaRyhmalle->trigger();
        QVERIFY(tehty);
    }

private slots:
    // Three employees over 1.3.-3.3.: nine rows, day by day, saved together.
    void ryhmaUseallePaivalle()
    {
        TyoaikaKehys k;
        kayta(k, [&k](Ryhma &r) {
            QCOMPARE(r.windowTitle(), QStringLiteral("Vaihe1 :Valitse henkilöt joille haluat lisätä työajankirjauksen"));
            // Employees are listed as number and name; "include all" moves all three to the chosen
            // list.
            QCOMPARE(lahteet(r), (QStringList {"1 Aalto Aino", "2 Berg Bo", "3 Mäkinen Matti"}));
            QVERIFY(r.ButtonOK->isHidden() && r.ButtonCancel->isHidden());
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            QCOMPARE(lahteet(r), QStringList());
            seuraava(r);
            QCOMPARE(r.vaihe(), 2);
            // The title carries the date joined without a space.
            QCOMPARE(r.windowTitle(), QStringLiteral("Vaihe 2 : Aseta työaika ja tauko15.6.2017"));
            QCOMPARE(r.Button2->text(), QStringLiteral("Edellinen"));
            // For 1.3-3.3, 7:00-15:30 less 11:00-11:30 gives 8:00 per row.
            vaihe2(r, QStringLiteral("1.3.2017"), QStringLiteral("3.3.2017"), {"07:00", "15:30", "11:00", "11:30"},
                   QStringLiteral("Kylvö"));
            QCOMPARE(r.lblVaihe2Kokonaisaika->text(), QStringLiteral("08:00"));
            seuraava(r);
            QCOMPARE(r.vaihe(), 3);
            QCOMPARE(r.windowTitle(), QStringLiteral("Vaihe3 : Ryhmän työaikajen tarkistus ja tallennus"));
            QCOMPARE(r.Button1->text(), QStringLiteral("Tallenna"));
            // Rows go day by day, with employees 1, 2, 3 within each day: 3 employees × 3 days = 9
            // rows.
            QCOMPARE(sarake(r, 0), (QStringList {"1", "2", "3", "1", "2", "3", "1", "2", "3"}));
            // Rows 3 and 4 are employee 3 on 1.3, then employee 1 on 2.3.
            QCOMPARE(sarake(r, 2).mid(2, 2), (QStringList {"01.03.2017 07:00", "02.03.2017 07:00"}));
            QCOMPARE(sarake(r, 5).last(), QStringLiteral("03.03.2017 11:30"));
            QCOMPARE(sarake(r, 6), QStringList(9, QStringLiteral("8:00")));
            QCOMPARE(sarake(r, 7).first(), QStringLiteral("Kylvö"));
            seuraava(r);
            // This click is "Tallenna": all nine rows are saved together and the wizard returns to
            // step 1 with its choices kept.
            QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Rivejä tallennettu kantaan : 9 kpl")});
            QCOMPARE(r.vaihe(), 1);
            // After saving, step 1's title differs from the opening one by a space.
            QCOMPARE(r.windowTitle(), QStringLiteral("Vaihe 1 :Valitse henkilöt joille haluat lisätä työajankirjauksen"));
            QCOMPARE(r.Button2->text(), QStringLiteral("Sulje"));
            QCOMPARE(valitut(r).size(), 3);
        });
        const QStringList rivit = k.rivit();
        QCOMPARE(rivit.size(), 9);
        // Each stored row comes as its fields joined with '|', in the order employee, start, end,
        // break start, break end, total, comment.
        QCOMPARE(rivit.first(), QStringLiteral("1|2017-03-01 07:00:00.000|2017-03-01 15:30:00.000|2017-03-01 11:00:00.000|"
                                               "2017-03-01 11:30:00.000|08:00:00.000|Kylvö"));
        QCOMPARE(rivit.last(), QStringLiteral("3|2017-03-03 07:00:00.000|2017-03-03 15:30:00.000|2017-03-03 11:00:00.000|"
                                              "2017-03-03 11:30:00.000|08:00:00.000|Kylvö"));
    }

    // A range ending on its entry date is that one day; one ending the day
    // before is refused, the dates kept for correction in step 2.
    void valinLoppu_data()
    {
        QTest::addColumn<QString>("loppu");
        QTest::addColumn<QStringList>("alut");   // none: refused
        QTest::newRow("sama päivä") << QStringLiteral("3.3.2017") << QStringList {"03.03.2017 07:00"};
        QTest::newRow("päivää ennen") << QStringLiteral("2.3.2017") << QStringList {};
        QTest::newRow("kaksi päivää ennen") << QStringLiteral("1.3.2017") << QStringList {};
    }

    void valinLoppu()
    {
        QFETCH(QString, loppu);
        QFETCH(QStringList, alut);
        TyoaikaKehys k;
        kayta(k, [&](Ryhma &r) {
            r.ListBoxSrc->setFocus();
            // Insert on the source list chooses one employee, which is enough to leave step 1.
            QTest::keyClick(r.ListBoxSrc, Qt::Key_Insert);
            seuraava(r);
            vaihe2(r, QStringLiteral("3.3.2017"), loppu, {"07:00", "15:00"}, {});
            // Started just before "Seuraava" so that only the refusal it causes is counted.
            Viestivahti vahti;
            seuraava(r);
            if (alut.isEmpty()) {
                // Shown on the start's box, named by its caption.
                QCOMPARE(vahti.nahdyt, QStringList {QStringLiteral("Kirjauspäivä: ")
                                                    + AikavalinHylkays(QDate(2017, 3, 3),
                                                                       QDate::fromString(loppu, QStringLiteral("d.M.yyyy")))});
                QCOMPARE(r.vaihe(), 2);
                QCOMPARE(r.DateEdit971->text(), QStringLiteral("3.3.2017"));
                QCOMPARE(r.dtUseaDate->text(), loppu);
                // "Edellinen" goes back to step 1, and kayta's guard then closes the wizard.
                QTest::mouseClick(r.Button2, Qt::LeftButton);
                return;
            }
            QCOMPARE(vahti.nahdyt, QStringList());
            // The same day gives one row for the one chosen employee.
            QCOMPARE(sarake(r, 2), alut);
            // Two "Edellinen" clicks go from step 3 back to step 1 without saving.
            QTest::mouseClick(r.Button2, Qt::LeftButton);
            QTest::mouseClick(r.Button2, Qt::LeftButton);
        });
        QCOMPARE(k.rivit(), QStringList());
    }

    // With "Ei taukoa" the break check is passed over and the break is at the end.
    void eiTaukoa()
    {
        TyoaikaKehys k;
        kayta(k, [](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            // A break start is typed before "Ei taukoa" is ticked; ticking it sets the box back to
            // 0:00.
            TyoaikaKehys::kirjoitaAika(r.vaihe2cxTimeEdit3, QStringLiteral("05:00"));
            vaihe2(r, QStringLiteral("1.3.2017"), {}, {"07:00", "15:00"}, {});
            QCOMPARE(r.vaihe2cxTimeEdit3->time(), QTime(0, 0));
            seuraava(r);
            QCOMPARE(r.vaihe(), 3);
            // Both break times sit at the work's end, 15:00, so 7:00-15:00 counts a whole 8:00.
            QCOMPARE(sarake(r, 4), QStringList(3, QStringLiteral("01.03.2017 15:00")));
            QCOMPARE(sarake(r, 5), QStringList(3, QStringLiteral("01.03.2017 15:00")));
            QCOMPARE(sarake(r, 6), QStringList(3, QStringLiteral("8:00")));
            seuraava(r);
        });
        // With no comment, the row ends with an empty last field.
        QCOMPARE(k.rivit().first(), QStringLiteral("1|2017-03-01 07:00:00.000|2017-03-01 15:00:00.000|"
                                                   "2017-03-01 15:00:00.000|2017-03-01 15:00:00.000|08:00:00.000|"));
    }

    // Step 2's time boxes take a time typed whole after a click, "Seuraava"
    // clicked straight from the box takes it too; a text that is no time
    // stops "Seuraava" and "Edellinen" with a message naming the box and
    // stays for correction.
    void kirjoitettuAika_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("viesti");
        // These are the accepted forms of 7:00; "7:60" has no valid minutes and is refused with
        // the box's caption "Aloitusaika" in the message.
        QTest::newRow("0700") << "0700" << "";
        QTest::newRow("7:00") << "7:00" << "";
        QTest::newRow("07:00") << "07:00" << "";
        QTest::newRow("7:60") << "7:60"
                              << "Aloitusaika: \"7:60\" ei ole kellonaika. Anna kellonaika muodossa t:mm, "
                                 "esimerkiksi 7:00, 07:00 tai 0700.";
    }
    void kirjoitettuAika()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, viesti);
        TyoaikaKehys k;
        kayta(k, [&](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            vaihe2(r, QStringLiteral("1.3.2017"), {}, {"12:00", "15:00"}, {});
            // The helper types the row's text into the start box, which shows 12:00; the work ends
            // at 15:00 with no break.
            TyoaikaKehys::kirjoitaValitun(r.vaihe2cxTimeEdit1, QStringLiteral("12:00"), kirjoitettu);
            // A failed check inside the helper returns only from the helper, so the test stops
            // here.
            if (QTest::currentTestFailed())
                return;
            if (viesti.isEmpty()) {
                seuraava(r);
                QCOMPARE(r.vaihe(), 3);
                // 7:00-15:00 without a break gives 8:00 for each of the three employees.
                QCOMPARE(sarake(r, 2), QStringList(3, QStringLiteral("01.03.2017 07:00")));
                QCOMPARE(sarake(r, 6), QStringList(3, QStringLiteral("8:00")));
                return;
            }
            // Each button in turn must be refused, with the text kept and the focus back in the
            // box.
            for (QPushButton *nappi : {r.Button1, r.Button2}) {
                Viestivahti vahti;
                QTest::mouseClick(nappi, Qt::LeftButton);
                QTRY_COMPARE(vahti.nahdyt, QStringList {viesti});
                QCOMPARE(r.vaihe(), 2);
                QTRY_VERIFY(r.vaihe2cxTimeEdit1->hasFocus());
                QCOMPARE(r.vaihe2cxTimeEdit1->text(), kirjoitettu);
            }
            // The total still comes from the last accepted start: 15:00 - 12:00 = 3:00.
            QCOMPARE(r.lblVaihe2Kokonaisaika->text(), QStringLiteral("03:00"));
            // Mended, "Edellinen" goes back to step 1.
            QTest::keyClicks(r.vaihe2cxTimeEdit1, QStringLiteral("1100"));
            QTest::mouseClick(r.Button2, Qt::LeftButton);
            QCOMPARE(r.vaihe(), 1);
        });
        QCOMPARE(k.rivit(), QStringList());
    }

    // A command given in the midst of typing step 2's "Aloitusaika" (end
    // 15:00, no break): a text that is a time already ("7", "0730") is
    // taken whole, by "Seuraava" and Enter into the rows of step 3, by
    // "Edellinen" into the box as it goes back to step 1, and Esc and the
    // window's X close the wizard storing nothing; a text that is no time
    // yet ("07:", "073", "7:3") stops the others with a message naming the
    // box, kept in it for correction, and the mended time is taken. Esc and
    // X give such a text up and close the wizard without a word.
    void kesken_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("alku");   // the time taken; empty: refused
        QTest::addColumn<QString>("tyoaika");
        const struct {
            const char *kirjoitettu, *alku, *tyoaika;
        } ajat[] = {{"7", "07:00", "8:00"}, {"0730", "07:30", "7:30"}, {"07:", "", ""}, {"073", "", ""}, {"7:3", "", ""}};
        for (const auto &a : ajat) {
            // Five texts × five commands give 25 rows.
            for (const char *komento : {"Seuraava", "Enter", "Edellinen", "Esc", "X"})
                QTest::addRow("%s, %s", a.kirjoitettu, komento) << QString::fromLatin1(a.kirjoitettu)
                                                                << QString::fromLatin1(komento)
                                                                << QString::fromLatin1(a.alku) << QString::fromLatin1(a.tyoaika);
        }
    }
    void kesken()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, komento);
        QFETCH(QString, alku);
        QFETCH(QString, tyoaika);
        TyoaikaKehys k;
        kayta(k, [&](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            vaihe2(r, QStringLiteral("1.3.2017"), {}, {"12:00", "15:00"}, {});
            TyoaikaKehys::kirjoitaValitun(r.vaihe2cxTimeEdit1, QStringLiteral("12:00"), kirjoitettu);
            if (QTest::currentTestFailed())
                return;
            Viestivahti vahti;
            // The window's X is given as close().
            if (komento == u"Seuraava")
                QTest::mouseClick(r.Button1, Qt::LeftButton);
            else if (komento == u"Edellinen")
                QTest::mouseClick(r.Button2, Qt::LeftButton);
            else if (komento == u"Enter")
                QTest::keyClick(r.vaihe2cxTimeEdit1, Qt::Key_Return);
            else if (komento == u"Esc")
                QTest::keyClick(r.vaihe2cxTimeEdit1, Qt::Key_Escape);
            else
                r.close();
            if (!alku.isEmpty()) {
                QCOMPARE(vahti.nahdyt, QStringList());
                QCOMPARE(r.vaihe2cxTimeEdit1->text(), alku);
                // The text shown and the time held must agree.
                QCOMPARE(r.vaihe2cxTimeEdit1->time(), QTime::fromString(alku, QStringLiteral("hh:mm")));
                if (komento == u"Esc" || komento == u"X") {
                    QVERIFY(!r.isVisible());
                } else if (komento == u"Edellinen") {
                    QCOMPARE(r.vaihe(), 1);
                } else {
                    QCOMPARE(r.vaihe(), 3);
                    // The start comes from the text, and the total up to 15:00 comes from the data
                    // row.
                    QCOMPARE(sarake(r, 2), QStringList(3, QStringLiteral("01.03.2017 ") + alku));
                    QCOMPARE(sarake(r, 6), QStringList(3, tyoaika));
                }
                return;
            }
            if (komento == u"Esc" || komento == u"X") {
                QTRY_VERIFY(!r.isVisible());
                // Pending events are handled so that any message posted while closing would be
                // seen.
                QCoreApplication::processEvents();
                QCOMPARE(vahti.nahdyt, QStringList());
                // Closing gives up the refused text, so the box is no longer marked refused.
                QVERIFY(!OnHylatty(r.vaihe2cxTimeEdit1));
                return;
            }
            QTRY_COMPARE(vahti.nahdyt, QStringList {QStringLiteral("Aloitusaika: \"%1\" ei ole kellonaika. Anna "
                                                                   "kellonaika muodossa t:mm, esimerkiksi 7:00, "
                                                                   "07:00 tai 0700.")
                                                         .arg(kirjoitettu)});
            QVERIFY(r.isVisible());
            QCOMPARE(r.vaihe(), 2);
            QTRY_VERIFY(r.vaihe2cxTimeEdit1->hasFocus());
            QCOMPARE(r.vaihe2cxTimeEdit1->text(), kirjoitettu);
            // The whole text is selected, so the next typing replaces it.
            QCOMPARE(r.vaihe2cxTimeEdit1->selectedText(), kirjoitettu);
            QVERIFY(OnHylatty(r.vaihe2cxTimeEdit1));
            QCOMPARE(r.lblVaihe2Kokonaisaika->text(), QStringLiteral("03:00"));
            // Mended, "Seuraava" takes it.
            QTest::keyClicks(r.vaihe2cxTimeEdit1, QStringLiteral("1100"));
            seuraava(r);
            QCOMPARE(r.vaihe(), 3);
            QCOMPARE(sarake(r, 2), QStringList(3, QStringLiteral("01.03.2017 11:00")));
            // 11:00-15:00 without a break gives 4:00.
            QCOMPARE(sarake(r, 6), QStringList(3, QStringLiteral("4:00")));
        });
        // None of the commands led to a frame message or a stored row.
        QCOMPARE(k.viestit.naytetyt, QStringList());
        QCOMPARE(k.rivit(), QStringList());
    }

    // "Sulje" of step 1, Esc and the X of the group window: with employees
    // chosen, step 2 typed or step 3's rows prepared and not saved, the
    // window asks "Hylätäänkö tehdyt muutokset?" first; "Kyllä" closes it
    // storing nothing, "Peruuta" keeps it at its step with everything in
    // place ("Seuraava" and "Tallenna" then store the rows). Nothing chosen,
    // everything saved, or saved and only a time refused typed since:
    // closed at once, unasked.
    void luopuminen_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("tila");
        QTest::addColumn<bool>("kylla");
        QTest::addColumn<bool>("kysytaan");
        const struct {
            const char *tila;
            int vaihe;
            bool kysytaan;
        } tilat[] = {{"nothing chosen", 1, false}, {"chosen", 1, true},         {"step 2 typed", 2, true},
                     {"step 3", 3, true},          {"saved", 1, false},         {"saved, refused only", 2, false}};
        for (const auto &t : tilat) {
            for (const char *tapa : {"Sulje", "Esc", "X"}) {
                // "Sulje" exists only in step 1.
                if (QByteArray(tapa) == "Sulje" && t.vaihe != 1)
                    continue;
                // Unasked states get one row, and asked states get one row for "Kyllä" and one for
                // "Peruuta": 3 + 6 + 4 + 4 + 3 + 2 = 22 rows.
                if (!t.kysytaan) {
                    QTest::addRow("%s, %s", tapa, t.tila) << tapa << t.tila << true << false;
                    continue;
                }
                QTest::addRow("%s, %s, Kyllä", tapa, t.tila) << tapa << t.tila << true << true;
                QTest::addRow("%s, %s, Peruuta", tapa, t.tila) << tapa << t.tila << false << true;
            }
        }
    }

    void luopuminen()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, tila);
        QFETCH(bool, kylla);
        QFETCH(bool, kysytaan);
        TyoaikaKehys k;
        // This is the answer the frame gives to the abandon question; true means "Kyllä".
        k.luovutaan = kylla;
        bool auki = false;
        QStringList kysytyt;
        int hylkayksia = 0;
        kayta(k, [&](Ryhma &r) {
            // The wizard must be the active window for the Esc key and the focus checks.
            QVERIFY(QTest::qWaitForWindowActive(&r));
            const bool tallennettu = tila.startsWith(u"saved");
            if (tila != u"nothing chosen") {
                QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
                if (tila != u"chosen") {
                    seuraava(r);
                    vaihe2(r, QStringLiteral("1.3.2017"), {}, {"07:00", "15:00"}, QStringLiteral("Ryhmä"));
                }
                if (tila != u"chosen" && tila != u"step 2 typed")
                    seuraava(r);
                // From step 3, "Tallenna" saves the three rows and returns to step 1.
                if (tallennettu) {
                    seuraava(r);
                    QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Rivejä tallennettu kantaan : 3 kpl")});
                }
            }
            Viestivahti vahti;
            if (tila == u"saved, refused only") {
                seuraava(r);
                QCOMPARE(r.vaihe(), 2);
                // Clicked near the right end of the end-time box, then all its text is selected
                // and replaced by 25:00, which is no time; Tab leaves the box, has it refused
                // once, and the focus stays there.
                QTest::mouseClick(r.vaihe2cxTimeEdit2, Qt::LeftButton, {},
                                  QPoint(r.vaihe2cxTimeEdit2->width() - 8, r.vaihe2cxTimeEdit2->height() / 2));
                QTest::keyClick(r.vaihe2cxTimeEdit2, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(r.vaihe2cxTimeEdit2, QStringLiteral("25:00"));
                QTest::keyClick(r.vaihe2cxTimeEdit2, Qt::Key_Tab);
                QTRY_COMPARE(vahti.nahdyt.size(), 1);
                QTRY_VERIFY(r.vaihe2cxTimeEdit2->hasFocus());
                QVERIFY(OnHylatty(r.vaihe2cxTimeEdit2));
            }
            const int vaihe = r.vaihe();
            if (tapa == u"Esc") {
                // Esc goes to the focused widget, which must lie inside the wizard.
                QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &r);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (tapa == u"Sulje") {
                QCOMPARE(r.Button2->text(), QStringLiteral("Sulje"));
                QTest::mouseClick(r.Button2, Qt::LeftButton);
            } else {
                r.close();
            }
            // Events are handled so that the question and any closing have happened before the
            // state is read.
            QCoreApplication::processEvents();
            // The outcome is recorded here for the checks after kayta returns.
            kysytyt = k.luopumiskysymykset;
            hylkayksia = int(vahti.nahdyt.size());
            auki = r.isVisible();
            if (!auki)
                return;
            // Where it was, with everything in place; saved from there.
            QCOMPARE(r.vaihe(), vaihe);
            QCOMPARE(valitut(r).size(), 3);
            // From here on, the frame answers "Kyllä" to any question asked.
            k.luovutaan = true;
            // After "Peruuta" in step 1, nothing of step 2 has been typed yet, so it is typed now.
            if (vaihe == 1) {
                seuraava(r);
                vaihe2(r, QStringLiteral("1.3.2017"), {}, {"07:00", "15:00"}, QStringLiteral("Ryhmä"));
            }
            QCOMPARE(r.Vaihe2Edit1->text(), QStringLiteral("Ryhmä"));
            if (vaihe < 3)
                seuraava(r);
            QCOMPARE(sarake(r, 0), (QStringList {"1", "2", "3"}));
            seuraava(r);
            QCOMPARE(r.vaihe(), 1);
        });
        // LuopumisKysymys is asked once where unsaved work is expected, and not at all elsewhere.
        QCOMPARE(kysytyt, kysytaan ? QStringList {LuopumisKysymys} : QStringList());
        QCOMPARE(auki, kysytaan && !kylla);
        // Only the 25:00 entry gives a refusal message.
        QCOMPARE(hylkayksia, tila == u"saved, refused only" ? 1 : 0);
        QStringList tallessa;
        // Rows exist if they were saved before closing or after "Peruuta": 7:00-15:00 without a
        // break, 8:00, comment "Ryhmä".
        if (auki || tila.startsWith(u"saved")) {
            for (const char *tekija : {"1", "2", "3"})
                tallessa << QLatin1String(tekija)
                                + QStringLiteral("|2017-03-01 07:00:00.000|2017-03-01 15:00:00.000|2017-03-01 15:00:00.000|"
                                                 "2017-03-01 15:00:00.000|08:00:00.000|Ryhmä");
        }
        QCOMPARE(k.rivit(), tallessa);
    }

    void taukoVaarin_data()
    {
        QTest::addColumn<QStringList>("ajat");
        // Each break either lies partly outside 8:00-16:00 or ends before it starts.
        QTest::newRow("break starts before the work") << QStringList {"08:00", "16:00", "07:30", "08:30"};
        QTest::newRow("break ends after the work") << QStringList {"08:00", "16:00", "15:30", "16:30"};
        QTest::newRow("break ends before it starts") << QStringList {"08:00", "16:00", "12:30", "12:00"};
    }

    // A break outside the working time stops step 2; what was typed stays.
    void taukoVaarin()
    {
        QFETCH(QStringList, ajat);
        TyoaikaKehys k;
        kayta(k, [&](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            vaihe2(r, QStringLiteral("1.3.2017"), {}, ajat, QStringLiteral("Tauko"));
            seuraava(r);
            // The frame records the message, and the wizard stays in step 2 with the date and
            // comment kept.
            QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Tarkista onko taukoaika oikein laitettu!")});
            QCOMPARE(r.vaihe(), 2);
            QCOMPARE(r.DateEdit971->date(), QDate(2017, 3, 1));
            QCOMPARE(r.Vaihe2Edit1->text(), QStringLiteral("Tauko"));
        });
        QCOMPARE(k.rivit(), QStringList());
    }

    void eiValittuja()
    {
        TyoaikaKehys k;
        kayta(k, [&k](Ryhma &r) {
            // With nothing chosen, "Seuraava" gives a message and stays in step 1.
            seuraava(r);
            QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Ei valittuna työntekijöitä ryhmätapahtumaan!")});
            QCOMPARE(r.vaihe(), 1);
        });
    }

    // A group with a row the employee already has saves nothing and stays in
    // step 3 on that row; without it the rest are saved.
    void ristiriita()
    {
        TyoaikaKehys k;
        // Employee 2 already has a row starting at 1.3 7:00, the start the group gives every
        // employee.
        k.lisaa(2, QStringLiteral("2017-03-01 07:00:00.000"), QStringLiteral("2017-03-01 12:00:00.000"), {}, {},
                QStringLiteral("05:00:00.000"));
        const QStringList ennen = k.rivit();
        kayta(k, [&k, &ennen](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            vaihe2(r, QStringLiteral("1.3.2017"), {}, {"07:00", "15:00"}, {});
            seuraava(r);
            // This click is "Tallenna", and the conflict stops the whole save.
            seuraava(r);
            QCOMPARE(k.viestit.naytetyt, QStringList {RistiriitaViesti});
            QCOMPARE(r.vaihe(), 3);
            QCOMPARE(k.rivit(), ennen);
            // The current row is moved to the conflicting one, employee 2's.
            QCOMPARE(r.Vaihe3ListView2->currentItem()->text(0), QStringLiteral("2"));
            // Removing the conflicting row leaves it out of the save and the count.
            klikkaaRivia(r, 1);
            r.Poistavalitut1->trigger();
            QCOMPARE(sarake(r, 0), (QStringList {"1", "3"}));
            k.viestit.naytetyt.clear();
            seuraava(r);
            QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Rivejä tallennettu kantaan : 2 kpl")});
        });
        // 1 earlier row + 2 saved rows = 3.
        QCOMPARE(k.rivit().size(), 3);
    }

    // A row changed in the record window (F2) keeps its new values, its total
    // is computed again, and it is saved as changed.
    void riviMuokattuna()
    {
        TyoaikaKehys k;
        kayta(k, [](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            vaihe2(r, QStringLiteral("1.3.2017"), {}, {"07:00", "15:00"}, QStringLiteral("Ryhmä"));
            seuraava(r);
            // Row 1 is employee 2's; F2 then opens it in the record window.
            klikkaaRivia(r, 1);
            bool tehty = false;
            kunAuki<TfmTyoaikaLisays>([&tehty](TfmTyoaikaLisays &l) {
                const auto sulje = qScopeGuard([&l] {
                    if (l.isVisible())
                        l.reject();
                });
                QCOMPARE(l.windowTitle(), QStringLiteral("Muokkaa tietoja"));
                QCOMPARE(l.lblTekijaNro->text(), QStringLiteral("2"));
                QCOMPARE(l.lblNimi->text(), QStringLiteral("Berg Bo"));
                QVERIFY(l.CheckBox1->isChecked());
                QCOMPARE(l.cxTimeEdit1->time(), QTime(7, 0));
                // The end moves to 17:00: 7:00-17:00 with no break gives 10:00, and the stored
                // break moves to the new end.
                TyoaikaKehys::kirjoitaAika(l.cxTimeEdit2, QStringLiteral("17:00"));
                TyoaikaKehys::kirjoita(l.Edit1, QStringLiteral("Pidempi"));
                // Button1 accepts the record window, and the list shows the changed row.
                QTest::mouseClick(l.Button1, Qt::LeftButton);
                tehty = true;
            });
            QTest::keyClick(r.Vaihe3ListView2, Qt::Key_F2);
            QVERIFY(tehty);
            // Only row 1 changed; the others keep 15:00, 8:00 and "Ryhmä".
            QCOMPARE(sarake(r, 3), (QStringList {"01.03.2017 15:00", "01.03.2017 17:00", "01.03.2017 15:00"}));
            QCOMPARE(sarake(r, 6), (QStringList {"8:00", "10:00", "8:00"}));
            QCOMPARE(sarake(r, 7), (QStringList {"Ryhmä", "Pidempi", "Ryhmä"}));
            seuraava(r);
        });
        const QStringList rivit = k.rivit();
        QCOMPARE(rivit.size(), 3);
        QCOMPARE(rivit[1], QStringLiteral("2|2017-03-01 07:00:00.000|2017-03-01 17:00:00.000|2017-03-01 17:00:00.000|"
                                          "2017-03-01 17:00:00.000|10:00:00.000|Pidempi"));
    }

    // "Muista tiedot seuraavassa kirjauksessa" writes the times and the
    // comment into VXOhjaus.ini when step 3 is entered; the next wizard
    // reads them back. Unticked, nothing is written.
    void oletuksetMuistetaan()
    {
        TyoaikaKehys k;
        // VXOhjaus.ini lies in the company directory k.yritys.
        const QString ini = k.yritys + QStringLiteral("VXOhjaus.ini");
        kayta(k, [](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            QVERIFY(!r.Vaihe2CheckBox1->isChecked());
            // Times 6:30-14:45 with a 10:00-10:15 break, and a comment.
            vaihe2(r, QStringLiteral("1.3.2017"), {}, {"06:30", "14:45", "10:00", "10:15"}, QStringLiteral("Lypsy"));
            klikkaa(r.Vaihe2CheckBox1);
            // Entering step 3 writes the values; the two "Edellinen" clicks then leave without
            // saving.
            seuraava(r);
            QTest::mouseClick(r.Button2, Qt::LeftButton);
            QTest::mouseClick(r.Button2, Qt::LeftButton);
        });
        const TXIniFile asetukset(ini);
        const QString osio = QStringLiteral("Tyoaikaryhmalisays");
        QVERIFY(asetukset.readBool(osio, QStringLiteral("MuistaValinnatRasti"), false));
        // Times are stored as TimeToStr text.
        QCOMPARE(asetukset.readString(osio, QStringLiteral("Oletus_AloitusAika"), {}), TimeToStr(QTime(6, 30)));
        QCOMPARE(asetukset.readString(osio, QStringLiteral("Oletus_TaukoLoppui"), {}), TimeToStr(QTime(10, 15)));
        QCOMPARE(asetukset.readString(osio, QStringLiteral("Oletus_Kommentti"), {}), QStringLiteral("Lypsy"));
        kayta(k, [&k](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            QCOMPARE(r.vaihe2cxTimeEdit1->time(), QTime(6, 30));
            QCOMPARE(r.vaihe2cxTimeEdit2->time(), QTime(14, 45));
            QCOMPARE(r.vaihe2cxTimeEdit3->time(), QTime(10, 0));
            QCOMPARE(r.vaihe2cxTimeEdit4->time(), QTime(10, 15));
            QCOMPARE(r.Vaihe2Edit1->text(), QStringLiteral("Lypsy"));
            QVERIFY(r.Vaihe2CheckBox1->isChecked());
            // Reading the remembered values gives no message.
            QCOMPARE(k.viestit.naytetyt, QStringList());
            // Unticked: the stored values stay as they were.
            klikkaa(r.Vaihe2CheckBox1);
            // A changed start with the box unticked must not reach the file.
            TyoaikaKehys::kirjoitaAika(r.vaihe2cxTimeEdit1, QStringLiteral("09:00"));
            seuraava(r);
            QTest::mouseClick(r.Button2, Qt::LeftButton);
            QTest::mouseClick(r.Button2, Qt::LeftButton);
        });
        QCOMPARE(TXIniFile(ini).readString(osio, QStringLiteral("Oletus_AloitusAika"), {}), TimeToStr(QTime(6, 30)));
        // Neither wizard saved any row.
        QCOMPARE(k.rivit(), QStringList());
    }

    // A stored time that is no time: the error, every time 0:00, no comment.
    void oletuksetRikki()
    {
        TyoaikaKehys k;
        TXIniFile ini(k.yritys + QStringLiteral("VXOhjaus.ini"));
        const QString osio = QStringLiteral("Tyoaikaryhmalisays");
        ini.writeBool(osio, QStringLiteral("MuistaValinnatRasti"), true);
        ini.writeString(osio, QStringLiteral("Oletus_AloitusAika"), QStringLiteral("7:00:00"));
        // The end time "kello" is no time.
        ini.writeString(osio, QStringLiteral("Oletus_LopetusAika"), QStringLiteral("kello"));
        ini.writeString(osio, QStringLiteral("Oletus_Taukoalkoi"), QStringLiteral("11:00:00"));
        ini.writeString(osio, QStringLiteral("Oletus_TaukoLoppui"), QStringLiteral("11:30:00"));
        ini.writeString(osio, QStringLiteral("Oletus_Kommentti"), QStringLiteral("Vanha"));
        kayta(k, [&k](Ryhma &r) {
            QTest::mouseClick(r.ButtonIncludeAll, Qt::LeftButton);
            seuraava(r);
            // Reading fails as a whole: an error message, then all four times at 0:00 whatever was
            // stored, and no comment, while the tick stays.
            QCOMPARE(k.viestit.naytetyt, QStringList {QStringLiteral("Virhe luettaessa ini tiedostoa.")});
            for (TAikaEdit *t : {r.vaihe2cxTimeEdit1, r.vaihe2cxTimeEdit2, r.vaihe2cxTimeEdit3, r.vaihe2cxTimeEdit4})
                QCOMPARE(t->time(), QTime(0, 0));
            QCOMPARE(r.Vaihe2Edit1->text(), QString());
            QVERIFY(r.Vaihe2CheckBox1->isChecked());
        });
    }

    // "Hae viimeksi kirjatut henkilöt": the employees of the rows ending at
    // the table's latest end whose total is under the limit (22 hours
    // without one, also with the hour field left empty).
    void viimeksiKirjatut()
    {
        TyoaikaKehys k;
        // Employees 1 and 3 end at 16:00 on 14.6, the table's latest end, with totals of 8:00 and
        // 6:00; employee 2 ended a day earlier.
        k.lisaa(1, "2017-06-14 08:00:00.000", "2017-06-14 16:00:00.000", {}, {}, "08:00:00.000");
        k.lisaa(3, "2017-06-14 10:00:00.000", "2017-06-14 16:00:00.000", {}, {}, "06:00:00.000");
        k.lisaa(2, "2017-06-13 08:00:00.000", "2017-06-13 16:00:00.000", {}, {}, "08:00:00.000");
        kayta(k, [](Ryhma &r) {
            // CheckBox2 stays disabled until CheckBox1 is ticked.
            QVERIFY(!r.CheckBox2->isEnabled());
            klikkaa(r.CheckBox1);
            // The employees whose rows end at the latest end are chosen.
            QCOMPARE(valitut(r), (QStringList {"1 Aalto Aino", "3 Mäkinen Matti"}));
            QCOMPARE(lahteet(r), QStringList {"2 Berg Bo"});
            QVERIFY(r.CheckBox2->isEnabled() && r.AlignEdit1->isEnabled());
            // With the limit field empty, the 22-hour limit keeps both.
            klikkaa(r.CheckBox2);
            QCOMPARE(valitut(r).size(), 2);
            // With a 7-hour limit, 8:00 is over it and employee 1 goes back to the sources, while
            // 6:00 stays.
            TyoaikaKehys::kirjoita(r.AlignEdit1, QStringLiteral("7"));
            QCOMPARE(valitut(r), QStringList {"3 Mäkinen Matti"});
            QCOMPARE(lahteet(r), (QStringList {"1 Aalto Aino", "2 Berg Bo"}));
            // A decimal comma is read as 7.5 hours, with the same result.
            TyoaikaKehys::kirjoita(r.AlignEdit1, QStringLiteral("7,5"));
            QCOMPARE(valitut(r), QStringList {"3 Mäkinen Matti"});
            r.AlignEdit1->setFocus();
            r.AlignEdit1->selectAll();
            // Emptying the field returns to the 22-hour limit and chooses both again.
            QTest::keyClick(r.AlignEdit1, Qt::Key_Delete);
            QCOMPARE(valitut(r).size(), 2);
            // Unticking clears the choice and returns all three employees to the sources.
            klikkaa(r.CheckBox1);
            QCOMPARE(valitut(r), QStringList());
            QCOMPARE(lahteet(r).size(), 3);
        });
    }
};

VX_TEST_MAIN(TestTyoaikaRyhma)
#include "tst_tyoaikaryhma.moc"
