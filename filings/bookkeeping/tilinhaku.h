#pragma once

#include "framework/forms/kqdialog.h"
#include "framework/search/kirjoitushaku.h"

#include <QColor>
#include <QStringList>

class Database;
class KayttajaViestit;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Table;
class TEtsiDialogi;
class TKQDBGrid;
class TRadioGRP;

// The dialog "Tilin valinta" over the chart of accounts the bookkeeping
// transfer posts on (the company's own, or the next fiscal year's while that
// bookkeeping is in use, opened from its folder): the
// favourites or all accounts, income or expense accounts, balance-sheet
// accounts and heading rows shown or not ("Otsikot", Alt+O), a production
// line; a heading is never chosen as the account. Typing in the grid
// searches by description (letters) or account number (digits), a column
// title sorts by account or description, "Etsi" (Alt+E, Ctrl+F, F3 again)
// finds a description, F7 marks an account as a favourite or takes the mark
// off, written into the chart at once. The rows are coloured by
// their kind and side, grey when not in use; the VAT rate of each account is
// shown beside its code.
class TTilinHakuF : public TKQDialog {
    Q_OBJECT
public:
    explicit TTilinHakuF(QWidget *owner = nullptr, KayttajaViestit *viestit = nullptr);
    ~TTilinHakuF() override;

    Table *QTilit;
    Table *QALV;                   // the company's VAT codes, for the rate column
    TRadioGRP *RadioGroup1;        // "Suosikit" / "Kaikki"
    TRadioGRP *RadioGroup2;        // "Tu+Me" / "Tulot" / "Menot"
    QCheckBox *TasetilitCB;
    QCheckBox *OtsikkoCB;
    QCheckBox *KokoTKCB;           // "Koko tilikartta", hidden in the picker
    QPushButton *btnEtsi;
    TRadioGRP *TuotantosuuntaRG;
    TKQDBGrid *DBGrid1;
    QPlainTextEdit *OhjeetMemo;
    QLabel *Label2;
    QLabel *hakuTeksti;
    QAction *Nakyvat;
    QAction *Kaikki;
    QAction *Valitse;
    QAction *Suosikki;
    QAction *Naytaohjeet;
    QAction *Etsi;
    QAction *Kokokartta;
    TEtsiDialogi *EtsiDialogi = nullptr;

    // Opens the chart and moves to the first shown account that begins with `tili`.
    void Avaa(const QString &tili);
    // The current row's account number.
    QString ValittuTili() const;
    // Closes with OK on an account; on a heading the picker stays open and says why.
    void accept() override;

    void NaytaSuosikit(bool suosikit);
    void TuloMenoValittu();
    void TaseJaOtsikotValittu();
    void TuotantosuuntaValittu();
    void VaihdaSuosikki();
    // The find dialog over the descriptions, at the grid's top left corner.
    void EtsiIkkuna();
    // Finds the next (or previous) description; "Ei löydy ..." when none.
    void Find(const QString &teksti, bool alas);
    // F3: the last find again, or the find dialog when nothing was searched.
    void EtsiUudelleen();
    // "Koko tilikartta" checked: the production line's limit goes and the
    // headings come back with their box.
    void KokokarttaValittu();
    // The text colour of a row that is not selected.
    QColor RivinVari(int rivi) const;
    void Lajittele(int sarake);
    // A key typed in the grid; true when the dialog took it.
    bool Nappain(int nappain, const QString &teksti);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the chart and the VAT codes on the next fiscal year's bookkeeping
    // while it is in use; raises DatabaseError when it cannot be opened.
    void avaaKirjanpito();
    // Whether the current row is a heading, which is not taken as an account.
    bool OtsikkoValittuna() const;
    void suodataUudelleen();
    bool paikanna(const QString &kentta, const QString &alku);
    QString piilossaOleva() const;
    void paivitaOtsikko();
    void paivitaOhjeet();

    QString m_suosikit;
    QString m_otsikot;
    QString m_tuloMeno;
    QString m_tase;
    QString m_tuotantosuunta;
    QString m_otsikonLiite;
    QString m_etsitty;
    KayttajaViestit &m_viestit;
    Kirjoitushaku m_haku;
    int m_lajittelu = -1;       // the sorted column, -1 none
    bool m_omaSiirto = false;   // the picker's own moves keep the typed search
    bool m_laskeva = false;
    Database *m_seuraavaTilikausi = nullptr;   // the next fiscal year's bookkeeping, while in use
};
