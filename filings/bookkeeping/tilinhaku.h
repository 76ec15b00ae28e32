#pragma once

#include "framework/forms/kqdialog.h"
#include "framework/search/kirjoitushaku.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class Table;
class TKQDBGrid;
class TRadioGRP;

// The dialog "Tilin valinta" over the company's chart of accounts: the
// favourites or all accounts, income or expense accounts, balance-sheet
// accounts and heading rows shown or not, a production line; typing in the
// grid searches by description (letters) or account number (digits), a
// column title sorts by account or description, F7 marks an account as a
// favourite or takes the mark off, written into the chart at once.
class TTilinHakuF : public TKQDialog {
    Q_OBJECT
public:
    explicit TTilinHakuF(QWidget *owner = nullptr);

    Table *QTilit;
    TRadioGRP *RadioGroup1;        // "Suosikit" / "Kaikki"
    TRadioGRP *RadioGroup2;        // "Tu+Me" / "Tulot" / "Menot"
    QCheckBox *TasetilitCB;
    QCheckBox *OtsikkoCB;
    TRadioGRP *TuotantosuuntaRG;
    TKQDBGrid *DBGrid1;
    QPlainTextEdit *OhjeetMemo;
    QLabel *Label2;
    QLabel *hakuTeksti;
    QAction *Nakyvat;
    QAction *Kaikki;
    QAction *Otsikot;
    QAction *Valitse;
    QAction *Suosikki;
    QAction *Naytaohjeet;

    // Opens the chart and moves to the first shown account that begins with `tili`.
    void Avaa(const QString &tili);
    // The current row's account number.
    QString ValittuTili() const;

    void NaytaSuosikit(bool suosikit);
    void TuloMenoValittu();
    void TaseJaOtsikotValittu();
    void TuotantosuuntaValittu();
    void VaihdaSuosikki();
    void Lajittele(int sarake);
    // A key typed in the grid; true when the dialog took it.
    bool Nappain(int nappain, const QString &teksti);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void suodataUudelleen();
    bool paikanna(const QString &kentta, const QString &alku);
    void paivitaOtsikko();
    void paivitaOhjeet();

    QString m_suosikit;
    QString m_otsikot;
    QString m_tuloMeno;
    QString m_tase;
    QString m_tuotantosuunta;
    QString m_otsikonLiite;
    Kirjoitushaku m_haku;
    int m_lajittelu = -1;       // the sorted column, -1 none
    bool m_laskeva = false;
};
