#pragma once

#include "framework/forms/kqform.h"
#include "framework/search/kirjoitushaku.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class TDModVN;
class TKQDBGrid;
class TVNQuery;
class KayttajaViestit;

// "Palkkalajin valinta": picks a pay type of the current pay year, limited by
// kind, favourites and payment kind. The caller sets the choices after
// creating it and reads PLNro (0 when cancelled) after it closed.
class TFormPalkkalajinValinta : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFormPalkkalajinValinta(TDModVN &dm, QWidget *owner = nullptr);
    ~TFormPalkkalajinValinta() override;

    void setViestit(KayttajaViestit *viestit);

    // Choices: 0 all kinds, 2 texts, 3 income, 4 deductions; headings listed
    // too; a payment kind the list is limited to (0 none); favourites only.
    int Tyyppi = 0;
    bool NaytaOtsikot = true;
    int Suorituslaji = 0;
    bool VainSuosikit = true;
    // The caller's refusal of a chosen pay type: why it cannot be taken,
    // shown while the picker stays open; empty when it can.
    std::function<QString(int plNro)> Torjunta;
    // Results.
    int PLNro = 0;
    bool OnVastapalkkalaji = false;

    // Builds the list from the choices.
    void PaivitaKysely();
    void Act_OKExecute();
    void Act_PeruutaExecute();
    void Act_SuosikkiExecute();
    void Act_OletusExecute();
    // A typed character of the list's search; Backspace takes one off.
    void PLGridKeyPress(QChar merkki);
    void PoistaHakumerkki();
    // The cursor moved down (or up) onto the current row: a heading is stepped over.
    void OhitaOtsikko(bool alas);

    TKQDBGrid *PLGrid;
    QRadioButton *rbSuosikit, *rbKaikki;
    QRadioButton *rbTulot, *rbVahennykset, *rbTekstit, *rbKaikkiTyypit;
    QCheckBox *cbOtsikot, *cbVainYksiSuorituslaji;
    QComboBox *cbSuorituslaji;
    QLabel *HakuTeksti;
    QPlainTextEdit *Memo;
    QAction *Act_OK, *Act_Peruuta, *Act_Suosikki, *Act_Oletus;
    TVNQuery &kysely() const { return *m_kysely; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    void luoToiminnot();
    void asetaValinnoista();
    bool hae(const QString &teksti);
    bool osuu(const QString &kentta, const QString &teksti) const;
    void vaihdaLipputieto(const QString &kentta);
    void naytaSelite();
    QString eiListalla() const;
    // A key typed outside the list goes to its search.
    bool ohjaaHakuun(QWidget *kohde, QKeyEvent *nappain);

    TDModVN &m_dm;
    KayttajaViestit *m_viestit;
    std::unique_ptr<TVNQuery> m_kysely;
    Kirjoitushaku m_haku;
    int m_edellinenRivi = 0;
    bool m_siirretaan = false;
    // While the list is built again its moves do not end the typed search.
    bool m_haetaan = false;
};
