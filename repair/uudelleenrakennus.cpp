#include "repair/uudelleenrakennus.h"

#include "repair/taulunkuvaus.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"

#include "platform/db/schema.h"

#include <sqlite3.h>

#include <QHash>

#include <limits>
#include <optional>

namespace {

constexpr int Eranakoko = 500;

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
    // schema instead; the check of the whole file after the run gives its
    // pages back.
    bool poistaVanha(const QString &vanha)
    {
        if (m_tulos.ohitetutAlueet == 0)
            return aja(QStringLiteral("DROP TABLE ") + lainattuNimi(vanha));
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
        asetaAvaintenTaytot(yhteiset);
        if (!kopioiRivit(lukija, taulu, yhteiset))
            return false;
        if (m_tulos.ohitetutAlueet > 0) {
            // The count reads the smallest index of the table when it has
            // one, which the damage of the table's own pages leaves whole.
            const QVariant kaikki = lukija.arvo(QStringLiteral("SELECT count(*) FROM ") + lainattuNimi(taulu));
            if (lukija.viimeisinTulos() == SQLITE_OK)
                m_tulos.ohitetutRivit = kaikki.toLongLong() - m_tulos.kopioidut - m_tulos.avainrikkeet;
        }
        return true;
    }

    // The rows come in rowid order a batch at a time. A damaged page shows
    // as a failing read or, when only its cells are garbled, as rows with
    // random rowids: a row counts only when it comes after the last good
    // one and its rowid leads back to the same row. The copy goes on from
    // the last good rowid, so that only the damaged page's rows are left out.
    bool kopioiRivit(KorjausYhteys &lukija, const QString &taulu, const QStringList &yhteiset)
    {
        const QString sarakkeet = yhteiset.join(u',');
        QStringList paikat;
        for (int i = 1; i <= yhteiset.size(); ++i)
            paikat << QStringLiteral("?%1").arg(i);
        const QString lisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(lainattuNimi(taulu), sarakkeet, paikat.join(u','));
        const QString rike = avainrikeTaulu(taulu);
        const QString rikeLisays = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(lainattuNimi(rike), sarakkeet, paikat.join(u','));
        const QString haku = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT %3")
                                 .arg(sarakkeet, lainattuNimi(taulu)).arg(Eranakoko);
        const QString koe = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT 1").arg(sarakkeet, lainattuNimi(taulu));
        m_tunnuksilla = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)").arg(sarakkeet, lainattuNimi(taulu));
        bool rikeTauluOn = false;
        qint64 seuraava = std::numeric_limits<qint64>::min();
        for (;;) {
            QList<QVariantList> rivit = lukija.rivit(haku, {seuraava});
            const bool vaurio = lukija.viimeisinTulos() != SQLITE_OK;
            const QHash<qint64, QVariantList> tunnuksilla = luetutTunnuksilla(lukija, rivit);
            bool vaurioonPaattyi = false;
            for (QVariantList &rivi : rivit) {
                if (!ehja(rivi, tunnuksilla)) {
                    aloitaAlue();
                    vaurioonPaattyi = true;
                    continue;
                }
                vaurioonPaattyi = false;
                const qint64 rowid = rivi.takeFirst().toLongLong();
                paataAlue(rowid);
                m_viimeisin = rowid;
                if (!kopioiRivi(lisays, rikeLisays, rike, sarakkeet, taulu, rivi, rikeTauluOn))
                    return false;
                if (rowid == std::numeric_limits<qint64>::max())
                    return true;
            }
            if (!vaurio && rivit.size() < Eranakoko) {
                paataAlue(std::nullopt);
                return true;
            }
            if (!vaurio && !vaurioonPaattyi) {
                seuraava = *m_viimeisin + 1;
                continue;
            }
            // A read error, or a batch that ended on the garbled rows of a
            // page: the copy goes on after the page.
            aloitaAlue();
            const qint64 alku = m_viimeisin ? *m_viimeisin + 1 : std::numeric_limits<qint64>::min();
            const std::optional<qint64> jatko = ohitaVaurio(lukija, koe, alku);
            if (!jatko) {
                paataAlue(std::nullopt);
                return true;
            }
            seuraava = *jatko;
        }
    }

    // The rows of a batch read again by their rowids; a read that fails on
    // a damaged page is made row by row, so that it fails only that row.
    QHash<qint64, QVariantList> luetutTunnuksilla(KorjausYhteys &lukija, const QList<QVariantList> &rivit) const
    {
        QHash<qint64, QVariantList> tulos;
        if (rivit.isEmpty())
            return tulos;
        QVariantList tunnukset;
        QStringList paikat;
        for (const QVariantList &rivi : rivit) {
            tunnukset << rivi.first();
            paikat << QStringLiteral("?%1").arg(tunnukset.size());
        }
        QList<QVariantList> luetut = lukija.rivit(m_tunnuksilla.arg(paikat.join(u',')), tunnukset);
        if (lukija.viimeisinTulos() != SQLITE_OK) {
            luetut.clear();
            for (const QVariant &tunnus : std::as_const(tunnukset)) {
                const QList<QVariantList> yksi = lukija.rivit(m_tunnuksilla.arg(QStringLiteral("?1")), {tunnus});
                if (lukija.viimeisinTulos() == SQLITE_OK)
                    luetut << yksi;
            }
        }
        for (const QVariantList &rivi : std::as_const(luetut))
            tulos.insert(rivi.first().toLongLong(), rivi);
        return tulos;
    }

    // A row read in rowid order is good when its rowid is past the last good
    // one and reading the rowid gives the same row.
    bool ehja(const QVariantList &rivi, const QHash<qint64, QVariantList> &tunnuksilla) const
    {
        const qint64 rowid = rivi.first().toLongLong();
        if (m_viimeisin && rowid <= *m_viimeisin)
            return false;
        const auto luettu = tunnuksilla.constFind(rowid);
        return luettu != tunnuksilla.constEnd() && *luettu == rivi;
    }

    // Rows are being left out from the one after the last good row on.
    void aloitaAlue()
    {
        if (m_vaurionAlku)
            return;
        m_vaurionAlku = m_viimeisin ? *m_viimeisin + 1 : std::numeric_limits<qint64>::min();
    }

    // The rows left out end before the good row `rowid` (nullopt: the table
    // ended); a range that covers no rowid tells of no lost row.
    void paataAlue(std::optional<qint64> rowid)
    {
        if (!m_vaurionAlku)
            return;
        const qint64 alku = *m_vaurionAlku;
        m_vaurionAlku.reset();
        const qint64 loppu = rowid ? *rowid - 1 : std::numeric_limits<qint64>::max();
        if (rowid && *rowid <= alku)
            return;
        ++m_tulos.ohitetutAlueet;
        m_tulos.alueet << OhitettuAlue {alku, loppu};
    }

    // A key field without a value gets the blank of its type (0, or an
    // empty text): a key with an empty field finds no row.
    void asetaAvaintenTaytot(const QStringList &yhteiset)
    {
        m_avaintenTaytot.clear();
        if (!m_kuvaus.luettelo)
            return;
        const TableDef &maaritys = *m_kuvaus.luettelo;
        for (int i = 0; i < maaritys.primaryKeyFieldCount; ++i) {
            const FieldDef &kentta = maaritys.fields.at(i);
            for (qsizetype kohta = 0; kohta < yhteiset.size(); ++kohta) {
                if (yhteiset.at(kohta).compare(lainattuNimi(kentta.name), Qt::CaseInsensitive) == 0)
                    m_avaintenTaytot.append({int(kohta), isTextType(kentta.type) ? QVariant(QStringLiteral("")) : QVariant(0)});
            }
        }
    }

    // The row with its empty key fields filled; false when none was empty.
    bool taytaAvain(QVariantList &rivi) const
    {
        bool taytetty = false;
        for (const auto &[kohta, arvo] : m_avaintenTaytot) {
            if (rivi.at(kohta).isNull()) {
                rivi[kohta] = arvo;
                taytetty = true;
            }
        }
        return taytetty;
    }

    bool kopioiRivi(const QString &lisays, const QString &rikeLisays, const QString &rike, const QString &sarakkeet,
                    const QString &taulu, const QVariantList &rivi, bool &rikeTauluOn)
    {
        // A row with an empty key field goes in with the field's blank, or
        // beside the table as it was when that breaks the key.
        QVariantList taytetty = rivi;
        const bool taytettiin = taytaAvain(taytetty);
        if (m_yhteys.aja(lisays, taytetty) == SQLITE_OK) {
            ++m_tulos.kopioidut;
            m_tulos.avaimetAnnettu += taytettiin;
            return true;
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
        return true;
    }

    // The first row at or after `alku`: its rowid, nullopt past the last
    // row, or not read when the way to it goes through a damaged page (a
    // failing read, or a garbled row: one before `alku`, or one its rowid
    // does not lead back to).
    struct Koe {
        bool luettu = false;
        std::optional<qint64> rowid;
    };
    Koe kokeile(KorjausYhteys &lukija, const QString &koe, qint64 alku) const
    {
        const QList<QVariantList> rivit = lukija.rivit(koe, {alku});
        if (lukija.viimeisinTulos() != SQLITE_OK)
            return {};
        if (rivit.isEmpty())
            return {true, std::nullopt};
        const qint64 rowid = rivit.first().first().toLongLong();
        if (rowid < alku || !ehja(rivit.first(), luetutTunnuksilla(lukija, rivit)))
            return {};
        return {true, rowid};
    }

    // The rows from `alku` on cannot be read as they are. Longer and longer
    // jumps find a rowid from which the table reads again; the last failing
    // jump and that rowid are then closed in on, so that the copy goes on
    // from the first rowid after the damaged range. Returns where the copy
    // goes on (nullopt: the damage reaches the end of the table).
    std::optional<qint64> ohitaVaurio(KorjausYhteys &lukija, const QString &koe, qint64 alku) const
    {
        using Suuri = __int128;
        const Suuri suurin = std::numeric_limits<qint64>::max();
        Suuri virheellinen = alku;
        Suuri luettava = 0;
        bool loytyi = false;
        Koe osuma;
        for (Suuri hyppy = 1; virheellinen < suurin; hyppy *= 2) {
            const Suuri kohta = std::min<Suuri>(Suuri(alku) + hyppy, suurin);
            const Koe tulos = kokeile(lukija, koe, qint64(kohta));
            if (tulos.luettu) {
                luettava = kohta;
                osuma = tulos;
                loytyi = true;
                break;
            }
            virheellinen = kohta;
        }
        if (!loytyi)
            return std::nullopt;
        while (luettava - virheellinen > 1) {
            const Suuri keski = virheellinen + (luettava - virheellinen) / 2;
            const Koe tulos = kokeile(lukija, koe, qint64(keski));
            if (tulos.luettu) {
                luettava = keski;
                osuma = tulos;
            } else {
                virheellinen = keski;
            }
        }
        return osuma.rowid;
    }

    KorjausYhteys &m_yhteys;
    const QString m_tietokanta;
    const TaulunKuvaus &m_kuvaus;
    Uudelleenrakennus &m_tulos;
    QList<QPair<int, QVariant>> m_avaintenTaytot;
    QString m_tunnuksilla;               // the rows of the rowids "IN (%1)"
    std::optional<qint64> m_viimeisin;   // the last good rowid copied
    std::optional<qint64> m_vaurionAlku; // the first rowid of the rows being left out
};

} // namespace

QString ohitettujenKuvaus(const QString &taulupolku, const Uudelleenrakennus &rakennus, const QString &varmuuskopio)
{
    QStringList alueet;
    for (const OhitettuAlue &alue : rakennus.alueet) {
        const QString alku = alue.alku == std::numeric_limits<qint64>::min() ? QString() : QString::number(alue.alku);
        const QString loppu = alue.loppu == std::numeric_limits<qint64>::max() ? QString() : QString::number(alue.loppu);
        alueet << (alku == loppu ? alku : alku + QChar(0x2013) + loppu);
    }
    const QString maara = rakennus.ohitetutRivit >= 0 ? QString::number(rakennus.ohitetutRivit) : QStringLiteral("tuntematon määrä");
    return QStringLiteral("%1: vaurioituneilta sivuilta jäi pois %2 riviä (rivitunnukset %3); ne ovat vain varmuuskopiossa %4")
        .arg(taulupolku, maara, alueet.join(QStringLiteral(", ")), varmuuskopio);
}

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
    // A table of the file's catalogue that is missing is made empty.
    if (nimi.isEmpty() && puuttuvatLuettelonTaulut(yhteys).contains(sijainti.taulu, Qt::CaseInsensitive)) {
        const TableDef *maaritys = luettelonTaulu(yhteys, sijainti.taulu);
        bool luotu = maaritys != nullptr;
        for (const QString &lause : maaritys ? Schema::createStatements(*maaritys) : QStringList())
            luotu = luotu && yhteys.aja(lause) == SQLITE_OK;
        if (luotu && yhteys.aja(QStringLiteral("COMMIT")) == SQLITE_OK) {
            tulos.tulos = Uudelleenrakennus::Tulos::Onnistui;
            tulos.luotu = true;
            return tulos;
        }
        tulos.virhe = yhteys.virhe();
        yhteys.aja(QStringLiteral("ROLLBACK"));
        return tulos;
    }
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
    return tulos;
}
