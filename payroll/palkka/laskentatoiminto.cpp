#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "payroll/calculation/ennakonpidatys.h"
#include "payroll/palkka/palkkalomakkeentila.h"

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
    const std::optional<Laskentatulos> tulos = m_kirjaus->Laske();
    if (!tulos) {
        if (vaihe() > 0)
            NaytaTilat();
        return;
    }
    naytaLaskenta(*tulos);
    if (!m_avataan)
        naytaHuomautukset();
    LaskennanJaljitys = false;
}

void TPalkkaKForm::naytaLaskenta(const Laskentatulos &tulos)
{
    const Dataset &otsake = DS_PK();
    LabelEiTyel->setVisible(tulos.eiTyELHuomautus);
    if (tulos.verokortitonPidatys)
        LabelEiVerokorttia->setText(VerokortitonPidatysTeksti(*tulos.verokortitonPidatys));
    LabelEiVerokorttia->setVisible(tulos.verokortitonPidatys.has_value());
    merkitseNegatiivinen(LabelEpa, LabelEpaMerkki, otsake.fieldByName(QStringLiteral("EPA")).asFloat());
    merkitseNegatiivinen(LabelSaaRahaa, LabelSaaMerkki, otsake.fieldByName(QStringLiteral("SaaRahaa")).asFloat());
    LabelSaaRahaa->setStyleSheet(LabelSaaMerkki->isVisibleTo(this) ? QStringLiteral("color: red")
                                                                   : QStringLiteral("color: blue"));
    try {
        NaytaTilat();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("VIRHE Ac_LaskeExecute / GotoBookmark loppu: "), e);
    }
}

void TPalkkaKForm::EnsimmainenLaskenta()
{
    Ac_LaskeExecute();
    m_avataan = false;
    naytaHuomautukset();
}

void TPalkkaKForm::naytaHuomautukset()
{
    for (const QString &huomautus : std::exchange(m_kirjaus->huomautukset, {}))
        m_viestit->varoitus(huomautus);
}
