/*
 * Shows a dialog of one table's properties from a CURProps value, one label per property in a
 * fixed order. Each label is kept with its caption so that arvo can read a shown value back by
 * that caption.
 */
#include "repair/taulutiedot.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutForm::TAboutForm(const CURProps &p, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tietoja..."));
    auto *ryhma = new QGroupBox(QStringLiteral("Tietoja taulusta:"), this);
    auto *lomake = new QFormLayout(ryhma);
    const QList<QPair<QString, QString>> rivit = {
        {QStringLiteral("Fields:"), QString::number(p.iFields)},
        {QStringLiteral("Record Size:"), QString::number(p.iRecBufSize)},
        {QStringLiteral("Indexes:"), QString::number(p.iIndexes)},
        {QStringLiteral("Validities:"), QString::number(p.iValChecks)},
        {QStringLiteral("References:"), QString::number(p.iRefIntChecks)},
        {QStringLiteral("Restructure Version:"), QString::number(p.iRestrVersion)},
        {QStringLiteral("Aux Passwords:"), QString::number(p.iPasswords)},
        {QStringLiteral("Code Page:"), p.szCodePage},
        {QStringLiteral("Block Size:"), QString::number(p.iBlockSize)},
        {QStringLiteral("Table Level:"), QString::number(p.iTblLevel)},
    };
    for (const auto &[otsikko, arvo] : rivit) {
        auto *label = new QLabel(arvo, ryhma);
        lomake->addRow(otsikko, label);
        // m_arvot holds the label pointers; the labels are children of the group box, so they live
        // as long as the dialog.
        m_arvot.append({otsikko, label});
    }
    auto *napit = new QDialogButtonBox(this);
    // The single button has AcceptRole, so pressing it emits accepted, which closes the dialog
    // through accept.
    napit->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    connect(napit, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *pystyyn = new QVBoxLayout(this);
    pystyyn->addWidget(ryhma);
    pystyyn->addWidget(napit);
}

QString TAboutForm::arvo(const QString &otsikko) const
{
    // A linear search by the exact caption, colon included; an unknown caption gives an empty
    // string.
    for (const auto &[nimi, label] : m_arvot) {
        if (nimi == otsikko)
            return label->text();
    }
    return {};
}
