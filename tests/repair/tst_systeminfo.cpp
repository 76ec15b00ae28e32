/*
 * Tests the system information window that support reads, opened through the main window's tool
 * bar action "Windows", against an installation built in a temporary folder. initTestCase points
 * the settings folders into that folder, sets up a sound company and writes two programs with
 * their version files, and every test shares those paths. naytetty builds the main window, clicks
 * the action and hands back the text the window showed. The tests then check the program, version
 * and build lines, the registry block and the user name, and how a version file is read.
 */
#include "korjauskannat.h"

#include "framework/company/kqviestit.h"
#include "framework/dialogfixture.h"
#include "framework/files/versioninfo.h"
#include "platform/format/datetimeformat.h"
#include "platform/registry/registry.h"
#include "repair/mainform.h"
#include "repair/systeminfo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include "testimain.h"

#include <pwd.h>
#include <unistd.h>

namespace {

// Drops every message and answers every question and input request with false.
class Viestit : public KQViestit {
public:
    void virhe(QWidget *, const QString &) override {}
    void varoitus(QWidget *, const QString &, const QString &) override {}
    void tieto(QWidget *, const QString &) override {}
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
};

// Creates or empties the file before writing; if it cannot be opened, QVERIFY fails the test and
// returns from this helper only.
void kirjoita(const QString &polku, const QByteArray &sisalto)
{
    QFile f(polku);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sisalto);
}

} // namespace

// "Järjestelmän tiedot" as support reads it, opened from the main window's
// tool bar button "Windows".
class TstSystemInfo : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    Viestit m_viestit;
    // Filled in initTestCase; each path ends in a slash, so a file name is joined by plain
    // concatenation.
    AsennusPolut m_polut;

    // The report's text as the window shows it; "Sulje" closes it.
    QString naytetty()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.show();
        if (!QTest::qWaitForWindowExposed(&ikkuna))
            return QStringLiteral("pääikkuna ei tullut näkyviin");
        QToolBar *tyokalut = ikkuna.findChild<QToolBar *>();
        QAction *windows = nullptr;
        for (QAction *a : tyokalut->actions())
            if (a->text() == QLatin1String("Windows"))
                windows = a;
        QString teksti;
        bool suljettu = false;
        // The handler is set up before the click, so it is in place when the window appears; it
        // reads the text first and then presses "Sulje".
        kunAuki<TSystemInfoFRM>([&](TSystemInfoFRM &d) {
            teksti = d.MemoInfo->toPlainText();
            const QString kuva = QDir(QCoreApplication::applicationDirPath()).filePath("ui_jarjestelmantiedot.png");
            // The screenshot is only an aid: a failed save does not fail the test.
            if (d.grab().save(kuva))
                qInfo("screenshot: %s", qPrintable(kuva));
            for (QPushButton *p : d.findChildren<QPushButton *>())
                if (p->text() == QLatin1String("Sulje")) {
                    QTest::mouseClick(p, Qt::LeftButton);
                    suljettu = true;
                }
        });
        QTest::mouseClick(tyokalut->widgetForAction(windows), Qt::LeftButton);
        // Stays false if the handler never ran or found no "Sulje" button; the message returned
        // then fails the callers' line checks.
        if (!suljettu)
            return QStringLiteral("ikkuna ei sulkeutunut");
        return teksti;
    }

private slots:
    void initTestCase()
    {
        // Settings the program reads and writes land in the temporary folder, not in the user's
        // own configuration.
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath("xdg").toLocal8Bit());
        AsetaKQViestit(&m_viestit);
        korjauskannat::eiMuitaOhjelmia(m_tmp.path());
        const QString juuri = m_tmp.filePath("asennus");
        m_polut = {juuri + "/ohjelma/", juuri + "/yritykset/", juuri + "/peruste/", juuri + "/asetus/"};
        korjauskannat::ehja(m_polut.yritys + "1");
        QDir().mkpath(m_polut.ohjelma);
        kirjoita(m_polut.ohjelma + "Vexaro", "ohjelma");
        // A version file is the program's name plus ".versio"; GetFileVersionText reads it.
        kirjoita(m_polut.ohjelma + "Vexaro.versio", "2016.41.0.0\n");
        kirjoita(m_polut.ohjelma + "Tarmelo", "ohjelma");
        kirjoita(m_polut.ohjelma + "Tarmelo.versio", "2016.42.0.1\n");
    }
    void cleanupTestCase() { AsetaKQViestit(nullptr); }

    // The default installation is this user's: its programs with their
    // versions and its registry values are shown; the user is the account's.
    void kayttajanAsennus()
    {
        QVERIFY(korjauskannat::kayttajanAsennus(m_polut));
        // A different USER shows that the name comes from the account found by getpwuid, not from
        // the environment.
        qputenv("USER", "joku-muu");

        const QString teksti = naytetty();
        const QStringList rivit = teksti.split(u'\n');
        // The build date is the program file's modification date; both programs are written
        // together in initTestCase, so Tarmelo's line expects the same date.
        const QString paiva = DateToStr(QFileInfo(m_polut.ohjelma + "Vexaro").lastModified().date());
        QVERIFY2(rivit.contains("Tarmelo                 2016.42.0.1  Build: " + paiva), qPrintable(teksti));
        QVERIFY2(rivit.contains("Vexaro                  2016.41.0.0  Build: " + paiva), qPrintable(teksti));
        QVERIFY2(!teksti.contains("VexaroAsennus"), qPrintable(teksti));
        // The block may not be the first line, and its next four lines hold the values in this
        // order, padded so they line up in one column.
        const qsizetype lohko = rivit.indexOf("REKISTERIASETUKSET  HKEY_CURRENT_USER\\SOFTWARE\\Quenvik Oy");
        QVERIFY2(lohko > 0, qPrintable(teksti));
        QCOMPARE(rivit.mid(lohko + 1, 4),
                 QStringList({"Asetus32               " + m_polut.asetus, "Peruste32              " + m_polut.peruste,
                              "Ohjelma                " + m_polut.ohjelma, "Yritykset              " + m_polut.yritys}));
        QVERIFY(!teksti.contains("HKEY_LOCAL_MACHINE"));
        const passwd *tili = getpwuid(geteuid());
        QVERIFY(tili);
        QVERIFY2(rivit.contains("UserName               " + QString::fromLocal8Bit(tili->pw_name)), qPrintable(teksti));
        QVERIFY(!teksti.contains("joku-muu"));
        qunsetenv("USER");
    }

    // A version file that is not a version gives no version.
    void kelvotonVersiotiedosto_data()
    {
        QTest::addColumn<QByteArray>("sisalto");
        QTest::newRow("tyhjä") << QByteArray();
        QTest::newRow("merkintöjä") << QByteArray("<b>2016</b>\n");
        QTest::newRow("pitkä") << QByteArray(100000, '1');
    }
    void kelvotonVersiotiedosto()
    {
        QFETCH(QByteArray, sisalto);
        kirjoita(m_polut.ohjelma + "Tarmelo.versio", sisalto);
        // After an invalid file is checked, the valid one is written back so a later read still
        // finds a version.
        QCOMPARE(GetFileVersionText(m_polut.ohjelma + "Tarmelo"), QString());
        kirjoita(m_polut.ohjelma + "Tarmelo.versio", "2016.42.0.1\n");
        QCOMPARE(GetFileVersionText(m_polut.ohjelma + "Tarmelo"), QString("2016.42.0.1"));
    }

    // The build writes each program's version beside it, the repair tool's too.
    void rakennetunOhjelmanVersio()
    {
        // The version written by the build must be four dot-separated numbers, such as
        // 2016.42.0.1.
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(GetFileVersionText(TARMELO)).hasMatch());
    }
};

VX_TEST_MAIN(TstSystemInfo)
#include "tst_systeminfo.moc"
