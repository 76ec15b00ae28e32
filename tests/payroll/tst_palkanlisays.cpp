/*
 * Tests the add-pay dialog TF_LisaaPalkka, and also TF_KysyPM and TF_HloPiiri, against a
 * PalkkaYritys company built afresh for each test. init inserts the employees and one earlier pay,
 * opens the datasets, appends a new record to VN_PALKAT and opens the dialog on it. The tests
 * drive the dialog in one of two ways: by calling its handlers directly (valitse, Btn_jatkaClick,
 * Button1Click), or with real mouse and key events in an active window. They then check the
 * pending pay record's fields, the dialog's result and visibility, and the messages caught by
 * m_viestit or a Viestivahti. The model-name and person-group tests first destroy the dialog and
 * cancel the appended pay, then work on the same company with their own forms.
 */
#include "data/dmodvn.h"
#include "data/palkkayritys.h"
#include "framework/dialogfixture.h"
#include "payroll/yhteiset/hlopiiri.h"
#include "payroll/yhteiset/kysypm.h"
#include "payroll/yhteiset/palkanlisays.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"

#include "framework/controls/dbpvmedit.h"
#include "framework/controls/radiogrp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include "testimain.h"

// The add-pay dialog, the pay-model name dialog and the person-group dialog
// over a company on 15.6.2017: Aalto last paid up to 31.5. with a tax card
// of 15.6.2016, Berg employed from 1.3. with a tax card of 16.7.2016, Corander
// employed up to 30.4. without a tax card.
class TestPalkanLisays : public QObject {
    Q_OBJECT

    std::unique_ptr<PalkkaYritys> m_y;
    // The dialog under test, recreated in each init. cleanup resets it before the company, because
    // the dialog writes into the company's datasets.
    std::unique_ptr<TF_LisaaPalkka> m_d;
    // init points the dialog's Viestit here, so the error texts from Jatka's checks collect in
    // virheet in the order they were raised. The tests compare that list whole.
    TallentavatViestit m_viestit;

    // The pay table the dialog edits. Because init appends to it, its current record during a test
    // is the new, unsaved pay.
    Dataset &palkka() const { return *m_y->dm->Tb_VN_PALKAT; }

    // Selects the employee whose TekijaNro is the combo item's data, then runs
    // RxDBLookupCombo1Change by hand. That handler fills the pay's dates, PKSuorituslaji and
    // HenkiloPiiri from the employee. A number not in the list gives findData -1, which leaves the
    // combo with no selection.
    void valitse(int tekijaNro)
    {
        m_d->RxDBLookupCombo1->setCurrentIndex(m_d->RxDBLookupCombo1->findData(tekijaNro));
        m_d->RxDBLookupCombo1Change();
    }

    // The employee search, when opened, picks `tekijaNro` and is accepted.
    void haussaValitaan(int tekijaNro)
    {
        // NaytaModaalisti takes over the showing of child dialogs. This script opens the search
        // without blocking, locates the employee's row in tblHenkilot, accepts, and returns
        // Accepted as if the user had chosen. If any other dialog type is shown, the reference
        // dynamic_cast throws std::bad_cast.
        m_d->NaytaModaalisti = [tekijaNro](QDialog &d) {
            auto &haku = dynamic_cast<TfrmTyontekijahaku &>(d);
            haku.open();
            haku.tblHenkilot->locate(QStringLiteral("TekijaNro"), tekijaNro);
            haku.accept();
            return int(QDialog::Accepted);
        };
    }

private slots:
    // The settings are installed once for the whole test case. If the install fails, no test slot
    // runs.
    void initTestCase() { QVERIFY(m_settings.install()); }

    void init()
    {
        m_y = std::make_unique<PalkkaYritys>();
        // The column order is shared by the three inserts below. All three rows are in pay year
        // 2017. The last value, voimassa, is the tax card's date.
        const QString lisays = QStringLiteral(
            "INSERT INTO VN_HENKILOT (TekijaNro, PalkkaVuosi, Sukunimi, Etunimet, Suorituslaji, HenkiloPiiri, "
            "ViimAnsioPvm, Tullut_pvm, Lopetus_pvm, voimassa) VALUES (?, 2017, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Aalto: suorituslaji 1100, group "1", last paid up to 31.5.2017, employed since 2016 with
        // no end date, tax card of 15.6.2016.
        m_y->sql(lisays, {1, QStringLiteral("Aalto"), QStringLiteral("Aino"), 1100, QStringLiteral("1"), QDate(2017, 5, 31),
                          QDate(2016, 1, 1), QVariant(), QDate(2016, 6, 15)});
        // Berg: no ViimAnsioPvm (never paid), employed from 1.3.2017, suorituslaji 1200 and group
        // "2".
        m_y->sql(lisays, {2, QStringLiteral("Berg"), QStringLiteral("Bo"), 1200, QStringLiteral("2"), QVariant(),
                          QDate(2017, 3, 1), QVariant(), QDate(2016, 7, 16)});
        // Corander: employment ended 30.4.2017 and voimassa is null, which gives the "no tax card"
        // case.
        m_y->sql(lisays, {3, QStringLiteral("Corander"), QStringLiteral("Carl"), 1100, QStringLiteral("1"), QVariant(),
                          QDate(2016, 1, 1), QDate(2017, 4, 30), QVariant()});
        // Aalto's May pay, number 10. It ends on 31.5, so a new period starting on 31.5 overlaps
        // it ("touching the last pay").
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, AlkaaPvm, LoppuuPvm, "
                                "KuittausPvm, Pvaihe) VALUES (10, 2017, 1, '2017-05-01', '2017-05-31', '2017-05-31', 1)"));
        // The datasets are opened only after every row above is inserted.
        m_y->avaa();
        // The appended record is what the dialog fills in. tarkistukset writes into it directly.
        palkka().append();
        m_d.reset(TCustomKQForm::createForm<TF_LisaaPalkka>());
        // Set before open, so messages raised while the dialog opens are also caught.
        m_d->Viestit = &m_viestit;
        // Index 0 lists only Aalto and Berg (see nykyisetTyontekijat). Index 2 also offers
        // Corander, whose employment has ended, so tests that choose employee 3 depend on it.
        m_d->rdttComboFiltter->setItemIndex(2);
        m_d->open();
    }

    void cleanup()
    {
        m_d.reset();
        m_y.reset();
        // A fresh recorder, so the next test starts with empty virheet.
        m_viestit = TallentavatViestit();
    }

    // Checks the dates the employee choice fills in. The fixture's current date is 15.6.2017,
    // which becomes both the end date and the payment day.
    void viimeisenAnsionJalkeen()
    {
        valitse(1);
        // Aalto's ViimAnsioPvm of 31.5.2017 plus one day gives 1.6.2017 as the start.
        QCOMPARE(palkka().fieldByName(QStringLiteral("AlkaaPvm")).asDate(), QDate(2017, 6, 1));
        QCOMPARE(palkka().fieldByName(QStringLiteral("LoppuuPvm")).asDate(), QDate(2017, 6, 15));
        QCOMPARE(palkka().fieldByName(QStringLiteral("KuittausPvm")).asDate(), QDate(2017, 6, 15));
        // The employee's suorituslaji is copied into the pay and is also shown in
        // RxDBLookupCombo2.
        QCOMPARE(palkka().fieldByName(QStringLiteral("PKSuorituslaji")).asInteger(), 1100);
        QCOMPARE(m_d->RxDBLookupCombo2->currentData().toInt(), 1100);
        // Choosing Berg after Aalto shows that the handler overwrites the first employee's values
        // instead of keeping them.
        valitse(2);
        // Never paid: from the first day of the employment.
        QCOMPARE(palkka().fieldByName(QStringLiteral("AlkaaPvm")).asDate(), QDate(2017, 3, 1));
        QCOMPARE(palkka().fieldByName(QStringLiteral("PKSuorituslaji")).asInteger(), 1200);
        QCOMPARE(palkka().fieldByName(QStringLiteral("HenkiloPiiri")).asString(), QStringLiteral("2"));
    }

    // At its opening size every control and caption shows whole, before an
    // employee is chosen and after, with the longest tax-card texts.
    void kokonaanNakyvissa_data()
    {
        // 0 means no employee is chosen. Employees 1 and 3 bring the longest tax-card texts (an
        // old card, and no card).
        QTest::addColumn<int>("tekija");
        QTest::newRow("opened") << 0;
        QTest::newRow("old tax card") << 1;
        QTest::newRow("no tax card") << 3;
    }

    void kokonaanNakyvissa()
    {
        QFETCH(int, tekija);
        if (tekija)
            valitse(tekija);
        // Flushes the layout requests queued by the changed label texts, so the geometry read
        // below is the settled one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollArea *alue = m_d->ScrollBoxMain;
        // A visible scroll bar would mean the content does not fit the opening size.
        QVERIFY(!alue->horizontalScrollBar()->isVisible());
        QVERIFY(!alue->verticalScrollBar()->isVisible());
        // Every visible descendant of the main area must lie inside the scroll area's viewport.
        for (QWidget *osa : m_d->mainArea()->findChildren<QWidget *>()) {
            // isVisibleTo the dialog skips widgets hidden on purpose, such as lblVaroitus when
            // there is no warning.
            if (!osa->isVisibleTo(m_d.get()))
                continue;
            // Names the failing widget by its class, plus its text for a label or its objectName
            // otherwise.
            const QString nimi = osa->metaObject()->className() + QStringLiteral(" ")
                                 + (qobject_cast<QLabel *>(osa) ? qobject_cast<QLabel *>(osa)->text() : osa->objectName());
            const QRect nakyva(osa->mapTo(alue->viewport(), QPoint(0, 0)), osa->size());
            QVERIFY2(alue->viewport()->rect().contains(nakyva), qPrintable(nimi));
            // A caption shows whole; a field at least at its smallest.
            const bool teksti = qobject_cast<QLabel *>(osa) || qobject_cast<QAbstractButton *>(osa);
            const QSize tarve = teksti ? osa->sizeHint() : osa->minimumSizeHint();
            // An invalid hint means the widget states no size preference, so it is not checked.
            if (tarve.isValid())
                QVERIFY2(osa->width() >= tarve.width() && osa->height() >= tarve.height(), qPrintable(nimi));
        }
        // The two buttons lie outside the scroll area. Each must sit inside the dialog's contents
        // rectangle and be wider than its own text.
        for (QPushButton *nappi : {m_d->Btn_jatka, m_d->Btn_cansel}) {
            const QRect paikka(nappi->mapTo(m_d.get(), QPoint(0, 0)), nappi->size());
            QVERIFY(m_d->contentsRect().contains(paikka));
            QVERIFY(nappi->fontMetrics().horizontalAdvance(nappi->text()) < nappi->width());
        }
    }

    // With index 0, Corander, whose employment ended on 30.4.2017, drops out of the list. Each
    // item shows the surname and then the first names.
    void nykyisetTyontekijat()
    {
        m_d->rdttComboFiltter->setItemIndex(0);
        // Rebuilds the combo's employee list for the index just set.
        m_d->TeeTyontekijaSql();
        QStringList nimet;
        for (int i = 0; i < m_d->RxDBLookupCombo1->count(); ++i)
            nimet << m_d->RxDBLookupCombo1->itemText(i);
        QCOMPARE(nimet, (QStringList{QStringLiteral("Aalto Aino"), QStringLiteral("Berg Bo")}));
    }

    void tarkistukset_data()
    {
        // The employee is a QVariant, so a null QVariant can stand for "no employee chosen".
        QTest::addColumn<QVariant>("tekija");
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<QDate>("maksupaiva");
        QTest::addColumn<QStringList>("viestit");
        const QDate kesa(2017, 6, 15);
        const QString puuttuu = QStringLiteral("Syötä työntekijä, työssäoloaika ja maksupäivä!");
        const QString paallekkain = QStringLiteral("Saman työntekijän palkanmaksukaudet eivät voi olla päällekkäin!");
        const QString jarjestys = QStringLiteral("Alkupäivä ei voi olla suurempi kuin loppupäivä");
        const QString vuosi = QStringLiteral("Maksupäivä ei ole kirjausvuodella 2017");
        // The trailing space in this text and the next one is part of the expected message,
        // because virheet is compared exactly.
        const QString alkaa = QStringLiteral("Palkkakausi ei voi alkaa aiemmin kuin työsuhteen alkaminen ");
        const QString loppuu = QStringLiteral("Palkkakausi ei voi olla yli työsuhteen loppumisen ");
        QTest::newRow("no employee") << QVariant() << QDate(2017, 6, 1) << kesa << kesa << QStringList{puuttuu};
        QTest::newRow("no payment day") << QVariant(1) << QDate(2017, 6, 1) << kesa << QDate() << QStringList{puuttuu};
        QTest::newRow("after the last pay") << QVariant(1) << QDate(2017, 6, 1) << kesa << kesa << QStringList{};
        // The start of 31.5 equals the LoppuuPvm of pay 10, so a shared day already counts as an
        // overlap.
        QTest::newRow("touching the last pay") << QVariant(1) << QDate(2017, 5, 31) << kesa << kesa
                                               << QStringList{paallekkain};
        // Berg in May overlaps only Aalto's pay, so overlaps are checked per employee.
        QTest::newRow("same period, other employee") << QVariant(2) << QDate(2017, 5, 1) << QDate(2017, 5, 31) << kesa
                                                     << QStringList{};
        QTest::newRow("payment day last year") << QVariant(2) << QDate(2017, 6, 1) << kesa << QDate(2016, 12, 31)
                                               << QStringList{vuosi};
        QTest::newRow("payment day next year") << QVariant(2) << QDate(2017, 6, 1) << kesa << QDate(2018, 1, 1)
                                               << QStringList{vuosi};
        QTest::newRow("day before employment") << QVariant(2) << QDate(2017, 2, 28) << kesa << kesa
                                               << QStringList{alkaa};
        // The first day of employment is itself allowed, so the check is inclusive at that end.
        // The last day of employment below is inclusive in the same way.
        QTest::newRow("first day of employment") << QVariant(2) << QDate(2017, 3, 1) << kesa << kesa << QStringList{};
        QTest::newRow("past the end of employment") << QVariant(3) << QDate(2017, 4, 1) << QDate(2017, 5, 1) << kesa
                                                    << QStringList{loppuu};
        QTest::newRow("last day of employment") << QVariant(3) << QDate(2017, 4, 1) << QDate(2017, 4, 30) << kesa
                                                << QStringList{};
        // Aalto has no Lopetus_pvm, so even an end date in 2030 passes the employment check.
        QTest::newRow("no end date") << QVariant(1) << QDate(2017, 6, 1) << QDate(2030, 12, 31) << kesa
                                     << QStringList{};
        // Start after end, a payment day in 2016 and a start before employment all fail at once.
        // All three messages are reported, in this order.
        QTest::newRow("several in order") << QVariant(2) << QDate(2017, 2, 28) << QDate(2017, 2, 27)
                                          << QDate(2016, 2, 1) << QStringList{jarjestys, vuosi, alkaa};
    }

    // Writes the fields straight into the pay record, bypassing the combo, so the checks see
    // exactly these values. Then it presses Jatka through its handler.
    void tarkistukset()
    {
        QFETCH(QVariant, tekija);
        QFETCH(QDate, alku);
        QFETCH(QDate, loppu);
        QFETCH(QDate, maksupaiva);
        QFETCH(QStringList, viestit);
        // A null QVariant clears TekijaNro for the "no employee" row.
        palkka().fieldByName(QStringLiteral("TekijaNro")).setValue(tekija);
        palkka().fieldByName(QStringLiteral("AlkaaPvm")).setValue(alku);
        palkka().fieldByName(QStringLiteral("LoppuuPvm")).setValue(loppu);
        palkka().fieldByName(QStringLiteral("KuittausPvm")).setValue(maksupaiva);
        m_d->Btn_jatkaClick();
        QCOMPARE(m_viestit.virheet, viestit);
        // The dialog is accepted exactly when no message was raised, and otherwise stays open.
        QCOMPARE(m_d->result() == QDialog::Accepted, viestit.isEmpty());
        QCOMPARE(m_d->isVisible(), !viestit.isEmpty());
    }

    // A date that is no date stops "Jatka" however the person gets there:
    // straight from the box with the mouse, or after moving to another date.
    // The stored end date stays, the box keeps the typed text for correction,
    // and the pay is not added until it is mended.
    void virheellinenPaivaEstaaJatkon_data()
    {
        // False clicks Jatka straight from the end-date box. True first clicks the payment-day
        // box.
        QTest::addColumn<bool>("toiseenKenttaan");
        QTest::newRow("click on Jatka") << false;
        QTest::newRow("to the payment day, then Jatka") << true;
    }

    // The invalid-date message reaches the Viestivahti, not m_viestit, which is why virheet stays
    // empty below.
    void virheellinenPaivaEstaaJatkon()
    {
        QFETCH(bool, toiseenKenttaan);
        valitse(1);
        m_d->activateWindow();
        // Real mouse and key events reach the boxes only once the dialog is the active window.
        QVERIFY(QTest::qWaitForWindowActive(m_d.get()));
        Viestivahti vahti;
        QTest::mouseClick(m_d->DbDateEdit972, Qt::LeftButton);
        // 31.2.2017 is not a valid date, since February has no 31st day.
        QTest::keyClicks(m_d->DbDateEdit972, "31.2.2017");
        if (toiseenKenttaan) {
            QTest::mouseClick(m_d->DbDateEdit973, Qt::LeftButton);
            // Leaving the box for the payment-day box already reports the bad date once. QTRY
            // keeps the event loop running until the report appears.
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
        }
        QTest::mouseClick(m_d->Btn_jatka, Qt::LeftButton);
        // Jatka reports again, or for the first time in the click row. The latest report names the
        // typed text.
        QTRY_VERIFY(!vahti.nahdyt.isEmpty());
        QVERIFY(vahti.nahdyt.last().contains(QStringLiteral("31.2.2017")));
        QVERIFY(m_d->isVisible());
        QVERIFY(m_d->result() != QDialog::Accepted);
        QVERIFY(m_viestit.virheet.isEmpty());
        // The stored end date is still the 15.6 that valitse(1) put there.
        QCOMPARE(palkka().fieldByName(QStringLiteral("LoppuuPvm")).asDate(), QDate(2017, 6, 15));
        QCOMPARE(m_d->DbDateEdit972->text(), QStringLiteral("31.2.2017"));
        // Focus is given back to the box with the bad text. QTRY waits, in case the focus change
        // arrives through the event queue.
        QTRY_VERIFY(m_d->DbDateEdit972->hasFocus());
        // Mended, the pay goes on with the typed end date.
        QTest::keyClicks(m_d->DbDateEdit972, "14.6.2017");
        QTest::mouseClick(m_d->Btn_jatka, Qt::LeftButton);
        QTRY_COMPARE(m_d->result(), int(QDialog::Accepted));
        QCOMPARE(palkka().fieldByName(QStringLiteral("LoppuuPvm")).asDate(), QDate(2017, 6, 14));
    }

    void verokortti_data()
    {
        QTest::addColumn<int>("tekija");
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<bool>("varoitus");
        // Aalto's card of 15.6.2016 is exactly 12 months old on 15.6.2017, which brings the
        // warning. Berg's card of 16.7.2016 is younger, so there is no warning.
        QTest::newRow("12 months old") << 1 << "15.6.2016" << true;
        QTest::newRow("11 months old") << 2 << "16.7.2016" << false;
        // Corander has no voimassa date, so the label shows this instruction text and no warning.
        QTest::newRow("none") << 3 << "EI ARVOA (Aseta arvo työntekijät -> laskentatiedot -> verotustiedot)" << false;
    }

    void verokortti()
    {
        QFETCH(int, tekija);
        valitse(tekija);
        QTEST(m_d->lblVerokortti->text(), "teksti");
        QTEST(m_d->lblVaroitus->isVisibleTo(m_d.get()), "varoitus");
        // The warning text itself is fixed. Only whether it is shown varies by row.
        QCOMPARE(m_d->lblVaroitus->text(), QStringLiteral("Verokortti yli 12 kk vanha"));
    }

    void verokortinIka_data()
    {
        QTest::addColumn<QDate>("voimassa");
        QTest::addColumn<bool>("vanha");
        // The cutoff falls on the same day one year earlier: 16.6.2016 is not yet old on
        // 15.6.2017, while 15.6.2016 is old.
        QTest::newRow("a day short of 12 months") << QDate(2016, 6, 16) << false;
        QTest::newRow("12 months") << QDate(2016, 6, 15) << true;
        QTest::newRow("11 months") << QDate(2016, 7, 15) << false;
        QTest::newRow("2 years") << QDate(2015, 6, 1) << true;
    }

    void verokortinIka()
    {
        QFETCH(QDate, voimassa);
        // VerokorttiVanha is called directly, with the fixture's date 15.6.2017 as the day to
        // compare against.
        QTEST(VerokorttiVanha(voimassa, QDate(2017, 6, 15)), "vanha");
    }

    void peruttuHakuEiMuutaMitaan()
    {
        valitse(1);
        // The script opens whatever dialog is shown and rejects it. This is the user cancelling
        // the search.
        m_d->NaytaModaalisti = [](QDialog &d) {
            d.open();
            d.reject();
            return int(QDialog::Rejected);
        };
        // Button1Click opens the employee search.
        m_d->Button1Click();
        QCOMPARE(palkka().fieldByName(QStringLiteral("TekijaNro")).asInteger(), 1);
        QCOMPARE(palkka().fieldByName(QStringLiteral("AlkaaPvm")).asDate(), QDate(2017, 6, 1));
        QCOMPARE(m_d->RxDBLookupCombo1->currentData().toInt(), 1);
        // Cancelling the search also leaves the list's filter index at the 2 set by init.
        QCOMPARE(m_d->rdttComboFiltter->itemIndex(), 2);
    }

    // Dates typed before the employee is chosen, in the list (twice over) or
    // by the search, stay as typed; only the boxes left alone get the
    // employee's dates. Jatka adds the pay with them.
    void kirjoitetutPaivatPysyvat_data()
    {
        QTest::addColumn<bool>("haulla");
        QTest::addColumn<bool>("alku");
        QTest::addColumn<bool>("loppu");
        QTest::addColumn<bool>("maksu");
        QTest::newRow("listasta, kaikki kirjoitettu") << false << true << true << true;
        QTest::newRow("listasta, kausi kirjoitettu") << false << true << true << false;
        QTest::newRow("listasta, maksupäivä kirjoitettu") << false << false << false << true;
        QTest::newRow("listasta, ei mitään kirjoitettu") << false << false << false << false;
        QTest::newRow("haulla, kaikki kirjoitettu") << true << true << true << true;
        QTest::newRow("haulla, alku kirjoitettu") << true << true << false << false;
    }

    void kirjoitetutPaivatPysyvat()
    {
        QFETCH(bool, haulla);
        QFETCH(bool, alku);
        QFETCH(bool, loppu);
        QFETCH(bool, maksu);
        m_d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_d.get()));
        // Each box, the field it stores, whether it is typed into and its
        // date then, else the employee's date.
        struct Paiva {
            TDBPvmEdit *ruutu;
            QString kentta;
            bool kirjoitettu;
            QDate kirjoitettava, tyontekijan;
            QDate odotettu() const { return kirjoitettu ? kirjoitettava : tyontekijan; }
        };
        // These are Berg's own dates: start 1.3.2017, the first day of employment, because Berg
        // was never paid; end date and payment day 15.6.2017, the fixture date.
        const QList<Paiva> paivat{
            {m_d->DbDateEdit971, QStringLiteral("AlkaaPvm"), alku, QDate(2017, 4, 1), QDate(2017, 3, 1)},
            {m_d->DbDateEdit972, QStringLiteral("LoppuuPvm"), loppu, QDate(2017, 4, 30), QDate(2017, 6, 15)},
            {m_d->DbDateEdit973, QStringLiteral("KuittausPvm"), maksu, QDate(2017, 5, 14), QDate(2017, 6, 15)}};
        for (const Paiva &p : paivat) {
            if (p.kirjoitettu) {
                QTest::mouseClick(p.ruutu, Qt::LeftButton);
                // The date is typed in dd.MM.yyyy form. For example, 1.4.2017 is typed as
                // "01.04.2017".
                QTest::keyClicks(p.ruutu, p.kirjoitettava.toString(QStringLiteral("dd.MM.yyyy")));
            }
        }
        if (haulla) {
            // The search is scripted to pick Berg, and is opened with a real click on Button1.
            haussaValitaan(2);
            QTest::mouseClick(m_d->Button1, Qt::LeftButton);
        } else {
            // Alt+T to the list; the first employee, then the second.
            QTest::keyClick(m_d.get(), Qt::Key_T, Qt::AltModifier);
            // Alt+T moves the focus to the list, and QTRY waits until the combo has it.
            QTRY_VERIFY(m_d->RxDBLookupCombo1->hasFocus());
            // The first Down selects Aalto. The check on the next line shows that the choice is
            // already written to the pay, so the second Down applies a second employee choice over
            // the typed dates.
            QTest::keyClick(m_d->RxDBLookupCombo1, Qt::Key_Down);
            QCOMPARE(palkka().fieldByName(QStringLiteral("TekijaNro")).asInteger(), 1);
            QTest::keyClick(m_d->RxDBLookupCombo1, Qt::Key_Down);
        }
        QCOMPARE(palkka().fieldByName(QStringLiteral("TekijaNro")).asInteger(), 2);
        for (const Paiva &p : paivat)
            QCOMPARE(p.ruutu->date(), p.odotettu());
        // Jatka is clicked for real. QTRY waits for the result, which is set as the click is
        // processed.
        QTest::mouseClick(m_d->Btn_jatka, Qt::LeftButton);
        QTRY_COMPARE(m_d->result(), int(QDialog::Accepted));
        QVERIFY(m_viestit.virheet.isEmpty());
        // The saved fields hold the same dates the boxes showed: the typed ones where typed,
        // Berg's elsewhere.
        for (const Paiva &p : paivat)
            QCOMPARE(palkka().fieldByName(p.kentta).asDate(), p.odotettu());
    }

    void hausta()
    {
        // Choosing through the search sets the employee, Berg's start date of 1.3.2017 and the
        // combo's selection, just as the list does.
        haussaValitaan(2);
        m_d->Button1Click();
        QCOMPARE(palkka().fieldByName(QStringLiteral("TekijaNro")).asInteger(), 2);
        QCOMPARE(palkka().fieldByName(QStringLiteral("AlkaaPvm")).asDate(), QDate(2017, 3, 1));
        QCOMPARE(m_d->RxDBLookupCombo1->currentData().toInt(), 2);
    }

    void suorituslajinVaihto()
    {
        // Both combos stay disabled until B_vaihda is pressed.
        QVERIFY(!m_d->RxDBLookupCombo2->isEnabled());
        QVERIFY(!m_d->RxDBLookupCombo3->isEnabled());
        m_d->B_vaihda->click();
        QVERIFY(m_d->RxDBLookupCombo2->isEnabled());
        // After the click, RxDBLookupCombo2's first item text is checked for a run of three
        // spaces, as it stands.
        QVERIFY(m_d->RxDBLookupCombo2->itemText(0).contains(QStringLiteral("   ")));
    }

    void palkkamallinNimi_data()
    {
        QTest::addColumn<QString>("nimi");
        // The PrPK value of each income row that TF_KysyPM is given.
        QTest::addColumn<QList<int>>("alkuperat");
        QTest::addColumn<QStringList>("viestit");
        const QString tyhja = QStringLiteral("Syötä Tulot-sivulle ainakin yksi palkkarivi !");
        // A two-character name is refused, and a three-character name passes.
        QTest::newRow("two characters") << "Ab" << QList<int>{0} << QStringList{QStringLiteral("Mallille on annettava nimi !")};
        QTest::newRow("three characters") << "Abc" << QList<int>{0} << QStringList{};
        QTest::newRow("no rows") << "Kuukausi" << QList<int>{} << QStringList{tyhja};
        // Rows with PrPK 1 alone are refused with the no-rows text plus a suffix. A single row
        // with another PrPK (2) beside them is enough to pass.
        QTest::newRow("diary rows only") << "Kuukausi" << QList<int>{1, 1}
                                         << QStringList{tyhja + QStringLiteral("\r(Päiväansiota ei lasketa)")};
        QTest::newRow("a model row beside the diary") << "Kuukausi" << QList<int>{1, 2} << QStringList{};
    }

    void palkkamallinNimi()
    {
        QFETCH(QString, nimi);
        QFETCH(QList<int>, alkuperat);
        QFETCH(QStringList, viestit);
        // Destroys the add-pay dialog and cancels the pay that init appended, so only the model
        // form works on the company.
        m_d.reset();
        palkka().cancel();
        // An in-memory dataset holding only PrPK is enough as Tulorivit for the checks behind
        // B_Go.
        MemDataset tulot;
        tulot.addField(QStringLiteral("PrPK"), FieldType::LongInteger);
        tulot.open();
        for (int pk : alkuperat)
            tulot.appendRecord({{QStringLiteral("PrPK"), pk}});
        Table &mallit = *m_y->dm->Tb_PM_Mallit;
        // A new model record for the form to name. It is cancelled at the end of the test.
        mallit.append();
        const std::unique_ptr<TF_KysyPM> kysely(TCustomKQForm::createForm<TF_KysyPM>());
        kysely->Viestit = &m_viestit;
        kysely->Tulorivit = &tulot;
        kysely->open();
        kysely->DBEdit_Nimi->setText(nimi);
        // B_Go runs the name and row checks. Messages go to m_viestit, and the dialog is accepted
        // only when there are none.
        kysely->B_Go->click();
        QCOMPARE(m_viestit.virheet, viestit);
        QCOMPARE(kysely->result() == QDialog::Accepted, viestit.isEmpty());
        mallit.cancel();
    }

    // The model's name takes the employee's name, at most 30 characters: a
    // character outside the basic plane (two UTF-16 units) at the end is
    // kept whole, never cut into half a character.
    void palkkamallinNimiTyontekijasta_data()
    {
        QTest::addColumn<QString>("etunimet");
        QTest::addColumn<QString>("nimi");
        // An empty string leaves Berg's first names as "Bo", so the expected name is "Berg Bo".
        QTest::newRow("short") << QString() << QStringLiteral("Berg Bo");
        // "Berg " and 24 more characters, then one outside the basic plane.
        const QString etunimet = QStringLiteral("Anna-Mari Eliisa Johanna") + QString::fromUcs4(U"\U0001F33E");
        // "Berg " has 5 characters, the first names have 24, and the last one adds 1: 30
        // characters in 31 UTF-16 units.
        QTest::newRow("30 characters, the last outside the basic plane") << etunimet << QStringLiteral("Berg ") + etunimet;
    }

    void palkkamallinNimiTyontekijasta()
    {
        QFETCH(QString, etunimet);
        QFETCH(QString, nimi);
        m_d.reset();
        palkka().cancel();
        // In the empty row, the fixture's first names "Bo" are kept.
        if (!etunimet.isEmpty())
            m_y->sql(QStringLiteral("UPDATE VN_Henkilot SET Etunimet = '%1' WHERE TekijaNro = 2").arg(etunimet));
        Table &mallit = *m_y->dm->Tb_PM_Mallit;
        mallit.append();
        mallit.fieldByName(QStringLiteral("TekijaNro")).setValue(2);
        const std::unique_ptr<TF_KysyPM> kysely(TCustomKQForm::createForm<TF_KysyPM>());
        kysely->open();
        // B_HaeNimi fills MalliNimi from employee 2's name, as set in TekijaNro above.
        kysely->B_HaeNimi->click();
        QCOMPARE(mallit.fieldByName(QStringLiteral("MalliNimi")).asString(), nimi);
        // The box counts UTF-16 units, so it shows the whole name only when
        // it has room for them.
        if (nimi.size() <= kysely->DBEdit_Nimi->maxLength())
            QCOMPARE(kysely->DBEdit_Nimi->text(), nimi);
        mallit.cancel();
    }

    void henkilopiiri()
    {
        m_d.reset();
        palkka().cancel();
        // All groups are deleted first, so exactly the two inserted below exist.
        m_y->sql(QStringLiteral("DELETE FROM VN_HenkiloPiiri"));
        m_y->sql(QStringLiteral("INSERT INTO VN_HenkiloPiiri (Nro, Nimi, Sopimusnro) VALUES ('1', 'Työntekijät', "
                                "'12-345'), ('2', 'Kausityö', '67-890')"));
        Table &piirit = *m_y->dm->tb_HenkiloPiiri;
        // Refreshes the table so it sees the rows just written by SQL.
        piirit.refresh();
        // A plain line edit given to the dialog as E_TyelSopNro. Its text shows what the dialog
        // writes back.
        QLineEdit sopimus(QStringLiteral("vanha"));
        const std::unique_ptr<TF_HloPiiri> dialogi(TCustomKQForm::createForm<TF_HloPiiri>());
        dialogi->E_TyelSopNro = &sopimus;
        dialogi->open();
        // Leaving without an edit leaves the contract number as it was.
        dialogi->Button_poistu->click();
        QCOMPARE(sopimus.text(), QStringLiteral("vanha"));
        // After an edit of group '2', leaving writes group '1''s "12-345" into the line edit. The
        // edited "11-111" is stored for group '2', as the query below shows.
        dialogi->open();
        piirit.locate(QStringLiteral("Nro"), QStringLiteral("2"));
        piirit.edit();
        piirit.fieldByName(QStringLiteral("Sopimusnro")).setValue(QStringLiteral("11-111"));
        dialogi->Button_poistu->click();
        QCOMPARE(sopimus.text(), QStringLiteral("12-345"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Sopimusnro FROM VN_HenkiloPiiri WHERE Nro = '2'")).toString(),
                 QStringLiteral("11-111"));
        // Groups are neither added nor deleted.
        try {
            // The append either throws SilentAbort or returns. Either way the table must stay in
            // Browse state.
            piirit.append();
        } catch (const SilentAbort &) {
        }
        QCOMPARE(piirit.state(), Dataset::State::Browse);
    }

private:
    // Installed once in initTestCase.
    TestSettings m_settings;
};

// The test's main function. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
VX_TEST_MAIN(TestPalkanLisays)
#include "tst_palkanlisays.moc"
