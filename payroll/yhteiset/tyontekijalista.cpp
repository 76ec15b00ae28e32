#include "payroll/yhteiset/tyontekijalista.h"

#include "data/dmodvn.h"
#include "platform/clock/clock.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QSignalBlocker>

TyontekijaRajaus RajausKohdasta(int kohta)
{
    switch (kohta) {
    case 1:
        return TyontekijaRajaus::Lopettaneet;
    case 2:
        return TyontekijaRajaus::Kaikki;
    default:
        return TyontekijaRajaus::Nykyiset;
    }
}

int KohtaRajauksesta(TyontekijaRajaus rajaus)
{
    switch (rajaus) {
    case TyontekijaRajaus::Lopettaneet:
        return 1;
    case TyontekijaRajaus::Kaikki:
        return 2;
    case TyontekijaRajaus::Nykyiset:
        break;
    }
    return 0;
}

void AvaaTyontekijaLista(Query &kysely, TyontekijaRajaus rajaus, QComboBox &lista)
{
    AvaaTyontekijaKysely(kysely, rajaus);
    const QSignalBlocker esto(&lista);
    lista.clear();
    for (kysely.first(); !kysely.eof(); kysely.next())
        lista.addItem(kysely.fieldByName(QStringLiteral("Nimet")).asString(),
                      kysely.fieldByName(QStringLiteral("TekijaNro")).asInteger());
}

void AvaaTyontekijaKysely(Query &kysely, TyontekijaRajaus rajaus)
{
    kysely.close();
    kysely.clearSql();
    kysely.clearParams();
    kysely.addSql(QStringLiteral("SELECT (COALESCE(Sukunimi, '') || ' ' || COALESCE(Etunimet, '')) AS Nimet, TekijaNro "));
    kysely.addSql(QStringLiteral("FROM VN_Henkilot "));
    const QString ehto = RajausEhto(rajaus);
    if (!ehto.isEmpty()) {
        kysely.addSql(QStringLiteral("WHERE ") + ehto);
        kysely.setParam(QStringLiteral("Tanaan"), Clock::today());
    }
    if (rajaus == TyontekijaRajaus::Nykyiset) {
        kysely.addSql(QStringLiteral("AND ((PalkkaVuosi IS NULL) OR (PalkkaVuosi = :Vuosi)) "));
        kysely.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
    }
    kysely.addSql(QStringLiteral("ORDER BY Nimet "));
    kysely.open();
}
