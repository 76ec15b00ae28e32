#include "diary/exchange/tapahtumamuutokset.h"

#include "data/schema/tablecatalogue.h"
#include "diary/exchange/tapahtumaversio.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/storedvalue.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <QDate>

namespace tapahtumamuutokset {

namespace {

// The file's events the master holds: for each master's event `m` whose
// GUID the file has, the file's first row `f` of it in its key order (the
// row of the least Tunnus gives the row id), and its record `s` of an
// earlier build. The statement reads the file whole and finds the master's
// copies by GUID (CROSS JOIN keeps the file outside).
const QString Hallussa = QStringLiteral(
    "(SELECT f.rowid AS r, m.Tunnus AS t, MIN(f.Tunnus) FROM siirto.VN_PK f "
    "CROSS JOIN main.VN_PK m ON m.GUID = f.GUID COLLATE FINNISH WHERE COALESCE(f.GUID, '') <> '' GROUP BY m.Tunnus) e "
    "JOIN siirto.VN_PK f ON f.rowid = e.r JOIN main.VN_PK m ON m.Tunnus = e.t "
    "LEFT JOIN main.VN_PK_Siirtotila s ON s.GUID = m.GUID ");

// Whether the master has seen the version `versio` of its event `m`: a
// copy's, or the master's own as an import that priced it left it.
QString nahty(const QString &versio)
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM main.VN_PK_Versiot x WHERE x.GUID = m.GUID AND x.Versio = %1) "
                          "OR EXISTS (SELECT 1 FROM main.VN_PK_Versiot x WHERE x.GUID = m.GUID AND x.Isanta = %1))")
        .arg(versio);
}

// A copy or deletion of the event `m` made on its scale computer at `aika`,
// before the newest copy of it (or deletion) the master has seen from any: a
// restored backup's, or an older file's, behind an edit the master already
// has. Unknown without its time.
QString jaljessa(const QString &aika)
{
    return QStringLiteral("COALESCE(julianday(%1) < (SELECT MAX(julianday(x.Muutosaika)) FROM main.VN_PK_Versiot x "
                          "WHERE x.GUID = m.GUID), 0)")
        .arg(aika);
}

// The copy `f` of the event `m` is one the master has seen: merely behind,
// or unchanged; or the one an earlier build's import recorded.
QString tiedostonNahty()
{
    return u'(' + nahty(tapahtumaversio::versio(QStringLiteral("f")))
        + QStringLiteral(" OR CASE WHEN COALESCE(s.Vaaka, '') <> '' THEN s.Vaaka = %1 ELSE 0 END)")
              .arg(tapahtumaversio::aiempiTiiviste(QStringLiteral("f")));
}

// The master's copy `m` is as an import left it (this build's or an earlier one's).
QString isannanEnnallaan()
{
    return u'(' + nahty(tapahtumaversio::versio(QStringLiteral("m")))
        + QStringLiteral(" OR CASE WHEN COALESCE(s.Isanta, '') <> '' THEN s.Isanta = %1 ELSE 0 END)")
              .arg(tapahtumaversio::aiempiTiiviste(QStringLiteral("m")));
}

// The event `m` came by an import (an earlier build's too): a version of it
// seen as no event typed here.
const QString Kirjattu = QStringLiteral(
    "(COALESCE(s.Vaaka, '') <> '' OR EXISTS (SELECT 1 FROM main.VN_PK_Versiot x WHERE x.GUID = m.GUID "
    "AND COALESCE(x.Oma, 0) = 0))");

// The version of a scale computer's deletion, told or taken; and the end of
// the statement that records one with its time: a deletion recorded again
// keeps the latest time, and an unknown time stays unknown.
const QString Poistettu = QStringLiteral("poistettu");
const QString KirjaaPoisto = QStringLiteral(
    "ON CONFLICT (GUID, Versio) DO UPDATE SET Muutosaika = excluded.Muutosaika "
    "WHERE julianday(excluded.Muutosaika) > julianday(VN_PK_Versiot.Muutosaika)");

// The scale computer's deletion of the event `m` at `aika` was told or
// taken already: at that time or later, or at a time unknown.
QString poistoNahty(const QString &aika)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM main.VN_PK_Versiot x WHERE x.GUID = m.GUID AND x.Versio = ?1 "
                          "AND (x.Muutosaika IS NULL OR %1 IS NULL OR julianday(x.Muutosaika) >= julianday(%1)))")
        .arg(aika);
}

QString luvut(const QVariant &maara, const QVariant &yhteensa)
{
    return QStringLiteral("määrä %1, yhteensä %2").arg(FloatToStr(maara.toDouble()), FormatFixed(yhteensa.toDouble(), 2));
}

// Why the master's copy is kept (against a deletion: `poisto`).
QString syy(bool kirjattu, qint64 palkka, bool maksettu, bool jaljessa, bool poisto)
{
    if (jaljessa)
        return poisto ? QStringLiteral("vaakakoneen poisto on vanhempi kuin tänne jo tuotu muutos")
                      : QStringLiteral("vaakakoneen luvut ovat vanhemmat kuin tänne jo tuotu muutos");
    if (maksettu)
        return palkka > 0 ? QStringLiteral("maksettu palkassa %1").arg(palkka) : QStringLiteral("maksettu");
    return kirjattu ? QStringLiteral("muutettu täällä tuonnin jälkeen")
                    : QStringLiteral("kirjattu täällä tai tuotu ohjelman aiemmalla versiolla");
}

// One event of the master as found: its key, identity, whether an import
// brought it (or told of it) and its copy is as the import left it, and the
// names the message needs.
struct Loydetty {
    qint64 tunnus = 0;
    QString guid;
    bool kirjattu = false;
    bool ennallaan = false;
    bool maksettu = false;
    qint64 palkka = 0;
    // Its day, worker, worker's name and type, quantity and total.
    QVariantList arvot;
    QString nimi() const { return tapahtumamuutokset::nimi(arvot.at(0), arvot.at(1), arvot.at(2), arvot.at(3)); }
    QString luvut() const { return tapahtumamuutokset::luvut(arvot.at(4), arvot.at(5)); }
    // Unpaid and unchanged since its import: the scale computer's edit or
    // deletion stands.
    bool otetaan() const { return kirjattu && ennallaan && !maksettu; }
};

// Reads the columns of isannanSarakkeet from `i` on.
Loydetty lue(Statement &s, int i)
{
    Loydetty l;
    l.tunnus = s.integer(i);
    l.guid = s.text(i + 1);
    l.kirjattu = s.integer(i + 2) != 0;
    l.ennallaan = s.integer(i + 3) != 0;
    l.maksettu = s.integer(i + 4) != 0 || s.integer(i + 5) != 0;
    l.palkka = s.integer(i + 5);
    for (int c = i + 6; c < i + 12; ++c)
        l.arvot << s.value(c);
    return l;
}

// Twelve columns: Tunnus, GUID, imported, as left, Kuitattu, PalkkaNro, the
// name's four and Maara, Yhteensa.
QString isannanSarakkeet()
{
    return QStringLiteral("m.Tunnus, m.GUID, %1, %2, COALESCE(m.Kuitattu, 0) <> 0, COALESCE(m.PalkkaNro, 0), %3, m.Maara, m.Yhteensa")
        .arg(Kirjattu, isannanEnnallaan(), nimiSarakkeet(QStringLiteral("m")));
}

// Records the version of the master's event `tunnus` as an import left it.
void kirjaaIsannan(Database &db, qint64 tunnus)
{
    db.execute(QStringLiteral("INSERT OR IGNORE INTO main.VN_PK_Versiot (GUID, Versio) SELECT m.GUID, %1 FROM main.VN_PK m "
                              "WHERE m.Tunnus = ?")
                   .arg(tapahtumaversio::versio(QStringLiteral("m"))),
               {tunnus});
}

} // namespace

QString nimiSarakkeet(const QString &a)
{
    return QStringLiteral("%1.Pvm, %1.TekijaNro, TRIM(COALESCE(nh.Sukunimi, '') || ' ' || COALESCE(nh.Etunimet, '')), "
                          "COALESCE(nt.Nimi, 'tapahtumalaji ' || %1.TLaji)")
        .arg(a);
}

QString nimiLiitokset(const QString &a)
{
    return QStringLiteral(" LEFT JOIN main.VN_HENKILOT nh ON nh.TekijaNro = %1.TekijaNro "
                          "LEFT JOIN main.VN_PK_TLajit nt ON nt.Tunnus = %1.TLaji ")
        .arg(a);
}

QString nimi(const QVariant &pvm, const QVariant &tekija, const QVariant &tekijanNimi, const QVariant &laji)
{
    const QDate paiva = QDate::fromString(pvm.toString().left(10), Qt::ISODate);
    QString t = QStringLiteral("%1, työntekijä %2").arg(paiva.isValid() ? DateToStr(paiva) : pvm.toString(), tekija.toString());
    if (!tekijanNimi.toString().isEmpty())
        t += u' ' + tekijanNimi.toString();
    return t + QStringLiteral(", ") + laji.toString();
}

Poistot tiedostonPoistot(Database &db, const QString &liite)
{
    const QString taulu = QStringLiteral("VN_PK_Siirtotila");
    if (!Schema::tableExists(db, taulu, liite))
        return Poistot::Ei;
    return Schema::readTable(db, taulu, liite).fieldIndex(QStringLiteral("Poistoaika")) >= 0 ? Poistot::Ajoin
                                                                                            : Poistot::IlmanAikoja;
}

QString poistettuIsannalta(const QString &f)
{
    // Deleted here, or imported and deleted since, or told deleted before it
    // came: another scale computer may still hold a copy of it from the
    // master's company, and an older file its copy from before the deletion.
    // Only a copy changed after a scale computer's deletion of it, the
    // deletion's time known, is an edit made later, and comes again.
    return QStringLiteral("(EXISTS (SELECT 1 FROM main.VN_PK_Siirtotila s WHERE s.GUID = %1.GUID "
                          "AND (COALESCE(s.Vaaka, '') <> '' OR COALESCE(s.Poistettu, 0) <> 0)) "
                          "OR (EXISTS (SELECT 1 FROM main.VN_PK_Versiot x WHERE x.GUID = %1.GUID) "
                          "AND NOT COALESCE((SELECT julianday(%1.Muutosaika) > julianday(x.Muutosaika) FROM main.VN_PK_Versiot x "
                          "WHERE x.GUID = %1.GUID AND x.Versio = '%2'), 0)))")
        .arg(f, Poistettu);
}

Tulos yhdista(Database &db, const Hinnat &hinnat, const QVariantList &leima)
{
    tapahtumaversio::lisaaFunktiot(db);
    Tulos tulos;
    const TableDef *pk = schema::companyTable(QStringLiteral("VN_PK"));
    const FieldDef &yhteensa = pk->fields.at(pk->fieldIndex(QStringLiteral("Yhteensa")));
    // The same work; where an import brought the event as the scale priced
    // it, the same price too (a new price there is other figures). A copy of
    // an event typed here, or brought by an earlier version, agrees on the
    // work alone, whatever price list priced it.
    const QString tyo = tapahtumaversio::samaTyo(QStringLiteral("f"), QStringLiteral("m"), false);
    const QString samaTyo = hinnat.vaakanHinta ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                                                     .arg(Kirjattu, tapahtumaversio::samaTyo(QStringLiteral("f"), QStringLiteral("m"), true), tyo)
                                               : tyo;
    // The events of the file the master holds in a version it has not
    // seen, or with a record of an earlier build; read whole before
    // anything is written.
    struct Kopio {
        Loydetty m;
        qint64 rivi = 0;
        bool samaTyo = false;
        QVariant vaakanMaara, vaakanYhteensa;
        QString versio;        // of the file's copy
        QString isannanVersio; // of the master's
        bool nahty = false;    // the file's copy, by either record
        bool aiempiEnnallaan = false;
        bool aiempi = false;   // an earlier build's record
        QVariant aika;         // the file's copy's change time
        bool jaljessa = false; // changed before the newest copy seen
    };
    QList<Kopio> kopiot;
    {
        const QString vf = tapahtumaversio::versio(QStringLiteral("f"));
        Statement s = db.prepare(QStringLiteral("SELECT %1, f.rowid, %2, f.Maara, f.Yhteensa, %3, %4, %5, %6, %7, f.Muutosaika, %11 "
                                                "FROM %8 %9 WHERE (NOT %10 OR COALESCE(s.Isanta, '') <> '') "
                                                "ORDER BY m.Pvm, m.Tunnus")
                                     .arg(isannanSarakkeet(), samaTyo, vf, tapahtumaversio::versio(QStringLiteral("m")),
                                          tiedostonNahty(),
                                          QStringLiteral("CASE WHEN COALESCE(s.Isanta, '') <> '' THEN s.Isanta = %1 ELSE 0 END")
                                              .arg(tapahtumaversio::aiempiTiiviste(QStringLiteral("m"))),
                                          QStringLiteral("COALESCE(s.Isanta, '') <> ''"), Hallussa,
                                          nimiLiitokset(QStringLiteral("m")))
                                     .arg(nahty(vf), jaljessa(QStringLiteral("f.Muutosaika"))));
        while (s.step())
            kopiot << Kopio {lue(s, 0),        s.integer(12),     s.integer(13) != 0, s.value(14),
                             s.value(15),      s.text(16),        s.text(17),         s.integer(18) != 0,
                             s.integer(19) != 0, s.integer(20) != 0, s.value(21),     s.integer(22) != 0};
    }
    // Every copy of the file is seen from now on, with its change time; so
    // is the master's where an earlier build recorded it as its import left
    // it, or where the file's copy was not seen, is not behind, and agrees
    // on the work or came to an event no import brought (told once): beside
    // the file's copy where that is new. The versions of an event typed here
    // are seen only, so that it still counts as typed here. An earlier
    // build's record of these events is done with.
    Statement versio = db.prepare(QStringLiteral("INSERT OR IGNORE INTO main.VN_PK_Versiot (GUID, Versio, Muutosaika, Isanta, Oma) "
                                                 "VALUES (?, ?, ?, ?, ?)"));
    const auto kirjaa = [&](const Loydetty &m, const QString &v, const QVariant &aika, const QVariant &isanta) {
        versio.bind(1, m.guid);
        versio.bind(2, v);
        versio.bind(3, aika);
        versio.bind(4, isanta);
        versio.bind(5, !m.kirjattu);
        const bool uusi = versio.execute() > 0;
        versio.reset();
        return uusi;
    };
    Statement aiempiPois = db.prepare(QStringLiteral("UPDATE main.VN_PK_Siirtotila SET Vaaka = NULL, Isanta = NULL WHERE GUID = ?"));
    struct Muutos {
        Loydetty m;
        qint64 rivi = 0;
        bool samaTyo = false;
        QString vaakanLuvut;
        bool jaljessa = false;
    };
    QList<Muutos> muutokset;
    for (const Kopio &h : std::as_const(kopiot)) {
        // The master's own copy, edited here since its import, as a scale
        // computer set up from its company holds it: no edit of a scale
        // computer, and recorded it would make the edit here count as an
        // import's, for another scale computer's edit to replace.
        const bool isannanOma = h.m.kirjattu && !h.m.ennallaan && h.versio == h.isannanVersio;
        // Behind a later copy the master has: no edit, whatever it holds;
        // told once where its work differs from the master's copy.
        const bool jaljessa = h.jaljessa && !h.nahty && !isannanOma;
        const bool isannan = h.aiempiEnnallaan || (!h.nahty && !isannanOma && !jaljessa && (h.samaTyo || !h.m.kirjattu));
        const QVariant isannanVieressa = isannan && h.isannanVersio != h.versio ? QVariant(h.isannanVersio) : QVariant();
        if ((isannanOma || !kirjaa(h.m, h.versio, h.aika, isannanVieressa)) && isannan)
            kirjaa(h.m, h.isannanVersio, {}, {});
        if (h.aiempi) {
            aiempiPois.bind(1, h.m.guid);
            aiempiPois.execute();
            aiempiPois.reset();
        }
        // Edits: to be taken, or told where the work differs.
        if (!h.nahty && ((h.m.otetaan() && !jaljessa) || !h.samaTyo))
            muutokset << Muutos {h.m, h.rivi, h.samaTyo, luvut(h.vaakanMaara, h.vaakanYhteensa), jaljessa};
    }
    const QString paivitys = QStringLiteral(
        "UPDATE main.VN_PK AS m SET TekijaNro = v.TekijaNro, PoimijaNro = v.PoimijaNro, Pvm = v.Pvm, TLaji = v.TLaji, "
        "Maara = v.Maara, Ahinta = v.Hinta, Korjaus = v.Korjaus, Yhteensa = %1, Tyokohde = v.Tyokohde, "
        "TietoLahde = v.TietoLahde, Lisatietoja = v.Lisatietoja, Muutosaika = %2, Muuttaja = %3 "
        "FROM (SELECT u.*, %4 AS Hinta FROM siirto.VN_PK u WHERE u.rowid = ?3) AS v WHERE m.Tunnus = ?4")
                                 .arg(hinnat.yhteensa, hinnat.muutosaika, hinnat.muuttaja, hinnat.hinta);
    for (const Muutos &u : std::as_const(muutokset)) {
        if (u.m.otetaan() && !u.jaljessa) {
            // Unchanged here since its import: the scale computer's edit stands.
            QVariantList arvot = leima;
            arvot.resize(2);
            db.execute(paivitys, arvot << u.rivi << u.m.tunnus);
            const QVariant uusi = db.scalar(QStringLiteral("SELECT Yhteensa FROM main.VN_PK WHERE Tunnus = ?"), {u.m.tunnus});
            if (!fitsColumn(yhteensa, uusi))
                throw DatabaseError(QStringLiteral("Tapahtuman %1 yhteishinta %2 ei mahdu kenttään Yhteensä: tarkista hinnaston "
                                                   "hinta ja tapahtuman määrä. Tapahtumia ei yhdistetty.")
                                        .arg(u.m.guid, uusi.toString()));
            kirjaaIsannan(db, u.m.tunnus);
            ++tulos.paivitetyt;
            continue;
        }
        tulos.pidetyt << QStringLiteral("%1: täällä %2, vaakakoneella %3 (%4)")
                             .arg(u.m.nimi(), u.m.luvut(), u.vaakanLuvut,
                                  syy(u.m.kirjattu, u.m.palkka, u.m.maksettu, u.jaljessa, false));
    }
    // Deletions: the events the scale computer deleted and does not hold
    // again, unless told already; each at its time where the file gives it.
    const Poistot tiedostossa = tiedostonPoistot(db, QStringLiteral("siirto"));
    if (tiedostossa == Poistot::Ei)
        return tulos;
    const QString aika = tiedostossa == Poistot::Ajoin ? QStringLiteral("d.Poistoaika") : QStringLiteral("NULL");
    struct Poisto {
        Loydetty m;
        QVariant aika;
        bool jaljessa = false;  // made before a copy the master has
    };
    QList<Poisto> poistot;
    {
        Statement s = db.prepare(QStringLiteral("SELECT %1, %2, %3 FROM siirto.VN_PK_Siirtotila d "
                                                "CROSS JOIN main.VN_PK m ON m.GUID = d.GUID COLLATE FINNISH "
                                                "LEFT JOIN main.VN_PK_Siirtotila s ON s.GUID = m.GUID %4 "
                                                "WHERE d.Poistettu = 1 AND d.GUID NOT IN "
                                                "(SELECT GUID FROM siirto.VN_PK WHERE GUID IS NOT NULL) "
                                                "AND NOT %5 AND COALESCE(s.Vaaka, '') <> ?1 "
                                                "ORDER BY m.Pvm, m.Tunnus")
                                     .arg(isannanSarakkeet(), aika, jaljessa(aika), nimiLiitokset(QStringLiteral("m")),
                                          poistoNahty(aika)));
        s.bind(1, Poistettu);
        while (s.step())
            poistot << Poisto {lue(s, 0), s.value(12), s.integer(13) != 0};
    }
    // Recorded with its time: a copy changed later on another scale
    // computer is an edit after it and comes again; an older one does not.
    const QString kirjaaPoisto = QStringLiteral("INSERT INTO main.VN_PK_Versiot (GUID, Versio, Muutosaika, Oma) VALUES (?, ?, ?, ?) ")
        + KirjaaPoisto;
    for (const Poisto &p : std::as_const(poistot)) {
        db.execute(kirjaaPoisto, {p.m.guid, Poistettu, p.aika, !p.m.kirjattu});
        if (p.m.otetaan() && !p.jaljessa) {
            db.execute(QStringLiteral("DELETE FROM main.VN_PK WHERE Tunnus = ?"), {p.m.tunnus});
            ++tulos.poistetut;
            continue;
        }
        tulos.pidetyt << QStringLiteral("%1: täällä %2, vaakakoneelta poistettu (%3)")
                             .arg(p.m.nimi(), p.m.luvut(), syy(p.m.kirjattu, p.m.palkka, p.m.maksettu, p.jaljessa, true));
    }
    // A deletion of an event the master does not hold: an older file still
    // holding it, or another computer's copy changed before it, does not bring it.
    db.execute(QStringLiteral("INSERT INTO main.VN_PK_Versiot (GUID, Versio, Muutosaika) SELECT d.GUID, ?1, %1 "
                              "FROM siirto.VN_PK_Siirtotila d WHERE d.Poistettu = 1 AND COALESCE(d.GUID, '') <> '' "
                              "AND d.GUID NOT IN (SELECT GUID FROM siirto.VN_PK WHERE GUID IS NOT NULL) "
                              "AND NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = d.GUID COLLATE FINNISH) ")
                   .arg(aika)
                   + KirjaaPoisto,
               {Poistettu});
    return tulos;
}

void kirjaaLisatyt(Database &db, qint64 suurin, bool hinnoiteltuTaalla)
{
    // The new events by their keys as the import left them, with the scale
    // computer's change time; priced here, one row of the file's copy of
    // each (its first row of the GUID the event was given from there) with
    // its time, and the master's copy, stamped by the pricing, beside it.
    tapahtumaversio::lisaaFunktiot(db);
    if (!hinnoiteltuTaalla) {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO main.VN_PK_Versiot (GUID, Versio, Muutosaika) "
                                  "SELECT m.GUID, %1, m.Muutosaika FROM main.VN_PK m WHERE m.Tunnus > ?1")
                       .arg(tapahtumaversio::versio(QStringLiteral("m"))),
                   {suurin});
        return;
    }
    // The file's row of each is found by its keys alone and then read by row
    // id as each is found, nothing set aside in between; its GUID is the event's.
    db.execute(QStringLiteral("WITH e AS NOT MATERIALIZED (SELECT %2 AS Isanta, k.r AS r, "
                              "MIN(k.t) FROM main.VN_PK m JOIN (SELECT rowid AS r, GUID AS g, Tunnus AS t FROM siirto.VN_PK) k "
                              "ON k.g = m.GUID WHERE m.Tunnus > ?1 GROUP BY m.Tunnus) "
                              "INSERT OR IGNORE INTO main.VN_PK_Versiot (GUID, Versio, Muutosaika, Isanta) "
                              "SELECT f.GUID, %1, f.Muutosaika, e.Isanta FROM e CROSS JOIN siirto.VN_PK f ON f.rowid = e.r")
                   .arg(tapahtumaversio::versio(QStringLiteral("f")), tapahtumaversio::versio(QStringLiteral("m"))),
               {suurin});
}

} // namespace tapahtumamuutokset
