#pragma once

// The engine's test reports over one memory dataset "rivit" (Tekija, Nimi,
// Summa), with the print system keeping the pages only.

#include "platform/db/memdataset.h"
#include "platform/report/reportproject.h"
#include "platform/report/reportsystem.h"

#include <QDir>

struct Rivi {
    QString tekija;
    QString nimi;
    double summa;
};

class RaporttiKehys {
public:
    RaporttiKehys()
    {
        system.setPagesOnly();
        project.setProjectFile(tiedosto(QStringLiteral("testiraportit.rav")));
        project.log = [this](const QString &text, int level) { loki << QStringLiteral("%1 %2").arg(level).arg(text); };
        rivit.addField(QStringLiteral("Tekija"), FieldType::Alpha, 20);
        rivit.addField(QStringLiteral("Nimi"), FieldType::Alpha, 40);
        rivit.addField(QStringLiteral("Summa"), FieldType::Money);
        rivit.open();
        project.setConnection(QStringLiteral("rivit"), &rivit);
        project.open();
    }

    static QString tiedosto(const QString &nimi)
    {
        return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("tests/platform/report/") + nimi);
    }

    void lisaa(const QList<Rivi> &lisattavat)
    {
        for (const Rivi &r : lisattavat)
            rivit.appendRecord({{QStringLiteral("Tekija"), r.tekija}, {QStringLiteral("Nimi"), r.nimi},
                                {QStringLiteral("Summa"), r.summa}});
    }

    // Rows "Rivi 1" .. "Rivi n" of 1,00 .. n,00 by one worker.
    void lisaaNumeroidut(int n)
    {
        for (int i = 1; i <= n; ++i)
            lisaa({{QStringLiteral("A"), QStringLiteral("Rivi %1").arg(i), double(i)}});
    }

    const report::Document &aja(const QString &raportti)
    {
        project.executeReport(raportti);
        return system.document();
    }

    report::ReportSystem system;
    report::ReportProject project {&system};
    MemDataset rivit;
    QStringList loki;
};
