#include "data/rajattulista.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"

RajattuLista::RajattuLista(Table &taulu, const QString &suodatin)
    : m_taulu(taulu)
{
    if (!m_taulu.isActive())
        return;
    m_taulu.checkBrowseMode();
    m_naytetyt = m_taulu.shownRows();
    m_taulu.setFilter(suodatin);
    m_taulu.setFiltered(true);
    m_rajattu = true;
}

RajattuLista::~RajattuLista()
{
    if (!m_rajattu)
        return;
    try {
        if (m_taulu.state() != Dataset::State::Browse)
            m_taulu.cancel();
        m_taulu.showAgain(std::move(m_naytetyt));
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe palkkalistan palautuksessa: ") + virheTeksti(e));
    }
}
