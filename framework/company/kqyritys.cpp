#include "framework/company/kqyritys.h"

#include "framework/company/kqviestit.h"
#include "framework/company/tiedotdat.h"
#include "framework/company/yritysvalinta.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "platform/registry/registry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace {

const QString ohjelmatOsio = QStringLiteral("OHJELMAT");
const QString sulku = QStringLiteral(" puuttuu! Ohjelma ei voi käynnistää");

bool kaikkiNumeroita(const QString &nimi)
{
    static const QRegularExpression numerot(QStringLiteral("^[0-9]+$"));
    return numerot.match(nimi).hasMatch();
}

QString lainaus(const QString &teksti)
{
    return QLatin1Char('"') + teksti + QLatin1Char('"');
}

} // namespace

TKQYritys::TKQYritys(QObject *parent)
    : QObject(parent)
{
    Caption = QApplication::applicationDisplayName();
    NaytaModaalisti = [](QDialog *dialog) { return dialog->exec(); };
}

TKQYritys::~TKQYritys()
{
    TallennaRekisteri();
}

QString TKQYritys::YritysNimi() const
{
    return HaeYrityksenNimi(PathValittuYritys());
}

QString TKQYritys::PathValittuYritys() const
{
    return PathYritys + QString::number(YritysNumero) + QLatin1Char('/');
}

void TKQYritys::SetPathValittuYritys(const QString &polku)
{
    QString nimi = polku;
    while (nimi.endsWith(QLatin1Char('/')) || nimi.endsWith(QLatin1Char('\\')))
        nimi.chop(1);
    static const QRegularExpression erotin(QStringLiteral("[/\\\\:]"));
    nimi = nimi.mid(nimi.lastIndexOf(erotin) + 1);
    bool ok = false;
    const int numero = nimi.toInt(&ok);
    if (kaikkiNumeroita(nimi) && ok)
        YritysNumero = numero;
}

QString TKQYritys::kayttajanAvain(const QString &aliavain) const
{
    return Key + QLatin1Char('\\') + aliavain + QStringLiteral("\\Ohjaustiedot");
}

void TKQYritys::LueAsetukset()
{
    lueRekisteri();
}

void TKQYritys::lueRekisteri()
{
    const Registry asennus = openMachineOrUserKey(Key, QStringLiteral("Ohjelma"));
    if (!asennus.isOpen())
        throw std::runtime_error("Virhe rekistereissä !");

    const struct {
        const char *arvo;
        QString *polku;
    } kansiot[] = {
        {"Yritys", &PathYritys},
        {"Asetus32", &PathAsetus},
        {"Peruste32", &PathPeruste},
        {"Ohjelma", &PathOhjelma},
    };
    // The start-up reads the registry twice; its faults are told once.
    const bool ilmoita = !m_rekisteriIlmoitettu;
    m_rekisteriIlmoitettu = true;
    for (const auto &k : kansiot) {
        const QString arvo = QString::fromLatin1(k.arvo);
        if (!asennus.valueExists(arvo)) {
            if (ilmoita)
                kqViestit().virhe(nullptr, QStringLiteral("Rekisteriarvo ") + lainaus(arvo) + sulku);
            continue;
        }
        *k.polku = IncludeTrailingPathDelimiter(asennus.readString(arvo));
        if (ilmoita && !QFileInfo(*k.polku).isDir())
            kqViestit().virhe(nullptr, QStringLiteral("Rekisteriarvon ") + lainaus(arvo)
                                           + QStringLiteral(" mukainen hakemisto ") + lainaus(*k.polku) + sulku);
    }

    Registry kayttaja(Registry::Root::CurrentUser);
    if (kayttaja.openKeyReadOnly(kayttajanAvain(Caption))) {
        YritysNumero = kayttaja.readInteger(QStringLiteral("Valittu yritys"), 0);
        AvaaSamaan = kayttaja.readBool(QStringLiteral("Avaa sama yritys"), false);
    }
}

void TKQYritys::TallennaRekisteri()
{
    Registry kayttaja(Registry::Root::CurrentUser);
    if (!kayttaja.openKey(kayttajanAvain(Caption), true))
        return;
    kayttaja.writeInteger(QStringLiteral("Valittu yritys"), YritysNumero);
    kayttaja.writeBool(QStringLiteral("Avaa sama yritys"), AvaaSamaan);
}

quint8 TKQYritys::TilaArvosta(int ohjelmaArvo, int ohjelmaTyyppi)
{
    if (ohjelmaArvo == -2)
        return 4;
    if (ohjelmaArvo == -1)
        return 0;
    if (ohjelmaArvo == 0)
        return 2;
    return ohjelmaArvo == ohjelmaTyyppi ? 1 : 3;
}

TValikkoItem TKQYritys::GetValikkoItem(const QString &folder)
{
    const TXIniFile tiedot(TiedotDatPath(folder));
    TValikkoItem item;
    item.OhjelmatOlemassa = tiedot.sectionExists(ohjelmatOsio);
    item.Nimi = tiedot.readString(QStringLiteral("YLEISET"), QStringLiteral("YRITYS"), QString());
    item.Kuvaus = tiedot.readString(Ohjelma, QStringLiteral("Kuvaus"), QString());
    item.OhjelmaArvo = tiedot.readInteger(ohjelmatOsio, Ohjelma, 0);
    item.Lukko = tiedot.readInteger(QStringLiteral("Fenmora"), QStringLiteral("Lukko"), 0);
    item.THFBKonversio = tiedot.readString(Ohjelma, QStringLiteral("THFBKonversio"), QString());
    item.FBSiirtotehty = tiedot.readInteger(ohjelmatOsio, QStringLiteral("FBSiirtotehty"), 0);
    item.Tila = TilaArvosta(item.OhjelmaArvo, OhjelmaTyyppi);
    item.Hakemisto = folder;
    if (OnTunnistaEvent) {
        bool ok = true;
        OnTunnistaEvent(item, ok);
    }
    return item;
}

QList<TValikkoItem> TKQYritys::LueYritykset(const std::function<void(int numero)> &luettu)
{
    QList<TValikkoItem> rivit;
    if (PathYritys.isEmpty())
        return rivit;
    const QStringList kansiot = QDir(PathYritys).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &nimi : kansiot) {
        bool ok = false;
        const int numero = nimi.toInt(&ok);
        if (!kaikkiNumeroita(nimi) || !ok)
            continue;
        TValikkoItem item = GetValikkoItem(PathYritys + nimi + QLatin1Char('/'));
        if (!item.OhjelmatOlemassa)
            continue;
        item.Numero = numero;
        if (luettu)
            luettu(numero);
        rivit += item;
    }
    return rivit;
}

int TKQYritys::EnsimmainenVapaaNumero(const QList<int> &kaytetyt)
{
    const QSet<int> varatut(kaytetyt.cbegin(), kaytetyt.cend());
    for (int n = 1; n <= SuurinYritysNumero; ++n) {
        if (!varatut.contains(n))
            return n;
    }
    return 0;
}

void TKQYritys::PerustaYrityshakemisto(TValikkoItem &valikko)
{
    QList<int> kaytetyt;
    for (const TValikkoItem &rivi : LueYritykset())
        kaytetyt += rivi.Numero;
    const int numero = EnsimmainenVapaaNumero(kaytetyt);
    if (numero == 0)
        throw std::runtime_error("Ei voi lisätä enää yrityksiä!");
    valikko.Numero = numero;
    valikko.Hakemisto = PathYritys + QString::number(numero);
    if (!LuoOmaHakemisto(valikko.Hakemisto))
        throw std::runtime_error("Uuden yrityksen perustaminen epäonnistui. Hakemistoa ei voinut luoda!");
}

TYritysvalintaFRM *TKQYritys::CreateDialog()
{
    return new TYritysvalintaFRM(this);
}

bool TKQYritys::Execute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialog = CreateDialog();
    m_dialog->setHelpContext(HelpContext);
    if (OnCreateDialog)
        OnCreateDialog(m_dialog);
    if (Avattu)
        m_dialog->setAvoinYritys(YritysNumero);
    m_dialog->SelectNumber(YritysNumero);
    QApplication::restoreOverrideCursor();
    if (m_dialog->yrityksia() == 0)
        kqViestit().virhe(m_dialog, QStringLiteral("Ohjelma ei löydä yhtään yrityshakemistoa polusta ") + lainaus(PathYritys)
                                        + QStringLiteral("\nJos polku on väärin asenna ohjelma uudelleen!"));

    AvaaSamaan = false;
    const int tulos = NaytaModaalisti(m_dialog);
    bool valittu = false;
    if (tulos == QDialog::Accepted) {
        AvaaSamaan = false;
        TValikkoItem rivi = m_dialog->valittuRivi();
        if (rivi.Tila == 1) {
            Avattu = rivi.Numero != YritysNumero;
            YritysNumero = rivi.Numero;
            valittu = true;
        } else if (rivi.Tila == 3) {
            YritysNumero = rivi.Numero;
            if (OnChangeOhjelma)
                OnChangeOhjelma(rivi, valittu);
        }
    }
    if (valittu)
        SetLogEngine(llInfo, PathValittuYritys() + QStringLiteral("%exename_LOG.xml"),
                     QStringLiteral("yyyy-mm-dd hh:nn:ss"), nullptr, true);
    delete m_dialog;
    m_dialog = nullptr;
    return valittu;
}
