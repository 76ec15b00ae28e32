#include "data/paivitys/yrityksentunnus.h"

#include "data/dmodvn.h"
#include "data/uusitunnus.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/statement.h"

#include <QList>

void TarkistaYrityksenTunnus(Database &db)
{
    if (!Schema::tableExists(db, QStringLiteral("MR_YRITYSTIEDOT"))
        || db.scalar(QStringLiteral("SELECT COUNT(*) FROM MR_YRITYSTIEDOT WHERE Tunnus IS NULL")).toInt() == 0)
        return;
    Transaction korjaus(db);
    QList<qint64> rivit;
    {
        Statement ilman = db.prepare(QStringLiteral("SELECT rowid FROM MR_YRITYSTIEDOT WHERE Tunnus IS NULL ORDER BY rowid"));
        while (ilman.step())
            rivit << ilman.integer(0);
    }
    QList<int> annetut;
    for (const qint64 rivi : std::as_const(rivit)) {
        const int tunnus = UusiTunnus(db, QStringLiteral("MR_YRITYSTIEDOT"));
        db.execute(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET Tunnus = ? WHERE rowid = ?"), {tunnus, rivi});
        annetut << tunnus;
    }
    korjaus.commit();
    for (const int annettu : std::as_const(annetut))
        TDModVN::KirjoitaLoki(QStringLiteral("Yritystietojen rivi ilman tunnusta sai tunnuksen %1.").arg(annettu));
}
