// The transfer dialog and the account picker driven offscreen.

#include "kirjanpitoyritys.h"

#include "data/ohjaustiedot.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/tarkistettuedit.h"
#include "filings/bookkeeping/kirjanpitotosite.h"
#include "filings/bookkeeping/tilinhaku.h"
#include "filings/bookkeeping/valitsetili.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/company/tiedotdat.h"
#include "platform/db/memdataset.h"
#include "platform/ini/inifile.h"
#include "platform/db/table.h"
#include "../../framework/dialogfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QToolButton>
#include "testimain.h"

// Drives the payroll-to-bookkeeping transfer dialog and the account picker offscreen against a
// fresh KirjanpitoYritys. Qt Test calls init before each test function and cleanup after it. There
// are two error channels: refusals the dialog shows itself land in viestit, and errors reported
// through the company land in y->virheet. Printed vouchers never reach a printer; the hook
// installed in init records them instead.
class TestFormKPSiirto : public QObject {
    Q_OBJECT

private:
    // The company under test. It is rebuilt in init and dropped in cleanup, so each test function
    // starts from the two June pays and nothing a previous test wrote.
    std::unique_ptr<KirjanpitoYritys> y;
    // Owns the control data object whose raw pointer init publishes in the global
    // OhjaustiedotOlio. Cleanup clears that global before resetting this pointer, so the global
    // never points at a destroyed object.
    std::unique_ptr<TVXOhjaustiedot> ohjaus;
    // Passed to every dialog lomake creates. Tests read viestit.virheet for refusals and
    // viestit.tiedot for notices. The same test object serves every test function, so init empties
    // this member each time.
    TallentavatViestit viestit;
    // Every voucher handed to the print hook, in order. Its size counts how many vouchers were
    // printed or previewed. A TositeNro of -1 with an invalid TositePvm marks a preview.
    QList<KirjanpitoTosite> tulosteet;
    // The Tili column of each printed voucher's Siirto rows, in dataset order. It accumulates
    // across prints, so with more than one print it holds the rows of all of them.
    QStringList tositteenRivit;
    // The Palkat record count of the last printed voucher, which tells how many pays the voucher
    // covered. For example, it is 1 when the period starts on 6.6., because that leaves out pay 1
    // paid on 5.6.
    int tositteenPalkat = 0;

    // Creates the dialog with no parent and with viestit, and shows it. Without showing it,
    // isVisible checks, widget sizes and focus would mean nothing. The caller owns the dialog
    // through the returned pointer.
    std::unique_ptr<TFormKPSiirto> lomake()
    {
        auto f = std::make_unique<TFormKPSiirto>(nullptr, &viestit);
        f->show();
        return f;
    }

private slots:
    // Builds the fixture. There is a bank account row whose payment account is 1910. Pay 1 is paid
    // on 5.6.2017 with hourly wages of 100,00. Pay 2 is paid on 12.6.2017 with a sales commission
    // of 124,00, which carries VAT on account 2939. The company is opened only after these rows
    // are written.
    void init()
    {
        y = std::make_unique<KirjanpitoYritys>();
        y->sql(QStringLiteral("INSERT INTO PTILIT (TilinNro, MaksuTili) VALUES ('FI21', '1910')"));
        y->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Pankkitili = 1"));
        y->lisaaPalkka(1, QDate(2017, 6, 5), {{KirjanpitoYritys::Tuntipalkka, 100.0}});
        y->lisaaPalkka(2, QDate(2017, 6, 12), {{KirjanpitoYritys::Myyntipalkkio, 124.0}});
        y->avaa();
        // Matches the pays' year. jaksoPalkkavuodelta overrides it to 2016 to test another pay
        // year.
        NykyinenPalkkavuosi = 2017;
        // The callback passed here ignores both of its arguments.
        ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
        OhjaustiedotOlio = ohjaus.get();
        ohjaus->aseta(Ohjausavain::OletusTositeLaji, 1);
        // With this option off, cbSotu opens unchecked, as avautuuOletuksin asserts. Tests that
        // post contributions tick the box themselves.
        ohjaus->SetKirjaaSotu(false);
        viestit = {};
        tulosteet.clear();
        tositteenRivit.clear();
        // Replaces voucher printing with capture. The lambda walks Siirto from first to eof, which
        // leaves that dataset's cursor at its end. It captures this, so cleanup must remove it
        // before the test object's members change.
        AsetaKirjanpitoTositteenTulostus([this](const KirjanpitoTosite &t) {
            tulosteet << t;
            tositteenPalkat = t.Palkat->recordCount();
            for (t.Siirto->first(); !t.Siirto->eof(); t.Siirto->next())
                tositteenRivit << t.Siirto->fieldByName(QStringLiteral("Tili")).asString();
        });
    }

    void cleanup()
    {
        // Removes the hook first, so no print after this test can call a lambda that refers to the
        // test object.
        AsetaKirjanpitoTositteenTulostus({});
        OhjaustiedotOlio = nullptr;
        ohjaus.reset();
        y.reset();
    }

    // The defaults with two unmarked June pays. All pays are selected, and the period is the whole
    // of June. The voucher date is 12.6., the later payment day. The payment account is the 1910
    // written in init.
    void avautuuOletuksin()
    {
        auto f = lomake();
        QVERIFY(f->KirjanpitoOlemassa);
        QVERIFY(!f->findChild<QLabel *>(QStringLiteral("LabelEiKirjanpitoa"))->isVisible());
        QVERIFY(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra"))->isEnabled());
        // The account button reads "..." and every button of the row is whole.
        const QList<QToolButton *> tilinappi = f->EditMaksutili->parentWidget()->findChildren<QToolButton *>();
        QCOMPARE(tilinappi.size(), 1);
        QCOMPARE(tilinappi.first()->text(), QStringLiteral("..."));
        // Hidden buttons are skipped. A visible button narrower than its size hint fails, and the
        // failure message names the button by its text.
        for (QPushButton *nappi : f->PanelButtonsRight->findChildren<QPushButton *>())
            QVERIFY2(!nappi->isVisible() || nappi->width() >= nappi->sizeHint().width(), qPrintable(nappi->text()));
        QVERIFY(f->rbKaikki->isChecked());
        QCOMPARE(f->dtPickerJaksoAlku->date(), QDate(2017, 6, 1));
        QCOMPARE(f->dtPickerJaksoLoppu->date(), QDate(2017, 6, 30));
        QCOMPARE(f->dtpPvm->date(), QDate(2017, 6, 12));
        QCOMPARE(f->EditMaksutili->text(), QStringLiteral("1910"));
        QCOMPARE(f->Label4->text(), QStringLiteral("Palkat"));
        QCOMPARE(f->comboToslaji->value(), QStringLiteral("2"));
        QVERIFY(!f->cbSotu->isChecked());
    }

    // Once every pay is marked 'X', the dialog opens on the marked pays only. The period narrows
    // to the first and last payment days, 5.6. to 12.6.
    void merkitytPalkat()
    {
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X'"));
        auto f = lomake();
        QVERIFY(f->rbValitut->isChecked());
        QCOMPARE(f->dtPickerJaksoAlku->date(), QDate(2017, 6, 5));
        QCOMPARE(f->dtPickerJaksoLoppu->date(), QDate(2017, 6, 12));
        QCOMPARE(f->dtpPvm->date(), QDate(2017, 6, 12));
    }

    // With every pay already transferred, there is no payment day to take. The voucher date falls
    // to 15.6.2017, the same date the "ei palkkoja" row of jaksoPalkkavuodelta expects.
    void eiPalkkojaTositepaivaTanaan()
    {
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET KPVaihe = 1"));
        auto f = lomake();
        QCOMPARE(f->dtpPvm->date(), QDate(2017, 6, 15));
    }

    // In a pay year other than this year's, the period offered is the month
    // of the year's latest payment day, or its December without pays; the
    // voucher date is in it.
    void jaksoPalkkavuodelta_data()
    {
        // valmistelu is SQL that moves pay 2 into 2016 with the given payment day. Each row then
        // checks the month offered and the voucher date.
        QTest::addColumn<QString>("valmistelu");
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<QDate>("tosite");
        QTest::newRow("maksupäivä marraskuussa")
            << "UPDATE VN_PALKAT SET KuittausPvm = '2016-11-20', PalkkaVuosi = 2016 WHERE PalkkaNro = 2"
            << QDate(2016, 11, 1) << QDate(2016, 11, 30) << QDate(2016, 11, 20);
        QTest::newRow("maksupäivä joulukuun lopussa")
            << "UPDATE VN_PALKAT SET KuittausPvm = '2016-12-31', PalkkaVuosi = 2016 WHERE PalkkaNro = 2"
            << QDate(2016, 12, 1) << QDate(2016, 12, 31) << QDate(2016, 12, 31);
        QTest::newRow("maksupäivä tammikuun alussa")
            << "UPDATE VN_PALKAT SET KuittausPvm = '2016-01-01', PalkkaVuosi = 2016 WHERE PalkkaNro = 2"
            << QDate(2016, 1, 1) << QDate(2016, 1, 31) << QDate(2016, 1, 1);
        // No 2016 pays at all: the period offered is December 2016. The voucher date of 15.6.2017
        // lies outside that period.
        QTest::newRow("ei palkkoja") << "" << QDate(2016, 12, 1) << QDate(2016, 12, 31) << QDate(2017, 6, 15);
    }

    void jaksoPalkkavuodelta()
    {
        QFETCH(QString, valmistelu);
        // An empty valmistelu leaves both pays in 2017, so the 2016 pay year has none.
        if (!valmistelu.isEmpty())
            y->sql(valmistelu);
        // Set after the SQL and before lomake, because the values asserted below are the ones the
        // dialog shows on opening.
        NykyinenPalkkavuosi = 2016;
        auto f = lomake();
        QTEST(f->dtPickerJaksoAlku->date(), "alku");
        QTEST(f->dtPickerJaksoLoppu->date(), "loppu");
        QTEST(f->dtpPvm->date(), "tosite");
    }

    // Approved pays not marked paid: "Tulosta" and "Siirrä" say there is
    // nothing to transfer and what to do, without the gathering's inner names.
    void hyvaksytytMaksamattomat_data()
    {
        // The object names of the two QActions. Both must refuse in the same way.
        QTest::addColumn<QString>("toiminto");
        QTest::newRow("Tulosta") << "Act_Tulosta";
        QTest::newRow("Siirrä") << "Act_Siirra";
    }

    void hyvaksytytMaksamattomat()
    {
        QFETCH(QString, toiminto);
        // Both pays become approved but not marked paid. The message therefore counts 2 of the
        // selected pays.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET PVaihe = 1"));
        auto f = lomake();
        // Triggers the action found by its object name, as a menu or shortcut would. The refusal
        // comes through the company's y->virheet, not through viestit.
        f->findChild<QAction *>(toiminto)->trigger();
        QCOMPARE(y->virheet.size(), 1);
        const QString teksti = y->virheet.last();
        QVERIFY2(teksti.startsWith(QStringLiteral("Siirrettäviä palkkoja ei ole!\n\nValituista palkoista 2 on "
                                                  "hyväksytty mutta ei merkitty maksetuksi.")),
                 qPrintable(teksti));
        QVERIFY(teksti.contains(QStringLiteral("Toiminnot > Kuittaa palkkoja maksetuiksi")));
        // The message must not leak the name of the internal gathering routine.
        QVERIFY(!teksti.contains(QStringLiteral("KyseleRivit")));
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(tulosteet.size(), 0);
    }

    // A full transfer of both pays. There are three posting rows: 4000 at 100,00, 4100 at 100,00
    // with VAT 24,00 (gross 124,00), and 1910 at -224,00. The printed voucher lists the VAT as its
    // own 2939 row, so it has four rows.
    void siirtoJaTosite()
    {
        auto f = lomake();
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(y->viennit().size(), 3);
        // Voucher type 2, number 500, the first number of that type.
        QVERIFY(y->viennit().first().startsWith(QStringLiteral("2/500/")));
        QCOMPARE(tulosteet.size(), 1);
        QCOMPARE(tulosteet[0].TositeNro, 500);
        QCOMPARE(tulosteet[0].AlkuPvm, QDate(2017, 6, 1));
        QCOMPARE(tulosteet[0].TositePvm, QDate(2017, 6, 12));
        QCOMPARE(tositteenRivit, (QStringList{"4000", "4100", "2939", "1910"}));
        // Both transferred pays are marked KPVaihe = 1.
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 2);
    }

    // A preview prints without writing anything. Pay 1 is already marked transferred, yet the
    // previewed voucher still covers 2 pays.
    void esikatseluEiKirjoita()
    {
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET KPVaihe = 1 WHERE PalkkaNro = 1"));
        auto f = lomake();
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonTulosta")), Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(tulosteet.size(), 1);
        QCOMPARE(tulosteet[0].TositeNro, -1);
        QVERIFY(!tulosteet[0].TositePvm.isValid());
        QCOMPARE(tositteenPalkat, 2);
        QCOMPARE(y->viennit(), QStringList());
    }

    // Without the ledger program's data the dialog says why "Siirrä" cannot
    // be used, and offers the voucher to print instead.
    void eiKirjanpitoa()
    {
        // Dropping the ledger's posting table makes KirjanpitoOlemassa false when the dialog
        // opens.
        y->sql(QStringLiteral("DROP TABLE vien"));
        auto f = lomake();
        QVERIFY(!f->KirjanpitoOlemassa);
        QCOMPARE(f->Label4->text(), QString());
        auto *selitys = f->findChild<QLabel *>(QStringLiteral("LabelEiKirjanpitoa"));
        QVERIFY(selitys && selitys->isVisible());
        QVERIFY(selitys->text().contains(QStringLiteral("ei ole kirjanpito-ohjelman aineistoa")));
        auto *siirra = f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra"));
        QVERIFY(!siirra->isEnabled());
        QVERIFY(f->findChild<QPushButton *>(QStringLiteral("ButtonTulosta"))->isEnabled());
        // A click on the disabled button does nothing. The dialog stays open, its result stays 0,
        // and no error is raised.
        QTest::mouseClick(siirra, Qt::LeftButton);
        QVERIFY(f->isVisible());
        QCOMPARE(f->result(), 0);
        QCOMPARE(y->virheet, QStringList());
    }

    // With contributions ticked, a contribution account of 2940 is refused through viestit and the
    // window stays open. Unticking the box lets the same dialog transfer the usual three rows.
    void sotutiliTaseenTili()
    {
        y->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TantajaSotuTili = '2940'"));
        auto f = lomake();
        f->cbSotu->setChecked(true);
        f->Act_Siirra->trigger();
        QVERIFY(f->isVisible());
        QCOMPARE(viestit.virheet.size(), 1);
        QVERIFY(viestit.virheet[0].startsWith(QStringLiteral("Sotumaksujen tili pitää olla tuloslaskelman")));
        f->cbSotu->setChecked(false);
        f->Act_Siirra->trigger();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(y->viennit().size(), 3);
    }

    // A pay type without an account: the transfer is refused with the pay
    // types and pays named, and nothing is posted; the preview still prints.
    void tasapainotonSiirtoTorjutaan()
    {
        // Pay 3 adds 50,00 of hourly wages and 40,00 of per diem, and the per diem pay type has no
        // account. The preview still prints, with the same four rows the two June pays give.
        y->lisaaPalkka(3, QDate(2017, 6, 14), {{KirjanpitoYritys::Tuntipalkka, 50.0}, {KirjanpitoYritys::Paivaraha, 40.0}});
        auto f = lomake();
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonTulosta")), Qt::LeftButton);
        QCOMPARE(tulosteet.size(), 1);
        QCOMPARE(tositteenRivit, (QStringList{"4000", "4100", "2939", "1910"}));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        // The refusal lines are separated by \r. The message names the pay type, the pay number
        // and the employee.
        QVERIFY2(y->virheet.last().startsWith(QStringLiteral("Tiliöintitietoja puuttuu!\rTosite ei täsmää: ")),
                 qPrintable(y->virheet.last()));
        QVERIFY2(y->virheet.last().contains(QStringLiteral("\r400 Päiväraha: palkat 3 (Aho Anna)\r")),
                 qPrintable(y->virheet.last()));
        QCOMPARE(tulosteet.size(), 1);
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 0);
    }

    // A correcting pay whose net pay and contribution are negative, beside
    // the month's pays: "Siirrä" posts it with its signs. By hand: wages
    // 100,00 - 150,00 = -50,00; withholding refunded 30,00; commission 124,00
    // (VAT 24,00); paid 100,00 + 124,00 = 224,00; Aho owes 150,00 - 30,00 =
    // 120,00; the contribution -3,24 taken back.
    void negatiivinenNettopalkkaSiirretaan()
    {
        // Pay 3 has rows of -150,00 hourly wages and 30,00 withholding, so its net pay is -120,00,
        // with a contribution of -3,24. Traced: 4000 = 100 - 150 = -50,00; 2930 = 30,00; 1910 pays
        // out 100 + 124 = 224,00; and 1910 gets back 120,00 owed by the employee.
        y->lisaaPalkka(3, QDate(2017, 6, 14),
                       {{KirjanpitoYritys::Tuntipalkka, -150.0}, {KirjanpitoYritys::Ennakonpidatys, 30.0}}, -3.24);
        auto f = lomake();
        // Closes the dialog through suljeKesken even when a QCOMPARE returns early.
        const auto sulje = qScopeGuard([&f] { suljeKesken(f.get()); });
        // Clicks near the left edge at mid height, where the check box indicator sits, as a user
        // would.
        QTest::mouseClick(f->cbSotu, Qt::LeftButton, {}, QPoint(4, f->cbSotu->height() / 2));
        QVERIFY(f->cbSotu->isChecked());
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(y->virheet, QStringList());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // The rows come in key order, as viennit returns them. The contribution is posted as a
        // pair of opposite sums, -3,24 on 6410 and 3,24 on 2940.
        QCOMPARE(y->viennit(), (QStringList{
                                   "2/500/-2146435071 2930 30.00 0.00 30.00 Ennakonpidätys",
                                   "2/500/-2145386495 4000 -50.00 0.00 -50.00 Tuntipalkka",
                                   "2/500/-2144337919 4100 100.00 24.00 124.00 Myyntipalkkio",
                                   "2/500/-2143289343 1910 -224.00 0.00 -224.00 Palkanmaksu",
                                   "2/500/-2142240767 1910 120.00 0.00 120.00 Saatava työntekijältä Aho Anna",
                                   "2/500/-2141192191 6410 -3.24 0.00 -3.24 Sosiaaliturvamaksu",
                                   "2/500/-2140143615 2940 3.24 0.00 3.24 Sosiaaliturvamaksu",
                               }));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 3);
    }

    // The marked pays are a pay of 100,00 and its correction of -100,00,
    // both of net 0,00 (paid in kind, nothing withheld): every sum is 0,00.
    // "Siirrä" posts nothing, prints no voucher and says so; the pays are
    // transferred and the next voucher takes the number this one did not.
    void kumoutuvaValintaKerrotaan()
    {
        // Pay 3 nets 100 - 100 = 0,00 and pay 4 nets -100 + 100 = 0,00. Together the two pays
        // cancel every account, and both are marked 'X'.
        y->lisaaPalkka(3, QDate(2017, 6, 14), {{KirjanpitoYritys::Tuntipalkka, 100.0}, {KirjanpitoYritys::Ennakonpidatys, -100.0}},
                       0, 2, 0, QStringLiteral("X"));
        y->lisaaPalkka(4, QDate(2017, 6, 15), {{KirjanpitoYritys::Tuntipalkka, -100.0}, {KirjanpitoYritys::Ennakonpidatys, 100.0}},
                       0, 2, 0, QStringLiteral("X"));
        auto f = lomake();
        const auto sulje = qScopeGuard([&f] { suljeKesken(f.get()); });
        // The marks select rbValitut, so only pays 3 and 4 are gathered.
        QVERIFY(f->rbValitut->isChecked());
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(y->virheet, QStringList());
        // The outcome is reported as a notice in viestit.tiedot, not as an error.
        QCOMPARE(viestit.tiedot,
                 QStringList {QStringLiteral("Valittujen palkkojen summat kumoavat toisensa (kaikki 0,00), joten "
                                             "kirjanpitoon ei viety yhtään riviä eikä tositetta tehty. Palkat on "
                                             "merkitty siirretyiksi.")});
        QCOMPARE(tulosteet.size(), 0);
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // group_concat lists the transferred pays. Pays 1 and 2 are still untransferred.
        QCOMPARE(y->arvo(QStringLiteral("SELECT group_concat(PalkkaNro) FROM VN_PALKAT WHERE KPVaihe = 1")).toString(),
                 QStringLiteral("3,4"));
        // The other pays' voucher is number 500, the first of its type.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = NULL"));
        auto g = lomake();
        const auto sulje2 = qScopeGuard([&g] { suljeKesken(g.get()); });
        QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(tulosteet.size(), 1);
        QCOMPARE(tulosteet[0].TositeNro, 500);
        QVERIFY(y->viennit().first().startsWith(QStringLiteral("2/500/")));
    }

    // An empty payment account reaches the transfer itself. Its error comes through y->virheet,
    // and the dialog closes as accepted with nothing printed. A typed account that is not in the
    // chart, by contrast, keeps the dialog open.
    void moottorinVirheSulkee()
    {
        auto f = lomake();
        f->EditMaksutili->clear();
        f->Act_Siirra->trigger();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(y->virheet.last(), QStringLiteral("Maksutiliä ei ole annettu!"));
        QCOMPARE(tulosteet.size(), 0);
    }

    // The payment account typed is one the chart holds and no heading: any
    // other stays in its box, marked, named in the refusal, and neither
    // "Siirrä" nor "Tulosta" acts until it is corrected; then the transfer
    // posts the payment on the corrected account.
    void maksutiliKirjoitettu_data()
    {
        // tili is the text typed; viesti is the refusal without its "Maksutili: " prefix.
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("not in the chart")
            << "1999" << "Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.";
        QTest::newRow("letters") << "abc" << "Tiliä abc ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.";
        QTest::newRow("heading") << "1000" << "1000 VASTAAVAA on tilikartan otsikkorivi, ei tili. Anna tili otsikon alta.";
    }
    void maksutiliKirjoitettu()
    {
        QFETCH(QString, tili);
        QFETCH(QString, viesti);
        // Adds 1000 as a heading row (RiviLaji 1), so that the "heading" row has an entry to be
        // refused on.
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1000', 'VASTAAVAA', 1)"));
        auto f = lomake();
        const auto sulje = qScopeGuard([&f] { suljeKesken(f.get()); });
        // Focuses the box and selects all its text with Ctrl+A, so the typed text replaces the old
        // value instead of being appended to it.
        const auto kirjoita = [&f](const QString &teksti) {
            f->EditMaksutili->setFocus();
            QTest::keyClick(f->EditMaksutili, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->EditMaksutili, teksti);
        };
        // Collects the messages shown while it is alive in nahdyt, in order.
        Viestivahti vahti;
        kirjoita(tili);
        // Each click is refused with its message, read before the next click.
        int nahtyja = 0;
        // Clicks both commands in turn. Each must be refused, and focus must return to the box.
        for (const char *nappi : {"ButtonSiirra", "ButtonTulosta"}) {
            QTest::mouseClick(f->findChild<QPushButton *>(QLatin1String(nappi)), Qt::LeftButton);
            ++nahtyja;
            // QTRY_ waits on the event loop, because the message and the refocus can arrive after
            // the click returns.
            QTRY_COMPARE(vahti.nahdyt.size(), nahtyja);
            QTRY_VERIFY(f->EditMaksutili->hasFocus());
        }
        // A refusal is prefixed by the box's label, so the user knows which field to correct.
        const QString nimetty = QStringLiteral("Maksutili: ") + viesti;
        QCOMPARE(vahti.nahdyt, (QStringList{nimetty, nimetty}));
        QVERIFY(f->isVisible());
        QCOMPARE(f->EditMaksutili->text(), tili);
        QVERIFY(OnHylatty(f->EditMaksutili));
        QCOMPARE(tulosteet.size(), 0);
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 0);
        // Enter in the box does not take the account either.
        QTest::keyClick(f->EditMaksutili, Qt::Key_Return);
        QTRY_COMPARE(vahti.nahdyt.size(), 3);
        QVERIFY(f->isVisible());

        // 1920 is typed before it exists in the chart, and the box is not marked at once. The
        // account is judged only at the command, which comes after 1920 is inserted below.
        kirjoita(QStringLiteral("1920"));
        QVERIFY(!OnHylatty(f->EditMaksutili));
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1920', 'Palkkatili', 0)"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(vahti.nahdyt.size(), 3);
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(y->viennit().size(), 3);
        // The last row is the payment of 100 + 124 = 224,00 on the corrected account.
        QVERIFY2(y->viennit().last().contains(QStringLiteral(" 1920 -224.00 ")), qPrintable(y->viennit().join(u'\n')));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 2);
    }

    // With the next fiscal year's bookkeeping in use the payment account is
    // judged in that chart, the one the transfer posts on: an account only
    // the company's own chart holds is refused in its box, one only the next
    // year's chart holds is taken and posted there.
    void maksutiliSeuraavanTilikaudenKartasta()
    {
        // A folder under the company holds the next fiscal year's bookkeeping. luoKirjanpito gives
        // it its own tables and chart.
        const QString stv = y->yritysHakemisto() + QStringLiteral("/stv");
        QVERIFY(QDir().mkpath(stv));
        KirjanpitoYritys::luoKirjanpito(stv);
        // STVKirjaus = "K" in TIEDOT.DAT switches posting to the next year's bookkeeping on.
        IniFile(TiedotDatPath(y->yritysHakemisto()))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        y->asetaTilikausi(QStringLiteral("STK"), 2017, 1, 2017, 12);
        // 1920 exists only in the company's own chart. The block below adds 1930 only to the stv
        // chart, and closes that connection at the end of its scope, before the dialog opens.
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1920', 'Vanha pankkitili', 0)"));
        {
            Database kanta;
            kanta.open(stv);
            kanta.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1930', 'Uusi pankkitili', 0)"));
        }
        auto f = lomake();
        const auto sulje = qScopeGuard([&f] { suljeKesken(f.get()); });
        const auto kirjoita = [&f](const QString &teksti) {
            f->EditMaksutili->setFocus();
            QTest::keyClick(f->EditMaksutili, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->EditMaksutili, teksti);
        };
        Viestivahti vahti;
        kirjoita(QStringLiteral("1920"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(vahti.nahdyt, (QStringList{QStringLiteral(
                                   "Maksutili: Tiliä 1920 ei ole seuraavan tilikauden tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.")}));
        QVERIFY(f->isVisible());
        QVERIFY(OnHylatty(f->EditMaksutili));
        kirjoita(QStringLiteral("1930"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(vahti.nahdyt.size(), 1);
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // Nothing is posted in the company's own database; the three rows go to stv.
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(y->viennit(stv).size(), 3);
        QVERIFY2(y->viennit(stv).last().contains(QStringLiteral(" 1930 -224.00 ")), qPrintable(y->viennit(stv).join(u'\n')));
    }

    // The next fiscal year's bookkeeping switched on without its folder:
    // the account is refused with the reason, and the window stays.
    void seuraavanTilikaudenKirjanpitoPuuttuu()
    {
        // Switched on with no stv folder created at all.
        IniFile(TiedotDatPath(y->yritysHakemisto()))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        auto f = lomake();
        const auto sulje = qScopeGuard([&f] { suljeKesken(f.get()); });
        Viestivahti vahti;
        f->EditMaksutili->setFocus();
        QTest::keyClick(f->EditMaksutili, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->EditMaksutili, QStringLiteral("1910"));
        QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        QCOMPARE(vahti.nahdyt.size(), 1);
        // The refusal names the missing /stv path.
        QVERIFY2(vahti.nahdyt.first().contains(QStringLiteral("/stv")), qPrintable(vahti.nahdyt.first()));
        QVERIFY(f->isVisible());
        QVERIFY(OnHylatty(f->EditMaksutili));
        QCOMPARE(y->viennit(), QStringList());
    }

    // A date or the payment account typed and a command given at once,
    // without Tab: "Siirrä" transfers with the typed value, "Tulosta"
    // previews with it, Esc or the X closes without a transfer. A text the
    // box refuses stops "Siirrä" and "Tulosta"; nothing is transferred or
    // printed, and the text stays in its box, marked, the refusal named by
    // the box. Esc and the X give the refused text up: the window closes
    // without a word, and nothing is transferred or printed.
    void kirjoitettuKomennolla_data()
    {
        // Each of the four ways is paired with eight box rows, making 32 rows in all. The refused
        // dates are an invalid 31.6. and a month of 13.
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("hylkays"); // empty: taken
        for (const char *tapa : {"Siirrä", "Tulosta", "Esc", "X"}) {
            QTest::addRow("%s, tositepvm", tapa) << "dtpPvm" << tapa << "15.6.2017" << "";
            QTest::addRow("%s, tositepvm 31.6.", tapa)
                << "dtpPvm" << tapa << "31.6.2017" << "Tositepvm: '31.6.2017' ei ole kelvollinen päivämäärä";
            QTest::addRow("%s, alku", tapa) << "dtPickerJaksoAlku" << tapa << "6.6.2017" << "";
            QTest::addRow("%s, alku 6.13.", tapa) << "dtPickerJaksoAlku" << tapa << "6.13.2017"
                                                  << "Alkupäivä: '6.13.2017' ei ole kelvollinen päivämäärä";
            QTest::addRow("%s, loppu", tapa) << "dtPickerJaksoLoppu" << tapa << "12.6.2017" << "";
            QTest::addRow("%s, loppu 31.6.", tapa) << "dtPickerJaksoLoppu" << tapa << "31.6.2017"
                                                   << "Loppupäivä: '31.6.2017' ei ole kelvollinen päivämäärä";
            // 1920 is inserted by the test itself; 1999 exists in no chart.
            QTest::addRow("%s, maksutili", tapa) << "EditMaksutili" << tapa << "1920" << "";
            QTest::addRow("%s, maksutili puuttuu", tapa)
                << "EditMaksutili" << tapa << "1999"
                << "Maksutili: Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.";
        }
    }

    void kirjoitettuKomennolla()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, hylkays);
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1920', 'Palkkatili', 0)"));
        auto f = lomake();
        // Keyboard focus and key events need an active window, so the test waits until the dialog
        // is active.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        const auto sulje = qScopeGuard([&f] { suljeKesken(f.get()); });
        auto *kentta = f->findChild<QLineEdit *>(laatikko);
        QVERIFY(kentta);
        Viestivahti vahti;
        // Clicks inside the box to focus it, then empties it with Ctrl+A and Delete before typing.
        QTest::mouseClick(kentta, Qt::LeftButton, {}, QPoint(8, kentta->height() / 2));
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(kentta, Qt::Key_Delete);
        QTest::keyClicks(kentta, kirjoitettu);
        QVERIFY(kentta->hasFocus());
        // The button names are compared against their texts. "Siirrä" is a UTF-16 literal because
        // of its ä; the ASCII names use QLatin1String.
        if (tapa == u"Siirrä")
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        else if (tapa == QLatin1String("Tulosta"))
            QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("ButtonTulosta")), Qt::LeftButton);
        else if (tapa == QLatin1String("Esc"))
            QTest::keyClick(kentta, Qt::Key_Escape);
        else
            f->close();
        // IFNULL turns the NULL that group_concat gives on no rows into an empty string.
        const QString siirretyt =
            QStringLiteral("SELECT IFNULL(group_concat(PalkkaNro), '') FROM VN_PALKAT WHERE KPVaihe = 1");
        const bool suljettu = tapa == QLatin1String("Esc") || tapa == QLatin1String("X");
        // A refused text together with a command: exactly one message, the window stays, the text
        // stays marked and focused, and nothing is written.
        if (!hylkays.isEmpty() && !suljettu) {
            QTRY_COMPARE(vahti.nahdyt, QStringList{hylkays});
            QVERIFY(f->isVisible());
            QCOMPARE(kentta->text(), kirjoitettu);
            QVERIFY(OnHylatty(kentta));
            QTRY_VERIFY(kentta->hasFocus());
            QCOMPARE(tulosteet.size(), 0);
            QCOMPARE(y->viennit(), QStringList());
            QCOMPARE(y->arvo(siirretyt).toString(), QString());
            return;
        }
        // Esc and the X discard even a refused text. The dialog closes as rejected, without any
        // message.
        if (suljettu) {
            QTRY_VERIFY(!f->isVisible());
            QCOMPARE(f->result(), int(QDialog::Rejected));
            QCOMPARE(vahti.nahdyt, QStringList());
            QCOMPARE(tulosteet.size(), 0);
            QCOMPARE(y->viennit(), QStringList());
            QCOMPARE(y->arvo(siirretyt).toString(), QString());
            return;
        }
        // Every remaining case is a taken value that produced one voucher.
        QTRY_COMPARE(tulosteet.size(), 1);
        QCOMPARE(vahti.nahdyt, QStringList());
        const KirjanpitoTosite &t = tulosteet.first();
        // Pay 1 is paid on 5.6., pay 2 on 12.6.: a period from 6.6. holds pay 2 only.
        const bool alusta = laatikko == QLatin1String("dtPickerJaksoAlku");
        // A period starting on 6.6. leaves out pay 1, paid on 5.6. A period ending on 12.6. still
        // holds both pays.
        QCOMPARE(t.AlkuPvm, alusta ? QDate(2017, 6, 6) : QDate(2017, 6, 1));
        QCOMPARE(t.LoppuPvm, laatikko == QLatin1String("dtPickerJaksoLoppu") ? QDate(2017, 6, 12) : QDate(2017, 6, 30));
        QCOMPARE(tositteenPalkat, alusta ? 1 : 2);
        if (tapa == QLatin1String("Tulosta")) {
            QVERIFY(f->isVisible());
            QCOMPARE(y->viennit(), QStringList());
            return;
        }
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // The voucher date is 15.6. only when it was typed; otherwise it is the default 12.6.
        QCOMPARE(t.TositePvm, laatikko == QLatin1String("dtpPvm") ? QDate(2017, 6, 15) : QDate(2017, 6, 12));
        QCOMPARE(y->arvo(siirretyt).toString(), alusta ? QStringLiteral("2") : QStringLiteral("1,2"));
        // Paid from the account typed: 100,00 + 124,00, or 124,00 of pay 2 alone.
        const QString maksu = laatikko == QLatin1String("EditMaksutili") ? QStringLiteral(" 1920 ") : QStringLiteral(" 1910 ");
        QVERIFY2(y->viennit().last().contains(maksu + (alusta ? QStringLiteral("-124.00 ") : QStringLiteral("-224.00 "))),
                 qPrintable(y->viennit().join(u'\n')));
    }

    // teksti is the expected refusal; an empty teksti means the dates are accepted.
    void paivamaarat_data()
    {
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<QDate>("tosite");
        QTest::addColumn<QString>("teksti");
        // AikavalinHylkays builds the refusal for a reversed period, so the expected text follows
        // its wording.
        QTest::newRow("alku loppua myöhemmin") << QDate(2017, 6, 30) << QDate(2017, 6, 1) << QDate(2017, 6, 15)
                                               << AikavalinHylkays(QDate(2017, 6, 30), QDate(2017, 6, 1));
        QTest::newRow("alku päivää lopun jälkeen") << QDate(2017, 6, 2) << QDate(2017, 6, 1) << QDate(2017, 6, 1)
                                                   << AikavalinHylkays(QDate(2017, 6, 2), QDate(2017, 6, 1));
        // A period of one day, with start equal to end, is accepted.
        QTest::newRow("yhden päivän väli") << QDate(2017, 6, 1) << QDate(2017, 6, 1) << QDate(2017, 6, 1) << "";
        QTest::newRow("toinen vuosi") << QDate(2016, 12, 1) << QDate(2017, 6, 1) << QDate(2017, 6, 1)
                                      << "Päivämääräväli ei ole nykyisen palkkavuoden sisällä!";
        // 1.7. lies one day past the period ending 30.6.
        QTest::newRow("tositepäivä välin ulkopuolella") << QDate(2017, 6, 1) << QDate(2017, 6, 30) << QDate(2017, 7, 1)
                                                        << "Tositepäivämäärä ei ole annetun päivämäärävälin sisällä!";
        QTest::newRow("kunnossa") << QDate(2017, 6, 1) << QDate(2017, 6, 30) << QDate(2017, 6, 30) << "";
    }

    void paivamaarat()
    {
        QFETCH(QDate, alku);
        QFETCH(QDate, loppu);
        QFETCH(QDate, tosite);
        QFETCH(QString, teksti);
        auto f = lomake();
        f->dtPickerJaksoAlku->setDate(alku);
        f->dtPickerJaksoLoppu->setDate(loppu);
        f->dtpPvm->setDate(tosite);
        // A period starting after its end is refused in a box over the window.
        Viestivahti vahti;
        // TarkistaPaivamaarat returns true exactly when teksti is empty. The refusal is read from
        // the message box if one was shown, and otherwise from y->virheet.
        QCOMPARE(f->TarkistaPaivamaarat(), teksti.isEmpty());
        if (!teksti.isEmpty())
            QCOMPARE(vahti.nahdyt.isEmpty() ? y->virheet.last() : vahti.nahdyt.last(), teksti);
    }

    void tilikaudenUlkopuolinenJakso()
    {
        // The fiscal period runs from July 2017 to June 2018, so a June 2017 period starts before
        // it.
        y->asetaTilikausi(QStringLiteral("TK"), 2017, 7, 2018, 6);
        auto f = lomake();
        QVERIFY(!f->TarkistaPaivamaarat());
        QCOMPARE(y->virheet.last(), QStringLiteral("Alkupäivämäärä ei ole kirjanpidon tilikaudella!"));
    }

    // The payment account is picked from the chart: typing digits moves by number.
    void maksutiliValitaan()
    {
        // onNextModal runs the lambda when the next TTilinHakuF opens modally. The guard rejects
        // the dialog if a failed check returns early, so the modal loop ends and the test does not
        // hang.
        auto f = lomake();
        onNextModal<TTilinHakuF>([](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            QCOMPARE(d.windowTitle(), QStringLiteral("Tilin valinta  [ Suosikit ] "));
            // The picker opens on the dialog's current account, 1910.
            QCOMPARE(d.ValittuTili(), QStringLiteral("1910"));
            // Typing digits in the grid searches by account number: "41" lands on 4100, and Return
            // takes it.
            QTest::keyClicks(d.DBGrid1, QStringLiteral("41"));
            QCOMPARE(d.hakuTeksti->text(), QStringLiteral("41"));
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        });
        f->Act_TilinValinta->trigger();
        QCOMPARE(f->EditMaksutili->text(), QStringLiteral("4100"));
    }

    void tilinvalintaPeruttu()
    {
        // Reopens the company's data, because this test calls ValitseTili directly without the
        // transfer dialog.
        y->dm.reset();
        y->avaa();
        QString tili = QStringLiteral("4000");
        onNextModal<TTilinHakuF>([](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            QCOMPARE(d.ValittuTili(), QStringLiteral("4000"));
            // Typing letters searches by description; "Sos" lands on 6410. Esc then cancels, so
            // the account passed in stays 4000.
            QTest::keyClicks(d.DBGrid1, QStringLiteral("Sos"));
            QCOMPARE(d.ValittuTili(), QStringLiteral("6410"));
            QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
        });
        ValitseTili(tili);
        QCOMPARE(tili, QStringLiteral("4000"));
    }

    // An account that is not a favourite leaves the dialog on the first favourite.
    void suosikitJaKaikki()
    {
        // 2939 is not a favourite, so the picker opens on the first favourite, 1910. Label2 shows
        // the row count: 6 favourites, and 8 once all accounts are shown.
        QString tili = QStringLiteral("2939");
        onNextModal<TTilinHakuF>([](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            QCOMPARE(d.ValittuTili(), QStringLiteral("1910"));
            QCOMPARE(d.Label2->text(), QStringLiteral("6"));
            QVERIFY(!d.Suosikki->isEnabled());
            d.Kaikki->trigger();
            QCOMPARE(d.Label2->text(), QStringLiteral("8"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Tilin valinta  [ Kaikki tilit ] "));
            // Locates 2939 in the full list and marks it a favourite. The later filters narrow the
            // count to 5 and then to 1.
            d.QTilit->locate(QStringLiteral("TiliNro"), QStringLiteral("2939"), {});
            d.Suosikki->trigger();
            d.RadioGroup2->setItemIndex(1);
            d.TuloMenoValittu();
            QCOMPARE(d.Label2->text(), QStringLiteral("5"));
            d.TasetilitCB->setChecked(false);
            d.TaseJaOtsikotValittu();
            QCOMPARE(d.Label2->text(), QStringLiteral("1"));
            d.reject();
        });
        ValitseTili(tili);
        QCOMPARE(tili, QStringLiteral("2939"));
        // The mark was written at once, although the dialog was cancelled.
        QCOMPARE(y->arvo(QStringLiteral("SELECT Kaytossa FROM TiliK WHERE TiliNro = '2939'")).toString(), QStringLiteral("K"));
    }

    void tuotantosuuntaIlmanRivejaNayttaaKaikki()
    {
        // With 3100 set to 'E', the chosen production line has no favourites.
        y->sql(QStringLiteral("UPDATE TiliK SET Kaytossa = 'E' WHERE TiliNro = '3100'"));
        QString tili;
        onNextModal<TTilinHakuF>([](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            // Choosing production line index 2 then switches RadioGroup1 to index 1, all accounts,
            // where 3100 is the only row. The title names the production line.
            d.TuotantosuuntaRG->setItemIndex(2);
            d.TuotantosuuntaValittu();
            QVERIFY(d.RadioGroup1->itemIndex() == 1);
            QCOMPARE(d.Label2->text(), QStringLiteral("1"));
            QCOMPARE(d.ValittuTili(), QStringLiteral("3100"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Tilin valinta Metsätalous [ Kaikki tilit ] "));
            d.accept();
        });
        ValitseTili(tili);
        QCOMPARE(tili, QStringLiteral("3100"));
    }

    void lajittelu()
    {
        QString tili;
        onNextModal<TTilinHakuF>([](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            // The same column sorted twice gives 2930 first and then 6410, so the second call
            // reverses the order. Column 0 brings back 1910.
            d.Lajittele(1);
            d.QTilit->first();
            QCOMPARE(d.ValittuTili(), QStringLiteral("2930"));
            d.Lajittele(1);
            d.QTilit->first();
            QCOMPARE(d.ValittuTili(), QStringLiteral("6410"));
            d.Lajittele(0);
            d.QTilit->first();
            QCOMPARE(d.ValittuTili(), QStringLiteral("1910"));
            d.reject();
        });
        ValitseTili(tili);
        // The dialog is rejected, so the empty account passed in stays empty.
        QCOMPARE(tili, QString());
    }

    // The filter groups stand side by side, none over another, and each shows
    // all its buttons whole, also at the dialog's smallest size.
    void rajausryhmatEivatPeityToisiaan()
    {
        QString tili;
        onNextModal<TTilinHakuF>([](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Checks the layout at the dialog's smallest size and at its current size, processing
            // events after each resize so the layout settles.
            for (const QSize koko : {d.minimumSizeHint(), d.size()}) {
                d.resize(koko);
                QCoreApplication::processEvents();
                const QList<QGroupBox *> ryhmat = d.findChildren<QGroupBox *>();
                QCOMPARE(ryhmat.size(), 3);
                // Maps a widget's rectangle into dialog coordinates, so group boxes under
                // different parents can be compared.
                const auto alue = [&d](const QWidget *w) { return QRect(w->mapTo(&d, QPoint(0, 0)), w->size()); };
                for (int i = 0; i < ryhmat.size(); ++i) {
                    for (int j = i + 1; j < ryhmat.size(); ++j)
                        QVERIFY2(!alue(ryhmat[i]).intersects(alue(ryhmat[j])),
                                 qPrintable(ryhmat[i]->title() + u'/' + ryhmat[j]->title()));
                    const QList<QRadioButton *> napit = ryhmat[i]->findChildren<QRadioButton *>();
                    for (int n = 0; n < napit.size(); ++n) {
                        // Each button must lie inside its group's contents, be at least its size
                        // hint, and overlap no other button of the group.
                        QVERIFY2(ryhmat[i]->contentsRect().contains(napit[n]->geometry()), qPrintable(napit[n]->text()));
                        QVERIFY2(napit[n]->height() >= napit[n]->sizeHint().height(), qPrintable(napit[n]->text()));
                        QVERIFY2(napit[n]->width() >= napit[n]->sizeHint().width(), qPrintable(napit[n]->text()));
                        for (int m = n + 1; m < napit.size(); ++m)
                            QVERIFY2(!napit[n]->geometry().intersects(napit[m]->geometry()),
                                     qPrintable(napit[n]->text() + u'/' + napit[m]->text()));
                    }
                }
            }
            d.reject();
        });
        ValitseTili(tili);
    }
};

VX_TEST_MAIN(TestFormKPSiirto)
#include "tst_formkpsiirto.moc"
