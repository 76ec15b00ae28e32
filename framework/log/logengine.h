#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

// Log levels: a message is written when its level is at most the engine's.
using TLogLevel = quint8;
constexpr TLogLevel llError = 0;
constexpr TLogLevel llCritical = 1;
constexpr TLogLevel llInfo = 2;
constexpr TLogLevel llDebug = 3;

// Sees every message before it is written and may change all three parts.
using TLogEvent = std::function<void(QString &name, QString &text, TLogLevel &level)>;

// The program's log: formats each message as an XML element or a text line,
// keeps the latest lines in memory and appends each line to the file that
// the name template gives (opened and closed for every message). Files are
// written in ISO-8859-1; in XML every attribute and text is escaped and other
// characters are written as character references.
class TLogEngine {
public:
    TLogEngine(TLogLevel level, const QString &fileName);
    virtual ~TLogEngine() = default;
    TLogEngine(const TLogEngine &) = delete;
    TLogEngine &operator=(const TLogEngine &) = delete;

    void Log(const QString &name, const QString &text, TLogLevel level);
    // Moves the memory lines to `strings`; false when there were none.
    bool FlushTo(QStringList &strings);

    // The file-name template expanded now.
    QString GetFileName() const;
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &FileNameTemplate() const { return m_fileName; }

    // Now in the XML time format, or in DateFormat for text lines.
    QString TimeStamp() const;

    TLogLevel Level() const { return m_level; }
    void SetLevel(TLogLevel level) { m_level = level; }
    const QString &DateFormat() const { return m_dateFormat; }
    void SetDateFormat(const QString &format) { m_dateFormat = format; }
    bool Xml() const { return m_xml; }
    void SetXml(bool xml) { m_xml = xml; }
    void SetOnLog(TLogEvent hook) { m_onLog = std::move(hook); }
    QStringList List() const;

    static constexpr int MaxListLines = 1000;

protected:
    virtual void WriteToFile(const QString &line);
    virtual void AddToList(const QString &line);
    void DoLog(QString &name, QString &text, TLogLevel &level);

private:
    friend void LogNamedComponent(const QString &, const class QObject *, TLogLevel, TLogEngine *);
    // `fragment` marks a text that is our own XML (a component dump) and is
    // nested as it is; every other text is escaped.
    void LogWith(const QString &name, const QString &text, TLogLevel level, bool fragment);
    QString BuildLine(const QString &name, const QString &text, TLogLevel level, bool fragment) const;

    QStringList m_list;
    TLogLevel m_level;
    QString m_fileName;
    QString m_dateFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    bool m_xml = true;
    TLogEvent m_onLog;
    QRecursiveMutex m_lock;
};

// The default template: one file a day beside the program.
QString DefaultLogFileName();

// The global engine, made with level 2 and the default template when none
// has been set.
TLogEngine *GetLogEngine();
// Makes a new global engine when `replace` is set or none exists; XML when
// the expanded file name ends in ".xml".
void SetLogEngine(TLogLevel level, const QString &fileName, const QString &dateFormat,
                  TLogEvent onLog, bool replace);
void SetLogEvent(TLogEvent onLog);

// `engine` nullptr means the global engine.
void LogMessage(const QString &name, const QString &text, TLogLevel level, TLogEngine *engine = nullptr);
void LogText(const QString &text, TLogLevel level, TLogEngine *engine = nullptr);
void LogStrings(const QStringList &strings, TLogLevel level, TLogEngine *engine = nullptr);
void LogNamedStrings(const QString &name, const QStringList &strings, TLogLevel level,
                     TLogEngine *engine = nullptr);
void LogComponent(const QObject *component, TLogLevel level, TLogEngine *engine = nullptr);
void LogNamedComponent(const QString &name, const QObject *component, TLogLevel level,
                       TLogEngine *engine = nullptr);
void LogException(const std::exception &e, TLogLevel level, TLogEngine *engine = nullptr);
