#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// The archive of the periodic returns the program produced, the company
// table VN_Aineisto: one row for every new version of a return with its
// archive text.

// Kinds of archived returns; a correction is stored by old versions as its
// own kind.
enum class ArkistoTyyppi {
    Kuukausi = 1,
    Neljannesvuosi = 2,
    KorjausKuukausi = 3,
    KorjausNeljannesvuosi = 4,
};

// The browser's text of a kind ("Kuukausi-ilmoitus", ...); empty for others.
QString ArkistoTyypinNimi(int tyyppi);

struct ArkistoRivi {
    int tyyppi = 0;
    int vuosi = 0;
    int kk = 0; // month 1..12 or quarter 1..4
    QDateTime luotu;
    QString muokkaaja;
    QString aineisto;
};

// Whether a return of the period is archived: the same year and period
// number and the same length of period (a month's or a quarter's return,
// corrections included).
bool OnArkistoituKausi(Database &db, bool neljannesvuosi, int vuosi, int kk);

// Stores the return's text for its period unless the archive already holds
// the same text for it (letter case aside). True when a row was stored.
bool TallennaArkistoon(Database &db, bool neljannesvuosi, int vuosi, int kk, const QString &teksti,
                       const QString &kayttaja);

// The archived returns of a year, the newest first.
QList<ArkistoRivi> ArkistoidutIlmoitukset(Database &db, int vuosi);
