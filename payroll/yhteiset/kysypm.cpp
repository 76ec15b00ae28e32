#include "payroll/yhteiset/kysypm.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "platform/db/storedvalue.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TF_KysyPM::TF_KysyPM(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("F_KysyPM"));
    setWindowTitle(QStringLiteral("Anna palkkamallille tiedot"));
    ButtonHelp->hide();
    B_Go = ButtonOK;
    B_Go->setText(QStringLiteral("Jatka"));
    B_cancel = ButtonCancel;
    B_cancel->setText(QStringLiteral("Peruuta"));
    QWidget *alue = mainArea();
    DBEdit_Nimi = new QLineEdit(alue);
    DBEdit_Nimi->setMaxLength(30);
    B_HaeNimi = new QPushButton(QStringLiteral("Hae Nimi"), alue);
    lblLuotu = new QLabel(alue);
    lblLuoja = new QLabel(alue);
    lblMuokattu = new QLabel(alue);
    lblMuokkaaja = new QLabel(alue);
    lblMalliNro = new QLabel(alue);
    cbTyyppi = new QComboBox(alue);
    cbTyyppi->addItems({QString(), QStringLiteral("Yleinen tyyppi"), QStringLiteral("Henkilökohtainen")});
    cbTyyppi->hide();
    auto *lomake = new QFormLayout(alue);
    lomake->addRow(QStringLiteral("PM nimi:"), DBEdit_Nimi);
    lomake->addRow(QString(), B_HaeNimi);
    lomake->addRow(QStringLiteral("Luotu:"), lblLuotu);
    lomake->addRow(QStringLiteral("Luoja:"), lblLuoja);
    lomake->addRow(QStringLiteral("Muutettu:"), lblMuokattu);
    lomake->addRow(QStringLiteral("Muuttaja:"), lblMuokkaaja);
    lomake->addRow(QStringLiteral("MalliNro:"), lblMalliNro);
    lomake->addRow(cbTyyppi);

    connect(DBEdit_Nimi, &QLineEdit::textEdited, this, [this](const QString &teksti) {
        Dataset &m = malli();
        if (m.state() == Dataset::State::Browse)
            m.edit();
        m.fieldByName(QStringLiteral("MalliNimi")).setValue(teksti);
    });
    connect(cbTyyppi, &QComboBox::activated, this, [this](int kohta) {
        Dataset &m = malli();
        if (m.state() == Dataset::State::Browse)
            m.edit();
        m.fieldByName(QStringLiteral("Yleinen")).setValue(kohta);
    });
    connect(B_HaeNimi, &QPushButton::clicked, this, &TF_KysyPM::B_HaeNimiClick);
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TF_KysyPM::B_GoClick);
}

Dataset &TF_KysyPM::malli() const
{
    return *DModVN->Tb_PM_Mallit;
}

void TF_KysyPM::showEvent(QShowEvent *event)
{
    TKQDialog::showEvent(event);
    if (!event->spontaneous())
        naytaMalli();
}

void TF_KysyPM::naytaMalli()
{
    const Dataset &m = malli();
    const auto teksti = [&m](const char *kentta) { return m.fieldByName(QString::fromLatin1(kentta)).displayText(); };
    DBEdit_Nimi->setText(m.fieldByName(QStringLiteral("MalliNimi")).asString());
    lblLuotu->setText(teksti("Luotu"));
    lblLuoja->setText(teksti("Luoja"));
    lblMuokattu->setText(teksti("Muokattu"));
    lblMuokkaaja->setText(teksti("Muokkaaja"));
    lblMalliNro->setText(teksti("MalliNro"));
    cbTyyppi->setCurrentIndex(m.fieldByName(QStringLiteral("Yleinen")).asInteger());
}

void TF_KysyPM::B_GoClick()
{
    KayttajaViestit &viestit = Viestit ? *Viestit : OletusViestit();
    const QString tyhja = QStringLiteral("Syötä Tulot-sivulle ainakin yksi palkkarivi !");
    if (DBEdit_Nimi->text().size() <= 2) {
        viestit.virhe(QStringLiteral("Mallille on annettava nimi !"));
        return;
    }
    if (!Tulorivit || !Tulorivit->isActive() || Tulorivit->isEmpty()) {
        viestit.virhe(tyhja);
        return;
    }
    int omia = 0;
    try {
        const int pk = Tulorivit->fieldByName(QStringLiteral("PrPK")).index();
        for (int rivi = 0; rivi < Tulorivit->recordCount(); ++rivi) {
            if (Tulorivit->valueAt(rivi, pk).toInt() != 1)
                ++omia;
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("B_GoClick_TalletaMalli: ") + virheTeksti(e), 0);
    }
    if (omia > 0)
        accept();
    else
        viestit.virhe(tyhja + QStringLiteral("\r(Päiväansiota ei lasketa)"));
}

void TF_KysyPM::B_HaeNimiClick()
{
    Dataset &m = malli();
    if (m.state() == Dataset::State::Browse)
        m.edit();
    const int tekija = m.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    m.fieldByName(QStringLiteral("MalliNimi")).setValue(leftText(TPaivakirjaTuki(*DModVN).TekijaNimi(tekija), 30));
    DBEdit_Nimi->setText(m.fieldByName(QStringLiteral("MalliNimi")).asString());
}
