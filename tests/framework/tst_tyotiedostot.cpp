#include "framework/files/tyotiedostot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void kirjoita(const QString &polku, const QByteArray &sisalto)
{
    QFile f(polku);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sisalto);
}

// A writer in a process of its own: it records its work file, makes it with
// the journals SQLite keeps beside it, and then writes on until it is killed.
class Kirjoittaja {
public:
    explicit Kirjoittaja(const QString &polku)
    {
        int valmis[2];
        int jatka[2];
        if (::pipe(valmis) != 0 || ::pipe(jatka) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(valmis[0]);
            ::close(jatka[1]);
            tyotiedostot::Kirjaus kirjaus(polku);
            for (const char *liite : {"", "-wal", "-shm"}) {
                QFile f(polku + QLatin1String(liite));
                if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    ::_exit(1);
                f.write("kesken");
            }
            kirjaus.tehty();
            char merkki = 1;
            if (::write(valmis[1], &merkki, 1) != 1)
                ::_exit(1);
            // Writes on until it is killed.
            while (::read(jatka[0], &merkki, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(valmis[1]);
        char merkki = 0;
        m_kaynnissa = m_pid > 0 && ::read(valmis[0], &merkki, 1) == 1;
        ::close(valmis[0]);
        m_jatka = jatka[1];
        ::close(jatka[0]);
    }
    ~Kirjoittaja() { tapa(); }
    Kirjoittaja(const Kirjoittaja &) = delete;
    Kirjoittaja &operator=(const Kirjoittaja &) = delete;

    bool kaynnissa() const { return m_kaynnissa; }
    void tapa()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_jatka);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_jatka = -1;
    bool m_kaynnissa = false;
};

QStringList tiedostot(const QString &kansio)
{
    return QDir(kansio).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The sweep of work files at a program's start.
class TestTyotiedostot : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("XDG_DATA_HOME", m_tmp.filePath("data").toLocal8Bit());
    }

    // A copy of the program started while another writes leaves that
    // copy's work file alone; once the writer is killed, the next start
    // removes the file with its journals, but a file beside it that no
    // record names stays.
    void kaynnissaOlevanKirjoittajanTiedostoJaa()
    {
        const QString kansio = m_tmp.filePath("vienti");
        QVERIFY(QDir().mkpath(kansio));
        const QString tyo = kansio + "/VN_PK_3.DB.uusi";
        kirjoita(kansio + "/VN_PK_4.DB.uusi-wal", "toisen");
        Kirjoittaja kirjoittaja(tyo);
        QVERIFY(kirjoittaja.kaynnissa());
        const QStringList kaikki {"VN_PK_3.DB.uusi", "VN_PK_3.DB.uusi-shm", "VN_PK_3.DB.uusi-wal", "VN_PK_4.DB.uusi-wal"};
        QCOMPARE(tiedostot(kansio), kaikki);
        QCOMPARE(tyotiedostot::siivoa(), 0);
        QCOMPARE(tiedostot(kansio), kaikki);
        QCOMPARE(tiedostot(tyotiedostot::kansio()).size(), 1);
        kirjoittaja.tapa();
        QCOMPARE(tyotiedostot::siivoa(), 1);
        QCOMPARE(tiedostot(kansio), QStringList {"VN_PK_4.DB.uusi-wal"});
        QCOMPARE(tiedostot(tyotiedostot::kansio()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTyotiedostot)
#include "tst_tyotiedostot.moc"
