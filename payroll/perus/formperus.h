#pragma once

#include "framework/search/kirjoitushaku.h"
#include "payroll/yhteiset/formedit.h"

#include <QList>
#include <QString>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTableView;
class QTreeWidget;
class Dataset;
class Query;
class TDBComboBox;
class TDBEdit;
class TEtsiDialogi;
class TValueComboBox;
class TietoLista;

// The basic-data window: company details, settings, the pay year with its
// calculation data, employees, pay types and collection kinds on six pages,
// with the actions that open their editors. Made for one showing and freed.
class TFormPerus : public TFormEdit {
    Q_OBJECT
public:
    enum Sivu { Yritystiedot = 0, Ohjaustiedot = 1, Laskentatiedot = 2, Tyontekijat = 3, Palkkalajit = 4, Kerailylajit = 5 };

    explicit TFormPerus(QWidget *owner = nullptr);
    ~TFormPerus() override;

    // The main window's basic-data actions: shows the window modally on the
    // page `sivu` (the action's Tag) and frees it.
    static int Avaa(QWidget *owner, int sivu);

    QTabWidget *pc_Perustiedot;
    QWidget *Tab_Yritystiedot;
    QWidget *Tab_Ohjaustiedot;
    QWidget *Tab_Laskentatiedot;
    QWidget *TabS_hlo;
    QWidget *TabS_pl;
    QWidget *Tabs_KerailyLajit;

    QAction *Act_muokkaa;
    QAction *Act_lisaa;
    QAction *Act_poista;
    QAction *Act_etsi;
    QAction *Act_Tulosta;
    QAction *Act_Ohjeet;
    QAction *Act_poistu;
    QAction *Act_KopioiPohjaksi;
    QAction *Act_Suosikki;
    QAction *Act_Oletus;
    QAction *Act_PalkkavuodenVaihto;
    QAction *Act_KopioiYritystiedot;
    QAction *actKopioiKerailyPLPEruste32;
    // Menu "T&ulosteet".
    QAction *miTyontekijaluettelo;
    QAction *miPalkkalajit;
    QAction *miTyontekijatuloste;
    QAction *tyntekijraportit1;

    // Lists.
    TietoLista *DBG_hloList;
    TietoLista *DBGridEH_pl;
    TietoLista *DBGridEH_lastie;
    Query *QueryGridHenkilot;
    QLabel *hakuTeksti;
    QLabel *hakuTekstihlo;
    QRadioButton *rbNykyiset;
    QRadioButton *rbKaikki;
    QButtonGroup *rbPLFilter;
    TDBEdit *EditNykyinenPalkkavuosi;
    QTreeWidget *TreeView1;
    QList<int> ListBox1;   // the kinds' numbers by top-level node

    // Company page.
    TDBEdit *EditNimi;
    TDBEdit *EditPostiNro;
    TDBEdit *EditYTunnus;
    TDBComboBox *ComboKotipaikka;

    // Settings page.
    QComboBox *cbKirjaaSotu;
    QCheckBox *Cb_password;
    TValueComboBox *comboToslaji;
    QLineEdit *EditSahkoinenIlmoitus;
    QLineEdit *EditTyelIlmoitusPolku;
    QLineEdit *EditKausiveroPolku;
    QCheckBox *cbSahkoinenKopio;
    QLabel *LabelLelNro;
    QLabel *LabelTaELNro;
    TDBEdit *EditLelNro;
    TDBEdit *EditTaELNro;
    TDBComboBox *RxDBLookupCombo1;
    QToolButton *btnMuokkaaPankkitileja;
    QPushButton *SpeedButton6; // "Pankkiohjelmat"
    QLineEdit *EditMaksajanTunnus;
    QLineEdit *EditVerotusYhteysHlo;
    QLineEdit *EditVerotusYhteysHloPuh;
    QLineEdit *EditOmaAloitteisetViitenro;
    QLineEdit *EditOmaAloitteisetSaajanNimi;
    TValueComboBox *cbIBAN;
    QGroupBox *GB_Tyel;
    QButtonGroup *RG_TS;
    QLineEdit *E_TyelSopNro;
    QButtonGroup *RG_IlmoitusTekniikka;
    QLineEdit *EditKopioidenMaara;
    QCheckBox *cbPalkkakuittaus;
    QComboBox *CB_OhjNimiTul;
    QCheckBox *cbKeskihinta;
    QLabel *Label1rfalku;
    QLabel *lblViitehuomautus;

    // The operations the Parts of the other pages and the tests reach.
    void pc_PerustiedotChange();
    void Act_muokkaaExecute();
    void Act_lisaaExecute();
    void Act_poistaExecute();
    void Act_etsiExecute();
    void Act_SuosikkiExecute();
    void Act_OletusExecute();
    void Act_KopioiPohjaksiExecute();
    void Act_poistuExecute();
    void Act_PalkkavuodenVaihtoExecute();
    void Act_KopioiYritystiedotExecute();
    void actKopioiKerailyPLPEruste32Execute();
    void rbHloFilterClick(int tag);
    void rbPLFilterClick(int tag);
    void DBG_hloListTitleClick(int sarake);
    // Typed search: a key press on the lists; true when used.
    bool KeyPressEnterMuokkaus(QChar merkki);
    bool GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FindDialog1Find(const QString &teksti, bool alas);
    QString hakuteksti() const;

    void LueAsetukset();
    void TalletaAsetukset();
    bool TarkistaTyelSopNro();
    // "Veroviraston IBAN" chosen or typed: the company's one receiving
    // account of the tax administration, the same the slip shows. False
    // when a mistyped account was refused (it stays in the box).
    bool TallennaVerotili();
    void PaivitaKerailylajiPuu();
    void EditNimiExit();
    void EditLelNroExit(TDBEdit *edit);
    void AineistoPolkuExit(QLineEdit *edit);
    void EditOmaAloitteisetTilinroExit(QLineEdit *edit);
    void EditKopioidenMaaraExit();
    void RG_TSExit();
    void RxDBLookupCombo1Change();
    void btnMuokkaaPankkitilejaClick();
    void SpeedButton6Click();
    void Act_TulostaExecute();
    void Act_TyontekijatulosteExecute();
    // The new-copy flag: a pay type was just added from the base data.
    bool uusiKopio() const { return m_uusiKopio; }

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void luoToiminnot();
    QWidget *luoYrityssivu();
    QWidget *luoAsetussivu();
    QWidget *luoLaskentasivu();
    QWidget *luoHenkilosivu();
    QWidget *luoPalkkalajisivu();
    QWidget *luoKerailysivu();
    void asetaHenkilokysely(const QString &jarjestys);
    void lueHenkilotUudelleen();
    void paikallaTekijaNro(int tekijaNro);
    void postaaAvoimet();
    void muokkaaTyontekijaa();
    void muokkaaPalkkalajia();
    void muokkaaLaskentatietoja();
    void muokkaaKerailylajia();
    void lisaaTyontekija();
    void lisaaPalkkalaji();
    void poistaTyontekija();
    void poistaPalkkalaji();
    void poistaPalkkavuosi();
    bool hae(const QString &teksti);
    bool haeNimella(const QString &teksti);
    bool haeNumerolla(const QString &teksti);
    void avaaPankkitilit();
    void asetaAsetussivunNakyvyys();
    void kirjoitaAsetus(QLineEdit *edit);
    void paivitaViiteHuomautukset();
    void talletaVanhaTeksti(QWidget *edit);

    Kirjoitushaku m_haku;
    // The lists outlive the window: what they tell the typed search goes
    // before it does.
    QObject m_hakuYhteys;
    QString m_vanhaTeksti;
    int m_kopiotAlussa = 1;
    bool m_uusiKopio = false;
    bool m_etsiAvattu = false;
    bool m_suljetaan = false;
    QList<int> m_henkiloJarjestys;   // the sort marker of each column: 0 none, 1 up, 2 down
    TEtsiDialogi *m_etsi = nullptr;
    Query *m_pankkitilit = nullptr;
};
