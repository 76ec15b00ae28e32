#include "framework/controls/radiogrp.h"
#include "framework/forms/datasetactions.h"
#include "dialogfixture.h"
#include "framework/forms/formstorage.h"
#include "framework/search/filterstringlist.h"
#include "framework/search/kqmaskdialog.h"
#include "framework/search/listboxmask.h"

#include "platform/db/memdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include "testimain.h"

namespace {

class Henkilot : public QObject {
    Q_OBJECT
};

void fillPeople(MemDataset &ds)
{
    ds.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Etunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Summa"), FieldType::Number);
    ds.open();
    ds.appendRecord({{"Sukunimi", "Virtanen"}, {"Etunimi", "Matti"}, {"Summa", 10.0}});
    ds.appendRecord({{"Sukunimi", "Mäkivirtanen"}, {"Etunimi", "Liisa"}, {"Summa", 20.0}});
    ds.appendRecord({{"Sukunimi", "Korhonen"}, {"Etunimi", "Pekka"}, {"Summa", 30.0}});
    ds.appendRecord({{"Sukunimi", "Nieminen"}, {"Etunimi", "Anna"}, {"Summa", 40.0}});
    ds.appendRecord({{"Sukunimi", "Laine"}, {"Etunimi", "Juha"}, {"Summa", 50.0}});
    ds.first();
}

QString current(const Dataset &ds)
{
    return ds.fieldByName(QStringLiteral("Sukunimi")).asString();
}


class CountingDialog : public TKQDBMaskDialog {
    Q_OBJECT
public:
    using TKQDBMaskDialog::TKQDBMaskDialog;
    QStringList searched;
    void FilterText(const QString &text) override
    {
        searched << text;
        TKQDBMaskDialog::FilterText(text);
    }
};

// The dialog shown on the people, searching their surnames.
template <class D>
std::unique_ptr<D> shownOn(MemDataset &ds)
{
    std::unique_ptr<D> d(TCustomKQForm::createForm<D>());
    d->setDataSet(&ds);
    d->SetFieldList(QString());
    d->SetSearchFields(QStringLiteral("Sukunimi"));
    d->show();
    return d;
}

QStringList ticked(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    }
    return texts;
}

} // namespace

class TestMaskDialog : public QObject {
    Q_OBJECT
private:
    TestSettings m_settings;

private slots:
    void initTestCase() { QVERIFY(m_settings.install()); }

    void typingSearchesOnceAfterPause()
    {
        MemDataset ds;
        fillPeople(ds);
        const auto d = shownOn<CountingDialog>(ds);
        QTest::keyClicks(d->ComboBoxSearch, QStringLiteral("virt"));
        QTest::keyClicks(d->ComboBoxSearch, QStringLiteral("a"));
        QVERIFY(d->searched.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(d->searched, QStringList{QStringLiteral("virta")}, 3000);
        QCOMPARE(ds.recordCount(), 2);
        QTest::qWait(700);
        QCOMPARE(d->searched.size(), 1);
    }

    void kindSwitchFiltersAtOnce()
    {
        MemDataset ds;
        fillPeople(ds);
        const auto d = shownOn<TKQDBMaskDialog>(ds);
        d->SetSearchType(TKQSearchType::Find);
        QVERIFY(d->ButtonFindNext->isEnabled());
        {
            const QSignalBlocker block(d->ComboBoxSearch);
            d->ComboBoxSearch->setEditText(QStringLiteral("nen"));
        }
        QTest::mouseClick(d->RadioGroupSearchType->button(1), Qt::LeftButton);
        QCOMPARE(d->searchType(), TKQSearchType::Filter);
        QCOMPARE(ds.recordCount(), 4);
        QVERIFY(!d->ButtonFindNext->isEnabled());
        QVERIFY(!d->RadioGroupDirection->isEnabled());
        QTest::mouseClick(d->RadioGroupSearchType->button(0), Qt::LeftButton);
        QCOMPARE(d->searchType(), TKQSearchType::Find);
        QCOMPARE(ds.recordCount(), 4);
    }

    void f3FindsNextAndShiftF3Previous()
    {
        MemDataset ds;
        fillPeople(ds);
        const auto d = shownOn<TKQDBMaskDialog>(ds);
        {
            const QSignalBlocker block(d->ComboBoxSearch);
            d->ComboBoxSearch->setEditText(QStringLiteral("virtanen"));
        }
        QTest::keyClick(d->ComboBoxSearch, Qt::Key_F3);   // filter mode: F3 does nothing
        QCOMPARE(current(ds), QStringLiteral("Virtanen"));
        d->SetSearchType(TKQSearchType::Find);
        QTest::keyClick(d->ComboBoxSearch, Qt::Key_F3);
        QCOMPARE(current(ds), QStringLiteral("Mäkivirtanen"));
        QTest::keyClick(d->ComboBoxSearch, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(current(ds), QStringLiteral("Virtanen"));
        QTest::keyClick(d->ComboBoxSearch, Qt::Key_Down);
        QCOMPARE(current(ds), QStringLiteral("Mäkivirtanen"));
        d->RadioGroupDirection->setItemIndex(0);
        QTest::mouseClick(d->ButtonFindNext, Qt::LeftButton);
        QCOMPARE(current(ds), QStringLiteral("Virtanen"));
    }

    void closedDialogLeavesNoHandler()
    {
        MemDataset ds;
        fillPeople(ds);
        {
            const auto d = shownOn<TKQDBMaskDialog>(ds);
            d->FilterText(QStringLiteral("laine"));
            QCOMPARE(ds.recordCount(), 1);
        }
        ds.refilter();
        QCOMPARE(ds.recordCount(), 5);
    }

    void executeDataSetRestoresDatasetAndKeepsChosenRecord()
    {
        Henkilot owner;
        auto *ds = new MemDataset(&owner);
        ds->setObjectName(QStringLiteral("TaulukkoHenkilot"));
        fillPeople(*ds);
        int seen = -1;
        onNextModal<TKQDBMaskDialog>([&](TKQDBMaskDialog &d) {
            d.ComboBoxSearch->setEditText(QStringLiteral("laine"));
            d.TimerSearchTimer();
            seen = ds->recordCount();
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        });
        QCOMPARE(TKQDBMaskDialog::ExecuteDataSet(ds, SearchKindBit(TKQSearchType::Filter) | SearchKindBit(TKQSearchType::Find),
                                                 QString(), QString()),
                 int(QDialog::Accepted));
        QCOMPARE(seen, 1);
        QCOMPARE(ds->recordCount(), 5);
        QVERIFY(!ds->filtered());
        QCOMPARE(current(*ds), QStringLiteral("Laine"));
        const FormStorage storage(QStringLiteral("TKQDBMaskDialog\\Henkilot\\TaulukkoHenkilot"));
        QCOMPARE(storage.readString(QStringLiteral("SearchHistory")), QStringLiteral("laine"));
        QCOMPARE(storage.readString(QStringLiteral("SearchFields")), QStringLiteral("Sukunimi;Etunimi;Summa"));
    }

    void cancelStoresSettingsAndSkipsMissingFields()
    {
        Henkilot owner;
        auto *ds = new MemDataset(&owner);
        ds->setObjectName(QStringLiteral("Peruttava"));
        fillPeople(*ds);
        FormStorage storage(QStringLiteral("TKQDBMaskDialog\\Henkilot\\Peruttava"));
        storage.writeString(QStringLiteral("SearchFields"), QStringLiteral("Poistettu;Etunimi"));
        storage.writeInteger(QStringLiteral("SearchType"), int(TKQSearchType::Find));
        QStringList tickedFields;
        bool found = false;
        onNextModal<TKQDBMaskDialog>([&](TKQDBMaskDialog &d) {
            tickedFields = ticked(d.CheckListBoxFields);
            found = d.FindText(QStringLiteral("anna"), true, false);
            d.ComboBoxSearch->setEditText(QStringLiteral("anna"));
            QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
        });
        QCOMPARE(TKQDBMaskDialog::ExecuteDataSet(ds, SearchKindBit(TKQSearchType::Filter) | SearchKindBit(TKQSearchType::Find),
                                                 QString(), QString()),
                 int(QDialog::Rejected));
        QCOMPARE(tickedFields, QStringList{QStringLiteral("Etunimi")});
        QVERIFY(found);
        QCOMPARE(current(*ds), QStringLiteral("Virtanen"));   // Cancel goes back
        QCOMPARE(storage.readInteger(QStringLiteral("SearchType")), int(TKQSearchType::Find));
        QCOMPARE(storage.readString(QStringLiteral("SearchHistory")), QStringLiteral("anna"));
        QCOMPARE(storage.readString(QStringLiteral("FilterFields")), QStringLiteral("Poistettu;Etunimi"));
    }

    void ownFilterRunsFirstAndComesBack()
    {
        MemDataset ds;
        fillPeople(ds);
        ds.setOnFilterRecord([](Dataset &d, bool &accept) { accept = current(d) != QLatin1String("Virtanen"); });
        ds.setFiltered(true);
        int seen = -1;
        onNextModal<TKQDBMaskDialog>([&](TKQDBMaskDialog &d) {
            d.ComboBoxSearch->setEditText(QStringLiteral("virta"));
            d.TimerSearchTimer();
            seen = ds.recordCount();
            QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
        });
        TKQDBMaskDialog::ExecuteDataSet(&ds, SearchKindBit(TKQSearchType::Filter), QStringLiteral("Sukunimi"), QString());
        QCOMPARE(seen, 1);
        QVERIFY(ds.filtered());
        QCOMPARE(ds.recordCount(), 4);
    }

    void searchActionOpensTheDialog()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDataSetSearch search;
        search.setDataset(&ds);
        bool opened = false;
        onNextModal<TKQDBMaskDialog>([&](TKQDBMaskDialog &d) {
            opened = d.dataSet() == &ds;
            d.reject();
        });
        QVERIFY(!search.run());
        QVERIFY(opened);
    }

    void settingsOfListBoxMasks()
    {
        TFilterStringList list;
        for (const char *s : {"Virtanen", "Korhonen", "Laine"})
            list.Add(QString::fromLatin1(s));
        FilterStringListModel model(&list);
        QListView view;
        view.setModel(&model);
        TKQListBoxMaskFind find(&view);
        TKQListBoxMaskFilter filter(&view, &list);
        TKQSearchType type = TKQSearchType::Find;
        QString history = QStringLiteral("vanha");
        QString fields;
        int rowsWhileOpen = -1;
        onNextModal<TKQMaskDialog>([&](TKQMaskDialog &d) {
            d.SetSearchType(TKQSearchType::Filter);
            d.ComboBoxSearch->setEditText(QStringLiteral("nen"));
            d.TimerSearchTimer();
            rowsWhileOpen = model.rowCount();
            d.ActionSelectAll->trigger();
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        });
        QCOMPARE(TKQMaskDialog::Execute(nullptr, &find, QStringLiteral("Nimi=Sukunimi;Kunta"), type, history, fields,
                                        QString(), &filter),
                 int(QDialog::Accepted));
        QCOMPARE(rowsWhileOpen, 2);
        QCOMPARE(type, TKQSearchType::Filter);
        QCOMPARE(fields, QStringLiteral("Sukunimi;Kunta"));
        QCOMPARE(history, QStringLiteral("vanha"));
    }
};

VX_TEST_MAIN(TestMaskDialog)
#include "tst_maskdialog.moc"
