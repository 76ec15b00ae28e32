#include "payroll/calculation/jaljitysikkuna.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

JaljitysIkkuna::JaljitysIkkuna(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("FormDebug vexarionista laskentatiedot"));
    // Designed at 120 pixels per inch; Qt's logical pixels are at 96.
    setGeometry(496, 166, 461, 470);

    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont kirjasin = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    kirjasin.setFamily(QStringLiteral("Courier"));
    kirjasin.setStyleHint(QFont::TypeWriter);
    kirjasin.setPixelSize(14);
    Memo1->setFont(kirjasin);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(442, 398);

    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Memo1);
    asettelu->addWidget(Button1, 0, Qt::AlignHCenter);
}

void JaljitysIkkuna::naytaJaljitys(const QStringList &rivit)
{
    Memo1->clear();
    Memo1->appendPlainText(rivit.join(QLatin1Char('\n')));
}

void NaytaJaljitysIkkuna(const QStringList &rivit)
{
    JaljitysIkkuna ikkuna;
    ikkuna.naytaJaljitys(rivit);
    ikkuna.exec();
}
