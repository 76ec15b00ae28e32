#pragma once

#include "framework/forms/kqform.h"
#include "payroll/palkka/palkankirjaus.h"

#include <QStringList>
#include <functional>
#include <memory>

class Dataset;
class Field;
class PalkkalaskelmanTulostus;
class KayttajaViestit;
class MemDataset;
class QAction;
class QCheckBox;
class QComboBox;
class TPvmEdit;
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
// paid: the pay itself, its loading, calculation, saving and stages are
// TPalkanKirjaus; the window shows its header and rows and takes the typing.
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

    // The pay the window shows.
    TPalkanKirjaus &kirjaus() { return *m_kirjaus; }
    // The memory tables of the pay: income rows; deduction and expense rows.
    MemDataset *RxMemD_Tulot;
    MemDataset *RxMD_kulut;
    // The table of the page on view.
    MemDataset &DS_Muokkaus() const { return m_kirjaus->DS_Muokkaus(); }
    // The pay header: the data module's pay table.
    Dataset &DS_PK() const { return m_kirjaus->DS_PK(); }
    PalkanLaskenta &laskenta() { return m_kirjaus->laskenta(); }
    int sivu() const { return m_kirjaus->sivu; }
    int palkkaNro() const { return m_kirjaus->palkkaNro; }
    int tekijaNro() const { return m_kirjaus->tekijaNro; }
    bool maksupaivaViritetty() const { return m_maksupaivaViritetty; }

    // Loading and saving.
    static void AsetaAktiivinenLomake(TPalkkaKForm *lomake);
    void TyhjennaMemTbl();
    void AvaaPalkka(int vuosi, int palkkaNro, int tekijaNro, bool tekijaOtsakkeesta, bool uusi);
    // Saves the rows and the header; false when nothing was saved.
    bool Act_talletaRivitExecute();
    void Ac_closeExecute();

    // Row editing.
    void LaskeGridRivi(bool uudelleen);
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
    QLabel *LabelEiTyel;               // " ! " the month reaches the TyEL limit
    QLabel *LabelEiVerokorttia;        // the withholding of a pay without a tax card
    QLabel *LabelEpa, *LabelEpaMerkki; // EPA and its "!"
    QLabel *LabelSaaRahaa, *LabelSaaMerkki;
    QLabel *LabelVaihe, *LabelKpVaihe;
    QCheckBox *DBCheckBoxEiTyel, *chViimeinenPalkka, *cbPalkkaKuittaus;
    TPvmEdit *DBDateEdit_maksuPvm;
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
    // Why a value typed into the field of the current deduction row is
    // refused: the calculation or the counter rows set it; empty when it
    // may be typed.
    QString laskettuKentta(const Field &kentta);
    // Why the pay type cannot become the pay type of the current row of
    // `rivit`, however it is given (typed into the cell, picked in the
    // picker): one the pay year lacks; a row the calculation or the counter
    // rows make is neither added nor turned into another by hand; a counter
    // pay type comes only with its main pay type; a heading, or a pay type of
    // the other page's kind, is no row's. Empty when it can.
    // `kirjoitettu` is the text typed, named when it is no pay type.
    QString rivinPalkkalajiTorjutaan(MemDataset &rivit, int palkkalaji, const QString &kirjoitettu = {});
    // Why a pay type of kind `tyyppi` (PLTyyppi) does not belong on the page
    // of `rivit`: income on the deduction page, deductions on the income
    // page; empty when it does.
    QString sivulleKuulumaton(const MemDataset &rivit, int tyyppi) const;
    // Whether the pay type is the counter pay type of an income row.
    bool vastarivi(int palkkalaji);
    void kytkeRivit(MemDataset *rivit);
    void naytaOtsake();
    void suljeTallentaen();
    int vaihe() const { return m_kirjaus->vaihe(); }
    QString suorituslajinNimi() const;
    // The open cell editors of both pages are written and closed.
    void sitoutaMuokkaus();

    bool RivinPoisto();
    // Appends an empty row to the page on view; false when it could not.
    bool RivinLisays();
    // The pay type of the current row from the picker; false when cancelled.
    bool PalkkalajinValinta();
    // The command of the current cell of a pay in progress, for a double
    // click on it or "+": the pay-type picker on the pay type, the
    // calculator on the quantity or the unit price; false on any other cell.
    bool solunKomento(TKQDBGrid &ruudukko);
    // Approval as "Hyväksy" does it; the window follows the stage.
    bool hyvaksy();
    // The figures and marks of a calculation on the window.
    void naytaLaskenta(const Laskentatulos &tulos);
    int HaeUusiMalliNro();
    void naytaHuomautukset();

    static inline PalkkalaskelmanTulostus *s_tulostus = nullptr;

    TDModVN &m_dm;
    KayttajaViestit *m_viestit;
    std::unique_ptr<TPalkanKirjaus> m_kirjaus;
    bool m_avataan = false;        // from loading to the first calculation
    bool m_suljettu = false;
    bool m_maksupaivaViritetty = false;
    bool m_paivitetaan = false;
    // The counter pay type of the pay type an income row had before its
    // pay type was changed; 0 when none is waiting.
    int m_entinenVastalaji = 0;
    QDate m_vanhaMaksupaiva;
    QList<QLabel *> m_otsakeLuvut;
};
