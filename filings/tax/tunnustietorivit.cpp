/*
 * Keeps each line together with the subject it was added under. This lets a character that ISO
 * 8859-1 cannot hold be reported with whose value it is, and saving converts every line before
 * anything is written.
 */
#include "filings/tax/tunnustietorivit.h"

#include "filings/tax/tunnustietokentat.h"
#include "platform/format/composedtext.h"
#include "platform/format/latin1.h"
#include "platform/format/ownerfile.h"

#include <QList>
#include <QRegularExpression>
#include <stdexcept>

void TunnusTietoRivit::add(const QString &identifier, const QString &value)
{
    if (m_released)
        throw std::logic_error("identifier-value lines written after they were released");
    // A line break inside a value would start a line of its own in the file.
    static const QRegularExpression rivinvaihdot(QStringLiteral("[\\r\\n]+"));
    // Runs of CR and LF collapse into one blank, so "a\r\nb" becomes "a b".
    m_lines << identifier + u':' + composedText(value).replace(rivinvaihdot, QStringLiteral(" "));
    // m_subjects gets one entry per line, so index i names the owner of line i in characterError.
    m_subjects << m_subject;
}

void TunnusTietoRivit::clear()
{
    m_lines.clear();
    m_subjects.clear();
}

void TunnusTietoRivit::release()
{
    m_lines = QStringList();
    m_subjects = QStringList();
    m_released = true;
}

QString TunnusTietoRivit::characterError() const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        // Only the first colon splits the line, so a value may itself hold colons.
        const qsizetype colon = line.indexOf(u':');
        const QString identifier = line.left(colon);
        const QString value = line.mid(colon + 1);
        // Checked code point by code point; the first one outside Latin-1 ends the search with its
        // message.
        for (const char32_t c : value.toUcs4()) {
            if (isLatin1Text(c))
                continue;
            QString message;
            if (!m_subjects.at(i).isEmpty())
                message = m_subjects.at(i) + QStringLiteral(": ");
            message += QStringLiteral("Tunnuksen %1").arg(identifier);
            if (const QString meaning = tunnustieto::meaning(identifier); !meaning.isEmpty())
                message += QStringLiteral(" (%1)").arg(meaning);
            message += QStringLiteral(" arvossa \"%1\" on merkki \"%2\" (U+%3), jota ei voi tallentaa "
                                      "ISO-8859-1-merkistöllä. ")
                           .arg(value, QString::fromUcs4(&c, 1),
                                QString::number(c, 16).toUpper().rightJustified(4, u'0'));
            if (const QString replacement = latin1Replacement(c); !replacement.isEmpty())
                message += QStringLiteral("Kirjoita sen tilalle \"%1\" ja tallenna uudelleen.").arg(replacement);
            else
                message += QStringLiteral("Korjaa tieto ja tallenna uudelleen.");
            return message;
        }
    }
    return {};
}

bool TunnusTietoRivit::save(const QString &fileName, QString *error) const
{
    QByteArray bytes;
    for (const QString &line : m_lines) {
        bool ok = false;
        bytes += toLatin1Text(line, &ok);
        // The first line that cannot be converted stops the save before any file is written; the
        // message comes from characterError.
        if (!ok) {
            if (error)
                *error = characterError();
            return false;
        }
        // CRLF follows every line, the last one included.
        bytes += "\r\n";
    }
    return writeOwnerOnlyFile(fileName, bytes, error);
}
