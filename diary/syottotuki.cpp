#include "diary/syottotuki.h"

#include "data/dmodvn.h"
#include "data/paivakirjatuki.h"
#include "data/tyontekijarajaus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "platform/db/field.h"

namespace syottotuki {

namespace {

Field &kentta(Dataset &ds, const char *nimi)
{
    return ds.fieldByName(QString::fromLatin1(nimi));
}

void aseta(Dataset &ds, const char *nimi, const QVariant &arvo)
{
    if (arvo.isNull())
        kentta(ds, nimi).clear();
    else
        kentta(ds, nimi).setValue(arvo);
}

} // namespace

void HaeAHinta(bool lukittu)
{
    if (!lukittu)
        TPaivakirjaTuki(*DModVN).PaivakirjaHaeAHinta();
}

Tekija TarkistaTekija(qint64 tekijaNro, const QDate &paiva)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT Lopetus_Pvm FROM VN_HENKILOT WHERE TekijaNro = :Nro"));
        q.setParam(QStringLiteral("Nro"), tekijaNro);
        q.open();
        if (q.isEmpty())
            return Tekija::Tuntematon;
        return TyosuhdeVoimassa(q.fieldByName(QStringLiteral("Lopetus_Pvm")).value(), paiva) ? Tekija::Kelpaa
                                                                                           : Tekija::Paattynyt;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TarkistaTekija: ") + virheTeksti(e), 0);
        return Tekija::Tuntematon;
    }
}

bool HaeTekijaPoimijasta()
{
    return TPaivakirjaTuki(*DModVN).PaivakirjaHaeTekija();
}

void HaePoimijaTekijasta()
{
    Dataset &pk = *DModVN->Tb_PK;
    const Field &tekija = kentta(pk, "TekijaNro");
    const int poimija = tekija.isNull() ? -1 : TPaivakirjaTuki(*DModVN).HaePoimijaNro(tekija.asInteger());
    if (pk.state() == Dataset::State::Browse)
        pk.edit();
    aseta(pk, "PoimijaNro", poimija > 0 ? QVariant(poimija) : QVariant());
}

Toistuvat TallennaToistuvat(Dataset &rivi)
{
    const auto arvo = [&](const char *nimi) { return kentta(rivi, nimi).value(); };
    return {arvo("Pvm"),     arvo("TLaji"),     arvo("Tyokohde"),   arvo("Ahinta"),
            arvo("Korjaus"), arvo("TekijaNro"), arvo("PoimijaNro"), arvo("Maara")};
}

void PalautaToistuvat(Dataset &rivi, const Toistuvat &arvot, const Pidettavat &pidettavat)
{
    if (rivi.state() == Dataset::State::Browse)
        rivi.edit();
    if (pidettavat.pvm)
        aseta(rivi, "Pvm", arvot.pvm);
    if (pidettavat.tlaji)
        aseta(rivi, "TLaji", arvot.tlaji);
    if (pidettavat.tyokohde)
        aseta(rivi, "Tyokohde", arvot.tyokohde);
    if (pidettavat.ahinta)
        aseta(rivi, "Ahinta", arvot.ahinta);
    if (pidettavat.korjaus)
        aseta(rivi, "Korjaus", arvot.korjaus);
    if (pidettavat.tekija) {
        aseta(rivi, "TekijaNro", arvot.tekija);
        aseta(rivi, "PoimijaNro", arvot.poimija);
    }
    if (pidettavat.maara)
        aseta(rivi, "Maara", arvot.maara);
}

} // namespace syottotuki
