/*
 * Writes and reads the diary exchange logs. rivi builds a line of six ";"-joined fields, and lisaa
 * appends lines to a log in a single write. lue scans a folder's siirto.txt for one operation,
 * refusing any line whose station id or file name breaks that side's rule, and keeps the newest
 * line for each file. vaakaNumero and perustietojenNimet hold the checks that hylkaysSyy applies.
 */
#include "diary/exchange/siirtoloki.h"

#include "data/dmodvn.h"
#include "platform/format/datetimeformat.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace siirtoloki {

QString rooli(bool isanta)
{
    return isanta ? QStringLiteral("isäntä") : QStringLiteral("renki");
}

QString rivi(bool isanta, const QString &vaakaId, const QString &toiminto, const QString &tieto, const QDateTime &aika,
             bool loppuerotin)
{
    // The field order is user, role, time, station id, operation and information; lue reads the
    // time at index 2, the id at 3, the operation at 4 and the file at 5.
    const QStringList kentat = {TDModVN::HaeKayttajaNimi(), rooli(isanta), DateTimeToStr(aika), vaakaId, toiminto, tieto};
    // With loppuerotin set, the line ends in ";", so splitting it gives the seven parts that lue
    // requires.
    return kentat.join(u';') + (loppuerotin ? QStringLiteral(";") : QString());
}

void lisaa(const QString &polku, const QStringList &rivit)
{
    QFile tiedosto(polku);
    QByteArray tavut;
    // Each line ends in CRLF, and all lines are gathered first so that one write appends them
    // together.
    for (const QString &r : rivit)
        tavut += r.toUtf8() + "\r\n";
    // A new log is created readable by its owner only, never open to others
    // for a moment.
    if (!tiedosto.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || tiedosto.write(tavut) != tavut.size() || !tiedosto.flush())
        throw std::runtime_error(QStringLiteral("Lokiin %1 ei voi kirjoittaa").arg(QDir::toNativeSeparators(polku)).toStdString());
}

QString vaakaTiedosto(int vaakaId)
{
    return QStringLiteral("VN_PK_%1.DB").arg(vaakaId);
}

const QStringList &perustietojenNimet()
{
    static const QStringList nimet = {QStringLiteral("VN_PK_Henkilot.DB"), QStringLiteral("VN_PK_Hinnasto.DB"),
                                      QStringLiteral("VN_PK_TLajit.DB"), QStringLiteral("VN_PK_Tyokohteet.DB"),
                                      QStringLiteral("VN_PK_Yksikot")};
    return nimet;
}

int vaakaNumero(const QString &teksti, int alin)
{
    // Only one to three digits pass, so signs, spaces and other text fail before toInt: "007"
    // gives 7, while "1000" fails the pattern.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,3}$"));
    if (!numero.match(teksti).hasMatch())
        return -1;
    const int n = teksti.toInt();
    // The range is [alin, 100]. Scale lines use 1 and master lines use 0, so "0" passes only on a
    // master line.
    return n >= alin && n <= 100 ? n : -1;
}

namespace {

// Why a line of `toiminto` cannot be taken; empty when it can.
QString hylkaysSyy(const QStringList &k, const QString &toiminto)
{
    if (toiminto == VientiVexarioniin) {
        // A scale computer's line must name its own file: id "7" needs exactly "VN_PK_7.DB".
        const int id = vaakaNumero(k[3], 1);
        if (id < 0)
            return QStringLiteral("vaakakoneen numero \"%1\" ei ole kokonaisluku 1-100").arg(k[3]);
        if (k[5] != vaakaTiedosto(id))
            return QStringLiteral("tiedoston nimi \"%1\" ei ole %2").arg(k[5], vaakaTiedosto(id));
        return {};
    }
    if (vaakaNumero(k[3], 0) < 0)
        return QStringLiteral("koneen numero \"%1\" ei ole kokonaisluku 0-100").arg(k[3]);
    if (!perustietojenNimet().contains(k[5]))
        return QStringLiteral("taulun nimi \"%1\" on tuntematon").arg(k[5]);
    return {};
}

} // namespace

Luku lue(const QString &kansio, const QString &toiminto)
{
    Luku tulos;
    QFile tiedosto(QDir(kansio).filePath(SiirtoTiedosto));
    // A missing or unreadable log gives loytyi false and an empty queue.
    if (!tiedosto.open(QIODevice::ReadOnly))
        return tulos;
    tulos.loytyi = true;
    int numero = 0;
    while (!tiedosto.atEnd()) {
        // Every physical line is counted, including skipped ones, so the numbers in refusals match
        // the file.
        ++numero;
        QString r = QString::fromUtf8(tiedosto.readLine());
        while (r.endsWith(u'\n') || r.endsWith(u'\r'))
            r.chop(1);
        // A line shorter than six characters cannot hold six separators and is passed over without
        // a refusal.
        if (r.size() < 6)
            continue;
        const QStringList osat = r.split(u';');
        // Six fields, each ended by ";".
        if (osat.size() < 7)
            continue;
        // With more than seven parts, for example a ";" inside the information, only the first six
        // fields are used.
        const QStringList k = osat.mid(0, 6);
        // Lines of other operations are skipped without a refusal.
        if (k[4] != toiminto)
            continue;
        const QString syy = hylkaysSyy(k, toiminto);
        if (!syy.isEmpty()) {
            tulos.hylatyt << QStringLiteral("siirto.txt, rivi %1: %2").arg(numero).arg(syy);
            continue;
        }
        const Tiedostot t {k[3], k[2], k[4], k[5]};
        // A later line for the same file replaces its entry in place: the entry keeps its first
        // position but takes the newest id and time.
        auto loytynyt = std::find_if(tulos.jono.begin(), tulos.jono.end(),
                                     [&](const Tiedostot &j) { return j.Tiedosto == t.Tiedosto; });
        if (loytynyt != tulos.jono.end())
            *loytynyt = t;
        else
            tulos.jono.append(t);
    }
    return tulos;
}

} // namespace siirtoloki
