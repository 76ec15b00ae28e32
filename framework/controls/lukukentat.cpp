#include "framework/controls/lukukentat.h"

#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QKeyEvent>
#include <QLineEdit>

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

// Whole numbers from `alin` to `ylin`: digits only, a minus in front when
// `alin` is negative; a number out of the range is not yet acceptable.
class KokonaislukuValidaattori : public QValidator {
public:
    KokonaislukuValidaattori(qint64 alin, qint64 ylin, QObject *parent)
        : QValidator(parent)
        , m_alin(alin)
        , m_ylin(ylin)
    {
    }

    State validate(QString &input, int &) const override;

private:
    qint64 m_alin;
    qint64 m_ylin;
};

// "kokonaisluku väliltä 1900–9999": what a box takes.
QString valilta(const QString &luku, const QString &alin, const QString &ylin)
{
    // A negative lower end is kept apart from the dash.
    const QString viiva = alin.startsWith(u'-') ? QStringLiteral(" – ") : QStringLiteral("–");
    return QStringLiteral("%1 väliltä %2%3%4").arg(luku, alin, viiva, ylin);
}

// The refusal of `teksti` in a box that takes `sallittu`.
QString hylkaysViesti(const QString &teksti, const QString &sallittu)
{
    if (teksti.trimmed().isEmpty())
        return QStringLiteral("Anna %1.").arg(sallittu);
    return QStringLiteral("\"%1\" ei käy: anna %2.").arg(teksti, sallittu);
}

QValidator::State KokonaislukuValidaattori::validate(QString &input, int &) const
{
    if (!alkuLuvusta(input, false, m_alin < 0))
        return Invalid;
    qint64 arvo = 0;
    if (!OnKokonaisluku(input, arvo))
        return Intermediate;
    return arvo >= m_alin && arvo <= m_ylin ? Acceptable : Intermediate;
}

// The refusal of a whole number typed as `teksti` for the range from `alin`
// to `ylin`, quoting the text when `naytetaan`; empty when the number is in
// the range.
QString kokonaislukuHylkays(const QString &teksti, qint64 alin, qint64 ylin, bool naytetaan = true)
{
    qint64 arvo = 0;
    if (OnKokonaisluku(teksti.trimmed(), arvo) && arvo >= alin && arvo <= ylin)
        return {};
    return hylkaysViesti(naytetaan ? teksti : QString(),
                         valilta(QStringLiteral("kokonaisluku"), QString::number(alin), QString::number(ylin)));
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
    : LukuKenttaPohja(parent)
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

QString TKokonaislukuKentta::hylkays() const
{
    return kokonaislukuHylkays(text(), minimum(), maximum());
}

TDesimaalilukuKentta::TDesimaalilukuKentta(QWidget *parent)
    : LukuKenttaPohja(parent)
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
        return QValidator::Intermediate;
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

QString TDesimaalilukuKentta::hylkays() const
{
    QString teksti = text();
    int kohta = 0;
    if (validate(teksti, kohta) == QValidator::Acceptable)
        return {};
    QString sallittu = valilta(decimals() > 0 ? QStringLiteral("luku") : QStringLiteral("kokonaisluku"),
                               textFromValue(minimum()), textFromValue(maximum()));
    if (decimals() == 1)
        sallittu += QStringLiteral(", enintään 1 desimaali");
    else if (decimals() > 1)
        sallittu += QStringLiteral(", enintään %1 desimaalia").arg(decimals());
    return hylkaysViesti(teksti, sallittu);
}

template <class Laatikko>
LukuKenttaPohja<Laatikko>::LukuKenttaPohja(QWidget *parent)
    : Laatikko(parent)
{
    // A number is taken when it is complete, not digit by digit.
    this->setKeyboardTracking(false);
    // The mark goes with the text typed or a number set; the box rewrites
    // its text for a number without telling.
    QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this] { PoistaHylkays(this); });
    QObject::connect(this, &Laatikko::valueChanged, this, [this] { PoistaHylkays(this); });
}

template <class Laatikko>
QString LukuKenttaPohja<Laatikko>::otaKirjoitettu()
{
    if (this->isReadOnly())
        return {};
    const QString viesti = hylkays();
    if (viesti.isEmpty())
        this->interpretText();
    return viesti;
}

template <class Laatikko>
void LukuKenttaPohja<Laatikko>::luovu()
{
    this->setValue(this->value());
}

template <class Laatikko>
void LukuKenttaPohja<Laatikko>::keyPressEvent(QKeyEvent *event)
{
    if (this->isReadOnly() || !EnterHylattyyn(this, hylkays(), event))
        Laatikko::keyPressEvent(event);
}

template <class Laatikko>
void LukuKenttaPohja<Laatikko>::focusOutEvent(QFocusEvent *event)
{
    const QString viesti = hylkays();
    if (viesti.isEmpty() || this->isReadOnly()) {
        Laatikko::focusOutEvent(event);
        return;
    }
    this->lineEdit()->event(event);
    QWidget::focusOutEvent(event);
    JataHylatty(this, viesti, event);
}

template <class Laatikko>
bool LukuKenttaPohja<Laatikko>::focusNextPrevChild(bool next)
{
    return (!this->isReadOnly() && PysyyHylattyna(this, hylkays())) || Laatikko::focusNextPrevChild(next);
}

template <class Laatikko>
void LukuKenttaPohja<Laatikko>::hideEvent(QHideEvent *event)
{
    // A minimized window keeps the typed text; a box its window hides shows
    // the number taken last again.
    if (event->spontaneous() && !hylkays().isEmpty())
        QWidget::hideEvent(event);
    else
        Laatikko::hideEvent(event);
    if (hylkays().isEmpty())
        PoistaHylkays(this);
}

template <class Laatikko>
void LukuKenttaPohja<Laatikko>::stepBy(int steps)
{
    Laatikko::stepBy(steps);
    if (hylkays().isEmpty())
        PoistaHylkays(this);
}

template class LukuKenttaPohja<QSpinBox>;
template class LukuKenttaPohja<QDoubleSpinBox>;

TKokonaislukuRivi::TKokonaislukuRivi(qint64 alin, qint64 ylin, QWidget *parent)
    : QLineEdit(parent)
    , m_alin(alin)
    , m_ylin(ylin)
{
    setValidator(new KokonaislukuValidaattori(alin, ylin, this));
    connect(this, &QLineEdit::textChanged, this, [this] { PoistaHylkays(this); });
}

QString TKokonaislukuRivi::hylkays() const
{
    // A hidden text (a password) is not repeated in the message.
    return text().isEmpty() ? QString() : kokonaislukuHylkays(text(), m_alin, m_ylin, echoMode() == Normal);
}

QString TKokonaislukuRivi::otaKirjoitettu()
{
    return isReadOnly() ? QString() : hylkays();
}

void TKokonaislukuRivi::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly() || !EnterHylattyyn(this, hylkays(), event))
        QLineEdit::keyPressEvent(event);
}

void TKokonaislukuRivi::focusOutEvent(QFocusEvent *event)
{
    if (const QString viesti = hylkays(); !viesti.isEmpty() && !isReadOnly())
        JataHylatty(this, viesti, event);
    QLineEdit::focusOutEvent(event);
}

bool TKokonaislukuRivi::focusNextPrevChild(bool next)
{
    return (!isReadOnly() && PysyyHylattyna(this, hylkays())) || QLineEdit::focusNextPrevChild(next);
}
