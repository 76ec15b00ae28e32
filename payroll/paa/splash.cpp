#include "payroll/paa/splash.h"

#include "data/dmodvn.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/files/versioninfo.h"
#include "framework/log/logengine.h"
#include "platform/format/datetimeformat.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString lainattu(const QString &teksti)
{
    return QLatin1Char('"') + teksti + QLatin1Char('"');
}

} // namespace

TSplashForm::TSplashForm(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen)
{
    setWindowTitle(QStringLiteral("Vexarion"));
    setFixedSize(622, 513);
    QFont lihava = font();
    lihava.setBold(true);
    lihava.setPointSize(8);
    setFont(lihava);

    Memo2 = new QPlainTextEdit(this);
    Memo2->setReadOnly(true);
    Memo2->setFrameShape(QFrame::NoFrame);
    Memo2->setFocusPolicy(Qt::NoFocus);
    auto *varoitus = new QLabel(QStringLiteral("Ohjelma on tarkoitettu vain lisenssin haltijan omaan käyttöön.\n"
                                               "Tarkista laskelmat ennen maksua ja ilmoitusten lähettämistä.\n"
                                               "Valmistaja ei vastaa ohjelman käytöstä aiheutuvista vahingoista.\n"
                                               "Kopiointi ja levittäminen ilman lupaa on kielletty."),
                                this);
    QFont iso = lihava;
    iso.setPixelSize(20);
    varoitus->setFont(iso);
    varoitus->setWordWrap(true);
    auto *yhteys = new QLabel(QStringLiteral("Quenvik Oy"), this);
    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    TimerStop = new QTimer(this);
    TimerStop->setInterval(5000);
    TimerStop->setSingleShot(true);
    connect(TimerStop, &QTimer::timeout, this, &QDialog::close);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Memo2, 1);
    asettelu->addWidget(varoitus);
    asettelu->addWidget(yhteys);
    asettelu->addWidget(Button1, 0, Qt::AlignRight);

    const TKQVersionInfo versio;
    const QDateTime aika = versio.LastWriteTime;
    QString kaannos = DateToStr(aika.date());
    if (aika.time() != QTime(0, 0))
        kaannos += QLatin1Char(' ') + TimeToStr(aika.time());
    const QStringList rivit = {QStringLiteral("Vexarion"), QString(),
                               QStringLiteral("Vexarion versio ") + versio.FileVersion + QStringLiteral(" käännös ") + kaannos,
                               QString(), QString()};
    Memo2->setPlainText(rivit.join(QLatin1Char('\n')));
    Memo2->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    LogStrings(rivit, llDebug);
}

int NaytaTietoja()
{
    TSplashForm tiedot(QApplication::activeWindow());
    tiedot.setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    tiedot.Button1->show();
    const TKQYritysRbq *yritys = DModVN->KQYritysRbq1;
    tiedot.Memo2->appendPlainText(QString());
    tiedot.Memo2->appendPlainText(QStringLiteral("Peruste32 hakemisto ") + lainattu(yritys->PathPeruste));
    tiedot.Memo2->appendPlainText(QStringLiteral("Asetus32 hakemisto ") + lainattu(yritys->PathAsetus));
    tiedot.Memo2->appendPlainText(QStringLiteral("Valittu yrityshakemisto ") + lainattu(yritys->PathValittuYritys()));
    tiedot.Memo2->appendPlainText(QString());
    return tiedot.exec();
}
