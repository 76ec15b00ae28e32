#include "diary/tunnuskysely.h"

#include "data/vnquery.h"
#include "platform/db/field.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

int suurin(const QString &taulu)
{
    TVNQuery q;
    q.setSql(QStringLiteral("SELECT IFNULL(MAX(Tunnus), 0) Suurin FROM ") + taulu);
    q.open();
    return q.fieldByName(QStringLiteral("Suurin")).asInteger();
}

bool olemassa(const QString &taulu, int tunnus)
{
    TVNQuery q;
    q.setSql(QStringLiteral("SELECT Tunnus FROM ") + taulu + QStringLiteral(" WHERE Tunnus = :pTunnus"));
    q.setParam(QStringLiteral("pTunnus"), tunnus);
    q.open();
    return !q.isEmpty();
}

} // namespace

bool KysyUusiTunnus(QWidget *omistaja, const QString &taulu, const QString &otsikko, const QString &kehote, int &tunnus)
{
    for (;;) {
        const int ehdotus = suurin(taulu) + 1;
        QInputDialog kysely(omistaja);
        kysely.setObjectName(QStringLiteral("TunnusKysely"));
        kysely.setWindowTitle(otsikko);
        kysely.setLabelText(kehote);
        kysely.setTextValue(QString::number(ehdotus));
        const QString vastaus = kysely.exec() == QDialog::Accepted ? kysely.textValue().trimmed() : QString();
        if (vastaus.isEmpty()) {
            tunnus = ehdotus;
            return true;
        }
        bool ok = false;
        const int annettu = vastaus.toInt(&ok);
        // Identifiers count up from 0, the unassigned row; a negative one is
        // a slip of the keyboard.
        if (!ok || annettu < 0) {
            QMessageBox::critical(omistaja, otsikko,
                                  QStringLiteral("\"%1\" ei ole kelvollinen tunnus. Anna tunnukseksi kokonaisluku 0 tai suurempi.").arg(vastaus));
            return false;
        }
        if (!olemassa(taulu, annettu)) {
            tunnus = annettu;
            return true;
        }
        QMessageBox::critical(omistaja, otsikko, QStringLiteral("Tunnus on jo olemassa, anna uusi tunnus!"));
    }
}
