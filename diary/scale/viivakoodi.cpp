#include "diary/scale/viivakoodi.h"

#include <utility>

namespace viivakoodi {

Kohde kohde(QChar etuliite)
{
    switch (etuliite.unicode()) {
    case u'1': return Kohde::Tekija;
    case u'2': return Kohde::Laatikot;
    case u'3': return Kohde::Korjaus;
    case u'4': return Kohde::Tapahtumalaji;
    case u'5': return Kohde::Tyokohde;
    case u'6': return Kohde::Poimija;
    default: return Kohde::Ei;
    }
}

qint64 koodi(Kohde kohde, qint64 arvo)
{
    switch (kohde) {
    case Kohde::Tekija: return TekijaPohja + arvo;
    case Kohde::Korjaus: return LaatuPohja + arvo;
    case Kohde::Tapahtumalaji: return TapahtumalajiPohja + arvo;
    case Kohde::Tyokohde: return TyokohdePohja + arvo;
    case Kohde::Poimija: return PoimijaPohja + arvo;
    default: return arvo;
    }
}

std::optional<qint64> puraTekijaNro(qint64 luku)
{
    if (luku > 1000000000LL && luku < 2000000000LL)
        luku -= 1000000000LL;
    if (luku > SuurinTekijaNro)
        return std::nullopt;
    return luku;
}

Kiila::Tulos Kiila::nappain(QChar merkki, bool enter, bool kaytossa, qint64 ms)
{
    // No code is longer than a 64-bit number's digits.
    constexpr qsizetype PisinKoodi = 19;
    if (!m_pidatetyt.isEmpty()) {
        const bool heti = ms >= m_viimeinen && ms - m_viimeinen <= Merkkivali;
        if (heti && enter && m_pidatetyt.size() > 1) {
            Tulos t {Toiminto::Koodi, kohde(m_pidatetyt.at(0)), m_pidatetyt.mid(1)};
            m_pidatetyt.clear();
            return t;
        }
        if (heti && !enter && merkki.isDigit() && m_pidatetyt.size() < PisinKoodi) {
            m_pidatetyt += merkki;
            m_viimeinen = ms;
            return {Toiminto::Pidata};
        }
        return {Toiminto::Vapauta};
    }
    if (!kaytossa || enter || kohde(merkki) == Kohde::Ei)
        return {};
    m_pidatetyt = merkki;
    m_viimeinen = ms;
    return {Toiminto::Pidata};
}

QString Kiila::vapauta()
{
    return std::exchange(m_pidatetyt, QString());
}

} // namespace viivakoodi
