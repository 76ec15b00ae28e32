/*
 * Builds SQLite company databases for repair tests, either intact or damaged in chosen ways, and
 * reads them back at byte level to check what a repair kept. Builders make a database file in a
 * folder, through the program's Database class or the plain SQLite API. Damagers then patch the
 * file's pages directly, using a small parser of the SQLite file format (varints, b-tree page
 * headers, cell pointer arrays, overflow chains) to find a table's leaves and the rowids on them.
 * Most damage functions report the rowids on the pages they wreck, so a test can compare them with
 * what survives. Query helpers open their own read-only connections and give -1 or an empty list
 * when the file cannot be read.
 */
#include "korjauskannat.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/registry/registry.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/files/kqfileutils.h"
#include "repair/kaynnissaolevat.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sqlite3.h>

namespace korjauskannat {

namespace {

// Creates the folder if it is missing and gives the path of the database file in it, so every
// helper that goes through here also makes the folder.
QString tiedosto(const QString &kansio)
{
    QDir().mkpath(kansio);
    return QDir(kansio).filePath(Database::FileName);
}

// Runs the statements in the given order on the same connection.
void aja(Database &db, const QStringList &lauseet)
{
    for (const QString &lause : lauseet)
        db.execute(lause);
}

// An AUTOINC key column whose rows include zero, a negative number, values out of order and a
// non-ASCII name.
void henkilo(Database &db)
{
    aja(db, {"CREATE TABLE Henkilo (Nro AUTOINC INTEGER, Nimi ALPHA VARCHAR(20))",
             "INSERT INTO Henkilo VALUES (5, 'viisi'), (0, 'nolla'), (-1, 'miinus'), (7, 'seitsemän')"});
}

// PTILIT is built from the schema catalogue's create statements, so it carries the catalogue's
// columns and keys, and is then filled with three accounts numbered 1 to 3.
void ptilit(Database &db)
{
    aja(db, Schema::createStatements(*schema::companyTable("PTILIT")));
    aja(db, {"INSERT INTO PTILIT (Nro, TilinNro, TilinNimi) VALUES (1, 'FI11', 'Yksi'), (2, 'FI22', 'Kaksi'), (3, 'FI33', 'Kolme')"});
}

} // namespace

// The intact reference database: catalogue PTILIT with an extra index on TilinNimi, plus the
// Henkilo table; several other builders start from it.
void ehja(const QString &kansio)
{
    Database db;
    db.openFile(tiedosto(kansio));
    ptilit(db);
    aja(db, {"CREATE INDEX PTILIT_Nimi ON PTILIT (TilinNimi)"});
    henkilo(db);
}

// The index entries stay the ones built from TilinNimi, but the stored schema now says the index
// is on TilinNro, so the index's contents no longer match its definition. writable_schema allows
// the direct update of sqlite_master, done over a raw connection after ehja has finished.
void indeksivaurio(const QString &kansio)
{
    ehja(kansio);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(tiedosto(kansio)).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA writable_schema = ON;"
                 "UPDATE sqlite_master SET sql = 'CREATE INDEX PTILIT_Nimi ON PTILIT (TilinNro)' WHERE name = 'PTILIT_Nimi';"
                 "PRAGMA writable_schema = OFF;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// PTILIT is made by hand with plain types and no key, so both rows with Nro 2 can be stored.
void kaksoisavaimet(const QString &kansio)
{
    Database db;
    db.openFile(tiedosto(kansio));
    aja(db, {"CREATE TABLE PTILIT (Nro INTEGER, TilinNro TEXT, TilinNimi TEXT, Tunnus TEXT, PankkiOhjelma INTEGER, MAPolku TEXT, MaksuTili TEXT)",
             "INSERT INTO PTILIT (Nro, TilinNro) VALUES (1, 'FI11'), (2, 'FI22'), (2, 'FI22B'), (3, 'FI33')"});
}

// 4096 bytes of 'x' carry no SQLite file header, so the file is not a database at all.
void eiTietokanta(const QString &kansio)
{
    QFile f(tiedosto(kansio));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4096, 'x'));
}

// Only read bits are given, which clears every write bit on the intact file.
void kirjoitussuojattu(const QString &kansio)
{
    ehja(kansio);
    QFile::setPermissions(tiedosto(kansio), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

namespace {

// Decodes an SQLite varint at kohta and moves kohta past it. Each of the first eight bytes gives
// seven bits, with its high bit saying more bytes follow, and a ninth byte gives all eight bits.
// For example, bytes 0x81 0x00 give 1, then (1 << 7) | 0 = 128, and kohta advances by two.
quint64 varint(const QByteArray &sivu, int &kohta)
{
    quint64 arvo = 0;
    for (int i = 0; i < 9; ++i) {
        const auto tavu = quint8(sivu.at(kohta++));
        if (i == 8)
            return (arvo << 8) | tavu;
        arvo = (arvo << 7) | (tavu & 0x7f);
        if (!(tavu & 0x80))
            break;
    }
    return arvo;
}

// The rowids of a table's leaf page (type 13): after the page header come
// the cells' offsets; a cell starts with its payload length and its rowid.
QList<qint64> lehdenRivit(const QByteArray &sivu)
{
    QList<qint64> rivit;
    // Any other page type, such as an interior or index page, gives an empty list.
    if (quint8(sivu.at(0)) != 13)
        return rivit;
    // The cell count is the big-endian two-byte field at offset 3; the cell pointers follow the
    // eight-byte leaf header, two bytes each.
    const int solut = (quint8(sivu.at(3)) << 8) | quint8(sivu.at(4));
    for (int i = 0; i < solut; ++i) {
        int kohta = (quint8(sivu.at(8 + 2 * i)) << 8) | quint8(sivu.at(9 + 2 * i));
        // The first varint is the payload length, which is skipped; the second is the rowid.
        varint(sivu, kohta);
        rivit << qint64(varint(sivu, kohta));
    }
    return rivit;
}

} // namespace

int sivuvaurio(const QString &kansio, QList<qint64> *sivunRivit)
{
    // Fills a Rivit table with 2000 rows of 100 letters each, overwrites one page of the file with
    // 0x5a bytes and returns the row count. When sivunRivit is given, it first receives the rowids
    // stored on that page.
    constexpr int Riveja = 2000;
    {
        Database db;
        db.openFile(tiedosto(kansio));
        // DELETE journal mode makes the committed rows go into the main file itself, so the raw
        // overwrite below reaches them.
        db.execute("PRAGMA journal_mode = DELETE");
        db.execute("CREATE TABLE Rivit (Nro INTEGER PRIMARY KEY, Teksti TEXT)");
        Transaction t(db);
        for (int i = 1; i <= Riveja; ++i)
            db.execute("INSERT INTO Rivit VALUES (?1, ?2)", {i, QString(100, QChar(u'a' + i % 26))});
        t.commit();
    }
    // Page 10 is a leaf well inside the table.
    QFile f(tiedosto(kansio));
    f.open(QIODevice::ReadWrite);
    // Offset 4096 * 9 starts page 10 for 4096-byte pages; the rowids are read before the same
    // bytes are overwritten.
    f.seek(4096 * 9);
    if (sivunRivit)
        *sivunRivit = lehdenRivit(f.read(4096));
    f.seek(4096 * 9);
    f.write(QByteArray(4096, '\x5a'));
    return Riveja;
}

// Writes 2880 pay rows into the catalogue's VN_PalkkaRivit, six per pay: row i belongs to pay i /
// 6 + 1 as its row i % 6 + 1, which gives pays 1 to 480. For i = 7 that is pay 2, row 2, employee
// 8, unit price 19.25 and total 144.375.
void palkkarivit(const QString &kansio)
{
    Database db;
    db.openFile(tiedosto(kansio));
    // Keeps the rows in the main file, where the byte-level damagers expect them.
    db.execute("PRAGMA journal_mode = DELETE");
    aja(db, Schema::createStatements(*schema::companyTable("VN_PalkkaRivit")));
    Transaction t(db);
    for (int i = 0; i < 2880; ++i)
        db.execute("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, PrYksikko, PrAhinta, "
                   "PrKerroin, PrYhteensa, PrSelite, PrKustP, PrPK) VALUES (?1, ?2, ?3, ?4, ?5, 'h', ?6, 1, ?7, ?8, 0, 0)",
                   {i / 6 + 1, i % 40 + 1, i % 6 + 1, 100 + i % 30, 7.5, 12.25 + i, 7.5 * (12.25 + i),
                    QString("Tuntipalkka, viikko %1").arg(i % 52 + 1)});
    t.commit();
}

namespace {

// Reads a big-endian unsigned number of pituus bytes (up to four) at kohta; bytes 0x01 0x02 give
// 258.
quint32 luku(const QByteArray &tavut, qint64 kohta, int pituus)
{
    quint32 arvo = 0;
    for (int i = 0; i < pituus; ++i)
        arvo = (arvo << 8) | quint8(tavut.at(kohta + i));
    return arvo;
}

// The leaf pages of a table's b-tree in rowid order: an interior page
// (type 5) lists its children's page numbers in its cells and the right-most
// child in its header.
void lehdet(const QByteArray &kanta, int sivukoko, quint32 sivu, QList<quint32> &tulos, QList<quint32> *sisasivut = nullptr)
{
    // Page n starts at (n - 1) * page size. On page 1 the 100-byte file header comes before the
    // page header, while cell pointers stay relative to the page start.
    const qint64 alku = qint64(sivu - 1) * sivukoko;
    const qint64 otsake = alku + (sivu == 1 ? 100 : 0);
    const int laji = quint8(kanta.at(otsake));
    // Table leaves (13) and index leaves (10) form the result, interior pages (5 for tables, 2 for
    // indexes) are recursed into, and any other byte ends that branch.
    if (laji == 13 || laji == 10) {
        tulos << sivu;
        return;
    }
    if (laji != 5 && laji != 2)
        return;
    if (sisasivut)
        *sisasivut << sivu;
    // An interior header is twelve bytes, so the cell pointers start at 12 and each cell begins
    // with its four-byte left child. Children are visited left to right before the right-most one,
    // so the leaves come in key order and an interior page is recorded before its children.
    const int solut = int(luku(kanta, otsake + 3, 2));
    for (int i = 0; i < solut; ++i)
        lehdet(kanta, sivukoko, luku(kanta, alku + luku(kanta, otsake + 12 + 2 * i, 2), 4), tulos, sisasivut);
    lehdet(kanta, sivukoko, luku(kanta, otsake + 8, 4), tulos, sisasivut);
}

} // namespace

QList<qint64> sotkeLehti(const QString &kansio, const QString &taulu, int lehti, quint32 siemen)
{
    // Overwrites 3800 seeded random bytes from byte 200 of one leaf of taulu and returns the
    // rowids that leaf held before. lehti counts leaves in key order, and a negative value counts
    // from the end, so -1 takes the last leaf.
    const quint32 juuri = quint32(kysy(kansio, QString("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(taulu)));
    const int sivukoko = kysy(kansio, "PRAGMA page_size");
    QFile f(tiedosto(kansio));
    f.open(QIODevice::ReadWrite);
    QList<quint32> sivut;
    lehdet(f.readAll(), sivukoko, juuri, sivut);
    const quint32 sivu = sivut.at(lehti < 0 ? sivut.size() + lehti : lehti);
    f.seek(qint64(sivu - 1) * sivukoko);
    const QList<qint64> rivit = lehdenRivit(f.read(sivukoko));
    // The same seed always gives the same bytes, so a failing case can be run again.
    QRandomGenerator satunnainen(siemen);
    QByteArray sotku(3800, Qt::Uninitialized);
    for (char &tavu : sotku)
        tavu = char(satunnainen.bounded(256));
    // The first 200 bytes of the page, including its header, are left as they were.
    f.seek(qint64(sivu - 1) * sivukoko + 200);
    f.write(sotku);
    return rivit;
}

Puu puu(const QString &kansio, const QString &nimi)
{
    // Gives the leaves and interior pages of the b-tree of the table or index named nimi, with the
    // interior pages in walk order, root first.
    const quint32 juuri = quint32(kysy(kansio, QString("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(nimi)));
    QFile f(tiedosto(kansio));
    f.open(QIODevice::ReadOnly);
    Puu tulos;
    lehdet(f.readAll(), sivukoko(kansio), juuri, tulos.lehdet, &tulos.sisasivut);
    return tulos;
}

QList<qint64> sivunRivit(const QString &kansio, quint32 sivu)
{
    // Gives an empty list unless page sivu is a table leaf.
    return lehdenRivit(lueSivu(kansio, sivu));
}

int sivukoko(const QString &kansio)
{
    return kysy(kansio, "PRAGMA page_size");
}

QByteArray lueSivu(const QString &kansio, quint32 sivu)
{
    // Pages are counted from 1; a page past the end of the file gives a short or empty array.
    const int koko = sivukoko(kansio);
    QFile f(tiedosto(kansio));
    f.open(QIODevice::ReadOnly);
    f.seek(qint64(sivu - 1) * koko);
    return f.read(koko);
}

void kirjoita(const QString &kansio, qint64 kohta, const QByteArray &tavut)
{
    // Writes at a raw file offset, outside SQLite, over whatever is there.
    QFile f(tiedosto(kansio));
    f.open(QIODevice::ReadWrite);
    f.seek(kohta);
    f.write(tavut);
}

void katkaise(const QString &kansio, quint32 sivuja)
{
    // Cuts the file down to its first sivuja pages.
    QFile::resize(tiedosto(kansio), qint64(sivuja) * sivukoko(kansio));
}

QByteArray satunnaiset(quint32 siemen, int maara)
{
    // Uses a seeded generator, so the same seed and count always give the same bytes.
    QRandomGenerator satunnainen(siemen);
    QByteArray tavut(maara, Qt::Uninitialized);
    for (char &tavu : tavut)
        tavu = char(satunnainen.bounded(256));
    return tavut;
}

QList<qint64> vahingoita(const QString &kansio, const QString &laji, int kohde, quint32 siemen)
{
    // Damages the file's VN_PalkkaRivit in the way named by laji, with kohde choosing the place
    // and siemen the random bytes. It returns the rowids on the pages it wrecks, or an empty list
    // for the kinds that do not count them.
    const QString taulu = "VN_PalkkaRivit";
    const Puu taulunPuu = puu(kansio, taulu);
    const int koko = sivukoko(kansio);
    // Wraps any n, negative ones too, into the leaf list: with ten leaves, n = -1 gives (-1 % 10 +
    // 10) % 10 = 9, the last leaf, and n = 23 gives 3.
    const auto lehti = [&](int n) { return taulunPuu.lehdet.at((n % taulunPuu.lehdet.size() + taulunPuu.lehdet.size()) % taulunPuu.lehdet.size()); };
    const auto alku = [koko](quint32 sivu) { return qint64(sivu - 1) * koko; };
    if (laji == "lehti")
        return sotkeLehti(kansio, taulu, kohde, siemen);
    if (laji == "kaksi")
        return sotkeLehti(kansio, taulu, kohde, siemen) + sotkeLehti(kansio, taulu, kohde + 5, siemen + 1);
    if (laji == "sisasivu") {
        // The first interior page walked is the table's root, so the page above all the leaves is
        // replaced by random bytes.
        kirjoita(kansio, alku(taulunPuu.sisasivut.first()), satunnaiset(siemen, koko));
        return {};
    }
    if (laji == "indeksi") {
        // sqlite_autoindex_VN_PalkkaRivit_1 is the index SQLite makes for the table's first UNIQUE
        // or PRIMARY KEY constraint; one of its leaves gets random bytes.
        const Puu indeksi = puu(kansio, "sqlite_autoindex_VN_PalkkaRivit_1");
        kirjoita(kansio, alku(indeksi.lehdet.at(qAbs(kohde) % indeksi.lehdet.size())), satunnaiset(siemen, koko));
        return {};
    }
    if (laji == "paallys") {
        const quint32 sivu = lehti(kohde);
        const quint32 sivuja = QFileInfo(tiedosto(kansio)).size() / koko;
        const QList<qint64> rivit = sivunRivit(kansio, sivu);
        // The leaf gets a copy of a well-formed page ten pages on, or ten pages back near the end
        // of the file, so it looks valid but holds the wrong cells.
        kirjoita(kansio, alku(sivu), lueSivu(kansio, sivu + 10 <= sivuja ? sivu + 10 : sivu - 10));
        return rivit;
    }
    if (laji.startsWith("satunnaiset")) {
        const int maara = laji.section(u' ', 1).toInt();
        const quint32 sivu = lehti(kohde);
        // The count follows the kind's name, as in "satunnaiset 16". The offset lies from 8 to
        // koko - maara - 1, so the bytes stay inside the page and after the leaf header.
        const int kohta = 8 + int(QRandomGenerator(siemen).bounded(koko - 8 - maara));
        const QList<qint64> rivit = sivunRivit(kansio, sivu);
        kirjoita(kansio, alku(sivu) + kohta, satunnaiset(siemen, maara));
        return rivit;
    }
    if (laji == "katkaisu") {
        // Cuts one to four whole pages from the end. With 100 pages and kohde 2 the file keeps 100
        // - 1 - 2 = 97 pages, and the rowids of table leaves numbered 98 to 100 are returned.
        const quint32 sivuja = QFileInfo(tiedosto(kansio)).size() / koko - 1 - quint32(qAbs(kohde) % 4);
        QList<qint64> rivit;
        for (const quint32 sivu : taulunPuu.lehdet) {
            if (sivu > sivuja)
                rivit << sivunRivit(kansio, sivu);
        }
        katkaise(kansio, sivuja);
        return rivit;
    }
    if (laji == "vapaat") {
        // Offset 36 of the file header is the SQLite format's four-byte freelist page count; the
        // seed sets it to a value from 1 to 200.
        QByteArray maara(4, 0);
        maara[3] = char(1 + siemen % 200);
        kirjoita(kansio, 36, maara);
        return {};
    }
    // Any other kind stops the test run.
    qFatal("unknown damage %s", qPrintable(laji));
}

QStringList rivitTekstina(const QString &kansio, const QString &taulu)
{
    // Gives each row as its rowid and columns joined by '|', in rowid order, over a read-only
    // connection. A NULL value gives an empty field, and a file that will not open gives an empty
    // list.
    QStringList rivit;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(tiedosto(kansio)).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *lause = nullptr;
        sqlite3_prepare_v2(db, ("SELECT rowid, * FROM \"" + taulu + "\" ORDER BY rowid").toUtf8().constData(), -1, &lause, nullptr);
        while (lause && sqlite3_step(lause) == SQLITE_ROW) {
            QStringList arvot;
            for (int i = 0; i < sqlite3_column_count(lause); ++i)
                arvot << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lause, i)));
            rivit << arvot.join(u'|');
        }
        sqlite3_finalize(lause);
    }
    sqlite3_close(db);
    return rivit;
}

void yritys(const QString &kansio, const QString &perus)
{
    // Builds base data in perus, then a company in kansio from it, filled with 4000 pays and their
    // rows and with employees whose long texts spill onto overflow pages.
    QDir().mkpath(perus);
    {
        Database db;
        db.openFile(tiedosto(perus));
        schema::testdata::buildBaseData(db);
    }
    QDir().mkpath(kansio);
    // PerusteHakemisto is set to the base folder, with a trailing slash, before the company is
    // made.
    PerusteHakemisto = perus + u'/';
    if (!PerustaYrityksenAineisto(kansio, schema::testdata::SecondYear, schema::testdata::FarmModel))
        qFatal("the company could not be made");
    Database db;
    db.openFile(tiedosto(kansio));
    Transaction t(db);
    // Every amount of a pay filled, so that a page holds about six pays.
    QStringList maarat;
    for (const char *nimi : {"Ennakot", "Brutto", "EPA", "EPASotu", "EPAElakePalkka", "EPATVM", "Vero", "LomaKorvaus", "Lomaraha",
                             "Lisat", "Tja16", "VahEnEpid", "MuutVah", "Sotu", "LELTt", "LELTa", "TVMTt", "TVMTa", "TELTt", "TELTa",
                             "TaELtt", "TaELTa", "AutoEtu", "AutoTAPerKorvaus", "AutoKM", "AutoVapaaEtu", "AutoKayttoEtu", "AsuntoKorko",
                             "OptioEtu", "LuonEd40", "LuonEd41", "LuonEd42", "LuonEd43", "LuonEd44", "LuonEd45", "LuonEd46",
                             "LuonEdYhteensa", "VeroVapYht", "KokoPvRaha", "OsaPvRaha", "UlkoPvRaha", "AteriaKorv", "KmYhteensa",
                             "KmRahana", "VeroalKustKorv", "VVEM70", "VVEM71", "VVEM72", "VVEM73", "VVEM74", "SaaRahaa", "UlkOpVah",
                             "AyMaksu", "Vara1", "Vara2", "EPASotuton", "SvMaksu", "PvRahaMaksu", "LuontEdPidKorv", "Ulosotto",
                             "MuutKorvaukset"})
        maarat << nimi;
    // Placeholders ?1 onward: one for each of the ten fixed columns and one per amount column.
    QStringList paikat;
    for (qsizetype i = 1; i <= 10 + maarat.size(); ++i)
        paikat << QString("?%1").arg(i);
    const QString palkka = QString("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, AlkaaPvm, LoppuuPvm, KuittausPvm, "
                                   "TekijaNimi, Selite, Pvaihe, KPVaihe, %1) VALUES (%2)")
                               .arg(maarat.join(u','), paikat.join(u','));
    for (int p = 1; p <= 4000; ++p) {
        // Forty pays share a week. Pay 85 has p / 40 = 2, so it starts 14 days after the first
        // week, ends 6 days later and is receipted 10 days after its start, for employee 6 with
        // week text 3.
        const QDate alku = QDate(2015, 1, 1).addDays(7 * (p / 40));
        QVariantList arvot {p, alku.year(), p % 40 + 1, alku.toString(Qt::ISODate), alku.addDays(6).toString(Qt::ISODate),
                            alku.addDays(10).toString(Qt::ISODate), QString("Työntekijä %1").arg(p % 40 + 1),
                            QString("Viikon %1 palkka").arg(p / 40 + 1), 2, 1};
        for (qsizetype m = 0; m < maarat.size(); ++m)
            arvot << 100.25 + p + 0.5 * double(m);
        db.execute(palkka, arvot);
    }
    // Adds 32000 pay rows, eight per pay: rows i = 0 to 7 belong to pay 1, and each of the 4000
    // pays gets rows numbered 1 to 8.
    for (int i = 0; i < 32000; ++i)
        db.execute("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, PrYksikko, PrAhinta, "
                   "PrKerroin, PrYhteensa, PrSelite, PrKustP, PrPK) VALUES (?1, ?2, ?3, ?4, ?5, 'h', ?6, 1, ?7, ?8, 0, 0)",
                   {i / 8 + 1, (i / 8) % 40 + 1, i % 8 + 1, 100 + i % 30, 7.5, 12.25 + i % 500, 7.5 * (12.25 + i % 500),
                    QString("Tuntipalkka, viikko %1").arg(i % 52 + 1)});
    // Employees with long additional texts, each over a chain of three
    // overflow pages with a small part on its leaf, so that a leaf holds
    // several of them; an overflow page of the last one ends the file. The
    // text's length is set from the record's other bytes (the same for
    // every employee) so that the part on the leaf is 60 to 140 bytes over
    // the least SQLite keeps there.
    const auto henkilo = [&db](int h, int pituus) {
        QString teksti;
        for (int r = 1; teksti.size() < pituus; ++r)
            teksti += QString("Tyontekijan %1 lisatiedot, rivi %2. ").arg(h).arg(r);
        teksti.truncate(pituus);
        db.execute("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Lisatietoja) VALUES (?1, ?2, ?3, ?4)",
                   {1000 + h, QString("Suku%1").arg(h, 3, 10, QChar(u'0')), QString("Etu%1").arg(h, 3, 10, QChar(u'0')), teksti});
    };
    const auto viimeinenSivu = [&db] {
        return db.scalar("SELECT name || ' ' || pagetype FROM dbstat WHERE pageno = (SELECT max(pageno) FROM dbstat)").toString();
    };
    // The other bytes measured on a trial row, taken back.
    constexpr int Koe = 12000;
    // The trial row goes in under a savepoint. dbstat's largest leaf payload minus the 12000 ASCII
    // characters of its text gives the record's other bytes, and rolling back to the savepoint
    // means the trial row is not kept.
    db.execute("SAVEPOINT koe");
    henkilo(1, Koe);
    const int muut = db.scalar("SELECT mx_payload FROM dbstat WHERE name = 'VN_HENKILOT' AND pagetype = 'leaf'").toInt() - Koe;
    db.execute("ROLLBACK TO koe");
    db.execute("RELEASE koe");
    const int kaytettava = db.scalar("PRAGMA page_size").toInt();
    // SQLite's least local payload for a table cell that spills: for a 4096-byte page, (4084 * 32
    // / 255) - 23 = 489.
    const int vahin = ((kaytettava - 12) * 32 / 255) - 23;
    // At least Tyontekijoita employees are added, then more until the file's last page is an
    // overflow page of VN_HENKILOT; past twice that count the run stops.
    for (int h = 1; h <= Tyontekijoita || viimeinenSivu() != QLatin1String("VN_HENKILOT overflow"); ++h) {
        if (h > 2 * Tyontekijoita)
            qFatal("no employee's overflow page ends the file");
        // The payload comes to vahin + 3 * (page size - 4) + 60 to 140, so SQLite keeps vahin + 60
        // to 140 bytes on the leaf and the rest fills exactly three overflow pages. For 4096-byte
        // pages and h = 1 that is 489 + 12276 + 80 = 12845 bytes, of which 569 stay local.
        henkilo(h, vahin + 3 * (kaytettava - 4) + 60 + 20 * (h % 5) - muut);
    }    t.commit();
}

// Parses each cell of a table leaf: its start, its rowid, the end of its on-page part, the start
// of its record, the offsets of its text values and its chain of overflow pages. Any page other
// than a table leaf gives an empty list.
QList<Solu> lehdenSolut(const QString &kansio, quint32 sivu)
{
    QList<Solu> tulos;
    const QByteArray tavut = lueSivu(kansio, sivu);
    if (tavut.isEmpty() || quint8(tavut.at(0)) != 13)
        return tulos;
    const int koko = int(tavut.size());
    const int solut = int(luku(tavut, 3, 2));
    for (int i = 0; i < solut; ++i) {
        Solu solu;
        solu.alku = int(luku(tavut, 8 + 2 * i, 2));
        int kohta = solu.alku;
        const auto p = qint64(varint(tavut, kohta));
        solu.rowid = qint64(varint(tavut, kohta));
        qint64 paikallinen = p;
        // A payload over page size - 35 spills. The local part is M + (P - M) % (size - 4) if that
        // fits, otherwise M. With 4096-byte pages and P = 12845 this gives 489 + 12356 % 4092 =
        // 569 local bytes.
        if (p > koko - 35) {
            const qint64 m = ((koko - 12) * 32 / 255) - 23;
            const qint64 k = m + ((p - m) % (koko - 4));
            paikallinen = k <= koko - 35 ? k : m;
        }
        // A spilled cell ends with the four-byte number of its first overflow page, right after
        // the local part.
        solu.loppu = kohta + int(paikallinen) + (paikallinen < p ? 4 : 0);
        // The record's header: its length, then a serial type per value.
        solu.tietue = kohta;
        int otsake = kohta;
        const auto otsakkeenPituus = qint64(varint(tavut, otsake));
        qint64 arvo = kohta + otsakkeenPituus;
        while (otsake < kohta + otsakkeenPituus) {
            const auto laji = qint64(varint(tavut, otsake));
            // By the SQLite record format, serial types 0 to 11 have fixed lengths. From 12 up the
            // length is (type - 12) / 2 and odd types are text, so type 19 is a three-byte text.
            const qint64 pituus = laji >= 12 ? (laji - 12) / 2 : QList<qint64> {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0}.at(laji);
            // Only texts lying wholly within the local part are listed, each by its offset in the
            // page.
            if (laji >= 13 && laji % 2 == 1 && pituus > 0 && arvo + pituus <= kohta + paikallinen)
                solu.tekstit << int(arvo);
            arvo += pituus;
        }
        if (paikallinen < p) {
            quint32 seuraava = luku(tavut, kohta + paikallinen, 4);
            // Each overflow page begins with the number of the next one, and 0 ends the chain; the
            // cap of 1000 pages stops a chain that loops.
            while (seuraava != 0 && solu.ylivuodot.size() < 1000) {
                solu.ylivuodot << seuraava;
                seuraava = luku(lueSivu(kansio, seuraava), 0, 4);
            }
        }
        tulos << solu;
    }
    return tulos;
}

// For each cell of an index leaf, gives where its record starts (just after the payload-length
// varint) and where its on-page part ends; other pages give an empty list.
QList<QPair<int, int>> indeksinMerkinnat(const QString &kansio, quint32 sivu)
{
    QList<QPair<int, int>> tulos;
    const QByteArray tavut = lueSivu(kansio, sivu);
    if (tavut.isEmpty() || quint8(tavut.at(0)) != 10)
        return tulos;
    const int koko = int(tavut.size());
    const int solut = int(luku(tavut, 3, 2));
    for (int i = 0; i < solut; ++i) {
        int kohta = int(luku(tavut, 8 + 2 * i, 2));
        const auto p = qint64(varint(tavut, kohta));
        // An index cell keeps at most this much of its record on the page.
        const qint64 enintaan = ((koko - 12) * 64 / 255) - 23;
        qint64 paikallinen = p;
        if (p > enintaan) {
            // A spilling index payload keeps M + (P - M) % (size - 4) bytes locally when that is
            // within the index limit, otherwise M; with 4096-byte pages the limit is 1002 and M is
            // 489.
            const qint64 m = ((koko - 12) * 32 / 255) - 23;
            const qint64 k = m + ((p - m) % (koko - 4));
            paikallinen = k <= enintaan ? k : m;
        }
        tulos.append({kohta, kohta + int(paikallinen)});
    }
    return tulos;
}

// Runs statements over a raw connection with automatic checkpoints off and no checkpoint on close.
// In WAL mode their changes therefore stay in the write-ahead log beside the main file, and the
// main file keeps its earlier content.
void tyotiedostoon(const QString &kansio, const QStringList &lauseet)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(tiedosto(kansio)).constData(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    for (const QString &lause : lauseet)
        sqlite3_exec(db, lause.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Gives the child page numbers of an interior b-tree page in key order: each cell's four-byte left
// child, then the right-most child from offset 8. The header is read from offset 0, so the page
// must not be page 1.
QList<quint32> lapset(const QByteArray &sivu)
{
    QList<quint32> tulos;
    const int solut = int(luku(sivu, 3, 2));
    for (int i = 0; i < solut; ++i)
        tulos << luku(sivu, luku(sivu, 12 + 2 * i, 2), 4);
    tulos << luku(sivu, 8, 4);
    return tulos;
}

// A table with no AUTOINC column, unlike Henkilo, holding one row.
void ilmanAutoInc(const QString &kansio)
{
    Database db;
    db.openFile(tiedosto(kansio));
    aja(db, {"CREATE TABLE Muistio (Teksti ALPHA VARCHAR(40))", "INSERT INTO Muistio VALUES ('a')"});
}

// Runs each statement over a plain SQLite connection, without the program's Database class; the
// folder is created if it is missing.
void sql(const QString &kansio, const QStringList &lauseet)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(tiedosto(kansio)).constData(), &db);
    for (const QString &lause : lauseet)
        sqlite3_exec(db, lause.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Gives the first column of the first row as an int, read-only, or -1 when the file will not open,
// the query fails or no row comes back.
int kysy(const QString &kansio, const QString &kysely)
{
    sqlite3 *db = nullptr;
    int arvo = -1;
    if (sqlite3_open_v2(QFile::encodeName(tiedosto(kansio)).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *lause = nullptr;
        if (sqlite3_prepare_v2(db, kysely.toUtf8().constData(), -1, &lause, nullptr) == SQLITE_OK && sqlite3_step(lause) == SQLITE_ROW)
            arvo = sqlite3_column_int(lause, 0);
        sqlite3_finalize(lause);
    }
    sqlite3_close(db);
    return arvo;
}

// Takes a file path, not a folder. Lists integrity_check's findings without the single "ok" of a
// sound file, so an empty list means no finding; a file that will not open also gives an empty
// list.
QStringList eheys(const QString &tiedosto)
{
    QStringList havainnot;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *lause = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &lause, nullptr);
        while (lause && sqlite3_step(lause) == SQLITE_ROW) {
            const QString havainto = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lause, 0)));
            if (havainto != "ok")
                havainnot << havainto;
        }
        sqlite3_finalize(lause);
    }
    sqlite3_close(db);
    return havainnot;
}

// Gives the row count of taulu, or -1 on failure; the path is built without tiedosto, so a missing
// folder is not created.
int riveja(const QString &kansio, const QString &taulu)
{
    sqlite3 *db = nullptr;
    int maara = -1;
    if (sqlite3_open_v2(QFile::encodeName(QDir(kansio).filePath(Database::FileName)).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *lause = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + taulu + "\"").toUtf8().constData(), -1, &lause, nullptr) == SQLITE_OK
            && sqlite3_step(lause) == SQLITE_ROW)
            maara = sqlite3_column_int(lause, 0);
        sqlite3_finalize(lause);
    }
    sqlite3_close(db);
    return maara;
}

// Writes the four install paths under the current user's registry key for the program; the &&
// chain stops at the first failure and returns false.
bool kayttajanAsennus(const AsennusPolut &polut)
{
    Registry asennus(Registry::Root::CurrentUser);
    return asennus.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true)
           && asennus.writeString(QStringLiteral("Ohjelma"), polut.ohjelma)
           && asennus.writeString(QStringLiteral("Yritys"), polut.yritys)
           && asennus.writeString(QStringLiteral("Peruste32"), polut.peruste)
           && asennus.writeString(QStringLiteral("Asetus32"), polut.asetus);
}

// Makes a proc folder under kansio and passes it to asetaProsessikansio as the process folder.
void eiMuitaOhjelmia(const QString &kansio)
{
    const QString proc = QDir(kansio).filePath(QStringLiteral("proc"));
    QDir().mkpath(proc);
    asetaProsessikansio(proc);
}

} // namespace korjauskannat
