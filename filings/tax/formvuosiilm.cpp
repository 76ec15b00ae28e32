/*
 * Collects the annual notification of one pay year, then lets it be printed, corrected and written
 * into files. The constructor proposes a year and opens in the settings state. btnMuodostaClick
 * collects that year through TVuosiIlmoitus into the DModVN tables and switches to the collected
 * state, where only printing, correcting and file writing are enabled and the year and parts are
 * locked. The flags Erittely, Lahdeverot and Yhteenveto carry the checked parts and lose any part
 * the collecting found empty; printing and file writing both read these flags. Going back to the
 * settings copies the checkboxes into the flags again.
 */
#include "filings/tax/formvuosiilm.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "data/yritystunnus.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/muistio.h"
#include "filings/tax/formvuosiilmkorjaus.h"
#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/verotiedostojenkaudet.h"
#include "filings/tax/vuosiilmoitus.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/helpcontext.h"
#include "platform/clock/clock.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int OhjeKonteksti = 10400;

// The parts in the order they are written: the name in the file name and
// whether the part is wanted.
struct Osa {
    // Goes into the file name through TiedostoNimi; the copy's file name uses it with "_kopio"
    // after it.
    QString nimi;
    // Each entry of the list in btnKonekielinenClick sets exactly one of these, so each Kirjoita
    // call writes one part.
    bool saajakohtainen, lahdevero, yhteenveto;
};

} // namespace

TFormVuosiIlm::TFormVuosiIlm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVuosiIlm"));
    setWindowTitle(QStringLiteral("Vuosi-ilmoituksen muodostaminen"));
    SetHelpContext(this, OhjeKonteksti);

    EditPalkkavuosi = new TKokonaislukuKentta(this);
    EditPalkkavuosi->setRange(1000, 3000);
    EditPalkkavuosi->setGroupSeparatorShown(false);
    auto *vuosi = new QHBoxLayout;
    auto *vuosiOtsikko = new QLabel(QStringLiteral("Palkkavuosi"), this);
    vuosiOtsikko->setBuddy(EditPalkkavuosi);
    vuosi->addWidget(vuosiOtsikko);
    vuosi->addWidget(EditPalkkavuosi);
    vuosi->addStretch();
    lblVuosiPerustelu = new QLabel(this);
    lblVuosiPerustelu->setObjectName(QStringLiteral("lblVuosiPerustelu"));
    lblVuosiPerustelu->setWordWrap(true);
    // The width is fixed and words wrap, so a long reason takes more lines instead of widening the
    // fixed-size window.
    lblVuosiPerustelu->setFixedWidth(380);

    gbMuodostetaan = new QGroupBox(QStringLiteral("Muodostetaan"), this);
    cbErittely = new QCheckBox(QStringLiteral("Saajakohtainen erittely"), gbMuodostetaan);
    cbLahdeverot = new QCheckBox(QStringLiteral("Rajoitetusti verovelvollisten erittely"), gbMuodostetaan);
    cbYhteenveto = new QCheckBox(QStringLiteral("Yhteenveto"), gbMuodostetaan);
    auto *osat = new QVBoxLayout(gbMuodostetaan);
    // All three parts start checked, which matches the flags' initial true. Each toggle copies all
    // three checkboxes into the flags.
    for (QCheckBox *cb : {cbErittely, cbLahdeverot, cbYhteenveto}) {
        cb->setChecked(true);
        osat->addWidget(cb);
        connect(cb, &QCheckBox::toggled, this, &TFormVuosiIlm::cbMitaTulostetaanExit);
    }

    auto *gbPalkanmaksu = new QGroupBox(QStringLiteral("Palkanmaksu kalenterivuonna"), this);
    EiMAksettujaPalkkoja = new QCheckBox(QStringLiteral("Palkkoja ei ole maksettu kalenterivuonna"), gbPalkanmaksu);
    (new QVBoxLayout(gbPalkanmaksu))->addWidget(EiMAksettujaPalkkoja);

    btnMuodosta = new QPushButton(QStringLiteral("&Muodosta aineisto"), this);
    btnTulosta = new QPushButton(QStringLiteral("&Tulosta"), this);
    btnKorjaa = new QPushButton(QStringLiteral("Korjaa tietoja"), this);
    btnKonekielinen = new QPushButton(QStringLiteral("Konekielinen aineisto"), this);
    btnOhje = new QPushButton(QStringLiteral("&Ohje"), this);
    btnPoistu = new QPushButton(QStringLiteral("&Poistu"), this);
    // Enter in the dialog presses Tulosta.
    btnTulosta->setDefault(true);
    auto *napit = new QVBoxLayout;
    for (QPushButton *b : {btnMuodosta, btnTulosta, btnKorjaa, btnKonekielinen})
        napit->addWidget(b);
    napit->addStretch();
    napit->addWidget(btnOhje);
    napit->addWidget(btnPoistu);

    auto *vasen = new QVBoxLayout;
    vasen->addLayout(vuosi);
    vasen->addWidget(lblVuosiPerustelu);
    vasen->addWidget(gbMuodostetaan);
    vasen->addWidget(gbPalkanmaksu);
    vasen->addStretch();
    auto *asettelu = new QHBoxLayout(this);
    asettelu->addLayout(vasen, 1);
    asettelu->addLayout(napit);
    setSizeGripEnabled(false);
    // The window keeps the size its layout asks for and the user cannot resize it. It grows or
    // shrinks when lblVuosiPerustelu is shown or hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnMuodosta, &QPushButton::clicked, this, &TFormVuosiIlm::btnMuodostaClick);
    connect(btnTulosta, &QPushButton::clicked, this, &TFormVuosiIlm::btnTulostaClick);
    connect(btnKorjaa, &QPushButton::clicked, this, &TFormVuosiIlm::btnKorjaaClick);
    connect(btnKonekielinen, &QPushButton::clicked, this, &TFormVuosiIlm::btnKonekielinenClick);
    connect(btnOhje, &QPushButton::clicked, this, &TFormVuosiIlm::btnOhjeClick);
    // Poistu only closes the dialog; the destructor stores the window's placement.
    connect(btnPoistu, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate: in January the year before is the one to report, and
    // never a year later than the last the tax administration takes.
    m_tulosta = new TFormTulosta(this);
    m_tulosta->hide();
    const QDate tanaan = Clock::today();
    // In January of year N the proposal is December of N−1, and in any other month December of N.
    // ViimeisinVastaanotettava may then give an earlier year.
    const QDate ehdotus(tanaan.month() == 1 ? tanaan.year() - 1 : tanaan.year(), 12, 1);
    EditPalkkavuosi->setValue(ViimeisinVastaanotettava(Verotiedosto::VuosiIlmoitus, ehdotus).year());
    lblVuosiPerustelu->setText(ViimeisimmanPerustelu(Verotiedosto::VuosiIlmoitus, ehdotus));
    lblVuosiPerustelu->setVisible(!lblVuosiPerustelu->text().isEmpty());
    // The notification object belongs to the dialog and starts with the proposed year;
    // btnMuodostaClick sets its year again before each collecting.
    m_ilmoitus = new TVuosiIlmoitus(this, EditPalkkavuosi->value());
    // Opens in the settings state: the year and the parts can be edited, and the print, correction
    // and file buttons are disabled.
    asetaKeratty(false);
    FormStorage(objectName()).restorePlacement(*this);
}

TFormVuosiIlm::~TFormVuosiIlm()
{
    FormStorage(objectName()).savePlacement(*this);
}

void TFormVuosiIlm::cbMitaTulostetaanExit()
{
    // Runs on each checkbox toggle and when leaving the collected state. The checkboxes are
    // disabled while collected, so until then the flags keep any part the collecting cleared.
    Erittely = cbErittely->isChecked();
    Lahdeverot = cbLahdeverot->isChecked();
    Yhteenveto = cbYhteenveto->isChecked();
}

void TFormVuosiIlm::asetaKeratty(bool keratty)
{
    // Every enabled state and the button's text follow this one flag, so the two states cannot
    // mix.
    m_keratty = keratty;
    for (QPushButton *b : {btnTulosta, btnKorjaa, btnKonekielinen})
        b->setEnabled(keratty);
    EditPalkkavuosi->setEnabled(!keratty);
    gbMuodostetaan->setEnabled(!keratty);
    btnMuodosta->setText(keratty ? QStringLiteral("&Asetukset") : QStringLiteral("&Muodosta aineisto"));
}

void TFormVuosiIlm::btnMuodostaClick()
{
    if (m_keratty) {
        asetaKeratty(false);
        // The parts are again as checked, for the next collecting.
        cbMitaTulostetaanExit();
        EditPalkkavuosi->setFocus();
        return;
    }
    // A year typed out of range is corrected first.
    if (!KentatKelpaavat(this))
        return;
    // This is the year the settings held when the button was pressed; it becomes the
    // notification's PalkkaVuosi below.
    const int vuosi = EditPalkkavuosi->value();
    const QString eiOteta =
        EiVastaanotetaViesti(Verotiedosto::VuosiIlmoitus, QDate(vuosi, 12, 1), QString::number(vuosi));
    // A nonempty message means the tax administration takes no annual notification for this year.
    // The message is shown and the window stays in the settings state.
    if (!eiOteta.isEmpty()) {
        MuistioIlmoitus(eiOteta);
        EditPalkkavuosi->setFocus();
        return;
    }
    {
        // The wait cursor lasts only while Muodosta fills the tables and ends with this block.
        KursoriVartija odotus(Qt::WaitCursor);
        m_ilmoitus->PalkkaVuosi = vuosi;
        TulostusVuosi = vuosi;
        m_ilmoitus->Konekielinen = false;
        m_ilmoitus->Muodosta();
    }
    // A part that came empty is neither printed nor written.
    const auto riveja = [](MemDataset *taulu) { return taulu->isActive() && !taulu->isEmpty(); };
    // A table that is not active counts as empty. For example, with all three parts checked and no
    // source-tax rows, Lahdeverot becomes false, and printing and file writing skip that part
    // until the settings are opened again.
    Erittely = Erittely && riveja(DModVN->RxMdSaajakohtainen);
    Lahdeverot = Lahdeverot && riveja(DModVN->RxMdLahdevero);
    Yhteenveto = Yhteenveto && riveja(DModVN->RxMdYhteenveto);
    asetaKeratty(true);
    btnTulosta->setFocus();
}

void TFormVuosiIlm::btnTulostaClick()
{
    // Reached when no part was checked or the collecting emptied every checked part.
    if (!Erittely && !Lahdeverot && !Yhteenveto) {
        MuistioIlmoitus(QStringLiteral("Valituissa osissa ei ole tulostettavaa vuodelta %1.")
                            .arg(m_ilmoitus->PalkkaVuosi));
        return;
    }
    // Each print is of the collected year, also after an earlier print.
    TulostusVuosi = m_ilmoitus->PalkkaVuosi;
    m_tulosta->TulostaVuosiIlmoitus(Erittely, Lahdeverot, Yhteenveto, EiMAksettujaPalkkoja->isChecked());
}

void TFormVuosiIlm::btnKorjaaClick()
{
    TFormVuosiIlmKorjaus korjaus(this);
    // The summary is rebuilt whether the window was closed with OK or Peruuta, so it reflects the
    // rows as they stand after the grids.
    korjaus.exec();
    // The summary's sums by code are those of the corrected rows.
    m_ilmoitus->KoostaYhteenveto();
}

void TFormVuosiIlm::btnKonekielinenClick()
{
    // The year field is disabled in the collected state, which is the only state in which this
    // button is enabled.
    const int vuosi = EditPalkkavuosi->value();
    if (m_ilmoitus->MaksajanTunnus.isEmpty()) {
        MuistioIlmoitus(QStringLiteral("Aineiston tallentamista varten y-tunnuksen on oltava määritelty "
                                       "yritystietoihin. Tarkista Perustiedot/Yritystiedot"));
        return;
    }
    // A nonempty text is why the payer ID cannot go into the file. It is shown and nothing is
    // written.
    if (const QString este = YritystunnusTiedostoon(m_ilmoitus->MaksajanTunnus); !este.isEmpty()) {
        MuistioIlmoitus(este);
        return;
    }
    // A separate writer with no parent, living only for this call; it gets the collected year's
    // payer ID.
    TVuosiIlmoitus kirjoittaja(nullptr, vuosi);
    kirjoittaja.PalkkaVuosi = vuosi;
    kirjoittaja.MaksajanTunnus = m_ilmoitus->MaksajanTunnus;
    const QList<Osa> osat = {
        {QStringLiteral("saajakohtaiset"), true, false, false},
        {QStringLiteral("lähdevero"), false, true, false},
        {QStringLiteral("yhteenveto"), false, false, true},
    };
    // The parts checked, and of them those that came with rows.
    const bool valitut[] = {cbErittely->isChecked(), cbLahdeverot->isChecked(), cbYhteenveto->isChecked()};
    // The checkboxes are locked while collected, so a part that is checked here but not wanted is
    // one the collecting found empty.
    const bool halutut[] = {Erittely, Lahdeverot, Yhteenveto};
    // The files of a part: its own and, when copies are made, the copy.
    const auto osanTiedostot = [this](const Osa &osa) {
        // Each part goes to the electronic filing path. When SahkoinenKopio is on, a "_kopio" file
        // in the period tax path follows, and Tallenna stores it after the first file.
        QStringList polut {OhjaustiedotOlio->GetSahkoinenIlmoitusPolku() + m_ilmoitus->TiedostoNimi(osa.nimi)};
        if (OhjaustiedotOlio->hae(Ohjausavain::SahkoinenKopio))
            polut << OhjaustiedotOlio->GetKausiveroPolku() + m_ilmoitus->TiedostoNimi(osa.nimi + QStringLiteral("_kopio"));
        return polut;
    };
    QStringList tehdyt;
    // The files of the checked parts that had nothing to write this time.
    QStringList tyhjienTiedostot;
    // Whether a part was left unwritten for payees it cannot name.
    bool hylatty = false;
    // The files of the checked parts not made (yet) by this run.
    const auto tekematta = [&] {
        // Evaluated only when an exception stops the run: every file of the checked parts, minus
        // those already saved, so that AiemmatTiedostot can speak of the files not made.
        QStringList polut;
        for (int i = 0; i < osat.size(); ++i)
            if (valitut[i])
                polut << osanTiedostot(osat[i]);
        for (const QString &tehty : tehdyt)
            polut.removeAll(tehty);
        return polut;
    };
    try {
        for (int i = 0; i < osat.size(); ++i) {
            if (!valitut[i])
                continue;
            const Osa &osa = osat[i];
            const QStringList polut = osanTiedostot(osa);
            if (!halutut[i]) {
                // An empty part writes nothing; its paths are kept only to report files an earlier
                // run left.
                tyhjienTiedostot << polut;
                continue;
            }
            // Kirjoita gets every path of the part so it can name them when it refuses the part.
            kirjoittaja.Kirjoita(osa.saajakohtainen, osa.lahdevero, osa.yhteenveto, EiMAksettujaPalkkoja->isChecked(),
                                 polut);
            // A part with payees the receiver cannot identify is not written;
            // Kirjoita has named them and the part's earlier files.
            if (!kirjoittaja.Virheet().isEmpty()) {
                hylatty = true;
                continue;
            }
            // A path joins tehdyt only after its Tallenna has returned. After an exception, tehdyt
            // therefore lists exactly the files that were saved.
            for (const QString &polku : polut) {
                kirjoittaja.Tallenna(polku);
                tehdyt << polku;
            }
        }
    } catch (const TunnusTietoVirhe &e) {
        // A payee-identification error stops the remaining parts. The message lists the files
        // already made and the earlier files of the parts not made.
        QString teksti = e.message();
        if (!tehdyt.isEmpty())
            teksti += QStringLiteral("\n\rNämä vuosi-ilmoituksen tiedostot ehdittiin tehdä:\n\r")
                + tehdyt.join(QStringLiteral("\n\r"));
        MuistioVirhe(teksti + AiemmatTiedostot(tekematta()));
        return;
    } catch (const std::exception &e) {
        // Any other exception is reported as a directory that cannot be written to.
        MuistioVirhe(QStringLiteral("Tarkista ohjaistiedoista vuosi-ilmoitusten polut. Hakemistoon ei voi kirjoittaa. "
                                    "\n\r")
                     + virheTeksti(e) + AiemmatTiedostot(tekematta()));
        return;
    }
    // The files in the order made, one a line, nothing before them; a
    // checked part with nothing to write names its file an earlier run left.
    const QString aiemmat = AiemmatTiedostot(tyhjienTiedostot);
    // Example: all three parts checked, the itemisation refused, source tax empty, summary
    // written. The message lists the summary's files and adds the text about source tax's earlier
    // file. When nothing was written, the "Muissa" wording is used if a part was refused. If a
    // part was refused and there is no earlier-file text, nothing is shown, since Kirjoita has
    // already told the user.
    if (!tehdyt.isEmpty())
        MuistioIlmoitus(QStringLiteral("Seuraavat vuosi-ilmoitus tiedostot tehty : \n\r")
                        + tehdyt.join(QStringLiteral("\n\r")) + aiemmat);
    else if (!hylatty || !aiemmat.isEmpty())
        MuistioIlmoitus((hylatty ? QStringLiteral("Muissa valituissa osissa ei ole kirjoitettavaa vuodelta %1.")
                                 : QStringLiteral("Valituissa osissa ei ole kirjoitettavaa vuodelta %1."))
                            .arg(m_ilmoitus->PalkkaVuosi)
                        + aiemmat);
}

void TFormVuosiIlm::btnOhjeClick()
{
    // The constructor gave this dialog OhjeKonteksti through SetHelpContext; DModVN opens the
    // help.
    DModVN->NaytaOhje(this);
}
