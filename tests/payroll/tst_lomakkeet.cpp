/*
 * Tests the period dialog, the edit base form's case conversions, field write-back and Enter
 * handling, and SearchField on an in-memory dataset. initTestCase fixes the clock at 5 July 2016
 * 10:30 and the current pay year at 2016, and cleanupTestCase undoes both, so each default the
 * dialog shows follows from that date. Each period test creates its own dialog, sets its boxes
 * directly or by keys, presses OK and reads AlkuPvm and LoppuPvm. The search tests fill five names
 * and start from a given record number.
 */
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "framework/dialogfixture.h"
#include "data/dmodvn.h"
#include "payroll/yhteiset/formedit.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/searchfield.h"
#include "platform/clock/clock.h"
#include "platform/db/datalink.h"
#include "platform/db/memdataset.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include "testimain.h"

// The period dialog, the case conversions and Enter of the edit base form,
// and the search of a field's text.
class TestLomakkeet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.install());
        // The fixed time and pay year are what periodStartsWithThePayYear expects: year 2016,
        // month 7 and the day 5 July 2016.
        Clock::setFixed(QDateTime(QDate(2016, 7, 5), QTime(10, 30)));
        NykyinenPalkkavuosi = 2016;
    }

    void cleanupTestCase()
    {
        // Both globals go back to their unset state, so later code does not run on the fixed time.
        Clock::reset();
        NykyinenPalkkavuosi = 0;
    }

    void period_data()
    {
        QTest::addColumn<QString>("valinta");
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<int>("kuukausi");
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<QDateTime>("odotettuAlku");
        QTest::addColumn<QDateTime>("odotettuLoppu");
        // The end of a month or year is its last millisecond, so the period covers the whole of
        // its last day.
        const QTime loppu(23, 59, 59, 999);
        // 2016 is a leap year, so February ends on the 29th; the 2015 row checks the 28th.
        QTest::newRow("February of a leap year") << "kuukausi" << 2016 << 2 << QDate() << QDate()
                                                 << QDateTime(QDate(2016, 2, 1), QTime(0, 0))
                                                 << QDateTime(QDate(2016, 2, 29), loppu);
        QTest::newRow("February of 2015") << "kuukausi" << 2015 << 2 << QDate() << QDate()
                                          << QDateTime(QDate(2015, 2, 1), QTime(0, 0))
                                          << QDateTime(QDate(2015, 2, 28), loppu);
        QTest::newRow("December") << "kuukausi" << 2016 << 12 << QDate() << QDate()
                                  << QDateTime(QDate(2016, 12, 1), QTime(0, 0)) << QDateTime(QDate(2016, 12, 31), loppu);
        // The month column is 0 here because the year choice does not use it.
        QTest::newRow("a year") << "vuosi" << 2014 << 0 << QDate() << QDate()
                                << QDateTime(QDate(2014, 1, 1), QTime(0, 0)) << QDateTime(QDate(2014, 12, 31), loppu);
        // A range of one day is taken as given; one whose start is after its
        // end is refused (every start-and-end dialog's table test).
        QTest::newRow("one-day range as given") << "vali" << 0 << 0 << QDate(2016, 5, 1) << QDate(2016, 5, 1)
                                                << QDateTime(QDate(2016, 5, 1), QTime(0, 0))
                                                << QDateTime(QDate(2016, 5, 1), QTime(0, 0));
        // A single day gives midnight of that day at both ends, unlike a month or a year, whose
        // end is the last millisecond.
        QTest::newRow("a day") << "paiva" << 0 << 0 << QDate(2016, 3, 9) << QDate()
                               << QDateTime(QDate(2016, 3, 9), QTime(0, 0)) << QDateTime(QDate(2016, 3, 9), QTime(0, 0));
    }

    void period()
    {
        QFETCH(QString, valinta);
        QFETCH(int, vuosi);
        QFETCH(int, kuukausi);
        QFETCH(QDate, alku);
        QFETCH(QDate, loppu);
        const std::unique_ptr<TFormNaytaPaivamaaralla> d(TCustomKQForm::createForm<TFormNaytaPaivamaaralla>());
        d->open();
        // A year of 0 in the data leaves the spin box at its default.
        if (vuosi)
            d->udVuosi->setValue(vuosi);
        if (valinta == QStringLiteral("kuukausi")) {
            d->cbKuukausi->setValue(QString::number(kuukausi));
            // activated is emitted by hand, as a user's choice would raise it; the check after it
            // shows that the dialog selects the month option in response.
            emit d->cbKuukausi->activated(d->cbKuukausi->currentIndex());
            QVERIFY(d->rbKuukausi->isChecked());
        } else if (valinta == QStringLiteral("vali")) {
            d->rbPvm->setChecked(true);
            d->dtPickerJaksoAlku->setDate(alku);
            d->dtPickerJaksoLoppu->setDate(loppu);
        } else if (valinta == QStringLiteral("paiva")) {
            d->rbpvm1->setChecked(true);
            d->dtPickerJaksoPvm->setDate(alku);
        }
        QTest::mouseClick(d->ButtonOK, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // QTEST compares the value with the named column of the current data row.
        QTEST(d->AlkuPvm, "odotettuAlku");
        QTEST(d->LoppuPvm, "odotettuLoppu");
    }

    // A year or a date typed that the dialog refuses: OK answers false,
    // says why, naming the box by the choice beside it, keeps the dialog
    // open with the text, and the period read before stays; the corrected
    // text is taken.
    void periodRefusedIsNotTaken_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("korjattu");
        QTest::addColumn<QString>("nimi");
        // Both years are refused as typed. Each date names a day that does not exist, such as 31
        // February, or 29 February in 2017, which is not a leap year.
        QTest::newRow("year below") << "vuosi" << "1999" << "2016" << "Vuosi";
        QTest::newRow("year above") << "vuosi" << "3001" << "2016" << "Vuosi";
        QTest::newRow("range start no date") << "alku" << "31.2.2016" << "1.2.2016" << "Päivämääräväli";
        QTest::newRow("range end no date") << "loppu" << "32.12.2016" << "31.12.2016" << "Päivämääräväli";
        QTest::newRow("day no date") << "paiva" << "29.2.2017" << "28.2.2017" << "Päivä";
    }

    void periodRefusedIsNotTaken()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, korjattu);
        QFETCH(QString, nimi);
        const std::unique_ptr<TFormNaytaPaivamaaralla> d(TCustomKQForm::createForm<TFormNaytaPaivamaaralla>());
        d->open();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QWidget *laatikko = kentta == QStringLiteral("vuosi") ? static_cast<QWidget *>(d->udVuosi)
            : kentta == QStringLiteral("alku")                ? d->dtPickerJaksoAlku
            : kentta == QStringLiteral("loppu")               ? d->dtPickerJaksoLoppu
                                                              : d->dtPickerJaksoPvm;
        // A date box is used with its option chosen, so the matching radio button is clicked
        // first, 6 pixels from its left edge at half its height. The year box needs no click,
        // because the year option is checked by default, as periodStartsWithThePayYear shows.
        if (kentta == QStringLiteral("alku") || kentta == QStringLiteral("loppu"))
            QTest::mouseClick(d->rbPvm, Qt::LeftButton, {}, QPoint(6, d->rbPvm->height() / 2));
        else if (kentta == QStringLiteral("paiva"))
            QTest::mouseClick(d->rbpvm1, Qt::LeftButton, {}, QPoint(6, d->rbpvm1->height() / 2));
        const auto kirjoita = [laatikko](const QString &teksti) {
            laatikko->setFocus(Qt::MouseFocusReason);
            // Ctrl+A selects the box's whole text, so the typed text replaces it instead of being
            // added to it.
            QTest::keyClick(laatikko, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(laatikko, teksti);
        };
        kirjoita(kirjoitettu);
        {
            // The watcher lives only in this block, so only the messages raised by the refused OK
            // are counted.
            Viestivahti vahti;
            // btnOKClick is called directly and returns false when it refuses the input.
            QVERIFY(!d->btnOKClick());
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            QVERIFY2(vahti.nahdyt.first().contains(kirjoitettu), qPrintable(vahti.nahdyt.first()));
            // The message starts with the label of the option beside the box and a colon, such as
            // "Vuosi: " for the year box.
            QVERIFY2(vahti.nahdyt.first().startsWith(nimi + QStringLiteral(": ")), qPrintable(vahti.nahdyt.first()));
        }
        QVERIFY(d->isVisible());
        QVERIFY(d->result() != QDialog::Accepted);
        // No period was read before the refusal, so both dates stay invalid.
        QVERIFY(!d->AlkuPvm.isValid() && !d->LoppuPvm.isValid());
        kirjoita(korjattu);
        QVERIFY(d->btnOKClick());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(d->AlkuPvm.isValid());
    }

    void periodStartsWithThePayYear()
    {
        const std::unique_ptr<TFormNaytaPaivamaaralla> d(TCustomKQForm::createForm<TFormNaytaPaivamaaralla>());
        d->open();
        // With no choice made, the year option is checked, the month box shows the fixed clock's
        // month 7 and the day picker its date, so OK gives the whole of 2016.
        QVERIFY(d->rbVuosi->isChecked());
        QCOMPARE(d->cbKuukausi->value(), QStringLiteral("7"));
        QCOMPARE(d->dtPickerJaksoPvm->date(), QDate(2016, 7, 5));
        QVERIFY(!d->CB_NaytaKeskiHinta->isVisible());
        d->btnOKClick();
        QCOMPARE(d->AlkuPvm, QDateTime(QDate(2016, 1, 1), QTime(0, 0)));
        QCOMPARE(d->LoppuPvm, QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59, 999)));
    }

    void periodShowsAveragePriceWhenAsked()
    {
        const std::unique_ptr<TFormNaytaPaivamaaralla> d(TCustomKQForm::createForm<TFormNaytaPaivamaaralla>());
        // With NaytaKeskihinta set before the dialog opens, the average-price box is visible;
        // Escape then closes the dialog as Rejected.
        d->NaytaKeskihinta = true;
        d->open();
        QVERIFY(d->CB_NaytaKeskiHinta->isVisible());
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    void caseConversions_data()
    {
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<QString>("isot");
        QTest::addColumn<QString>("pienet");
        QTest::addColumn<QString>("alkukirjaimet");
        // Only ASCII letters change case in the upper- and lower-case conversions, so ä and Ä stay
        // as typed. The initial-capitals conversion raises the first letter of each word after a
        // blank or a hyphen, ä included, and lowers only ASCII letters elsewhere. A word that
        // starts with a digit, as in 3b, is left as it is.
        QTest::newRow("words and a hyphen") << "vanha talo-osuus" << "VANHA TALO-OSUUS" << "vanha talo-osuus"
                                            << "Vanha Talo-Osuus";
        QTest::newRow("Finnish letters keep their case") << "äänekoski" << "ääNEKOSKI" << "äänekoski" << "Äänekoski";
        QTest::newRow("typed in capitals") << "ÄHTÄRI" << "ÄHTÄRI" << "ÄhtÄri" << "ÄhtÄri";
        QTest::newRow("digits and blanks") << " 3b mäki" << " 3B MäKI" << " 3b mäki" << " 3b Mäki";
    }

    void caseConversions()
    {
        QFETCH(QString, teksti);
        QTEST(TFormEdit::IsotKirjaimet(teksti), "isot");
        QTEST(TFormEdit::PienetKirjaimet(teksti), "pienet");
        QTEST(TFormEdit::IsotAlkukirjaimet(teksti), "alkukirjaimet");
    }

    void leavingAnEditWritesTheField()
    {
        // A one-field dataset holding one record. Leaving the edit must put the dataset into Edit
        // state and store the converted text.
        MemDataset ds;
        ds.addField(QStringLiteral("Kunta"), FieldType::Alpha, 30);
        ds.open();
        ds.appendRecord({{QStringLiteral("Kunta"), QStringLiteral("x")}});
        TFormEdit form;
        auto *edit = new QLineEdit(&form);
        // The link is owned by the edit and binds it to Kunta in ds; what the exit handlers write
        // is checked through ds.
        auto *link = new DataLink(edit);
        link->setDataset(&ds);
        link->setFieldName(QStringLiteral("Kunta"));
        edit->setText(QStringLiteral("äänekoski"));
        form.IsotAlkuKirjaimetExit(edit);
        QCOMPARE(edit->text(), QStringLiteral("Äänekoski"));
        QCOMPARE(ds.state(), Dataset::State::Edit);
        QCOMPARE(ds.fieldByName(QStringLiteral("Kunta")).asString(), QStringLiteral("Äänekoski"));
        // A second exit while the dataset is already in Edit state stores the upper-case form over
        // the earlier one.
        edit->setText(QStringLiteral("äänekoski"));
        form.IsotKirjaimetExit(edit);
        QCOMPARE(ds.fieldByName(QStringLiteral("Kunta")).asString(), QStringLiteral("ääNEKOSKI"));
    }

    void enterMovesToTheNextField()
    {
        TFormEdit form;
        auto *eka = new QLineEdit(&form);
        auto *toka = new QLineEdit(&form);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        eka->setFocus();
        // Return on eka is handled by EnterToTab, which answers true and moves focus to the next
        // box; a letter key answers false.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QVERIFY(form.EnterToTab(&enter));
        QCOMPARE(form.focusWidget(), toka);
        QKeyEvent kirjain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QVERIFY(!form.EnterToTab(&kirjain));
    }

    void searchField_data()
    {
        QTest::addColumn<int>("alku");
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<bool>("alas");
        QTest::addColumn<bool>("kokonaan");
        QTest::addColumn<bool>("loytyi");
        QTest::addColumn<int>("rivi");
        // Records are numbered from 1 in append order: 1 Alatalo, 2 Heikkilä, 3 Mäkinen, 4
        // Peltola, 5 "Mäki, Pelto". Without whole text, "mäki, pelto" matches a record containing
        // either word in any case. Searching down from 1 stops at 3, and searching up from 5 stops
        // at 4. The search starts past the current record, so down from 5 finds nothing, and a
        // failed search leaves the record where it was. Whole text must equal the full field,
        // which only record 5 does.
        QTest::newRow("any word, down") << 1 << "mäki, pelto" << true << false << true << 3;
        QTest::newRow("any word, up") << 5 << "mäki, pelto" << false << false << true << 4;
        QTest::newRow("whole text") << 1 << "mäki, pelto" << true << true << true << 5;
        QTest::newRow("whole text, none") << 1 << "mäki" << true << true << false << 1;
        QTest::newRow("down from the last") << 5 << "mäki" << true << false << false << 5;
        QTest::newRow("up from the first") << 1 << "pelto" << false << false << false << 1;
    }

    void searchField()
    {
        QFETCH(int, alku);
        QFETCH(QString, teksti);
        QFETCH(bool, alas);
        QFETCH(bool, kokonaan);
        MemDataset ds;
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 30);
        ds.open();
        for (const char *nimi : {"Alatalo", "Heikkilä", "Mäkinen", "Peltola", "Mäki, Pelto"})
            ds.appendRecord({{QStringLiteral("Nimi"), QString::fromUtf8(nimi)}});
        ds.setRecNo(alku);
        TFindOptions asetukset;
        asetukset.frDown = alas;
        asetukset.frWholeWord = kokonaan;
        QTEST(SearchField(ds, QStringLiteral("Nimi"), teksti, asetukset), "loytyi");
        QTEST(ds.recNo(), "rivi");
    }

private:
    TestSettings m_settings;
};

VX_TEST_MAIN(TestLomakkeet)
#include "tst_lomakkeet.moc"
