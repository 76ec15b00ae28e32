// The payroll's printouts of a period: pay totals, the pay list, pay cards,
// fringe benefits, the pickers list, a foreign worker's certificate and the
// union fees.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/tyontekijarajaus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "printing/maksutili.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScopeGuard>

namespace {

// Closes the query, binds the period's days and opens it again.
void avaaJaksolla(Query &q, const QDate &alku, const QDate &loppu)
{
    q.close();
    q.setParam(QStringLiteral("AlkuPvm"), alku);
    q.setParam(QStringLiteral("LoppuPvm"), loppu);
    q.open();
}

void asetaJakso(report::ReportProject &projekti, const QDate &alku, const QDate &loppu)
{
    projekti.setParameter(QStringLiteral("JaksoAlku"), DateToStr(alku));
    projekti.setParameter(QStringLiteral("JaksoLoppu"), DateToStr(loppu));
}

// The orders of the pickers list by the caller's name.
QString poimijoidenJarjestys(const QString &jarjestys)
{
    static const QList<QPair<QString, QString>> jarjestykset = {
        {QStringLiteral("PoimijaNro"), QStringLiteral("PoimijaNro")},
        {QStringLiteral("TekijaNro"), QStringLiteral("TekijaNro")},
        {QStringLiteral("Nimet"), QStringLiteral("Nimet COLLATE FINNISH")},
    };
    for (const auto &[nimi, sql] : jarjestykset)
        if (nimi.compare(jarjestys, Qt::CaseInsensitive) == 0)
            return sql;
    return QString();
}

// Tells that the period has no pays (`mitka`: "palkkoja" or the kind the
// report takes) when none were found (`tyhja`): nothing is printed then.
bool eiPalkkoja(TFormTulosta &hub, bool tyhja, const QString &mitka, const QDate &alku, const QDate &loppu)
{
    if (!tyhja)
        return false;
    QMessageBox::information(&hub, QStringLiteral("Vexarion"),
                             QStringLiteral("Jaksolla %1 - %2 ei ole %3.\r\nEi tulostettavaa.")
                                 .arg(DateToStr(alku), DateToStr(loppu), mitka));
    return true;
}

// Runs a report of the sums per employee of QueryPalkatTekijoittain.
void tulostaTekijoittain(TFormTulosta &hub, const QString &raportti, const QString &virhe, const QDate &alku,
                         const QDate &loppu)
{
    Query &q = *DModVN->kysely(QStringLiteral("QueryPalkatTekijoittain"));
    const auto sulje = qScopeGuard([&] {
        hub.SuljeProjekti();
        q.close();
    });
    hub.GlobalMuuttujat();
    try {
        asetaJakso(*hub.RvProject, alku, loppu);
        avaaJaksolla(q, alku, loppu);
        if (eiPalkkoja(hub, q.isEmpty(), QStringLiteral("hyväksyttyjä palkkoja"), alku, loppu))
            return;
        hub.AjaRaportti(raportti);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virhe + virheTeksti(e), 0);
    }
}

} // namespace

void TFormTulosta::TulostaPalkatAjalta(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    tulostaTekijoittain(*this, QStringLiteral("PalkatYhteensa"), QStringLiteral("VIRHE TulostaPalkatAjalta: "),
                        AlkuPvm.date(), LoppuPvm.date());
}

void TFormTulosta::TulostaLuontoisedut(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    tulostaTekijoittain(*this, QStringLiteral("Luontoisedut"), QStringLiteral("VIRHE TulostaLuontoisedut: "),
                        AlkuPvm.date(), LoppuPvm.date());
}

void TFormTulosta::TulostaPalkkalista(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    TDModVN &dm = *DModVN;
    Query &palkat = *dm.kysely(QStringLiteral("QueryPalkat"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        palkat.close();
    });
    GlobalMuuttujat();
    try {
        const QDate alku = AlkuPvm.date(), loppu = LoppuPvm.date();
        RvProject->setParameter(QStringLiteral("AikaJakso"),
                                QStringLiteral("Palkat ajalta: ") + DateToStr(alku) + QStringLiteral(" - ") + DateToStr(loppu));
        if (MaksutiliAsetettu(dm)) {
            const QString iban = MaksutilinIban(dm);
            RvProject->setParameter(QStringLiteral("MaksajanTilinumero"),
                                    iban.isEmpty() ? QString() : QStringLiteral("Maksajan tilinumero: ") + iban);
        }
        avaaJaksolla(palkat, alku, loppu);
        if (eiPalkkoja(*this, palkat.isEmpty(), QStringLiteral("palkkoja"), alku, loppu))
            return;
        AjaRaportti(QStringLiteral("Palkkalista"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TulostaPalkkalista: ") + virheTeksti(e), 0);
    }
}

bool TFormTulosta::valmistelePalkkakortti(int tekijaNro, const QDate &alku, const QDate &loppu)
{
    TDModVN &dm = *DModVN;
    if (!dm.Tb_HENKILOT->locate(QStringLiteral("TekijaNro"), tekijaNro))
        return false;
    Query &palkat = *dm.kysely(QStringLiteral("QueryTekijanPalkat"));
    palkat.close();
    palkat.setParam(QStringLiteral("Tekija"), tekijaNro);
    avaaJaksolla(palkat, alku, loppu);
    asetaJakso(*RvProject, alku, loppu);
    // The tax days are those of the pays on the card.
    double paivat = 0;
    const Field &veroPaivat = palkat.fieldByName(QStringLiteral("VeroPaivat"));
    for (palkat.first(); !palkat.eof(); palkat.next())
        paivat += veroPaivat.asFloat();
    palkat.first();
    RvProject->setParameter(QStringLiteral("VeroPvmKpl"), QString::number(qRound64(paivat)));
    return true;
}

void TFormTulosta::TulostaPalkkakortti(int TekijaNro, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    Query &palkat = *DModVN->kysely(QStringLiteral("QueryTekijanPalkat"));
    const auto sulje = qScopeGuard([&] {
        PalkkakorttiTila = false;
        SuljeProjekti();
        palkat.close();
    });
    try {
        if (TekijaNro == -1) {
            const bool tyhja = DModVN->DatabaseVN
                                   ->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KuittausPvm >= ? AND "
                                                           "KuittausPvm <= ?"),
                                            {AlkuPvm.date(), LoppuPvm.date()})
                                   .toInt()
                               == 0;
            if (eiPalkkoja(*this, tyhja, QStringLiteral("palkkoja"), AlkuPvm.date(), LoppuPvm.date()))
                return;
            PalkkakorttiTila = true;
            PalkkakorttiAlku = AlkuPvm;
            PalkkakorttiLoppu = LoppuPvm;
            RvSystem->landscape = true;
            AjaTulostusjarjestelma();
            return;
        }
        GlobalMuuttujat();
        if (!valmistelePalkkakortti(TekijaNro, AlkuPvm.date(), LoppuPvm.date())
            || eiPalkkoja(*this, palkat.isEmpty(), QStringLiteral("palkkoja"), AlkuPvm.date(), LoppuPvm.date()))
            return;
        AjaRaportti(QStringLiteral("Palkkakortti"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TulostaPalkkakortti: ") + virheTeksti(e), 0);
    }
}

void TFormTulosta::tulostaPalkkakortit(report::ReportJob &job)
{
    GlobalMuuttujat();
    RvSystem->landscape = true;
    TDModVN &dm = *DModVN;
    Table &henkilot = *dm.Tb_HENKILOT;
    try {
        henkilot.setFiltered(false);
        TVNQuery tekijat(QCoreApplication::instance());
        tekijat.addSql(QStringLiteral("SELECT DISTINCT TekijaNro FROM VN_PALKAT"));
        tekijat.addSql(QStringLiteral("WHERE (KuittausPvm >= :alku) AND (KuittausPvm <= :loppu) "));
        tekijat.addSql(QStringLiteral("ORDER BY TekijaNro"));
        tekijat.setParam(QStringLiteral("alku"), PalkkakorttiAlku.date());
        tekijat.setParam(QStringLiteral("loppu"), PalkkakorttiLoppu.date());
        tekijat.open();
        bool ensimmainen = true;
        for (tekijat.first(); !tekijat.eof(); tekijat.next()) {
            const int nro = tekijat.fieldByName(QStringLiteral("TekijaNro")).asInteger();
            if (!valmistelePalkkakortti(nro, PalkkakorttiAlku.date(), PalkkakorttiLoppu.date()))
                continue;
            if (!ensimmainen)
                job.newPage();
            ensimmainen = false;
            RvProject->executeReport(QStringLiteral("Palkkakortti"));
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("RvSystemPrint/with TVNQuery.Create: ") + virheTeksti(e), 0);
    }
    henkilot.setFiltered(false);
}

void TFormTulosta::TulostaPoimijaLuettelo(const QString &Jarjestys, bool VainPoimijat, bool TekijaNroMukaan)
{
    Query &q = *DModVN->kysely(QStringLiteral("QueryPoimijanroTuloste"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        q.close();
    });
    try {
        const QString jarjestys = poimijoidenJarjestys(Jarjestys);
        if (jarjestys.isEmpty()) {
            TDModVN::Ilmoita(QStringLiteral("TulostaPoimijaLuettelo: Poimijaluettelon järjestys \"%1\" ei käy. "
                                            "Valitse järjestykseksi poimijanumero, työntekijänumero tai työntekijän nimi.")
                                 .arg(Jarjestys),
                             0);
            return;
        }
        GlobalMuuttujat();
        q.close();
        q.clearParams();
        q.setSql(QStringLiteral("SELECT PoimijaNro, TekijaNro, Sukunimi, Etunimet, "
                                "TRIM(COALESCE(Sukunimi, '') || ' ' || COALESCE(Etunimet, '')) AS Nimet\n"
                                "FROM VN_HENKILOT\n"
                                "WHERE ")
                 + RajausEhto(TyontekijaRajaus::Nykyiset)
                 + (VainPoimijat ? QStringLiteral(" AND (PoimijaNro IS NOT NULL)") : QString())
                 + QStringLiteral("\nORDER BY ") + jarjestys + QStringLiteral(", TekijaNro"));
        q.setParam(QStringLiteral("Tanaan"), Clock::today());
        RvProject->setParameter(QStringLiteral("Tulostettu"), QStringLiteral("Tilanne ") + DateToStr(Clock::today()));
        q.open();
        AjaRaportti(TekijaNroMukaan ? QStringLiteral("PoimijaLuettelo") : QStringLiteral("PoimijaLuettelo_2"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TulostaPoimijaLuettelo: ") + virheTeksti(e), 0);
    }
}

void TFormTulosta::TulostaUlkomaalaisenTosite(int TekijaNro, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    Query &q = *DModVN->kysely(QStringLiteral("QueryUlkomaalaisenTosite"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        q.close();
    });
    GlobalMuuttujat();
    try {
        const QDate alku = AlkuPvm.date(), loppu = LoppuPvm.date();
        asetaJakso(*RvProject, alku, loppu);
        q.close();
        q.setParam(QStringLiteral("TekijaNro"), TekijaNro);
        avaaJaksolla(q, alku, loppu);
        if (eiPalkkoja(*this, q.isEmpty(), QStringLiteral("hyväksyttyjä palkkoja"), alku, loppu))
            return;
        AjaRaportti(QStringLiteral("UlkomaalaisenTosite"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TulostaUlkomaalaisenTosite: ") + virheTeksti(e), 0);
    }
}

void TFormTulosta::TulostaAyJasenmaksu(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm)
{
    Query &q = *DModVN->kysely(QStringLiteral("QueryAyMaksut"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        q.close();
    });
    GlobalMuuttujat();
    try {
        const QDate alku = AlkuPvm.date(), loppu = LoppuPvm.date();
        RvProject->setParameter(QStringLiteral("Subtitle"), DateToStr(alku) + QStringLiteral(" - ") + DateToStr(loppu));
        avaaJaksolla(q, alku, loppu);
        if (q.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Vexarion"),
                                     QStringLiteral("Ei maksettuja Ay-jäsenmaksuja.\r\nEi tulostettavaa."));
            return;
        }
        AjaRaportti(QStringLiteral("Ayjasenmaksu"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE AyMaksut tulostus: ") + virheTeksti(e), 0);
    }
}
