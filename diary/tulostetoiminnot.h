#pragma once

class QWidget;

// The diary window's printouts (its menu "Tulosteet").

// "Erittely työntekijälle": the employee picker (all employees offered,
// preset to `tekijaNro`) and the period with "Näytä keskihinta", then the
// day earnings of the one worker or of every worker with events.
void TulostaPaivaansioerittely(QWidget *omistaja, int tekijaNro);
// "Yhteenveto" and "Määrät työntekijöittäin": their dialogs, without an owner.
void TulostaPaivakirjanYhteenveto();
void TulostaMaaratTyontekijoittain();
