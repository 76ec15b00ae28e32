/*
 * Builds the annual notification of a pay year from the data module's queries into three memory
 * tables, sums the itemisations into the summary, and writes the tables' rows as records of the
 * base builder. Muodosta must run first: it fills RxMdSaajakohtainen, RxMdLahdevero and
 * RxMdYhteenveto, numbers the itemisations' rows and completes KOHTA36, and the user's corrections
 * stay in those tables. Kirjoita then walks the chosen tables, checks each numeric KOHTA field and
 * writes the rows through kirjoitaSaaja, kirjoitaLahdevero and kirjoitaYhteenveto. Along the way
 * it collects error lines and left-out payments into m_virheet and m_poisjatetyt, which
 * Virheilmoitus and Huomautus turn into the user's messages. The pay-year threshold in `uusi`
 * picks the identifier set in every writer.
 */
#include "filings/tax/vuosiilmoitus.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "data/tarkistukset.h"
#include "data/virheteksti.h"
#include "data/yritystunnus.h"
#include "data/vuosiilmoituslauseet.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/muistio.h"
#include "filings/tax/lomakkeensummat.h"
#include "filings/tax/tunnustietoarvot.h"
#include "filings/tax/vuosiilmoitusotsikot.h"

#include <QDate>
#include <QHash>

namespace {

Currency raha(const Dataset &rivi, const char *kentta)
{
    // Amounts pass through the field's float value, so the cents are those that asFloat gives.
    return Currency::fromDouble(rivi.fieldByName(QString::fromLatin1(kentta)).asFloat());
}

double luku(const Dataset &rivi, const char *kentta)
{
    return rivi.fieldByName(QString::fromLatin1(kentta)).asFloat();
}

QString teksti(const Dataset &rivi, const char *kentta)
{
    return rivi.fieldByName(QString::fromLatin1(kentta)).asString();
}

// A truth value of the file: 1 for a value above zero.
qint64 totuus(double arvo)
{
    // Example: 0.5 gives 1; 0 and any negative value give 0.
    return arvo > 0 ? 1 : 0;
}

// The employee row of a worker: names, identifier and addresses.
struct Saaja {
    // The employee number is kept even when the register has no row, so kuka() can still name the
    // worker.
    int nro = 0;
    QString sukunimi, etunimet, hetu, ulkomHetu, maatunnus, lahiOs, postiNro, postiPaikka;
    // A company payee has no first names: its name ends without a blank.
    QString nimi() const { return (sukunimi + u' ' + etunimet).trimmed(); }
    // The payee as the user finds it in the employee register.
    QString kuka() const { return QStringLiteral("Työntekijä %1 (nro %2)").arg(nimi()).arg(nro); }
};

Saaja saaja(int tekijaNro)
{
    // When the register gives no row, every text stays empty and only nro is set. Each address
    // part prefers the foreign field and falls back to the domestic one only when the foreign one
    // is empty.
    Saaja s;
    s.nro = tekijaNro;
    const auto h = DModVN->HenkilonRivi(tekijaNro);
    if (!h)
        return s;
    const auto arvo = [&h](const char *kentta) { return teksti(*h, kentta); };
    const auto ulkomainen = [&arvo](const char *ulkom, const char *koti) {
        const QString u = arvo(ulkom);
        return u.isEmpty() ? arvo(koti) : u;
    };
    s.sukunimi = arvo("Sukunimi");
    s.etunimet = arvo("Etunimet");
    s.hetu = arvo("Hetu");
    s.ulkomHetu = arvo("UlkomHetu");
    s.maatunnus = arvo("Maatunnus");
    s.lahiOs = ulkomainen("UlkomLahiOs", "LahiOs");
    s.postiNro = ulkomainen("UlkomPostiNro", "PostiNro");
    s.postiPaikka = ulkomainen("UlkomKaupunki", "PostiPaikka");
    return s;
}

// The payee as the collected row holds it after the user's corrections: the
// identifier and the names come from the row (the register gives the rest).
Saaja korjattu(int tekijaNro, const Dataset &rivi)
{
    Saaja s = saaja(tekijaNro);
    // Trimmed, so an identifier typed with blanks around it can still pass TunnisteenTyyppi. The
    // foreign identifier, the country and the address stay those of the register.
    s.hetu = teksti(rivi, "Hetu").trimmed();
    s.sukunimi = teksti(rivi, "Sukunimi").trimmed();
    s.etunimet = teksti(rivi, "Etunimet").trimmed();
    return s;
}

// The income-type code of a payment kind of the base data. The queries
// collect only the kinds with a code of the itemisations.
QString tulolaji(int suorituslaji)
{
    Table &lajit = *DModVN->Tb_Suorituslajit;
    // locate moves the cursor of the shared Suorituslajit table. An inactive table or an unknown
    // kind gives an empty code, which is never H.
    if (lajit.isActive() && lajit.locate(QStringLiteral("Tunnus"), suorituslaji))
        return teksti(lajit, "SLTunnus");
    return {};
}

// A payee of the payee itemisation: a personal identity code (with any
// century sign, also a temporary one) or a business ID, check characters
// holding. Verohallinto, "Työnantajan tai suorituksen maksajan vuosi-ilmoitus
// ja rajoitetusti verovelvollisille maksetut suoritukset, tietuekuvaus"
// (A130/200/2014), item 111/083 "Saajan henkilö- tai y-tunnus":
// http://docplayer.fi/23980721-Tyonantajan-tai-suorituksen-maksajan-vuosi-ilmoitus-ja-rajoitetusti-verovelvollisille-maksetut-suoritukset-tietuekuvaus.html
bool saajanTunnus(const QString &tunniste)
{
    const int laji = TunnisteenTyyppi(tunniste);
    // Only types 1 and 2 pass. Type 0, which the source-tax part reports as missing or invalid,
    // fails, and so does type 3, which that part writes under its own identifier.
    return laji == 1 || laji == 2;
}

// The pages of "Korjaa tietoja" that show the itemisations' rows.
const QString SaajienSivu = QStringLiteral("Saajakohtainen erittely");
const QString LahdeverojenSivu = QStringLiteral("Rajoitetusti verovelvolliset");
const QString YhteenvedonSivu = QStringLiteral("Yhteenveto");

// Where the user corrects the collected row `r`: the page and the row
// number of "Korjaa tietoja".
QString korjattavaRivi(const QString &sivu, const Dataset &r)
{
    // Muodosta numbers only the itemisations with Rivinro; a row without the field names just the
    // page. Example: row 7 of the payee page gives "Korjaa tietoja > Saajakohtainen erittely, rivi
    // 7".
    const Field *nro = r.findField(QStringLiteral("Rivinro"));
    if (!nro)
        return QStringLiteral("Korjaa tietoja > %1").arg(sivu);
    return QStringLiteral("Korjaa tietoja > %1, rivi %2").arg(sivu).arg(nro->asInteger());
}

// The line of the payee's identifier in the user's list: `puuttuu` for a
// missing one, `eiKelpaa` (with the identifier) for one that fails; then the
// row where it is corrected.
QString tunnusVirhe(const QString &puuttuu, const QString &eiKelpaa, const Saaja &s, const QString &rivi)
{
    // Example: an empty identifier gives `puuttuu`, the name, " (", the row and ")". A non-empty
    // one is first put into the %1 of `eiKelpaa`, so the user sees what was typed.
    return (s.hetu.isEmpty() ? puuttuu : eiKelpaa.arg(s.hetu)) + s.nimi() + QStringLiteral(" (") + rivi + u')';
}

// Work compensation to a payee identified by a business ID is itemised by month.
bool kuukausittainIlmoitettava(const QString &koodi)
{
    // Only the exact code H matches. tulolaji does not trim, so a code with blanks around it would
    // not match.
    return koodi == u"H";
}

} // namespace

TVuosiIlmoitus::TVuosiIlmoitus(QObject *owner, int ilmoitusVuosi)
    : TTunnusTietoMuodostin(owner, ilmoitusVuosi)
{
    // Without the data module the builder keeps its defaults: pay year 0, no business ID and no
    // telephone.
    if (!DModVN)
        return;
    PalkkaVuosi = DModVN->HaePalkkavuosi();
    Table &yritys = *DModVN->Tb_Yritystiedot;
    // An inactive or empty company table leaves MaksajanTunnus empty, and TiedostoNimi then leaves
    // it out of the name.
    if (yritys.isActive() && !yritys.isEmpty())
        MaksajanTunnus = YritystunnusLuettuna(yritys.fieldByName(QStringLiteral("LyTunnus")).asString());
    if (OhjaustiedotOlio)
        Puhelin = OhjaustiedotOlio->hae(Ohjausavain::VerotusYhteyshenkiloPuhelin);
}

void TVuosiIlmoitus::Muodosta()
{
    TDModVN &dm = *DModVN;
    const struct {
        const char *kysely;
        MemDataset *taulu;
    } osat[] = {
        {"QueryVuosiIlm", dm.RxMdSaajakohtainen},
        {"QueryVuosiIlmLahdevero", dm.RxMdLahdevero},
        {"QueryVuosiIlmYhteenveto", dm.RxMdYhteenveto},
    };
    for (const auto &osa : osat) {
        Query &q = *dm.kysely(QString::fromLatin1(osa.kysely));
        q.close();
        q.setParam(QStringLiteral("Vuosi"), PalkkaVuosi);
        // Only the summary query is given Konekielinen, as 1 or 0.
        if (q.objectName() == u"QueryVuosiIlmYhteenveto")
            q.setParam(QStringLiteral("Konekielinen"), Konekielinen ? 1 : 0);
        try {
            q.open();
        } catch (const std::exception &e) {
            // Only a failure of the payee query carries the method prefix; the other queries
            // report the bare exception text.
            const QString etuliite = q.objectName() == u"QueryVuosiIlm"
                ? QStringLiteral("Virhe: VuosiIlmoitus.Muodosta (QueryVuosiIlm) ")
                : QString();
            TDModVN::IlmoitaVirhe(etuliite + virheTeksti(e));
        }
        // Rows and fields are dropped before loading, so columns of an earlier run do not linger.
        // After a failed open the table is opened without the query's rows.
        osa.taulu->close();
        osa.taulu->clearFields();
        if (q.isActive())
            osa.taulu->loadFrom(q);
        else
            osa.taulu->open();
        // The rows live on in the memory table; the query lets go of its copy.
        q.close();
    }
    // Rivinro counts from 1 in the table's current order. korjattavaRivi quotes this number so
    // that the user can find the row in "Korjaa tietoja". The summary is not numbered.
    TPalkkaToiminnot::MuodostaJuoksevaNumerointi(*dm.RxMdSaajakohtainen, QStringLiteral("Rivinro"), 1);
    TPalkkaToiminnot::MuodostaJuoksevaNumerointi(*dm.RxMdLahdevero, QStringLiteral("Rivinro"), 1);
    // Money fields of each table are shown with two decimals.
    for (MemDataset *taulu : {dm.RxMdSaajakohtainen, dm.RxMdLahdevero, dm.RxMdYhteenveto})
        TPalkkaToiminnot::DataSetCurrencyMask(*taulu, QStringLiteral("0.00"));
    AsetaVuosiIlmoituksenOtsikot(*dm.RxMdSaajakohtainen, VuosiIlmoituksenOsa::Saajakohtainen);
    AsetaVuosiIlmoituksenOtsikot(*dm.RxMdLahdevero, VuosiIlmoituksenOsa::Lahdevero);
    AsetaVuosiIlmoituksenOtsikot(*dm.RxMdYhteenveto, VuosiIlmoituksenOsa::Yhteenveto);
    // Runs after the headings and before Null2Nollaksi, so taydennaKohta36 reads KOHTA30 and
    // KOHTA35 as the query left them.
    taydennaKohta36();
    TPalkkaToiminnot::Null2Nollaksi(*dm.RxMdSaajakohtainen);
    // Leaves each table on its first row for the correction pages and for Kirjoita.
    for (MemDataset *taulu : {dm.RxMdSaajakohtainen, dm.RxMdLahdevero, dm.RxMdYhteenveto})
        taulu->first();
}

void TVuosiIlmoitus::taydennaKohta36()
{
    MemDataset &saajat = *DModVN->RxMdSaajakohtainen;
    // A payee table without the column, for example after a failed query, is left as it is.
    if (!saajat.findField(QStringLiteral("KOHTA36")))
        return;
    Query &q = *DModVN->kysely(QStringLiteral("QVuosiIlmKohta36"));
    try {
        for (saajat.first(); !saajat.eof(); saajat.next()) {
            const QString hetu = teksti(saajat, "Hetu");
            // Only a personal identity code gets the figure: a business ID, a
            // birth date and a temporary code do not.
            if (!(hetu.contains(u'A') || hetu.contains(u'-')) || hetu.contains(QLatin1String("UUUU")))
                continue;
            q.close();
            q.setParam(QStringLiteral("Hetu"), hetu);
            q.setParam(QStringLiteral("PalkkaVuosi"), PalkkaVuosi);
            q.setParam(QStringLiteral("SLTUNNUS"), teksti(saajat, "SLTUNNUS"));
            q.open();
            // The query's yearly figure minus what the row already shows in KOHTA30 and KOHTA35.
            // Example: 500 − (300 + 100) = 100 is written, while 500 − (300 + 250) = −50 leaves
            // the field unchanged.
            const double erotus = luku(q, "KOHTA36") - (luku(saajat, "KOHTA30") + luku(saajat, "KOHTA35"));
            q.close();
            if (erotus > 0) {
                saajat.edit();
                saajat.fieldByName(QStringLiteral("KOHTA36")).setValue(erotus);
                saajat.post();
            }
        }
    } catch (const std::exception &e) {
        // A single failure ends the whole loop, so the rows after the failing one are not
        // completed.
        q.close();
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe: VuosiIlmoitus.Muodosta (QVuosiIlmKohta36) ") + virheTeksti(e));
    }
}

void TVuosiIlmoitus::KoostaYhteenveto()
{
    TDModVN &dm = *DModVN;
    MemDataset &yhteenveto = *dm.RxMdYhteenveto;
    // Without a summary row there is nothing to set.
    if (!yhteenveto.isActive() || yhteenveto.isEmpty())
        return;
    // Each itemisation with its paid and tax columns (114/115, 317/318).
    const struct {
        MemDataset *rivit;
        const char *maksettu, *vero;
    } osat[] = {{dm.RxMdSaajakohtainen, "KOHTA14", "KOHTA15"}, {dm.RxMdLahdevero, "KOHTA17", "KOHTA18"}};
    // Keyed by the trimmed income-type code, so rows of both itemisations with the same code add
    // into one pair.
    QHash<QString, QPair<Currency, Currency>> summat;
    for (const auto &osa : osat) {
        MemDataset &rivit = *osa.rivit;
        if (!rivit.isActive())
            continue;
        for (rivit.first(); !rivit.eof(); rivit.next()) {
            // operator[] inserts a default pair at the first row of a code, and the row's amounts
            // are added to it.
            auto &[maksettu, vero] = summat[teksti(rivit, "SLTUNNUS").trimmed()];
            maksettu += raha(rivit, osa.maksettu);
            vero += raha(rivit, osa.vero);
        }
        // Returns each itemisation to its first row after the scan.
        rivit.first();
    }
    yhteenveto.first();
    // Only the first summary row is edited.
    yhteenveto.edit();
    // The summary's columns KOHTAnnn, as its statement names them.
    const auto kohdanKentta = [&yhteenveto](int kohta) -> Field & {
        const QString nimi = QStringLiteral("KOHTA") + QString::number(kohta);
        return yhteenveto.fieldByName(nimi);
    };
    for (const auto &[tunnus, kohta] : vuosiilmoituslauseet::YhteenvedonRyhmat()) {
        // value() gives a default-constructed pair for a group without rows, so such a group's
        // columns are overwritten rather than keeping older amounts.
        const auto [maksettu, vero] = summat.value(QString::fromLatin1(tunnus));
        // A group with kohta n fills KOHTAn with the paid sum and KOHTAn+1 with the tax. Example:
        // kohta 12 sets KOHTA12 and KOHTA13.
        kohdanKentta(kohta).setValue(maksettu.toDouble());
        kohdanKentta(kohta + 1).setValue(vero.toDouble());
    }
    yhteenveto.post();
}

QString TVuosiIlmoitus::TiedostoNimi(const QString &osa) const
{
    // Example: with an empty part and no business ID, the name is "vuosiilm-", the year and
    // ".txt".
    QString nimi = QStringLiteral("vuosiilm-") + QString::number(PalkkaVuosi);
    if (!osa.isEmpty())
        nimi += u'-' + osa;
    if (!MaksajanTunnus.isEmpty())
        nimi += u'-' + MaksajanTunnus;
    return nimi + QStringLiteral(".txt");
}

void TVuosiIlmoitus::Kirjoita(bool Saajakohtainen, bool Lahdevero, bool Yhteenveto, bool EiPalkkoja,
                             const QStringList &tiedostot)
{
    // The state of an earlier run is dropped first, so Virheet(), Virheilmoitus() and Huomautus()
    // describe only this call.
    m_rivit.clear();
    m_virheet.clear();
    m_tunnusVirheita = false;
    m_hylatytOsat.clear();
    m_poisjatetyt.clear();
    TDModVN &dm = *DModVN;
    // Left-out payments are read only for the parts chosen.
    if (Saajakohtainen)
        luePoisjatetyt(false);
    if (Lahdevero)
        luePoisjatetyt(true);
    const auto osa = [this](MemDataset &rivit, const QString &nimi, const QString &sivu,
                            void (TVuosiIlmoitus::*kirjoita)(Dataset &)) {
        // The error count taken before the part tells whether this part added errors, even when an
        // earlier part already had some.
        const qsizetype virheita = m_virheet.size();
        // Each part's records are numbered from the start.
        m_rivit.restartNumbering();
        for (rivit.first(); !rivit.eof(); rivit.next()) {
            // The row is checked before it is written, so its amount errors are listed before any
            // identifier error of the same row.
            tarkistaSummat(rivit, sivu);
            (this->*kirjoita)(rivit);
        }
        rivit.first();
        if (m_virheet.size() > virheita)
            m_hylatytOsat << nimi;
    };
    // An inactive table is skipped without an error, and that part writes nothing.
    if (Saajakohtainen && dm.RxMdSaajakohtainen->isActive())
        osa(*dm.RxMdSaajakohtainen, QStringLiteral("Saajakohtainen erittely"), SaajienSivu,
            &TVuosiIlmoitus::kirjoitaSaaja);
    if (Lahdevero && dm.RxMdLahdevero->isActive())
        osa(*dm.RxMdLahdevero, QStringLiteral("Rajoitetusti verovelvollisten erittely"), LahdeverojenSivu,
            &TVuosiIlmoitus::kirjoitaLahdevero);
    // The summary is one record built from the table's current row.
    if (Yhteenveto && dm.RxMdYhteenveto->isActive() && !dm.RxMdYhteenveto->isEmpty()) {
        const qsizetype virheita = m_virheet.size();
        m_rivit.restartNumbering();
        tarkistaSummat(*dm.RxMdYhteenveto, YhteenvedonSivu);
        kirjoitaYhteenveto(*dm.RxMdYhteenveto, EiPalkkoja);
        if (m_virheet.size() > virheita)
            m_hylatytOsat << QStringLiteral("Yhteenveto");
    }
    // A record the tax administration cannot match to a payee, or with a
    // figure its boxes do not take, is not sent: nothing of the parts is
    // written until the rows are corrected.
    if (!m_virheet.isEmpty()) {
        // Any error drops the lines of every part written in this call, including parts without
        // errors. m_hylatytOsat still names only the parts that added errors.
        m_rivit.clear();
        // The message is followed by the text AiemmatTiedostot gives for the caller's file names.
        MuistioVirhe(Virheilmoitus() + AiemmatTiedostot(tiedostot));
    }
    // The notice of left-out payments is shown whether or not the parts were written.
    if (!m_poisjatetyt.isEmpty())
        MuistioIlmoitus(Huomautus());
}

void TVuosiIlmoitus::luePoisjatetyt(bool lahdevero)
{
    // One query serves both parts; the Lahdevero parameter, 1 or 0, tells them apart.
    Query &q = *DModVN->kysely(QStringLiteral("QueryVuosiIlmPoisjatetyt"));
    q.close();
    q.setParam(QStringLiteral("Vuosi"), PalkkaVuosi);
    q.setParam(QStringLiteral("Lahdevero"), lahdevero ? 1 : 0);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // Example line: the kuka() text, then ": suorituslaji 5 ", the kind's name, ", ", the
        // amount as moneyText formats it, and " euroa".
        m_poisjatetyt << QStringLiteral("%1: suorituslaji %2 %3, %4 euroa")
                             .arg(saaja(q.fieldByName(QStringLiteral("TekijaNro")).asInteger()).kuka())
                             .arg(q.fieldByName(QStringLiteral("Suorituslaji")).asInteger())
                             .arg(teksti(q, "SLNimi"), tunnustieto::moneyText(raha(q, "Maara")));
    }
    q.close();
}

QString TVuosiIlmoitus::Virheilmoitus() const
{
    if (m_virheet.isEmpty())
        return {};
    // Lines are joined with CRLF, as in the other messages.
    QString viesti = QStringLiteral("Virheitä aineistossa \r\n") + m_virheet.join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\n\r\n");
    // The identifier advice is added only when some error concerned an identifier, not for amount
    // errors alone.
    if (m_tunnusVirheita)
        viesti += QStringLiteral("Y-tunnus tai henkilötunnus puuttuu tai se on virheellinen.")
            + QStringLiteral(" Jos sinulla ei ole antaa suomalaista y- tai henkilötunnusta, käytä y-tunnusta")
            + QStringLiteral(" 0000000-0 tai syntymäaika (ppkkvv)-UUUU. Mikäli syntymäaika ei ole tiedossa,")
            + QStringLiteral(" käytä muotoa 010101-UUUU. Kirjoita tunnus sarakkeeseen \"Henkilö- tai y-tunnus\" ")
            + QStringLiteral("sille riville, jonka virhe nimeää, ja korjaa se myös työntekijän tietoihin ")
            + QStringLiteral("(Perustiedot -> Työntekijät) seuraavia ilmoituksia varten.\r\n\r\n");
    // The parts are named in the order Kirjoita handled them.
    viesti += QStringLiteral("Vuosi-ilmoituksen osaa ei kirjoitettu: %1. ").arg(m_hylatytOsat.join(QStringLiteral(", ")));
    if (m_tunnusVirheita)
        viesti += QStringLiteral("Verohallinto ei voi kohdistaa suoritusta saajaan ilman kelvollista tunnusta. ");
    return viesti
        + QStringLiteral("Korjaa nimetyt rivit kohdassa \"Korjaa tietoja\" ja valitse sitten uudelleen "
                         "\"Konekielinen aineisto\": tehdyt korjaukset säilyvät. \"Muodosta aineisto\" kokoaisi "
                         "tiedot palkoista uudelleen, jolloin korjaukset menetetään.");
}

void TVuosiIlmoitus::tarkistaSummat(const Dataset &rivi, const QString &sivu)
{
    for (const auto &kentta : rivi.fields()) {
        const FieldType tyyppi = kentta->type();
        // Only non-null fields of the four numeric types whose name starts with KOHTA, in any
        // letter case, are checked.
        if (!kentta->name().startsWith(QLatin1String("KOHTA"), Qt::CaseInsensitive) || kentta->isNull()
            || !(tyyppi == FieldType::Number || tyyppi == FieldType::Money || tyyppi == FieldType::Short
                 || tyyppi == FieldType::LongInteger))
            continue;
        // LomakkeenSummanVirhe gets the display label the user sees in the table. Each non-empty
        // result becomes one error line for that field.
        if (const QString virhe = LomakkeenSummanVirhe(kentta->displayLabel(), kentta->asFloat()); !virhe.isEmpty())
            m_virheet << korjattavaRivi(sivu, rivi) + QStringLiteral(": ") + virhe;
    }
}

QString TVuosiIlmoitus::Huomautus() const
{
    if (m_poisjatetyt.isEmpty())
        return {};
    return QStringLiteral("Näitä suorituksia ei kirjoitettu vuosi-ilmoitukselle, koska niiden suorituslajilla ei ole "
                          "vuosi-ilmoituksen suorituslajin tunnusta:\r\n")
        + m_poisjatetyt.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Vuokrat ja osuuskunnan ylijäämät eivät kuulu tälle ilmoitukselle: osuuskunnan ylijäämät "
                         "ilmoitetaan omalla vuosi-ilmoituksellaan. Ilmoita muut näistä suorituksista Verohallinnon "
                         "verkkolomakkeella sen täyttöohjeen mukaisella suorituslajilla, tai jos suorituslaji on "
                         "väärä, korjaa se palkalle tai kohdassa Perustiedot -> Työntekijät.");
}

QString TVuosiIlmoitus::yhteyshenkilo() const
{
    // Empty when there is no control data.
    return OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::VerotusYhteyshenkiloNimi) : QString();
}

void TVuosiIlmoitus::ohjelmisto()
{
    // Each newer record carries the program name and the producer's ID, both passed with the flag
    // true.
    LisaaTeksti(QStringLiteral("048"), OhjelmistonNimi(), true);
    LisaaTeksti(QStringLiteral("014"), TuottajanTunnus(), true);
}

void TVuosiIlmoitus::yhteystiedot(const QString &vanhaNimi, const QString &vanhaPuhelin)
{
    // Pay years below the threshold use the identifiers the caller passes, with the flag true.
    // Later years put both under 041 and 042 with the flag false.
    if (PalkkaVuosi < 2016) {
        LisaaTeksti(vanhaNimi, yhteyshenkilo(), true);
        LisaaTeksti(vanhaPuhelin, Puhelin, true);
    } else {
        LisaaTeksti(QStringLiteral("041"), yhteyshenkilo(), false);
        LisaaTeksti(QStringLiteral("042"), Puhelin, false);
    }
}

void TVuosiIlmoitus::kirjoitaSaaja(Dataset &r)
{
    const int y = PalkkaVuosi;
    // `uusi` picks the newer identifier set; each writer uses the same threshold.
    const bool uusi = y >= 2016;
    const int tekijaNro = r.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    const Saaja s = korjattu(tekijaNro, r);
    const QString koodi = tulolaji(r.fieldByName(QStringLiteral("Suorituslaji")).asInteger());
    // Example: code H with an identifier of type 1 in a newer year writes monthly records in place
    // of this row's record. An older year or another identifier type goes on to the yearly record.
    if (kuukausittainIlmoitettava(koodi) && TunnisteenTyyppi(s.hetu) == 1 && uusi) {
        // The months are those of the pays the row gathered, found by the
        // register's identifier; the file names the payee as corrected.
        kirjoitaKuukaudet(saaja(tekijaNro).hetu, s.hetu, s.nimi(), s.kuka(), koodi, y);
        // No yearly record is written for such a row, whatever kirjoitaKuukaudet finds.
        return;
    }
    const auto t = [](const char *tunnus) { return QString::fromLatin1(tunnus); };
    m_rivit.setSubject(s.kuka());
    AloitaTietue(t("VSPSERIE"));
    // Older years begin with 101 set to 0; newer ones have no such field.
    if (!uusi)
        LisaaTeksti(t("101"), t("0"), true);
    LisaaAikaleima(y);
    LisaaTeksti(uusi ? t("084") : t("110"), koodi, true);
    LisaaKokonaisluku(uusi ? t("058") : t("109"), y, true);
    LisaaTeksti(uusi ? t("010") : t("102"), MaksajanTunnus, true);
    // The payee itemisation names a payee by an identity code or a business
    // ID only; a birth date or a code whose check character fails is none.
    const bool tunnistettu = saajanTunnus(s.hetu);
    // An unidentified payee still gets a record. The error line then makes Kirjoita drop all lines
    // at its end.
    if (!tunnistettu) {
        m_virheet << tunnusVirhe(QStringLiteral("Saajakohtaiset erittely, Henkilötunnus puuttuu  : "),
                                 QStringLiteral("Saajakohtaiset erittely, henkilö- tai y-tunnus \"%1\" ei kelpaa  : "),
                                 s, korjattavaRivi(SaajienSivu, r));
        m_tunnusVirheita = true;
    }
    if (uusi) {
        LisaaTeksti(t("085"), s.nimi(), true);
        // Newer years leave a failing identifier out, while older ones write it under 111 as
        // typed.
        if (tunnistettu)
            LisaaTeksti(t("083"), s.hetu, true);
        ohjelmisto();
    } else {
        LisaaTeksti(t("111"), s.hetu, true);
    }
    LisaaRaha(t("114"), true, raha(r, "KOHTA14"));
    LisaaRaha(t("115"), true, raha(r, "KOHTA15"));
    LisaaRaha(t("116"), true, raha(r, "KOHTA16"));
    LisaaRaha(t("117"), false, raha(r, "KOHTA17"));
    LisaaRaha(t("120"), false, raha(r, "KOHTA20"));
    LisaaRaha(t("121"), false, raha(r, "KOHTA21"));
    // Rounded to a whole number; qRound turns 2.5 into 3.
    LisaaKokonaisluku(t("122"), qRound(luku(r, "KOHTA22")), false);
    // Upper-cased, so a code typed in lower case is written in capitals.
    LisaaTeksti(t("123"), teksti(r, "KOHTA23").toUpper(), false);
    LisaaTotuusarvo(t("124"), false, totuus(luku(r, "KOHTA24")));
    LisaaTotuusarvo(t("125"), false, totuus(luku(r, "KOHTA25")));
    // The identifier is "1" followed by the suffix, and the field is KOHTA followed by it: "30"
    // writes 130 from KOHTA30.
    for (const char *k : {"30", "35", "36", "40", "41"})
        LisaaRaha(t("1") + t(k), false, raha(r, QByteArray("KOHTA").append(k).constData()));
    for (const char *k : {"42", "43", "44", "45", "46"})
        LisaaTotuusarvo(t("1") + t(k), false, totuus(luku(r, QByteArray("KOHTA").append(k).constData())));
    LisaaRaha(t("150"), false, raha(r, "KOHTA50"));
    for (const char *k : {"51", "52", "53", "54"})
        LisaaTotuusarvo(t("1") + t(k), false, totuus(luku(r, QByteArray("KOHTA").append(k).constData())));
    LisaaKokonaisluku(t("155"), qRound(luku(r, "KOHTA55")), false);
    LisaaRaha(t("156"), false, raha(r, "KOHTA56"));
    LisaaRaha(t("157"), false, raha(r, "KOHTA57"));
    // These suffixes are whole identifiers: "180" writes 180 from KOHTA180.
    for (const char *k : {"180", "181", "182"})
        LisaaRaha(t(k), false, raha(r, QByteArray("KOHTA").append(k).constData()));
    LopetaTietue();
}

void TVuosiIlmoitus::KirjoitaKuukausittain(const QString &tunniste, int tekijaNro, const QString &koodi, int vuosi)
{
    // The same identifier both finds the pays and names the payee; the name comes from the
    // register.
    const Saaja s = saaja(tekijaNro);
    kirjoitaKuukaudet(tunniste, tunniste, s.nimi(), s.kuka(), koodi, vuosi);
}

void TVuosiIlmoitus::kirjoitaKuukaudet(const QString &haku, const QString &tunniste, const QString &nimi,
                                       const QString &kuka, const QString &koodi, int vuosi)
{
    // Only code H writes anything.
    if (!kuukausittainIlmoitettava(koodi))
        return;
    Query &q = *DModVN->kysely(QStringLiteral("QueryVUOSIILMOITUSG_G1_H_Ytunnus"));
    const auto t = [](const char *tunnus) { return QString::fromLatin1(tunnus); };
    // Twelve queries are run, one for each month of the year.
    for (int kk = 1; kk <= 12; ++kk) {
        const QDate alku(vuosi, kk, 1);
        q.close();
        q.setParam(QStringLiteral("PALKKAVUOSI"), vuosi);
        q.setParam(QStringLiteral("SLTUNNUS"), koodi);
        q.setParam(QStringLiteral("HETU"), haku);
        q.setParam(QStringLiteral("ALKU"), alku);
        // The last day is the day before the next month's first, so month lengths and leap days
        // follow QDate.
        q.setParam(QStringLiteral("LOPPU"), alku.addMonths(1).addDays(-1));
        q.open();
        // A month is reported when something was paid in it, with or without withholding.
        if (luku(q, "KOHTA14") <= 0) {
            q.close();
            continue;
        }
        m_rivit.setSubject(kuka);
        AloitaTietue(t("VSPSERIE"));
        LisaaAikaleima(vuosi);
        LisaaTeksti(t("010"), MaksajanTunnus, true);
        LisaaKokonaisluku(t("058"), vuosi, true);
        LisaaTeksti(t("083"), tunniste, true);
        LisaaTeksti(t("084"), koodi, true);
        LisaaTeksti(t("085"), nimi, true);
        // The month is two digits: 3 gives "03".
        LisaaTeksti(t("112"), QStringLiteral("%1").arg(kk, 2, 10, QLatin1Char('0')), true);
        LisaaRaha(t("114"), true, raha(q, "KOHTA14"));
        LisaaRaha(t("115"), true, raha(q, "KOHTA15"));
        for (const char *k : {"16", "17", "20", "21", "22"})
            LisaaRaha(t("1") + t(k), false, raha(q, QByteArray("KOHTA").append(k).constData()));
        LisaaTeksti(t("123"), teksti(q, "KOHTA23").toUpper(), false);
        // Here 124, 125 and 142–146 are the query's rounded values rather than 0/1 flags, so a
        // value of 2 stays 2.
        LisaaKokonaisluku(t("124"), qRound(luku(q, "KOHTA24")), false);
        LisaaKokonaisluku(t("125"), qRound(luku(q, "KOHTA25")), false);
        for (const char *k : {"30", "35", "40", "41"})
            LisaaRaha(t("1") + t(k), false, raha(q, QByteArray("KOHTA").append(k).constData()));
        for (const char *k : {"42", "43", "44", "45", "46"})
            LisaaKokonaisluku(t("1") + t(k), qRound(luku(q, QByteArray("KOHTA").append(k).constData())), false);
        // The program fields come after the amounts here; in the yearly record they follow the
        // payee.
        ohjelmisto();
        LopetaTietue();
        q.close();
    }
}

void TVuosiIlmoitus::kirjoitaLahdevero(Dataset &r)
{
    const int y = PalkkaVuosi;
    const bool uusi = y >= 2016;
    const Saaja s = korjattu(r.fieldByName(QStringLiteral("TekijaNro")).asInteger(), r);
    const QString koodi = tulolaji(r.fieldByName(QStringLiteral("Suorituslaji")).asInteger());
    const auto t = [](const char *tunnus) { return QString::fromLatin1(tunnus); };
    m_rivit.setSubject(s.kuka());
    AloitaTietue(t("VSRAERIE"));
    LisaaAikaleima(y);
    if (!uusi)
        LisaaTeksti(t("301"), t("0"), true);
    LisaaTeksti(uusi ? t("084") : t("316"), koodi, true);
    LisaaKokonaisluku(uusi ? t("058") : t("303"), y, true);
    LisaaTeksti(uusi ? t("010") : t("302"), MaksajanTunnus, true);
    // A payee taxed at source may also be named by a birth date.
    const int laji = TunnisteenTyyppi(s.hetu);
    if (laji == 0) {
        m_virheet << tunnusVirhe(
            QStringLiteral("Lähdeverollisen erittely, Henkilötunnus/syntymäaika puuttuu  : "),
            QStringLiteral("Lähdeverollisen erittely, henkilö- tai y-tunnus tai syntymäaika \"%1\" ei kelpaa  : "), s,
            korjattavaRivi(LahdeverojenSivu, r));
        m_tunnusVirheita = true;
    }
    if (uusi) {
        if (laji > 0)
            LisaaTeksti(t("086"), QString::number(laji), true);
        if (laji == 3)
            LisaaTeksti(t("021"), s.hetu, true);
        else if (laji > 0)
            LisaaTeksti(t("083"), s.hetu, true);
    } else {
        // Older years write the identifier under 312 whatever its type.
        LisaaTeksti(t("312"), s.hetu, true);
    }
    // The names are those the user corrected; the address comes from the register.
    LisaaTeksti(t("307"), s.sukunimi, true);
    LisaaTeksti(t("308"), s.etunimet, true);
    LisaaTeksti(t("309"), s.lahiOs, true);
    LisaaTeksti(t("310"), s.postiNro, true);
    LisaaTeksti(t("311"), s.postiPaikka, true);
    LisaaTeksti(t("313"), s.ulkomHetu, false);
    LisaaTeksti(t("341"), s.maatunnus, false);
    // The identifier is "3" followed by the suffix: "17" writes 317 from KOHTA17.
    for (const char *k : {"17", "18", "19", "20", "21", "22", "24"})
        LisaaRaha(t("3") + t(k), true, raha(r, QByteArray("KOHTA").append(k).constData()));
    // Any code containing A9 adds 327, the rounded KOHTA27 written as text.
    if (koodi.contains(QLatin1String("A9")))
        LisaaTeksti(t("327"), QString::number(qRound(luku(r, "KOHTA27"))), false);
    if (uusi)
        LisaaRaha(t("329"), true, raha(r, "KOHTA29"));
    // Older years put the contact person under 305 and the telephone under 336.
    yhteystiedot(t("305"), t("336"));
    if (uusi)
        ohjelmisto();
    LopetaTietue();
}

void TVuosiIlmoitus::kirjoitaYhteenveto(Dataset &r, bool eiPalkkoja)
{
    const int y = PalkkaVuosi;
    const bool uusi = y >= 2016;
    const auto t = [](const char *tunnus) { return QString::fromLatin1(tunnus); };
    AloitaTietue(t("VSPSVYHT"));
    LisaaAikaleima(y);
    if (!uusi)
        LisaaTeksti(t("611"), t("0"), true);
    LisaaKokonaisluku(uusi ? t("058") : t("602"), y, true);
    LisaaTeksti(uusi ? t("010") : t("601"), MaksajanTunnus, true);
    // Older years put the contact person under 605 and the telephone under 604.
    yhteystiedot(t("605"), t("604"));
    if (uusi)
        ohjelmisto();
    LisaaRaha(t("631"), true, raha(r, "KOHTA631"));
    LisaaRaha(t("670"), false, raha(r, "KOHTA670"));
    LisaaRaha(t("614"), true, raha(r, "KOHTA614"));
    LisaaRaha(t("650"), true, raha(r, "KOHTA650"));
    // Written as 1 when eiPalkkoja is set and as 0 otherwise.
    LisaaKokonaisluku(t("613"), eiPalkkoja ? 1 : 0, true);
    LopetaTietue();
}
