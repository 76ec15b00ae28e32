#include "diary/scale/vaakajasennin.h"

#include "platform/format/parse.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString RivinLoppu = QStringLiteral("\r\n");

// A piece is read in slices of this many characters, so that the lines of
// one slice are read by the rules above in bounded time.
constexpr qsizetype Siivu = 256;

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

// Text without a CR LF holds a line end of its own: a LF, or a CR that is
// not its last character (that one may be the start of a CR LF).
bool yksinainenLoppu(QStringView teksti)
{
    return teksti.contains(u'\n') || teksti.left(teksti.size() - 1).contains(u'\r');
}

std::optional<double> hylkaa(QString *syy, const QString &teksti)
{
    if (syy)
        *syy = teksti;
    return std::nullopt;
}

} // namespace

void TVaakaJasennin::tyhjenna()
{
    m_puskuri.clear();
    m_yli = false;
    m_yliIlmanLoppua = false;
    m_cr = false;
}

void TVaakaJasennin::ylitys(Tulos &tulos)
{
    m_yliIlmanLoppua = yksinainenLoppu(m_puskuri);
    m_cr = m_puskuri.endsWith(u'\r');
    m_puskuri.clear();
    m_yli = true;
    tulos.ilmanRivinloppua = m_yliIlmanLoppua;
    tulos.pitkaRivi = !m_yliIlmanLoppua;
}

std::optional<double> TVaakaJasennin::lueLuku(const QString &rivi, QString *syy)
{
    static const QRegularExpression desimaali(QStringLiteral("^[+-]?[0-9]+(,[0-9]+)?$"));
    // What a number reader would take although no scale writes it.
    static const QRegularExpression muuLuku(QStringLiteral("^[+-]?(([0-9]+(,[0-9]*)?|,[0-9]+)e[+-]?[0-9]+|inf|infinity|nan)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString ei = QStringLiteral("se ei ole punnituksen paino");
    QString luku = siisti(rivi);
    const qsizetype piste = luku.indexOf(u'.');
    if (piste >= 0)
        luku[piste] = u',';
    QString yksikko;
    if (const qsizetype tyhja = luku.indexOf(u' '); tyhja >= 0) {
        yksikko = siisti(luku.mid(tyhja)).section(u' ', 0, 0);
        luku.truncate(tyhja);
    }
    if (!desimaali.match(luku).hasMatch()) {
        // Text that is no number is a zero reading; a number in another
        // form is no reading.
        if (muuLuku.match(luku).hasMatch())
            return hylkaa(syy, ei);
        return 0.0;
    }
    const double arvo = StrToFloatDef(luku, 0.0);
    if (!std::isfinite(arvo) || std::fabs(arvo) > MaxPaino)
        return hylkaa(syy, ei);
    // The quantities are kilograms: a scale set to pounds or grams would
    // store its figure as kilograms.
    if (!yksikko.isEmpty() && yksikko.compare(QStringLiteral("kg"), Qt::CaseInsensitive) != 0)
        return hylkaa(syy, QStringLiteral("yksikkö \"%1\" ei ole kg. Aseta vaa'an yksiköksi kg").arg(yksikko));
    // A scale below zero has lost its zero point: no box weighs less than nothing.
    if (arvo < 0)
        return hylkaa(syy, QStringLiteral("paino on negatiivinen. Nollaa vaaka tyhjänä"));
    return arvo == 0 ? 0.0 : arvo;
}

TVaakaJasennin::Tulos TVaakaJasennin::lisaa(const QString &pala)
{
    Tulos tulos;
    const QStringView kaikki(pala);
    for (qsizetype alku = 0; alku < kaikki.size(); alku += Siivu)
        lisaaOsa(kaikki.mid(alku, Siivu), tulos);
    return tulos;
}

void TVaakaJasennin::lisaaOsa(QStringView osa, Tulos &tulos)
{
    if (m_yli) {
        // The rest of an over-long line is dropped up to its line end.
        qsizetype loppu = -1;
        if (m_cr && osa.startsWith(u'\n'))
            loppu = 1;
        else if (const qsizetype p = osa.indexOf(RivinLoppu); p >= 0)
            loppu = p + RivinLoppu.size();
        if (loppu < 0) {
            m_yliIlmanLoppua = m_yliIlmanLoppua || yksinainenLoppu(osa);
            m_cr = osa.endsWith(u'\r');
            tulos.ilmanRivinloppua = m_yliIlmanLoppua;
            tulos.pitkaRivi = !m_yliIlmanLoppua;
            return;
        }
        m_yli = false;
        m_yliIlmanLoppua = false;
        m_cr = false;
        osa = osa.mid(loppu);
    }
    // Only the new characters, with the last waiting one for a CR LF split
    // between pieces, are searched.
    const qsizetype haku = std::max<qsizetype>(0, m_puskuri.size() - 1);
    m_puskuri += osa;
    const qsizetype viimeinen = QStringView(m_puskuri).mid(haku).lastIndexOf(RivinLoppu);
    if (viimeinen < 0) {
        if (m_puskuri.size() > MaxRivi)
            ylitys(tulos);
        return;
    }
    // The complete lines are read; the start of the next line waits.
    const qsizetype raja = haku + viimeinen + RivinLoppu.size();
    QString valmis = m_puskuri.left(raja);
    m_puskuri.remove(0, raja);
    if (m_puskuri.size() > MaxRivi)
        ylitys(tulos);
    for (;;) {
        const qsizetype p = valmis.indexOf(RivinLoppu);
        if (p < 0)
            break;
        if (p > MaxRivi) {
            // Longer than a scale writes, however it came.
            tulos.pitkaRivi = true;
            valmis = valmis.mid(p + RivinLoppu.size());
            continue;
        }
        const qsizetype tyhja = valmis.indexOf(u' ');
        if (tyhja >= 0)
            valmis = valmis.mid(tyhja, qMax<qsizetype>(0, valmis.size() - 2 - tyhja));
        const qsizetype kg = valmis.indexOf(QStringLiteral("kg"));
        if (kg >= 0)
            valmis = valmis.left(kg) + u' ';
        const QString rivi = valmis.left(p);
        valmis = valmis.mid(p + RivinLoppu.size());
        QString syy;
        if (const std::optional<double> paino = lueLuku(rivi, &syy))
            tulos.lukemat << *paino;
        else
            tulos.hylatyt << Hylatty {siisti(rivi), syy};
    }
}
