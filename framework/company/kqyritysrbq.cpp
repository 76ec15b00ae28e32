#include "framework/company/kqyritysrbq.h"

#include "framework/company/yritysvalinta.h"

#include <QPushButton>

TYritysvalintaFRM *TKQYritysRbq::CreateDialog()
{
    bool ostoreskontra = false;
    bool myyntireskontra = false;
    bool vexarion = false;
    if (OnTarkistaModulit)
        OnTarkistaModulit(ostoreskontra, myyntireskontra, vexarion);
    auto *dialogi = new TYritysvalintaRbqFRM(this);
    dialogi->btnOstoreskontra->setEnabled(ostoreskontra);
    dialogi->btnLaskutus->setEnabled(myyntireskontra);
    dialogi->setWindowTitle(Caption);
    return dialogi;
}
