#pragma once

#include <QString>

// The message boxes and questions of the master-data windows. The program
// shows message boxes over the active window; tests install a double that
// records what was shown and gives the answers.
class PerusViestit {
public:
    virtual ~PerusViestit() = default;
    virtual void viesti(const QString &teksti) = 0;     // a plain message
    virtual void tieto(const QString &teksti) = 0;      // information
    virtual void varoitus(const QString &teksti) = 0;
    virtual void virhe(const QString &teksti) = 0;
    // A Yes/No confirmation; true for Yes.
    virtual bool kysy(const QString &teksti) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool kysyOkPeruuta(const QString &teksti) = 0;
    // A one-line input box; false when cancelled.
    virtual bool kysyTeksti(const QString &otsikko, const QString &kehote, QString &vastaus) = 0;
};

// The presenter in use.
PerusViestit &Viestit();
// Installs `viestit` (not owned); nullptr puts the message boxes back.
void AsetaViestit(PerusViestit *viestit);

class KayttajaViestit;
// The data module's message boxes through the presenter in use, for the
// data routines the master-data windows call.
KayttajaViestit &DatanViestit();
