#include "kaatumiskoe.h"
#include "platform/db/collation.h"
#include "testimain.h"

#include <sqlite3.h>

#include <stdexcept>

// The crash trials' integrity check on a company database: the company's
// text indexes are ordered by the program's collation, so a sound company
// reads as sound and a company whose index was left out of order is caught,
// by the dump and by a trial whose kill points leave it so.

namespace {

// An order the wrong way round under the collation's name: an index built
// with it is out of order for the program.
int vaarinPain(void *, int pituusA, const void *a, int pituusB, const void *b)
{
    return -Collation::compare(QString::fromUtf8(static_cast<const char *>(a), pituusA),
                               QString::fromUtf8(static_cast<const char *>(b), pituusB));
}

// Runs `sql` on the company file, with the program's collation or the
// wrong-way one.
void aja(const QString &kanta, const char *sql, bool vaarinPainJarjestys)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(kanta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("open");
    }
    if (vaarinPainJarjestys)
        sqlite3_create_collation(db, Collation::Name, SQLITE_UTF8, nullptr, vaarinPain);
    else
        Collation::registerOn(db);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(sql);
}

QString eheys(const QString &tila)
{
    const qsizetype alku = tila.lastIndexOf(QStringLiteral("integrity_check: "));
    return alku < 0 ? QString() : tila.mid(alku).trimmed();
}

} // namespace

class TestKaatumiskoeEheys : public QObject {
    Q_OBJECT
    KaatumisYritys m_k;

    QString tila() const { return crashtrial::dump(m_k.kanta(), {QStringLiteral("VN_HENKILOT")}); }

private slots:
    void initTestCase()
    {
        // Enough names that an index in the wrong order misses rows.
        const QStringList nimet = {QStringLiteral("Aalto"), QStringLiteral("Björk"), QStringLiteral("Heikkinen"),
                                   QStringLiteral("Korhonen"), QStringLiteral("Mäkinen"), QStringLiteral("Nieminen"),
                                   QStringLiteral("Öhman"), QStringLiteral("Laine"), QStringLiteral("Åberg")};
        for (int i = 0; i < nimet.size(); ++i)
            m_k.y.lisaaHenkilo(20 + i, nimet.at(i), QStringLiteral("Etu%1").arg(i));
        KaatumisYritys::korvaa(m_k.kanta(), m_k.mallinKanta());
    }

    void ehjaYritysOnEhja()
    {
        m_k.palauta();
        QCOMPARE(eheys(tila()), QStringLiteral("integrity_check: 'ok'"));
    }

    void vaaraanJarjestykseenJaanytIndeksiNakyy()
    {
        m_k.palauta();
        aja(m_k.kanta(), "REINDEX VN_HENKILOT", true);
        const QString loydetty = eheys(tila());
        QVERIFY2(loydetty.startsWith(QStringLiteral("integrity_check: ")), qPrintable(loydetty));
        QVERIFY2(loydetty != QStringLiteral("integrity_check: 'ok'"), qPrintable(loydetty));
        QVERIFY2(loydetty.contains(QStringLiteral("TXSukunimi")), qPrintable(loydetty));
        // The rows themselves read as before: only the check tells the damage.
        m_k.palauta();
        const QString ehja = tila();
        aja(m_k.kanta(), "REINDEX VN_HENKILOT", true);
        QCOMPARE(tila().left(ehja.lastIndexOf(QStringLiteral("integrity_check: "))),
                 ehja.left(ehja.lastIndexOf(QStringLiteral("integrity_check: "))));
    }

    // An operation that changes a row, then leaves the names' indexes out of
    // order for a moment before rebuilding them: killed in that moment, the
    // rows are those after it but the file is damaged, and the trial says so.
    void vaurionJattavaKatkoKaatuuKokeen()
    {
        crashtrial::Trial koe;
        koe.arrange = [this] { m_k.palauta(); };
        koe.operation = [this] {
            aja(m_k.kanta(), "UPDATE VN_HENKILOT SET MaksettuEPA = 6000 WHERE TekijaNro = 3", false);
            aja(m_k.kanta(), "REINDEX VN_HENKILOT", true);
            aja(m_k.kanta(), "REINDEX VN_HENKILOT", false);
        };
        koe.state = [this] { return tila(); };
        const QString tulos = crashtrial::run(koe, 1000);
        QVERIFY2(tulos.contains(QStringLiteral("neither before nor after")), qPrintable(tulos));
        QVERIFY2(tulos.contains(QStringLiteral("TXSukunimi")), qPrintable(tulos));
    }
};

VX_TEST_MAIN(TestKaatumiskoeEheys)
#include "tst_kaatumiskoe_eheys.moc"
