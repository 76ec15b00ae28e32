#include "framework/controls/lukukentat.h"

#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <algorithm>

namespace {

// A start of a number that may still become one: "", "-", "-,", "12,".
bool alkuLuvusta(const QString &text, bool desimaalit, bool miinus)
{
    int i = 0;
    if (miinus && text.startsWith(u'-'))
        ++i;
    bool pilkku = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (desimaalit && c == DecimalSeparator && !pilkku) {
            pilkku = true;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

bool OnKokonaisluku(const QString &text, qint64 &arvo)
{
    if (text.isEmpty() || !alkuLuvusta(text, false, true) || text == QLatin1String("-") || text.size() > 19)
        return false;
    bool ok = false;
    const qint64 luku = text.toLongLong(&ok);
    if (ok)
        arvo = luku;
    return ok;
}

TKokonaislukuKentta::TKokonaislukuKentta(QWidget *parent)
    : QSpinBox(parent)
{
}

QValidator::State TKokonaislukuKentta::validate(QString &input, int &) const
{
    const QString &luku = input;
    if (!alkuLuvusta(luku, false, minimum() < 0))
        return QValidator::Invalid;
    qint64 arvo = 0;
    if (!OnKokonaisluku(luku, arvo))
        return QValidator::Intermediate;
    return arvo >= minimum() && arvo <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int TKokonaislukuKentta::valueFromText(const QString &text) const
{
    qint64 arvo = value();
    OnKokonaisluku(text.trimmed(), arvo);
    return int(std::clamp<qint64>(arvo, minimum(), maximum()));
}

QString TKokonaislukuKentta::textFromValue(int value) const
{
    return QString::number(value);
}

TDesimaalilukuKentta::TDesimaalilukuKentta(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

QValidator::State TDesimaalilukuKentta::validate(QString &input, int &) const
{
    input.replace(u'.', DecimalSeparator);
    const QString &luku = input;
    if (!alkuLuvusta(luku, decimals() > 0, minimum() < 0))
        return QValidator::Invalid;
    const qsizetype pilkku = luku.indexOf(DecimalSeparator);
    if (pilkku >= 0 && luku.size() - pilkku - 1 > decimals())
        return QValidator::Invalid;
    double arvo = 0;
    if (!TryStrToFloat(luku, arvo))
        return QValidator::Intermediate;
    return arvo >= minimum() && arvo <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

double TDesimaalilukuKentta::valueFromText(const QString &text) const
{
    double arvo = value();
    TryStrToFloat(text.trimmed(), arvo);
    return qBound(minimum(), arvo, maximum());
}

QString TDesimaalilukuKentta::textFromValue(double value) const
{
    return FormatFloat(decimals() > 0 ? QStringLiteral("0.") + QString(decimals(), u'#') : QStringLiteral("0"), value);
}

void TDesimaalilukuKentta::fixup(QString &input) const
{
    input.replace(u'.', DecimalSeparator);
}

TKokonaislukuValidaattori::TKokonaislukuValidaattori(qint64 alin, qint64 ylin, QObject *parent)
    : QValidator(parent)
    , m_alin(alin)
    , m_ylin(ylin)
{
}

QValidator::State TKokonaislukuValidaattori::validate(QString &input, int &) const
{
    if (!alkuLuvusta(input, false, m_alin < 0))
        return Invalid;
    qint64 arvo = 0;
    if (!OnKokonaisluku(input, arvo))
        return Intermediate;
    if (arvo > m_ylin && arvo > 0)
        return Invalid;
    return arvo >= m_alin ? Acceptable : Intermediate;
}
