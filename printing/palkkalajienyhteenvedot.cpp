/*
 * Builds and prints pay-type summaries, either of the marked pays or of the pays picked by payment
 * days, employee and pay types. The free functions in palkkalajienyhteenveto put together a Lause:
 * SQL text from a shared base, one WHERE term per condition, and a grouping, plus the named values
 * to bind. The dialog reads its widgets into Ehdot and checks them, then passes the Lause to
 * tulosta. tulosta loads it into QueryPalkkalajienYhteenvedot and has a hub from LuoTulosta run
 * the report chosen by Raportti. Mode must be set before the dialog is shown, because FormShow and
 * both print paths read it.
 */
#include "printing/palkkalajienyhteenvedot.h"
#include "printing/tulosta.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/palkkatoiminnot.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/aikavali.h"
#include "framework/forms/formstorage.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace palkkalajienyhteenveto {

namespace {

// The sums of the pay rows of approved and paid pays with a quantity, each
// row with its pay type of its pay's year.
QString perusLauseke(Tapa tapa)
{
    // By period the worker column carries the pay type number, so rows group by type alone. By
    // worker it is the row's own worker.
    const QString tekija = tapa == Ajalta ? QStringLiteral("l.PLNro") : QStringLiteral("r.PRTekijaNro");
    QString lause = QStringLiteral(
                        "SELECT l.PLNro AS PLNro, l.PLNimi AS PLNimi, %1 AS TekijaNro, SUM(r.PRMaara) AS Maara, "
                        "SUM(r.PRYhteensa) AS Yhteensa\n"
                        "FROM VN_PALKAT p\n"
                        "JOIN VN_PalkkaRivit r ON r.PRPalkkaNro = p.PalkkaNro\n"
                        "JOIN VN_PALKKALAJIT l ON l.PLPalkkaVuosi = p.PalkkaVuosi AND l.PLNro = r.PRPLNro\n"
                        "WHERE p.PVaihe > 0 AND r.PRMaara IS NOT NULL")
                        .arg(tekija);
    // By worker, a row counts only when its worker is the pay's own worker and its pay type
    // belongs to the current pay year. perusArvot binds that :Palkkavuosi.
    if (tapa == Tyontekijoittain)
        lause += QStringLiteral(" AND r.PRTekijaNro = p.TekijaNro AND l.PLPalkkaVuosi = :Palkkavuosi");
    return lause;
}

QString ryhmittely(Tapa tapa)
{
    // The grouping must match the columns perusLauseke selects. By period, all workers add into
    // one row per type. By worker there is one row per worker and type, ordered by worker first.
    return tapa == Ajalta ? QStringLiteral("\nGROUP BY l.PLNro, l.PLNimi\nORDER BY l.PLNro")
                          : QStringLiteral("\nGROUP BY l.PLNro, l.PLNimi, r.PRTekijaNro\nORDER BY r.PRTekijaNro, l.PLNro");
}

// Binds :Palkkavuosi from NykyinenPalkkavuosi exactly when perusLauseke writes it into the SQL, so
// the two must change together.
void perusArvot(Lause &lause, Tapa tapa)
{
    if (tapa == Tyontekijoittain)
        lause.arvot.append({QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi});
}

} // namespace

// For example, 1.12.2023–31.1.2024 gives {2023, 2024}, and 2022 to 2024 gives {2022, 2023, 2024}.
QList<int> Vuodet(const QDate &pvm1, const QDate &pvm2)
{
    const int y1 = pvm1.year(), y2 = pvm2.year();
    // One or two years are answered directly; the loop would give the same list.
    if (y2 - y1 <= 1)
        return y1 == y2 ? QList<int> {y1} : QList<int> {y1, y2};
    QList<int> vuodet;
    for (int y = y1; y <= y2; ++y)
        vuodet << y;
    return vuodet;
}

Lause Merkityista(Tapa tapa, int vuosi)
{
    Lause lause;
    // The marked pays are summed with only the pay types of `vuosi`. :Vuosi is bound here and
    // :Palkkavuosi, when by worker, by perusArvot.
    lause.sql = perusLauseke(tapa) + QStringLiteral("\nAND p.Valittu = 'X'\nAND l.PLPalkkaVuosi = :Vuosi")
                + ryhmittely(tapa);
    perusArvot(lause, tapa);
    lause.arvot.append({QStringLiteral("Vuosi"), vuosi});
    return lause;
}

// Each condition becomes one parenthesised term in w, and the terms are joined with AND. w is
// never empty, because either the payment-day branch or the pay-year branch adds a term, so the
// "AND" before it always has something after it.
Lause Ehdoin(Tapa tapa, const Ehdot &ehdot, int vuosi)
{
    Lause lause;
    perusArvot(lause, tapa);
    QStringList w;
    if (tapa == Tyontekijoittain && ehdot.tekijaNro > 0) {
        w << QStringLiteral("(p.TekijaNro = :Tekija)");
        lause.arvot.append({QStringLiteral("Tekija"), ehdot.tekijaNro});
    }
    if (ehdot.maksupaiva) {
        QStringList vuodet;
        const QList<int> luvut = Vuodet(ehdot.pvm1, ehdot.pvm2);
        for (int i = 0; i < luvut.size(); ++i) {
            // Each year gets its own named parameter so the IN list can be bound by name. For
            // example, years 2023 and 2024 give IN (:Vuosi0,:Vuosi1) with 2023 and 2024 bound.
            const QString nimi = QStringLiteral("Vuosi%1").arg(i);
            vuodet << u':' + nimi;
            lause.arvot.append({nimi, luvut.at(i)});
        }
        // The payment-day range includes both ends. The pay types are limited to the years the
        // range touches, because each row joins the pay type of its own pay's year.
        w << QStringLiteral("(p.KuittausPvm >= :Pvm1 AND p.KuittausPvm <= :Pvm2) AND l.PLPalkkaVuosi IN (%1)")
                 .arg(vuodet.join(u','));
        lause.arvot.append({QStringLiteral("Pvm1"), ehdot.pvm1});
        lause.arvot.append({QStringLiteral("Pvm2"), ehdot.pvm2});
        // kuvaus collects the printed description of the conditions. Each part starts with a
        // space.
        lause.kuvaus += QStringLiteral(" Maksupäivämääräväli: ") + DateToStr(ehdot.pvm1) + QStringLiteral(" - ")
                        + DateToStr(ehdot.pvm2);
    } else {
        // The pay year; the pay types are those of the pay's year.
        w << QStringLiteral("(p.PalkkaVuosi = :Vuosi)");
        lause.arvot.append({QStringLiteral("Vuosi"), vuosi});
    }
    if (ehdot.palkkalajit) {
        lause.kuvaus += QStringLiteral(" Palkkalajiväli: ");
        // A missing end leaves that side of the range open and prints alku or loppu. For example,
        // 100 with no upper end gives " Palkkalajiväli: 100 - loppu" and only PLNro >= 100.
        if (ehdot.plNro1) {
            w << QStringLiteral("(l.PLNro >= :PLNro1)");
            lause.arvot.append({QStringLiteral("PLNro1"), *ehdot.plNro1});
            lause.kuvaus += QString::number(*ehdot.plNro1);
        } else {
            lause.kuvaus += QStringLiteral("alku");
        }
        lause.kuvaus += QStringLiteral(" - ");
        if (ehdot.plNro2) {
            w << QStringLiteral("(l.PLNro <= :PLNro2)");
            lause.arvot.append({QStringLiteral("PLNro2"), *ehdot.plNro2});
            lause.kuvaus += QString::number(*ehdot.plNro2);
        } else {
            lause.kuvaus += QStringLiteral("loppu");
        }
    }
    lause.sql = perusLauseke(tapa) + QStringLiteral("\nAND ") + w.join(QStringLiteral(" AND ")) + ryhmittely(tapa);
    return lause;
}

QString Raportti(Tapa tapa)
{
    return tapa == Ajalta ? QStringLiteral("PalkkalajienYhteenvetoAjalta")
                          : QStringLiteral("PalkkalajienYhteenvetoTyontekijoittain");
}

} // namespace palkkalajienyhteenveto

using namespace palkkalajienyhteenveto;

namespace {

// The caption of this dialog's message boxes.
const QString Otsikko = QStringLiteral("Vexarion");

QPushButton *valintaNappi(QWidget *omistaja, const QString &nimi)
{
    auto *nappi = new QPushButton(QStringLiteral("..."), omistaja);
    nappi->setObjectName(nimi);
    nappi->setFixedWidth(28);
    return nappi;
}

QLineEdit *palkkalajiEdit(QWidget *omistaja, const QString &nimi)
{
    auto *edit = new QLineEdit(omistaja);
    edit->setObjectName(nimi);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(80);
    return edit;
}

TPvmEdit *paivaEdit(QWidget *omistaja, const QString &nimi)
{
    auto *edit = new TPvmEdit(omistaja);
    edit->setObjectName(nimi);
    edit->setShowPopupCal(true);
    return edit;
}

// The pay type of an edit: none for an empty edit, false for a text that is
// no whole number.
bool palkkalaji(const QLineEdit &edit, std::optional<int> &nro)
{
    const QString teksti = edit.text().trimmed();
    // nro is cleared first, so a failed or empty parse leaves no number. For example, " 12 " gives
    // 12 and true, "12a" gives none and false, and "" gives none and true.
    nro.reset();
    if (teksti.isEmpty())
        return true;
    bool ok = false;
    const int arvo = teksti.toInt(&ok);
    if (ok)
        nro = arvo;
    return ok;
}

} // namespace

TFormTulostaPalkkalajienYhteenvedot::TFormTulostaPalkkalajienYhteenvedot(QWidget *owner) : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("FormTulostaPalkkalajienYhteenvedot"));
    setWindowTitle(QStringLiteral("Tulosta palkkalajien yhteenvedot"));
    // The default hub is a TFormTulosta. tulosta calls it for each print, so a caller can replace
    // it.
    LuoTulosta = [](QWidget *omistaja) { return std::make_unique<TFormTulosta>(omistaja); };

    auto *mitka = new QGroupBox(QStringLiteral("Tulostettavat palkkalaskelmat"), this);
    auto *huomautus = new QLabel(QStringLiteral("Raporttiin kertyy vain Hyväksytty- ja Maksettu-vaiheessa \r\nolevat palkat."),
                                 mitka);
    rbMerkitytPalkat = new QRadioButton(QStringLiteral("Merkityt palkat"), mitka);
    rbMerkitytPalkat->setObjectName(QStringLiteral("rbMerkitytPalkat"));
    rbKaikkiPalkat = new QRadioButton(QStringLiteral("Allaolevin ehdoin rajatut palkat"), mitka);
    rbKaikkiPalkat->setObjectName(QStringLiteral("rbKaikkiPalkat"));
    // The conditions are the starting choice; FormShow may switch to the marked pays.
    rbKaikkiPalkat->setChecked(true);
    auto *mitkaAsettelu = new QVBoxLayout(mitka);
    mitkaAsettelu->addWidget(huomautus);
    mitkaAsettelu->addWidget(rbMerkitytPalkat);
    mitkaAsettelu->addWidget(rbKaikkiPalkat);

    auto *rajaus = new QGroupBox(QStringLiteral("Rajaus"), this);
    cbRajausMaksupaiva = new QCheckBox(QStringLiteral("Maksupäivämääräväli"), rajaus);
    cbRajausMaksupaiva->setObjectName(QStringLiteral("cbRajausMaksupaiva"));
    EditMaksupaiva1 = paivaEdit(rajaus, QStringLiteral("EditMaksupaiva1"));
    EditMaksupaiva2 = paivaEdit(rajaus, QStringLiteral("EditMaksupaiva2"));

    gbRajausTyontekija = new QWidget(rajaus);
    gbRajausTyontekija->setObjectName(QStringLiteral("gbRajausTyontekija"));
    cbRajausTyontekija = new QCheckBox(QStringLiteral("Työntekijä(t)"), gbRajausTyontekija);
    cbRajausTyontekija->setObjectName(QStringLiteral("cbRajausTyontekija"));
    comboTyontekija1 = new QComboBox(gbRajausTyontekija);
    comboTyontekija1->setObjectName(QStringLiteral("comboTyontekija1"));
    comboTyontekija1->setMinimumWidth(220);
    B_AsHaku = valintaNappi(gbRajausTyontekija, QStringLiteral("B_AsHaku"));
    auto *tyontekija = new QHBoxLayout(gbRajausTyontekija);
    tyontekija->setContentsMargins(0, 0, 0, 0);
    tyontekija->addWidget(cbRajausTyontekija);
    tyontekija->addWidget(comboTyontekija1, 1);
    tyontekija->addWidget(B_AsHaku);

    cbRajausPalkkalaji = new QCheckBox(QStringLiteral("Palkkalajit"), rajaus);
    cbRajausPalkkalaji->setObjectName(QStringLiteral("cbRajausPalkkalaji"));
    AlignEditPalkkalaji1 = palkkalajiEdit(rajaus, QStringLiteral("AlignEditPalkkalaji1"));
    AlignEditPalkkalaji2 = palkkalajiEdit(rajaus, QStringLiteral("AlignEditPalkkalaji2"));
    cmdValitsePalkkalaji1 = valintaNappi(rajaus, QStringLiteral("cmdValitsePalkkalaji1"));
    cmdValitsePalkkalaji2 = valintaNappi(rajaus, QStringLiteral("cmdValitsePalkkalaji2"));

    auto *ruudukko = new QGridLayout(rajaus);
    ruudukko->addWidget(cbRajausMaksupaiva, 0, 0);
    ruudukko->addWidget(EditMaksupaiva1, 0, 1);
    ruudukko->addWidget(new QLabel(QStringLiteral("-"), rajaus), 0, 3);
    ruudukko->addWidget(EditMaksupaiva2, 0, 4);
    ruudukko->addWidget(gbRajausTyontekija, 1, 0, 1, 6);
    ruudukko->addWidget(cbRajausPalkkalaji, 2, 0);
    ruudukko->addWidget(AlignEditPalkkalaji1, 2, 1);
    ruudukko->addWidget(cmdValitsePalkkalaji1, 2, 2);
    ruudukko->addWidget(new QLabel(QStringLiteral("-"), rajaus), 2, 3);
    ruudukko->addWidget(AlignEditPalkkalaji2, 2, 4);
    ruudukko->addWidget(cmdValitsePalkkalaji2, 2, 5);

    btnTulosta = new QPushButton(QStringLiteral("Tulosta"), this);
    btnTulosta->setObjectName(QStringLiteral("btnTulosta"));
    btnTulosta->setDefault(true);
    btnPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
    btnPeruuta->setObjectName(QStringLiteral("btnPeruuta"));
    auto *napit = new QHBoxLayout;
    napit->addStretch(1);
    napit->addWidget(btnTulosta);
    napit->addWidget(btnPeruuta);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(mitka);
    asettelu->addWidget(rajaus);
    asettelu->addLayout(napit);

    // Choosing a radio button enables or disables every condition widget together.
    connect(rbMerkitytPalkat, &QRadioButton::clicked, this, [this] { AsetaRajaukset(false); });
    connect(rbKaikkiPalkat, &QRadioButton::clicked, this, [this] { AsetaRajaukset(true); });
    connect(B_AsHaku, &QPushButton::clicked, this, &TFormTulostaPalkkalajienYhteenvedot::B_AsHakuClick);
    connect(cmdValitsePalkkalaji1, &QPushButton::clicked, this, [this] { cmdValitsePalkkalajiClick(AlignEditPalkkalaji1); });
    connect(cmdValitsePalkkalaji2, &QPushButton::clicked, this, [this] { cmdValitsePalkkalajiClick(AlignEditPalkkalaji2); });
    connect(btnTulosta, &QPushButton::clicked, this, &TFormTulostaPalkkalajienYhteenvedot::btnTulostaClick);
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

TFormTulostaPalkkalajienYhteenvedot::~TFormTulostaPalkkalajienYhteenvedot() = default;

void TFormTulostaPalkkalajienYhteenvedot::showEvent(QShowEvent *event)
{
    // Placement is restored, and FormShow runs, only on a show the program asks for, not one from
    // the window system, such as restoring a minimised window.
    if (!event->spontaneous())
        FormStorage(objectName()).restorePlacement(*this);
    TCustomKQForm::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormTulostaPalkkalajienYhteenvedot::done(int tulos)
{
    // Every close that goes through done, accept and reject alike, saves the placement.
    FormStorage(objectName()).savePlacement(*this);
    TCustomKQForm::done(tulos);
}

void TFormTulostaPalkkalajienYhteenvedot::taytaTyontekijat()
{
    TVNQuery nimet;
    nimet.addSql(QStringLiteral("SELECT (Sukunimi || ' ' || Etunimet) AS Nimet, TekijaNro"));
    nimet.addSql(QStringLiteral("FROM VN_Henkilot"));
    nimet.addSql(QStringLiteral("ORDER BY Nimet COLLATE FINNISH"));
    nimet.open();
    comboTyontekija1->clear();
    // The blank first entry carries 0, which means no worker. Ehdoin then adds no worker term.
    comboTyontekija1->addItem(QString(), 0);
    for (nimet.first(); !nimet.eof(); nimet.next())
        comboTyontekija1->addItem(nimet.fieldByName(QStringLiteral("Nimet")).asString(),
                                  nimet.fieldByName(QStringLiteral("TekijaNro")).asInteger());
}

void TFormTulostaPalkkalajienYhteenvedot::FormShow()
{
    TDModVN &dm = *DModVN;
    taytaTyontekijat();
    const Table &palkat = *dm.Tb_VN_PALKAT;
    const int tekija = palkat.isActive() && !palkat.isEmpty()
                           ? palkat.fieldByName(QStringLiteral("TekijaNro")).asInteger() : 0;
    // The current pay's worker is preselected. An unknown worker, or no pay, gives findData -1,
    // which qMax turns into the blank entry.
    comboTyontekija1->setCurrentIndex(qMax(0, comboTyontekija1->findData(tekija)));
    // With marked pays, the marked option is chosen and the conditions are disabled. Otherwise the
    // conditions are chosen, with the payment-day range ticked.
    if (TPalkkaToiminnot(dm).ValittujaPalkkoja() != 0) {
        rbMerkitytPalkat->setChecked(true);
        AsetaRajaukset(false);
    } else {
        rbKaikkiPalkat->setChecked(true);
        cbRajausTyontekija->setFocus();
        cbRajausMaksupaiva->setChecked(true);
    }
    // The worker row shows only in the by-worker mode, so Mode must already be set.
    gbRajausTyontekija->setVisible(Mode == Tyontekijoittain);
}

void TFormTulostaPalkkalajienYhteenvedot::AsetaRajaukset(bool paalla)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
             cbRajausMaksupaiva, EditMaksupaiva1, EditMaksupaiva2, cbRajausTyontekija, comboTyontekija1, B_AsHaku,
             cbRajausPalkkalaji, AlignEditPalkkalaji1, AlignEditPalkkalaji2, cmdValitsePalkkalaji1,
             cmdValitsePalkkalaji2})
        w->setEnabled(paalla);
    if (!paalla)
        return;
    // A failure while filling in the dates is reported and absorbed, so the widgets stay enabled.
    try {
        TVNQuery pvm;
        pvm.setSql(QStringLiteral("SELECT MIN(KuittausPvm) AS alkupvm, MAX(KuittausPvm) AS loppupvm FROM VN_PALKAT "
                                  "WHERE PalkkaVuosi = :Vuosi"));
        pvm.setParam(QStringLiteral("Vuosi"), DModVN->HaePalkkavuosi());
        pvm.open();
        // MIN is NULL when the pay year has no pays; the edits then keep their dates.
        if (!pvm.isEmpty() && !pvm.fieldByName(QStringLiteral("alkupvm")).isNull()) {
            EditMaksupaiva1->setDate(pvm.fieldByName(QStringLiteral("alkupvm")).asDate());
            EditMaksupaiva2->setDate(pvm.fieldByName(QStringLiteral("loppupvm")).asDate());
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE AsetaRajaukset: ") + virheTeksti(e), 0);
    }
}

void TFormTulostaPalkkalajienYhteenvedot::B_AsHakuClick()
{
    const std::unique_ptr<TfrmTyontekijahaku> haku(createForm<TfrmTyontekijahaku>(nullptr));
    // Nothing chosen in the search leaves the employee as it was.
    if (haku->exec() == QDialog::Accepted && haku->TekijaNro > 0)
        comboTyontekija1->setCurrentIndex(qMax(0, comboTyontekija1->findData(haku->TekijaNro)));
    focusNextChild();
}

void TFormTulostaPalkkalajienYhteenvedot::cmdValitsePalkkalajiClick(QLineEdit *kohde)
{
    TFormPalkkalajinValinta valinta(*DModVN, this);
    valinta.Tyyppi = 0;
    valinta.exec();
    // Only a chosen pay type, with PLNro above 0, replaces the edit's text.
    if (valinta.PLNro > 0)
        kohde->setText(QString::number(valinta.PLNro));
}

void TFormTulostaPalkkalajienYhteenvedot::btnTulostaClick()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    // If neither radio button is checked, nothing is printed and the dialog stays open.
    if (rbMerkitytPalkat->isChecked())
        tulostaMerkityt();
    else if (rbKaikkiPalkat->isChecked())
        tulostaEhdoin();
}

void TFormTulostaPalkkalajienYhteenvedot::tulostaMerkityt()
{
    TDModVN &dm = *DModVN;
    // With no marked pays, the dialog closes rejected without printing.
    if (TPalkkaToiminnot(dm).ValittujaPalkkoja() <= 0) {
        QMessageBox::critical(this, Otsikko, QStringLiteral("Yhtään palkkaa ei ole merkitty!"));
        reject();
        return;
    }
    QString hakuehdot;
    // The pay-number list, such as "Palkkanumerot: 3,7,12", is only a description. If its query
    // fails, the print goes on without it.
    try {
        TVNQuery numerot;
        numerot.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE Valittu = 'X' ORDER BY PalkkaNro"));
        numerot.open();
        QStringList luvut;
        for (numerot.first(); !numerot.eof(); numerot.next())
            luvut << numerot.fieldByName(QStringLiteral("PalkkaNro")).asString();
        hakuehdot = QStringLiteral("Palkkanumerot: ") + luvut.join(u',');
    } catch (const std::exception &) {
        hakuehdot.clear();
    }
    tulosta(Merkityista(Mode, dm.HaePalkkavuosi()), QStringLiteral("Merkityt palkat"), hakuehdot);
    accept();
}

void TFormTulostaPalkkalajienYhteenvedot::tulostaEhdoin()
{
    Ehdot ehdot;
    // The worker counts only by worker and with its box ticked. The blank entry gives 0, and so no
    // worker term.
    if (Mode == Tyontekijoittain && cbRajausTyontekija->isChecked())
        ehdot.tekijaNro = comboTyontekija1->currentData().toInt();
    ehdot.maksupaiva = cbRajausMaksupaiva->isChecked();
    if (ehdot.maksupaiva) {
        // Both dates are required before either is read.
        if (EditMaksupaiva1->text().trimmed().isEmpty() || EditMaksupaiva2->text().trimmed().isEmpty()) {
            QMessageBox::information(this, Otsikko,
                                     QStringLiteral("Jos päivämäärää käytetään hakuehtona, molempiin kenttiin on valittava arvo."));
            return;
        }
        // date() can throw for text that is not a date. The message quotes that text, focus moves
        // to the edit, and nothing is printed. The ternary stores each date in its own field.
        for (TPvmEdit *edit : {EditMaksupaiva1, EditMaksupaiva2}) {
            try {
                (edit == EditMaksupaiva1 ? ehdot.pvm1 : ehdot.pvm2) = edit->date();
            } catch (const std::exception &) {
                QMessageBox::information(this, Otsikko,
                                         QStringLiteral("\"%1\" ei ole päivämäärä. Anna päivämäärä muodossa pp.kk.vvvv.")
                                             .arg(edit->text()));
                edit->setFocus();
                return;
            }
        }
        // AikavaliKelpaa decides whether the range may be used; when it rejects the range, nothing
        // is printed.
        if (!AikavaliKelpaa(EditMaksupaiva1, ehdot.pvm1, ehdot.pvm2))
            return;
    }
    ehdot.palkkalajit = cbRajausPalkkalaji->isChecked();
    if (ehdot.palkkalajit) {
        for (QLineEdit *edit : {AlignEditPalkkalaji1, AlignEditPalkkalaji2}) {
            // An empty pay-type edit leaves that end open. Only text that is not a whole number
            // stops the print.
            if (!palkkalaji(*edit, edit == AlignEditPalkkalaji1 ? ehdot.plNro1 : ehdot.plNro2)) {
                QMessageBox::information(this, Otsikko,
                                         QStringLiteral("Palkkalaji \"%1\" ei ole palkkalajin numero. "
                                                        "Anna numero kokonaislukuna tai jätä kenttä tyhjäksi.")
                                             .arg(edit->text().trimmed()));
                edit->setFocus();
                return;
            }
        }
    }
    // The description Ehdoin builds is printed as the search conditions.
    const Lause lause = Ehdoin(Mode, ehdot, DModVN->HaePalkkavuosi());
    tulosta(lause, QStringLiteral("Hakuehdoin rajatut palkat"), lause.kuvaus);
    accept();
}

void TFormTulostaPalkkalajienYhteenvedot::tulosta(const Lause &lause, const QString &otsikko,
                                                   const QString &hakuehdot)
{
    Query &yhteenveto = *DModVN->kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"));
    // Closing and clearing first leaves no value bound by an earlier print. Then each of the
    // Lause's values is bound by its name.
    yhteenveto.close();
    yhteenveto.clearParams();
    yhteenveto.setSql(lause.sql);
    for (const auto &[nimi, arvo] : lause.arvot)
        yhteenveto.setParam(nimi, arvo);
    // The hub lives only for this call. Both ways print through the same hub method, with the
    // report chosen by Raportti(Mode).
    const std::unique_ptr<TFormTulosta> hub = LuoTulosta(this);
    hub->TulostaPalkkalajienYhteenvetoAjalta(Raportti(Mode), otsikko, hakuehdot);
}

int TulostaPalkkalajienYhteenvedot(int Mode)
{
    const std::unique_ptr<TFormTulostaPalkkalajienYhteenvedot> dialogi(
        TCustomKQForm::createForm<TFormTulostaPalkkalajienYhteenvedot>(nullptr));
    // Filling in the dates happens before exec. FormShow may then disable the conditions again
    // when pays are marked.
    dialogi->AsetaRajaukset(true);
    // Any Mode other than the by-period value (1) means by worker.
    dialogi->Mode = Mode == Ajalta ? Ajalta : Tyontekijoittain;
    return dialogi->exec();
}
