#include "payroll/perus/perusviestit.h"

#include "data/kayttajaviestit.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

class PerusLaatikot final : public PerusViestit {
public:
    void viesti(const QString &teksti) override { laatikko(QMessageBox::NoIcon, teksti); }
    void tieto(const QString &teksti) override { laatikko(QMessageBox::Information, teksti); }
    void varoitus(const QString &teksti) override { laatikko(QMessageBox::Warning, teksti); }
    void virhe(const QString &teksti) override { laatikko(QMessageBox::Critical, teksti); }
    bool kysy(const QString &teksti) override
    {
        return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), teksti,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
    bool kysyOkPeruuta(const QString &teksti) override
    {
        return QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), teksti,
                                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
            == QMessageBox::Ok;
    }
    bool kysyTeksti(const QString &otsikko, const QString &kehote, QString &vastaus) override
    {
        bool ok = false;
        vastaus = QInputDialog::getText(QApplication::activeWindow(), otsikko, kehote, QLineEdit::Normal, vastaus, &ok);
        return ok;
    }

private:
    static void laatikko(QMessageBox::Icon kuvake, const QString &teksti)
    {
        QMessageBox laatikko(kuvake, QApplication::applicationDisplayName(), teksti, QMessageBox::Ok,
                             QApplication::activeWindow());
        laatikko.exec();
    }
};

PerusViestit *asennetut = nullptr;

} // namespace

PerusViestit &Viestit()
{
    static PerusLaatikot laatikot;
    return asennetut ? *asennetut : laatikot;
}

void AsetaViestit(PerusViestit *viestit)
{
    asennetut = viestit;
}

namespace {

class DatanViestiSilta final : public KayttajaViestit {
public:
    void varoitus(const QString &teksti, const QString &) override { Viestit().varoitus(teksti); }
    void virhe(const QString &teksti) override { Viestit().virhe(teksti); }
    void tieto(const QString &teksti) override { Viestit().tieto(teksti); }
    bool kysy(const QString &, const QString &kysymys) override { return Viestit().kysy(kysymys); }
};

} // namespace

KayttajaViestit &DatanViestit()
{
    static DatanViestiSilta silta;
    return silta;
}
