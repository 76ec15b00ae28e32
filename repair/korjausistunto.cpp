#include "repair/korjausistunto.h"

#include "platform/clock/clock.h"
#include "platform/db/schema.h"
#include "repair/sivumaara.h"
#include "repair/sivurakenne.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"
#include "framework/files/tyotiedostot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// The row size is estimated from declared types: an Alpha of size 20 counts 20 bytes, a Memo of
// size 10 counts 20, and any type not listed counts 8.
int kentanKoko(const FieldDef &kentta)
{
    switch (kentta.type) {
    case FieldType::Alpha:
        return kentta.size;
    case FieldType::Short:
        return 2;
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
    case FieldType::Date:
    case FieldType::Time:
        return 4;
    case FieldType::Logical:
        return 1;
    case FieldType::Memo:
    case FieldType::Binary:
    case FieldType::Graphic:
        return kentta.size + 10;
    default:
        return 8;
    }
}

// A backup this tool made of a database: "<name>-varmistus-<aika>[-<numero>].sqlite".
struct Varmistus {
    QString aika;
    int numero;
    QString polku;
};

// The database's backups, oldest first.
QList<Varmistus> tehdytVarmistukset(const QFileInfo &tiedosto)
{
    const QString nimi = tiedosto.completeBaseName();
    // The timestamp and the optional number are captured; a missing number counts as 1, which
    // matches the first backup of a second, the one that has no number.
    static const QRegularExpression loppu(QStringLiteral("-varmistus-(\\d{8}-\\d{6})(?:-(\\d{1,3}))?\\.sqlite$"));
    QList<Varmistus> loydetyt;
    const QDir kansio = tiedosto.dir();
    for (const QString &ehdokas : kansio.entryList({nimi + QStringLiteral("-varmistus-*.sqlite")}, QDir::Files)) {
        const QRegularExpressionMatch osuma = loppu.match(ehdokas);
        // The match must start right after the database's base name, so a file that merely begins
        // with that name and has "-varmistus-" further on is not taken as this database's backup.
        if (osuma.hasMatch() && osuma.capturedStart() == nimi.size())
            loydetyt.append({osuma.captured(1), osuma.captured(2).isEmpty() ? 1 : osuma.captured(2).toInt(),
                             kansio.filePath(ehdokas)});
    }
    std::sort(loydetyt.begin(), loydetyt.end(), [](const Varmistus &a, const Varmistus &b) {
        // The yyyyMMdd-HHmmss text sorts in time order, so string order is age order; within one
        // second the number decides.
        return a.aika != b.aika ? a.aika < b.aika : a.numero < b.numero;
    });
    return loydetyt;
}

// The file copied byte for byte into an owner-only file, flushed to the
// disk before it is given its name.
bool kopioiTavut(const QString &lahde, const QString &kohde, QString &virhe)
{
    QFile luku(lahde);
    QFile kirjoitus(kohde);
    if (!luku.open(QIODevice::ReadOnly)) {
        virhe = luku.errorString();
        return false;
    }
    if (!kirjoitus.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        virhe = kirjoitus.errorString();
        return false;
    }
    constexpr qint64 Pala = 1 << 20;
    while (!luku.atEnd()) {
        const QByteArray tavut = luku.read(Pala);
        // An empty read before the end means the read failed, and a short write means the disk
        // took less than it was given. Either one stops the copy with the failing file's error.
        if (tavut.isEmpty() || kirjoitus.write(tavut) != tavut.size()) {
            virhe = tavut.isEmpty() ? luku.errorString() : kirjoitus.errorString();
            return false;
        }
    }
    // The copy counts only once it is flushed, synced to the disk and of the same length as the
    // source.
    if (!kirjoitus.flush() || ::fsync(kirjoitus.handle()) != 0 || kirjoitus.size() != luku.size()) {
        virhe = QStringLiteral("Varmuuskopion %1 kirjoitus ei onnistunut").arg(kohde);
        return false;
    }
    return true;
}

} // namespace

bool TBDEUtil::FillCURProps(const QString &taulupolku)
{
    const TaulunSijainti sijainti = sijaintiPolusta(taulupolku);
    KorjausYhteys yhteys(sijainti.tietokanta, KorjausYhteys::Tapa::Luku);
    const QList<QVariantList> kentat = yhteys.rivit(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?1)"), {sijainti.taulu});
    // No rows means the table does not exist; Props then keeps its previous values.
    if (yhteys.viimeisinTulos() != SQLITE_OK || kentat.isEmpty())
        return false;
    Props = CURProps();
    Props.iFields = int(kentat.size());
    for (const QVariantList &kentta : kentat) {
        Props.iRecBufSize += kentanKoko(Schema::fieldFromDeclaredType(kentta.at(0).toString(), kentta.at(1).toString()));
        // Each NOT NULL column counts as one check.
        Props.iValChecks += kentta.at(2).toInt() != 0;
    }
    Props.iIndexes = yhteys.arvo(QStringLiteral("SELECT count(*) FROM pragma_index_list(?1)"), {sijainti.taulu}).toInt();
    Props.iRefIntChecks = yhteys.arvo(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list(?1)"), {sijainti.taulu}).toInt();
    Props.iRestrVersion = yhteys.arvo(QStringLiteral("PRAGMA schema_version")).toLongLong();
    Props.szCodePage = yhteys.arvo(QStringLiteral("PRAGMA encoding")).toString();
    Props.iBlockSize = yhteys.arvo(QStringLiteral("PRAGMA page_size")).toInt();
    Props.iTblLevel = yhteys.arvo(QStringLiteral("PRAGMA data_version")).toLongLong();
    return yhteys.viimeisinTulos() == SQLITE_OK;
}

bool TBDEUtil::varmuuskopioi(const QString &tietokanta, QString &virhe)
{
    // A database already backed up in this run is not copied again; aloitaAjo clears that record.
    if (m_varmistetut.contains(tietokanta))
        return true;
    const QFileInfo tiedosto(tietokanta);
    // A run in the same second as an earlier backup takes the number after
    // the last one of that second.
    const QString aika = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString alku = tiedosto.dir().filePath(tiedosto.completeBaseName() + QStringLiteral("-varmistus-") + aika);
    int seuraava = 1;
    for (const Varmistus &v : tehdytVarmistukset(tiedosto))
        if (v.aika == aika)
            seuraava = std::max(seuraava, v.numero + 1);
    QString kopio;
    // Example: if backups numbered 1 and 2 exist for this second, seuraava is 3 and the name ends
    // in "-3.sqlite"; number 1 takes no suffix. A name whose .tmp file exists is also passed over,
    // up to number 999.
    for (int n = seuraava; n <= 999 && kopio.isEmpty(); ++n) {
        const QString ehdokas = alku + (n > 1 ? u'-' + QString::number(n) : QString()) + QStringLiteral(".sqlite");
        if (!QFileInfo::exists(ehdokas) && !QFileInfo::exists(ehdokas + QStringLiteral(".tmp")))
            kopio = ehdokas;
    }
    if (kopio.isEmpty()) {
        virhe = QStringLiteral("Varmuuskopiolle ei löytynyt vapaata nimeä (%1-*.sqlite)").arg(alku);
        return false;
    }
    // Another program writing the database meanwhile would make the copy
    // a mix of two moments: the copy is taken under the write lock. The
    // connection only locks: it never writes, nor moves the -wal file's
    // pages into the database when it closes.
    KorjausYhteys lukko(tietokanta, KorjausYhteys::Tapa::Kirjoitus);
    if (!lukko.auki()) {
        virhe = lukko.virhe();
        return false;
    }
    sqlite3_db_config(lukko.kahva(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    lukko.aja(QStringLiteral("PRAGMA writable_schema = ON"));
    const int lukitus = lukko.aja(QStringLiteral("BEGIN IMMEDIATE"));
    // Only a busy or locked database stops the backup here, with the message to close the other
    // programs.
    if (lukitus == SQLITE_BUSY || lukitus == SQLITE_LOCKED) {
        virhe = QStringLiteral("Toinen ohjelma käyttää tietokantaa. Sulje muut ohjelmat ja korjaa uudelleen.");
        return false;
    }
    // The copy is made under a temporary name created owner-only, and it
    // takes its own name only when whole; a run killed between leaves the
    // work file (and its -wal beside it) to the next start's sweep.
    const QString tyo = kopio + QStringLiteral(".tmp");
    const QString wal = tietokanta + QStringLiteral("-wal");
    const bool walMukaan = QFileInfo(wal).size() > 0;
    tyotiedostot::Kirjaus kirjaus(tyo);
    QFile tyhja(tyo);
    // NewOnly refuses an existing file, so a work file left by another run is never overwritten.
    if (!tyhja.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        virhe = tyhja.errorString();
        return false;
    }
    tyhja.close();
    kirjaus.tehty();
    if (!kopioiTavut(tietokanta, tyo, virhe) || (walMukaan && !kopioiTavut(wal, tyo + QStringLiteral("-wal"), virhe))) {
        QFile::remove(tyo);
        QFile::remove(tyo + QStringLiteral("-wal"));
        return false;
    }
    // The -wal copy takes its name first, so the backup never has its final name without its -wal
    // beside it.
    if ((walMukaan && !QFile::rename(tyo + QStringLiteral("-wal"), kopio + QStringLiteral("-wal"))) || !QFile::rename(tyo, kopio)) {
        virhe = QStringLiteral("Varmuuskopiota %1 ei voitu nimetä").arg(kopio);
        QFile::remove(tyo);
        QFile::remove(tyo + QStringLiteral("-wal"));
        return false;
    }
    // The lock is released only after both copies have their names; the rollback undoes nothing,
    // since nothing was written.
    lukko.aja(QStringLiteral("ROLLBACK"));
    // With the copy kept, the -wal file's pages go into the database and the
    // header's page count is set from the file's size before anything else
    // writes.
    if (walMukaan && lukko.aja(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) != SQLITE_OK) {
        virhe = lukko.virhe();
        return false;
    }
    m_varmistetut.insert(tietokanta, kopio);
    poistaVanhatVarmistukset(tiedosto, kopio);
    const Sivumaara maara = lueSivumaara(tietokanta);
    if (maara.vaarin()) {
        if (!asetaSivumaara(tietokanta, virhe))
            return false;
        m_otsakkeet.insert(tietokanta, QStringLiteral("tiedoston sivumäärä korjattu (%1)").arg(sivumaaranKuvaus(maara)));
    }
    if (!vapaaListaEhja(tietokanta)) {
        if (!tyhjennaVapaaLista(tietokanta, virhe))
            return false;
        // When the page count was also mended, the header message joins the two repairs with "; ".
        m_otsakkeet[tietokanta] += QStringLiteral("%1vapaiden sivujen luettelo tyhjennetty").arg(m_otsakkeet.contains(tietokanta) ? "; " : "");
    }
    return true;
}

QStringList TBDEUtil::varmistukset(const QString &tietokanta)
{
    QStringList polut;
    for (const Varmistus &v : tehdytVarmistukset(QFileInfo(tietokanta)))
        polut << v.polku;
    return polut;
}

void TBDEUtil::poistaVanhatVarmistukset(const QFileInfo &tietokanta, const QString &uusin)
{
    QStringList vanhat = varmistukset(tietokanta.filePath());
    vanhat.removeAll(uusin);
    // Example: with 7 older backups once the newest is excluded, i runs from 0 to 2 and removes
    // the three oldest, leaving 4 old ones plus the newest, 5 in all.
    for (qsizetype i = 0; i + (SailytettavatVarmistukset - 1) < vanhat.size(); ++i) {
        QFile::remove(vanhat.at(i));
        QFile::remove(vanhat.at(i) + QStringLiteral("-wal"));
    }
}
