#include "framework/controls/alignedit.h"

#include "platform/db/field.h"

#include <QCoreApplication>
#include <QKeyEvent>

int ApplicationTag()
{
    return qApp ? qApp->property("tag").toInt() : 0;
}

void SetApplicationTag(int tag)
{
    if (qApp)
        qApp->setProperty("tag", tag);
}

TAlignEdit::TAlignEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_pilkkuKaytossa(ApplicationTag() != 2)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(121, 25);
}

void TAlignEdit::setTextAlignment(Qt::Alignment alignment)
{
    setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

bool TAlignEdit::accepts(QChar c) const
{
    if (c.unicode() >= 1 && c.unicode() <= 31)
        return true;
    if (c == u'-' || (c >= u'0' && c <= u'9'))
        return true;
    return m_pilkkuKaytossa && (c == u',' || c == u'.');
}

void TAlignEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && !accepts(typed[0])) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TAlignEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

QString RemoveTrailingBackslash(const QString &s)
{
    if (s.endsWith(u'/') || s.endsWith(u'\\'))
        return s.left(s.size() - 1);
    return s;
}

bool FieldContainsAny(const QStringList &texts, const Field &field)
{
    const QString text = field.asString().toUpper();
    for (const QString &t : texts) {
        if (text.contains(t))
            return true;
    }
    return false;
}

bool IsNumberText(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int Power2(int n)
{
    return 1 << n;
}
