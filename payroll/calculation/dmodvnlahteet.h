#pragma once

#include "payroll/calculation/palkkalaskennanlahteet.h"
#include "platform/db/tablewatch.h"

#include <unordered_map>

class TDModVN;

// The calculation's look-ups answered by the data module from the open
// company: the employee and the year's calculation data from its tables,
// the payment kind from the base data. The employee look-up leaves the
// employee table on the employee, as the pay entry form expects.
//
// What is found is kept for the next calculations while its table is
// unwritten: a write through any table or statement of the connection, a
// rollback or another connection's commit makes the next look-up read the
// table again.
class DModVNLahteet : public PalkkaLaskennanLahteet {
public:
    explicit DModVNLahteet(TDModVN &dm);

    int nykyinenPalkkavuosi() override;
    std::optional<LaskennanTyontekija> tyontekija(int tekijaNro) override;
    std::optional<LaskennanSuorituslaji> suorituslaji(int tunnus) override;
    std::optional<Laskentatiedot> laskentatiedot(int vuosi) override;
    double muidenPalkkojenTyelAnsiot(int tekijaNro, int palkkaNro, const QDate &paiva) override;
    std::optional<double> verokortitonPidatys(int vuosi) override;
    void ilmoitaVirhe(const QString &teksti) override;

private:
    // Values read from one table, by key, kept while the table is unwritten.
    template <typename T>
    struct Muisti {
        TableWatch muutokset;
        std::unordered_map<int, T> arvot;

        // The kept value of `avain`, else what `lue` gives, kept when found.
        // Every value is forgotten once the table was written.
        template <typename F>
        std::optional<T> hae(int avain, F &&lue)
        {
            if (!muutokset.unchanged()) {
                arvot.clear();
                muutokset.mark();
            }
            if (const auto loytyi = arvot.find(avain); loytyi != arvot.end())
                return loytyi->second;
            std::optional<T> arvo = lue();
            if (arvo)
                arvot.emplace(avain, *arvo);
            return arvo;
        }
    };

    std::optional<LaskennanTyontekija> lueTyontekija(int tekijaNro);
    std::optional<LaskennanSuorituslaji> lueSuorituslaji(int tunnus);
    std::optional<Laskentatiedot> lueLaskentatiedot(int vuosi);

    TDModVN &m_dm;
    Muisti<LaskennanTyontekija> m_tyontekijat;
    Muisti<LaskennanSuorituslaji> m_suorituslajit;
    Muisti<Laskentatiedot> m_laskentatiedot;
};
