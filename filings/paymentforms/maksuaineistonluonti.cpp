/*
 * Builds the "Maksuaineiston luonti" dialog, which makes a SEPA payment file from the marked pays.
 * OK runs ActAineistoExecute, which checks the fields, the bank account and the pay year.
 * MuodostaSEPA_Aineisto then reads the debit account and runs SepaMaksuajo with callbacks for
 * questions and the identifier. After a run it copies the file name to the clipboard, prints the
 * payment listing and may start the bank program. m_tili holds the account read for the chosen
 * bank account and feeds both the file-name field and the run. m_ajettu, set through the run's
 * callback, decides whether the dialog closes afterwards.
 */
#include "filings/paymentforms/maksuaineistonluonti.h"

#include "data/dmodvn.h"
#include "data/palkantekijannimi.h"
#include "data/virheteksti.h"
#include "filings/paymentforms/pankkiohjelma.h"
#include "filings/paymentforms/sepamaksuajo.h"
#include "filings/paymentforms/sepamaksutaulu.h"
#include "filings/payments/maksuaineisto.h"
#include "filings/payments/muistio.h"
#include "filings/payments/pankkipaivat.h"
#include "filings/payments/sepamaksut.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/files/kqfileutils.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/ini/inifile.h"
#include "platform/shell/clipboard.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString Aineistopolut = QStringLiteral("Aineistopolut");

// Binds :Valittu to "X", the mark of selected pays, and returns the column c. Any SQL given must
// therefore alias its count as c and use :Valittu.
int valittujenMaara(const QString &sql)
{
    Query q;
    q.setDatabase(DModVN->DatabaseVN);
    q.setSql(sql);
    q.setParam(QStringLiteral("Valittu"), QStringLiteral("X"));
    q.open();
    return q.fieldByName(QStringLiteral("c")).asInteger();
}

// The marked pays whose net pay is below zero, each with its employee, its
// period and the net pay, by payment date.
QStringList negatiivisetPalkat()
{
    Query q;
    q.setDatabase(DModVN->DatabaseVN);
    q.setSql(QStringLiteral("SELECT ") + PalkanTekijanNimi(QStringLiteral("p"), QStringLiteral("h"))
             + QStringLiteral(" Nimi, p.AlkaaPvm, p.LoppuuPvm, p.SaaRahaa\n"
                              "FROM VN_PALKAT p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
                              "WHERE p.Valittu = :Valittu AND p.SaaRahaa < 0\n"
                              "ORDER BY p.KuittausPvm, Nimi COLLATE FINNISH, p.PalkkaNro"));
    q.setParam(QStringLiteral("Valittu"), QStringLiteral("X"));
    q.open();
    QStringList palkat;
    // Each line names the employee, the period's start and end, and the net pay with thousand
    // separators and two decimals.
    for (q.first(); !q.eof(); q.next())
        palkat << QStringLiteral("%1, palkka ajalta %2 - %3: maksettava %4 €")
                      .arg(q.fieldByName(QStringLiteral("Nimi")).asString().trimmed(),
                           DateToStr(q.fieldByName(QStringLiteral("AlkaaPvm")).asDate()),
                           DateToStr(q.fieldByName(QStringLiteral("LoppuuPvm")).asDate()),
                           FormatFloat(QStringLiteral("#,##0.00"), q.fieldByName(QStringLiteral("SaaRahaa")).asFloat()));
    return palkat;
}

QString yrityksenNimi()
{
    Table *yritys = DModVN->Tb_Yritystiedot;
    // An inactive or empty company table gives an empty payer name rather than an error.
    if (!yritys->isActive() || yritys->isEmpty())
        return {};
    return yritys->fieldByName(QStringLiteral("Nimi")).asString();
}

} // namespace

TFormMaksuaineistonLuonti::TFormMaksuaineistonLuonti(QWidget *owner)
    : TKQDialog(owner)
    , KysyTunniste([this](const QString &oletus) -> std::optional<QString> {
        bool ok = false;
        const QString tunniste = QInputDialog::getText(
            this, QStringLiteral("Maksujen tunniste"),
            QStringLiteral("Maksujen yksilöivä tunniste on : \rVoit muuttaa tunnisteen haluamaksesi. "
                           "Tunniste yksilöi lähetämäsi aineiston."),
            QLineEdit::Normal, oletus, &ok);
        return ok ? std::optional<QString>(tunniste) : std::nullopt;
    })
{
    setObjectName(QStringLiteral("FormMaksuaineistonLuonti"));
    setWindowTitle(QStringLiteral("Maksuaineiston luonti"));
    setProperty("helpContext", 10350);
    ButtonOK->setText(QStringLiteral("Muodosta aineisto"));
    ButtonCancel->setText(QStringLiteral("Poistu"));
    ButtonHelp->setText(QStringLiteral("Ohje"));

    L_info = new QLabel(QStringLiteral(
                            "\"Muodosta ja lähetä aineisto viimeistään palkkapäivää edeltävänä pankki-\r\npäivänä.\r\n"
                            "SEPA-aineistossa palkkapäivä (=palkansaajan tilillä) on veloituspäivän \r\n"
                            "jälkeinen seuraava pankkipäivä. Jos palkkapäivä osuu viikonlopulle, \r\n"
                            "ohjelma siirtää sen perjantaiksi ja veloituspäivä on torstai.\""),
                        mainArea());
    L_info->setStyleSheet(QStringLiteral("color: blue"));

    RG_AineistoTyyppi = new QGroupBox(QStringLiteral("Aineiston tyyppi"), mainArea());
    rbSEPA = new QRadioButton(QStringLiteral("SEPA - maksuaineisto"), RG_AineistoTyyppi);
    rbSEPA->setChecked(true);
    // rbTS is hidden and is neither in the type group nor in the layout, so SEPA is the only
    // choice. formCreate checks rbSEPA again in any case.
    rbTS = new QRadioButton(QStringLiteral("Toistuvaissuoritukset (TS)"), mainArea());
    rbTS->hide();
    (new QVBoxLayout(RG_AineistoTyyppi))->addWidget(rbSEPA);

    auto *paivat = new QGroupBox(mainArea());
    rbYleinenMaksuPvm = new QRadioButton(QStringLiteral("Kaikki palkat samalle Veloituspäivälle"), paivat);
    rbKuittausPvm = new QRadioButton(QStringLiteral("Palkkakohtainen Veloituspäivä"), paivat);
    rbKuittausPvm->setChecked(true);
    EditMaksupaiva = new TPvmEdit(paivat);
    auto *paivaAsettelu = new QGridLayout(paivat);
    paivaAsettelu->addWidget(rbYleinenMaksuPvm, 0, 0);
    paivaAsettelu->addWidget(EditMaksupaiva, 0, 1);
    paivaAsettelu->addWidget(rbKuittausPvm, 1, 0);

    gbLMP = new QGroupBox(QStringLiteral("Laskujen maksupalvelu"), mainArea());
    comboPankkitili = new QComboBox(gbLMP);
    auto *tiliAsettelu = new QGridLayout(gbLMP);
    tiliAsettelu->addWidget(new QLabel(QStringLiteral("Maksutili"), gbLMP), 0, 0);
    tiliAsettelu->addWidget(comboPankkitili, 0, 1);

    auto *nimiRyhma = new QGroupBox(QStringLiteral("Aineiston tiedostonimi"), mainArea());
    EditTiedostonimi = new QLineEdit(nimiRyhma);
    (new QVBoxLayout(nimiRyhma))->addWidget(EditTiedostonimi);

    B_ShowDay = new QPushButton(QStringLiteral("Näytä päivä"), mainArea());
    B_ShowDay->hide();
    // The hidden box still carries the save choice: formCreate sets it from the ini file and
    // ActAineistoExecute writes the ini from it.
    CB_SaveBox = new QCheckBox(QStringLiteral("Tallenna valinta"), mainArea());
    CB_SaveBox->hide();

    auto *asettelu = new QVBoxLayout(mainArea());
    asettelu->addWidget(L_info);
    asettelu->addWidget(RG_AineistoTyyppi);
    asettelu->addWidget(paivat);
    asettelu->addWidget(gbLMP);
    asettelu->addWidget(nimiRyhma);
    asettelu->addWidget(B_ShowDay);
    asettelu->addWidget(CB_SaveBox);

    connect(comboPankkitili, &QComboBox::activated, this, &TFormMaksuaineistonLuonti::comboPankkitiliChange);
    connect(rbSEPA, &QRadioButton::clicked, this, &TFormMaksuaineistonLuonti::RG_AineistoTyyppiClick);
    connect(B_ShowDay, &QPushButton::clicked, this, &TFormMaksuaineistonLuonti::B_ShowDayClick);
    // The base dialog's handlers on ActionOK are removed so that OK makes the file instead of
    // closing. The dialog then closes only through done in ActAineistoExecute.
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TFormMaksuaineistonLuonti::ActAineistoExecute);
}

TFormMaksuaineistonLuonti::~TFormMaksuaineistonLuonti() = default;

bool TFormMaksuaineistonLuonti::TarkistaValitutPalkat()
{
    // A single negative net pay stops the whole run, and the message lists every such pay.
    if (const QStringList miinukset = negatiivisetPalkat(); !miinukset.isEmpty())
        throw std::runtime_error(
            (QStringLiteral("Valituissa palkoissa on negatiivisia summia!\n") + miinukset.join(u'\n')
             + QStringLiteral("\nPoista näiden palkkojen merkintä ja muodosta aineisto muista palkoista: palkansaajan "
                              "velka vähennetään hänen seuraavasta palkastaan."))
                .toStdString());
    // A marked pay whose employee has a null or empty IBAN stops the run. The inner join leaves
    // out pays that have no employee row. The method returns true or throws; it never returns
    // false.
    if (valittujenMaara(QStringLiteral("SELECT COUNT(*) c FROM VN_PALKAT p JOIN VN_HENKILOT h ON p.TekijaNro = h.TekijaNro "
                                       "WHERE p.Valittu = :Valittu AND (h.IBANTilinumero IS NULL OR h.IBANTilinumero = '')"))
        > 0)
        throw std::runtime_error("Tarkista valittujen työntekijöiden Iban. Kaikkien valittujen työntekijöiden "
                                 "tilinumeroita ei ole määritelty!");
    return true;
}

void TFormMaksuaineistonLuonti::formCreate()
{
    // The bank accounts are filled first, which leaves no account selected. Then the control
    // data's account is selected if there is one.
    TKQDialog::formCreate();
    AvaaPankkiTilit();
    EditMaksupaiva->setDate(SeuraavaPankkipaiva(0, Clock::today()));
    Table *ohjaus = DModVN->tb_OHJAUSTIEDOT;
    if (ohjaus->isActive() && !ohjaus->isEmpty())
        setPankkitili(ohjaus->fieldByName(QStringLiteral("Pankkitili")).asInteger());
    // setPankkitili already ran this; the call is repeated so that the account and file name are
    // read even when there is no control data.
    comboPankkitiliChange();
    const IniFile ini(ohjausIni());
    // A missing key counts as 1, so the save box starts checked unless 0 was stored.
    if (ini.readInteger(Aineistopolut, QStringLiteral("TallennaAineistoTyyppi"), 1) == 1)
        CB_SaveBox->setChecked(true);
    rbSEPA->setChecked(true);
    RG_AineistoTyyppiClick();
}

void TFormMaksuaineistonLuonti::RG_AineistoTyyppiClick()
{
    gbLMP->setTitle(QStringLiteral("SEPA maksu"));
    gbLMP->show();
    paivitaTiedostonimi();
}

QString TFormMaksuaineistonLuonti::ohjausIni() const
{
    return QDir(YritysHakemisto).filePath(QStringLiteral("VXOhjaus.ini"));
}

void TFormMaksuaineistonLuonti::AvaaPankkiTilit()
{
    comboPankkitili->clear();
    try {
        Query q;
        q.setDatabase(DModVN->DatabaseVN);
        // Each item shows the account name with its IBAN and carries Nro as data. Accounts with
        // Factoring 1 or more are left out, and a null Factoring counts as not factoring.
        q.addSql(QStringLiteral("SELECT Nro, TilinNimi || ' (' || IBANTilinumero || ')' Pankkitili FROM PTILIT"));
        q.addSql(QStringLiteral("WHERE ((Factoring < 1) OR (Factoring IS NULL)) ORDER BY Nro"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            comboPankkitili->addItem(q.fieldByName(QStringLiteral("Pankkitili")).asString(),
                                     q.fieldByName(QStringLiteral("Nro")).asInteger());
    } catch (const std::exception &e) {
        // A failure is reported and the list stays empty or partial. The selection is cleared
        // either way.
        TDModVN::Ilmoita(QStringLiteral("AvaaPankkiTilit EI saa edes ilman factorin-kentää auki: ") + virheTeksti(e), 0);
    }
    comboPankkitili->setCurrentIndex(-1);
}

int TFormMaksuaineistonLuonti::Pankkitili() const
{
    // With no selection the result is 0, which the rest of the dialog treats as "no account".
    return comboPankkitili->currentIndex() < 0 ? 0 : comboPankkitili->currentData().toInt();
}

void TFormMaksuaineistonLuonti::setPankkitili(int nro)
{
    // A number that is not in the list gives index -1, so nothing is selected and Pankkitili()
    // returns 0.
    comboPankkitili->setCurrentIndex(comboPankkitili->findData(nro));
    comboPankkitiliChange();
}

void TFormMaksuaineistonLuonti::comboPankkitiliChange()
{
    m_tili = LueMaksuTili(Pankkitili());
    paivitaTiedostonimi();
}

void TFormMaksuaineistonLuonti::paivitaTiedostonimi()
{
    // With no account (Nro 0) the name field is left as it is, so a typed name stays.
    if (m_tili.Nro != 0)
        EditTiedostonimi->setText(SEPATiedostoNimi(m_tili));
}

bool TFormMaksuaineistonLuonti::tarkistaPalkkavuosi()
{
    const int vuosi = NykyinenPalkkavuosi;
    const QDate tanaan = Clock::today();
    // With per-pay dates, a pay year whose 31 December is already past is refused outright.
    if (rbKuittausPvm->isChecked() && QDate(vuosi, 12, 31) < tanaan) {
        MuistioVirhe(QStringLiteral("Palkkavuoden %1 palkkoja ei voi maksaa vuodella %2. Vaihda palkkavuosi uudelle "
                                    "vuodelle ja syötä palkat sinne !")
                         .arg(vuosi)
                         .arg(tanaan.year()));
        return false;
    }
    // An empty date field counts as today, the same fallback that MuodostaSEPA_Aineisto uses.
    const QDate paiva = EditMaksupaiva->date().isValid() ? EditMaksupaiva->date() : tanaan;
    if (rbYleinenMaksuPvm->isChecked() && paiva.year() != vuosi) {
        MuistioVirhe(QStringLiteral("Maksupäivä ei nykyisellä palkkavuodella %1").arg(vuosi));
        return false;
    }
    return true;
}

void TFormMaksuaineistonLuonti::ActAineistoExecute()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    if (Pankkitili() == 0) {
        MuistioVirhe(QStringLiteral("Pankkitili pitää olla valittuna, jotta maksuaineiston teko onnistuu."));
        return;
    }
    bool tehty = false;
    // The flag is reset on each press, so an earlier run cannot close the dialog after a later
    // check fails.
    m_ajettu = false;
    if (tarkistaPalkkavuosi() && rbSEPA->isChecked()) {
        try {
            tehty = MuodostaSEPA_Aineisto();
        } catch (const SepaVirhe &e) {
            MuistioVirhe(e.viesti());
        } catch (const std::exception &e) {
            MuistioVirhe(virheTeksti(e));
        }
    }
    // The ini file is written on every press, whatever the outcome. Unchecking writes only
    // TallennaAineistoTyyppi = 0 and leaves Maksuaineisto as it was.
    IniFile ini(ohjausIni());
    if (CB_SaveBox->isChecked()) {
        ini.writeInteger(Aineistopolut, QStringLiteral("Maksuaineisto"), 0);
        ini.writeInteger(Aineistopolut, QStringLiteral("TallennaAineistoTyyppi"), 1);
    } else {
        ini.writeInteger(Aineistopolut, QStringLiteral("TallennaAineistoTyyppi"), 0);
    }
    // The dialog closes only once the run has passed its checks. It returns Accepted when the file
    // was made and Rejected otherwise. Before that point it stays open for correction.
    if (m_ajettu)
        done(tehty ? QDialog::Accepted : QDialog::Rejected);
}

bool TFormMaksuaineistonLuonti::MuodostaSEPA_Aineisto()
{
    const bool yhteinen = rbYleinenMaksuPvm->isChecked();
    const QDate yhteinenPaiva =
        yhteinen ? (EditMaksupaiva->date().isValid() ? EditMaksupaiva->date() : Clock::today()) : QDate();
    // A common date that SeuraavaPankkipaiva would move asks for confirmation. A "no" returns
    // false with m_ajettu still false, so the dialog stays open.
    if (yhteinen && SeuraavaPankkipaiva(0, yhteinenPaiva) != yhteinenPaiva
        && MuistioKysy(QStringLiteral("Oletko varma maksupäivästä? (") + DateToStr(yhteinenPaiva) + u')')
               != QMessageBox::Yes)
        return false;
    // The account is read again at run time, so the values used are those stored now rather than
    // at selection.
    m_tili = LueMaksuTili(Pankkitili());
    // Only an IBAN beginning with "FI" is taken as the debit account.
    if (!m_tili.IBANTilinumero.startsWith(QLatin1String("FI"))) {
        MuistioVirhe(QStringLiteral("Veloitustilinä ei saa olla ulkomainen tili!\r\nVaihda veloitustili kotimaiseen "
                                    "ohjaustiedoissa."));
        return false;
    }

    SepaMaksuajo ajo(*DModVN->DatabaseVN, m_tili);
    ajo.yhteinenPaiva = yhteinenPaiva;
    ajo.tiedosto = EditTiedostonimi->text();
    ajo.maksajanNimi = yrityksenNimi();
    ajo.kysy = [](const QString &kysymys) { return MuistioKysy(kysymys) == QMessageBox::Yes; };
    ajo.kysyTunniste = KysyTunniste;
    // From here on the dialog closes at the end of the run, made or not.
    ajo.tarkistettu = [this] { m_ajettu = true; };
    // When aja returns false no file exists, and the dialog closes only if the tarkistettu
    // callback already ran.
    if (!ajo.aja())
        return false;

    const QString &tehty = ajo.tehty();
    Shell::setClipboardText(tehty);
    MuistioIlmoitus(QStringLiteral("Aineisto tallennettu tiedostoon ") + tehty + QStringLiteral(".\r\r")
                    + QStringLiteral("Vinkki: Voit siirtää tiedostonimen pankkiohjelmaasi leikepöydältä "
                                     "(Muokkaa/Liitä, Ctrl+V)."));
    // The listing's header line carries the debit IBAN, the run's identifier and the file name.
    MuodostaLMPAineisto(tehty, m_tili.IBANTilinumero + QStringLiteral(" / Aineistotunniste: ") + ajo.tunniste()
                                   + QStringLiteral("   ( ") + tehty + QStringLiteral(" )"));
    // The bank program is offered only when the account has a program set, and it starts only on
    // yes.
    if (!m_tili.Ohjelma.trimmed().isEmpty()
        && MuistioKysy(QStringLiteral("Käynnistetäänkö pankkiohjelma?")) == QMessageBox::Yes)
        KaynnistaPankkiohjelma(m_tili.Ohjelma);
    return true;
}

void TFormMaksuaineistonLuonti::MuodostaLMPAineisto(const QString &tiedosto, const QString &tiliRivi)
{
    // The file is made and the pays are paid by now; a failed print does not undo that.
    try {
        TFormTulosta tulostus(this);
        // ValmisteleTulostus is optional and, when set, may adjust the print form before printing.
        if (ValmisteleTulostus)
            ValmisteleTulostus(tulostus);
        tulostus.TulostaPalkanmaksuaineisto(tiedosto, tiliRivi, false, true);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TulostaPalkanmaksuaineisto: ") + virheTeksti(e), 0);
    }
}

void TFormMaksuaineistonLuonti::B_ShowDayClick()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    // veloitus starts at the typed date or today, and palkka at the next day. The shown dates are
    // the two values as LaskePaivat leaves them, while yhteinen keeps the original date.
    QDate veloitus = EditMaksupaiva->date().isValid() ? EditMaksupaiva->date() : Clock::today();
    const QDate yhteinen = veloitus;
    QDate palkka = veloitus.addDays(1);
    LaskePaivat(veloitus, palkka);
    // The order number counts from Sunday as 1: Qt gives Monday 1 to Sunday 7, so Sunday gives 7 %
    // 7 + 1 = 1 and Friday gives 5 % 7 + 1 = 6.
    MuistioIlmoitus(QStringLiteral("Maksupäivä on ") + FormatDateTime(QStringLiteral("dddd"), yhteinen)
                    + QStringLiteral(" (Järjestys: ") + QString::number(yhteinen.dayOfWeek() % 7 + 1)
                    + QStringLiteral(") Pvt: ") + DateToStr(veloitus) + QStringLiteral(" / ") + DateToStr(palkka));
}
