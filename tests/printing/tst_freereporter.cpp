#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"
#include "platform/format/windows1252.h"
#include "printing/dbfreereporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A dataset in memory named `name`, with the fields Ryhma, Nimi, Kylä, I and F.
std::unique_ptr<MemDataset> aineisto(const QString &name, const QList<QVariantMap> &rows)
{
    auto d = std::make_unique<MemDataset>();
    d->setObjectName(name);
    d->addField(QStringLiteral("Ryhma"), FieldType::Alpha, 10);
    d->addField(QStringLiteral("Nimi"), FieldType::Alpha, 40);
    d->addField(QString::fromUtf8("Kylä"), FieldType::Alpha, 40);
    d->addField(QStringLiteral("I"), FieldType::LongInteger);
    d->addField(QStringLiteral("F"), FieldType::Number);
    d->addField(QStringLiteral("Muistio"), FieldType::Memo, 10);
    d->open();
    for (const QVariantMap &row : rows)
        d->appendRecord(row);
    d->first();
    return d;
}

QVariantMap rivi(const QString &ryhma, const QString &nimi, int i, double f)
{
    return {{QStringLiteral("Ryhma"), ryhma}, {QStringLiteral("Nimi"), nimi},
            {QString::fromUtf8("Kylä"), QString::fromUtf8("Ylämaa")}, {QStringLiteral("I"), i}, {QStringLiteral("F"), f}};
}

// The engine over "ds" (A, A, B), "luvut" (1 and 2), "tyhja" (no rows) and the closed "suljettu".
struct Ajo {
    std::unique_ptr<MemDataset> ds = aineisto(QStringLiteral("ds"), {rivi("A", "Eka", 1, 1), rivi("A", "Toka", 2, 2), rivi("B", "Kolmas", 4, 0.5)});
    std::unique_ptr<MemDataset> luvut = aineisto(QStringLiteral("luvut"), {rivi("X", "Yksi", 1, 1), rivi("X", "Kaksi", 2, 2)});
    std::unique_ptr<MemDataset> tyhja = aineisto(QStringLiteral("tyhja"), {});
    std::unique_ptr<MemDataset> suljettu = aineisto(QStringLiteral("suljettu"), {});
    TDbFreeReporter engine;

    explicit Ajo(bool datasets = true)
    {
        suljettu->close();
        if (datasets)
            for (Dataset *d : {static_cast<Dataset *>(ds.get()), static_cast<Dataset *>(luvut.get()),
                               static_cast<Dataset *>(tyhja.get()), static_cast<Dataset *>(suljettu.get())})
                engine.AddDataSet(d);
    }
};

QByteArray lue(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool kirjoita(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}


// Runs every cycle's text once and counts the cycles begun and ended.
class KierrotKerran : public TFreeReporter {
public:
    KierrotKerran()
    {
        OnBeginCycle = [this](TFreeReporter &, const QString &, bool &jatka) {
            ++alkuja;
            jatka = true;
        };
        OnEndCycle = [this](TFreeReporter &, bool &valmis) {
            ++loppuja;
            valmis = true;
        };
    }
    int alkuja = 0;
    int loppuja = 0;

protected:
    void GetTagValue(const QString &, QString &) override {}
};

} // namespace

class TstFreeReporter : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(8, 7, 6))); }
    void cleanup() { Clock::reset(); }

    void filled_data()
    {
        QTest::addColumn<QByteArray>("pohja");
        QTest::addColumn<QByteArray>("odotettu");
        QTest::newRow("no tags, byte for byte")
            << QByteArray("{\\rtf1\\ansi {\\b lihava}\\par \\'e4 \xe4\r\n\\\\ \x01}") << QByteArray("{\\rtf1\\ansi {\\b lihava}\\par \\'e4 \xe4\r\n\\\\ \x01}");
        QTest::newRow("field of the current row") << QByteArray("Hei \\{ds.Nimi\\}!") << QByteArray("Hei Eka!");
        QTest::newRow("names in any case") << QByteArray("\\{DS.nimi\\}") << QByteArray("Eka");
        QTest::newRow("record cycle") << QByteArray("\\{for ds\\}\\{ds.Nimi\\};\\{end\\}.") << QByteArray("Eka;Toka;Kolmas;.");
        QTest::newRow("for over an empty dataset")
            << QByteArray("a\\{for tyhja\\}X\\{tyhja.Nimi\\}\\{end\\}b") << QByteArray("ab");
        QTest::newRow("group cycle around a record cycle")
            << QByteArray("\\{for ds.Ryhma\\}[\\{ds.Ryhma\\}:\\{for ds\\}\\{ds.Nimi\\},\\{end\\}\\{count(ds.*)\\} \\{sum(ds.I)\\} \\{sum(ds.F)\\}]\\{end\\}")
            << QByteArray("[A:Eka,Toka,2 3 3][B:Kolmas,1 4 0,5]");
        QTest::newRow("integer and float sum and average")
            << QByteArray("\\{for luvut\\}\\{end\\}\\{sum(luvut.I)\\} \\{avg(luvut.I)\\} \\{sum(luvut.F)\\} \\{avg(luvut.F)\\}")
            << QByteArray("3 1 3 1,5");
        QTest::newRow("count, min and max in any case")
            << QByteArray("\\{for luvut\\}\\{end\\}\\{COUNT(luvut.I)\\} \\{Min(luvut.F)\\} \\{max(LUVUT.f)\\} \\{min(luvut.Nimi)\\} \\{sum(luvut.Nimi)\\}|")
            << QByteArray("2 1 2 Kaksi |");
        QTest::newRow("blanks around the cycle name, end in capitals")
            << QByteArray("\\{FOR   luvut  \\}\\{luvut.I\\}\\{END\\}") << QByteArray("12");
        QTest::newRow("bold control word inside a tag") << QByteArray("\\{ds.Ni{\\b mi}\\}") << QByteArray("Eka");
        QTest::newRow("control words ending in blank and backslash")
            << QByteArray("\\{\\plain\\f1 ds.Ni\\b mi\\b0 \\}") << QByteArray("Eka");
        QTest::newRow("hex escape and line break inside a tag") << QByteArray("\\{ds.Kyl\\'e4\r\n\\}") << QByteArray("Yl\xe4maa");
        QTest::newRow("words without a dataset")
            << QByteArray("\\{VERSION\\} \\{date\\} \\{Time\\} \\{now\\}") << QByteArray("1.0 5.3.2026 08:07:06 5.3.2026 08:07:06");
        QTest::newRow("nested cycle over the same dataset continues")
            << QByteArray("\\{for ds.Ryhma\\}\\{for ds\\}\\{ds.I\\}\\{end\\}/\\{end\\}") << QByteArray("12/4/");
        QTest::newRow("after a cycle the last row stays current")
            << QByteArray("\\{for luvut\\}\\{end\\}\\{luvut.Nimi\\}") << QByteArray("Kaksi");
        QTest::newRow("tag ending at the end of the text") << QByteArray("x\\{luvut.I\\}") << QByteArray("x1");
    }

    void filled()
    {
        QFETCH(QByteArray, pohja);
        QFETCH(QByteArray, odotettu);
        Ajo ajo;
        QByteArray tulos;
        try {
            tulos = ajo.engine.Process(pohja, TFreeReporter::Markup::Plain);
        } catch (const TReporterException &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(tulos, odotettu);
    }

    void emptyCycleLeavesNoRecord()
    {
        Ajo ajo;
        ajo.engine.Process("\\{for tyhja\\}x\\{end\\}", TFreeReporter::Markup::Plain);
        QVERIFY(ajo.engine.cycles().empty());
        QVERIFY(ajo.engine.aggregates().empty());
    }

    void groupAggregatesAndMemoLeftOut()
    {
        Ajo ajo;
        ajo.engine.Process("\\{for ds.Ryhma\\}\\{end\\}", TFreeReporter::Markup::Plain);
        QCOMPARE(ajo.engine.cycles().size(), size_t(1));
        const TCycleData &c = ajo.engine.cycles().front();
        QVERIFY(!c.Active);
        QCOMPARE(c.RecordCount, 3);
        QCOMPARE(c.LastAggregate - c.FirstAggregate + 1, 5);   // every field but the memo
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("pohja");
        QTest::addColumn<bool>("aineistot");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("no closing bracket") << QByteArray("a\\{ds.Nimi") << true << "Can't find a closing bracket \"}\". Check template!";
        QTest::newRow("opening bracket at the very end") << QByteArray("x\\{") << true << "Can't find a closing bracket \"}\". Check template!";
        QTest::newRow("end swallowed by an unclosed tag")
            << QByteArray("\\{for ds\\}\\{ds.Nimi\\{end\\}") << true << "Can't find a closing \"end\" for a \"for\" cycle. Check template!";
        QTest::newRow("for without end") << QByteArray("\\{for ds\\}x") << true << "Can't find a closing \"end\" for a \"for\" cycle. Check template!";
        QTest::newRow("end without for") << QByteArray("x\\{end\\}") << true << "There is not corresponding \"for\" tag for a \"end\" tag.\rCheck template!";
        QTest::newRow("blank before the dataset name") << QByteArray("\\{ ds.Nimi\\}") << true << "Can't find dataset \" ds\".\rCheck template!";
        QTest::newRow("unknown cycle dataset") << QByteArray("\\{for muut\\}\\{end\\}") << true << "Can't find dataset \"muut\".\rCheck template!";
        QTest::newRow("unknown group field")
            << QByteArray("\\{for ds.Puuttuu\\}\\{end\\}") << true << "Can't find dataset field \"ds.Puuttuu\".\rCheck template!";
        QTest::newRow("unknown field") << QByteArray("\\{ds.Puuttuu\\}") << true << "Can't evaluate tag \"ds.Puuttuu\".\rCheck template!";
        QTest::newRow("unknown word") << QByteArray("\\{Sivu\\}") << true << "Can't evaluate tag \"Sivu\".\rCheck template!";
        QTest::newRow("empty tag") << QByteArray("\\{\\}") << true << "Can't evaluate tag \"\".\rCheck template!";
        QTest::newRow("date with no dataset registered") << QByteArray("\\{date\\}") << false << "Can't evaluate tag \"date\".\rCheck template!";
        QTest::newRow("row count without a cycle")
            << QByteArray("\\{count(ds.*)\\}") << true
            << "Aggregate \"count(ds.*)\" can't be evaluated because\rthere is not any cycle for dataset \"ds\".\rCheck template!";
        QTest::newRow("field closed dataset") << QByteArray("\\{Suljettu.Nimi\\}") << true << "Can't retrieve data from closed dataset \"suljettu\"";
        QTest::newRow("cycle over a closed dataset")
            << QByteArray("\\{for Suljettu\\}\\{end\\}") << true << "Can't retrieve data from closed dataset \"Suljettu\"";
        QTest::newRow("aggregate without a cycle")
            << QByteArray("\\{sum(ds.I)\\}") << true << "Can't evaluate aggregate field tag \"sum(ds.I)\"\rCheck template!";
        QTest::newRow("aggregate of another dataset's cycle")
            << QByteArray("\\{for luvut\\}\\{end\\}\\{max(ds.I)\\}") << true << "Can't evaluate aggregate field tag \"max(ds.I)\"\rCheck template!";
    }

    void errors()
    {
        QFETCH(QByteArray, pohja);
        QFETCH(bool, aineistot);
        QFETCH(QString, viesti);
        Ajo ajo(aineistot);
        try {
            ajo.engine.Process(pohja, TFreeReporter::Markup::Plain);
            QFAIL("no error");
        } catch (const TReporterException &e) {
            QCOMPARE(e.message(), viesti);
            QCOMPARE(QString::fromStdString(e.what()), viesti);
        }
    }

    void datasetClosedBetweenRuns()
    {
        Ajo ajo;
        QCOMPARE(ajo.engine.Process("\\{ds.Nimi\\}", TFreeReporter::Markup::Plain), QByteArray("Eka"));
        ajo.ds->close();
        QVERIFY_THROWS_EXCEPTION(TReporterException, ajo.engine.Process("\\{ds.Nimi\\}", TFreeReporter::Markup::Plain));
        ajo.ds->open();
        ajo.ds->appendRecord(rivi("C", "Uusi", 5, 5));
        QCOMPARE(ajo.engine.Process("\\{ds.Nimi\\}", TFreeReporter::Markup::Plain), QByteArray("Uusi"));
    }

    void unknownTagHandler()
    {
        Ajo ajo;
        QStringList kysytyt;
        ajo.engine.OnUnknownTag = [&](TDbFreeReporter &, const QString &tag, QString &value) {
            kysytyt << tag;
            value = tag.toUpper();
            return tag != u"ei";
        };
        QCOMPARE(ajo.engine.Process("\\{sivu\\} \\{ds.X\\}", TFreeReporter::Markup::Plain), QByteArray("SIVU DS.X"));
        QCOMPARE(kysytyt, QStringList({"sivu", "ds.X"}));
        QVERIFY_THROWS_EXCEPTION(TReporterException, ajo.engine.Process("\\{ei\\}", TFreeReporter::Markup::Plain));
    }

    void valuesEscapedForTheMarkup_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QString>("arvo");
        QTest::addColumn<QByteArray>("odotettu");
        QTest::newRow("rtf") << "raportti.malli.rtf" << QString::fromUtf8("a{b}\\c ä\t€") << QByteArray("<a\\{b\\}\\\\c \\'e4\\tab \\'80>");
        QTest::newRow("html") << "raportti.malli.HTM" << QString::fromUtf8("<b>&\"ä\" Ω") << QByteArray("<&lt;b&gt;&amp;&quot;\xe4&quot; &#937;>");
        QTest::newRow("plain value in rtf unchanged") << "x.rtf" << "Matti Virtanen, 12.3.2026 (1 234,50)" << QByteArray("<Matti Virtanen, 12.3.2026 (1 234,50)>");
        QTest::newRow("plain value in html unchanged") << "x.html" << "Matti Meikäläinen" << toWindows1252("<Matti Meikäläinen>");
        QTest::newRow("text file as it stands") << "x.txt" << "<a{b}>" << QByteArray("<<a{b}>>");
    }

    void valuesEscapedForTheMarkup()
    {
        QFETCH(QString, nimi);
        QFETCH(QString, arvo);
        QFETCH(QByteArray, odotettu);
        QTemporaryDir kansio;
        const QString pohja = kansio.filePath(nimi);
        QVERIFY(kirjoita(pohja, "<\\{ds.Nimi\\}>"));
        Ajo ajo;
        ajo.ds->edit();
        ajo.ds->fieldByName(QStringLiteral("Nimi")).setAsString(arvo);
        ajo.ds->post();
        const QString tulos = kansio.filePath(QStringLiteral("tulos"));
        ajo.engine.Execute(pohja, tulos);
        QCOMPARE(lue(tulos), odotettu);
        QCOMPARE(QFile::permissions(tulos) & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    }

    void errorLeavesNoReport()
    {
        QTemporaryDir kansio;
        const QString pohja = kansio.filePath(QStringLiteral("a.malli.rtf"));
        QVERIFY(kirjoita(pohja, "{\\rtf1 alku \\{ds.Nimi\\} \\{ds.Puuttuu\\} loppu}"));
        Ajo ajo;
        const QString tulos = kansio.filePath(QStringLiteral("tulos.rtf"));
        QVERIFY_THROWS_EXCEPTION(TReporterException, ajo.engine.Execute(pohja, tulos));
        QVERIFY(!QFile::exists(tulos));
        QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList({"a.malli.rtf"}));
    }

    void missingTemplateIsAnError()
    {
        QTemporaryDir kansio;
        Ajo ajo;
        QVERIFY_THROWS_EXCEPTION(TReporterException, ajo.engine.Execute(kansio.filePath("ei.rtf"), kansio.filePath("tulos.rtf")));
        QVERIFY(!QFile::exists(kansio.filePath("tulos.rtf")));
    }

    // A template of cycles nested 50 000 deep (1.1 MB) is filled like any
    // other: each cycle runs its text once, the letter in the middle once.
    void deeplyNestedCycles()
    {
        constexpr int syvyys = 50000;
        QTemporaryDir kansio;
        const QString pohja = kansio.filePath(QStringLiteral("syva.malli.rtf"));
        QVERIFY(kirjoita(pohja, QByteArray("{\\rtf1 ") + QByteArray("\\{for Tiedot\\}").repeated(syvyys) + "x"
                                    + QByteArray("\\{end\\}").repeated(syvyys) + "}"));
        QVERIFY(QFileInfo(pohja).size() > 1000000);
        KierrotKerran kierrot;
        const QString tulos = kansio.filePath(QStringLiteral("tulos.rtf"));
        kierrot.Execute(pohja, tulos);
        QCOMPARE(lue(tulos), QByteArray("{\\rtf1 x}"));
        QCOMPARE(kierrot.alkuja, syvyys);
        QCOMPARE(kierrot.loppuja, syvyys);
    }
};

QTEST_GUILESS_MAIN(TstFreeReporter)
#include "tst_freereporter.moc"
