#include "repair/uudelleenrakennus.h"

#include "repair/taulunkuvaus.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"

#include <sqlite3.h>

namespace {

constexpr int Eranakoko = 500;
constexpr qint64 SuurinHyppy = qint64(1) << 40;

class Rakentaja {
public:
    Rakentaja(KorjausYhteys &yhteys, const QString &tietokanta, const TaulunKuvaus &kuvaus, Uudelleenrakennus &tulos)
        : m_yhteys(yhteys), m_tietokanta(tietokanta), m_kuvaus(kuvaus), m_tulos(tulos)
    {
    }

    bool rakenna()
    {
        const QString taulu = m_kuvaus.nimi;
        const QString vanha = taulu + QStringLiteral("_VANHA_KORJAUS");
        return poistaVanhanLiitteet(taulu) && aja(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(lainattuNimi(taulu), lainattuNimi(vanha)))
            && luoUusi() && kopioi(vanha, taulu) && poistaVanha(vanha);
    }

    // True when the file must be vacuumed after the commit.
    bool tiivistettava() const { return m_tiivistettava; }

private:
    bool aja(const QString &sql, const QVariantList &arvot = {})
    {
        if (m_yhteys.aja(sql, arvot) == SQLITE_OK)
            return true;
        m_tulos.virhe = m_yhteys.virhe();
        return false;
    }

    // A table whose pages are damaged cannot be dropped the usual way (the
    // drop reads every page to free it): its description is taken out of the
    // schema instead, and the vacuum after the commit leaves its pages out of
    // the file.
    bool poistaVanha(const QString &vanha)
    {
        if (m_tulos.ohitetutAlueet == 0)
            return aja(QStringLiteral("DROP TABLE ") + lainattuNimi(vanha));
        m_tiivistettava = true;
        return aja(QStringLiteral("PRAGMA writable_schema = ON"))
            && aja(QStringLiteral("DELETE FROM sqlite_master WHERE tbl_name = ?1"), {vanha})
            && aja(QStringLiteral("PRAGMA writable_schema = RESET"));
    }

    // The old table's indexes and triggers go first, so that the new table
    // can have them under their own names.
    bool poistaVanhanLiitteet(const QString &taulu)
    {
        const QList<QVariantList> liitteet = m_yhteys.rivit(
            QStringLiteral("SELECT type, name FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE "
                           "AND type IN ('index', 'trigger') AND sql IS NOT NULL"),
            {taulu});
        if (m_yhteys.viimeisinTulos() != SQLITE_OK) {
            m_tulos.virhe = m_yhteys.virhe();
            return false;
        }
        for (const QVariantList &liite : liitteet) {
            const QString laji = liite.at(0).toString() == QLatin1String("index") ? QStringLiteral("INDEX") : QStringLiteral("TRIGGER");
            if (!aja(QStringLiteral("DROP %1 %2").arg(laji, lainattuNimi(liite.at(1).toString()))))
                return false;
        }
        return true;
    }

    bool luoUusi()
    {
        for (const QString &lause : m_kuvaus.lauseet()) {
            if (!aja(lause))
                return false;
        }
        return true;
    }

    // The rows are read through a connection of their own, which sees the
    // table under its old name as last committed: a damaged page then fails
    // only that connection's reads, never the rebuilding transaction.
    bool kopioi(const QString &vanha, const QString &taulu)
    {
        KorjausYhteys lukija(m_tietokanta, KorjausYhteys::Tapa::Luku);
        const QStringList uudet = taulunSarakkeet(m_yhteys, taulu);
        QStringList yhteiset;
        for (const QString &sarake : taulunSarakkeet(m_yhteys, vanha)) {
            if (uudet.contains(sarake, Qt::CaseInsensitive))
                yhteiset << lainattuNimi(sarake);
        }
        if (yhteiset.isEmpty())
            return true;
        const QString sarakkeet = yhteiset.join(u',');
        QStringList paikat;
        for (int i = 1; i <= yhteiset.size(); ++i)
            paikat << QStringLiteral("?%1").arg(i);
        const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(lainattuNimi(taulu), sarakkeet, paikat.join(u','));
        const QString rike = avainrikeTaulu(taulu);
        const QString rikeLisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(lainattuNimi(rike), sarakkeet, paikat.join(u','));
        const QString haku = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT %3")
                                 .arg(sarakkeet, lainattuNimi(taulu)).arg(Eranakoko);
        bool rikeTauluOn = false;
        qint64 seuraava = std::numeric_limits<qint64>::min();
        qint64 hyppy = 1;
        for (;;) {
            QList<QVariantList> rivit = lukija.rivit(haku, {seuraava});
            const bool vaurio = lukija.viimeisinTulos() != SQLITE_OK;
            for (QVariantList &rivi : rivit) {
                seuraava = rivi.takeFirst().toLongLong() + 1;
                if (m_yhteys.aja(lisays, rivi) == SQLITE_OK) {
                    ++m_tulos.kopioidut;
                    continue;
                }
                if (m_yhteys.viimeisinTulos() != SQLITE_CONSTRAINT) {
                    m_tulos.virhe = m_yhteys.virhe();
                    return false;
                }
                if (!rikeTauluOn && !aja(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 AS SELECT %2 FROM %3 WHERE 0")
                                             .arg(lainattuNimi(rike), sarakkeet, lainattuNimi(taulu))))
                    return false;
                rikeTauluOn = true;
                if (!aja(rikeLisays, rivi))
                    return false;
                ++m_tulos.avainrikkeet;
            }
            if (!vaurio) {
                hyppy = 1;
                if (rivit.size() < Eranakoko)
                    return true;
                continue;
            }
            // A damaged page: the rows read so far are kept, and the copy
            // goes on past it with ever longer jumps.
            if (hyppy == 1)
                ++m_tulos.ohitetutAlueet;
            if (seuraava == std::numeric_limits<qint64>::min())
                seuraava = 0;
            seuraava += hyppy;
            hyppy *= 2;
            if (hyppy > SuurinHyppy)
                return true;
        }
    }

    KorjausYhteys &m_yhteys;
    const QString m_tietokanta;
    const TaulunKuvaus &m_kuvaus;
    Uudelleenrakennus &m_tulos;
    bool m_tiivistettava = false;
};

} // namespace

QString avainrikeTaulu(const QString &taulu)
{
    return QStringLiteral("KEYVIOL_") + taulu;
}

Uudelleenrakennus rakennaTauluUudelleen(const QString &taulupolku)
{
    const TaulunSijainti sijainti = sijaintiPolusta(taulupolku);
    Uudelleenrakennus tulos;
    KorjausYhteys yhteys(sijainti.tietokanta, KorjausYhteys::Tapa::Kirjoitus);
    if (!yhteys.auki()) {
        tulos.virhe = yhteys.virhe();
        return tulos;
    }
    // Readers may go on until the commit; another writer fails the rebuild.
    if (yhteys.aja(QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK) {
        tulos.virhe = yhteys.virhe();
        return tulos;
    }
    const QString nimi = yhteys.arvo(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                                     {sijainti.taulu}).toString();
    const std::optional<TaulunKuvaus> kuvaus = nimi.isEmpty() ? std::nullopt : kuvaaTaulu(yhteys, nimi);
    if (!kuvaus) {
        tulos.tulos = Uudelleenrakennus::Tulos::RakenneVirhe;
        tulos.virhe = yhteys.virhe();
        yhteys.aja(QStringLiteral("ROLLBACK"));
        return tulos;
    }
    Rakentaja rakentaja(yhteys, sijainti.tietokanta, *kuvaus, tulos);
    if (!rakentaja.rakenna() || yhteys.aja(QStringLiteral("COMMIT")) != SQLITE_OK) {
        if (tulos.virhe.isEmpty())
            tulos.virhe = yhteys.virhe();
        yhteys.aja(QStringLiteral("ROLLBACK"));
        tulos.kopioidut = tulos.avainrikkeet = 0;
        return tulos;
    }
    tulos.tulos = Uudelleenrakennus::Tulos::Onnistui;
    if (rakentaja.tiivistettava())
        yhteys.aja(QStringLiteral("VACUUM"));
    return tulos;
}
