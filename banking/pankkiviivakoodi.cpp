#include "banking/pankkiviivakoodi.h"

#include "banking/iban.h"
#include "banking/tilinumero.h"
#include "banking/viite.h"
#include "platform/format/digits.h"

#include <cmath>

QString PankkiViivakoodi(const QString &iban, const QString &viite, const QDate &erapaiva, double summa)
{
    const qint64 sentit = std::llround(summa * 100.0);
    if (sentit < 0 || sentit > std::llround(ViivakoodinSuurinSumma * 100.0) || !erapaiva.isValid())
        return {};
    if (!OnkoIBANOikein(iban))
        return {};
    const QString tili = KoneellinenIBANTilinumero(QString(iban).remove(u' '));

    if (!OnkoViiteOikein(viite))
        return {};
    bool rf = false;
    const QString puhdas = QString(viite).remove(u' ');
    const QString viitekentta = ViiteViivakoodiin(puhdas, rf);
    // A reference longer than its field would lose digits.
    if (puhdas.size() > (rf ? 25 : 20))
        return {};

    const QString maara = QStringLiteral("%1").arg(sentit, 8, 10, QChar(u'0'));
    const QString paiva = erapaiva.toString(QStringLiteral("yyMMdd"));
    const QString koodi = rf ? u'5' + tili + maara + viitekentta + paiva
                             : u'4' + tili + maara + QStringLiteral("000") + viitekentta + paiva;
    if (koodi.size() != 54 || !IsDigits(koodi))
        return {};
    return koodi;
}
