#pragma once

// A farm company of its own for the end-to-end tests and the steps a person
// takes in the program's windows that every such test needs: the company's
// details, employees, a pay typed through the add-pay dialog and the pay
// entry form, the slips, the payment file, the periodic return, the monthly
// report and the transfer to the bookkeeping. The main window is wired as the
// program wires it; every message, error and unexpected window is recorded.

#include "e2etuki.h"
#include "filings/paymentforms/maksuyritys.h"
#include "payroll/paaikkunakehys.h"
#include "payroll/perusviestitallenne.h"
#include "platform/shell/programs.h"

#include <QDate>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class Database;
class QAction;
class TFormKPSiirto;
class TFormPaa;
class TFHloEdit;
class TPalkkaKForm;

// An employee as typed in the employee editor: the person, the bank account,
// the start of the employment and the tax card.
struct Tyontekija {
    QString sukunimi, etunimi, hetu, iban;
    QDate aloitti;
    double perusPros, lisaPros, tuloraja, ansaittu;   // the tax card and what was earned before
};

class TilaKehys {
public:
    // A new company of the farm chart model 311 for the pay year `vuosi`, on
    // the shipped base data, today `nyt`, with the bookkeeping program's
    // tables and the fiscal year `vuosi`.
    TilaKehys(int vuosi, const QDateTime &nyt);
    ~TilaKehys();

    // Opens the main window on the company, wired as the program wires it.
    void avaa();
    // The program started on the company folder `kansio`, another
    // computer's copy of the company such as a scale computer's: `toimi`
    // runs once its main window has opened (`arvo` reads that company);
    // then the main window is opened on the farm's company again.
    void toisellaKoneella(const QString &kansio, const std::function<void()> &toimi);

    TFormPaa &paa() const;
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return k->arvo(lause, arvot); }
    int tekijaNro(const QString &sukunimi) const;
    // No error, message box or unexpected window so far.
    void eiViesteja();

    // The company's bank account in the bank-account editor, then the name,
    // business ID, address, the tax administration's contact, the bank
    // account of the pays and the voucher type of the transfer in the
    // basic-data window opened from the main window.
    void yrityksenTiedot();
    // The employees added in the employee editor of the basic-data window,
    // and read back. `lisaksi`, when given, types more on each one's card
    // before "OK" (a foreign worker's home address, the payment kind).
    using Kortti = std::function<void(const Tyontekija &, TFHloEdit &)>;
    void lisaaTyontekijat(const QList<Tyontekija> &tekijat, const Kortti &lisaksi = {});
    // The main window opened, the company's details typed and `tekija`
    // added: his number, or 0 when a step failed.
    int avaaYhdenTyontekijanYritys(const Tyontekija &tekija);

    // A pay of `tekija` for the period added from the main window's add-pay
    // dialog; `rivit` types its rows in the pay entry form, which is then
    // approved (unless `hyvaksy` is false) and closed. `laskettu` gets the
    // header's figures as they stood before the approval, and "Pvaihe" after it.
    using Rivit = std::function<void(TPalkkaKForm &)>;
    void lisaaPalkka(int tekija, const QDate &alku, const QDate &loppu, const QDate &maksupaiva, const Rivit &rivit,
                     QMap<QString, double> *laskettu = nullptr, bool hyvaksy = true);
    // The pay `palkkaNro` chosen in the main window's list and opened with
    // its edit command; `rivit` works in the pay entry form, which is then
    // closed with " Sulje " when still open.
    void muokkaaPalkkaa(int palkkaNro, const Rivit &rivit);
    // A printout started with `toiminto` from the main window, its dialogs
    // answered as queued, to one new PDF file: its text, empty without pdftotext.
    void tulosta(QAction &toiminto, QString &teksti);
    static bool pdfLuettavissa();
    // The marked pays' slips printed from the slip window: the PDF file.
    void tulostaLaskelmat(QString &pdf);
    // The SEPA payment file of the marked pays from the payment window, valid
    // by the message schema: its path and its contents.
    void maksuaineisto(QString &tiedosto, QByteArray &xml);
    // The periodic return of the month of `kuukausi` filled and written as
    // the e-file; its fields and the shown sums ("l601", "l602", "l610").
    // With `tilisiirto` the payment slip is also printed to a PDF file with
    // the tax account's reference, its sums as "t604", "t608" and "t610".
    void kausiveroilmoitus(const QDate &kuukausi, QMap<QString, QString> &ilmoitus, bool tilisiirto = false);
    // The periodic return's e-file of a month.
    QString kausiveroTiedosto(const QDate &kuukausi) const;
    // The monthly report of the month the window offers, printed; its fields
    // ("kk" the month as an ISO date).
    void kuukausiraportti(QMap<QString, QString> &luvut);
    // Transfers every pay of the period to bookkeeping through the transfer
    // dialog of the main window; `tarkista` sees the dialog before "Siirrä".
    // False when the dialog did not open.
    bool siirraKirjanpitoon(const QDate &alku, const QDate &loppu, const QDate &maksupaiva,
                            const std::function<void(TFormKPSiirto &)> &tarkista = {});
    // The rows of `rivit` (" FROM vien …") make one voucher summing to zero.
    static void yksiTasapainoinenTosite(Database &db, const QString &rivit);

    std::unique_ptr<PaaIkkunaKehys> k;
    std::unique_ptr<Modaalit> modaalit;
    MuistioKirjaaja muistio;
    PerusViestiTallenne perusviestit;
    QTemporaryDir ulos;   // the payment files and the printouts
    QStringList avatut;   // the files the program opened
    QStringList virheet;  // the program's error box

private:
    // Creates the bookkeeping program's tables of the company and its fiscal
    // year, as the bookkeeping beside the payroll has them.
    void kirjanpitoYritykselle(int vuosi) const;

    std::unique_ptr<Shell::OpenHandlerScope> m_avaus;
};
