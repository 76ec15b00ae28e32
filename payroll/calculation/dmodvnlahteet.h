#pragma once

#include "payroll/calculation/palkkalaskennanlahteet.h"

class TDModVN;

// The calculation's look-ups answered by the data module from the open
// company: the employee and the year's calculation data from its tables,
// the payment kind from the base data. Each look-up leaves the data module's
// table where it positioned it, as the pay entry form expects.
class DModVNLahteet : public PalkkaLaskennanLahteet {
public:
    explicit DModVNLahteet(TDModVN &dm) : m_dm(dm) {}

    int nykyinenPalkkavuosi() override;
    std::optional<LaskennanTyontekija> tyontekija(int tekijaNro) override;
    std::optional<LaskennanSuorituslaji> suorituslaji(int tunnus) override;
    std::optional<Laskentatiedot> laskentatiedot(int vuosi) override;
    void ilmoitaVirhe(const QString &teksti) override;

private:
    TDModVN &m_dm;
};
