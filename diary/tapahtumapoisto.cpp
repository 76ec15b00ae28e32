/*
 * Builds one filter clause from a Rajaus and reuses it to count, list and delete diary events in
 * VN_PK. ehto gives the WHERE text and appends the matching positional values in the same order as
 * its placeholders. laske runs the clause in a count, and ehdokkaat runs it in a list query joined
 * to names. poista first writes VN_PK to a backup file, then marks and deletes the chosen rows.
 * Each caller starts from an empty value list, since ehto only appends to it.
 */
#include "diary/tapahtumapoisto.h"

#include "data/tapahtumatunniste.h"
#include "diary/scale/vaihtotiedosto.h"
#include "platform/db/database.h"

#include <QStringList>

namespace tapahtumapoisto {

QString ehto(const Rajaus &r, QVariantList &arvot)
{
    QStringList osat;
    // A range applies only when both of its ends are set; a single end filters nothing.
    if (r.pvmAlku && r.pvmLoppu) {
        osat << QStringLiteral("p.Pvm >= ? AND p.Pvm <= ?");
        arvot << *r.pvmAlku << *r.pvmLoppu;
    }
    if (r.syottoAlku && r.syottoLoppu) {
        osat << QStringLiteral("p.Syottoaika >= ? AND p.Syottoaika <= ?");
        // Adding 59999 ms moves the end to the last millisecond of its minute: an end of
        // 14:30:00.000 becomes 14:30:59.999, so entries made during 14:30 still count.
        arvot << *r.syottoAlku << r.syottoLoppu->addMSecs(59999);
    }
    if (r.tlaji) {
        osat << QStringLiteral("p.TLaji = ?");
        arvot << *r.tlaji;
    }
    if (r.tietolahde) {
        osat << QStringLiteral("p.TietoLahde = ?");
        arvot << *r.tietolahde;
    }
    if (r.tekijaNro) {
        osat << QStringLiteral("p.TekijaNro = ?");
        arvot << *r.tekijaNro;
    }
    // Filters join with AND; with none the empty string leaves the statement over the whole table.
    return osat.isEmpty() ? QString() : QStringLiteral(" WHERE ") + osat.join(QStringLiteral(" AND "));
}

int laske(Database &db, const Rajaus &r)
{
    QVariantList arvot;
    const QString w = ehto(r, arvot);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK p") + w, arvot).toInt();
}

QList<Ehdokas> ehdokkaat(Database &db, const Rajaus &r)
{
    QVariantList arvot;
    const QString w = ehto(r, arvot);
    Statement s = db.prepare(
        QStringLiteral("SELECT p.Tunnus, p.Pvm, h.Sukunimi || ' ' || h.Etunimet, tl.Nimi, tk.Nimi, p.Maara, p.Korjaus, "
                       "p.Ahinta, p.Yhteensa FROM VN_PK p "
                       "LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = p.TLaji "
                       "LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro "
                       "LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = p.Tyokohde")
        + w + QStringLiteral(" ORDER BY p.Pvm, p.Tunnus"));
    // Placeholders are 1-based and are bound in the order ehto added their values.
    for (int i = 0; i < int(arvot.size()); ++i)
        s.bind(i + 1, arvot.at(i));
    QList<Ehdokas> tulos;
    // Columns are read by position in the SELECT, so the column list and the Ehdokas initializer
    // must change together.
    while (s.step())
        tulos.append({s.value(0).toInt(), s.value(1).toDate(), s.text(2), s.text(3), s.text(4), s.value(5).toDouble(),
                      s.value(6).toDouble(), s.value(7).toDouble(), s.value(8).toDouble()});
    return tulos;
}

int poista(Database &db, const Rajaus &r, const std::optional<QList<int>> &valitut, const QString &kansio,
           const QDateTime &aika, QString &talteen)
{
    talteen = vaihtotiedosto::varmuuskopionPolku(kansio, aika);
    // The backup is written before the transaction starts, so it holds the table before any row is
    // deleted.
    vaihtotiedosto::kirjoita(db, {{QStringLiteral("VN_PK"), {}, {}}}, talteen);
    QVariantList arvot;
    const QString w = ehto(r, arvot);
    int poistettu = 0;
    // The marks and the deletes share this transaction, which the commit below ends.
    Transaction t(db);
    // A scale computer's export carries the deletions to the master.
    if (!valitut) {
        // Marking runs before the delete and with the same clause, because the deleted rows could
        // no longer be found by it.
        tapahtumatunniste::merkitsePoistetuiksi(db, aika, w, arvot);
        poistettu = db.execute(QStringLiteral("DELETE FROM VN_PK AS p") + w, arvot);
    } else {
        // Each id adds its own Tunnus test to the filters, so an id the filters do not choose
        // matches nothing: with " WHERE p.TLaji = ?" and values [5], id 42 gives " WHERE p.TLaji =
        // ? AND p.Tunnus = ?" with [5, 42].
        const QString valittu = w.isEmpty() ? QStringLiteral(" WHERE p.Tunnus = ?") : w + QStringLiteral(" AND p.Tunnus = ?");
        for (int tunnus : *valitut) {
            // Each id gets a copy of the values, so arvot stays unchanged for the next id.
            tapahtumatunniste::merkitsePoistetuiksi(db, aika, valittu, QVariantList(arvot) << tunnus);
            poistettu += db.execute(QStringLiteral("DELETE FROM VN_PK AS p") + valittu, QVariantList(arvot) << tunnus);
        }
    }
    t.commit();
    return poistettu;
}

} // namespace tapahtumapoisto
