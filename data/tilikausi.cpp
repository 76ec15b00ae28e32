#include "data/tilikausi.h"

#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "platform/ini/inifile.h"

namespace {

const QString Osio = QStringLiteral("Fenmora");

IniFile tiedot()
{
    return IniFile(TiedotDatPath(YritysHakemisto));
}

// A key of the fiscal period: "TK..." or, with the "STV" ledger, "STK...".
int kaudenLuku(const IniFile &ini, const char *avain, int oletus)
{
    const QString etuliite = STVKirjaus() ? QStringLiteral("STK") : QStringLiteral("TK");
    return ini.readInteger(Osio, etuliite + QLatin1String(avain), oletus);
}

} // namespace

bool STVKirjaus()
{
    return tiedot().readString(Osio, QStringLiteral("STVKirjaus"), QStringLiteral("0")) == QLatin1String("K");
}

bool OnTilikaudella(const QDate &pvm)
{
    const IniFile ini = tiedot();
    auto luku = [&](const char *avain, int oletus) { return kaudenLuku(ini, avain, oletus); };
    const QDate alku(luku("AlkuVuosi", 9999), luku("AlkuKuukausi", 12), 1);
    const QDate loppuKuu(luku("LoppuVuosi", 1111), luku("LoppuKuukausi", 1), 1);
    if (!alku.isValid() || !loppuKuu.isValid())
        return false;
    const QDate loppu = loppuKuu.addMonths(1).addDays(-1);
    return alku <= pvm && pvm <= loppu;
}

QDate TilikaudenAlku()
{
    const IniFile ini = tiedot();
    const int vuosi = kaudenLuku(ini, "AlkuVuosi", 9999);
    return vuosi == 9999 ? QDate() : QDate(vuosi, kaudenLuku(ini, "AlkuKuukausi", 12), 1);
}
