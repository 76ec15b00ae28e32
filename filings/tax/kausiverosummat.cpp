#include "filings/tax/kausiverosummat.h"

#include "data/kuukausiraportti.h"
#include "data/yritystunnus.h"
#include "platform/db/query.h"
#include "platform/format/formatfloat.h"

namespace {

// The sum of `lauseke` over the period's approved pays whose payment kind
// meets `ehto`.
QString summa(const QString &lauseke, const QString &ehto, const QString &nimi)
{
    return QStringLiteral("(SELECT SUM(%1) FROM VN_PALKAT p JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
                          " WHERE p.Pvaihe > 0 AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm%2) AS %3")
        .arg(lauseke, ehto.isEmpty() ? QString() : QStringLiteral(" AND ") + ehto, nimi);
}

QString rahana(const Field &kentta)
{
    return kentta.isNull() ? QStringLiteral("0,00") : FormatFloat(QStringLiteral("0.#0"), kentta.asFloat());
}

} // namespace

QString KausiveroSummienSql()
{
    const QString palkat = QStringLiteral("s.Lahdeverollinen IN (0, 2)");
    const QString lahdevero = QStringLiteral("s.Lahdeverollinen = 1");
    return QStringLiteral("SELECT y.Nimi AS KOHTA1000, y.LyTunnus AS KOHTA010,\n")
        + summa(QStringLiteral("p.EPA"), palkat, QStringLiteral("KOHTA601")) + QStringLiteral(",\n")
        + summa(QStringLiteral("p.Vero"), palkat, QStringLiteral("KOHTA602")) + QStringLiteral(",\n")
        + summa(QStringLiteral("p.Brutto + p.LuonEdYhteensa - p.VahEnEpid"), lahdevero, QStringLiteral("KOHTA605"))
        + QStringLiteral(",\n") + summa(QStringLiteral("p.Vero + p.SvMaksu"), lahdevero, QStringLiteral("KOHTA606"))
        + QStringLiteral(",\n") + summa(QStringLiteral("p.EPASotu"), {}, QStringLiteral("KOHTA609"))
        + QStringLiteral(",\n")
        + QStringLiteral("(SELECT SUM(p.Sotu) FROM VN_PALKAT p WHERE p.Pvaihe > 0 "
                         "AND p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm) AS KOHTA610\n")
        + QStringLiteral("FROM (SELECT 1) yksi LEFT JOIN MR_YRITYSTIEDOT y ON 1 = 1 LIMIT 1");
}

KausiveronJakso KuukaudenJakso(const QDate &kuukausi)
{
    return {KuukaudenAlku(kuukausi), KuukaudenLoppu(kuukausi)};
}

KausiveronJakso NeljanneksenJakso(int vuosi, int neljannes)
{
    const QDate ensimmainen(vuosi, (neljannes - 1) * 3 + 1, 1);
    return {QDateTime(ensimmainen, QTime(0, 0)),
            QDateTime(ensimmainen.addMonths(3).addDays(-1), QTime(23, 59, 59, 999))};
}

KausiveronSummat LueKausiveronSummat(Query &kysely, const KausiveronJakso &jakso)
{
    kysely.close();
    if (kysely.sql().isEmpty())
        kysely.setSql(KausiveroSummienSql());
    // A stored day ("2016-03-01") sorts before that day's first moment as
    // text, so the start is bound as the day itself.
    kysely.setParam(QStringLiteral("AlkuPvm"), jakso.alku.date());
    kysely.setParam(QStringLiteral("LoppuPvm"), jakso.loppu);
    kysely.open();
    KausiveronSummat s;
    s.nimi = kysely.fieldByName(QStringLiteral("KOHTA1000")).asString().trimmed();
    s.ytunnus = YritystunnusLuettuna(kysely.fieldByName(QStringLiteral("KOHTA010")).asString());
    s.s601 = rahana(kysely.fieldByName(QStringLiteral("KOHTA601")));
    s.s602 = rahana(kysely.fieldByName(QStringLiteral("KOHTA602")));
    s.s605 = rahana(kysely.fieldByName(QStringLiteral("KOHTA605")));
    s.s606 = rahana(kysely.fieldByName(QStringLiteral("KOHTA606")));
    s.s609 = rahana(kysely.fieldByName(QStringLiteral("KOHTA609")));
    s.s610 = rahana(kysely.fieldByName(QStringLiteral("KOHTA610")));
    return s;
}
