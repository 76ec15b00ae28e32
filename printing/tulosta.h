#pragma once

#include "platform/report/reportproject.h"
#include "platform/report/reportsystem.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

class Dataset;
class TKQPreviewForm;
class TKQSetupForm;
class TKQStatusForm;

// The year the annual printouts are for: the pay year at each creation of
// the hub and after the annual-notification print, or the year the annual
// notification window built.
inline int TulostusVuosi = 0;

// The report hub: the one place the program prints from. A caller creates
// it, calls one print method and frees it. The hub holds the report project
// (Vexaro.rav beside the program) and its print system, whose setup, status
// and preview windows are the library's forms.
//
// A print method follows one shape:
//     GlobalMuuttujat();
//     RvProject->setParameter("JaksoAlku", DateToStr(alku));   // the report's parameters
//     ... close, set and open the datasets the report reads ...
//     const bool tulostettu = AjaRaportti("Raportti");
//     SuljeProjekti();
//     ... close the datasets it opened ...
class TFormTulosta : public QWidget {
    Q_OBJECT
public:
    explicit TFormTulosta(QWidget *owner = nullptr);
    ~TFormTulosta() override;

    report::ReportSystem *RvSystem;
    report::ReportProject *RvProject;

    // The preparation every print method runs first.
    void GlobalMuuttujat();
    // The colour of the heading font masters of the global page "Yhteiset".
    void AsetaOtsikkoVari(const QColor &vari);

    // Runs the report by name as a job of its own (inside RvSystemPrint,
    // into the running job); false when the job was cancelled or the
    // project lacks the report.
    bool AjaRaportti(const QString &nimi);
    // Runs the print system with RvSystemPrint as its job, for the modes
    // below; false when the user cancelled.
    bool AjaTulostusjarjestelma();
    void SuljeProjekti();

    // The pay slip of one pay, with the cash receipt when `Kuittaus`. True
    // when it was printed; the caller then marks the pay printed.
    bool TulostaPalkkalaskelma(int PalkkaNro, bool Kuittaus);
    // The slips of every pay of QueryTulostettavatLaskelmat (one column
    // PalkkaNro, pays of the pay year, filled and opened by the caller) in
    // one job, the pay list narrowed to the pay year meanwhile; false when
    // the user cancelled. The caller marks the pays printed on true: those of
    // TulostetutLaskelmat, a pay skipped for lacking rows stays unprinted.
    bool TulostaValitutPalkkalaskelmat();
    QList<int> TulostetutLaskelmat;

    // The voucher of a bookkeeping transfer ("KirjanpitoTosite"): the voucher
    // rows `Siirto` and the voucher's pays `Palkat`, the voucher number
    // (-1 for a preview without one), the period (invalid for the marked
    // pays) and the voucher date (invalid for a preview). With `MenoTulo` the
    // columns are titled "Meno" and "Tulo". A failure is reported, not raised.
    void TulostaKirjanpitoTosite(Dataset &Siirto, Dataset &Palkat, int TositeNro, const QDate &AlkuPvm,
                                 const QDate &LoppuPvm, const QDate &TositePvm, bool MenoTulo);
    // The pay list of a payment file: with `SEPA` the payments of
    // VN_SEPAMaksut ("SEPApalkkalista"), else the marked pays whatever their
    // payment date ("Palkkalista"), with the debited account `Tilinumero`.
    // `Tiedostonimi` is not printed. Failures reach the caller.
    void TulostaPalkanmaksuaineisto(const QString &Tiedostonimi, const QString &Tilinumero, bool TS, bool SEPA);
    // The pay types of the current pay year (report "Palkkalajit").
    bool TulostaPalkkalajit();
    // The calculation data of the data module's calculation-data row with
    // the benefit and allowance values that the caller set as parameters
    // (report "Laskentatiedot"; see TulostaVuodenLaskentatiedot).
    bool TulostaLaskentatiedot();
    // Address labels of every employee (report "Osoitetarrat").
    bool TulostaOsoitetarrat();
    // The employee list after its options dialog "Työntekijäluettelo": one
    // of three reports, or the employees written into a CSV file in the
    // print-out folder.
    void TulostaTyontekijat();
    // The employer's payment slip of the data module's RxMDKausiverotilisiirto
    // (one record, filled by the caller) with the summary `Erittely` line by
    // line beside it. Failures pass to the caller.
    void TulostaKausiveroTilisiirto(const QStringList &Erittely);

    // The employee print-out: the RTF text `Teksti` (its characters are the
    // file's bytes) printed as the content of the memo "DataMemo1" of
    // "TyontekijaTuloste", flowing over as many pages as it needs.
    // Failures reach the caller.
    void TulostaTyontekijaTuloste(const QString &Teksti);

    // The payroll's printouts of a period (the payment day from the start's
    // day to the end's day, both included); dates are printed in the short
    // date format. Failures are reported through TDModVN::Ilmoita.
    //
    // Sums of the approved pays per employee ("PalkatYhteensa").
    void TulostaPalkatAjalta(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // Every pay of the period whatever its stage, with the payer's bank
    // account of the control data ("Palkkalista").
    void TulostaPalkkalista(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // The pay card of one employee, or with -1 of every employee paid in the
    // period in one landscape job ("Palkkakortti"). An unknown employee
    // prints nothing.
    void TulostaPalkkakortti(int TekijaNro, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // Fringe benefits and cost compensations per employee ("Luontoisedut").
    void TulostaLuontoisedut(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // The current employees' picker numbers ordered by `Jarjestys`
    // ("PoimijaNro", "TekijaNro" or "Nimet"; any other is refused), only
    // those with a number when `VainPoimijat`, with the employee number when
    // `TekijaNroMukaan` ("PoimijaLuettelo", else "PoimijaLuettelo_2").
    void TulostaPoimijaLuettelo(const QString &Jarjestys, bool VainPoimijat, bool TekijaNroMukaan);
    // The certificate of a foreign employee's approved pays ("UlkomaalaisenTosite").
    void TulostaUlkomaalaisenTosite(int TekijaNro, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // The union fees of the approved pays ("Ayjasenmaksu"); a period
    // without any says so and prints nothing.
    void TulostaAyJasenmaksu(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);

    // The working-time report ("vintra"): each employee's rows starting in
    // the period (from the start's day up to the midnight after the end's
    // day) with their totals and the employee's total, for the employees
    // `TekijaNumerot` or, when empty, everyone with rows in the period. A
    // period without rows says "Ei tulostettavaa!" and prints nothing.
    // Failures are reported through TDModVN::Ilmoita.
    void TulostaTyoaikaRaportti(const QList<int> &TekijaNumerot, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);

    // The diary's printouts of a period (both days included); dates are
    // printed in the short date format. Failures reach the caller.
    //
    // One worker's day earnings ("Paivaansioerittely"): the events summed per
    // day and event type, per event type, and split by the withholding of
    // their pay types. The average prices show unless the caller set the
    // parameter "keskihinta" to "off".
    void TulostaPaivaansioerittely(int TekijaNro, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // The breakdown of every worker with diary events in the period, one
    // job, a new page between workers.
    void TulostaPaivaansioerittelyt(const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // The summary of every worker's events per event type and day
    // ("PaivaansioYhteenveto"), limited to the event types `TLajit` and the
    // work sites `Tyokohteet` (empty: no limit), per work site too when
    // `EritteleTyokohteet`.
    void TulostaPaivaansioYhteenveto(const QList<int> &TLajit, const QList<int> &Tyokohteet, bool EritteleTyokohteet,
                                     const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);
    // The quantities per worker of VX_KPLTja ("TjaPvm"), filled by the
    // caller, with the names of the event types `Lajit` (the first eight;
    // 0 an empty column) as the column titles.
    void TulostaTjaPvm(const QList<int> &Lajit, const QDateTime &AlkuPvm, const QDateTime &LoppuPvm);

    // The monthly report of the employer's payments of the month
    // ("Kuukausiraportti2007" while Kuukausiraportti2007Kaytossa, else
    // "Kuukausiraportti"): the notice figures of QueryValvontailmoitus2 (its
    // statement written here from the month's stored deductions when no
    // caller prepared it for the month), the pays per employee, pension
    // wages per kind and the taxes per employee. Failures are reported
    // through TDModVN::Ilmoita.
    void TulostaKuukausiraportti(int Vuosi, int Kuukausi);
    // The TyEL remittance of a person group's approved pays of a month, or
    // of the year with `KokoVuosi` ("TyEL", with the contribution by the
    // year's percentages), or with `Aineisto` the insurer's notice file in
    // the TyEL folder. `Henkilopiiri` chooses the pays, `Sopimuspiiri` the
    // contract number and name (the callers pass the same group); `Nolla`
    // takes in zero earnings. Pays in progress are named in a warning and
    // left out. An employee whose records cannot be written
    // (TTyelIlmoitus::LisaaTyontekija) is left out of the file and of the
    // printout and named; a contract number too long for its field refuses
    // the whole file.
    void TulostaTyEL(int Kuukausi, int Vuosi, const QString &Henkilopiiri, const QString &Otsikko,
                     const QString &Sopimuspiiri, bool KokoVuosi, bool Nolla, bool Aineisto);
    // The month's LEL and TaEL accounting of the approved pays ("LELTaEL"),
    // each block headed by its customer number as the caller checked it and
    // listing the employees the file holds (LelTaelKelpaa), the others named
    // below it; failures reach the caller.
    void TulostaLELTaEL(int Kuukausi, int Vuosi, const QString &LelNro, const QString &TaelNro);
    // The annual notification's printouts of the collected and corrected
    // year (TulostusVuosi) in one job: the payee itemisation
    // ("Saajakohtainen"), the source-tax itemisation
    // ("SaajakohtainenLahdevero") and the summary ("Veroyhteenveto"), each
    // when asked. The summary shows the items of its file, `EiPalkkoja` as
    // item 613. False when the user cancelled; TulostusVuosi is the pay year
    // again afterwards.
    bool TulostaVuosiIlmoitus(bool Saajakohtainen, bool SaajakohtainenLahdevero, bool Veroyhteenveto,
                              bool EiPalkkoja);

    // The salary certificate of one employee ("Palkkatodistus"): the sums of
    // the previous pay year, of the current one up to the last pay, of the
    // `KertymaKk` months back from the last pay and of the last pay alone,
    // by the picker's KertymaPeruste, ViimeisinPvmKaytossa and ViimeisinPvm.
    // With `Lisatieto` the employee's additional information is printed. An
    // unknown employee prints nothing; other failures reach the caller.
    void TulostaPalkkatodistus(int TekijaNro, bool Lisatieto, int KertymaKk);
    // The statement of QueryPalkkatodistus: one row of 28 sums, a pay in a
    // range when its payment day (basis 1), or its start and end (basis 0),
    // lie in the range.
    static QString MuodostaPalkkatodistusSQL(int kertymaPeruste);
    // The last pay of the certificate, whose figures it prints alone: the
    // employee's pay of the latest pay period paid on or before the
    // certificate's end that has positive taxable pay; a pay without (a
    // kilometre allowance alone, a correction taking pay back) only when
    // nothing else was paid by that day (ties: the earliest start, the latest
    // payment day, then the highest number); 0 and invalid dates when there
    // is none.
    struct ViimeisinPalkka {
        int PalkkaNro = 0;
        int PalkkaVuosi = 0;
        QDate AlkaaPvm, KuittausPvm, LoppuuPvm;
    };
    ViimeisinPalkka Viimeisin;

    // The pay-type summary of QueryPalkkalajienYhteenvedot (its statement
    // set by the caller) in the report `Raportti`: by period, or by worker
    // with the employees of QueryHlo_PLY, which reads the summary's copy in
    // VN_PLY. Failures are reported through TDModVN::Ilmoita.
    void TulostaPalkkalajienYhteenvetoAjalta(const QString &Raportti, const QString &Subtitle, const QString &Hakuehdot);

    // The print system's hooks: the setup, status and preview windows.
    void KQOverrideSetup(report::ReportSystem &system, report::ReportSystem::HookMode mode);
    void KQOverrideStatus(report::ReportSystem &system, report::ReportSystem::HookMode mode);
    void KQOverridePreview(report::ReportSystem &system, report::ReportSystem::HookMode mode);
    // One job of several reports by the mode flags below.
    void RvSystemPrint(report::ReportJob &job);

    // Modes of one run of the print system; false at every other time.
    bool Saajakohtainen = false;
    bool SaajakohtainenLahdevero = false;
    bool Veroyhteenveto = false;
    bool PalkkakorttiTila = false;       // pay cards of everyone paid in the period
    QDateTime PalkkakorttiAlku, PalkkakorttiLoppu;
    bool PalkkalaskelmaTila = false;     // pay slips of QueryTulostettavatLaskelmat
    bool PaivakirjaTila = false;         // day earnings of every worker with diary events in the period
    QDateTime PaivakirjaAlku, PaivakirjaLoppu;

private:
    void tulostaPalkkakortit(report::ReportJob &job);
    // Positions the employee table on the employee and opens his pays of
    // the period for the card with its parameters; false for an unknown employee.
    bool valmistelePalkkakortti(int tekijaNro, const QDate &alku, const QDate &loppu);
    void tulostaVuosiIlmoitukset(report::ReportJob &job);
    void tulostaPalkkalaskelmat(report::ReportJob &job);
    void tulostaPaivaansioerittelyt(report::ReportJob &job);
    // Opens the worker's diary queries of the period and sets the breakdown's parameters.
    void valmistelePaivaansioerittely(int tekijaNro, const QDate &alku, const QDate &loppu);
    bool tulostaPalkkalaskelma(int palkkaNro, bool kuittaus);

    TKQSetupForm *m_setup = nullptr;
    TKQStatusForm *m_status = nullptr;
    TKQPreviewForm *m_preview = nullptr;
};
