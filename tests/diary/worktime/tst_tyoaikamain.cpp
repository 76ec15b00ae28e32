/*
 * Tests the working-time list window and its report through the test frame TyoaikaKehys, which
 * fills the company database and opens the windows. rivit seeds eight rows across three employees
 * and two years. The helpers answer the period and employee dialogs by simulated clicks and
 * typing, read the list's dataset back as text, and pick single lines out of the report text. Each
 * dialog handler is registered with kunAuki before the action that opens the dialog is triggered,
 * and handlers are nested when one dialog follows another. Report tests print to a PDF and read it
 * back with pdftotext, and the index tests check SQLite query plans for the list's and the
 * report's statements.
 */
#include "tyoaikakehys.h"

#include "../../printing/raporttiteksti.h"
#include "data/dmodvn.h"
#include "diary/worktime/tyoaikalista.h"
#include "printing/tulosta.h"
#include "framework/controls/pvmedit.h"
#include "framework/tulostapdfiin.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/db/query.h"
#include "platform/report/reportsystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"

namespace {

// Rows of the pay year 2017 and one of 2016: employee 1 with a night shift
// and 40 hours in all, employee 2 with a row without a break and one at the
// first moment of July, employee 3 only in 2016.
void rivit(TyoaikaKehys &k)
{
    // Employee 1's March day: 8:00-16:00 less the 12:00-12:30 break is 7:30, the total the first
    // list row shows. Employee 1's five rows add up to 7:30 + 7:30 + 10:00 + 10:00 + 5:00 = 40:00,
    // the unfiltered report's total; without the March row, the June rows give 32:30.
    k.lisaa(1, "2017-03-01 08:00:00.000", "2017-03-01 16:00:00.000", "2017-03-01 12:00:00.000",
            "2017-03-01 12:30:00.000", "07:30:00.000", "Maaliskuu");
    // The night shift starts on 1.6 and ends on 2.6, with its break after midnight: 8 hours less
    // 30 minutes is 7:30.
    k.lisaa(1, "2017-06-01 22:00:00.000", "2017-06-02 06:00:00.000", "2017-06-02 02:00:00.000",
            "2017-06-02 02:30:00.000", "07:30:00.000", "Yövuoro");
    k.lisaa(1, "2017-06-02 07:00:00.000", "2017-06-02 17:00:00.000", {}, {}, "10:00:00.000");
    k.lisaa(1, "2017-06-03 06:00:00.000", "2017-06-03 16:00:00.000", {}, {}, "10:00:00.000");
    // Starts 30 seconds before midnight of June's last day and ends in July, so a June period
    // includes it only if the period reaches to the very end of 30.6.
    k.lisaa(1, "2017-06-30 23:59:30.000", "2017-07-01 04:59:30.000", {}, {}, "05:00:00.000", "Kesäkuun viimeinen");
    // Break start and break end equal the work's end, so the list shows "Ei taukoa" and the total
    // is the whole 4:00. Employee 2's rows add up to 4:00 + 8:00 = 12:00.
    k.lisaa(2, "2017-06-15 08:00:00.000", "2017-06-15 12:00:00.000", "2017-06-15 12:00:00.000",
            "2017-06-15 12:00:00.000", "04:00:00.000");
    // Starts at 00:00 of 1.7, the first moment after June, so any June period must leave it out.
    k.lisaa(2, "2017-07-01 00:00:00.000", "2017-07-01 08:00:00.000", "2017-07-01 08:00:00.000",
            "2017-07-01 08:00:00.000", "08:00:00.000", "Heinäkuu");
    // Employee 3's only row lies in 2016, outside the pay year 2017 that the unfiltered report
    // covers, yet the list shows it.
    k.lisaa(3, "2016-12-31 08:00:00.000", "2016-12-31 16:00:00.000", {}, {}, "08:00:00.000", "Edellinen vuosi");
}

// The period dialog answered with a month of 2017 or the range of two days.
void kuukausi(TFormNaytaPaivamaaralla &d)
{
    // The month is taken as the dialog presets it; the tests expect this to give June 2017.
    QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
}

void valiPaivat(TFormNaytaPaivamaaralla &d, const QString &alku, const QString &loppu)
{
    // The date-range button is chosen before the two dates are typed into the pickers.
    QTest::mouseClick(d.rbPvm, Qt::LeftButton);
    TyoaikaKehys::kirjoita(d.dtPickerJaksoAlku, alku);
    TyoaikaKehys::kirjoita(d.dtPickerJaksoLoppu, loppu);
    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
}

// The employee picker answered with the employee whose name starts `nimi`.
void tyontekija(TFormTyontekijanValinta &d, const QString &nimi)
{
    // Focus goes to the combo box first so that the typed start of the name reaches it and selects
    // the matching employee.
    d.comboTyontekija->setFocus();
    QTest::keyClicks(d.comboTyontekija, nimi);
    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
}

// The starts the list shows as "employee start", in order.
QStringList listatut(TfmTyoaikamain &m)
{
    QStringList tulos;
    Dataset &q = *m.QueryVnTyoaika;
    // Record numbers run from 1 to recordCount; each row moved to is read by field name.
    for (int r = 1; r <= q.recordCount(); ++r) {
        q.setRecNo(r);
        tulos << q.fieldByName(QStringLiteral("TekijaNro")).asString() + u' '
                     + q.fieldByName(QStringLiteral("aloitusaika")).displayText();
    }
    return tulos;
}

QString planOf(Database &db, const QString &lause, const QVariantList &arvot)
{
    // SQLite reports the plan instead of running the statement; the parameters are still bound,
    // 1-based, so the planner sees the same placeholders.
    Statement s = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
    for (int i = 0; i < arvot.size(); ++i)
        s.bind(i + 1, arvot[i]);
    QStringList rivit;
    // Column 3 of each plan row is its detail text, such as "SEARCH t USING INDEX ..."; the rows
    // are joined with '|' so that one contains() check can match any of them.
    while (s.step())
        rivit << s.text(3);
    return rivit.join(u'|');
}

// The line of `teksti` holding `merkki`.
QString rivi(const QString &teksti, const QString &merkki)
{
    // Returns the first line holding the marker, with pdftotext's column spacing collapsed to
    // single spaces; no match gives an empty string, so a following contains() fails.
    for (const QString &r : teksti.split(u'\n'))
        if (r.contains(merkki))
            return r.simplified();
    return QString();
}

} // namespace

// The working-time list: its rows and break texts, the employee and period
// filters, deleting, and the working-time report printed from it and from
// the main window, read back from PDF.
class TestTyoaikamain : public QObject {
    Q_OBJECT

    QTemporaryDir m_kansio;

    // Answers the print setup of the next report with a PDF file; gives the file.
    QString pdfiin() { return tulostaPdfiin(m_kansio.filePath(QStringLiteral("tyoaika.pdf"))); }

private slots:
    void initTestCase()
    {
        // The temporary directory receives the PDFs; the file checked next must lie beside the
        // test executable, or no report test can run.
        QVERIFY(m_kansio.isValid());
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Vexaro.rav")));
    }

    // By name and start; the break as its times, "Ei taukoa" when it ends as
    // it starts, nothing without break times.
    void listaJaTauko()
    {
        TyoaikaKehys k;
        rivit(k);
        k.kaytaTyoaikoja([](TfmTyoaikamain &m) {
            QCOMPARE(m.windowTitle(), QStringLiteral("Työaikatiedot"));
            // Ordered by employee number first, then by start: employee 3's 2016 row comes last
            // although it starts earliest.
            QCOMPARE(listatut(m), (QStringList {"1 01.03.2017 08:00", "1 01.06.2017 22:00", "1 02.06.2017 07:00",
                                                "1 03.06.2017 06:00", "1 30.06.2017 23:59", "2 15.06.2017 08:00",
                                                "2 01.07.2017 00:00", "3 31.12.2016 08:00"}));
            // Row by row: the two rows with distinct break times show those times, employee 2's
            // rows whose break starts as it ends show "Ei taukoa", and rows without break times
            // show nothing.
            QCOMPARE(TyoaikaKehys::listassa(m, QStringLiteral("taukoinfoReport")),
                     (QStringList {"12:00-12:30", "02:00-02:30", "", "", "", "Ei taukoa", "Ei taukoa", ""}));
            // Rows 5 to 7 are employee 1's 30.6 row, then employee 2's two rows.
            QCOMPARE(TyoaikaKehys::listassa(m, QStringLiteral("TekijaNimi")).mid(4, 3),
                     (QStringList {"Aalto Aino", "Berg Bo", "Berg Bo"}));
            QCOMPARE(TyoaikaKehys::listassa(m, QStringLiteral("kokonaistyoaika")).first(), QStringLiteral("7:30"));
        });
    }

    void suodattimet()
    {
        TyoaikaKehys k;
        rivit(k);
        k.kaytaTyoaikoja([](TfmTyoaikamain &m) {
            // The picker comes preset to the current row's employee; another is chosen.
            int esivalittu = 0;
            // Registered before the action opens the dialog, the handler records the preset
            // employee before choosing another; the list's current row is the first, which is
            // employee 1's.
            kunAuki<TFormTyontekijanValinta>([&esivalittu](TFormTyontekijanValinta &d) {
                esivalittu = d.TekijaNro;
                tyontekija(d, QStringLiteral("Berg"));
            });
            m.Act_NaytaTyontekija->trigger();
            QCOMPARE(esivalittu, 1);
            QCOMPARE(m.Act_NaytaTyontekija->text(), QStringLiteral("Työntekijä: Berg Bo"));
            QCOMPARE(listatut(m), (QStringList {"2 15.06.2017 08:00", "2 01.07.2017 00:00"}));

            // A month ends at 23:59:59.999 of its last day: its whole last day is in.
            kunAuki<TFormNaytaPaivamaaralla>(&kuukausi);
            m.Act_NaytaPVM->trigger();
            QCOMPARE(m.Act_NaytaPVM->text(), QStringLiteral("Ajalta 1.6.2017 - 30.6.2017"));
            QCOMPARE(listatut(m), QStringList {"2 15.06.2017 08:00"});

            // "Kaikki" takes both off.
            m.N1->trigger();
            QCOMPARE(listatut(m).size(), 8);
            QVERIFY(!m.Act_NaytaTyontekija->isChecked() && !m.Act_NaytaPVM->isChecked());
            QCOMPARE(m.Act_NaytaTyontekija->text(), QStringLiteral("Työntekijä..."));
            QCOMPARE(m.Act_NaytaPVM->text(), QStringLiteral("Päivämäärän perusteella..."));

            // A bare date range covers its last day up to the next midnight.
            kunAuki<TFormNaytaPaivamaaralla>([](TFormNaytaPaivamaaralla &d) {
                // The range 1.6-30.6 takes employee 1's four June rows, including the 23:59:30
                // start on 30.6, and employee 2's 15.6 row, but not the row at 00:00 of 1.7.
                valiPaivat(d, QStringLiteral("1.6.2017"), QStringLiteral("30.6.2017"));
            });
            m.Act_NaytaPVM->trigger();
            QCOMPARE(listatut(m), (QStringList {"1 01.06.2017 22:00", "1 02.06.2017 07:00", "1 03.06.2017 06:00",
                                                "1 30.06.2017 23:59", "2 15.06.2017 08:00"}));
            // Choosing again takes the filter off; a cancelled dialog leaves it off.
            m.Act_NaytaPVM->trigger();
            QCOMPARE(listatut(m).size(), 8);
            // The filter is off when the action is triggered here, so the dialog opens and its
            // Cancel is clicked.
            kunAuki<TFormNaytaPaivamaaralla>([](TFormNaytaPaivamaaralla &d) { QTest::mouseClick(d.ButtonCancel, Qt::LeftButton); });
            m.Act_NaytaPVM->trigger();
            QVERIFY(!m.Act_NaytaPVM->isChecked());
            QCOMPARE(m.Act_NaytaPVM->text(), QStringLiteral("Päivämäärän perusteella..."));
            QCOMPARE(listatut(m).size(), 8);
        });
    }

    // "Tulosta näkymä" without filters: every employee's rows of the pay
    // year, each employee totalled, a night shift across midnight and a
    // total beyond 24 hours as hours and minutes.
    void tulostaNakyma()
    {
        // pdftotext turns the printed PDF back into text; without it the report tests are skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        TyoaikaKehys k;
        rivit(k);
        QString pdf;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            // pdfiin is called inside the window's callback before the print action because it
            // answers the print setup of the next report.
            pdf = pdfiin();
            m.ulostankym1->trigger();
        });
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(teksti.contains(QStringLiteral("Työaikaraportti")), qPrintable(teksti));
        // With no period chosen, the report covers the whole pay year.
        QVERIFY(teksti.contains(QStringLiteral("1.1.2017 - 31.12.2017")));
        QVERIFY(rivi(teksti, QStringLiteral("Aalto Aino yhteensä")).contains(QStringLiteral("(5 kpl) 40:00")));
        QVERIFY(rivi(teksti, QStringLiteral("Berg Bo yhteensä")).contains(QStringLiteral("(2 kpl) 12:00")));
        QCOMPARE(rivi(teksti, QStringLiteral("Yövuoro")),
                 QStringLiteral("01.06.2017 22:00 02.06.2017 06:00 02:00-02:30 7:30 Yövuoro"));
        QVERIFY(rivi(teksti, QStringLiteral("15.06.2017 08:00")).contains(QStringLiteral("Ei taukoa 4:00")));
        // Employee 3 has no row in 2017, so the report has no section for that employee and does
        // not show the 2016 row's comment.
        QVERIFY(!teksti.contains(QStringLiteral("Mäkinen")));
        QVERIFY(!teksti.contains(QStringLiteral("Edellinen vuosi")));
        // After printing, the report's queries are left closed.
        QVERIFY(!DModVN->kysely(QStringLiteral("QVN_Tyoaika"))->isActive());
        QVERIFY(!DModVN->kysely(QStringLiteral("QVN_TyontekijaDetails"))->isActive());
    }

    // With both filters on the report has the filter's employee and period,
    // the whole last day included.
    void tulostaSuodatettu()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        TyoaikaKehys k;
        rivit(k);
        QString pdf;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            // OK without typing takes the picker's preset employee, which is employee 1 from the
            // current row.
            kunAuki<TFormTyontekijanValinta>([](TFormTyontekijanValinta &d) { QTest::mouseClick(d.ButtonOK, Qt::LeftButton); });
            m.Act_NaytaTyontekija->trigger();
            kunAuki<TFormNaytaPaivamaaralla>(&kuukausi);
            m.Act_NaytaPVM->trigger();
            pdf = pdfiin();
            m.ulostankym1->trigger();
        });
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(teksti.contains(QStringLiteral("1.6.2017 - 30.6.2017")), qPrintable(teksti));
        // Employee 1's June rows give 7:30 + 10:00 + 10:00 + 5:00 = 32:30 from four rows,
        // including the row starting at 23:59:30 on 30.6.
        QVERIFY(rivi(teksti, QStringLiteral("Aalto Aino yhteensä")).contains(QStringLiteral("(4 kpl) 32:30")));
        QVERIFY(teksti.contains(QStringLiteral("Kesäkuun viimeinen")));
        QVERIFY(!teksti.contains(QStringLiteral("Berg")));
        QVERIFY(!teksti.contains(QStringLiteral("Maaliskuu")));
    }

    // "Työaika raportti ajalta": one employee chosen in the picker (no
    // choice of all), then the period.
    void raporttiAjalta()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        TyoaikaKehys k;
        rivit(k);
        QString pdf, valinnanOtsikko, jaksonOtsikko;
        bool kaikkiTarjolla = true;
        k.kaytaTyoaikoja([&](TfmTyoaikamain &m) {
            // The period dialog follows the picker, so its handler is registered inside the
            // picker's handler, before the picker's OK is clicked.
            kunAuki<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
                valinnanOtsikko = d.windowTitle();
                // This is true only if the all-employees box is both visible and ticked; the test
                // expects it not to be.
                kaikkiTarjolla = d.CheckBox_All->isVisible() && d.CheckBox_All->isChecked();
                tyontekija(d, QStringLiteral("Berg"));
                kunAuki<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &p) {
                    jaksonOtsikko = p.windowTitle();
                    pdf = pdfiin();
                    // July holds only employee 2's 1.7 00:00 row: one row of 8:00.
                    valiPaivat(p, QStringLiteral("1.7.2017"), QStringLiteral("31.7.2017"));
                });
            });
            m.yaikaraporttiajalta1->trigger();
        });
        QCOMPARE(valinnanOtsikko, QStringLiteral("Työntekijä raportti"));
        QCOMPARE(jaksonOtsikko, QStringLiteral("Työntekijä raportti"));
        QVERIFY(!kaikkiTarjolla);
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(rivi(teksti, QStringLiteral("Berg Bo yhteensä")).contains(QStringLiteral("(1 kpl) 8:00")), qPrintable(teksti));
        QVERIFY(!teksti.contains(QStringLiteral("Aalto")));
    }

    // The main window's "Tulosta työaikaraportti" with every employee; a
    // period without rows prints nothing and says so.
    void paaikkunastaKaikille()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        TyoaikaKehys k;
        rivit(k);
        TFormPaa &paa = k.ohjelma();
        QString pdf, otsikko;
        bool aluksiKaikki = true;
        // Here the picker comes from the main window, with no list window open.
        kunAuki<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
            otsikko = d.windowTitle();
            aluksiKaikki = d.CheckBox_All->isChecked();
            // Clicked 4 pixels in from the box's left edge at mid-height; the box starts unticked,
            // so this click ticks it.
            QTest::mouseClick(d.CheckBox_All, Qt::LeftButton, {}, QPoint(4, d.CheckBox_All->height() / 2));
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            kunAuki<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &p) {
                pdf = pdfiin();
                // The range 30.6-1.7 catches employee 1's row at 23:59:30 on 30.6 (5:00) and
                // employee 2's row at 00:00 on 1.7 (8:00), one row each.
                valiPaivat(p, QStringLiteral("30.6.2017"), QStringLiteral("1.7.2017"));
            });
        });
        paa.Act_TyoaikaRaportti->trigger();
        QCOMPARE(otsikko, QStringLiteral("Työaikaraportti"));
        QVERIFY(!aluksiKaikki);
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(rivi(teksti, QStringLiteral("Aalto Aino yhteensä")).contains(QStringLiteral("(1 kpl) 5:00")), qPrintable(teksti));
        QVERIFY(rivi(teksti, QStringLiteral("Berg Bo yhteensä")).contains(QStringLiteral("(1 kpl) 8:00")));

        QString viesti;
        kunAuki<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
            QTest::mouseClick(d.CheckBox_All, Qt::LeftButton, {}, QPoint(4, d.CheckBox_All->height() / 2));
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            kunAuki<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &p) {
                // The message box is expected from the period dialog's OK, so its handler is
                // registered before valiPaivat clicks OK.
                kunAuki<QMessageBox>([&viesti](QMessageBox &laatikko) {
                    viesti = laatikko.text();
                    laatikko.accept();
                });
                // No row falls in August, so nothing is printed and only the message appears.
                valiPaivat(p, QStringLiteral("1.8.2017"), QStringLiteral("31.8.2017"));
            });
        });
        paa.Act_TyoaikaRaportti->trigger();
        QCOMPARE(viesti, QStringLiteral("Ei tulostettavaa!"));
        QVERIFY(!DModVN->kysely(QStringLiteral("QVN_Tyoaika"))->isActive());
    }

    // The report's first and last moments: 00:00:00 of the first day is in,
    // and so is 23:59:30 of the last day.
    void raportinRajat()
    {
        TyoaikaKehys k;
        // Rows at the report's limits: one at 00:00 of 1.7, one starting 30 seconds before the end
        // of 31.7, and one at 00:00 of 1.8, just past the period.
        k.lisaa(2, "2017-07-01 00:00:00.000", "2017-07-01 08:00:00.000", {}, {}, "08:00:00.000", "Ensimmäinen");
        k.lisaa(2, "2017-07-31 23:59:30.000", "2017-08-01 04:00:00.000", {}, {}, "04:00:00.000", "Viimeinen");
        k.lisaa(2, "2017-08-01 00:00:00.000", "2017-08-01 04:00:00.000", {}, {}, "04:00:00.000", "Seuraava");
        k.ohjelma();
        // The report is built directly, without a window, and its pages are read from RvSystem's
        // document instead of from a PDF.
        TFormTulosta hub;
        hub.RvSystem->setPagesOnly();
        // The end is given as 00:00 of 31.7, yet the 23:59:30 start on that day must be in, so the
        // end date counts as its whole day.
        hub.TulostaTyoaikaRaportti({2}, QDateTime(QDate(2017, 7, 1), QTime(0, 0)),
                                   QDateTime(QDate(2017, 7, 31), QTime(0, 0)));
        const QString sivut = sivujenTeksti(hub.RvSystem->document());
        QVERIFY2(sivut.contains(QStringLiteral("Ensimmäinen")), qPrintable(sivut + k.viestit.naytetyt.join(u'\n')));
        QVERIFY(sivut.contains(QStringLiteral("Viimeinen")));
        QVERIFY(!sivut.contains(QStringLiteral("Seuraava")));
        // The two rows inside the period give 8:00 + 4:00 = 12:00.
        QVERIFY(sivut.contains(QStringLiteral("12:00")));
    }

    // Every condition of the list and the report on the growing table has an index.
    void indeksit_data()
    {
        QTest::addColumn<QString>("lause");
        QTest::addColumn<QVariantList>("arvot");
        QTest::addColumn<QString>("indeksi");
        const QDateTime alku(QDate(2017, 6, 1), QTime(0, 0)), loppu(QDate(2017, 7, 1), QTime(0, 0));
        TyoaikaRajaus tekija;
        tekija.TekijaNro = 2;
        QVariantList arvot;
        // rivitLause returns the list's statement for the filter and appends its bound values to
        // arvot, which is cleared before the next use.
        QString lause = TTyoaikaLista::rivitLause(tekija, arvot);
        // When filtering by employee only, any index search on t is enough.
        QTest::newRow("list by employee") << lause << arvot << "SEARCH t USING";
        TyoaikaRajaus jakso;
        jakso.Alku = alku.date();
        jakso.Loppu = QDate(2017, 6, 30);
        arvot.clear();
        lause = TTyoaikaLista::rivitLause(jakso, arvot);
        QTest::newRow("list by period") << lause << arvot << "SEARCH t USING INDEX VN_Tyoaika.IAloitusaika";
        // The report's own statements are written out here, and they must use the start index too.
        QTest::newRow("report rows") << "SELECT t.*, h.Sukunimi, h.Etunimet FROM VN_Tyoaika t JOIN VN_HENKILOT h ON "
                                        "h.TekijaNro = t.TekijaNro WHERE t.Aloitusaika >= ? AND t.Aloitusaika < ? "
                                        "ORDER BY t.TekijaNro, t.Aloitusaika"
                                     << QVariantList {alku, loppu} << "USING INDEX VN_Tyoaika.IAloitusaika";
        QTest::newRow("report's employees")
            << "SELECT DISTINCT TekijaNro FROM VN_Tyoaika WHERE Aloitusaika >= ? AND Aloitusaika < ?"
            << QVariantList {alku, loppu} << "USING INDEX VN_Tyoaika.IAloitusaika";
        // MAX over the end column must come from the ILopetusAika index.
        QTest::newRow("last recorded") << "SELECT MAX(LopetusAika) FROM VN_Tyoaika" << QVariantList {} << "VN_Tyoaika.ILopetusAika";
    }

    void indeksit()
    {
        QFETCH(QString, lause);
        QFETCH(QVariantList, arvot);
        QFETCH(QString, indeksi);
        TyoaikaKehys k;
        Database db;
        // A fresh frame's company database holds the table with its indexes, and the plan is only
        // read from it.
        db.open(k.yritys);
        const QString plan = planOf(db, lause, arvot);
        QVERIFY2(plan.contains(indeksi), qPrintable(plan));
    }
};

VX_TEST_MAIN(TestTyoaikamain)
#include "tst_tyoaikamain.moc"
