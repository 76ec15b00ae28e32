#include "filings/tax/tunnustietorivit.h"

#include "platform/format/windows1252.h"

#include <QRegularExpression>
#include <stdexcept>

void TunnusTietoRivit::add(const QString &identifier, const QString &value)
{
    if (m_released)
        throw std::logic_error("identifier-value lines written after they were released");
    // A line break inside a value would start a line of its own in the file.
    static const QRegularExpression rivinvaihdot(QStringLiteral("[\\r\\n]+"));
    m_lines << identifier + u':' + QString(value).replace(rivinvaihdot, QStringLiteral(" "));
}

void TunnusTietoRivit::clear()
{
    m_lines.clear();
}

void TunnusTietoRivit::release()
{
    m_lines = QStringList();
    m_released = true;
}

QString TunnusTietoRivit::characterError() const
{
    for (const QString &line : m_lines) {
        const qsizetype colon = line.indexOf(u':');
        const QString value = line.mid(colon + 1);
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A character outside the Basic Multilingual Plane is two halves.
            const qsizetype length = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
            const QString character = value.mid(i, length);
            bool ok = false;
            toWindows1252(character, &ok);
            if (!ok) {
                return QStringLiteral("Tunnuksen %1 arvossa \"%2\" on merkki \"%3\" (U+%4), jota ei voi tallentaa "
                                      "Windows-1252-merkistöllä. Korjaa tieto ja tallenna uudelleen.")
                    .arg(line.left(colon), value, character)
                    .arg(QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'));
            }
            i += length - 1;
        }
    }
    return {};
}

bool TunnusTietoRivit::save(const QString &fileName, QString *error) const
{
    Windows1252Writer writer;
    writer.addLines(m_lines);
    return writer.save(fileName, error);
}
