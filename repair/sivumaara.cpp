/*
 * Reads a database file's 100-byte header and compares the page count it gives with what the
 * file's size holds. It can then rewrite that count or empty the free list. lueSivumaara is the
 * shared reader: asetaSivumaara writes only when its vaarin() reports a disagreement, and
 * sivumaaranKuvaus turns its result into a log line. Each write is flushed and fsynced before it
 * reports success.
 */
#include "repair/sivumaara.h"

#include <QFile>

#include <unistd.h>

namespace {

// A big-endian four-byte number; the caller keeps kohta + 4 inside the bytes.
quint32 luku(const QByteArray &tavut, int kohta)
{
    quint32 arvo = 0;
    for (int i = 0; i < 4; ++i)
        arvo = (arvo << 8) | quint8(tavut.at(kohta + i));
    return arvo;
}

qint64 sivukoko(const QByteArray &otsake)
{
    // Page size, big-endian at bytes 16–17; the value 1 means 65536.
    const quint32 koko = (quint8(otsake.at(16)) << 8) | quint8(otsake.at(17));
    return koko == 1 ? 65536 : koko;
}

bool kelvollinenKoko(qint64 koko)
{
    // x & (x - 1) is zero only for powers of two: 4096 & 4095 = 0, 3000 & 2999 ≠ 0.
    return koko >= 512 && koko <= 65536 && (koko & (koko - 1)) == 0;
}

} // namespace

Sivumaara lueSivumaara(const QString &tietokanta)
{
    Sivumaara maara;
    QFile f(tietokanta);
    if (!f.open(QIODevice::ReadOnly))
        return maara;
    const QByteArray otsake = f.read(100);
    if (otsake.size() < 100 || !otsake.startsWith("SQLite format 3") || !kelvollinenKoko(sivukoko(otsake)))
        return maara;
    const qint64 koko = sivukoko(otsake);
    maara.luettu = true;
    // Rounds up: 10000 bytes at 4096 gives 3 pages, with 1808 bytes left over, so vajaaSivu is
    // set.
    maara.koosta = (f.size() + koko - 1) / koko;
    maara.vajaaSivu = f.size() % koko != 0;
    // SQLite takes the header's count only when the counter it was written
    // with is the file's change counter.
    if (luku(otsake, 24) == luku(otsake, 92))
        maara.otsakkeessa = luku(otsake, 28);
    return maara;
}

QString sivumaaranKuvaus(const Sivumaara &maara)
{
    // A cut file is reported first, even when the counts also differ.
    if (maara.vajaaSivu)
        return QStringLiteral("tiedosto päättyy kesken sivun %1").arg(maara.koosta);
    return QStringLiteral("tiedoston otsake kertoo %1 sivua, tiedostossa on %2").arg(maara.otsakkeessa).arg(maara.koosta);
}

bool asetaSivumaara(const QString &tietokanta, QString &virhe)
{
    const Sivumaara maara = lueSivumaara(tietokanta);
    if (!maara.vaarin())
        return true;
    QFile f(tietokanta);
    if (!f.open(QIODevice::ReadWrite)) {
        virhe = f.errorString();
        return false;
    }
    const QByteArray otsake = f.read(100);
    const qint64 koko = sivukoko(otsake);
    QByteArray uusi(4, 0);
    for (int i = 0; i < 4; ++i)
        uusi[i] = char((quint32(maara.koosta) >> (24 - 8 * i)) & 0xff);
    // The resize fills the partial page with zeros. Copying the change counter to offset 92 makes
    // SQLite take the new count; the chain stops at the first failing step.
    const bool kirjoitettu = (!maara.vajaaSivu || f.resize(maara.koosta * koko)) && f.seek(28) && f.write(uusi) == 4
                             && f.seek(92) && f.write(otsake.mid(24, 4)) == 4 && f.flush();
    if (!kirjoitettu || ::fsync(f.handle()) != 0) {
        virhe = f.errorString();
        return false;
    }
    return true;
}

bool tyhjennaVapaaLista(const QString &tietokanta, QString &virhe)
{
    QFile f(tietokanta);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(32) || f.write(QByteArray(8, 0)) != 8 || !f.flush() || ::fsync(f.handle()) != 0) {
        virhe = f.errorString();
        return false;
    }
    return true;
}
