#pragma once

#include "printing/elakepoisjatetyt.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The periods for which the pension insurers took each of our pension files,
// and what each file needs before it may be written.
//
// The employees' pensions act (TyEL) came into force on 1.1.2007 and repealed
// LEL and TaEL, whose employees it has insured since (Työntekijän eläkelain
// voimaanpanolaki 396/2006, https://www.telp.fi/lainsaadanto/20060396/).
// Earnings paid from 1.1.2019 on are reported to the incomes register, not to
// the insurer: the last monthly and annual notices are of earnings paid in
// 2018, and no separate notices of employments are made from 2019 on
// (https://www.elo.fi/tyonantaja/tulorekisteri/tilitoimistolle,
// https://www.elo.fi/employer/information-about-tyel-insurance/turn-of-the-year-2018-2019,
// https://www.aekassa.fi/tyonantaja/tyel).

// The first month of the TyEL notices and of the TyEL start notice, and the last.
inline const QDate TyelIlmoitustenAlku(2007, 1, 1);
inline const QDate TyelIlmoitustenLoppu(2018, 12, 1);
// The first and the last month of the LEL/TaEL accounting. Its records carry
// euro cents, and the euro alone was money from 1.1.2002 (the markka a
// denomination of it up to 31.12.2001, Neuvoston asetus (EY) N:o 974/98,
// https://eur-lex.europa.eu/legal-content/FI/TXT/?uri=CELEX:31998R0974): no
// earlier month can be accounted in this file. LEL and TaEL ended with 2006.
inline const QDate LelTaelTilitystenAlku(2002, 1, 1);
inline const QDate LelTaelTilitystenLoppu(2006, 12, 1);

// Why the TyEL notice file of the period starting on `alku` (a month, or a
// whole year when `kokoVuosi`) cannot be made; empty when it can.
QString TyelIlmoituksenKausivirhe(const QDate &alku, bool kokoVuosi);
// Why the LEL/TaEL accounting file of the month cannot be made; empty when it can.
QString LelTaelTilityksenKausivirhe(const QDate &kuukausi);
// Why the start notice cannot carry an employee insured from `alkaa` on: a
// start before TyEL (ElakePuute::EnnenTyelia) or after the notices ended
// (ElakePuute::Tulorekisteri); none for a start the notice takes or none known.
std::optional<ElakePuute> TyelAlkamisenKausipuute(const QDate &alkaa);

// The month a dialog proposes: `ehdotus` (the first day of a month), or the
// nearest month the file can be made for.
QDate TyelIlmoituskuukausiRajoissa(const QDate &ehdotus);
QDate LelTaelKuukausiRajoissa(const QDate &ehdotus);

// Why the TyEL files of the person group cannot carry `sopimusnumero`, its
// TyEL contract number: empty when the number is there. A temporary employer
// (no insurance contract, set in the control data) is told what it files
// instead; a contract employer where the number is typed.
QString TyelSopimusnumeronPuute(const QString &piirinNimi, const QString &sopimusnumero);
