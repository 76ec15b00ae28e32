// A test program whose steps fail on purpose inside the answer to a modal
// window, or leave a message box unanswered, as a broken test would;
// tst_modaalivastaus runs it and reads how it ends.
#include "framework/dialogfixture.h"
#include "testimain.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

class ModaaliApu : public QObject {
    Q_OBJECT

private slots:
    // The step fails while the dialog waits in its own loop: the dialog is
    // closed and the test goes on to its end.
    void epaonnistuuDialogissa()
    {
        QDialog d;
        auto *kentta = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(kentta);
        kunAuki<QDialog>([](QDialog &auki) {
            QTest::keyClicks(auki.findChild<QLineEdit *>(), QStringLiteral("abc"));
            QCOMPARE(auki.findChild<QLineEdit *>()->text(), QStringLiteral("tahallaan toisin"));
            QTest::keyClick(&auki, Qt::Key_Return);
        });
        d.exec();
    }

    // The program shows an error box no step of the test answers: the box
    // is reported with its text as this function's failure and closed.
    void vastaamatonViesti()
    {
        QMessageBox::critical(nullptr, QStringLiteral("Vexarion"), QStringLiteral("Tahallaan vastaamatta"));
    }

    // A later step of the same test function runs once the dialog is closed.
    void jatkuuSeuraavaan() { QVERIFY(true); }
};

VX_TEST_MAIN(ModaaliApu)
#include "modaaliapu.moc"
