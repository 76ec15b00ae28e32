#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "framework/controls/pvmedit.h"
#include "data/kayttajaviestit.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/dataset.h"

#include <QAction>

// The payment day is changed only through the "..." button, and only to a day
// of the current pay year. The check is armed five seconds after the form was
// made, so that filling the form on opening does not run it.

void TPalkkaKForm::TimerMpvmTimer()
{
    m_maksupaivaViritetty = true;
}

void TPalkkaKForm::Button1Click()
{
    m_vanhaMaksupaiva = DS_PK().fieldByName(QStringLiteral("KuittausPvm")).asDate();
    DBDateEdit_maksuPvm->setEnabled(true);
    DBDateEdit_maksuPvm->setFocus();
}

void TPalkkaKForm::DBDateEdit_maksuPvmExit()
{
    if (!m_maksupaivaViritetty || vaihe() != 0) {
        DBDateEdit_maksuPvm->setEnabled(false);
        return;
    }
    const QDate maksupaiva = DS_PK().fieldByName(QStringLiteral("KuittausPvm")).asDate();
    const int vuosi = NykyinenPalkkavuosi;
    if (maksupaiva.isValid() && maksupaiva >= QDate(vuosi, 1, 1) && maksupaiva <= QDate(vuosi, 12, 31)) {
        DBDateEdit_maksuPvm->setEnabled(false);
        return;
    }
    m_viestit->virhe(QStringLiteral("Maksupäivä ei ole kirjausvuodella ") + QString::number(vuosi));
    m_viestit->varoitus(QStringLiteral("Virhetilanteen vuoksi alkuperäinen maksupäivä on palautettu."));
    m_kirjaus->kirjoitaOtsakkeeseen(QStringLiteral("KuittausPvm"), m_vanhaMaksupaiva);
    DBDateEdit_maksuPvm->setFocus();
}

void TPalkkaKForm::DBCheckBoxEiTyelClick()
{
    if (LaskeRiviMuutoksesta && vaihe() == 0)
        Ac_LaskeExecute();
}
