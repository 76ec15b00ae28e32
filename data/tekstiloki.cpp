#include "data/tekstiloki.h"

#include "data/oletukset.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/windows1252.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString Rivinvaihto = QStringLiteral("\r\n");

// With no company folder known yet the log goes to the user's data folder,
// never into the working folder the program happened to start in.
QString lokinHakemisto(const QString &hakemisto)
{
    if (!hakemisto.isEmpty())
        return hakemisto;
    const QString oma = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vexaro");
    QDir().mkpath(oma);
    return oma;
}

QString virheKoodilla(const QString &teksti, const QFile &tiedosto)
{
    return teksti + QString::number(int(tiedosto.error()));
}

} // namespace

QString TekstilokinRivi(const QString &kayttaja, const QString &viesti)
{
    QString teksti = viesti;
    teksti.replace(u'\r', u' ').replace(u'\n', u' ');
    const QDateTime nyt = Clock::now();
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), nyt) + u' ' + FormatDateTime(QStringLiteral("hh:nn:ss"), nyt)
        + QStringLiteral(" [") + kayttaja + QStringLiteral("]  ") + teksti;
}

bool KirjoitaTekstiLokiin(const QString &hakemisto, const QString &kayttaja, const QString &viesti, QString *virhe,
                          const QString &otsikonVersio)
{
    const QString polku = QDir(lokinHakemisto(hakemisto)).filePath(TekstilokinNimi);
    QFile tiedosto(polku);
    QString kirjoitettava;
    if (tiedosto.exists()) {
        if (!tiedosto.open(QIODevice::WriteOnly | QIODevice::Append)) {
            *virhe = virheKoodilla(QStringLiteral("IO-Error Vexaro_LOG.TXT "), tiedosto);
            return false;
        }
    } else {
        // The log names employees: a new one is its owner's only.
        if (!tiedosto.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            *virhe = virheKoodilla(QStringLiteral("IO-Error Vexaro_LOG.TXT luonti "), tiedosto);
            return false;
        }
        kirjoitettava = QStringLiteral("Windows vexarion LOKITIEDOSTO") + Rivinvaihto
            + QStringLiteral("Tapahtumat (versio ")
            + (otsikonVersio.isEmpty() ? NykyinenDataversio : otsikonVersio) + QStringLiteral(") ")
            + DateToStr(Clock::today()) + QStringLiteral(" --->") + Rivinvaihto + u' ' + Rivinvaihto;
    }
    // The log's lines carry their own formats; the program's dates stay
    // d.M.yyyy after a line is written, as before.
    kirjoitettava += TekstilokinRivi(kayttaja, viesti) + Rivinvaihto;
    const QByteArray tavut = toWindows1252(kirjoitettava);
    if (tiedosto.write(tavut) != tavut.size() || !tiedosto.flush()) {
        *virhe = QStringLiteral("IO-Error Vexaro_LOG.TXT lisäyksessä 0");
        return false;
    }
    return true;
}
