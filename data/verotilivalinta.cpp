#include "data/verotilivalinta.h"

#include "banking/iban.h"
#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "framework/controls/valuecombobox.h"
#include "platform/db/query.h"

#include <QLineEdit>

void AlustaVerotiliValinta(TValueComboBox &valinta)
{
    // The tax administration's accounts are not published: the employer
    // reads them in its own OmaVero and types the one it pays to.
    valinta.setEditable(true);
    valinta.setInsertPolicy(QComboBox::NoInsert);
    valinta.lineEdit()->setPlaceholderText(QStringLiteral("IBAN OmaVeron maksutiedoista"));
    valinta.setMinimumContentsLength(26);
}

void NaytaVerotili(TValueComboBox &valinta, const TVXOhjaustiedot &ohjaus)
{
    valinta.clear();
    try {
        Query q;
        q.setDatabase(DModVN->DatabaseVN);
        q.setSql(QStringLiteral("SELECT IBAN, Pankinnimi, BIC FROM PerusDB.PVeroTilinro ORDER BY rowid"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString iban = q.fieldByName(QStringLiteral("IBAN")).asString();
            const QString pankki = q.fieldByName(QStringLiteral("Pankinnimi")).asString();
            valinta.addItem(pankki + u' ' + iban, iban, QStringList{q.fieldByName(QStringLiteral("BIC")).asString(), pankki});
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Verohallinnon tilit: ") + virheTeksti(e), 0);
    }
    const QString tallennettu = ohjaus.GetKausiveroSaajanIBAN();
    if (tallennettu.isEmpty() && valinta.count() > 0) {
        valinta.setCurrentIndex(qBound(0, ohjaus.GetIbanOletus(), valinta.count() - 1));
        return;
    }
    const QString tili = NormalisoituIBAN(tallennettu);
    for (int rivi = 0; rivi < valinta.values().size(); ++rivi) {
        if (!tili.isEmpty() && NormalisoituIBAN(valinta.values().at(rivi)) == tili) {
            valinta.setCurrentIndex(rivi);
            return;
        }
    }
    valinta.setCurrentIndex(-1);
    valinta.setEditText(tallennettu);
}

TVXOhjaustiedot::Verotili ValittuVerotili(const TValueComboBox &valinta)
{
    const int rivi = valinta.findText(valinta.currentText());
    if (rivi >= 0)
        return {valinta.values().value(rivi).trimmed(), rivi};
    return {valinta.currentText().trimmed(), -1};
}

QString VerotilinVirhe(const QString &iban, const QString &kohta)
{
    if (NormalisoituIBAN(iban).isEmpty() || OnkoIBANOikein(iban))
        return {};
    return QStringLiteral("Verohallinnon tilinumero %1 ei ole oikea suomalainen IBAN-tilinumero: sen tarkiste tai "
                          "pituus ei täsmää. Tarkista tilinumero OmaVerosta ja korjaa se kohtaan \"%2\".")
        .arg(iban.trimmed(), kohta);
}
