#pragma once

#include <QAbstractItemView>
#include <QTest>

// A double click on a grid's cell as the window system delivers it: a click,
// then the second press as a double click.
inline void tuplaklikkaa(QAbstractItemView &ruudukko, const QModelIndex &solu)
{
    const QPoint kohta = ruudukko.visualRect(solu).center();
    QTest::mouseClick(ruudukko.viewport(), Qt::LeftButton, {}, kohta);
    QTest::mouseDClick(ruudukko.viewport(), Qt::LeftButton, {}, kohta);
}
