#include "repair/uudelleenrakennus.h"

#include "repair/muuttuneetrivit.h"
#include "repair/rivimaara.h"
#include "repair/rivintarkastus.h"
#include "repair/sivurakenne.h"
#include "repair/taulunkuvaus.h"
#include "repair/taulunluku.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"

#include "platform/db/schema.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>

namespace {

class Rakentaja {
public:
    Rakentaja(KorjausYhteys &yhteys, const QString &tietokanta, const TaulunKuvaus &kuvaus, const QSet<quint32> &irrotetut,
              Uudelleenrakennus &tulos)
        : m_yhteys(yhteys), m_tietokanta(tietokanta), m_kuvaus(kuvaus), m_tulos(tulos), m_irrotetut(irrotetut)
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
        IndeksienMaarat indeksit;
        if (!taulunLuku(m_yhteys, m_tietokanta, taulu, m_kuvaus.luettelo, luku, m_vanhatSarakkeet, indeksit, m_tulos.virhe))
            return false;
        luku.irrotetut = m_irrotetut;
        m_sivut = lueTaulunSivut(luku);
        if (!m_sivut.luettu) {
            m_tulos.virhe = m_sivut.virhe;
            return false;
        }
        const TaulunRivimaara maara = taulunRivit(indeksit, m_sivut);
        m_kaikki = maara.rivit;
        if (indeksit.rivitunnukset.size() == m_kaikki)
            m_tunnukset = indeksit.rivitunnukset;
        // Whether the old table and its indexes can be dropped the usual
        // way (the drop follows every page of them). SQLite's check reads
        // through a connection of its own, which sees the table as last
        // committed: a damaged page then fails only that connection's
        // reads, never the rebuilding transaction.
        KorjausYhteys lukija(m_tietokanta, KorjausYhteys::Tapa::Luku);
        const QList<QVariantList> havainnot = lukija.rivit(QStringLiteral("PRAGMA quick_check(%1)").arg(lainattuNimi(taulu)));
        m_ehja = m_sivut.vauriot.isEmpty() && indeksit.vaurioituneet.isEmpty() && maara.rivit == maara.sivuilla
                 && vapaaListaEhja(m_tietokanta)
                 && lukija.viimeisinTulos() == SQLITE_OK && havainnot.size() == 1
                 && havainnot.first().value(0).toString() == QLatin1String("ok");
        erotaMuuttuneet(indeksit);
        return true;
    }

    // Rows whose values the indexes deny are kept apart as doubtful, like
    // a damaged page's rows: each is a damaged range of its own.
    void erotaMuuttuneet(const IndeksienMaarat &indeksit)
    {
        const QList<qint64> muuttuneet = muuttuneetRivit(m_luku, m_sivut, indeksit);
        if (muuttuneet.isEmpty())
            return;
        const QSet<qint64> pois(muuttuneet.cbegin(), muuttuneet.cend());
        for (qsizetype i = m_sivut.rivit.size() - 1; i >= 0; --i) {
            if (pois.contains(m_sivut.rivit.at(i).rowid))
                m_sivut.epailyttavat << m_sivut.rivit.takeAt(i);
        }
        for (const qint64 rowid : muuttuneet)
            m_sivut.vauriot << VaurioAlue {rowid, rowid, 0, true};
        std::sort(m_sivut.vauriot.begin(), m_sivut.vauriot.end(), [](const VaurioAlue &a, const VaurioAlue &b) { return a.alku < b.alku; });
    }

    // A table or index with damaged pages cannot be dropped the usual way
    // (the drop would free whatever its garbled pages point at, or add to a
    // free list whose count is wrong): its
    // descriptions are taken out of the schema instead, and the check of the
    // whole file after the run gives its pages back.
    bool poistaVanha()
    {
        if (m_ehja)
            return aja(QStringLiteral("DROP TABLE ") + lainattuNimi(m_kuvaus.nimi));
        m_tulos.irrotetut = m_sivut.sivut;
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
        const auto lisays = [&](const QString &kohde, bool rowid) {
            QStringList paikat;
            for (int i = 1; i <= yhteiset.size() + rowid; ++i)
                paikat << QStringLiteral("?%1").arg(i);
            return QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4)")
                .arg(lainattuNimi(kohde), rowid ? QStringLiteral("rowid,") : QString(), sarakkeet, paikat.join(u','));
        };
        // The table's rows keep their rowids (a rowid the log names is the
        // one the backup has), unless a column stands for the rowid already.
        const bool rowidMukaan = m_luku.rowidSarake < 0;
        const QString taulunLisays = lisays(taulu, rowidMukaan);
        const QString rike = avainrikeTaulu(taulu);
        const QString rikeLisays = lisays(rike, false);
        bool rikeTauluOn = false;
        for (const SivunRivi &rivi : std::as_const(m_sivut.rivit)) {
            if (!kopioiRivi(taulunLisays, rowidMukaan ? std::optional<qint64>(rivi.rowid) : std::nullopt, rikeLisays, rike, sarakkeet,
                            taulu, arvot(rivi), rikeTauluOn))
                return false;
            m_taulussa.insert(rivi.rowid);
        }
        // A damaged page's row that decoded is set aside only when it lies
        // in a damaged page's range and the table does not have it: a copy
        // of another page's row, or a row of another table, is no row this
        // table lost. It keeps its rowid there, for the log names it, unless
        // an earlier run's row beside the table has it already.
        const QString epailyttavat = epailyttavaTaulu(taulu);
        bool epailyttavatOn = false;
        const auto sivuun = [&](const SivunRivi &rivi, int &maara) {
            if (!epailyttavatOn && !luoSivutaulu(epailyttavat, sarakkeet, taulu))
                return false;
            epailyttavatOn = true;
            m_tulos.sivutaulu = epailyttavat;
            const QVariantList rivinArvot = arvot(rivi);
            if (m_yhteys.aja(lisays(epailyttavat, true), QVariantList {rivi.rowid} + rivinArvot) != SQLITE_OK) {
                if (m_yhteys.viimeisinTulos() != SQLITE_CONSTRAINT || !aja(lisays(epailyttavat, false), rivinArvot)) {
                    if (m_tulos.virhe.isEmpty())
                        m_tulos.virhe = m_yhteys.virhe();
                    return false;
                }
                // The rowid is taken there: the row has the one SQLite gave it.
                m_uudetTunnukset.insert(rivi.rowid, sqlite3_last_insert_rowid(m_yhteys.kahva()));
            }
            m_sivussa.insert(rivi.rowid);
            ++maara;
            return true;
        };
        for (const SivunRivi &rivi : std::as_const(m_sivut.epailyttavat)) {
            if (!m_taulussa.contains(rivi.rowid) && !m_sivussa.contains(rivi.rowid) && vaurioituneella(rivi.rowid)
                && !sivuun(rivi, m_tulos.epailyttavat))
                return false;
        }
        // A row of a sound page whose values do not fit its columns goes
        // beside the table alone.
        for (const SivunRivi &rivi : std::as_const(m_sivut.hylatyt)) {
            if (!m_taulussa.contains(rivi.rowid) && !m_sivussa.contains(rivi.rowid) && !sivuun(rivi, m_tulos.hylatyt))
                return false;
        }
        return true;
    }

    bool vaurioituneella(qint64 rowid) const
    {
        return std::any_of(m_sivut.vauriot.cbegin(), m_sivut.vauriot.cend(),
                           [rowid](const VaurioAlue &a) { return rowid >= a.alku && rowid <= a.loppu; });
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

    // An earlier repair's table beside it may lack a column the table has
    // gained since (an update adds columns): it gains it, empty for the
    // earlier rows.
    bool luoSivutaulu(const QString &nimi, const QString &sarakkeet, const QString &taulu)
    {
        if (!aja(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 AS SELECT %2 FROM %3 WHERE 0")
                     .arg(lainattuNimi(nimi), sarakkeet, lainattuNimi(taulu))))
            return false;
        const QStringList siella = taulunSarakkeet(m_yhteys, nimi);
        for (const int kohta : std::as_const(m_kohdat)) {
            const QString &sarake = m_vanhatSarakkeet.at(kohta);
            if (!siella.contains(sarake, Qt::CaseInsensitive)
                && !aja(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(lainattuNimi(nimi), lainattuNimi(sarake))))
                return false;
        }
        return true;
    }

    // The rows left out: the rows the table held less those it keeps (in
    // the table or beside it for a broken key), named by their rowids: the
    // ones its sound indexes hold that it lacks, or, without them, the
    // ranges of its damaged pages and rows less the rowids kept. Nothing
    // left out is the only success.
    bool arvioi()
    {
        const qint64 pidetyt = m_tulos.kopioidut + m_tulos.avainrikkeet;
        m_tulos.ohitetutRivit = m_kaikki >= pidetyt ? m_kaikki - pidetyt : -1;
        m_tulos.taulussaOli = m_kaikki;
        m_tulos.loydetytSivut = int(m_sivut.loydetyt.size());
        if (m_tulos.ohitetutRivit == 0)
            return true;
        if (!m_tunnukset.isEmpty()) {
            QList<qint64> poissa;
            for (const qint64 rowid : std::as_const(m_tunnukset)) {
                if (!m_taulussa.contains(rowid))
                    poissa << rowid;
            }
            m_tulos.alueet = jaksoiksi(poissa);
        } else {
            QList<OhitettuAlue> alueet;
            for (const VaurioAlue &alue : std::as_const(m_sivut.vauriot))
                alueet << OhitettuAlue {alue.alku, alue.loppu};
            for (const SivunRivi &rivi : std::as_const(m_sivut.hylatyt))
                alueet << OhitettuAlue {rivi.rowid, rivi.rowid};
            m_tulos.alueet = ilmanPidettyja(alueet);
        }
        QList<qint64> sivussa;
        for (const qint64 rowid : std::as_const(m_sivussa)) {
            if (alueella(m_tulos.alueet, rowid))
                sivussa << rowid;
        }
        std::sort(sivussa.begin(), sivussa.end());
        m_tulos.sivussa = jaksoiksi(sivussa);
        m_tulos.sivussaRiveja = sivussa.size();
        for (const qint64 rowid : std::as_const(sivussa)) {
            const auto uusi = m_uudetTunnukset.constFind(rowid);
            if (uusi == m_uudetTunnukset.cend())
                continue;
            if (!m_tulos.uusillaTunnuksilla.isEmpty()) {
                SiirrettyAlue &edellinen = m_tulos.uusillaTunnuksilla.last();
                if (edellinen.loppu + 1 == rowid && edellinen.uusiAlku + (rowid - edellinen.alku) == *uusi) {
                    edellinen.loppu = rowid;
                    continue;
                }
            }
            m_tulos.uusillaTunnuksilla << SiirrettyAlue {rowid, rowid, *uusi};
        }
        return true;
    }

    // The ranges, joined where they meet, less the rowids the table keeps.
    QList<OhitettuAlue> ilmanPidettyja(QList<OhitettuAlue> alueet) const
    {
        constexpr qint64 Suurin = std::numeric_limits<qint64>::max();
        std::sort(alueet.begin(), alueet.end(), [](const OhitettuAlue &a, const OhitettuAlue &b) { return a.alku < b.alku; });
        QList<OhitettuAlue> yhdessa;
        for (const OhitettuAlue &alue : std::as_const(alueet)) {
            if (!yhdessa.isEmpty() && (yhdessa.last().loppu == Suurin || yhdessa.last().loppu + 1 >= alue.alku))
                yhdessa.last().loppu = std::max(yhdessa.last().loppu, alue.loppu);
            else
                yhdessa << alue;
        }
        QList<qint64> pidetyt(m_taulussa.cbegin(), m_taulussa.cend());
        std::sort(pidetyt.begin(), pidetyt.end());
        QList<OhitettuAlue> tulos;
        for (const OhitettuAlue &alue : std::as_const(yhdessa)) {
            qint64 alku = alue.alku;
            bool loppui = false;
            for (auto pidetty = std::lower_bound(pidetyt.cbegin(), pidetyt.cend(), alue.alku); pidetty != pidetyt.cend() && *pidetty <= alue.loppu;
                 ++pidetty) {
                if (*pidetty > alku)
                    tulos << OhitettuAlue {alku, *pidetty - 1};
                if (*pidetty == Suurin) {
                    loppui = true;
                    break;
                }
                alku = *pidetty + 1;
            }
            if (!loppui && alku <= alue.loppu)
                tulos << OhitettuAlue {alku, alue.loppu};
        }
        return tulos;
    }

    static bool alueella(const QList<OhitettuAlue> &alueet, qint64 rowid)
    {
        return std::any_of(alueet.cbegin(), alueet.cend(), [rowid](const OhitettuAlue &a) { return rowid >= a.alku && rowid <= a.loppu; });
    }

    // Rowids in order as runs of consecutive ones.
    static QList<OhitettuAlue> jaksoiksi(const QList<qint64> &rowidit)
    {
        QList<OhitettuAlue> jaksot;
        for (const qint64 rowid : rowidit) {
            if (!jaksot.isEmpty() && jaksot.last().loppu + 1 == rowid)
                jaksot.last().loppu = rowid;
            else
                jaksot << OhitettuAlue {rowid, rowid};
        }
        return jaksot;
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

    bool kopioiRivi(const QString &lisays, std::optional<qint64> rowid, const QString &rikeLisays, const QString &rike,
                    const QString &sarakkeet, const QString &taulu, const QVariantList &rivi, bool &rikeTauluOn)
    {
        // A row with an empty key field goes in with the field's blank, or
        // beside the table as it was when that breaks the key.
        QVariantList taytetty = rivi;
        const bool taytettiin = taytaAvain(taytetty);
        if (rowid)
            taytetty.prepend(*rowid);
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
    QList<qint64> m_tunnukset;       // the rowids of those rows, by its sound indexes; empty: not known
    QSet<qint64> m_taulussa;         // the rowids kept in the table or beside it for a broken key
    QSet<qint64> m_sivussa;          // the rowids put in PROBLEM_<table>
    QHash<qint64, qint64> m_uudetTunnukset; // of those, the ones given another rowid there: the one given
    QSet<quint32> m_irrotetut;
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

namespace {

// " (rivitunnukset 1–18, 36 alkaen)", or nothing without ranges.
QString rivitunnukset(const QList<OhitettuAlue> &jaksot)
{
    QStringList alueet;
    for (const OhitettuAlue &alue : jaksot) {
        const QString alku = alue.alku == std::numeric_limits<qint64>::min() ? QString() : QString::number(alue.alku);
        const QString loppu = alue.loppu == std::numeric_limits<qint64>::max() ? QString() : QString::number(alue.loppu);
        if (alku.isEmpty() && loppu.isEmpty())
            alueet << QStringLiteral("kaikki");
        else if (alku.isEmpty())
            alueet << loppu + QStringLiteral(" asti");
        else if (loppu.isEmpty())
            alueet << alku + QStringLiteral(" alkaen");
        else
            alueet << (alku == loppu ? alku : alku + QChar(0x2013) + loppu);
    }
    return alueet.isEmpty() ? QString() : QStringLiteral(" (rivitunnukset %1)").arg(alueet.join(QStringLiteral(", ")));
}

// "; taulussa PROBLEM_X on jo aiemman korjauksen rivejä samoilla
// rivitunnuksilla, joten nämä ovat siellä uusilla: 1 → 79, 2–5 → 80–83",
// or nothing when every row kept its rowid there.
QString uusillaTunnuksilla(const Uudelleenrakennus &rakennus)
{
    if (rakennus.uusillaTunnuksilla.isEmpty())
        return {};
    const QChar viiva(0x2013);
    QStringList siirrot;
    for (const SiirrettyAlue &a : rakennus.uusillaTunnuksilla) {
        const qint64 loppu = a.uusiAlku + (a.loppu - a.alku);
        siirrot << (a.alku == a.loppu ? QStringLiteral("%1 \u2192 %2").arg(a.alku).arg(a.uusiAlku)
                                      : QStringLiteral("%1%2%3 \u2192 %4%2%5").arg(a.alku).arg(viiva).arg(a.loppu).arg(a.uusiAlku).arg(loppu));
    }
    return QStringLiteral("; taulussa %1 on jo aiemman korjauksen rivejä samoilla rivitunnuksilla, joten nämä ovat siellä "
                          "uusilla: %2")
        .arg(rakennus.sivutaulu, siirrot.join(QStringLiteral(", ")));
}

} // namespace

QString ohitettujenKuvaus(const QString &taulupolku, const Uudelleenrakennus &rakennus, const QString &varmuuskopio)
{
    const QString tunnukset = rivitunnukset(rakennus.alueet);
    if (rivimaaraVarmistamatta(rakennus))
        return QStringLiteral("%1: rivimäärää ei voitu varmistaa: indeksien mukaan taulussa oli %2 riviä, tauluun jäi %3; "
                              "puuttuvat rivit%4 ovat varmuuskopiossa %5")
            .arg(taulupolku)
            .arg(rakennus.taulussaOli)
            .arg(rakennus.kopioidut + rakennus.avainrikkeet)
            .arg(tunnukset, varmuuskopio);
    const QString maara = rakennus.ohitetutRivit >= 0 ? QString::number(rakennus.ohitetutRivit) : QStringLiteral("tuntematon määrä");
    // Where each row left out is: beside the table for checking, or only
    // in the backup.
    QString missa = QStringLiteral("ne ovat vain varmuuskopiossa %1").arg(varmuuskopio);
    if (rakennus.sivussaRiveja > 0 && rakennus.sivussaRiveja == rakennus.ohitetutRivit)
        missa = QStringLiteral("ne ovat tarkistettavina taulussa %1 ja varmuuskopiossa %2").arg(rakennus.sivutaulu, varmuuskopio);
    else if (rakennus.sivussaRiveja > 0)
        missa = QStringLiteral("tarkistettavina taulussa %1 on niistä %2%3, muut ovat vain varmuuskopiossa %4")
                    .arg(rakennus.sivutaulu)
                    .arg(rakennus.sivussaRiveja)
                    .arg(rivitunnukset(rakennus.sivussa), varmuuskopio);
    return QStringLiteral("%1: taulusta jäi pois %2 riviä%3; %4").arg(taulupolku, maara, tunnukset, missa)
        + uusillaTunnuksilla(rakennus);
}

bool rivimaaraVarmistamatta(const Uudelleenrakennus &rakennus)
{
    return rakennus.ohitetutRivit < 0 && rakennus.taulussaOli >= 0;
}

QString avainrikeTaulu(const QString &taulu)
{
    return QStringLiteral("KEYVIOL_") + taulu;
}

QString epailyttavaTaulu(const QString &taulu)
{
    return QStringLiteral("PROBLEM_") + taulu;
}

Uudelleenrakennus rakennaTauluUudelleen(const QString &taulupolku, const QSet<quint32> &irrotetut)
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
    // The pages the rebuild adds past the file's end are where the pages
    // a file cut short lost stood: the trees of the other tables may still
    // point there, and must not take them for their own.
    const qint64 sivujaEnnen = yhteys.arvo(QStringLiteral("PRAGMA page_count")).toLongLong();
    Rakentaja rakentaja(yhteys, sijainti.tietokanta, *kuvaus, irrotetut, tulos);
    if (!rakentaja.rakenna() || yhteys.aja(QStringLiteral("COMMIT")) != SQLITE_OK) {
        if (tulos.virhe.isEmpty())
            tulos.virhe = yhteys.virhe();
        yhteys.aja(QStringLiteral("ROLLBACK"));
        tulos.kopioidut = tulos.avainrikkeet = tulos.epailyttavat = tulos.hylatyt = 0;
        tulos.irrotetut.clear();
        return tulos;
    }
    for (qint64 sivu = sivujaEnnen + 1; sivu <= yhteys.arvo(QStringLiteral("PRAGMA page_count")).toLongLong(); ++sivu)
        tulos.irrotetut.insert(quint32(sivu));
    tulos.tulos = Uudelleenrakennus::Tulos::Onnistui;
    return tulos;
}
