// Company tables of the work diary and working time.

#include "data/schema/tabledefs.h"
#include "data/schema/tablebuilders.h"

namespace schema::tables {

using namespace build;

// Diary events: one row a recorded piece of work. The indexes serve the
// diary's list (by date, by worker and entry time, by entry day) and the
// merge of events exchanged between computers (by GUID, which compares
// without regard to case as every text index: a search uses COLLATE FINNISH).
TableDef vnPk()
{
    return table("VN_PK", 1,
        {
            longInt("Tunnus"),
            longInt("TekijaNro"),
            longInt("PoimijaNro"),
            date("Pvm"),
            longInt("TLaji"),
            number("Maara"),
            number("Ahinta"),
            number("Korjaus"),
            number("Yhteensa"),
            longInt("Tyokohde"),
            shortInt("TietoLahde"),
            shortInt("Kuitattu"),
            longInt("PalkkaNro"),
            longInt("PalkkariviNro"),
            memo("Lisatietoja", 100),
            timestamp("Syottoaika"),
            alpha("Syottaja", 20),
            timestamp("Muutosaika"),
            alpha("Muuttaja", 20),
            alpha("GUID", 38),
            longInt("Koonti"),
        },
        {
            index("IPvm", {"Pvm"}),
            index("ITekijaSyottoaika", {"TekijaNro", "Syottoaika"}),
            index("ISyottoaika", {"Syottoaika"}),
            index("IGUID", {"GUID"}),
            index("IPoimijaNro", {"PoimijaNro"}),
            index("ITLaji", {"TLaji"}),
        });
}

// The exchange state of a diary event by its GUID. On a scale computer: the
// event was deleted there (`Poistettu`) at `Poistoaika`, which its export
// carries to the master. On the master: the event was deleted there by
// hand (`Poistettu`), so that no scale computer brings it again; and, in a
// company whose imports an earlier build recorded, what that import took or
// told of the scale's copy (`Vaaka`, a SHA-256 digest of its figures, or
// "poistettu" once its deletion was told) and the master's own figures as
// it left them (`Isanta`): an import reads them until it has recorded the
// event's versions in VN_PK_Versiot.
TableDef vnPkSiirtotila()
{
    return table("VN_PK_Siirtotila", 1,
        {
            alpha("GUID", 38),
            logical("Poistettu"),
            alpha("Vaaka", 64),
            alpha("Isanta", 64),
            timestamp("Poistoaika"),
        });
}

// On the master: every version of an exchanged diary event it has seen, by
// GUID. A version is the event's figures with its change time, as a digest
// (tapahtumaversio): as a scale computer's file held it, with that change
// time as the scale computer stamped it (`Muutosaika`), and the master's
// copy as the import of it left it where the two differ (`Isanta`: its
// pricing stamps its own time); or the master's copy alone; or
// "poistettu" once a scale computer's deletion of it was told or taken,
// with the latest such deletion's time where the scale computer gave it. A
// scale computer's copy whose version is here (in either column), or that
// was changed before the newest copy seen from any scale computer, is
// merely behind (or unchanged) and changes nothing; any other is an edit
// made there. A version of an event typed here, which no import brought,
// is seen only (`Oma`): a scale computer's later edit of it is told, never
// taken. The versions an earlier build recorded have neither time nor the
// master's copy beside them.
TableDef vnPkVersiot()
{
    return table("VN_PK_Versiot", 2,
        {
            alpha("GUID", 38),
            alpha("Versio", 16),
            timestamp("Muutosaika"),
            alpha("Isanta", 16),
            logical("Oma"),
        });
}

// Diary price list. A price is looked up by its event type, work site and
// worker, the newest on or before a day (one look-up for each priced event).
TableDef vnPkHinnasto()
{
    return table("VN_PK_Hinnasto", 4,
        {
            longInt("TLaji"),
            date("Pvm"),
            longInt("Tyokohde"),
            longInt("TekijaNro"),
            number("Hinta"),
        },
        {
            index("IHinnanHaku", {"TLaji", "Tyokohde", "TekijaNro", "Pvm"}),
        });
}

// Diary event types.
TableDef vnPkTLajit()
{
    return table("VN_PK_TLajit", 1,
        {
            longInt("Tunnus"),
            alpha("Nimi", 40),
            longInt("Yksikko"),
            number("Oletushinta"),
            longInt("Palkkalaji"),
            longInt("LomveraTapahtumalaji"),
            memo("Selite", 100),
            number("Taara"),
        },
        {
            index("INimiDesc", {"Nimi"}), // ascending despite its name
        });
}

// Diary work sites.
TableDef vnPkTyokohteet()
{
    return table("VN_PK_Tyokohteet", 1,
        {
            longInt("Tunnus"),
            alpha("Nimi", 40),
            longInt("PLohko"),
            longInt("KLohko"),
        },
        {
            index("INimiDesc", {"Nimi"}), // ascending despite its name
        });
}

// Diary units.
TableDef vnPkYksikot()
{
    return table("VN_PK_Yksikot", 1,
        {
            longInt("Tunnus"),
            alpha("Lyhenne", 5),
            alpha("Nimi", 20),
            number("Paino"),
            number("Tilavuus"),
        });
}

// Working-time events: one row an employee's working period. The indexes
// serve the period filter and report (by start) and the group entry's
// latest recorded rows (by end).
TableDef vnTyoaika()
{
    return table("VN_Tyoaika", 2,
        {
            longInt("TekijaNro"),
            timestamp("Aloitusaika"),
            timestamp("LopetusAika"),
            timestamp("TaukoAlkoi"),
            timestamp("TaukoLoppui"),
            time("Kokonaistyoaika"),
            alpha("Kommentti", 100),
        },
        {
            index("IAloitusaika", {"Aloitusaika"}),
            index("ILopetusAika", {"LopetusAika"}),
        });
}

// Work tables of the quantities per worker, rebuilt by each run: the
// period's sums per worker and event type, the event types found with their
// pay types, and one row a worker with the quantities of up to eight chosen
// event types, which the printout reads.
TableDef vxKeratyt()
{
    return table("VX_Keratyt", 2,
        {
            longInt("TekijaNro"),
            longInt("TLaji"),
            number("maarat"),
            number("eurot"),
        });
}

TableDef vxKeratytTL()
{
    return table("VX_KeratytTL", 0,
        {
            longInt("TLaji"),
            longInt("PalkkaLaji"),
            longInt("Tunnus"),
        });
}

// The worker's name is the surname and first names joined by a blank, as
// long as the employee table lets them be.
TableDef vxKplTja()
{
    const TableDef henkilot = vnHenkilot();
    const auto koko = [&henkilot](const char *kentta) {
        return henkilot.fields.at(henkilot.fieldIndex(QString::fromLatin1(kentta))).size;
    };
    return table("VX_KPLTja", 1,
        {
            longInt("TekijaNro"),
            alpha("Nimi", koko("Sukunimi") + 1 + koko("Etunimet")),
            number("Laji1"),
            number("Laji2"),
            number("Laji3"),
            number("Laji4"),
            number("Laji5"),
            number("Laji6"),
            number("Laji7"),
            number("Laji8"),
        });
}

} // namespace schema::tables
