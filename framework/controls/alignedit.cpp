/*
 * Implements TAlignEdit's keystroke filter and its refusal of text that is no amount, together
 * with small helpers. Typed characters are filtered through accepts, and Enter on a refused text
 * goes to EnterHylattyyn. When the focus leaves, a refused text goes through JataHylatty;
 * otherwise the amount is reformatted with ShownNumberText. When the focus comes in, the text is
 * reformatted with EditedNumberText and all of it is selected. The application tag, kept as a
 * dynamic property of the application object, decides at construction whether the comma and point
 * are taken.
 */
#include "framework/controls/alignedit.h"

#include "platform/db/field.h"
#include "platform/format/numbertext.h"
#include "platform/format/parse.h"

#include <QCoreApplication>
#include <QKeyEvent>

int ApplicationTag()
{
    // Without an application object the tag reads as 0, and setting it does nothing.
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
    // The mark goes with the text typed or set; leaving the box marks it again.
    connect(this, &QLineEdit::textChanged, this, [this] { PoistaHylkays(this); });
}

void TAlignEdit::setTextAlignment(Qt::Alignment alignment)
{
    setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

bool TAlignEdit::accepts(QChar c) const
{
    // Control characters with codes 1-31, such as backspace, pass so that editing keys keep
    // working.
    if (c.unicode() >= 1 && c.unicode() <= 31)
        return true;
    // A blank is kept as typed: between whole thousands it reads, anywhere
    // else ("71 72", a comma missed) the box refuses it visibly instead of
    // running the digits together into another figure.
    if (c == u'-' || (c >= u'0' && c <= u'9') || IsThousandBlank(c))
        return true;
    return m_pilkkuKaytossa && (c == u',' || c == u'.');
}

QString TAlignEdit::hylkays() const
{
    double arvo = 0;
    // TryStrToFloat decides what an amount is; an empty or blank box has no refusal.
    if (text().trimmed().isEmpty() || TryStrToFloat(text(), arvo))
        return {};
    const QString esimerkki = m_pilkkuKaytossa ? QStringLiteral("1 234,50") : QStringLiteral("1 234");
    const QString viesti = QStringLiteral("\"%1\" ei ole summa. Kirjoita summa numeroin, esimerkiksi %2.")
                               .arg(text(), esimerkki);
    // With a caption set, the message starts with it, for example "610 Sairausvakuutusmaksu: ...".
    return m_nimi.isEmpty() ? viesti : m_nimi.trimmed() + QStringLiteral(": ") + viesti;
}

QString TAlignEdit::otaKirjoitettu()
{
    // A read-only box reports no refusal, so its window's commands go on.
    return isReadOnly() ? QString() : hylkays();
}

void TAlignEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // A refused character is swallowed; keys whose text is empty or longer than one character go
    // on to the checks below.
    if (typed.size() == 1 && !accepts(typed[0])) {
        event->accept();
        return;
    }
    // A read-only box skips the refusal check. Otherwise EnterHylattyyn sees the key first, and
    // the base class gets it only when that returns false.
    if (isReadOnly() || !EnterHylattyyn(this, hylkays(), event))
        QLineEdit::keyPressEvent(event);
}

void TAlignEdit::naytaMuodossa(const QString &teksti)
{
    if (!isReadOnly() && teksti != text())
        setText(teksti);
}

void TAlignEdit::focusInEvent(QFocusEvent *event)
{
    naytaMuodossa(EditedNumberText(text()));
    QLineEdit::focusInEvent(event);
    // The text is selected after the base handler, so a typed figure replaces all of it.
    selectAll();
}

void TAlignEdit::focusOutEvent(QFocusEvent *event)
{
    // A refused text is left as typed and marked. A valid one is reformatted only for the focus
    // reasons that SiirtyyToiseenKenttaan accepts.
    if (const QString viesti = hylkays(); !viesti.isEmpty() && !isReadOnly())
        JataHylatty(this, viesti, event);
    else if (SiirtyyToiseenKenttaan(event->reason()))
        naytaMuodossa(ShownNumberText(text()));
    QLineEdit::focusOutEvent(event);
}

bool TAlignEdit::focusNextPrevChild(bool next)
{
    // Returning true keeps Tab from moving on while PysyyHylattyna holds the refused box;
    // otherwise the base class moves the focus.
    return (!isReadOnly() && PysyyHylattyna(this, hylkays())) || QLineEdit::focusNextPrevChild(next);
}

QString RemoveTrailingBackslash(const QString &s)
{
    if (s.endsWith(u'/') || s.endsWith(u'\\'))
        return s.left(s.size() - 1);
    return s;
}

bool FieldContainsAny(const QStringList &texts, const Field &field)
{
    // Only the field's text is upper-cased, so the caller gives texts in upper case; an empty list
    // gives false.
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
        // Only ASCII digits count, so a sign, a blank or a digit of another script gives false.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int Power2(int n)
{
    return 1 << n;
}
