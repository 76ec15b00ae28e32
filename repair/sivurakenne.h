#pragma once

#include <QFile>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

// Reading a table's rows straight from the pages of its database file, for
// a rebuild that must get past damaged pages. Nothing in the file is
// trusted: every page number, offset, length and count is checked against
// the page and the file before it is used, each page is read at most once
// and each overflow page belongs to one cell, so the reading is linear in
// the file.
//
// A page counts as damaged when its header or a cell's rowid does not
// hold, or when a row's rowid lies outside the range its parent page
// gives it, or when a leaf lies above the depth of the tree's other leaves,
// or when none of a leaf's records is a row of the table (a leaf of another
// tree written over it).
// Rows of a damaged leaf page that still decode are kept apart as
// doubtful. On a page whose header and cells hold, a record that does not
// decode, or whose overflow pages do not hold, damages its own row only,
// and a row whose values do not fit their columns is set apart alone; the leaves a tree lost (below a damaged interior page, or below
// a root written over) are looked for among the pages no other tree,
// overflow chain or free list owns.

// One row as its record stands in the file (kept as bytes, which take far
// less memory than decoded values for a large table).
struct SivunRivi {
    qint64 rowid = 0;
    QByteArray tietue;
};

// A rowid range (both ends included) the file should have rows for but
// whose page is damaged. `lehti`: the page held rows itself (false: it led
// to other pages).
struct VaurioAlue {
    qint64 alku = 0;
    qint64 loppu = 0;
    quint32 sivu = 0;
    bool lehti = true;
};

struct TaulunSivut {
    bool luettu = false;          // false: the file or the table could not be read at all
    QString virhe;
    QList<SivunRivi> rivit;       // the good rows, in rowid order
    QList<SivunRivi> epailyttavat; // rows of damaged pages that decoded
    QList<SivunRivi> hylatyt;      // rows of sound pages whose values do not fit their columns
    QList<VaurioAlue> vauriot;
    QSet<quint32> loydetyt;       // leaf pages found that the tree had lost
    QSet<quint32> sivut;          // the pages of the tree read, with its good rows' overflow pages
};

// Checks one decoded row against the table's columns; false: the row is
// not to be trusted.
using RivinTarkastus = std::function<bool(const QVariantList &)>;

struct TaulunLuku {
    QString tiedosto;
    quint32 juuri = 0;             // the table's root page
    QList<quint32> muutJuuret;     // the root pages of every other tree of the file
    int sarakkeita = 0;
    int rowidSarake = -1;          // the column that stands for the rowid, -1: none
    QVariantList oletukset;        // a column's value when the record lacks it
    RivinTarkastus tarkastus;
    // Pages of trees this run took out of the schema, and pages its
    // rebuilds added to the file: no page of the tables as they were.
    QSet<quint32> irrotetut;
    qint64 indekseissa = -1;       // the rows the table's sound indexes count, -1: not known
};

TaulunSivut lueTaulunSivut(const TaulunLuku &luku);

// A row's values in the table's column order: the column's default for a
// column the record lacks, the rowid in the column that stands for it,
// texts as QString, blobs as QByteArray. False when the record does not
// decode (a text that is no valid UTF-8 included).
bool rivinArvot(const SivunRivi &rivi, const TaulunLuku &luku, QVariantList &arvot);

// The entries of an index's b-tree, counted from its pages; `ehja` false
// when a page of it does not hold (the count is then no count of the
// table's rows).
struct IndeksinMaara {
    qint64 maara = 0;
    bool ehja = false;
};

// With `sarakkeita` (the index's columns and the rowid) each entry is read
// too: an entry that does not decode to that many values with an integer
// rowid last makes the index damaged, and every entry that does is given
// to `merkinta`, in the index's order.
using IndeksinMerkinta = std::function<void(const QVariantList &)>;
IndeksinMaara laskeIndeksi(const QString &tiedosto, quint32 juuri, int sarakkeita = 0, const IndeksinMerkinta &merkinta = {});

// The file's free list holds as many pages as its header counts (a drop
// adds to the list, which SQLite then finds damaged when the two differ).
bool vapaaListaEhja(const QString &tiedosto);

// The names of the tables the schema of the file holds, read from its
// pages (the schema's table is the tree of page 1), in rowid order.
QStringList skeemanTaulut(const QString &tiedosto);
