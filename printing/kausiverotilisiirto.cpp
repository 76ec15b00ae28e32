// The employer's payment slip with its bank barcode.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "platform/db/memdataset.h"

namespace {
const QString Raportti = QStringLiteral("KausiveroTilisiirto");
const QString Sivu = QStringLiteral("KausiveroTilisiirto.Page1");

// The page's component of that name and kind; nullptr when the page lacks it.
report::Item *osa(const report::ReportProject &projekti, const QString &nimi, report::ItemKind laji)
{
    report::Item *item = projekti.component(Sivu, nimi);
    return item && item->kind == laji ? item : nullptr;
}

QString viivakoodi(const Dataset &tietue)
{
    if (!tietue.isActive() || tietue.isEmpty())
        return {};
    return tietue.fieldByName(QStringLiteral("Viivakoodi")).asString();
}

// The summary as a table: a line "caption:<tabs>amount" is a row with the
// amount right-aligned in the second column, so that every amount ends at the
// same place; a line without a tab (a heading, a blank) spans both columns.
QString yhteenvedonTaulukko(const QStringList &erittely)
{
    QString html = QStringLiteral("<table width=\"65%\" cellspacing=\"0\" cellpadding=\"0\">");
    const auto koko = [&html](const QString &teksti) {
        html += QStringLiteral("<tr><td colspan=\"2\">")
            + (teksti.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : teksti.toHtmlEscaped()) + QStringLiteral("</td></tr>");
    };
    koko(QStringLiteral("LOPPUSUMMAN ERITTELY :"));
    for (const QString &rivi : erittely) {
        const qsizetype sarkain = rivi.indexOf(u'\t');
        if (sarkain < 0) {
            koko(rivi);
            continue;
        }
        html += QStringLiteral("<tr><td>") + rivi.left(sarkain).trimmed().toHtmlEscaped()
            + QStringLiteral("</td><td align=\"right\">") + rivi.mid(sarkain).trimmed().toHtmlEscaped()
            + QStringLiteral("</td></tr>");
    }
    return html + QStringLiteral("</table>");
}
} // namespace

void TFormTulosta::TulostaKausiveroTilisiirto(const QStringList &Erittely)
{
    GlobalMuuttujat();
    if (report::Item *koodi = osa(*RvProject, QStringLiteral("BarCode"), report::ItemKind::Barcode))
        koodi->setText(viivakoodi(*DModVN->RxMDKausiverotilisiirto));
    if (report::Item *yhteenveto = osa(*RvProject, QStringLiteral("Yhteenveto"), report::ItemKind::Memo)) {
        yhteenveto->rich = true;
        yhteenveto->setText(yhteenvedonTaulukko(Erittely));
    }
    AjaRaportti(Raportti);
    SuljeProjekti();
}
