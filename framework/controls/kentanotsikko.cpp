#include "framework/controls/kentanotsikko.h"

#include "platform/db/field.h"

#include <QLabel>
#include <QWidget>

QString KentanOtsikko(const QWidget *laatikko)
{
    if (!laatikko)
        return {};
    for (const QLabel *label : laatikko->window()->findChildren<QLabel *>()) {
        if (label->buddy() != laatikko)
            continue;
        QString teksti = label->text();
        // "&Nimi:" reads "Nimi"; "&&" is an ampersand of the text itself.
        teksti.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        teksti = teksti.trimmed();
        if (teksti.endsWith(u':'))
            teksti.chop(1);
        if (!teksti.trimmed().isEmpty())
            return teksti.trimmed();
    }
    return laatikko->accessibleName().trimmed();
}

OtsikkoKentanNimena::OtsikkoKentanNimena(Field *kentta, const QWidget *laatikko)
    : m_kentta(kentta)
{
    const QString otsikko = KentanOtsikko(laatikko);
    if (!m_kentta || otsikko.isEmpty()) {
        m_kentta = nullptr;
        return;
    }
    m_nimi = m_kentta->displayLabel();
    m_kentta->setDisplayLabel(otsikko);
}

OtsikkoKentanNimena::~OtsikkoKentanNimena()
{
    if (m_kentta)
        m_kentta->setDisplayLabel(m_nimi);
}
