#include "filings/tax/tunnustietokentat.h"

#include <QHash>

namespace tunnustieto {

QString meaning(const QString &identifier)
{
    // The typed texts of the annual notification (payee, address, contact)
    // and of the periodic return and monthly notice (business ID, telephone).
    static const QHash<QString, QString> merkitykset = {
        {QStringLiteral("010"), QStringLiteral("y-tunnus")},
        {QStringLiteral("102"), QStringLiteral("y-tunnus")},
        {QStringLiteral("302"), QStringLiteral("y-tunnus")},
        {QStringLiteral("021"), QStringLiteral("syntymäaika")},
        {QStringLiteral("083"), QStringLiteral("henkilö- tai y-tunnus")},
        {QStringLiteral("111"), QStringLiteral("henkilö- tai y-tunnus")},
        {QStringLiteral("312"), QStringLiteral("henkilötunnus")},
        {QStringLiteral("313"), QStringLiteral("ulkomainen henkilötunnus")},
        {QStringLiteral("085"), QStringLiteral("nimi")},
        {QStringLiteral("307"), QStringLiteral("sukunimi")},
        {QStringLiteral("308"), QStringLiteral("etunimet")},
        {QStringLiteral("309"), QStringLiteral("lähiosoite")},
        {QStringLiteral("310"), QStringLiteral("postinumero")},
        {QStringLiteral("311"), QStringLiteral("postitoimipaikka")},
        {QStringLiteral("341"), QStringLiteral("maatunnus")},
        {QStringLiteral("123"), QStringLiteral("autoedun ikäryhmä")},
        {QStringLiteral("041"), QStringLiteral("yhteyshenkilö")},
        {QStringLiteral("042"), QStringLiteral("puhelin")},
    };
    return merkitykset.value(identifier);
}

} // namespace tunnustieto
