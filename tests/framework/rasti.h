#pragma once

#include <QAbstractButton>
#include <QTest>

// A check box or radio button clicked on its box, as a person does.
inline void rasti(QAbstractButton *ruutu)
{
    QTest::mouseClick(ruutu, Qt::LeftButton, {}, QPoint(8, ruutu->height() / 2));
}
