#include "data/elakekyselyt.h"

namespace {

QString elakelakiKysely(int vakuutus, const QString &maksut)
{
    return QStringLiteral(
               "SELECT p.TekijaNro, MAX(h.Sukunimi || ' ' || h.Etunimet) Nimi, h.Hetu, h.Sukupuoli,\n"
               "  TOTAL(p.EPAElakePalkka) Palkka, TOTAL(%1) Vakuutus\n"
               "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
               "WHERE p.KuittausPvm >= :AlkuPvm AND p.KuittausPvm < :LoppuPvm AND +p.Pvaihe > 0 AND h.ElakeVakuutus = %2\n"
               "GROUP BY p.TekijaNro, h.Hetu, h.Sukupuoli\n"
               "HAVING ROUND(TOTAL(p.EPAElakePalkka), 2) <> 0 OR ROUND(TOTAL(%1), 2) <> 0\n"
               "ORDER BY Nimi COLLATE FINNISH, p.TekijaNro")
        .arg(maksut)
        .arg(vakuutus);
}

} // namespace

QString TyelKyselynLause()
{
    return QStringLiteral(
        "SELECT p.TekijaNro, h.Hetu, h.Tullut_pvm, h.Lopetus_pvm, h.Sukupuoli, h.Lisanimi, h.Sukunimi, h.Etunimet,\n"
        "  h.TyELVakAlkaa, TOTAL(p.EPAElakePalkka) Palkka\n"
        "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
        "WHERE p.KuittausPvm >= :AlkuPvm AND p.KuittausPvm < :LoppuPvm AND +p.Pvaihe > 0 AND p.Henkilopiiri = :hp\n"
        "GROUP BY p.TekijaNro, h.Hetu, h.Tullut_pvm, h.Lopetus_pvm, h.Sukupuoli, h.Lisanimi, h.Sukunimi, h.Etunimet,\n"
        "  h.TyELVakAlkaa\n"
        "HAVING ROUND(TOTAL(p.EPAElakePalkka), 2) <> 0 OR :nolla <> 0\n"
        "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH, p.TekijaNro");
}

QString LelKyselynLause()
{
    return elakelakiKysely(2, QStringLiteral("COALESCE(p.LELTa, 0) + COALESCE(p.LELTt, 0)"));
}

QString TaelKyselynLause()
{
    return elakelakiKysely(3, QStringLiteral("COALESCE(p.TaELTa, 0) + COALESCE(p.TaELtt, 0)"));
}
