#include "payroll/palkka/palkkakform.h"

#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/palkkalomakkeentila.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The window's saving and stage actions: the pay does the work, the window
// writes its open cell first and follows the stage afterwards.

// A payment day typed that is no date stops saving, accepting and paying in
// cash until it is corrected: the pay would go on with its old day.
bool TPalkkaKForm::Act_talletaRivitExecute()
{
    if (!KentatKelpaavat(this))
        return false;
    sitoutaMuokkaus();
    return m_kirjaus->Talleta();
}

bool TPalkkaKForm::hyvaksy()
{
    if (!KentatKelpaavat(this))
        return false;
    sitoutaMuokkaus();
    const bool hyvaksytty = m_kirjaus->Hyvaksy(windowTitle(), chViimeinenPalkka->isChecked());
    DS_PKStateChange();
    if (hyvaksytty)
        Ac_LaskeExecute();
    naytaHuomautukset();
    return hyvaksytty;
}

void TPalkkaKForm::Ac_hyvaksyExecute()
{
    hyvaksy();
}

void TPalkkaKForm::Ac_TilaMuutosExecute()
{
    if (!m_kirjaus->PalautaKeskeneraiseksi(windowTitle()))
        return;
    DS_PKStateChange();
    Ac_LaskeExecute();
}

void TPalkkaKForm::Act_kateismaksuExecute()
{
    if (!KentatKelpaavat(this))
        return;
    sitoutaMuokkaus();
    m_kirjaus->Kateismaksu(windowTitle(), chViimeinenPalkka->isChecked());
    DS_PKStateChange();
    NaytaTilat();
    naytaHuomautukset();
}

void TPalkkaKForm::DS_PKStateChange()
{
    if (PalkkaKForm != this)
        return;
    try {
        const int nyt = vaihe();
        const bool kesken = nyt < 1;
        for (TKQDBGrid *ruudukko : {DBGridEH_T, DBGridEH_V}) {
            ruudukko->setEditTriggers(kesken ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
            ruudukko->setEnabled(true);
        }
        Ac_TilaMuutos->setEnabled(!kesken);
        Ac_hyvaksy->setEnabled(kesken);
        Ac_InsRow->setEnabled(kesken);
        Ac_DelRow->setEnabled(kesken);
        Act_kateismaksu->setEnabled(nyt < 2);
        for (QWidget *w : std::initializer_list<QWidget *> {chViimeinenPalkka, Button1, HenkiloPiiri, Selite})
            w->setEnabled(kesken);
        if (!kesken)
            DBDateEdit_maksuPvm->setEnabled(false);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe DS_PKStateChange: "), e);
    }
}
