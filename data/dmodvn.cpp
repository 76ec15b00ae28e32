/*
 * Implements the data module: creating the three databases and the long-lived datasets, opening
 * and closing them, and attaching the base data and settings to the company database. Folders
 * opened last are kept, so SuljeTaulut can disconnect everything and AvaaTaulut can reconnect
 * through yhdistaTarvittaessa. Open failures are remembered per database in m_avausVirheet for
 * PerustietojenVirhe. ValvoEheytta and the destructor decide whether the company folder gets its
 * integrity mark.
 */
#include "data/dmodvn.h"

#include "data/eheysmerkki.h"
#include "data/schema/fieldlabels.h"
#include "data/schema/tablecatalogue.h"
#include "data/taustatarkistus.h"
#include "data/tietokantavirhe.h"
#include "data/virheteksti.h"
#include "framework/log/logengine.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFileInfo>

TDModVN::TDModVN(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DModVN"));
    // The destructor clears this pointer only while it still points at this instance.
    DModVN = this;
    schema::installFieldLabels();
    luoTietokannat();
    luoTaulut();
    luoMuistiaineistot();
    luoKyselyt();
    kytkeTapahtumat();
    kytkeKenttienMuodot();
    KQYritysRbq1 = new TKQYritysRbq(this);
    KQYritysRbq1->setObjectName(QStringLiteral("KQYritysRbq1"));
    KQYritysRbq1->Caption = QStringLiteral("Vexarion");

    LogComponent(this, llDebug);
    try {
        // A failure to read the company settings is reported and construction goes on. The folder
        // paths opened just below come from these settings.
        KQYritysRbq1->LueAsetukset();
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE DataModuleCreate: / ") + virheTeksti(e), 0);
    }
    KQYritysRbq1->HelpContext = 10020;
    KQYritysRbq1->Ohjelma = QStringLiteral("Vexaro");
    // Only the base data and settings open here; the company database waits for KaynnistaYritys.
    AvaaPerustekanta();
    AvaaAsetuskanta();
    LaskentatiedotLuotu = false;
}

TDModVN::~TDModVN()
{
    LogText(QStringLiteral("***   Ohjelma lopetettu   ***"), llDebug);
    for (Table *t : std::as_const(m_taulut))
        t->close();
    for (Query *q : std::as_const(m_kyselyt))
        q->close();
    // The background check is stopped before its finding is read. The mark is written only when
    // ValvoEheytta confirmed integrity and no check found damage, and the company database is
    // closed first.
    if (m_taustaTarkistus)
        m_taustaTarkistus->pysayta();
    if (m_eheysTodettu && !(m_taustaTarkistus && m_taustaTarkistus->loysiVahinkoa())) {
        DatabaseVN->close();
        EheysMerkki::kirjaa(m_yritysHakemisto);
    }
    if (DModVN == this)
        DModVN = nullptr;
}

void TDModVN::luoTietokannat()
{
    DatabaseVN = new Database(schema::CompanyDatabase, this);
    DatabaseVN->setObjectName(QStringLiteral("DatabaseVN"));
    DatabasePeruste = new Database(schema::BaseDataDatabase, this);
    DatabasePeruste->setObjectName(QStringLiteral("DatabasePeruste"));
    DatabaseAsetus = new Database(schema::SettingsDatabase, this);
    DatabaseAsetus->setObjectName(QStringLiteral("DatabaseAsetus"));
}

Query *TDModVN::kysely(const QString &nimi) const
{
    for (Query *q : m_kyselyt) {
        // The first query whose name matches, ignoring case, is returned.
        if (q->objectName().compare(nimi, Qt::CaseInsensitive) == 0)
            return q;
    }
    return nullptr;
}

namespace {

// Only the creation of a company, base data or settings makes a database.
bool tietokantaOn(const QString &hakemisto)
{
    return QFileInfo(QDir(hakemisto).filePath(Database::FileName)).isFile();
}

} // namespace

// The company database is opened for writing and the base data, which the
// program only reads, for reading. The settings are written by the
// bank-program editor: they are opened for writing where they can be, and
// for reading in an installation shared read-only.
void TDModVN::avaaTietokanta(Database *tietokanta, const QString &hakemisto, const QString &etuliite)
{
    // Only the error of the latest attempt is kept for each database.
    m_avausVirheet.remove(tietokanta);
    try {
        tietokanta->close();
        // Existing settings open for writing. If that fails, they are closed and opened read-only
        // below, and that error is the one recorded.
        if (tietokanta == DatabaseAsetus && tietokantaOn(hakemisto)) {
            try {
                tietokanta->open(hakemisto);
                return;
            } catch (const DatabaseError &) {
                tietokanta->close();
            }
        }
        // The base data, and settings without a file, always open read-only.
        if (tietokanta != DatabaseVN) {
            tietokanta->openReadOnly(hakemisto);
            return;
        }
        // A missing company database is reported but not recorded, and the database stays closed,
        // so no new file is made here.
        if (!tietokantaOn(hakemisto)) {
            Ilmoita(etuliite + QStringLiteral("Hakemistossa %1 ei ole tietokantaa").arg(hakemisto), 0);
            return;
        }
        tietokanta->open(hakemisto);
    } catch (const DatabaseError &e) {
        const Tietokantalaji laji = tietokanta == DatabasePeruste ? Tietokantalaji::Perustiedot
                                    : tietokanta == DatabaseAsetus ? Tietokantalaji::Asetukset
                                                                   : Tietokantalaji::Yritys;
        m_avausVirheet.insert(tietokanta, TietokantaVirhe(laji, e));
        Ilmoita(etuliite + e.message(), 0);
    }
}

QString TDModVN::PerustietojenVirhe()
{
    // Precedence: the base data's open error, then the settings' open error only when their file
    // exists, then nothing for closed base data, and last the missing-table check.
    if (m_avausVirheet.contains(DatabasePeruste))
        return m_avausVirheet.value(DatabasePeruste);
    // The start-up makes a missing settings database.
    if (m_avausVirheet.contains(DatabaseAsetus) && tietokantaOn(m_asetusHakemisto))
        return m_avausVirheet.value(DatabaseAsetus);
    // Base data that is closed without a recorded error, such as after SuljeTaulut, gives an empty
    // message.
    if (!DatabasePeruste->isOpen())
        return {};
    try {
        return PuuttuvaPerustaulu(*DatabasePeruste);
    } catch (const DatabaseError &e) {
        return TietokantaVirhe(Tietokantalaji::Perustiedot, e);
    }
}

void TDModVN::AvaaPerustekanta()
{
    // The folder is stored so that reconnecting and attaching reuse it.
    m_perusHakemisto = KQYritysRbq1->PathPeruste;
    avaaTietokanta(DatabasePeruste, m_perusHakemisto, QStringLiteral("VIRHE AvaaPerustekanta: / "));
}

void TDModVN::AvaaAsetuskanta()
{
    m_asetusHakemisto = KQYritysRbq1->PathAsetus;
    avaaTietokanta(DatabaseAsetus, m_asetusHakemisto, QStringLiteral("VIRHE AvaaAsetuskanta: / "));
}

void TDModVN::KaynnistaYritys(const QString &hakemisto)
{
    // Moving to another folder forgets the integrity finding and drops the background check;
    // reopening the same folder keeps both.
    if (hakemisto != m_yritysHakemisto) {
        m_eheysTodettu = false;
        m_taustaTarkistus.reset();
    }
    // The cached employee row is dropped, since it belonged to the previous connection.
    m_luettuHenkilo = {};
    m_yritysHakemisto = hakemisto;
    avaaTietokanta(DatabaseVN, hakemisto, QStringLiteral("VIRHE KaynnistaYritys: / "));
    liitaPerusJaAsetus();
}

void TDModVN::ValvoEheytta(bool sivutTarkistettu)
{
    m_eheysTodettu = true;
    // Integrity counts as confirmed in both cases. Only unchecked pages start a check, whose
    // damage signal is reported at level 0.
    if (sivutTarkistettu)
        return;
    m_taustaTarkistus = std::make_unique<TaustaTarkistus>(m_yritysHakemisto);
    connect(m_taustaTarkistus.get(), &TaustaTarkistus::vahingoittunut, this, [](const QString &viesti) { Ilmoita(viesti, 0); });
}

// Company SQL reaches the base data and the settings through these schemas.
void TDModVN::liitaPerusJaAsetus()
{
    if (!DatabaseVN->isOpen())
        return;
    const QList<QPair<QString, QString>> liitettavat = {
        {schema::BaseDataDatabase, m_perusHakemisto},
        {schema::SettingsDatabase, m_asetusHakemisto},
    };
    for (const auto &[nimi, hakemisto] : liitettavat) {
        // An empty or missing folder is skipped. An attach failure is reported, and the other
        // schema is still tried.
        if (hakemisto.isEmpty() || !tietokantaOn(hakemisto))
            continue;
        try {
            DatabaseVN->attachReadOnly(nimi, hakemisto);
        } catch (const DatabaseError &e) {
            Ilmoita(QStringLiteral("VIRHE KaynnistaYritys: / ") + e.message(), 0);
        }
    }
}

// A database closed by SuljeTaulut connects again to its last folder.
void TDModVN::yhdistaTarvittaessa(Database *tietokanta)
{
    if (tietokanta->isOpen())
        return;
    // The company reconnects through KaynnistaYritys, so its attachments are made again too.
    if (tietokanta == DatabaseVN && !m_yritysHakemisto.isEmpty())
        KaynnistaYritys(m_yritysHakemisto);
    else if (tietokanta == DatabasePeruste && !m_perusHakemisto.isEmpty())
        avaaTietokanta(DatabasePeruste, m_perusHakemisto, QStringLiteral("VIRHE AvaaPerustekanta: / "));
    else if (tietokanta == DatabaseAsetus && !m_asetusHakemisto.isEmpty())
        avaaTietokanta(DatabaseAsetus, m_asetusHakemisto, QStringLiteral("VIRHE AvaaAsetuskanta: / "));
}

bool TDModVN::AvaaTaulut()
{
    bool kaikki = true;
    for (qsizetype i = m_taulut.size() - 1; i >= 0; --i) {
        Table *t = m_taulut[i];
        try {
            t->close();
            // Each table's database is found by name and reopened in its stored folder if
            // SuljeTaulut closed it.
            yhdistaTarvittaessa(Database::find(t->databaseName()));
            t->open();
            // The chart-of-accounts flag is set only from a table whose definition has fields.
            if (Schema::tableName(t->tableName()).toUpper() == QLatin1String("TILIK")) {
                const TableDef &def = t->tableDef();
                if (!def.fields.isEmpty())
                    TilikarttaIlmanRivia = def.fieldIndex(QStringLiteral("rivi")) < 0;
            }
        } catch (const std::exception &e) {
            // A failing table is reported and the loop goes on to the rest.
            kaikki = false;
            Ilmoita(QStringLiteral("Avaa taulu VIRHE: ") + t->tableName() + u'\r' + virheTeksti(e), 0);
        }
    }
    // Lookup fields take their values from tables opened after them.
    for (Table *t : {static_cast<Table *>(Tb_VN_PALKAT), Tb_PK})
        t->recalculate();
    return kaikki;
}

// Every table is closed and every database disconnected whatever fails on
// the way; each failure is reported.
void TDModVN::SuljeTaulut()
{
    m_luettuHenkilo = {};
    const auto ilmoita = [](const QString &nimi, const std::exception &e) {
        // SilentAbort failures are not reported.
        if (!dynamic_cast<const SilentAbort *>(&e))
            Ilmoita(nimi + QStringLiteral("Sulje Taulu VIRHE / ") + virheTeksti(e), 0);
    };
    for (qsizetype i = m_taulut.size() - 1; i >= 0; --i) {
        Table *t = m_taulut[i];
        if (!t->isActive())
            continue;
        try {
            // Pending edits are posted before closing, and a failed post does not stop the close.
            if (t->state() == Dataset::State::Edit || t->state() == Dataset::State::Insert)
                t->post();
        } catch (const std::exception &e) {
            ilmoita(t->objectName(), e);
        }
        try {
            t->close();
        } catch (const std::exception &e) {
            ilmoita(t->objectName(), e);
        }
    }
    // Databases are closed after all tables, each on its own so that one failure does not keep the
    // others open.
    for (Database *db : {DatabaseVN, DatabasePeruste, DatabaseAsetus}) {
        try {
            if (db->isOpen())
                db->close();
        } catch (const std::exception &e) {
            ilmoita(db->objectName(), e);
        }
    }
}

void TDModVN::LuePalkkavuosi()
{
    try {
        // A closed control table or a null field gives 0. After a DatabaseError the previous year
        // stays, and the filter below is set either way.
        Field *vuosi = tb_OHJAUSTIEDOT->isActive() ? tb_OHJAUSTIEDOT->findField(QStringLiteral("Palkkavuosi")) : nullptr;
        NykyinenPalkkavuosi = vuosi && !vuosi->isNull() ? vuosi->asInteger() : 0;
    } catch (const DatabaseError &e) {
        Ilmoita(QStringLiteral("VIRHE LuePalkkavuosi: / ") + e.message(), 0);
    }
    AsetaPalkkavuosiFiltterit();
}

void TDModVN::AsetaPalkkavuosiFiltterit()
{
    try {
        // With the year 0 the filter is "PLPalkkaVuosi=0".
        Tb_PL->setFilter(QStringLiteral("PLPalkkaVuosi=") + QString::number(NykyinenPalkkavuosi));
        Tb_PL->setFiltered(true);
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE AsetaPalkkavuosiFiltterit: / ") + virheTeksti(e), 0);
    }
}

void TDModVN::PostaaTaulu(Dataset *taulu)
{
    try {
        // Only a table in Edit or Insert state is posted. A DatabaseError is reported, while any
        // other exception propagates.
        if (taulu->state() == Dataset::State::Edit || taulu->state() == Dataset::State::Insert)
            taulu->post();
    } catch (const DatabaseError &e) {
        Ilmoita(QStringLiteral("Post error ") + taulu->objectName() + QStringLiteral(" / ") + e.message(), 0);
    }
}
