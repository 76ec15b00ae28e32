#include "diary/exchange/formpaivakirjapalauta.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "framework/company/kqviestit.h"
#include "framework/forms/messages.h"
#include "framework/forms/waitcursor.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TFmPaivakirjaPalauta::TFmPaivakirjaPalauta(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FmPaivakirjaPalauta"));
    setWindowTitle(QStringLiteral("Varmuuskopion Palautus"));
    auto *runko = new QVBoxLayout(mainArea());
    auto *ohje = new QLabel(QStringLiteral(" Valitse palautettava päivätapahtumien varmuuskopio"), this);
    ohje->setStyleSheet(QStringLiteral("font-weight: bold"));
    runko->addWidget(ohje);
    auto *lomake = new QFormLayout;
    Varmuuskopiontihakemisto = new QLabel(this);
    Varmuuskopiontihakemisto->setObjectName(QStringLiteral("Varmuuskopiontihakemisto"));
    lomake->addRow(QStringLiteral("Käytettävä hakemisto"), Varmuuskopiontihakemisto);
    runko->addLayout(lomake);
    ListBoxVarmuuskopiot = new QListWidget(this);
    ListBoxVarmuuskopiot->setObjectName(QStringLiteral("ListBoxVarmuuskopiot"));
    ListBoxVarmuuskopiot->setMinimumSize(420, 180);
    runko->addWidget(ListBoxVarmuuskopiot);
    auto *tiedot = new QFormLayout;
    Luotupvm = new QLabel(this);
    Luotupvm->setObjectName(QStringLiteral("Luotupvm"));
    Muokattupvm = new QLabel(this);
    Muokattupvm->setObjectName(QStringLiteral("Muokattupvm"));
    Tietuemaara = new QLabel(this);
    Tietuemaara->setObjectName(QStringLiteral("Tietuemaara"));
    tiedot->addRow(QStringLiteral("Luotu"), Luotupvm);
    tiedot->addRow(QStringLiteral("Muokattu"), Muokattupvm);
    tiedot->addRow(QStringLiteral("Tietueita"), Tietuemaara);
    runko->addLayout(tiedot);
    auto *huom = new QLabel(QStringLiteral("<b>Huom!</b> Päivätapahtumien varmuuskopion palauttaminen korvaa "
                                           "aikaisemmat päivätapahtumat"),
                            this);
    huom->setWordWrap(true);
    runko->addWidget(huom);
    connect(ListBoxVarmuuskopiot, &QListWidget::currentRowChanged, this, [this] { ListBoxVarmuuskopiotClick(); });
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, [this] { ActionOKExecute(); });
}

void TFmPaivakirjaPalauta::showEvent(QShowEvent *event)
{
    TKQDialog::showEvent(event);
    Kansio = OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::VarmuuskopiointiHakemisto) : QString();
    Varmuuskopiontihakemisto->setText(Kansio);
    ListBoxVarmuuskopiot->clear();
    if (Kansio.isEmpty())
        return;
    for (const QString &nimi : paivakirjasiirto::varmuuskopiot(Kansio))
        ListBoxVarmuuskopiot->addItem(QStringLiteral(" ") + nimi);
}

void TFmPaivakirjaPalauta::ListBoxVarmuuskopiotClick()
{
    const QListWidgetItem *valittu = ListBoxVarmuuskopiot->currentItem();
    if (!valittu)
        return;
    const QFileInfo tiedosto(QDir(Kansio).filePath(valittu->text().mid(1)));
    Muokattupvm->setText(DateTimeToStr(tiedosto.lastModified()));
    const QDateTime luotu = tiedosto.birthTime().isValid() ? tiedosto.birthTime() : tiedosto.metadataChangeTime();
    Luotupvm->setText(DateTimeToStr(luotu));
    const qint64 rivit = paivakirjasiirto::tapahtumia(tiedosto.filePath());
    Tietuemaara->setText(rivit < 0 ? QStringLiteral("tiedostoa ei voi lukea") : QString::number(rivit));
}

void TFmPaivakirjaPalauta::ActionOKExecute()
{
    const QListWidgetItem *valittu = ListBoxVarmuuskopiot->currentItem();
    if (!valittu) {
        kqViestit().tieto(this, ListBoxVarmuuskopiot->count() == 0
                                    ? QStringLiteral("Hakemistossa ei ole palautettavia varmuuskopioita. Päivätapahtumat ovat "
                                                     "ennallaan.")
                                    : QStringLiteral("Valitse palautettava varmuuskopio luettelosta. Päivätapahtumat ovat "
                                                     "ennallaan."));
        return;
    }
    if (!AskOkCancel(this, QStringLiteral("Varmuuskopion palauttaminen korvaa KAIKKI aikaisemmat päivätapahtumat. "
                                          "Haluatko jatkaa?"))
        || !AskOkCancel(this, QStringLiteral("Varmuuskopion palauttaminen korvaa KAIKKI aikaisemmat päivätapahtumat. "
                                             "Oletko aivan varma?"))) {
        accept();
        return;
    }
    paivakirjasiirto::Palautus palautus;
    const QString nimi = valittu->text().mid(1);
    try {
        WaitCursor odota;
        palautus = paivakirjasiirto::palauta(*DModVN->DatabaseVN, QDir(Kansio).filePath(nimi), Kansio, Clock::now());
    } catch (const std::exception &e) {
        kqViestit().virhe(this, QStringLiteral("Varmuuskopiota ei palautettu, päivätapahtumat ovat ennallaan: ")
                                    + virheTeksti(e));
        return;
    }
    const QString viesti = QStringLiteral("Varmuuskopio %1 palautettiin: päiväkirjassa on nyt sen %2 tapahtumaa. Korvatut %3 "
                                          "tapahtumaa tallennettiin varmuuskopioksi %4.")
                               .arg(nimi)
                               .arg(palautus.palautetut)
                               .arg(palautus.korvatut)
                               .arg(QDir::toNativeSeparators(palautus.talteen));
    TDModVN::KirjoitaLoki(viesti);
    kqViestit().tieto(this, viesti);
    accept();
}
