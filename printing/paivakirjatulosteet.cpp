// The work diary's printouts of the hub: a worker's day earnings, the same
// of every worker in one job, the summary by event type and the quantities
// per worker.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/paivakirjakyselyt.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"

#include <QScopeGuard>

namespace {

// The three queries of one worker's day-earnings printout. They take the same four parameters and
// are opened and closed together.
const QStringList ErittelynKyselyt = {QStringLiteral("QueryPK"), QStringLiteral("QueryPKYhteensa"),
                                      QStringLiteral("QueryPKYhteensa2")};

void asetaJakso(report::ReportProject &projekti, const QDate &alku, const QDate &loppu)
{
    projekti.setParameter(QStringLiteral("JaksoAlku"), DateToStr(alku));
    projekti.setParameter(QStringLiteral("JaksoLoppu"), DateToStr(loppu));
}

void suljeErittely()
{
    for (const QString &nimi : ErittelynKyselyt)
        DModVN->kysely(nimi)->close();
}

// "(sarake IN (:T0, :T1))" with the numbers bound to the query under the
// prefix; empty for an empty list.
QString joukkoon(Query &q, const QString &sarake, const QString &etuliite, const QList<int> &numerot)
{
    if (numerot.isEmpty())
        return QString();
    QStringList merkit;
    for (int i = 0; i < numerot.size(); ++i) {
        // Each number gets its own parameter. For example, the prefix "TL" with {4, 7} binds :TL0
        // = 4 and :TL1 = 7 and gives "(pk.TLaji IN (:TL0, :TL1))". The values are bound, never
        // written into the SQL text.
        const QString nimi = etuliite + QString::number(i);
        merkit << u':' + nimi;
        q.setParam(nimi, numerot[i]);
    }
    return u'(' + sarake + QStringLiteral(" IN (") + merkit.join(QStringLiteral(", ")) + QStringLiteral("))");
}

// The limits of the summary on the event types and work sites, bound to `q`:
// "AND ..." or empty.
QString yhteenvedonRajaus(Query &q, const QList<int> &tlajit, const QList<int> &tyokohteet)
{
    QStringList ehdot;
    // The two prefixes differ so that event-type and site parameters never share a name on one
    // query. An empty list adds no condition, so it limits nothing.
    for (const QString &ehto : {joukkoon(q, QStringLiteral("pk.TLaji"), QStringLiteral("TL"), tlajit),
                                joukkoon(q, QStringLiteral("pk.Tyokohde"), QStringLiteral("TK"), tyokohteet)})
        if (!ehto.isEmpty())
            ehdot << ehto;
    // For example, with only types given the result is " AND (pk.TLaji IN (:TL0))". The leading
    // blank lets it follow the WHERE text directly.
    return ehdot.isEmpty() ? QString() : QStringLiteral(" AND ") + ehdot.join(QStringLiteral(" AND "));
}

} // namespace

// Closes, binds and reopens the three queries for the worker, the period and the current pay year,
// then sets the worker's name and the period as report parameters. Both the single printout and
// the printout of every worker call it before the layout runs.
void TFormTulosta::valmistelePaivaansioerittely(int tekijaNro, const QDate &alku, const QDate &loppu)
{
    for (const QString &nimi : ErittelynKyselyt) {
        Query &q = *DModVN->kysely(nimi);
        q.close();
        q.setParam(QStringLiteral("TekijaNro"), tekijaNro);
        q.setParam(QStringLiteral("AlkuPvm"), alku);
        q.setParam(QStringLiteral("LoppuPvm"), loppu);
        q.setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
        q.open();
    }
    RvProject->setParameter(QStringLiteral("TekijaNimi"), TPaivakirjaTuki(*DModVN).TekijaNimi(tekijaNro));
    asetaJakso(*RvProject, alku, loppu);
}

void TFormTulosta::TulostaPaivaansioerittely(int TekijaNro, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    // The guard closes the project and the three queries even when the run throws.
    const auto sulje = qScopeGuard([this] {
        SuljeProjekti();
        suljeErittely();
    });
    GlobalMuuttujat();
    valmistelePaivaansioerittely(TekijaNro, AlkuPvm.date(), LoppuPvm.date());
    AjaRaportti(QStringLiteral("Paivaansioerittely"));
}

// PaivakirjaTila and the period are set before AjaTulostusjarjestelma, and the guard clears the
// flag on every exit, so the state holds only during that call.
void TFormTulosta::TulostaPaivaansioerittelyt(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    const auto sulje = qScopeGuard([this] {
        PaivakirjaTila = false;
        SuljeProjekti();
        suljeErittely();
    });
    PaivakirjaTila = true;
    PaivakirjaAlku = AlkuPvm;
    PaivakirjaLoppu = LoppuPvm;
    AjaTulostusjarjestelma();
}

// Adds the day earnings of each worker who has diary rows in the stored period to one job, in
// worker-number order.
void TFormTulosta::tulostaPaivaansioerittelyt(report::ReportJob &job)
{
    GlobalMuuttujat();
    try {
        const QDate alku = PaivakirjaAlku.date(), loppu = PaivakirjaLoppu.date();
        TVNQuery tekijat(this);
        // DISTINCT gives each worker once, however many rows they have.
        tekijat.addSql(QStringLiteral("SELECT DISTINCT TekijaNro FROM VN_PK"));
        tekijat.addSql(QStringLiteral("WHERE Pvm BETWEEN :alku AND :loppu"));
        tekijat.addSql(QStringLiteral("ORDER BY TekijaNro"));
        tekijat.setParam(QStringLiteral("alku"), alku);
        tekijat.setParam(QStringLiteral("loppu"), loppu);
        tekijat.open();
        QList<int> numerot;
        for (tekijat.first(); !tekijat.eof(); tekijat.next())
            numerot << tekijat.fieldByName(QStringLiteral("TekijaNro")).asInteger();
        // The numbers are collected and this query is closed before any report runs on the other
        // queries.
        tekijat.close();
        for (int i = 0; i < numerot.size(); ++i) {
            // A new page is started before every worker except the first, so the job does not
            // begin with an empty page.
            if (i > 0)
                job.newPage();
            valmistelePaivaansioerittely(numerot[i], alku, loppu);
            RvProject->executeReport(QStringLiteral("Paivaansioerittely"));
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("RvSystemPrint/with TVNQuery.Create: ") + virheTeksti(e), 0);
    }
}

// Builds the summary's SQL at run time, grouped by event type and day, and also by work site when
// EritteleTyokohteet is set, with the optional type and site limits. A second query gives the sums
// by prepayment withholding over the same limits, and then the layout runs.
void TFormTulosta::TulostaPaivaansioYhteenveto(const QList<int> &TLajit, const QList<int> &Tyokohteet,
                                               bool EritteleTyokohteet, const QDateTime &AlkuPvm,
                                               const QDateTime &LoppuPvm)
{
    Query &yhteenveto = *DModVN->kysely(QStringLiteral("QueryPKYhteenveto"));
    Query &summat = *DModVN->kysely(QStringLiteral("QueryPKYhteenveto2"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        yhteenveto.close();
        summat.close();
    });
    GlobalMuuttujat();
    const QDate alku = AlkuPvm.date(), loppu = LoppuPvm.date();

    yhteenveto.close();
    // clearParams drops the parameters of an earlier run's limits, such as :TL2 from a longer
    // list, before this run binds its own.
    yhteenveto.clearParams();
    // The work-site columns are selected only with EritteleTyokohteet, and the GROUP BY and ORDER
    // BY below add them in the same case.
    const QString kohteet = EritteleTyokohteet ? QStringLiteral("pk.Tyokohde, tk.Nimi TKNimi, ") : QString();
    yhteenveto.setSql(
        QStringLiteral("SELECT ") + kohteet
        + QStringLiteral("pk.TLaji, tl.Nimi TLNimi, y.Lyhenne TLYksikko, pk.Pvm, TOTAL(pk.Maara) Maara, TOTAL(%1) Yhteensa, "
                         "TOTAL(%2) KorjausEuroa\n")
              .arg(paivakirjakyselyt::Euroina(), paivakirjakyselyt::KorjausEuroina())
        + QStringLiteral("FROM VN_PK pk LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = pk.TLaji\n"
                         "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = tl.Yksikko\n"
                         "LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = pk.Tyokohde\n"
                         "WHERE pk.Pvm BETWEEN :AlkuPvm AND :LoppuPvm")
        + yhteenvedonRajaus(yhteenveto, TLajit, Tyokohteet)
        + (EritteleTyokohteet
               ? QStringLiteral("\nGROUP BY pk.TLaji, tl.Nimi, y.Lyhenne, pk.Tyokohde, tk.Nimi, pk.Pvm\n"
                                "ORDER BY pk.TLaji, tk.Nimi COLLATE FINNISH, pk.Tyokohde, pk.Pvm")
               : QStringLiteral("\nGROUP BY pk.TLaji, tl.Nimi, y.Lyhenne, pk.Pvm\nORDER BY pk.TLaji, pk.Pvm")));
    yhteenveto.setParam(QStringLiteral("AlkuPvm"), alku);
    yhteenveto.setParam(QStringLiteral("LoppuPvm"), loppu);
    yhteenveto.open();

    summat.close();
    summat.clearParams();
    // The same type and site limits are bound again on this query, so its sums cover the same
    // diary rows as the summary. The pay year is bound as well.
    summat.setSql(paivakirjakyselyt::Ennakonpidatyksittain(QStringLiteral("pk.Pvm BETWEEN :AlkuPvm AND :LoppuPvm")
                                                           + yhteenvedonRajaus(summat, TLajit, Tyokohteet)));
    summat.setParam(QStringLiteral("AlkuPvm"), alku);
    summat.setParam(QStringLiteral("LoppuPvm"), loppu);
    summat.setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
    summat.open();

    // Parameters outlive a run: the choice is set either way.
    RvProject->setParameter(QStringLiteral("EritteleTyokohteet"), EritteleTyokohteet ? QStringLiteral("1") : QStringLiteral("0"));
    asetaJakso(*RvProject, alku, loppu);
    AjaRaportti(QStringLiteral("PaivaansioYhteenveto"));
}

// Sets the period and eight event-type column parameters, then runs the layout. The guard closes
// only Q_TjaPvmKpl together with the project.
void TFormTulosta::TulostaTjaPvm(const QList<int> &Lajit, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    const auto sulje = qScopeGuard([this] {
        SuljeProjekti();
        DModVN->kysely(QStringLiteral("Q_TjaPvmKpl"))->close();
    });
    GlobalMuuttujat();
    asetaJakso(*RvProject, AlkuPvm.date(), LoppuPvm.date());
    TPaivakirjaTuki tuki(*DModVN);
    for (int n = 1; n <= 8; ++n) {
        // Lajit.value gives 0 past the end of the list, so a missing or non-positive type gets an
        // empty name. For example, three types fill Laji1 to Laji3 and clear Laji4 to Laji8.
        const int laji = Lajit.value(n - 1);
        const QString nimi = laji > 0 ? tuki.TLajiNimi(laji) : QString();
        const QString parametri = QStringLiteral("Laji%1").arg(n);
        // The value begins with its own name and "=", as the layout's
        // earlier form read it; the column title is the bare name.
        RvProject->setParameter(parametri, parametri + u'=' + nimi);
        RvProject->setParameter(QStringLiteral("LajiNimi%1").arg(n), nimi);
    }
    AjaRaportti(QStringLiteral("TjaPvm"));
}
