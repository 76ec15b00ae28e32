#include "diary/exchange/paivakirjasiirto.h"

#include "data/paivakirjatuki.h"
#include "data/schema/tablecatalogue.h"
#include "data/tapahtumatunniste.h"
#include "data/uusitunnus.h"
#include "diary/exchange/siirtoloki.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/storedvalue.h"

#include <QDir>
#include <QScopeGuard>

namespace paivakirjasiirto {

namespace {

const QString Liite = QStringLiteral("siirto");

vaihtotiedosto::Osa koko(const char *taulu)
{
    return {QString::fromLatin1(taulu), {}, {}};
}

// The columns of a table in the catalogue's order (those of `sarakkeet` when given).
QStringList sarakkeet(const vaihtotiedosto::Osa &osa)
{
    QStringList tulos;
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
    vaihtotiedosto::liita(yritys, Liite, polku);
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

void vieIsannasta(Database &yritys, const QString &kansio, const QString &vaakaId, const QDateTime &aika)
{
    const int id = std::max(siirtoloki::vaakaNumero(vaakaId, 0), 0);
    vaihtotiedosto::vie(yritys, perustiedot(), QDir(kansio).filePath(siirtoloki::PerustiedotTiedosto),
                        {siirtoloki::rooli(true), id, aika});
    QStringList rivit;
    for (const QString &taulu : siirtoloki::perustietojenNimet())
        rivit << siirtoloki::rivi(true, QString::number(id), siirtoloki::VientiVaakaan, taulu, aika, true);
    siirtoloki::lisaa(QDir(kansio).filePath(siirtoloki::SiirtoTiedosto), rivit);
}

void vieVaasta(Database &yritys, const QString &kansio, int vaakaId, const QDateTime &aika)
{
    if (vaakaId < 1 || vaakaId > 100)
        throw DatabaseError(QStringLiteral("VaakaID on asettamatta! Tietojen vienti ei onnistu! Aseta VaakaId!"));
    const QString nimi = siirtoloki::vaakaTiedosto(vaakaId);
    // Events stored before every path gave an identity get theirs now and
    // keep it: the master takes each once, however often it is exported.
    tapahtumatunniste::annaPuuttuville(yritys);
    vaihtotiedosto::vie(yritys, vaakatiedot(), QDir(kansio).filePath(nimi), {siirtoloki::rooli(false), vaakaId, aika});
    siirtoloki::lisaa(QDir(kansio).filePath(siirtoloki::SiirtoTiedosto),
                      {siirtoloki::rivi(false, QString::number(vaakaId), siirtoloki::VientiVexarioniin, nimi, aika, true)});
}

void tarkasta(const QString &polku, const QList<vaihtotiedosto::Osa> &osat, const QString &rooli, int vaakaId)
{
    const vaihtotiedosto::Kirjoittaja k = vaihtotiedosto::tarkasta(polku, osat);
    if (k.rooli != rooli || k.vaakaId != vaakaId)
        throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi käyttää: sen on kirjoittanut %2 %3, "
                                           "siirto.txt:n mukaan sen kirjoitti %4 %5")
                                .arg(tiedostonNimi(polku), k.rooli.isEmpty() ? QStringLiteral("muu ohjelma") : k.rooli)
                                .arg(k.vaakaId)
                                .arg(rooli)
                                .arg(vaakaId));
}

QString yhdistamisLause(Hinnoittelu hinnoittelu)
{
    const bool isanta = hinnoittelu == Hinnoittelu::Isanta;
    // The file's rows whose GUID the diary lacks, each GUID once (its first
    // row in the file's key order); the unit price beside them.
    const QString uudet = QStringLiteral(
        "SELECT f.*, ROW_NUMBER() OVER (PARTITION BY f.GUID COLLATE FINNISH ORDER BY f.Tunnus) AS Kerta "
        "FROM siirto.VN_PK f WHERE COALESCE(f.GUID, '') <> '' "
        "AND NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = f.GUID COLLATE FINNISH)");
    const QString hinta = isanta ? TPaivakirjaTuki::AHintaLauseke(QStringLiteral("u.TLaji"), QStringLiteral("u.Tyokohde"),
                                                                  QStringLiteral("u.Pvm"), QStringLiteral("u.TekijaNro"))
                                 : QStringLiteral("u.Ahinta");
    const QString yhteensa = isanta ? QStringLiteral("v.Hinta * COALESCE(v.Maara, 0) * (COALESCE(v.Korjaus, 0) / 100 + 1)")
                                    : QStringLiteral("v.Yhteensa");
    const QString muutos = isanta ? QStringLiteral("?2, ?3") : QStringLiteral("v.Muutosaika, v.Muuttaja");
    return QStringLiteral(
               "INSERT INTO main.VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, "
               "Tyokohde, TietoLahde, Kuitattu, PalkkaNro, PalkkariviNro, Lisatietoja, Syottoaika, Syottaja, Muutosaika, "
               "Muuttaja, GUID) "
               "SELECT ?1 + ROW_NUMBER() OVER (ORDER BY v.Tunnus), v.TekijaNro, v.PoimijaNro, v.Pvm, v.TLaji, v.Maara, "
               "v.Hinta, v.Korjaus, %1, v.Tyokohde, v.TietoLahde, v.Kuitattu, v.PalkkaNro, v.PalkkariviNro, "
               "v.Lisatietoja, v.Syottoaika, v.Syottaja, %2, v.GUID "
               "FROM (SELECT u.*, %3 AS Hinta FROM (%4) u WHERE u.Kerta = 1) v")
        .arg(yhteensa, muutos, hinta, uudet);
}

Yhdistetty yhdista(Database &yritys, const QString &polku, Hinnoittelu hinnoittelu, const QString &kayttaja,
                   const QDateTime &aika)
{
    return liitettyna(yritys, polku, [&] {
        Transaction t(yritys);
        Yhdistetty tulos;
        // The file's events, and those of them without a GUID.
        Statement tiedostossa = yritys.prepare(QStringLiteral(
            "SELECT COUNT(*), COALESCE(SUM(COALESCE(f.GUID, '') = ''), 0) FROM siirto.VN_PK f"));
        tiedostossa.step();
        const qint64 kaikki = tiedostossa.integer(0);
        tulos.ilmanTunnistetta = int(tiedostossa.integer(1));
        tiedostossa.reset();
        const qint64 suurin = yritys.scalar(QStringLiteral("SELECT COALESCE(MAX(Tunnus), 0) FROM main.VN_PK")).toLongLong();
        QVariantList arvot {suurin};
        if (hinnoittelu == Hinnoittelu::Isanta)
            arvot << aika << kayttaja;
        const int rivit = yritys.execute(yhdistamisLause(hinnoittelu), arvot);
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
        Statement uudet = yritys.prepare(QStringLiteral("SELECT GUID, Yhteensa FROM main.VN_PK WHERE Tunnus > ? ORDER BY Tunnus"));
        uudet.bind(1, suurin);
        while (uudet.step()) {
            if (!fitsColumn(yhteensa, uudet.value(1)))
                throw DatabaseError(QStringLiteral("Tapahtuman %1 yhteishinta %2 ei mahdu kenttään Yhteensä: tarkista hinnaston hinta "
                                                   "ja tapahtuman määrä. Tapahtumia ei yhdistetty.")
                                        .arg(uudet.text(0), uudet.value(1).toString()));
        }
        t.commit();
        tulos.lisatyt = rivit;
        tulos.joTuodut = int(kaikki) - tulos.ilmanTunnistetta - rivit;
        return tulos;
    });
}

QString Yhdistetty::ohitetut() const
{
    QStringList syyt;
    if (joTuodut > 0)
        syyt << QStringLiteral("%1 oli tuotu jo aiemmin (sama tunniste)").arg(joTuodut);
    if (ilmanTunnistetta > 0)
        syyt << QStringLiteral("%1 oli ilman tunnistetta (GUID), koska vaakakoneen ohjelma on vanhempi versio: "
                               "päivitä vaakakoneen ohjelma ja vie tiedot sieltä uudelleen, niin ne tuodaan")
                    .arg(ilmanTunnistetta);
    if (syyt.isEmpty())
        return {};
    return QStringLiteral("Tuomatta jätettiin %1 tapahtumaa:\n").arg(joTuodut + ilmanTunnistetta)
           + syyt.join(QStringLiteral(";\n")) + u'.';
}

QList<qint64> tuntemattomatTekijat(Database &yritys, const QString &polku)
{
    return liitettyna(yritys, polku, [&] {
        QList<qint64> tulos;
        Statement s = yritys.prepare(QStringLiteral(
            "SELECT DISTINCT f.TekijaNro FROM siirto.VN_PK f WHERE f.TekijaNro IS NOT NULL "
            "AND COALESCE(f.GUID, '') <> '' "
            "AND NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = f.GUID COLLATE FINNISH) "
            "AND NOT EXISTS (SELECT 1 FROM main.VN_HENKILOT h WHERE h.TekijaNro = f.TekijaNro) "
            "ORDER BY f.TekijaNro"));
        while (s.step())
            tulos << s.integer(0);
        return tulos;
    });
}

void korvaaPerustiedot(Database &yritys, const QString &polku)
{
    liitettyna(yritys, polku, [&] {
        Transaction t(yritys);
        for (const vaihtotiedosto::Osa &osa : perustiedot()) {
            const QString taulu = quoteIdentifier(schema::companyTable(osa.taulu)->name);
            const QString kentat = sarakkeet(osa).join(u',');
            yritys.execute(QStringLiteral("DELETE FROM main.") + taulu);
            yritys.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM siirto.%1").arg(taulu, kentat));
        }
        t.commit();
        return 0;
    });
}

QStringList varmuuskopiot(const QString &kansio)
{
    QStringList tulos;
    for (const QString &nimi : QDir(kansio).entryList(QDir::Files, QDir::Name)) {
        if (nimi.startsWith(QLatin1String("backup"), Qt::CaseInsensitive) && nimi.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
            tulos << nimi;
    }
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
        return -1;
    }
}

QString palauta(Database &yritys, const QString &varmuuskopio, const QString &kansio, const QDateTime &aika)
{
    vaihtotiedosto::tarkasta(varmuuskopio, vaakatiedot());
    const QString talteen = vaihtotiedosto::varmuuskopionPolku(kansio, aika);
    vaihtotiedosto::kirjoita(yritys, vaakatiedot(), talteen);
    liitettyna(yritys, varmuuskopio, [&] {
        Transaction t(yritys);
        const QString kentat = sarakkeet(vaakatiedot().first()).join(u',');
        yritys.execute(QStringLiteral("DELETE FROM main.VN_PK"));
        yritys.execute(QStringLiteral("INSERT INTO main.VN_PK (%1) SELECT %1 FROM siirto.VN_PK").arg(kentat));
        t.commit();
        return 0;
    });
    return talteen;
}

} // namespace paivakirjasiirto
