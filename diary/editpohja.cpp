#include "diary/editpohja.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "framework/controls/hylkays.h"
#include "framework/forms/formsimages.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormPaivakirjaEditPohja::TFormPaivakirjaEditPohja(QWidget *owner)
    : TFormEdit(owner)
{
    ToolBarMain->hide();
    auto *runko = new QWidget(this);
    auto *vaaka = new QHBoxLayout(runko);
    PanelData = new QWidget(runko);
    PanelData->setObjectName(QStringLiteral("PanelData"));
    vaaka->addWidget(PanelData, 1);
    PanelButton = new QWidget(runko);
    PanelButton->setObjectName(QStringLiteral("PanelButton"));
    vaaka->addWidget(PanelButton);
    formLayout()->addWidget(runko, 1);

    Act_OK = new QAction(QStringLiteral("&OK"), this);
    Act_Peruuta = new QAction(QStringLiteral("&Peruuta"), this);
    Act_Peruuta->setShortcut(Qt::Key_Escape);
    Act_Edellinen = new QAction(FormsImages::big(FormsImages::Previous), QString(), this);
    Act_Edellinen->setShortcut(Qt::Key_PageUp);
    Act_Seuraava = new QAction(FormsImages::big(FormsImages::Next), QString(), this);
    Act_Seuraava->setShortcut(Qt::Key_PageDown);
    for (QAction *a : {Act_Peruuta, Act_Edellinen, Act_Seuraava}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(Act_OK, &QAction::triggered, this, [this] { Act_OKExecute(); });
    connect(Act_Peruuta, &QAction::triggered, this, [this] { Act_PeruutaExecute(); });
    connect(Act_Edellinen, &QAction::triggered, this, [this] { Act_EdellinenExecute(); });
    connect(Act_Seuraava, &QAction::triggered, this, [this] { Act_SeuraavaExecute(); });

    auto *napit = new QVBoxLayout(PanelButton);
    auto *selaus = new QHBoxLayout;
    BtnEd = new QToolButton(PanelButton);
    BtnEd->setObjectName(QStringLiteral("BtnEd"));
    BtnEd->setDefaultAction(Act_Edellinen);
    BtnEd->setToolTip(QStringLiteral("Edellinen (PgUp)"));
    BtnSeur = new QToolButton(PanelButton);
    BtnSeur->setObjectName(QStringLiteral("BtnSeur"));
    BtnSeur->setDefaultAction(Act_Seuraava);
    BtnSeur->setToolTip(QStringLiteral("Seuraava (PgDn)"));
    selaus->addWidget(BtnEd);
    selaus->addWidget(BtnSeur);
    napit->addLayout(selaus);
    BtnOk = new QPushButton(QStringLiteral("&OK"), PanelButton);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setAutoDefault(false);
    connect(BtnOk, &QPushButton::clicked, Act_OK, &QAction::trigger);
    BtnPeruuta = new QPushButton(QStringLiteral("&Peruuta"), PanelButton);
    BtnPeruuta->setObjectName(QStringLiteral("BtnPeruuta"));
    BtnPeruuta->setAutoDefault(false);
    connect(BtnPeruuta, &QPushButton::clicked, Act_Peruuta, &QAction::trigger);
    napit->addWidget(BtnOk);
    napit->addWidget(BtnPeruuta);
    napit->addStretch(1);

    if (DModVN)
        dsEdit = DModVN->Tb_PK;
}

int TFormPaivakirjaEditPohja::PaivitysTila()
{
    return OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::PaivitysTila) : 0;
}

void TFormPaivakirjaEditPohja::keyPressEvent(QKeyEvent *event)
{
    if (EnterToTab(event))
        return;
    TFormEdit::keyPressEvent(event);
}

void TFormPaivakirjaEditPohja::muistaAlku()
{
    if (dsEdit)
        m_alku.muista(*dsEdit);
}

bool TFormPaivakirjaEditPohja::muutettu() const
{
    return dsEdit && m_alku.muutettu(*dsEdit);
}

void TFormPaivakirjaEditPohja::showEvent(QShowEvent *event)
{
    TFormEdit::showEvent(event);
    // Once the dialog's own showing has set its record up.
    QMetaObject::invokeMethod(this, [this] { muistaAlku(); }, Qt::QueuedConnection);
}

void TFormPaivakirjaEditPohja::reject()
{
    // The gate took the typed texts first (and gave the refused ones up).
    if (!SaaLuopua(muutettu()))
        return;
    TFormEdit::reject();
}

void TFormPaivakirjaEditPohja::done(int tulos)
{
    if (dsEdit && dsEdit->isActive() && dsEdit->state() != Dataset::State::Browse)
        dsEdit->cancel();
    TFormEdit::done(tulos);
}

bool TFormPaivakirjaEditPohja::otaKirjoitetut()
{
    return KentatKelpaavat(this);
}

bool TFormPaivakirjaEditPohja::tallennusSallittu()
{
    const QString este = tallennusEste();
    if (!este.isEmpty())
        TDModVN::Ilmoita(este, 0);
    return este.isEmpty();
}

bool TFormPaivakirjaEditPohja::tallenna()
{
    if (!dsEdit || !dsEdit->isActive() || dsEdit->state() == Dataset::State::Browse)
        return true;
    if (!tallennusSallittu())
        return false;
    try {
        dsEdit->post();
    } catch (const SilentAbort &) {
        // A rule of the table handled the record itself.
    } catch (const std::exception &e) {
        IlmoitaTallennusvirhe(e);
        return false;
    }
    return true;
}

void TFormPaivakirjaEditPohja::Act_OKExecute()
{
    if (!otaKirjoitetut())
        return;
    BtnOk->setFocus();
    if (tallenna())
        accept();
}

void TFormPaivakirjaEditPohja::IlmoitaTallennusvirhe(const std::exception &e)
{
    const auto *db = dynamic_cast<const DatabaseError *>(&e);
    TDModVN::Ilmoita(db && db->isKeyViolation() ? QStringLiteral("Tunnus on jo olemassa, käytä toista tunnusta!")
                                                : virheTeksti(e),
                     0);
}

void TFormPaivakirjaEditPohja::Act_PeruutaExecute()
{
    reject();
}

void TFormPaivakirjaEditPohja::siirra(int suunta)
{
    if (!dsEdit || !dsSelaus || !dsSelaus->isActive())
        return;
    if (!otaKirjoitetut())
        return;
    if (dsEdit->state() != Dataset::State::Browse && !tallennusSallittu())
        return;
    try {
        // A changed record is stored and an unchanged one dropped.
        dsEdit->checkBrowseMode();
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheTeksti(e), 0);
        return;
    }
    suunta < 0 ? dsSelaus->prior() : dsSelaus->next();
    PaikannaMuokattava();
    PaikannaSelaus();
    muistaAlku();
}

void TFormPaivakirjaEditPohja::Act_EdellinenExecute()
{
    siirra(-1);
}

void TFormPaivakirjaEditPohja::Act_SeuraavaExecute()
{
    siirra(1);
}

void TFormPaivakirjaEditPohja::PaikannaMuokattava()
{
    if (!dsEdit || !dsSelaus || !dsEdit->isActive() || !dsSelaus->isActive() || dsSelaus->isEmpty())
        return;
    dsEdit->locate(AvainKentta, dsSelaus->fieldByName(AvainKentta).asString());
}

void TFormPaivakirjaEditPohja::paikannaSelausAvaimelle()
{
    if (!dsEdit || !dsSelaus || !dsEdit->isActive() || !dsSelaus->isActive())
        return;
    const QString avain = dsEdit->fieldByName(AvainKentta).asString();
    PaivitaSelausAineisto(*dsSelaus);
    dsSelaus->locate(AvainKentta, avain);
}

void TFormPaivakirjaEditPohja::PaikannaSelaus()
{
    if (PaivitysTila() != 2)
        paikannaSelausAvaimelle();
}

void TFormPaivakirjaEditPohja::PaivitaSelaus()
{
    if (PaivitysTila() == 2)
        paikannaSelausAvaimelle();
}
