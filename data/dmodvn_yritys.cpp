#include "data/dmodvn_yritys.h"

#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "data/uusiyritys.h"
#include "data/virheteksti.h"
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/company/yrityslisays.h"
#include "framework/company/yritysvalinta.h"
#include "framework/files/appexecutils.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/helpcontext.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <stdexcept>

namespace {

const QString vexaro = QStringLiteral("VEXARO");

} // namespace

TDModVNYritys::TDModVNYritys(TKQYritysRbq *yritys)
    : QObject(yritys)
    , m_yritys(yritys)
{
    if (UudenYrityksenVuosi == 0)
        UudenYrityksenVuosi = Clock::today().year();
    NaytaLisays = [](TKQYritysLisaysVexaroFRM *dialogi) { return dialogi->exec(); };
    using namespace std::placeholders;
    yritys->OnTunnistaEvent = std::bind(&TDModVNYritys::TunnistaEvent, this, _1, _2);
    yritys->OnVexarion = std::bind(&TDModVNYritys::Vexarion, this, _1, _2);
    yritys->OnKirjanpito = std::bind(&TDModVNYritys::Kirjanpito, this, _1, _2);
    yritys->OnMyyntireskontra = std::bind(&TDModVNYritys::Myyntireskontra, this, _1, _2);
    yritys->OnOstoreskontra = std::bind(&TDModVNYritys::Ostoreskontra, this, _1, _2);
    yritys->OnYritysLukko = std::bind(&TDModVNYritys::YritysLukko, this, _1, _2);
    yritys->OnDelete = std::bind(&TDModVNYritys::Poisto, this, _1, _2);
    yritys->OnYritysLisays = std::bind(&TDModVNYritys::YritysLisays, this, _1, _2, _3, _4);
    yritys->Insert = std::bind(&TDModVNYritys::Insert, this, _1, _2);
    yritys->OnTarkistaModulit = [](bool &osto, bool &myynti, bool &palkat) { osto = myynti = palkat = true; };
    yritys->OnCreateDialog = [](TYritysvalintaFRM *dialogi) {
        if (auto *rbq = qobject_cast<TYritysvalintaRbqFRM *>(dialogi)) {
            rbq->btnKirjanpito->setDefault(false);
            rbq->Btnvexarion->setDefault(true);
        }
    };
}

void TDModVNYritys::TunnistaEvent(TValikkoItem &rivi, bool &)
{
    if (rivi.OhjelmaArvo == -2)
        rivi.Tila = 4;
    else if (rivi.OhjelmaArvo == -1)
        rivi.Tila = 0;
    else if (rivi.OhjelmaArvo == 0)
        rivi.Tila = 2;
    else if (rivi.OhjelmaArvo > 0)
        rivi.Tila = 1;
}

void TDModVNYritys::Vexarion(TValikkoItem &rivi, bool &ok)
{
    rivi.OhjelmaArvo = 1;
    ok = true;
}

void TDModVNYritys::eiAsennettu(const QString &ohjelma)
{
    // The user knows the programs by their names, not by their files.
    static const QHash<QString, QString> nimet = {
        {MaatilanKirjanpito, QStringLiteral("Maatilan kirjanpito")},
        {NeuvontaKirjanpito, QStringLiteral("Neuvojan kirjanpito")},
        {YrityksenKirjanpito, QStringLiteral("Yrityksen kirjanpito")},
        {MyyntireskontraOhjelma, QStringLiteral("Laskutus")},
        {OstoreskontraOhjelma, QStringLiteral("Ostoreskontra")},
    };
    throw KomentoEste(QStringLiteral("Ohjelmaa \"%1\" ei ole asennettu tälle koneelle, joten sitä ei voi avata. "
                                     "Vexarion on palkanlaskentaohjelma: kirjanpito, ostoreskontra ja laskutus "
                                     "ovat erillisiä ohjelmia.")
                          .arg(nimet.value(ohjelma, ohjelma)));
}

void TDModVNYritys::kaynnista(const QString &ohjelma, const QString &hakemisto)
{
    if (m_yritys->PathOhjelma.isEmpty() || !QFileInfo(m_yritys->PathOhjelma + ohjelma).isFile())
        eiAsennettu(ohjelma);
    OhjelmaHakemisto = m_yritys->PathOhjelma;
    QString virhe;
    if (!RunSiblingProgram(ohjelma, hakemisto, true, true, &virhe))
        throw std::runtime_error(virhe.toStdString());
}

void TDModVNYritys::Kirjanpito(TValikkoItem &rivi, bool &ok)
{
    // A company without a bookkeeping program of its own has none to start.
    const int tila = HaeFenmoraTila(rivi.Hakemisto);
    if (tila == 0)
        eiAsennettu(MaatilanKirjanpito);
    if (tila == 1)
        kaynnista(MaatilanKirjanpito, rivi.Hakemisto);
    else if (tila == 50)
        kaynnista(NeuvontaKirjanpito, rivi.Hakemisto);
    else
        kaynnista(YrityksenKirjanpito, rivi.Hakemisto);
    ok = false;
}

void TDModVNYritys::Myyntireskontra(TValikkoItem &rivi, bool &ok)
{
    if (HaeFenmoraTila(rivi.Hakemisto) <= 0)
        eiAsennettu(MyyntireskontraOhjelma);
    kaynnista(MyyntireskontraOhjelma, rivi.Hakemisto);
    ok = false;
}

void TDModVNYritys::Ostoreskontra(TValikkoItem &rivi, bool &ok)
{
    if (HaeFenmoraTila(rivi.Hakemisto) <= 0)
        eiAsennettu(OstoreskontraOhjelma);
    kaynnista(OstoreskontraOhjelma, rivi.Hakemisto);
    ok = false;
}

bool TDModVNYritys::salasanaOk(const QString &hakemisto) const
{
    return !SalasanaKysely || SalasanaKysely(hakemisto);
}

void TDModVNYritys::YritysLukko(TValikkoItem &rivi, bool &ok)
{
    const int tila = HaeOhjelmanTila(rivi.Hakemisto, vexaro);
    if (tila == -1 || tila == 0)
        return;
    if (!salasanaOk(rivi.Hakemisto)) {
        ok = false;
        return;
    }
    if (tila < -1) {
        if (!VapautaOhjelma(rivi.Hakemisto, vexaro)) {
            const QString teksti = QStringLiteral("Yritystä ei voi vapauttaa ");
            kqViestit().tieto(nullptr, teksti);
            TDModVN::KirjoitaLoki(teksti);
        }
    } else {
        LukitseOhjelma(rivi.Hakemisto, vexaro);
    }
}

void TDModVNYritys::Poisto(TValikkoItem &rivi, bool &ok)
{
    ok = salasanaOk(rivi.Hakemisto);
}

void TDModVNYritys::YritysLisays(TKQYritys *yritys, TValikkoItem &rivi, TYritysLisaysTapa &tapa, bool &ok)
{
    try {
        const int fenmora = HaeFenmoraTila(rivi.Hakemisto);
        const int m0 = fenmora > 0 ? fenmora : 0;
        TKQYritysLisaysVexaroFRM dialogi;
        dialogi.setWindowTitle(QStringLiteral("Lisää tietokanta"));
        SetHelpContext(&dialogi, yritys->HelpContext);
        if (Database *perus = Database::find(schema::BaseDataDatabase); perus && perus->isOpen()) {
            Statement tyypit = perus->prepare(QStringLiteral("SELECT YritysTyyppi, MalliNro FROM Yritystyypit ORDER BY rowid"));
            while (tyypit.step())
                dialogi.lisaaMalli(tyypit.value(0).toString(), tyypit.value(1).toInt());
        }
        dialogi.SetMalli(m0);
        if (dialogi.ComboBoxTilikartta->currentIndex() < 0 && dialogi.ComboBoxTilikartta->count() > 0)
            dialogi.ComboBoxTilikartta->setCurrentIndex(0);
        const bool uusi = tapa == TYritysLisaysTapa::yltUuteen;
        dialogi.olemassaOlevaan->setEnabled(!uusi);
        dialogi.setLisaysTapa(uusi ? 0 : 1);
        dialogi.RxSpinEditVuosi->setValue(UudenYrityksenVuosi);
        ok = NaytaLisays(&dialogi) == QDialog::Accepted;
        if (!ok)
            return;
        tapa = dialogi.lisaysTapa() == 0 ? TYritysLisaysTapa::yltUuteen : TYritysLisaysTapa::yltVanhaan;
        UudenYrityksenMalli = tapa == TYritysLisaysTapa::yltUuteen || m0 < 1 ? dialogi.GetMalli() : m0;
        if (tapa == TYritysLisaysTapa::yltUuteen) {
            TValikkoItem uusiRivi;
            yritys->PerustaYrityshakemisto(uusiRivi);
            rivi = uusiRivi;
        }
        UudenYrityksenVuosi = dialogi.RxSpinEditVuosi->value();
        rivi.Lukko = UudenYrityksenVuosi;
    } catch (const std::exception &e) {
        ok = false;
        TDModVN::Ilmoita(QStringLiteral("Virhe KQYritysRbq1YritysLisays: ") + virheTeksti(e), 0);
    }
}

void TDModVNYritys::Insert(TValikkoItem &rivi, bool &ok)
{
    ok = PerustaYrityksenAineisto(IncludeTrailingPathDelimiter(rivi.Hakemisto), rivi.Lukko, UudenYrityksenMalli);
}
