#pragma once

#include "data/ohjaustiedot.h"

#include <QString>

class TValueComboBox;

// The box of the tax administration's receiving account, the same on the
// employer's payment slip and on the settings page, both showing and
// storing the company's one account (TIEDOT.DAT [Kausiverotilisiirto]
// `SaajanIBAN`): the installation's accounts (base data `PVeroTilinro`,
// "<bank> <IBAN>", the IBAN as the row's value and its BIC and bank as the
// row's data) to choose from, or an account typed as the employer reads it
// in OmaVero. A file of the earlier form, which kept only the chosen row
// (`ibanOletus`), shows that row.

// Makes `valinta` editable, with its hint and width.
void AlustaVerotiliValinta(TValueComboBox &valinta);
// Fills the box with the installation's accounts and shows the stored one.
// A base data that cannot be read leaves the list empty, reported at level 0.
void NaytaVerotili(TValueComboBox &valinta, const TVXOhjaustiedot &ohjaus);
// The box's account: a row's IBAN with its row, or the text typed (trimmed).
TVXOhjaustiedot::Verotili ValittuVerotili(const TValueComboBox &valinta);
// Why `iban`, typed into the box named `kohta`, is not an account the slip
// can pay to: not a valid Finnish IBAN. Empty when it is (or when it is
// blank, which the slip tells on its own).
QString VerotilinVirhe(const QString &iban, const QString &kohta);
