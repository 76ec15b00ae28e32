#pragma once

#include "framework/company/kqviestit.h"

#include <QStringList>

// Records the error boxes of the start-up and answers nothing else.
class VirheViestit : public KQViestit {
public:
    QStringList virheet;
    void virhe(QWidget *, const QString &t) override { virheet << t; }
    void varoitus(QWidget *, const QString &, const QString &) override {}
    void tieto(QWidget *, const QString &) override {}
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
};
