#include "data/tyontekijarajaus.h"

#include "platform/db/filterexpression.h"

bool TyosuhdeVoimassa(const QVariant &lopetus, const QDate &paiva)
{
    return lopetus.isNull() || lopetus.toDate() >= paiva;
}

bool RajausHyvaksyy(TyontekijaRajaus rajaus, const QVariant &lopetus, const QDate &paiva)
{
    switch (rajaus) {
    case TyontekijaRajaus::Nykyiset:
        return TyosuhdeVoimassa(lopetus, paiva);
    case TyontekijaRajaus::Lopettaneet:
        return !TyosuhdeVoimassa(lopetus, paiva);
    case TyontekijaRajaus::Kaikki:
        break;
    }
    return true;
}

QString RajausEhto(TyontekijaRajaus rajaus)
{
    switch (rajaus) {
    case TyontekijaRajaus::Nykyiset:
        return QStringLiteral("((Lopetus_pvm IS NULL) OR (Lopetus_pvm >= :Tanaan))");
    case TyontekijaRajaus::Lopettaneet:
        return QStringLiteral("((Lopetus_pvm IS NOT NULL) AND (Lopetus_pvm < :Tanaan))");
    case TyontekijaRajaus::Kaikki:
        break;
    }
    return QString();
}

QString RajausSuodatin(TyontekijaRajaus rajaus, const QDate &paiva)
{
    const QString ehto = RajausEhto(rajaus);
    return ehto.isEmpty() ? ehto : QString(ehto).replace(QStringLiteral(":Tanaan"), FilterDate(paiva));
}
