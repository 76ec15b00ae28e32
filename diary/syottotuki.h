#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// What the diary's entry forms and the scale station share over the edited
// diary row (the data module's Tb_PK): the price lock, the checks of the
// number field and the values carried over to the next row.
namespace syottotuki {

// The price of the row by the price rule, unless the user locked it.
void HaeAHinta(bool lukittu);

// The worker of a typed number on `paiva` (the shared end-of-employment rule).
enum class Tekija { Kelpaa, Paattynyt, Tuntematon };
Tekija TarkistaTekija(qint64 tekijaNro, const QDate &paiva);

inline const QString PaattynytViesti = QStringLiteral("Voit syöttää palkkoja vain nykyisille työntekijöille!");
inline const QString VirheellinenTekijaViesti = QStringLiteral("Virheellinen työntekijänumero!");
inline const QString VirheellinenPoimijaViesti
    = QStringLiteral("Poimijanumero on virheellinen tai työntekijän työsuhde päättynyt!");

// The worker of the row from its picker number: false (worker cleared)
// when the number is unknown or the employment has ended.
bool HaeTekijaPoimijasta();

// The row's picker number from its worker (cleared when the worker has none).
void HaePoimijaTekijasta();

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
