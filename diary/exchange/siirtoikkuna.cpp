/*
 * Builds the shared frame of the diary exchange windows and keeps track of the chosen folder. The
 * constructor lays out the folder label, an area for a descendant's controls, the progress bar and
 * three buttons, and fills the label from the folder saved under the window's object name. On
 * show, and after each folder choice, Hakemisto is copied from the label, and the action button is
 * enabled only when that text is non-empty. The role's captions are applied through roolinOtsikot
 * after the folder dialog.
 */
#include "diary/exchange/siirtoikkuna.h"
#include "framework/forms/formutils.h"

#include "data/ohjaustiedot.h"
#include "framework/files/filedialogs.h"
#include "framework/forms/formstorage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The storage key the folder is saved under. It is the same text as the label's object name.
const QString Avain = QStringLiteral("polkuLabel");

} // namespace

TFmPaivakirjaSiirto::TFmPaivakirjaSiirto(QWidget *owner, const QString &nimi, const QString &otsikko,
                                         const QString &edistymisSelite, const QString &toiminto)
    : TCustomKQForm(owner)
{
    // The object name also serves as the FormStorage section, so each window remembers its own
    // folder; asetaHakemisto writes back under objectName().
    setObjectName(nimi);
    setWindowTitle(otsikko);
    auto *runko = new QVBoxLayout(this);
    auto *ruudukko = new QGridLayout;
    ruudukko->addWidget(new QLabel(QStringLiteral("Valittu hakemisto"), this), 0, 0);
    polkuLabel = new QLabel(this);
    polkuLabel->setObjectName(QStringLiteral("polkuLabel"));
    polkuLabel->setMinimumWidth(360);
    polkuLabel->setFrameShape(QFrame::StyledPanel);
    polkuLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ruudukko->addWidget(polkuLabel, 0, 1);
    runko->addLayout(ruudukko);
    lisaAlue = new QVBoxLayout;
    runko->addLayout(lisaAlue);
    auto *edistymisRivi = new QHBoxLayout;
    edistymisRivi->addWidget(new QLabel(edistymisSelite, this));
    edistyminen = new QProgressBar(this);
    edistyminen->setObjectName(QStringLiteral("edistyminen"));
    edistyminen->setValue(0);
    edistymisRivi->addWidget(edistyminen, 1);
    runko->addLayout(edistymisRivi);
    auto *napit = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Valitse"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BtnOk = new QPushButton(toiminto, this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Stays disabled until showEvent or Button1Click finds a folder in the label.
    BtnOk->setEnabled(false);
    BtnCancel = new QPushButton(QStringLiteral("Peruuta"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    napit->addWidget(Button1);
    napit->addStretch(1);
    napit->addWidget(BtnOk);
    napit->addWidget(BtnCancel);
    runko->addLayout(napit);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any saved folder fills the label here; showEvent then sets Hakemisto and the button from it.
    polkuLabel->setText(FormStorage(nimi).readString(Avain));
    // The title each role gives shows whole in the title bar: the window is
    // as wide as its title or its contents need, whichever is wider.
    FitTitle(*this);
}

bool TFmPaivakirjaSiirto::isanta()
{
    // Without control data, the computer counts as the master.
    return !OhjaustiedotOlio || OhjaustiedotOlio->hae(Ohjausavain::VaakaIsanta);
}

QString TFmPaivakirjaSiirto::vaakaId()
{
    // Without control data, the id is "0"; a stored value loses its surrounding spaces.
    return OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::VaakaId).trimmed() : QStringLiteral("0");
}

void TFmPaivakirjaSiirto::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    // The label is re-read on each show, so Hakemisto and the button always match what the label
    // holds.
    Hakemisto = polkuLabel->text();
    BtnOk->setEnabled(!Hakemisto.isEmpty());
}

void TFmPaivakirjaSiirto::Button1Click()
{
    const QString kansio = ChooseFolder(this, QStringLiteral("Valitse Hakemisto"), polkuLabel->text());
    // An empty result from the dialog keeps the previous folder in the label.
    if (!kansio.isEmpty())
        asetaHakemisto(kansio);
    // The captions are refreshed however the dialog ended.
    roolinOtsikot(isanta());
    Hakemisto = polkuLabel->text();
    BtnOk->setEnabled(!Hakemisto.isEmpty());
}

void TFmPaivakirjaSiirto::asetaHakemisto(const QString &kansio)
{
    polkuLabel->setText(kansio);
    // Saved at once, so the choice is kept even if the exchange is then cancelled.
    FormStorage(objectName()).writeString(Avain, kansio);
}

bool TFmPaivakirjaSiirto::naytaIlmo(const QString &teksti)
{
    // True only when OK is the button pressed.
    return QMessageBox::information(this, windowTitle(), teksti, QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

void TFmPaivakirjaSiirto::naytaVirhe(const QString &teksti)
{
    QMessageBox::critical(this, windowTitle(), teksti, QMessageBox::Ok | QMessageBox::Cancel);
}
