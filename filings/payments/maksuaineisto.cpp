#include "filings/payments/maksuaineisto.h"

#include "banking/iban.h"
#include "banking/tilinumero.h"
#include "data/virheteksti.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "filings/payments/maksuaineistonimi.h"
#include "filings/payments/maksutietueet.h"
#include "filings/payments/muistio.h"
#include "filings/payments/sepaaineisto.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QInputDialog>
#include <QMessageBox>

namespace {

const QString Merkitty = QStringLiteral("X");
const int Maksettava = 2;   // MVaihe of a row waiting for its file
const int Lahetetty = 3;    // MVaihe of a row written into a file

// The folder and table name of "<folder>/<table>.db".
struct TaulunPaikka {
    QString kansio;
    QString nimi;
};

TaulunPaikka paikka(const QString &polku)
{
    const QFileInfo tieto(polku);
    return {tieto.absolutePath(), tieto.completeBaseName()};
}

bool kansioOlemassa(const QString &kansio)
{
    return !kansio.isEmpty() && QFileInfo(kansio).isDir();
}

bool taulussa(Database &db, const QString &taulu)
{
    Table t;
    t.setDatabase(&db);
    t.setTableName(taulu);
    return t.exists();
}

const QString PankkiryhmaLause = QStringLiteral(
    "Jotkut pankkiryhmät käsittelevät useasta pankkiin lähetetystä samannimisestä maksutiedostosta vain viimeisimmän.");

// A row of the payment table as the two file formats read it.
struct MaksuRivi {
    int nro = 0;
    SepaMaksu sepa;
    KotimainenMaksu kotimainen;
};

QList<MaksuRivi> lueMaksut(Database &db, const QString &taulu, const QString &tili)
{
    Query q;
    q.setDatabase(&db);
    q.addSql(QStringLiteral("SELECT * FROM ") + quoteIdentifier(taulu));
    q.addSql(QStringLiteral("WHERE VeloitusPTiliSepa = :Tili AND MVaihe = :Vaihe AND Valittu = :Valittu"));
    q.addSql(QStringLiteral("ORDER BY EraPVM, Nro"));
    q.setParam(QStringLiteral("Tili"), tili);
    q.setParam(QStringLiteral("Vaihe"), Maksettava);
    q.setParam(QStringLiteral("Valittu"), Merkitty);
    q.open();
    QList<MaksuRivi> rivit;
    for (q.first(); !q.eof(); q.next()) {
        auto kentta = [&q](const char *nimi) -> Field & { return q.fieldByName(QString::fromLatin1(nimi)); };
        MaksuRivi r;
        r.nro = kentta("Nro").asInteger();
        SepaMaksu &s = r.sepa;
        s.Nro = r.nro;
        s.EraPVM = kentta("EraPVM").asDate();
        s.VeloitusPTiliSepa = kentta("VeloitusPTiliSepa").asString();
        s.ToiNimi = kentta("ToiNimi").asString();
        s.Maakoodi = kentta("MaaKoodi").asString();
        s.ToiTiliNroSepa = kentta("ToiTiliNroSepa").asString();
        s.ToiTiliBIC = kentta("ToiTiliBIC").asString();
        s.ViiteTapa = qint16(kentta("ViiteTapa").asInteger());
        s.LaskuNro = kentta("LaskuNro").asString();
        s.SEPAsotu = kentta("SEPAsotu").asString();
        s.Viite = kentta("Viite").asString();
        s.LaskunSumma = kentta("LaskunSumma").asFloat();
        KotimainenMaksu &k = r.kotimainen;
        k.EraPVM = s.EraPVM;
        k.ToiNimi = s.ToiNimi;
        k.ToiKatuOs = s.ToiKatuOs = kentta("ToiKatuos").asString();
        k.ToiPosNro = s.ToiPosNro = kentta("ToiPosNro").asString();
        k.ToiPosOs = s.ToiPosOs = kentta("ToiPosOs").asString();
        k.ToiTiliNro = kentta("ToiTiliNro").asString();
        k.ViiteTapa = s.ViiteTapa;
        k.Viite = s.Viite;
        k.LaskunSumma = s.LaskunSumma;
        rivit << r;
    }
    return rivit;
}

// Runs `tyo` on the caller's connection, or on one opened on `kansio`.
template <typename Tyo>
bool kannassa(Database *annettu, const QString &kansio, Tyo tyo)
{
    if (annettu)
        return tyo(*annettu);
    Database oma;
    oma.open(kansio);
    return tyo(oma);
}

// A question box fits the screen with this many lines of the converted texts.
constexpr int MuunnoksiaKysymyksessa = 8;

// Shows what the bank will read of the texts it had to convert and asks
// whether the file is made so; a longer list than the question box holds is
// shown whole in the scrolling memo window first.
bool muunnoksetHyvaksytty(const QStringList &muunnokset)
{
    QStringList rivit = muunnokset.mid(0, MuunnoksiaKysymyksessa);
    if (muunnokset.size() > MuunnoksiaKysymyksessa) {
        NaytaMuistio(muunnokset, QStringLiteral("- pankin merkistöön muunnetut tiedot"));
        rivit << QStringLiteral("... ja %1 muuta riviä, jotka näkyivät muistiossa.")
                     .arg(muunnokset.size() - MuunnoksiaKysymyksessa);
    }
    return MuistioKysy(QStringLiteral("Pankki ei hyväksy kaikkia kirjoitettuja merkkejä, joten ne muunnetaan pankin "
                                      "merkistöön. Pankki lukee tiedot näin:\r")
                       + rivit.join(u'\r') + QStringLiteral("\r\rTehdäänkö maksuaineisto näillä tiedoilla?"))
           == QMessageBox::Yes;
}

} // namespace

TKQMaksuAineistoObj::TKQMaksuAineistoObj()
    : KysyNimi([](const QString &oletus) -> std::optional<QString> {
        bool ok = false;
        const QString nimi = QInputDialog::getText(nullptr, QStringLiteral("Maksuaineiston tiedostonimi"),
                                                   QStringLiteral("Anna tiedostonimi maksuaineistolle:"),
                                                   QLineEdit::Normal, oletus, &ok);
        return ok ? std::optional<QString>(nimi) : std::nullopt;
    })
{
}

TKQMaksuAineistoObj::~TKQMaksuAineistoObj() = default;

void TKQMaksuAineistoObj::setTilinumero(const QString &tili)
{
    QString virhe;
    if (AineistoTyyppi == 1 || tili.isEmpty() || IBANTarkiste(tili, &virhe) == 1) {
        m_tilinumero = tili;
        return;
    }
    if (!virhe.isEmpty())
        MuistioIlmoitus(virhe);
    MuistioVirhe(QStringLiteral("Tilinumero väärin!"));
}

void TKQMaksuAineistoObj::setHakemisto(const QString &hakemisto)
{
    if (hakemisto.isEmpty() || hakemisto.endsWith(u'/'))
        m_hakemisto = hakemisto;
    else
        m_hakemisto = hakemisto + u'/';
}

void TKQMaksuAineistoObj::setRahayksikko(qint16 rahayksikko)
{
    if (rahayksikko == 0 || rahayksikko == 1)
        m_rahayksikko = rahayksikko;
}

bool TKQMaksuAineistoObj::TarkistaAsetukset()
{
    m_rivit.clear();
    auto taulunTiedosto = [this](const QString &polku) {
        const TaulunPaikka p = paikka(polku);
        if (m_tietokanta && QDir(m_tietokanta->folder()) == QDir(p.kansio))
            return taulussa(*m_tietokanta, p.nimi);
        if (!QFileInfo::exists(QDir(p.kansio).filePath(Database::FileName)))
            return false;
        return kannassa(nullptr, p.kansio, [&p](Database &db) { return taulussa(db, p.nimi); });
    };
    const struct {
        bool puuttuu;
        QString viesti;
    } tarkistukset[] = {
        {MaksuTaulu.isEmpty(), QStringLiteral("Maksutaulua ei ole määritelty!")},
        {!taulunTiedosto(MaksuTaulu), QStringLiteral("Maksutaulua ei ole olemassa!\r") + MaksuTaulu},
        {MaksuTiedostoTaulu.isEmpty(), QStringLiteral("Maksutiedostotaulua ei ole määritelty!")},
        {!taulunTiedosto(MaksuTiedostoTaulu), QStringLiteral("Maksutiedostotaulua ei ole olemassa!\r") + MaksuTiedostoTaulu},
        {m_tilinumero.isEmpty(), QStringLiteral("Pankkitilinumeroa ei ole määritelty!")},
        {m_hakemisto.isEmpty(), QStringLiteral("Maksuaineiston hakemistopolkua ei ole määritelty!")},
        {!kansioOlemassa(m_hakemisto), QStringLiteral("Maksuaineiston hakemistopolkua ei ole olemassa!")},
        {Perusnimi.isEmpty(), QStringLiteral("Maksuaineiston tiedostonimeä ei ole määritelty!")},
        {TunnusSepa.isEmpty(), QStringLiteral("Pankkitilin tunnusta ei ole määritelty!")},
    };
    for (const auto &t : tarkistukset) {
        if (t.puuttuu) {
            MuistioVirhe(t.viesti);
            return false;
        }
    }
    if (VeloitusPaiva.isValid() && VeloitusPaiva < Clock::today())
        VeloitusPaiva = Clock::today();
    return true;
}

bool TKQMaksuAineistoObj::rekisteroityTanaan(Database &db, const QString &tiedosto) const
{
    const QDate tanaan = Clock::today();
    Query q;
    q.setDatabase(&db);
    q.addSql(QStringLiteral("SELECT COUNT(*) Lkm FROM ") + quoteIdentifier(paikka(MaksuTiedostoTaulu).nimi));
    q.addSql(QStringLiteral("WHERE Aika >= :Alku AND Aika <= :Loppu AND Tiedosto = :Tiedosto"));
    q.setParam(QStringLiteral("Alku"), QDateTime(tanaan, QTime(0, 0)));
    q.setParam(QStringLiteral("Loppu"), QDateTime(tanaan.addDays(1), QTime(0, 0)));
    q.setParam(QStringLiteral("Tiedosto"), QFileInfo(tiedosto).fileName());
    q.open();
    return q.fieldByName(QStringLiteral("Lkm")).asInteger() > 0;
}

bool TKQMaksuAineistoObj::vapaa(Database &db, const QString &tiedosto) const
{
    return !QFileInfo::exists(tiedosto) && !rekisteroityTanaan(db, tiedosto);
}

void TKQMaksuAineistoObj::MuodostaTiedostoNimi()
{
    kannassa(m_tietokanta, paikka(MaksuTiedostoTaulu).kansio, [this](Database &db) {
        MaksuaineistonNimeaminen n;
        n.hakemisto = m_hakemisto;
        n.perusnimi = Perusnimi;
        n.nimeamistapa = Nimeamistapa;
        n.pankkiryhma = PankkiRyhma(m_tilinumero);
        n.sepa = AineistoTyyppi == 1;
        n.paiva = Clock::today();
        n.vapaa = [this, &db](const QString &tiedosto) { return vapaa(db, tiedosto); };
        const MaksuaineistonNimi nimi = MuodostaMaksuaineistonNimi(n);
        m_tiedosto = nimi.tiedosto;
        if (nimi.kaikkiVarattu && Nimeamistapa == 1)
            MuistioIlmoitus(QStringLiteral("Poista vanhoja maksuaineistoja. Korvataan edellinen maskuaineisto.\r"
                                           "Maksuaineistojen polku :")
                            + AineistojenPolku);
        return true;
    });
}

std::optional<QString> TKQMaksuAineistoObj::uusiNimi()
{
    const std::optional<QString> nimi = KysyNimi(m_tiedosto);
    if (!nimi) {
        MuistioIlmoitus(QStringLiteral("Maksuaineiston luonti peruutettu."));
        return std::nullopt;
    }
    m_tiedosto = *nimi;
    return nimi;
}

bool TKQMaksuAineistoObj::valitseTiedosto(Database &db)
{
    MuodostaTiedostoNimi();
    if (KysyTiedostoNimi && !uusiNimi())
        return false;
    m_luontiAika = FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Clock::now());
    while (m_tiedosto.isEmpty() || !kansioOlemassa(QFileInfo(m_tiedosto).absolutePath())) {
        MuistioVirhe(QStringLiteral("Antamaasi hakemistoa ei ole olemassa!"));
        if (!uusiNimi())
            return false;
    }
    while (QFileInfo::exists(m_tiedosto)) {
        if (MuistioKysy(QStringLiteral("VAROITUS:Maksutiedosto ") + m_tiedosto + QStringLiteral(" on jo olemassa!") + u'\r'
                        + PankkiryhmaLause + QStringLiteral("\rYLIKIRJOITETAANKO?"))
            == QMessageBox::Yes)
            break;
        if (!uusiNimi())
            return false;
    }
    while (!QFileInfo::exists(m_tiedosto) && rekisteroityTanaan(db, m_tiedosto)) {
        if (MuistioKysy(QStringLiteral("VAROITUS: ") + m_tiedosto + QStringLiteral(" -niminen maksutiedosto on jo luotu tänään!")
                        + u'\r' + PankkiryhmaLause + QStringLiteral("\rLUODAANKO TIEDOSTO?"))
            == QMessageBox::Yes)
            break;
        if (!uusiNimi())
            return false;
    }
    return true;
}

bool TKQMaksuAineistoObj::Viimeistele()
{
    if (!m_kesken)
        return true;
    QString virhe;
    const bool valmis = m_kesken->viimeistele(&virhe);
    m_kesken.reset();
    if (!valmis)
        MuistioVirhe(virhe);
    return valmis;
}

void TKQMaksuAineistoObj::Peru()
{
    m_kesken.reset();
}

bool TKQMaksuAineistoObj::Aja()
{
    KursoriVartija kursori(Qt::WaitCursor);
    if (!TarkistaAsetukset())
        return false;
    return kannassa(m_tietokanta, paikka(MaksuTaulu).kansio, [this](Database &db) {
        if (!taulussa(db, paikka(MaksuTiedostoTaulu).nimi)) {
            MuistioVirhe(QStringLiteral("Maksutiedostotaulun avaus ei onnistunut!"));
            return false;
        }
        if (!valitseTiedosto(db))
            return false;
        return ajaTietokannassa(db);
    });
}

bool TKQMaksuAineistoObj::ajaTietokannassa(Database &db)
{
    const QString maksuTaulu = paikka(MaksuTaulu).nimi;
    // A refusal names the file of this name an earlier run left: it stays,
    // and a bank program reading a fixed name would send it again.
    const auto hylkaa = [this](const QString &viesti) {
        MuistioVirhe(viesti + AiemmatTiedostot({m_tiedosto}));
        return false;
    };
    QList<MaksuRivi> rivit = lueMaksut(db, maksuTaulu, m_tilinumero);
    if (rivit.isEmpty())
        return hylkaa(QStringLiteral("Ei yhtään maksettavaa maksua tälle pankkitilille!"));

    // The file's content and each row's debit date.
    QByteArray sisalto;
    QHash<int, QDate> veloitukset;   // the execution date of each payment, by its number
    if (AineistoTyyppi == 0) {
        KotimainenAineisto aineisto;
        aineisto.muoto = Nimeamistapa == 3 ? Tietuemuoto::MAKS : Tietuemuoto::LM03;
        aineisto.Tilinumero = m_tilinumero;
        aineisto.Tunnus = Tunnus;
        aineisto.MaksajanNimi = MaksajanNimi;
        aineisto.Rahayksikko = m_rahayksikko;
        aineisto.VeloitusPaiva = VeloitusPaiva;
        aineisto.PeitaTilinumero = PeitaTilinumero;
        aineisto.NaytaAineisto = NaytaAineisto;
        QList<KotimainenMaksu> maksut;
        for (const MaksuRivi &r : rivit)
            maksut << r.kotimainen;
        const KotimaisetTietueet tietueet = MuodostaKotimaisetTietueet(aineisto, maksut);
        if (!tietueet.onnistui())
            return hylkaa(tietueet.virhe);
        m_rivit = tietueet.rivit;
        for (int i = 0; i < rivit.size(); ++i)
            veloitukset.insert(rivit.at(i).nro, maksut.at(i).VeloitusPVM);
        Windows1252Writer kirjoittaja;
        kirjoittaja.addLines(m_rivit);
        QString virhe;
        if (!kirjoittaja.encode(&sisalto, &virhe))
            return hylkaa(virhe);
    } else if (AineistoTyyppi == 1) {
        if (!XMLDokumentti)
            return false;
        SepaAineisto aineisto;
        aineisto.MaksajanNimi = MaksajanNimi;
        aineisto.AineistoTunniste = AineistoTunniste;
        aineisto.TunnusSepa = TunnusSepa;
        aineisto.MaksajanBIC = MaksajanBIC;
        aineisto.MaksajanMaakoodi = MaksajanMaakoodi;
        aineisto.VeloitusPaiva = VeloitusPaiva;
        QList<SepaMaksu> maksut;
        for (const MaksuRivi &r : rivit)
            maksut << r.sepa;
        const QStringList muunnokset = TaytaSepaAineisto(*XMLDokumentti, aineisto, maksut);
        sisalto = XMLDokumentti->teksti();
        XMLDokumentti->tyhjenna();
        // The person sees what the bank will read before anything is
        // written or marked, and may stop to correct the texts.
        if (!muunnokset.isEmpty() && !muunnoksetHyvaksytty(muunnokset)) {
            MuistioIlmoitus(QStringLiteral("SEPA-aineiston luonti peruttiin !!"));
            return false;
        }
        for (const SepaMaksu &m : maksut)
            veloitukset.insert(m.Nro, m.VeloitusPVM);
    } else {
        return false;
    }

    const QString nimi = QFileInfo(m_tiedosto).fileName();
    const QString kansio = QFileInfo(m_tiedosto).absolutePath();
    const QString taulu = quoteIdentifier(maksuTaulu);
    const QString rekisteri = paikka(MaksuTiedostoTaulu).nimi;
    m_kesken = std::make_unique<KeskenerainenAineisto>();
    QString virhe;
    if (!m_kesken->aloita(db, rekisteri, m_tiedosto, sisalto, &virhe))
        return hylkaa(QStringLiteral("Maksuaineiston tallennus tiedostoon ") + m_tiedosto + QStringLiteral(" epäonnistui:\r")
                      + virhe);
    // The payments, the register row and (in the caller's transaction) the
    // pays commit together; the file takes its name after that commit.
    const auto vaihe = [&hylkaa](const QString &mika, const auto &tyo) {
        try {
            tyo();
            return true;
        } catch (const std::exception &e) {
            return hylkaa(mika + QStringLiteral(" epäonnistui, eikä maksuaineistoa tehty:\r") + virheTeksti(e));
        }
    };
    Transaction transaktio(db);
    const bool tehty = vaihe(QStringLiteral("Maksujen merkintä lähetetyiksi"), [&] {
        for (const MaksuRivi &r : rivit)
            db.execute(QStringLiteral("UPDATE ") + taulu + QStringLiteral(" SET VeloitusPVM = ? WHERE Nro = ?"),
                       {veloitukset.value(r.nro), r.nro});
        db.execute(QStringLiteral("UPDATE ") + taulu
                       + QStringLiteral(" SET MVaihe = ?, MaksuTied = ?, MaksuTiedostoPVM = ? "
                                        "WHERE VeloitusPTiliSepa = ? AND Valittu = ?"),
                   {Lahetetty, nimi, m_luontiAika, m_tilinumero, Merkitty});
    }) && vaihe(QStringLiteral("Maksutiedostotauluun lisäys"), [&] {
        Table t;
        t.setDatabase(&db);
        t.setTableName(rekisteri);
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("Aika")).setAsDateTime(Clock::now());
        t.fieldByName(QStringLiteral("Tiedosto")).setAsString(nimi);
        t.fieldByName(QStringLiteral("Polku")).setAsString(kansio);
        t.fieldByName(QStringLiteral("YritysNro")).setAsString(QFileInfo(paikka(MaksuTaulu).kansio).fileName());
        t.fieldByName(QStringLiteral("Tunniste")).setAsString(AineistoTunniste);
        t.post();
        t.close();
    }) && vaihe(QStringLiteral("Tietokannan tallennus"), [&] { transaktio.commit(); });
    if (!tehty) {
        m_kesken.reset();
        return false;
    }
    // Inside the caller's transaction the caller finishes the file after its commit.
    if (!db.inTransaction() && !Viimeistele())
        return false;
    if (AineistoTyyppi == 0 && NaytaAineisto)
        NaytaMuistio(m_rivit, m_tiedosto);
    return true;
}
