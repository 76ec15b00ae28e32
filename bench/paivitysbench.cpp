// A signed update package downloaded and verified by the update client from
// a local https server, beside a bare QNetworkAccessManager download of the
// same file into a file, in the same run (target: at most 1.3 times).
// VEXARO_BENCH_PIENIN runs a 1 MiB package once; "--mib N" sets the size.
// Then, in a fresh process, the client downloads a package that never ends
// until the package limit stops it (1 GiB; 64 MiB at the smallest size): the
// growth of the process's peak memory meanwhile stays within 64 MiB however
// much the server sends.

#include "comparison.h"
#include "framework/update/kqupdateclient.h"
#include "framework/update/updatetransfer.h"
#include "framework/update/paivityspalvelin.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QtEndian>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

double tiiviste(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return double(quint32(qFromBigEndian<quint32>(h.result().constData())));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir asetukset;
    qputenv("XDG_CONFIG_HOME", asetukset.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (asetukset.path() + QStringLiteral("/xdg")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool pienin = qEnvironmentVariableIsSet("VEXARO_BENCH_PIENIN");
    // "--mib N" downloads an N MiB package instead.
    const int mib = app.arguments().indexOf(QStringLiteral("--mib")) > 0
                        ? app.arguments().value(app.arguments().indexOf(QStringLiteral("--mib")) + 1).toInt()
                        : 0;
    // "--loputon": the endless package alone, in a process of its own.
    const bool loputon = app.arguments().contains(QStringLiteral("--loputon"));
    const qint64 koko = qint64(mib > 0 ? mib : pienin || loputon ? 1 : 64) << 20;
    const int parit = pienin ? 1 : 15;

    QByteArray paketti(koko, Qt::Uninitialized);
    for (qint64 i = 0; i < koko; ++i)
        paketti[i] = char((i * 2654435761u) >> 13);
    paivitystesti::Allekirjoittaja valmistaja;
    const paivitystesti::Varmenne varmenne = paivitystesti::teeVarmenne(QStringLiteral("IP:127.0.0.1"));
    UpdateTransfer::setTrustedAuthorities({varmenne.certificate});

    // The server answers from a thread of its own, as a remote one would.
    QThread saie;
    auto *palvelin = new PaivitysPalvelin;
    PaivitysPalvelin::Vastaus p;
    p.body = paketti;
    palvelin->asetaTiedosto(QStringLiteral("/paketit/paketti.zip"), p);
    PaivitysPalvelin::Vastaus s;
    s.body = valmistaja.allekirjoita(paketti);
    palvelin->asetaTiedosto(QStringLiteral("/paketit/paketti.zip.sig"), s);
    PaivitysPalvelin::Vastaus e;
    e.body = paketti.left(64 << 10);
    e.endless = true;
    palvelin->asetaTiedosto(QStringLiteral("/paketit/loputon.zip"), e);
    palvelin->asetaTiedosto(QStringLiteral("/paketit/loputon.zip.sig"), s);
    palvelin->moveToThread(&saie);
    saie.start();
    bool kuuntelee = false;
    QMetaObject::invokeMethod(palvelin, [&] { kuuntelee = palvelin->kaynnista(varmenne); }, Qt::BlockingQueuedConnection);
    if (!kuuntelee) {
        std::fprintf(stderr, "the test server does not listen\n");
        return 2;
    }
    const QUrl osoite(palvelin->osoite() + QStringLiteral("/paketit/paketti.zip"));
    QTemporaryDir kansio;

    TKQUpdateFRM asiakas;
    asiakas.Silent = true;
    asiakas.Service.publicKey = valmistaja.julkinen();
    const auto lopeta = [&] {
        QMetaObject::invokeMethod(palvelin, [palvelin] { delete palvelin; }, Qt::BlockingQueuedConnection);
        saie.quit();
        saie.wait();
    };
    if (loputon) {
        const qint64 raja = pienin ? qint64(64) << 20 : UpdateTransfer::PackageLimit;
        UpdateTransfer::setPackageLimit(raja);
        const long ennen = comparison::peakMemoryKb();
        const QString virhe = asiakas.Download(QUrl(palvelin->osoite() + QStringLiteral("/paketit/loputon.zip")),
                                               kansio.filePath(QStringLiteral("loputon.zip")));
        const long kasvu = comparison::peakMemoryKb() - ennen;
        lopeta();
        const bool pysahtyi = virhe.contains(QStringLiteral("liian suuri"));
        std::printf("endless package, limit %lld bytes: %s\n", raja, qPrintable(virhe));
        std::printf("%-34s peak memory grew %ld kB  target <= %d kB\n", "endless package", kasvu, 64 << 10);
        comparison::reportRatio("endless package, memory / 64 MiB", double(kasvu) / (64 << 10), 1.0, true);
        return comparison::exitCode(pysahtyi);
    }
    const comparison::Side paivitys = [&](int pari, double &summa) {
        const QString tiedosto = kansio.filePath(QStringLiteral("asiakas%1.zip").arg(pari));
        QElapsedTimer aika;
        aika.start();
        const QString virhe = asiakas.Download(osoite, tiedosto);
        const qint64 ns = aika.nsecsElapsed();
        if (!virhe.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(virhe));
        summa += tiiviste(tiedosto);
        QFile::remove(tiedosto);
        return ns;
    };
    const comparison::Side paljas = [&](int pari, double &summa) {
        const QString tiedosto = kansio.filePath(QStringLiteral("paljas%1.zip").arg(pari));
        QElapsedTimer aika;
        aika.start();
        {
            QFile f(tiedosto);
            f.open(QIODevice::WriteOnly);
            QNetworkAccessManager verkko;
            QNetworkRequest pyynto(osoite);
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setCaCertificates({varmenne.certificate});
            pyynto.setSslConfiguration(tls);
            QNetworkReply *vastaus = verkko.get(pyynto);
            QObject::connect(vastaus, &QNetworkReply::readyRead, [&] { f.write(vastaus->readAll()); });
            QEventLoop silmukka;
            QObject::connect(vastaus, &QNetworkReply::finished, &silmukka, &QEventLoop::quit);
            silmukka.exec();
            f.write(vastaus->readAll());
            delete vastaus;
        }
        const qint64 ns = aika.nsecsElapsed();
        summa += tiiviste(tiedosto);
        QFile::remove(tiedosto);
        return ns;
    };

    std::printf("package %lld bytes, %d pairs\n", koko, parit);
    const comparison::Result tulos = comparison::pairs(parit, paivitys, paljas);
    std::printf("%-34s update client %9.3f ms  bare download %9.3f ms  checksums %.0f %.0f\n", "signed package download",
                tulos.layerMs, tulos.rawMs, tulos.layerSum, tulos.rawSum);
    comparison::reportRatio("signed package download", tulos.ratio(), 1.3, tulos.layerSum == tulos.rawSum);
    lopeta();
    std::fflush(stdout);
    std::fputs(comparison::runChild({QStringLiteral("--loputon")}).constData(), stdout);
    return comparison::exitCode();
}
