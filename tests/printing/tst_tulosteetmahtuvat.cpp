#include "data/palkkayritys.h"
#include "raporttiteksti.h"

#include "data/ohjaustiedot.h"
#include "platform/db/memdataset.h"
#include "platform/report/expression.h"
#include "platform/report/fitcheck.h"
#include "platform/report/reportproject.h"
#include "platform/report/reportsystem.h"
#include "printing/tulosta.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include "testimain.h"

namespace {

// A long Finnish text cut to `n` characters: names, addresses and the like
// at their longest.
QString pitkaTeksti(int n)
{
    static const QString pohja = QStringLiteral("Hämäläinen-Kärkkäinen Wilhelmiina Pohjois-Pohjanmaan Maatalousyhtymä");
    return pohja.left(n).trimmed();
}

// The longest a text field of `size` characters is filled with: the field's
// size, but no more than a long name holds ("Hämäläinen-Kärkkäinen").
constexpr int PisinNimi = 21;

// An employee's surname and first names at their longest, 30 characters
// each as the employee table takes them.
QString pisinNimi(const QString &kentta)
{
    if (kentta.compare(QStringLiteral("Sukunimi"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen");
    if (kentta.compare(QStringLiteral("Etunimet"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Juha-Pekka Aleksanteri Viljami");
    return QString();
}

// The LEL and TaEL queries give the employee's whole name as one column,
// "Sukunimi Etunimet".
bool kokoNimi(const QString &yhteys, const QString &kentta)
{
    return (yhteys == QStringLiteral("rvdsclel") || yhteys == QStringLiteral("rvdsctael"))
        && kentta.compare(QStringLiteral("Nimi"), Qt::CaseInsensitive) == 0;
}

// Every report of the project file with the tokens ("conn.Field",
// "param:Name", ...) its texts, conditions and group keys hold, and
// "count:conn" for each connection its bands go through.
QList<QPair<QString, QStringList>> raportit(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString teksti = QString::fromUtf8(f.readAll());
    static const QRegularExpression raportti(QStringLiteral("<report name=\"([^\"]+)\">(.*?)</report>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // A detail band's connection counts as a token of its own.
    static const QRegularExpression yhteys(QStringLiteral("connection=\"([^\"]+)\""));
    QList<QPair<QString, QStringList>> tulos;
    for (const auto &m : raportti.globalMatch(teksti)) {
        QStringList merkit = report::templateTokens(m.captured(2));
        for (const auto &y : yhteys.globalMatch(m.captured(2)))
            merkit << QStringLiteral("count:") + y.captured(1);
        tulos.append({m.captured(1), merkit});
    }
    return tulos;
}

// The type of a field that no dataset defines, by its name.
FieldType tyyppi(const QString &kentta)
{
    static const QRegularExpression raha(QStringLiteral("vero|epa|summa|palkka|maksu|brutto|yht|raha|korv|etu|kohta|"
                                                        "lisat|tja|ay|euro|kerroin|pros|maara|ahinta|vah|tt$|ta$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paiva(QStringLiteral("pvm|paiva"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression luku(QStringLiteral("nro|kpl|vuosi|lkm|laji$|paivat$|tili$|yksikko$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (luku.match(kentta).hasMatch())
        return FieldType::LongInteger;
    if (paiva.match(kentta).hasMatch())
        return FieldType::Date;
    if (raha.match(kentta).hasMatch())
        return FieldType::Money;
    return FieldType::Alpha;
}

// A parameter's value at its longest, by what its name says it holds.
QString parametri(const QString &nimi)
{
    const QString n = nimi.toLower();
    static const QRegularExpression paiva(QStringLiteral("pvm|alku|loppu|paiva"));
    static const QRegularExpression vuosi(QStringLiteral("vuosi"));
    static const QRegularExpression luku(QStringLiteral("kpl|kk|lkm|nro|maara"));
    static const QRegularExpression raha(QStringLiteral("ennakot|tyovaline|muut|ulosotto|luonteduista|summa"));
    if (luku.match(n).hasMatch())
        return QStringLiteral("365");
    if (paiva.match(n).hasMatch())
        return QStringLiteral("30.12.2026");
    if (vuosi.match(n).hasMatch())
        return QStringLiteral("2026");
    if (raha.match(n).hasMatch())
        return QStringLiteral("1 234 567,89");
    if (n.contains(QStringLiteral("tilinumero")))
        return QStringLiteral("FI21 1234 5600 0007 85");
    if (n == QStringLiteral("ohjelmannimi"))
        return QStringLiteral("Vexaro 2026.12.31");
    static const QRegularExpression laji(QStringLiteral("^laji[0-9]$"));
    if (laji.match(n).hasMatch())
        return nimi + QStringLiteral("=") + pitkaTeksti(PisinNimi);
    // An event type's name as one long word, which a narrow column must not cut.
    static const QRegularExpression lajinimi(QStringLiteral("^lajinimi[0-9]$"));
    if (lajinimi.match(n).hasMatch())
        return QStringLiteral("Mansikanpoimintatyö");
    if (n.contains(QStringLiteral("nimi")))
        return pitkaTeksti(PisinNimi);
    if (n == QStringLiteral("lisatietoja"))
        return pitkaTeksti(60) + u' ' + pitkaTeksti(60);
    return QStringLiteral("on");
}

// The value of a field of row `rivi` (0 the longest): sums in the millions,
// the latest dates, names at their longest; the later rows give conditions
// on small numbers something to hold.
QVariant arvo(const Field &kentta, int rivi)
{
    static const QRegularExpression prosentti(QStringLiteral("kerroin|pros"), QRegularExpression::CaseInsensitiveOption);
    switch (kentta.type()) {
    case FieldType::Alpha:
        if (const QString nimi = pisinNimi(kentta.name()); !nimi.isEmpty())
            return nimi;
        // A code ("tunnus") of a query's column, whose size the query does not tell.
        if ((kentta.size() == 0 || kentta.size() > PisinNimi)
            && kentta.name().endsWith(QStringLiteral("tunnus"), Qt::CaseInsensitive))
            return QStringLiteral("ÄÖÅ");
        return pitkaTeksti(kentta.size() > 0 ? qMin(kentta.size(), PisinNimi) : PisinNimi);
    case FieldType::Memo:
        return pitkaTeksti(60);
    case FieldType::Number:
    case FieldType::Money:
        // A percent is at most a hundred.
        if (prosentti.match(kentta.name()).hasMatch())
            return 100.0;
        return rivi == 0 ? -1234567.89 : 1234567.89;
    case FieldType::Short:
        return rivi == 0 ? 12345 : rivi;
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return rivi == 0 ? 9999 : rivi;
    case FieldType::Date:
        return QDate(2026, 12, 30);
    case FieldType::Timestamp:
        return QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59));
    case FieldType::Time:
        return QTime(23, 59, 59);
    case FieldType::Logical:
        return rivi == 0;
    default:
        return {};
    }
}

} // namespace

// Every report of the shipped project printed with long Finnish values: no
// text is clipped by its box or runs into another.
class TestTulosteetMahtuvat : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyReportShowsItsTextsWhole_data();
    void everyReportShowsItsTextsWhole();

private:
    // A memory copy of the connection's dataset (or of the fields the
    // report names, when it has none) with three rows of long values.
    MemDataset &pitkatArvot(const QString &yhteys, const QStringList &kentat, const QStringList &summat);

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<TFormTulosta> m_hub;
    std::vector<std::unique_ptr<MemDataset>> m_aineistot;
};

void TestTulosteetMahtuvat::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
    m_yritys->avaa();
    m_hub = std::make_unique<TFormTulosta>();
    m_hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    m_hub->RvSystem->setPagesOnly();
}

void TestTulosteetMahtuvat::cleanup()
{
    m_hub.reset();
    m_aineistot.clear();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

MemDataset &TestTulosteetMahtuvat::pitkatArvot(const QString &yhteys, const QStringList &kentat,
                                               const QStringList &summat)
{
    auto kopio = std::make_unique<MemDataset>();
    auto maaritelty = [&kopio](const QString &nimi) {
        const auto &maar = kopio->fieldDefs();
        return std::any_of(maar.begin(), maar.end(),
                           [&](const FieldDef &d) { return d.name.compare(nimi, Qt::CaseInsensitive) == 0; });
    };
    Dataset *lahde = nullptr;
    if (report::Connection *c = m_hub->RvProject->connection(yhteys))
        lahde = c->dataset();
    if (lahde) {
        try {
            if (!lahde->isActive())
                lahde->open();
            // A query may name a column twice ("p.*" and a sum of the same name):
            // the first one is the field the report reads.
            for (const auto &k : lahde->fields())
                if (k->kind() == FieldKind::Data && !maaritelty(k->name()))
                    kopio->addField(k->name(),
                                    summat.contains(k->name(), Qt::CaseInsensitive) && isTextType(k->type())
                                        ? FieldType::Money
                                        : (k->type() == FieldType::Alpha && k->size() == 0 ? tyyppi(k->name())
                                                                                            : k->type()),
                                    k->size());
        } catch (const std::exception &) {
            lahde = nullptr;
        }
    }
    // Calculated fields, queries built at print time and connections of
    // their own: the type their name tells.
    for (const QString &k : kentat)
        if (!maaritelty(k))
            kopio->addField(k, summat.contains(k, Qt::CaseInsensitive) ? FieldType::Money : tyyppi(k));
    kopio->open();
    if (lahde)
        for (const auto &k : kopio->fields())
            if (const Field *l = lahde->findField(k->name()))
                k->setDisplayFormat(l->displayFormat());
    for (int rivi = 0; rivi < 3; ++rivi) {
        QVariantMap arvot;
        for (const auto &k : kopio->fields())
            arvot.insert(k->name(), kokoNimi(yhteys, k->name())
                                        ? QVariant(pisinNimi(QStringLiteral("Sukunimi")) + u' ' + pisinNimi(QStringLiteral("Etunimet")))
                                        : arvo(*k, rivi));
        kopio->appendRecord(arvot);
    }
    kopio->first();
    m_aineistot.push_back(std::move(kopio));
    return *m_aineistot.back();
}

void TestTulosteetMahtuvat::everyReportShowsItsTextsWhole_data()
{
    QTest::addColumn<QString>("raportti");
    QTest::addColumn<QStringList>("merkit");
    const auto kaikki = raportit(lahde(QStringLiteral("resources/Vexaro.rav")));
    QVERIFY(kaikki.size() > 30);
    for (const auto &[nimi, merkit] : kaikki)
        QTest::newRow(qPrintable(nimi)) << nimi << merkit;
}

void TestTulosteetMahtuvat::everyReportShowsItsTextsWhole()
{
    QFETCH(QString, raportti);
    QFETCH(QStringList, merkit);
    report::ReportProject &p = *m_hub->RvProject;
    QMap<QString, QStringList> kentat, summat;   // by connection
    for (const QString &m : merkit) {
        const report::FieldToken t = report::parseToken(m);
        if (t.kind == report::FieldToken::Kind::Parameter)
            p.setParameter(t.field, parametri(t.field));
        else if (t.kind == report::FieldToken::Kind::Data)
            kentat[t.connection.toLower()] << t.field;
        else if (t.kind == report::FieldToken::Kind::Sum) {
            kentat[t.connection.toLower()] << t.field;
            summat[t.connection.toLower()] << t.field;
        }
        else if (t.kind == report::FieldToken::Kind::Count)
            kentat[t.connection.toLower()];
    }
    for (auto it = kentat.cbegin(); it != kentat.cend(); ++it)
        p.setConnection(it.key(), &pitkatArvot(it.key(), it.value(), summat.value(it.key())));
    p.open();
    QVERIFY(p.executeReport(raportti));
    const report::Document &d = m_hub->RvSystem->document();
    QVERIFY(!d.pages.empty());
    QStringList ongelmat;
    for (const report::FitProblem &o : report::fitProblems(d))
        ongelmat << o.toString();
    QVERIFY2(ongelmat.isEmpty(), qPrintable(ongelmat.join(u'\n')));
}

VX_TEST_MAIN(TestTulosteetMahtuvat)
#include "tst_tulosteetmahtuvat.moc"
