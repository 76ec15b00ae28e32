/*
 * A dialog for the monthly LEL/TaEL accounting: the user sets the month, year, send date and the
 * two customer numbers, then prints the accounting or writes the insurer's file. Both commands
 * first check the fields and the period, then the customer numbers; only the file command stores
 * the numbers in the control table. teeAineisto opens QueryLEL and then QueryTaEL for the month
 * and feeds each that has rows to one TLELTaELTilitys. It then saves the lines, tells of any
 * employees left out and copies the path to the clipboard.
 */
#include "filings/pension/formleltael.h"

#include "data/dmodvn.h"
#include "data/tarkistukset.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "data/yritystunnus.h"
#include "filings/pension/dialoginasettelu.h"
#include "filings/pension/ilmoituskuukausi.h"
#include "filings/pension/leltaeltilitys.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/muistio.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/pvmedit.h"
#include "framework/forms/formstorage.h"
#include "platform/clock/clock.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "platform/shell/clipboard.h"
#include "printing/elakeilmoituskaudet.h"
#include "printing/tulosta.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

namespace {

// Warns of the month's pays in progress of employees insured under LEL or
// TaEL: the accounting takes the approved and paid pays only.
void varoitaKeskeneraisista(const QDate &alku)
{
    TVNQuery q;
    // Lists each employee once, sorted by Finnish collation, who has a pay in the month with
    // Pvaihe 0; ElakeVakuutus limits them to the insurance kinds named in the function's comment.
    q.setSql(QStringLiteral("SELECT p.TekijaNro, h.Sukunimi, h.Etunimet\n"
                            "FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro\n"
                            "WHERE p.KuittausPvm >= :AlkuPvm AND p.KuittausPvm < :LoppuPvm AND +p.Pvaihe = 0\n"
                            "  AND h.ElakeVakuutus IN (2, 3)\n"
                            "GROUP BY p.TekijaNro, h.Sukunimi, h.Etunimet\n"
                            "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH"));
    q.setParam(QStringLiteral("AlkuPvm"), alku);
    // The month is half-open: from its first day up to, but not including, the next month's first
    // day.
    q.setParam(QStringLiteral("LoppuPvm"), alku.addMonths(1));
    q.open();
    QString nimet;
    for (q.first(); !q.eof(); q.next())
        nimet += u' ' + q.fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
            + q.fieldByName(QStringLiteral("Etunimet")).asString() + u'\n';
    // This is only a warning: the caller goes on to print or write the file.
    if (!nimet.isEmpty())
        MuistioVirhe(QStringLiteral("Puutteellinen LEL/TaEL-tilitys!\nKaikkia palkkoja ei ole vahvistettu, eikä "
                                    "keskeneräisiä palkkoja tilitetä. Tarkista seuraavien henkilöiden palkka :\n")
                     + nimet);
}

// The refusal of a blank LEL or TaEL customer number: it is typed in this
// dialog, whatever the pay year in use.
QString asiakasnumeroPuuttuu(const QString &laki)
{
    return QStringLiteral("%1-asiakasnumero puuttuu. Anna se tämän ikkunan kohtaan \"%1-asiakasnro\" ja tee "
                          "aineisto sitten uudelleen.\rAineistoa ei tallennettu.")
        .arg(laki);
}

QLineEdit *asiakasnumeroKentta(const QString &nimi, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(nimi);
    // Eleven characters fit a number of the form 12345679-00.
    edit->setMaxLength(11);
    return edit;
}

// Opens the query on the month's approved pays; true when it has rows.
bool avaaKuukaudelle(Query &q, const QDate &alku)
{
    // The query is closed first so that the new parameters take effect when it is reopened.
    q.close();
    q.setParam(QStringLiteral("AlkuPvm"), alku);
    q.setParam(QStringLiteral("LoppuPvm"), alku.addMonths(1));
    q.open();
    return !q.isEmpty();
}

} // namespace

// Builds the form and suggests a month; LuoTulosta makes a fresh printing form for each print run,
// owned by that run's unique_ptr.
TFormLELTaEL::TFormLELTaEL(QWidget *owner)
    : QDialog(owner)
    , LuoTulosta([this] { return std::make_unique<TFormTulosta>(this); })
{
    setObjectName(QStringLiteral("FormLELTaEL"));
    setWindowTitle(QStringLiteral("LEL/TaEL-tilitys"));
    setProperty("helpContext", 10390);

    auto *asetukset = new QGroupBox(QStringLiteral("&Asetukset"), this);
    EditKuukausi = new TKokonaislukuKentta(asetukset);
    EditKuukausi->setObjectName(QStringLiteral("EditKuukausi"));
    EditKuukausi->setRange(1, 12);
    EditVuosi = new TKokonaislukuKentta(asetukset);
    EditVuosi->setObjectName(QStringLiteral("EditVuosi"));
    EditVuosi->setRange(2000, 3000);
    EditLahetyspvm = new TPvmEdit(asetukset);
    EditLahetyspvm->setObjectName(QStringLiteral("EditLahetyspvm"));
    EditLelNro = asiakasnumeroKentta(QStringLiteral("EditLelNro"), asetukset);
    EditTaELNro = asiakasnumeroKentta(QStringLiteral("EditTaELNro"), asetukset);
    auto *kentat = new QFormLayout(asetukset);
    kentat->addRow(QStringLiteral("Kuukausi"), EditKuukausi);
    kentat->addRow(QStringLiteral("Vuosi"), EditVuosi);
    kentat->addRow(QStringLiteral("Lähetyspvm"), EditLahetyspvm);
    kentat->addRow(QStringLiteral("LEL-asiakasnro"), EditLelNro);
    kentat->addRow(QStringLiteral("TaEL-asiakasnro"), EditTaELNro);
    // The customer numbers are prefilled, trimmed, only when the control table is open and has a
    // row.
    Table &ohjaus = *DModVN->tb_OHJAUSTIEDOT;
    if (ohjaus.isActive() && !ohjaus.isEmpty()) {
        EditLelNro->setText(ohjaus.fieldByName(QStringLiteral("LELNro")).asString().trimmed());
        EditTaELNro->setText(ohjaus.fieldByName(QStringLiteral("TaELNro")).asString().trimmed());
    }

    btnTulosta = new QPushButton(QStringLiteral("&Tulosta"), this);
    btnKonekielinenAineisto = new QPushButton(QStringLiteral("&Konekielinen aineisto"), this);
    btnOhje = new QPushButton(QStringLiteral("Ohje"), this);
    btnPoistu = new QPushButton(QStringLiteral("Poistu"), this);
    AsetteleElakeDialogi(*this, asetukset, {btnTulosta, btnKonekielinenAineisto}, btnOhje, btnPoistu);

    connect(btnTulosta, &QPushButton::clicked, this, &TFormLELTaEL::Act_TulostaExecute);
    connect(btnKonekielinenAineisto, &QPushButton::clicked, this, &TFormLELTaEL::Act_KonekielinenAineistoExecute);

    const QDate tanaan = Clock::today();
    // The suggested month is derived from today and kept in range by LelTaelKuukausiRajoissa.
    const QDate ehdotus = LelTaelKuukausiRajoissa(EhdotettuIlmoituskuukausi(tanaan));
    EditKuukausi->setValue(ehdotus.month());
    EditVuosi->setValue(ehdotus.year());
    EditLahetyspvm->setDate(tanaan);
    // Restores the placement that done saves on every close.
    FormStorage(objectName()).restorePlacement(*this);
}

void TFormLELTaEL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditKuukausi->setFocus();
}

void TFormLELTaEL::done(int tulos)
{
    // However it closes, the dialog keeps nothing typed: the customer
    // numbers are stored only when the file is made.
    FormStorage(objectName()).savePlacement(*this);
    // Accept, reject and Escape all end in done, so the placement is saved on each path.
    QDialog::done(tulos);
}

// Returns the trimmed number when it may be used, and nullopt after showing why it may not.
std::optional<QString> TFormLELTaEL::tarkistettuAsiakasnumero(QLineEdit *edit, const QString &kentta, const QString &laki)
{
    Table &ohjaus = *DModVN->tb_OHJAUSTIEDOT;
    QString numero = edit->text().trimmed();
    // A number kept from before is used as it is stored; a typed one is checked.
    if (ohjaus.isActive() && !ohjaus.isEmpty() && ohjaus.fieldByName(kentta).asString().trimmed() == numero)
        return numero;
    // A blank number passes here; teeAineisto refuses it only when its law has pays in the month.
    if (!numero.isEmpty() && !TarkistaLELNro(numero)) {
        MuistioVirhe(QStringLiteral("%1-asiakasnumero \"%2\" on virheellinen. Numero on muotoa 12345679-00: "
                                    "kahdeksan numeroa, joista viimeinen on tarkiste, viiva ja kaksi numeroa "
                                    "(pelkät kahdeksan numeroa saavat lopun -00). Korjaa numero kohtaan "
                                    "\"%1-asiakasnro\".")
                         .arg(laki, edit->text().trimmed()));
        // Focus moves to the wrong field, and nullopt stops the command.
        edit->setFocus();
        return std::nullopt;
    }
    // The trimmed number is written back, so the field shows exactly what is checked and stored.
    edit->setText(numero);
    return numero;
}

std::optional<std::pair<QString, QString>> TFormLELTaEL::tarkistetutAsiakasnumerot()
{
    // LEL is checked first, and its failure stops before TaEL, so only one message is shown at a
    // time.
    const std::optional<QString> lel = tarkistettuAsiakasnumero(EditLelNro, QStringLiteral("LELNro"), QStringLiteral("LEL"));
    if (!lel)
        return std::nullopt;
    const std::optional<QString> tael =
        tarkistettuAsiakasnumero(EditTaELNro, QStringLiteral("TaELNro"), QStringLiteral("TaEL"));
    if (!tael)
        return std::nullopt;
    return std::pair(*lel, *tael);
}

// True when both numbers pass; they are written only when a control row exists and either number
// differs from the stored one.
bool TFormLELTaEL::tallennaAsiakasnumerot()
{
    const auto numerot = tarkistetutAsiakasnumerot();
    if (!numerot)
        return false;
    Table &ohjaus = *DModVN->tb_OHJAUSTIEDOT;
    // Without a control row there is nowhere to store the numbers, but they passed, so the command
    // goes on.
    if (!ohjaus.isActive() || ohjaus.isEmpty())
        return true;
    const QString lel = ohjaus.fieldByName(QStringLiteral("LELNro")).asString().trimmed();
    const QString tael = ohjaus.fieldByName(QStringLiteral("TaELNro")).asString().trimmed();
    // Unchanged numbers are not written again.
    if (lel == numerot->first && tael == numerot->second)
        return true;
    // Both numbers go in one write.
    try {
        ohjaus.edit();
        for (const auto &[kentta, numero] : {std::pair(QStringLiteral("LELNro"), numerot->first),
                                             std::pair(QStringLiteral("TaELNro"), numerot->second)}) {
            // A blank number clears the field instead of storing an empty text.
            if (numero.isEmpty())
                ohjaus.fieldByName(kentta).clear();
            else
                ohjaus.fieldByName(kentta).setValue(numero);
        }
        ohjaus.post();
    } catch (const std::exception &e) {
        // Cancel drops the half-made edit, so the table is not left in edit state after the
        // failure.
        ohjaus.cancel();
        TDModVN::Ilmoita(QStringLiteral("VIRHE LEL/TaEL-asiakasnumero: ") + virheTeksti(e), 0);
        return false;
    }
    return true;
}

QDate TFormLELTaEL::kuukausi() const
{
    // Always the first day, which teeAineisto and the period checks use as the month's start.
    return QDate(EditVuosi->value(), EditKuukausi->value(), 1);
}

void TFormLELTaEL::Act_TulostaExecute()
{
    // A month or year typed out of range is corrected first.
    if (!KentatKelpaavat(this))
        return;
    // The period is refused before the customer numbers are looked at.
    if (const QString este = LelTaelTilityksenKausivirhe(kuukausi()); !este.isEmpty()) {
        MuistioVirhe(este);
        return;
    }
    // The printout heads each block with the customer number typed, as the
    // file does; one that does not pass is corrected first.
    const auto numerot = tarkistetutAsiakasnumerot();
    if (!numerot)
        return;
    try {
        varoitaKeskeneraisista(kuukausi());
        std::unique_ptr<TFormTulosta> tulostus = LuoTulosta();
        // The typed numbers go to the printout whether or not they are stored.
        tulostus->TulostaLELTaEL(EditKuukausi->value(), EditVuosi->value(), numerot->first, numerot->second);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TulostaLELTaEL: ") + virheTeksti(e), 0);
    }
}

void TFormLELTaEL::Act_KonekielinenAineistoExecute()
{
    // A date, month or year typed that the form cannot take stops the command.
    if (!KentatKelpaavat(this))
        return;
    if (const QString este = LelTaelTilityksenKausivirhe(kuukausi()); !este.isEmpty()) {
        MuistioVirhe(este);
        return;
    }
    // The numbers are stored before the business ID checks, so they stay stored even when the
    // command stops there.
    if (!tallennaAsiakasnumerot())
        return;
    Table &yritys = *DModVN->Tb_Yritystiedot;
    const QString ytunnus = YritystunnusLuettuna(yritys.fieldByName(QStringLiteral("LyTunnus")).asString());
    if (ytunnus.isEmpty()) {
        MuistioIlmoitus(QStringLiteral("Aineiston tallentamista varten y-tunnuksen on oltava määritelty "
                                       "yritystietoihin. Tarkista Perustiedot/Yritystiedot"));
        return;
    }
    if (const QString este = YritystunnusTiedostoon(ytunnus); !este.isEmpty()) {
        MuistioIlmoitus(este);
        return;
    }
    // Any failure of the file run is reported with one general message, without its details.
    try {
        teeAineisto();
    } catch (const std::exception &) {
        TDModVN::Ilmoita(QStringLiteral("Aineiston luominen epäonnistui!"), 0);
    }
}

void TFormLELTaEL::teeAineisto()
{
    const QDate alku = kuukausi();
    varoitaKeskeneraisista(alku);
    Table &yritys = *DModVN->Tb_Yritystiedot;
    Table &ohjaus = *DModVN->tb_OHJAUSTIEDOT;
    // tilitys gathers both laws' lines; its period, send date and company come from the form and
    // the company table.
    TLELTaELTilitys tilitys;
    tilitys.Vuosi = alku.year();
    tilitys.Kuukausi = alku.month();
    tilitys.LahetysPvm = EditLahetyspvm->date();
    tilitys.YTunnus = YritystunnusLuettuna(yritys.fieldByName(QStringLiteral("LyTunnus")).asString());
    tilitys.YritysNimi = yritys.fieldByName(QStringLiteral("Nimi")).asString();

    Query &lel = *DModVN->kysely(QStringLiteral("QueryLEL"));
    Query &tael = *DModVN->kysely(QStringLiteral("QueryTaEL"));
    // Both queries are closed on every way out of teeAineisto, the early returns and thrown
    // exceptions included.
    const auto sulje = qScopeGuard([&] {
        lel.close();
        tael.close();
    });
    struct Laki {
        Query *kysely;
        const char *numero;
        const char *nimi;
    };
    // LEL is processed before TaEL; each row gives its query, its customer-number field in the
    // control table and the law's name for messages.
    const Laki lait[] = {{&lel, "LELNro", "LEL"}, {&tael, "TaELNro", "TaEL"}};
    // A run that writes nothing names the month's file an earlier run left.
    const QString tiedosto = QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku()).filePath(tilitys.TiedostoNimi());
    bool riveja = false;
    for (const auto &[kysely, numero, nimi] : lait) {
        // A law without approved pays in the month is skipped, so its customer number may stay
        // blank.
        if (!avaaKuukaudelle(*kysely, alku))
            continue;
        riveja = true;
        tilitys.DataSet = kysely;
        // The number is read from the control table, where tallennaAsiakasnumerot stores the
        // checked one.
        tilitys.AsiakasNro = ohjaus.fieldByName(QLatin1String(numero)).asString().trimmed();
        // The insurer files the block by this number: a blank one is refused.
        if (tilitys.AsiakasNro.isEmpty()) {
            MuistioVirhe(asiakasnumeroPuuttuu(QLatin1String(nimi)) + AiemmatTiedostot({tiedosto}));
            return;
        }
        // A failed accounting of either law ends the run with no file written.
        if (!tilitys.MuodostaTilitys())
            return;
    }
    const TElakePoisjatetyt &poisjatetyt = tilitys.Poisjatetyt();
    // There is nothing to account when no law had rows, or when the rows gave no lines and nobody
    // was left out.
    if (!riveja || (tilitys.Rivit().isEmpty() && poisjatetyt.isEmpty())) {
        MuistioIlmoitus(QStringLiteral("Ei tilitettävää!") + AiemmatTiedostot({tiedosto}));
        return;
    }
    const QString kausi = FormatDateTime(QStringLiteral("mmmm yyyy"), alku);
    // Everyone was left out: the file is not saved, and the list of omitted employees is shown as
    // an error.
    if (tilitys.Rivit().isEmpty()) {
        MuistioVirhe(poisjatetyt.Viesti(QStringLiteral("LEL/TaEL-tilitystä ei tallennettu: ajalta %1 ei jää tilitettäväksi "
                                                       "yhtään työntekijää, kun nämä jätetään pois.")
                                            .arg(kausi),
                                        false)
                     + AiemmatTiedostot({tiedosto}));
        return;
    }
    QString virhe;
    // On failure Tallenna gives its reason in virhe, which is shown followed by AiemmatTiedostot's
    // text for this month's file.
    if (!tilitys.Tallenna(tiedosto, &virhe)) {
        MuistioVirhe(virhe + AiemmatTiedostot({tiedosto}));
        return;
    }
    // The path goes to the clipboard for pasting on the upload page, as the hint says.
    Shell::setClipboardText(tiedosto);
    const QString vinkki = QStringLiteral("Vinkki: Kun olet Renki-palvelun tiedonsiirto-sivulla, klikkaa ")
        + QStringLiteral("tiedostonimikenttää ja valitse Muokkaa/Liitä (Ctrl+V). ")
        + QStringLiteral("Tiedostonimi siirtyy leikepöydän kautta.");
    const QString tallennettu = QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto;
    // A file saved without some employees is still reported as an error, and those employees are
    // listed.
    if (poisjatetyt.isEmpty())
        MuistioIlmoitus(tallennettu + QStringLiteral(".\r\r") + vinkki);
    else
        MuistioVirhe(poisjatetyt.Viesti(tallennettu + QStringLiteral(" ilman näitä työntekijöitä (%1).").arg(kausi), true)
                     + QStringLiteral("\r\r") + vinkki);
}
