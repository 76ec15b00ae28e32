#pragma once

#include <QString>

// The message boxes the data module's routines show the user. The program
// uses message boxes; tests give a double that records what was shown.
class KayttajaViestit {
public:
    virtual ~KayttajaViestit() = default;
    // A warning with an OK button; an empty caption is the program's title.
    virtual void varoitus(const QString &teksti, const QString &otsikko = {}) = 0;
    // An error box with an OK button.
    virtual void virhe(const QString &teksti) = 0;
    // An information box with an OK button: what a command did.
    virtual void tieto(const QString &teksti) = 0;
    // A Yes/No question with a warning icon; true for Yes.
    virtual bool kysy(const QString &otsikko, const QString &kysymys) = 0;
    // A question whether to store before closing, with "Kyllä" and
    // "Peruuta" (which keeps the window open); true for Kyllä.
    virtual bool kysyTallennus(const QString &otsikko, const QString &kysymys) { return kysy(otsikko, kysymys); }
};

// Message boxes over the active window.
class ViestiLaatikot : public KayttajaViestit {
public:
    void varoitus(const QString &teksti, const QString &otsikko = {}) override;
    void virhe(const QString &teksti) override;
    void tieto(const QString &teksti) override;
    bool kysy(const QString &otsikko, const QString &kysymys) override;
    bool kysyTallennus(const QString &otsikko, const QString &kysymys) override;
};

// The program's message boxes, for routines called without a presenter.
KayttajaViestit &OletusViestit();
