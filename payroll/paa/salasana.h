#pragma once

#include <QString>

// The company's start-up password, common to all users of the company, in
// the company's VXOhjaus.ini, section [XXID]: "Use" switches it on ("0" is
// off) and "xxid1" holds it as a salted PBKDF2 hash (empty: switched on but
// not set yet). A value still in the old scrambled form is accepted once and
// then replaced by the hash.

// What the prompt gives: the right password, a new password, or failure.
struct SalasanaVastaus {
    enum class Tulos { Oikein, Uusi, Epaonnistui } tulos = Tulos::Epaonnistui;
    QString uusi;      // the new password of Tulos::Uusi
    QString annettu;   // the password typed at the prompt
};

// The dialogs of the password; the program shows real ones, tests answer.
class SalasanaDialogit {
public:
    virtual ~SalasanaDialogit() = default;
    enum class Kysely { OK, Vaihda, Peruuta };
    // The prompt; `salasana` gets the typed text.
    virtual Kysely kysy(QString &salasana) = 0;
    // The wrong-password box: true for Retry, false for Abort.
    virtual bool yritaUudelleen() = 0;
    // The change dialog; true with the new (checked) password.
    virtual bool vaihda(QString &uusi) = 0;
    virtual void ilmoita(const QString &teksti) = 0;
};

// The settings of `hakemisto`: true when the password is on, with the stored
// value in `tallennettu`. A missing file reads as off.
bool LueSalasanaAsetus(const QString &hakemisto, QString &tallennettu);
bool TallennaSalasana(const QString &hakemisto, const QString &arvo);
bool TallennaSalasanaKaytossa(const QString &hakemisto, const QString &arvo);

// The PBKDF2-SHA256 rounds of a new password's hash.
inline constexpr int SalasanaKierrokset = 600000;
// The stored form of a new password: "pbkdf2-sha256$<rounds>$<salt>$<hash>".
QString SalasanaTiiviste(const QString &salasana);
// Compares a typed password with a stored value (hash or old scramble) in
// time that does not depend on where they differ. A hash naming fewer than
// 10 000 or more than 2 000 000 rounds matches nothing.
bool SalasanaTasmaa(const QString &annettu, const QString &tallennettu);
bool OnVanhaMuoto(const QString &tallennettu);
// True for the old scramble and for a hash of fewer rounds than a new one:
// such a value is replaced after the next right password.
bool TarvitseeUudenTiivisteen(const QString &tallennettu);

// The old scramble: each character's byte plus its position (from 1),
// modulo 256, as three decimal digits.
QString KoodaaSalasana(const QString &salasana);
QString PuraSalasana(const QString &koodattu);

// The prompt loop over a stored value.
SalasanaVastaus KysySalasana(const QString &tallennettu, SalasanaDialogit &dialogit);

// The start-up gate: asks the password when it is on and stores a new one;
// true lets the start-up go on.
bool TarkistaSalasana(const QString &hakemisto, SalasanaDialogit &dialogit);
bool TarkistaSalasana(const QString &hakemisto);

// The gate of deleting, locking or unlocking a company: asks the password
// when one is set and keeps a new one chosen at the prompt as the start-up
// gate does; true lets the command go on.
bool TarkistaYrityksenSalasana(const QString &hakemisto, SalasanaDialogit &dialogit);
bool TarkistaYrityksenSalasana(const QString &hakemisto);
