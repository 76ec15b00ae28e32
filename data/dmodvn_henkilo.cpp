/*
 * Reads and writes one employee row by TekijaNro straight in VN_HENKILOT. HenkilonRivi keeps the
 * last read in m_luettuHenkilo and reuses it while the data version is unchanged and the change
 * log reports no VN_HENKILOT change since then. KirjoitaHenkilolle builds an UPDATE from column
 * names checked against the schema.
 */
#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "data/vnquery.h"

#include <stdexcept>

// The employee table may be filtered (prints filter it): the employee's own
// values are read and written by key, past whatever the table shows.

std::shared_ptr<const Query> TDModVN::HenkilonRivi(int tekijaNro)
{
    Database &db = *DatabaseVN;
    ChangeLog &muutokset = db.changes();
    LuettuHenkilo &luettu = m_luettuHenkilo;
    if (luettu.rivi && luettu.tekijaNro == tekijaNro && db.isOpen()) {
        // Asking for the serial first takes in the changes the log has not seen yet.
        muutokset.serial();
        std::vector<qint64> muuttuneet;
        // Reuse also needs the log not reset after the read.
        if (luettu.versio == db.dataVersion() && luettu.nahty >= muutokset.resetSerial()
            && muutokset.changesSince("VN_HENKILOT", luettu.nahty, muuttuneet) == ChangeLog::Answer::None)
            return luettu.rivi;
    }
    // Cleared before reading, so an empty result leaves nothing cached.
    luettu = {};
    auto q = std::make_shared<TVNQuery>();
    q->setSql(QStringLiteral("SELECT * FROM VN_HENKILOT WHERE TekijaNro = :Nro"));
    q->setParam(QStringLiteral("Nro"), tekijaNro);
    q->open();
    if (q->isEmpty())
        return nullptr;
    luettu = {tekijaNro, muutokset.serial(), db.dataVersion(), q};
    return q;
}

int TDModVN::KirjoitaHenkilolle(int tekijaNro, const QList<QPair<QString, QVariant>> &arvot, bool vahenna)
{
    const TableDef *henkilot = schema::companyTable(QStringLiteral("VN_HENKILOT"));
    TVNQuery q;
    QStringList sijoitukset;
    for (int i = 0; i < arvot.size(); ++i) {
        const int sarake = henkilot ? henkilot->fieldIndex(arvot.at(i).first) : -1;
        // An unknown column throws before any SQL runs.
        if (sarake < 0)
            throw std::runtime_error(("Henkilön kenttää " + arvot.at(i).first + " ei ole").toStdString());
        const QString nimi = quoteIdentifier(henkilot->fields.at(sarake).name);
        const QString arvo = QStringLiteral(":a%1").arg(i);
        // With vahenna each column becomes, for instance, "X = COALESCE(X, 0) - :a0".
        sijoitukset << (vahenna ? nimi + QStringLiteral(" = COALESCE(") + nimi + QStringLiteral(", 0) - ") + arvo
                                : nimi + QStringLiteral(" = ") + arvo);
    }
    q.setSql(QStringLiteral("UPDATE VN_HENKILOT SET ") + sijoitukset.join(QStringLiteral(", "))
             + QStringLiteral(" WHERE TekijaNro = :Tekija"));
    for (int i = 0; i < arvot.size(); ++i)
        q.setParam(QStringLiteral("a%1").arg(i), arvot.at(i).second);
    q.setParam(QStringLiteral("Tekija"), tekijaNro);
    // Returns what execute gives; TalletaHloMallipalkkaNro takes above 0 as success.
    return q.execute();
}

void TDModVN::PostaaPoistonTaulut()
{
    // Both tables' pending edits are posted before a pay row is deleted.
    for (Table *taulu : {static_cast<Table *>(Tb_HENKILOT), tb_VN_PalkkaRivit}) {
        if (taulu->state() == Dataset::State::Edit || taulu->state() == Dataset::State::Insert)
            taulu->post();
    }
}
