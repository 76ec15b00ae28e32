#include "filings/paymentforms/sepamaksuajo.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "filings/paymentforms/sepamaksutaulu.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/aineistotunnisteet.h"
#include "filings/payments/maksuaineisto.h"
#include "filings/payments/muistio.h"
#include "filings/payments/pankkipaivat.h"
#include "filings/payments/sepamaksut.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/format/datetimeformat.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

bool kansioOlemassa(const QString &tiedosto)
{
    return !tiedosto.isEmpty() && QFileInfo(QFileInfo(tiedosto).absolutePath()).isDir();
}

} // namespace

SepaMaksuajo::SepaMaksuajo(Database &db, const MaksuTili &tili)
    : m_db(db)
    , m_tili(tili)
{
}

bool SepaMaksuajo::aja()
{
    const auto kylla = [this](const QString &kysymys) { return kysy && kysy(kysymys); };
    Transaction transaktio(m_db);
    TaytaSEPAMaksut(m_db, m_tili.IBANTilinumero);
    if (!KaikillaSEPAMaksuillaIBAN(m_db)) {
        TDModVN::Ilmoita(QStringLiteral("Virhe: TFormMaksuaineistonLuonti.MuodostaSEPA_Aineisto, query 2"), 0);
        throw std::runtime_error("Kaikilla palkansaajilla tulee olla Iban tilinumerot!\rMaksuaineistoa ei voida luoda");
    }
    LaskeSEPAMaksujenPaivat(m_db, yhteinenPaiva);
    if (tarkistettu)
        tarkistettu();

    QString polku = tiedosto;
    if (!kansioOlemassa(polku)) {
        polku = TiedostoNimi(m_tili);
        if (!kansioOlemassa(polku))
            throw std::runtime_error("Maksuaineiston polku on virheellinen!");
    }
    if (QFileInfo::exists(polku)
        && !kylla(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on jo olemassa!\r")
                  + QStringLiteral("Haluatko korvata aiemman tiedoston?")))
        return false;

    TKQMaksuAineistoObj aineisto;
    aineisto.setTietokanta(&m_db);
    aineisto.MaksuTaulu = QDir(m_db.folder()).filePath(QStringLiteral("VN_SEPAMaksut.db"));
    aineisto.MaksuTiedostoTaulu = QDir(m_db.folder()).filePath(QStringLiteral("VN_LMPRek.db"));
    aineisto.setTilinumero(m_tili.IBANTilinumero);
    aineisto.setHakemisto(QFileInfo(polku).absolutePath());
    aineisto.Perusnimi = QFileInfo(polku).fileName();
    aineisto.Tunnus = m_tili.Tunnus;
    aineisto.TunnusSepa = m_tili.TunnusSepa;
    aineisto.MaksajanBIC = m_tili.BICKoodi;
    aineisto.setRahayksikko(1);
    aineisto.MaksajanNimi = maksajanNimi;
    // The common debit date is a bank day, as the rows' dates are.
    aineisto.VeloitusPaiva = yhteinenPaiva.isValid() ? SeuraavaPankkipaiva(0, qMax(yhteinenPaiva, Clock::today())) : QDate();
    aineisto.XMLDokumentti = &m_dokumentti;
    aineisto.MaksajanMaakoodi = QStringLiteral("FI");

    const std::optional<QString> tunniste =
        kysyTunniste ? kysyTunniste(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Clock::now())) : std::nullopt;
    if (!tunniste || tunniste->isEmpty()) {
        MuistioIlmoitus(QStringLiteral("SEPA-aineiston luonti peruttiin !!"));
        return false;
    }
    // The banks refuse a file whose identifier holds other characters than
    // theirs; nothing is made, and the run can be made again.
    if (const QString virhe = SepaTunnisteenVirhe(*tunniste); !virhe.isEmpty()) {
        MuistioVirhe(virhe);
        return false;
    }
    if (const QString aiempi = AiempiAineistoTunnisteella(m_db, *tunniste, Clock::today());
        !aiempi.isEmpty()
        && !kylla(QStringLiteral("Aineistotunniste \"%1\" on jo annettu aineistolle %2. Pankki voi hylätä "
                                 "aineiston, jonka tunniste on käytetty kolmen kuukauden sisällä.\r"
                                 "Tehdäänkö aineisto silti tällä tunnisteella?")
                      .arg(*tunniste, aiempi))) {
        MuistioIlmoitus(QStringLiteral("SEPA-aineiston luonti peruttiin !!"));
        return false;
    }
    aineisto.AineistoTunniste = *tunniste;
    aineisto.AineistoTyyppi = 1;
    if (!aineisto.Aja())
        return false;
    // The pays, the payments and the register commit together; the file
    // takes its name after that (a failure leaves the bank folder, the
    // register and the pays as they were).
    try {
        MerkitsePalkatMaksetuiksi(m_db);
    } catch (const std::exception &e) {
        MuistioVirhe(QStringLiteral("Palkkojen merkintä maksetuiksi epäonnistui, eikä maksuaineistoa tehty:\r") + virheTeksti(e)
                     + AiemmatTiedostot({aineisto.Tiedosto()}));
        return false;
    }
    try {
        transaktio.commit();
    } catch (const std::exception &e) {
        MuistioVirhe(QStringLiteral("Tietokannan tallennus epäonnistui, eikä maksuaineistoa tehty:\r") + virheTeksti(e)
                     + AiemmatTiedostot({aineisto.Tiedosto()}));
        return false;
    }
    if (!aineisto.Viimeistele())
        return false;
    m_tehty = aineisto.Tiedosto();
    m_tunniste = *tunniste;
    return true;
}
