// The display labels of the fields that lists, grids, order choices and
// messages show: the user reads these, never the stored column names. A
// field name means the same in every table, so one list serves them all.

#include "data/schema/fieldlabels.h"

#include "platform/db/fieldlabels.h"

#include <QHash>

namespace schema {

// Finds the display label for a stored field name, ignoring letter case. Both "Tullut_pvm" and
// "tullut_PVM" give "Tullut". A name missing from the list gives an empty QString, because
// QHash::value returns a default-constructed value.
QString fieldLabel(const QString &fieldName)
{
    // A function-local static, so the hash is built only on the first call. C++ guarantees that
    // this initialisation runs exactly once, even if threads call at the same time.
    static const QHash<QString, QString> labels = [] {
        // Names are Latin-1 literals and labels are UTF-8 literals, because labels such as
        // "Lisänimi" hold non-ASCII letters. Several names may share a label: TekijaNro, PLNro and
        // PalkkaNro all show "Nro".
        const std::initializer_list<std::pair<const char *, const char *>> pairs = {
            // Employees.
            {"TekijaNro", "Nro"},
            {"PoimijaNro", "Poimijanro"},
            {"PalkkaVuosi", "Palkkavuosi"},
            {"Lisanimi", "Lisänimi"},
            {"Nimet", "Nimi"},
            {"Hetu", "Henkilötunnus"},
            {"UlkomHetu", "Ulkomainen tunniste"},
            {"LahiOs", "Lähiosoite"},
            {"PostiNro", "Postinumero"},
            {"PostiPaikka", "Postitoimipaikka"},
            {"UlkomLahiOs", "Ulkomainen osoite"},
            {"UlkomPostiNro", "Ulkomainen postinumero"},
            {"UlkomKaupunki", "Ulkomainen kaupunki"},
            {"Puh1", "Puhelin"},
            {"Puh2", "Puhelin 2"},
            {"SPosti", "Sähköposti"},
            {"ElakeVakuutus", "Eläkevakuutus"},
            {"EnnakonPpros", "Pidätys-%"},
            {"EnnakonPLisaPros", "Lisä-%"},
            {"Pvraja_e", "Päivätulon raja"},
            {"VuosiRaja_e", "Tuloraja"},
            {"Tullut_pvm", "Tullut"},
            {"Lopetus_pvm", "Lopettanut"},
            {"SuorituslajiTunnus", "Suorituslaji"},
            {"TiliNro", "Tili"},
            {"IBANTilinumero", "IBAN-tilinumero"},
            {"Ibanmuotoiltu", "IBAN-tilinumero"},
            {"BICKoodi", "BIC"},
            {"TuntiPalkka", "Tuntipalkka"},
            {"KKpalkka", "Kuukausipalkka"},
            {"HenkiloPiiri", "Henkilöpiiri"},
            {"voimassa", "Verokortti alkaen"},
            {"TyELVakAlkaa", "TyEL alkaen"},
            {"Lisatietoja", "Lisätietoja"},
            // Personnel groups.
            {"Sopimusnro", "Sopimusnumero"},
            // Pay types.
            {"PLNro", "Nro"},
            {"PLNimi", "Nimi"},
            {"PLNimiTabbed", "Nimi"},
            {"PLPlusMiinus", "+/-"},
            {"PLMaara", "Määrä"},
            {"PLYks", "Yksikkö"},
            {"PLAhinta", "À-hinta"},
            {"PLKerroin", "Kerroin"},
            {"PLTiliNro", "Kirjanpitotili"},
            {"PLKP", "Kust. pk."},
            {"PLSuosikki", "Suosikki"},
            {"PLYksKuittaus", "Oletus"},
            // Calculation data.
            {"TekijaElaVakPros", "Työntekijän TyEL-%"},
            {"TantajaTEL", "Työnantajan TyEL-%"},
            {"TantajaSotuPros", "Sotu-%"},
            {"TekijaTVMpros", "Työntekijän tvm-%"},
            {"TantajaTVMpros", "Työnantajan tvm-%"},
            {"TekijaSvMaksuPros", "Sv-maksu-%"},
            // Pays.
            {"PalkkaNro", "Nro"},
            {"Tyontekija", "Työntekijä"},
            {"SukunimiEtunimi", "Työntekijä"},
            {"AlkaaPvm", "Alkaa"},
            {"LoppuuPvm", "Loppuu"},
            {"KuittausPvm", "Palkkapäivä"},
            {"Brutto", "Rahapalkka"},
            {"SaaRahaa", "Maksetaan"},
            {"VaiheNimi", "Vaihe"},
            {"KpVaiheNimi", "Kirjanpito"},
            // Accounts of the chart of accounts.
            {"Kaytossa", "Käytössä"},
            {"D_k", "Debet/kredit"},
            {"TaseL", "Tase"},
            {"ALVP", "Alv"},
            // Bank accounts.
            {"TilinNimi", "Tilin nimi"},
            {"TunnusSepa", "Palvelutunnus"},
            {"MAPolku", "Maksuaineiston polku"},
        };
        // Keys are stored in lower case, which makes the lookup below ignore case. If two names
        // were equal apart from case, insert would keep the later pair's label.
        QHash<QString, QString> h;
        for (const auto &[name, label] : pairs)
            h.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(label));
        return h;
    }();
    // The argument is lowered in the same way as the stored keys, so its spelling does not matter.
    return labels.value(fieldName.toLower());
}

// Registers fieldLabel with the platform layer as the source of field labels. A plain function
// with only static state is passed, so the pointer stays valid for the whole run.
void installFieldLabels()
{
    setFieldLabelSource(&fieldLabel);
}

} // namespace schema
