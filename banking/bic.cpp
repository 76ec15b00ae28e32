#include "banking/bic.h"

#include "banking/iban.h"
#include "banking/pankkitilihaku.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString Taulu = QStringLiteral(":/pankit/Rahalaitostunnukset.csv");

// One row of the table: the codes from `alku` to `loppu`, of equal length.
struct Rivi {
    QString alku;
    QString loppu;
    Rahalaitos rahalaitos;
};

// The shipped table, read once. It is built into the program; a row that
// cannot be read is a fault of the build that the tests catch, and is left out.
const QList<Rivi> &rivit()
{
    static const QList<Rivi> taulu = [] {
        QList<Rivi> luetut;
        QFile tiedosto(Taulu);
        if (!tiedosto.open(QIODevice::ReadOnly))
            return luetut;
        bool otsikko = true;
        for (const QString &rivi : QString::fromUtf8(tiedosto.readAll()).split(u'\n')) {
            const QString puhdas = rivi.trimmed();
            if (puhdas.isEmpty() || puhdas.startsWith(u'#'))
                continue;
            if (otsikko) {
                otsikko = false;
                continue;
            }
            const QStringList kentat = puhdas.split(u';');
            if (kentat.size() != 4 || kentat.at(0).size() != kentat.at(1).size())
                continue;
            luetut << Rivi{kentat.at(0), kentat.at(1), {kentat.at(2), kentat.at(3)}};
        }
        return luetut;
    }();
    return taulu;
}

bool onSuomalainenIBAN(const QString &iban)
{
    static const QRegularExpression malli(QStringLiteral("^FI[0-9]{16}$"));
    return malli.match(iban).hasMatch();
}

} // namespace

Rahalaitos RahalaitosIBANista(const QString &iban)
{
    const QString tili = NormalisoituIBAN(iban);
    if (!onSuomalainenIBAN(tili))
        return {};
    const QStringView numero = QStringView(tili).mid(4);
    const Rivi *paras = nullptr;
    for (const Rivi &rivi : rivit()) {
        const QStringView alku = numero.left(rivi.alku.size());
        if (alku < QStringView(rivi.alku) || alku > QStringView(rivi.loppu))
            continue;
        if (!paras || rivi.alku.size() > paras->alku.size())
            paras = &rivi;
    }
    return paras ? paras->rahalaitos : Rahalaitos();
}

bool OnTunnettuBIC(const QString &teksti)
{
    if (teksti.isEmpty())
        return false;
    for (const Rivi &rivi : rivit()) {
        if (rivi.rahalaitos.bic == teksti)
            return true;
    }
    return false;
}

bool OnkoBICOikein(const QString &teksti)
{
    static const QRegularExpression malli(QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    return malli.match(teksti).hasMatch();
}

QString HaeBICTaiPankki(const QString &tili, bool bic, const QString &tietokanta)
{
    const Rahalaitos rahalaitos = RahalaitosIBANista(tili);
    if (!rahalaitos.bic.isEmpty())
        return bic ? rahalaitos.bic : rahalaitos.nimi;
    return PankkitilinBIC(tietokanta, tili);
}
