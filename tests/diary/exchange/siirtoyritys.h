#pragma once

// Company databases of the diary exchange's tests: the diary tables and the
// employees as the catalogue has them, in a folder of their own.

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

namespace siirtoyritys {

inline const QStringList Taulut = {QStringLiteral("VN_PK"), QStringLiteral("VN_HENKILOT"),
                                   QStringLiteral("VN_PK_Hinnasto"), QStringLiteral("VN_PK_TLajit"),
                                   QStringLiteral("VN_PK_Tyokohteet"), QStringLiteral("VN_PK_Yksikot"),
                                   QStringLiteral("VN_PK_Siirtotila"), QStringLiteral("VN_PK_Versiot")};

// A company folder below `juuri` with the tables and a master's master data:
// two employees (with identity codes), Mansikka at 2,00 from 1.1.2017 in the
// price list (its default price 9,00), a work site and a unit.
inline QString teeIsanta(const QString &juuri, const QString &nimi)
{
    const QString kansio = QDir(juuri).filePath(nimi);
    QDir().mkpath(kansio);
    Database db;
    db.open(kansio);
    for (const QString &t : Taulut)
        Schema::createTable(db, *schema::companyTable(t));
    db.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, PoimijaNro, Sukunimi, Etunimet, Hetu, LahiOs, Tullut_pvm) "
                              "VALUES (1, 11, 'Aalto', 'Aino', '010190-123A', 'Kuja 1', '2017-01-01'), "
                              "(2, 12, 'Berg', 'Bo', '020290-456B', 'Tie 2', '2017-01-01')"));
    db.execute(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta) VALUES (1, 'Mansikka', 1, 9.0)"));
    db.execute(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES (1, ?, 0, 0, 2.0)"),
               {QDate(2017, 1, 1)});
    db.execute(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (0, '(Kohdistamaton)'), (1, 'Pelto A')"));
    db.execute(QStringLiteral("INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne, Nimi) VALUES (1, 'kg', 'kilo')"));
    return kansio;
}

// A diary event; `guid` empty for none.
inline void lisaaTapahtuma(const QString &kansio, int tunnus, const QString &guid, double maara = 10.0,
                           double korjaus = -5.0, double ahinta = 1.0)
{
    Database db;
    db.open(kansio);
    db.execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Korjaus, "
                              "Yhteensa, TietoLahde, Muuttaja, GUID) VALUES (?, 1, ?, 1, 1, ?, ?, ?, ?, 3, 'vaaka', ?)"),
               {tunnus, QDate(2017, 6, 15), maara, ahinta, korjaus, maara * ahinta * (1 + korjaus / 100),
                guid.isEmpty() ? QVariant() : QVariant(guid)});
}

} // namespace siirtoyritys
