#include "filings/tax/lomakkeensummaedit.h"

#include "filings/tax/lomakkeensummat.h"
#include "platform/format/parse.h"

TLomakkeenSummaEdit::TLomakkeenSummaEdit(const QString &nimi, QWidget *parent)
    : TAlignEdit(parent)
{
    setPilkkuKaytossa(true);
    setNimi(nimi);
}

void TLomakkeenSummaEdit::setVahennettava(const QString &maksunNimi, std::function<bool(double &)> maksu)
{
    m_maksunNimi = maksunNimi;
    m_maksu = std::move(maksu);
}

QString TLomakkeenSummaEdit::hylkays() const
{
    if (QString luku = TAlignEdit::hylkays(); !luku.isEmpty())
        return luku;
    double arvo = 0;
    if (text().trimmed().isEmpty() || !TryStrToFloat(text(), arvo))
        return {};
    if (QString virhe = LomakkeenSummanVirhe(nimi(), arvo); !virhe.isEmpty())
        return virhe;
    double maksu = 0;
    if (m_maksu && m_maksu(maksu))
        return VahennyksenVirhe(nimi(), arvo, m_maksunNimi, maksu);
    return {};
}

bool TLomakkeenSummaEdit::summa(double &arvo) const
{
    arvo = 0;
    if (!hylkays().isEmpty())
        return false;
    return text().trimmed().isEmpty() || TryStrToFloat(text(), arvo);
}
