#include "filings/payments/keskenerainenaineisto.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

const QString Rekisteri = QStringLiteral("Rekisteri");
const QString Tiedosto = QStringLiteral("Tiedosto");
const QString Rivit = QStringLiteral("Rivit");
const QString Vuosi = QStringLiteral("Vuosi");
const QString Kuukausi = QStringLiteral("Kuukausi");
const QString Arvot = QStringLiteral("Arvot");
const QString Koko = QStringLiteral("Koko");
const QString Tiiviste = QStringLiteral("Tiiviste");

QString tiiviste(const QByteArray &sisalto)
{
    return QString::fromLatin1(QCryptographicHash::hash(sisalto, QCryptographicHash::Sha256).toHex());
}

// True when the file holds whole the contents whose size and SHA-256 the
// note recorded: what a kill left half-written is never given the name.
bool kokonainen(const QString &polku, const QJsonObject &tiedot)
{
    QFile tiedosto(polku);
    const qint64 koko = tiedot.value(Koko).toInteger(-1);
    if (koko < 0 || !tiedosto.open(QIODevice::ReadOnly) || tiedosto.size() != koko)
        return false;
    QCryptographicHash summa(QCryptographicHash::Sha256);
    return summa.addData(&tiedosto) && QString::fromLatin1(summa.result().toHex()) == tiedot.value(Tiiviste).toString();
}

// The month's stored figures, in the order of KuukausiilmoituksenSarakkeet;
// empty when the month has no row.
QList<double> kuukaudenArvot(Database &db, int vuosi, int kuukausi)
{
    Statement lause = db.prepare(QStringLiteral("SELECT ") + KuukausiilmoituksenSarakkeet().join(QStringLiteral(", "))
                                 + QStringLiteral(" FROM VN_KK_ilmoitus WHERE Vuosi = ? AND KK = ?"));
    lause.bind(1, vuosi);
    lause.bind(2, kuukausi);
    QList<double> arvot;
    if (lause.step())
        for (int i = 0; i < lause.columnCount(); ++i)
            arvot << lause.real(i);
    return arvot;
}

// True when the month's row holds the figures the note expects: the run's
// commit was made (or the row held them already, which comes to the same).
bool kuukausiTallennettu(Database &db, const QJsonObject &tiedot)
{
    const QList<double> tallennetut = kuukaudenArvot(db, tiedot.value(Vuosi).toInt(), tiedot.value(Kuukausi).toInt());
    const QJsonArray odotetut = tiedot.value(Arvot).toArray();
    if (tallennetut.size() != odotetut.size())
        return false;
    for (int i = 0; i < tallennetut.size(); ++i)
        if (qAbs(tallennetut.at(i) - odotetut.at(i).toDouble()) > 0.000001)
            return false;
    return true;
}

// The register rows of one file (its name and folder as the run stores them).
qint64 rekisterinRivit(Database &db, const QString &rekisteri, const QString &tiedosto)
{
    const QFileInfo tieto(tiedosto);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdentifier(rekisteri)
                         + QStringLiteral(" WHERE Tiedosto = ? AND Polku = ?"),
                     {tieto.fileName(), tieto.absolutePath()})
        .toLongLong();
}

// A new file, its owner's only, written and synced; no other file is made on
// the way, so that a kill leaves at most this file, which the note names.
bool kirjoita(const QString &polku, const QByteArray &sisalto, QString *virhe)
{
    QFile::remove(polku);
    QFile tiedosto(polku);
    errno = 0;
    if (tiedosto.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && tiedosto.write(sisalto) == sisalto.size() && ::fsync(tiedosto.handle()) == 0) {
        tiedosto.close();
        return true;
    }
    const int syy = errno;
    if (virhe)
        *virhe = syy == ENOSPC || syy == EFBIG || syy == EDQUOT
            ? QStringLiteral("Levy on täynnä: tiedostoa %1 ei voitu kirjoittaa. Vapauta levytilaa ja yritä uudelleen.")
                  .arg(QDir::toNativeSeparators(polku))
            : QStringLiteral("Tiedostoa %1 ei voitu kirjoittaa: %2").arg(QDir::toNativeSeparators(polku), tiedosto.errorString());
    tiedosto.close();
    QFile::remove(polku);
    return false;
}

} // namespace

QString KeskenerainenAineistoMuistiinpano(const QString &kansio)
{
    return QDir(kansio).filePath(QStringLiteral("maksuaineisto.kesken"));
}

QString KeskenerainenKuukausiilmoitusMuistiinpano(const QString &kansio)
{
    return QDir(kansio).filePath(QStringLiteral("kuukausiilmoitus.kesken"));
}

QStringList KuukausiilmoituksenSarakkeet()
{
    return {QStringLiteral("K501"), QStringLiteral("K502"), QStringLiteral("K503"), QStringLiteral("K504"),
            QStringLiteral("K505"), QStringLiteral("K507"), QStringLiteral("K509"), QStringLiteral("K506"),
            QStringLiteral("K508"), QStringLiteral("K510"), QStringLiteral("K515"), QStringLiteral("K516")};
}

QString KeskenerainenAineistoNimi(const QString &tiedosto)
{
    const QFileInfo tieto(tiedosto);
    return tieto.dir().filePath(u'.' + tieto.fileName() + QStringLiteral(".kesken"));
}

KeskenerainenAineisto::~KeskenerainenAineisto()
{
    peru();
}

bool KeskenerainenAineisto::aloita(Database &db, const QString &rekisteri, const QString &tiedosto, const QByteArray &sisalto,
                                   QString *virhe)
{
    const QJsonObject tiedot {{Rekisteri, rekisteri},
                              {Tiedosto, QFileInfo(tiedosto).absoluteFilePath()},
                              {Rivit, rekisterinRivit(db, rekisteri, tiedosto)}};
    return aloitaMuistiinpanolla(KeskenerainenAineistoMuistiinpano(db.folder()), tiedot, tiedosto, sisalto, virhe);
}

bool KeskenerainenAineisto::aloitaKuukausiilmoitus(Database &db, int vuosi, int kuukausi, const QList<double> &arvot,
                                                    const QString &tiedosto, const QByteArray &sisalto, QString *virhe)
{
    QJsonArray luvut;
    for (double arvo : arvot)
        luvut.append(arvo);
    const QJsonObject tiedot {{Tiedosto, QFileInfo(tiedosto).absoluteFilePath()},
                              {Vuosi, vuosi},
                              {Kuukausi, kuukausi},
                              {Arvot, luvut}};
    return aloitaMuistiinpanolla(KeskenerainenKuukausiilmoitusMuistiinpano(db.folder()), tiedot, tiedosto, sisalto,
                                 virhe);
}

bool KeskenerainenAineisto::aloitaMuistiinpanolla(const QString &muistiinpano, const QJsonObject &tiedot,
                                                  const QString &tiedosto, const QByteArray &sisalto, QString *virhe)
{
    peru();
    QJsonObject kuvaus = tiedot;
    kuvaus.insert(Koko, sisalto.size());
    kuvaus.insert(Tiiviste, tiiviste(sisalto));
    if (!kirjoita(muistiinpano, QJsonDocument(kuvaus).toJson(), virhe))
        return false;
    m_muistiinpano = muistiinpano;
    m_tiedosto = QFileInfo(tiedosto).absoluteFilePath();
    m_valiaikainen = KeskenerainenAineistoNimi(m_tiedosto);
    if (!kirjoita(m_valiaikainen, sisalto, virhe)) {
        peru();
        return false;
    }
    return true;
}

bool KeskenerainenAineisto::viimeistele(QString *virhe)
{
    if (!kaynnissa())
        return true;
    // rename() replaces an old file of the name in one step.
    if (::rename(QFile::encodeName(m_valiaikainen).constData(), QFile::encodeName(m_tiedosto).constData()) != 0) {
        if (virhe)
            *virhe = QStringLiteral("Tiedostoa %1 ei voitu nimetä: %2. Ohjelma viimeistelee sen, kun yritys avataan "
                                    "seuraavan kerran.")
                         .arg(m_tiedosto, QString::fromLocal8Bit(strerror(errno)));
        m_muistiinpano.clear();
        return false;
    }
    QFile::remove(m_muistiinpano);
    m_muistiinpano.clear();
    return true;
}

void KeskenerainenAineisto::peru()
{
    if (!kaynnissa())
        return;
    QFile::remove(m_valiaikainen);
    QFile::remove(m_muistiinpano);
    m_muistiinpano.clear();
}

namespace {

// The monthly notice's note: the file is given its name or removed as its
// month's row tells.
QString viimeisteleKuukausiilmoitus(Database &db)
{
    const QString muistiinpano = KeskenerainenKuukausiilmoitusMuistiinpano(db.folder());
    QFile luku(muistiinpano);
    if (!luku.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject tiedot = QJsonDocument::fromJson(luku.read(64 * 1024)).object();
    luku.close();
    const QString tiedosto = tiedot.value(Tiedosto).toString();
    if (tiedosto.isEmpty()) {
        QFile::remove(muistiinpano);
        return {};
    }
    const QString valiaikainen = KeskenerainenAineistoNimi(tiedosto);
    // The month's row may have held the figures before the run (the notice
    // made again): the run is done only when its file is whole, under the
    // temporary name or, renamed already, under its own.
    const bool kesken = QFileInfo::exists(valiaikainen);
    if (!kuukausiTallennettu(db, tiedot) || !kokonainen(kesken ? valiaikainen : tiedosto, tiedot)) {
        QFile::remove(valiaikainen);
        QFile::remove(muistiinpano);
        return QStringLiteral("Kuukausi-ilmoituksen %1 tallennus keskeytyi, eikä sitä tehty. Tee ilmoitus uudelleen.")
            .arg(QDir::toNativeSeparators(tiedosto));
    }
    if (kesken && ::rename(QFile::encodeName(valiaikainen).constData(), QFile::encodeName(tiedosto).constData()) != 0)
        return QStringLiteral("Kuukausi-ilmoituksen %1 tallennus keskeytyi. Tiedostoa ei voitu nimetä: %2. Ilmoitus on "
                              "tiedostossa %3.")
            .arg(QDir::toNativeSeparators(tiedosto), QString::fromLocal8Bit(strerror(errno)),
                 QDir::toNativeSeparators(valiaikainen));
    QFile::remove(muistiinpano);
    return QStringLiteral("Kuukausi-ilmoituksen %1 tallennus keskeytyi, ja se viimeisteltiin nyt: tiedosto on valmis "
                          "ja kuukauden luvut on tallennettu.")
        .arg(QDir::toNativeSeparators(tiedosto));
}

QString viimeisteleMaksuaineisto(Database &db)
{
    const QString muistiinpano = KeskenerainenAineistoMuistiinpano(db.folder());
    QFile luku(muistiinpano);
    if (!luku.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject tiedot = QJsonDocument::fromJson(luku.readAll()).object();
    luku.close();
    const QString tiedosto = tiedot.value(Tiedosto).toString();
    const QString rekisteri = tiedot.value(Rekisteri).toString();
    if (tiedosto.isEmpty() || rekisteri.isEmpty()) {
        QFile::remove(muistiinpano);
        return {};
    }
    const QString valiaikainen = KeskenerainenAineistoNimi(tiedosto);
    const bool tehty = rekisterinRivit(db, rekisteri, tiedosto) > tiedot.value(Rivit).toInteger();
    if (!tehty) {
        QFile::remove(valiaikainen);
        QFile::remove(muistiinpano);
        return QStringLiteral("Maksuaineiston %1 luonti keskeytyi, eikä sitä tehty. Palkkoja ei merkitty maksetuiksi. "
                              "Tee maksuaineisto uudelleen.")
            .arg(QDir::toNativeSeparators(tiedosto));
    }
    if (QFileInfo::exists(valiaikainen)
        && ::rename(QFile::encodeName(valiaikainen).constData(), QFile::encodeName(tiedosto).constData()) != 0)
        return QStringLiteral("Maksuaineiston %1 luonti keskeytyi. Tiedostoa ei voitu nimetä: %2. Aineisto on tiedostossa %3.")
            .arg(QDir::toNativeSeparators(tiedosto), QString::fromLocal8Bit(strerror(errno)),
                 QDir::toNativeSeparators(valiaikainen));
    QFile::remove(muistiinpano);
    return QStringLiteral("Maksuaineiston %1 luonti keskeytyi, ja se viimeisteltiin nyt: tiedosto on valmis ja palkat on "
                          "merkitty maksetuiksi.")
        .arg(QDir::toNativeSeparators(tiedosto));
}

} // namespace

QString ViimeisteleKeskeytynytAineisto(Database &db)
{
    QStringList viestit;
    for (const QString &viesti : {viimeisteleMaksuaineisto(db), viimeisteleKuukausiilmoitus(db)})
        if (!viesti.isEmpty())
            viestit << viesti;
    return viestit.join(QStringLiteral("\r\r"));
}
