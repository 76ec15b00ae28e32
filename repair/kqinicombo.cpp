/*
 * Keeps an editable combo box's current text and its list of earlier texts in the registry or in
 * an INI file, and reads them back. tiedosto() and osio() work out where the values go: the set
 * IniFileName and IniSection win, otherwise the program file's name and the window's class name
 * plus the combo's object name are used. Save writes the current text as value "0" and the other
 * items as "1", "2", ...; Restore loads every value back as the item list while keeping the text
 * being edited. Each ends by emitting its own signal.
 */
#include "repair/kqinicombo.h"

#include "platform/ini/inifile.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TKQIniCombo::TKQIniCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Typed text never becomes an item here; it reaches the list only through Save and a later
    // Restore.
    setInsertPolicy(QComboBox::NoInsert);
}

QString TKQIniCombo::tiedosto() const
{
    if (!IniFileName.isEmpty())
        return IniFileName;
    // For example, the program "/opt/x/korjaus" gives "Software\korjaus" in the registry or
    // "/opt/x/korjaus.ini" on disk.
    const QFileInfo ohjelma(QCoreApplication::applicationFilePath());
    if (UseRegistry)
        return QStringLiteral("Software\\") + ohjelma.completeBaseName();
    return ohjelma.dir().filePath(ohjelma.completeBaseName() + QStringLiteral(".ini"));
}

QString TKQIniCombo::osio() const
{
    if (!IniSection.isEmpty())
        return IniSection;
    const QWidget *lomake = window();
    return QString::fromLatin1(lomake ? lomake->metaObject()->className() : "") + objectName();
}

void TKQIniCombo::Save()
{
    const QString teksti = currentText();
    // Walks backwards so a removal never shifts an index still to be visited. For example, items
    // ["C:/a", "c:/B"] with text "C:/b" leave ["C:/a"], saved as 0="C:/b", 1="C:/a".
    for (int i = count() - 1; i >= 0; --i) {
        if (itemText(i).compare(teksti, Qt::CaseInsensitive) == 0)
            removeItem(i);
    }
    // Removing the item that matched can replace the edit text, so the text is put back.
    setEditText(teksti);
    QStringList historia;
    for (int i = 0; i < count(); ++i)
        historia << itemText(i);
    if (UseRegistry) {
        Registry rekisteri(Registry::Root::CurrentUser);
        const QString avain = u'\\' + tiedosto() + u'\\' + osio();
        // The key is deleted first so that numbered values beyond the new count do not survive.
        rekisteri.deleteKey(avain);
        if (rekisteri.openKey(avain, true)) {
            rekisteri.writeString(QStringLiteral("0"), teksti);
            for (int i = 0; i < historia.size() && i < CountOfItemsToBeSaved; ++i)
                rekisteri.writeString(QString::number(i + 1), historia.at(i));
        }
    } else {
        IniFile ini(tiedosto());
        ini.eraseSection(osio());
        ini.writeString(osio(), QStringLiteral("0"), teksti);
        for (int i = 0; i < historia.size(); ++i)
            ini.writeString(osio(), QString::number(i + 1), historia.at(i));
    }
    emit OnSaveItems();
}

void TKQIniCombo::Restore()
{
    QStringList arvot;
    if (UseRegistry) {
        Registry rekisteri(Registry::Root::CurrentUser);
        if (rekisteri.openKeyReadOnly(u'\\' + tiedosto() + u'\\' + osio())) {
            QStringList nimet = rekisteri.getValueNames();
            // Sorts numerically so "10" follows "9"; a plain string sort would put "10" before
            // "2".
            std::sort(nimet.begin(), nimet.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            for (const QString &nimi : nimet)
                arvot << rekisteri.readString(nimi);
        }
    } else {
        for (const QString &rivi : IniFile(tiedosto()).readSectionValues(osio())) {
            // Splits at the first '=', so a value that holds '=' itself is kept whole; a line
            // without '=' is skipped.
            const qsizetype yhtasuuri = rivi.indexOf(u'=');
            if (yhtasuuri >= 0)
                arvot << rivi.mid(yhtasuuri + 1);
        }
    }
    const QString teksti = currentText();
    // clear() also empties the edit text of an editable combo, which is why the text was taken
    // before it.
    clear();
    addItems(arvot);
    setEditText(teksti);
    emit OnRestoreItems();
}
