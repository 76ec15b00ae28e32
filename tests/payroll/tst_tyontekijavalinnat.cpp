#include "data/dmodvn.h"
#include "data/palkkayritys.h"
#include "data/tyontekijarajaus.h"
#include "data/vnquery.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"
#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/hloedit.h"
#include "payroll/perusviestitallenne.h"
#include "payroll/yhteiset/tulostusvalinnat.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include "kirjoitanappaimin.h"
#include "testimain.h"

// The employee search grid, the compact employee picker and the options of
// the employee list print, over a company whose employees end on either
// side of today (15.6.2017).
class TestTyontekijaValinnat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_settings.install()); }

    void init()
    {
        m_y = std::make_unique<PalkkaYritys>();
        const QString lisays = QStringLiteral(
            "INSERT INTO VN_HENKILOT (TekijaNro, PoimijaNro, PalkkaVuosi, Sukunimi, Etunimet, Lopetus_pvm) "
            "VALUES (?, ?, ?, ?, ?, ?)");
        m_y->sql(lisays, {1, 11, 2017, QStringLiteral("Aalto"), QStringLiteral("Aino"), QVariant()});
        m_y->sql(lisays, {2, 12, QVariant(), QStringLiteral("Berg"), QStringLiteral("Bo"), QDate(2017, 6, 15)});
        m_y->sql(lisays, {3, 13, 2017, QStringLiteral("Corander"), QStringLiteral("Carl"), QDate(2017, 6, 14)});
        m_y->sql(lisays, {4, 14, 2016, QStringLiteral("Dahl"), QStringLiteral("Dora"), QDate(2017, 6, 16)});
        m_y->avaa();
    }

    void cleanup() { m_y.reset(); }

    void endOfEmployment_data()
    {
        QTest::addColumn<QVariant>("lopetus");
        QTest::addColumn<bool>("nykyinen");
        QTest::addColumn<bool>("lopettanut");
        QTest::newRow("no end date") << QVariant() << true << false;
        QTest::newRow("ended yesterday") << QVariant(QDate(2017, 6, 14)) << false << true;
        QTest::newRow("last day today") << QVariant(QDate(2017, 6, 15)) << true << false;
        QTest::newRow("ends tomorrow") << QVariant(QDate(2017, 6, 16)) << true << false;
    }

    void endOfEmployment()
    {
        QFETCH(QVariant, lopetus);
        const QDate tanaan(2017, 6, 15);
        QTEST(RajausHyvaksyy(TyontekijaRajaus::Nykyiset, lopetus, tanaan), "nykyinen");
        QTEST(RajausHyvaksyy(TyontekijaRajaus::Lopettaneet, lopetus, tanaan), "lopettanut");
        QVERIFY(RajausHyvaksyy(TyontekijaRajaus::Kaikki, lopetus, tanaan));
    }

    void searchFilters_data()
    {
        QTest::addColumn<int>("rajaus");
        QTest::addColumn<int>("kohta");
        QTest::addColumn<QList<int>>("tekijat");
        QTest::newRow("current") << int(TyontekijaRajaus::Nykyiset) << 0 << QList<int>{1, 2, 4};
        QTest::newRow("all") << int(TyontekijaRajaus::Kaikki) << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("ended") << int(TyontekijaRajaus::Lopettaneet) << 2 << QList<int>{3};
    }

    void searchFilters()
    {
        QFETCH(int, rajaus);
        const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>());
        haku->AsetaRajaus(TyontekijaRajaus(rajaus));
        haku->open();
        QTEST(haku->RadioGroup1->itemIndex(), "kohta");
        QTEST(tekijat(*haku->tblHenkilot), "tekijat");
        // Only those who have left are grey.
        for (int rivi = 0; rivi < haku->tblHenkilot->recordCount(); ++rivi)
            QCOMPARE(haku->Lopettanut(rivi), tekijat(*haku->tblHenkilot).at(rivi) == 3);
    }

    void searchRadioGroupWritesTheFilterBack()
    {
        const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>());
        haku->NykyisetTyontekijat = true;
        haku->open();
        haku->RadioGroup1->button(2)->click();
        QVERIFY(haku->LopettaneetTyontekijat);
        QVERIFY(!haku->NykyisetTyontekijat);
        QCOMPARE(tekijat(*haku->tblHenkilot), QList<int>{3});
        QCOMPARE(haku->GetSearchFields(nullptr, true), QStringLiteral("Sukunimi;etunimet;TekijaNro;PoimijaNro"));
        QCOMPARE(haku->GetSearchFields(nullptr, false), QStringLiteral("Sukunimi;etunimet;"));
    }

    void searchSortsByTheClickedColumn()
    {
        const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>());
        haku->KaikkiTyontekijat = true;
        haku->open();
        haku->DBGrid1->setSortFieldNames(QStringLiteral("PoimijaNro DESC"));
        QCOMPARE(haku->tblHenkilot->indexName(), QStringLiteral("TXPoimijaNroDesc"));
        QCOMPARE(tekijat(*haku->tblHenkilot), (QList<int>{4, 3, 2, 1}));
    }

    void searchOkAndCancel()
    {
        const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>());
        haku->open();
        QVERIFY(haku->tblHenkilot->locate(QStringLiteral("TekijaNro"), 2));
        haku->accept();
        QCOMPARE(haku->TekijaNro, 2);
        QCOMPARE(haku->PoimijaNro, 12);
        QCOMPARE(haku->TyontekijanNimi, QStringLiteral("Berg Bo"));
        haku->open();
        haku->reject();
        QCOMPARE(haku->TekijaNro, 0);
        QCOMPARE(haku->PoimijaNro, 0);
        QCOMPARE(haku->TyontekijanNimi, QString());
    }

    void ctrlDelDeletesNothing()
    {
        const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>());
        haku->open();
        QTest::keyClick(haku->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(haku->isVisible());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 4);
    }

    // F2 and Enter in the list open the employee editor on the chosen
    // employee; what is saved there shows in the list, which stays on that
    // employee. F5 reads the list again.
    void searchEditsTheChosenEmployee_data()
    {
        QTest::addColumn<int>("nappain");
        QTest::newRow("F2") << int(Qt::Key_F2);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void searchEditsTheChosenEmployee()
    {
        QFETCH(int, nappain);
        PerusViestiTallenne viestit;
        const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>());
        haku->KaikkiTyontekijat = true;
        haku->open();
        haku->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(haku.get()));
        TKQDBGrid *lista = haku->DBGrid1;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(2, 2)).center());
        QCOMPARE(haku->tblHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
        bool avattu = false;
        kunAuki<TFHloEdit>([&avattu](TFHloEdit &e) {
            avattu = true;
            TDBEdit *nimi = nullptr;
            for (TDBEdit *edit : e.findChildren<TDBEdit *>()) {
                if (edit->objectName() == QLatin1String("Sukunimi"))
                    nimi = edit;
            }
            QVERIFY(nimi);
            QCOMPARE(nimi->text(), QStringLiteral("Corander"));
            QTest::mouseClick(nimi, Qt::LeftButton);
            nimi->selectAll();
            QTest::keyClicks(nimi, QStringLiteral("Carlsson"));
            for (QPushButton *nappi : e.findChildren<QPushButton *>()) {
                if (nappi->text() == QStringLiteral("&OK"))
                    QTest::mouseClick(nappi, Qt::LeftButton);
            }
        });
        QTest::keyClick(lista, Qt::Key(nappain));
        QVERIFY(avattu);
        QVERIFY(haku->isVisible());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 3")).toString(),
                 QStringLiteral("Carlsson"));
        QCOMPARE(haku->tblHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
        QCOMPARE(haku->tblHenkilot->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Carlsson"));
        // Another program's employee shows after F5.
        m_y->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, PoimijaNro, Sukunimi, Etunimet) "
                                "VALUES (5, 15, 'Eklund', 'Eva')"));
        // The window under the closed editor is active again, as a window manager makes it.
        haku->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(haku.get()));
        QTest::keyClick(lista, Qt::Key_F5);
        QCOMPARE(tekijat(*haku->tblHenkilot).size(), 5);
        QCOMPARE(haku->tblHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
    }

    void pickerLists_data()
    {
        QTest::addColumn<int>("kohta");
        QTest::addColumn<QStringList>("nimet");
        QTest::newRow("current of the pay year") << 0 << QStringList{QStringLiteral("Aalto Aino"), QStringLiteral("Berg Bo")};
        QTest::newRow("ended") << 1 << QStringList{QStringLiteral("Corander Carl")};
        QTest::newRow("all") << 2 << QStringList{QStringLiteral("Aalto Aino"), QStringLiteral("Berg Bo"),
                                                 QStringLiteral("Corander Carl"), QStringLiteral("Dahl Dora")};
    }

    void pickerLists()
    {
        QFETCH(int, kohta);
        const std::unique_ptr<TFormTyontekijanValinta> v(TCustomKQForm::createForm<TFormTyontekijanValinta>());
        v->open();
        v->rdttComboFiltter->button(kohta)->click();
        QTEST(nimet(*v->comboTyontekija), "nimet");
    }

    void pickerKeepsTheShownEmployee()
    {
        const std::unique_ptr<TFormTyontekijanValinta> v(TCustomKQForm::createForm<TFormTyontekijanValinta>());
        v->TekijaNro = 2;
        v->open();
        QCOMPARE(v->comboTyontekija->currentText(), QStringLiteral("Berg Bo"));
        v->rdttComboFiltter->button(2)->click();
        QCOMPARE(v->comboTyontekija->currentText(), QStringLiteral("Berg Bo"));
        v->comboTyontekija->setCurrentIndex(v->comboTyontekija->findText(QStringLiteral("Dahl Dora")));
        QTest::mouseClick(v->ButtonOK, Qt::LeftButton);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QCOMPARE(v->TekijaNro, 4);
        QCOMPARE(KertymaPeruste, 1);
    }

    // Esc in the open employee list closes the list only: the picker stays
    // and OK takes the employee shown; Esc again, the list closed, cancels.
    void pickerEscClosesTheOpenListOnly()
    {
        const std::unique_ptr<TFormTyontekijanValinta> v(TCustomKQForm::createForm<TFormTyontekijanValinta>());
        v->TekijaNro = 2;
        const auto escListassa = [&v] {
            v->open();
            v->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(v.get()));
            QTest::mouseClick(v->comboTyontekija, Qt::LeftButton);
            QTRY_VERIFY(v->comboTyontekija->view()->isVisible());
            PainaJaPaasta(Qt::Key_Escape);
            QTRY_VERIFY(!v->comboTyontekija->view()->isVisible());
            QCoreApplication::processEvents();
            QVERIFY(v->isVisible());
        };
        escListassa();
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(v->comboTyontekija, Qt::Key_Escape);
        QTRY_VERIFY(!v->isVisible());
        QCOMPARE(v->result(), int(QDialog::Rejected));
        escListassa();
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(v->ButtonOK, Qt::LeftButton);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QCOMPARE(v->TekijaNro, 2);
    }

    void pickerOkWithoutEmployeeCancels()
    {
        const std::unique_ptr<TFormTyontekijanValinta> v(TCustomKQForm::createForm<TFormTyontekijanValinta>());
        v->open();
        QCOMPARE(v->comboTyontekija->currentIndex(), -1);
        QVERIFY(!v->CheckBox_All->isVisible());
        v->Button1Click();
        QCOMPARE(v->result(), int(QDialog::Rejected));
    }

    void pickerAllEmployees()
    {
        const std::unique_ptr<TFormTyontekijanValinta> v(TCustomKQForm::createForm<TFormTyontekijanValinta>());
        v->SalliKaikki = true;
        v->NaytaViimeisinPvm = true;
        v->TekijaNro = 1;
        v->open();
        QVERIFY(v->CheckBox_All->isVisible());
        QVERIFY(v->pnViimeisinPVM->isVisible());
        v->CheckBox_All->click();
        QVERIFY(!v->comboTyontekija->isEnabled());
        QVERIFY(!v->B_AsHaku->isVisible());
        v->chVIIMEISINVALITTU->setChecked(true);
        QTest::keyClick(v->ButtonOK, Qt::Key_Space);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QCOMPARE(v->TekijaNro, -1);
        QVERIFY(ViimeisinPvmKaytossa);
        QCOMPARE(ViimeisinPvm, QDate(2017, 6, 15));
    }

    void pickerTakesTheSearchedEmployee()
    {
        const std::unique_ptr<TFormTyontekijanValinta> v(TCustomKQForm::createForm<TFormTyontekijanValinta>());
        v->open();
        onNextModal<TfrmTyontekijahaku>([](TfrmTyontekijahaku &haku) {
            haku.RadioGroup1->button(2)->click();
            haku.accept();
        });
        v->B_AsHakuClick();
        QCOMPARE(v->rdttComboFiltter->itemIndex(), 1);
        QCOMPARE(v->comboTyontekija->currentText(), QStringLiteral("Corander Carl"));
        QCOMPARE(v->TekijaNro, 3);
    }

    void printOrder_data()
    {
        QTest::addColumn<QString>("ensin");
        QTest::addColumn<QString>("sitten");
        QTest::addColumn<QString>("jarjestys");
        QTest::newRow("first only") << "Sukunimi" << "" << "ORDER BY Sukunimi";
        QTest::newRow("both") << "Sukunimi" << "Etunimet" << "ORDER BY Sukunimi, Etunimet";
        QTest::newRow("second only") << "" << "Etunimet" << "";
        QTest::newRow("none") << "" << "" << "";
    }

    void printOrder()
    {
        QFETCH(QString, ensin);
        QFETCH(QString, sitten);
        TVNQuery kysely;
        kysely.setSql(QStringLiteral("SELECT TekijaNro, Sukunimi, Etunimet FROM VN_HENKILOT"));
        kysely.open();
        const std::unique_ptr<TFormTulostusValinnat> v(TCustomKQForm::createForm<TFormTulostusValinnat>());
        v->dsTulostus = &kysely;
        v->OletusJarjestys1 = QStringLiteral("TekijaNro");
        v->open();
        QCOMPARE(v->ComboOrder1->value(), QStringLiteral("TekijaNro"));
        QCOMPARE(v->ComboOrder1->count(), 3);
        QCOMPARE(v->cbHenkilopiiri->itemText(0), QStringLiteral("Kaikki"));
        QCOMPARE(v->chTyontekijaRajaus->currentText(), QStringLiteral("Työsuhde voimassa"));
        v->ComboOrder1->setValue(ensin);
        v->ComboOrder2->setValue(sitten);
        QTest::mouseClick(v->ButtonOK, Qt::LeftButton);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QTEST(v->Jarjestys, "jarjestys");
        QCOMPARE(v->Rajausehto, QString());
        QVERIFY(!v->TeePilkkuTiedosto);
    }

    void printToFile()
    {
        const std::unique_ptr<TFormTulostusValinnat> v(TCustomKQForm::createForm<TFormTulostusValinnat>());
        v->OletusJarjestys1 = QStringLiteral("Sukunimi");
        v->open();
        QTest::mouseClick(v->ButtonPilkkutiedosto, Qt::LeftButton);
        QCOMPARE(v->result(), int(QDialog::Accepted));
        QVERIFY(v->TeePilkkuTiedosto);
        QCOMPARE(v->Jarjestys, QString());
    }

private:
    static QList<int> tekijat(Dataset &ds)
    {
        QList<int> tulos;
        const int kentta = ds.fieldByName(QStringLiteral("TekijaNro")).index();
        for (int rivi = 0; rivi < ds.recordCount(); ++rivi)
            tulos << ds.valueAt(rivi, kentta).toInt();
        return tulos;
    }

    static QStringList nimet(const QComboBox &combo)
    {
        QStringList tulos;
        for (int i = 0; i < combo.count(); ++i)
            tulos << combo.itemText(i);
        return tulos;
    }

    TestSettings m_settings;
    std::unique_ptr<PalkkaYritys> m_y;
};

VX_TEST_MAIN(TestTyontekijaValinnat)
#include "tst_tyontekijavalinnat.moc"
