/*
 * Asks for the identifier of a new row in `taulu` and loops until a free number is given or the
 * question ends. Each round fetches a fresh suggestion from UusiTunnus, offers it in an input
 * dialog, parses the answer and checks its range with TunnusAlueella. It then looks the number up
 * in the table; a taken number shows a message and starts the next round.
 */
#include "diary/tunnuskysely.h"

#include "data/uusitunnus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "platform/db/dberror.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

// The table name is pasted into the SQL while the identifier is bound as a parameter. Any row with
// that Tunnus counts as taken.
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
    // Identifiers count up from 0, the unassigned row; the suggestion from 1.
    constexpr int Alin = 0;
    for (;;) {
        int ehdotus = 0;
        try {
            // A database error while suggesting ends the question at once with the error text and
            // false.
            ehdotus = UusiTunnus(taulu);
        } catch (const DatabaseError &e) {
            QMessageBox::critical(omistaja, otsikko, virheTeksti(e));
            return false;
        }
        QInputDialog kysely(omistaja);
        kysely.setObjectName(QStringLiteral("TunnusKysely"));
        kysely.setWindowTitle(otsikko);
        kysely.setLabelText(kehote);
        kysely.setTextValue(QString::number(ehdotus));
        // A cancelled question adds nothing.
        if (kysely.exec() != QDialog::Accepted)
            return false;
        // A blank or space-only answer takes the suggestion; with a suggestion of 17, an empty box
        // gives "17".
        const QString vastaus = kysely.textValue().trimmed().isEmpty() ? QString::number(ehdotus) : kysely.textValue().trimmed();
        bool ok = false;
        // The answer is parsed as 64-bit, so a number past the int range such as 3000000000 still
        // parses and is refused by the range check rather than by the parse.
        const qint64 annettu = vastaus.toLongLong(&ok);
        if (!ok || !TunnusAlueella(annettu, Alin)) {
            QMessageBox::critical(omistaja, otsikko,
                                  QStringLiteral("\"%1\" ei ole kelvollinen tunnus. Anna tunnukseksi kokonaisluku %2 - %3.")
                                      .arg(vastaus)
                                      .arg(Alin)
                                      .arg(std::numeric_limits<qint32>::max()));
            return false;
        }
        // The narrowing to int comes only after the range check has passed.
        if (!olemassa(taulu, int(annettu))) {
            tunnus = int(annettu);
            return true;
        }
        // After this message the loop asks again with a newly fetched suggestion.
        QMessageBox::critical(omistaja, otsikko, QStringLiteral("Tunnus on jo olemassa, anna uusi tunnus!"));
    }
}
