#include "repair/tarkistus.h"

#include "platform/db/schema.h"
#include "repair/muuttuneetrivit.h"
#include "repair/rivimaara.h"
#include "repair/taulunkuvaus.h"
#include "repair/taulunluku.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The root pages of the table's indexes: damage in one of them is index damage.
QSet<qint64> indeksienJuuret(KorjausYhteys &yhteys, const QString &taulu)
{
    QSet<qint64> juuret;
    for (const QVariantList &rivi : yhteys.rivit(
             QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE"), {taulu}))
        juuret.insert(rivi.at(0).toLongLong());
    return juuret;
}

int havainnonTaso(const QString &havainto, const QSet<qint64> &indeksienJuuret)
{
    if (havainto.contains(QLatin1String("index"), Qt::CaseInsensitive))
        return virhetaso::Indeksit;
    if (havainto.startsWith(QLatin1String("NULL value in")) || havainto.startsWith(QLatin1String("CHECK constraint")))
        return virhetaso::Avainrikkeet;
    static const QRegularExpression puu(QStringLiteral("Tree (\\d+) page"));
    const QRegularExpressionMatch osuma = puu.match(havainto);
    if (osuma.hasMatch() && indeksienJuuret.contains(osuma.captured(1).toLongLong()))
        return virhetaso::Indeksit;
    // A page that does not read, named without its tree: whether it is the
    // table's own is told by the walk of the table's pages, as for a check
    // stopped at a page it cannot read.
    static const QRegularExpression sivu(QStringLiteral("^Page \\d+: "));
    if (!osuma.hasMatch() && sivu.match(havainto).hasMatch())
        return virhetaso::Indeksit;
    return virhetaso::Vaurioitunut;
}

void vertaaLuetteloon(KorjausYhteys &yhteys, const TableDef &maaritys, Tarkistus &tarkistus)
{
    const auto loydy = [&tarkistus](const QString &havainto, int taso) {
        tarkistus.havainnot << havainto;
        tarkistus.virhetaso = std::max(tarkistus.virhetaso, taso);
    };
    const QStringList sarakkeet = taulunSarakkeet(yhteys, maaritys.name);
    QStringList avain;
    for (const QVariantList &rivi : yhteys.rivit(
             QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"), {maaritys.name}))
        avain << rivi.at(0).toString();
    QStringList luettelonAvain;
    for (int i = 0; i < maaritys.primaryKeyFieldCount; ++i)
        luettelonAvain << maaritys.fields.at(i).name;
    for (const FieldDef &kentta : maaritys.fields) {
        if (!sarakkeet.contains(kentta.name, Qt::CaseInsensitive))
            loydy(QStringLiteral("kenttä %1 puuttuu").arg(kentta.name), virhetaso::Rakenne);
    }
    if (avain.join(u',').compare(luettelonAvain.join(u','), Qt::CaseInsensitive) != 0)
        loydy(QStringLiteral("avain ei vastaa taulun kuvausta"), virhetaso::Rakenne);
    for (const IndexDef &indeksi : maaritys.indexes) {
        const QString nimi = Schema::physicalIndexName(maaritys.name, indeksi.name);
        if (yhteys.arvo(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE"), {nimi}).toInt() == 0)
            loydy(QStringLiteral("indeksi %1 puuttuu").arg(indeksi.name), virhetaso::Rakenne);
    }
    if (luettelonAvain.isEmpty() || tarkistus.virhetaso >= virhetaso::Rakenne)
        return;
    QStringList lainatut;
    QStringList tyhjat;
    for (const QString &kentta : luettelonAvain) {
        lainatut << lainattuNimi(kentta);
        tyhjat << lainattuNimi(kentta) + QStringLiteral(" IS NULL");
    }
    const QString taulu = lainattuNimi(maaritys.name);
    const int kaksoisavaimet = yhteys.arvo(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 GROUP BY %2 HAVING count(*) > 1)")
                                               .arg(taulu, lainatut.join(u','))).toInt();
    const int tyhjatAvaimet = yhteys.arvo(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(taulu, tyhjat.join(QStringLiteral(" OR ")))).toInt();
    if (kaksoisavaimet > 0)
        loydy(QStringLiteral("%1 avainta useammalla rivillä").arg(kaksoisavaimet), virhetaso::Avainrikkeet);
    if (tyhjatAvaimet > 0)
        loydy(QStringLiteral("%1 riviä ilman avainta").arg(tyhjatAvaimet), virhetaso::Avainrikkeet);
}

// The table's rows read from its pages through the checks of their columns,
// and counted against its indexes: a row whose values do not fit, a damaged
// page, a page the tree lost or a count the indexes do not share.
void tarkistaSivut(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu, Tarkistus &tarkistus)
{
    const auto loydy = [&tarkistus](const QString &havainto, int taso) {
        tarkistus.havainnot << havainto;
        tarkistus.virhetaso = std::max(tarkistus.virhetaso, taso);
    };
    const TableDef *luettelo = luettelonTaulu(yhteys, taulu);
    TaulunLuku luku;
    QStringList sarakkeet;
    IndeksienMaarat indeksit;
    QString virhe;
    if (!taulunLuku(yhteys, tiedosto, taulu, luettelo ? std::optional<TableDef>(*luettelo) : std::nullopt, luku, sarakkeet, indeksit, virhe)) {
        loydy(virhe, virhetaso::Vaurioitunut);
        return;
    }
    const TaulunSivut sivut = lueTaulunSivut(luku);
    if (!sivut.luettu) {
        loydy(sivut.virhe, virhetaso::Vaurioitunut);
        return;
    }
    // A row of a sound page whose record does not hold is damaged alone.
    const auto rivit = std::count_if(sivut.vauriot.cbegin(), sivut.vauriot.cend(), [](const VaurioAlue &a) { return a.lehti && a.alku == a.loppu; });
    if (sivut.vauriot.size() > rivit)
        loydy(QStringLiteral("%1 vaurioitunutta sivua").arg(sivut.vauriot.size() - rivit), virhetaso::Vaurioitunut);
    if (rivit > 0)
        loydy(QStringLiteral("%1 vaurioitunutta riviä").arg(rivit), virhetaso::Vaurioitunut);
    if (!sivut.hylatyt.isEmpty())
        loydy(QStringLiteral("%1 riviä, joiden arvot eivät kelpaa sarakkeilleen").arg(sivut.hylatyt.size()), virhetaso::Vaurioitunut);
    if (!sivut.loydetyt.isEmpty())
        loydy(QStringLiteral("%1 sivua taulun rivejä on irti taulusta").arg(sivut.loydetyt.size()), virhetaso::Vaurioitunut);
    const TaulunRivimaara maara = taulunRivit(indeksit, sivut);
    for (const QString &indeksi : indeksit.vaurioituneet)
        loydy(QStringLiteral("indeksin %1 sivut ovat vaurioituneet").arg(indeksi), virhetaso::Indeksit);
    if (!sivut.vauriot.isEmpty())
        return;
    if (const QList<qint64> muuttuneet = muuttuneetRivit(luku, sivut, indeksit); !muuttuneet.isEmpty()) {
        QStringList tunnukset;
        for (const qint64 rowid : muuttuneet.mid(0, 10))
            tunnukset << QString::number(rowid);
        loydy(QStringLiteral("%1 riviä, joiden arvoja indeksit eivät tunne (rivitunnukset %2%3)")
                  .arg(muuttuneet.size())
                  .arg(tunnukset.join(QStringLiteral(", ")), muuttuneet.size() > 10 ? QStringLiteral(", …") : QString()),
              virhetaso::Vaurioitunut);
    }
    if (maara.rivit != maara.sivuilla) {
        loydy(QStringLiteral("indeksien mukaan taulussa on %1 riviä, sivuilla %2").arg(maara.rivit).arg(maara.sivuilla),
              virhetaso::Vaurioitunut);
        return;
    }
    for (const auto &[indeksi, merkinnat] : indeksit.indeksit) {
        if (merkinnat != maara.sivuilla)
            loydy(QStringLiteral("indeksissä %1 on %2 merkintää, taulussa %3 riviä").arg(indeksi).arg(merkinnat).arg(maara.sivuilla),
                  virhetaso::Indeksit);
    }
}

} // namespace

namespace {

// Why the database could not be read: another program holding it is said
// in words the user acts on.
QString lukuvirhe(KorjausYhteys &yhteys)
{
    return toisenKayttama(yhteys.viimeisinTulos()) ? QStringLiteral("toinen ohjelma käyttää tietokantaa") : yhteys.virhe();
}

} // namespace

Tarkistus tarkistaTaulu(const QString &taulupolku)
{
    const TaulunSijainti sijainti = sijaintiPolusta(taulupolku);
    Tarkistus tarkistus;
    KorjausYhteys yhteys(sijainti.tietokanta, KorjausYhteys::Tapa::Luku);
    const QVariant loytyi = yhteys.arvo(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"), {sijainti.taulu});
    if (yhteys.viimeisinTulos() != SQLITE_OK) {
        tarkistus.tulos = yhteys.viimeisinTulos();
        tarkistus.havainnot << lukuvirhe(yhteys);
        return tarkistus;
    }
    if (loytyi.isNull()) {
        // A catalogue table the file lacks is made by the rebuild.
        if (luettelonTaulu(yhteys, sijainti.taulu) && puuttuvatLuettelonTaulut(yhteys).contains(sijainti.taulu, Qt::CaseInsensitive)) {
            tarkistus.virhetaso = virhetaso::Rakenne;
            tarkistus.havainnot << QStringLiteral("taulu puuttuu");
            return tarkistus;
        }
        tarkistus.tulos = SQLITE_NOTFOUND;
        tarkistus.havainnot << QStringLiteral("taulua ei ole");
        return tarkistus;
    }
    const QSet<qint64> juuret = indeksienJuuret(yhteys, sijainti.taulu);
    const int tulos = yhteys.aja(QStringLiteral("PRAGMA integrity_check(%1)").arg(lainattuNimi(sijainti.taulu)), {},
                                 [&](const QVariantList &rivi) {
                                     // The findings of a tree's walk come as one row, a finding a line.
                                     for (const QString &havainto : rivi.value(0).toString().split(u'\n', Qt::SkipEmptyParts)) {
                                         if (havainto == QLatin1String("ok") || havainto.startsWith(QLatin1String("*** in database")))
                                             continue;
                                         tarkistus.havainnot << havainto;
                                         tarkistus.virhetaso = std::max(tarkistus.virhetaso, havainnonTaso(havainto, juuret));
                                     }
                                     return true;
                                 });
    if (toisenKayttama(tulos) || tulos == SQLITE_IOERR) {
        tarkistus.tulos = tulos;
        tarkistus.havainnot << lukuvirhe(yhteys);
        return tarkistus;
    }
    // SQLite's check stops at a page it cannot read ("malformed"). Whether
    // that page is the table's own is told by the walk of its pages below:
    // when they all read and their rows agree with the indexes, what could
    // not be read lies beside the rows, and a rebuild makes it afresh from
    // them.
    if (tulos != SQLITE_OK) {
        tarkistus.havainnot << yhteys.virhe();
        tarkistus.virhetaso = std::max(tarkistus.virhetaso, virhetaso::Indeksit);
    }
    tarkistaSivut(yhteys, sijainti.tietokanta, loytyi.toString(), tarkistus);
    if (tarkistus.virhetaso < virhetaso::Vaurioitunut) {
        if (const TableDef *maaritys = luettelonTaulu(yhteys, sijainti.taulu)) {
            TableDef taulu = *maaritys;
            taulu.name = loytyi.toString();
            vertaaLuetteloon(yhteys, taulu, tarkistus);
        }
    }
    return tarkistus;
}

bool toisenKayttama(int tulos)
{
    return tulos == SQLITE_BUSY || tulos == SQLITE_LOCKED;
}
