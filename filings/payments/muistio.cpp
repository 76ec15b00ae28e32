#include "filings/payments/muistio.h"

#include "filings/payments/frmmuistio.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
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

namespace {

QMessageBox *uusiLaatikko(MuistioLaji laji, const QString &teksti, QWidget *parent)
{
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

// The size of a long message's scrolling part: at most this wide and tall,
// and narrower and lower on a small screen, where the rest of the box (its
// frame, icon and buttons) must fit beside and below it. A message box is
// never made wider than the screen's width less 480 pixels.
constexpr int LuettelonLeveys = 560;
constexpr int LuettelonKorkeus = 400;
constexpr int LaatikonMuuLeveys = 480 + 100;
constexpr int LaatikonMuuKorkeus = 200;

// A text taller than the box may grow (a long list of employees, say) is
// read in a scrolling part of the box, so that every line can be read and
// the buttons stay on the screen; the box's text stays the whole message.
void vieritaPitkaTeksti(QMessageBox &laatikko)
{
    auto *teksti = laatikko.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!teksti || !laatikko.layout())
        return;
    const QScreen *naytto = laatikko.screen();
    const QSize ala = naytto ? naytto->availableGeometry().size() : QSize(1024, 768);
    const int leveys = qBound(200, ala.width() - LaatikonMuuLeveys, LuettelonLeveys);
    const int korkeus = qBound(100, ala.height() - LaatikonMuuKorkeus, LuettelonKorkeus);
    const QRect tarve = QFontMetrics(teksti->font()).boundingRect(QRect(0, 0, leveys, 0), Qt::TextWordWrap,
                                                                  laatikko.text());
    if (tarve.height() <= korkeus)
        return;
    auto *vieritys = new QScrollArea(&laatikko);
    vieritys->setObjectName(QStringLiteral("muistionVieritys"));
    vieritys->setFrameShape(QFrame::NoFrame);
    vieritys->setWidgetResizable(true);
    vieritys->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vieritys->setFixedSize(leveys, korkeus);
    delete laatikko.layout()->replaceWidget(teksti, vieritys);
    teksti->setWordWrap(true);
    teksti->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    vieritys->setWidget(teksti);
}

} // namespace

QMessageBox *LuoMuistioLaatikko(MuistioLaji laji, const QString &viesti, QWidget *parent)
{
    // A carriage return inside a message starts a new line.
    QString teksti = viesti;
    teksti.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox *laatikko = uusiLaatikko(laji, teksti, parent);
    vieritaPitkaTeksti(*laatikko);
    return laatikko;
}
