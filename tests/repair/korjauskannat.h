#pragma once

#include "repair/asennuspolut.h"

#include <QList>
#include <QString>
#include <QStringList>

// Small data folders for the repair tool's tests, each a folder with its own
// tietokanta.sqlite.
namespace korjauskannat {

// PTILIT (the catalogue's bank-account table, key Nro) with three rows, and
// Henkilo, a table of the maker's other programs that the catalogue does not
// know, with the autoincrement values 5, 0, -1 and 7.
void ehja(const QString &kansio);
// As ehja, with the PTILIT index on TilinNro made to describe another column,
// so that its entries no longer match the rows.
void indeksivaurio(const QString &kansio);
// PTILIT made without its key, holding two rows with Nro 2.
void kaksoisavaimet(const QString &kansio);
// A tietokanta.sqlite that is not a database.
void eiTietokanta(const QString &kansio);
// As ehja, the file without write permission.
void kirjoitussuojattu(const QString &kansio);
// Table Rivit of 2 000 rows (Nro 1..2000) over many pages, one of its leaf
// pages overwritten; returns the number of rows before the damage, and the
// Nro of the rows the overwritten page held in sivunRivit.
int sivuvaurio(const QString &kansio, QList<qint64> *sivunRivit = nullptr);
// VN_PalkkaRivit of the catalogue with 2 880 pay rows, about 50 a page.
void palkkarivit(const QString &kansio);
// The table's leaf page `lehti` (counted from 0 in rowid order, from the end
// when negative) garbled from its byte 200 to its byte 4000 with bytes drawn
// from `siemen`: its header stays, so the page reads without an error up to
// its garbled cells, which give random rowids. Gives the rowids the page held.
QList<qint64> sotkeLehti(const QString &kansio, const QString &taulu, int lehti, quint32 siemen);
// The pages of a table's or an index's b-tree: its leaves in key order and
// its interior pages, the root first.
struct Puu {
    QList<quint32> lehdet;
    QList<quint32> sisasivut;
};
Puu puu(const QString &kansio, const QString &nimi);
// The rowids a table's leaf page holds.
QList<qint64> sivunRivit(const QString &kansio, quint32 sivu);
int sivukoko(const QString &kansio);
QByteArray lueSivu(const QString &kansio, quint32 sivu);
// Bytes written over the file from `kohta` on.
void kirjoita(const QString &kansio, qint64 kohta, const QByteArray &tavut);
// The file cut to its first `sivuja` pages.
void katkaise(const QString &kansio, quint32 sivuja);
// `maara` bytes drawn from `siemen` over the page from its byte `alku` on.
QByteArray satunnaiset(quint32 siemen, int maara);
// Damage of the kind `laji` done to the pay rows of palkkarivit(): the
// leaf `kohde` (counted as in sotkeLehti) garbled ("lehti"), the root page
// ("sisasivu") or an index leaf ("indeksi") made random, the leaf
// overwritten with the page 10 pages on ("paallys"), "satunnaiset <n>"
// bytes at a random place of the leaf, two leaves garbled ("kaksi"), the
// last pages cut off ("katkaisu"), or the free-page count of the header
// made wrong ("vapaat"). Gives the rowids the damaged pages held.
QList<qint64> vahingoita(const QString &kansio, const QString &laji, int kohde, quint32 siemen);
// Every row of the table as "rowid|value|value…", in rowid order.
QStringList rivitTekstina(const QString &kansio, const QString &taulu);

// A company of several tables with two-level trees: a new company's tables
// with 4 000 pays (VN_PALKAT, about six a page, 27 indexes), 32 000 pay
// rows (VN_PalkkaRivit) and at least Tyontekijoita employees (VN_HENKILOT,
// numbers 1001 on) whose additional texts run over chains of overflow
// pages, an overflow page of the last of them ending the file; its base data in `perus`. In write-ahead
// mode, as the program keeps it, with nothing left in the -wal file.
constexpr int Tyontekijoita = 60;
void yritys(const QString &kansio, const QString &perus);
// A cell of a table's leaf page: its rowid, where it starts and ends on the
// page (its overflow pointer included), and its overflow pages in order.
struct Solu {
    qint64 rowid = 0;
    int alku = 0;
    int loppu = 0;
    QList<quint32> ylivuodot;
    int tietue = 0; // where its record (the header's length first) starts
    // Where each non-empty text of its record that lies whole on the page starts.
    QList<int> tekstit;
};
QList<Solu> lehdenSolut(const QString &kansio, quint32 sivu);
// The entries of an index's leaf page: where each entry's record starts on
// the page and where its part on the page ends.
QList<QPair<int, int>> indeksinMerkinnat(const QString &kansio, quint32 sivu);
// Statements run on the folder's database and left in its -wal file, as a
// program killed or still running leaves them.
void tyotiedostoon(const QString &kansio, const QStringList &lauseet);
// The children of an interior page of a table's b-tree.
QList<quint32> lapset(const QByteArray &sivu);

// The running-program check of the windows a test makes looks in an empty
// process folder under `kansio`: what else runs on the machine is no part
// of the test.
void eiMuitaOhjelmia(const QString &kansio);

// Muistio, a table without an autoincrement field.
void ilmanAutoInc(const QString &kansio);

// Runs statements on the folder's database as they stand.
void sql(const QString &kansio, const QStringList &lauseet);
// The first value of a query on the folder's database, -1 when it fails.
int kysy(const QString &kansio, const QString &kysely);

// The findings of the whole file's integrity check ("ok" left out).
QStringList eheys(const QString &tiedosto);

// The number of rows of a table, -1 when it cannot be read.
int riveja(const QString &kansio, const QString &taulu);

// The folders written as this user's installation in the registry; false
// when the key cannot be written.
bool kayttajanAsennus(const AsennusPolut &polut);

} // namespace korjauskannat
