#pragma once

#include <QString>
#include <utility>
#include <vector>

class Dataset;
class Field;
struct Summakentta;

// The pay-header fields the calculation reads and writes by their own names.
enum class Otsakekentta {
    PmPalkkaMalli, EiTyel, TekijaNro, PalkkaNro, AlkaaPvm, LoppuuPvm, KuittausPvm, PKSuorituslaji,
    Pvm_kpl, EPA, EPASotu, EPATVM, EPAElakePalkka, EPASotuton, UlkOpVah, VahEnEpid, Brutto, Vero,
    AutoEtu, AutoTAPerKorvaus, AutoKM, AsuntoKorko, OptioEtu, LuonEd40, LuonEdYhteensa, KmYhteensa,
    VeroVapYht, TVMTt, TVMTa, Sotu, PvRahaMaksu, TELTt, TELTa, LELTt, LELTa, TaELtt, TaELTa, Tja16,
    SaaRahaa,
    Maara
};

// The fields of a pay header, found by name once for a header dataset and
// kept for the next calculation on it while it keeps the same fields.
class OtsakkeenKentat {
public:
    // Makes the fields those of `otsake`, finding them anew unless they are
    // still the ones found before.
    void kayttoon(const Dataset &otsake);

    // A field the header lacks is a DatabaseError, as when asked by name.
    Field &operator[](Otsakekentta kentta) const;
    Field &operator[](const Summakentta &kentta);

    // The numeric data fields a calculation zeroes first: "Ennakot" and
    // those after it in the data module's order.
    const std::vector<Field *> &nollattavat() const { return m_nollattavat; }

private:
    bool ennallaan(const Dataset &otsake) const;

    const Dataset *m_otsake = nullptr;
    // Every field of the dataset with its name, as they were when found.
    std::vector<std::pair<const Field *, QString>> m_kaikki;
    std::vector<Field *> m_kentat;    // by Otsakekentta; nullptr for a missing one
    std::vector<Field *> m_nollattavat;
    std::vector<std::pair<const Summakentta *, Field *>> m_summakentat;   // found when first asked
};
