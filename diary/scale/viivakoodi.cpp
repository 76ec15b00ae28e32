#include "diary/scale/viivakoodi.h"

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

Kiila::Tulos Kiila::nappain(QChar merkki, bool enter, bool kaytossa)
{
    if (enter) {
        if (!kaytossa) {
            m_etuliite.clear();
            return {};
        }
        const Kohde k = m_etuliite.isEmpty() ? Kohde::Ei : kohde(m_etuliite.at(0));
        m_etuliite.clear();
        return {Toiminto::Loppu, k};
    }
    // A picker code rebinds the number field on each of its keys, also
    // with barcode entry off.
    if (m_etuliite == QStringLiteral("6"))
        return {Toiminto::Poimija, Kohde::Poimija};
    if (!kaytossa || !m_etuliite.isEmpty() || merkki.isNull())
        return {};
    m_etuliite = merkki;
    return {Toiminto::Kohdista, kohde(merkki)};
}

} // namespace viivakoodi
