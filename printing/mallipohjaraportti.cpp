/*
 * Creates the three queries that employee template reports read, opens them on demand, and fills a
 * template through the report engine. LuoMallipohjaraportti uses the template's file name to
 * decide whether the report lists the current employees or concerns one employee. It then opens
 * the matching dataset and the employer and writes the result to a path made from the report name.
 * The queries are children of the QObject passed in. Each Avaa method closes its query before
 * binding and reopening it, and the guard in LuoMallipohjaraportti closes all three after each
 * run.
 */
#include "printing/mallipohjaraportti.h"

#include "data/dmodvn.h"
#include "data/yritystunnus.h"
#include "platform/db/query.h"
#include "printing/dbfreereporter.h"
#include "printing/raporttitiedosto.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

// The query is owned by `omistaja` and set on the company database; it is not opened here.
Query *kysely(QObject *omistaja, const QString &nimi, const QString &lause)
{
    auto *q = new Query(omistaja);
    q->setObjectName(nimi);
    q->setDatabase(DModVN->DatabaseVN);
    q->setSql(lause);
    return q;
}

} // namespace

// The employee query joins the country base data with a LEFT JOIN, so an employee whose country is
// not matched still gives a row.
TyontekijaraporttiAineistot::TyontekijaraporttiAineistot(QObject *omistaja)
    : Tyontekija(kysely(omistaja, QStringLiteral("Tyontekija"),
                        QStringLiteral("SELECT h.Sukunimi, h.Etunimet, h.Hetu, h.Sukupuoli, h.UlkomHetu, h.LahiOs, "
                                       "h.PostiNro, h.PostiPaikka, h.UlkomLahiOs, h.UlkomPostiNro, h.UlkomKaupunki, "
                                       "h.Ammattinimike, h.BICKoodi, h.IBANTilinumero, h.Tullut_pvm, h.Lopetus_pvm, "
                                       "m.NimiSuomi AS Kotivaltio, m.NimiEnglanti\n"
                                       "FROM VN_HENKILOT h LEFT JOIN PerusDB.Maat m ON m.Tunnus = h.Maatunnus\n"
                                       "WHERE h.TekijaNro = :tekijaNro")))
    , Tyonantaja(kysely(omistaja, QStringLiteral("Tyonantaja"),
                        QStringLiteral("SELECT Tunnus, Nimi, KatuOs, PostiNro, PosOs, Puhelin1, LyTunnus\n"
                                       "FROM MR_YRITYSTIEDOT")))
    , NykyisetTyontekijat(kysely(omistaja, QStringLiteral("NykyisetTyontekijat"),
                                 QStringLiteral("SELECT Sukunimi, Etunimet, TekijaNro, PoimijaNro\n"
                                                "FROM VN_HENKILOT\n"
                                                "WHERE (Lopetus_pvm IS NULL OR Lopetus_pvm > :Tanaan)\n"
                                                "AND (PalkkaVuosi IS NULL OR PalkkaVuosi = :Palkkavuosi)\n"
                                                "ORDER BY Sukunimi COLLATE FINNISH")))
{
}

// Closing first makes the new parameter take effect when the query reopens.
bool TyontekijaraporttiAineistot::AvaaTyontekija(int tekijaNro)
{
    Tyontekija->close();
    Tyontekija->setParam(QStringLiteral("tekijaNro"), tekijaNro);
    Tyontekija->open();
    return !Tyontekija->isEmpty();
}

void TyontekijaraporttiAineistot::AvaaTyonantaja()
{
    Tyonantaja->close();
    Tyonantaja->open();
    LueYritystunnuksena(Tyonantaja->fieldByName(QStringLiteral("LyTunnus")));
}

void TyontekijaraporttiAineistot::AvaaNykyisetTyontekijat(const QDate &tanaan, int palkkavuosi)
{
    NykyisetTyontekijat->close();
    // An employee whose Lopetus_pvm is exactly `tanaan` is left out, because the query keeps only
    // end dates after that day or null ones.
    NykyisetTyontekijat->setParam(QStringLiteral("Tanaan"), tanaan);
    NykyisetTyontekijat->setParam(QStringLiteral("Palkkavuosi"), palkkavuosi);
    NykyisetTyontekijat->open();
}

void TyontekijaraporttiAineistot::Sulje()
{
    Tyontekija->close();
    Tyonantaja->close();
    NykyisetTyontekijat->close();
}

QString LuoMallipohjaraportti(TyontekijaraporttiAineistot &aineistot, const QString &mallipohja,
                              const QString &kansio, int tekijaNro, const QDate &tanaan, int palkkavuosi)
{
    // The guard closes the datasets on every exit, including thrown ones.
    const auto suljeLopuksi = qScopeGuard([&aineistot] { aineistot.Sulje(); });
    const QString pohjanNimi = QFileInfo(mallipohja).fileName();
    TDbFreeReporter engine;
    // The first naming has no person and serves only to tell whether the template is an employee
    // list. For a single employee it is done again with the surname and first names.
    RaporttiTiedosto raportti = raportinNimi(pohjanNimi, {}, {});
    if (raportti.tyontekijalista) {
        aineistot.AvaaNykyisetTyontekijat(tanaan, palkkavuosi);
        engine.AddDataSet(aineistot.NykyisetTyontekijat);
    } else {
        if (!aineistot.AvaaTyontekija(tekijaNro))
            throw TReporterException(QString::fromUtf8("Valittua työntekijää ei löydy."));
        raportti = raportinNimi(pohjanNimi, aineistot.Tyontekija->fieldByName(QStringLiteral("Sukunimi")).asString(),
                                aineistot.Tyontekija->fieldByName(QStringLiteral("Etunimet")).asString());
    }
    aineistot.AvaaTyonantaja();
    // Tyontekija is added to the engine in both cases, but for a list this call does not open it.
    engine.AddDataSet(aineistot.Tyontekija);
    engine.AddDataSet(aineistot.Tyonantaja);
    const QString tiedosto = raporttiPolku(kansio, raportti.nimi);
    // An empty path means no file name could be made from the template, and the run stops before
    // the engine writes anything.
    if (tiedosto.isEmpty())
        throw TReporterException(QString::fromUtf8("Raportille ei saatu tiedostonimeä mallipohjasta %1.").arg(pohjanNimi));
    engine.Execute(mallipohja, tiedosto);
    return tiedosto;
}
