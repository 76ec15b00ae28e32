/*
 * Produces the monthly report for a chosen month. Changing the month reads the pay and
 * employer-payment totals into m_summat through a named query, shows them read-only, loads the
 * month's stored deductions and decides whether the notice-file button shows. Each action first
 * runs vahennykset, which checks the deduction boxes and rewrites them formatted. Printing saves
 * the month, builds the second query and prints. The notice path builds that query, checks the
 * company code, encodes the lines as Windows-1252, and hands the file and the month's row to
 * KeskenerainenAineisto, so both are stored as one step. The payment slip receives the three
 * payment amounts.
 */
#include "filings/tax/formvalvontailmoitus.h"

#include "data/dmodvn.h"
#include "data/yritystunnus.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/muistio.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/tax/lomakkeensummaedit.h"
#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/valvontailmoitus.h"
#include "filings/tax/verotiedostojenkaudet.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/controls/hylkays.h"
#include "framework/forms/helpcontext.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/format/windows1252.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int OhjeKonteksti = 10380;

// Shown when the 010 field read from the query yields no business ID.
const QString YtunnusPuuttuu = QStringLiteral(
    "Aineiston tallentamista varten y-tunnuksen on oltava määritelty yritystietoihin. "
    "Tarkista Perustiedot > Yritystiedot.");

// An amount as the window shows it: thousands apart, two decimals.
QString raha(double summa)
{
    // Two decimals with thousands separated. Every amount in the window goes through here.
    return FormatNumber(summa, 2);
}

TAlignEdit *summa(QWidget *parent)
{
    // Read-only display of a loaded total, with the comma decimal enabled.
    auto *e = new TAlignEdit(parent);
    e->setPilkkuKaytossa(true);
    e->setReadOnly(true);
    e->setText(raha(0));
    e->setMinimumWidth(110);
    return e;
}

// The box of the deduction `tunnus` of an overpaid payment, at most the
// payment `maksu` (the notice's `maksunTunnus`).
TLomakkeenSummaEdit *vahennys(QWidget *parent, int tunnus, int maksunTunnus, const double *maksu)
{
    auto *e = new TLomakkeenSummaEdit(ValvontailmoituksenKohta(tunnus), parent);
    e->setText(raha(0));
    e->setMinimumWidth(110);
    // The limit is read through a pointer into m_summat at call time. It follows each month's
    // reload without rebuilding the box, and the callback never fails.
    e->setVahennettava(ValvontailmoituksenKohta(maksunTunnus), [maksu](double &arvo) {
        arvo = *maksu;
        return true;
    });
    return e;
}

QLabel *otsikko(const QString &teksti, QWidget *parent, Qt::Alignment tasaus = Qt::AlignLeft)
{
    auto *l = new QLabel(teksti, parent);
    l->setAlignment(tasaus | Qt::AlignVCenter);
    return l;
}

TKuukausiEdit *kuukausi(QWidget *parent, const QDate &pvm)
{
    return new TKuukausiEdit(pvm, parent);
}

// The typed amount; false when the text is not a number (an empty one is 0).
bool luku(const TAlignEdit *edit, double &arvo)
{
    // A blank box counts as 0 with true.
    const QString teksti = edit->text().trimmed();
    if (teksti.isEmpty()) {
        arvo = 0;
        return true;
    }
    return TryStrToFloat(teksti, arvo);
}

} // namespace

TFormValvontailmoitus::TFormValvontailmoitus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormValvontailmoitus"));
    setWindowTitle(QStringLiteral("Kuukausiraportti"));
    SetHelpContext(this, OhjeKonteksti);
    const QDate tanaan = Clock::today();
    const QDate kuunAlku(tanaan.year(), tanaan.month(), 1);
    // For a pay year of the notice, the last month it is given for at most.
    const QDate ehdotus = NykyinenPalkkavuosi < 2010 ? ViimeisinVastaanotettava(Verotiedosto::Valvontailmoitus, tanaan)
                                                     : kuunAlku;

    auto *gbKohde = new QGroupBox(QStringLiteral("Kohdekuukausi"), this);
    dtp052 = kuukausi(gbKohde, ehdotus);
    auto *kohde = new QHBoxLayout(gbKohde);
    kohde->addWidget(new QLabel(QStringLiteral("Palkanmaksukuukausi"), gbKohde));
    kohde->addWidget(new QLabel(QStringLiteral("052"), gbKohde));
    kohde->addWidget(dtp052);
    kohde->addStretch();

    auto *gbPalkat = new QGroupBox(QStringLiteral("Palkat ja suoritukset"), this);
    _501 = summa(gbPalkat);
    _503 = summa(gbPalkat);
    _502 = summa(gbPalkat);
    _504 = summa(gbPalkat);
    auto *palkat = new QGridLayout(gbPalkat);
    palkat->addWidget(otsikko(QStringLiteral("St-maksun\nalaiset"), gbPalkat, Qt::AlignRight), 0, 2);
    palkat->addWidget(otsikko(QStringLiteral("Suoritukset, joista ei\nmakseta st-maksua"), gbPalkat, Qt::AlignRight), 0, 3);
    palkat->addWidget(otsikko(QStringLiteral("Ennakonpidätyksen\nalaiset palkat"), gbPalkat), 1, 0);
    palkat->addWidget(otsikko(QStringLiteral("601"), gbPalkat), 1, 1);
    palkat->addWidget(_501, 1, 2);
    palkat->addWidget(_503, 1, 3);
    palkat->addWidget(otsikko(QStringLiteral("Lähdeveron \nalaiset palkat"), gbPalkat), 2, 0);
    palkat->addWidget(otsikko(QStringLiteral("605"), gbPalkat), 2, 1);
    palkat->addWidget(_502, 2, 2);
    palkat->addWidget(_504, 2, 3);
    palkat->addWidget(otsikko(QStringLiteral("Numeroidut kohdat kausiveroilmoituksen kohtia"), gbPalkat), 3, 0, 1, 4);

    auto *gbMaksut = new QGroupBox(QStringLiteral("Työnantajamaksut"), this);
    _505 = summa(gbMaksut);
    _509 = summa(gbMaksut);
    _507 = summa(gbMaksut);
    // Each deduction is limited by its payment: 506 by 505, 508 by 509 and 510 by 507. The grid
    // places 505/506 under 604, 509/508 under 608 and 507/510 under 610.
    _506 = vahennys(gbMaksut, 506, 505, &m_summat.k505);
    _508 = vahennys(gbMaksut, 508, 509, &m_summat.k509);
    _510 = vahennys(gbMaksut, 510, 507, &m_summat.k507);
    auto *maksut = new QGridLayout(gbMaksut);
    maksut->addWidget(otsikko(QStringLiteral("Ennakonpidätys\n604"), gbMaksut, Qt::AlignRight), 0, 1);
    maksut->addWidget(otsikko(QStringLiteral("Lähdevero\n608"), gbMaksut, Qt::AlignRight), 0, 2);
    maksut->addWidget(otsikko(QStringLiteral("St-maksu\n610"), gbMaksut, Qt::AlignRight), 0, 3);
    maksut->addWidget(otsikko(QStringLiteral("Maksu"), gbMaksut), 1, 0);
    maksut->addWidget(_505, 1, 1);
    maksut->addWidget(_509, 1, 2);
    maksut->addWidget(_507, 1, 3);
    maksut->addWidget(otsikko(QStringLiteral("Liikaa suoritetun \nmaksun vähennys"), gbMaksut), 2, 0);
    maksut->addWidget(_506, 2, 1);
    maksut->addWidget(_508, 2, 2);
    maksut->addWidget(_510, 2, 3);
    maksut->addWidget(otsikko(QStringLiteral("Näistä summista maksut tilisiirtoon"), gbMaksut), 3, 0, 1, 4);

    auto *gbMuut = new QGroupBox(QStringLiteral("Muut"), this);
    cbEiPalkanmaksua = new QCheckBox(QStringLiteral("Ei palkanmaksua välillä:"), gbMuut);
    // Both ends of the no-pay range start at the current month, even when the proposed target
    // month is earlier.
    dtp056A = kuukausi(gbMuut, kuunAlku);
    dtp056B = kuukausi(gbMuut, kuunAlku);
    auto *muut = new QHBoxLayout(gbMuut);
    muut->addWidget(new QLabel(QStringLiteral("056"), gbMuut));
    muut->addWidget(cbEiPalkanmaksua);
    muut->addWidget(dtp056A);
    muut->addWidget(new QLabel(QStringLiteral("-"), gbMuut));
    muut->addWidget(dtp056B);
    muut->addStretch();

    btnTulosta = new QPushButton(QStringLiteral("Tulosta"), this);
    btnAineisto = new QPushButton(QStringLiteral("&Konekielinen ilmoitus"), this);
    btnTilisiirto = new QPushButton(QStringLiteral("&Tilisiirto"), this);
    btnTilisiirto->setToolTip(QStringLiteral("&Maksuaineisto ja tilisiirto"));
    btnPoistu = new QPushButton(QStringLiteral("Poistu"), this);
    btnOhje = new QPushButton(QStringLiteral("Ohje"), this);
    auto *napit = new QVBoxLayout;
    for (QPushButton *b : {btnTulosta, btnAineisto, btnTilisiirto, btnPoistu, btnOhje}) {
        // With autoDefault off, Enter in an amount box presses no button.
        b->setAutoDefault(false);
        napit->addWidget(b);
    }
    napit->addStretch();

    auto *vasen = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{gbKohde, gbPalkat, gbMaksut, gbMuut})
        vasen->addWidget(w);
    auto *asettelu = new QHBoxLayout(this);
    asettelu->addLayout(vasen);
    asettelu->addLayout(napit);

    connect(btnTulosta, &QPushButton::clicked, this, &TFormValvontailmoitus::Act_TulostaExecute);
    connect(btnAineisto, &QPushButton::clicked, this, &TFormValvontailmoitus::Act_AineistoExecute);
    connect(btnTilisiirto, &QPushButton::clicked, this, &TFormValvontailmoitus::Act_MaksuaineistoExecute);
    connect(btnPoistu, &QPushButton::clicked, this, &TFormValvontailmoitus::Act_PoistuExecute);
    connect(btnOhje, &QPushButton::clicked, this, &TFormValvontailmoitus::Act_OhjeExecute);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TFormValvontailmoitus::Act_OhjeExecute);

    // FormCreate: the current month.
    dtp052Change();
    // Connected after the first load, so that load runs only once.
    connect(dtp052, &TKuukausiEdit::dateChanged, this, &TFormValvontailmoitus::dtp052Change);
}

void TFormValvontailmoitus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormValvontailmoitus::FormActivate()
{
    naytaAineistonPainike();
    btnTilisiirto->setVisible(true);
}

// The notice file is offered for the months the tax administration took it
// for, whatever the company's pay year: the chosen month decides.
void TFormValvontailmoitus::naytaAineistonPainike()
{
    const QDate kk = dtp052->date();
    // Shown exactly when EiVastaanotetaViesti returns nothing for the month. The month text is
    // left empty because only emptiness is tested here.
    btnAineisto->setVisible(EiVastaanotetaViesti(Verotiedosto::Valvontailmoitus, kk, QString()).isEmpty());
}

void TFormValvontailmoitus::dtp052Change()
{
    // A month typed and taken by a command shows its figures; the command
    // is given again once the person has seen them.
    PysaytaKomento(dtp052);
    // The query is closed, rebound to the month and reopened. On failure the totals are zeroed, so
    // no earlier month's figures stay under the new month.
    try {
        Query &q = *DModVN->kysely(QStringLiteral("QueryValvontailmoitus1"));
        q.close();
        SidoKuukausi(q, dtp052->date());
        q.open();
        m_summat = LueSummat(q);
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE dtp052Change: ") + virheTeksti(e), 0);
        m_summat = {};
    }
    // Order: totals first, then the stored deductions, then the button for the new month.
    naytaSummat();
    LueKuukausi();
    naytaAineistonPainike();
}

void TFormValvontailmoitus::naytaSummat()
{
    const QList<QPair<TAlignEdit *, double>> summat{{_501, m_summat.k501}, {_503, m_summat.k503},
                                                    {_502, m_summat.k502}, {_504, m_summat.k504},
                                                    {_505, m_summat.k505}, {_509, m_summat.k509},
                                                    {_507, m_summat.k507}};
    for (const auto &[edit, arvo] : summat)
        edit->setText(raha(arvo));
}

void TFormValvontailmoitus::LueKuukausi()
{
    const QDate kk = dtp052->date();
    // If the read fails, v stays default-constructed and the boxes and 515/516 take its values.
    KuukaudenVahennykset v;
    try {
        v = LueKuukaudenVahennykset(*DModVN->DatabaseVN, kk.year(), kk.month());
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("Lue VN_KK_ilmoitus: ") + virheTeksti(e), 0);
    }
    _506->setText(raha(v.k506));
    _508->setText(raha(v.k508));
    _510->setText(raha(v.k510));
    // 515 and 516 are kept in members rather than boxes, and vahennykset passes them back
    // unchanged.
    m_515 = v.k515;
    m_516 = v.k516;
}

bool TFormValvontailmoitus::vahennykset(KuukaudenVahennykset &v)
{
    // A deduction that is no number is corrected first, its box named.
    if (!KentatKelpaavat(this))
        return false;
    // Each box is parsed (blank = 0) and rewritten formatted, so what is saved matches what the
    // window shows afterwards.
    for (const auto &[edit, arvo] : {std::pair{_506, &v.k506}, std::pair{_508, &v.k508}, std::pair{_510, &v.k510}}) {
        luku(edit, *arvo);
        edit->setText(raha(*arvo));
    }
    v.k515 = m_515;
    v.k516 = m_516;
    return true;
}

bool TFormValvontailmoitus::palkatonKelpaa()
{
    // The no-pay range is checked only when its box is ticked.
    return !cbEiPalkanmaksua->isChecked() || AikavaliKelpaa(dtp056A, dtp056A->date(), dtp056B->date());
}

PalkatonJakso TFormValvontailmoitus::palkaton() const
{
    return {cbEiPalkanmaksua->isChecked(), dtp056A->date(), dtp056B->date()};
}

void TFormValvontailmoitus::TallennaKuukausi()
{
    KuukaudenVahennykset v;
    if (!vahennykset(v))
        return;
    const QDate kk = dtp052->date();
    // Save errors are reported here, not thrown, so a caller goes on after a failed save.
    try {
        ::TallennaKuukausi(*DModVN->DatabaseVN, kk.year(), kk.month(), m_summat, v);
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("Talleta VN_KK_ilmoitus: ") + virheTeksti(e), 0);
    }
}

void TFormValvontailmoitus::MuodostaKysely()
{
    KuukaudenVahennykset v;
    if (!vahennykset(v))
        return;
    // Builds the second query from the month, the checked deductions and the no-pay range. Both
    // printing and the notice file read from it.
    MuodostaValvontailmoitusKysely(*DModVN->kysely(QStringLiteral("QueryValvontailmoitus2")), dtp052->date(), v,
                                   palkaton());
}

void TFormValvontailmoitus::Act_TulostaExecute()
{
    KuukaudenVahennykset v;
    // Validation comes before anything is saved.
    if (!vahennykset(v) || !palkatonKelpaa())
        return;
    try {
        TallennaKuukausi();
        MuodostaKysely();
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE Act_TulostaExecute: ") + virheTeksti(e), 0);
        return;
    }
    TFormTulosta tulostus(this);
    tulostus.TulostaKuukausiraportti(dtp052->date().year(), dtp052->date().month());
}

void TFormValvontailmoitus::Act_AineistoExecute()
{
    const QDate kk = dtp052->date();
    // A non-empty message means the month is not accepted. It is shown, with the month given as
    // "m/yyyy", and focus returns to the month edit.
    const QString eiOteta = EiVastaanotetaViesti(Verotiedosto::Valvontailmoitus, kk,
                                                 QStringLiteral("%1/%2").arg(kk.month()).arg(kk.year()));
    if (!eiOteta.isEmpty()) {
        MuistioIlmoitus(eiOteta);
        dtp052->setFocus();
        return;
    }
    KuukaudenVahennykset v;
    if (!vahennykset(v) || !palkatonKelpaa())
        return;
    Query &tiedot = *DModVN->kysely(QStringLiteral("QueryValvontailmoitus2"));
    TValvontailmoitus ilmoitus;
    ilmoitus.Tiedot = &tiedot;
    // Vapauta runs on every exit from here on, including early returns and exceptions.
    const auto vapauta = qScopeGuard([&ilmoitus] { ilmoitus.Vapauta(); });
    QString tiedosto;
    QByteArray sisalto;
    try {
        MuodostaKysely();
        // The ID comes from the query's KOHTA010 field, so MuodostaKysely must run first.
        const QString ytunnus = YritystunnusLuettuna(tiedot.fieldByName(QStringLiteral("KOHTA010")).asString());
        if (ytunnus.isEmpty()) {
            MuistioIlmoitus(YtunnusPuuttuu);
            return;
        }
        // The rule of the company details' box; a code it takes holds only
        // its own characters, so nothing else reaches the file's name.
        if (const QString este = YritystunnusTiedostoon(ytunnus); !este.isEmpty()) {
            MuistioIlmoitus(este);
            return;
        }
        // A refusal from here on names the month's file an earlier run left.
        tiedosto = OhjaustiedotOlio->GetKuukausiIlmoitusPolku() + ilmoitus.TiedostoNimi();
        ilmoitus.Muodosta();
        Windows1252Writer kirjoittaja;
        kirjoittaja.addLines(ilmoitus.Rivit());
        QString virhe;
        // On an encoding failure its reason is shown, followed by any earlier files for the path.
        if (!kirjoittaja.encode(&sisalto, &virhe)) {
            MuistioVirhe(virhe + AiemmatTiedostot({tiedosto}));
            return;
        }
    } catch (const std::exception &e) {
        // Identifier-data errors show their own message and others go through virheTeksti. The
        // path is still empty if the failure came before it was set.
        const auto *t = dynamic_cast<const TunnusTietoVirhe *>(&e);
        MuistioVirhe((t ? t->message() : virheTeksti(e)) + AiemmatTiedostot({tiedosto}));
        return;
    }
    if (tallennaIlmoitusJaKuukausi(tiedosto, sisalto, v))
        MuistioIlmoitus(QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto + u'.');
}

bool TFormValvontailmoitus::tallennaIlmoitusJaKuukausi(const QString &tiedosto, const QByteArray &sisalto,
                                                       const KuukaudenVahennykset &v)
{
    // The month's row and the file are one step: the file takes its name
    // only after the row has been committed, and a run cut short between
    // the two is finished or undone when the company is opened next.
    Database &db = *DModVN->DatabaseVN;
    const QDate kk = dtp052->date();
    // Twelve values: the seven totals, then the three deductions and 515/516, in the order handed
    // to aloitaKuukausiilmoitus.
    const QList<double> arvot = {m_summat.k501, m_summat.k502, m_summat.k503, m_summat.k504, m_summat.k505, m_summat.k507,
                                 m_summat.k509, v.k506, v.k508, v.k510, v.k515, v.k516};
    KeskenerainenAineisto kesken;
    QString virhe;
    // If the step cannot begin, nothing is saved and the message points to the path setting.
    if (!kesken.aloitaKuukausiilmoitus(db, kk.year(), kk.month(), arvot, tiedosto, sisalto, &virhe)) {
        MuistioVirhe(virhe
                     + QStringLiteral("\rIlmoitusta ei tallennettu. Tarkista ohjaustiedoista kuukausi-ilmoituksen polku.")
                     + AiemmatTiedostot({tiedosto}));
        return false;
    }
    try {
        // If the save or the commit throws, peru undoes the pending file, so no file exists
        // without its committed row.
        Transaction transaktio(db);
        ::TallennaKuukausi(db, kk.year(), kk.month(), m_summat, v);
        transaktio.commit();
    } catch (const std::exception &e) {
        kesken.peru();
        MuistioVirhe(QStringLiteral("Kuukauden tallennus epäonnistui, eikä ilmoitusta tehty:\r") + virheTeksti(e)
                     + AiemmatTiedostot({tiedosto}));
        return false;
    }
    // Finishing follows the commit. A failure here returns false, so no success message appears.
    if (!kesken.viimeistele(&virhe)) {
        MuistioVirhe(virhe);
        return false;
    }
    return true;
}

void TFormValvontailmoitus::Act_MaksuaineistoExecute()
{
    KuukaudenVahennykset v;
    if (!vahennykset(v))
        return;
    TfrmTilisiirtoYhteinen slip(this);
    // The caller code is passed to the slip as it stands.
    slip.AsetaKutsuja(QStringLiteral("VX"));
    // The slip gets the texts of the payment boxes 505, 509 and 507, not the deductions, plus the
    // month number and year as the target period.
    slip.AsetaEnnakonpidatys(_505->text());
    slip.AsetaLahdevero(_509->text());
    slip.AsetaSairausvakuutusmaksu(_507->text());
    slip.AsetaKohdekausi(QString::number(dtp052->date().month()));
    slip.AsetaVuosi(QString::number(dtp052->date().year()));
    slip.exec();
}

void TFormValvontailmoitus::Act_PoistuExecute()
{
    // Leaving closes the dialog with the accepted result.
    accept();
}

void TFormValvontailmoitus::Act_OhjeExecute()
{
    DModVN->NaytaOhje(this);
}
