#include "payroll/calculation/otsakkeenkentat.h"

#include "data/schema/tablecatalogue.h"
#include "data/summakentat.h"
#include "platform/db/dataset.h"

#include <iterator>

namespace {

const char *const Nimet[] = {
    "PmPalkkaMalli", "EiTyel", "TekijaNro", "PalkkaNro", "AlkaaPvm", "LoppuuPvm", "KuittausPvm", "PKSuorituslaji",
    "Pvm_kpl", "EPA", "EPASotu", "EPATVM", "EPAElakePalkka", "EPASotuton", "UlkOpVah", "VahEnEpid", "Brutto", "Vero",
    "AutoEtu", "AutoTAPerKorvaus", "AutoKM", "AsuntoKorko", "OptioEtu", "LuonEd40", "LuonEdYhteensa", "KmYhteensa",
    "VeroVapYht", "TVMTt", "TVMTa", "Sotu", "PvRahaMaksu", "TELTt", "TELTa", "LELTt", "LELTa", "TaELtt", "TaELTa",
    "Tja16", "SaaRahaa"};
static_assert(std::size(Nimet) == size_t(Otsakekentta::Maara));

const QString Ensimmainen = QStringLiteral("Ennakot");

bool onNumeerinen(FieldType tyyppi)
{
    switch (tyyppi) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Short:
    case FieldType::LongInteger:
        return true;
    default:
        return false;
    }
}

// The header's fields in the data module's order (the physical order when it has none).
QStringList otsakkeenKentat(const Dataset &otsake)
{
    static const QStringList jarjestys = [] {
        QStringList nimet;
        for (const schema::PersistentField &kentta : schema::persistentFieldOrder(QStringLiteral("VN_PALKAT")))
            nimet << kentta.name;
        return nimet;
    }();
    if (!jarjestys.isEmpty())
        return jarjestys;
    QStringList nimet;
    for (const auto &kentta : otsake.fields())
        nimet << kentta->name();
    return nimet;
}

} // namespace

void OtsakkeenKentat::kayttoon(const Dataset &otsake)
{
    if (ennallaan(otsake))
        return;
    m_otsake = &otsake;
    m_kaikki.clear();
    for (const auto &kentta : otsake.fields())
        m_kaikki.emplace_back(kentta.get(), kentta->name());
    m_kentat.clear();
    for (const char *nimi : Nimet)
        m_kentat.push_back(otsake.findField(QString::fromLatin1(nimi)));
    m_nollattavat.clear();
    bool nollataan = false;
    for (const QString &nimi : otsakkeenKentat(otsake)) {
        nollataan = nollataan || nimi.compare(Ensimmainen, Qt::CaseInsensitive) == 0;
        if (!nollataan)
            continue;
        Field *kentta = otsake.findField(nimi);
        if (kentta && kentta->kind() == FieldKind::Data && onNumeerinen(kentta->type()))
            m_nollattavat.push_back(kentta);
    }
    m_summakentat.clear();
}

bool OtsakkeenKentat::ennallaan(const Dataset &otsake) const
{
    const auto &kentat = otsake.fields();
    if (m_otsake != &otsake || kentat.size() != m_kaikki.size())
        return false;
    for (size_t i = 0; i < kentat.size(); ++i) {
        if (kentat[i].get() != m_kaikki[i].first || kentat[i]->name() != m_kaikki[i].second)
            return false;
    }
    return true;
}

Field &OtsakkeenKentat::operator[](Otsakekentta kentta) const
{
    Field *loydetty = m_kentat[size_t(kentta)];
    return loydetty ? *loydetty : m_otsake->fieldByName(QString::fromLatin1(Nimet[size_t(kentta)]));
}

Field &OtsakkeenKentat::operator[](const Summakentta &kentta)
{
    for (const auto &[summakentta, loydetty] : m_summakentat) {
        if (summakentta == &kentta)
            return *loydetty;
    }
    Field &loydetty = m_otsake->fieldByName(kentta.nimi);
    m_summakentat.emplace_back(&kentta, &loydetty);
    return loydetty;
}
