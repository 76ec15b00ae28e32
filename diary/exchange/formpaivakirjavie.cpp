/*
 * Exports from the dialog on OK. The master writes its basic tables, and a scale computer writes
 * its diary events, into the chosen folder Hakemisto, after one confirmation; each also adds a
 * line to siirto.txt through paivakirjasiirto.
 */
#include "diary/exchange/formpaivakirjavie.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "diary/exchange/siirtoloki.h"
#include "framework/company/kqviestit.h"
#include "framework/forms/messages.h"
#include "framework/forms/waitcursor.h"
#include "platform/clock/clock.h"

#include <QProgressBar>
#include <QPushButton>

TFmPaivakirjaVie::TFmPaivakirjaVie(QWidget *owner)
    : TFmPaivakirjaSiirto(owner, QStringLiteral("FmPaivakirjaVie"), QStringLiteral("Valitse hakemisto vientiä varten"),
                          QStringLiteral("Edistyminen"), QStringLiteral("Vie"))
{
}

void TFmPaivakirjaVie::roolinOtsikot(bool isanta)
{
    setWindowTitle(isanta ? QStringLiteral("Vie tietoja Vaakaan") : QStringLiteral("Vie tietoja Vexarioniin"));
    BtnOk->setText(isanta ? QStringLiteral("vie Vaakakoneeseen") : QStringLiteral("vie Vexarioniin"));
}

void TFmPaivakirjaVie::BtnOkClick()
{
    const bool isantana = isanta();
    // A scale computer without its station id has nothing to name its file by.
    const int id = isantana ? 0 : siirtoloki::vaakaNumero(vaakaId(), 1);
    // A negative number means the station id is not set, and the export stops before the question.
    if (id < 0) {
        TDModVN::IlmoitaVirhe(QStringLiteral("VaakaID on asettamatta! Tietojen vienti ei onnistu! Aseta VaakaId!"));
        return;
    }
    if (!AskOkCancel(this, QStringLiteral("Haluatko varmasti viedä tiedot?")))
        return;
    // The progress bar only jumps from 0 to 100 around the single export call.
    edistyminen->setValue(0);
    try {
        WaitCursor odota;
        if (isantana)
            paivakirjasiirto::vieIsannasta(*DModVN->DatabaseVN, Hakemisto, vaakaId(), Clock::now());
        else
            paivakirjasiirto::vieVaasta(*DModVN->DatabaseVN, Hakemisto, id, Clock::now());
        edistyminen->setValue(100);
    } catch (const std::exception &e) {
        // Any exception from either export is reported with the note that nothing was exported,
        // and the dialog stays open.
        kqViestit().virhe(this, QStringLiteral("Tietojen vienti epäonnistui, mitään ei viety: ") + virheTeksti(e));
        return;
    }
    naytaIlmo(QStringLiteral("Kopiointi onnistui"));
    accept();
}
