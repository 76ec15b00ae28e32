#include "framework/search/kirjoitushaku.h"

#include "framework/controls/hylkays.h"

#include <QLabel>
#include <QScopeGuard>

HakuMerkki HakuMerkinLaji(QChar merkki)
{
    const char16_t c = merkki.unicode();
    if (c >= u'0' && c <= u'9')
        return HakuMerkki::Numero;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ' || c == u'Ä' || c == u'Å' || c == u'Ö'
        || c == u'ä' || c == u'å' || c == u'ö')
        return HakuMerkki::Kirjain;
    // What the lists show between them: dates, decimal commas, codes' hyphens.
    if (QStringView(u"#%&+,-./?_€").contains(merkki))
        return HakuMerkki::Valimerkki;
    return HakuMerkki::Ei;
}

Kirjoitushaku::Kirjoitushaku(const QList<QWidget *> &naytot, Hakija hakija)
    : m_hakija(std::move(hakija))
{
    setNaytot(naytot);
}

void Kirjoitushaku::setNaytot(const QList<QWidget *> &naytot)
{
    m_naytot.clear();
    for (QWidget *naytto : naytot)
        m_naytot << naytto;
    nayta();
}

void Kirjoitushaku::setHakija(Hakija hakija)
{
    m_hakija = std::move(hakija);
}

void Kirjoitushaku::setMuuttui(std::function<void()> muuttui)
{
    m_muuttui = std::move(muuttui);
}

bool Kirjoitushaku::lisaa(QChar merkki)
{
    // No text the lists show begins with a blank.
    if (HakuMerkinLaji(merkki) == HakuMerkki::Ei || (m_teksti.isEmpty() && merkki == u' '))
        return false;
    m_teksti += merkki;
    hae();
    return true;
}

bool Kirjoitushaku::poista()
{
    m_teksti.chop(1);
    hae();
    return !m_teksti.isEmpty();
}

void Kirjoitushaku::tyhjenna()
{
    m_teksti.clear();
    m_osui = true;
    nayta();
}

void Kirjoitushaku::aseta(const QString &teksti)
{
    m_teksti = teksti;
    hae();
}

void Kirjoitushaku::haeUudelleen()
{
    hae();
}

void Kirjoitushaku::hae()
{
    m_osui = true;
    if (!m_teksti.isEmpty() && m_hakija && !m_hakee) {
        m_hakee = true;
        const auto valmis = qScopeGuard([this] { m_hakee = false; });
        m_osui = m_hakija(m_teksti);
    }
    nayta();
}

QString Kirjoitushaku::syy(const QString &rivi, const QString &piilossa) const
{
    if (!piilossa.isEmpty())
        return QStringLiteral("%1 ei ole tässä listassa. Vaihda listan rajausta tai korjaa haku askelpalauttimella.")
            .arg(piilossa);
    return QStringLiteral("Ei löydy: \"%1\". Korjaa haku askelpalauttimella tai valitse %2 listasta.").arg(m_teksti, rivi);
}

bool Kirjoitushaku::paattaa(int nappain)
{
    switch (nappain) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

void Kirjoitushaku::nayta()
{
    for (QWidget *naytto : std::as_const(m_naytot)) {
        if (!naytto)
            continue;
        if (auto *teksti = qobject_cast<QLabel *>(naytto))
            teksti->setText(m_teksti);
        // A mark with its own reason (a pattern that cannot be read) stays.
        if (osui())
            PoistaHylkays(naytto);
        else if (!OnHylatty(naytto))
            MerkitseHylatyksi(naytto, QStringLiteral("Listassa ei ole haettua. Korjaa haku askelpalauttimella."));
    }
    if (m_muuttui)
        m_muuttui();
}
