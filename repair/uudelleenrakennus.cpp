#include "repair/uudelleenrakennus.h"

#include "repair/rivintarkastus.h"
#include "repair/sivurakenne.h"
#include "repair/taulunkuvaus.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"

#include "platform/db/schema.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <limits>

namespace {

// A column default as the table's statement writes it: a number, a quoted
// text or NULL; any other expression reads as NULL.
QVariant oletusarvo(const QVariant &lauseke)
{
    if (lauseke.isNull())
        return {};
    const QString teksti = lauseke.toString().trimmed();
    if (teksti.size() >= 2 && teksti.startsWith(u'\'') && teksti.endsWith(u'\''))
        return teksti.mid(1, teksti.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool kelpaa = false;
    if (const qint64 kokonainen = teksti.toLongLong(&kelpaa); kelpaa)
        return kokonainen;
    if (const double luku = teksti.toDouble(&kelpaa); kelpaa)
        return luku;
    return {};
}

class Rakentaja {
public:
    Rakentaja(KorjausYhteys &yhteys, const QString &tietokanta, const TaulunKuvaus &kuvaus, Uudelleenrakennus &tulos)
        : m_yhteys(yhteys), m_tietokanta(tietokanta), m_kuvaus(kuvaus), m_tulos(tulos)
    {
    }

    // The rows are read from the file before anything is changed; the old
    // table then gives way to a new one made from its description.
    bool rakenna()
    {
        return lue() && poistaVanha() && luoUusi() && kopioi() && arvioi();
    }

private:
    bool aja(const QString &sql, const QVariantList &arvot = {})
    {
        if (m_yhteys.aja(sql, arvot) == SQLITE_OK)
            return true;
        m_tulos.virhe = m_yhteys.virhe();
        return false;
    }

    bool lue()
    {
        const QString taulu = m_kuvaus.nimi;
        TaulunLuku &luku = m_luku;
        luku.tiedosto = m_tietokanta;
        for (const QVariantList &rivi : m_yhteys.rivit(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE rootpage > 0"))) {
            if (rivi.at(0).toString() == taulu)
                luku.juuri = quint32(rivi.at(1).toLongLong());
            else
                luku.muutJuuret << quint32(rivi.at(1).toLongLong());
        }
        const QList<QVariantList> sarakkeet = m_yhteys.rivit(
            QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?1) ORDER BY cid"), {taulu});
        if (m_yhteys.viimeisinTulos() != SQLITE_OK || luku.juuri == 0 || sarakkeet.isEmpty()) {
            m_tulos.virhe = m_yhteys.virhe();
            return false;
        }
        int avaimia = 0;
        for (const QVariantList &sarake : sarakkeet) {
            m_vanhatSarakkeet << sarake.at(0).toString();
            luku.oletukset << oletusarvo(sarake.at(3));
            if (sarake.at(2).toInt() > 0) {
                ++avaimia;
                if (sarake.at(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    luku.rowidSarake = int(m_vanhatSarakkeet.size() - 1);
            }
        }
        if (avaimia != 1)
            luku.rowidSarake = -1;
        luku.sarakkeita = int(m_vanhatSarakkeet.size());
        luku.tarkastus = rivinTarkastus(m_vanhatSarakkeet, m_kuvaus.luettelo);
        m_sivut = lueTaulunSivut(luku);
        if (!m_sivut.luettu) {
            m_tulos.virhe = m_sivut.virhe;
            return false;
        }
        // Whether the old table and its indexes can be dropped the usual
        // way (the drop follows every page of them), and the rows the table
        // had. They are read through a connection of their own, which sees
        // the table as last committed: a damaged page then fails only that
        // connection's reads, never the rebuilding transaction.
        KorjausYhteys lukija(m_tietokanta, KorjausYhteys::Tapa::Luku);
        const QList<QVariantList> havainnot = lukija.rivit(QStringLiteral("PRAGMA quick_check(%1)").arg(lainattuNimi(taulu)));
        m_ehja = m_sivut.vauriot.isEmpty() && lukija.viimeisinTulos() == SQLITE_OK && havainnot.size() == 1
                 && havainnot.first().value(0).toString() == QLatin1String("ok");
        if (!m_sivut.vauriot.isEmpty())
            m_kaikki = laskeRivit(lukija, taulu);
        return true;
    }

    // The table's rows as its smallest index counts them; -1 when the table
    // has no index or the count fails.
    static qint64 laskeRivit(KorjausYhteys &lukija, const QString &taulu)
    {
        if (lukija.arvo(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1"), {taulu}).toInt() == 0)
            return -1;
        const QVariant kaikki = lukija.arvo(QStringLiteral("SELECT count(*) FROM ") + lainattuNimi(taulu));
        return lukija.viimeisinTulos() == SQLITE_OK ? kaikki.toLongLong() : -1;
    }

    // A table or index with damaged pages cannot be dropped the usual way
    // (the drop would free whatever its garbled pages point at): its
    // descriptions are taken out of the schema instead, and the check of the
    // whole file after the run gives its pages back.
    bool poistaVanha()
    {
        if (m_ehja)
            return aja(QStringLiteral("DROP TABLE ") + lainattuNimi(m_kuvaus.nimi));
        return aja(QStringLiteral("PRAGMA writable_schema = ON"))
            && aja(QStringLiteral("DELETE FROM sqlite_master WHERE tbl_name = ?1"), {m_kuvaus.nimi})
            && aja(QStringLiteral("PRAGMA writable_schema = RESET"));
    }

    bool luoUusi()
    {
        for (const QString &lause : m_kuvaus.lauseet()) {
            if (!aja(lause))
                return false;
        }
        return true;
    }

    bool kopioi()
    {
        const QString taulu = m_kuvaus.nimi;
        const QStringList uudet = taulunSarakkeet(m_yhteys, taulu);
        QStringList yhteiset;
        for (qsizetype i = 0; i < m_vanhatSarakkeet.size(); ++i) {
            if (uudet.contains(m_vanhatSarakkeet.at(i), Qt::CaseInsensitive)) {
                yhteiset << lainattuNimi(m_vanhatSarakkeet.at(i));
                m_kohdat << int(i);
            }
        }
        if (yhteiset.isEmpty())
            return true;
        asetaAvaintenTaytot(yhteiset);
        const QString sarakkeet = yhteiset.join(u',');
        QStringList paikat;
        for (int i = 1; i <= yhteiset.size(); ++i)
            paikat << QStringLiteral("?%1").arg(i);
        const auto lisays = [&](const QString &kohde) {
            return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(lainattuNimi(kohde), sarakkeet, paikat.join(u','));
        };
        const QString rike = avainrikeTaulu(taulu);
        bool rikeTauluOn = false;
        for (const SivunRivi &rivi : std::as_const(m_sivut.rivit)) {
            if (!kopioiRivi(lisays(taulu), lisays(rike), rike, sarakkeet, taulu, arvot(rivi), rikeTauluOn))
                return false;
        }
        if (m_sivut.epailyttavat.isEmpty())
            return true;
        const QString epailyttavat = epailyttavaTaulu(taulu);
        if (!luoSivutaulu(epailyttavat, sarakkeet, taulu))
            return false;
        for (const SivunRivi &rivi : std::as_const(m_sivut.epailyttavat)) {
            if (!aja(lisays(epailyttavat), arvot(rivi)))
                return false;
            ++m_tulos.epailyttavat;
        }
        return true;
    }

    // The values of the columns the new table has, in its order.
    QVariantList arvot(const SivunRivi &rivi) const
    {
        QVariantList kaikki;
        rivinArvot(rivi, m_luku, kaikki);
        QVariantList tulos;
        for (const int kohta : m_kohdat)
            tulos << kaikki.value(kohta);
        return tulos;
    }

    bool luoSivutaulu(const QString &nimi, const QString &sarakkeet, const QString &taulu)
    {
        return aja(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 AS SELECT %2 FROM %3 WHERE 0")
                       .arg(lainattuNimi(nimi), sarakkeet, lainattuNimi(taulu)));
    }

    // The rows left out, their rowid ranges, and whether no more were left
    // out than the damaged pages held. A damaged interior page held no row
    // itself: its range is told only when rows are missing that the damaged
    // leaf pages do not account for.
    bool arvioi()
    {
        if (m_sivut.vauriot.isEmpty())
            return true;
        qint64 lehdilla = 0;
        bool sisasivu = false;
        for (const VaurioAlue &alue : std::as_const(m_sivut.vauriot)) {
            lehdilla += alue.lehti ? alue.solut : 0;
            sisasivu = sisasivu || !alue.lehti;
        }
        if (m_kaikki >= 0)
            m_tulos.ohitetutRivit = m_kaikki - m_tulos.kopioidut - m_tulos.avainrikkeet - m_tulos.epailyttavat;
        const bool selittamatta = m_kaikki < 0 ? sisasivu : m_tulos.ohitetutRivit > lehdilla;
        for (const VaurioAlue &alue : std::as_const(m_sivut.vauriot)) {
            if (!alue.lehti && !selittamatta)
                continue;
            if (!m_tulos.alueet.isEmpty() && m_tulos.alueet.last().loppu < std::numeric_limits<qint64>::max()
                && m_tulos.alueet.last().loppu + 1 >= alue.alku) {
                m_tulos.alueet.last().loppu = std::max(m_tulos.alueet.last().loppu, alue.loppu);
                continue;
            }
            m_tulos.alueet << OhitettuAlue {alue.alku, alue.loppu};
        }
        m_tulos.ohitetutAlueet = int(m_tulos.alueet.size());
        m_tulos.loydetytSivut = m_sivut.loydetytLehdet;
        m_tulos.kaikkiTallessa = !selittamatta;
        return true;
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
        if (!rikeTauluOn && !luoSivutaulu(rike, sarakkeet, taulu))
            return false;
        rikeTauluOn = true;
        if (!aja(rikeLisays, rivi))
            return false;
        ++m_tulos.avainrikkeet;
        return true;
    }

    KorjausYhteys &m_yhteys;
    const QString m_tietokanta;
    const TaulunKuvaus &m_kuvaus;
    Uudelleenrakennus &m_tulos;
    QStringList m_vanhatSarakkeet;   // the old table's columns, as its records hold them
    QList<int> m_kohdat;             // the old column of each column copied
    TaulunLuku m_luku;
    TaulunSivut m_sivut;
    bool m_ehja = false;             // no page of the table or its indexes is damaged
    qint64 m_kaikki = -1;            // the rows the table had, -1: not known
    QList<QPair<int, QVariant>> m_avaintenTaytot;
};

// In write-ahead mode the latest rows may still be in the -wal file beside
// the database: they are moved into the database before it is read, and the
// file must stay empty while the write lock is held.
bool tyotiedostoTyhja(const QString &tietokanta)
{
    const QFileInfo wal(tietokanta + QStringLiteral("-wal"));
    return !wal.exists() || wal.size() == 0;
}

} // namespace

QString ohitettujenKuvaus(const QString &taulupolku, const Uudelleenrakennus &rakennus, const QString &varmuuskopio)
{
    QStringList alueet;
    for (const OhitettuAlue &alue : rakennus.alueet) {
        const QString alku = alue.alku == std::numeric_limits<qint64>::min() ? QString() : QString::number(alue.alku);
        const QString loppu = alue.loppu == std::numeric_limits<qint64>::max() ? QString() : QString::number(alue.loppu);
        if (alku.isEmpty() && loppu.isEmpty())
            alueet << QStringLiteral("kaikki");
        else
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

QString epailyttavaTaulu(const QString &taulu)
{
    return QStringLiteral("PROBLEM_") + taulu;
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
    yhteys.aja(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (yhteys.aja(QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK) {
        tulos.virhe = yhteys.virhe();
        return tulos;
    }
    if (!tyotiedostoTyhja(sijainti.tietokanta)) {
        tulos.virhe = QStringLiteral("Toinen ohjelma käyttää tietokantaa. Sulje muut ohjelmat ja korjaa uudelleen.");
        yhteys.aja(QStringLiteral("ROLLBACK"));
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
        tulos.kopioidut = tulos.avainrikkeet = tulos.epailyttavat = 0;
        return tulos;
    }
    tulos.tulos = Uudelleenrakennus::Tulos::Onnistui;
    return tulos;
}
