#include "payroll/palkka/kysypm.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/virheteksti.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TF_KysyPM::TF_KysyPM(Dataset &malli, Dataset &tulot, KayttajaViestit &viestit, QWidget *owner)
    : TCustomKQForm(owner), m_malli(malli), m_tulot(tulot), m_viestit(viestit)
{
    setWindowTitle(QStringLiteral("Anna palkkamallille tiedot"));
    auto *asettelu = new QFormLayout(this);
    DBEdit_Nimi = new QLineEdit(malli.fieldByName(QStringLiteral("MalliNimi")).asString(), this);
    asettelu->addRow(QStringLiteral("PM nimi:"), DBEdit_Nimi);
    for (const auto &[otsikko, kentta] : {std::pair {"Luotu:", "Luotu"}, {"Luoja:", "Luoja"},
                                          {"Muutettu:", "Muokattu"}, {"Muuttaja:", "Muokkaaja"},
                                          {"MalliNro:", "MalliNro"}})
        asettelu->addRow(QString::fromUtf8(otsikko),
                         new QLabel(malli.fieldByName(QLatin1String(kentta)).displayText(), this));
    B_Go = new QPushButton(QStringLiteral("Jatka"), this);
    B_cancel = new QPushButton(QStringLiteral("Peruuta"), this);
    B_HaeNimi = new QPushButton(QStringLiteral("Hae Nimi"), this);
    auto *napit = new QHBoxLayout;
    for (QPushButton *nappi : {B_Go, B_cancel, B_HaeNimi})
        napit->addWidget(nappi);
    asettelu->addRow(napit);
    connect(B_Go, &QPushButton::clicked, this, &TF_KysyPM::B_GoClick);
    connect(B_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_HaeNimi, &QPushButton::clicked, this, &TF_KysyPM::B_HaeNimiClick);
}

void TF_KysyPM::B_GoClick()
{
    const QString nimi = DBEdit_Nimi->text();
    if (nimi.size() <= 2) {
        m_viestit.virhe(QStringLiteral("Mallille on annettava nimi !"));
        return;
    }
    if (m_tulot.isEmpty()) {
        m_viestit.virhe(QStringLiteral("Syötä Tulot-sivulle ainakin yksi palkkarivi !"));
        return;
    }
    int omia = 0;
    try {
        for (int i = 0; i < m_tulot.recordCount(); ++i)
            m_tulot.withRow(i, [&] { omia += Kokonaisluku(m_tulot, "PrPK") != 1 ? 1 : 0; });
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("B_GoClick_TalletaMalli: ") + virheTeksti(e));
    }
    if (omia == 0) {
        m_viestit.virhe(QStringLiteral("Syötä Tulot-sivulle ainakin yksi palkkarivi !\r(Päiväansiota ei lasketa)"));
        return;
    }
    m_malli.fieldByName(QStringLiteral("MalliNimi")).setValue(nimi);
    accept();
}

void TF_KysyPM::B_HaeNimiClick()
{
    if (DModVN == nullptr)
        return;
    const auto henkilo = DModVN->HenkilonRivi(m_malli.fieldByName(QStringLiteral("TekijaNro")).asInteger());
    if (henkilo)
        DBEdit_Nimi->setText(henkilo->fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
                             + henkilo->fieldByName(QStringLiteral("Etunimet")).asString());
}
