#pragma once

#include "framework/forms/kqform.h"
#include "payroll/calculation/palkanlaskenta.h"

#include <QStringList>
#include <functional>
#include <memory>

class Dataset;
class DModVNLahteet;
class PalkkalaskelmanTulostus;
class KayttajaViestit;
class MemDataset;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TDModVN;
class TFormPalkkalajinValinta;
class TKQDBGrid;

// The window in which one pay is entered, calculated, saved, approved and
// paid. The pay header is the current row of the data module's pay table and
// is edited in place; the pay's rows live in two memory tables (income rows;
// deduction and expense rows) until they are saved into VN_PalkkaRivit.
class TPalkkaKForm : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TPalkkaKForm(TDModVN &dm, QWidget *owner = nullptr);
    ~TPalkkaKForm() override;

    // Message boxes and questions; by default the program's own.
    void setViestit(KayttajaViestit *viestit);

    // The pay slip printout of "Palkkalask.", put in place by the program at
    // start-up; without one the button is disabled.
    static void AsetaPalkkalaskelmanTulostus(PalkkalaskelmanTulostus *tulostus);

    // Shows the pay-type picker and gives its result; by default modally.
    std::function<void(TFormPalkkalajinValinta &)> naytaPalkkalajinValinta;
    // Asks the details of a pay model on the model row being saved; false
    // when the user cancelled. By default the model dialog.
    std::function<bool(Dataset &malli)> kysyPalkkamallinTiedot;
    // The calculator on a value; false when the user cancelled.
    std::function<bool(double &arvo)> laskin;

    // The memory tables: income rows; deduction and expense rows.
    MemDataset *RxMemD_Tulot;
    MemDataset *RxMD_kulut;
    // The table of the page on view.
    MemDataset &DS_Muokkaus() const;
    // The pay header: the data module's pay table.
    Dataset &DS_PK() const;
    PalkanLaskenta &laskenta() { return *m_laskenta; }
    int sivu() const { return m_sivu; }
    int palkkaNro() const { return m_palkkaNro; }
    int tekijaNro() const { return m_tekijaNro; }
    bool maksupaivaViritetty() const { return m_maksupaivaViritetty; }

    // Loading and saving.
    static void AsetaAktiivinenLomake(TPalkkaKForm *lomake);
    void TyhjennaMemTbl();
    void AvaaPalkka(int vuosi, int palkkaNro, int tekijaNro, bool tekijaOtsakkeesta, bool uusi);
    void TalletaRivit(bool malli);
    // Saves the rows and the header; false when nothing was saved.
    bool Act_talletaRivitExecute();
    void Ac_closeExecute();

    // Row editing and the rows the form adds by itself.
    bool HaeTiedotPalkkaRiviin(Dataset &rivit);
    void LaskeGridRivi(bool uudelleen);
    void TaytaVastalajit();
    void LisaaDataVastaRiville();
    void RiviVastalaji();
    void Ac_insDataVastaPLExecute();
    void LisaaKiinteatVahRivit();
    void LisaaLomakorvausRivi();
    int HaeSVPL();
    void LisaaSvMaksuRivi();
    void PoistaMenoRivi(int palkkalaji);
    void Ac_InsRowExecute();
    void Ac_DelRowExecute();
    void Tilimuutos();
    void AvaaLaskin();
    void Ac_LaskeExecute();
    // The calculation that ends the opening of a pay. The calculations made
    // while the pay is loaded keep their notices; this one gives the notices
    // of the last calculation made.
    void EnsimmainenLaskenta();
    void NaytaTilat();
    void VaihdaLehti(int sivu);

    // Payment day.
    void Button1Click();
    void DBDateEdit_maksuPvmExit();
    void TimerMpvmTimer();
    void DBCheckBoxEiTyelClick();

    // Stages, diary rows and pay models.
    void Ac_hyvaksyExecute();
    void Ac_TilaMuutosExecute();
    void Act_kateismaksuExecute();
    void DS_PKStateChange();
    void Act_HaePAExecute();
    void Act_hyvPAExecute();
    void Act_TalletaMalliExecute();
    // "Palkkalask.": the pay is calculated and saved, then its slip printed;
    // a printed slip marks the pay printed.
    void ToolButton2Click();

    // Controls, named as the window's parts.
    QTabWidget *PgC_palkka;
    TKQDBGrid *DBGridEH_T;
    TKQDBGrid *DBGridEH_V;
    QAction *Ac_InsRow, *Ac_DelRow, *Ac_hyvaksy, *Ac_TilaMuutos, *Act_kateismaksu, *Act_TalletaMalli,
        *Ac_close, *Ac_Laske;
    QToolButton *ToolButton2;          // pay slip
    QLabel *LabelElakeTt;              // employee's pension contribution
    QLabel *LabelEiTyel;               // " ! " above the TyEL limit
    QLabel *LabelEpa, *LabelEpaMerkki; // EPA and its "!"
    QLabel *LabelSaaRahaa, *LabelSaaMerkki;
    QLabel *LabelVaihe, *LabelKpVaihe;
    QCheckBox *DBCheckBoxEiTyel, *chViimeinenPalkka, *cbPalkkaKuittaus;
    QDateEdit *DBDateEdit_maksuPvm;
    QPushButton *Button1;              // "..." payment day
    QComboBox *HenkiloPiiri;
    QLineEdit *Selite;
    QTimer *TimerMpvm;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    void luoKentat();
    void luoToiminnot();
    void luoOtsake();
    void luoSivut();
    TKQDBGrid *luoRuudukko(MemDataset *rivit);
    void kytkeRivit(MemDataset *rivit);
    void naytaOtsake();
    void kirjoitaOtsakkeeseen(const QString &kentta, const QVariant &arvo);
    void otsakeMuokkaukseen();
    void postaaOtsake();
    void suljeTallentaen();
    int vaihe() const;
    int suorituslaji() const;
    QString suorituslajinNimi() const;
    // The open cell editors of both pages are written and closed.
    void sitoutaMuokkaus();

    // Loading.
    void TaytaPK(int vuosi);
    void HaeVanhatRivit(MemDataset &rivit, int ala, int yla, int lahdeNro, bool malli);
    void LisaaOletusrivit();
    void lisaaRivi(MemDataset &rivit, int nro, int plNro, const QString &nimi);
    // A new row's employee, pay, number, pay type and the pay type's attributes.
    void taytaUusiRivi(MemDataset &rivit, int nro, int plNro, const QString &nimi);
    // Saving.
    // Saves the rows and the header in one transaction; false when nothing was saved.
    bool talletaPalkka();
    void talletaPalkanRivit();
    void talletaMallinRivit();
    // Counter rows.
    void paivitaVastarivi(int vastalaji);
    // A deduction row of the pay type is appended when none exists.
    void lisaaKulurivi(int palkkalaji, const QVariant &kerroin = {});
    bool onRivi(MemDataset &rivit, int palkkalaji) const;
    bool RivinPoisto();
    // Appends an empty row to the page on view; false when it could not.
    bool RivinLisays();
    void PalkkalajinValinta();
    // Stages.
    bool hyvaksy();
    // Writes the pay's new stage, what `lisaksi` writes and the diary marks in one transaction.
    void kirjoitaVaihe(int uusi, const QString &virheteksti, const std::function<void()> &lisaksi);
    void paivitaHenkilonSummat(bool vahenna);
    void paivitaRuudukot();
    void PoistaPvmRivit();
    // Marks the diary events of the pay period by the pay's stage; an error is the caller's.
    void TeeHyvaksynta();
    int HaeUusiMalliNro();
    void virhe(const QString &teksti, const std::exception &e);
    void naytaHuomautukset();

    static inline PalkkalaskelmanTulostus *s_tulostus = nullptr;

    TDModVN &m_dm;
    KayttajaViestit *m_viestit;
    std::unique_ptr<DModVNLahteet> m_lahteet;
    std::unique_ptr<PalkanLaskenta> m_laskenta;
    int m_sivu = 0;
    int m_palkkaNro = 0;
    int m_tekijaNro = 0;
    int m_malliNro = 0;            // the employee's pay model
    int m_talletettavaMalli = 0;   // the model being saved
    bool m_ladataan = false;
    bool m_avataan = false;        // from loading to the first calculation
    QStringList m_huomautukset;    // the last calculation's notices not yet shown
    bool m_oletusrivit = false;
    bool m_suljettu = false;
    bool m_maksupaivaViritetty = false;
    bool m_paivitetaan = false;
    QDate m_vanhaMaksupaiva;
    QList<QLabel *> m_otsakeLuvut;
};
