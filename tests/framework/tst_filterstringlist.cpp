#include "framework/search/filterstringlist.h"
#include "framework/search/listboxmask.h"

#include <QListView>
#include <QTest>
#include "testimain.h"

namespace {

// A, B, C, D with A and C hidden while filtered.
void fillHidingAC(TFilterStringList &list)
{
    list.OnFilterItems = [](const QString &s, QObject *, bool &accept) { accept = s != u"A" && s != u"C"; };
    for (const char *s : {"A", "B", "C", "D"})
        list.Add(QString::fromLatin1(s));
}

// Four surnames in a list box over the list, the third current.
struct PeopleList {
    PeopleList()
    {
        for (const char *s : {"Virtanen", "Korhonen", "Mäkivirtanen", "Laine"})
            list.Add(QString::fromUtf8(s));
        view.setModel(&model);
        view.setCurrentIndex(model.index(2, 0));
    }
    TFilterStringList list;
    FilterStringListModel model{&list};
    QListView view;
};

} // namespace

class TestFilterStringList : public QObject {
    Q_OBJECT
private slots:
    void filteredViewTranslatesIndexes()
    {
        TFilterStringList list;
        fillHidingAC(list);
        QCOMPARE(list.Count(), 4);
        list.SetFiltered(true);
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Strings(1), QStringLiteral("D"));
        QCOMPARE(list.IndexToVisible(3), 1);
        QCOMPARE(list.VisibleToIndex(0), 1);
        QCOMPARE(list.IndexToVisible(0), -1);
        QCOMPARE(list.IndexOf(QStringLiteral("d")), 1);
        list.Delete(0);
        QCOMPARE(list.Texts(), (QStringList{"D"}));
        list.SetFiltered(false);
        QCOMPARE(list.Texts(), (QStringList{"A", "C", "D"}));
    }

    void settingSameFilteredDoesNothing()
    {
        TFilterStringList list;
        int calls = 0;
        int changes = 0;
        list.OnFilterItems = [&](const QString &, QObject *, bool &) { ++calls; };
        list.OnChange = [&] { ++changes; };
        list.Add(QStringLiteral("A"));
        calls = changes = 0;
        list.SetFiltered(false);
        QCOMPARE(calls, 0);
        QCOMPARE(changes, 0);
        list.Refilter();
        QCOMPARE(calls, 1);
        QCOMPARE(changes, 1);
    }

    void hidingEverythingLeavesNoIndex()
    {
        TFilterStringList list;
        list.OnFilterItems = [](const QString &, QObject *, bool &accept) { accept = false; };
        list.Add(QStringLiteral("A"));
        list.SetFiltered(true);
        QCOMPARE(list.Count(), 0);
        QVERIFY_THROWS_EXCEPTION(EStringListError, list.Strings(0));
        list.Insert(0, QStringLiteral("B"));   // the end of the visible view
        QCOMPARE(list.VisibleCount(), 0);
        QVERIFY_THROWS_EXCEPTION(EStringListError, list.Insert(1, QStringLiteral("C")));
    }

    void sortedListKeepsOrder()
    {
        TFilterStringList list;
        for (const char *s : {"Öljy", "banaani", "Ääni", "appelsiini"})
            list.Add(QString::fromUtf8(s));
        list.SetSorted(true);
        QCOMPARE(list.Texts(), (QStringList{"appelsiini", "banaani", "Ääni", "Öljy"}));
        list.Add(QStringLiteral("Åke"));
        list.Add(QStringLiteral("citruuna"));
        QCOMPARE(list.Texts(), (QStringList{"appelsiini", "banaani", "citruuna", "Åke", "Ääni", "Öljy"}));
        int index = -1;
        QVERIFY(list.Find(QStringLiteral("CITRUUNA"), nullptr, index));
        QCOMPARE(index, 2);
        QCOMPARE(list.IndexOf(QStringLiteral("öljy")), 5);
        QVERIFY_THROWS_EXCEPTION(EStringListError, list.Insert(0, QStringLiteral("x")));
    }

    void duplicatesOfSortedList()
    {
        TFilterStringList list;
        list.SetSorted(true);
        list.Add(QStringLiteral("a"));
        list.Add(QStringLiteral("b"));
        list.Duplicates = TFilterStringList::TDuplicates::Ignore;
        QCOMPARE(list.Add(QStringLiteral("B")), 1);
        QCOMPARE(list.Count(), 2);
        list.Duplicates = TFilterStringList::TDuplicates::Error;
        QVERIFY_THROWS_EXCEPTION(EStringListError, list.Add(QStringLiteral("a")));
        list.Duplicates = TFilterStringList::TDuplicates::Accept;
        list.Add(QStringLiteral("A"));
        QCOMPARE(list.Count(), 3);
    }

    void updateNotifiesOnce()
    {
        TFilterStringList list;
        int changes = 0;
        list.OnChange = [&] { ++changes; };
        list.BeginUpdate();
        list.Add(QStringLiteral("a"));
        list.Add(QStringLiteral("b"));
        list.EndUpdate();
        QCOMPARE(changes, 1);
    }

    void listBoxFilterKeepsSelection()
    {
        PeopleList people;
        TKQListBoxMaskFilter filter(&people.view, &people.list);
        filter.SetMask(QStringLiteral("virta"));
        QCOMPARE(people.model.rowCount(), 2);
        QCOMPARE(people.view.currentIndex().data().toString(), QStringLiteral("Mäkivirtanen"));
        filter.SetMask(QStringLiteral("laine"));
        QVERIFY(!people.view.currentIndex().isValid());
        filter.SetMask(QString());
        QCOMPARE(people.model.rowCount(), 4);
    }

    void listBoxFindWraps()
    {
        PeopleList people;
        TKQListBoxMaskFind find(&people.view);
        QVERIFY(find.Find(QStringLiteral("virta"), false, false));
        QCOMPARE(people.view.currentIndex().row(), 0);
        QVERIFY(find.Find(QStringLiteral("virta"), false, true));
        QCOMPARE(people.view.currentIndex().row(), 2);
        QVERIFY(!find.Find(QStringLiteral("nieminen"), false, false));
        QCOMPARE(people.view.currentIndex().row(), 2);
        QVERIFY(!find.Find(QStringLiteral("Sukunimi=laine"), true, false));
    }
};

VX_TEST_MAIN(TestFilterStringList)
#include "tst_filterstringlist.moc"
