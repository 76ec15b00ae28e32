#include "filings/payments/frmmuistio.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString Otsikko = QStringLiteral("Muistio");
const QString SijaintiAvain = QStringLiteral("TFrmMuistio/geometry");

} // namespace

TFrmMuistio::TFrmMuistio(QWidget *parent)
    : QDialog(parent)
    , m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TFrmMuistio"));
    setWindowTitle(Otsikko);
    m_memo->setObjectName(QStringLiteral("MemoMuistio"));
    QFont kiintea(QStringLiteral("Courier"));
    kiintea.setStyleHint(QFont::TypeWriter);
    kiintea.setFixedPitch(true);
    m_memo->setFont(kiintea);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(m_memo);
    resize(800, 500);
    restoreGeometry(QSettings().value(SijaintiAvain).toByteArray());
}

void TFrmMuistio::asetaRivit(const QStringList &rivit, const QString &tiedosto)
{
    m_memo->setPlainText(rivit.join(QLatin1Char('\n')));
    setWindowTitle(Otsikko + QLatin1Char(' ') + tiedosto);
}

void TFrmMuistio::done(int tulos)
{
    QSettings().setValue(SijaintiAvain, saveGeometry());
    QDialog::done(tulos);
}
