#pragma once

#include "printing/tyontekijalomakkeet.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolBar;
class Query;
class TFormTulosta;
class TyontekijaraporttiAineistot;

// "Työntekijäraportit": documents of one employee, or the list of the
// current employees, outside the report project. "rtf - mallipohjat"
// fills a template of the settings folder's "mallipohjat" ("*.malli.rtf",
// "*.malli.htm") with the template report engine into the periodic-tax
// output folder, then opens it with the desktop's program or prints it;
// the three forms of the tax administration (5057, 6150, 6148) are filled
// field by field from the base-data folder's PDF templates into the same
// folder and opened.
class TfReporterDemoMain : public QDialog {
    Q_OBJECT
public:
    explicit TfReporterDemoMain(QWidget *owner = nullptr);
    ~TfReporterDemoMain() override;

    // Makes the hub a template report prints through.
    std::function<std::unique_ptr<TFormTulosta>()> LuoTulosta;

    enum Raportti { Mallipohjat, Lomake5057, Lomake6150, Lomake6148 };

    QToolBar *ToolBar;
    QAction *Act_LuoRaportti, *Act_TulostaRaportti, *Act_Poistu;
    QComboBox *comboTyontekija;
    QPushButton *Button1;
    QLabel *lblJoukko;
    QGroupBox *RadioGroup1;
    QList<QRadioButton *> Raportit;
    QStackedWidget *Paneelit;
    QListWidget *lbTemplates;
    QPushButton *bCreateReport, *bPrintReport;
    // The form panels in the order of Tyontekijalomake: their language
    // choices and print buttons.
    QList<QWidget *> LomakePaneelit;
    QList<QList<QRadioButton *>> Kielet;
    QList<QPushButton *> LomakePainikkeet;

    // The chosen employee's number; 0 when none is chosen.
    int TekijaNro() const { return m_tekijaNro; }

    // Fills the template list; without an RTF template says so in the list
    // and asks whether to copy the templates again (when `kysy`).
    void LueMallipohjat(bool kysy = true);
    // Copies the templates from the base data: silently only the missing
    // ones, on demand every one after a warning.
    void KopioiMallipohjat(bool hiljaa);
    void RadioGroup1Click();
    void Button1Click();
    void bCreateReportClick();
    void bPrintReportClick();
    void TulostaLomake(Tyontekijalomake lomake);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Tila { Avaa, Tulosta };
    void FormShow();
    void PaivitaPainikkeet();
    void taytaTyontekijat();
    void valitseTyontekija(int tekijaNro);
    void LuoRaportti(Tila tila);
    QWidget *luoMallipohjapaneeli();
    QWidget *luoLomakepaneeli(Tyontekijalomake lomake, const QString &otsikko, const QString &painike);
    QString tulostusKansio() const;

    Query *QueryTyontekijat;
    std::unique_ptr<TyontekijaraporttiAineistot> m_aineistot;
    int m_tekijaNro = 0;
    bool m_naytetty = false;
};
