#include "framework/company/kqviestit.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class Viestilaatikot : public KQViestit {
public:
    void virhe(QWidget *parent, const QString &teksti) override
    {
        QMessageBox::critical(parent, QApplication::applicationDisplayName(), teksti);
    }
    void varoitus(QWidget *parent, const QString &otsikko, const QString &teksti) override
    {
        QMessageBox::warning(parent, otsikko.isEmpty() ? QApplication::applicationDisplayName() : otsikko, teksti);
    }
    void tieto(QWidget *parent, const QString &teksti) override
    {
        QMessageBox::information(parent, QApplication::applicationDisplayName(), teksti);
    }
    bool kysy(QWidget *parent, const QString &teksti, bool varoitus) override
    {
        QMessageBox box(varoitus ? QMessageBox::Warning : QMessageBox::Question,
                        QApplication::applicationDisplayName(), teksti, QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Kyllä"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Ei"));
        // Every question of the company choice ends in a removal: Enter keeps the data.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    bool syote(QWidget *parent, const QString &otsikko, const QString &kehote, QString &arvo) override
    {
        bool ok = false;
        const QString teksti = QInputDialog::getText(parent, otsikko, kehote, QLineEdit::Normal, arvo, &ok);
        if (ok)
            arvo = teksti;
        return ok;
    }
};

Viestilaatikot oletus;
KQViestit *nykyiset = &oletus;
KomentoVirheKasittelija komentoVirheet;

} // namespace

KQViestit &kqViestit()
{
    return *nykyiset;
}

void AsetaKQViestit(KQViestit *viestit)
{
    nykyiset = viestit ? viestit : &oletus;
}

void AsetaKomentoVirheKasittelija(KomentoVirheKasittelija kasittelija)
{
    komentoVirheet = std::move(kasittelija);
}

void KomentoVirhe(QWidget *parent, const std::exception &e)
{
    if (dynamic_cast<const KomentoEste *>(&e))
        kqViestit().tieto(parent, QString::fromStdString(e.what()));
    else if (komentoVirheet)
        komentoVirheet(e);
    else
        kqViestit().virhe(parent, QString::fromUtf8(e.what()));
}
