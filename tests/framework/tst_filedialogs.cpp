#include "framework/dialogfixture.h"
#include "framework/files/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

// File dialogs open in the user's home or the folder last chosen, never in
// the folder the program runs in.
class TstFileDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QByteArray m_oldHome;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("valittu")));
        QVERIFY(QDir::homePath() != QDir::currentPath());
    }
    void cleanupTestCase() { qputenv("HOME", m_oldHome); }

    void startWithoutHistory_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing given") << "" << "";
        QTest::newRow("bare file name") << "raportti.pdf" << "raportti.pdf";
        QTest::newRow("folder missing") << "/ei/ole/kansio/raportti.pdf" << "raportti.pdf";
        QTest::newRow("existing folder") << "valittu" << "valittu";
    }
    void startWithoutHistory()
    {
        QFETCH(QString, start);
        QFETCH(QString, expected);
        const QDir home(m_home.path());
        const QString given = start == QLatin1String("valittu") ? home.filePath(start) : start;
        QCOMPARE(QDir::cleanPath(FileDialogStart(given)), QDir::cleanPath(home.filePath(expected)));
    }

    // The dialog itself opens in the home; the folder chosen there is where
    // the next dialog opens.
    void dialogOpensInHomeThenInFolderChosen()
    {
        const QString home = QDir(m_home.path()).canonicalPath();
        const QString chosenFolder = QDir(home).filePath(QStringLiteral("valittu"));
        QString shown;
        kunAuki<QFileDialog>([&shown, chosenFolder](QFileDialog &d) {
            shown = d.directory().canonicalPath();
            valitsePolku(d, chosenFolder + QStringLiteral("/raportti.pdf"));
        });
        const QString saved = ChooseSaveFile(nullptr, QStringLiteral("Tallenna nimellä"), QString(),
                                             QStringLiteral("PDF (*.pdf)"));
        QCOMPARE(shown, home);
        QCOMPARE(saved, chosenFolder + QStringLiteral("/raportti.pdf"));
        QCOMPARE(FileDialogStart(QString()), chosenFolder);
        QCOMPARE(FileDialogStart(QStringLiteral("toinen.pdf")), chosenFolder + QStringLiteral("/toinen.pdf"));
    }
};

QTEST_MAIN(TstFileDialogs)
#include "tst_filedialogs.moc"
