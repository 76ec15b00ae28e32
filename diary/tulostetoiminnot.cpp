/*
 * The diary's print commands as free functions, each running its dialogs on the stack until they
 * close. TulostaPaivaansioerittely chains two modal dialogs, the employee picker and then the
 * period, and prints only when both are accepted. The other two only show their dialog, which does
 * its own printing.
 */
#include "diary/tulostetoiminnot.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "diary/tjapvm.h"
#include "diary/tulostayhteenveto.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "printing/tulosta.h"

#include <QCheckBox>

void TulostaPaivaansioerittely(QWidget *omistaja, int tekijaNro)
{
    TFormTyontekijanValinta valinta(omistaja);
    valinta.ensureCreated();
    valinta.SalliKaikki = true;
    valinta.TekijaNro = tekijaNro;
    // A cancelled picker ends the command before the period is asked.
    if (valinta.exec() != QDialog::Accepted)
        return;
    TFormNaytaPaivamaaralla jakso(omistaja);
    jakso.ensureCreated();
    jakso.NaytaKeskihinta = true;
    if (jakso.exec() != QDialog::Accepted)
        return;
    try {
        TFormTulosta hub;
        // Parameters outlive a run: the choice is set either way.
        hub.RvProject->setParameter(QStringLiteral("keskihinta"), jakso.CB_NaytaKeskiHinta->isChecked()
                                                                       ? QStringLiteral("on")
                                                                       : QStringLiteral("off"));
        // -1 is the picker's answer for every employee, offered because SalliKaikki is set; any
        // other number prints that one worker.
        if (valinta.TekijaNro == -1)
            hub.TulostaPaivaansioerittelyt(jakso.AlkuPvm, jakso.LoppuPvm);
        else
            hub.TulostaPaivaansioerittely(valinta.TekijaNro, jakso.AlkuPvm, jakso.LoppuPvm);
    } catch (const std::exception &e) {
        // A failed print becomes a message naming the action; nothing is retried.
        TDModVN::Ilmoita(QStringLiteral("Act_PaivaansioerittelyExecute: ") + virheTeksti(e), 0);
    }
}

void TulostaPaivakirjanYhteenveto()
{
    TFormPaivakirjaTulostaYhteenveto dialogi;
    dialogi.ensureCreated();
    dialogi.exec();
}

void TulostaMaaratTyontekijoittain()
{
    TTjaPvm dialogi;
    dialogi.ensureCreated();
    dialogi.exec();
}
