/*
 * Builds the SQL text of the diary print queries without running any statement, so callers bind
 * the named parameters before use. The builders paste in the shared select list Summat, the type
 * and unit joins TyypitJaYksikot and the worker-period condition TekijanJakso. The money sums add
 * Euroina's per-event rounded totals.
 */
#include "data/paivakirjakyselyt.h"

namespace paivakirjakyselyt {

// SQLite rounds halves away from zero on the decimal the total stands for,
// as the program's rounding does (1.005 gives 1.01).
QString Euroina(const QString &pk)
{
    return QStringLiteral("ROUND(%1.Yhteensa, 2)").arg(pk);
}

QString KorjausEuroina(const QString &pk)
{
    // 100.0 keeps the division in floating point even when the columns hold integers, which SQLite
    // would otherwise truncate. For example, Maara 10, Ahinta 2.5 and Korjaus 3 give ROUND(0.75,
    // 2) = 0.75. Each %1 takes the same alias.
    return QStringLiteral("ROUND(%1.Maara * %1.Ahinta * %1.Korjaus / 100.0, 2)").arg(pk);
}

namespace {

// The sums of a group of events: the money to the cent, the average price
// of the events' own totals (empty for a group without quantity).
const QString Summat = QStringLiteral("TOTAL(pk.Maara) Maara, TOTAL(%1) Yhteensa,\n"
                                      "  CASE WHEN TOTAL(pk.Maara) <> 0 THEN TOTAL(pk.Yhteensa) / TOTAL(pk.Maara) END "
                                      "KeskiHinta,\n"
                                      "  TOTAL(%2) KorjausEuroa\n")
                           .arg(Euroina(), KorjausEuroina());

// The LEFT JOINs keep events whose type or unit row is missing; their names come out NULL, but
// their amounts still count.
const QString TyypitJaYksikot = QStringLiteral(
    "FROM VN_PK pk LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
    "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = tl.Yksikko\n");

// The total of the events whose pay type is or is not withheld from.
QString ennakonpidatys(const QString &ehto, int ennpid)
{
    // The inner joins keep only events whose type has a pay type row for :Palkkavuosi. ehto is
    // pasted in as text and must refer to the table as pk. The int goes in a second arg call,
    // which fills %3 after the two strings.
    return QStringLiteral("(SELECT TOTAL(%1) FROM VN_PK pk JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
                          "  JOIN VN_PALKKALAJIT pl ON pl.PLPalkkaVuosi = :Palkkavuosi AND pl.PLNro = tl.Palkkalaji\n"
                          "  WHERE %2 AND pl.PLEnnpid = %3)")
        .arg(Euroina(), ehto)
        .arg(ennpid);
}

} // namespace

QString PaivittainLajeittain()
{
    return QStringLiteral("SELECT pk.Pvm, pk.TLaji, tl.Nimi TLNimi, y.Lyhenne Yksikko, ") + Summat + TyypitJaYksikot
           + QStringLiteral("WHERE ") + TekijanJakso
           + QStringLiteral("\nGROUP BY pk.Pvm, pk.TLaji, tl.Nimi, y.Lyhenne\nORDER BY pk.Pvm, pk.TLaji");
}

QString Lajeittain()
{
    return QStringLiteral("SELECT pk.TLaji, tl.Nimi TLNimi, y.Lyhenne Yksikko, ") + Summat + TyypitJaYksikot
           + QStringLiteral("WHERE ") + TekijanJakso
           + QStringLiteral("\nGROUP BY pk.TLaji, tl.Nimi, y.Lyhenne\nORDER BY pk.TLaji");
}

QString Ennakonpidatyksittain(const QString &ehto)
{
    // The three scalar subqueries give a single row. EiPL uses a LEFT JOIN, so an event whose type
    // row is missing also counts there, because tl.Palkkalaji is then NULL.
    return QStringLiteral("SELECT ") + ennakonpidatys(ehto, 1) + QStringLiteral(" EPA,\n") + ennakonpidatys(ehto, 0)
           + QStringLiteral(" EiEPA,\n"
                            "(SELECT TOTAL(")
           + Euroina()
           + QStringLiteral(") FROM VN_PK pk LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
                            "  WHERE ")
           + ehto + QStringLiteral(" AND tl.Palkkalaji IS NULL) EiPL");
}

QString TyokohteetJaksolla()
{
    // MAX gives one name per site within the GROUP BY. FINNISH is a collation the connection must
    // have registered, since SQLite has none by that name built in.
    return QStringLiteral("SELECT pk.Tyokohde, MAX(tk.Nimi) TKNimi\n"
                          "FROM VN_PK pk LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = pk.Tyokohde\n"
                          "WHERE pk.Pvm BETWEEN :Aloituspaiva AND :Lopetuspaiva\n"
                          "GROUP BY pk.Tyokohde\n"
                          "ORDER BY TKNimi COLLATE FINNISH, pk.Tyokohde");
}

QString TyokohteidenTapahtumat()
{
    // The leading sort keys follow TyokohteetJaksolla's order, and pk.Tunnus last fixes the order
    // of events that tie on every other key. TekijaNimi is NULL when either name part is NULL,
    // because || gives NULL then.
    return QStringLiteral("SELECT pk.Tyokohde, tk.Nimi TKNimi, pk.TLaji, tl.Nimi TLNimi, y.Lyhenne Yksikko, pk.Pvm,\n"
                          "  pk.TekijaNro, pk.PoimijaNro, h.Sukunimi || ' ' || h.Etunimet TekijaNimi, pk.Maara, pk.Ahinta,\n"
                          "  pk.Korjaus, ")
           + Euroina() + QStringLiteral(" Yhteensa, pk.Tunnus\n")
           + TyypitJaYksikot
           + QStringLiteral("LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = pk.Tyokohde\n"
                            "LEFT JOIN VN_HENKILOT h ON h.TekijaNro = pk.TekijaNro\n"
                            "WHERE pk.Pvm BETWEEN :Aloituspaiva AND :Lopetuspaiva\n"
                            "ORDER BY tk.Nimi COLLATE FINNISH, pk.Tyokohde, tl.Nimi COLLATE FINNISH, pk.TLaji, pk.Pvm,\n"
                            "  TekijaNimi COLLATE FINNISH, pk.Tunnus");
}

} // namespace paivakirjakyselyt
