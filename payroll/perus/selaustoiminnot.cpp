#include "payroll/perus/selaustoiminnot.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>

Selaustoiminnot LuoSelaustoiminnot(QWidget *lomake, QBoxLayout *asettelu)
{
    Selaustoiminnot t;
    t.edellinen = new QAction(QStringLiteral("Edellinen"), lomake);
    t.edellinen->setShortcut(Qt::Key_PageUp);
    t.seuraava = new QAction(QStringLiteral("Seuraava"), lomake);
    t.seuraava->setShortcut(Qt::Key_PageDown);
    t.ok = new QAction(QStringLiteral("&OK"), lomake);
    t.peruuta = new QAction(QStringLiteral("&Peruuta"), lomake);
    t.vapauta = new QAction(QStringLiteral("Vapauta kentät"), lomake);
    t.vapauta->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    lomake->addActions({t.edellinen, t.seuraava, t.vapauta});

    auto *napit = new QHBoxLayout;
    t.ed = new QPushButton(QStringLiteral("<< Edellinen"));
    t.seur = new QPushButton(QStringLiteral("Seuraava >>"));
    auto *ok = new QPushButton(t.ok->text());
    auto *peruuta = new QPushButton(t.peruuta->text());
    QObject::connect(t.ed, &QPushButton::clicked, t.edellinen, &QAction::trigger);
    QObject::connect(t.seur, &QPushButton::clicked, t.seuraava, &QAction::trigger);
    QObject::connect(ok, &QPushButton::clicked, t.ok, &QAction::trigger);
    QObject::connect(peruuta, &QPushButton::clicked, t.peruuta, &QAction::trigger);
    for (QPushButton *b : {t.ed, t.seur, ok, peruuta}) {
        b->setAutoDefault(false);
        napit->addWidget(b);
    }
    asettelu->addLayout(napit);
    return t;
}

void SallSelaus(const Selaustoiminnot &toiminnot, bool sallittu)
{
    for (QPushButton *b : {toiminnot.ed, toiminnot.seur})
        b->setEnabled(sallittu);
    for (QAction *a : {toiminnot.edellinen, toiminnot.seuraava})
        a->setEnabled(sallittu);
}
