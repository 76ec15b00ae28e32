#pragma once

// An amount box showing "3 640,00" edited as a person edits it, at the end
// of its euros. Clicked, the box shows the amount with its thousands run
// together ("3640,00"): "poista" deletes the last digit ("364,00"),
// "numero" types a 5 ("36405,00"), "välilyönti" types a blank between the
// last two digits ("364 0,00"), "miinus" and "pilkku" type a minus or a
// second comma ("3640-,00", "3640,,00"). The box keeps the focus.

#include <QLineEdit>
#include <QTest>

inline void muokkaaSummaa(QLineEdit *laatikko, const QString &muokkaus)
{
    laatikko->window()->activateWindow();
    QTest::mouseClick(laatikko, Qt::LeftButton);
    QTest::keyClick(laatikko, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(laatikko, Qt::Key_Left);
    if (muokkaus == u"poista") {
        QTest::keyClick(laatikko, Qt::Key_Backspace);
    } else if (muokkaus == u"numero") {
        QTest::keyClick(laatikko, Qt::Key_5);
    } else if (muokkaus == u"välilyönti") {
        QTest::keyClick(laatikko, Qt::Key_Left);
        QTest::keyClick(laatikko, Qt::Key_Space);
    } else if (muokkaus == u"miinus") {
        QTest::keyClick(laatikko, Qt::Key_Minus);
    } else if (muokkaus == u"pilkku") {
        QTest::keyClick(laatikko, Qt::Key_Comma);
    } else {
        QFAIL(qPrintable(QStringLiteral("tuntematon muokkaus ") + muokkaus));
    }
}
