#pragma once

#include "platform/db/table.h"

#include <QString>

// A table narrowed by a filter for a while (the pay entry form narrows the
// pay list to its pay, a batch of slips to the pay year) and brought back
// when this goes: an edit left open is cancelled, and the rows it showed
// are shown again with only those written meanwhile read anew. A table not
// open is left as it is.
class RajattuLista {
public:
    RajattuLista(Table &taulu, const QString &suodatin);
    ~RajattuLista();
    RajattuLista(const RajattuLista &) = delete;
    RajattuLista &operator=(const RajattuLista &) = delete;

private:
    Table &m_taulu;
    Table::ShownRows m_naytetyt;
    bool m_rajattu = false;
};
