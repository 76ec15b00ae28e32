#include "framework/controls/kentanotsikko.h"

#include "platform/db/field.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

// The text of a caption: without its shortcut mark, closing colon and the
// line breaks of a word broken over two lines ("Kohde-\nkausi").
QString otsikonTeksti(QString teksti)
{
    // "&Nimi:" reads "Nimi"; "&&" is an ampersand of the text itself.
    teksti.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    teksti.replace(QStringLiteral("-\r\n"), QString()).replace(QStringLiteral("-\n"), QString());
    teksti = teksti.simplified();
    if (teksti.endsWith(u':'))
        teksti.chop(1);
    return teksti.trimmed();
}

// A label's caption, empty for a label without a letter (a bare code like "052").
// A check box or a radio button that chooses the boxes of its row ("Päivä"
// before its date, "Maksupäivä" before the range) captions them as a label.
QString otsikko(const QLayoutItem *item)
{
    const QWidget *w = item ? item->widget() : nullptr;
    QString teksti;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        teksti = label->text();
    else if (const auto *valinta = qobject_cast<const QAbstractButton *>(w); valinta && valinta->isCheckable())
        teksti = valinta->text();
    if (teksti.isEmpty() || !w->isVisibleTo(w->window()))
        return {};
    teksti = otsikonTeksti(teksti);
    return std::any_of(teksti.begin(), teksti.end(), [](QChar c) { return c.isLetter(); }) ? teksti : QString();
}

bool sisaltaa(QLayoutItem *item, const QWidget *laatikko)
{
    if (item->widget() == laatikko)
        return true;
    QLayout *l = item->layout();
    for (int i = 0; l && i < l->count(); ++i) {
        if (sisaltaa(l->itemAt(i), laatikko))
            return true;
    }
    return false;
}

// The caption beside item `i` of `layout`: the form row's label, else the
// nearest label before it on its row.
QString vieressa(QLayout *layout, int i)
{
    if (auto *lomake = qobject_cast<QFormLayout *>(layout)) {
        int rivi = 0;
        QFormLayout::ItemRole rooli;
        lomake->getItemPosition(i, &rivi, &rooli);
        if (rooli == QFormLayout::FieldRole)
            return otsikko(lomake->itemAt(rivi, QFormLayout::LabelRole));
        return {};
    }
    if (auto *ruudukko = qobject_cast<QGridLayout *>(layout)) {
        int rivi = 0, sarake = 0, rs = 0, ss = 0;
        ruudukko->getItemPosition(i, &rivi, &sarake, &rs, &ss);
        for (int c = sarake - 1; c >= 0; --c) {
            if (const QString t = otsikko(ruudukko->itemAtPosition(rivi, c)); !t.isEmpty())
                return t;
        }
        return {};
    }
    if (auto *rivi = qobject_cast<QBoxLayout *>(layout); rivi && rivi->direction() == QBoxLayout::LeftToRight) {
        for (int j = i - 1; j >= 0; --j) {
            if (const QString t = otsikko(rivi->itemAt(j)); !t.isEmpty())
                return t;
        }
    }
    return {};
}

// The caption the box's layouts give it, the innermost first.
QString asettelunOtsikko(QLayout *layout, const QWidget *laatikko)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!sisaltaa(item, laatikko))
            continue;
        if (const QString t = asettelunOtsikko(item->layout(), laatikko); !t.isEmpty())
            return t;
        return vieressa(layout, i);
    }
    return {};
}

} // namespace

QString KentanOtsikko(const QWidget *laatikko)
{
    if (!laatikko)
        return {};
    for (const QLabel *label : laatikko->window()->findChildren<QLabel *>()) {
        if (label->buddy() != laatikko)
            continue;
        if (const QString teksti = otsikonTeksti(label->text()); !teksti.isEmpty())
            return teksti;
    }
    if (const QString nimi = laatikko->accessibleName().trimmed(); !nimi.isEmpty())
        return nimi;
    // A box first on a row of its own (a day with its time beside it) has
    // the caption of the row.
    for (const QWidget *w = laatikko; w->parentWidget(); w = w->parentWidget()) {
        const QWidget *rivi = w->parentWidget();
        if (const QString t = asettelunOtsikko(rivi->layout(), w); !t.isEmpty())
            return t;
        if (rivi->isWindow() || rivi->metaObject() != &QWidget::staticMetaObject)
            break;
    }
    return {};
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
