#include "diary/scale/vaakajasennin.h"

#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString RivinLoppu = QStringLiteral("\r\n");

// A piece is read in slices of this many characters, so that however large
// a piece comes, the buffer holds at most a line's worth and a slice.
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
    // Text that is no number, or a number in another form, is no reading.
    if (!desimaali.match(luku).hasMatch())
        return hylkaa(syy, ei);
    const double arvo = StrToFloatDef(luku, 0.0);
    if (!std::isfinite(arvo) || std::fabs(arvo) > MaxPaino)
        return hylkaa(syy, ei);
    // The quantities are kilograms: a scale set to pounds or grams would
    // store its figure as kilograms.
    if (!yksikko.isEmpty() && yksikko.compare(QStringLiteral("kg"), Qt::CaseInsensitive) != 0)
        return hylkaa(syy, QStringLiteral("yksikkö \"%1\" ei ole kg. Aseta vaa'an yksiköksi kg").arg(yksikko));
    // Further below zero than a zero drifts, the scale was zeroed under a load.
    if (arvo < -MaxAlleNollan)
        return hylkaa(syy, QStringLiteral("paino on yli %1 kg alle nollan, joten vaaka on nollattu kuorman ollessa "
                                          "päällä. Poista kuorma ja nollaa vaaka tyhjänä")
                               .arg(FloatToStr(MaxAlleNollan)));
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
        if (liianPitka())
            ylitys(tulos);
        return;
    }
    // The complete lines are read; the start of the next line waits.
    const qsizetype raja = haku + viimeinen + RivinLoppu.size();
    const QString valmis = m_puskuri.left(raja);
    m_puskuri.remove(0, raja);
    if (liianPitka())
        ylitys(tulos);
    for (qsizetype alku = 0;;) {
        const qsizetype p = valmis.indexOf(RivinLoppu, alku);
        if (p < 0)
            break;
        const QStringView rivi = QStringView(valmis).mid(alku, p - alku);
        alku = p + RivinLoppu.size();
        // Longer than a scale writes, however it came.
        if (rivi.size() > MaxRivi)
            tulos.pitkaRivi = true;
        else if (const std::optional<Rivi> luettu = lueRivi(rivi))
            tulos.rivit << *luettu;
    }
}

bool TVaakaJasennin::liianPitka() const
{
    // A CR at the end may be the start of the line's CR LF.
    return m_puskuri.size() - (m_puskuri.endsWith(u'\r') ? 1 : 0) > MaxRivi;
}

std::optional<TVaakaJasennin::Rivi> TVaakaJasennin::lueRivi(QStringView rivi)
{
    const QString koko = siisti(rivi.toString());
    if (koko.isEmpty())
        return std::nullopt;
    // What comes before the first blank is not the weight.
    if (const qsizetype tyhja = rivi.indexOf(u' '); tyhja >= 0)
        rivi = rivi.mid(tyhja);
    QString luku = rivi.toString();
    if (const qsizetype kg = luku.indexOf(QStringLiteral("kg")); kg >= 0)
        luku = luku.left(kg) + u' ';
    Rivi tulos;
    tulos.paino = lueLuku(luku, &tulos.hylatty.syy);
    if (!tulos.paino) {
        // The line is named by what was read of it, or whole when the
        // weight's place held nothing.
        const QString luettu = siisti(luku);
        tulos.hylatty.rivi = luettu.isEmpty() ? koko : luettu;
    }
    return tulos;
}
