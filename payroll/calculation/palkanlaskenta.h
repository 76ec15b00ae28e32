#pragma once

#include "payroll/calculation/ennakonpidatys.h"
#include "payroll/calculation/otsakkeenkentat.h"
#include "payroll/calculation/palkkalaskennanlahteet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Dataset;
class Field;

// What one calculation leaves besides the figures it wrote.
struct Laskentatulos {
    QStringList jaljitys;        // the trace text, line by line
    QStringList huomautukset;    // notices the pay entry form shows
    // A pay marked "Ei TYEL:ä" whose month's TyEL earnings reach the year's
    // TyEL monthly earnings limit: the form shows its TyEL notice.
    bool eiTyELHuomautus = false;
    // The employee gave no tax card: the pay was withheld at this percentage.
    std::optional<VerokortitonPidatys> verokortitonPidatys;
};

// The pay calculation engine: turns the rows of one pay into the figures of
// its header (money pay, bases, withholding, contributions, benefits,
// reimbursements, net pay) and writes the tax and contribution rows.
//
// It works on the pay entry form's two row datasets (income rows; deduction
// and expense rows, both with the pay-row fields and the pay-type attributes
// copied into each row) and the pay header (a row with the fields of
// VN_PALKAT). Everything else comes through PalkkaLaskennanLahteet. Nothing
// is kept between calculations but where the header's fields lie.
class PalkanLaskenta {
public:
    using JaljityksenNaytto = std::function<void(const QStringList &)>;

    explicit PalkanLaskenta(PalkkaLaskennanLahteet &lahteet);

    // The trace switch: when on, the trace window is shown after the calculation.
    void setJaljitys(bool paalla) { m_jaljitysPaalla = paalla; }
    bool jaljitys() const { return m_jaljitysPaalla; }
    // Replaces the trace window (tests); the default shows it modally.
    void setJaljityksenNaytto(JaljityksenNaytto naytto) { m_naytto = std::move(naytto); }

    // Whether a calculation writes the header; off, the header is left in
    // edit for the caller to write together with its rows. On by default.
    void setOtsakkeenKirjoitus(bool kirjoitetaan) { m_kirjoitaOtsake = kirjoitetaan; }

    // Calculates the pay. The header is left in edit state, posted first
    // unless the caller writes it (setOtsakkeenKirjoitus).
    Laskentatulos LaskeHloPalkka(Dataset &tulot, Dataset &kulut, Dataset &otsake);

    // Recomputes the current row of a row dataset when its total comes from
    // quantity and price; the row is left in edit state, not posted.
    void LaskeRivi(Dataset &rivit);

    // Writes a result into the first deduction row of the pay type, applying
    // the row's sign; false when there is no such row. The row is left posted
    // and again in edit state.
    bool SijoitaMenoRiviin(Dataset &kulut, int palkkalaji, const QString &yksikko,
                           const QString &selite, double yhteensa, double kerroin, double ahinta,
                           double maara);
    // Deletes the first deduction row of the pay type, if any.
    void PoistaMenoRivista(Dataset &kulut, int palkkalaji);

private:
    void NollaaKentat();
    void HaeSuorituslaji();
    int LaskePVMt();
    double LaskeEPA();
    void SummaaSvMaksu();
    void SummaaRivitKohtiin(Dataset &rivit, bool tulorivit);
    void SovellaSotuIkasaanto();
    double LaskeVerot();
    void LaskeElakkeet();
    void SummaaRivitKohtiin_2(Dataset &rivit);
    void LisaaYhteenveto();

    // Header field access.
    double arvo(Otsakekentta kentta) const;
    void aseta(Otsakekentta kentta, double arvo);
    static void asetaKenttaan(Field &kentta, double arvo);
    // Adds a row's share (RivinOsuus) to a header field, rounded.
    void lisaa(const Summakentta &kentta, double osuus);

    int suorituslaji() const;
    std::optional<LaskennanSuorituslaji> suorituslajinTiedot();
    int elakeVakuutus() const;
    QDate kuittausPvm() const;
    void virhe(const QString &etuliite, const QString &viesti);

    PalkkaLaskennanLahteet &m_lahteet;
    bool m_kirjoitaOtsake = true;
    bool m_jaljitysPaalla = false;
    JaljityksenNaytto m_naytto;

    // Working state of one calculation.
    Dataset *m_tulot = nullptr;
    Dataset *m_kulut = nullptr;
    Dataset *m_otsake = nullptr;
    OtsakkeenKentat m_kentat;
    Laskentatulos m_tulos;
    std::optional<LaskennanTyontekija> m_tyontekija;
    // The pay's payment kind, asked once a calculation: empty until asked,
    // then what the look-up gave (nothing when the kind was not found).
    std::optional<std::optional<LaskennanSuorituslaji>> m_suorituslajinTiedot;
    QDate m_syntymaaika;
    int m_palkkavuosi = 0;
    double m_nettoSumma = 0;
};

// The deduction rows the calculation sets whole, figures, unit and text:
// withholding, source tax, the pension contributions and the unemployment and
// health insurance contributions. A value typed into them would be replaced
// by the next calculation.
bool LaskennanRivi(int palkkalaji);
// The row fields the calculation sets on those rows, and the form on the
// counter rows of income rows.
bool LaskennanKentta(const QString &kentta);
