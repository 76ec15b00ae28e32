#include "filings/payments/muistio.h"

#include "filings/payments/frmmuistio.h"

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

namespace {

class VakioEsittaja final : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji laji, const QString &viesti) override
    {
        QMessageBox *laatikko = LuoMuistioLaatikko(laji, viesti, QApplication::activeWindow());
        const int tulos = laatikko->exec();
        delete laatikko;
        return tulos;
    }

    void naytaMuistio(const QStringList &rivit, const QString &tiedosto) override
    {
        TFrmMuistio ikkuna(QApplication::activeWindow());
        ikkuna.asetaRivit(rivit, tiedosto);
        ikkuna.exec();
    }
};

MuistioEsittaja *&nykyinenEsittaja()
{
    static MuistioEsittaja *esittaja = nullptr;
    return esittaja;
}

MuistioEsittaja &esittaja()
{
    static VakioEsittaja vakio;
    MuistioEsittaja *asetettu = nykyinenEsittaja();
    return asetettu ? *asetettu : vakio;
}

MuistioLoki &loki()
{
    static MuistioLoki kanava = [](const QString &viesti, int) { qCritical().noquote() << viesti; };
    return kanava;
}

int naytaLaatikko(MuistioLaji laji, const QString &viesti)
{
    KursoriVartija kursori(Qt::ArrowCursor);
    return esittaja().naytaLaatikko(laji, viesti);
}

} // namespace

void AsetaMuistioEsittaja(MuistioEsittaja *uusi)
{
    nykyinenEsittaja() = uusi;
}

void AsetaMuistioLoki(MuistioLoki uusi)
{
    loki() = std::move(uusi);
}

void MuistioVirhe(const QString &viesti)
{
    naytaLaatikko(MuistioLaji::Virhe, viesti);
    if (const MuistioLoki &kanava = loki())
        kanava(viesti, 0);
}

int MuistioIlmoitus(const QString &viesti)
{
    return naytaLaatikko(MuistioLaji::Ilmoitus, viesti);
}

int MuistioKysy(const QString &viesti)
{
    return naytaLaatikko(MuistioLaji::Kysymys, viesti);
}

void NaytaMuistio(const QStringList &rivit, const QString &tiedosto)
{
    KursoriVartija kursori(Qt::ArrowCursor);
    esittaja().naytaMuistio(rivit, tiedosto);
}

QMessageBox *LuoMuistioLaatikko(MuistioLaji laji, const QString &viesti, QWidget *parent)
{
    // A carriage return inside a message starts a new line.
    QString teksti = viesti;
    teksti.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    switch (laji) {
    case MuistioLaji::Virhe:
        return new QMessageBox(QMessageBox::Critical, QStringLiteral("Virhe"), teksti, QMessageBox::Ok, parent);
    case MuistioLaji::Ilmoitus:
        return new QMessageBox(QMessageBox::Information, QStringLiteral("Ilmoitus"), teksti, QMessageBox::Ok, parent);
    case MuistioLaji::Kysymys:
        break;
    }
    return new QMessageBox(QMessageBox::Question, QStringLiteral("Vahvistus"), teksti,
                           QMessageBox::Yes | QMessageBox::No, parent);
}
