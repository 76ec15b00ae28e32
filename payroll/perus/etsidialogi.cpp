/*
 * Builds the find dialog in a form layout: the search text, a group holding the Ylös and Alas
 * direction buttons, and a button box. Etsi seuraava is the default button and calls etsi(), which
 * passes the text and alas() to onEtsi; Peruuta rejects the dialog.
 */
#include "payroll/perus/etsidialogi.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TEtsiDialogi::TEtsiDialogi(QWidget *parent)
    : QDialog(parent)
    , Teksti(new QLineEdit(this))
    , Alas(new QRadioButton(QStringLiteral("Alas"), this))
    , Ylos(new QRadioButton(QStringLiteral("Ylös"), this))
{
    setWindowTitle(QStringLiteral("Etsi"));
    auto *asettelu = new QFormLayout(this);
    asettelu->addRow(QStringLiteral("Etsittävä:"), Teksti);
    auto *suunta = new QGroupBox(QStringLiteral("Suunta"), this);
    auto *suuntaAsettelu = new QHBoxLayout(suunta);
    suuntaAsettelu->addWidget(Ylos);
    suuntaAsettelu->addWidget(Alas);
    // Searching downwards is the starting direction.
    Alas->setChecked(true);
    asettelu->addRow(suunta);
    auto *napit = new QDialogButtonBox(this);
    QPushButton *etsiNappi = napit->addButton(QStringLiteral("Etsi seuraava"), QDialogButtonBox::ActionRole);
    // As the default button it takes Enter pressed in the text box.
    etsiNappi->setDefault(true);
    napit->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    // Connected through clicked rather than an accept role, so the dialog stays open between
    // searches.
    connect(etsiNappi, &QPushButton::clicked, this, &TEtsiDialogi::etsi);
    connect(napit, &QDialogButtonBox::rejected, this, &QDialog::reject);
    asettelu->addRow(napit);
}

QString TEtsiDialogi::teksti() const
{
    return Teksti->text();
}

void TEtsiDialogi::setTeksti(const QString &teksti)
{
    Teksti->setText(teksti);
}

bool TEtsiDialogi::alas() const
{
    return Alas->isChecked();
}

void TEtsiDialogi::etsi()
{
    // With no onEtsi set, the button does nothing.
    if (onEtsi)
        onEtsi(teksti(), alas());
}
