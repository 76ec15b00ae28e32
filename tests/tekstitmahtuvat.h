#pragma once

// Every caption of a visible label or button of `ikkuna` fits its control;
// with VEXARO_KUVAT set, the window's picture is saved into that folder as
// `nimi`.png, to look at.

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWidget>

inline void tekstitMahtuvat(QWidget &ikkuna, const QString &nimi)
{
    QTest::qWait(0);
    for (QLabel *l : ikkuna.findChildren<QLabel *>()) {
        if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(nimi + u':' + l->text()));
    }
    for (QAbstractButton *b : ikkuna.findChildren<QAbstractButton *>()) {
        if (b->isVisible() && !b->text().isEmpty())
            QVERIFY2(b->width() >= b->minimumSizeHint().width(), qPrintable(nimi + u':' + b->text()));
    }
    const QString kansio = qEnvironmentVariable("VEXARO_KUVAT");
    if (!kansio.isEmpty())
        ikkuna.window()->grab().save(QDir(kansio).filePath(nimi + QStringLiteral(".png")));
}
