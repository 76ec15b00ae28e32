#include "data/paivakirjakyselyt.h"

namespace paivakirjakyselyt {

namespace {

// The sums of a group of events; the average price of a group without quantity is empty.
const QString Summat = QStringLiteral(
    "TOTAL(pk.Maara) Maara, TOTAL(pk.Yhteensa) Yhteensa,\n"
    "  CASE WHEN TOTAL(pk.Maara) <> 0 THEN TOTAL(pk.Yhteensa) / TOTAL(pk.Maara) END KeskiHinta,\n"
    "  TOTAL(pk.Maara * pk.Ahinta * pk.Korjaus / 100.0) KorjausEuroa\n");

const QString TyypitJaYksikot = QStringLiteral(
    "FROM VN_PK pk LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
    "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = tl.Yksikko\n");

// The total of the events whose pay type is or is not withheld from.
QString ennakonpidatys(const QString &ehto, int ennpid)
{
    return QStringLiteral("(SELECT TOTAL(pk.Yhteensa) FROM VN_PK pk JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
                          "  JOIN VN_PALKKALAJIT pl ON pl.PLPalkkaVuosi = :Palkkavuosi AND pl.PLNro = tl.Palkkalaji\n"
                          "  WHERE %1 AND pl.PLEnnpid = %2)")
        .arg(ehto)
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
    return QStringLiteral("SELECT ") + ennakonpidatys(ehto, 1) + QStringLiteral(" EPA,\n") + ennakonpidatys(ehto, 0)
           + QStringLiteral(" EiEPA,\n"
                            "(SELECT TOTAL(pk.Yhteensa) FROM VN_PK pk LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
                            "  WHERE ")
           + ehto + QStringLiteral(" AND tl.Palkkalaji IS NULL) EiPL");
}

QString TyokohteetJaksolla()
{
    return QStringLiteral("SELECT pk.Tyokohde, MAX(tk.Nimi) TKNimi\n"
                          "FROM VN_PK pk LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = pk.Tyokohde\n"
                          "WHERE pk.Pvm BETWEEN :Aloituspaiva AND :Lopetuspaiva\n"
                          "GROUP BY pk.Tyokohde\n"
                          "ORDER BY TKNimi COLLATE FINNISH, pk.Tyokohde");
}

QString TyokohteidenTapahtumat()
{
    return QStringLiteral("SELECT pk.Tyokohde, tk.Nimi TKNimi, pk.TLaji, tl.Nimi TLNimi, y.Lyhenne Yksikko, pk.Pvm,\n"
                          "  pk.TekijaNro, pk.PoimijaNro, h.Sukunimi || ' ' || h.Etunimet TekijaNimi, pk.Maara, pk.Ahinta,\n"
                          "  pk.Korjaus, pk.Yhteensa, pk.Tunnus\n")
           + TyypitJaYksikot
           + QStringLiteral("LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = pk.Tyokohde\n"
                            "LEFT JOIN VN_HENKILOT h ON h.TekijaNro = pk.TekijaNro\n"
                            "WHERE pk.Pvm BETWEEN :Aloituspaiva AND :Lopetuspaiva\n"
                            "ORDER BY tk.Nimi COLLATE FINNISH, pk.Tyokohde, tl.Nimi COLLATE FINNISH, pk.TLaji, pk.Pvm,\n"
                            "  TekijaNimi COLLATE FINNISH, pk.Tunnus");
}

} // namespace paivakirjakyselyt
