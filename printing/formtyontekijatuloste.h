#pragma once

#include <QColor>
#include <QDialog>

#include <functional>
#include <memory>

class KayttajaViestit;
class QComboBox;
class QPushButton;
class QSplitter;
class QTextEdit;
class Query;
class Table;
class TFormTulosta;
class TKQDBGrid;
class TTagArvot;
class TTagReplace;

// "Työntekijätuloste": fills an RTF template of the folder PohjaHakemisto
// with one employee's data. The preview shows every tag as a numbered
// marker (red «n: name without a value, dark blue »n: value with one); the
// grid below lists the tags, and a value typed into "Arvo" replaces the
// tag's value until the next template or employee is chosen. "Muokkaa"
// opens the template in the word processor, "Tallenna" saves the filled
// document as RTF and "Tulosta" prints it through the report hub.
class TFormTyontekijaTuloste : public QDialog {
    Q_OBJECT
public:
    explicit TFormTyontekijaTuloste(QWidget *owner = nullptr);
    ~TFormTyontekijaTuloste() override;

    // The colour of the grid's columns "Nro" and "Kenttä".
    static inline const QColor HarmaaSarake = QColor(192, 192, 192);

    // Set by the creator before showing.
    QString PohjaHakemisto;
    int TyontekijaNro = 0;
    int PohjaIndeksi = 0;

    // Makes the hub the printout uses.
    std::function<std::unique_ptr<TFormTulosta>()> LuoTulosta;
    // Where the errors are shown; the program's message boxes by default.
    KayttajaViestit *Viestit;

    QComboBox *comboTyontekija;
    QComboBox *ComboTulostepohja;
    QPushButton *btnMuokkaa;
    QTextEdit *RichEditEsikatselu;
    TKQDBGrid *GridKorvaus;
    QSplitter *Splitter;
    QPushButton *btnTallenna, *btnTulosta, *btnPoistu;

    // The template of the combo loaded for the chosen employee.
    void ComboTulostepohjaSelect();
    // Loads the template and fills its values; a missing file is reported
    // and the template before it stays.
    void ValitsePohja(const QString &FileName);
    // Builds the preview again from the values of the grid.
    void Korvaa();
    void Act_MuokkaaExecute();
    void Act_TallennaExecute();
    void Act_TulostaExecute();

    TTagReplace &TagEngine() const { return *m_tags; }
    QString NykyinenPohja() const { return m_pohja; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void taytaTyontekijat();
    void taytaPohjat();
    void asetaSarakkeet();
    void seuraavaRivi();
    // Selects the current tag's value, or its name without one, in the preview.
    void PohjaTagDataSetAfterScroll();
    void NaytaVirhe(const QString &teksti);

    Query *QueryTyontekijat;
    Table *TableTagReplace;
    TTagReplace *m_tags;
    std::unique_ptr<TTagArvot> m_arvot;
    QString m_pohja;
    bool m_naytetty = false;
};
