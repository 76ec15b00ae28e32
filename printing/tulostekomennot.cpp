/*
 * Runs the payroll print commands. The period and employee commands ask in modal dialogs, return
 * without printing when a dialog is not accepted, and then call one print method of a TFormTulosta
 * made on the stack for that call. kysyJakso and kysyTyontekija each make their dialog through
 * TCustomKQForm::createForm, and a unique_ptr deletes it on return. jaksolta joins the period
 * dialog with a pointer to a member function, so the four period-only printouts share one path.
 * The employee picker starts at the employee of the current row of DModVN's pay table.
 */
#include "printing/tulostekomennot.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "framework/forms/kqform.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/db/table.h"
#include "printing/palkkalajienyhteenvedot.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QComboBox>
#include <memory>
#include <optional>

namespace tulostekomennot {

namespace {

// The chosen start and end, taken from the dialog's AlkuPvm and LoppuPvm before unique_ptr deletes
// the dialog.
struct Jakso {
    QDateTime alku, loppu;
};

// The period of the printout from the period dialog captioned `otsikko`;
// nothing when cancelled.
std::optional<Jakso> kysyJakso(QWidget *omistaja, const QString &otsikko)
{
    // Owned here, so the dialog is deleted on every return path, the cancelled one included.
    const std::unique_ptr<TFormNaytaPaivamaaralla> jakso(TCustomKQForm::createForm<TFormNaytaPaivamaaralla>(omistaja));
    jakso->setWindowTitle(otsikko);
    if (jakso->exec() != QDialog::Accepted)
        return std::nullopt;
    return Jakso {jakso->AlkuPvm, jakso->LoppuPvm};
}

// The employee of the current pay, 0 when there is none.
int nykyinenTekija()
{
    const Table &palkat = *DModVN->Tb_VN_PALKAT;
    // An inactive or empty table gives 0 instead of reading a field that has no current row.
    return palkat.isActive() && !palkat.isEmpty() ? palkat.fieldByName(QStringLiteral("TekijaNro")).asInteger() : 0;
}

// The employee from the picker captioned `otsikko` (-1 for all when
// `kaikki` offers that choice, ticked at the start unless `eiValittuna`);
// nothing when cancelled.
std::optional<int> kysyTyontekija(QWidget *omistaja, const QString &otsikko, bool kaikki, bool eiValittuna = false)
{
    const std::unique_ptr<TFormTyontekijanValinta> valinta(TCustomKQForm::createForm<TFormTyontekijanValinta>(omistaja));
    valinta->setWindowTitle(otsikko);
    // Preset to the current pay's employee. After exec the same member holds the chosen number.
    valinta->TekijaNro = nykyinenTekija();
    valinta->SalliKaikki = kaikki;
    // CheckBox_AllClick is called after the box is ticked, so the dialog's state follows the box
    // as if the user had clicked it.
    if (kaikki && !eiValittuna) {
        valinta->CheckBox_All->setChecked(true);
        valinta->CheckBox_AllClick();
    }
    if (valinta->exec() != QDialog::Accepted)
        return std::nullopt;
    // Returned as the picker leaves it: -1 stands for all, as the contract above says.
    return valinta->TekijaNro;
}

// A period printout: the period dialog, then the hub's method.
void jaksolta(QWidget *omistaja, const QString &otsikko,
              void (TFormTulosta::*tulosta)(const QDateTime &, const QDateTime &))
{
    // The hub lives only for this one printout and is owned by `omistaja`.
    if (const auto jakso = kysyJakso(omistaja, otsikko)) {
        TFormTulosta hub(omistaja);
        (hub.*tulosta)(jakso->alku, jakso->loppu);
    }
}

} // namespace

void PalkatAjalta(QWidget *omistaja)
{
    jaksolta(omistaja, QStringLiteral("Palkat ajalta"), &TFormTulosta::TulostaPalkatAjalta);
}

void Palkkalista(QWidget *omistaja)
{
    jaksolta(omistaja, QStringLiteral("Palkkalista"), &TFormTulosta::TulostaPalkkalista);
}

void Luontoisedut(QWidget *omistaja)
{
    jaksolta(omistaja, QStringLiteral("Luontoisedut"), &TFormTulosta::TulostaLuontoisedut);
}

void AyJasenmaksu(QWidget *omistaja)
{
    jaksolta(omistaja, QStringLiteral("Ay-jäsenmaksut ajalta"), &TFormTulosta::TulostaAyJasenmaksu);
}

void Palkkakortti(QWidget *omistaja)
{
    // true offers every employee, ticked at the start. The picker comes before the period, and
    // cancelling either one prints nothing.
    const auto tekija = kysyTyontekija(omistaja, QStringLiteral("Palkkakortti"), true);
    if (!tekija)
        return;
    if (const auto jakso = kysyJakso(omistaja, QStringLiteral("Palkkakortti"))) {
        TFormTulosta hub(omistaja);
        hub.TulostaPalkkakortti(*tekija, jakso->alku, jakso->loppu);
    }
}

void UlkomaalaisenTosite(QWidget *omistaja)
{
    // Exceptions from the dialogs or from the print are reported with the action's name instead of
    // leaving the command.
    try {
        // false: this printout is for one employee, so the picker offers no all choice.
        const auto tekija = kysyTyontekija(omistaja, QStringLiteral("Ulkomaalaisen tosite"), false);
        if (!tekija)
            return;
        if (const auto jakso = kysyJakso(omistaja, QStringLiteral("Ulkomaalaisen tosite"))) {
            TFormTulosta hub(omistaja);
            hub.TulostaUlkomaalaisenTosite(*tekija, jakso->alku, jakso->loppu);
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Act_TulostaUlkomaalaisenTositeExecute: ") + virheTeksti(e), 0);
    }
}

void Palkkatodistus(QWidget *omistaja)
{
    try {
        const std::unique_ptr<TFormTyontekijanValinta> valinta(
            TCustomKQForm::createForm<TFormTyontekijanValinta>(omistaja));
        valinta->setWindowTitle(QStringLiteral("Palkkatodistus"));
        valinta->TekijaNro = nykyinenTekija();
        // These three flags show the picker's controls for the last payment date, the additional
        // information and the accrual period, whose values are read after exec.
        valinta->NaytaViimeisinPvm = true;
        valinta->NaytaLisatietokentta = true;
        valinta->NaytaKertymaJakso = true;
        if (valinta->exec() != QDialog::Accepted)
            return;
        TFormTulosta hub(omistaja);
        // The combo's zero-based index is passed one higher, so the first entry goes as 1 and the
        // third as 3.
        hub.TulostaPalkkatodistus(valinta->TekijaNro, valinta->cbLisatietokentta->isChecked(),
                                  valinta->cbKerymaKK->currentIndex() + 1);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Act_TulostaPalkkatodistusExecute: ") + virheTeksti(e), 0);
    }
}

void YhteenvetoTyontekijoittain(QWidget *)
{
    // The owner is not used; the summaries function takes only the kind.
    TulostaPalkkalajienYhteenvedot(palkkalajienyhteenveto::Tyontekijoittain);
}

void YhteenvetoAjalta(QWidget *)
{
    TulostaPalkkalajienYhteenvedot(palkkalajienyhteenveto::Ajalta);
}

void Tyoaikaraportti(QWidget *omistaja)
{
    // All is offered, but it starts unticked.
    const auto tekija = kysyTyontekija(omistaja, QStringLiteral("Työaikaraportti"), true, true);
    // 0 means no employee was chosen, so nothing is asked or printed after that.
    if (!tekija || *tekija == 0)
        return;
    if (const auto jakso = kysyJakso(omistaja, QStringLiteral("Työaikaraportti"))) {
        TFormTulosta hub(omistaja);
        // -1 (all) becomes an empty list, which the report takes as every employee it finds in the
        // period. A chosen number goes as a one-element list.
        hub.TulostaTyoaikaRaportti(*tekija < 0 ? QList<int>() : QList<int> {*tekija}, jakso->alku, jakso->loppu);
    }
}

} // namespace tulostekomennot
