/*
 * Tests custom input controls and a few text helpers, mostly through their public setters and real
 * key and mouse input. TAlignEdit rows check key filtering, which depends on the application tag
 * set when the box is built, and what the box refuses. They also check how it shows thousands
 * separated by a no-break space while it is not being edited. For refusals the box sits in a
 * parent window: otaKirjoitettu returns the refusal text, and KentatKelpaavat on the window shows
 * it in a box that a Viestivahti records. TValueComboBox and TRadioGRP are checked for item
 * values, bit masks of enabled and visible items, limits and layout.
 */
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"

#include <QLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include "testimain.h"

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void alignEditKeyFilter_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("amount") << 0 << "12,5" << "12,5";
        QTest::newRow("point") << 0 << "-3.25" << "-3.25";
        // Letters are dropped and only the digit is kept.
        QTest::newRow("letters") << 0 << "a1b" << "1";
        // A blank stays where it was typed: the reader takes it between
        // thousands and refuses it anywhere else, never joining the digits.
        QTest::newRow("blank between thousands") << 0 << "1 290,72" << "1 290,72";
        QTest::newRow("comma missed") << 0 << "71 72" << "71 72";
        QTest::newRow("year box keeps a blank") << 2 << "20 26" << "20 26";
        // Under tag 2 the comma is filtered out, so "12,5" becomes "125".
        QTest::newRow("tag 2 drops comma") << 2 << "12,5" << "125";
    }
    void alignEditKeyFilter()
    {
        QFETCH(int, tag);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        // The tag is reset right after construction, yet the box keeps the filtering it was built
        // with, and other tests see tag 0.
        SetApplicationTag(tag);
        TAlignEdit edit;
        SetApplicationTag(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), result);
    }

    void alignEditDefaults()
    {
        TAlignEdit edit;
        QCOMPARE(edit.textAlignment(), Qt::AlignRight);
        // The expected default size, 121 by 25.
        QCOMPARE(edit.size(), QSize(121, 25));
        QVERIFY(edit.pilkkuKaytossa());
    }

    // What an amount box refuses: a text that reads as no amount, a blank
    // anywhere but between whole thousands; an empty box and a read-only one
    // are taken. The refusal names the box.
    void alignEditRefusal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("refusal");
        // U+00A0, the no-break space that the box puts between thousands.
        const QString v(QChar(0x00A0));
        QTest::newRow("grouped") << "3" + v + "640,00" << false << QString();
        // After a separator a group must have three digits, so "3 64,00" is refused.
        QTest::newRow("group edited short") << "3" + v + "64,00" << false
                                            << "Maksu: \"3" + v + "64,00\" ei ole summa. Kirjoita summa numeroin, "
                                               "esimerkiksi 1 234,50.";
        QTest::newRow("comma missed") << "71 72" << false
                                      << "Maksu: \"71 72\" ei ole summa. Kirjoita summa numeroin, esimerkiksi 1 234,50.";
        QTest::newRow("empty") << "" << false << QString();
        QTest::newRow("minus among the digits") << "3" + v + "640-,00" << false
                                                << "Maksu: \"3" + v + "640-,00\" ei ole summa. Kirjoita summa numeroin, "
                                                   "esimerkiksi 1 234,50.";
        QTest::newRow("two commas") << "1,,5" << false
                                    << "Maksu: \"1,,5\" ei ole summa. Kirjoita summa numeroin, esimerkiksi 1 234,50.";
        // A read-only box is accepted whatever its text.
        QTest::newRow("read-only") << "1,,5" << true << QString();
    }
    void alignEditRefusal()
    {
        QFETCH(QString, text);
        QFETCH(bool, readOnly);
        QFETCH(QString, refusal);
        QWidget ikkuna;
        auto *edit = new TAlignEdit(&ikkuna);
        edit->setNimi(QStringLiteral("Maksu"));
        edit->setText(text);
        edit->setReadOnly(readOnly);
        // The refusal comes back as text, empty when the box is accepted.
        QCOMPARE(edit->otaKirjoitettu(), refusal);
        Viestivahti vahti;
        // True exactly when there is no refusal, and the window shows the same text once.
        QCOMPARE(KentatKelpaavat(&ikkuna), refusal.isEmpty());
        QCOMPARE(vahti.nahdyt, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(OnHylatty(edit), !refusal.isEmpty());
    }

    // An amount box edited shows its thousands run together, and apart
    // again once left; a text that is no amount stays as typed.
    void alignEditGrouping_data()
    {
        QTest::addColumn<QString>("typed");    // over the whole text; empty: a digit deleted
        QTest::addColumn<QString>("edited");   // the text while the box has the focus
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("refusals");
        const QString v(QChar(0x00A0));
        // Focus removes the separator ("3640,00") and leaving restores it.
        QTest::newRow("clicked and left") << QString() << "3640,00" << "3" + v + "640,00" << 0;
        QTest::newRow("amount typed") << "1290,72" << "1290,72" << "1" + v + "290,72" << 0;
        // "36-40" is no amount: it is kept as typed and refused once when left.
        QTest::newRow("no amount") << "36-40" << "36-40" << "36-40" << 1;
        QTest::newRow("grouped typed") << "1 290,72" << "1 290,72" << "1" + v + "290,72" << 0;
        QTest::newRow("comma missed") << "71 72" << "71 72" << "71 72" << 1;
    }
    void alignEditGrouping()
    {
        QFETCH(QString, typed);
        QWidget ikkuna;
        auto *edit = new TAlignEdit(&ikkuna);
        auto *toinen = new QLineEdit(&ikkuna);
        toinen->move(0, 40);
        edit->setText(QStringLiteral("3\u00A0640,00"));
        ikkuna.show();
        ikkuna.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        Viestivahti vahti;
        // The click gives the focus, and that is when the grouping is removed.
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("3640,00"));
        if (!typed.isEmpty()) {
            // Selects everything so the typed text replaces all of it.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        QTEST(edit->text(), "edited");
        // Focus moves as after a click elsewhere, and the box regroups when it loses focus.
        toinen->setFocus(Qt::MouseFocusReason);
        QTEST(edit->text(), "left");
        QFETCH(int, refusals);
        // The watcher answers on its timer, so the count may arrive after the focus change.
        QTRY_COMPARE(vahti.nahdyt.size(), refusals);
    }

    void valueCombo()
    {
        TValueComboBox combo;
        combo.addItem("A", "10");
        combo.addItem("B", "20");
        combo.setValue("20");
        QCOMPARE(combo.currentText(), QStringLiteral("B"));
        QCOMPARE(combo.value(), QStringLiteral("20"));
        // An unknown value leaves nothing selected: the index is -1 and the value is empty.
        combo.setValue("30");
        QCOMPARE(combo.currentIndex(), -1);
        QVERIFY(combo.value().isEmpty());
        combo.clear();
        QCOMPARE(combo.count(), 0);
        // clear also empties the stored values.
        QVERIFY(combo.values().isEmpty());
    }

    void valueComboWithoutValueForItem()
    {
        TValueComboBox combo;
        combo.addItem("A", "a");
        // Calls QComboBox's own addItem, so no value is stored for "B".
        static_cast<QComboBox &>(combo).addItem("B");   // an item added without a value
        combo.setCurrentIndex(1);
        QVERIFY(combo.value().isEmpty());
        combo.setValue("A");   // case ignored
        QCOMPARE(combo.currentIndex(), 0);
    }

    void radioEnabledMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        // One bit per button: bit 0 for the first, bit 1 for the second, so 3 enables both.
        QTest::newRow("first only") << 1 << true << false;
        QTest::newRow("both") << 3 << true << true;
        QTest::newRow("none") << 0 << false << false;
    }
    void radioEnabledMask()
    {
        QFETCH(int, mask);
        QFETCH(bool, first);
        QFETCH(bool, second);
        TRadioGRP group;
        group.setItems({"Etsi", "Suodata"});
        // By default every item is enabled: 3 for two items.
        QCOMPARE(group.enabledItems(), 3);
        group.setEnabledItems(mask);
        QCOMPARE(group.button(0)->isEnabled(), first);
        QCOMPARE(group.button(1)->isEnabled(), second);
    }

    void radioValues()
    {
        TRadioGRP group;
        group.setItems({"Yksi", "Kaksi", "Kolme"});
        // Only two values for three items, so "Kolme" has none.
        group.setValues({"1", "2"});
        QSignalSpy changed(&group, &TRadioGRP::changed);
        group.setValue("2");
        QCOMPARE(group.itemIndex(), 1);
        QVERIFY(group.button(1)->isChecked());
        // setValue emits changed once.
        QCOMPARE(changed.count(), 1);
        // An item beyond the values cannot be chosen by value.
        group.setValue("Kolme");
        QCOMPARE(group.itemIndex(), -1);
        QVERIFY(!group.button(1)->isChecked());
        // By index the item's own caption stands for its value.
        group.setItemIndex(2);
        QCOMPARE(group.value(), QStringLiteral("Kolme"));
        // Index 7 is beyond the items, so the choice stays at 2.
        group.setItemIndex(7);
        QCOMPARE(group.itemIndex(), 2);
    }

    void radioValueSkipsDisabledItem()
    {
        TRadioGRP group;
        group.setItems({"A", "B"});
        group.setValues({"x", "x"});
        // Mask 2 disables the first item, so setValue skips it even though its value also matches.
        group.setEnabledItems(2);
        group.setValue("x");
        QCOMPARE(group.itemIndex(), 1);
    }

    void radioClickSelects()
    {
        TRadioGRP group;
        group.resize(200, 100);
        group.setItems({"A", "B"});
        group.show();
        QSignalSpy clicked(&group, &TRadioGRP::clicked);
        // Clicks 5 px from the left edge, on the indicator, as a person does.
        QTest::mouseClick(group.button(1), Qt::LeftButton, {}, QPoint(5, group.button(1)->height() / 2));
        QCOMPARE(group.itemIndex(), 1);
        QCOMPARE(group.value(), QStringLiteral("B"));
        QCOMPARE(clicked.count(), 1);
        // A second click on the checked button keeps it checked.
        QTest::mouseClick(group.button(1), Qt::LeftButton, {}, QPoint(5, group.button(1)->height() / 2));
        QVERIFY(group.button(1)->isChecked());
    }

    void radioTooManyItems()
    {
        TRadioGRP group;
        group.setItems({"A"});
        QStringList many;
        // 31 items, one more than the 30 allowed.
        for (int i = 0; i < 31; ++i)
            many << QString::number(i);
        try {
            group.setItems(many);
            QFAIL("no exception");
        } catch (const EGRPException &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Enintään 30 riviä"));
        }
        // The refused list leaves the earlier items untouched.
        QCOMPARE(group.items(), QStringList{"A"});
        // The same limit applies to values.
        QVERIFY_THROWS_EXCEPTION(EGRPException, group.setValues(many));
    }

    void radioHiddenButtonLeavesNoGap()
    {
        TRadioGRP group;
        group.resize(200, 120);
        group.setItems({"A", "B", "C"});
        group.layout()->activate();
        const int thirdTop = group.button(2)->y();
        // Mask 5 is bits 0 and 2: the first and third buttons show, and the second is hidden.
        group.setVisibleItems(5);
        group.layout()->activate();
        QVERIFY(!group.button(1)->isVisibleTo(&group));
        // The third button moves up into the hidden one's place but stays below the first.
        QVERIFY(group.button(2)->y() < thirdTop);
        QVERIFY(group.button(2)->y() > group.button(0)->geometry().bottom());
    }

    // Buttons fill the columns from the top; the columns share the width.
    void radioColumns()
    {
        TRadioGRP group;
        group.resize(216, 100);
        group.setItems({"A", "B", "C", "D"});
        // Four buttons in two columns: A and B go in the first column, C and D in the second.
        group.setColumns(2);
        group.layout()->activate();
        QCOMPARE(group.button(1)->x(), group.button(0)->x());
        QVERIFY(group.button(1)->y() > group.button(0)->geometry().bottom());
        QVERIFY(group.button(2)->x() > group.button(0)->geometry().right());
        QCOMPARE(group.button(2)->width(), group.button(0)->width());
        // B and D share a row.
        QCOMPARE(group.button(1)->y(), group.button(3)->y());
        group.setColumns(40);
        // A request for 40 columns is held to 16.
        QCOMPARE(group.columns(), 16);
    }

    void textRoutines()
    {
        // Either kind of trailing separator is removed.
        QCOMPARE(RemoveTrailingBackslash("C:\\data\\"), QStringLiteral("C:\\data"));
        QCOMPARE(RemoveTrailingBackslash("/data/"), QStringLiteral("/data"));
        QCOMPARE(RemoveTrailingBackslash("/data"), QStringLiteral("/data"));
        QVERIFY(IsNumberText("0123"));
        // An empty text is not a number text.
        QVERIFY(!IsNumberText(""));
        QVERIFY(!IsNumberText("12a"));
        // 2 to the power 5.
        QCOMPARE(Power2(5), 32);
    }
};

VX_TEST_MAIN(TestControls)
#include "tst_controls.moc"
