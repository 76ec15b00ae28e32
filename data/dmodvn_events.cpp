/*
 * Wires the data module's tables to their handlers and holds the member methods those handlers
 * call. kytkeTapahtumat sets calculated-field, insert, post, delete, open and get-text callbacks
 * on each table. The methods behind them fill defaults, derive display columns and keep employee
 * totals in step with pay rows. Deleting a pay row runs in stages that share
 * PoistettavanTekijaNro: palkkaPoistetaan stores it and posts pending edits,
 * palkanPoistonOheistoimet subtracts the row from the employee and removes its pay lines, and
 * palkkaPoistettu recomputes the employee's latest dates. Most handlers report errors through
 * Ilmoita and carry on; SilentAbort is thrown where the operation must stop.
 */
#include "data/dmodvn.h"
#include "data/henkilonkertymat.h"
#include "data/odotuskursori.h"
#include "data/paivakirjatuki.h"
#include "data/tapahtumatunniste.h"
#include "data/uusitunnus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "data/yritystunnus.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/format/formatfloat.h"

#include <cmath>

namespace {

// A text cut to what an Alpha field holds (the stored tables cut long texts).
QString sovita(const Field &kentta, const QString &teksti)
{
    // Only Alpha fields with a positive size are cut; a size-10 field keeps the first 10
    // characters of a longer text, and any other field gets the text unchanged.
    return kentta.type() == FieldType::Alpha && kentta.size() > 0 ? teksti.left(kentta.size()) : teksti;
}

// The municipality code of a home town given by its name or its code, empty
// when the base data has no such municipality.
QString kuntakoodi(Database &perus, const QString &kotipaikka)
{
    // The given town is trimmed, as is each stored code and name, so surrounding blanks never
    // prevent a match.
    const QString haettu = kotipaikka.trimmed();
    // A blank home town returns empty without querying the base data.
    if (haettu.isEmpty())
        return {};
    // Every Kunta row is scanned in the loop rather than filtered in SQL, so either column can
    // match, the name without regard to case; the first matching row wins.
    Statement kunnat = perus.prepare(QStringLiteral("SELECT KUNTAKOODI, KUNTANIMI FROM Kunta"));
    while (kunnat.step()) {
        const QString koodi = kunnat.text(0).trimmed();
        if (koodi == haettu || kunnat.text(1).trimmed().compare(haettu, Qt::CaseInsensitive) == 0)
            return koodi;
    }
    return {};
}

// True while the dataset holds an unposted edit or insert, which a refresh must not replace.
bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

// Stamps the modifier and the time into a row about to be posted.
Dataset::Event leima(const QString &aikaKentta, const QString &tekijaKentta, const QString &etuliite)
{
    // The closure captures the names by value, so one result can be shared by several tables; a
    // missing field is reported with the prefix and the post still goes ahead.
    return [=](Dataset &ds) {
        try {
            ds.fieldByName(aikaKentta).setValue(Clock::now());
            Field &tekija = ds.fieldByName(tekijaKentta);
            tekija.setValue(sovita(tekija, TDModVN::HaeKayttajaNimi()));
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        }
    };
}

// A date read back from an aggregate column, or the date value 0 when empty.
QDate paivaysTaiNolla(const QVariant &arvo)
{
    // A valid QDate is returned as it is; any other value is read from its first ten characters,
    // so a timestamp text gives its yyyy-MM-dd part, and a null aggregate (no rows left) falls to
    // the fallback.
    if (arvo.metaType().id() == QMetaType::QDate && arvo.toDate().isValid())
        return arvo.toDate();
    const QDate pvm = QDate::fromString(arvo.toString().left(10), Qt::ISODate);
    return pvm.isValid() ? pvm : QDate(1899, 12, 30);
}

// When the text is not for display the raw integer is given; for display 0 reads "Ei", 1 reads
// "Kyllä", and any other value is empty.
void kyllaEiTeksti(Field &kentta, QString &teksti, bool naytettava)
{
    if (!naytettava) {
        teksti = QString::number(kentta.asInteger());
        return;
    }
    const int arvo = kentta.asInteger();
    teksti = arvo == 0 ? QStringLiteral("Ei") : arvo == 1 ? QStringLiteral("Kyllä") : QString();
}

// For display -1 shows "-", 0 a single blank and 1 "+"; other values show nothing, and non-display
// text is the raw integer.
void plusMiinusTeksti(Field &kentta, QString &teksti, bool naytettava)
{
    if (!naytettava) {
        teksti = QString::number(kentta.asInteger());
        return;
    }
    switch (kentta.asInteger()) {
    case -1: teksti = QStringLiteral("-"); break;
    case 0: teksti = QStringLiteral(" "); break;
    case 1: teksti = QStringLiteral("+"); break;
    default: teksti.clear();
    }
}

// The text of a stage field (empty when the stage is empty).
Field::GetTextHandler vaiheTeksti(const QString &vaiheKentta, QString (*nimi)(int), const QString &etuliite)
{
    // The stage is read from another column of the same row, so the text follows that column; a
    // stage number outside the names gives what nimi returns, "?" for VaiheNimi and KpVaiheNimi.
    return [=](Field &kentta, QString &teksti, bool) {
        try {
            const Field &vaihe = kentta.dataset().fieldByName(vaiheKentta);
            teksti = vaihe.isNull() ? QString() : nimi(vaihe.asInteger());
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        }
    };
}

// A name of two fields of the field's own row.
Field::GetTextHandler nimiTeksti(const QString &eka, const QString &toka, const QString &etuliite)
{
    // Joined with one space, so a row with both parts empty still shows a single blank.
    return [=](Field &kentta, QString &teksti, bool) {
        try {
            const Dataset &ds = kentta.dataset();
            teksti = ds.fieldByName(eka).asString() + u' ' + ds.fieldByName(toka).asString();
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        }
    };
}

} // namespace

// Names of the pay stages 0 to 2; any other number gives "?".
QString TDModVN::VaiheNimi(int vaihe)
{
    switch (vaihe) {
    case 0: return QStringLiteral("Kesken");
    case 1: return QStringLiteral("Hyväksytty");
    case 2: return QStringLiteral("Maksettu");
    default: return QStringLiteral("?");
    }
}

// Only stages 0 and 1 have names; any other number gives "?".
QString TDModVN::KpVaiheNimi(int vaihe)
{
    switch (vaihe) {
    case 0: return QStringLiteral("Ei siirretty");
    case 1: return QStringLiteral("Siirretty");
    default: return QStringLiteral("?");
    }
}

// Each assignment replaces the handler already on that event, so tables needing several steps get
// one combined lambda, as beforePost does below.
void TDModVN::kytkeTapahtumat()
{
    Tb_HENKILOT->onCalcFields = [this](Dataset &ds) { henkilotLasketut(ds); };
    Tb_HENKILOT->afterInsert = [this](Dataset &ds) { henkilotLisatty(ds); };
    Tb_HENKILOT->fieldByName(QStringLiteral("Nimet")).onGetText =
        nimiTeksti(QStringLiteral("Etunimet"), QStringLiteral("Sukunimi"), QStringLiteral("Tb_HENKILOTNimetGetText / "));
    Tb_HENKILOT->fieldByName(QStringLiteral("SukunimiEtunimi")).onGetText = nimiTeksti(
        QStringLiteral("Sukunimi"), QStringLiteral("Etunimet"), QStringLiteral("Tb_HENKILOTSukunimiEtunimiGetText / "));

    const auto muokattu = leima(QStringLiteral("Muokattu"), QStringLiteral("Muokkaaja"),
                                QStringLiteral("VIRHE MuokattuBeforePost: "));
    // Postcodes are stored without the blanks typed around them.
    const auto postinumerot = [](Dataset &ds) {
        for (const QString &nimi : {QStringLiteral("PostiNro"), QStringLiteral("UlkomPostiNro")}) {
            Field *f = ds.findField(nimi);
            // findField lets a table without one of the columns pass; the value is rewritten only
            // when trimming changes it.
            if (f && f->asString() != f->asString().trimmed())
                f->setAsString(f->asString().trimmed());
        }
    };
    // Postcodes are trimmed before the stamp is written, both in the single handler the table can
    // hold.
    Tb_HENKILOT->beforePost = [muokattu, postinumerot](Dataset &ds) {
        postinumerot(ds);
        muokattu(ds);
    };
    // Shares the very closure of the employee table, so both stamp Muokattu and Muokkaaja.
    Tb_LASKENTATIEDOT->beforePost = muokattu;
    const auto yritys = leima(QStringLiteral("MuokkausAika"), QStringLiteral("Muokkaaja"),
                              QStringLiteral("VIRHE tb_YritystiedotBeforePost: "));
    // Order is trim, stamp, then key; annaYritykselleTunnus has no catch, so a failure to get a
    // key leaves this handler as an exception.
    Tb_Yritystiedot->beforePost = [this, yritys, postinumerot](Dataset &ds) {
        postinumerot(ds);
        yritys(ds);
        annaYritykselleTunnus(ds);
    };
    // These tables stamp MuokkausAika like the company row but get no key or postcode trimming.
    for (Table *t : {Tb_PTilit, Tb_Tilikartta})
        t->beforePost = yritys;
    // The pay-type table stamps its own PL-prefixed columns.
    Tb_PL->beforePost = leima(QStringLiteral("PLMuokattu"), QStringLiteral("PLMuokkaaja"),
                              QStringLiteral("VIRHE tb_PLBeforePost: "));
    Tb_PL->onCalcFields = [this](Dataset &ds) { palkkalajitLasketut(ds); };

    // The stages of a pay-row deletion follow: beforeDelete, oheistoimet, peruttu when it is
    // undone, afterDelete once done.
    Tb_VN_PALKAT->afterInsert = [this](Dataset &ds) { palkatLisatty(ds); };
    Tb_VN_PALKAT->beforeDelete = [this](Dataset &ds) { palkkaPoistetaan(ds); };
    Tb_VN_PALKAT->oheistoimet = [this](Dataset &ds) { palkanPoistonOheistoimet(ds); };
    // Edits were posted before the deletion: the employees are read again as stored.
    Tb_VN_PALKAT->peruttu = [this](Dataset &) {
        if (!muokataan(*Tb_HENKILOT))
            Tb_HENKILOT->refresh();
    };
    Tb_VN_PALKAT->afterDelete = [this](Dataset &ds) { palkkaPoistettu(ds); };
    // Both texts come from stage columns, Pvaihe and KPVaihe, through the stage-name methods.
    Tb_VN_PALKAT->fieldByName(QStringLiteral("VaiheNimi")).onGetText =
        vaiheTeksti(QStringLiteral("Pvaihe"), &TDModVN::VaiheNimi, QStringLiteral("Tb_VN_PALKATVaiheNimiGetText: "));
    Tb_VN_PALKAT->fieldByName(QStringLiteral("KpVaiheNimi")).onGetText =
        vaiheTeksti(QStringLiteral("KPVaihe"), &TDModVN::KpVaiheNimi, QStringLiteral("Tb_VN_PALKATkpVaiheGetText: "));

    // Stored fields exist once a table has been opened.
    Tb_PL->afterOpen = [](Dataset &ds) {
        ds.fieldByName(QStringLiteral("PLYksKuittaus")).onGetText = kyllaEiTeksti;
        ds.fieldByName(QStringLiteral("PLSuosikki")).onGetText = kyllaEiTeksti;
        ds.fieldByName(QStringLiteral("PLPlusMiinus")).onGetText = plusMiinusTeksti;
    };
    // Reports show the company's identifier as its box reads it.
    Tb_Yritystiedot->afterOpen = [](Dataset &ds) { LueYritystunnuksena(ds.fieldByName(QStringLiteral("LyTunnus"))); };
    // TekijaNro is a stored column, so its change handler is also attached only after opening.
    Tb_VN_PALKAT->afterOpen = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("TekijaNro")).onChange = [this](Field &) { palkanTekijaMuuttui(); };
    };

    // Person groups change only through SQL and the person-group dialog.
    tb_HenkiloPiiri->beforeInsert = [](Dataset &) { throw SilentAbort(); };
    tb_HenkiloPiiri->beforeDelete = [](Dataset &) { throw SilentAbort(); };

    // The pay year follows the control row whatever changes or moves it.
    connect(tb_OHJAUSTIEDOT, &Dataset::currentChanged, this, &TDModVN::LuePalkkavuosi);
    connect(tb_OHJAUSTIEDOT, &Dataset::fieldChanged, this, &TDModVN::LuePalkkavuosi);

    // Rows are numbered from 1 in list order, so Nro 1 to 5 are the five insurance names and 6 is
    // "ei mitään", matching the 1–5 and 6 cases of ElakeVakuutusPalkkalaji.
    RxMdElakevakuutusNimi->afterOpen = [](Dataset &ds) {
        auto &md = static_cast<MemDataset &>(ds);
        try {
            // Opening starts with no rows (closing drops them).
            const QStringList nimet = {QStringLiteral("TEL"), QStringLiteral("LEL"), QStringLiteral("TaEL"),
                                       QStringLiteral("YEL"), QStringLiteral("MYEL"), QStringLiteral("ei mitään")};
            for (int i = 0; i < nimet.size(); ++i)
                md.appendRecord({{QStringLiteral("Nro"), i + 1}, {QStringLiteral("Nimi"), nimet[i]}});
        } catch (const std::exception &e) {
            Ilmoita(QStringLiteral("VIRHE RxMdElakevakuutusNimiAfterOpen: ") + virheTeksti(e), 0);
        }
    };
    // The diary tables' handlers and the working-time query's calculated
    // fields, before that query is first opened.
    TPaivakirjaTuki::kytke(*this);
    // A deleted event's identity stays behind, so that a scale computer's
    // export carries the deletion to the master. Kept first: a delete that
    // then fails leaves the event, and an event in the file outweighs it.
    Tb_PK->beforeDelete = [this](Dataset &ds) {
        // The event is picked by the deleted row's Tunnus, passed as the query's only parameter.
        tapahtumatunniste::merkitsePoistetuiksi(*DatabaseVN, Clock::now(), QStringLiteral(" WHERE p.Tunnus = ?"),
                                                {ds.fieldByName(QStringLiteral("Tunnus")).value()});
    };
}

// Fills the stored values of the two name columns with the same joins the get-text handlers show.
void TDModVN::henkilotLasketut(Dataset &ds)
{
    try {
        const QString suku = ds.fieldByName(QStringLiteral("Sukunimi")).asString();
        const QString etu = ds.fieldByName(QStringLiteral("Etunimet")).asString();
        ds.fieldByName(QStringLiteral("Nimet")).setValue(etu + u' ' + suku);
        ds.fieldByName(QStringLiteral("SukunimiEtunimi")).setValue(suku + u' ' + etu);
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE: Tb_HENKILOTCalcFields / ") + virheTeksti(e), 0);
    }
}

// Three separate try blocks, so a failure in one step still lets the later steps run; if no new
// number can be fetched, TekijaNro becomes 1.
void TDModVN::henkilotLisatty(Dataset &ds)
{
    int uusi = 1;
    try {
        const OdotusKursori kursori;
        uusi = UusiTunnus(QStringLiteral("VN_HENKILOT"), QStringLiteral("TekijaNro"));
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("Tb_HENKILOTAfterInsert (1): ") + virheTeksti(e), 0);
    }
    try {
        ds.fieldByName(QStringLiteral("TekijaNro")).setValue(uusi);
        // Every stored Number or Money field is first set to 0.0; the named defaults below then
        // overwrite the ones they list.
        for (const auto &kentta : ds.fields()) {
            if (kentta->kind() == FieldKind::Data
                && (kentta->type() == FieldType::Number || kentta->type() == FieldType::Money))
                kentta->setValue(0.0);
        }
        const QList<QPair<QString, QVariant>> oletukset = {
            {QStringLiteral("Suorituslaji"), 1100},        {QStringLiteral("ElakeVakuutus"), 1},
            {QStringLiteral("LomakorvausLaji"), 0},        {QStringLiteral("Tullut_pvm"), Clock::today()},
            {QStringLiteral("HloLaskeTVM"), 1},            {QStringLiteral("KKpalkka"), 0},
            {QStringLiteral("UlkomaalaisenOsoite"), false}, {QStringLiteral("VuosiIlm24"), 0},
            {QStringLiteral("VuosiIlm25"), 0},             {QStringLiteral("VuosiIlm42"), 0},
            {QStringLiteral("VuosiIlm43"), 0},             {QStringLiteral("VuosiIlm44"), 0},
            {QStringLiteral("VuosiIlm45"), 0},             {QStringLiteral("VuosiIlm46"), 0},
            {QStringLiteral("Henkilopiiri"), QStringLiteral("1")}, {QStringLiteral("PalkkaMalli"), 0},
        };
        for (const auto &[nimi, arvo] : oletukset)
            ds.fieldByName(nimi).setValue(arvo);
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("Tb_HENKILOTAfterInsert (2): ") + virheTeksti(e), 0);
    }
    try {
        // With no company row the town is empty, so kuntakoodi returns empty and Verotuskunta
        // stays null.
        const QString kotipaikka =
            Tb_Yritystiedot->isEmpty() ? QString() : Tb_Yritystiedot->fieldByName(QStringLiteral("Kotipaikka")).asString();
        const QString koodi = kuntakoodi(*DatabasePeruste, kotipaikka);
        // An unknown town stores null rather than an empty text.
        ds.fieldByName(QStringLiteral("Verotuskunta")).setValue(koodi.isEmpty() ? QVariant() : QVariant(koodi));
    } catch (const std::exception &) {
        Ilmoita(QStringLiteral("Yritystiedoista puuttuu kotipaikka !"), 0);
    }
}

// The company's own row is written with its key, the first free number
// (1 in a company of its own), as every other program on the table expects.
void TDModVN::annaYritykselleTunnus(Dataset &ds)
{
    // A key already present is kept, so only a row with a null Tunnus gets a new number.
    Field &tunnus = ds.fieldByName(QStringLiteral("Tunnus"));
    if (!tunnus.isNull())
        return;
    tunnus.setValue(UusiTunnus(QStringLiteral("MR_YRITYSTIEDOT")));
}

// Derives the level from trailing zeros of a four-character PLNro: "1234" gives level 0 indent 12,
// "1230" level 1 indent 8, "1200" level 2 indent 4, "1000" level 3 indent 0.
void TDModVN::palkkalajitLasketut(Dataset &ds)
{
    try {
        const QString nro = ds.fieldByName(QStringLiteral("PLNro")).asString();
        // Numbers of any other length leave the calculated columns unset.
        if (nro.size() != 4)
            return;
        int taso = 0;
        int sisennys = 12;
        if (nro.at(3) == u'0') {
            sisennys = 8;
            taso = 1;
            if (nro.at(2) == u'0') {
                sisennys = 4;
                taso = 2;
                if (nro.at(1) == u'0') {
                    sisennys = 0;
                    taso = 3;
                }
            }
        }
        // Type times ten plus level, so type 2 at level 1 gives 21.
        ds.fieldByName(QStringLiteral("PLTyyppiJaTaso")).setValue(ds.fieldByName(QStringLiteral("PLTyyppi")).asInteger() * 10 + taso);
        ds.fieldByName(QStringLiteral("PLNimiTabbed"))
            .setValue(QString(sisennys, u' ') + ds.fieldByName(QStringLiteral("PLNimi")).asString());
        const bool prosentti = ds.fieldByName(QStringLiteral("PLYks")).asString() == QLatin1String("%");
        const double arvo = ds.fieldByName(prosentti ? QStringLiteral("PLKerroin") : QStringLiteral("PLMaara")).asFloat();
        // Rounded to four decimals: 1.234567 gives 1.2346.
        ds.fieldByName(QStringLiteral("PLMaaraTaiKerroin")).setValue(std::round(arvo * 10000.0) / 10000.0);
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("Tb_PLCalcFields / ") + virheTeksti(e), 0);
    }
}

// The pay number and year come from methods that report their own failure and give 0.
void TDModVN::palkatLisatty(Dataset &ds)
{
    try {
        ds.fieldByName(QStringLiteral("PalkkaNro")).setValue(HaeUusiPalkkaNro());
        ds.fieldByName(QStringLiteral("PalkkaVuosi")).setValue(HaePalkkavuosi());
        ds.fieldByName(QStringLiteral("EiTYeL")).setValue(0);
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE Tb_VN_PALKATAfterInsert: ") + virheTeksti(e), 0);
    }
}

void TDModVN::palkanTekijaMuuttui()
{
    try {
        const QVariant nro = Tb_VN_PALKAT->fieldByName(QStringLiteral("TekijaNro")).value();
        Field &nimi = Tb_VN_PALKAT->fieldByName(QStringLiteral("TekijaNimi"));
        // The name comes from the employee table's calculated SukunimiEtunimi for the chosen
        // number and is cut to fit TekijaNimi.
        nimi.setValue(sovita(nimi, Tb_HENKILOT->lookup(QStringLiteral("TekijaNro"), nro,
                                                       QStringLiteral("SukunimiEtunimi")).toString()));
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE Tb_VN_PALKATTekijaNroChange: ") + virheTeksti(e), 0);
    }
}

void TDModVN::palkkaPoistetaan(Dataset &ds)
{
    // Stored before anything else, because the later stages run after the row is gone and read the
    // number from here.
    PoistettavanTekijaNro = ds.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    try {
        PostaaPoistonTaulut();
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("Palkkaa ei poistettu, keskeneräistä muutosta ei voitu tallentaa: ") + virheTeksti(e),
                0);
        // A failed post is reported and the deletion is stopped without a further message.
        throw SilentAbort();
    }
}

// Runs in the deletion's transaction: any failure rolls the whole deletion back.
void TDModVN::palkanPoistonOheistoimet(Dataset &ds)
{
    const int palkkaNro = ds.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
    try {
        // Only rows with Pvaihe above 0 are subtracted from the employee.
        if (ds.fieldByName(QStringLiteral("Pvaihe")).asInteger() > 0) {
            QList<QPair<QString, QVariant>> vahennykset;
            // Each pair names an employee column and the pay column whose value is subtracted from
            // it; with vahenna set a null employee value counts as 0.
            for (const auto &[henkilonKentta, palkanKentta] : HenkilonKertymat())
                vahennykset.append({henkilonKentta, ds.fieldByName(palkanKentta).asFloat()});
            KirjoitaHenkilolle(PoistettavanTekijaNro, vahennykset, true);
        }
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE: Tb_VN_PALKATBeforeDelete (1) / ") + virheTeksti(e), 0);
        throw SilentAbort();
    }
    try {
        TVNQuery q;
        // The pay lines are removed by the pay number read before the try blocks.
        q.setSql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = :PalkkaNro"));
        q.setParam(QStringLiteral("PalkkaNro"), palkkaNro);
        q.execute();
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VIRHE Tb_VN_PALKATBeforeDelete (2): ") + virheTeksti(e), 0);
        throw SilentAbort();
    }
}

// The maxima cover the employee's remaining pay rows; with none left both dates become the date
// value 0.
void TDModVN::palkkaPoistettu(Dataset &)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT MAX(KuittausPvm) ViimKuittaus, MAX(LoppuuPvm) ViimAnsio FROM VN_Palkat "
                                "WHERE TekijaNro = :TekijaNro"));
        q.setParam(QStringLiteral("TekijaNro"), PoistettavanTekijaNro);
        q.open();
        const QDate ansio = paivaysTaiNolla(q.fieldByName(QStringLiteral("ViimAnsio")).value());
        const QDate kuittaus = paivaysTaiNolla(q.fieldByName(QStringLiteral("ViimKuittaus")).value());
        KirjoitaHenkilolle(PoistettavanTekijaNro,
                           {{QStringLiteral("ViimAnsioPvm"), ansio}, {QStringLiteral("ViimMaksuPvm"), kuittaus}});
    } catch (const std::exception &e) {
        Ilmoita(QStringLiteral("VN_PalkatAfterDelete: ") + virheTeksti(e), 0);
    }
}
