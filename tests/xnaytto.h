#pragma once

// A real X display with a window manager, for the tests that must see the
// frames a desktop draws around the windows (the offscreen platform draws
// none): Xvfb on a display number of its own, chosen by the server itself,
// and openbox on it. Started from the test's initMain, before the
// application exists; ended after the application, when the program ends.
// Both die with the test should it crash.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace xnaytto {

class Naytto {
public:
    ~Naytto()
    {
        lopeta(m_ikkunamanageri);
        lopeta(m_palvelin);
    }

    // Starts the display of the size and its window manager and points the
    // application to be made at it; with `otsikonKirjasin` the title bars'
    // font is of that size (26 gives a title bar of about 50 pixels),
    // otherwise the theme's own. An empty text when both run, otherwise what
    // failed.
    QString kaynnista(const QSize &koko, int otsikonKirjasin = 0)
    {
        if (!m_kansio.isValid())
            return QStringLiteral("väliaikaiskansio puuttuu");
        if (otsikonKirjasin > 0 && !kirjoitaAsetukset(otsikonKirjasin))
            return QStringLiteral("openboxin asetukset eivät tallentuneet");
        int nayttoputki[2];
        if (pipe(nayttoputki) != 0)
            return QStringLiteral("putki ei auennut");
        const QByteArray kuvaruutu = QByteArray::number(koko.width()) + 'x' + QByteArray::number(koko.height()) + "x24";
        m_palvelin = kaynnistaOhjelma({"Xvfb", "-displayfd", QByteArray::number(nayttoputki[1]), "-screen", "0",
                                       kuvaruutu, "-nolisten", "tcp"},
                                      {}, nayttoputki[1]);
        close(nayttoputki[1]);
        const QByteArray numero = lueRivi(nayttoputki[0]);
        close(nayttoputki[0]);
        if (m_palvelin < 0 || numero.isEmpty())
            return QStringLiteral("Xvfb ei käynnistynyt (paketti xvfb)");
        const QByteArray naytto = ':' + numero;

        // openbox tells through a named pipe that it has taken the screen.
        const QByteArray valmis = QDir(m_kansio.path()).filePath(QStringLiteral("valmis")).toLocal8Bit();
        if (mkfifo(valmis.constData(), 0600) != 0)
            return QStringLiteral("nimetty putki ei auennut");
        const int lukija = open(valmis.constData(), O_RDONLY | O_NONBLOCK);
        const QByteArray kansio = m_kansio.path().toLocal8Bit();
        m_ikkunamanageri = kaynnistaOhjelma({"openbox", "--sm-disable", "--startup", "sh -c 'echo valmis > \"$1\"' sh " + valmis},
                                            {"DISPLAY=" + naytto, "XDG_CONFIG_HOME=" + kansio, "XDG_CACHE_HOME=" + kansio,
                                             "XDG_DATA_HOME=" + kansio},
                                            -1);
        const QByteArray vastaus = lueRivi(lukija);
        close(lukija);
        if (m_ikkunamanageri < 0 || vastaus.isEmpty())
            return QStringLiteral("openbox ei käynnistynyt (paketti openbox)");
        qputenv("DISPLAY", naytto);
        qputenv("QT_QPA_PLATFORM", "xcb");
        return {};
    }

private:
    // The window manager's settings in its configuration folder: the theme
    // with title fonts of the size.
    bool kirjoitaAsetukset(int otsikonKirjasin)
    {
        const QDir kansio(m_kansio.path());
        if (!kansio.mkpath(QStringLiteral("openbox")))
            return false;
        QFile asetukset(kansio.filePath(QStringLiteral("openbox/rc.xml")));
        if (!asetukset.open(QIODevice::WriteOnly))
            return false;
        const QByteArray kirjasin = "<name>DejaVu Sans</name><size>" + QByteArray::number(otsikonKirjasin) + "</size>";
        asetukset.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><theme><name>Clearlooks</name>"
                        "<font place=\"ActiveWindow\">" + kirjasin + "</font>"
                        "<font place=\"InactiveWindow\">" + kirjasin + "</font>"
                        "</theme></openbox_config>\n");
        return asetukset.flush();
    }

    // Starts `ohjelma` with the environment's additions, keeping `pidettava`
    // open in it; the process id, -1 when it could not be started.
    static pid_t kaynnistaOhjelma(const std::vector<QByteArray> &ohjelma, const std::vector<QByteArray> &ymparisto,
                                  int pidettava)
    {
        const pid_t vanhempi = getpid();
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != vanhempi)
            _exit(127);
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != pidettava)
                close(fd);
        }
        const int tyhja = open("/dev/null", O_RDWR);
        dup2(tyhja, STDIN_FILENO);
        dup2(tyhja, STDOUT_FILENO);
        dup2(tyhja, STDERR_FILENO);
        for (const QByteArray &muuttuja : ymparisto)
            putenv(const_cast<char *>(muuttuja.constData()));
        std::vector<char *> argv;
        for (const QByteArray &osa : ohjelma)
            argv.push_back(const_cast<char *>(osa.constData()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }

    // A line from `fd`, waiting for it up to a minute; empty when the
    // writer ended first or none came.
    static QByteArray lueRivi(int fd)
    {
        QByteArray rivi;
        for (;;) {
            pollfd odotus {fd, POLLIN, 0};
            if (poll(&odotus, 1, 60000) <= 0)
                return {};
            char merkki;
            const ssize_t luettu = read(fd, &merkki, 1);
            if (luettu < 0 && errno == EAGAIN)
                continue;
            if (luettu <= 0)
                return {};
            if (merkki == '\n')
                return rivi;
            rivi += merkki;
        }
    }

    static void lopeta(pid_t &pid)
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    QTemporaryDir m_kansio;
    pid_t m_palvelin = -1;
    pid_t m_ikkunamanageri = -1;
};

// The display of the test program, alive until the program ends.
inline Naytto &naytto()
{
    static Naytto n;
    return n;
}

// For a test that runs offscreen and again, as an extra run with
// VEXARO_IKKUNAMANAGERI set, on a real display with a window manager, where
// the focus and the activation of windows come from the window manager: its
// initMain calls this. What failed in starting them, empty when nothing did
// or the run is offscreen.
inline QString &ikkunamanagerinVirhe()
{
    static QString virhe;
    return virhe;
}

inline void kaynnistaPyydettaessa()
{
    if (qEnvironmentVariableIsSet("VEXARO_IKKUNAMANAGERI"))
        ikkunamanagerinVirhe() = naytto().kaynnista(QSize(1280, 1024));
}

} // namespace xnaytto
