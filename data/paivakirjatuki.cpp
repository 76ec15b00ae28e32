/*
 * Holds the data module's work-diary logic: hooks on the diary, event type, price list, unit and
 * work-site tables, price and worker look-ups for the current diary row, and the copy of farm
 * parcels into work sites. kytke installs each hook as a lambda that builds a fresh
 * TPaivakirjaTuki over the data module on every call, so the class keeps no state beyond its
 * TDModVN reference. Query failures are mostly caught and passed to TDModVN::Ilmoita with a
 * method-name prefix. A before-post or before-delete hook refuses a row by throwing a
 * runtime_error with a message or a SilentAbort.
 */
#include "data/paivakirjatuki.h"
#include "data/tyontekijarajaus.h"
#include "data/uusitunnus.h"

#include "data/dmodvn.h"
#include "data/tapahtumatunniste.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "platform/clock/clock.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <stdexcept>

namespace {

// Only a browsing dataset is put into edit, so a row that is being inserted is not switched out of
// insert mode.
void muokattavaksi(Dataset &ds)
{
    if (ds.state() == Dataset::State::Browse)
        ds.edit();
}

Field &kentta(Dataset &ds, const char *nimi)
{
    return ds.fieldByName(QString::fromLatin1(nimi));
}

// Cuts the text to an Alpha field's declared size, so 'abcdefghijkl' becomes 'abcdefghij' in a
// size-10 field. Other field types, or a size of 0, take the text whole.
QString sovita(const Field &k, const QString &teksti)
{
    return k.type() == FieldType::Alpha && k.size() > 0 ? teksti.left(k.size()) : teksti;
}

// Shows a duration field of seconds as "h:mm".
void kestoTeksti(Field &k, QString &teksti, bool)
{
    // The unused bool fills out the onGetText signature. A null field shows as empty, and 5400
    // seconds shows as 1:30.
    teksti = k.isNull() ? QString() : TPaivakirjaTuki::KestoTekstina(k.value().toLongLong());
}

} // namespace

TPaivakirjaTuki::TPaivakirjaTuki(TDModVN &dm)
    : m_dm(dm)
{
}

void TPaivakirjaTuki::kytke(TDModVN &dm)
{
    TDModVN *d = &dm;
    // Each hook call builds a temporary TPaivakirjaTuki over the captured data-module pointer, so
    // dm must outlive the handlers installed on its tables.
    auto sido = [d](void (TPaivakirjaTuki::*kasittelija)(Dataset &)) {
        return [d, kasittelija](Dataset &ds) { (TPaivakirjaTuki(*d).*kasittelija)(ds); };
    };
    dm.Tb_PK->afterInsert = sido(&TPaivakirjaTuki::Tb_PKAfterInsert);
    dm.Tb_PK->beforePost = sido(&TPaivakirjaTuki::Tb_PKBeforePost);
    dm.Tb_PK_TLajit->afterInsert = sido(&TPaivakirjaTuki::Tb_PK_TLajitAfterInsert);
    dm.Tb_PK_TLajit->beforePost = sido(&TPaivakirjaTuki::Tb_PK_TLajitBeforePost);
    dm.Tb_PK_Hinnasto->afterInsert = sido(&TPaivakirjaTuki::Tb_PK_HinnastoAfterInsert);
    dm.Tb_PK_Hinnasto->beforePost = sido(&TPaivakirjaTuki::Tb_PK_HinnastoBeforePost);
    dm.Tb_PK_Yksikot->afterInsert = sido(&TPaivakirjaTuki::Tb_PK_YksikotAfterInsert);
    dm.Tb_PK_Tyokohteet->afterInsert = sido(&TPaivakirjaTuki::Tb_PK_TyokohteetAfterInsert);
    dm.Tb_PK_Tyokohteet->beforeDelete = sido(&TPaivakirjaTuki::Tb_PK_TyokohteetBeforeDelete);

    // The fields are added only to an existing, closed query, and only once, which the presence of
    // paivamaara shows.
    if (Query *tyoaika = dm.kysely(QStringLiteral("QVN_Tyoaika")); tyoaika && !tyoaika->isActive()
        && !tyoaika->findField(QStringLiteral("paivamaara"))) {
        tyoaika->addCalculatedField(QStringLiteral("paivamaara"), FieldType::Timestamp);
        // These three durations hold seconds and display through kestoTeksti as h:mm.
        for (const char *nimi : {"calc_taukoaika", "calc_TasausKertyma", "calc_tyoaikaKertyma"})
            tyoaika->addCalculatedField(QString::fromLatin1(nimi), FieldType::LongInteger).onGetText = kestoTeksti;
        tyoaika->addCalculatedField(QStringLiteral("TyoaikaKertymaStr"), FieldType::Alpha, 20);
        tyoaika->addCalculatedField(QStringLiteral("taukoinfoReport"), FieldType::Alpha, 30);
        tyoaika->addCalculatedField(QStringLiteral("calc_tyoaika"), FieldType::LongInteger).onGetText = kestoTeksti;
        // The static handler is assigned directly, since it reads only the dataset it is given.
        tyoaika->onCalcFields = &TPaivakirjaTuki::QVN_TyoaikaCalcFields;
    }
}

// On failure it reports with the caller's prefix and falls back to identifier 1.
int TPaivakirjaTuki::seuraavaTunnus(const QString &taulu, const QString &etuliite)
{
    try {
        return UusiTunnus(taulu);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        return 1;
    }
}

// ---- handlers -------------------------------------------------------------

void TPaivakirjaTuki::Tb_PKAfterInsert(Dataset &ds)
{
    try {
        TVNQuery q;
        // The newest event is the one stored last: once the identifiers
        // reached the top of their range, new events take free numbers below
        // it, so the largest identifier no longer tells.
        q.setSql(QStringLiteral("SELECT * FROM VN_PK WHERE rowid = (SELECT MAX(rowid) FROM VN_PK)"));
        q.open();
        const bool edellinen = !q.isEmpty();
        // Takes the last stored event's column, or the fallback when the table is empty or the
        // column is null.
        const auto arvo = [&](const char *nimi, const QVariant &oletus) {
            return edellinen && !kentta(q, nimi).isNull() ? kentta(q, nimi).value() : oletus;
        };
        // The identifier comes from UusiTunnus directly, so a failure there skips every default
        // after it and is reported once by the catch below.
        kentta(ds, "Tunnus").setValue(UusiTunnus(QStringLiteral("VN_PK")));
        kentta(ds, "Pvm").setValue(arvo("Pvm", Clock::today()));
        kentta(ds, "TLaji").setValue(arvo("TLaji", 1));
        kentta(ds, "AHinta").setValue(arvo("AHinta", 0.0));
        // The correction always starts at 0 instead of being copied.
        kentta(ds, "Korjaus").setValue(0.0);
        kentta(ds, "Tyokohde").setValue(arvo("Tyokohde", 0));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Tb_PKAfterInsert: ") + virheTeksti(e), 0);
    }
}

void TPaivakirjaTuki::Tb_PKBeforePost(Dataset &ds)
{
    if (kentta(ds, "TekijaNro").isNull() || kentta(ds, "Maara").isNull())
        throw std::runtime_error("Pakollisia tietoja puuttuu! TekijäNro tai määrä puuttuu");
    // PaivakirjaLaskeYhteensa works on m_dm.Tb_PK, which is ds here because kytke binds this hook
    // to that table.
    PaivakirjaLaskeYhteensa();
    const QDateTime nyt = Clock::now();
    const QString kayttaja = TDModVN::HaeKayttajaNimi();
    // Entry time and enterer are set only while empty and then kept, while the change stamps below
    // are renewed on every post.
    if (kentta(ds, "Syottoaika").isNull())
        kentta(ds, "Syottoaika").setValue(nyt);
    if (kentta(ds, "Syottaja").isNull())
        kentta(ds, "Syottaja").setValue(sovita(kentta(ds, "Syottaja"), kayttaja));
    kentta(ds, "Muutosaika").setValue(nyt);
    kentta(ds, "Muuttaja").setValue(sovita(kentta(ds, "Muuttaja"), kayttaja));
    // A new event gets its identity; one an earlier version stored keeps
    // none, for the master may have it typed again.
    if (ds.state() == Dataset::State::Insert && tapahtumatunniste::puuttuu(kentta(ds, "GUID").value()))
        kentta(ds, "GUID").setValue(tapahtumatunniste::uusi());
}

void TPaivakirjaTuki::Tb_PK_TLajitAfterInsert(Dataset &ds)
{
    kentta(ds, "Tunnus").setValue(seuraavaTunnus(QStringLiteral("VN_PK_TLajit"),
                                                 QStringLiteral("Tb_PK_TLajitAfterInsert: ")));
}

void TPaivakirjaTuki::Tb_PK_TLajitBeforePost(Dataset &ds)
{
    Field &palkkalaji = kentta(ds, "Palkkalaji");
    // A pay type of 0 is stored as NULL, the same as having none, which is what
    // Ennakonpidatyksittain's EiPL total counts.
    if (!palkkalaji.isNull() && palkkalaji.asInteger() == 0)
        palkkalaji.clear();
    if (kentta(ds, "Nimi").asString().isEmpty() || kentta(ds, "Yksikko").isNull())
        throw std::runtime_error("Pakollisia tietoja puuttuu!");
}

void TPaivakirjaTuki::Tb_PK_YksikotAfterInsert(Dataset &ds)
{
    kentta(ds, "Tunnus").setValue(seuraavaTunnus(QStringLiteral("VN_PK_Yksikot"),
                                                 QStringLiteral("Tb_PK_YksikotAfterInsert: ")));
}

void TPaivakirjaTuki::Tb_PK_TyokohteetAfterInsert(Dataset &ds)
{
    kentta(ds, "Tunnus").setValue(seuraavaTunnus(QStringLiteral("VN_PK_Tyokohteet"),
                                                 QStringLiteral("Tb_PK_TyokohteetAfterInsert: ")));
}

void TPaivakirjaTuki::Tb_PK_TyokohteetBeforeDelete(Dataset &ds)
{
    // Site 0 is the site that new diary and price rows take by default. Any other site is deleted
    // without this check, and SilentAbort stops the delete after the message.
    if (kentta(ds, "Tunnus").asInteger() != 0)
        return;
    TDModVN::Ilmoita(QStringLiteral("Et voi poistaa oletustyökohdetta!"), 0);
    throw SilentAbort();
}

void TPaivakirjaTuki::Tb_PK_HinnastoAfterInsert(Dataset &ds)
{
    // A site and worker of 0 mean 'any' in the price look-ups, so a new price applies to every
    // site and worker until narrowed.
    kentta(ds, "Pvm").setValue(Clock::today());
    kentta(ds, "TLaji").setValue(1);
    kentta(ds, "Tyokohde").setValue(0);
    kentta(ds, "TekijaNro").setValue(0);
}

void TPaivakirjaTuki::Tb_PK_HinnastoBeforePost(Dataset &ds)
{
    if (kentta(ds, "TLaji").isNull() || kentta(ds, "Pvm").isNull() || kentta(ds, "Hinta").isNull())
        throw std::runtime_error("Pakollisia tietoja puuttuu!");
    // Only a new row is checked for a clash with an existing key; an edited row simply posts.
    if (ds.state() != Dataset::State::Insert)
        return;
    bool korvattu = false;
    try {
        // A price for the same event type, site, worker and date replaces the old one.
        const QString ehto = QStringLiteral("WHERE (TLaji = :TLaji) AND (Tyokohde = :Tyokohde) "
                                            "AND (TekijaNro = :TekijaNro) AND (Pvm = :Pvm)");
        // The SELECT and the UPDATE share ehto, so both bind the same four parameters.
        const auto sido = [&](Query &q) {
            q.setParam(QStringLiteral("TLaji"), kentta(ds, "TLaji").value());
            q.setParam(QStringLiteral("Tyokohde"), kentta(ds, "Tyokohde").asInteger());
            q.setParam(QStringLiteral("TekijaNro"), kentta(ds, "TekijaNro").asInteger());
            q.setParam(QStringLiteral("Pvm"), kentta(ds, "Pvm").asDate());
        };
        TVNQuery haku;
        haku.setSql(QStringLiteral("SELECT * FROM VN_PK_Hinnasto ") + ehto);
        sido(haku);
        haku.open();
        // On a match, the stored row's price is overwritten in place and the new row is dropped
        // below, so this hook does not add a second row for the key.
        if (!haku.isEmpty()) {
            TVNQuery paivitys;
            paivitys.setSql(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = :Hinta ") + ehto);
            sido(paivitys);
            paivitys.setParam(QStringLiteral("Hinta"), kentta(ds, "Hinta").asFloat());
            paivitys.execute();
            korvattu = true;
        }
    } catch (const std::exception &e) {
        // A failed look-up or update leaves korvattu false, so the new row is posted after the
        // report.
        TDModVN::Ilmoita(QStringLiteral("Tb_PK_HinnastoBeforePost: ") + virheTeksti(e), 0);
    }
    // The new row stays unposted; the list shows the changed price after a refresh.
    if (korvattu)
        throw SilentAbort();
}

void TPaivakirjaTuki::QVN_TyoaikaCalcFields(Dataset &ds)
{
    try {
        // paivamaara copies Aloitusaika as the row's date.
        kentta(ds, "paivamaara").setValue(kentta(ds, "Aloitusaika").value());
        const Field &alkoi = kentta(ds, "TaukoAlkoi");
        const Field &loppui = kentta(ds, "TaukoLoppui");
        if (!alkoi.isNull() && !loppui.isNull()) {
            // Break length in seconds: 12:00 to 12:30 gives 1800, and a break that ends before it
            // starts gives a negative value.
            const qint64 tauko = alkoi.asDateTime().secsTo(loppui.asDateTime());
            kentta(ds, "calc_taukoaika").setValue(tauko);
            kentta(ds, "taukoinfoReport").setValue(TaukoTeksti(alkoi.asDateTime(), loppui.asDateTime()));
        }
        const Field &kokonais = kentta(ds, "Kokonaistyoaika");
        if (!kokonais.isNull()) {
            // Kokonaistyoaika is a time of day read as seconds since midnight. For example, 7:30
            // gives 27000 and a balance of 27000 - 28800 = -1800, which shows as -0:30.
            const int sekunnit = QTime(0, 0).secsTo(kokonais.asTime());
            kentta(ds, "calc_TasausKertyma").setValue(sekunnit - 8 * 3600);
            // calc_tyoaika is looked up with findField, so the handler skips it on a dataset that
            // lacks the field.
            if (Field *tyoaika = ds.findField(QStringLiteral("calc_tyoaika")))
                tyoaika->setValue(sekunnit);
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("QVN_TyoaikaCalcFields: ") + virheTeksti(e), 0);
    }
}

// ---- routines -------------------------------------------------------------

namespace {

// The order of the price list's look-ups: the site and worker, any site,
// any worker, both any (0 stands for "any").
enum class Haku { KohdeJaTekija, Tekija, Kohde, Kaikki };
// Both PaivakirjaHaeHinta and AHintaLauseke try the look-ups in this array's order, and the first
// non-zero price wins.
constexpr Haku Haut[] = {Haku::KohdeJaTekija, Haku::Tekija, Haku::Kohde, Haku::Kaikki};

// The newest price on or before the date for one look-up.
QString hinnastoHaku(const QString &tlaji, const QString &kohde, const QString &tekija, const QString &pvm)
{
    // The arguments are pasted in as SQL text: named placeholders from PaivakirjaHaeHinta or
    // column expressions from AHintaLauseke. ORDER BY Pvm DESC LIMIT 1 picks the newest price not
    // after the date.
    return QStringLiteral("SELECT Hinta FROM VN_PK_Hinnasto WHERE (TLaji = %1) AND (Tyokohde = %2) "
                          "AND (TekijaNro = %3) AND (Pvm <= %4) ORDER BY Pvm DESC LIMIT 1")
        .arg(tlaji, kohde, tekija, pvm);
}

QString hakuKohde(Haku h, const QString &kohde)
{
    // Any look-up that does not keep the site puts in the literal 0, meaning any site.
    // Haku::Tekija gives "0" here.
    return h == Haku::KohdeJaTekija || h == Haku::Kohde ? kohde : QStringLiteral("0");
}

QString hakuTekija(Haku h, const QString &tekija)
{
    return h == Haku::KohdeJaTekija || h == Haku::Tekija ? tekija : QStringLiteral("0");
}

} // namespace

double TPaivakirjaTuki::PaivakirjaHaeHinta(int tlaji, int tyokohde, const QDate &pvm, int tekijaNro)
{
    // A price of 0 counts as none and the loop moves on, as it does after a failed query is
    // reported. With only a site-0, worker-5 price, the first look-up finds nothing and the Tekija
    // look-up returns that price.
    for (Haku h : Haut) {
        try {
            TVNQuery q;
            q.setSql(hinnastoHaku(QStringLiteral(":TLaji"), QStringLiteral(":Kohde"), QStringLiteral(":Tekija"),
                                  QStringLiteral(":Pvm")));
            q.setParam(QStringLiteral("TLaji"), tlaji);
            // The site and worker pass through hakuKohde and hakuTekija as text and back to int,
            // so the 0 choice is shared with AHintaLauseke.
            q.setParam(QStringLiteral("Kohde"), hakuKohde(h, QString::number(tyokohde)).toInt());
            q.setParam(QStringLiteral("Tekija"), hakuTekija(h, QString::number(tekijaNro)).toInt());
            q.setParam(QStringLiteral("Pvm"), pvm);
            q.open();
            const double hinta = q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("Hinta")).asFloat();
            if (hinta != 0)
                return hinta;
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("TVNQuery.Create: ") + virheTeksti(e), 0);
        }
    }
    return 0;
}

QString TPaivakirjaTuki::AHintaLauseke(const QString &tlaji, const QString &tyokohde, const QString &pvm,
                                       const QString &tekijaNro)
{
    // NULLIF turns a zero price into NULL so that COALESCE moves on, as PaivakirjaHaeHinta does. A
    // look-up with no row also gives NULL.
    QStringList haut;
    for (Haku h : Haut)
        haut << QStringLiteral("NULLIF((%1), 0)").arg(hinnastoHaku(tlaji, hakuKohde(h, tyokohde), hakuTekija(h, tekijaNro), pvm));
    // The type's default price is not wrapped in NULLIF. A NULL or missing default falls through
    // to the final 0.
    haut << QStringLiteral("(SELECT OletusHinta FROM VN_PK_TLajit WHERE Tunnus = %1)").arg(tlaji) << QStringLiteral("0");
    return QStringLiteral("COALESCE(") + haut.join(QStringLiteral(", ")) + u')';
}

double TPaivakirjaTuki::PaivakirjaHinnastonHinta()
{
    Dataset &pk = *m_dm.Tb_PK;
    double hinta = PaivakirjaHaeHinta(kentta(pk, "TLaji").asInteger(), kentta(pk, "Tyokohde").asInteger(),
                                      kentta(pk, "Pvm").asDate(), kentta(pk, "TekijaNro").asInteger());
    // When the list gives 0, the current row's event type's OletusHinta is used, and 0 is used
    // when that type row is missing or the query fails.
    if (hinta == 0) {
        try {
            TVNQuery q;
            q.setSql(QStringLiteral("SELECT OletusHinta FROM VN_PK_TLajit WHERE Tunnus = :Tunnus"));
            q.setParam(QStringLiteral("Tunnus"), kentta(pk, "TLaji").asInteger());
            q.open();
            hinta = q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("OletusHinta")).asFloat();
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("PaivakirjaHaeAHinta/with TVNQuery.Create do try: ") + virheTeksti(e), 0);
        }
    }
    return hinta;
}

void TPaivakirjaTuki::PaivakirjaHaeAHinta()
{
    const double hinta = PaivakirjaHinnastonHinta();
    Dataset &pk = *m_dm.Tb_PK;
    // muokattavaksi lets AHinta be set when the row was only being browsed.
    muokattavaksi(pk);
    kentta(pk, "AHinta").setValue(hinta);
}

bool TPaivakirjaTuki::PaivakirjaHaeTekija()
{
    Dataset &pk = *m_dm.Tb_PK;
    Dataset &henkilot = *m_dm.Tb_HENKILOT;
    muokattavaksi(pk);
    const QVariant poimija = kentta(pk, "PoimijaNro").value();
    // locate moves Tb_HENKILOT's cursor onto the picker's person. A null or unknown picker number
    // clears TekijaNro and returns false.
    if (poimija.isNull() || !henkilot.locate(QStringLiteral("PoimijaNro"), poimija)) {
        kentta(pk, "TekijaNro").clear();
        return false;
    }
    // An employment that has ended by the row's date also clears the worker and returns false.
    if (!TyosuhdeVoimassa(kentta(henkilot, "Lopetus_pvm").value(), kentta(pk, "Pvm").asDate())) {
        kentta(pk, "TekijaNro").clear();
        return false;
    }
    // The worker number is read from the person the locate above moved to.
    kentta(pk, "TekijaNro").setValue(kentta(henkilot, "TekijaNro").value());
    return true;
}

void TPaivakirjaTuki::PaivakirjaLaskeYhteensa()
{
    Dataset &pk = *m_dm.Tb_PK;
    muokattavaksi(pk);
    kentta(pk, "Yhteensa")
        .setValue(Yhteensa(kentta(pk, "AHinta").asFloat(), kentta(pk, "Maara").asFloat(),
                           kentta(pk, "Korjaus").asFloat()));
}

double TPaivakirjaTuki::Yhteensa(double ahinta, double maara, double korjaus)
{
    // For example, 2.5 x 10 with a correction of 3 gives 25 x 1.03 = 25.75, and a correction of
    // -10 gives 22.5. The result is stored unrounded, and Euroina rounds it in the print queries.
    return ahinta * maara * (korjaus / 100 + 1);
}

void TPaivakirjaTuki::UpdateGrid(Dataset &aineisto)
{
    // A Table refreshes in place. A Query is reopened and returned to the row it was on when that
    // row still exists. Any other dataset is left as it is.
    if (auto *taulu = qobject_cast<Table *>(&aineisto)) {
        taulu->refresh();
        return;
    }
    auto *kysely = qobject_cast<Query *>(&aineisto);
    if (!kysely)
        return;
    kysely->disableControls();
    // The bookmark is taken before close, because the reopen starts the query over.
    const Bookmark kohta = kysely->bookmark();
    kysely->close();
    kysely->open();
    try {
        if (!kysely->isEmpty() && kysely->bookmarkValid(kohta))
            kysely->gotoBookmark(kohta);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.UpdateGrid: ") + virheTeksti(e), 2);
    }
    kysely->enableControls();
}

QString TPaivakirjaTuki::TekijaNimi(int tekijaNro)
{
    try {
        TVNQuery q;
        // The name is NULL when either part is NULL, since || gives NULL then. The method returns
        // an empty string when no person matches or on error.
        q.setSql(QStringLiteral("SELECT Sukunimi || ' ' || Etunimet TekijaNimi FROM VN_Henkilot WHERE TekijaNro = :Nro"));
        q.setParam(QStringLiteral("Nro"), tekijaNro);
        q.open();
        return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("TekijaNimi")).asString();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.TekijaNimi: ") + virheTeksti(e), 0);
        return {};
    }
}

QString TPaivakirjaTuki::TLajiNimi(int tlaji)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT Nimi FROM VN_PK_TLajit WHERE Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), tlaji);
        q.open();
        return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Nimi")).asString();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.TLajiNimi: ") + virheTeksti(e), 0);
        return {};
    }
}

void TPaivakirjaTuki::PoistaPoimijaNro(int poimijaNro)
{
    try {
        TVNQuery q;
        // Frees the picker number from every person holding it, then refreshes the person table if
        // it is open so it shows the change.
        q.setSql(QStringLiteral("UPDATE VN_Henkilot SET PoimijaNro = NULL WHERE PoimijaNro = :Nro"));
        q.setParam(QStringLiteral("Nro"), poimijaNro);
        q.execute();
        if (m_dm.Tb_HENKILOT->isActive())
            m_dm.Tb_HENKILOT->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.PoistaPoimijaNro: ") + virheTeksti(e), 0);
    }
}

int TPaivakirjaTuki::HaePoimijaNro(int tekijaNro)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PoimijaNro FROM VN_Henkilot WHERE TekijaNro = :Nro"));
        q.setParam(QStringLiteral("Nro"), tekijaNro);
        q.open();
        // A person without a picker number, and a number with no person, both give -1.
        if (q.isEmpty() || q.fieldByName(QStringLiteral("PoimijaNro")).isNull())
            return -1;
        return q.fieldByName(QStringLiteral("PoimijaNro")).asInteger();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.HaePoimijaNro: ") + virheTeksti(e), 0);
        return 0;
    }
}

QString TPaivakirjaTuki::TaukoTeksti(const QDateTime &alkoi, const QDateTime &loppui)
{
    if (alkoi.isNull() || loppui.isNull())
        return QString();
    if (alkoi == loppui)
        return QStringLiteral("Ei taukoa");
    // Only the times are shown, with the date dropped: 12:00 and 12:30 on any day give
    // "12:00-12:30".
    return alkoi.toString(QStringLiteral("HH:mm")) + u'-' + loppui.toString(QStringLiteral("HH:mm"));
}

QString TPaivakirjaTuki::KestoTekstina(qint64 sekunnit)
{
    // The method works on the absolute value so the sign appears once: -3720 gives 62 minutes,
    // shown as -1:02. Leftover seconds are dropped, so 59 gives 0:00.
    const qint64 minuutit = (sekunnit < 0 ? -sekunnit : sekunnit) / 60;
    return (sekunnit < 0 ? QStringLiteral("-") : QString()) + QString::number(minuutit / 60) + u':'
        + QStringLiteral("%1").arg(minuutit % 60, 2, 10, QLatin1Char('0'));
}

// ---- work sites from the farm program's field parcels ----------------------

bool TPaivakirjaTuki::PaivakirjaKopioiLomveraLohkot()
{
    const QString etuliite = QStringLiteral("DModVN.PaivakirjaKopioiLomveraLohkot: ");
    Database &yritys = *m_dm.DatabaseVN;
    try {
        // The farm tables are checked first. A missing table, or a failed check, returns false
        // with nothing changed.
        if (!Schema::tableExists(yritys, QStringLiteral("Kasvulohko"))
            || !Schema::tableExists(yritys, QStringLiteral("Peruslohko"))) {
            TDModVN::Ilmoita(etuliite + QStringLiteral("yrityksen tietokannassa ei ole Lomveran kasvulohkoja "
                                                      "(taulut Kasvulohko ja Peruslohko puuttuvat), "
                                                      "työkohteita ei kopioitu."),
                             0);
            return false;
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        return false;
    }
    // The sites copied before are replaced all at once or not at all.
    QString vaihe = QStringLiteral("DModVN.PaivakirjaKopioiLomveraLohkot.PoistaLomveraLohkot: ");
    try {
        Transaction transaktio(yritys);
        TVNQuery poisto;
        // Only sites with both parcel numbers count as copied, so sites entered by hand keep their
        // rows.
        poisto.setSql(QStringLiteral("DELETE FROM VN_PK_Tyokohteet WHERE (PLohko IS NOT NULL) AND (KLohko IS NOT NULL)"));
        poisto.execute();

        // From here on, vaihe switches around each step, so the catch reports the step that
        // failed.
        vaihe = etuliite;
        TVNQuery lohkot;
        // The name joins the first five characters of the basic parcel number, the growth parcel
        // code, a space and the parcel's name, cut to 40 characters. Number 123456 with code A and
        // name Kaura gives "12345A Kaura".
        lohkot.setSql(QStringLiteral(
            "SELECT substr(substr(CAST(p.\"Peruslohkon numero\" AS TEXT), 1, 5) || k.Kasvulohko || ' ' "
            "|| k.\"Kasvulohkon nimi\", 1, 40) Nimi, k.PLohko, k.KLohko\n"
            "FROM Kasvulohko k, Peruslohko p\n"
            "WHERE (p.PLohko = k.PLohko) AND (k.Vuosi = :Vuosi)\n"
            "ORDER BY k.PLohko, k.KLohko"));
        // Only the growth parcels of the current pay year are copied.
        lohkot.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        lohkot.open();
        if (!lohkot.isEmpty()) {
            TVNQuery lisays;
            lisays.setSql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi, PLohko, KLohko) "
                                         "VALUES (:Tunnus, :Nimi, :PLohko, :KLohko)"));
            for (lohkot.first(); !lohkot.eof(); lohkot.next()) {
                vaihe = QStringLiteral("DModVN.PaivakirjaKopioiLomveraLohkot.HaeSuurinTunnus: ");
                // Each inserted site gets a new identifier of its own, and a failure here is
                // reported with the identifier step's prefix.
                lisays.setParam(QStringLiteral("Tunnus"), UusiTunnus(QStringLiteral("VN_PK_Tyokohteet")));
                vaihe = etuliite;
                for (const QString &kentta : {QStringLiteral("Nimi"), QStringLiteral("PLohko"), QStringLiteral("KLohko")})
                    lisays.setParam(kentta, lohkot.fieldByName(kentta).value());
                lisays.execute();
            }
        }
        // Nothing is committed until every parcel has been inserted.
        transaktio.commit();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(vaihe + virheTeksti(e), 0);
        return false;
    }
    // The refresh sits outside the copy's try, so a failure there is reported but the method still
    // returns true.
    try {
        if (m_dm.Tb_PK_Tyokohteet->isActive())
            m_dm.Tb_PK_Tyokohteet->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
    }
    return true;
}
