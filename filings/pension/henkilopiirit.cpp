#include "filings/pension/henkilopiirit.h"

#include "data/dmodvn.h"
#include "framework/controls/valuecombobox.h"
#include "platform/db/table.h"

void TaytaHenkilopiirit(TValueComboBox &valinta)
{
    valinta.clear();
    valinta.setMaxVisibleItems(15);
    Table &piirit = *DModVN->tb_HenkiloPiiri;
    if (!piirit.isActive())
        piirit.open();
    for (piirit.first(); !piirit.eof(); piirit.next())
        valinta.addItem(piirit.fieldByName(QStringLiteral("Nimi")).asString(),
                        piirit.fieldByName(QStringLiteral("Nro")).asString());
    valinta.setCurrentIndex(-1);
}
