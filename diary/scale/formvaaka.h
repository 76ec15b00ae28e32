#pragma once

#include "diary/editpohja.h"
#include "diary/scale/painosaannot.h"
#include "diary/scale/vaakajasennin.h"
#include "diary/scale/viivakoodi.h"
#include "diary/syottotuki.h"
#include "framework/controls/lukukentat.h"

#include <QElapsedTimer>
#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class TDBComboBox;
class TDBEdit;
class TDBPvmEdit;
class TKQDBGrid;
class TVaakaPortti;
class TViimeisimmat;

// The weighing station ("VaakaLiittymä"): picking work entered event by event
// while a scale streams its readings over a serial port and a barcode reader
// types workers' and settings' codes as keys. Each saved weighing becomes a
// new diary row stamped with the station's id. The rules live in
// painosaannot, viivakoodi, TVaakaJasennin and vaihtotiedosto; the window
// wires them to its fields, port and timers.
class TFormPaivakirjaEdit3 : public TFormPaivakirjaEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaEdit3(QWidget *owner = nullptr);
    ~TFormPaivakirjaEdit3() override;

    TDBPvmEdit *EditPvm;
    TDBComboBox *ComboTLaji;
    TDBEdit *DBEditAHinta;
    QCheckBox *cbLukitseHinta;
    TDBComboBox *ComboTyokohde;
    TKokonaislukuKentta *laatikko_maara;
    TDBEdit *DBEdit1;
    QLineEdit *DBEditTaara;
    TDBEdit *DBEditMaara;
    QLineEdit *ComboMaara;
    TDBEdit *DBEdit2;
    QLabel *LabelPoimijanumero;
    TDBEdit *DBEditPoimijaNro;
    TDBComboBox *RxComboTyontekija;
    QLabel *LabelTaara;
    QLabel *LabelBrutto;
    // "Syötetty", "Syöttäjä", "Muokattu", "Muokkaaja": the row's stamps, read-only.
    QList<TDBEdit *> Leimat;
    TDBEdit *DBEdit_TapL;
    TDBEdit *DBEdit_TKn;
    QWidget *PanelVaakaLukemat;
    QLabel *paino_vaaka;
    QLabel *taara_kg;
    QLabel *nettopaino_vaaka;
    // What is wrong with the scale's data, shown until a good reading comes.
    QLabel *LabelVaakaViesti;
    QPushButton *BtnLisaa;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
    QGroupBox *grp_barcode;
    QRadioButton *viivakoodi_kaytossa;
    QRadioButton *Viivakoodi_ei_kaytossa;
    QCheckBox *viivakoodikuitti;
    QGroupBox *GroupBox1;
    QList<QLabel *> Merkkivalot; // CONN, DSR, RLSD, RX
    QPushButton *nase;
    QLabel *tilatieto;
    TKQDBGrid *dbGrid1;
    TViimeisimmat *query_viim;
    TVaakaPortti *ComPort1;
    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *TimerTallennusOK;
    // Brings the diary's list to the saved rows after the last save.
    QTimer *SelausAjastin;

    // The timers' intervals in milliseconds (tests shorten them).
    int HiljaisuusRaja = 5000;   // no data since showing
    int NollanJalkeen = 10000;   // silence after a zero reading
    int VarmuuskopioViive = 30000;
    int TallennusOKAika = 2000;
    int SelausViive = 2000;
    // Keys held back as a possible code's go on as a person's after this
    // long without another key.
    int PidatysAika = 2 * viivakoodi::Kiila::Merkkivali;

    double Nettopaino = 0;
    bool Nollattu = true;
    bool MuokkausTila = false;
    double FBrutto = 0;
    double FTaara = 0;

    // Serial data received.
    void LueVaaka(const QByteArray &tavut);
    // One reading of the scale.
    void KasittelePaino(double brutto);
    void DBEditMaaraExit();
    // The worker check of a save; false stops it (the user was told why).
    bool TarkistaTekija();
    void TallennaPunnitus();
    // Stores the row and starts the next one; false when the row was refused.
    bool Act_LisaaExecute();
    void BtnLisaaClick();
    void Timer2Timer();
    // The status: 0 empty, 1 "Tallennus OK", 2 "Varmuuskopio OK", 3 "Odota".
    void NaytaTila(int tila);
    // The figures are red: not zeroed since the last save, or the scale silent.
    bool LukematPunaisella() const;
    bool PoimijaTila() const { return m_poimijaTila; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void luoKentat();
    void luoPaneelit();
    syottotuki::Kentat kentat() const;
    void asetaNumerokentta(bool poimija);
    void varit(bool vihrea);
    // A line of the scale refused: the weighing read before it is dropped.
    void lukemaHylatty();
    // The gross weight handled: a reading of the scale, or (lukema false)
    // the weight held worked out again for another box count or worker.
    void kasittelePaino(double brutto, bool lukema);
    // The settings as they are now, or as read once for the thing being
    // done (an event of its boxes, the scale's data, a save): read when a
    // rule first asks, every rule it runs then sees the same settings, and
    // the file is not read for each.
    painosaannot::Asetukset asetukset() const;
    class AsetuksetKerran {
    public:
        explicit AsetuksetKerran(const TFormPaivakirjaEdit3 &asema);
        ~AsetuksetKerran();
        AsetuksetKerran(const AsetuksetKerran &) = delete;
        AsetuksetKerran &operator=(const AsetuksetKerran &) = delete;

    private:
        const TFormPaivakirjaEdit3 &m_asema;
        bool m_oma;
    };
    mutable std::optional<painosaannot::Asetukset> m_asetukset;
    mutable bool m_kerran = false; // within a thing done: the settings once read are kept for it
    int laatikot() const;
    double taaraLaatikolta() const;
    void hinta();
    bool hintaPuuttuu() const;
    void numerostaPoistuttu();
    void numeroEnter();
    bool kasitteleNappain(QKeyEvent *nappain);
    // The keys held back go on as a person's, into the box they were typed in.
    void vapautaNappaimet();
    // The hold's time is up: the held keys go on as a person's, unless the
    // window was busy meanwhile and keys typed then may still wait.
    void pidatysPaattyi();
    void unohdaNappaimet();
    // Characters typed into `kentta` past the wedge.
    void toista(QWidget *kentta, const QString &merkit);
    void kohdista(viivakoodi::Kohde kohde);
    bool kuittausPaalla() const;
    // Keys on "Lisää", and leaving it, go to the box count.
    bool lisaaltaLaatikoihin() const;
    // The newest weighings read again, or (`tallennettu`, an event's
    // number) with the event just saved taken in.
    void paivitaViimeisimmat(std::optional<qint64> tallennettu = std::nullopt);
    // The columns of the newest weighings as wide as their cells: every
    // row measured again, or only the row `uusi` that came to the list.
    void sovitaSarakkeet(int uusi);
    // The status label's text without painting it.
    void asetaTila(int tila);
    bool tallentamatonPunnitus() const;
    // The station's row is being edited (not saved or cancelled).
    bool riviAuki() const;
    // The scale is in use and its port could not be opened: quantities are typed.
    bool porttiKiinni() const;
    // Why a save would store nothing (empty when a weighing waits).
    QString eiTallennettavaa() const;
    // The row's total of the net weight, the figure a save stores.
    void laskeYhteensa();
    void merkkivalo(int kohta, bool paalla);
    void rivinOletukset();
    void vaakaViesti(const QString &viesti);

    TVaakaJasennin m_jasennin;
    // The widths of the newest weighings' cells, a list a row, and of the column titles.
    QList<QList<int>> m_leveydet;
    QList<int> m_otsikot;
    QTimer *m_rxValo;
    viivakoodi::Kiila m_kiila;
    QTimer *m_pidatysAjastin;
    QElapsedTimer m_pidatysAlkoi; // when the hold's timer was last started
    QPointer<QWidget> m_pidatynKentta; // where the held keys were typed
    bool m_toistetaan = false;         // keys typed past the wedge
    bool m_poimijaTila = false;
    bool m_numeroPoistuttu = false;
    const QEvent *m_nahtyNappain = nullptr; // the last key the wedge saw in a field
    bool m_punainen = true;
    // A weighing read (or typed while the port is shut) and not yet saved;
    // saved by the last save; a quantity typed that leaves no net weight; or none.
    enum class Punnitus { Ei, Odottaa, Tallennettu, EiNettoa };
    Punnitus m_punnitus = Punnitus::Ei;
};
