#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Dataset;

// The tax administration's forms filled for a foreign employee: 5057 (a
// limited taxpayer's application for a source-tax card, tax card or
// prepayment), 6150 (registration of a foreigner working temporarily in
// Finland) and 6148 (application for progressive taxation).
enum class Tyontekijalomake { L5057, L6150, L6148 };

// The employee's values the forms take.
struct LomakkeenTyontekija {
    QString Sukunimi, Etunimet, Hetu, Sukupuoli, UlkomHetu;
    QString LahiOs, PostiNro, PostiPaikka;
    QString UlkomLahiOs, UlkomPostiNro, UlkomKaupunki;
    QString Ammattinimike, BICKoodi, IBANTilinumero;
    QString Kotivaltio, NimiEnglanti; // the home country's Finnish and English names
    QDate TullutPvm;

    // The values of the current row of the employee dataset "Tyontekija".
    static LomakkeenTyontekija Rivilta(const Dataset &tyontekija);
};

// The company's values the forms take.
struct LomakkeenTyonantaja {
    QString Nimi, LyTunnus;
};

using LomakkeenArvo = QPair<QString, QString>; // the field's full name, its value

// The form's number ("5057").
QString lomakkeenNumero(Tyontekijalomake lomake);
// The language choices of the form, in order; the first is "Suomi".
QStringList lomakkeenKielet(Tyontekijalomake lomake);
// The template's file name in the base-data folder for the language
// choice `kieli` (an index of lomakkeenKielet): "5057.pdf", "5057_ee.pdf" ...
QString lomakepohjanNimi(Tyontekijalomake lomake, int kieli);

// The foreign address: street, postal code and city, then the home
// country by its Finnish name when `suomeksi`, else by its English name;
// the parts that are empty are left out.
QString ulkomainenOsoite(const LomakkeenTyontekija &t, bool suomeksi);

// The fields of the form in the language choice `kieli` in the order they
// are set; a field whose value is empty is not among them. A check box
// takes "Yes".
QList<LomakkeenArvo> lomakkeenKentat(Tyontekijalomake lomake, int kieli, const LomakkeenTyontekija &t,
                                     const LomakkeenTyonantaja &yritys);
