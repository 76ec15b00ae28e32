// The main window's pay commands: add, edit, copy, delete, delete marked,
// mark paid, pay slips and the payment file.

#include "payroll/paa/formpaa.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/company/kqyritysrbq.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "payroll/perus/formperus.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/helpwindow.h"
#include "framework/forms/kqform.h"
#include "payroll/paa/paaikkunanpalvelut.h"
#include "payroll/paa/palkkalista.h"
#include "payroll/paa/palkkamerkit.h"
#include "payroll/yhteiset/palkanlisays.h"
#include "platform/shell/programs.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cfenv>
#include <memory>

namespace {

Table &palkat()
{
    return *DModVN->Tb_VN_PALKAT;
}

// True while a record is being edited or inserted; the error paths cancel only then.
bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

// The add-pay dialog as copying a pay shows it.
class LisaysDialogi : public PalkanLisaysDialogi {
public:
    // Shows TF_LisaaPalkka through the window's naytaModaalisti. The unique_ptr deletes the dialog
    // when valitsePalkalle returns, and the Dataset argument is not used.
    LisaysDialogi(QWidget *omistaja, KayttajaViestit &viestit, std::function<int(QDialog &)> nayta)
        : m_omistaja(omistaja)
        , m_viestit(viestit)
        , m_nayta(std::move(nayta))
    {
    }
    bool valitsePalkalle(Dataset &) override
    {
        const std::unique_ptr<TF_LisaaPalkka> dialogi(TCustomKQForm::createForm<TF_LisaaPalkka>(m_omistaja));
        dialogi->Viestit = &m_viestit;
        return m_nayta(*dialogi) == QDialog::Accepted;
    }

private:
    QWidget *m_omistaja;
    KayttajaViestit &m_viestit;
    std::function<int(QDialog &)> m_nayta;
};

// The message naming the year whose control data is missing, shared by adding and editing.
QString ohjaustiedotPuuttuvat(int vuosi)
{
    return QStringLiteral("Vuoden %1 ohjaustietoja EI löydy \rLaskentaa ei voi tehdä !").arg(vuosi);
}

const QString merkitseOhje =
    QStringLiteral("Merkitse palkka F7- tai välilyöntinäppäimellä tai napsauta hiirellä X-kenttää.");

} // namespace

// A null printer disables printing the marked slips. The single-slip action is set again, because
// it needs both a printer and a non-empty list.
void TFormPaa::AsetaPalkkalaskelmanTulostus(PalkkalaskelmanTulostus *tulostus)
{
    m_tulostus = tulostus;
    Act_TulostaValitutPalkat->setEnabled(tulostus);
    AsetaPalkkatoiminnot(DModVN && palkat().isActive() && !palkat().isEmpty());
}

// The payment-file action is enabled only while a factory is set.
void TFormPaa::AsetaMaksuaineistonLuonti(std::function<std::unique_ptr<MaksuaineistonLuonti>()> luonti)
{
    m_maksuaineisto = std::move(luonti);
    Act_Maksuaineisto->setEnabled(bool(m_maksuaineisto));
}

void TFormPaa::AsetaKirjanpitosiirto(std::function<void()> siirto)
{
    m_kirjanpitosiirto = std::move(siirto);
    Act_SiirtoKirjanpitoon->setEnabled(bool(m_kirjanpitosiirto));
}

// Each call connects one more handler. For the three windows named here, marks outside the list
// are removed first, and the window does not open if that fails.
void TFormPaa::AsetaIkkuna(QAction *toiminto, std::function<void()> avaa)
{
    // The windows that may take the marked pays take those the list shows.
    const bool merkityista = toiminto == Act_TulostaPalkkalaskelmia || toiminto == miYhteenvetoTyontekijoittain
                             || toiminto == miYhteenvetoAjalta;
    connect(toiminto, &QAction::triggered, this, [this, merkityista, avaa = std::move(avaa)] {
        if (!merkityista || rajaaMerkitListaan())
            avaa();
    });
    toiminto->setEnabled(true);
}

// ---- the pay entry form ---------------------------------------------------

bool TFormPaa::avaaUusiPalkkaLomakkeelle(int palkkaNro, int tekijaNro)
{
    return avaaUusiPalkka(this, *DModVN, palkkaNro, tekijaNro);
}

bool TFormPaa::muokkaaPalkkaaLomakkeella()
{
    return muokkaaPalkkaa(this, *DModVN);
}

// ---- adding, editing and copying ------------------------------------------

void TFormPaa::Act_PalkkaKuittausExecute()
{
    // The filter is cleared first. The calculation data and the year's control data must be found,
    // or the command stops with a message.
    Act_NaytaKaikkiExecute();
    QStringList puuttuvat;
    if (!TPalkkaToiminnot(*DModVN, &m_viestit).TarkistaLaskentatiedot(NykyinenPalkkavuosi, puuttuvat)) {
        if (!puuttuvat.isEmpty())
            m_viestit.varoitus(PuuttuvatProsentitTeksti(puuttuvat));
        return;
    }
    if (!DModVN->HaeOhjaustiedot()) {
        m_viestit.virhe(ohjaustiedotPuuttuvat(NykyinenPalkkavuosi));
        return;
    }
    Table &t = palkat();
    int palkkaNro = 0;
    int tekijaNro = 0;
    bool lisatty = false;
    try {
        const std::unique_ptr<TF_LisaaPalkka> dialogi(TCustomKQForm::createForm<TF_LisaaPalkka>(this));
        dialogi->Viestit = &m_viestit;
        // The row is appended before the dialog opens, and its PalkkaNro and TekijaNro are read
        // before post.
        t.append();
        if (naytaModaalisti(*dialogi) != QDialog::Accepted) {
            t.cancel();
            // A cancelled dialog drops the appended row and turns filtering on again.
            t.setFiltered(true);
            return;
        }
        palkkaNro = t.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
        tekijaNro = t.fieldByName(QStringLiteral("TekijaNro")).asInteger();
        t.post();
        lisatty = true;
    } catch (const std::exception &e) {
        if (muokataan(t))
            t.cancel();
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe Ac_PalkkaKuittausExecute Lisäys: ") + virheTeksti(e));
    }
    // If the entry form does not open the new pay, the cursor is put on it in the list.
    if (lisatty && !avaaUusiPalkkaLomakkeelle(palkkaNro, tekijaNro))
        t.locate(QStringLiteral("PalkkaNro"), palkkaNro);
    // Rounding is set back to round-to-nearest, whatever mode the code run before it left.
    std::fesetround(FE_TONEAREST);
    PaivitaTilarivi();
}

void TFormPaa::Act_MuokkaaPalkkaaExecute()
{
    if (palkat().isEmpty())
        return;
    // Editing also needs the year's control data.
    if (!DModVN->HaeOhjaustiedot()) {
        m_viestit.virhe(ohjaustiedotPuuttuvat(NykyinenPalkkavuosi));
        return;
    }
    muokkaaPalkkaaLomakkeella();
    std::fesetround(FE_TONEAREST);
    PaivitaTilarivi();
}

void TFormPaa::Act_KopioiPalkkaExecute()
{
    if (palkat().isEmpty())
        return;
    // The copy's add dialog is shown through naytaModaalisti. The entry form then opens for the
    // pay that is current after the copy.
    LisaysDialogi dialogi(this, m_viestit, [this](QDialog &d) { return naytaModaalisti(d); });
    TPalkkaToiminnot(*DModVN, &m_viestit).KopioiPalkka(palkat().fieldByName(QStringLiteral("PalkkaNro")).asInteger(), dialogi);
    Act_MuokkaaPalkkaaExecute();
    PaivitaTilarivi();
}

// ---- deleting -------------------------------------------------------------

void TFormPaa::Act_PoistaPalkkaExecute()
{
    Table &t = palkat();
    if (t.isEmpty())
        return;
    // The question names the employee and the pay date.
    const QString kysymys = QStringLiteral("Haluatko todella poistaa palkan: ") + t.fieldByName(QStringLiteral("Tyontekija")).asString()
        + u' ' + t.fieldByName(QStringLiteral("KuittausPvm")).displayText() + QStringLiteral(" ?\r\r")
        + QStringLiteral("Varoitus: Poistetut palkat eivät näy viranomaisilmoituksissa (mm. vuosi-ilmoitus, "
                         "kk-valvontailmoitus, tyel-tilitys).");
    if (!m_viestit.kysy(QString(), kysymys))
        return;
    try {
        // A failed delete is reported, and the status line is redrawn in either case.
        t.deleteRecord();
    } catch (const std::exception &e) {
        SovellusVirhe(e);
    }
    PaivitaTilarivi();
}

void TFormPaa::Act_PoistaValitutExecute()
{
    // Marks outside the list are removed first, so only the listed marked pays are deleted.
    if (!rajaaMerkitListaan())
        return;
    TPalkkaToiminnot toiminnot(*DModVN, &m_viestit);
    if (toiminnot.ValittujaPalkkoja() <= 0) {
        m_viestit.virhe(merkitseOhje);
        return;
    }
    if (!m_viestit.kysy(QString(), QStringLiteral("Haluatko todella poistaa kaikki valitut palkat?")))
        return;
    toiminnot.PoistaValitutPalkat();
    PaivitaTilarivi();
}

// ---- stages and printing --------------------------------------------------

void TFormPaa::Act_KuittaaMaksetuiksiExecute()
{
    Table &t = palkat();
    // Without marks, only the current pay moves, and only from stage 1 to 2. With marks, one
    // UPDATE moves every marked stage-1 pay to 2; for example, marked pays in stages 0, 1 and 2
    // leave only the stage-1 pay changed.
    if (!rajaaMerkitListaan())
        return;
    try {
        if (TPalkkaToiminnot(*DModVN, &m_viestit).ValittujaPalkkoja() <= 0) {
            if (!t.isEmpty() && t.fieldByName(QStringLiteral("Pvaihe")).asInteger() == 1) {
                t.edit();
                t.fieldByName(QStringLiteral("Pvaihe")).setValue(2);
                t.post();
            } else {
                m_viestit.varoitus(QStringLiteral("Hyväksy ensin palkka"));
            }
        } else {
            TVNQuery q;
            q.setSql(QStringLiteral("UPDATE VN_Palkat SET Pvaihe=2 WHERE ((Valittu='X') and (pvaihe=1))"));
            q.execute();
            t.refresh();
        }
    } catch (const std::exception &e) {
        if (muokataan(t))
            t.cancel();
        TDModVN::Ilmoita(QStringLiteral("Virhe TFormPaa.Act_KuittaaMaksetuiksiExecute: ") + virheTeksti(e), 0);
    }
    PaivitaTilarivi();
}

void TFormPaa::Act_TulostaPalkkalaskelmaExecute()
{
    Table &t = palkat();
    if (!m_tulostus || t.isEmpty())
        return;
    // The receipt setting is false when no control data object exists.
    const bool kuittaus = OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::Palkkalaskelmakuittaus);
    if (!rajaaMerkitListaan())
        return;
    // When any pay is marked, the marked slips are printed in place of the current one.
    if (TPalkkaToiminnot(*DModVN, &m_viestit).ValittujaPalkkoja() > 0) {
        Act_TulostaValitutPalkatExecute();
        return;
    }
    // Tulostettu is set only when the printer reports success.
    if (!m_tulostus->TulostaPalkkalaskelma(t.fieldByName(QStringLiteral("PalkkaNro")).asInteger(), kuittaus))
        return;
    try {
        t.edit();
        t.fieldByName(QStringLiteral("Tulostettu")).setValue(1);
        t.post();
    } catch (const std::exception &e) {
        if (muokataan(t))
            t.cancel();
        SovellusVirhe(e);
    }
}

void TFormPaa::Act_TulostaValitutPalkatExecute()
{
    if (!m_tulostus || !rajaaMerkitListaan())
        return;
    if (TPalkkaToiminnot(*DModVN, &m_viestit).ValittujaPalkkoja() <= 0) {
        m_viestit.virhe(QStringLiteral("Yhtään palkkaa ei ole merkitty!"));
        return;
    }
    try {
        // The marked pay numbers are collected before printing, so they can be compared with those
        // the printer reports.
        Query *laskelmat = DModVN->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
        laskelmat->close();
        laskelmat->clearSql();
        laskelmat->clearParams();
        laskelmat->addSql(QStringLiteral("SELECT PalkkaNro"));
        laskelmat->addSql(QStringLiteral("FROM VN_Palkat"));
        // The marked pays of the pay year: the slips print only those.
        laskelmat->addSql(QStringLiteral("WHERE Valittu='X' AND PalkkaVuosi=:Palkkavuosi"));
        laskelmat->setParam(QStringLiteral("Palkkavuosi"), DModVN->HaePalkkavuosi());
        laskelmat->open();
        QList<int> merkityt;
        for (laskelmat->first(); !laskelmat->eof(); laskelmat->next())
            merkityt << laskelmat->fieldByName(QStringLiteral("PalkkaNro")).asInteger();
        QList<int> tulostetut;
        // When printing returns false, no pay is set as printed and nothing is reported.
        if (!m_tulostus->TulostaValitutPalkkalaskelmat(tulostetut))
            return;
        // Only the pays whose slip was printed; the others are named.
        if (!tulostetut.isEmpty()) {
            MerkitseTulostetuiksi(palkat().database(), tulostetut);
            palkat().refresh();
        }
        QStringList jaivat;
        // For example, with marks on 5, 7 and 9 and printed 5 and 9, the message names 7.
        for (const int nro : merkityt) {
            if (!tulostetut.contains(nro))
                jaivat << QString::number(nro);
        }
        if (!jaivat.isEmpty())
            m_viestit.virhe(QStringLiteral("Näiden palkkojen palkkalaskelmat jäivät tulostamatta (palkan numero): %1.")
                                .arg(jaivat.join(QStringLiteral(", "))));
    } catch (const std::exception &e) {
        SovellusVirhe(e);
    }
}

void TFormPaa::Act_MaksuaineistoExecute()
{
    if (!m_maksuaineisto || !rajaaMerkitListaan())
        return;
    TPalkkaToiminnot toiminnot(*DModVN, &m_viestit);
    if (toiminnot.ValittujaPalkkoja() <= 0) {
        m_viestit.virhe(QStringLiteral("Yhtään palkkaa ei ole merkitty!\r") + merkitseOhje);
    } else if (toiminnot.ValitutPalkatOvatValmiit()) {
        const std::unique_ptr<MaksuaineistonLuonti> lomake = m_maksuaineisto();
        if (!lomake->TarkistaValitutPalkat())
            return;
        lomake->Nayta();
    } else {
        m_viestit.virhe(QStringLiteral("Merkittyjen palkkojen tulee olla hyväksyttyjä.\rHyväksy palkat tai poista "
                                       "ylimääräiset merkinnät, ja yritä uudelleen."));
    }
    palkat().refresh();
    PaivitaTilarivi();
}

void TFormPaa::Act_SiirtoKirjanpitoonExecute()
{
    if (!m_kirjanpitosiirto || !rajaaMerkitListaan())
        return;
    // The list shows what the transfer marked, also after a failure.
    const auto paivita = qScopeGuard([this] {
        palkat().refresh();
        PaivitaTilarivi();
    });
    // The guard refreshes on a normal return and also when the transfer throws.
    m_kirjanpitosiirto();
}

void TFormPaa::Act_PerustiedotExecute(int sivu)
{
    try {
        // The pay year may change in the window.
        const auto paivita = qScopeGuard([this] {
            // The guard runs even when opening the form throws. The Valvontailmoitus action shows
            // only for pay years before 2010.
            PaivitaSuodatus();
            Act_Valvontailmoitus->setVisible(NykyinenPalkkavuosi < 2010);
        });
        DModVN->Tb_Yritystiedot->open();
        TFormPerus::Avaa(this, sivu);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Perustiedot-lomakkeen luonti epäonnistui (") + QString::fromUtf8(e.what())
                              + u')');
    }
}

// The user's read-me beside the program, with the desktop's program for it or,
// when the desktop has none, in the help window; a missing file is told with its place.
void TFormPaa::LueMinut1Click()
{
    const QString tiedosto =
        IncludeTrailingPathDelimiter(DModVN->KQYritysRbq1->PathOhjelma) + QStringLiteral("help/lueminut.html");
    if (!QFileInfo(tiedosto).isFile()) {
        m_viestit.varoitus(QStringLiteral("LueMinut-tiedostoa ei löydy: ") + tiedosto
                           + QStringLiteral(". Se kopioidaan ohjelman viereen, kun ohjelma käännetään (./run.sh); "
                                            "käännä ohjelma uudelleen."));
        return;
    }
    // HelpWindow is tried only when the desktop cannot open the file; the warning comes only when
    // both fail.
    if (!Shell::openDocument(tiedosto) && !HelpWindow::show(tiedosto))
        m_viestit.varoitus(QStringLiteral("LueMinut-tiedostoa ") + tiedosto
                           + QStringLiteral(" ei voi avata. Tarkista, että sinulla on lukuoikeus tiedostoon."));
}
