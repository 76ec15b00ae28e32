/*
 * Finds the "<Name .../>" tags of an RTF template, keeps one dataset row per occurrence, and
 * splices values into the template to build preview or final text. Loading runs LoadFromFile, then
 * SetOriginalLines, then Parse, which scans with FindNextTag from just past each tag and rebuilds
 * the dataset. build walks m_tags in order, copying the template between tags and taking each
 * tag's value from the first row of its name, then records each row's replacement in
 * ReplacedValue. The line getters and save all go through build and need m_loaded, which only a
 * parse without TagVirhe sets.
 */
#include "printing/tagreplace.h"

#include "platform/db/memdataset.h"
#include "platform/format/ownerfile.h"
#include "platform/format/windows1252.h"
#include "platform/rtf/rtfescape.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString EiLadattu = QStringLiteral("TTagReplace.SavePreview: Pohjatiedostoa ei ole ladattu!");
// The width of the tag table's text columns.
constexpr int Leveys = 50;

// The sixteen colours the preview's markers need when the template has no
// colour table of its own: 6 is red, 9 dark blue.
const QString Varitaulu = QStringLiteral(
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}");

// Gives a hexadecimal digit's value in either case, or -1 for any other character.
int heksa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The tag's text with its "\'hh" escapes as the characters they encode.
QString puraMerkinnat(const QString &teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const QChar c = teksti.at(i);
        // CR and LF are dropped anywhere inside the tag, so a tag the file broke across lines
        // still yields one name.
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\' || i + 1 >= teksti.size() || teksti.at(i + 1) != u'\'') {
            tulos += c;
            continue;
        }
        // A position past the end counts as a bad digit, so a "\'" at the end of the tag ends in
        // TagVirhe.
        const int ylempi = i + 2 < teksti.size() ? heksa(teksti.at(i + 2)) : -1;
        const int alempi = i + 3 < teksti.size() ? heksa(teksti.at(i + 3)) : -1;
        if (ylempi < 0 || alempi < 0)
            throw TagVirhe(QStringLiteral("Merkinnässä %1 on virheellinen merkki \"%2\": kenoviivaa ja heittomerkkiä "
                                          "seuraa aina kaksi heksadesimaalinumeroa.")
                               .arg(teksti, teksti.mid(i, 4)));
        const int koodi = ylempi * 16 + alempi;
        // 0x94 becomes a plain quote so that a default written in typographic quotes still ends
        // with '"'; every other byte is decoded as Windows-1252.
        tulos += koodi == 0x94 ? QStringLiteral("\"") : fromWindows1252(QByteArray(1, char(koodi)));
        // Skips the three characters after the backslash; the loop's ++i then steps past the last
        // digit.
        i += 3;
    }
    return tulos;
}

} // namespace

TReplaceTag::TReplaceTag(const QString &tagText, int startPos, int endPos, int id)
    : TagText(tagText)
    , StartPos(startPos)
    , EndPos(endPos)
    , TagLength(endPos - startPos + 1)
    , Found(true)
    , ID(id)
{
    const QString purettu = puraMerkinnat(tagText);
    // Drops the first character and the last two: `<Nimi oletus="X"/>` leaves `Nimi oletus="X"`.
    const QString runko = purettu.mid(1, purettu.size() - 3);   // between "<" and "/>"
    const qsizetype tyhja = runko.indexOf(u' ');
    TagName = tyhja >= 0 ? runko.left(tyhja) : runko;
    const qsizetype oletus = runko.indexOf(QLatin1String("oletus="), 0, Qt::CaseInsensitive);
    if (oletus < 0)
        return;
    // 7 is the length of "oletus=", plus one for the quote. For `Nimi oletus="Matti"`: oletus 5,
    // alku 13, loppu 18, default "Matti".
    const qsizetype alku = oletus + 7 + 1;   // past the opening quote
    const qsizetype loppu = runko.endsWith(u'"') ? runko.size() - 1 : runko.size();
    // An empty default ("") leaves DefaultValue empty.
    if (loppu > alku)
        DefaultValue = runko.mid(alku, loppu - alku);
}

TReplaceTag FindNextTag(const QString &Text, int From, int ID)
{
    // From is 1-based, and any value below 1 starts at the beginning.
    qsizetype kohta = std::max(From, 1) - 1;
    for (;;) {
        const qsizetype loppu = Text.indexOf(QLatin1String("/>"), kohta);
        if (loppu < 0)
            return {};
        // The "<" is looked for back to where this scan began, never further:
        // each stretch of the text is searched once.
        const qsizetype vali = QStringView(Text).sliced(kohta, loppu - kohta).lastIndexOf(u'<');
        if (vali < 0) {
            kohta = loppu + 2;
            continue;
        }
        const qsizetype alku = kohta + vali;
        // For "ab<X/>": alku 2, loppu 4, so StartPos 3, EndPos 6 and TagLength 4.
        return TReplaceTag(Text.mid(alku, loppu + 2 - alku), int(alku + 1), int(loppu + 2), ID);
    }
}

TTagReplace::TTagReplace(QObject *owner)
    : QObject(owner)
    , m_table(new MemDataset(this))
{
}

TTagReplace::~TTagReplace() = default;

void TTagReplace::Clear()
{
    m_templateLines.clear();
    m_template.clear();
    m_tags.clear();
    m_table->close();
    m_loaded = false;
}

bool TTagReplace::LoadFromFile(const QString &FileName)
{
    QFile tiedosto(FileName);
    // A missing path or a folder returns false before Clear, so the previous template stays
    // loaded; an unreadable file throws, also before Clear.
    if (!QFileInfo(FileName).isFile())
        return false;
    if (!tiedosto.open(QIODevice::ReadOnly))
        throw TagVirhe(QStringLiteral("Tulostepohjaa %1 ei voi lukea: %2").arg(FileName, tiedosto.errorString()));
    // One character per byte, so toLatin1 on save writes the text outside the tags back byte for
    // byte.
    const QString teksti = QString::fromLatin1(tiedosto.readAll());
    Clear();
    try {
        // CR LF, LF and CR all end a line; the later join uses CR LF, so a line break counts two
        // positions.
        SetOriginalLines(teksti.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    } catch (const TagVirhe &virhe) {
        throw TagVirhe(QStringLiteral("Tulostepohjaa %1 ei voi käyttää. %2 Korjaa pohja tekstinkäsittelyohjelmassa (Muokkaa).")
                           .arg(QFileInfo(FileName).fileName(), virhe.viesti()));
    }
    return true;
}

void TTagReplace::SetOriginalLines(const QStringList &lines)
{
    m_templateLines = lines;
    // A file's last line ends with its line break; no empty line follows it.
    if (!m_templateLines.isEmpty() && m_templateLines.constLast().isEmpty())
        m_templateLines.removeLast();
    m_template = m_templateLines.join(Crlf);
    try {
        Parse();
    } catch (const TagVirhe &) {
        // On a bad escape everything is cleared, so a half-parsed template never remains loaded.
        Clear();
        throw;
    }
    m_loaded = true;
}

void TTagReplace::Parse()
{
    m_tags.clear();
    // Each search starts just past the previous ">", so tags never overlap. ID is the number of
    // tags found so far, 0 for the first.
    for (int kohta = 1;;) {
        TReplaceTag tag = FindNextTag(m_template, kohta, int(m_tags.size()));
        if (!tag.Found)
            break;
        kohta = tag.EndPos + 1;
        m_tags.push_back(std::move(tag));
    }
    m_table->close();
    m_table->clearFields();
    m_table->addField(QStringLiteral("ID"), FieldType::LongInteger);
    m_table->addField(QStringLiteral("Tag"), FieldType::Alpha, Leveys);
    m_table->addField(QStringLiteral("Value"), FieldType::Alpha, Leveys);
    m_table->addField(QStringLiteral("ReplacedValue"), FieldType::Alpha, Leveys);
    m_table->open();
    // ID and Tag are writable only while the rows are appended, and the grid is not updated per
    // row.
    m_table->disableControls();
    for (const char *nimi : {"ID", "Tag"})
        m_table->fieldByName(QLatin1String(nimi)).setReadOnly(false);
    for (const TReplaceTag &tag : m_tags) {
        m_table->appendRecord({{QStringLiteral("ID"), tag.ID},
                               {QStringLiteral("Tag"), tag.TagName.left(Leveys)},
                               {QStringLiteral("Value"), tag.DefaultValue.left(Leveys)}});
    }
    // The occurrences are fixed; only their values change.
    for (const char *nimi : {"ID", "Tag"})
        m_table->fieldByName(QLatin1String(nimi)).setReadOnly(true);
    // Leaves the grid on the first row before controls come back.
    m_table->first();
    m_table->enableControls();
}

QString TTagReplace::build(bool preview)
{
    const int tagSarake = m_table->fieldByName(QStringLiteral("Tag")).index();
    const int arvoSarake = m_table->fieldByName(QStringLiteral("Value")).index();
    const int korvattuSarake = m_table->fieldByName(QStringLiteral("ReplacedValue")).index();
    const int rivit = m_table->recordCount();
    // The first row of each name, and the rows' values.
    QHash<QString, int> ensimmainen;
    QStringList arvot;
    arvot.reserve(rivit);
    // Values are read once, by row index, before any edit below.
    for (int rivi = 0; rivi < rivit; ++rivi)
        arvot << m_table->valueAt(rivi, arvoSarake).toString();
    // Walking from the last row, each earlier row overwrites the later one, so "Nimi" rows 2 and 5
    // leave 2.
    for (int rivi = rivit - 1; rivi >= 0; --rivi)
        ensimmainen.insert(m_table->valueAt(rivi, tagSarake).toString(), rivi);

    QString teksti;
    teksti.reserve(m_template.size() + qsizetype(m_tags.size()) * 40 + Varitaulu.size() + 2);
    std::vector<std::pair<int, QString>> korvatut;
    korvatut.reserve(m_tags.size());
    qsizetype kopioitu = 0;
    for (const TReplaceTag &tag : m_tags) {
        // StartPos - 1 is the "<" as a 0-based index. EndPos, read as 0-based, lies just past the
        // ">", so copying resumes right after the tag.
        teksti += QStringView(m_template).mid(kopioitu, tag.StartPos - 1 - kopioitu);
        kopioitu = tag.EndPos;
        // The name is cut to the same 50 characters as the table's Tag, so a longer name still
        // finds its row.
        const int rivi = ensimmainen.value(tag.TagName.left(Leveys), -1);
        const QString arvo = rivi >= 0 ? arvot.at(rivi) : QString();
        QString korvaus;
        // In the final text the tag becomes its escaped value, empty when no row matches. The
        // preview shows the dark blue marker with ID and value, or the red marker with ID and name
        // when the value is empty.
        if (!preview)
            korvaus = rtf::escape(arvo);
        else if (!arvo.isEmpty())
            korvaus = QStringLiteral("{\\cf9 \\sub \u00BB%1: \\nosupersub %2}").arg(tag.ID).arg(rtf::escape(arvo));
        else
            korvaus = QStringLiteral("{\\cf6 \\sub \u00AB%1: \\nosupersub %2}").arg(tag.ID).arg(rtf::escape(tag.TagName));
        teksti += korvaus;
        // Only occurrences with a row are recorded; for a repeated name, the replacement of its
        // last occurrence is what the row ends up holding.
        if (rivi >= 0)
            korvatut.emplace_back(rivi, korvaus.left(Leveys));
    }
    teksti += QStringView(m_template).mid(kopioitu);

    // What replaced each row's tag last, written where it changed.
    const int paikka = m_table->recNo();
    m_table->disableControls();
    for (const auto &[rivi, korvaus] : korvatut) {
        // Rows whose ReplacedValue already matches are not edited.
        if (m_table->valueAt(rivi, korvattuSarake).toString() == korvaus)
            continue;
        m_table->setRecNo(rivi + 1);
        m_table->edit();
        m_table->fieldByName(QStringLiteral("ReplacedValue")).setAsString(korvaus);
        m_table->post();
    }
    if (paikka > 0)
        m_table->setRecNo(paikka);
    m_table->enableControls();

    // The colour table goes right after the font table's closing ";}}". Without a font table, or
    // when the template has its own colour table, nothing is inserted.
    if (preview && !teksti.contains(QLatin1String("{\\colortbl"))) {
        const qsizetype fontit = teksti.indexOf(QLatin1String("{\\fonttbl"));
        const qsizetype loppu = fontit >= 0 ? teksti.indexOf(QLatin1String(";}}"), fontit) : -1;
        if (loppu >= 0)
            teksti.insert(loppu + 3, Crlf + Varitaulu);
    }
    return teksti;
}

QStringList TTagReplace::linesOf(const QString &text)
{
    // Splits only on CR LF, the separator the template was joined with.
    return text.split(Crlf);
}

QStringList TTagReplace::PreviewLines()
{
    return m_loaded ? linesOf(build(true)) : QStringList();
}

QStringList TTagReplace::ReplacedLines()
{
    return m_loaded ? linesOf(build(false)) : QStringList();
}

void TTagReplace::save(const QString &fileName, bool preview)
{
    if (!m_loaded)
        throw TagVirhe(EiLadattu);
    QString virhe;
    // The trailing CR LF restores the final line break that SetOriginalLines dropped.
    if (!writeOwnerOnlyFile(fileName, (build(preview) + Crlf).toLatin1(), &virhe))
        throw TagVirhe(virhe);
}

void TTagReplace::SavePreview(const QString &FileName)
{
    save(FileName, true);
}

void TTagReplace::SaveReplaced(const QString &FileName)
{
    save(FileName, false);
}

Dataset *TTagReplace::TagDataSet() const
{
    return m_table;
}

void TTagReplace::SetTagDataSetAfterScroll(const Dataset::Event &handler)
{
    // Replaces any handler set earlier on the table.
    m_table->afterScroll = handler;
}
