#include "filings/tax/frmtilisiirtoyhteinen.h"

#include "banking/bic.h"
#include "banking/iban.h"
#include "banking/pankkiviivakoodi.h"
#include "banking/tekstikentat.h"
#include "banking/viite.h"
#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/verotilivalinta.h"
#include "filings/paymentforms/ptilit.h"
#include "filings/payments/muistio.h"
#include "filings/tax/lomakkeensummaedit.h"
#include "filings/tax/tilisiirtotiedot.h"
#include "filings/tax/tilisiirtotulostus.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/piilotus.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "platform/db/query.h"
#include "platform/format/parse.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Old account numbers of the tax administration that a stored payer's
// account must not carry on.
const QStringList VanhatVerotilit{QStringLiteral("891997-10000724"), QStringLiteral("166030-117625"),
                                  QStringLiteral("500001-2253504")};

TLomakkeenSummaEdit *summaEdit(QWidget *parent, const QString &nimi)
{
    return new TLomakkeenSummaEdit(nimi, parent);
}

QLineEdit *kausiEdit(QWidget *parent, bool kaytossa)
{
    auto *e = new QLineEdit(parent);
    e->setEnabled(kaytossa);
    e->setMaximumWidth(80);
    return e;
}

QLabel *summaLabel(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("0,00"), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QString yrityksenTieto(const QString &kentta)
{
    Table *t = DModVN->Tb_Yritystiedot;
    if (!t->isActive() || t->isEmpty())
        return {};
    return t->fieldByName(kentta).asString();
}

} // namespace

TfrmTilisiirtoYhteinen::TfrmTilisiirtoYhteinen(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTilisiirtoYhteinen"));
    setWindowTitle(QStringLiteral("Työnantajasuoritusten  tilisiirto"));

    auto *gbTiedot = new QGroupBox(QStringLiteral("Tilisiirtoon tulevat tiedot"), this);
    cbIBAN = new TValueComboBox(gbTiedot);
    AlustaVerotiliValinta(*cbIBAN);
    EditTililta = new QLineEdit(gbTiedot);
    Button1 = new QPushButton(QStringLiteral("..."), gbTiedot);
    Button1->setMaximumWidth(30);
    EditViitenro = new QLineEdit(gbTiedot);
    lblRfalku = new QLabel(QStringLiteral("Syötetty omaveroviite on oltava RF alkuinen"), gbTiedot);
    lblViitehuomautus = new QLabel(QStringLiteral("Uuden viitenumeron saa Verohallinnon OmaVero-palvelusta"), gbTiedot);
    // The notes keep their room while hidden, so showing one never crowds the window.
    PiilotaTilaPitaen(lblRfalku);
    PiilotaTilaPitaen(lblViitehuomautus);
    Editverotiliviitevanha = new QLineEdit(gbTiedot);
    // The due date goes into the slip's bar code: the slip is not printed without one.
    dtErapaiva = new TPvmEdit(gbTiedot);
    dtErapaiva->setObjectName(QStringLiteral("dtErapaiva"));
    dtErapaiva->setShowPopupCal(true);
    dtErapaiva->setPakollinen(true);
    auto *tiedot = new QGridLayout(gbTiedot);
    tiedot->addWidget(new QLabel(QStringLiteral("VEROHALLINNON tilinumero"), gbTiedot), 0, 0);
    tiedot->addWidget(new QLabel(QStringLiteral("IBAN"), gbTiedot), 0, 1);
    tiedot->addWidget(cbIBAN, 0, 2, 1, 2);
    tiedot->addWidget(new QLabel(QStringLiteral("Tililtä nro"), gbTiedot), 1, 0);
    tiedot->addWidget(EditTililta, 1, 2);
    tiedot->addWidget(Button1, 1, 3);
    tiedot->addWidget(new QLabel(QStringLiteral("Oma-aloitteisen verojen viite"), gbTiedot), 2, 0);
    tiedot->addWidget(EditViitenro, 2, 2, 1, 2);
    tiedot->addWidget(lblRfalku, 3, 2, 1, 2);
    tiedot->addWidget(lblViitehuomautus, 4, 2, 1, 2);
    tiedot->addWidget(new QLabel(QStringLiteral("Verotiliviite (vanha)"), gbTiedot), 5, 0);
    tiedot->addWidget(Editverotiliviitevanha, 5, 2, 1, 2);
    tiedot->addWidget(new QLabel(QStringLiteral("Eräpäivä"), gbTiedot), 6, 0);
    tiedot->addWidget(dtErapaiva, 6, 2);

    auto *gbPalkat = new QGroupBox(QStringLiteral("Vexarion - Työnantajasuoritukset"), this);
    edKohdekausi = kausiEdit(gbPalkat, false);
    edVuosi = kausiEdit(gbPalkat, false);
    _604 = summaEdit(gbPalkat, QStringLiteral("Ennakonpidätys"));
    _608 = summaEdit(gbPalkat, QStringLiteral("Lähdevero"));
    _610 = summaEdit(gbPalkat, QStringLiteral("610 Sairausvakuutusmaksu"));
    lbl604 = new QLabel(QStringLiteral("602 Ennakonpidätys"), gbPalkat);
    lbl608 = new QLabel(QStringLiteral("606 Lähdevero"), gbPalkat);
    lblPalkatYhteensa = summaLabel(gbPalkat);
    auto *palkat = new QGridLayout(gbPalkat);
    palkat->addWidget(new QLabel(QStringLiteral("Ilmoitusjakso"), gbPalkat), 0, 0);
    palkat->addWidget(new QLabel(QStringLiteral("Kohde-\r\nkausi"), gbPalkat), 0, 1);
    palkat->addWidget(edKohdekausi, 0, 2);
    palkat->addWidget(new QLabel(QStringLiteral("Vuosi"), gbPalkat), 0, 3);
    palkat->addWidget(edVuosi, 0, 4);
    palkat->addWidget(lbl604, 1, 0);
    palkat->addWidget(_604, 1, 2);
    palkat->addWidget(lbl608, 2, 0);
    palkat->addWidget(_608, 2, 2);
    palkat->addWidget(new QLabel(QStringLiteral("610 Sairausvakuutusmaksu"), gbPalkat), 3, 0);
    palkat->addWidget(_610, 3, 2);
    palkat->addWidget(new QLabel(QStringLiteral("Maksut yhteensä"), gbPalkat), 4, 0);
    palkat->addWidget(lblPalkatYhteensa, 4, 2);

    auto *gbKirjanpito = new QGroupBox(QStringLiteral("Kirjanpito - Arvonlisäsuoritukset"), this);
    edKpKausi = kausiEdit(gbKirjanpito, true);
    edKpVuosi = kausiEdit(gbKirjanpito, true);
    _308 = summaEdit(gbKirjanpito, QStringLiteral("308 Maksettava alv"));
    _309 = summaEdit(gbKirjanpito, QStringLiteral("Muut oma-aloitteiset verot"));
    _310 = summaEdit(gbKirjanpito, QStringLiteral("Viivästysseuraamukset"));
    lblKirjanpitoYhteensa = summaLabel(gbKirjanpito);
    auto *kirjanpito = new QGridLayout(gbKirjanpito);
    kirjanpito->addWidget(new QLabel(QStringLiteral("Ilmoitusjakso"), gbKirjanpito), 0, 0);
    kirjanpito->addWidget(edKpKausi, 0, 2);
    kirjanpito->addWidget(new QLabel(QStringLiteral("Vuosi"), gbKirjanpito), 0, 3);
    kirjanpito->addWidget(edKpVuosi, 0, 4);
    kirjanpito->addWidget(new QLabel(QStringLiteral("308 Maksettava alv "), gbKirjanpito), 1, 0);
    kirjanpito->addWidget(_308, 1, 2);
    kirjanpito->addWidget(new QLabel(QStringLiteral("Muut oma-aloitteiset verot"), gbKirjanpito), 2, 0);
    kirjanpito->addWidget(_309, 2, 2);
    kirjanpito->addWidget(new QLabel(QStringLiteral("Viivästysseuraamukset"), gbKirjanpito), 3, 0);
    kirjanpito->addWidget(_310, 3, 2);
    kirjanpito->addWidget(new QLabel(QStringLiteral("Maksut yhteensä"), gbKirjanpito), 4, 0);
    kirjanpito->addWidget(lblKirjanpitoYhteensa, 4, 2);

    auto *gbSumma = new QGroupBox(QStringLiteral("Tilisiirron summa"), this);
    lblKaikkiYhteensa = summaLabel(gbSumma);
    auto *summa = new QHBoxLayout(gbSumma);
    summa->addWidget(new QLabel(QStringLiteral("Kaikki maksut yhteensä"), gbSumma));
    summa->addWidget(lblKaikkiYhteensa);

    btnTulosta = new QPushButton(QStringLiteral("Tulosta tilisiirto"), this);
    btnPeruuta = new QPushButton(QStringLiteral("Sulje"), this);
    btnOhje = new QPushButton(QStringLiteral("Ohje"), this);
    btnOhje->setEnabled(false);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    for (QPushButton *b : {btnTulosta, btnPeruuta, btnOhje})
        napit->addWidget(b);

    auto *asettelu = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{gbTiedot, gbPalkat, gbKirjanpito, gbSumma})
        asettelu->addWidget(w);
    asettelu->addLayout(napit);

    connect(Button1, &QPushButton::clicked, this, &TfrmTilisiirtoYhteinen::Button1Click);
    connect(cbIBAN, &QComboBox::activated, this, &TfrmTilisiirtoYhteinen::valitseIBAN);
    connect(EditViitenro, &QLineEdit::editingFinished, this, &TfrmTilisiirtoYhteinen::EditViitenroExit);
    connect(Editverotiliviitevanha, &QLineEdit::editingFinished, this,
            &TfrmTilisiirtoYhteinen::EditverotiliviitevanhaExit);
    for (TAlignEdit *e : {_604, _608, _610, _308, _309, _310}) {
        // The totals follow what the boxes show as it is typed.
        connect(e, &QLineEdit::textEdited, this, &TfrmTilisiirtoYhteinen::LaskeYhteensa);
        connect(e, &QLineEdit::editingFinished, this, [this, e] { summaExit(e); });
    }
    connect(edVuosi, &QLineEdit::textChanged, this, &TfrmTilisiirtoYhteinen::plVuosiChange);
    connect(btnTulosta, &QPushButton::clicked, this, &TfrmTilisiirtoYhteinen::ActTulostaExecute);
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    MerkitseLuopuvaksi(btnPeruuta);

    // The company's default bank account, for the slip's printout.
    Table *ohjaus = DModVN->tb_OHJAUSTIEDOT;
    if (ohjaus->isActive() && !ohjaus->isEmpty())
        m_pankkitili = ohjaus->fieldByName(QStringLiteral("Pankkitili")).asInteger();
}

void TfrmTilisiirtoYhteinen::AsetaKutsuja(const QString &kutsuja) { m_kutsuja = kutsuja; }
void TfrmTilisiirtoYhteinen::AsetaEnnakonpidatys(const QString &summa) { m_ennakonpidatys = summa; }
void TfrmTilisiirtoYhteinen::AsetaLahdevero(const QString &summa) { m_lahdevero = summa; }
void TfrmTilisiirtoYhteinen::AsetaSairausvakuutusmaksu(const QString &summa) { m_sairausvakuutusmaksu = summa; }
void TfrmTilisiirtoYhteinen::AsetaKohdekausi(const QString &kausi) { m_kausi = kausi; }
void TfrmTilisiirtoYhteinen::AsetaVuosi(const QString &vuosi) { m_vuosi = vuosi; }

void TfrmTilisiirtoYhteinen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_aktivoitu) {
        m_aktivoitu = true;
        FormActivate();
    }
}

void TfrmTilisiirtoYhteinen::Button1Click()
{
    if (MuokkaaPankkitileja(this) > 0)
        EditTililta->setText(DModVN->Tb_PTilit->fieldByName(QStringLiteral("IBANTilinumero")).asString());
}

void TfrmTilisiirtoYhteinen::FormActivate()
{
    const QString tili = OhjaustiedotOlio->GetKausiveroTilinumero();
    EditTililta->setText(VanhatVerotilit.contains(tili.trimmed()) ? QString() : tili);
    TaytaIBANValinta();
    const QString rf = OhjaustiedotOlio->GetKausiveroOmaveroviite();
    EditViitenro->setText(rf);
    Editverotiliviitevanha->setText(OhjaustiedotOlio->GetKausiveroViitenro());
    if (!rf.isEmpty())
        EditViitenro->setText(RyhmitteleNeljittain(QString(rf).remove(u' ')));
    else
        lblViitehuomautus->show();
    if (m_kutsuja == u"VX") {
        _604->setText(m_ennakonpidatys);
        _608->setText(m_lahdevero);
        _610->setText(m_sairausvakuutusmaksu);
        // The amounts read as the window's own, thousands apart.
        for (TAlignEdit *e : {_604, _608, _610})
            muotoileSumma(e);
        edKohdekausi->setText(m_kausi);
        edVuosi->setText(m_vuosi);
        plVuosiChange();
    }
    AsetaErapaiva();
    LaskeYhteensa();
}

void TfrmTilisiirtoYhteinen::TaytaIBANValinta()
{
    NaytaVerotili(*cbIBAN, *OhjaustiedotOlio);
    valitseIBAN();
}

void TfrmTilisiirtoYhteinen::valitseIBAN()
{
    const int rivi = cbIBAN->findText(cbIBAN->currentText());
    if (rivi >= 0) {
        const QStringList tiedot = cbIBAN->itemData(rivi).toStringList();
        m_iban = cbIBAN->values().value(rivi).trimmed();
        m_bic = tiedot.value(0);
        m_pankki = tiedot.value(1);
        return;
    }
    // A typed account: its bank and BIC from the institution codes.
    const QString iban = NormalisoituIBAN(cbIBAN->currentText());
    const Rahalaitos laitos = RahalaitosIBANista(iban);
    m_iban = OnkoIBANOikein(iban) ? IBANMuotoiltu(iban).trimmed() : cbIBAN->currentText().trimmed();
    m_bic = laitos.bic;
    m_pankki = laitos.nimi;
}

void TfrmTilisiirtoYhteinen::AsetaErapaiva()
{
    if (m_kutsuja != u"VX")
        return;
    const QDate paiva = KausiveroErapaiva(m_kausi, m_vuosi.toInt());
    if (paiva.isValid())
        dtErapaiva->setDate(paiva);
}

void TfrmTilisiirtoYhteinen::LaskeYhteensa()
{
    // An amount the slip does not take is marked in its box, which says why;
    // no total is shown until it is corrected.
    for (const TAlignEdit *e : {_604, _608, _610, _308, _309, _310}) {
        if (!e->hylkays().isEmpty()) {
            m_yhteensa = 0;
            for (QLabel *l : {lblPalkatYhteensa, lblKirjanpitoYhteensa, lblKaikkiYhteensa})
                l->clear();
            return;
        }
    }
    const double palkat = SummaTeksteista({_604->text(), _608->text(), _610->text()});
    const double kirjanpito = SummaTeksteista({_308->text(), _309->text(), _310->text()});
    m_yhteensa = palkat + kirjanpito;
    lblPalkatYhteensa->setText(SlipinRaha(palkat));
    lblKirjanpitoYhteensa->setText(SlipinRaha(kirjanpito));
    lblKaikkiYhteensa->setText(SlipinRaha(m_yhteensa));
}

void TfrmTilisiirtoYhteinen::muotoileSumma(TAlignEdit *edit)
{
    double arvo = 0;
    if (edit->hylkays().isEmpty() && TryStrToFloat(edit->text(), arvo))
        edit->setText(SlipinRaha(arvo));
}

void TfrmTilisiirtoYhteinen::summaExit(TAlignEdit *edit)
{
    muotoileSumma(edit);
    LaskeYhteensa();
}

void TfrmTilisiirtoYhteinen::EditViitenroExit()
{
    const QString viite = RyhmitteleNeljittain(QString(EditViitenro->text()).remove(u' '));
    EditViitenro->setText(viite);
    lblRfalku->setVisible(!viite.toUpper().contains(QStringLiteral("RF")));
    lblViitehuomautus->setVisible(viite.isEmpty());
}

void TfrmTilisiirtoYhteinen::EditverotiliviitevanhaExit()
{
    const QString viite = Editverotiliviitevanha->text();
    if (!viite.isEmpty())
        Editverotiliviitevanha->setText(RyhmitteleNeljittain(QString(viite).remove(u' ').trimmed()));
}

void TfrmTilisiirtoYhteinen::plVuosiChange()
{
    const bool vuosi2010 = edVuosi->text() == u"2010";
    lbl604->setText(vuosi2010 ? QStringLiteral("604 Ennakonpidätys") : QStringLiteral("602 Ennakonpidätys"));
    lbl608->setText(vuosi2010 ? QStringLiteral("608 Lähdevero") : QStringLiteral("606 Lähdevero"));
}

void TfrmTilisiirtoYhteinen::TallennaTiedot()
{
    OhjaustiedotOlio->TallennaKausiveroTilisiirto(
        {EditTililta->text(), EditViitenro->text(), Editverotiliviitevanha->text(), ValittuVerotili(*cbIBAN)});
}

void TfrmTilisiirtoYhteinen::done(int tulos)
{
    try {
        TallennaTiedot();
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE TfrmTilisiirtoYhteinen: ") + QString::fromUtf8(e.what()), 0);
    }
    QDialog::done(tulos);
}

void TfrmTilisiirtoYhteinen::ActTulostaExecute()
{
    // An amount that is no number is corrected first; the others print as
    // the figures they read as, the breakdown, the total and the bar code alike.
    if (!KentatKelpaavat(this))
        return;
    for (TAlignEdit *e : {_604, _608, _610, _308, _309, _310})
        muotoileSumma(e);
    const QString viite = !EditViitenro->text().isEmpty() ? EditViitenro->text() : Editverotiliviitevanha->text();
    if (viite.isEmpty()) {
        MuistioIlmoitus(QStringLiteral("Viite puuttuu."));
        return;
    }
    if (!OnkoViiteOikein(viite)) {
        MuistioIlmoitus(QStringLiteral("Viite %1 on virheellinen: sen tarkiste ei täsmää.\r"
                                       "Tarkista viite OmaVerosta ja korjaa se. Tilisiirtoa ei tulostettu.")
                            .arg(RyhmitteleNeljittain(QString(viite).remove(u' '))));
        return;
    }
    TallennaTiedot();
    valitseIBAN();
    if (const QString puute = SaajanTilinPuute(m_iban); !puute.isEmpty()) {
        MuistioIlmoitus(puute);
        return;
    }
    LaskeYhteensa();

    TilisiirronTiedot t;
    t.palkkaKausi = edKohdekausi->text();
    t.palkkaVuosi = edVuosi->text();
    t.ennakonpidatys = _604->text();
    t.lahdevero = _608->text();
    t.sairausvakuutusmaksu = _610->text();
    t.kirjanpitoKausi = edKpKausi->text();
    t.kirjanpitoVuosi = edKpVuosi->text();
    t.alv = _308->text();
    t.muutVerot = _309->text();
    t.viivastysseuraamukset = _310->text();
    t.yhteensa = lblKaikkiYhteensa->text();
    QStringList erittely = TilisiirronErittely(t);

    if (DModVN->Tb_PTilit->isActive())
        DModVN->Tb_PTilit->locate(QStringLiteral("Nro"), m_pankkitili);

    MemDataset &taulu = *DModVN->RxMDKausiverotilisiirto;
    try {
        Tilisiirtotietue r;
        r.pankki = m_pankki;
        r.maksajanNimi = yrityksenTieto(QStringLiteral("Nimi"));
        r.maksajanKatuOs = yrityksenTieto(QStringLiteral("KatuOs"));
        r.maksajanPostiOs = yrityksenTieto(QStringLiteral("PostiNro")) + u' ' + yrityksenTieto(QStringLiteral("PosOs"));
        r.tililtaNro = OhjaustiedotOlio->GetKausiveroTilinumero();
        r.iban = m_iban;
        r.bic = m_bic;
        r.viite = viite;
        r.erapaiva = dtErapaiva->date();
        r.yhteensa = m_yhteensa;
        TaytaTilisiirtotietue(taulu, r);
        if (taulu.fieldByName(QStringLiteral("Viivakoodi")).asString().isEmpty())
            erittely << QStringLiteral(" ") << ViivakoodiPuuttuu(r.yhteensa);
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("with DModVN.RxMdOmaAloitteiset do try: ") + QString::fromUtf8(e.what()), 0);
    }
    try {
        TulostaKausiveroTilisiirto(erittely);
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QString::fromUtf8(e.what()), 0);
    }
    taulu.close();
}
