#pragma once

#include "payroll/calculation/palkanlaskenta.h"

#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Database;
class Query;
class Dataset;
class DModVNLahteet;
class KayttajaViestit;
class MemDataset;
class TDModVN;

// One pay as it is entered: its header (the current row of the data module's
// pay table, edited in place) and its rows in two memory tables (income rows;
// deduction and expense rows) until they are saved into VN_PalkkaRivit. It
// loads the pay, adds the rows every pay needs, calculates, saves, approves,
// returns an approved pay to in progress and records a cash payment. The pay
// entry form shows it and calls it; nothing here needs a window.
class TPalkanKirjaus {
public:
    TPalkanKirjaus(TDModVN &dm, KayttajaViestit *viestit);
    ~TPalkanKirjaus();
    TPalkanKirjaus(const TPalkanKirjaus &) = delete;
    TPalkanKirjaus &operator=(const TPalkanKirjaus &) = delete;

    void setViestit(KayttajaViestit *viestit) { m_viestit = viestit; }

    // The memory tables: income rows; deduction and expense rows.
    MemDataset *RxMemD_Tulot;
    MemDataset *RxMD_kulut;
    // The table of the page on view.
    MemDataset &DS_Muokkaus() const;
    // The pay header: the data module's pay table.
    Dataset &DS_PK() const;
    PalkanLaskenta &laskenta() { return *m_laskenta; }
    int vaihe() const;
    int suorituslaji() const;

    // The page on view: 0 income, 1 deductions.
    int sivu = 0;
    int palkkaNro = 0;
    int tekijaNro = 0;
    int malliNro = 0;            // the employee's pay model
    int talletettavaMalli = 0;   // the model being saved
    // While set, a change of a row is the program's own (no recalculation,
    // no pay-type change).
    bool ladataan = false;
    bool paivitetaan = false;
    // The calculations' notices not yet shown.
    QStringList huomautukset;
    // The last calculation withheld at this percentage for want of a tax card.
    std::optional<VerokortitonPidatys> verokortitonPidatys;
    // The last diary fetch was refused: the period's events are not on the
    // pay, so the pay is not approved (approval marks them paid). What the
    // user should mend before opening the pay again; empty when fetched.
    QString paivakirjaTorjunta;

    // Loading: the header's keys, then the stored rows, the model's rows or
    // the default rows, their counter rows and, in progress, the diary's
    // earnings and the automatic rows.
    void Avaa(int vuosi, int palkkaNro, int tekijaNro, bool tekijaOtsakkeesta, bool uusi);
    void otsakeMuokkaukseen();
    void postaaOtsake();
    void kirjoitaOtsakkeeseen(const QString &kentta, const QVariant &arvo);

    // Rows.
    bool HaeTiedotPalkkaRiviin(Dataset &rivit);
    void TaytaVastalajit();
    void LisaaDataVastaRiville();
    void RiviVastalaji();
    void Ac_insDataVastaPLExecute();
    void LisaaKiinteatVahRivit();
    void LisaaLomakorvausRivi();
    int HaeSVPL();
    void LisaaSvMaksuRivi();
    void PoistaMenoRivi(int palkkalaji);
    // An income row naming counter pay type `vastalaji` was deleted or given
    // another pay type: the counter row goes when no income row names it any
    // more, else it is refreshed from those that do.
    void VastariviIlmanRivia(int vastalaji);
    // A counter row that no income row names (its income row was given
    // another pay type or deleted before the pay was stored) and that the
    // user cannot delete (PLRiviEdit 0) is deleted.
    void PoistaOrvotVastarivit();
    void PoistaPvmRivit();
    // The work diary's earnings of the pay period as rows, then a calculation;
    // false, with nothing fetched, when a work kind's pay type cannot be a
    // pay row's (the user is told which and what to change).
    bool Act_HaePAExecute();

    // The calculation of a pay in progress with rows on the page on view;
    // nothing when it did not run. Its notices are added to `huomautukset`.
    std::optional<Laskentatulos> Laske();

    // Saving.
    void TalletaRivit(bool malli);
    // The rows and the header in one transaction; false when nothing was saved.
    bool Talleta();
    // As the form closes: a pay in progress is completed, calculated and
    // saved whole; an approved or paid one only keeps its header.
    bool TalletaSuljettaessa();

    // Stages. `otsikko` captions the questions; `viimeinenPalkka` is the
    // choice "Työsuhde päätyy tähän palkanmaksuun".
    bool Hyvaksy(const QString &otsikko, bool viimeinenPalkka);
    bool PalautaKeskeneraiseksi(const QString &otsikko);
    bool Kateismaksu(const QString &otsikko, bool viimeinenPalkka);
    // Marks the diary events of the pay period by the pay's stage; an error is the caller's.
    void TeeHyvaksynta();
    void Act_hyvPAExecute();
    // After a write that was rolled back the tables show the stored rows again.
    void paivitaTaulut();

    // A new row's employee, pay, number, pay type and the pay type's attributes.
    void taytaUusiRivi(MemDataset &rivit, int nro, int plNro, const QString &nimi);

private:
    void TaytaPK(int vuosi);
    void HaeVanhatRivit(MemDataset &rivit, int ala, int yla, int lahdeNro, bool malli);
    void LisaaOletusrivit();
    void lisaaRivi(MemDataset &rivit, int nro, int plNro, const QString &nimi);
    bool talletaPalkka();
    void talletaPalkanRivit();
    void talletaMallinRivit();
    void paivitaVastarivi(int vastalaji);
    // The unit price a new row of pay type `plNro` gets: on an income row of
    // the hourly-wage pay type the employee's hourly wage, else (or when he
    // has none) the pay type's list price `listahinta`.
    double lajinAhinta(const Dataset &rivit, int plNro, double listahinta);
    // The row's price is none or the one its pay type gave it (LajinAhinta).
    static bool hintaLajilta(const Dataset &rivit);
    // The diary's groups of the pay period (the fetch's query) as rows, in
    // place of the rows fetched before.
    // The diary's rows onto the pay, all or none: the refusal naming the
    // work kind whose row could not be made, empty when all were made.
    QString lisaaPaivakirjanRivit(Query &q);
    // A deduction row of the pay type is appended when none exists.
    void lisaaKulurivi(int palkkalaji, const QVariant &kerroin = {});
    bool onRivi(MemDataset &rivit, int palkkalaji) const;
    // Writes the pay's new stage, what `lisaksi` writes and the diary marks in one transaction.
    bool kirjoitaVaihe(int uusi, const QString &virheteksti, const std::function<void()> &lisaksi);
    void paivitaHenkilonSummat(bool vahenna);
    bool oletusrivit = false;
    // The employee's hourly wage, read once for the pay opened.
    std::optional<double> tuntipalkka;

    TDModVN &m_dm;
    KayttajaViestit *m_viestit;
    std::unique_ptr<DModVNLahteet> m_lahteet;
    std::unique_ptr<PalkanLaskenta> m_laskenta;
    std::unique_ptr<MemDataset> m_tulot;
    std::unique_ptr<MemDataset> m_kulut;
};

// Replaces the stored rows of pay `palkkaNro` with the memory rows that have
// a pay type: the income rows numbered from 1, the deduction and expense
// rows from 2000, the EPA row (`epa`) taking 2000 before the first of them.
// The caller holds the transaction; a failure is a std::runtime_error with
// the user's text.
void TalletaPalkanRivit(Database &db, MemDataset &tulot, MemDataset &kulut, int tekijaNro, int palkkaNro, double epa);

// An error of the pay entry: the text and the error's message, logged and shown.
void PalkkaVirhe(const QString &teksti, const std::exception &e);
