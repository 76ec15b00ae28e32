#include "payroll/perus/selausedit.h"

#include "framework/controls/hylkays.h"
#include "framework/controls/luopuminen.h"
#include "payroll/perus/perusviestit.h"
#include "platform/db/dataset.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QPushButton>

void TSelausEdit::luoSelaustoiminnot(Dataset *rivi)
{
    m_rivi = rivi;
    Act_Edellinen = new QAction(QStringLiteral("Edellinen"), this);
    Act_Edellinen->setShortcut(Qt::Key_PageUp);
    Act_Seuraava = new QAction(QStringLiteral("Seuraava"), this);
    Act_Seuraava->setShortcut(Qt::Key_PageDown);
    Act_OK = new QAction(QStringLiteral("&OK"), this);
    Act_Peruuta = new QAction(QStringLiteral("&Peruuta"), this);
    Act_VapautaKentat = new QAction(QStringLiteral("Vapauta kentät"), this);
    Act_VapautaKentat->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    addActions({Act_Edellinen, Act_Seuraava, Act_VapautaKentat});
    connect(Act_Edellinen, &QAction::triggered, this, [this] { selaa(-1); });
    connect(Act_Seuraava, &QAction::triggered, this, [this] { selaa(1); });
    connect(Act_OK, &QAction::triggered, this, &TSelausEdit::Act_OKExecute);
    connect(Act_Peruuta, &QAction::triggered, this, &TSelausEdit::reject);
    connect(Act_VapautaKentat, &QAction::triggered, this, &TSelausEdit::Act_VapautaKentatExecute);

    auto *napit = new QHBoxLayout;
    BtnEd = new QPushButton(QStringLiteral("<< Edellinen"));
    BtnSeur = new QPushButton(QStringLiteral("Seuraava >>"));
    auto *ok = new QPushButton(Act_OK->text());
    auto *peruuta = new QPushButton(Act_Peruuta->text());
    connect(BtnEd, &QPushButton::clicked, Act_Edellinen, &QAction::trigger);
    connect(BtnSeur, &QPushButton::clicked, Act_Seuraava, &QAction::trigger);
    connect(ok, &QPushButton::clicked, Act_OK, &QAction::trigger);
    connect(peruuta, &QPushButton::clicked, Act_Peruuta, &QAction::trigger);
    for (QPushButton *b : {BtnEd, BtnSeur, ok, peruuta}) {
        b->setAutoDefault(false);
        napit->addWidget(b);
    }
    formLayout()->addLayout(napit);
}

void TSelausEdit::SallSelaus(bool sallittu)
{
    for (QPushButton *b : {BtnEd, BtnSeur})
        b->setEnabled(sallittu);
    for (QAction *a : {Act_Edellinen, Act_Seuraava})
        a->setEnabled(sallittu);
}

void TSelausEdit::closeEvent(QCloseEvent *event)
{
    // A refused text stays for correction; the typed ones are written first.
    if (isVisible() && !KentatKelpaavat(this)) {
        event->ignore();
        return;
    }
    // Nothing typed since the row was shown (a default the editor filled in
    // itself is no typing): closed as "Peruuta" closes, unasked.
    if (!isVisible() || !m_alku.muutettu(*m_rivi)) {
        TFormEdit::closeEvent(event);
        return;
    }
    if (Viestit().kysy(QStringLiteral("Talletetaanko muutokset ?")))
        Act_OK->trigger();
    else
        luovu();
    // OK stays open when its checks refuse.
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

void TSelausEdit::selaa(int suunta)
{
    BtnSelausClick(suunta);
    // A row stepped to (the one left stored) is where typing begins again; a
    // refused step keeps the typing and what it began from.
    if (!m_rivi->modified())
        m_alku.muista(*m_rivi);
}

void TSelausEdit::showEvent(QShowEvent *event)
{
    TFormEdit::showEvent(event);
    // Once the editor's own showing has set its row up.
    QMetaObject::invokeMethod(this, [this] {
        if (m_rivi)
            m_alku.muista(*m_rivi);
    }, Qt::QueuedConnection);
}

void TSelausEdit::reject()
{
    // The gate took the typed texts first (and gave the refused ones up).
    if (m_rivi && !SaaLuopua(m_alku.muutettu(*m_rivi)))
        return;
    luovu();
}

void TSelausEdit::luovu()
{
    if (m_rivi && (m_rivi->state() == Dataset::State::Edit || m_rivi->state() == Dataset::State::Insert))
        m_rivi->cancel();
    TFormEdit::reject();
}
