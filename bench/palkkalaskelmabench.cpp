// Speed of the pay slips: the slips of 1 000 marked pays (100 employees, ten
// pays each with eight rows) printed in one job into one PDF through the
// report hub, as the batch dialog prints them. Target: at most 10 ms a slip.
#include "koko.h"
#include "benchasennus.h"

#include "data/dmodvn.h"
#include "data/schema/testbasedata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

// Tyontekijoita times PalkkojaKullakin is the slip count the final check expects; with 100 and 10
// that is 1 000 slips of Riveja rows each.
const int Tyontekijoita = benchKoko(100, 2);
const int PalkkojaKullakin = benchKoko(10, 2);
constexpr int Riveja = 8;
constexpr double TavoiteMs = 10.0;

// Builds the company: one control row for pay year 2026, then for each employee a person row and
// PalkkojaKullakin pays, each marked with Valittu 'X' and given Riveja rows. All inserts sit in
// one transaction that is committed once after the last row.
void rakennaYritys(const QDir &juuri)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    yritys.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2026)"));
    int palkkaNro = 0;
    for (int t = 1; t <= Tyontekijoita; ++t) {
        // The number is zero-padded to three digits, so employee 7 gets Virtanen007.
        const QString sukunimi = QStringLiteral("Virtanen%1").arg(t, 3, 10, QChar(u'0'));
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, LahiOs, PostiNro, "
                                      "PostiPaikka) VALUES (?, ?, 'Matti', 'Peltotie 3', '61800', 'KAUHAJOKI')"),
                       {t, sukunimi});
        for (int k = 1; k <= PalkkojaKullakin; ++k) {
            // The pay number runs on across employees, so numbers are unique: employee 2's first
            // pay is PalkkojaKullakin + 1, which is 11.
            ++palkkaNro;
            // Pay k covers month k. For k = 3 that is 1 to 31 March, with the receipt date on 5
            // April. QDate(2026, k, 1) is valid only for k up to 12.
            const QDate alku(2026, k, 1);
            yritys.execute(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, "
                                          "AlkaaPvm, LoppuuPvm, KuittausPvm, Pvm_kpl, Brutto, Ennakot, SaaRahaa, "
                                          "Pvaihe, Tulostettu, Valittu) VALUES (?, 2026, ?, ?, ?, ?, ?, 30, 2600, "
                                          "540, 1900, 1, 0, 'X')"),
                           {palkkaNro, t, sukunimi + QStringLiteral(" Matti"), alku, alku.addMonths(1).addDays(-1),
                            alku.addMonths(1).addDays(4)});
            // Rows are numbered 1 to Riveja, and row r gets pay type 1000 + r, so row 3 gets 1003.
            for (int r = 1; r <= Riveja; ++r)
                yritys.execute(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, "
                                              "PrMaara, PrAhinta, PrYhteensa, PrSelite) VALUES (?, ?, ?, ?, 10, "
                                              "32.5, 325, ?)"),
                               {palkkaNro, t, r, 1000 + r, QStringLiteral("Palkkalaji %1").arg(r)});
        }
    }
    kaikki.commit();
}

} // namespace

int main(int argc, char **argv)
{
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri);
        // The clock is fixed inside the pay year before the data module opens, so code that reads
        // Clock sees 1 December 2026 on every run.
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
        TDModVN dm;
        avaaYritys(dm, juuri);

        TFormTulosta hub;
        const QString pdf = juuri.filePath(QStringLiteral("palkkalaskelmat.pdf"));
        hub.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        Query &laskelmat = *dm.kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
        // Every pay was inserted with Valittu 'X', so this query returns every pay.
        laskelmat.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_Palkat WHERE Valittu='X'"));
        laskelmat.open();

        QElapsedTimer kello;
        // Only the print call is timed; building the data and opening it happen before.
        kello.start();
        const bool tulostettu = hub.TulostaValitutPalkkalaskelmat();
        const double ms = double(kello.nsecsElapsed()) / 1e6;
        const int slipit = int(hub.TulostetutLaskelmat.size());
        // qMax keeps the division defined when no slip was printed: 0 slips divides by 1.
        const double perSlip = ms / qMax(slipit, 1);
        // OK needs the call to succeed, the slip count to equal employees times pays, and the time
        // per slip to be within the target.
        std::printf("%d slips, %d pages, %lld bytes of PDF in %.0f ms: %.2f ms a slip (target %.1f) %s\n", slipit,
                    int(hub.RvSystem->document().pages.size()), QFileInfo(pdf).size(), ms, perSlip, TavoiteMs,
                    tulostettu && slipit == Tyontekijoita * PalkkojaKullakin && perSlip <= TavoiteMs ? "OK" : "FAIL");
    });
}
