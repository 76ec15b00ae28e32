#include "framework/controls/kuukausiedit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QString Muoto = QStringLiteral("Anna kuukausi muodossa kk/vvvv, esimerkiksi 01/2027.");

QDate kuunAlku(const QDate &pvm)
{
    return pvm.isValid() ? QDate(pvm.year(), pvm.month(), 1) : QDate();
}

} // namespace

TKuukausiEdit::TKuukausiEdit(const QDate &kuukausi, QWidget *parent)
    : TKokonaisEdit(parent)
    , m_alin(1900, 1, 1)
    , m_ylin(9999, 12, 1)
{
    // Only what a month is written with goes in.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ./-]{0,10}")), this));
    setDate(kuukausi);
}

QString TKuukausiEdit::teksti(const QDate &kuukausi)
{
    return kuukausi.isValid() ? QString::asprintf("%02d/%04d", kuukausi.month(), kuukausi.year()) : QString();
}

QDate TKuukausiEdit::lue(const QString &teksti)
{
    static const QRegularExpression erotettu(QStringLiteral("^\\s*(\\d{1,2})\\s*[./-]\\s*(\\d{4})\\s*$"));
    static const QRegularExpression yhdessa(QStringLiteral("^\\s*(\\d{2})(\\d{4})\\s*$"));
    QRegularExpressionMatch osat = erotettu.match(teksti);
    if (!osat.hasMatch())
        osat = yhdessa.match(teksti);
    if (!osat.hasMatch())
        return {};
    const int kuu = osat.captured(1).toInt();
    const int vuosi = osat.captured(2).toInt();
    return kuu >= 1 && kuu <= 12 ? QDate(vuosi, kuu, 1) : QDate();
}

void TKuukausiEdit::setDate(const QDate &pvm)
{
    setText(teksti(kuunAlku(pvm)));
    ota(kuunAlku(pvm));
}

void TKuukausiEdit::setDateRange(const QDate &alin, const QDate &ylin)
{
    m_alin = kuunAlku(alin);
    m_ylin = kuunAlku(ylin);
}

QString TKuukausiEdit::hylkays() const
{
    if (isReadOnly())
        return {};
    const QDate kuukausi = lue(text());
    if (text().trimmed().isEmpty())
        return Muoto;
    if (!kuukausi.isValid())
        return QStringLiteral("\"%1\" ei ole kuukausi. ").arg(text().trimmed()) + Muoto;
    if (kuukausi < m_alin || kuukausi > m_ylin)
        return QStringLiteral("Kuukausi %1 ei ole väliltä %2–%3.").arg(teksti(kuukausi), teksti(m_alin), teksti(m_ylin));
    return {};
}

void TKuukausiEdit::otaKelpaava()
{
    const QDate kuukausi = lue(text());
    naytaMuodossa(teksti(kuukausi));
    ota(kuukausi);
}

void TKuukausiEdit::ota(const QDate &kuukausi)
{
    if (kuukausi == m_kuukausi)
        return;
    m_kuukausi = kuukausi;
    emit dateChanged(m_kuukausi);
}

void TKuukausiEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && mods == Qt::NoModifier && !isReadOnly()) {
        // From a refused text the arrows go on from the month taken last.
        const QDate seuraava = m_kuukausi.addMonths(event->key() == Qt::Key_Up ? 1 : -1);
        if (m_kuukausi.isValid() && seuraava >= m_alin && seuraava <= m_ylin) {
            setText(teksti(seuraava));
            ota(seuraava);
            selectAll();
        }
        event->accept();
        return;
    }
    TKokonaisEdit::keyPressEvent(event);
}
