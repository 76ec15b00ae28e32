#include "payroll/perus/pledit.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/controls/hylkays.h"
#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/perus/tilinvalinta.h"
#include "platform/db/table.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Kohdat = QList<QPair<QString, QString>>;

const Kohdat EiKylla = {{QStringLiteral("Ei"), QStringLiteral("0")}, {QStringLiteral("Kyllä"), QStringLiteral("1")}};

bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

void lukitse(QWidget *w, bool lukossa)
{
    if (auto *e = qobject_cast<TDBEdit *>(w))
        e->setLukittu(lukossa);
    else if (auto *c = qobject_cast<TDBComboBox *>(w))
        c->setLukittu(lukossa);
    else if (auto *m = qobject_cast<TDBMemo *>(w))
        m->setLukittu(lukossa);
    QPalette paletti = w->palette();
    paletti.setColor(QPalette::Base, QApplication::palette().color(lukossa ? QPalette::Button : QPalette::Base));
    w->setPalette(paletti);
}

} // namespace

TFPLEdit::TFPLEdit(QWidget *owner)
    : TSelausEdit(owner)
    , DSPLEdit(DModVN->Tb_PL)
{
    setObjectName(QStringLiteral("FPLEdit"));
    setWindowTitle(QStringLiteral("Palkkalajien muokkaus"));
    Dataset *ds = DSPLEdit;
    auto edit = [ds](QFormLayout *l, const QString &otsikko, const QString &nimi) {
        auto *e = new TDBEdit;
        e->setObjectName(nimi);
        e->sido(ds, nimi);
        l->addRow(otsikko, e);
        return e;
    };
    auto combo = [ds](QFormLayout *l, const QString &otsikko, const QString &nimi, const Kohdat &kohdat) {
        auto *c = new TDBComboBox;
        c->setObjectName(nimi);
        for (const auto &[teksti, arvo] : kohdat)
            c->lisaa(teksti, arvo);
        c->sido(ds, nimi);
        l->addRow(otsikko, c);
        return c;
    };

    auto *asettelu = new QHBoxLayout;
    auto *vasen = new QVBoxLayout;
    auto *perus = new QGroupBox(QStringLiteral("Perustiedot, palkkalaji nro  "));
    auto *p = new QFormLayout(perus);
    EditPLNro = edit(p, QStringLiteral("Nro"), QStringLiteral("PLNro"));
    edit(p, QStringLiteral("Voimassa vuonna"), QStringLiteral("PLPalkkaVuosi"))->setLukittu(true);
    EditNimi = edit(p, QStringLiteral("Nimi"), QStringLiteral("PLNimi"));
    connect(EditNimi, &QLineEdit::editingFinished, this, &TFPLEdit::PaivitaOtsikkoJaKentat);
    ComboTyyppi = combo(p, QStringLiteral("Tyyppi"), QStringLiteral("PLTyyppi"),
                        {{QStringLiteral("Otsikko"), QStringLiteral("1")},
                         {QStringLiteral("Teksti"), QStringLiteral("2")},
                         {QStringLiteral("Tulot (EPA)"), QStringLiteral("3")},
                         {QStringLiteral("Väh./Lisäykset"), QStringLiteral("4")},
                         {QStringLiteral("Kiinteät vähennykset"), QStringLiteral("5")}});
    ComboPlusMiinus = combo(p, QStringLiteral("Lisää / vähentää"), QStringLiteral("PLPlusMiinus"),
                            {{QStringLiteral("Lisää"), QStringLiteral("1")}, {QStringLiteral("Vähentää"), QStringLiteral("-1")}});
    combo(p, QStringLiteral("Suosikki"), QStringLiteral("PLSuosikki"), EiKylla);
    EditYksKuittaus = combo(p, QStringLiteral("Oletuksena kuittauksessa"), QStringLiteral("PLYksKuittaus"), EiKylla);
    connect(EditYksKuittaus, &TDBComboBox::muuttui, this, &TFPLEdit::EditYksKuittausChange);
    vasen->addWidget(perus);

    GroupLaskenta = new QGroupBox(QStringLiteral("Laskentasäännöt"));
    auto *l = new QFormLayout(GroupLaskenta);
    QList<QWidget *> laskenta;
    laskenta << combo(l, QStringLiteral("Ennakonpidätyksen alainen"), QStringLiteral("PLEnnpid"), EiKylla)
             << combo(l, QStringLiteral("Sotu-maksun alainen"), QStringLiteral("PLLaskeSotu"), EiKylla)
             << combo(l, QStringLiteral("Eläkevakuutusmaksun alainen"), QStringLiteral("PLLaskeElake"), EiKylla)
             << combo(l, QStringLiteral("Tvm-maksun alainen"), QStringLiteral("PlLaskeTVM"), EiKylla);
    {
        TVNQueryPer32 q;
        q.setSql(QStringLiteral("SELECT Tunnus, substr(CAST(LomakeNro AS TEXT) || '   ', 1, 3) || ' ' || Nimi AS LomakeNimi "
                                "FROM VN_VISE_koodit"));
        laskenta << combo(l, QStringLiteral("Vuosi-ilmoituskoodi"), QStringLiteral("PLVuosiIlmKoodi"),
                          KyselynKohdat(q, QStringLiteral("LomakeNimi"), QStringLiteral("Tunnus")));
    }
    {
        TVNQueryPer32 q;
        q.setSql(QStringLiteral("SELECT SLNimi, Tunnus FROM VN_Suorituslajit WHERE SLTunnukset <> ''"));
        laskenta << combo(l, QStringLiteral("Kelpaa suorituslajeille"), QStringLiteral("PLSuorituslaji"),
                          KyselynKohdat(q, QStringLiteral("SLNimi"), QStringLiteral("Tunnus")));
    }
    // Filled for each pay type shown (taytaVastalajit).
    ComboVastalaji = combo(l, QStringLiteral("Vastalaji"), QStringLiteral("PLVastaPL"), {});
    laskenta << ComboVastalaji;
    vasen->addWidget(GroupLaskenta);
    asettelu->addLayout(vasen);

    auto *oikea = new QVBoxLayout;
    GroupHinta = new QGroupBox(QStringLiteral("Palkkalajin hinta"));
    auto *h = new QFormLayout(GroupHinta);
    QList<QWidget *> hinta;
    hinta << edit(h, QStringLiteral("Määrä"), QStringLiteral("PLMaara")) << edit(h, QStringLiteral("Yksikkö"), QStringLiteral("PLYks"))
          << edit(h, QStringLiteral("à-hinta"), QStringLiteral("PLAhinta"));
    EditKerroin = edit(h, QStringLiteral("Kerroin (%)"), QStringLiteral("PLKerroin"));
    EditKerroin->installEventFilter(this);
    hinta << EditKerroin;
    oikea->addWidget(GroupHinta);

    GroupTiliointi = new QGroupBox(QStringLiteral("Tiliöinti"));
    auto *t = new QFormLayout(GroupTiliointi);
    EditTili = new TDBEdit;
    EditTili->setObjectName(QStringLiteral("PLTiliNro"));
    EditTili->sido(ds, QStringLiteral("PLTiliNro"));
    Act_TilinValinta = new QAction(QStringLiteral("..."), this);
    Act_TilinValinta->setObjectName(QStringLiteral("Act_TilinValinta"));
    t->addRow(QStringLiteral("Tili"), TilinValintaRivi(EditTili, Act_TilinValinta));
    QList<QWidget *> tiliointi = {EditTili, edit(t, QStringLiteral("Kustannuspaikka"), QStringLiteral("PLKP"))};
    oikea->addWidget(GroupTiliointi);

    GroupKaytto = new QGroupBox(QStringLiteral("Käyttösäännöt"));
    auto *k = new QFormLayout(GroupKaytto);
    QList<QWidget *> kaytto;
    kaytto << combo(k, QStringLiteral("Päivitys"), QStringLiteral("PLPaivitysKoodi"),
                    {{QStringLiteral("Ei voi korvata"), QStringLiteral("0")}, {QStringLiteral("Voi korvata"), QStringLiteral("1")}});
    comboSaakoMuokata = combo(k, QStringLiteral("Muokkaus"), QStringLiteral("PLEdit"),
                              {{QStringLiteral("Estetty"), QStringLiteral("0")},
                               {QStringLiteral("Tiliöinti"), QStringLiteral("1")},
                               {QStringLiteral("Tiliöinti, hinta"), QStringLiteral("2")},
                               {QStringLiteral("Tiliöinti, hinta, nimi"), QStringLiteral("3")},
                               {QStringLiteral("Tiliöinti, hinta, nimi, laskenta"), QStringLiteral("4")},
                               {QStringLiteral("Vapaa"), QStringLiteral("9")}});
    connect(comboSaakoMuokata, &TDBComboBox::tuplaklikattu, this, &TFPLEdit::comboSaakoMuokataDblClick);
    kaytto << comboSaakoMuokata
           << combo(k, QStringLiteral("Rivimuokkaus"), QStringLiteral("PLRiviEdit"),
                    {{QStringLiteral("Estetty"), QStringLiteral("0")}, {QStringLiteral("Sallittu"), QStringLiteral("1")}});
    oikea->addWidget(GroupKaytto);

    auto *muut = new QGroupBox(QStringLiteral("Muut"));
    auto *m = new QFormLayout(muut);
    MemoSelite = new TDBMemo;
    MemoSelite->sido(ds, QStringLiteral("PLSelite"));
    m->addRow(QStringLiteral("Lisätietoja"), MemoSelite);
    edit(m, QStringLiteral("Muokattu"), QStringLiteral("PLMuokattu"))->setLukittu(true);
    edit(m, QStringLiteral("Muokkaaja"), QStringLiteral("PLMuokkaaja"))->setLukittu(true);
    oikea->addWidget(muut);
    asettelu->addLayout(oikea);
    formLayout()->addLayout(asettelu);

    m_nimi = {EditNimi};
    m_tyyppi = {ComboTyyppi};
    m_plusMiinus = {ComboPlusMiinus};
    m_laskenta = laskenta;
    m_hinta = hinta;
    m_kaytto = kaytto;
    m_selite = {MemoSelite};
    m_tiliointi = tiliointi;
    lukitse(EditPLNro, true);

    luoSelaustoiminnot(DSPLEdit);
}

void TFPLEdit::showEvent(QShowEvent *event)
{
    TSelausEdit::showEvent(event);
    PaivitaOtsikkoJaKentat();
    muistaArvot();
}

void TFPLEdit::muistaArvot()
{
    m_arvot.clear();
    for (const auto &kentta : DSPLEdit->fields())
        m_arvot << kentta->value();
}

void TFPLEdit::postaa()
{
    if (!muokataan(*DSPLEdit))
        return;
    const QString tunnus = DSPLEdit->fieldByName(QStringLiteral("PLPalkkaVuosi")).asString() + u'/'
        + DSPLEdit->fieldByName(QStringLiteral("PLNro")).asString();
    QStringList muutokset;
    const bool uusi = DSPLEdit->state() == Dataset::State::Insert;
    for (int i = 0; i < DSPLEdit->fieldCount() && !uusi; ++i) {
        const Field &kentta = DSPLEdit->field(i);
        if (kentta.isCalculated() || i >= m_arvot.size() || kentta.value() == m_arvot.at(i))
            continue;
        if (kentta.name().compare(QLatin1String("PLMuokattu"), Qt::CaseInsensitive) == 0
            || kentta.name().compare(QLatin1String("PLMuokkaaja"), Qt::CaseInsensitive) == 0)
            continue;
        muutokset << QStringLiteral("Palkkalaji %1: %2 %3 -> %4")
                         .arg(tunnus, kentta.name(), m_arvot.at(i).toString(), kentta.value().toString());
    }
    DSPLEdit->post();
    for (const QString &muutos : muutokset)
        TDModVN::Ilmoita(muutos, 2);
    muistaArvot();
}

void TFPLEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Act_Peruuta->trigger();
        return;
    }
    if (EnterToTab(event))
        return;
    TFormEdit::keyPressEvent(event);
}

bool TFPLEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditKerroin && event->type() == QEvent::KeyPress && !EditKerroin->isReadOnly()) {
        const auto *nappain = static_cast<QKeyEvent *>(event);
        const int k = nappain->key();
        const bool sallittu = (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Return || k == Qt::Key_Enter
            || k == Qt::Key_Comma || k == Qt::Key_Period || k == Qt::Key_Tab || k == Qt::Key_Backtab;
        if (!sallittu)
            EditKerroin->setText(QString());
        if (!sallittu)
            return true;
    }
    return TFormEdit::eventFilter(watched, event);
}

void TFPLEdit::avaa(const PLEditRyhmat &r)
{
    m_avoimet = r;
    const QList<QPair<const QList<QWidget *> *, bool>> ryhmat = {
        {&m_nimi, r.nimi},         {&m_tyyppi, r.tyyppi}, {&m_plusMiinus, r.plusMiinus}, {&m_laskenta, r.laskenta},
        {&m_hinta, r.hinta},       {&m_kaytto, r.kaytto}, {&m_selite, r.selite},         {&m_tiliointi, r.tiliointi}};
    for (const auto &[kentat, auki] : ryhmat) {
        for (QWidget *w : *kentat)
            lukitse(w, !auki);
    }
    Act_TilinValinta->setEnabled(r.tiliointi && Perustietopalvelut().ValitseTili);
}

void TFPLEdit::PaivitaOtsikkoJaKentat()
{
    if (DSPLEdit->isEmpty() && !muokataan(*DSPLEdit))
        return;
    taytaVastalajit();
    setWindowTitle(QStringLiteral("Palkkalajin muokkaus: ") + DSPLEdit->fieldByName(QStringLiteral("PLNimi")).asString());
    if (const auto ryhmat = PLEditAvoimet(DSPLEdit->fieldByName(QStringLiteral("PLEdit")).asInteger()))
        avaa(*ryhmat);
}

// A counter pay type's row stands on the deduction page and the program
// fills it from the income rows: a deduction or expense type of the same pay
// year that the calculation does not write, other than the type itself.
void TFPLEdit::taytaVastalajit()
{
    ComboVastalaji->clear();
    ComboVastalaji->lisaa(QStringLiteral("(Ei valintaa)"), QStringLiteral("0"));
    TVNQuery q;
    q.setSql(QStringLiteral("SELECT PLNro, CAST(PLNro AS TEXT) || ' ' || PLNimi AS PLNroJaNimi FROM VN_PALKKALAJIT "
                            "WHERE PLPalkkaVuosi = :Vuosi AND PLTyyppi = 4 AND PLNro <> :Nro ORDER BY PLNro"));
    q.setParam(QStringLiteral("Vuosi"), DSPLEdit->fieldByName(QStringLiteral("PLPalkkaVuosi")).asInteger());
    q.setParam(QStringLiteral("Nro"), DSPLEdit->fieldByName(QStringLiteral("PLNro")).asInteger());
    for (const auto &[teksti, arvo] : KyselynKohdat(q, QStringLiteral("PLNroJaNimi"), QStringLiteral("PLNro"))) {
        if (!LaskennanRivi(arvo.toInt()))
            ComboVastalaji->lisaa(teksti, arvo);
    }
    ComboVastalaji->setValue(DSPLEdit->fieldByName(QStringLiteral("PLVastaPL")).asString());
}

bool TFPLEdit::numeroAvoin() const
{
    return !EditPLNro->lukittu();
}

void TFPLEdit::EditYksKuittausChange()
{
    if (DSPLEdit->fieldByName(QStringLiteral("PLTyyppi")).asInteger() != 5)
        return;
    if (DSPLEdit->state() == Dataset::State::Browse)
        DSPLEdit->edit();
    DSPLEdit->fieldByName(QStringLiteral("PLYksKuittaus")).setValue(0);
    Viestit().viesti(QStringLiteral("Kiinteitä vähennyksiä EI voi valita oletuskuittaukseen !"));
}

void TFPLEdit::comboSaakoMuokataDblClick()
{
    if (comboSaakoMuokata->lukittu() && DSPLEdit->fieldByName(QStringLiteral("PLPaivitysKoodi")).asInteger() == 0)
        comboSaakoMuokata->setLukittu(false);
}

void TFPLEdit::Act_VapautaKentatExecute()
{
    // Every group opens; the number stays as it is.
    avaa(KaikkiAvoinna());
    TDModVN::Ilmoita(QStringLiteral("Palkkalajin %1/%2 suojatut kentät vapautettu muokattavaksi")
                         .arg(DSPLEdit->fieldByName(QStringLiteral("PLPalkkaVuosi")).asString(),
                              DSPLEdit->fieldByName(QStringLiteral("PLNro")).asString()),
                     2);
}

void TFPLEdit::Act_OKExecute()
{
    if (!KentatKelpaavat(this))
        return;
    try {
        postaa();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return;
    }
    accept();
}

void TFPLEdit::BtnSelausClick(int suunta)
{
    // A value a box refused is corrected before another pay type is shown.
    if (!KentatKelpaavat(this))
        return;
    try {
        postaa();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return;
    }
    if (suunta < 0)
        DSPLEdit->prior();
    else
        DSPLEdit->next();
    PaivitaOtsikkoJaKentat();
    muistaArvot();
}
