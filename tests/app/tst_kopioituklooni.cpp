#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

// The build script run in a copy of a clone, as the read-me tells a user to
// run ./run.sh: the copy builds its own sources into a build folder of its
// own, without a CMake error, even though its build/ came along from the
// original. The script is tried on a tiny project of its own.
class TstKopioituKlooni : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    static bool kirjoita(const QString &polku, const QByteArray &sisalto)
    {
        QDir().mkpath(QFileInfo(polku).path());
        QFile f(polku);
        return f.open(QIODevice::WriteOnly) && f.write(sisalto) == sisalto.size();
    }

    // Sources the build script in `puu`; its output, and false when it failed.
    static bool rakenna(const QString &puu, QString &tuloste)
    {
        QProcess p;
        p.setWorkingDirectory(puu);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source cmake/setup.sh")});
        const bool valmis = p.waitForFinished(300000);
        tuloste = QString::fromLocal8Bit(p.readAll());
        return valmis && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static QString aja(const QString &ohjelma)
    {
        QProcess p;
        p.start(ohjelma, {});
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

private slots:
    void kopioRakentaaOmansa()
    {
        QVERIFY(m_tmp.isValid());
        const QByteArray lahde = qgetenv("VEXARO_SOURCE_DIR");
        QVERIFY2(!lahde.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
        const QString alku = m_tmp.filePath(QStringLiteral("alku"));
        QFile skripti(QDir(QString::fromLocal8Bit(lahde)).filePath(QStringLiteral("cmake/setup.sh")));
        QVERIFY(skripti.open(QIODevice::ReadOnly));
        QVERIFY(kirjoita(alku + QStringLiteral("/cmake/setup.sh"), skripti.readAll()));
        QVERIFY(kirjoita(alku + QStringLiteral("/cmake/packages.txt"), QByteArray()));
        QVERIFY(kirjoita(alku + QStringLiteral("/CMakeLists.txt"),
                         "cmake_minimum_required(VERSION 3.16)\nproject(pieni CXX)\nadd_executable(pieni pieni.cpp)\n"));
        QVERIFY(kirjoita(alku + QStringLiteral("/pieni.cpp"),
                         "#include <cstdio>\nint main() { std::puts(\"alku\"); }\n"));
        QString tuloste;
        QVERIFY2(rakenna(alku, tuloste), qPrintable(tuloste));
        QCOMPARE(aja(alku + QStringLiteral("/build/pieni")), QStringLiteral("alku"));

        const QString kopio = m_tmp.filePath(QStringLiteral("kopio"));
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), alku, kopio});
        QVERIFY(cp.waitForFinished(30000) && cp.exitCode() == 0);
        QVERIFY(kirjoita(kopio + QStringLiteral("/pieni.cpp"),
                         "#include <cstdio>\nint main() { std::puts(\"kopio\"); }\n"));
        QVERIFY2(rakenna(kopio, tuloste), qPrintable(tuloste));
        QVERIFY2(!tuloste.contains(QStringLiteral("CMake Error")), qPrintable(tuloste));
        QCOMPARE(aja(kopio + QStringLiteral("/build/pieni")), QStringLiteral("kopio"));
        // The original is untouched by the copy's build.
        QCOMPARE(aja(alku + QStringLiteral("/build/pieni")), QStringLiteral("alku"));
    }
};

VX_TEST_MAIN(TstKopioituKlooni)
#include "tst_kopioituklooni.moc"
