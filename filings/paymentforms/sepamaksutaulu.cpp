#include "filings/paymentforms/sepamaksutaulu.h"

#include "filings/payments/pankkipaivat.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"

#include <QList>

namespace {

const QString Merkitty = QStringLiteral("X");
const int Hyvaksytty = 1;
const int Maksettu = 2;
const int Viestina = 5;
const int Maksettava = 2;

QString teksti(Query &q, const char *nimi)
{
    return q.fieldByName(QString::fromLatin1(nimi)).asString();
}

// A date of the payment's message: ten characters, "dd.mm.yyyy", whatever
// the screen shows.
QString viestinPaiva(Query &q, const char *nimi)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), q.fieldByName(QString::fromLatin1(nimi)).asDate());
}

} // namespace

void TaytaSEPAMaksut(Database &db, const QString &veloitusIBAN)
{
    db.execute(QStringLiteral("DELETE FROM VN_SEPAMaksut"));
    Query q;
    q.setDatabase(&db);
    q.addSql(QStringLiteral("SELECT p.PalkkaNro, p.KuittausPvm, p.AlkaaPvm, p.LoppuuPvm, p.SaaRahaa,"));
    q.addSql(QStringLiteral("h.Sukunimi, h.Etunimet, h.Lahios, h.Postinro, h.PostiPaikka, h.Tilinro, h.maatunnus,"));
    q.addSql(QStringLiteral("h.BICKoodi, h.IBANTilinumero, h.TekijaNro, h.Hetu"));
    q.addSql(QStringLiteral("FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro"));
    q.addSql(QStringLiteral("WHERE p.Valittu = :Valittu AND p.PVaihe = :Vaihe ORDER BY p.PalkkaNro"));
    q.setParam(QStringLiteral("Valittu"), Merkitty);
    q.setParam(QStringLiteral("Vaihe"), Hyvaksytty);
    q.open();
    const QString lisays = QStringLiteral(
        "INSERT INTO VN_SEPAMaksut (Nro, EraPVM, ToiNimi, ToiKatuos, ToiPosNro, ToiPosOs, ToiTiliNro, ViiteTapa, Viite,"
        " LaskunSumma, MVaihe, MaksuTied, MaksutiedostoPVM, VeloitusPVM, Valittu, VeloitusPTiliSepa, MaaKoodi,"
        " ToiTiliBIC, ToiTiliNroSepa, LaskuNro, SEPAsotu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QDate paikanpitaja(2003, 1, 1);
    for (q.first(); !q.eof(); q.next()) {
        const QString iban = teksti(q, "IBANTilinumero");
        db.execute(lisays,
                   {q.fieldByName(QStringLiteral("PalkkaNro")).asInteger(),
                    q.fieldByName(QStringLiteral("KuittausPvm")).asDate(),
                    teksti(q, "Sukunimi") + u' ' + teksti(q, "Etunimet"), teksti(q, "Lahios"), teksti(q, "Postinro"),
                    teksti(q, "PostiPaikka"), teksti(q, "Tilinro"), Viestina,
                    QStringLiteral("Palkka ajalta ") + viestinPaiva(q, "AlkaaPvm") + QStringLiteral(" - ")
                        + viestinPaiva(q, "LoppuuPvm"),
                    q.fieldByName(QStringLiteral("SaaRahaa")).asFloat(), Maksettava, QString(), QString(),
                    paikanpitaja, Merkitty, veloitusIBAN, teksti(q, "maatunnus"), teksti(q, "BICKoodi"),
                    iban.isEmpty() ? QVariant() : QVariant(iban), teksti(q, "TekijaNro"), teksti(q, "Hetu")});
    }
}

bool KaikillaSEPAMaksuillaIBAN(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE ToiTiliNroSepa IS NULL OR ToiTiliNroSepa = ''"))
               .toInt()
        == 0;
}

void LaskeSEPAMaksujenPaivat(Database &db, const QDate &yhteinenPaiva)
{
    struct Rivi {
        int nro;
        QDate paiva;
    };
    QList<Rivi> rivit;
    {
        Query q;
        q.setDatabase(&db);
        q.setSql(QStringLiteral("SELECT Nro, EraPVM FROM VN_SEPAMaksut ORDER BY Nro"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            rivit << Rivi{q.fieldByName(QStringLiteral("Nro")).asInteger(), q.fieldByName(QStringLiteral("EraPVM")).asDate()};
    }
    for (const Rivi &r : rivit) {
        QDate palkka = r.paiva;
        QDate veloitus = yhteinenPaiva.isValid() ? yhteinenPaiva : palkka;
        LaskePaivat(veloitus, palkka);
        if (yhteinenPaiva.isValid())
            palkka = SeuraavaPankkipaiva(1, veloitus);
        db.execute(QStringLiteral("UPDATE VN_SEPAMaksut SET EraPVM = ?, SEPApalkkaPv = ? WHERE Nro = ?"),
                   {veloitus, palkka, r.nro});
    }
}

void MerkitsePalkatMaksetuiksi(Database &db)
{
    // The pays of the file found by their keys, not by reading every pay.
    const QString tiedostossa = QStringLiteral(" WHERE PalkkaNro IN (SELECT Nro FROM VN_SEPAMaksut)");
    db.execute(QStringLiteral("UPDATE VN_PALKAT SET KuittausPvm = (SELECT s.SEPApalkkaPv FROM VN_SEPAMaksut s "
                              "WHERE s.Nro = VN_PALKAT.PalkkaNro)")
               + tiedostossa);
    db.execute(QStringLiteral("UPDATE VN_PALKAT SET PVaihe = ?, Valittu = ''") + tiedostossa
                   + QStringLiteral(" AND Valittu = ? AND PVaihe = ?"),
               {Maksettu, Merkitty, Hyvaksytty});
}
