#include "diary/formpaivakirjaedit.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/paivakirjatuki.h"
#include "data/tyontekijarajaus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "diary/syottotuki.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/dbpvmedit.h"
#include "payroll/perus/dbkentat.h"
#include "platform/clock/clock.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Field &kentta(Dataset &ds, const char *nimi)
{
    return ds.fieldByName(QString::fromLatin1(nimi));
}

} // namespace

TFormPaivakirjaEdit::TFormPaivakirjaEdit(QWidget *owner)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaEdit"));
    setWindowTitle(QStringLiteral("Tapahtuman syöttö"));
    setProperty("helpContext", 10250);
    AvainKentta = QStringLiteral("Tunnus");
    BtnPeruuta->setText(QStringLiteral("&Poistu"));
    luoKentat();
}

void TFormPaivakirjaEdit::luoKentat()
{
    const auto edit = [this](QWidget *isa, const char *nimi, const QString &kentanNimi) {
        auto *e = new TDBEdit(isa);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(dsEdit, kentanNimi);
        return e;
    };
    const auto lista = [this](QWidget *isa, const char *nimi, const QString &kentanNimi) {
        auto *c = new TDBComboBox(isa);
        c->setObjectName(QString::fromLatin1(nimi));
        c->sido(dsEdit, kentanNimi);
        c->setMinimumContentsLength(20);
        return c;
    };
    const auto rivi = [](QGridLayout *r, int n, const QString &otsikko, QWidget *w, QWidget *lisa = nullptr) {
        auto *l = new QLabel(otsikko, w->parentWidget());
        l->setBuddy(w);
        r->addWidget(l, n, 0);
        r->addWidget(w, n, 1);
        if (lisa)
            r->addWidget(lisa, n, 2);
        return l;
    };
    auto *sarake = new QVBoxLayout(PanelData);

    auto *toistuvat = new QGroupBox(QStringLiteral("Toistuvat tiedot"), PanelData);
    auto *r1 = new QGridLayout(toistuvat);
    EditPvm = new TDBPvmEdit(toistuvat);
    EditPvm->setObjectName(QStringLiteral("EditPvm"));
    EditPvm->setDataset(dsEdit);
    EditPvm->setDataField(QStringLiteral("Pvm"));
    rivi(r1, 0, QStringLiteral("Päivämäärä"), EditPvm);
    ComboTLaji = lista(toistuvat, "ComboTLaji", QStringLiteral("TLaji"));
    rivi(r1, 1, QStringLiteral("Tapahtumalaji"), ComboTLaji);
    DBEditAHinta = edit(toistuvat, "DBEditAHinta", QStringLiteral("Ahinta"));
    cbLukitseHinta = new QCheckBox(QStringLiteral("Lukitse"), toistuvat);
    cbLukitseHinta->setObjectName(QStringLiteral("cbLukitseHinta"));
    cbLukitseHinta->setFocusPolicy(Qt::ClickFocus);
    rivi(r1, 2, QStringLiteral("á-hinta"), DBEditAHinta, cbLukitseHinta);
    ComboTyokohde = lista(toistuvat, "ComboTyokohde", QStringLiteral("Tyokohde"));
    rivi(r1, 3, QStringLiteral("Työkohde"), ComboTyokohde);
    DBEditKorjaus = edit(toistuvat, "DBEditKorjaus", QStringLiteral("Korjaus"));
    rivi(r1, 4, QStringLiteral("Laatukorjaus"), DBEditKorjaus, new QLabel(QStringLiteral("%"), toistuvat));
    LabelKuitattu = new QLabel(QStringLiteral("Tapahtuma siirretty\r\npalkanmaksulle."), toistuvat);
    LabelKuitattu->setObjectName(QStringLiteral("LabelKuitattu"));
    LabelKuitattu->hide();
    r1->addWidget(LabelKuitattu, 5, 0, 1, 3);
    sarake->addWidget(toistuvat);

    auto *tiedot = new QGroupBox(QStringLiteral("Tapahtuman tiedot"), PanelData);
    auto *r2 = new QGridLayout(tiedot);
    DBEditPoimijaNro = edit(tiedot, "DBEditPoimijaNro", QStringLiteral("TekijaNro"));
    RxComboTyontekija = lista(tiedot, "RxComboTyontekija", QStringLiteral("TekijaNro"));
    RxComboTyontekija->setFocusPolicy(Qt::ClickFocus);
    LabelPoimijanumero = rivi(r2, 0, QStringLiteral("Työntekijänumero"), DBEditPoimijaNro, RxComboTyontekija);
    LabelPoimijanumero->setObjectName(QStringLiteral("LabelPoimijanumero"));
    DBEditMaara = edit(tiedot, "DBEditMaara", QStringLiteral("Maara"));
    ComboYksikko = new QLineEdit(tiedot);
    ComboYksikko->setObjectName(QStringLiteral("ComboYksikko"));
    ComboYksikko->setReadOnly(true);
    ComboYksikko->setFocusPolicy(Qt::NoFocus);
    ComboYksikko->setMaximumWidth(60);
    rivi(r2, 1, QStringLiteral("Määrä"), DBEditMaara, ComboYksikko);
    DBEditYhteensa = edit(tiedot, "DBEditYhteensa", QStringLiteral("Yhteensa"));
    DBEditYhteensa->setReadOnly(true);
    DBEditYhteensa->setFocusPolicy(Qt::NoFocus);
    rivi(r2, 2, QStringLiteral("Yhteensä"), DBEditYhteensa);
    BtnLisaa = new QPushButton(QStringLiteral("Lisää"), tiedot);
    BtnLisaa->setObjectName(QStringLiteral("BtnLisaa"));
    BtnLisaa->setAutoDefault(false);
    r2->addWidget(BtnLisaa, 3, 1);
    sarake->addWidget(tiedot);

    auto *lisatiedot = new QGroupBox(QStringLiteral("Lisätietoja"), PanelData);
    auto *r3 = new QGridLayout(lisatiedot);
    MemoLisatietoja = new TDBMemo(lisatiedot);
    MemoLisatietoja->setObjectName(QStringLiteral("MemoLisatietoja"));
    MemoLisatietoja->sido(dsEdit, QStringLiteral("Lisatietoja"));
    MemoLisatietoja->setTabChangesFocus(true);
    MemoLisatietoja->setMaximumHeight(80);
    r3->addWidget(MemoLisatietoja, 0, 0, 1, 4);
    int n = 1;
    for (const auto &[otsikko, nimi] : {std::pair {"Muokattu", "Muutosaika"}, std::pair {"Muokkaaja", "Muuttaja"},
                                        std::pair {"Syötetty", "Syottoaika"}, std::pair {"Syöttäjä", "Syottaja"},
                                        std::pair {"Tietolähde", "TietoLahde"}}) {
        TDBEdit *e = edit(lisatiedot, nimi, QString::fromLatin1(nimi));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        r3->addWidget(new QLabel(QString::fromUtf8(otsikko), lisatiedot), (n - 1) / 2 + 1, ((n - 1) % 2) * 2);
        r3->addWidget(e, (n - 1) / 2 + 1, ((n - 1) % 2) * 2 + 1);
        ++n;
    }
    sarake->addWidget(lisatiedot);
    sarake->addStretch(1);

    // The hidden "Päivitä" and the field that tells whether the event is in a pay.
    BitBtn1 = new QPushButton(QStringLiteral("Päivitä"), PanelButton);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->hide();
    static_cast<QVBoxLayout *>(PanelButton->layout())->insertWidget(3, BitBtn1);
    DBEdit3 = edit(PanelButton, "DBEdit3", QStringLiteral("Kuitattu"));
    DBEdit3->hide();

    connect(BtnLisaa, &QPushButton::clicked, this, [this] { Act_LisaaExecute(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { PaivitaSelaus(); });
    connect(DBEdit3, &QLineEdit::textChanged, this,
            [this](const QString &teksti) { LabelKuitattu->setVisible(teksti == QLatin1String("1")); });
    connect(DBEditAHinta, &QLineEdit::textEdited, this, [this] { cbLukitseHinta->setChecked(true); });
    connect(cbLukitseHinta, &QCheckBox::clicked, this, [this](bool paalla) {
        if (!paalla)
            HaeAHinta();
    });
    // A type chosen from the list is taken and its price fetched at once.
    connect(ComboTLaji, &TDBComboBox::muuttui, this, [this] { HaeAHinta(); });
    connect(RxComboTyontekija, &TDBComboBox::muuttui, this, [this] {
        syottotuki::HaePoimijaTekijasta();
        HaeAHinta();
    });
    for (QWidget *w : std::initializer_list<QWidget *> {ComboTLaji, ComboTyokohde, DBEditPoimijaNro, DBEditMaara,
                                                        DBEditKorjaus})
        w->installEventFilter(this);
    resize(620, 560);
}

bool TFormPaivakirjaEdit::muokattavana() const
{
    return dsEdit && dsEdit->isActive() && dsEdit->state() != Dataset::State::Browse;
}

bool TFormPaivakirjaEdit::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() != QEvent::FocusOut || !isVisible())
        return TFormPaivakirjaEditPohja::eventFilter(kohde, tapahtuma);
    // The field writes its own value as it loses the focus; the rules of
    // leaving it run after that.
    QTimer::singleShot(0, this, [this, kohde] {
        if (!isVisible())
            return;
        if (kohde == DBEditPoimijaNro)
            numerostaPoistuttu();
        else if (kohde == ComboTLaji || kohde == ComboTyokohde)
            HaeAHinta();
        else
            laskeYhteensa();
    });
    return TFormPaivakirjaEditPohja::eventFilter(kohde, tapahtuma);
}

void TFormPaivakirjaEdit::HaeAHinta()
{
    if (!muokattavana())
        return;
    syottotuki::HaeAHinta(cbLukitseHinta->isChecked());
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT y.Lyhenne FROM VN_PK_TLajit t "
                                "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = t.Yksikko WHERE t.Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), kentta(*dsEdit, "TLaji").value());
        q.open();
        ComboYksikko->setText(q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Lyhenne")).asString());
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirjaEdit.HaeAHinta: ") + virheTeksti(e), 0);
    }
}

void TFormPaivakirjaEdit::laskeYhteensa()
{
    if (muokattavana())
        TPaivakirjaTuki(*DModVN).PaivakirjaLaskeYhteensa();
}

void TFormPaivakirjaEdit::SiirryNumeroon()
{
    DBEditPoimijaNro->setFocus();
    DBEditPoimijaNro->selectAll();
}

void TFormPaivakirjaEdit::numerostaPoistuttu()
{
    if (!muokattavana())
        return;
    if (m_poimijaTila) {
        if (kentta(*dsEdit, "PoimijaNro").isNull())
            return;
        if (syottotuki::HaeTekijaPoimijasta()) {
            HaeAHinta();
            return;
        }
        TDModVN::Ilmoita(syottotuki::VirheellinenPoimijaViesti, 0);
        SiirryNumeroon();
        return;
    }
    const Field &tekija = kentta(*dsEdit, "TekijaNro");
    if (!tekija.isNull()) {
        switch (syottotuki::TarkistaTekija(tekija.value().toLongLong(), kentta(*dsEdit, "Pvm").asDate())) {
        case syottotuki::Tekija::Kelpaa:
            break;
        case syottotuki::Tekija::Paattynyt:
            TDModVN::Ilmoita(syottotuki::PaattynytViesti, 0);
            SiirryNumeroon();
            break;
        case syottotuki::Tekija::Tuntematon:
            TDModVN::Ilmoita(syottotuki::VirheellinenTekijaViesti, 0);
            SiirryNumeroon();
            break;
        }
    }
    HaeAHinta();
}

bool TFormPaivakirjaEdit::Act_LisaaExecute()
{
    otaKirjoitetut();
    Dataset &pk = *dsEdit;
    try {
        pk.post();
    } catch (const SilentAbort &) {
        return false;
    } catch (const std::exception &e) {
        KomentoVirhe(this, e);
        return false;
    }
    try {
        pk.insert();
    } catch (const std::exception &e) {
        KomentoVirhe(this, e);
        return false;
    }
    ComboTLaji->setValue(kentta(pk, "TLaji").asString());
    ComboTyokohde->setValue(kentta(pk, "Tyokohde").asString());
    SiirryNumeroon();
    PaikannaSelaus();
    return true;
}

void TFormPaivakirjaEdit::asetaNumerokentta(bool poimija)
{
    m_poimijaTila = poimija;
    LabelPoimijanumero->setText(poimija ? QStringLiteral("Poimijanumero") : QStringLiteral("Työntekijänumero"));
    DBEditPoimijaNro->sido(dsEdit, poimija ? QStringLiteral("PoimijaNro") : QStringLiteral("TekijaNro"));
}

void TFormPaivakirjaEdit::taytaListat()
{
    // Work can be entered through the last day of employment.
    const Field &pvm = kentta(*dsEdit, "Pvm");
    const QDate paiva = pvm.isNull() ? Clock::today() : pvm.asDate();
    const auto tayta = [this, paiva](TDBComboBox *c, const QString &lause, const QString &teksti, const QString &arvo,
                              const char *kentanNimi) {
        c->clear();
        TVNQuery q;
        q.setSql(lause);
        if (lause.contains(QLatin1String(":Tanaan")))
            q.setParam(QStringLiteral("Tanaan"), paiva);
        for (const auto &kohta : KyselynKohdat(q, teksti, arvo))
            c->lisaa(kohta.first, kohta.second);
        c->setValue(kentta(*dsEdit, kentanNimi).asString());
    };
    tayta(ComboTLaji, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_TLajit ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"), "TLaji");
    tayta(ComboTyokohde, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_Tyokohteet ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"), "Tyokohde");
    // The current employees by the shared end-of-employment rule.
    tayta(RxComboTyontekija,
          QStringLiteral("SELECT TekijaNro, Sukunimi || ' ' || Etunimet AS Nimet FROM VN_HENKILOT WHERE ")
              + RajausEhto(TyontekijaRajaus::Nykyiset) + QStringLiteral(" ORDER BY Nimet COLLATE FINNISH"),
          QStringLiteral("Nimet"), QStringLiteral("TekijaNro"), "TekijaNro");
}

void TFormPaivakirjaEdit::showEvent(QShowEvent *event)
{
    TFormPaivakirjaEditPohja::showEvent(event);
    const bool lisays = dsEdit->state() == Dataset::State::Insert;
    setWindowTitle(lisays ? QStringLiteral("Tapahtumien syöttö") : QStringLiteral("Tapahtuman muokkaus"));
    BtnLisaa->setVisible(lisays);
    asetaNumerokentta(OhjaustiedotOlio && OhjaustiedotOlio->GetPoimijaSyotto());
    taytaListat();
    BitBtn1->setVisible(PaivitysTila() == 2);
    LabelKuitattu->setVisible(DBEdit3->text() == QLatin1String("1"));
    // An edited event keeps its price.
    cbLukitseHinta->setChecked(!lisays);
    HaeAHinta();
    if (lisays)
        SiirryNumeroon();
    else
        EditPvm->setFocus();
}
