/*
 * Lets the person pick a month and a year, both starting at today's values. OK first runs
 * KentatKelpaavat over the dialog's fields. When they pass, it stores the year, the month and that
 * month's first day, then accepts. Peruuta rejects and leaves the three results at their initial
 * zero values. FitTitle runs after construction, so a caption set later by the caller is fitted
 * only if the caller triggers it again.
 */
#include "filings/tax/formkuukaudenvalinta.h"

#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/forms/formutils.h"
#include "platform/clock/clock.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormKuukaudenValinta::TFormKuukaudenValinta(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormKuukaudenValinta"));
    setWindowTitle(QStringLiteral("Kuukauden valinta"));

    auto *ryhma = new QGroupBox(QStringLiteral("Valitse kuukausi ja vuosi"), this);
    const QDate tanaan = Clock::today();
    EditKuukausi = new TKokonaislukuKentta(ryhma);
    EditKuukausi->setObjectName(QStringLiteral("EditKuukausi"));
    // The month range 1–12 and the year range 2000–3000 mean every value pair the fields hold
    // forms a valid first-of-month date at OK.
    EditKuukausi->setRange(1, 12);
    EditKuukausi->setValue(tanaan.month());
    EditVuosi = new TKokonaislukuKentta(ryhma);
    EditVuosi->setObjectName(QStringLiteral("EditVuosi"));
    EditVuosi->setRange(2000, 3000);
    EditVuosi->setValue(tanaan.year());
    auto *kentat = new QFormLayout(ryhma);
    kentat->addRow(QStringLiteral("Kuukausi"), EditKuukausi);
    kentat->addRow(QStringLiteral("Vuosi"), EditVuosi);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is pressed by Enter.
    btnOK->setDefault(true);
    btnPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
    auto *painikkeet = new QHBoxLayout;
    painikkeet->addStretch();
    painikkeet->addWidget(btnOK);
    painikkeet->addWidget(btnPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(ryhma);
    asettelu->addLayout(painikkeet);

    connect(btnOK, &QPushButton::clicked, this, &TFormKuukaudenValinta::btnOKClick);
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    EditKuukausi->setFocus();
    // The caption the caller gives shows whole in the title bar.
    FitTitle(*this);
}

void TFormKuukaudenValinta::btnOKClick()
{
    // A month or year being typed counts as it stands; one out of range
    // stops the choice.
    if (!KentatKelpaavat(this))
        return;
    // Values are stored only after validation, so a refused OK leaves Vuosi, Kuukausi and
    // Paivamaara unchanged.
    Vuosi = EditVuosi->value();
    Kuukausi = EditKuukausi->value();
    Paivamaara = QDate(Vuosi, Kuukausi, 1);
    accept();
}
