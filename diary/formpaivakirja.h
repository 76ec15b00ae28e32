#pragma once

#include "diary/gridpohja.h"
#include "diary/paivakirjalista.h"

class QLabel;
class QMenu;
class QMenuBar;
class TFormPaivakirjaEdit2;
class TFormPaivakirjaEdit3;
class TPvmEdit;

// The work diary window ("Päivätapahtumat"): the company's diary events,
// filtered by worker, period, event type, work site and whether they have
// been taken into a pay, sorted by any column, with the diary's master data,
// settings and refresh modes in its menus.
class TFormPaivakirja : public TFormGridEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirja(QWidget *owner = nullptr);
    ~TFormPaivakirja() override;

    TPaivakirjaLista *QueryPKGrid;
    // The customised entry form, made once with the window.
    std::unique_ptr<TFormPaivakirjaEdit2> MuokkausLomake2;
    // The scale station, made once with the window.
    std::unique_ptr<TFormPaivakirjaEdit3> MuokkausLomake3;
    QMenuBar *MainMenu1;
    QAction *Act_lisaa2;
    QAction *Act_lisaa3;
    QAction *Act_AvaaTLajit;
    QAction *Act_AvaaHinnasto;
    QAction *Act_AvaaTyokohteet;
    QAction *Act_AvaaYksikot;
    QAction *Act_AvaaAsetukset;
    QAction *Act_Etsi;
    QAction *Act_NaytaKaikki;
    QAction *Act_NaytaTyontekija;
    QAction *Act_NaytaPvm;
    QAction *Act_NaytaTLaji;
    QAction *Act_NaytaTyokohde;
    QAction *Act_NaytaVainKuittaamattomat;
    QMenu *Tulosteet;
    QMenu *Tiedonsiirto;
    QMenu *Erikoistoiminnot;
    QAction *Palautavarmuuskopio1;
    QAction *Act_LueKX;
    QMenu *TietojenPaivitys;
    QAction *Automaattisesti1;
    QAction *Ksin1;
    QAction *PvTapahtumat;
    QAction *N1;
    QAction *Pivit2;
    QWidget *PanelPvm;
    QLabel *LabelPvm;
    TPvmEdit *DateEdit1;

    // The filters and the sort of the list.
    PaivakirjaRajaus Rajaus;
    QString RajausTekijaNimi;

    void Jarjesta(const QString &kentta, bool nouseva) override;
    // Builds the list again from the filters, the sort and the refresh mode.
    void PaivitaLista();

    void Act_NaytaKaikkiExecute();
    void Act_NaytaTyontekijaExecute();
    void Act_NaytaPvmExecute();
    void Act_NaytaTLajiExecute();
    void Act_NaytaTyokohdeExecute();
    void Act_NaytaVainKuittaamattomatExecute();
    // The refresh modes: 1 automatic, 2 manual, 3 the events of one entry day.
    void AsetaPaivitysTila(int tila);
    void Pivit2Click();
    // "Lisää2": new events in the customised entry form.
    void Act_lisaa2Execute();
    // "Etsi": the find dialog over the list.
    void Act_EtsiExecute();
    // "Vaaka": a new event at the scale station.
    void Act_lisaa3Execute();

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;

private:
    void luoValikot();
    void luoTyokalut();
    void naytaPaivitysTila(int tila);
    void viimeiselle();
    // An exchange or special window shown modally, then the list read again.
    template <class W>
    void avaaSiirto();
    bool m_naytetty = false;
};

// The diary window shown modally for `omistaja` and freed; an error is
// reported as the failure of its creation.
void NaytaPaivakirja(QWidget *omistaja);
