#include "data/kpsiirtokyselyt.h"

#include "data/palkantekijannimi.h"

namespace kpsiirtokyselyt {

namespace {

// An account that is empty or "0" is no account.
const QString TilillinenLaji = QStringLiteral("COALESCE(pl.PLTiliNro, '') NOT IN ('', '0')");

} // namespace

QString Summat()
{
    return QStringLiteral("SELECT TOTAL(pr.PrYhteensa) Summa, pl.PLTiliNro Tili, pl.PLNro PLNro, pl.PLNimi Selite,\n"
                          "  MAX(p.KuittausPvm) KuittausPvm\n"
                          "FROM VN_PALKAT p JOIN VN_PalkkaRivit pr ON pr.PrPalkkaNro = p.PalkkaNro\n"
                          "JOIN VN_PALKKALAJIT pl ON pl.PLPalkkaVuosi = p.PalkkaVuosi AND pl.PLNro = pr.PrPLNro\n"
                          "WHERE ")
           + Merkityt + QStringLiteral(" AND ") + TilillinenLaji
           + QStringLiteral(" AND pr.PrYhteensa <> 0\n"
                            "GROUP BY pl.PLTiliNro, pl.PLNimi, pl.PLNro\n")
           + NollattomatSummat + QStringLiteral("\nORDER BY pl.PLTiliNro, pl.PLNimi, pl.PLNro");
}

QString Palkat()
{
    return QStringLiteral("SELECT p.PalkkaNro, ") + PalkanTekijanNimi(QStringLiteral("p"), QStringLiteral("h"))
           + QStringLiteral(" TekijaNimi, p.AlkaaPvm, p.LoppuuPvm, p.KuittausPvm, p.Brutto, p.LuonEdYhteensa, p.SaaRahaa\n"
                            "FROM VN_PALKAT p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro WHERE ")
           + Merkityt + QStringLiteral("\nORDER BY p.KuittausPvm, TekijaNimi COLLATE FINNISH, p.PalkkaNro");
}

QString Tiliointipohja()
{
    return QStringLiteral("SELECT 0.0 Summa, 0.0 Debet, 0.0 Kredit, pl.PLTiliNro Tili, pl.PLNro PLNro, pl.PLNimi Selite,\n"
                          "  '' AlvTili, 0.0 AlvSumma, 0 OnAlvRivi, NULL KuittausPvm, '' ALVProsenttiKoodi, "
                          "0.0 Bruttosumma,\n"
                          "  pl.PLPalkkaVuosi\n"
                          "FROM VN_PALKKALAJIT pl WHERE ")
           + TilillinenLaji + QStringLiteral("\nORDER BY pl.PLPalkkaVuosi, pl.PLTiliNro, pl.PLNro");
}

} // namespace kpsiirtokyselyt
