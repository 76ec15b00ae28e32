// The scale station's fields, figures, buttons and groups, laid out.

#include "diary/scale/formvaaka.h"

#include "data/dmodvn.h"
#include "diary/scale/viimeisimmat.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/lukukentat.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/dbkentat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Installs PanelData's column layout at its end, and `luoPaneelit` fetches that layout by cast, so
// this must run first.
void TFormPaivakirjaEdit3::luoKentat()
{
    auto *ruudukko = new QGridLayout;
    // Each field is bound to one column of `dsEdit`, and its object name is the given Latin-1
    // name.
    const auto edit = [&](const char *nimi, const QString &kentta) {
        auto *e = new TDBEdit(PanelData);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(dsEdit, kentta);
        return e;
    };
    const auto lista = [&](const char *nimi, const QString &kentta) {
        auto *c = new TDBComboBox(PanelData);
        c->setObjectName(QString::fromLatin1(nimi));
        c->sido(dsEdit, kentta);
        // Keeps each combo at least 20 characters wide whatever its contents.
        c->setMinimumContentsLength(20);
        return c;
    };
    // Title in column 0, field in column 1, and an optional extra in column 2. The label is
    // returned so some titles can be kept as members.
    const auto rivi = [&](int r, const QString &otsikko, QWidget *w, QWidget *lisa = nullptr) {
        auto *l = new QLabel(otsikko, PanelData);
        // The buddy lets the label's shortcut move focus to its field.
        l->setBuddy(w);
        ruudukko->addWidget(l, r, 0);
        ruudukko->addWidget(w, r, 1);
        if (lisa)
            ruudukko->addWidget(lisa, r, 2);
        return l;
    };
    // The date box is bound with `setDataset`/`setDataField` rather than `sido`.
    EditPvm = new TDBPvmEdit(PanelData);
    EditPvm->setObjectName(QStringLiteral("EditPvm"));
    EditPvm->setDataset(dsEdit);
    EditPvm->setDataField(QStringLiteral("Pvm"));
    rivi(0, QStringLiteral("Päivämäärä"), EditPvm);
    ComboTLaji = lista("ComboTLaji", QStringLiteral("TLaji"));
    rivi(1, QStringLiteral("Tapahtumalaji"), ComboTLaji);
    DBEditAHinta = edit("DBEditAHinta", QStringLiteral("Ahinta"));
    cbLukitseHinta = new QCheckBox(QStringLiteral("Lukitse"), PanelData);
    cbLukitseHinta->setObjectName(QStringLiteral("cbLukitseHinta"));
    // Click focus keeps the lock box off the Tab path.
    cbLukitseHinta->setFocusPolicy(Qt::ClickFocus);
    rivi(2, QStringLiteral("á-hinta"), DBEditAHinta, cbLukitseHinta);
    ComboTyokohde = lista("ComboTyokohde", QStringLiteral("Tyokohde"));
    rivi(3, QStringLiteral("Työkohde"), ComboTyokohde);
    laatikko_maara = new TKokonaislukuKentta(PanelData);
    laatikko_maara->setObjectName(QStringLiteral("laatikko_maara"));
    // Box count runs 1 to 10 and starts at 1.
    laatikko_maara->setRange(1, 10);
    laatikko_maara->setValue(1);
    rivi(4, QStringLiteral("Laatikoita"), laatikko_maara);
    DBEdit1 = edit("DBEdit1", QStringLiteral("Korjaus"));
    rivi(5, QStringLiteral("Laatukorjaus"), DBEdit1, new QLabel(QStringLiteral("%"), PanelData));
    // The tare box is a plain line edit, bound to no column and disabled, so it is only written by
    // code.
    DBEditTaara = new QLineEdit(PanelData);
    DBEditTaara->setObjectName(QStringLiteral("DBEditTaara"));
    DBEditTaara->setEnabled(false);
    LabelTaara = rivi(6, QStringLiteral("Taara(kg)"), DBEditTaara);
    DBEditMaara = edit("DBEditMaara", QStringLiteral("Maara"));
    // The gross quantity cannot be typed here.
    DBEditMaara->setReadOnly(true);
    ComboMaara = new QLineEdit(PanelData);
    ComboMaara->setObjectName(QStringLiteral("ComboMaara"));
    ComboMaara->setReadOnly(true);
    // The box beside the gross quantity is read-only and takes no focus.
    ComboMaara->setFocusPolicy(Qt::NoFocus);
    ComboMaara->setMaximumWidth(60);
    LabelBrutto = rivi(7, QStringLiteral("Bruttopaino"), DBEditMaara, ComboMaara);
    DBEdit2 = edit("DBEdit2", QStringLiteral("Yhteensa"));
    // The total cannot be typed or focused.
    DBEdit2->setReadOnly(true);
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    rivi(8, QStringLiteral("Yhteensä"), DBEdit2);
    DBEditPoimijaNro = edit("DBEditPoimijaNro", QStringLiteral("TekijaNro"));
    // The number field and the worker combo are both bound to `TekijaNro`. The combo takes only
    // click focus, so Tab goes to the number field.
    RxComboTyontekija = lista("RxComboTyontekija", QStringLiteral("TekijaNro"));
    RxComboTyontekija->setFocusPolicy(Qt::ClickFocus);
    LabelPoimijanumero = rivi(9, QStringLiteral("Työntekijänumero"), DBEditPoimijaNro, RxComboTyontekija);
    LabelPoimijanumero->setObjectName(QStringLiteral("LabelPoimijanumero"));
    // The targets of the event-type and work-site codes, out of sight and of the Tab order.
    DBEdit_TapL = edit("DBEdit_TapL", QStringLiteral("TLaji"));
    DBEdit_TKn = edit("DBEdit_TKn", QStringLiteral("Tyokohde"));
    for (TDBEdit *piilo : {DBEdit_TapL, DBEdit_TKn}) {
        // One pixel square, so the fields stay in the layout while hardly visible.
        piilo->setFixedSize(1, 1);
        piilo->setFocusPolicy(Qt::ClickFocus);
        // Both sit in row 10, below all titled rows.
        ruudukko->addWidget(piilo, 10, piilo == DBEdit_TapL ? 0 : 1);
    }
    // Only the number field, the box count and "Lisää" are on the Tab path.
    for (QWidget *pois : std::initializer_list<QWidget *> {ComboTLaji, DBEditAHinta, ComboTyokohde, DBEdit1, DBEditMaara})
        pois->setFocusPolicy(Qt::ClickFocus);

    // Who entered and last changed the row, and when: shown, never typed.
    int leima = 0;
    // The stamps fill rows 0–3 of columns 3 and 4, beside the first titled rows. Each field's
    // object name and column name are the same string.
    for (const auto &[otsikko, nimi] : {std::pair {"Syötetty", "Syottoaika"}, std::pair {"Syöttäjä", "Syottaja"},
                                        std::pair {"Muokattu", "Muutosaika"}, std::pair {"Muokkaaja", "Muuttaja"}}) {
        TDBEdit *e = edit(nimi, QString::fromLatin1(nimi));
        e->setLukittu(true);
        e->setFocusPolicy(Qt::NoFocus);
        // The titles contain non-ASCII letters, so they are read as UTF-8, not Latin-1.
        auto *l = new QLabel(QString::fromUtf8(otsikko), PanelData);
        l->setBuddy(e);
        ruudukko->addWidget(l, leima, 3);
        ruudukko->addWidget(e, leima, 4);
        // `Leimat` keeps the four in the order entered, entered by, changed, changed by.
        Leimat << e;
        ++leima;
    }

    // Passing PanelData makes this its layout.
    auto *sarake = new QVBoxLayout(PanelData);
    sarake->addLayout(ruudukko);

    // Every field `kentat()` lists is wired through `syottotuki`, with a price lookup as the
    // callback.
    syottotuki::KytkeKentat(this, kentat(), [this] { hinta(); });
    // The list price is the one of the event's date: looked up once the date
    // box has stored what was typed (the station's own filter sees the box
    // left before it does, so the rule waits here for the box).
    (new syottotuki::Poistumiset(this))->lisaa(EditPvm, [this] { hinta(); });
    // A new event type looks the price up again and warns if there is still none. A new work site,
    // below, only looks it up again.
    connect(ComboTLaji, &TDBComboBox::muuttui, this, [this] {
        hinta();
        if (hintaPuuttuu())
            TDModVN::IlmoitaVirhe(QStringLiteral("Hintaa Ei ole Määritelty!"));
    });
    connect(ComboTyokohde, &TDBComboBox::muuttui, this, [this] { hinta(); });
}

void TFormPaivakirjaEdit3::luoPaneelit()
{
    // Relies on `luoKentat` having given PanelData a `QVBoxLayout`.
    auto *sarake = static_cast<QVBoxLayout *>(PanelData->layout());
    PanelVaakaLukemat = new QWidget(PanelData);
    PanelVaakaLukemat->setObjectName(QStringLiteral("PanelVaakaLukemat"));
    auto *lukemat = new QGridLayout(PanelVaakaLukemat);
    QFont iso = font();
    // The figures use the window's font at twice its point size, in bold.
    iso.setPointSize(iso.pointSize() * 2);
    iso.setBold(true);
    const auto lukema = [&](int c, const QString &otsikko, const char *nimi) {
        lukemat->addWidget(new QLabel(otsikko, PanelVaakaLukemat), 0, c, Qt::AlignHCenter);
        // Figures start at "0,0" (decimal comma), right-aligned, at least 160 pixels wide so
        // changing digits do not shift them.
        auto *l = new QLabel(QStringLiteral("0,0"), PanelVaakaLukemat);
        l->setObjectName(QString::fromLatin1(nimi));
        l->setFont(iso);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(160);
        lukemat->addWidget(l, 1, c);
        return l;
    };
    paino_vaaka = lukema(0, QStringLiteral("BRUTTO KG"), "paino_vaaka");
    taara_kg = lukema(1, QStringLiteral("TAARA KG"), "taara_kg");
    nettopaino_vaaka = lukema(2, QStringLiteral("NETTO KG"), "nettopaino_vaaka");
    // The scale message is red and wraps. It spans all three figure columns and starts hidden.
    LabelVaakaViesti = new QLabel(PanelVaakaLukemat);
    LabelVaakaViesti->setObjectName(QStringLiteral("LabelVaakaViesti"));
    LabelVaakaViesti->setWordWrap(true);
    QPalette punainen = LabelVaakaViesti->palette();
    punainen.setColor(QPalette::WindowText, Qt::red);
    LabelVaakaViesti->setPalette(punainen);
    LabelVaakaViesti->hide();
    lukemat->addWidget(LabelVaakaViesti, 2, 0, 1, 3);
    sarake->addWidget(PanelVaakaLukemat);

    auto *napit = new QHBoxLayout;
    const auto nappi = [&](const char *nimi, const QString &teksti) {
        auto *b = new QPushButton(teksti, PanelData);
        b->setObjectName(QString::fromLatin1(nimi));
        // A focused button does not become the default, so Enter is not taken by a button.
        b->setAutoDefault(false);
        napit->addWidget(b);
        return b;
    };
    BtnLisaa = nappi("BtnLisaa", QStringLiteral("Lisää"));
    BitBtn2 = nappi("BitBtn2", QStringLiteral("Päivitä tapahtumat"));
    nase = nappi("nase", QStringLiteral("Näytä/piilota asetukset"));
    // The stretch pushes "Sulje" to the right end.
    napit->addStretch(1);
    BitBtn1 = nappi("BitBtn1", QStringLiteral("&Sulje"));
    sarake->addLayout(napit);
    connect(BtnLisaa, &QPushButton::clicked, this, &TFormPaivakirjaEdit3::BtnLisaaClick);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { PaivitaSelaus(); });
    // "Sulje" runs the cancel action rather than a handler of its own.
    connect(BitBtn1, &QPushButton::clicked, Act_Peruuta, &QAction::trigger);

    auto *asetusrivi = new QHBoxLayout;
    grp_barcode = new QGroupBox(QStringLiteral("Viivakoodin syöttö"), PanelData);
    grp_barcode->setObjectName(QStringLiteral("grp_barcode"));
    auto *radiot = new QVBoxLayout(grp_barcode);
    viivakoodi_kaytossa = new QRadioButton(QStringLiteral("Käytössä"), grp_barcode);
    viivakoodi_kaytossa->setObjectName(QStringLiteral("viivakoodi_kaytossa"));
    Viivakoodi_ei_kaytossa = new QRadioButton(QStringLiteral("Ei käytössä"), grp_barcode);
    Viivakoodi_ei_kaytossa->setObjectName(QStringLiteral("Viivakoodi_ei_kaytossa"));
    radiot->addWidget(viivakoodi_kaytossa);
    radiot->addWidget(Viivakoodi_ei_kaytossa);
    viivakoodikuitti = new QCheckBox(QStringLiteral("Viivakoodi kuittaus"), PanelData);
    viivakoodikuitti->setObjectName(QStringLiteral("viivakoodikuitti"));
    GroupBox1 = new QGroupBox(QStringLiteral("Syöttöikkunan ohjaus"), PanelData);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *valot = new QHBoxLayout(GroupBox1);
    // `Merkkivalot` keeps the order CONN, DSR, RLSD, RX. Each label fills its background so a
    // palette colour can light it.
    for (const char *valo : {"CONN", "DSR", "RLSD", "RX"}) {
        auto *l = new QLabel(QString::fromLatin1(valo), GroupBox1);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        valot->addWidget(l);
        Merkkivalot << l;
    }
    // The barcode, receipt and indicator groups start hidden. "Näytä/piilota asetukset" shows or
    // hides all three together.
    for (QWidget *w : std::initializer_list<QWidget *> {grp_barcode, viivakoodikuitti, GroupBox1}) {
        w->hide();
        asetusrivi->addWidget(w);
    }
    // The status group's object name is "GroupBox2" although it is not a member.
    auto *tila = new QGroupBox(QStringLiteral("Tallennuksen tila"), PanelData);
    tila->setObjectName(QStringLiteral("GroupBox2"));
    auto *tilarivi = new QHBoxLayout(tila);
    tilatieto = new QLabel(tila);
    tilatieto->setObjectName(QStringLiteral("tilatieto"));
    tilatieto->setMinimumWidth(140);
    tilarivi->addWidget(tilatieto);
    asetusrivi->addWidget(tila);
    asetusrivi->addStretch(1);
    sarake->addLayout(asetusrivi);
    // Turning barcodes on turns the receipt check on and disables "Lisää", so weighings are then
    // saved by scanning.
    connect(viivakoodi_kaytossa, &QRadioButton::clicked, this, [this] {
        viivakoodikuitti->setEnabled(true);
        viivakoodikuitti->setChecked(true);
        BtnLisaa->setEnabled(false);
    });
    // Turning barcodes off clears and disables the receipt check and enables "Lisää". With the
    // scale in use, focus then goes to the box count.
    connect(Viivakoodi_ei_kaytossa, &QRadioButton::clicked, this, [this] {
        viivakoodikuitti->setChecked(false);
        viivakoodikuitti->setEnabled(false);
        BtnLisaa->setEnabled(true);
        if (asetukset().vaakaKaytossa)
            laatikko_maara->setFocus();
    });
    // "Lisää" is enabled exactly when the receipt check is off.
    connect(viivakoodikuitti, &QCheckBox::clicked, this,
            [this] { BtnLisaa->setEnabled(!viivakoodikuitti->isChecked()); });
    connect(nase, &QPushButton::clicked, this, [this] {
        // The three groups follow `grp_barcode`'s visibility, so they stay in step.
        const bool nakyy = !grp_barcode->isVisible();
        for (QWidget *w : std::initializer_list<QWidget *> {grp_barcode, viivakoodikuitti, GroupBox1})
            w->setVisible(nakyy);
    });

    auto *viimeksi = new QGroupBox(QStringLiteral("Viimeksi lisätty"), PanelData);
    auto *viimRivi = new QVBoxLayout(viimeksi);
    dbGrid1 = new TKQDBGrid(viimeksi);
    dbGrid1->setObjectName(QStringLiteral("dbGrid1"));
    // The newest weighings are shown only, one whole row selected at a time.
    dbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    viimRivi->addWidget(dbGrid1);
    // Stretch factor 1 gives the list any extra height.
    sarake->addWidget(viimeksi, 1);
    // Parented to the window, which owns and deletes it.
    query_viim = new TViimeisimmat(this);
    query_viim->setObjectName(QStringLiteral("query_viim"));
}
