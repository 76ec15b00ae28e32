/*
 * Helpers that the diary entry forms share over the data module's edited row Tb_PK: the price
 * lock, the checks of the worker or picker number, the wiring of the common fields and the values
 * carried over to the next row. A refusal of the number is kept as two dynamic properties on the
 * number QLineEdit. NumeronTarkistus sets them and defers the mark and message to the event loop.
 * NumeronEste reads them when a command stores the row and drops a refusal that has since been
 * mended. PysaytaNumeroon avoids telling twice while a queued message for the same refusal is
 * pending.
 */
#include "diary/syottotuki.h"

#include "data/dmodvn.h"
#include "data/paivakirjatuki.h"
#include "data/tyontekijarajaus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/kentanotsikko.h"
#include "payroll/perus/dbkentat.h"
#include "platform/clock/clock.h"
#include "platform/db/field.h"
#include "platform/format/formatfloat.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace syottotuki {

namespace {

// The field names passed here are plain ASCII literals, so reading them as Latin-1 gives the same
// text.
Field &kentta(Dataset &ds, const char *nimi)
{
    return ds.fieldByName(QString::fromLatin1(nimi));
}

// The refusal of the number a field holds, and the number of the refusal
// still to be marked and told (0 when none is).
constexpr const char *EsteOminaisuus = "vxNumeronEste";
constexpr const char *JonossaOminaisuus = "vxNumeronEsteJonossa";

void aseta(Dataset &ds, const char *nimi, const QVariant &arvo)
{
    // A null value clears the field rather than writing a null QVariant into it.
    if (arvo.isNull())
        kentta(ds, nimi).clear();
    else
        kentta(ds, nimi).setValue(arvo);
}

} // namespace

void HaeAHinta(bool lukittu)
{
    // A locked row keeps the price the user typed.
    if (!lukittu)
        TPaivakirjaTuki(*DModVN).PaivakirjaHaeAHinta();
}

bool SaaLukituksenAvata(QWidget *lukitse)
{
    Dataset &pk = *DModVN->Tb_PK;
    // With no row being edited or inserted there is no price to replace, so the lock may go
    // without asking.
    if (!pk.isActive() || pk.state() == Dataset::State::Browse)
        return true;
    const Field &ahinta = kentta(pk, "AHinta");
    if (ahinta.isNull())
        return true;
    const double hinnasto = TPaivakirjaTuki(*DModVN).PaivakirjaHinnastonHinta();
    const double nyt = ahinta.asFloat();
    // Prices are compared as their three-decimal texts, so a difference only past the third
    // decimal counts as equal and nothing is asked.
    if (FormatFixed(nyt, 3) == FormatFixed(hinnasto, 3))
        return true;
    return kqViestit().kysy(lukitse->window(),
                            QStringLiteral("Poistetaanko á-hinnan lukitus? Kirjoitettu á-hinta %1 korvataan "
                                           "hinnaston hinnalla %2.")
                                .arg(FormatFixed(nyt, 3), FormatFixed(hinnasto, 3)),
                            false);
}

Tekija TarkistaTekija(qint64 tekijaNro, const QDate &paiva)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT Lopetus_Pvm FROM VN_HENKILOT WHERE TekijaNro = :Nro"));
        q.setParam(QStringLiteral("Nro"), tekijaNro);
        q.open();
        // A number with no employee row is unknown.
        if (q.isEmpty())
            return Tekija::Tuntematon;
        // The employment end date is weighed against `paiva` by the shared rule; a null end date
        // is passed on as it is.
        return TyosuhdeVoimassa(q.fieldByName(QStringLiteral("Lopetus_Pvm")).value(), paiva) ? Tekija::Kelpaa
                                                                                           : Tekija::Paattynyt;
    } catch (const std::exception &e) {
        // A failed query is reported and treated as an unknown worker, so the number is refused as
        // invalid.
        TDModVN::Ilmoita(QStringLiteral("TarkistaTekija: ") + virheTeksti(e), 0);
        return Tekija::Tuntematon;
    }
}

QString TekijanEste()
{
    Dataset &pk = *DModVN->Tb_PK;
    const Field &tekija = kentta(pk, "TekijaNro");
    // An empty worker is no obstacle; the empty-field case is TarkistaNumero's to report.
    if (tekija.isNull())
        return {};
    switch (TarkistaTekija(tekija.value().toLongLong(), kentta(pk, "Pvm").asDate())) {
    case Tekija::Kelpaa:
        return {};
    case Tekija::Paattynyt:
        return PaattynytViesti;
    case Tekija::Tuntematon:
        break;
    }
    // Tuntematon falls through to here: the number names no employee.
    return VirheellinenTekijaViesti;
}

Numero TarkistaNumero(bool poimija, QString &viesti)
{
    Dataset &pk = *DModVN->Tb_PK;
    // An empty field is neither taken nor refused, and `viesti` is left untouched.
    if (kentta(pk, poimija ? "PoimijaNro" : "TekijaNro").isNull())
        return Numero::Tyhja;
    if (poimija) {
        // Filling the worker from the picker number is the check itself: its false means the
        // worker was cleared.
        if (HaeTekijaPoimijasta())
            return Numero::Kelpaa;
        viesti = VirheellinenPoimijaViesti;
        return Numero::Torjuttu;
    }
    viesti = TekijanEste();
    return viesti.isEmpty() ? Numero::Kelpaa : Numero::Torjuttu;
}

namespace {

// Marks the number box and tells its refusal, named by the box's caption.
void ilmoitaNimettyna(QLineEdit *kentta, const QString &viesti)
{
    const QString nimetty = NimettyViesti(KentanOtsikko(kentta), viesti);
    MerkitseHylatyksi(kentta, nimetty);
    TDModVN::Ilmoita(nimetty, 0);
}

} // namespace

void NumeronTarkistus(QLineEdit *kentta, const QString &viesti, bool takaisin)
{
    if (viesti.isEmpty()) {
        kentta->setProperty(EsteOminaisuus, QVariant());
        kentta->setProperty(JonossaOminaisuus, 0);
        PoistaHylkays(kentta);
        return;
    }
    // The counter is shared by all fields. Each refusal gets a new number, so a later call for the
    // same field, whether another refusal or an acceptance that sets 0, makes an older queued
    // callback return early.
    static int numero = 0;
    const int tama = ++numero;
    kentta->setProperty(EsteOminaisuus, viesti);
    kentta->setProperty(JonossaOminaisuus, tama);
    // Marked and told once the focus change or the command is over, not in
    // its midst (a tool tip shown in the midst of a command's key would have
    // the key taken as a command again).
    QTimer::singleShot(0, kentta, [kentta, viesti, takaisin, tama] {
        // A newer refusal or an acceptance has replaced this one since it was queued.
        if (kentta->property(JonossaOminaisuus).toInt() != tama)
            return;
        kentta->setProperty(JonossaOminaisuus, 0);
        // The queued flag is cleared even when the field is hidden (for example, the form closed),
        // so NumeronEste no longer counts the refusal as pending.
        if (!kentta->isVisible())
            return;
        ilmoitaNimettyna(kentta, viesti);
        if (takaisin) {
            kentta->setFocus();
            kentta->selectAll();
        }
    });
}

namespace {

// Whether the row's worker or date differs from the stored event's (a new
// row has none stored).
bool tekijaTaiPaivaMuuttunut(Dataset &pk)
{
    // A new row has nothing stored, so it is always checked.
    if (pk.state() == Dataset::State::Insert)
        return true;
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT TekijaNro, Pvm FROM VN_PK WHERE Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), kentta(pk, "Tunnus").value());
        q.open();
        // A stored row that can no longer be found is checked as if changed.
        if (q.isEmpty())
            return true;
        const Field &tekija = q.fieldByName(QStringLiteral("TekijaNro"));
        // Nullness is compared first because a null number and 0 both read as 0 through
        // toLongLong.
        return tekija.isNull() != kentta(pk, "TekijaNro").isNull()
               || tekija.value().toLongLong() != kentta(pk, "TekijaNro").value().toLongLong()
               || q.fieldByName(QStringLiteral("Pvm")).asDate() != kentta(pk, "Pvm").asDate();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("NumeronEste: ") + virheTeksti(e), 0);
        // A failed query reports and leads to a full check rather than letting the row through
        // unchecked.
        return true;
    }
}

} // namespace

QString NumeronEste(QLineEdit *numero)
{
    Dataset &pk = *DModVN->Tb_PK;
    // A refusal counts whether it is already marked or still queued to be marked.
    const bool torjuttu = OnHylatty(numero) || numero->property(JonossaOminaisuus).toInt() != 0;
    const QString merkitty = torjuttu ? numero->property(EsteOminaisuus).toString() : QString();
    // With no refusal and the stored worker and date unchanged, an event stored before stays
    // editable.
    if (merkitty.isEmpty() && !tekijaTaiPaivaMuuttunut(pk))
        return {};
    // A refused picker number left the row without a worker.
    const QString este = kentta(pk, "TekijaNro").isNull() ? merkitty : TekijanEste();
    // The worker or date has mended the refusal, so it is withdrawn: the properties are reset and
    // the mark removed.
    if (este.isEmpty() && !merkitty.isEmpty())
        NumeronTarkistus(numero, {}, false);
    return este;
}

void PysaytaNumeroon(QLineEdit *kentta, const QString &este)
{
    // A queued refusal with the same message will mark the field and tell the user itself; telling
    // here as well would tell twice.
    const bool kerrotaan = kentta->property(JonossaOminaisuus).toInt() != 0
                           && kentta->property(EsteOminaisuus).toString() == este;
    kentta->setFocus();
    kentta->selectAll();
    if (kerrotaan)
        return;
    // The message is kept on the field so that a later NumeronEste reads it once OnHylatty sees
    // the mark.
    kentta->setProperty(EsteOminaisuus, este);
    ilmoitaNimettyna(kentta, este);
}

QString YksikonLyhenne()
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT y.Lyhenne FROM VN_PK_TLajit t "
                                "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = t.Yksikko WHERE t.Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), kentta(*DModVN->Tb_PK, "TLaji").value());
        q.open();
        // No event-type row gives an empty text; a type without a unit gives a null Lyhenne
        // through the LEFT JOIN.
        return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Lyhenne")).asString();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("YksikonLyhenne: ") + virheTeksti(e), 0);
        return {};
    }
}

bool HaeTekijaPoimijasta()
{
    return TPaivakirjaTuki(*DModVN).PaivakirjaHaeTekija();
}

void HaePoimijaTekijasta()
{
    Dataset &pk = *DModVN->Tb_PK;
    const Field &tekija = kentta(pk, "TekijaNro");
    // A null worker gives -1, and both -1 and 0 clear the picker number below.
    const int poimija = tekija.isNull() ? -1 : TPaivakirjaTuki(*DModVN).HaePoimijaNro(tekija.asInteger());
    // The dataset must be in edit or insert state before a field is written.
    if (pk.state() == Dataset::State::Browse)
        pk.edit();
    aseta(pk, "PoimijaNro", poimija > 0 ? QVariant(poimija) : QVariant());
}

QGroupBox *LuoLisatiedot(QWidget *isa, Dataset *rivi, TDBMemo *&memo)
{
    auto *ryhma = new QGroupBox(QStringLiteral("Lisätietoja"), isa);
    auto *r = new QGridLayout(ryhma);
    memo = new TDBMemo(ryhma);
    memo->setObjectName(QStringLiteral("MemoLisatietoja"));
    memo->sido(rivi, QStringLiteral("Lisatietoja"));
    memo->setTabChangesFocus(true);
    memo->setMaximumHeight(80);
    r->addWidget(memo, 0, 0, 1, 4);
    // The five read-only fields fill two per grid row under the memo, which spans row 0. For
    // example, n = 3 ("Syöttäjä") goes to row 2, with its label in column 2 and its edit in column
    // 3.
    int n = 0;
    for (const auto &[otsikko, nimi] : {std::pair {"Muokattu", "Muutosaika"}, std::pair {"Muokkaaja", "Muuttaja"},
                                        std::pair {"Syötetty", "Syottoaika"}, std::pair {"Syöttäjä", "Syottaja"},
                                        std::pair {"Tietolähde", "TietoLahde"}}) {
        auto *e = new TDBEdit(ryhma);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(rivi, QString::fromLatin1(nimi));
        e->setReadOnly(true);
        // NoFocus keeps Tab moving past these display-only edits.
        e->setFocusPolicy(Qt::NoFocus);
        r->addWidget(new QLabel(QString::fromUtf8(otsikko), ryhma), n / 2 + 1, (n % 2) * 2);
        r->addWidget(e, n / 2 + 1, (n % 2) * 2 + 1);
        ++n;
    }
    return ryhma;
}

void KytkeKentat(QObject *lomake, const Kentat &kentat, const std::function<void()> &hinta)
{
    QCheckBox *lukitse = kentat.lukitse;
    // textEdited fires only on user typing, not on setText, so a price fetched into the field does
    // not lock it.
    QObject::connect(kentat.ahinta, &QLineEdit::textEdited, lomake, [lukitse] { lukitse->setChecked(true); });
    // Ticking the lock on needs nothing more. Unticking asks first when a typed price would be
    // replaced; a refusal ticks the box back on.
    QObject::connect(lukitse, &QCheckBox::clicked, lomake, [lukitse, hinta](bool paalla) {
        if (paalla)
            return;
        if (!SaaLukituksenAvata(lukitse)) {
            lukitse->setChecked(true);
            return;
        }
        hinta();
    });
    QObject::connect(kentat.tyontekija, &TDBComboBox::muuttui, lomake, [hinta] {
        // The picker number is written before the price is fetched, so the fetch runs on the row
        // with its new picker number.
        HaePoimijaTekijasta();
        hinta();
    });
}

void AsetaNumerokentta(const Kentat &kentat, Dataset *rivi, bool poimija)
{
    kentat.numeronOtsikko->setText(poimija ? QStringLiteral("Poimijanumero") : QStringLiteral("Työntekijänumero"));
    kentat.numero->sido(rivi, poimija ? QStringLiteral("PoimijaNro") : QStringLiteral("TekijaNro"));
}

void TaytaListat(const Kentat &kentat, Dataset &rivi)
{
    // Work can be entered through the last day of employment.
    const Field &pvm = kentta(rivi, "Pvm");
    // A row without a date fills the lists as of today.
    const QDate paiva = pvm.isNull() ? Clock::today() : pvm.asDate();
    const auto tayta = [&](TDBComboBox *c, const QString &lause, const QString &teksti, const QString &arvo,
                           const char *kentanNimi) {
        c->clear();
        TVNQuery q;
        q.setSql(lause);
        // The date is bound only where a statement names :Tanaan, so statements without it get no
        // unused parameter.
        if (lause.contains(QLatin1String(":Tanaan")))
            q.setParam(QStringLiteral("Tanaan"), paiva);
        for (const auto &kohta : KyselynKohdat(q, teksti, arvo))
            c->lisaa(kohta.first, kohta.second);
        // After the refill, the list is set back to the row's current value.
        c->setValue(kentta(rivi, kentanNimi).asString());
    };
    tayta(kentat.tlaji, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_TLajit ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"), "TLaji");
    tayta(kentat.tyokohde, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_Tyokohteet ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"), "Tyokohde");
    tayta(kentat.tyontekija,
          QStringLiteral("SELECT TekijaNro, Sukunimi || ' ' || Etunimet AS Nimet FROM VN_HENKILOT WHERE ")
              + RajausEhto(TyontekijaRajaus::Nykyiset) + QStringLiteral(" ORDER BY Nimet COLLATE FINNISH"),
          QStringLiteral("Nimet"), QStringLiteral("TekijaNro"), "TekijaNro");
}

Poistumiset::Poistumiset(QWidget *lomake)
    : QObject(lomake)
    , m_lomake(lomake)
{
}

void Poistumiset::lisaa(QWidget *kentta, std::function<void()> saanto)
{
    m_saannot.emplace_back(kentta, std::move(saanto));
    kentta->installEventFilter(this);
}

bool Poistumiset::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    // Only a focus loss to another control, as judged by SiirtyyToiseenKenttaan, runs rules, and
    // only while the form is shown; anything else passes through untouched.
    if (tapahtuma->type() != QEvent::FocusOut || !m_lomake->isVisible()
        || !SiirtyyToiseenKenttaan(static_cast<QFocusEvent *>(tapahtuma)->reason()))
        return false;
    // The matching rules are copied out first, so they run from the copy even if a rule adds
    // entries to m_saannot.
    std::vector<std::function<void()>> saannot;
    for (const auto &[kentta, saanto] : m_saannot) {
        if (kentta == kohde)
            saannot.push_back(saanto);
    }
    if (saannot.empty())
        return false;
    // The field writes its own value as it loses the focus; the rule runs right after that.
    const QPointer<QObject> vartija(kohde);
    // The focus-out is delivered now, so the field writes its value before the rules run;
    // returning true keeps it from being delivered a second time.
    kohde->event(tapahtuma);
    const auto *rivi = qobject_cast<QLineEdit *>(kohde);
    // No rules run if the field was destroyed by its own handling, if a line edit is still
    // modified (its text was not taken), or if the form was hidden meanwhile.
    if (!vartija || (rivi && rivi->isModified()) || !m_lomake->isVisible())
        return true;
    for (const auto &saanto : saannot)
        saanto();
    return true;
}

Toistuvat TallennaToistuvat(Dataset &rivi)
{
    const auto arvo = [&](const char *nimi) { return kentta(rivi, nimi).value(); };
    // The values are read in the order of Toistuvat's members: date, type, site, price,
    // correction, worker, picker, amount.
    return {arvo("Pvm"),     arvo("TLaji"),     arvo("Tyokohde"),   arvo("Ahinta"),
            arvo("Korjaus"), arvo("TekijaNro"), arvo("PoimijaNro"), arvo("Maara")};
}

void PalautaToistuvat(Dataset &rivi, const Toistuvat &arvot, const Pidettavat &pidettavat)
{
    // A browsed row is put into edit before its fields are written.
    if (rivi.state() == Dataset::State::Browse)
        rivi.edit();
    if (pidettavat.pvm)
        aseta(rivi, "Pvm", arvot.pvm);
    if (pidettavat.tlaji)
        aseta(rivi, "TLaji", arvot.tlaji);
    if (pidettavat.tyokohde)
        aseta(rivi, "Tyokohde", arvot.tyokohde);
    if (pidettavat.ahinta)
        aseta(rivi, "Ahinta", arvot.ahinta);
    if (pidettavat.korjaus)
        aseta(rivi, "Korjaus", arvot.korjaus);
    // The worker and picker number are carried over together, so the row never gets one without
    // the matching other.
    if (pidettavat.tekija) {
        aseta(rivi, "TekijaNro", arvot.tekija);
        aseta(rivi, "PoimijaNro", arvot.poimija);
    }
    if (pidettavat.maara)
        aseta(rivi, "Maara", arvot.maara);
}

} // namespace syottotuki
