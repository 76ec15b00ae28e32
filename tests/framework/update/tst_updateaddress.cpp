#include "framework/update/updateaddress.h"

#include <QUrl>
#include <QtTest>
#include "testimain.h"

// The addresses the update client accepts and the names it saves packages under.
class TestUpdateAddress : public QObject {
    Q_OBJECT
private slots:
    void onlyHttpsIsUsed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://paivitys.example.fi/palvelu" << true;
        QTest::newRow("https with port") << "https://127.0.0.1:8443/palvelu" << true;
        QTest::newRow("http") << "http://paivitys.example.fi/palvelu" << false;
        QTest::newRow("ftp") << "ftp://paivitys.example.fi/paketti.exe" << false;
        QTest::newRow("file") << "file:///tmp/paketti.exe" << false;
        QTest::newRow("no host") << "https:///palvelu" << false;
        QTest::newRow("user in address") << "https://kayttaja:salasana@paivitys.example.fi/" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyHttpsIsUsed()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(IsUpdateAddress(QUrl(address)), accepted);
    }

    void packageFileName_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << "https://x.fi/paketit/Vexaro_2026-1.0.zip" << "Vexaro_2026-1.0.zip";
        QTest::newRow("query is not the name") << "https://x.fi/paketit/paivitys.zip?versio=2" << "paivitys.zip";
        QTest::newRow("ends in a folder") << "https://x.fi/paketit/" << "";
        QTest::newRow("no path") << "https://x.fi" << "";
        QTest::newRow("dot dot") << "https://x.fi/paketit/.." << "";
        QTest::newRow("encoded dot dot") << "https://x.fi/paketit/%2E%2E" << "";
        QTest::newRow("dot") << "https://x.fi/paketit/." << "";
        QTest::newRow("encoded slash") << "https://x.fi/paketit/..%2F..%2Fbashrc" << "";
        QTest::newRow("encoded backslash") << "https://x.fi/paketit/a%5Cb.zip" << "";
        QTest::newRow("blank") << "https://x.fi/paketit/a%20b.zip" << "";
        QTest::newRow("non-ascii letter") << "https://x.fi/paketit/p%C3%A4ivitys.zip" << "";
    }

    void packageFileName()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(UpdatePackageFileName(QUrl(address)), name);
    }
};

VX_TEST_MAIN(TestUpdateAddress)
#include "tst_updateaddress.moc"
