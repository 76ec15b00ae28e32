/*
 * Checks that the program's services route messages: initTestCase installs a log callback
 * recording each text with its level and a memo presenter recording each box, then calls
 * AsetaOhjelmanOletukset and KytkeOhjelmanPalvelut. init clears both records, so each test
 * compares only its own output.
 */
#include "data/oletukset.h"
#include "filings/payments/muistio.h"
#include "framework/log/logengine.h"
#include "framework/storage/registrystorage.h"
#include "payroll/paa/ohjelmanpalvelut.h"

#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

namespace {

class Esittaja : public MuistioEsittaja {
public:
    QList<QPair<MuistioLaji, QString>> naytetyt;
    // Records the box's kind and text and returns 0 in place of a user's answer.
    int naytaLaatikko(MuistioLaji laji, const QString &viesti) override
    {
        naytetyt.append({laji, viesti});
        return 0;
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
};

} // namespace

class TestOhjelmanPalvelut : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    Esittaja m_esittaja;
    QList<QPair<QString, int>> m_loki;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The callback keeps each logged text and level in m_loki, so tests compare entries
        // without reading the log file.
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     [this](QString &, QString &teksti, TLogLevel &taso) { m_loki.append({teksti, int(taso)}); },
                     true);
        AsetaMuistioEsittaja(&m_esittaja);
        AsetaOhjelmanOletukset();
        KytkeOhjelmanPalvelut();
    }

    // Drops the presenter pointer before m_esittaja is destroyed with the test object.
    void cleanupTestCase() { AsetaMuistioEsittaja(nullptr); }

    void init()
    {
        m_esittaja.naytetyt.clear();
        m_loki.clear();
    }

    void lomaketilanYritysnimi()
    {
        QVERIFY(!LomaketilanYritysnimi.isEmpty());
        QCOMPARE(RegistryStorage::defaultCompanyName(), LomaketilanYritysnimi);
    }

    void maksujenVirheMeneeLokiin()
    {
        MuistioVirhe(QStringLiteral("Maksutiedosto puuttuu"));
        QCOMPARE(m_esittaja.naytetyt.size(), 1);
        QCOMPARE(m_esittaja.naytetyt.first().first, MuistioLaji::Virhe);
        QCOMPARE(m_loki, (QList<QPair<QString, int>>{{QStringLiteral("Maksutiedosto puuttuu"), int(llError)}}));
    }
};

VX_TEST_MAIN(TestOhjelmanPalvelut)
#include "tst_ohjelmanpalvelut.moc"
