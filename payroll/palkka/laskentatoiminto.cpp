#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"

#include <QLabel>
#include <utility>

namespace {

// A figure at -0.10 or below is shown red with its mark.
void merkitseNegatiivinen(QLabel *luku, QLabel *merkki, double arvo)
{
    const bool negatiivinen = arvo <= -0.10;
    luku->setStyleSheet(negatiivinen ? QStringLiteral("color: red") : QString());
    merkki->setStyleSheet(negatiivinen ? QStringLiteral("color: red") : QString());
    merkki->setVisible(negatiivinen);
}

} // namespace

void TPalkkaKForm::Ac_LaskeExecute()
{
    sitoutaMuokkaus();
    if (vaihe() > 0) {
        NaytaTilat();
        return;
    }
    if (DS_Muokkaus().isEmpty())
        return;
    LaskeRiviMuutoksesta = false;
    Dataset &otsake = DS_PK();
    QList<Dataset *> hiljaiset;
    QList<Bookmark> kohdat;
    Laskentatulos tulos;
    try {
        for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
            rivit->checkBrowseMode();
        for (Dataset *ds : {static_cast<Dataset *>(RxMemD_Tulot), static_cast<Dataset *>(RxMD_kulut), &otsake}) {
            ds->disableControls();
            hiljaiset << ds;
        }
        kohdat = {RxMemD_Tulot->bookmark(), RxMD_kulut->bookmark()};
        LisaaKiinteatVahRivit();
        otsakeMuokkaukseen();
        m_laskenta->setJaljitys(LaskennanJaljitys);
        tulos = m_laskenta->LaskeHloPalkka(*RxMemD_Tulot, *RxMD_kulut, otsake);
    } catch (const std::exception &e) {
        virhe(QStringLiteral("VIRHE Ac_LaskeExecute / GotoBookmark alku: "), e);
    }

    LabelEiTyel->setVisible(tulos.eiTyELHuomautus);
    merkitseNegatiivinen(LabelEpa, LabelEpaMerkki, otsake.fieldByName(QStringLiteral("EPA")).asFloat());
    merkitseNegatiivinen(LabelSaaRahaa, LabelSaaMerkki, otsake.fieldByName(QStringLiteral("SaaRahaa")).asFloat());
    LabelSaaRahaa->setStyleSheet(LabelSaaMerkki->isVisibleTo(this) ? QStringLiteral("color: red")
                                                                   : QStringLiteral("color: blue"));

    MemDataset *rivit[] = {RxMemD_Tulot, RxMD_kulut};
    for (int i = 0; i < kohdat.size(); ++i) {
        try {
            if (rivit[i]->bookmarkValid(kohdat.at(i)))
                rivit[i]->gotoBookmark(kohdat.at(i));
        } catch (const std::exception &) {
            // A row the calculation removed: the position stays where it is.
        }
    }
    try {
        for (Dataset *ds : std::as_const(hiljaiset))
            ds->enableControls();
        NaytaTilat();
    } catch (const std::exception &e) {
        virhe(QStringLiteral("VIRHE Ac_LaskeExecute / GotoBookmark loppu: "), e);
    }
    m_huomautukset = tulos.huomautukset;
    if (!m_avataan)
        naytaHuomautukset();
    LaskeRiviMuutoksesta = true;
    LaskennanJaljitys = false;
}

void TPalkkaKForm::EnsimmainenLaskenta()
{
    Ac_LaskeExecute();
    m_avataan = false;
    naytaHuomautukset();
}

void TPalkkaKForm::naytaHuomautukset()
{
    for (const QString &huomautus : std::exchange(m_huomautukset, {}))
        m_viestit->varoitus(huomautus);
}
