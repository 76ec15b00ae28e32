/*
 * The editor for one working-time row. The constructor builds the widgets and their signals.
 * Muokkaa switches to edit mode and is meant to run before the window is shown. The first
 * showEvent fills the employee list, sets the add-mode defaults, computes the total and records
 * the boxes so reject can tell whether anything was typed. Rivi() assembles a row from the fields;
 * LaskeKokonaisaika uses it on every date or time change, and Button1Click validates it and stores
 * it unless PalautaVain is set. ValittuTekijaNro carries the wanted employee into the next rebuild
 * of the drop-down.
 */
#include "diary/worktime/tyoaikalisays.h"

#include "data/dmodvn.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/aikaedit.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "payroll/yhteiset/tyontekijalista.h"
#include "platform/clock/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The moment of a date field and a time field; an empty date is today.
QDateTime hetki(const TPvmEdit &pvm, const TAikaEdit &aika)
{
    QDate paiva;
    try {
        // pvm.date() may throw on text it cannot read; both a throw and an invalid day give a null
        // moment.
        paiva = pvm.text().trimmed().isEmpty() ? Clock::today() : pvm.date();
    } catch (const std::exception &) {
        return {};
    }
    // The total stays empty when a null moment arrives at LaskeKokonaisaika.
    return paiva.isValid() ? QDateTime(paiva, aika.time()) : QDateTime();
}

} // namespace

TfmTyoaikaLisays::TfmTyoaikaLisays(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("fmTyoaikaLisays"));
    setWindowTitle(QStringLiteral("Muokkaa"));
    QueryTyontekijat = new TVNQuery(this);

    auto *vasen = new QWidget(this);
    auto *ruudukko = new QGridLayout(vasen);
    rdttComboFiltter = new TRadioGRP(vasen);
    rdttComboFiltter->setObjectName(QStringLiteral("rdttComboFiltter"));
    rdttComboFiltter->setTitle(QStringLiteral("Työntekijän valinta"));
    rdttComboFiltter->setItems({QStringLiteral("&Nykyiset"), QStringLiteral("&Lopettaneet"), QStringLiteral("&Kaikki")});
    rdttComboFiltter->setColumns(3);
    // Item 0, "Nykyiset", is the filter on opening.
    rdttComboFiltter->setItemIndex(0);
    comboTyontekija = new QComboBox(vasen);
    comboTyontekija->setObjectName(QStringLiteral("comboTyontekija"));
    comboTyontekija->setMinimumWidth(260);
    B_AsHaku = new QPushButton(QStringLiteral("..."), vasen);
    B_AsHaku->setObjectName(QStringLiteral("B_AsHaku"));
    B_AsHaku->setFixedWidth(32);

    pnMuokkaa = new QWidget(vasen);
    pnMuokkaa->setObjectName(QStringLiteral("pnMuokkaa"));
    auto *muokkaa = new QGridLayout(pnMuokkaa);
    lblTekijaNro = new QLabel(pnMuokkaa);
    lblTekijaNro->setObjectName(QStringLiteral("lblTekijaNro"));
    lblNimi = new QLabel(pnMuokkaa);
    lblNimi->setObjectName(QStringLiteral("lblNimi"));
    muokkaa->addWidget(new QLabel(QStringLiteral("Työntekijä nro"), pnMuokkaa), 0, 0);
    muokkaa->addWidget(lblTekijaNro, 0, 1);
    muokkaa->addWidget(new QLabel(QStringLiteral("Työntekijän nimi :"), pnMuokkaa), 1, 0);
    muokkaa->addWidget(lblNimi, 1, 1);
    muokkaa->setColumnStretch(1, 1);
    // The read-only employee panel stays hidden unless Muokkaa shows it.
    pnMuokkaa->hide();

    auto *valinta = new QWidget(vasen);
    auto *valintaAsettelu = new QVBoxLayout(valinta);
    valintaAsettelu->setContentsMargins(0, 0, 0, 0);
    valintaAsettelu->addWidget(rdttComboFiltter);
    auto *comboRivi = new QHBoxLayout;
    comboRivi->addWidget(comboTyontekija, 1);
    comboRivi->addWidget(B_AsHaku);
    valintaAsettelu->addLayout(comboRivi);
    ruudukko->addWidget(valinta, 0, 0, 1, 3);
    // The panel and the selection share the same grid cell; Muokkaa hides one and shows the other,
    // so only one is visible.
    ruudukko->addWidget(pnMuokkaa, 0, 0, 1, 3);
    m_valinta = valinta;

    // Builds one labelled date and time pair on row `rivi`, writes the new widgets into the
    // members passed by reference, and makes both recompute the total.
    const auto pari = [&](int rivi, const QString &otsikko, const char *pvmNimi, const char *aikaNimi, TPvmEdit *&pvm,
                          TAikaEdit *&aika) {
        pvm = new TPvmEdit(vasen);
        pvm->setObjectName(QString::fromLatin1(pvmNimi));
        pvm->setShowPopupCal(true);
        aika = new TAikaEdit(vasen);
        aika->setObjectName(QString::fromLatin1(aikaNimi));
        aika->setAccessibleName(otsikko);
        auto *otsake = new QLabel(otsikko, vasen);
        otsake->setBuddy(pvm);
        ruudukko->addWidget(otsake, rivi, 0);
        ruudukko->addWidget(pvm, rivi, 1);
        ruudukko->addWidget(aika, rivi, 2);
        // textChanged recomputes on each keystroke in the date, not only when the field loses
        // focus.
        connect(pvm, &QLineEdit::textChanged, this, [this] { LaskeKokonaisaika(); });
        connect(aika, &TAikaEdit::timeChanged, this, [this] { LaskeKokonaisaika(); });
    };
    pari(1, QStringLiteral("Aloitusaika"), "DateEdit971", "cxTimeEdit1", DateEdit971, cxTimeEdit1);
    pari(2, QStringLiteral("Lopetusaika"), "DateEdit972", "cxTimeEdit2", DateEdit972, cxTimeEdit2);
    pari(3, QStringLiteral("Tauko alkoi"), "DateEdit973", "cxTimeEdit3", DateEdit973, cxTimeEdit3);
    pari(4, QStringLiteral("Tauko loppui"), "DateEdit974", "cxTimeEdit4", DateEdit974, cxTimeEdit4);
    CheckBox1 = new QCheckBox(QStringLiteral("Ei taukoa"), vasen);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ruudukko->addWidget(CheckBox1, 5, 1);
    // The total is computed only; the field is disabled so it cannot be typed into.
    cxTimeEdit5 = new QLineEdit(vasen);
    cxTimeEdit5->setObjectName(QStringLiteral("cxTimeEdit5"));
    cxTimeEdit5->setEnabled(false);
    cxTimeEdit5->setAlignment(Qt::AlignRight);
    ruudukko->addWidget(new QLabel(QStringLiteral("Työaika *"), vasen), 6, 0);
    ruudukko->addWidget(cxTimeEdit5, 6, 2);
    Edit1 = new QLineEdit(vasen);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(100);
    auto *kommentti = new QLabel(QStringLiteral("Kommentti"), vasen);
    kommentti->setBuddy(Edit1);
    ruudukko->addWidget(kommentti, 7, 0);
    ruudukko->addWidget(Edit1, 7, 1, 1, 2);
    ruudukko->addWidget(new QLabel(QStringLiteral("* = lasketaan automaattisesti"), vasen), 8, 0, 1, 3);

    auto *oikea = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Tallenna"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Peruuta"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    oikea->addWidget(Button1);
    oikea->addWidget(Button2);
    oikea->addStretch(1);
    auto *asettelu = new QHBoxLayout(this);
    asettelu->addWidget(vasen, 1);
    asettelu->addLayout(oikea);

    setTabOrder(comboTyontekija, B_AsHaku);
    setTabOrder(B_AsHaku, DateEdit971);
    setTabOrder(DateEdit971, cxTimeEdit1);
    setTabOrder(cxTimeEdit1, DateEdit972);
    setTabOrder(DateEdit972, cxTimeEdit2);
    setTabOrder(cxTimeEdit2, DateEdit973);
    setTabOrder(DateEdit973, cxTimeEdit3);
    setTabOrder(cxTimeEdit3, DateEdit974);
    setTabOrder(DateEdit974, cxTimeEdit4);
    setTabOrder(cxTimeEdit4, CheckBox1);
    setTabOrder(CheckBox1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    // Remembers the current employee before the filter rebuilds the list, so the same person stays
    // selected if the new list has them. Example: with worker 12 selected, switching to "Kaikki"
    // keeps 12, while a list without 12 leaves nothing selected.
    connect(rdttComboFiltter, &TRadioGRP::clicked, this, [this] {
        ValittuTekijaNro = comboTyontekija->currentData().isValid() ? comboTyontekija->currentData().toInt() : 0;
        TeeTyontekijaAlasVetoSql();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(B_AsHaku, &QPushButton::clicked, this, [this] { B_AsHakuClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Peruuta goes through the overridden reject, so it asks about typed changes like Esc and X.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmTyoaikaLisays::Muokkaa(const TTYoaikaRecord &rivi)
{
    // Called before the first show, so showEvent skips the add-mode defaults and records these
    // values as the starting state.
    m_muokkaus = true;
    m_tekijaNro = rivi.TekijaNro;
    setWindowTitle(QStringLiteral("Muokkaa tietoja"));
    m_valinta->hide();
    pnMuokkaa->show();
    lblTekijaNro->setText(QString::number(rivi.TekijaNro));
    lblNimi->setText(rivi.Nimi);
    AlkuperainenAloitusaika = rivi.Aloitusaika;
    const QList<QPair<QPair<TPvmEdit *, TAikaEdit *>, QDateTime>> kentat = {
        {{DateEdit971, cxTimeEdit1}, rivi.Aloitusaika},
        {{DateEdit972, cxTimeEdit2}, rivi.LopetusAika},
        {{DateEdit973, cxTimeEdit3}, rivi.TaukoAlkoi},
        {{DateEdit974, cxTimeEdit4}, rivi.TaukoLoppui},
    };
    // An invalid moment is shown as the row's end. Example: a row stored without break moments
    // shows both break fields as its stop time.
    for (const auto &[pari, arvo] : kentat) {
        pari.first->setDate(arvo.isValid() ? arvo.date() : rivi.LopetusAika.date());
        pari.second->setTime(arvo.isValid() ? arvo.time() : rivi.LopetusAika.time());
    }
    // Checking the box here fires toggled, so CheckBox1Click disables the break fields and zeroes
    // their times; Rivi then uses the end for both break moments anyway.
    CheckBox1->setChecked(rivi.TaukoAlkoi == rivi.TaukoLoppui);
    Edit1->setText(rivi.Kommentti);
    LaskeKokonaisaika();
}

TTYoaikaRecord TfmTyoaikaLisays::Rivi() const
{
    TTYoaikaRecord rivi;
    // Edit mode keeps the stored employee; add mode takes the drop-down's data, or 0 when nothing
    // is selected.
    rivi.TekijaNro = m_muokkaus ? m_tekijaNro
                                : (comboTyontekija->currentIndex() >= 0 ? comboTyontekija->currentData().toInt() : 0);
    rivi.Nimi = m_muokkaus ? lblNimi->text() : comboTyontekija->currentText();
    rivi.Aloitusaika = hetki(*DateEdit971, *cxTimeEdit1);
    rivi.LopetusAika = hetki(*DateEdit972, *cxTimeEdit2);
    if (CheckBox1->isChecked()) {
        // Both break moments equal the end, which gives a break of zero length.
        rivi.TaukoAlkoi = rivi.LopetusAika;
        rivi.TaukoLoppui = rivi.LopetusAika;
    } else {
        rivi.TaukoAlkoi = hetki(*DateEdit973, *cxTimeEdit3);
        rivi.TaukoLoppui = hetki(*DateEdit974, *cxTimeEdit4);
    }
    rivi.Kommentti = Edit1->text();
    return rivi;
}

void TfmTyoaikaLisays::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    if (m_naytetty)
        return;
    // The defaults are set once: what was typed stays through messages and searches.
    m_naytetty = true;
    // The drop-down is built here rather than in the constructor, after Muokkaa may have switched
    // the mode.
    TeeTyontekijaAlasVetoSql();
    if (!m_muokkaus) {
        // In add mode all four moments start at today 12:00, so they are equal until the user
        // changes them.
        for (TPvmEdit *pvm : {DateEdit971, DateEdit972, DateEdit973, DateEdit974})
            pvm->setDate(Clock::today());
        for (TAikaEdit *aika : {cxTimeEdit1, cxTimeEdit2, cxTimeEdit3, cxTimeEdit4})
            aika->setTime(QTime(12, 0));
    }
    LaskeKokonaisaika();
    // The record is taken after the defaults, so only the user's own edits count as changes.
    m_alku.muista({comboTyontekija, DateEdit971, cxTimeEdit1, DateEdit972, cxTimeEdit2, DateEdit973, cxTimeEdit3,
                   DateEdit974, cxTimeEdit4, CheckBox1, Edit1});
}

void TfmTyoaikaLisays::reject()
{
    // The gate took the typed texts first (and gave the refused ones up).
    if (!SaaLuopua(m_alku.muutettu()))
        return;
    TCustomKQForm::reject();
}

void TfmTyoaikaLisays::TeeTyontekijaAlasVetoSql()
{
    // The radio index maps to the list filter; the list is rebuilt and then searched for
    // ValittuTekijaNro.
    AvaaTyontekijaLista(*QueryTyontekijat, RajausKohdasta(rdttComboFiltter->itemIndex()), *comboTyontekija);
    comboTyontekija->setCurrentIndex(comboTyontekija->findData(ValittuTekijaNro));
    // Reset so the remembered employee applies to one rebuild only.
    ValittuTekijaNro = -1;
}

void TfmTyoaikaLisays::LaskeKokonaisaika()
{
    const TTYoaikaRecord rivi = Rivi();
    // The total appears only when both start and end are valid moments; otherwise the field is
    // cleared.
    cxTimeEdit5->setText(rivi.Aloitusaika.isValid() && rivi.LopetusAika.isValid()
                             ? TPaivakirjaTuki::KestoTekstina(TyoaikaSekunteina(rivi))
                             : QString());
}

void TfmTyoaikaLisays::CheckBox1Click()
{
    const bool eiTaukoa = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *> {DateEdit973, DateEdit974, cxTimeEdit3, cxTimeEdit4})
        w->setEnabled(!eiTaukoa);
    if (eiTaukoa) {
        // The zeroed break times are ignored by Rivi while the box stays checked.
        cxTimeEdit3->setTime(QTime(0, 0));
        cxTimeEdit4->setTime(QTime(0, 0));
    }
    LaskeKokonaisaika();
}

void TfmTyoaikaLisays::B_AsHakuClick()
{
    // The search form has no owner and is deleted by the unique_ptr when this method returns.
    const std::unique_ptr<TfrmTyontekijahaku> haku(createForm<TfrmTyontekijahaku>(nullptr));
    haku->AsetaRajaus(RajausKohdasta(rdttComboFiltter->itemIndex()));
    // An accepted search counts only when it returns a positive employee number.
    const bool valittu = haku->exec() == QDialog::Accepted && haku->TekijaNro > 0;
    // The radio follows the filter the search ended with, even when the search was cancelled.
    rdttComboFiltter->setItemIndex(KohtaRajauksesta(haku->Rajaus()));
    // Without a pick, the current drop-down choice is carried through the rebuild.
    ValittuTekijaNro = valittu ? haku->TekijaNro
                               : (comboTyontekija->currentIndex() >= 0 ? comboTyontekija->currentData().toInt() : 0);
    TeeTyontekijaAlasVetoSql();
    DateEdit971->setFocus();
}

void TfmTyoaikaLisays::Button1Click()
{
    // The fields' own checks come first; any refusal stops the save with the window open.
    if (!KentatKelpaavat(this))
        return;
    // The total is recomputed so the field matches the row being saved.
    LaskeKokonaisaika();
    const TTYoaikaRecord rivi = Rivi();
    // In edit mode the employee is fixed, so only add mode needs a selection.
    if (!m_muokkaus && rivi.TekijaNro <= 0) {
        viesti(QStringLiteral("Valitse työntekijä valintalistaan"));
        return;
    }
    if (const QString virhe = TyoaikaVirhe(rivi); !virhe.isEmpty()) {
        viesti(virhe);
        return;
    }
    // PalautaVain skips the database; the caller reads Rivi() after OK.
    if (PalautaVain) {
        accept();
        return;
    }
    try {
        if (m_muokkaus)
            KorvaaTyoaika(*DModVN->DatabaseVN, AlkuperainenAloitusaika, rivi);
        else
            LisaaTyoaika(*DModVN->DatabaseVN, rivi);
    } catch (const TyoaikaRistiriita &) {
        // A clash with another row gets its own message; the window stays open for a correction.
        viesti(RistiriitaViesti);
        return;
    } catch (const std::exception &e) {
        viesti(virheTeksti(e));
        return;
    }
    // The window closes with OK only after a successful store.
    accept();
}

void TfmTyoaikaLisays::viesti(const QString &teksti)
{
    // Every refusal and failure in this window is shown as an error message with this window as
    // parent.
    kqViestit().virhe(this, teksti);
}
