#include "diary/scale/viivakoodi.h"

#include <utility>

namespace viivakoodi {

namespace {

// The digits of a number written out.
constexpr qsizetype numeroita(qint64 luku)
{
    qsizetype n = 1;
    for (; luku >= 10; luku /= 10)
        ++n;
    return n;
}

// The shortest and the longest printed code: a quality class's, an event type's.
constexpr qsizetype LyhyinKoodi = numeroita(LaatuPohja);
constexpr qsizetype PisinKoodi = numeroita(TyokohdePohja);

bool numero(QChar merkki)
{
    return merkki >= u'0' && merkki <= u'9';
}

// Whether a burst of `pituus` digits, its first naming `kohde`, has a card
// code's length: that of its kind's printed codes. A box count has no card,
// and any length a card has is taken for it.
bool koodinPituus(Kohde kohde, qsizetype pituus)
{
    if (kohde == Kohde::Ei)
        return false;
    if (kohde == Kohde::Laatikot)
        return pituus >= LyhyinKoodi && pituus <= PisinKoodi;
    return pituus == numeroita(koodi(kohde, 0));
}

} // namespace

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
    if (!m_pidatetyt.isEmpty()) {
        const bool heti = ms >= m_viimeinen && ms - m_viimeinen <= Merkkivali;
        if (heti && enter && koodinPituus(kohde(m_pidatetyt.at(0)), m_pidatetyt.size())) {
            Tulos t {Toiminto::Koodi, kohde(m_pidatetyt.at(0)), m_pidatetyt.mid(1)};
            m_pidatetyt.clear();
            return t;
        }
        if (heti && !enter && numero(merkki) && m_pidatetyt.size() < PisinKoodi) {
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
