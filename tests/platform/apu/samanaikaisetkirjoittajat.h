#pragma once

// Starts `writers` writer programs (asetuskirjoittaja) at once, each writing
// `count` values of its own into the registry of the current user or, when
// `ini` is given, into that INI file, and waits for them. Empty when every
// writer started, ended normally and reported every write made; otherwise
// what went wrong. The writers inherit this process's environment.

#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

inline QString kirjoitaSamanaikaisesti(int writers, int count, const QString &ini = {})
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < writers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("k%1").arg(w), QString::number(count)};
        if (!ini.isEmpty())
            args << ini;
        process->start(QStringLiteral(ASETUSKIRJOITTAJA), args);
        if (!process->waitForStarted())
            return QStringLiteral("kirjoittaja %1 ei käynnistynyt").arg(w);
        processes.push_back(std::move(process));
    }
    // Every writer started before any writes.
    for (const auto &process : processes)
        process->write("\n");
    QString failure;
    for (std::size_t w = 0; w < processes.size(); ++w) {
        QProcess &process = *processes[w];
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            failure += QStringLiteral("kirjoittaja %1: tila %2, koodi %3; ").arg(w).arg(process.exitStatus()).arg(process.exitCode());
    }
    return failure;
}
