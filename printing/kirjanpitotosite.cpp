// The voucher of a bookkeeping transfer or of its preview.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "platform/clock/clock.h"
#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"

namespace {
const QString Raportti = QStringLiteral("KirjanpitoTosite");
const QString Sivu = QStringLiteral("Kirjanpitotosite.Page1");
} // namespace

// Connects the transfer rows and their pays to the report's two data connections, sets the period
// and, for a numbered voucher, its number, date and transfer stamp, and then runs the report. A
// std::exception is reported through Ilmoita and is not rethrown.
void TFormTulosta::TulostaKirjanpitoTosite(Dataset &Siirto, Dataset &Palkat, int TositeNro, const QDate &AlkuPvm,
                                           const QDate &LoppuPvm, const QDate &TositePvm, bool MenoTulo)
{
    GlobalMuuttujat();
    try {
        RvProject->setConnection(QStringLiteral("rvdscKPSiirto"), &Siirto);
        RvProject->setConnection(QStringLiteral("rvdscKPSiirtoPalkat"), &Palkat);
        // Without a valid start date the period reads "Valitut palkat" instead of a date range,
        // and LoppuPvm is not read.
        RvProject->setParameter(QStringLiteral("Jakso"), AlkuPvm.isValid()
                                                             ? DateToStr(AlkuPvm) + QStringLiteral(" - ") + DateToStr(LoppuPvm)
                                                             : QStringLiteral("Valitut palkat"));
        // With TositeNro -1 or an invalid TositePvm, this call sets none of the three voucher
        // parameters.
        if (TositeNro != -1 && TositePvm.isValid()) {
            // The stamp's date and its time come from one reading of the clock, so the two always
            // agree.
            const QDateTime nyt = Clock::now();
            RvProject->setParameter(QStringLiteral("TositeNro"), QString::number(TositeNro));
            RvProject->setParameter(QStringLiteral("TositePvm"), DateToStr(TositePvm));
            RvProject->setParameter(QStringLiteral("SiirrettyKP"),
                                    QStringLiteral("Siirretty kirjanpitoon ")
                                        + DateToStr(nyt.date()) + QStringLiteral(" klo ")
                                        + FormatDateTime(QStringLiteral("hh:nn"), nyt) + u'.');
        }
        // Retitles the debit and credit columns "Meno" and "Tulo". A layout that lacks either
        // label skips only that label.
        if (MenoTulo) {
            if (report::Item *debet = RvProject->component(Sivu, QStringLiteral("LabelDebet")))
                debet->setText(QStringLiteral("Meno"));
            if (report::Item *kredit = RvProject->component(Sivu, QStringLiteral("LabelKredit")))
                kredit->setText(QStringLiteral("Tulo"));
        }
        AjaRaportti(Raportti);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TulostaKirjanpitoTosite: ") + QString::fromUtf8(e.what()), 0);
    }
    // This also runs after a std::exception has been reported, so the project is closed whether
    // the report ran or threw.
    SuljeProjekti();
}
