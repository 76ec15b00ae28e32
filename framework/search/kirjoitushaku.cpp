#include "framework/search/kirjoitushaku.h"

#include <QLabel>

HakuMerkki HakuMerkinLaji(QChar merkki)
{
    const char16_t c = merkki.unicode();
    if (c >= u'0' && c <= u'9')
        return HakuMerkki::Numero;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ' || c == u'Ä' || c == u'Ö' || c == u'ä'
        || c == u'ö')
        return HakuMerkki::Kirjain;
    return HakuMerkki::Ei;
}

Kirjoitushaku::Kirjoitushaku(const QList<QLabel *> &naytot)
    : m_naytot(naytot)
{
}

void Kirjoitushaku::setNaytot(const QList<QLabel *> &naytot)
{
    m_naytot = naytot;
    nayta();
}

bool Kirjoitushaku::lisaa(QChar merkki)
{
    if (HakuMerkinLaji(merkki) == HakuMerkki::Ei)
        return false;
    m_teksti += merkki;
    nayta();
    return true;
}

bool Kirjoitushaku::poista()
{
    m_teksti.chop(1);
    nayta();
    return !m_teksti.isEmpty();
}

void Kirjoitushaku::tyhjenna()
{
    m_teksti.clear();
    nayta();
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
    for (QLabel *naytto : std::as_const(m_naytot))
        naytto->setText(m_teksti);
}
