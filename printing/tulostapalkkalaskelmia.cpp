/*
 * Holds the dialog that prints pay slips and the query building behind it. The user picks all pays
 * or only the marked ones, and can narrow them by payment day or days, by a range of employee
 * names and by stage. PalkkalaskelmaEhdot turns that choice into SQL conditions with named values,
 * and rajaa adds them after the pay-year condition. From the same choice,
 * TaytaTulostettavatLaskelmat fills the slip query with the printable pays and
 * TulostamattomatLaskelmat lists the others with a reason. tulosta names those pays first, hands
 * the rest to a report hub, and then marks as printed only what the hub printed.
 */
#include "printing/tulostapalkkalaskelmia.h"
#include "framework/forms/formutils.h"

#include "framework/forms/formstorage.h"
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/palkantekijannimi.h"
#include "data/palkkatoiminnot.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "data/vnquery.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// The date of an edit; none when it is left empty (the box has taken the
// text: it is a date).
QDate paiva(const TPvmEdit &edit)
{
    // An empty edit gives an invalid date, and the conditions treat an invalid date as not given.
    return edit.text().trimmed().isEmpty() ? QDate() : edit.date();
}

TPvmEdit *paivaEdit(QWidget *omistaja, const QString &nimi)
{
    auto *edit = new TPvmEdit(omistaja);
    edit->setObjectName(nimi);
    edit->setShowPopupCal(true);
    return edit;
}

QComboBox *yhdistelma(QWidget *omistaja, const QString &nimi)
{
    auto *combo = new QComboBox(omistaja);
    combo->setObjectName(nimi);
    return combo;
}

// An employee's name as the employee combos list it and as a range compares it.
const QString ListanNimi = QStringLiteral("(Sukunimi || ' ' || Etunimet) COLLATE FINNISH");
} // namespace

// Each limit counts only when its box is checked and its first value is given. The parts are
// joined with AND, so with no limit the text is empty and the caller adds nothing.
RajausEhdot PalkkalaskelmaEhdot(const PalkkalaskelmaRajaus &r)
{
    RajausEhdot tulos;
    QStringList ehdot;
    // With only the first employee chosen, the limit is that employee's number. With a second one,
    // the name range uses the same expression and collation the combos are sorted by, so it covers
    // every name listed between the two, both included. The empty first item leaves the limit off,
    // even when a second name is chosen.
    if (r.tyontekija && !r.nimi1.isEmpty()) {
        if (r.nimi2.isEmpty()) {
            ehdot << QStringLiteral("(TekijaNro=:Tekija1)");
            tulos.arvot.append({QStringLiteral("Tekija1"), r.tekija1});
        } else {
            ehdot << QStringLiteral("(TekijaNro IN (SELECT TekijaNro FROM VN_Henkilot WHERE ") + ListanNimi
                         + QStringLiteral(" BETWEEN :Nimi1 AND :Nimi2))");
            tulos.arvot.append({QStringLiteral("Nimi1"), r.nimi1});
            tulos.arvot.append({QStringLiteral("Nimi2"), r.nimi2});
        }
    }
    // A single date selects pays of exactly that payment day. With both dates, the range includes
    // its ends, for example Pvm1 1.3. and Pvm2 31.3. take the whole of March.
    if (r.maksupaiva && r.pvm1.isValid()) {
        tulos.arvot.append({QStringLiteral("Pvm1"), r.pvm1});
        if (r.pvm2.isValid()) {
            ehdot << QStringLiteral("((KuittausPvm>=:Pvm1) AND (KuittausPvm<=:Pvm2))");
            tulos.arvot.append({QStringLiteral("Pvm2"), r.pvm2});
        } else {
            ehdot << QStringLiteral("(KuittausPvm=:Pvm1)");
        }
    }
    // The combo's index is bound as the stage, so the item order Kesken, Hyväksytty, Maksettu is
    // the value compared with PVaihe. Index -1, which the dialog starts with, leaves the stage
    // open.
    if (r.vaihe && r.vaiheIndeksi >= 0) {
        ehdot << QStringLiteral("(PVaihe=:Vaihe)");
        tulos.arvot.append({QStringLiteral("Vaihe"), r.vaiheIndeksi});
    }
    tulos.teksti = ehdot.join(QStringLiteral(" AND "));
    return tulos;
}

namespace {

// Whether a pay's slip can be printed: it has pay rows and its employee exists.
const QString Tulostettava = QStringLiteral(
    "EXISTS (SELECT 1 FROM VN_PalkkaRivit WHERE PrPalkkaNro=VN_Palkat.PalkkaNro)"
    " AND EXISTS (SELECT 1 FROM VN_HENKILOT WHERE TekijaNro=VN_Palkat.TekijaNro)");

// The pays of the pay year chosen, marked or all, narrowed: the conditions
// of the statement's WHERE, their values set on `kysely`.
void rajaa(Query &kysely, bool merkityt, const PalkkalaskelmaRajaus &rajaus, int palkkavuosi)
{
    const RajausEhdot ehdot = PalkkalaskelmaEhdot(rajaus);
    // The pay-year condition comes first, so each further condition can always be appended with a
    // leading AND.
    kysely.addSql(QStringLiteral("WHERE PalkkaVuosi=:Palkkavuosi"));
    kysely.setParam(QStringLiteral("Palkkavuosi"), palkkavuosi);
    if (merkityt)
        kysely.addSql(QStringLiteral(" AND Valittu='X'"));
    if (!ehdot.teksti.isEmpty())
        kysely.addSql(QStringLiteral(" AND ") + ehdot.teksti);
    for (const auto &[nimi, arvo] : ehdot.arvot)
        kysely.setParam(nimi, arvo);
}

void aloita(Query &kysely)
{
    // The query is closed before its text and values are cleared, so a value from an earlier
    // choice cannot remain bound.
    kysely.close();
    kysely.clearSql();
    kysely.clearParams();
}

} // namespace

// Fills the single-column PalkkaNro statement but does not open it; the caller opens it and keeps
// it open while the hub prints from it.
void TaytaTulostettavatLaskelmat(Query &kysely, bool merkityt, const PalkkalaskelmaRajaus &rajaus, int palkkavuosi)
{
    aloita(kysely);
    kysely.addSql(QStringLiteral("SELECT PalkkaNro"));
    kysely.addSql(QStringLiteral("FROM VN_Palkat"));
    rajaa(kysely, merkityt, rajaus, palkkavuosi);
    kysely.addSql(QStringLiteral(" AND ") + Tulostettava);
}

// Lists the opposite of TaytaTulostettavatLaskelmat within the same choice: the pays that lack
// rows or an employee. A name comes from the employee register when the employee exists and
// otherwise from the name stored on the pay.
QStringList TulostamattomatLaskelmat(bool merkityt, const PalkkalaskelmaRajaus &rajaus, int palkkavuosi)
{
    TVNQuery kysely;
    aloita(kysely);
    kysely.addSql(QStringLiteral("SELECT COALESCE((SELECT ")
                  + PalkanTekijanNimi(QStringLiteral("VN_Palkat"), QStringLiteral("h"))
                  + QStringLiteral(" FROM VN_HENKILOT h WHERE h.TekijaNro=VN_Palkat.TekijaNro), TekijaNimi) AS Nimi,"
                                   " KuittausPvm,"));
    kysely.addSql(QStringLiteral(" EXISTS (SELECT 1 FROM VN_PalkkaRivit WHERE PrPalkkaNro=VN_Palkat.PalkkaNro) AS Riveja"));
    kysely.addSql(QStringLiteral("FROM VN_Palkat"));
    rajaa(kysely, merkityt, rajaus, palkkavuosi);
    kysely.addSql(QStringLiteral(" AND NOT (") + Tulostettava + u')');
    kysely.addSql(QStringLiteral("ORDER BY Nimi, KuittausPvm"));
    kysely.open();
    QStringList tulos;
    for (kysely.first(); !kysely.eof(); kysely.next()) {
        // A pay that has rows can only be failing because its employee is missing. A pay without
        // rows is reported as having none, even if its employee is also missing.
        const bool riveja = kysely.fieldByName(QStringLiteral("Riveja")).asInteger() != 0;
        tulos << QStringLiteral("%1, maksupäivä %2: %3")
                     .arg(kysely.fieldByName(QStringLiteral("Nimi")).asString().trimmed(),
                          DateToStr(kysely.fieldByName(QStringLiteral("KuittausPvm")).asDate()),
                          riveja ? QStringLiteral("työntekijää ei löydy työntekijärekisteristä")
                                 : QStringLiteral("palkalla ei ole palkkarivejä"));
    }
    return tulos;
}

TFormTulostaPalkkalaskelmia::TFormTulostaPalkkalaskelmia(QWidget *owner, KayttajaViestit *viestit)
    : QDialog(owner), m_viestit(viestit ? *viestit : OletusViestit())
{
    setObjectName(QStringLiteral("FormTulostaPalkkalaskelmia"));
    setWindowTitle(QStringLiteral("Tulosta palkkalaskelmia"));
    // tulosta gets its hub through this factory; the default makes a new TFormTulosta for each
    // print.
    LuoTulosta = [] { return std::make_unique<TFormTulosta>(); };

    auto *mitka = new QGroupBox(QStringLiteral("Tulostettavat palkkalaskelmat"), this);
    rbKaikkiPalkat = new QRadioButton(QStringLiteral("Kaikki palkat"), mitka);
    rbKaikkiPalkat->setObjectName(QStringLiteral("rbKaikkiPalkat"));
    rbMerkitytPalkat = new QRadioButton(QStringLiteral("Merkityt palkat"), mitka);
    rbMerkitytPalkat->setObjectName(QStringLiteral("rbMerkitytPalkat"));
    // Marked pays is the default choice; FormShow switches to all pays when none are marked.
    rbMerkitytPalkat->setChecked(true);
    auto *mitkaAsettelu = new QVBoxLayout(mitka);
    mitkaAsettelu->addWidget(rbKaikkiPalkat);
    mitkaAsettelu->addWidget(rbMerkitytPalkat);

    auto *rajaus = new QGroupBox(QStringLiteral("Rajaus"), this);
    cbRajausMaksupaiva = new QCheckBox(QStringLiteral("Maksupäivä(t)"), rajaus);
    cbRajausMaksupaiva->setObjectName(QStringLiteral("cbRajausMaksupaiva"));
    EditMaksupaiva1 = paivaEdit(rajaus, QStringLiteral("EditMaksupaiva1"));
    EditMaksupaiva2 = paivaEdit(rajaus, QStringLiteral("EditMaksupaiva2"));
    cbRajausTyontekija = new QCheckBox(QStringLiteral("Työntekijä(t)"), rajaus);
    cbRajausTyontekija->setObjectName(QStringLiteral("cbRajausTyontekija"));
    comboTyontekija1 = yhdistelma(rajaus, QStringLiteral("comboTyontekija1"));
    comboTyontekija2 = yhdistelma(rajaus, QStringLiteral("comboTyontekija2"));
    cbRajausVaihe = new QCheckBox(QStringLiteral("Vaihe"), rajaus);
    cbRajausVaihe->setObjectName(QStringLiteral("cbRajausVaihe"));
    comboVaihe = yhdistelma(rajaus, QStringLiteral("comboVaihe"));
    comboVaihe->addItems({QStringLiteral("Kesken"), QStringLiteral("Hyväksytty"), QStringLiteral("Maksettu")});
    comboVaihe->setCurrentIndex(-1);
    auto *ruudukko = new QGridLayout(rajaus);
    // Each row holds a check box and its first field, then a dash and the second field when there
    // is one. The stage row has no second field.
    const QList<std::tuple<QCheckBox *, QWidget *, QWidget *>> rivit = {
        {cbRajausMaksupaiva, EditMaksupaiva1, EditMaksupaiva2},
        {cbRajausTyontekija, comboTyontekija1, comboTyontekija2},
        {cbRajausVaihe, comboVaihe, nullptr}};
    int rivi = 0;
    for (const auto &[laatikko, eka, toka] : rivit) {
        ruudukko->addWidget(laatikko, rivi, 0);
        ruudukko->addWidget(eka, rivi, 1);
        if (toka) {
            ruudukko->addWidget(new QLabel(QStringLiteral("-"), rajaus), rivi, 2);
            ruudukko->addWidget(toka, rivi, 3);
        }
        ++rivi;
    }

    auto *napit = new QDialogButtonBox(this);
    QPushButton *tulostaNappi = napit->addButton(QStringLiteral("Tulosta"), QDialogButtonBox::AcceptRole);
    tulostaNappi->setObjectName(QStringLiteral("btnTulosta"));
    tulostaNappi->setDefault(true);
    QPushButton *peruuta = napit->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    peruuta->setObjectName(QStringLiteral("btnPeruuta"));
    connect(tulostaNappi, &QPushButton::clicked, this, &TFormTulostaPalkkalaskelmia::btnTulostaClick);
    connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(mitka);
    asettelu->addWidget(rajaus);
    asettelu->addWidget(napit);
    // The placement restored here is saved by done, however the dialog closes.
    FormStorage(objectName()).restorePlacement(*this);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

TFormTulostaPalkkalaskelmia::~TFormTulostaPalkkalaskelmia() = default;

void TFormTulostaPalkkalaskelmia::done(int tulos)
{
    // The placement is kept between runs however the dialog closes.
    FormStorage(objectName()).savePlacement(*this);
    QDialog::done(tulos);
}

void TFormTulostaPalkkalaskelmia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only show events caused by the program itself refill the combos and reset the choice. A
    // window restored by the window system keeps what the user picked.
    if (!event->spontaneous())
        FormShow();
}

// Both combos get an empty item with data 0 and then every employee in the same order, with the
// employee number as item data. Name ties keep a stable order by number.
void TFormTulostaPalkkalaskelmia::taytaTyontekijat()
{
    TVNQuery nimet;
    nimet.addSql(QStringLiteral("SELECT (Sukunimi || ' ' || Etunimet) Nimet, TekijaNro"));
    nimet.addSql(QStringLiteral("FROM VN_Henkilot"));
    nimet.addSql(QStringLiteral("ORDER BY ") + ListanNimi + QStringLiteral(", TekijaNro"));
    nimet.open();
    for (QComboBox *combo : {comboTyontekija1, comboTyontekija2}) {
        combo->clear();
        combo->addItem(QString(), 0);
    }
    for (nimet.first(); !nimet.eof(); nimet.next())
        for (QComboBox *combo : {comboTyontekija1, comboTyontekija2})
            combo->addItem(nimet.fieldByName(QStringLiteral("Nimet")).asString(),
                           nimet.fieldByName(QStringLiteral("TekijaNro")).asInteger());
}

void TFormTulostaPalkkalaskelmia::FormShow()
{
    TDModVN &dm = *DModVN;
    taytaTyontekijat();
    const Table &palkat = *dm.Tb_VN_PALKAT;
    // The combos preselect the employee of the current pay. When the table is inactive or empty,
    // or the number is not listed, findData gives -1 or 0 and qMax falls back to the empty item.
    const int tekija = palkat.isActive() && !palkat.isEmpty()
                           ? palkat.fieldByName(QStringLiteral("TekijaNro")).asInteger() : 0;
    for (QComboBox *combo : {comboTyontekija1, comboTyontekija2})
        combo->setCurrentIndex(qMax(0, combo->findData(tekija)));
    // With no marked pays, the choice turns to all pays, and focus goes to the employee limit.
    if (TPalkkaToiminnot(dm, &m_viestit).ValittujaPalkkoja() == 0) {
        rbKaikkiPalkat->setChecked(true);
        cbRajausTyontekija->setFocus();
    }
}

PalkkalaskelmaRajaus TFormTulostaPalkkalaskelmia::Rajaus() const
{
    PalkkalaskelmaRajaus r;
    r.tyontekija = cbRajausTyontekija->isChecked();
    r.tekija1 = comboTyontekija1->currentData().toInt();
    r.nimi1 = comboTyontekija1->currentText();
    r.nimi2 = comboTyontekija2->currentText();
    r.maksupaiva = cbRajausMaksupaiva->isChecked();
    r.pvm1 = paiva(*EditMaksupaiva1);
    r.pvm2 = paiva(*EditMaksupaiva2);
    r.vaihe = cbRajausVaihe->isChecked();
    r.vaiheIndeksi = comboVaihe->currentIndex();
    return r;
}

void TFormTulostaPalkkalaskelmia::btnTulostaClick()
{
    // A date typed that is no date, and a range of payment dates that
    // starts after its end, are corrected first.
    if (!KentatKelpaavat(this))
        return;
    const PalkkalaskelmaRajaus r = Rajaus();
    // The payment-date range is checked only when that limit is on.
    if (r.maksupaiva && !AikavaliKelpaa(EditMaksupaiva1, r.pvm1, r.pvm2))
        return;
    // The dialog closes after every print attempt, including one that stopped at a message.
    tulosta(rbMerkitytPalkat->isChecked());
    accept();
}

void TFormTulostaPalkkalaskelmia::tulosta(bool merkityt)
{
    TDModVN &dm = *DModVN;
    if (merkityt && TPalkkaToiminnot(dm, &m_viestit).ValittujaPalkkoja() <= 0) {
        m_viestit.virhe(QStringLiteral("Yhtään palkkaa ei ole merkitty!"));
        return;
    }
    const int palkkavuosi = dm.HaePalkkavuosi();
    const PalkkalaskelmaRajaus rajaus = Rajaus();
    // What the choice finds but cannot be printed is named before anything is asked.
    const QStringList tulostamatta = TulostamattomatLaskelmat(merkityt, rajaus, palkkavuosi);
    // The query belongs to the data module and is looked up by name. The scope guard closes it on
    // every return, after the hub has read it.
    Query &laskelmat = *dm.kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
    TaytaTulostettavatLaskelmat(laskelmat, merkityt, rajaus, palkkavuosi);
    laskelmat.open();
    const auto suljeLopuksi = qScopeGuard([&laskelmat] { laskelmat.close(); });
    QList<int> tulostettavat;
    for (laskelmat.first(); !laskelmat.eof(); laskelmat.next())
        tulostettavat << laskelmat.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
    // When the choice finds nothing at all, the message names the pay year and the limits to
    // check.
    if (tulostettavat.isEmpty() && tulostamatta.isEmpty()) {
        m_viestit.tieto(QStringLiteral("Palkkavuoden %1 palkoista ei löytynyt valinnalla yhtään tulostettavaa "
                                       "palkkalaskelmaa. Tarkista rajaukset (maksupäivä, työntekijät, vaihe) ja "
                                       "tulosta uudelleen.")
                            .arg(palkkavuosi));
        return;
    }
    if (!tulostamatta.isEmpty()) {
        m_viestit.tieto(QStringLiteral("Näiden palkkojen palkkalaskelmaa ei voi tulostaa:\n")
                        + tulostamatta.join(u'\n')
                        + (tulostettavat.isEmpty() ? QStringLiteral("\n\nYhtään palkkalaskelmaa ei tulosteta.")
                                                   : QStringLiteral("\n\nMuiden palkkojen laskelmat tulostetaan.")));
        // When no pay can be printed, the list of failures is the only result.
        if (tulostettavat.isEmpty())
            return;
    }
    // The hub lives only for this call; its destructor closes the report project.
    const std::unique_ptr<TFormTulosta> hub = LuoTulosta();
    // A cancelled job marks nothing and reports no pays left over.
    if (!hub->TulostaValitutPalkkalaskelmat())
        return;
    if (!hub->TulostetutLaskelmat.isEmpty()) {
        // Only the pays whose slip was printed.
        MerkitseTulostetuiksi(*dm.DatabaseVN, hub->TulostetutLaskelmat);
        dm.Tb_VN_PALKAT->refresh();
    }
    QStringList jaivat;
    // Pays that were found but not printed are named by number. For example, found 12, 13 and 14
    // with 12 and 14 printed names 13.
    for (const int nro : tulostettavat) {
        if (!hub->TulostetutLaskelmat.contains(nro))
            jaivat << QString::number(nro);
    }
    if (!jaivat.isEmpty())
        m_viestit.virhe(QStringLiteral("Näiden palkkojen palkkalaskelmat jäivät tulostamatta (palkan numero): %1.")
                            .arg(jaivat.join(QStringLiteral(", "))));
}
