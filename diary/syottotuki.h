#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class Dataset;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class TDBComboBox;
class TDBEdit;
class TDBMemo;

// What the diary's entry forms and the scale station share over the edited
// diary row (the data module's Tb_PK): the price lock, the checks of the
// number field and the values carried over to the next row.
namespace syottotuki {

// The price of the row by the price rule, unless the user locked it.
void HaeAHinta(bool lukittu);
// Whether the price lock of the row may come off: a price of the row other
// than its list price is replaced only when the user says so over the
// window of `lukitse`.
bool SaaLukituksenAvata(QWidget *lukitse);

// The worker of a typed number on `paiva` (the shared end-of-employment rule).
enum class Tekija { Kelpaa, Paattynyt, Tuntematon };
Tekija TarkistaTekija(qint64 tekijaNro, const QDate &paiva);

inline const QString PaattynytViesti = QStringLiteral("Voit syöttää palkkoja vain nykyisille työntekijöille!");
inline const QString VirheellinenTekijaViesti = QStringLiteral("Virheellinen työntekijänumero!");
inline const QString VirheellinenPoimijaViesti
    = QStringLiteral("Poimijanumero on virheellinen tai työntekijän työsuhde päättynyt!");

// Why the row's worker cannot have the row on its date (the message of the
// end-of-employment rule); empty when the worker is current or none is set.
QString TekijanEste();

// The checks of leaving the number field of a row (its picker number when
// `poimija`, otherwise its worker number, on the row's date): Tyhja when
// the field is empty, Torjuttu when the number was refused, with why in
// `viesti`.
enum class Numero { Tyhja, Kelpaa, Torjuttu };
Numero TarkistaNumero(bool poimija, QString &viesti);

// The answer of the checks to the number that its field took: `viesti`
// why it was refused, empty when it was taken. A refused number stays in
// the field for correction; once the event being handled (a focus change, a
// command) is over the field is marked (why in its tool tip), the user is
// told why (through the data module's report at level 0) and, when
// `takaisin`, the focus goes back into the field with the number selected.
void NumeronTarkistus(QLineEdit *kentta, const QString &viesti, bool takaisin);
// Why the row cannot be stored over its number field `numero`, checked on
// the row as it stands: the worker's employment on the row's date, or a
// picker number refused with no worker found for the row since. A refusal
// that a worker chosen by name or a date mended took away goes, and the
// field's mark with it. A stored event being edited is checked only when its
// number was refused or its worker or date changed: an event stored before
// stays editable.
QString NumeronEste(QLineEdit *numero);
// A command that stores the row, stopped by `este` of its number: the focus
// goes back into the number field, the number marked and selected, and the
// user is told why, unless the field's refusal of the number is about to.
void PysaytaNumeroon(QLineEdit *kentta, const QString &este);

// The unit abbreviation of the row's event type; empty without one.
QString YksikonLyhenne();

// The worker of the row from its picker number: false (worker cleared)
// when the number is unknown or the employment has ended.
bool HaeTekijaPoimijasta();

// The row's picker number from its worker (cleared when the worker has none).
void HaePoimijaTekijasta();

// The fields every entry form of the diary row has, wired alike.
struct Kentat {
    TDBEdit *ahinta;
    QCheckBox *lukitse;
    TDBComboBox *tlaji;
    TDBComboBox *tyokohde;
    QLabel *numeronOtsikko;
    TDBEdit *numero;
    TDBComboBox *tyontekija;
};

// The group "Lisätietoja": the row's memo (into `memo`) and, read-only, who
// stored and last changed the row and when, and where it came from.
QGroupBox *LuoLisatiedot(QWidget *isa, Dataset *rivi, TDBMemo *&memo);

// The rules the fields share: a price typed locks it and unlocking fetches
// it again (asked first when that replaces another price); a worker chosen
// by name gives the row its picker number and then its price. `hinta` fetches the price (with whatever follows it).
void KytkeKentat(QObject *lomake, const Kentat &kentat, const std::function<void()> &hinta);

// The number field bound to PoimijaNro ("Poimijanumero") for entry by
// picker number, otherwise to TekijaNro ("Työntekijänumero").
void AsetaNumerokentta(const Kentat &kentat, Dataset *rivi, bool poimija);

// Fills the event types, the work sites and the employees whose employment
// lasts on the row's date (today without one), each list on the row's value.
void TaytaListat(const Kentat &kentat, Dataset &rivi);

// Runs a field's rule as the field is left for another control or taken by
// a command of the form (Komentoportti), right after the field has written
// the value typed into it: a command acts on what the rule made of the
// value. A text the field refused itself runs no rule. Only while the form
// is shown.
class Poistumiset : public QObject {
public:
    explicit Poistumiset(QWidget *lomake);
    void lisaa(QWidget *kentta, std::function<void()> saanto);

protected:
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    QWidget *m_lomake;
    std::vector<std::pair<QObject *, std::function<void()>>> m_saannot;
};

// The values of a row kept for the next one, and which of them the user
// wants carried over.
struct Toistuvat {
    QVariant pvm, tlaji, tyokohde, ahinta, korjaus, tekija, poimija, maara;
};
struct Pidettavat {
    bool pvm = false, tlaji = false, tyokohde = false, ahinta = false, korjaus = false, tekija = false,
         maara = false;
};
Toistuvat TallennaToistuvat(Dataset &rivi);
// Writes the kept values into the (new) row, putting it into edit first.
void PalautaToistuvat(Dataset &rivi, const Toistuvat &arvot, const Pidettavat &pidettavat);

} // namespace syottotuki
