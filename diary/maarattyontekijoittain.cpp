#include "diary/maarattyontekijoittain.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/statement.h"

namespace {

const QString Keratyt = QStringLiteral("VX_Keratyt");
const QString KeratytTL = QStringLiteral("VX_KeratytTL");
const QString KplTja = QStringLiteral("VX_KPLTja");

// The event types of the gathered sums by pay type number.
const QString LoydetytLajit = QStringLiteral(
    "SELECT DISTINCT K.TLaji, L.PalkkaLaji, L.Tunnus FROM VX_Keratyt K JOIN VN_PK_TLajit L ON L.Tunnus = K.TLaji\n"
    "ORDER BY L.PalkkaLaji, L.Tunnus");

} // namespace

TMaaratTyontekijoittain::TMaaratTyontekijoittain(Database &db)
    : m_db(db)
{
}

void TMaaratTyontekijoittain::teeUudelleen(const QString &taulu)
{
    if (Schema::tableExists(m_db, taulu))
        Schema::dropTable(m_db, taulu);
    Schema::createTable(m_db, *schema::diaryWorkTable(taulu));
}

QList<int> TMaaratTyontekijoittain::loydetytLajit()
{
    QList<int> lajit;
    Statement lause = m_db.prepare(LoydetytLajit);
    while (lause.step())
        lajit << lause.value(0).toInt();
    return lajit;
}

bool TMaaratTyontekijoittain::aja(Ajo &ajo)
{
    Transaction kaikkiTaiEi(m_db);
    if (ajo.keraa) {
        // Sums without a worker or an event type have no place in the printout.
        const QString tapahtumat = QStringLiteral("FROM VN_PK WHERE Pvm BETWEEN ? AND ? "
                                                  "AND TekijaNro IS NOT NULL AND TLaji IS NOT NULL");
        const QVariantList jakso = {ajo.alku, ajo.loppu};
        if (m_db.scalar(QStringLiteral("SELECT 1 ") + tapahtumat + QStringLiteral(" LIMIT 1"), jakso).isNull())
            return false;
        teeUudelleen(Keratyt);
        m_db.execute(QStringLiteral("INSERT INTO VX_Keratyt (TekijaNro, TLaji, maarat, eurot) "
                                    "SELECT TekijaNro, TLaji, TOTAL(Maara), TOTAL(Yhteensa) ")
                         + tapahtumat + QStringLiteral(" GROUP BY TekijaNro, TLaji"),
                     jakso);
    }
    if (ajo.ensimmaiset)
        ajo.lajit = loydetytLajit().mid(0, Sarakkeita);
    if (ajo.haku) {
        teeUudelleen(KeratytTL);
        m_db.execute(QStringLiteral("INSERT INTO VX_KeratytTL (TLaji, PalkkaLaji, Tunnus) ") + LoydetytLajit);
        kaikkiTaiEi.commit();
        return true;
    }

    teeUudelleen(KplTja);
    QList<int> valitut;
    for (int laji : ajo.lajit.mid(0, Sarakkeita))
        if (laji > 0)
            valitut << laji;
    QVariantList arvot;
    QStringList merkit;
    for (int laji : valitut) {
        arvot << laji;
        merkit << QStringLiteral("?");
    }
    m_db.execute(QStringLiteral("INSERT INTO VX_KPLTja (TekijaNro) SELECT DISTINCT TekijaNro FROM VX_Keratyt")
                     + (valitut.isEmpty() ? QString() : QStringLiteral(" WHERE TLaji IN (") + merkit.join(u',') + u')'),
                 arvot);
    m_db.execute(QStringLiteral("UPDATE VX_KPLTja SET Nimi = (SELECT TRIM(COALESCE(H.Sukunimi, '') || ' ' || "
                                "COALESCE(H.Etunimet, '')) FROM VN_HENKILOT H WHERE H.TekijaNro = VX_KPLTja.TekijaNro)"));
    const TableDef &tja = *schema::diaryWorkTable(KplTja);
    for (int n = 0; n < qMin(Sarakkeita, int(ajo.lajit.size())); ++n) {
        if (ajo.lajit[n] <= 0)
            continue;
        // The columns Laji1..Laji8 follow TekijaNro and Nimi.
        m_db.execute(QStringLiteral("UPDATE VX_KPLTja SET %1 = (SELECT K.maarat FROM VX_Keratyt K "
                                    "WHERE K.TekijaNro = VX_KPLTja.TekijaNro AND K.TLaji = ?)")
                         .arg(tja.fields.at(2 + n).name),
                     {ajo.lajit[n]});
    }
    kaikkiTaiEi.commit();
    return true;
}
