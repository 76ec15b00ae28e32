// The LEL/TaEL dialog closed as a person closes it, with "Poistu", Esc or
// the window's close button: it closes whatever its customer number boxes
// hold, and keeps nothing typed into them.

#include "elakeyritys.h"

#include "../../framework/dialogfixture.h"
#include "filings/pension/formleltael.h"
#include "testimain.h"

#include <QLineEdit>
#include <QPushButton>

// Each row types one value into one customer number box, closes the dialog one of three ways, and
// then checks that the stored pair and a newly opened dialog are unchanged.
class TestLelTaelSulkeminen : public QObject {
    Q_OBJECT

private slots:
    // Four inputs times three ways of closing give twelve rows: a number of the right form, one of
    // the right shape but wrong, letters, and a box emptied.
    void suljettuEiTallenna_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tapa");
        for (const char *tapa : {"Poistu", "Esc", "sulje"}) {
            QTest::addRow("LEL kelvollinen, %s", tapa) << "EditLelNro" << "12345679-01" << tapa;
            QTest::addRow("LEL virheellinen, %s", tapa) << "EditLelNro" << "12345678-00" << tapa;
            QTest::addRow("TaEL kirjaimia, %s", tapa) << "EditTaELNro" << "ABC" << tapa;
            QTest::addRow("TaEL tyhjäksi, %s", tapa) << "EditTaELNro" << "" << tapa;
        }
    }

    void suljettuEiTallenna()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tapa);
        ElakeYritys y;
        y.avaa();
        // The pair the test company holds before the dialog opens, joined with '|' the same way
        // the query below joins LELNro and TaELNro.
        const QString ennen = QStringLiteral("11122233|44455566");
        const auto tallennetut = [&y] {
            return y.y.arvo(QStringLiteral("SELECT LELNro || '|' || TaELNro FROM VN_OHJAUSTIEDOT")).toString();
        };
        QCOMPARE(tallennetut(), ennen);
        {
            // The dialog lives only inside this block, so it is destroyed before the stored values
            // are read again.
            TFormLELTaEL d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            auto *edit = d.findChild<QLineEdit *>(kentta);
            QVERIFY(edit && edit->isVisible());
            edit->setFocus();
            // Ctrl+A and Delete empty the box first, so the typed text replaces the number it
            // showed. Tab then moves focus out of the box before the dialog is closed.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, kirjoitettu);
            QTest::keyClick(edit, Qt::Key_Tab);
            Viestivahti vahti;
            if (tapa == u"Poistu") {
                QTest::mouseClick(d.btnPoistu, Qt::LeftButton);
            } else if (tapa == u"Esc") {
                // Escape arrives while a button has focus, not the edited box.
                d.btnTulosta->setFocus();
                QTest::keyClick(d.btnTulosta, Qt::Key_Escape);
            } else {
                // QWidget::close returns true only when the close is accepted.
                QVERIFY(d.close());
            }
            QVERIFY(!d.isVisible());
            // Closing shows no message, whatever was typed.
            QCOMPARE(vahti.nahdyt, QStringList());
            QCOMPARE(y.muistio.virheet, QStringList());
        }
        QCOMPARE(tallennetut(), ennen);
        // Opened again, the dialog shows what is stored.
        TFormLELTaEL uusi;
        QCOMPARE(uusi.EditLelNro->text(), QStringLiteral("11122233"));
        QCOMPARE(uusi.EditTaELNro->text(), QStringLiteral("44455566"));
    }
};

VX_TEST_MAIN(TestLelTaelSulkeminen)
#include "tst_leltaelsulkeminen.moc"
