/*
 * Builds the repair tool's frameless start window and runs it in one of two ways: a one-second
 * splash without the close button, or a modal about box that the button closes. Both refresh the
 * version label first, so it shows the running file's version each time it opens.
 */
#include "repair/alkufrm.h"

#include "framework/files/versioninfo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

TAlkuFrm::TAlkuFrm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setStyleSheet(QStringLiteral("TAlkuFrm { background: #7a1018; } QLabel { color: white; }"));
    auto *nimi = new QLabel(QStringLiteral("Tarmelo"), this);
    QFont fontti = nimi->font();
    fontti.setPointSize(28);
    fontti.setBold(true);
    nimi->setFont(fontti);
    nimi->setAlignment(Qt::AlignCenter);
    auto *kuvaus = new QLabel(QStringLiteral("Tietokannan tarkistus ja korjaus"), this);
    kuvaus->setAlignment(Qt::AlignCenter);
    Versio = new QLabel(this);
    Versio->setAlignment(Qt::AlignCenter);
    Sulje = new QPushButton(QStringLiteral("Sulje"), this);
    connect(Sulje, &QPushButton::clicked, this, &QDialog::accept);
    auto *pystyyn = new QVBoxLayout(this);
    pystyyn->addStretch();
    pystyyn->addWidget(nimi);
    pystyyn->addWidget(kuvaus);
    pystyyn->addStretch();
    pystyyn->addWidget(Versio);
    pystyyn->addWidget(Sulje, 0, Qt::AlignCenter);
    resize(420, 260);
}

void TAlkuFrm::paivitaVersio()
{
    const QString versio = GetOwnFileVersion();
    Versio->setText(versio.isEmpty() ? QStringLiteral(" ") : versio);
}

void TAlkuFrm::ShowSplash()
{
    paivitaVersio();
    Sulje->hide();
    show();
    // The window is painted and pending events handled before the blocking one-second sleep;
    // otherwise it would stay unpainted while the thread waits.
    repaint();
    QApplication::processEvents();
    QThread::msleep(1000);
    close();
}

void TAlkuFrm::ShowAbout()
{
    paivitaVersio();
    Sulje->show();
    exec();
}
