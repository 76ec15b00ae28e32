/*
 * Builds a whole installation under a temporary folder, then a company from the base data with a
 * fixed clock, and adds a company row with no Tunnus. The payroll's structure check runs before
 * the repair window opens; the window is then driven by mouse clicks, and its log, its table list
 * and the company folder are read afterwards. m_ilmoitukset and m_viestit collect what the program
 * reports, and each must stay empty. initTestCase has to run first, because it sets the global
 * folders PerusteHakemisto and YritysHakemisto that the payroll functions read.
 */
#include "korjauskannat.h"

#include "data/dialogit.h"
#include "data/paivitys/rakennetarkistus.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "payroll/virheviestit.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "repair/mainform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include "testimain.h"

// A company used only through the payroll, whose own row was stored without
// its key by an earlier build: once the payroll has opened it, the repair
// tool's check, clicked as its user clicks it, finds nothing to repair.
class TestAvattuYritys : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    VirheViestit m_viestit;
    AsennusPolut m_polut;
    // Holds each error dialog's text and each log line at llCritical or below in the level enum's
    // order.
    QStringList m_ilmoitukset;

    // The company's folder is "1/" under the companies folder; the window is expected to open on
    // this folder.
    QString yritys() const { return m_polut.yritys + QStringLiteral("1/"); }

private slots:
    void initTestCase()
    {
        // The XDG variables send configuration lookups into the temporary folder, so the test
        // reads and writes no settings of the real user.
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath(QStringLiteral("xdg")).toLocal8Bit());
        AsetaKQViestit(&m_viestit);
        korjauskannat::eiMuitaOhjelmia(m_tmp.path());
        AsetaVirheDialogi([this](const QString &t) { m_ilmoitukset << t; });
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QString(),
                     [this](QString &, QString &teksti, TLogLevel &taso) {
                         if (taso <= llCritical)
                             m_ilmoitukset << teksti;
                     },
                     true);
        const QString juuri = m_tmp.filePath(QStringLiteral("asennus"));
        m_polut = {juuri + QStringLiteral("/ohjelma/"), juuri + QStringLiteral("/yritykset/"),
                   juuri + QStringLiteral("/peruste/"), juuri + QStringLiteral("/asetus/")};
        QVERIFY(QDir().mkpath(m_polut.ohjelma) && QDir().mkpath(m_polut.peruste) && QDir().mkpath(yritys()));
        {
            Database perus;
            // The block ends this Database before the company is made from the base data.
            perus.open(m_polut.peruste);
            schema::testdata::buildBaseData(perus);
        }
        // The settings folder gets the three-row PTILIT database.
        korjauskannat::ehja(m_polut.asetus);
        PerusteHakemisto = m_polut.peruste;
        YritysHakemisto = yritys();
    }

    void cleanupTestCase()
    {
        AsetaKQViestit(nullptr);
        SetLogEvent(nullptr);
        YritysHakemisto.clear();
    }

    void tarkistusOnPuhdasAvauksenJalkeen()
    {
        {
            // The company is made at a fixed time so its dates do not depend on the day the test
            // runs; the clock is released at the end of the block.
            const Clock::FixedScope kello(QDateTime(QDate(2017, 3, 4), QTime(10, 0)));
            QVERIFY(PerustaYrityksenAineisto(yritys(), schema::testdata::SecondYear, schema::testdata::FarmModel));
        }
        // Tunnus is left out, so the row has no key; the next line checks that exactly one such
        // row exists.
        korjauskannat::sql(yritys(), {QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Nimi) VALUES ('Tila Oy')")});
        QCOMPARE(korjauskannat::kysy(yritys(), QStringLiteral("SELECT COUNT(*) FROM MR_YRITYSTIEDOT WHERE Tunnus IS NULL")), 1);

        // An empty string means the check found no fault. After it runs, the keyless row has
        // Tunnus 1.
        QCOMPARE(TarkistaRakenne(yritys(), m_polut.peruste), QString());
        QVERIFY2(m_ilmoitukset.isEmpty(), qPrintable(m_ilmoitukset.join(u'|')));
        QCOMPARE(korjauskannat::kysy(yritys(), QStringLiteral("SELECT Tunnus FROM MR_YRITYSTIEDOT WHERE Nimi = 'Tila Oy'")), 1);

        TMainForm ikkuna(m_polut, false);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
        QCOMPARE(QDir(ikkuna.kansio()).canonicalPath(), QDir(yritys()).canonicalPath());
        // The click at x=8 lands on the box's indicator. Only ticked boxes are clicked, so each
        // box ends up unticked and only the company is checked.
        for (QCheckBox *ruutu : {ikkuna.CBPeruste, ikkuna.CBAsetus}) {
            if (ruutu->isChecked())
                QTest::mouseClick(ruutu, Qt::LeftButton, {}, QPoint(8, ruutu->height() / 2));
            QVERIFY(!ruutu->isChecked());
        }
        QVERIFY(ikkuna.CBYritys->isChecked());
        // The log is read straight after the click, so the check must finish within the click.
        QTest::mouseClick(ikkuna.Button1, Qt::LeftButton);
        const QString loki = ikkuna.Memo1->toPlainText();
        QVERIFY2(loki.contains(QStringLiteral("Tarkistettu: ")), qPrintable(loki));
        QVERIFY2(!loki.contains(QStringLiteral("löytyi virheitä")), qPrintable(loki));
        QVERIFY(ikkuna.LVTaulut->topLevelItemCount() > 0);
        for (int i = 0; i < ikkuna.LVTaulut->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *rivi = ikkuna.LVTaulut->topLevelItem(i);
            QVERIFY2(rivi->text(1) == QStringLiteral("Tarkistettu"), qPrintable(rivi->text(0) + u' ' + rivi->text(1)));
        }
        QVERIFY2(m_viestit.virheet.isEmpty(), qPrintable(m_viestit.virheet.join(u'|')));
        // No backup file may appear, since nothing was repaired.
        QVERIFY(QDir(yritys()).entryList({QStringLiteral("*varmistus*")}).isEmpty());
    }
};

VX_TEST_MAIN(TestAvattuYritys)
#include "tst_avattuyritys.moc"
