// Linked into every test: a message box or input box that no step of the
// test answers would hold the test until its time limit and tell nothing.
// Once such a box has stood as the active modal window for a while, its text
// is reported as the failure of the running test function and it is closed,
// so the test goes on and ends with the reason. The shared helpers answer
// the boxes a test expects within seconds.

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// Seconds a box may stand unanswered; VEXARO_VASTAAMATON_VIESTI gives
// another count (the test that shows the guard at work waits for less).
int raja()
{
    bool ok = false;
    const int sekunnit = qEnvironmentVariableIntValue("VEXARO_VASTAAMATON_VIESTI", &ok);
    return ok && sekunnit > 0 ? sekunnit : 120;
}

QString kuvaus(QDialog &ikkuna)
{
    QString teksti = ikkuna.windowTitle();
    if (auto *laatikko = qobject_cast<QMessageBox *>(&ikkuna))
        teksti += QStringLiteral(": ") + laatikko->text();
    else if (auto *kysely = qobject_cast<QInputDialog *>(&ikkuna))
        teksti += QStringLiteral(": ") + kysely->labelText();
    return teksti;
}

void vahdi()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *ajastin = new QTimer(QCoreApplication::instance());
    ajastin->setInterval(1000);
    QObject::connect(ajastin, &QTimer::timeout,
                     [edellinen = QPointer<QDialog>(), aika = QElapsedTimer(), sekunnit = raja()]() mutable {
                         auto *ikkuna = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                         if (!qobject_cast<QMessageBox *>(ikkuna) && !qobject_cast<QInputDialog *>(ikkuna)) {
                             edellinen.clear();
                             return;
                         }
                         if (ikkuna != edellinen) {
                             edellinen = ikkuna;
                             aika.start();
                             return;
                         }
                         if (aika.elapsed() < sekunnit * 1000LL)
                             return;
                         edellinen.clear();
                         const QString viesti = QStringLiteral("Kukaan ei vastannut %1 sekuntiin ikkunaan \"%2\"")
                                                    .arg(sekunnit)
                                                    .arg(kuvaus(*ikkuna));
                         QTest::qFail(qPrintable(viesti), __FILE__, __LINE__);
                         ikkuna->done(QDialog::Rejected);
                     });
    ajastin->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(vahdi)
