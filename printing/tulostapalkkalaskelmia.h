#pragma once

#include "payroll/paa/palkkamerkit.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>

class Database;
class KayttajaViestit;
class Query;
class QCheckBox;
class QComboBox;
class TPvmEdit;
class QRadioButton;
class TFormTulosta;

// The narrowing of the batch of pay slips, each part when its box is ticked.
struct PalkkalaskelmaRajaus {
    bool tyontekija = false;
    int tekija1 = 0;               // the first employee's TekijaNro; 0: none
    QString nimi1, nimi2;          // the employees' "Sukunimi Etunimet" as listed; empty: none
    bool maksupaiva = false;
    QDate pvm1, pvm2;              // invalid: none
    bool vaihe = false;
    int vaiheIndeksi = -1;         // 0 "Kesken", 1 "Hyväksytty", 2 "Maksettu"; -1: none
};

// The conditions of a narrowing joined by " AND ", with the values they bind.
// One employee chosen takes his pays by his number; a range takes the pays
// of the employees listed from the first name to the second, in the order
// of the list. A pay keeps its employee's name cut to 50 characters, and
// the name an employee had, so neither is compared with the list's names.
struct RajausEhdot {
    QString teksti;
    QList<QPair<QString, QVariant>> arvot;
};
RajausEhdot PalkkalaskelmaEhdot(const PalkkalaskelmaRajaus &rajaus);

// Fills `kysely` with the pay numbers of the slips to print: the marked pays
// or all pays of the pay year `palkkavuosi`, narrowed, that have pay rows
// and an employee.
void TaytaTulostettavatLaskelmat(Query &kysely, bool merkityt, const PalkkalaskelmaRajaus &rajaus, int palkkavuosi);
// The pays the same choice finds whose slip cannot be printed, each named
// with its payment date and the reason, in the order of the names.
QStringList TulostamattomatLaskelmat(bool merkityt, const PalkkalaskelmaRajaus &rajaus, int palkkavuosi);

// "Tulosta palkkalaskelmia": prints the slips of the marked pays or of all
// pays of the pay year, narrowed by employees, payment dates and stage, and
// marks printed the pays whose slip was printed. Pays found whose slip
// cannot be printed are named before the print is asked for, and nothing
// is asked when no slip would be printed.
class TFormTulostaPalkkalaskelmia : public QDialog {
    Q_OBJECT
public:
    explicit TFormTulostaPalkkalaskelmia(QWidget *owner = nullptr, KayttajaViestit *viestit = nullptr);
    ~TFormTulostaPalkkalaskelmia() override;

    QRadioButton *rbKaikkiPalkat;
    QRadioButton *rbMerkitytPalkat;
    QCheckBox *cbRajausMaksupaiva;
    TPvmEdit *EditMaksupaiva1;
    TPvmEdit *EditMaksupaiva2;
    QCheckBox *cbRajausTyontekija;
    QComboBox *comboTyontekija1;
    QComboBox *comboTyontekija2;
    QCheckBox *cbRajausVaihe;
    QComboBox *comboVaihe;

    // Makes the hub each print uses.
    std::function<std::unique_ptr<TFormTulosta>()> LuoTulosta;

    void FormShow();
    void btnTulostaClick();
    PalkkalaskelmaRajaus Rajaus() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;

private:
    void tulosta(bool merkityt);
    void taytaTyontekijat();

    KayttajaViestit &m_viestit;
};
