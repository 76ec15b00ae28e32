#include "data/henkilonkertymat.h"

const QList<QPair<QString, QString>> &HenkilonKertymat()
{
    static const QList<QPair<QString, QString>> lista = {
        {QStringLiteral("MaksettuEPA"), QStringLiteral("EPA")},
        {QStringLiteral("MaksettuEnnPid"), QStringLiteral("Vero")},
        {QStringLiteral("MaksettuTVM"), QStringLiteral("TVMTt")},
        {QStringLiteral("MaksettuVahEEnnP"), QStringLiteral("VahEnEpid")},
        {QStringLiteral("MaksettuAy"), QStringLiteral("AyMaksu")},
        {QStringLiteral("MaksettuVerottomat"), QStringLiteral("VeroVapYht")},
        {QStringLiteral("MaksettuKateen"), QStringLiteral("SaaRahaa")},
        {QStringLiteral("KumPidPalkka"), QStringLiteral("EPA")},
        {QStringLiteral("PvRahaMaksuSum"), QStringLiteral("PvRahaMaksu")},
    };
    return lista;
}
