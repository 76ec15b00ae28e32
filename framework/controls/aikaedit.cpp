/*
 * Parses and shows the time held by TAikaEdit. lue reads whole hours, hours and minutes split by a
 * colon or point, or digits run together, and teksti writes a time back in hh:nn form. setTime and
 * otaKelpaava both pass their time through ota, which stores it and emits timeChanged only when it
 * differs from the time already held. hylkays gives the refusal text the base class shows while
 * the typed text is no time.
 */
#include "framework/controls/aikaedit.h"

#include "platform/format/datetimeformat.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QString Muoto = QStringLiteral("Anna kellonaika muodossa t:mm, esimerkiksi 7:00, 07:00 tai 0700.");

// Drops seconds and milliseconds, so that in ota a time set with seconds compares equal to the
// same minute already held; an invalid time stays invalid.
QTime minuutteina(const QTime &aika)
{
    return aika.isValid() ? QTime(aika.hour(), aika.minute()) : QTime();
}

} // namespace

TAikaEdit::TAikaEdit(QWidget *parent)
    : TKokonaisEdit(parent)
{
    // Only what a time is written with goes in.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 :.]{0,8}")), this));
    // m_aika starts as an invalid QTime, so this first ota stores midnight and emits timeChanged
    // once.
    setTime(QTime(0, 0));
}

QString TAikaEdit::teksti(const QTime &aika)
{
    return aika.isValid() ? FormatDateTime(QStringLiteral("hh:nn"), QDateTime(QDate(1899, 12, 30), aika)) : QString();
}

QTime TAikaEdit::lue(const QString &teksti)
{
    static const QRegularExpression erotettu(QStringLiteral("^\\s*(\\d{1,2})\\s*[:.]\\s*(\\d{2})\\s*$"));
    // The lazy one-or-two-digit hour leaves the last two digits as the minutes: "0700" gives 07
    // and 00, and "700" gives 7 and 00.
    static const QRegularExpression yhdessa(QStringLiteral("^\\s*(\\d{1,2}?)(\\d{2})\\s*$"));
    static const QRegularExpression tunnit(QStringLiteral("^\\s*(\\d{1,2})\\s*$"));
    // One or two digits alone are a whole hour, so "7" reads as 07:00.
    if (const QRegularExpressionMatch t = tunnit.match(teksti); t.hasMatch())
        return QTime(t.captured(1).toInt(), 0);
    QRegularExpressionMatch osat = erotettu.match(teksti);
    if (!osat.hasMatch())
        osat = yhdessa.match(teksti);
    if (!osat.hasMatch())
        return {};
    // Out-of-range parts such as "25:00" or "7:75" give an invalid QTime, which hylkays then
    // refuses.
    return QTime(osat.captured(1).toInt(), osat.captured(2).toInt());
}

void TAikaEdit::setTime(const QTime &aika)
{
    setText(teksti(minuutteina(aika)));
    ota(minuutteina(aika));
}

QString TAikaEdit::hylkays() const
{
    // A read-only box is never refused.
    if (isReadOnly())
        return {};
    // An empty box is refused too, with the format text alone.
    if (text().trimmed().isEmpty())
        return Muoto;
    if (!lue(text()).isValid())
        return QStringLiteral("\"%1\" ei ole kellonaika. ").arg(text().trimmed()) + Muoto;
    return {};
}

void TAikaEdit::otaKelpaava()
{
    const QTime aika = lue(text());
    // The taken time is shown in the box's own form, so "0700" becomes "07:00".
    naytaMuodossa(teksti(aika));
    ota(aika);
}

void TAikaEdit::ota(const QTime &aika)
{
    // An unchanged time emits nothing, so calling setTime with the time already shown sends no
    // signal.
    if (aika == m_aika)
        return;
    m_aika = aika;
    emit timeChanged(m_aika);
}
