#include "diary/scale/formvaaka.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "diary/gridpohja.h"
#include "diary/scale/vaakaportti.h"
#include "diary/scale/vaihtotiedosto.h"
#include "diary/scale/viimeisimmat.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/dbkentat.h"
#include "platform/clock/clock.h"
#include "platform/db/controlsdisabled.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace {

const QString Odota = QStringLiteral("Odota");
const QString EiUuttaPunnitusta = QStringLiteral("Vaa'alta ei ole tullut uutta punnitusta edellisen tallennuksen "
                                                 "jälkeen, joten mitään ei tallennettu. Punnitse seuraava laatikko "
                                                 "ennen tallennusta.");
const QString EiUuttaMaaraa = QStringLiteral("Määrä on jo tallennettu, joten mitään ei tallennettu. Kirjoita "
                                             "seuraavan laatikon määrä ennen tallennusta.");
const QString EiPunnitusta = QStringLiteral("Vaa'alla ei ole punnitusta, joten mitään ei tallennettu. Punnitse "
                                            "laatikko ennen tallennusta.");
const QString EiNettoa = QStringLiteral("Määrä ei ylitä laatikoiden taaraa, joten mitään ei tallennettu. Kirjoita "
                                         "laatikoiden määrä ennen tallennusta.");
const QString EiPositiivista = QStringLiteral("Määrän on oltava suurempi kuin nolla, joten mitään ei tallennettu. "
                                               "Kirjoita laatikon määrä ennen tallennusta.");
const QString EiMaaraa = QStringLiteral("Määrää ei ole kirjoitettu, joten mitään ei tallennettu. Kirjoita laatikon "
                                        "määrä ennen tallennusta.");

Field &kentta(Dataset &ds, const char *nimi)
{
    return ds.fieldByName(QString::fromLatin1(nimi));
}

QString kolmella(double arvo)
{
    return FormatFloat(QStringLiteral("0.000"), arvo);
}

// The values a carried-over row keeps at the station: the date, price,
// correction and quantity; the event type and site come with the new row.
const syottotuki::Pidettavat StationPidettavat {true, false, false, true, true, false, true};

} // namespace

TFormPaivakirjaEdit3::TFormPaivakirjaEdit3(QWidget *owner)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaEdit3"));
    setWindowTitle(QStringLiteral("VaakaLiittymä"));
    setProperty("helpContext", 10250);
    AvainKentta = QStringLiteral("Tunnus");
    // The station's own buttons stand in for the dialog's, and the keys of
    // its steps between events go with them: a step stores the row as it
    // stands, a weighing's gross weight without the worker's check, where
    // the station stores a weighing only as its net.
    PanelButton->hide();
    for (QAction *a : {Act_Edellinen, Act_Seuraava})
        removeAction(a);
    luoKentat();
    luoPaneelit();

    ComPort1 = new TVaakaPortti(this);
    connect(ComPort1, &TVaakaPortti::luettu, this, &TFormPaivakirjaEdit3::LueVaaka);
    connect(ComPort1, &TVaakaPortti::katkesi, this, [this](const QString &viesti) {
        merkkivalo(0, false);
        kqViestit().virhe(this, viesti);
    });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { varit(false); });
    Timer1->start(HiljaisuusRaja);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, &TFormPaivakirjaEdit3::Timer2Timer);
    TimerTallennusOK = new QTimer(this);
    TimerTallennusOK->setObjectName(QStringLiteral("TimerTallennusOK"));
    connect(TimerTallennusOK, &QTimer::timeout, this, [this] {
        if (tilatieto->text() != Odota)
            NaytaTila(0);
        TimerTallennusOK->stop();
    });
    m_rxValo = new QTimer(this);
    m_rxValo->setSingleShot(true);
    m_rxValo->setInterval(200);
    connect(m_rxValo, &QTimer::timeout, this, [this] { merkkivalo(3, false); });
    SelausAjastin = new QTimer(this);
    SelausAjastin->setObjectName(QStringLiteral("SelausAjastin"));
    SelausAjastin->setSingleShot(true);
    connect(SelausAjastin, &QTimer::timeout, this, [this] { PaikannaSelaus(); });
    m_pidatysAjastin = new QTimer(this);
    m_pidatysAjastin->setSingleShot(true);
    connect(m_pidatysAjastin, &QTimer::timeout, this, &TFormPaivakirjaEdit3::pidatysPaattyi);
    // The form sees every key first: the barcode wedge.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    resize(900, 640);
}

TFormPaivakirjaEdit3::~TFormPaivakirjaEdit3() = default;

// ---- settings and helpers ---------------------------------------------------

TFormPaivakirjaEdit3::AsetuksetKerran::AsetuksetKerran(const TFormPaivakirjaEdit3 &asema)
    : m_asema(asema)
    , m_oma(!asema.m_kerran)
{
    m_asema.m_kerran = true;
}

TFormPaivakirjaEdit3::AsetuksetKerran::~AsetuksetKerran()
{
    if (!m_oma)
        return;
    m_asema.m_kerran = false;
    m_asema.m_asetukset.reset();
}

painosaannot::Asetukset TFormPaivakirjaEdit3::asetukset() const
{
    if (m_asetukset)
        return *m_asetukset;
    painosaannot::Asetukset a;
    if (!OhjaustiedotOlio)
        return a;
    TVXOhjaustiedot &o = *OhjaustiedotOlio;
    a.vaakaKaytossa = o.hae(Ohjausavain::VaakaKaytossa);
    a.nollausKaytossa = o.hae(Ohjausavain::NollausKaytossa);
    a.nollausraja = o.GetNollausraja();
    a.muutosKaytossa = o.hae(Ohjausavain::MuutosprosKaytossa);
    a.muutosraja = StrToFloatDef(o.hae(Ohjausavain::MuutosPros), 0.0, DecimalPoint::CommaOrPoint);
    a.poimintaAika = o.hae(Ohjausavain::PoimintaAika);
    if (m_kerran)
        m_asetukset = a;
    return a;
}

int TFormPaivakirjaEdit3::laatikot() const
{
    // The count being typed counts as soon as the box takes it (a count out
    // of range the box refuses itself).
    laatikko_maara->otaKirjoitettu();
    return laatikko_maara->value();
}

double TFormPaivakirjaEdit3::taaraLaatikolta() const
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT Taara FROM VN_PK_TLajit WHERE Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), kentta(*dsEdit, "TLaji").asInteger());
        q.open();
        return q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("Taara")).asFloat();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirjaEdit3.Taara: ") + virheTeksti(e), 0);
        return 0;
    }
}

void TFormPaivakirjaEdit3::hinta()
{
    if (!riviAuki())
        return;
    syottotuki::HaeAHinta(cbLukitseHinta->isChecked());
    // The unit and tare of the event type follow it.
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT t.Taara, y.Lyhenne FROM VN_PK_TLajit t "
                                "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = t.Yksikko WHERE t.Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), kentta(*dsEdit, "TLaji").asInteger());
        q.open();
        // The tare in the Finnish form whatever type the query gives its column.
        const bool taaraton = q.isEmpty() || q.fieldByName(QStringLiteral("Taara")).isNull();
        DBEditTaara->setText(taaraton ? QString() : FloatToStr(q.fieldByName(QStringLiteral("Taara")).asFloat()));
        ComboMaara->setText(q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Lyhenne")).asString());
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirjaEdit3.HaeAHinta: ") + virheTeksti(e), 0);
    }
}

bool TFormPaivakirjaEdit3::hintaPuuttuu() const
{
    return StrToFloatDef(DBEditAHinta->text(), 0.0) == 0;
}

bool TFormPaivakirjaEdit3::lisaaltaLaatikoihin() const
{
    return !viivakoodi_kaytossa->isChecked() && asetukset().vaakaKaytossa;
}

bool TFormPaivakirjaEdit3::kuittausPaalla() const
{
    return viivakoodi_kaytossa->isChecked() && viivakoodikuitti->isChecked();
}

void TFormPaivakirjaEdit3::varit(bool vihrea)
{
    m_punainen = !vihrea;
    for (QLabel *l : {paino_vaaka, nettopaino_vaaka}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, vihrea ? QColor(0, 128, 0) : QColor(Qt::red));
        l->setPalette(p);
    }
}

bool TFormPaivakirjaEdit3::LukematPunaisella() const
{
    return m_punainen;
}

void TFormPaivakirjaEdit3::merkkivalo(int kohta, bool paalla)
{
    QLabel *l = Merkkivalot.value(kohta);
    if (!l)
        return;
    QPalette p = l->palette();
    p.setColor(QPalette::Window, paalla ? QColor(Qt::green) : palette().color(QPalette::Window));
    l->setPalette(p);
}

void TFormPaivakirjaEdit3::NaytaTila(int tila)
{
    asetaTila(tila);
    tilatieto->repaint();
}

void TFormPaivakirjaEdit3::asetaTila(int tila)
{
    static const QStringList tekstit = {QString(), QStringLiteral("Tallennus OK"), QStringLiteral("Varmuuskopio OK"), Odota};
    tilatieto->setText(tekstit.value(tila));
}

syottotuki::Kentat TFormPaivakirjaEdit3::kentat() const
{
    return {DBEditAHinta, cbLukitseHinta, ComboTLaji, ComboTyokohde, LabelPoimijanumero, DBEditPoimijaNro,
            RxComboTyontekija};
}

void TFormPaivakirjaEdit3::asetaNumerokentta(bool poimija)
{
    m_poimijaTila = poimija;
    syottotuki::AsetaNumerokentta(kentat(), dsEdit, poimija);
}

void TFormPaivakirjaEdit3::paivitaViimeisimmat(std::optional<qint64> tallennettu)
{
    try {
        int rivi = -1;
        if (!tallennettu || !query_viim->isActive()) {
            query_viim->close();
            query_viim->setDatabase(DModVN->DatabaseVN);
            query_viim->open();
            if (dbGrid1->dataset() != query_viim)
                dbGrid1->setDataset(query_viim);
            m_leveydet.clear();
        } else {
            rivi = query_viim->lisaa(*tallennettu);
            if (rivi < 0)
                return;
        }
        sovitaSarakkeet(rivi);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirjaEdit3.query_viim: ") + virheTeksti(e), 0);
    }
}

void TFormPaivakirjaEdit3::sovitaSarakkeet(int uusi)
{
    // Each row's cells are measured once, when it comes to the list; a
    // column is sized again only when the widest of its cells changes.
    const QAbstractItemModel &malli = *dbGrid1->model();
    const int sarakkeita = malli.columnCount();
    const auto mittaa = [&](int rivi) {
        QList<int> leveydet(sarakkeita);
        for (int c = 0; c < sarakkeita; ++c)
            leveydet[c] = dbGrid1->sizeHintForIndex(malli.index(rivi, c)).width();
        return leveydet;
    };
    if (uusi < 0 || m_otsikot.size() != sarakkeita) {
        m_otsikot.resize(sarakkeita);
        for (int c = 0; c < sarakkeita; ++c)
            m_otsikot[c] = dbGrid1->horizontalHeader()->sectionSizeHint(c);
        m_leveydet.clear();
        for (int r = 0; r < malli.rowCount(); ++r)
            m_leveydet << mittaa(r);
    } else {
        m_leveydet.insert(uusi, mittaa(uusi));
        while (m_leveydet.size() > malli.rowCount())
            m_leveydet.removeLast();
    }
    // The grid's lines take a pixel beside the widest cell, as the view's own sizing gives.
    const int viiva = dbGrid1->showGrid() ? 1 : 0;
    for (int c = 0; c < sarakkeita; ++c) {
        int leveys = 0;
        for (const QList<int> &rivi : std::as_const(m_leveydet))
            leveys = std::max(leveys, rivi.value(c));
        leveys = std::max(leveys + viiva, m_otsikot[c]);
        if (dbGrid1->columnWidth(c) != leveys)
            dbGrid1->setColumnWidth(c, leveys);
    }
}

// ---- showing and hiding -----------------------------------------------------

void TFormPaivakirjaEdit3::showEvent(QShowEvent *event)
{
    const AsetuksetKerran kerran(*this);
    TFormPaivakirjaEditPohja::showEvent(event);
    const painosaannot::Asetukset a = asetukset();
    TVXOhjaustiedot *o = OhjaustiedotOlio;
    DBEditMaara->setReadOnly(a.vaakaKaytossa);
    DBEditMaara->setEnabled(!a.vaakaKaytossa);
    BtnLisaa->setEnabled(false);
    viivakoodi_kaytossa->setChecked(true);
    viivakoodikuitti->setEnabled(true);
    viivakoodikuitti->setChecked(true);
    paino_vaaka->setText(QStringLiteral("0,0"));
    nettopaino_vaaka->setText(QStringLiteral("0,0"));
    laatikko_maara->setValue(1);
    Nollattu = true;
    Nettopaino = 0;
    m_jasennin.tyhjenna();
    vaakaViesti({});
    const bool lisays = dsEdit->state() == Dataset::State::Insert;
    if (lisays)
        kentta(*dsEdit, "Korjaus").setValue(0.0);
    paivitaViimeisimmat();
    PanelVaakaLukemat->setVisible(a.vaakaKaytossa);
    // The quantity and tare come from the scale: white while it is in use,
    // grey with their labels off when quantities are typed.
    LabelTaara->setEnabled(a.vaakaKaytossa);
    LabelBrutto->setEnabled(a.vaakaKaytossa);
    for (QLineEdit *e : {static_cast<QLineEdit *>(DBEditMaara), DBEditTaara}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, a.vaakaKaytossa ? QColor(Qt::white) : QColor(Qt::lightGray));
        p.setColor(QPalette::Disabled, QPalette::Base, a.vaakaKaytossa ? QColor(Qt::white) : QColor(Qt::lightGray));
        e->setPalette(p);
    }
    if (!a.vaakaKaytossa && lisays)
        rivinOletukset();
    BitBtn2->setVisible(PaivitysTila() == 2);
    if (a.vaakaKaytossa) {
        QString virhe;
        if (ComPort1->avaa(o ? o->hae(Ohjausavain::Vaakaportti) : QStringLiteral("COM1"), &virhe)) {
            merkkivalo(0, true);
            // The port is open: the gross figure green until the scale stays silent.
            QPalette p = paino_vaaka->palette();
            p.setColor(QPalette::WindowText, QColor(0, 128, 0));
            paino_vaaka->setPalette(p);
        } else {
            // The station goes on with quantities typed by hand.
            DBEditMaara->setReadOnly(false);
            DBEditMaara->setEnabled(true);
            kqViestit().virhe(this, virhe);
        }
    } else {
        ComPort1->sulje();
    }
    MuokkausTila = !lisays;
    setWindowTitle(lisays ? QStringLiteral("Tapahtumien syöttö") : QStringLiteral("Tapahtuman muokkaus"));
    BtnLisaa->setText(lisays ? QStringLiteral("Lisää") : QStringLiteral("OK"));
    if (lisays) {
        BtnLisaa->setFocusPolicy(Qt::StrongFocus);
        kentta(*dsEdit, "Pvm").setValue(Clock::today());
    }
    asetaNumerokentta(o && o->GetPoimijaSyotto());
    syottotuki::TaytaListat(kentat(), *dsEdit);
    cbLukitseHinta->setChecked(!lisays);
    hinta();
    if (hintaPuuttuu())
        TDModVN::IlmoitaVirhe(QStringLiteral("Tapahtumalajille ei ole määritelty hintaa!"));
    FTaara = taaraLaatikolta();
    taara_kg->setText(u'-' + kolmella(FTaara));
    unohdaNappaimet();
    (a.vaakaKaytossa && viivakoodi_kaytossa->isChecked() ? static_cast<QWidget *>(DBEditPoimijaNro)
                                                          : static_cast<QWidget *>(laatikko_maara))
        ->setFocus();
}

void TFormPaivakirjaEdit3::rivinOletukset()
{
    if (!OhjaustiedotOlio)
        return;
    kentta(*dsEdit, "TLaji").setValue(OhjaustiedotOlio->hae(Ohjausavain::OletusTlaji));
    kentta(*dsEdit, "Maara").setValue(OhjaustiedotOlio->hae(Ohjausavain::OletusMaara));
}

void TFormPaivakirjaEdit3::hideEvent(QHideEvent *event)
{
    // Leaving discards the unsaved row; a backup that is due runs now.
    m_jasennin.tyhjenna();
    unohdaNappaimet();
    Nettopaino = 0;
    m_punnitus = Punnitus::Ei;
    if (Timer2->isActive())
        Timer2Timer();
    Timer2->stop();
    if (SelausAjastin->isActive()) {
        SelausAjastin->stop();
        PaikannaSelaus();
    }
    ComPort1->sulje();
    merkkivalo(0, false);
    TFormPaivakirjaEditPohja::hideEvent(event);
}

// ---- the scale ----------------------------------------------------------------

void TFormPaivakirjaEdit3::LueVaaka(const QByteArray &tavut)
{
    const AsetuksetKerran kerran(*this);
    merkkivalo(1, ComPort1->dsr());
    merkkivalo(2, ComPort1->rlsd());
    merkkivalo(3, true);
    m_rxValo->start();
    BtnLisaa->setEnabled(true);
    Timer1->stop();
    const TVaakaJasennin::Tulos t = m_jasennin.lisaa(QString::fromLatin1(tavut));
    // Every line is handled in the order it came; the message tells of the last.
    QString viesti;
    for (const TVaakaJasennin::Rivi &rivi : t.rivit) {
        if (rivi.paino) {
            KasittelePaino(*rivi.paino);
            viesti = *rivi.paino < 0 ? QStringLiteral("Vaa'an lukema %1 kg on alle nollan, ja se luettiin nollaksi. "
                                                      "Nollaa vaaka tyhjänä.")
                                           .arg(kolmella(*rivi.paino))
                                     : QString();
        } else {
            lukemaHylatty();
            viesti = QStringLiteral("Vaa'an lukema \"%1\" hylättiin: %2.")
                         .arg(rivi.hylatty.rivi.left(TVaakaJasennin::MaxRivi), rivi.hylatty.syy);
        }
    }
    const QString asetukset = QStringLiteral("Tarkista vaa'an asetukset: nopeus 9600, 8 bittiä, ei pariteettia, "
                                             "rivin loppuun CR LF.");
    if (t.ilmanRivinloppua)
        vaakaViesti(QStringLiteral("Vaa'alta tulee merkkejä ilman rivinvaihtoa (CR LF), joten painoa ei saada. ")
                    + asetukset);
    else if (t.pitkaRivi)
        vaakaViesti(QStringLiteral("Vaa'alta tuli yli %1 merkin pituinen rivi, joten painoa ei saada. ")
                        .arg(TVaakaJasennin::MaxRivi)
                    + asetukset);
    else if (!t.rivit.isEmpty())
        vaakaViesti(viesti);
}

void TFormPaivakirjaEdit3::lukemaHylatty()
{
    // What the scale now weighs is not known: the weighing read before is
    // no longer there to be saved, for this worker or the next.
    m_punnitus = Punnitus::Ei;
    Nettopaino = 0;
    paino_vaaka->setText(QStringLiteral("0,0"));
    nettopaino_vaaka->setText(QStringLiteral("0,0"));
    varit(false);
    if (!riviAuki())
        return;
    for (const char *tyhjaksi : {"Maara", "TekijaNro", "PoimijaNro", "Yhteensa"})
        kentta(*dsEdit, tyhjaksi).clear();
}

void TFormPaivakirjaEdit3::vaakaViesti(const QString &viesti)
{
    LabelVaakaViesti->setText(viesti);
    LabelVaakaViesti->setVisible(!viesti.isEmpty());
}

bool TFormPaivakirjaEdit3::riviAuki() const
{
    return dsEdit && dsEdit->isActive() && dsEdit->state() != Dataset::State::Browse;
}

bool TFormPaivakirjaEdit3::tallentamatonPunnitus() const
{
    return m_punnitus == Punnitus::Odottaa && riviAuki() && !kentta(*dsEdit, "Maara").isNull();
}

bool TFormPaivakirjaEdit3::porttiKiinni() const
{
    return asetukset().vaakaKaytossa && !ComPort1->isOpen();
}

QString TFormPaivakirjaEdit3::eiTallennettavaa() const
{
    if (MuokkausTila)
        return {};
    const bool vaaka = asetukset().vaakaKaytossa;
    if (m_punnitus == Punnitus::EiNettoa)
        return vaaka ? EiNettoa : EiPositiivista;
    if (!vaaka || m_punnitus == Punnitus::Odottaa)
        return {};
    if (m_punnitus == Punnitus::Tallennettu)
        return ComPort1->isOpen() ? EiUuttaPunnitusta : EiUuttaMaaraa;
    return ComPort1->isOpen() ? EiPunnitusta : EiMaaraa;
}

void TFormPaivakirjaEdit3::laskeYhteensa()
{
    if (!riviAuki())
        return;
    // The total shown is the one a save stores: of the net weight, not of
    // the gross the quantity box holds.
    Dataset &pk = *dsEdit;
    Field &maara = kentta(pk, "Maara");
    const double maaraa = !maara.isNull() && maara.asFloat() > 0 ? Nettopaino : 0.0;
    kentta(pk, "Yhteensa")
        .setValue(TPaivakirjaTuki::Yhteensa(kentta(pk, "AHinta").asFloat(), maaraa, kentta(pk, "Korjaus").asFloat()));
}

void TFormPaivakirjaEdit3::KasittelePaino(double brutto)
{
    kasittelePaino(brutto, true);
}

void TFormPaivakirjaEdit3::kasittelePaino(double brutto, bool lukema)
{
    painosaannot::Asetukset a = asetukset();
    // The zeroing limit tells that the scale has been emptied: a weight
    // worked out again (a quantity typed among them) is no reading of it.
    if (!lukema)
        a.nollausKaytossa = false;
    paino_vaaka->setText(kolmella(brutto));
    FBrutto = brutto;
    FTaara = taaraLaatikolta();
    const painosaannot::Lukema l = painosaannot::kasittele(brutto, FTaara, laatikot(), a);
    if (!riviAuki())
        return;
    Dataset &pk = *dsEdit;
    if (l.ylitys) {
        taara_kg->setText(u'-' + kolmella(l.taara));
        nettopaino_vaaka->setText(kolmella(l.netto));
        if (l.kelpaa()) {
            if (lukema) {
                varit(true);
                Timer2->stop();
                Timer2->start(VarmuuskopioViive);
            }
            kentta(pk, "Maara").setValue(brutto);
            Nettopaino = l.netto;
            laskeYhteensa();
            // Only the scale brings a new weighing to save: the same one
            // worked out again for another box count or worker stays as it was.
            if (lukema)
                m_punnitus = Punnitus::Odottaa;
        } else {
            m_punnitus = Punnitus::Ei;
            Nettopaino = 0;
            for (const char *tyhjaksi : {"Maara", "TekijaNro", "PoimijaNro"})
                kentta(pk, tyhjaksi).clear();
        }
        return;
    }
    // Nothing is weighed: no reading above the limit, or no quantity to
    // work out again.
    m_punnitus = Punnitus::Ei;
    Nettopaino = 0;
    nettopaino_vaaka->setText(QStringLiteral("0,000"));
    taara_kg->setText(u'-' + kolmella(l.taara));
    if (!lukema)
        return;
    // The scale is empty whatever window is active: the box weighed before
    // is off it and no card may save it any more.
    for (const char *tyhjaksi : {"Maara", "TekijaNro", "PoimijaNro", "Yhteensa"})
        kentta(pk, tyhjaksi).clear();
    NaytaTila(0);
    Nollattu = true;
    varit(true);
    Timer1->start(NollanJalkeen);
}

void TFormPaivakirjaEdit3::DBEditMaaraExit()
{
    if (!riviAuki())
        return;
    Dataset &pk = *dsEdit;
    Field &maara = kentta(pk, "Maara");
    if (!maara.isNull()) {
        paino_vaaka->setText(DBEditMaara->text());
        const double netto = painosaannot::nettoMaarasta(maara.asFloat(), laatikot(), taaraLaatikolta(),
                                                         asetukset().vaakaKaytossa);
        // A quantity of zero or less, or one the boxes' tare takes whole, is
        // no weighing: nothing of it, nor of a weighing before it, is saved.
        Nettopaino = std::max(netto, 0.0);
        nettopaino_vaaka->setText(FloatToStr(Nettopaino));
        if (netto <= 0) {
            maara.clear();
            m_punnitus = Punnitus::EiNettoa;
        }
    }
    laskeYhteensa();
}

// ---- keys and the barcode wedge -----------------------------------------------

bool TFormPaivakirjaEdit3::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    // The rules a key or a box left runs see the settings read once, when
    // the first of them asks: a key no rule looks at reads nothing.
    const AsetuksetKerran kerran(*this);
    // Anything else done in the window ends the keys held back as a person's.
    if (m_kiila.pidattaa()
        && ((tapahtuma->type() == QEvent::FocusOut && kohde == m_pidatynKentta)
            || tapahtuma->type() == QEvent::MouseButtonPress))
        vapautaNappaimet();
    if (tapahtuma->type() == QEvent::KeyPress && isVisible()) {
        m_nahtyNappain = tapahtuma;
        if (kasitteleNappain(static_cast<QKeyEvent *>(tapahtuma)))
            return true;
    } else if (tapahtuma->type() == QEvent::FocusIn && kohde == DBEditPoimijaNro) {
        m_numeroPoistuttu = false;
    } else if (tapahtuma->type() == QEvent::FocusOut && !riviAuki()) {
        // The row was saved or cancelled: a box left now writes into no
        // other row (the saved weighing the table stands on).
    } else if (tapahtuma->type() == QEvent::FocusOut && kohde == EditPvm && isVisible()) {
        // An emptied date is read as today.
        if (EditPvm->text().trimmed().isEmpty() && EditPvm->canModify())
            EditPvm->setDate(Clock::today());
    } else if (tapahtuma->type() == QEvent::FocusOut && isVisible()) {
        const auto kirjoita = [&](TDBEdit *e) {
            if (e->isModified())
                e->kirjoita();
        };
        if (kohde == DBEditPoimijaNro) {
            if (!m_numeroPoistuttu)
                numerostaPoistuttu();
        } else if (kohde == ComboTLaji || kohde == ComboTyokohde) {
            hinta();
        } else if (kohde == DBEdit1) {
            // A correction typed is stored as a deduction.
            kirjoita(DBEdit1);
            const double typed = StrToFloatDef(DBEdit1->text(), 0.0);
            Field &korjaus = kentta(*dsEdit, "Korjaus");
            if (typed > 0 && korjaus.asFloat() > 0)
                korjaus.setValue(-typed);
            laskeYhteensa();
        } else if (kohde == laatikko_maara) {
            kasittelePaino(StrToFloatDef(DBEditMaara->text(), 0.0, DecimalPoint::CommaOrPoint), false);
            DBEditMaaraExit();
        } else if (kohde == DBEditMaara) {
            // A quantity typed while the scale's port is shut is a weighing to
            // save once; no reading can come, so it stands for the zeroing too.
            const bool uusi = DBEditMaara->isModified() && !ComPort1->isOpen();
            kirjoita(DBEditMaara);
            if (uusi && !DBEditMaara->isModified()) {
                m_punnitus = Punnitus::Odottaa;
                Nollattu = true;
                vaakaViesti({});
            }
            DBEditMaaraExit();
        } else if (kohde == DBEdit_TapL) {
            kirjoita(DBEdit_TapL);
            ComboTLaji->setValue(kentta(*dsEdit, "TLaji").asString());
            hinta();
            if (hintaPuuttuu())
                TDModVN::IlmoitaVirhe(QStringLiteral("Hintaa Ei ole Määritelty!"));
        } else if (kohde == DBEdit_TKn) {
            kirjoita(DBEdit_TKn);
            ComboTyokohde->setValue(kentta(*dsEdit, "Tyokohde").asString());
            hinta();
        } else if (kohde == BtnLisaa && lisaaltaLaatikoihin()) {
            QTimer::singleShot(0, laatikko_maara, qOverload<>(&QWidget::setFocus));
        }
    }
    return TFormPaivakirjaEditPohja::eventFilter(kohde, tapahtuma);
}

void TFormPaivakirjaEdit3::keyPressEvent(QKeyEvent *event)
{
    const AsetuksetKerran kerran(*this);
    // A key a field left unused comes here after the wedge has seen it.
    if (event != m_nahtyNappain && kasitteleNappain(event))
        return;
    TFormPaivakirjaEditPohja::keyPressEvent(event);
}

bool TFormPaivakirjaEdit3::kasitteleNappain(QKeyEvent *nappain)
{
    if (m_toistetaan)
        return false;
    // Shortcuts and accelerators are no reader's keys.
    if (nappain->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        vapautaNappaimet();
        return false;
    }
    const bool enter = nappain->key() == Qt::Key_Return || nappain->key() == Qt::Key_Enter;
    const QString teksti = nappain->text();
    const QChar merkki = teksti.size() == 1 && teksti.at(0).isPrint() ? teksti.at(0) : QChar();
    const bool kaytossa = viivakoodi_kaytossa->isChecked();
    // A key is timed by when it was typed: keys handled together after a
    // busy moment keep the pauses they were typed with. A key the program
    // made itself carries no time and is timed as it is handled.
    const qint64 ms = nappain->timestamp() ? qint64(nappain->timestamp()) : Clock::elapsedMs();
    using T = viivakoodi::Kiila::Toiminto;
    viivakoodi::Kiila::Tulos t = m_kiila.nappain(merkki, enter, kaytossa, ms);
    if (t.toiminto == T::Vapauta) {
        vapautaNappaimet();
        t = m_kiila.nappain(merkki, enter, kaytossa, ms);
    }
    if (t.toiminto == T::Pidata) {
        if (!m_pidatynKentta)
            m_pidatynKentta = focusWidget();
        m_pidatysAjastin->start(PidatysAika);
        m_pidatysAlkoi.start();
        return true;
    }
    if (t.toiminto == T::Koodi) {
        // The code's first digit chose the field; the rest go into it.
        m_pidatysAjastin->stop();
        m_pidatynKentta = nullptr;
        kohdista(t.kohde);
        toista(focusWidget(), t.numerot);
    }
    QWidget *kohta = focusWidget();
    // Without barcodes the scale's operator goes on from "Lisää" to the next box count.
    if (kohta == BtnLisaa && lisaaltaLaatikoihin() && !enter && nappain->key() != Qt::Key_Space) {
        laatikko_maara->setFocus();
        return true;
    }
    if (!enter)
        return false;
    if (kohta == DBEditPoimijaNro)
        numeroEnter();
    if (kaytossa) {
        // Enter ends a code, or what a person typed: on to the save.
        if (kuittausPaalla())
            dbGrid1->setFocus();
        else if (BtnLisaa->isEnabled())
            BtnLisaa->setFocus();
        return true;
    }
    if (kohta == laatikko_maara) {
        DBEdit1->setFocus();
        return true;
    }
    if (kohta == DBEditMaara) {
        DBEditPoimijaNro->setFocus();
        return true;
    }
    return false;
}

void TFormPaivakirjaEdit3::vapautaNappaimet()
{
    m_pidatysAjastin->stop();
    const QString merkit = m_kiila.vapauta();
    QWidget *kentta = m_pidatynKentta ? m_pidatynKentta.data() : focusWidget();
    m_pidatynKentta = nullptr;
    if (kentta && !merkit.isEmpty())
        toista(kentta, merkit);
}

void TFormPaivakirjaEdit3::pidatysPaattyi()
{
    // A timer that comes far later than it was set for found the window
    // busy: the rest of a card typed meanwhile may be queued behind it,
    // as the event loop may hand a due timer out before waiting keys. The
    // keys go first, timed by when they were typed; the hold ends when
    // its time runs out again (once: keys that were waiting have come by then).
    if (m_pidatysAlkoi.isValid() && m_pidatysAlkoi.elapsed() > 2 * PidatysAika) {
        m_pidatysAlkoi.invalidate();
        m_pidatysAjastin->start(PidatysAika);
        return;
    }
    vapautaNappaimet();
}

void TFormPaivakirjaEdit3::unohdaNappaimet()
{
    m_pidatysAjastin->stop();
    m_kiila.vapauta();
    m_pidatynKentta = nullptr;
}

void TFormPaivakirjaEdit3::toista(QWidget *kentta, const QString &merkit)
{
    if (!kentta)
        return;
    const QScopedValueRollback ohi(m_toistetaan, true);
    for (const QChar c : merkit) {
        const int koodi = int(c.toUpper().unicode());
        QKeyEvent painallus(QEvent::KeyPress, koodi, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(kentta, &painallus);
        QKeyEvent irti(QEvent::KeyRelease, koodi, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(kentta, &irti);
    }
}

void TFormPaivakirjaEdit3::kohdista(viivakoodi::Kohde kohde)
{
    using viivakoodi::Kohde;
    QWidget *kentta = nullptr;
    switch (kohde) {
    case Kohde::Tekija:
        if (m_poimijaTila)
            asetaNumerokentta(false);
        kentta = DBEditPoimijaNro;
        break;
    case Kohde::Poimija:
        if (!m_poimijaTila)
            asetaNumerokentta(true);
        kentta = DBEditPoimijaNro;
        break;
    case Kohde::Laatikot: kentta = laatikko_maara; break;
    case Kohde::Korjaus: kentta = DBEdit1; break;
    case Kohde::Tapahtumalaji: kentta = DBEdit_TapL; break;
    case Kohde::Tyokohde: kentta = DBEdit_TKn; break;
    case Kohde::Ei: return;
    }
    if (focusWidget() != kentta)
        kentta->setFocus();
    // A card's value replaces whatever the box held, typed or not.
    if (auto *e = qobject_cast<QLineEdit *>(kentta))
        e->selectAll();
    else if (auto *s = qobject_cast<QSpinBox *>(kentta))
        s->selectAll();
}

void TFormPaivakirjaEdit3::numerostaPoistuttu()
{
    m_numeroPoistuttu = true;
    if (DBEditPoimijaNro->isModified())
        DBEditPoimijaNro->kirjoita();
    if (!riviAuki())
        return;
    if (m_poimijaTila && !kentta(*dsEdit, "PoimijaNro").isNull()) {
        if (syottotuki::HaeTekijaPoimijasta())
            kasittelePaino(kentta(*dsEdit, "Maara").asFloat(), false);
        else
            TDModVN::Ilmoita(syottotuki::VirheellinenPoimijaViesti, 0);
    }
    hinta();
}

void TFormPaivakirjaEdit3::numeroEnter()
{
    DBEditMaaraExit();
    if (kuittausPaalla()) {
        dbGrid1->setFocus();
        if (!m_numeroPoistuttu)
            numerostaPoistuttu();
    }
    DBEditMaara->setEnabled(true);
    if (!viivakoodikuitti->isChecked())
        return;
    // While the port is shut no reading can come: a card with no new
    // quantity to save is told why, as "Lisää" is.
    if (const QString syy = porttiKiinni() ? eiTallennettavaa() : QString(); !syy.isEmpty()) {
        vaakaViesti(syy);
        return;
    }
    if (Nettopaino <= 0)
        return;
    const painosaannot::Asetukset a = asetukset();
    painosaannot::Edellinen edellinen;
    if (a.muutosKaytossa) {
        try {
            TVNQuery q;
            q.setSql(QStringLiteral("SELECT Maara, Syottoaika FROM VN_PK WHERE TekijaNro = :Nro "
                                    "ORDER BY Syottoaika DESC LIMIT 1"));
            q.setParam(QStringLiteral("Nro"), kentta(*dsEdit, "TekijaNro").value());
            q.open();
            if (!q.isEmpty())
                edellinen = {q.fieldByName(QStringLiteral("Maara")).asFloat(),
                             q.fieldByName(QStringLiteral("Syottoaika")).asDateTime()};
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("PoikkeaaEdellisesta: ") + virheTeksti(e), 0);
        }
    }
    switch (painosaannot::kuittausEsto(Nettopaino, edellinen, Clock::now(), Nollattu, a)) {
    case painosaannot::Esto::Ei:
        TallennaPunnitus();
        break;
    case painosaannot::Esto::Muutos:
        kqViestit().tieto(this, QStringLiteral("Poimintatulos ei poikkea riittävästi edellisestä. Raja kg: ")
                                    + OhjaustiedotOlio->hae(Ohjausavain::MuutosPros));
        break;
    case painosaannot::Esto::Nollaus:
        kqViestit().tieto(this, QStringLiteral("Painon on käytävä asetetun rajan alapuolella! Raja kg: ")
                                    + FloatToStr(a.nollausraja));
        break;
    }
}

// ---- saving -------------------------------------------------------------------

bool TFormPaivakirjaEdit3::TarkistaTekija()
{
    Dataset &pk = *dsEdit;
    Field &tekija = kentta(pk, "TekijaNro");
    const QDate tanaan = Clock::today();
    if (m_poimijaTila) {
        // A picker number that found no current worker is never read as a worker number.
        const syottotuki::Tekija t = tekija.isNull() ? syottotuki::Tekija::Tuntematon
                                                     : syottotuki::TarkistaTekija(tekija.asInteger(), tanaan);
        if (t == syottotuki::Tekija::Kelpaa)
            return true;
        TDModVN::Ilmoita(t == syottotuki::Tekija::Paattynyt ? syottotuki::PaattynytViesti
                                                            : syottotuki::VirheellinenPoimijaViesti,
                         0);
        return false;
    }
    qint64 nro = tekija.isNull() ? 0 : tekija.value().toLongLong();
    syottotuki::Tekija t = nro < 1 ? syottotuki::Tekija::Tuntematon : syottotuki::TarkistaTekija(nro, tanaan);
    if (t == syottotuki::Tekija::Tuntematon) {
        bool luku = false;
        nro = DBEditPoimijaNro->text().trimmed().toLongLong(&luku);
        if (!luku)
            return true; // the data module refuses the row without a worker
        const std::optional<qint64> purettu = viivakoodi::puraTekijaNro(nro);
        if (!purettu) {
            tekija.clear();
            DBEditPoimijaNro->clear();
            kqViestit().tieto(this, QStringLiteral("Virheellinen viivakoodi"));
            return false;
        }
        nro = *purettu;
        // No worker has the number 0: a card or keys that give it are no worker's.
        if (nro < 1) {
            kqViestit().tieto(this, QStringLiteral("Työntekijänumero %1 ei kelpaa, joten mitään ei tallennettu. "
                                                   "Kirjoita työntekijän numero tai lue hänen korttinsa.")
                                        .arg(nro));
            return false;
        }
        t = syottotuki::TarkistaTekija(nro, tanaan);
        if (t == syottotuki::Tekija::Tuntematon) {
            kqViestit().tieto(this, QStringLiteral("Poimijaa ei tunnistettu. Lisättiin kantaan tunnuksella: ")
                                        + QString::number(nro));
            TVNQuery lisays;
            // An empty first name, not a missing one: the worker's name shows
            // wherever it is joined from both.
            lisays.setSql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Sukupuoli, Tullut_Pvm, "
                                         "Suorituslaji) VALUES (:Nro, :Nimi, '', 'M', :Tanaan, 1100)"));
            lisays.setParam(QStringLiteral("Nro"), nro);
            lisays.setParam(QStringLiteral("Nimi"), QString::number(nro));
            lisays.setParam(QStringLiteral("Tanaan"), tanaan);
            lisays.execute();
            t = syottotuki::Tekija::Kelpaa;
        }
        tekija.setValue(nro);
    }
    if (t == syottotuki::Tekija::Paattynyt) {
        TDModVN::Ilmoita(syottotuki::PaattynytViesti, 0);
        return false;
    }
    return true;
}

void TFormPaivakirjaEdit3::BtnLisaaClick()
{
    TallennaPunnitus();
}

void TFormPaivakirjaEdit3::TallennaPunnitus()
{
    const AsetuksetKerran kerran(*this);
    // A weighing is saved once: a second card, or "Lisää" again, waits for
    // the scale's next reading, or, while its port is shut, the next
    // quantity typed.
    if (const QString syy = eiTallennettavaa(); !syy.isEmpty()) {
        // Without the scale its panel, and the message line in it, is hidden.
        if (asetukset().vaakaKaytossa)
            vaakaViesti(syy);
        else
            kqViestit().tieto(this, syy);
        return;
    }
    try {
        if (!TarkistaTekija())
            return;
    } catch (const std::exception &e) {
        KomentoVirhe(this, e);
        return;
    }
    if (MuokkausTila) {
        Act_LisaaExecute();
        return;
    }
    if (!Act_LisaaExecute())
        return;
    const painosaannot::Asetukset a = asetukset();
    if (a.vaakaKaytossa && a.nollausKaytossa) {
        Nollattu = false;
        varit(false);
    }
    if (OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::VarmuuskopiointiKaytossa)) {
        Timer2->stop();
        Timer2->start(VarmuuskopioViive);
    }
    // The status shows at once, painted with all else the save changed.
    tilatieto->repaint();
}

bool TFormPaivakirjaEdit3::Act_LisaaExecute()
{
    const painosaannot::Asetukset a = asetukset();
    if (!viivakoodikuitti->isChecked() && !viivakoodi_kaytossa->isChecked())
        laatikko_maara->setFocus();
    if (MuokkausTila) {
        Act_OKExecute();
        return true;
    }
    if (!otaKirjoitetut())
        return false;
    Dataset &pk = *dsEdit;
    syottotuki::Toistuvat toistuvat = syottotuki::TallennaToistuvat(pk);
    // A refused save leaves the row as the screen showed it: the quantity
    // box keeps the gross (or the typed quantity) the next save starts from.
    QList<std::pair<Field *, QVariant>> ennen;
    for (const char *nimi : {"Maara", "Yhteensa", "GUID", "TietoLahde"})
        ennen.append({&kentta(pk, nimi), kentta(pk, nimi).value()});
    const auto palauta = [&] {
        if (pk.state() == Dataset::State::Browse)
            return;
        for (const auto &[kentta, arvo] : ennen)
            arvo.isNull() ? kentta->clear() : kentta->setValue(arvo);
    };
    // The boxes are told of the save once, when the next row stands with
    // the values it keeps: the row stored and the bare new row between
    // are never shown (nor the boxes painted for them).
    std::optional<ControlsDisabled> kerralla;
    try {
        // The stored quantity is the net weight.
        kentta(pk, "Maara").setValue(Nettopaino);
        laskeYhteensa();
        kentta(pk, "TietoLahde").setValue(OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::VaakaId).toInt() : 0);
        kerralla.emplace(pk);
        pk.post();
    } catch (const SilentAbort &) {
        kerralla.reset();
        palauta();
        return false;
    } catch (const std::exception &e) {
        kerralla.reset();
        palauta();
        KomentoVirhe(this, e);
        return false;
    }
    m_punnitus = Punnitus::Tallennettu;
    const qint64 tallennettu = kentta(pk, "Tunnus").value().toLongLong();
    pk.insert();
    // The status shows with the rest of the save, in its one paint.
    asetaTila(1);
    TimerTallennusOK->start(TallennusOKAika);
    Nettopaino = 0;
    // The diary's list behind the station follows once the weighings pause:
    // reading it again after every save would hold up the next one.
    SelausAjastin->start(SelausViive);
    syottotuki::PalautaToistuvat(pk, toistuvat, StationPidettavat);
    kentta(pk, "Korjaus").setValue(0.0);
    kerralla.reset();
    laatikko_maara->setValue(1);
    taara_kg->setText(u'-' + kolmella(FTaara));
    paino_vaaka->setText(QStringLiteral("0,0"));
    nettopaino_vaaka->setText(QStringLiteral("0,0"));
    if (!a.vaakaKaytossa)
        rivinOletukset();
    ComboTLaji->setValue(kentta(pk, "TLaji").asString());
    ComboTyokohde->setValue(kentta(pk, "Tyokohde").asString());
    DBEditMaaraExit();
    paivitaViimeisimmat(tallennettu);
    return true;
}

// ---- the backup ---------------------------------------------------------------

void TFormPaivakirjaEdit3::Timer2Timer()
{
    TVXOhjaustiedot *o = OhjaustiedotOlio;
    if (!o || !o->hae(Ohjausavain::VarmuuskopiointiKaytossa))
        return;
    // A weighing on screen is never dropped: the backup waits for it.
    if (isVisible() && tallentamatonPunnitus()) {
        Timer2->stop();
        Timer2->start(VarmuuskopioViive);
        return;
    }
    Timer2->stop();
    NaytaTila(3);
    const QString kansio = o->hae(Ohjausavain::VarmuuskopiointiHakemisto);
    try {
        if (kansio.trimmed().isEmpty() || !QDir(kansio).exists())
            throw DatabaseError(QStringLiteral("Varmuuskopiokansiota \"%1\" ei ole. Valitse kansio päiväkirjan "
                                               "asetuksista.")
                                    .arg(kansio));
        vaihtotiedosto::kirjoita(*DModVN->DatabaseVN, {{QStringLiteral("VN_PK"), {}, {}}},
                                 vaihtotiedosto::varmuuskopionPolku(kansio, Clock::now()));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("KopioTmpTable ") + virheTeksti(e), 0);
        NaytaTila(0);
        return;
    }
    NaytaTila(2);
}
