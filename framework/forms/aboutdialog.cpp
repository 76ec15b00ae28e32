#include "framework/forms/aboutdialog.h"

#include "framework/files/versioninfo.h"
#include "platform/format/datetimeformat.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0x40, 0x80, 0x80));
    label->setPalette(pal);
    return label;
}

} // namespace

TKQAboutDialog::TKQAboutDialog(QWidget *owner)
    : TCustomKQForm(owner)
{
    setWindowTitle(QStringLiteral("Tietoja..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(503, 358);

    auto *panelMain = new QWidget(this);
    panelMain->setAutoFillBackground(true);
    QPalette white = panelMain->palette();
    white.setColor(QPalette::Window, Qt::white);
    panelMain->setPalette(white);
    auto *grid = new QGridLayout(panelMain);
    auto *product = captionLabel(QStringLiteral("Tuote"), panelMain);
    QFont big = product->font();
    big.setBold(true);
    big.setPixelSize(21);
    product->setFont(big);
    LabelProductNameValue = new QLabel(panelMain);
    LabelProductNameValue->setFont(big);
    LabelFileVersionValue = new QLabel(panelMain);
    LabelFileLastWriteTimeValue = new QLabel(panelMain);
    LabelLegalCopyrightValue = new QLabel(panelMain);
    LabelLegalCopyrightValue->setWordWrap(true);
    ImageIco = new QLabel(panelMain);
    ImageIco->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    grid->addWidget(product, 0, 0);
    grid->addWidget(LabelProductNameValue, 1, 0);
    grid->addWidget(captionLabel(QStringLiteral("Versio"), panelMain), 2, 0);
    grid->addWidget(LabelFileVersionValue, 3, 0);
    grid->addWidget(captionLabel(QStringLiteral("Julkaisupäivämäärä"), panelMain), 4, 0);
    grid->addWidget(LabelFileLastWriteTimeValue, 5, 0);
    grid->addWidget(captionLabel(QStringLiteral("Tekijänoikeudet"), panelMain), 6, 0);
    grid->addWidget(LabelLegalCopyrightValue, 7, 0);
    grid->addWidget(ImageIco, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setRowStretch(8, 1);

    auto *panelButtons = new QWidget(this);
    auto *buttons = new QHBoxLayout(panelButtons);
    JvLinkLabel1 = new QLabel(QStringLiteral("<a href=\"#\">Järjestelmätiedot</a>"), panelButtons);
    connect(JvLinkLabel1, &QLabel::linkActivated, this, &TKQAboutDialog::showSystemInformation);
    ButtonClose = new QPushButton(QStringLiteral("&Sulje"), panelButtons);
    ButtonClose->setDefault(true);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(JvLinkLabel1);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panelMain, 1);
    layout->addWidget(panelButtons);
}

void TKQAboutDialog::formCreate()
{
    if (!QApplication::applicationDisplayName().isEmpty())
        setWindowTitle(QApplication::applicationDisplayName());
    const TKQVersionInfo info;
    LabelFileVersionValue->setText(info.FileVersion);
    LabelFileLastWriteTimeValue->setText(DateTimeToStr(info.LastWriteTime));
    m_copyright = info.LegalCopyright;
    LabelLegalCopyrightValue->setText(m_copyright);
    LabelProductNameValue->setText(info.ProductName);
}

QString TKQAboutDialog::systemInformation()
{
    return QStringLiteral("Käyttöjärjestelmä: %1\nYdin: %2 %3\nKone: %4\nQt: %5")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::machineHostName(), QString::fromLatin1(qVersion()));
}

void TKQAboutDialog::showSystemInformation()
{
    QMessageBox box(QMessageBox::Information, windowTitle(), systemInformation() + QStringLiteral("\n\n") + m_copyright,
                    QMessageBox::NoButton, this);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}
