#include "diary/scale/vaakajasennin.h"

#include "platform/format/parse.h"

namespace {

const QString RivinLoppu = QStringLiteral("\r\n");

// Blanks and control characters off both ends.
QString siisti(const QString &teksti)
{
    qsizetype alku = 0;
    qsizetype loppu = teksti.size();
    while (alku < loppu && teksti.at(alku).unicode() <= u' ')
        ++alku;
    while (loppu > alku && teksti.at(loppu - 1).unicode() <= u' ')
        --loppu;
    return teksti.mid(alku, loppu - alku);
}

} // namespace

double TVaakaJasennin::lueLuku(const QString &rivi)
{
    QString luku = siisti(rivi);
    const qsizetype piste = luku.indexOf(u'.');
    if (piste >= 0)
        luku[piste] = u',';
    const qsizetype tyhja = luku.indexOf(u' ');
    if (tyhja >= 0)
        luku.truncate(tyhja);
    return StrToFloatDef(luku, 0.0);
}

QList<double> TVaakaJasennin::lisaa(const QString &pala)
{
    m_puskuri += pala;
    const qsizetype viimeinen = m_puskuri.lastIndexOf(RivinLoppu);
    if (viimeinen < 0)
        return {};
    // The complete lines are read; the start of the next line waits.
    QString valmis = m_puskuri.left(viimeinen + RivinLoppu.size());
    m_puskuri = m_puskuri.mid(viimeinen + RivinLoppu.size());

    QList<double> lukemat;
    for (;;) {
        const qsizetype p = valmis.indexOf(RivinLoppu);
        if (p < 0)
            break;
        const qsizetype tyhja = valmis.indexOf(u' ');
        if (tyhja >= 0)
            valmis = valmis.mid(tyhja, qMax<qsizetype>(0, valmis.size() - 2 - tyhja));
        const qsizetype kg = valmis.indexOf(QStringLiteral("kg"));
        if (kg >= 0)
            valmis = valmis.left(kg) + u' ';
        const QString rivi = valmis.left(p);
        valmis = valmis.mid(p + RivinLoppu.size());
        lukemat << lueLuku(rivi);
    }
    return lukemat;
}
