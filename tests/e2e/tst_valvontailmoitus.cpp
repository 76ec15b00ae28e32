// A farm still on the pay year 2009, its books opened in December 2026: the
// monthly notice is offered from both menu entries of the monthly report,
// proposes the last month it is given for and is refused for a later month
// the user picks, whichever entry opened the window.

#include "e2etuki.h"
#include "tilakehys.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "payroll/paa/formpaa.h"

#include "framework/controls/kuukausiedit.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QtTest>
#include "testimain.h"

// Checks that the monthly notice window opens from each of two menu actions and handles a refused
// month and an accepted month. initTestCase builds one company frame on pay year 2009, with the
// clock at 15.12.2026, and both data rows share that frame. valikosta first clears earlier tas-
// files and recorded notices. It then queues a handler for the modal window and triggers the
// action. The handler records the proposed month, tries 1/2019 and then 12/2009 with the file
// button, and closes the window. After the window closes, the test expects exactly two notices and
// one written file.
class TestValvontailmoitus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void valikosta_data();
    void valikosta();

private:
    TFormPaa &paa() const { return m_t->paa(); }
    QString kansio() const { return YritysHakemisto + QStringLiteral("aineisto/"); }

    std::unique_ptr<TilaKehys> m_t;
};

void TestValvontailmoitus::initTestCase()
{
    // The clock is fixed here, so the window's proposal and refusal depend only on this date and
    // the pay year.
    m_t = std::make_unique<TilaKehys>(2009, QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_t->avaa();
    m_t->yrityksenTiedot();
}

void TestValvontailmoitus::cleanupTestCase()
{
    m_t.reset();
}

void TestValvontailmoitus::valikosta_data()
{
    QTest::addColumn<QString>("valikko");
    QTest::newRow("Tulosteet > Kuukausiraportti") << "Kuukausiraportti1";
    QTest::newRow("Ilmoitukset > Valvontailmoitus...") << "Act_Valvontailmoitus";
}

void TestValvontailmoitus::valikosta()
{
    QFETCH(QString, valikko);
    QAction *toiminto = paa().findChild<QAction *>(valikko);
    QVERIFY(toiminto);
    QVERIFY(toiminto->isVisible());
    QVERIFY(toiminto->isEnabled());
    // Each row reuses the same folder, so old files are removed before the window runs. Otherwise
    // the final listing could show a file left by the previous row.
    for (const QString &vanha : QDir(kansio()).entryList({QStringLiteral("tas-*")}, QDir::Files))
        QVERIFY(QFile::remove(kansio() + vanha));
    // The notice log is cleared so that the count of two covers only this row's two clicks.
    m_t->muistio.ilmoitukset.clear();

    QDate ehdotettu;
    bool ilmoitus = false;
    // The handler must be queued before trigger(), because the modal window blocks until the
    // handler closes it.
    m_t->modaalit->seuraava<TFormValvontailmoitus>([&](TFormValvontailmoitus &f) {
        ehdotettu = f.dtp052->date();
        ilmoitus = f.btnAineisto->isVisible();
        // A month of 2019 picked: refused.
        f.dtp052->setFocus(Qt::TabFocusReason);
        // The month and year are typed as six digits and committed by Tab, so "012019" becomes
        // 1.1.2019.
        QTest::keyClicks(f.dtp052, QStringLiteral("012019"));
        QTest::keyClick(f.dtp052, Qt::Key_Tab);
        QCOMPARE(f.dtp052->date(), QDate(2019, 1, 1));
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        // The last month of the notice: written.
        f.dtp052->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.dtp052, QStringLiteral("122009"));
        QTest::keyClick(f.dtp052, Qt::Key_Tab);
        QCOMPARE(f.dtp052->date(), QDate(2009, 12, 1));
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        QTest::mouseClick(f.btnPoistu, Qt::LeftButton);
    });
    toiminto->trigger();
    // An empty queue shows that the window actually opened and consumed its handler.
    QVERIFY(m_t->modaalit->jonoTyhja());
    m_t->eiViesteja();
    QCOMPARE(ehdotettu, QDate(2009, 12, 1));
    QVERIFY(ilmoitus);
    QCOMPARE(m_t->muistio.ilmoitukset.size(), 2);
    // Notices come in click order: the first is the refusal for 1/2019, the last the save for
    // 12/2009.
    const QString eiOteta = m_t->muistio.ilmoitukset.first();
    for (const QString &osa : {QStringLiteral("Valvontailmoitusta ei anneta Verohallinnolle kaudelta 1/2019"),
                               QStringLiteral("kausiveroilmoituksella"),
                               QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia")})
        QVERIFY2(eiOteta.contains(osa), qPrintable(osa + u'\n' + eiOteta));
    const QString tiedosto = QStringLiteral("tas-0737546-2-2009-12.txt");
    QCOMPARE(m_t->muistio.ilmoitukset.last(), QStringLiteral("Aineisto tallennettu tiedostoon ") + kansio() + tiedosto + u'.');
    QCOMPARE(QDir(kansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList{tiedosto});
}

VX_TEST_MAIN(TestValvontailmoitus)
#include "tst_valvontailmoitus.moc"
