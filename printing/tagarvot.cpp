/*
 * Reads a value for each print-out tag from the databases, as the rows of the tag table describe.
 * HaeTagArvot stores the filter list and clears the set of reported tags. For each tag in the
 * dataset it then locates the tag-table row of the same name, and arvo turns that row into one
 * SELECT from catalogue definitions. taulu and kentta map names to catalogue entries or throw
 * Hylatty, which arvo catches and passes to ilmoita, reported once per tag name per run.
 * HaeTagArvo reuses the filter list left by the last HaeTagArvot.
 */
#include "printing/tagarvot.h"

#include "data/schema/tablecatalogue.h"
#include "data/yritystunnus.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

namespace {

// The width of the tag table's "Value" column.
constexpr int Leveys = 50;

// A table of the tag table's row, as the catalogue has it.
struct Taulu {
    QString skeema;          // "main" or "PerusDB"
    const TableDef *maaritys = nullptr;
    // Both the schema and the table name go through quoteIdentifier, so the SQL only ever carries
    // names taken from the catalogue.
    QString lauseessa() const { return quoteIdentifier(skeema) + u'.' + quoteIdentifier(maaritys->name); }
    // The first row is the first by the table's key, or as stored when it has none.
    QString jarjestys() const
    {
        QStringList avain;
        // The key is the first primaryKeyFieldCount fields of the definition, in order: a
        // two-field key gives " ORDER BY a,b" with both names quoted.
        for (int i = 0; i < maaritys->primaryKeyFieldCount; ++i)
            avain << quoteIdentifier(maaritys->fields.at(i).name);
        return QStringLiteral(" ORDER BY ") + (avain.isEmpty() ? QStringLiteral("rowid") : avain.join(u','));
    }
};

// Refusal of a row, with the reason for the user.
struct Hylatty {
    QString syy;
};

Taulu taulu(const QString &alias, const QString &nimi)
{
    Taulu t;
    // Aliases are compared without regard to case, so "dbvn" selects the company schema "main"
    // just as "DBVN" does.
    if (alias.compare(QLatin1String("DBVN"), Qt::CaseInsensitive) == 0) {
        t.skeema = QStringLiteral("main");
        t.maaritys = schema::companyTable(nimi);
    } else if (alias.compare(QLatin1String("PerusDB"), Qt::CaseInsensitive) == 0) {
        t.skeema = QStringLiteral("PerusDB");
        t.maaritys = schema::baseDataTable(nimi);
    } else {
        throw Hylatty{QStringLiteral("tietokanta \"%1\" ei ole yrityksen (DBVN) eikä perustietojen (PerusDB)").arg(alias)};
    }
    // The catalogue gives null for a name it lacks, including an empty TableName column.
    if (!t.maaritys)
        throw Hylatty{QStringLiteral("taulua \"%1\" ei ole tietokannassa %2").arg(nimi, alias)};
    return t;
}

const FieldDef &kentta(const Taulu &t, const QString &nimi)
{
    for (const FieldDef &f : t.maaritys->fields) {
        // Names match regardless of case; the catalogue's own spelling is what goes into the SQL.
        if (f.name.compare(nimi, Qt::CaseInsensitive) == 0)
            return f;
    }
    throw Hylatty{QStringLiteral("taulussa %1 ei ole kenttää \"%2\"").arg(t.maaritys->name, nimi)};
}

bool kokonaisluku(FieldType tyyppi)
{
    return tyyppi == FieldType::Short || tyyppi == FieldType::LongInteger || tyyppi == FieldType::Autoincrement;
}

// A stored value as the print-out shows it.
QString teksti(const QVariant &tallennettu, FieldType tyyppi)
{
    // The stored value is first turned back into its field type; a null result gives empty text
    // for every type.
    const QVariant arvo = fromStorage(tallennettu, tyyppi);
    if (arvo.isNull())
        return {};
    switch (tyyppi) {
    case FieldType::Date:
        return DateToStr(arvo.toDate());
    case FieldType::Time:
        return TimeToStr(arvo.toTime());
    case FieldType::Timestamp:
        return DateTimeToStr(arvo.toDateTime());
    case FieldType::Money:
        return FormatMoney(arvo.toDouble());
    case FieldType::Number:
        return FloatToStr(arvo.toDouble());
    case FieldType::Logical:
        return arvo.toBool() ? QStringLiteral("Kyllä") : QStringLiteral("Ei");
    default:
        return arvo.toString();
    }
}

} // namespace

TTagArvot::TTagArvot(Database &tietokanta, Dataset &TagTable, std::function<void(const QString &)> virhe)
    : m_tietokanta(tietokanta)
    , m_tagTable(TagTable)
    , m_virhe(std::move(virhe))
{
}

void TTagArvot::HaeTagArvot(Dataset &TagDataSet, const QStringList &FilterList)
{
    // Both the filter list and the reported set are per run, so a row that failed in an earlier
    // run is reported again.
    m_suodattimet = FilterList;
    m_ilmoitetut.clear();
    if (!m_tagTable.isActive())
        m_tagTable.open();
    if (!TagDataSet.isActive())
        TagDataSet.open();
    Field &tag = TagDataSet.fieldByName(QStringLiteral("Tag"));
    Field &value = TagDataSet.fieldByName(QStringLiteral("Value"));
    // A tag without a tag-table row, or whose row yields no value, keeps its current Value
    // untouched.
    for (TagDataSet.first(); !TagDataSet.eof(); TagDataSet.next()) {
        const QString nimi = tag.asString();
        if (!m_tagTable.locate(QStringLiteral("TagName"), nimi, {.caseInsensitive = true}))
            continue;
        const std::optional<QString> haettu = arvo(nimi);
        if (!haettu)
            continue;
        TagDataSet.edit();
        // The value is cut to the column width: a 60-character value loses its last ten
        // characters.
        value.setAsString(haettu->left(Leveys));
        TagDataSet.post();
    }
}

std::optional<QString> TTagArvot::HaeTagArvo(const QString &TagName)
{
    if (!m_tagTable.isActive())
        m_tagTable.open();
    // An unknown tag gives an empty string rather than nullopt, which lets a caller tell it apart
    // from a row that failed.
    if (!m_tagTable.locate(QStringLiteral("TagName"), TagName, {.caseInsensitive = true}))
        return QString();
    return arvo(TagName);
}

// The value by the tag table's current row.
std::optional<QString> TTagArvot::arvo(const QString &tagName)
{
    // Every column is read trimmed, so a column holding only blanks counts as empty.
    const auto sarake = [this](const char *nimi) {
        return m_tagTable.fieldByName(QString::fromLatin1(nimi)).asString().trimmed();
    };
    const QString vakio = sarake("ConstantValue");
    // A non-empty constant decides the value alone; the row's table columns are then never read.
    if (!vakio.isEmpty()) {
        if (vakio.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
            return DateToStr(Clock::today());
        if (vakio.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0)
            return FormatDateTime(QStringLiteral("hh:nn"), Clock::now());
        ilmoita(tagName, QStringLiteral("vakio \"%1\" ei ole DATE eikä TIME").arg(vakio));
        return std::nullopt;
    }
    try {
        const Taulu lahde = taulu(sarake("DatabaseName"), sarake("TableName"));
        const FieldDef &lahdeKentta = kentta(lahde, sarake("FieldName"));
        // The filter applies when the caller's list names its field.
        QString ehto;
        QVariant suodatin;
        const QString suodatinNimi = sarake("FilterFieldName");
        // Only the first pair whose name before "=" matches FilterFieldName counts. With an empty
        // FilterFieldName no pair matches, and the query has no WHERE.
        for (const QString &pari : std::as_const(m_suodattimet)) {
            const qsizetype yhtasuuri = pari.indexOf(u'=');
            if (suodatinNimi.isEmpty() || yhtasuuri < 0
                || pari.left(yhtasuuri).trimmed().compare(suodatinNimi, Qt::CaseInsensitive) != 0)
                continue;
            // A filter field the source table lacks is refused like any other unknown name.
            const FieldDef &f = kentta(lahde, suodatinNimi);
            // Everything after the first "=" is the value, untrimmed: "HloNro=12" gives "12".
            const QString arvo = pari.mid(yhtasuuri + 1);
            bool ok = false;
            const qlonglong luku = arvo.toLongLong(&ok);
            // An integer field gets an integer parameter when the text parses, so "12" binds as
            // 12. Any other field, or unparsable text, binds the text itself.
            suodatin = kokonaisluku(f.type) && ok ? QVariant(luku) : QVariant(arvo);
            ehto = QStringLiteral(" WHERE ") + quoteIdentifier(f.name) + QStringLiteral(" = ?");
            break;
        }
        QString sql;
        FieldType tyyppi = lahdeKentta.type;
        if (sarake("LookupDatabaseName").isEmpty()) {
            // Example of the direct form: SELECT field AS TagValue FROM schema.table WHERE filter
            // = ? ORDER BY key LIMIT 1, with the WHERE present only when a filter matched.
            sql = QStringLiteral("SELECT %1 AS TagValue FROM %2%3%4 LIMIT 1")
                      .arg(quoteIdentifier(lahdeKentta.name), lahde.lauseessa(), ehto, lahde.jarjestys());
        } else {
            // With a lookup, the filtered source values form a key set, and the lookup table's
            // first row, in its own order, whose key lies in that set gives the result. The result
            // field's type then governs formatting.
            const Taulu haku = taulu(sarake("LookupDatabaseName"), sarake("LookupTableName"));
            const FieldDef &tulos = kentta(haku, sarake("LookupResultField"));
            const FieldDef &avain = kentta(haku, sarake("LookupKeyField"));
            tyyppi = tulos.type;
            sql = QStringLiteral("SELECT %1 AS TagValue FROM %2 WHERE %3 IN (SELECT %4 FROM %5%6)%7 LIMIT 1")
                      .arg(quoteIdentifier(tulos.name), haku.lauseessa(), quoteIdentifier(avain.name),
                           quoteIdentifier(lahdeKentta.name), lahde.lauseessa(), ehto, haku.jarjestys());
        }
        Statement lause = m_tietokanta.prepare(sql);
        if (!ehto.isEmpty())
            lause.bind(1, suodatin);
        // No matching row gives an empty string, not a failure.
        if (!lause.step())
            return QString();
        // The company's identifier as its box reads it.
        const QString tulos = teksti(lause.value(0), tyyppi);
        // Only a direct read is checked by OnYritystunnus, using the source table's and field's
        // catalogue names.
        const bool tunnus = sarake("LookupDatabaseName").isEmpty() && OnYritystunnus(lahde.maaritys->name, lahdeKentta.name);
        return tunnus ? YritystunnusLuettuna(tulos) : tulos;
    } catch (const Hylatty &hylatty) {
        ilmoita(tagName, hylatty.syy);
    } catch (const std::exception &e) {
        ilmoita(tagName, QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

void TTagArvot::ilmoita(const QString &tagName, const QString &syy)
{
    // Keys are lower-cased, so "Nimi" and "NIMI" share a single report.
    const QString avain = tagName.toLower();
    if (m_ilmoitetut.contains(avain))
        return;
    m_ilmoitetut.insert(avain);
    // Without a callback the failure is only recorded in the set.
    if (m_virhe)
        m_virhe(QStringLiteral("Kentän \"%1\" arvoa ei voi hakea (VN_TagReplace): %2. "
                               "Kenttään jää sen oletusarvo.")
                    .arg(tagName, syy));
}
