/*
 * Dialog that posts payroll entries to bookkeeping or prints their voucher. The user picks either
 * the unposted pays of a date period or only the selected pays, along with a voucher date, a
 * payment account and whether to post the social security contribution; ehto() turns the choice
 * into the KPSiirtoEhto shared by the date queries and TDmKPSiirto. FormCreate fills the defaults:
 * voucher types come from toslaji when the ledger table vien exists, and otherwise a notice is
 * shown and Siirrä is disabled. The period defaults to a month of the pay year, and the voucher
 * date to the latest payment date. "Siirrä" checks the ledger, the contribution account and the
 * dates, posts the entries and prints the numbered voucher, while "Tulosta" only assembles the
 * rows and prints them.
 */
#include "filings/bookkeeping/formkpsiirto.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/kirjanpitotili.h"
#include "data/kayttajaviestit.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "data/tilikausi.h"
#include "filings/bookkeeping/kirjanpitotosite.h"
#include "filings/bookkeeping/kpsiirto.h"
#include "filings/bookkeeping/valitsetili.h"
#include "framework/company/tiedotdat.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/tarkistettuedit.h"
#include "framework/controls/valuecombobox.h"
#include "framework/files/kqfileutils.h"
#include "platform/clock/clock.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/ini/inifile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

QString virheTeksti(const std::exception &e)
{
    // The exception's text is read as UTF-8.
    return QString::fromUtf8(e.what());
}

// What "Siirrä" needs and what to do without it.
QString EiKirjanpitoaTeksti()
{
    return QStringLiteral("Siirrä kirjoittaa palkkojen viennit kirjanpito-ohjelman aineistoon. Tällä yrityksellä ei "
                          "ole kirjanpito-ohjelman aineistoa (palkanlaskentaan perustetulla yrityksellä sitä ei ole), "
                          "joten siirto ei ole mahdollinen. Tulosta-painike tulostaa tositteen, jonka voit kirjata "
                          "kirjanpitoon käsin.");
}

// A choice whose sums are all 0,00: nothing is posted and no voucher made.
const QString TyhjaSiirtoTeksti = QStringLiteral(
    "Valittujen palkkojen summat kumoavat toisensa (kaikki 0,00), joten kirjanpitoon ei viety yhtään riviä eikä "
    "tositetta tehty. Palkat on merkitty siirretyiksi.");

} // namespace

// Without `viestit` the messages go to OletusViestit(). The constructor ends by calling
// FormCreate, so the defaults are filled when the dialog is built.
TFormKPSiirto::TFormKPSiirto(QWidget *owner, KayttajaViestit *viestit)
    : TKQDialog(owner)
    , m_viestit(viestit ? *viestit : OletusViestit())
{
    setObjectName(QStringLiteral("FormKPSiirto"));
    setWindowTitle(QStringLiteral("Siirto kirjanpitoon"));
    setProperty("helpContext", 10370);

    auto *sivu = new QVBoxLayout(mainArea());
    auto *palkat = new QGroupBox(QStringLiteral("Siirrettävät palkat"), mainArea());
    auto *palkatRuudukko = new QGridLayout(palkat);
    rbKaikki = new QRadioButton(QStringLiteral("Tiliöimättömät palkat ajalta: "), palkat);
    rbKaikki->setObjectName(QStringLiteral("rbKaikki"));
    // The period choice is the default; FormCreate switches to rbValitut when any pays are
    // selected.
    rbKaikki->setChecked(true);
    dtPickerJaksoAlku = new TPvmEdit(palkat);
    dtPickerJaksoAlku->setObjectName(QStringLiteral("dtPickerJaksoAlku"));
    dtPickerJaksoLoppu = new TPvmEdit(palkat);
    dtPickerJaksoLoppu->setObjectName(QStringLiteral("dtPickerJaksoLoppu"));
    // The period's boxes stand beside a choice, not a caption: their
    // refusals are named by these.
    dtPickerJaksoAlku->setAccessibleName(QStringLiteral("Alkupäivä"));
    dtPickerJaksoLoppu->setAccessibleName(QStringLiteral("Loppupäivä"));
    rbValitut = new QRadioButton(QStringLiteral("Vain valitut palkat"), palkat);
    rbValitut->setObjectName(QStringLiteral("rbValitut"));
    palkatRuudukko->addWidget(rbKaikki, 0, 0);
    palkatRuudukko->addWidget(dtPickerJaksoAlku, 0, 1);
    palkatRuudukko->addWidget(new QLabel(QStringLiteral("-"), palkat), 0, 2);
    palkatRuudukko->addWidget(dtPickerJaksoLoppu, 0, 3);
    palkatRuudukko->addWidget(rbValitut, 1, 0);

    auto *asetukset = new QGroupBox(QStringLiteral("Siirron asetukset"), mainArea());
    auto *lomake = new QFormLayout(asetukset);
    Label4 = new QLabel(asetukset);
    Label4->setObjectName(QStringLiteral("Label4"));
    comboToslaji = new TValueComboBox(asetukset);
    comboToslaji->setObjectName(QStringLiteral("comboToslaji"));
    // The combo stays hidden. Its current text is shown through Label4, and its value is the
    // voucher type that Siirrä posts with.
    comboToslaji->hide();
    lomake->addRow(QStringLiteral("Tositelaji"), Label4);
    dtpPvm = new TPvmEdit(asetukset);
    dtpPvm->setObjectName(QStringLiteral("dtpPvm"));
    lomake->addRow(QStringLiteral("Tositepvm"), dtpPvm);
    auto *maksutili = new QWidget(asetukset);
    auto *maksutiliRivi = new QHBoxLayout(maksutili);
    maksutiliRivi->setContentsMargins(0, 0, 0, 0);
    EditMaksutili = new TTarkistettuEdit(maksutili);
    EditMaksutili->setObjectName(QStringLiteral("EditMaksutili"));
    // The account is judged in the chart the transfer posts on (the next
    // fiscal year's when that bookkeeping is in use); a bookkeeping that
    // cannot be opened refuses it with the reason.
    EditMaksutili->setTarkistus([](const QString &tili) { return KirjanpitotilinVirhe(*DModVN->DatabaseVN, tili); });
    EditMaksutili->setLukutapa(&TilinNumero);
    Act_TilinValinta = new QAction(QStringLiteral("..."), this);
    Act_TilinValinta->setObjectName(QStringLiteral("Act_TilinValinta"));
    auto *valintaNappi = new QToolButton(maksutili);
    // A button shows an action's icon text, which drops a trailing "..." unless given.
    Act_TilinValinta->setIconText(Act_TilinValinta->text());
    valintaNappi->setDefaultAction(Act_TilinValinta);
    valintaNappi->setToolButtonStyle(Qt::ToolButtonTextOnly);
    maksutiliRivi->addWidget(EditMaksutili);
    maksutiliRivi->addWidget(valintaNappi);
    lomake->addRow(QStringLiteral("Maksutili"), maksutili);
    cbSotu = new QCheckBox(QStringLiteral("Kirjaa sosiaaliturvamaksu"), asetukset);
    cbSotu->setObjectName(QStringLiteral("cbSotu"));
    lomake->addRow(cbSotu);
    lomake->addRow(new QLabel(QStringLiteral("* = Tieto muutetaan ohjaustiedoista"), asetukset));
    // Shown when the company has no data of the ledger program to transfer into.
    auto *eiKirjanpitoa = new QLabel(EiKirjanpitoaTeksti(), mainArea());
    eiKirjanpitoa->setObjectName(QStringLiteral("LabelEiKirjanpitoa"));
    eiKirjanpitoa->setWordWrap(true);
    eiKirjanpitoa->hide();
    sivu->addWidget(palkat);
    sivu->addWidget(asetukset);
    sivu->addWidget(eiKirjanpitoa);

    Act_Tulosta = new QAction(QStringLiteral("Tulosta"), this);
    Act_Tulosta->setObjectName(QStringLiteral("Act_Tulosta"));
    Act_Siirra = new QAction(QStringLiteral("Siirrä"), this);
    Act_Siirra->setObjectName(QStringLiteral("Act_Siirra"));
    // The dialog's own OK is hidden and Cancel becomes "Poistu"; the commands are the two buttons
    // inserted below.
    ButtonOK->hide();
    ButtonCancel->setText(QStringLiteral("Poistu"));
    // Buttons are inserted at Cancel's index, and paikka grows after each insert, so the order
    // becomes Tulosta, Siirrä, Poistu.
    int paikka = PanelButtonsRight->layout()->indexOf(ButtonCancel);
    for (QAction *toiminto : {Act_Tulosta, Act_Siirra}) {
        auto *nappi = new QPushButton(toiminto->text(), PanelButtonsRight);
        // The button name drops the four-character "Act_" prefix, so "Act_Tulosta" gives
        // "ButtonTulosta".
        nappi->setObjectName(QStringLiteral("Button") + toiminto->objectName().mid(4));
        connect(nappi, &QPushButton::clicked, toiminto, &QAction::trigger);
        // The button follows the action's enabled state, so disabling Act_Siirra also disables its
        // button.
        connect(toiminto, &QAction::changed, nappi, [nappi, toiminto] { nappi->setEnabled(toiminto->isEnabled()); });
        static_cast<QBoxLayout *>(PanelButtonsRight->layout())->insertWidget(paikka++, nappi);
    }
    connect(rbKaikki, &QRadioButton::clicked, this, &TFormKPSiirto::ExitHaeOletusTositePvm);
    connect(rbValitut, &QRadioButton::clicked, this, &TFormKPSiirto::ExitHaeOletusTositePvm);
    connect(Act_TilinValinta, &QAction::triggered, this, &TFormKPSiirto::Act_TilinValintaExecute);
    connect(Act_Tulosta, &QAction::triggered, this, &TFormKPSiirto::Act_TulostaExecute);
    connect(Act_Siirra, &QAction::triggered, this, &TFormKPSiirto::Act_SiirraExecute);
    // FormCreate runs after the buttons and connections exist, so its
    // Act_Siirra->setEnabled(false) reaches the Siirrä button.
    FormCreate();
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

void TFormKPSiirto::FormCreate()
{
    Database &db = *DModVN->DatabaseVN;
    // Whether the ledger table vien exists decides if Siirrä can run at all and if
    // TarkistaPaivamaarat checks the fiscal period.
    KirjanpitoOlemassa = Schema::tableExists(db, QStringLiteral("vien"));
    if (KirjanpitoOlemassa) {
        Query lajit;
        lajit.setDatabase(&db);
        lajit.setSql(QStringLiteral("SELECT TLaji, Selite FROM toslaji ORDER BY TLaji"));
        lajit.open();
        for (lajit.first(); !lajit.eof(); lajit.next())
            comboToslaji->addItem(lajit.field(1).asString(), lajit.field(0).asString());
        // The control-data default is used as the combo's index; without control data the first
        // type is chosen.
        comboToslaji->setCurrentIndex(OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::OletusTositeLaji) : 0);
        Label4->setText(comboToslaji->currentText());
    } else {
        // The notice label is found by the object name it was given in the constructor.
        findChild<QLabel *>(QStringLiteral("LabelEiKirjanpitoa"))->show();
        Act_Siirra->setEnabled(false);
    }
    // Today is only the fallback; HaeOletusTositePvm replaces it whenever its query gives a date.
    dtpPvm->setDate(Clock::today());
    HaeOletusMaksutili();
    const QDate kuukausi = ehdotettuKuukausi();
    // The period covers the whole month of the suggested date; a day in February of a leap year
    // gives the 1st to the 29th.
    dtPickerJaksoAlku->setDate(QDate(kuukausi.year(), kuukausi.month(), 1));
    dtPickerJaksoLoppu->setDate(QDate(kuukausi.year(), kuukausi.month(), kuukausi.daysInMonth()));
    // This runs after the period is set, because kuittausPvm reads the period through ehto.
    HaeOletusTositePvm();
    // When any pays are selected, the choice switches to them, and the period and voucher date are
    // taken from those pays.
    if (TPalkkaToiminnot(*DModVN).ValittujaPalkkoja() > 0) {
        rbValitut->setChecked(true);
        ExitHaeOletusTositePvm();
    }
    // The box is left unchecked when there is no control data.
    cbSotu->setChecked(OhjaustiedotOlio && OhjaustiedotOlio->GetKirjaaSotu());
}

// The period offered is a month of the pay year, as only that is
// transferred: this month, or, in another year, the month of the pay
// year's latest payment day (December when the year has no pays).
QDate TFormKPSiirto::ehdotettuKuukausi() const
{
    const QDate tanaan = Clock::today();
    if (tanaan.year() == NykyinenPalkkavuosi)
        return tanaan;
    QDate viimeisin;
    try {
        Query kysely;
        kysely.setDatabase(DModVN->DatabaseVN);
        // The latest payment day inside the pay year is used. A query error is reported and falls
        // through to the December default.
        kysely.setSql(QStringLiteral("SELECT MAX(KuittausPvm) FROM VN_Palkat WHERE KuittausPvm BETWEEN :Alku AND :Loppu"));
        kysely.setParam(QStringLiteral("Alku"), QDate(NykyinenPalkkavuosi, 1, 1));
        kysely.setParam(QStringLiteral("Loppu"), QDate(NykyinenPalkkavuosi, 12, 31));
        kysely.open();
        viimeisin = kysely.field(0).asDate();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Jakson ehdotus: ") + virheTeksti(e), 0);
    }
    // An empty result (no pays, or a failed query) gives an invalid date, so the 1st of December
    // of the pay year is used.
    return viimeisin.isValid() ? viimeisin : QDate(NykyinenPalkkavuosi, 12, 1);
}

KPSiirtoEhto TFormKPSiirto::ehto(bool esikatselu) const
{
    KPSiirtoEhto e;
    e.esikatselu = esikatselu;
    // The period boxes are carried even when the selected pays are chosen; `esikatselu` is true
    // only for Tulosta.
    e.valinta = rbValitut->isChecked() ? KPSiirtoEhto::Valinta::Valitut : KPSiirtoEhto::Valinta::Jakso;
    e.alku = dtPickerJaksoAlku->date();
    e.loppu = dtPickerJaksoLoppu->date();
    return e;
}

void TFormKPSiirto::HaeOletusMaksutili()
{
    try {
        Query tili;
        tili.setDatabase(DModVN->DatabaseVN);
        // The default is the PTILIT row whose Nro is the bank account in the control data. With no
        // row the box keeps its text, and errors are only reported.
        tili.setSql(QStringLiteral("SELECT t.MaksuTili FROM PTILIT t, VN_OHJAUSTIEDOT o WHERE t.Nro = o.Pankkitili"));
        tili.open();
        if (!tili.isEmpty())
            EditMaksutili->setText(tili.field(0).asString());
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("HaeOletusMaksutili: ") + virheTeksti(e), 0);
    }
}

// Runs `funktio` (MIN or MAX) over the payment days of the pays the current choice covers. If no
// pay matches, the result is invalid and today is returned; if the query fails, the error is
// reported with `nimi` as its prefix and an invalid date is returned.
QDate TFormKPSiirto::kuittausPvm(const QString &nimi, const QString &funktio)
{
    try {
        Query kysely;
        kysely.setDatabase(DModVN->DatabaseVN);
        const KPSiirtoEhto siirrettavat = ehto(false);
        kysely.setSql(QStringLiteral("SELECT %1(p.KuittausPvm) FROM VN_Palkat p WHERE ").arg(funktio) + siirrettavat.sql());
        siirrettavat.sido(kysely);
        kysely.open();
        const QDate pvm = kysely.field(0).asDate();
        return pvm.isValid() ? pvm : Clock::today();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(nimi + QStringLiteral(": ") + virheTeksti(e), 0);
        return {};
    }
}

void TFormKPSiirto::HaeOletusTositePvm()
{
    const QDate pvm = kuittausPvm(QStringLiteral("HaeOletusTositePvm"), QStringLiteral("MAX"));
    // The date is invalid only after an error, and then the voucher date is left as it was.
    if (pvm.isValid())
        dtpPvm->setDate(pvm);
}

void TFormKPSiirto::ExitHaeOletusTositePvm()
{
    // For the selected pays, the period is first set to their earliest and latest payment days, so
    // the voucher date then comes from the same pays. With no match, both ends become today.
    if (rbValitut->isChecked()) {
        dtPickerJaksoAlku->setDate(kuittausPvm(QStringLiteral("AikaisinKuittausPvm"), QStringLiteral("MIN")));
        dtPickerJaksoLoppu->setDate(kuittausPvm(QStringLiteral("ViimeisinKuittausPvm"), QStringLiteral("MAX")));
    }
    HaeOletusTositePvm();
}

bool TFormKPSiirto::HaeDebetKreditTeksti()
{
    // The setting is read from the company's settings file, and a missing key gives "0".
    const QString teksti = IniFile(TiedotDatPath(YritysHakemisto))
                               .readString(QStringLiteral("Fenmora"), QStringLiteral("DebetKreditTeksti"), QStringLiteral("0"));
    bool luku = false;
    const int arvo = teksti.trimmed().toInt(&luku);
    if (!luku)
        TDModVN::Ilmoita(QStringLiteral("HaeDebetKreditTeksti: '%1' ei ole kelvollinen kokonaisluku").arg(teksti), 0);
    // Only the integer 1 gives true: " 1 " is accepted, while text that is not a number is
    // reported and gives false.
    return luku && arvo == 1;
}

bool TFormKPSiirto::TarkistaSotuTili()
{
    Query tili;
    tili.setDatabase(DModVN->DatabaseVN);
    tili.setSql(QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE Palkkavuosi = :Vuosi"));
    tili.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
    tili.open();
    // An empty account results when the pay year has no row.
    const QString sotuTili = tili.isEmpty() ? QString() : tili.field(0).asString().trimmed();
    // Only an account number of 3000 or more is accepted. Text that is not a number converts to 0
    // and is refused, so "1900" is refused and "5100" passes.
    if (!sotuTili.isEmpty() && sotuTili.toInt() >= 3000)
        return true;
    m_viestit.virhe(QStringLiteral(
        "Sotumaksujen tili pitää olla tuloslaskelman Sotu-menon tili. Se ei saa olla taseen tili. Korjaa valikossa "
        "Perustiedot > Laskentatiedot > Valitse muokattavaksi palkkavuoden rivi ja korjaa Työnantajan "
        "sosiaaliturvamaksun Tili!"));
    return false;
}

bool TFormKPSiirto::TarkistaPaivamaarat()
{
    const QDate s = dtPickerJaksoAlku->date();
    const QDate e = dtPickerJaksoLoppu->date();
    const QDate v = dtpPvm->date();
    // If the period check fails, no other check runs.
    if (!AikavaliKelpaa(dtPickerJaksoAlku, s, e))
        return false;
    QString virhe;
    // The checks run in order and only the first failure is reported: both ends must be in the pay
    // year, each end must be in a fiscal period (checked only when the ledger exists), and the
    // voucher date must fall within the period, ends included.
    if (s.year() != NykyinenPalkkavuosi || e.year() != NykyinenPalkkavuosi)
        virhe = QStringLiteral("Päivämääräväli ei ole nykyisen palkkavuoden sisällä!");
    else if (KirjanpitoOlemassa && !OnTilikaudella(s))
        virhe = QStringLiteral("Alkupäivämäärä ei ole kirjanpidon tilikaudella!");
    else if (KirjanpitoOlemassa && !OnTilikaudella(e))
        virhe = QStringLiteral("Loppupäivämäärä ei ole kirjanpidon tilikaudella!");
    else if (v < s || v > e)
        virhe = QStringLiteral("Tositepäivämäärä ei ole annetun päivämäärävälin sisällä!");
    if (virhe.isEmpty())
        return true;
    TDModVN::Ilmoita(virhe, 0);
    return false;
}

void TFormKPSiirto::Act_TilinValintaExecute()
{
    QString tili = EditMaksutili->arvo();
    // ValitseTili changes `tili` in place, and the box is rewritten only when the account changed.
    ValitseTili(tili);
    if (tili != EditMaksutili->arvo())
        EditMaksutili->setText(tili);
    EditMaksutili->setFocus();
}

void TFormKPSiirto::Act_SiirraExecute()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    TDmKPSiirto siirto(*DModVN->DatabaseVN);
    try {
        // Every check runs before anything is written. An exception from any of them is shown as a
        // warning and stops the command.
        if (!KirjanpitoOlemassa) {
            TDModVN::Ilmoita(EiKirjanpitoaTeksti(), 0);
            return;
        }
        if (!siirto.TarkistaVIENtaulu()) {
            TDModVN::Ilmoita(QStringLiteral("Siirto keskeytetään.\n\rKirjapitoaineisto ei ole uuden alv-säädöksen mukainen.\n\r"
                                            "Päivitä kirjanpito ensin ajantasalle!"),
                             0);
            return;
        }
        // Its return value is not used, and an exception from it ends the command through the
        // catch below.
        siirto.TarkistaKirjanpitoSuljettu();
        if (cbSotu->isChecked() && !TarkistaSotuTili())
            return;
    } catch (const std::exception &e) {
        m_viestit.varoitus(virheTeksti(e));
        return;
    }
    // An empty voucher-type list leaves no current index and stops here.
    if (comboToslaji->currentIndex() < 0) {
        m_viestit.varoitus(QStringLiteral("Tositelajia ei ole valittu. Valitse tositelaji ohjaustiedoissa."));
        return;
    }
    try {
        siirto.TositePvm = dtpPvm->date();
        siirto.TositeLaji = comboToslaji->value().toInt();
        siirto.Maksutili = EditMaksutili->arvo();
        siirto.KirjaaSotu = cbSotu->isChecked();
        // Dates are checked only for the period choice, because for the selected pays the period
        // was filled from the pays themselves.
        if (rbKaikki->isChecked() && !TarkistaPaivamaarat())
            return;
        siirto.Ehto = ehto(false);
        siirto.Siirra();
        // When every sum is 0,00, no voucher is printed, the user is told so and the dialog
        // closes.
        if (siirto.Tyhja()) {
            m_viestit.tieto(TyhjaSiirtoTeksti);
            accept();
            return;
        }
        const bool valitut = rbValitut->isChecked();
        try {
            // The voucher number comes from Siirra, and the period is printed only for the period
            // choice. A printing error is reported, but the transfer stands.
            TulostaKirjanpitoTosite({&siirto.Rivit(), &siirto.Palkat(), siirto.TositeNro,
                                     valitut ? QDate() : dtPickerJaksoAlku->date(),
                                     valitut ? QDate() : dtPickerJaksoLoppu->date(), siirto.TositePvm,
                                     HaeDebetKreditTeksti()});
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("TFormKPSiirto.Act_SiirraExecute/TFormTulosta.Create: ") + virheTeksti(e), 0);
        }
    } catch (const std::exception &e) {
        // Errors from the transfer are reported, and the dialog still closes with accept.
        TDModVN::Ilmoita(virheTeksti(e), 0);
    }
    accept();
}

void TFormKPSiirto::Act_TulostaExecute()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    // No voucher type is set here, because Tulosta does not post.
    TDmKPSiirto siirto(*DModVN->DatabaseVN);
    siirto.TositePvm = dtpPvm->date();
    siirto.Maksutili = EditMaksutili->arvo();
    siirto.KirjaaSotu = cbSotu->isChecked();
    // The voucher of a period that starts after its end would be empty.
    if (rbKaikki->isChecked() && !AikavaliKelpaa(dtPickerJaksoAlku, dtPickerJaksoAlku->date(), dtPickerJaksoLoppu->date()))
        return;
    siirto.Ehto = ehto(true);
    // An old-format chart of accounts stops the printout before anything is assembled.
    if (!siirto.TarkistaTILIKtaulu()) {
        m_viestit.virhe(QStringLiteral("Tilikartta ja ALV:t ovat vanhaa muotoa ja tuloste EI mahdollinen!"));
        return;
    }
    try {
        // Kokoa is run instead of Siirra, with esikatselu set in the condition. The voucher is
        // printed with number -1 and no voucher date, and the dialog stays open.
        siirto.Kokoa();
        const bool valitut = rbValitut->isChecked();
        try {
            TulostaKirjanpitoTosite({&siirto.Rivit(), &siirto.Palkat(), -1, valitut ? QDate() : dtPickerJaksoAlku->date(),
                                     valitut ? QDate() : dtPickerJaksoLoppu->date(), QDate(), HaeDebetKreditTeksti()});
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("TFormKPSiirto.Act_TulostaExecute/TFormTulosta.Create: ") + virheTeksti(e), 0);
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheTeksti(e), 0);
    }
}
