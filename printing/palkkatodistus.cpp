// The salary certificate: an employee's earnings and deductions of the
// previous pay year, of the current one, of an accrual period and of the last pay.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"

#include <QScopeGuard>

namespace {

// The pay header's amounts the certificate sums.
const QStringList &Summat()
{
    static const QStringList summat = {QStringLiteral("EPA"),   QStringLiteral("Lomaraha"),
                                       QStringLiteral("Lomakorvaus"), QStringLiteral("Vero"),
                                       QStringLiteral("Tja16"), QStringLiteral("Lisat"),
                                       QStringLiteral("AyMaksu")};
    return summat;
}

// A range of the certificate: the prefix of its columns and its parameters.
struct Vali {
    QString etuliite, alku, loppu;
};

QDate paiva(const Field &kentta)
{
    return kentta.isNull() ? QDate() : kentta.asDate();
}

// The employee's pays paid on or before a day, in whichever pay year they
// were made: the pay of the latest pay period (the one ending last, the
// whole of it when several end that day, then the one paid last), the latest
// payment day and the latest period end. Only a pay with positive taxable
// pay is a wage: a kilometre allowance paid alone, or a correction taking
// pay back (the add-pay dialog takes no period that overlaps a paid one, so
// a correction is typed with a later period than the pay it corrects, often
// the latest of all), is the last pay only when nothing else was paid by the
// day; then the latest of them is taken.
struct Viimeiset {
    TFormTulosta::ViimeisinPalkka palkka;
    QDate maksettu, paattyy;
};

Viimeiset haeViimeiset(int tekija, const QDate &loppu)
{
    Viimeiset tulos;
    if (!loppu.isValid())
        return tulos;
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PalkkaNro, PalkkaVuosi, AlkaaPvm, KuittausPvm, LoppuuPvm FROM VN_Palkat\n"
                                "WHERE TekijaNro = :Tekija AND KuittausPvm <= :Loppu\n"
                                "ORDER BY COALESCE(EPA, 0) <= 0, LoppuuPvm DESC, AlkaaPvm, KuittausPvm DESC, PalkkaNro DESC LIMIT 1"));
        q.setParam(QStringLiteral("Tekija"), tekija);
        q.setParam(QStringLiteral("Loppu"), loppu);
        q.open();
        if (!q.isEmpty()) {
            tulos.palkka.PalkkaNro = q.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
            tulos.palkka.PalkkaVuosi = q.fieldByName(QStringLiteral("PalkkaVuosi")).asInteger();
            tulos.palkka.AlkaaPvm = paiva(q.fieldByName(QStringLiteral("AlkaaPvm")));
            tulos.palkka.KuittausPvm = paiva(q.fieldByName(QStringLiteral("KuittausPvm")));
            tulos.palkka.LoppuuPvm = paiva(q.fieldByName(QStringLiteral("LoppuuPvm")));
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("ViimeinenPK_Maksu_pvm / ") + virheTeksti(e), 0);
    }
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT MAX(KuittausPvm) AS Maksettu, MAX(LoppuuPvm) AS Paattyy FROM VN_Palkat "
                                "WHERE TekijaNro = :Tekija AND KuittausPvm <= :Loppu"));
        q.setParam(QStringLiteral("Tekija"), tekija);
        q.setParam(QStringLiteral("Loppu"), loppu);
        q.open();
        tulos.maksettu = paiva(q.fieldByName(QStringLiteral("Maksettu")));
        tulos.paattyy = paiva(q.fieldByName(QStringLiteral("Paattyy")));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("ViimeinenPKpvm / ") + virheTeksti(e), 0);
    }
    return tulos;
}

} // namespace

QString TFormTulosta::MuodostaPalkkatodistusSQL(int kertymaPeruste)
{
    // The columns whose both ends must lie in a range.
    const QStringList sarakkeet = kertymaPeruste != 0
                                      ? QStringList {QStringLiteral("KuittausPvm")}
                                      : QStringList {QStringLiteral("AlkaaPvm"), QStringLiteral("LoppuuPvm")};
    const QList<Vali> valit = {
        {QStringLiteral("EdVuosi"), QStringLiteral("EdVuosiAlkuPvm"), QStringLiteral("EdVuosiLoppuPvm")},
        {QStringLiteral("NykVuosi"), QStringLiteral("NykVuosiAlkuPvm"), QStringLiteral("NykVuosiLoppuPvm")},
        {QStringLiteral("KuusiKK"), QStringLiteral("PuoliVuottaAlkuPvm"), QStringLiteral("PuoliVuottaLoppuPvm")},
    };
    // Every column prints a figure: a range without pays sums to 0,00.
    const auto sarake = [](const QString &summa, const QString &ehto, const QString &nimi) {
        return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM VN_Palkat WHERE %2) %3%1").arg(summa, ehto, nimi);
    };
    QStringList summat;
    for (const Vali &vali : valit) {
        QString ehto = QStringLiteral("TekijaNro = :Tekija");
        for (const QString &s : sarakkeet)
            ehto += QStringLiteral(" AND %1 >= :%2 AND %1 <= :%3").arg(s, vali.alku, vali.loppu);
        for (const QString &summa : Summat())
            summat << sarake(summa, ehto, vali.etuliite);
    }
    // The last pay alone.
    for (const QString &summa : Summat())
        summat << sarake(summa, QStringLiteral("PalkkaNro = :ViimeisinPalkka"), QStringLiteral("ViimPalkka"));
    // Scalar sums only: exactly one row, whatever the pays.
    return QStringLiteral("SELECT\n") + summat.join(QStringLiteral(",\n"));
}

void TFormTulosta::TulostaPalkkatodistus(int TekijaNro, bool Lisatieto, int KertymaKk)
{
    TDModVN &dm = *DModVN;
    Query &summat = *dm.kysely(QStringLiteral("QueryPalkkatodistus"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        summat.close();
    });
    GlobalMuuttujat();
    Viimeisin = {};
    Table &henkilot = *dm.Tb_HENKILOT;
    if (!henkilot.locate(QStringLiteral("TekijaNro"), TekijaNro))
        return;

    summat.close();
    summat.setSql(MuodostaPalkkatodistusSQL(KertymaPeruste));

    // The last pay is that of the latest pay period paid on or before the
    // chosen day, or by the end of the pay year, in whichever pay year it was
    // made: after the change of year the certificate of the year that ended
    // still finds its pays. A pay without positive taxable pay is the last
    // pay only when nothing else was paid by that day. E ends the
    // certificate's year and the accrual period: the chosen day, or the
    // latest payment day, so that every sum runs to the same day. L is the
    // date the accrual period is counted back from. Without any pay the
    // periods still close, on the pay year's end.
    const Viimeiset viimeiset =
        haeViimeiset(TekijaNro, ViimeisinPvmKaytossa ? ViimeisinPvm : QDate(NykyinenPalkkavuosi, 12, 31));
    Viimeisin = viimeiset.palkka;
    const QDate E = ViimeisinPvmKaytossa            ? ViimeisinPvm
                    : viimeiset.maksettu.isValid() ? viimeiset.maksettu
                                                   : QDate(NykyinenPalkkavuosi, 12, 31);
    // The certificate's year is the one its last day falls in, so that its
    // year never ends before it begins.
    const int y = E.year();
    const QDate L = ViimeisinPvmKaytossa ? E : viimeiset.paattyy.isValid() ? viimeiset.paattyy : E;
    const QDate S = Viimeisin.AlkaaPvm;
    const QDate LL = Viimeisin.LoppuuPvm;
    const QDate edAlku(y - 1, 1, 1), edLoppu(y - 1, 12, 31), nykAlku(y, 1, 1);
    // The accrual period is whole months ending on L: from the day after L,
    // so many months back (30.11. gives 1.6., not 31.5.).
    const QDate P = L.addDays(1).addMonths(-KertymaKk);

    summat.setParam(QStringLiteral("Tekija"), TekijaNro);
    summat.setParam(QStringLiteral("EdVuosiAlkuPvm"), edAlku);
    summat.setParam(QStringLiteral("EdVuosiLoppuPvm"), edLoppu);
    summat.setParam(QStringLiteral("NykVuosiAlkuPvm"), nykAlku);
    summat.setParam(QStringLiteral("NykVuosiLoppuPvm"), E);
    summat.setParam(QStringLiteral("PuoliVuottaAlkuPvm"), P);
    summat.setParam(QStringLiteral("PuoliVuottaLoppuPvm"), E);
    summat.setParam(QStringLiteral("ViimeisinPalkka"), Viimeisin.PalkkaNro);
    summat.open();

    const QList<QPair<QString, QString>> parametrit = {
        {QStringLiteral("EdVuosiAlku"), DateToStr(edAlku)},
        {QStringLiteral("EdVuosiLoppu"), DateToStr(edLoppu)},
        {QStringLiteral("NykVuosiAlku"), DateToStr(nykAlku)},
        {QStringLiteral("NykVuosiLoppu"), DateToStr(E)},
        {QStringLiteral("KuusiKKAlku"), DateToStr(P)},
        {QStringLiteral("KuusiKKLoppu"), DateToStr(E)},
        {QStringLiteral("ViimPalkkaAlku"), DateToStr(S)},
        {QStringLiteral("ViimPalkkaLoppu"), DateToStr(LL)},
        {QStringLiteral("Kertyma_kk"), QString::number(KertymaKk)},
        {QStringLiteral("kuluvapalkkavuosi"), QString::number(y)},
        {QStringLiteral("edellinenpalkkavuosi"), QString::number(y - 1)},
        {QStringLiteral("lisatieto"), Lisatieto ? QStringLiteral("on") : QStringLiteral("ei")},
        {QStringLiteral("lisatietoja"),
         Lisatieto ? henkilot.fieldByName(QStringLiteral("Lisatietoja")).asString() : QString()},
    };
    for (const auto &[nimi, arvo] : parametrit)
        RvProject->setParameter(nimi, arvo);
    AjaRaportti(QStringLiteral("Palkkatodistus"));
}
