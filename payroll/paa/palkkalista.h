#pragma once

#include "framework/grid/nakymanhaku.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

class Dataset;
class Field;

// The colour and weight of a pay list cell's text.
struct SolunKirjain {
    QColor vari;
    bool lihava = false;
};

// How a cell of the pay list is written: yellow on the focused cell and the
// selected rows; a marked pay in the window-text colour and bold; an unmarked
// pay by its stage (empty reads as 0): 0 red, 1 green, 2 navy, any other in
// the column's own colour.
SolunKirjain PalkanKirjain(bool valittuTaiKohdalla, const QString &merkki, const QVariant &vaihe,
                           const QColor &sarakkeenVari, const QColor &ikkunanTeksti);

// The background of a focused or selected cell: the selection colour, made
// dark enough for the yellow text.
QColor KorostuksenTausta(const QPalette &paletti);

// The columns of the pay list over the data module's pay table: the field,
// the title (empty: the field's label) and the width (0: the default).
struct PalkkaSarake {
    QString kentta;
    QString otsikko;
    int leveys = 0;
};
const QList<PalkkaSarake> &PalkkaListanSarakkeet();
// The longest text a cell of the field is expected to show: a date column the
// last day of a year, an amount column a pay of six figures, both in the
// field's display format; empty for the other fields.
QString PisinSoluteksti(const Field &kentta);
// The column of the mark and its background colour.
inline constexpr int ValittuSarake = 12;
// The employee's name: the column that gives way when the list is wider than its window.
inline constexpr int TyontekijaSarake = 1;
inline constexpr int MaksetaanSarake = 9;
QColor MerkinTausta();

// The pay list's model: one row a listed pay, the columns above. Values are
// read from the dataset only for the rows a view shows.
class PalkkaListaMalli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PalkkaListaMalli(QObject *parent = nullptr);
    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The mark and the stage of a row.
    QString merkki(int rivi) const;
    QVariant vaihe(int rivi) const;
    // PisinSoluteksti of a column's field; empty without the field.
    QString pisinTeksti(int sarake) const;
    // What pisinTeksti hangs on: the field's type and display format.
    QString pisimmanPeruste(int sarake) const;

signals:
    void nykyinenMuuttui(int rivi);

private:
    void nollaa();
    void kentatUudelleen();

    QPointer<Dataset> m_dataset;
    QList<Field *> m_kentat;
    Field *m_merkki = nullptr;
    Field *m_vaihe = nullptr;
};

// The pay list's column titles and its narrow row marker. Their size is
// measured again only when the titles, the font or the style change, not each
// time the list is read again: the marker's width is fixed, and the titles'
// height hangs on their texts alone.
class PalkkaOtsikot : public QHeaderView {
public:
    PalkkaOtsikot(Qt::Orientation suunta, QWidget *parent);
    QSize sizeHint() const override;
    void mitattavaUudelleen() { m_koko = QSize(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QSize m_koko;
};

// The grid of the pay list: read-only, the dataset's current row is the
// grid's current row, rows can be selected for the marks. Keys typed into it
// are its typed search (`NakymanHaku`); Enter opens no other pay while the
// typed text finds none.
class TPalkkaGrid : public QTableView {
    Q_OBJECT
public:
    explicit TPalkkaGrid(QWidget *parent = nullptr);
    PalkkaListaMalli *malli() const { return m_malli; }
    void setDataset(Dataset *dataset);
    // The selected rows (0-based, in order); empty when only the current row is.
    QList<int> valitutRivit() const;
    // How much wider the columns are than the list shows (0 when they fit).
    int sarakkeetYli() const;
    // Narrows the employee's column, down to its title, by `maara` pixels.
    void kavennaNimisaraketta(int maara);

signals:
    void enterPainettu();
    // Enter pressed while the typed text finds no pay: why no pay is opened.
    void hakuHylatty(const QString &syy);
    void valilyontiPainettu();
    void soluaNapsautettu(int sarake, int rivi);

protected:
    void keyboardSearch(const QString &search) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void seuraa(int rivi);
    // Widens each column to the list's width for it, its title and its
    // longest expected cell text, in the grid's own fonts. The widths hang
    // on those texts, the font and the sorted column's mark only, so a list
    // read again with the same columns keeps the widths it has.
    void sovitaSarakkeet();
    int solunLeveys(const QString &teksti) const;

    PalkkaListaMalli *m_malli;
    bool m_seurataan = false;
    PalkkaOtsikot *m_otsikot;
    QStringList m_sovitetut;   // the titles, cell formats and font the widths were fitted to
    NakymanHaku m_haku;
};

// Writes the cells with the colours of PalkanKirjain.
class PalkkaSoluPiirtaja : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PalkkaSoluPiirtaja(TPalkkaGrid *grid);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    TPalkkaGrid *m_grid;
};
