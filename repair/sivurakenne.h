#pragma once

#include <QFile>
#include <QList>
#include <QSet>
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
// A page counts as damaged when its header, a cell, a record or a value does
// not hold, or when a row's rowid lies outside the range its parent page
// gives it. Rows of a damaged leaf page that still decode are kept apart as
// doubtful; the pages below a damaged interior page are looked for among
// the pages no other tree, overflow chain or free list owns.

// One row as its record stands in the file (kept as bytes, which take far
// less memory than decoded values for a large table).
struct SivunRivi {
    qint64 rowid = 0;
    QByteArray tietue;
};

// A rowid range (both ends included) the file should have rows for but
// whose page is damaged. `solut`: the rows the page said it held (-1: not
// known), `lehti`: the page held rows itself (false: it led to other pages).
struct VaurioAlue {
    qint64 alku = 0;
    qint64 loppu = 0;
    quint32 sivu = 0;
    bool lehti = true;
    int solut = -1;
};

struct TaulunSivut {
    bool luettu = false;          // false: the file or the table could not be read at all
    QString virhe;
    QList<SivunRivi> rivit;       // the good rows, in rowid order
    QList<SivunRivi> epailyttavat; // rows of damaged pages that decoded
    QList<VaurioAlue> vauriot;
    int loydetytLehdet = 0;       // leaf pages found outside the damaged tree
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
};

TaulunSivut lueTaulunSivut(const TaulunLuku &luku);

// A row's values in the table's column order: the column's default for a
// column the record lacks, the rowid in the column that stands for it,
// texts as QString, blobs as QByteArray. False when the record does not
// decode (a text that is no valid UTF-8 included).
bool rivinArvot(const SivunRivi &rivi, const TaulunLuku &luku, QVariantList &arvot);

// The file is shorter than its header says (cut off): SQLite then opens it
// only with its schema writable.
bool tiedostoKatkennut(const QString &tiedosto);
