#include "dialogfixture.h"
#include "framework/forms/formstorage.h"
#include "framework/search/duallist.h"
#include "framework/search/kqmaskdialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include "testimain.h"

namespace {

// A pay type as a candidate with properties the masks can search.
class Laji : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Numero MEMBER numero)
    Q_PROPERTY(QString Nimi MEMBER nimi)
public:
    Laji(int n, const QString &name, QObject *parent) : QObject(parent), numero(n), nimi(name) {}
    int numero;
    QString nimi;
};

class Omistaja : public QWidget {
    Q_OBJECT
};

QStringList chosen(const TQZDDualListFRM &form)
{
    QStringList texts;
    for (const auto &item : form.GetDstItems())
        texts << item.first;
    return texts;
}

QStringList selectedSrc(const TQZDDualListFRM &form)
{
    QStringList texts;
    for (const QModelIndex &index : form.ListBoxSrc->selectionModel()->selectedIndexes())
        texts << index.data().toString();
    return texts;
}

void selectDst(TQZDDualListFRM &form, const QList<int> &rows)
{
    form.ListBoxDst->clearSelection();
    for (int row : rows)
        form.ListBoxDst->item(row)->setSelected(true);
}

} // namespace

class TestDualList : public QObject {
    Q_OBJECT
private:
    TestSettings m_settings;

private slots:
    void initTestCase() { QVERIFY(m_settings.install()); }

    void enterMovesTheOnlyCandidate()
    {
        TQZDDualListFRM form;
        form.AddItems({QStringLiteral("Tuntipalkka")});
        form.show();
        QVERIFY(selectedSrc(form).isEmpty());
        QTest::keyClick(form.ListBoxSrc, Qt::Key_Return);
        QCOMPARE(chosen(form), QStringList{QStringLiteral("Tuntipalkka")});
        QCOMPARE(form.GetSrcItems().Count(), 0);
        QVERIFY(form.isVisible());
    }

    void insertWalksDownTheList()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B", "C"});
        form.show();
        form.ListBoxSrc->setCurrentIndex(form.ListBoxSrc->model()->index(0, 0));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form.ListBoxSrc, Qt::Key_Insert);
        QCOMPARE(chosen(form), (QStringList{"A", "B", "C"}));
        QVERIFY(!form.ButtonInclude->isEnabled());
        QVERIFY(!form.ButtonIncludeAll->isEnabled());
        QVERIFY(form.ButtonExcludeAll->isEnabled());
    }

    void excludingLastSelectsNewLast()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B", "C"});
        form.show();
        form.includeAll();
        selectDst(form, {2});
        form.exclude();
        QCOMPARE(chosen(form), (QStringList{"A", "B"}));
        QCOMPARE(form.ListBoxDst->selectedItems().size(), 1);
        QCOMPARE(form.ListBoxDst->selectedItems().first()->text(), QStringLiteral("B"));
        QCOMPARE(form.GetSrcItems().Texts(), QStringList{"C"});
        QCOMPARE(form.removedItems().size(), 1);
        form.excludeAll();
        QCOMPARE(form.GetSrcItems().Count(), 3);
        QVERIFY(chosen(form).isEmpty());
    }

    void includeAllTakesOnlyVisible()
    {
        TQZDDualListFRM form;
        form.AddItems({"Tuntipalkka", "Kuukausipalkka", "Lomaraha", "Urakkapalkka"});
        form.show();
        form.ComboBoxSearch->setEditText(QStringLiteral("palkka"));
        QCOMPARE(form.ListBoxSrc->model()->rowCount(), 3);
        form.includeAll();
        QCOMPARE(chosen(form), (QStringList{"Tuntipalkka", "Kuukausipalkka", "Urakkapalkka"}));
        form.clearSearch();
        QVERIFY(form.ComboBoxSearch->currentText().isEmpty());
        QCOMPARE(form.GetSrcItems().Texts(), QStringList{"Lomaraha"});
    }

    void upAndDownKeepTheSelection()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B", "C", "D"});
        form.show();
        form.includeAll();
        selectDst(form, {0, 2});
        form.moveUp();
        QCOMPARE(chosen(form), (QStringList{"A", "B", "C", "D"}));
        form.moveDown();
        QCOMPARE(chosen(form), (QStringList{"B", "A", "D", "C"}));
        QCOMPARE(form.ListBoxDst->selectedItems().size(), 2);
        form.moveDown();
        QCOMPARE(chosen(form), (QStringList{"B", "A", "D", "C"}));
    }

    void findAndPropertyFilter()
    {
        TQZDDualListFRM form;
        auto &items = form.GetSrcItems();
        items.AddObject(QStringLiteral("Tuntipalkka"), new Laji(1111, QStringLiteral("Tuntipalkka"), &form));
        items.AddObject(QStringLiteral("Lomaraha"), new Laji(1400, QStringLiteral("Lomaraha"), &form));
        items.AddObject(QStringLiteral("Ylityö"), new Laji(1150, QStringLiteral("Ylityö"), &form));
        QCOMPARE(items.GetPropertyNames(), QStringLiteral("Numero;Nimi"));
        form.show();
        form.setSearchKind(TQZDDualListFRM::Find);
        form.ComboBoxSearch->setEditText(QStringLiteral("loma"));
        QCOMPARE(selectedSrc(form), QStringList{QStringLiteral("Lomaraha")});
        form.setSearchKind(TQZDDualListFRM::Filter);
        QCOMPARE(form.ListBoxSrc->model()->rowCount(), 1);
        form.clearSearch();

        // The settings dialog offers the objects' properties as fields.
        QStringList offered;
        onNextModal<TKQMaskDialog>([&](TKQMaskDialog &d) {
            for (int i = 0; i < d.CheckListBoxFields->count(); ++i)
                offered << d.CheckListBoxFields->item(i)->text();
            d.CheckListBoxFields->item(0)->setCheckState(Qt::Checked);
            d.SetSearchType(TKQSearchType::Filter);
            d.accept();
        });
        form.executeSearchSettings();
        QCOMPARE(offered, (QStringList{"Numero", "Nimi"}));
        form.ComboBoxSearch->setEditText(QStringLiteral(">=1150"));
        QCOMPARE(form.GetSrcItems().Texts(), (QStringList{"Lomaraha", "Ylityö"}));
    }

    void settingsKeptPerOwner()
    {
        Omistaja owner;
        owner.setObjectName(QStringLiteral("Keruulajit"));
        {
            TQZDDualListFRM form(&owner);
            form.AddItems({"A", "B"});
            form.show();
            form.setSearchKind(TQZDDualListFRM::Find);
            form.ComboBoxSearch->setEditText(QStringLiteral("b"));
            form.reject();
        }
        const FormStorage storage(QStringLiteral("Omistaja\\Keruulajit"));
        QCOMPARE(storage.readInteger(QStringLiteral("SearchType")), int(TQZDDualListFRM::Find));
        QCOMPARE(storage.readString(QStringLiteral("SearchHistory")), QStringLiteral("b"));
        TQZDDualListFRM again(&owner);
        again.show();
        QCOMPARE(again.searchKind(), int(TQZDDualListFRM::Find));
        QCOMPARE(again.ComboBoxSearch->count(), 1);
    }

    void ownFilterEventHidesItems()
    {
        TQZDDualListFRM form;
        form.OnFilterItems = [](const QString &s, QObject *, bool &accept) { accept = accept && s != u"B"; };
        form.AddItems({"A", "B", "C"});
        form.SetFiltered(true);
        QVERIFY(form.GetFiltered());
        QCOMPARE(form.GetSrcItems().Texts(), (QStringList{"A", "C"}));
        form.SetFiltered(false);
        QCOMPARE(form.GetSrcItems().Count(), 3);
    }
};

VX_TEST_MAIN(TestDualList)
#include "tst_duallist.moc"
