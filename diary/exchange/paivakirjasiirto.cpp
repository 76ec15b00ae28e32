/*
 * Moves diary data between the master and the scale computers through exchange database files,
 * attached to the company database under the schema name "siirto". The master exports its basic
 * tables with vieIsannasta, and a scale computer exports its events with vieVaasta; each adds
 * siirto.txt lines through siirtoloki. Before reading a file, tarkasta compares who wrote it with
 * what siirto.txt says. yhdista then merges a scale file's events into VN_PK, and
 * korvaaPerustiedot replaces the basic tables. varmuuskopiot, tapahtumia and palauta list, count
 * and restore backups. Each write to the company database runs in a Transaction that is committed
 * only at its end.
 */
#include "diary/exchange/paivakirjasiirto.h"

#include "data/paivakirjatuki.h"
#include "data/schema/tablecatalogue.h"
#include "data/uusitunnus.h"
#include "diary/exchange/siirtoloki.h"
#include "diary/exchange/tapahtumamuutokset.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/storedvalue.h"
#include "platform/format/formatfloat.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace paivakirjasiirto {

namespace {

// The schema name every query here uses for the attached file, as in siirto.VN_PK.
const QString Liite = QStringLiteral("siirto");

// A part covering a whole table: it has no row condition and no column list.
vaihtotiedosto::Osa koko(const char *taulu)
{
    return {QString::fromLatin1(taulu), {}, {}};
}

// The columns of a table in the catalogue's order (those of `sarakkeet` when given).
QStringList sarakkeet(const vaihtotiedosto::Osa &osa)
{
    QStringList tulos;
    // Names are matched case-insensitively and come out quoted, in catalogue order. Example: a
    // list {"Sukunimi","TekijaNro"} gives TekijaNro first if the catalogue lists it first.
    for (const FieldDef &f : schema::companyTable(osa.taulu)->fields) {
        if (osa.sarakkeet.isEmpty() || osa.sarakkeet.contains(f.name, Qt::CaseInsensitive))
            tulos << quoteIdentifier(f.name);
    }
    return tulos;
}

// Runs `kirjoitus` with the file attached for reading as "siirto".
template <class F>
auto liitettyna(Database &yritys, const QString &polku, F kirjoitus)
{
    // If attaching throws, the guard does not exist yet, so no detach is tried.
    vaihtotiedosto::liita(yritys, Liite, polku);
    // Detach errors are swallowed, so they cannot replace kirjoitus's exception or discard its
    // result.
    const auto irti = qScopeGuard([&] {
        try {
            vaihtotiedosto::irrota(yritys, Liite);
        } catch (const DatabaseError &) {
        }
    });
    return kirjoitus();
}

QString tiedostonNimi(const QString &polku)
{
    return QDir::toNativeSeparators(polku);
}

} // namespace

// VN_HENKILOT travels only in these six columns; the four VN_PK_ tables travel whole. The same
// list serves export, check and replacement.
QList<vaihtotiedosto::Osa> perustiedot()
{
    return {
        {QStringLiteral("VN_HENKILOT"), {}, {},
         {QStringLiteral("TekijaNro"), QStringLiteral("PoimijaNro"), QStringLiteral("Sukunimi"), QStringLiteral("Etunimet"),
          QStringLiteral("Tullut_pvm"), QStringLiteral("Lopetus_pvm")}},
        koko("VN_PK_Hinnasto"),
        koko("VN_PK_TLajit"),
        koko("VN_PK_Tyokohteet"),
        koko("VN_PK_Yksikot"),
    };
}

QList<vaihtotiedosto::Osa> vaakatiedot()
{
    return {koko("VN_PK")};
}

// Events, plus the deletion marks of VN_PK_Siirtotila limited to rows with Poistettu = 1, and with
// Poistoaika only when requested.
QList<vaihtotiedosto::Osa> vaakaVienti(bool poistoajat)
{
    QStringList sarakkeet = {QStringLiteral("GUID"), QStringLiteral("Poistettu")};
    if (poistoajat)
        sarakkeet << QStringLiteral("Poistoaika");
    return vaakatiedot() << vaihtotiedosto::Osa {QStringLiteral("VN_PK_Siirtotila"), QStringLiteral("Poistettu = 1"), {}, sarakkeet};
}

// The file is attached to an in-memory database, so the company database is never touched here.
QList<vaihtotiedosto::Osa> vaakatiedostonOsat(const QString &polku)
{
    try {
        Database db;
        db.openFile(QStringLiteral(":memory:"));
        vaihtotiedosto::liita(db, Liite, polku);
        // The file's own deletion form picks its parts: Ajoin means the marks carry deletion
        // times.
        if (const auto poistot = tapahtumamuutokset::tiedostonPoistot(db, Liite); poistot != tapahtumamuutokset::Poistot::Ei)
            return vaakaVienti(poistot == tapahtumamuutokset::Poistot::Ajoin);
    } catch (const DatabaseError &) {
        // The check names what is wrong with the file.
    }
    // If the file cannot be read, the plain event part is returned, and tarkasta then names the
    // fault.
    return vaakatiedot();
}

void vieIsannasta(Database &yritys, const QString &kansio, const QString &vaakaId, const QDateTime &aika)
{
    // A missing or negative station number becomes 0 for the master.
    const int id = std::max(siirtoloki::vaakaNumero(vaakaId, 0), 0);
    vaihtotiedosto::vie(yritys, perustiedot(), QDir(kansio).filePath(siirtoloki::PerustiedotTiedosto),
                        {siirtoloki::rooli(true), id, aika});
    QStringList rivit;
    // Each basic table gets its own siirto.txt line, all sharing the same time.
    for (const QString &taulu : siirtoloki::perustietojenNimet())
        rivit << siirtoloki::rivi(true, QString::number(id), siirtoloki::VientiVaakaan, taulu, aika, true);
    siirtoloki::lisaa(QDir(kansio).filePath(siirtoloki::SiirtoTiedosto), rivit);
}

void vieVaasta(Database &yritys, const QString &kansio, int vaakaId, const QDateTime &aika)
{
    // Only numbers 1 to 100 name a scale file; a throw here comes before anything is written.
    if (vaakaId < 1 || vaakaId > 100)
        throw DatabaseError(QStringLiteral("VaakaID on asettamatta! Tietojen vienti ei onnistu! Aseta VaakaId!"));
    const QString nimi = siirtoloki::vaakaTiedosto(vaakaId);
    vaihtotiedosto::vie(yritys, vaakaVienti(), QDir(kansio).filePath(nimi), {siirtoloki::rooli(false), vaakaId, aika});
    siirtoloki::lisaa(QDir(kansio).filePath(siirtoloki::SiirtoTiedosto),
                      {siirtoloki::rivi(false, QString::number(vaakaId), siirtoloki::VientiVexarioniin, nimi, aika, true)});
}

void tarkasta(const QString &polku, const QList<vaihtotiedosto::Osa> &osat, const QString &rooli, int vaakaId)
{
    const vaihtotiedosto::Kirjoittaja k = vaihtotiedosto::tarkasta(polku, osat);
    // Both the role and the station number must match. A file with no role is named as written by
    // another program.
    if (k.rooli != rooli || k.vaakaId != vaakaId)
        throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi käyttää: sen on kirjoittanut %2 %3, "
                                           "siirto.txt:n mukaan sen kirjoitti %4 %5")
                                .arg(tiedostonNimi(polku), k.rooli.isEmpty() ? QStringLiteral("muu ohjelma") : k.rooli)
                                .arg(k.vaakaId)
                                .arg(rooli)
                                .arg(vaakaId));
}

namespace {

// The price of a merged event: by the master's price rule, with the bound
// values ?N and ?N+1 as the time and the user, or as the scale priced it.
tapahtumamuutokset::Hinnat hinnat(Hinnoittelu hinnoittelu, int leima)
{
    // Scale pricing keeps the file's unit price, total, change time and changer. Master pricing
    // takes the price from the master's rule and the total as price × quantity × (1 +
    // Korjaus/100), with time and user bound. Example: 2.5 × 10 × 1.2 = 30.
    if (hinnoittelu == Hinnoittelu::Vaaka)
        return {QStringLiteral("u.Ahinta"), QStringLiteral("v.Yhteensa"), QStringLiteral("v.Muutosaika"),
                QStringLiteral("v.Muuttaja"), true};
    return {TPaivakirjaTuki::AHintaLauseke(QStringLiteral("u.TLaji"), QStringLiteral("u.Tyokohde"), QStringLiteral("u.Pvm"),
                                          QStringLiteral("u.TekijaNro")),
            QStringLiteral("v.Hinta * COALESCE(v.Maara, 0) * (COALESCE(v.Korjaus, 0) / 100 + 1)"),
            QStringLiteral("?%1").arg(leima), QStringLiteral("?%1").arg(leima + 1)};
}

// The file's rows whose GUID the diary lacks, each GUID once (its first row
// in the file's key order), less those the master imported and deleted since.
// The rows are told apart by their keys alone and then read by row id, so
// that no whole row is sorted.
QString uudet()
{
    // Kerta numbers the rows sharing one GUID in Tunnus order, and only Kerta 1 is inserted.
    // Example: rows with Tunnus 5 and 9 and the same GUID give Kerta 1 to 5. Rows with an empty
    // GUID never appear.
    return QStringLiteral("SELECT w.*, k.Kerta FROM (SELECT f.rowid AS r, "
                          "ROW_NUMBER() OVER (PARTITION BY f.GUID COLLATE FINNISH ORDER BY f.Tunnus) AS Kerta "
                          "FROM siirto.VN_PK f WHERE COALESCE(f.GUID, '') <> '' "
                          "AND NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = f.GUID COLLATE FINNISH) AND NOT %1) k "
                          "JOIN siirto.VN_PK w ON w.rowid = k.r")
        .arg(tapahtumamuutokset::poistettuIsannalta(QStringLiteral("f")));
}

// At most this many events are named in a message; the log has them all.
constexpr int Nimettavia = 20;

QString luettelo(const QStringList &rivit)
{
    QStringList n;
    // Example: 25 rows give 20 named lines plus "ja 5 muuta".
    for (const QString &r : rivit.mid(0, Nimettavia))
        n << QStringLiteral("- ") + r;
    if (rivit.size() > Nimettavia)
        n << QStringLiteral("- ja %1 muuta (kaikki on kirjattu yrityksen lokiin)").arg(rivit.size() - Nimettavia);
    return n.join(u'\n');
}

} // namespace

// ?1 is the largest Tunnus, and new rows are numbered on from it in the file's Tunnus order.
// Example: with 100 as the largest, three rows get 101, 102 and 103. Master pricing binds time and
// user as ?2 and ?3.
QString yhdistamisLause(Hinnoittelu hinnoittelu)
{
    const tapahtumamuutokset::Hinnat h = hinnat(hinnoittelu, 2);
    return QStringLiteral(
               "INSERT INTO main.VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, "
               "Tyokohde, TietoLahde, Kuitattu, PalkkaNro, PalkkariviNro, Lisatietoja, Syottoaika, Syottaja, Muutosaika, "
               "Muuttaja, GUID) "
               "SELECT ?1 + ROW_NUMBER() OVER (ORDER BY v.Tunnus), v.TekijaNro, v.PoimijaNro, v.Pvm, v.TLaji, v.Maara, "
               "v.Hinta, v.Korjaus, %1, v.Tyokohde, v.TietoLahde, v.Kuitattu, v.PalkkaNro, v.PalkkariviNro, "
               "v.Lisatietoja, v.Syottoaika, v.Syottaja, %2, %3, v.GUID "
               "FROM (SELECT u.*, %4 AS Hinta FROM (%5) u WHERE u.Kerta = 1) v")
        .arg(h.yhteensa, h.muutosaika, h.muuttaja, h.hinta, uudet());
}

Yhdistetty yhdista(Database &yritys, const QString &polku, Hinnoittelu hinnoittelu, const QString &kayttaja,
                   const QDateTime &aika)
{
    return liitettyna(yritys, polku, [&] {
        // Changes to earlier events, the insert, both checks and kirjaaLisatyt all share this one
        // transaction; commit comes last.
        Transaction t(yritys);
        Yhdistetty tulos;
        // The file's events, and those of them without a GUID.
        Statement tiedostossa = yritys.prepare(QStringLiteral(
            "SELECT COUNT(*), COALESCE(SUM(COALESCE(f.GUID, '') = ''), 0), "
            "COALESCE(SUM(CASE WHEN COALESCE(f.GUID, '') <> '' AND %1 "
            "THEN NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = f.GUID COLLATE FINNISH) ELSE 0 END), 0) "
            "FROM siirto.VN_PK f").arg(tapahtumamuutokset::poistettuIsannalta(QStringLiteral("f"))));
        tiedostossa.step();
        const qint64 kaikki = tiedostossa.integer(0);
        tulos.ilmanTunnistetta = int(tiedostossa.integer(1));
        tulos.poistettuTaalta = int(tiedostossa.integer(2));
        tiedostossa.reset();
        // Named only when the file has any: a file of identified events is not read again.
        if (tulos.ilmanTunnistetta > 0) {
            Statement ilman = yritys.prepare(QStringLiteral("SELECT %1 FROM siirto.VN_PK f %2 WHERE COALESCE(f.GUID, '') = '' "
                                                            "ORDER BY f.Pvm, f.TekijaNro, f.Tunnus")
                                                 .arg(tapahtumamuutokset::nimiSarakkeet(QStringLiteral("f")) + QStringLiteral(", f.Maara"),
                                                      tapahtumamuutokset::nimiLiitokset(QStringLiteral("f"))));
            while (ilman.step())
                tulos.nimetytIlmanTunnistetta << QStringLiteral("%1, määrä %2")
                                                     .arg(tapahtumamuutokset::nimi(ilman.value(0), ilman.value(1), ilman.value(2),
                                                                                   ilman.value(3)),
                                                          FloatToStr(ilman.value(4).toDouble()));
        }
        // Only master pricing binds parameters after suurin; scale pricing binds none.
        QVariantList leima;
        if (hinnoittelu == Hinnoittelu::Isanta)
            leima << aika << kayttaja;
        // What changed on the scale computer since each event came.
        const tapahtumamuutokset::Tulos muutokset = tapahtumamuutokset::yhdista(yritys, hinnat(hinnoittelu, 1), leima);
        tulos.paivitetyt = muutokset.paivitetyt;
        tulos.poistetut = muutokset.poistetut;
        tulos.pidetyt = muutokset.pidetyt;
        // The largest Tunnus is read after the changes have been applied.
        const qint64 suurin = yritys.scalar(QStringLiteral("SELECT COALESCE(MAX(Tunnus), 0) FROM main.VN_PK")).toLongLong();
        const int rivit = yritys.execute(yhdistamisLause(hinnoittelu), QVariantList {suurin} + leima);
        // The file's events are numbered on from the largest: the last must
        // still fit the identifier's range.
        if (rivit > 0 && !TunnusAlueella(suurin + rivit, 1))
            throw DatabaseError(QStringLiteral("Tiedoston %1 tapahtumalle ei ole vapaita tunnuksia: päiväkirjan suurin tunnus on jo %2. "
                                               "Tapahtumia ei yhdistetty.")
                                    .arg(rivit)
                                    .arg(suurin));
        // The master's price times the file's quantity is the one value the
        // file did not bring: it must fit its column as a typed one must.
        const TableDef *pk = schema::companyTable(QStringLiteral("VN_PK"));
        const FieldDef &yhteensa = pk->fields.at(pk->fieldIndex(QStringLiteral("Yhteensa")));
        // The rows above suurin are exactly those the insert just added.
        Statement lisatyt = yritys.prepare(QStringLiteral("SELECT GUID, Yhteensa FROM main.VN_PK WHERE Tunnus > ? ORDER BY Tunnus"));
        lisatyt.bind(1, suurin);
        while (lisatyt.step()) {
            if (!fitsColumn(yhteensa, lisatyt.value(1)))
                throw DatabaseError(QStringLiteral("Tapahtuman %1 yhteishinta %2 ei mahdu kenttään Yhteensä: tarkista hinnaston hinta "
                                                   "ja tapahtuman määrä. Tapahtumia ei yhdistetty.")
                                        .arg(lisatyt.text(0), lisatyt.value(1).toString()));
        }
        // The added rows are recorded, with whether the master priced them.
        tapahtumamuutokset::kirjaaLisatyt(yritys, suurin, hinnoittelu == Hinnoittelu::Isanta);
        t.commit();
        tulos.lisatyt = rivit;
        // Example: 50 rows, 2 without GUID, 30 added, 3 deleted and 5 updated leave 10 counted as
        // imported before.
        tulos.joTuodut = int(kaikki) - tulos.ilmanTunnistetta - rivit - tulos.poistettuTaalta - tulos.paivitetyt;
        return tulos;
    });
}

// Returns an empty text when nothing was skipped. The total is the sum of the three reasons, and
// the closing period is left off when the unidentified list ends the text.
QString Yhdistetty::ohitetut() const
{
    QStringList syyt;
    if (joTuodut > 0)
        syyt << QStringLiteral("%1 oli tuotu jo aiemmin (sama tunniste)").arg(joTuodut);
    if (poistettuTaalta > 0)
        syyt << QStringLiteral("%1 oli poistettu jo aiemmin tältä koneelta tai vaakakoneelta").arg(poistettuTaalta);
    if (ilmanTunnistetta > 0)
        syyt << QStringLiteral("%1 oli ilman tunnistetta (GUID): ne on tallennettu ohjelman aiemmalla versiolla, eikä niitä "
                               "voi erottaa tälle koneelle jo kirjatuista. Tarkista ne, ja jos tapahtumaa ei ole tällä "
                               "koneella, kirjaa se tänne käsin:\n%2")
                    .arg(ilmanTunnistetta)
                    .arg(luettelo(nimetytIlmanTunnistetta));
    if (syyt.isEmpty())
        return {};
    return QStringLiteral("Tuomatta jätettiin %1 tapahtumaa:\n").arg(joTuodut + poistettuTaalta + ilmanTunnistetta)
           + syyt.join(QStringLiteral(";\n")) + (ilmanTunnistetta > 0 ? QString() : QStringLiteral("."));
}

// Each kind of change gets its own line, and nothing is returned when there were none. Kept events
// are named by luettelo, at most Nimettavia of them.
QString Yhdistetty::muutokset() const
{
    QStringList osat;
    if (paivitetyt > 0)
        osat << QStringLiteral("Vaakakoneella tuonnin jälkeen muutetuista tapahtumista %1 päivitettiin vaakakoneen "
                               "lukuihin.")
                    .arg(paivitetyt);
    if (poistetut > 0)
        osat << QStringLiteral("Vaakakoneelta poistetuista tapahtumista %1 poistettiin myös täältä.").arg(poistetut);
    if (!pidetyt.isEmpty())
        osat << QStringLiteral("%1 tapahtumaa on vaakakoneella toisin kuin täällä, eikä niitä muutettu:\n%2\n"
                               "Tarkista, kummat luvut ovat oikeat, ja korjaa tapahtuma käsin joko täällä tai "
                               "vaakakoneella; maksetun tapahtuman korjaus tehdään palkkaan.")
                    .arg(pidetyt.size())
                    .arg(luettelo(pidetyt));
    return osat.join(u'\n');
}

QList<qint64> tuntemattomatTekijat(Database &yritys, const QString &polku)
{
    return liitettyna(yritys, polku, [&] {
        QList<qint64> tulos;
        // Lists each distinct worker number among the new rows with no VN_HENKILOT row; null
        // numbers are skipped.
        Statement s = yritys.prepare(QStringLiteral("SELECT DISTINCT f.TekijaNro FROM (%1) f WHERE f.TekijaNro IS NOT NULL "
                                                    "AND NOT EXISTS (SELECT 1 FROM main.VN_HENKILOT h WHERE h.TekijaNro = f.TekijaNro) "
                                                    "ORDER BY f.TekijaNro")
                                         .arg(uudet()));
        while (s.step())
            tulos << s.integer(0);
        return tulos;
    });
}

void korvaaPerustiedot(Database &yritys, const QString &polku)
{
    liitettyna(yritys, polku, [&] {
        Transaction t(yritys);
        // Only the listed columns are copied, so other VN_HENKILOT columns take their defaults.
        for (const vaihtotiedosto::Osa &osa : perustiedot()) {
            const QString taulu = quoteIdentifier(schema::companyTable(osa.taulu)->name);
            const QString kentat = sarakkeet(osa).join(u',');
            yritys.execute(QStringLiteral("DELETE FROM main.") + taulu);
            yritys.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM siirto.%1").arg(taulu, kentat));
        }
        t.commit();
        // Returns 0 only because liitettyna passes on what the callable returns.
        return 0;
    });
}

QStringList varmuuskopiot(const QString &kansio)
{
    QList<QPair<QDateTime, QString>> kopiot;
    // Only backup*.db names count, in any letter case, listed by name.
    for (const QFileInfo &tiedosto : QDir(kansio).entryInfoList(QDir::Files, QDir::Name)) {
        const QString nimi = tiedosto.fileName();
        if (nimi.startsWith(QLatin1String("backup"), Qt::CaseInsensitive) && nimi.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
            kopiot.append({vaihtotiedosto::varmuuskopionAika(nimi, tiedosto.lastModified()), nimi});
    }
    // By the time each was made; a name of another form after them.
    std::stable_sort(kopiot.begin(), kopiot.end(), [](const auto &a, const auto &b) {
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        return a.first < b.first;
    });
    QStringList tulos;
    for (const auto &kopio : std::as_const(kopiot))
        tulos << kopio.second;
    return tulos;
}

qint64 tapahtumia(const QString &polku)
{
    try {
        Database db;
        db.openFile(QStringLiteral(":memory:"));
        vaihtotiedosto::liita(db, Liite, polku);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM siirto.VN_PK")).toLongLong();
    } catch (const DatabaseError &) {
        // Returns -1 when the file cannot be attached or counted, telling that apart from an empty
        // file.
        return -1;
    }
}

Palautus palauta(Database &yritys, const QString &varmuuskopio, const QString &kansio, const QDateTime &aika)
{
    // The backup is checked before anything is written, so a bad file throws with the diary
    // untouched.
    vaihtotiedosto::tarkasta(varmuuskopio, vaakatiedot());
    Palautus tulos;
    // The current events are saved first; if that save throws, nothing is replaced.
    tulos.talteen = vaihtotiedosto::varmuuskopionPolku(kansio, aika);
    vaihtotiedosto::kirjoita(yritys, vaakatiedot(), tulos.talteen);
    liitettyna(yritys, varmuuskopio, [&] {
        Transaction t(yritys);
        const QString kentat = sarakkeet(vaakatiedot().first()).join(u',');
        // Returns the counts of the rows replaced and restored.
        tulos.korvatut = yritys.execute(QStringLiteral("DELETE FROM main.VN_PK"));
        tulos.palautetut = yritys.execute(QStringLiteral("INSERT INTO main.VN_PK (%1) SELECT %1 FROM siirto.VN_PK").arg(kentat));
        t.commit();
        return 0;
    });
    return tulos;
}

} // namespace paivakirjasiirto
