#pragma once

#include "framework/grid/sortlist.h"
#include "payroll/paa/palkkasuodatin.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class FrameFit;
class KayttajaViestit;
class MaksuaineistonLuonti;
class PalkkalaskelmanTulostus;
class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QToolBar;
class SalasanaDialogit;
class TFormNaytaPaivamaaralla;
class TFormTyontekijanValinta;
class TPalkkaGrid;

// The company's payroll model number, read from TIEDOT.DAT at opening.
inline int YrityksenMalliNro = 0;
// The monthly report's layout: "Kuukausiraportti2007" when true.
inline bool Kuukausiraportti2007Kaytossa = false;

// The main window. Its creation opens the company: the installation's
// folders, the company folder from "\PATH=" or the company selection, the
// checks of the company and the password, the data version, the company
// database, the tables, the pay year and the control data. A failed check
// clears KaynnistysOk and the program ends. Its body is the list of the
// company's pays with its filters and marks; its menus, speed bar and the
// list's pop-up menu reach every command of the program.
class TFormPaa : public QMainWindow {
    Q_OBJECT
public:
    // `parametrit` are the program's command-line parameters; `salasanat`
    // the password dialogs and `viestit` the message boxes (the windows when
    // nullptr).
    explicit TFormPaa(const QStringList &parametrit, SalasanaDialogit *salasanat = nullptr,
                      KayttajaViestit *viestit = nullptr, QWidget *parent = nullptr);
    ~TFormPaa() override;

    bool KaynnistysOk = false;

    // Shows a dialog modally and gives its result; tests drive the dialogs here.
    std::function<int(QDialog &)> NaytaModaalisti;
    // The report hub's pay slips, the payment-file form and the bookkeeping
    // transfer; the commands are disabled while they are missing.
    void AsetaPalkkalaskelmanTulostus(PalkkalaskelmanTulostus *tulostus);
    void AsetaMaksuaineistonLuonti(std::function<std::unique_ptr<MaksuaineistonLuonti>()> luonti);
    void AsetaKirjanpitosiirto(std::function<void()> siirto);
    // A command that opens a window of another part of the program.
    void AsetaIkkuna(QAction *toiminto, std::function<void()> avaa);
    // The update client's start-up check: run on the first show when the
    // year's calculation data is complete; none unless the program gives it.
    std::function<void()> Paivitystarkistus;

    // The application's exception handler.
    static void SovellusVirhe(const std::exception &e);
    // The message the handler reports for `e`, with its prefix.
    static QString SovellusVirheTeksti(const std::exception &e);

    // ---- the pay list ----
    TPalkkaGrid *DBGridEH_palkat = nullptr;
    QMenu *GridPopupMenu = nullptr;
    QLabel *StatusPaneeli0 = nullptr;
    QLabel *StatusPaneeli1 = nullptr;

    void NollaaSuodatus();
    void PaivitaSuodatus();
    void MuodostaSuodatin(bool nykyinenVuosi, bool merkityt, int vaihe, int kpVaihe, int tekijaNro,
                          const QDateTime &alku, const QDateTime &loppu);
    void PaivitaTilarivi();
    void AsetaPalkkatoiminnot(bool kaytossa);
    void Valitse();
    void PoistaValinta();
    // The sort marker of a column of the list.
    TKQSortMarker SarakkeenMerkki(int sarake) const { return m_merkit.value(sarake, TKQSortMarker::smNone); }
    void DBGridEH_palkatTitleClick(int sarake);
    void DBGridEH_palkatCellClick(int sarake);
    void GridPopupMenuPopup();

    // ---- actions ----
    QAction *Act_Yritystiedot, *Act_Ohjaustiedot, *Act_Laskentatiedot, *Act_Tyontekijat, *Act_Palkkalajit,
        *Act_Kerailylajit, *Act_Lopeta;
    QAction *Act_NaytaKaikki, *Act_NaytaKaikkiVaiheet, *Act_NaytaKesken, *Act_NaytaHyvaksytty, *Act_NaytaMaksettu,
        *Act_NaytaKaikkiKPVaiheet, *Act_KirjanpitoKesken, *Act_KirjanpitoValmis, *Act_NaytaPvmPerusteella,
        *Act_NaytaYksiTyontekija, *Act_NaytaValitut, *Act_NaytaTamaTyontekija, *Act_NaytaTamaVaihe,
        *Act_NaytaTamaKPVaihe, *Act_KokoRuudulle;
    QMenu *miVaiheenPerusteella, *miKPVaiheenPerusteella, *miVaihdaJarjestysta;
    QAction *Act_MerkitseKaikki, *Act_PoistaMerkinnat, *Act_Valitse, *Act_PalkkaKuittaus, *Act_PoistaPalkka,
        *Act_PoistaValitut, *Act_MuokkaaPalkkaa, *Act_KuittaaMaksetuiksi, *Act_KopioiPalkka, *Act_Maksuaineisto,
        *Act_SiirtoKirjanpitoon, *Act_TilioinninHallinta, *Act_Paivakirja;
    QAction *Act_TulostaTyontekijat, *Act_TulostaPalkkalajit, *Act_TulostaLaskentatiedot, *Act_TulostaPalkatAjalta,
        *Act_TulostaPalkkalista, *Act_TulostaPalkkakortti, *Act_TulostaPalkkatodistus, *miKuukausiraportti,
        *Act_TulostaLuontoisedut, *Act_TulostaPalkkalaskelmia, *miYhteenvetoTyontekijoittain, *miYhteenvetoAjalta,
        *Act_TulostaUlkomaalaisenTosite, *Act_TulostaAyJasenmaksu, *Act_TulostaPalkkalaskelma,
        *Act_TulostaValitutPalkat, *Act_TyoaikaRaportti;
    // The monthly report of a month asked with the month picker, in the
    // earlier layout, without the monthly report window.
    QAction *miKuukausiraporttiKuukaudelta;
    QAction *Act_Kausiveroilmoitus, *Act_TyeL, *Act_VuosiIlmoitus, *miKausiverokorjaus, *miKausiverokorjausPika,
        *Act_Valvontailmoitus;
    QAction *Act_LELTaELTilitys;
    QAction *ActTyoaikaRyhmalle, *Act_TyoaikaYllapito;
    QAction *Act_OhjeSisallys, *OhjTietoja, *Act_setUpdate, *miLueMinut;
    QToolBar *SpeedBar1 = nullptr;

    // ---- filter commands ----
    void Act_NaytaKaikkiExecute();
    void Act_NaytaVaiheellaExecute(QAction *toiminto);
    void Act_NaytaKPVaiheellaExecute(QAction *toiminto);
    void Act_NaytaTamaVaiheExecute();
    void Act_NaytaTamaKPVaiheExecute();
    void Act_NaytaYksiTyontekijaExecute();
    void Act_NaytaTamaTyontekijaExecute();
    void Act_NaytaPvmPerusteellaExecute();
    void Act_NaytaValitutExecute();
    void Act_VaihdaJarjestystaExecute(QAction *kohta);

    // ---- mark commands ----
    void Act_ValitseExecute();
    void Act_MerkitseKaikkiExecute();
    void Act_PoistaMerkinnatExecute();

    // ---- pay commands ----
    void Act_PalkkaKuittausExecute();
    void Act_MuokkaaPalkkaaExecute();
    void Act_KopioiPalkkaExecute();
    void Act_PoistaPalkkaExecute();
    void Act_PoistaValitutExecute();
    void Act_KuittaaMaksetuiksiExecute();
    void Act_TulostaPalkkalaskelmaExecute();
    void Act_TulostaValitutPalkatExecute();
    void Act_MaksuaineistoExecute();
    void Act_SiirtoKirjanpitoonExecute();
    // The basic-data window on its page `sivu`.
    void Act_PerustiedotExecute(int sivu);

    // ---- program commands ----
    void Act_LopetaExecute();
    void LueMinut1Click();

protected:
    void showEvent(QShowEvent *event) override;
    // The first run's size: the list's columns whole where the screen allows
    // (the employee's name gives way where it does not), and the window with
    // its title bar and borders wholly on its screen.
    void sovitaEnsimmainenKoko();
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QStringList &parametrit, SalasanaDialogit *salasanat);
    // The first show: the list's filter, the marks, the year's percentages.
    void FormShow();
    bool TarkistaParametrit(const QStringList &parametrit);
    bool lopeta();

    // Builds the list, the menus, the speed bar and the pop-up menu.
    void luoLista();
    void luoToiminnot();
    void luoValikot();
    void luoPikapainikkeet();
    void luoPikavalikko();
    QAction *toiminto(const QString &nimi, const QString &teksti, const QKeySequence &pikanappain = {});

    // The caption of "Yksi työntekijä..." and the name in the status bar
    // after a filter by one employee.
    void tekijaSuodatettu();
    // The current pay's field; null with no pay.
    QVariant palkanKentta(const QString &kentta) const;
    void asetaMerkki(const QString &merkki, bool merkitty);
    bool vainMerkityt() const;
    // How many of the listed pays are marked.
    int nakyviaMerkkeja();
    // Before a command on the marked pays: the marks the list does not show
    // are cleared and the user told how many were left out. False when that
    // failed; the command is not run then.
    bool rajaaMerkitListaan();
    void paivitaLista();
    int naytaModaalisti(QDialog &dialogi);

    // Opens the pay entry form on the new pay `palkkaNro` of `tekijaNro`;
    // false when it could not be shown.
    bool avaaUusiPalkkaLomakkeelle(int palkkaNro, int tekijaNro);
    // Opens the pay entry form on the current pay; false when it could not
    // be shown.
    bool muokkaaPalkkaaLomakkeella();

    KayttajaViestit &m_viestit;
    PalkkalaskelmanTulostus *m_tulostus = nullptr;
    std::function<std::unique_ptr<MaksuaineistonLuonti>()> m_maksuaineisto;
    std::function<void()> m_kirjanpitosiirto;
    bool m_naytetty = false;
    // No placement was kept: the first showing fits the window to its screen.
    bool m_ensimmainenKoko = false;
    // Fits the window again once the window manager has framed it.
    FrameFit *m_kehyksenSovitus;

    // The filter state.
    bool SuodatinNykyinenVuosi = false;
    bool SuodatinMerkityt = false;
    int SuodatinVaihe = -1;
    int SuodatinKPVaihe = -1;
    int SuodatinTekijaNro = -1;
    QDateTime SuodatinAlkuPvm;
    QDateTime SuodatinLoppuPvm;
    QString SuodatinTekijaNimi;
    // The filters' dialogs, made at their first use and kept by the window.
    TFormTyontekijanValinta *m_tyontekijanValinta = nullptr;
    TFormNaytaPaivamaaralla *m_jaksonValinta = nullptr;
    QString SuodatinJakso;
    QString SuodatinVaiheNimi;
    QString SuodatinKPVaiheNimi;

    // The filter the list shows now.
    PalkkaSuodatin m_kaytossa;
    QList<TKQSortMarker> m_merkit;
    // The count of the listed pays marked, and the company database's write
    // serial and data version it was counted at.
    int m_merkittyja = 0;
    QPair<quint64, qint64> m_merkinnatLaskettu{~quint64(0), -1};
    QActionGroup *m_ryhma1 = nullptr;
    QActionGroup *m_ryhma2 = nullptr;
};

// The main window's title: the program, and the company's name once it has one.
QString PaaikkunanOtsikko(const QString &yrityksenNimi);
// The message of the year's missing contribution percentages.
QString PuuttuvatProsentitTeksti(const QStringList &puuttuvat);
// The log hook: levels 0 and 1 as error boxes.
void NaytaLokiVirhe(QString &name, QString &text, quint8 &level);
// Copies the template table of the base data into the settings database.
void KopioiORPohj(const QString &asetusHakemisto);
// The index of the pay table for a sort by the field, ascending or descending.
QString PalkkaListanIndeksi(const QString &kentta, bool laskeva);
