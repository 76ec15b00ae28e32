#pragma once

#include "framework/controls/luopuminen.h"
#include "payroll/perus/perusviestit.h"

#include <QStringList>

// Records what the master-data windows show and gives the answers: Yes to
// every question unless told, and the text of the next input boxes in turn
// (no more texts: the box is cancelled).
class PerusViestiTallenne : public PerusViestit {
public:
    PerusViestiTallenne()
    {
        AsetaViestit(this);
        // The question before typed changes are dropped, answered alike.
        AsetaLuopumisVastaaja([this](const QString &kysymys) { return kysy(kysymys); });
    }
    ~PerusViestiTallenne() override
    {
        AsetaViestit(nullptr);
        AsetaLuopumisVastaaja(nullptr);
    }

    void viesti(const QString &teksti) override { viestit << teksti; }
    void tieto(const QString &teksti) override { tiedot << teksti; }
    void varoitus(const QString &teksti) override { varoitukset << teksti; }
    void virhe(const QString &teksti) override { virheet << teksti; }
    bool kysy(const QString &teksti) override
    {
        kysymykset << teksti;
        return vastaus;
    }
    bool kysyOkPeruuta(const QString &teksti) override { return kysy(teksti); }
    bool kysyTeksti(const QString &, const QString &kehote, QString &teksti) override
    {
        kysymykset << kehote;
        alkutekstit << teksti;
        if (syotteet.isEmpty())
            return false;
        teksti = syotteet.takeFirst();
        return true;
    }
    // Everything shown, in kinds.
    QStringList kaikki() const { return viestit + tiedot + varoitukset + virheet; }

    QStringList viestit, tiedot, varoitukset, virheet, kysymykset, syotteet;
    // The text each input box opened with.
    QStringList alkutekstit;
    bool vastaus = true;
};
