#include "data/kirjanpitotili.h"

#include "data/schema/tablecatalogue.h"
#include "data/tilikausi.h"
#include "data/virheteksti.h"
#include "framework/files/kqfileutils.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDir>
#include <exception>

namespace {

const QString Stv = QStringLiteral("stv");

QString eiTilikartassa(const QString &tili, bool seuraava)
{
    return QStringLiteral("Tiliä %1 ei ole %2! Anna tilikartan tili tai valitse se tilivalinnasta.")
        .arg(tili, TilikartanNimi(seuraava));
}

} // namespace

bool OnOtsikkorivi(const QString &tiliNro, const QVariant &riviLaji)
{
    return tiliNro.isEmpty() || (!riviLaji.isNull() && riviLaji.toInt() == OtsikonRiviLaji);
}

QString TilinNumero(const QString &teksti)
{
    return teksti.trimmed();
}

SiirronKirjanpito::SiirronKirjanpito(Database &yritys)
    : m_db(yritys)
    , m_skeema(QStringLiteral("main"))
    , m_seuraava(STVKirjaus())
{
    if (!m_seuraava)
        return;
    if (!m_db.isAttached(Stv)) {
        m_db.attach(Stv, SeuraavanTilikaudenKansio());
        m_liitetty = true;
    }
    m_skeema = Stv;
}

SiirronKirjanpito::~SiirronKirjanpito()
{
    if (m_liitetty && m_db.isOpen() && !m_db.inTransaction())
        m_db.detach(Stv);
}

QString SiirronKirjanpito::taulu(const QString &nimi) const
{
    return m_skeema + u'.' + schema::bookkeepingTable(nimi)->name;
}

QString SeuraavanTilikaudenKansio()
{
    return QDir(YritysHakemisto).filePath(Stv);
}

QString TilikartanNimi(bool seuraavaTilikausi)
{
    return seuraavaTilikausi ? QStringLiteral("seuraavan tilikauden tilikartassa") : QStringLiteral("tilikartassa");
}

QString KirjanpitotilinVirhe(Database &db, const SiirronKirjanpito &kirjanpito, const QString &tili)
{
    const QString nro = TilinNumero(tili);
    if (nro.isEmpty())
        return {};
    Query rivi;
    rivi.setDatabase(&db);
    rivi.setSql(QStringLiteral("SELECT RiviLaji, Selite FROM ") + kirjanpito.taulu(QStringLiteral("TiliK"))
                + QStringLiteral(" WHERE TiliNro = :Tili"));
    rivi.setParam(QStringLiteral("Tili"), nro);
    try {
        rivi.open();
    } catch (const std::exception &) {
        // A company without a chart holds no account.
        return eiTilikartassa(nro, kirjanpito.seuraavaTilikausi());
    }
    if (rivi.isEmpty())
        return eiTilikartassa(nro, kirjanpito.seuraavaTilikausi());
    if (OnOtsikkorivi(nro, rivi.field(0).value()))
        return QStringLiteral("%1 %2 on tilikartan otsikkorivi, ei tili. Anna tili otsikon alta.")
            .arg(nro, rivi.field(1).asString());
    return {};
}

QString KirjanpitotilinVirhe(Database &yritys, const QString &tili)
{
    if (TilinNumero(tili).isEmpty())
        return {};
    try {
        const SiirronKirjanpito kirjanpito(yritys);
        return KirjanpitotilinVirhe(yritys, kirjanpito, tili);
    } catch (const std::exception &e) {
        return virheTeksti(e);
    }
}
