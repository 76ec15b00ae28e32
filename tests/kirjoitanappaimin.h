#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types `teksti` into `kohde` as a keyboard does: each character its own key,
// carrying the character, also the letters beyond Latin-1 and the blanks
// other than the space (QTest::keyClicks types those as nothing).
inline void KirjoitaNappaimin(QWidget *kohde, const QString &teksti)
{
    for (const QChar merkki : teksti)
        QTest::sendKeyEvent(QTest::Click, kohde, Qt::Key(merkki.toUpper().unicode()), QString(merkki), Qt::NoModifier);
}
