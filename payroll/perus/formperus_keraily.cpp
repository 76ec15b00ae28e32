// The collection-kind page: the tree of kinds and their pay types.

#include "data/dmodvn.h"
#include "data/uusiyritys.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/kerailylajipoiminta.h"
#include "payroll/perus/perusviestit.h"

#include <QTreeWidget>

void TFormPerus::PaivitaKerailylajiPuu()
{
    // The tree and ListBox1 are cleared together so that the id at each index of ListBox1 matches
    // the top-level item at the same position.
    TreeView1->clear();
    ListBox1.clear();
    try {
        TVNQueryPer32 lajit;
        lajit.setSql(QStringLiteral("SELECT Nimi, KLTunnus FROM VN_Kerailylaji"));
        lajit.open();
        for (lajit.first(); !lajit.eof(); lajit.next()) {
            const int kl = lajit.fieldByName(QStringLiteral("KLTunnus")).asInteger();
            auto *laji = new QTreeWidgetItem(TreeView1, {lajit.fieldByName(QStringLiteral("Nimi")).asString()});
            // The id is appended in the same order as its item is added, which is what lets
            // muokkaaKerailylajia map a row to its id.
            ListBox1.append(kl);
            for (const auto &[nro, nimi] : KerailylajinPalkkalajit(kl))
                new QTreeWidgetItem(laji, {QString::number(nro) + u' ' + nimi});
        }
    } catch (const std::exception &e) {
        // On an error, the items read so far stay in the tree and are still expanded.
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    TreeView1->expandAll();
}

void TFormPerus::muokkaaKerailylajia()
{
    QTreeWidgetItem *valittu = TreeView1->currentItem();
    if (!valittu) {
        Viestit().viesti(QStringLiteral("Muokattavaa keräilylajia ei ole valittuna"));
        return;
    }
    // A selected pay-type row is mapped to its kind.
    if (valittu->parent())
        valittu = valittu->parent();
    const int kl = ListBox1.value(TreeView1->indexOfTopLevelItem(valittu));
    const QString teksti = valittu->text(0) + u'\n';
    TCustomKQForm::execute<TfrmKerailylajipoiminta>(nullptr, [kl, &teksti](TfrmKerailylajipoiminta &f) {
        f.SetKerailylaji(kl);
        f.SetKerailylajiTeksti(teksti);
    });
    // The tree is rebuilt after the dialog so that it shows the kind's changed pay types.
    PaivitaKerailylajiPuu();
}

void TFormPerus::actKopioiKerailyPLPEruste32Execute()
{
    if (!Viestit().kysyOkPeruuta(QStringLiteral("Kopioidaan ohjelman perus keräilylajit.\n"
                                                "Mahdollisesti itse tekemäsi lisäykset nykyisen palkkavuoden\n"
                                                "keräilylajeille poistuvat. Haluatko jatkaa?")))
        return;
    if (KopioiKerailyPalkkaLajit(*DModVN->DatabaseVN, 999, true))
        Viestit().viesti(QStringLiteral("Keräilypalkkalajin liitostaulu on kopioitu uudelleen"));
    else
        TDModVN::IlmoitaVirhe(QStringLiteral("Keräilypalkkalajien kopiointi epäonnistui."));
    // The table and tree are refreshed whether or not the copy succeeded.
    DModVN->tb_KerailyPalkkaLajit->refresh();
    PaivitaKerailylajiPuu();
}
