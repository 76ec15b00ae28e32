/*
 * Sets the form storage's default company name and routes the payment memo's log messages, with
 * their level, to the program log.
 */
#include "payroll/paa/ohjelmanpalvelut.h"

#include "data/oletukset.h"
#include "filings/payments/muistio.h"
#include "framework/log/logengine.h"
#include "framework/storage/registrystorage.h"

void KytkeOhjelmanPalvelut()
{
    RegistryStorage::setDefaultCompanyName(LomaketilanYritysnimi);
    AsetaMuistioLoki(
        [](const QString &viesti, int taso) { LogMessage(MuistionLokinimi, viesti, TLogLevel(taso)); });
}
