#pragma once

#include "data/poistotaulu.h"
#include "framework/company/kqyritysrbq.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QWidget;
class TaustaTarkistus;

// Program-wide values of the data layer.
inline int NykyinenPalkkavuosi = 0;          // the current pay year
inline bool TilikarttaIlmanRivia = false;    // the chart of accounts has no field "rivi"
inline bool LaskentatiedotLuotu = false;     // the yearly calculation data has been copied

// The payroll's data module: the three databases, every long-lived table,
// report query and memory dataset of the program, the company text log and
// the one report routine for events and errors. One instance, DModVN, lives
// from before the main window to the end of the program.
class TDModVN : public QObject {
    Q_OBJECT
public:
    explicit TDModVN(QObject *parent = nullptr);
    ~TDModVN() override;

    // Databases: the company folder, the shared base data, the settings.
    Database *DatabaseVN;
    Database *DatabasePeruste;
    Database *DatabaseAsetus;

    // The company component: installation folders, company list and choice.
    TKQYritysRbq *KQYritysRbq1;

    // Long-lived tables, in the module's order.
    Table *Tb_Yritystiedot;
    Table *Tb_LASKENTATIEDOT;
    Table *tb_OHJAUSTIEDOT;
    Table *Tb_HENKILOT;
    Table *Tb_PL;
    TransaktioPoistoTaulu *Tb_VN_PALKAT;
    Table *tb_VN_PalkkaRivit;
    Table *Tb_VISE;
    Table *Tb_Suorituslajit;
    Table *Tb_Kunta;
    Table *Tb_PTilit;
    Table *Tb_POhj;
    Table *Tb_PK;
    Table *Tb_PK_TLajit;
    Table *Tb_PK_Hinnasto;
    Table *Tb_PK_Yksikot;
    Table *Tb_PK_Tyokohteet;
    Table *Tb_Tilikartta;
    Table *Tb_PM_Mallit;
    Table *Tb_PM_rivit;
    Table *tb_HenkiloPiiri;
    Table *Tb_Maat;
    Table *tb_KerailyPalkkaLajit;

    // Memory datasets.
    MemDataset *RxMdSaajakohtainen;
    MemDataset *RxMdLahdevero;
    MemDataset *RxMdYhteenveto;
    MemDataset *RxMdElakevakuutusNimi;
    MemDataset *RxMdOmaAloitteiset;
    MemDataset *RxMDKausiverotilisiirto;
    MemDataset *mdLaskentaTiedot;
    MemDataset *rxPalkkaKuittiYhteenvetoKertyma_1;
    MemDataset *rxPalkkaKuittiYhteenvetoKertyma;

    // The report and filing queries, found by their component names
    // ("QueryPalkat", "Q_TyEL", ...); nullptr for an unknown name.
    Query *kysely(const QString &nimi) const;
    const QList<Query *> &kyselyt() const { return m_kyselyt; }
    // The long-lived tables in the module's order.
    const QList<Table *> &taulut() const { return m_taulut; }

    // Databases and tables. The base data and settings are in the company
    // component's PathPeruste and PathAsetus.
    void AvaaPerustekanta();
    void AvaaAsetuskanta();
    // The user's message of base data that is missing, unreadable, damaged
    // or lacks a table, or of settings that exist but cannot be read; empty
    // when both can be used (the start-up makes missing settings).
    QString PerustietojenVirhe();
    // Connects the company database to `hakemisto`, with the base data and
    // settings attached as "PerusDB" and "AsetusDB".
    void KaynnistaYritys(const QString &hakemisto);
    // After the company has opened: its pages were checked before it opened
    // (sivutTarkistettu), or the check now runs beside the work and tells
    // damage with a message. When the data module ends, a company found
    // sound leaves its folder the note of that (EheysMerkki).
    void ValvoEheytta(bool sivutTarkistettu);
    // Opens every table, the last first; a table that fails is reported and
    // skipped. True when every table opened.
    bool AvaaTaulut();
    // Posts, closes every table and disconnects the databases; the next
    // AvaaTaulut connects them again to the same folders.
    void SuljeTaulut();
    void LuePalkkavuosi();
    void AsetaPalkkavuosiFiltterit();
    void PostaaTaulu(Dataset *taulu);

    // The company text log and the report routine of the whole program.
    static void KirjoitaLoki(const QString &viesti);
    static bool Ilmoita(const QString &viesti, int taso);
    static void IlmoitaVirhe(const QString &viesti) { Ilmoita(viesti, 0); }
    // The login name of the user; empty when it is longer than 20 characters.
    static QString HaeKayttajaNimi();
    // `nimi` as the logs and stamps take it: empty when over 20 characters.
    static QString KayttajaNimiLokiin(const QString &nimi);

    // Texts of the pay stage (0 "Kesken", 1 "Hyväksytty", 2 "Maksettu") and of
    // the bookkeeping stage (0 "Ei siirretty", 1 "Siirretty"); "?" for others.
    static QString VaiheNimi(int vaihe);
    static QString KpVaiheNimi(int vaihe);

    // Look-ups. Failures are reported at level 0 and give the neutral value.
    int HaePalkkavuosi();
    int HaeUusiPalkkaNro();
    int HaeVapaaPLNro(int plNro);
    int PalkkaLajiTyyppi(int plNro);
    bool HaePLRecord(int plNro);
    int HaeKLT(int plNro);
    bool HaeHloRecord(int tekijaNro);
    // The employee's stored row by key, whatever the employee table's filter;
    // nullptr when there is none. The row last read is given again until the
    // employee table is written (a calculation asks for it many times).
    std::shared_ptr<const Query> HenkilonRivi(int tekijaNro);
    // Writes `arvot` (field, value) into the employee's stored row by key,
    // whatever the employee table shows; with `vahenna` each value is taken
    // off the stored one. Gives the number of rows changed (0 or 1).
    int KirjoitaHenkilolle(int tekijaNro, const QList<QPair<QString, QVariant>> &arvot, bool vahenna = false);
    // Posts the pending edits of the tables a pay deletion changes, before its
    // transaction starts; a failure is the exception of the post.
    void PostaaPoistonTaulut();
    int HaeElakeVakuutus(int tekijaNro);
    double HaeHloTuntiPalkka(int tekijaNro);
    // The birth date in the employee's identity code, the century from its
    // century sign; an invalid date when the employee is missing or the code
    // has up to 7 characters or exactly 9. A code whose date cannot be read
    // (not digits, an unknown century sign, a day that does not exist)
    // raises std::runtime_error with a message for the user.
    QDate HaeHloHETU(int tekijaNro);
    int HaeHloMallipalkkaNro(int tekijaNro);
    void TalletaHloMallipalkkaNro(int tekijaNro, int malliNro);
    QDate HaeHloViimAnsioPvm(int tekijaNro);
    bool HaeSuoritusLajiRecord(int suorituslaji);
    bool HaeOhjaustiedot();
    bool HaeVuodenOhjaustiedot(int vuosi);
    int EnnakonpidatysPalkkalaji(Dataset &palkka);
    bool OnLahdeverollinen(Dataset &palkka);
    static bool SuorituslajiOn1200(Dataset &palkka);
    int Hae_SuorlajSotumaksullisuus(int suorituslaji);
    static int ElakeVakuutusPalkkalaji(int elakeVakuutus);
    static int PalkkalajiKoodilla(const QString &koodi);

    // TyEL contract numbers of the person groups.
    QString Hae_TyelSopNro();
    void Save_TyelSopNro(const QString &sopimusNro);
    QString Hae_TyelSopNimi(const QString &ryhma);
    QString Hae_TyelSopNumero(const QString &ryhma);

    // Opens the help page of the form's help context (the index page when it
    // has none); a page that cannot be opened is reported at level 2.
    void NaytaOhje(QWidget *lomake);

private:
    void luoTietokannat();
    void luoTaulut();
    void luoMuistiaineistot();
    void luoKyselyt();
    void kytkeTapahtumat();
    void kytkeKenttienMuodot();
    Table *taulu(const QString &nimi, Database *tietokanta, const QString &tauluNimi);
    void yhdistaTarvittaessa(Database *tietokanta);
    void liitaPerusJaAsetus();
    void avaaTietokanta(Database *tietokanta, const QString &hakemisto, const QString &etuliite);
    QString tyelSopimus(const QString &ryhma, const QString &kentat, const QString &etuliite);

    // Dataset events.
    void henkilotLasketut(Dataset &ds);
    void henkilotLisatty(Dataset &ds);
    void annaYritykselleTunnus(Dataset &ds);
    void palkkalajitLasketut(Dataset &ds);
    void palkatLisatty(Dataset &ds);
    void palkkaPoistetaan(Dataset &ds);
    void palkanPoistonOheistoimet(Dataset &ds);
    void palkkaPoistettu(Dataset &ds);
    void palkanTekijaMuuttui();
    void asetaKenttienTekstit();

    int PoistettavanTekijaNro = 0;
    int UudenYrityksenMalli = 0;
    QString m_perusHakemisto;
    QString m_asetusHakemisto;
    QString m_yritysHakemisto;
    // The user's messages of the databases that last failed to open.
    QHash<Database *, QString> m_avausVirheet;
    QList<Table *> m_taulut;
    QList<Query *> m_kyselyt;
    // The employee row HenkilonRivi read last, and the state of the company
    // database it was read in.
    struct LuettuHenkilo {
        int tekijaNro = 0;
        quint64 nahty = 0;
        qint64 versio = 0;
        std::shared_ptr<const Query> rivi;
    };
    LuettuHenkilo m_luettuHenkilo;
    bool m_eheysTodettu = false;
    std::unique_ptr<TaustaTarkistus> m_taustaTarkistus;
};

// The one data module of the program; nullptr before it is made and after it is freed.
inline TDModVN *DModVN = nullptr;
