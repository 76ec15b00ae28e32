// The pay slip of the pay on the form.
#include "payroll/palkka/palkkakform.h"

#include "payroll/paa/paaikkunanpalvelut.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/dataset.h"

#include <QCheckBox>

void TPalkkaKForm::AsetaPalkkalaskelmanTulostus(PalkkalaskelmanTulostus *tulostus)
{
    s_tulostus = tulostus;
}

void TPalkkaKForm::ToolButton2Click()
{
    if (!s_tulostus)
        return;
    // The header is written with the rows by the saving below.
    sitoutaMuokkaus();
    m_kirjaus->TaytaVastalajit();
    Ac_LaskeExecute();
    // The slip is printed from the stored pay, so a pay that could not be
    // saved is not printed.
    if (!Act_talletaRivitExecute())
        return;
    try {
        if (s_tulostus->TulostaPalkkalaskelma(m_kirjaus->palkkaNro, cbPalkkaKuittaus->isChecked())) {
            m_kirjaus->otsakeMuokkaukseen();
            DS_PK().fieldByName(QStringLiteral("Tulostettu")).setValue(1);
            m_kirjaus->postaaOtsake();
        }
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe ToolButton2Click: "), e);
    }
    LaskeRiviMuutoksesta = true;
}
