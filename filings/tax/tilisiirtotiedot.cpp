#include "filings/tax/tilisiirtotiedot.h"

#include "banking/iban.h"
#include "banking/pankkiviivakoodi.h"
#include "data/verotilivalinta.h"
#include "filings/tax/lomakkeensummat.h"
#include "platform/db/memdataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

QDate KausiveroErapaiva(const QString &kausi, int vuosi)
{
    const QString k = kausi.trimmed().toUpper();
    if (k.startsWith(u'Q')) {
        static const int kuukaudet[] = {5, 8, 11, 2};
        bool ok = false;
        const int neljannes = k.mid(1).toInt(&ok);
        if (!ok || neljannes < 1 || neljannes > 4)
            return {};
        return QDate(neljannes == 4 ? vuosi + 1 : vuosi, kuukaudet[neljannes - 1], 12);
    }
    bool ok = false;
    const int kuukausi = k.toInt(&ok);
    if (!ok || kuukausi < 1 || kuukausi > 12)
        return {};
    return kuukausi == 12 ? QDate(vuosi + 1, 1, 12) : QDate(vuosi, kuukausi + 1, 12);
}

double SummaTeksteista(const QStringList &summat)
{
    double yhteensa = 0;
    for (const QString &s : summat) {
        if (!s.trimmed().isEmpty())
            yhteensa += StrToFloat(s);
    }
    return yhteensa;
}

QString SlipinRaha(double summa)
{
    return FormatNumber(summa, 2);
}

QString SlipinRahana(const QString &summa)
{
    double arvo = 0;
    return TryStrToFloat(summa, arvo) ? SlipinRaha(arvo) : summa;
}

QString TiedostonRahana(const QString &summa)
{
    double arvo = 0;
    return TryStrToFloat(summa, arvo) ? FormatFloat(QStringLiteral("0.#0"), arvo) : summa;
}

QStringList TilisiirronErittely(const TilisiirronTiedot &t)
{
    const auto jakso = [](const QString &kausi, const QString &vuosi) {
        return QStringLiteral("Ilmoitusjakso: \t\t\t\t\t") + kausi + QStringLiteral(" - ") + vuosi;
    };
    QStringList rivit{QStringLiteral("Vexarion - työnantajasuoritukset")};
    if (!t.palkkaKausi.isEmpty() && !t.palkkaVuosi.isEmpty())
        rivit << jakso(t.palkkaKausi, t.palkkaVuosi);
    rivit << QStringLiteral("Ennakonpidätys: \t\t\t\t\t") + t.ennakonpidatys
          << QStringLiteral("Lähdevero: \t\t\t\t\t") + t.lahdevero
          << QStringLiteral("Sairausvakuutusmaksu: \t\t\t\t") + t.sairausvakuutusmaksu
          << QStringLiteral(" ")
          << QStringLiteral("Kirjanpito - Arvonlisäsuoritukset");
    if (!t.kirjanpitoKausi.isEmpty() && !t.kirjanpitoVuosi.isEmpty())
        rivit << jakso(t.kirjanpitoKausi, t.kirjanpitoVuosi);
    rivit << QStringLiteral("Maksettava alv: \t\t\t\t\t") + t.alv
          << QStringLiteral("Muut oma-aloitteiset verot: \t\t\t\t") + t.muutVerot
          << QStringLiteral("Viivästysseuraamukset: \t\t\t\t") + t.viivastysseuraamukset
          << QStringLiteral(" ")
          << QStringLiteral("Tilisiirron yhteisumma:")
          << QStringLiteral("Kaikki maksut yhteensä: \t\t\t\t") + t.yhteensa;
    return rivit;
}

void TaytaTilisiirtotietue(MemDataset &taulu, const Tilisiirtotietue &t)
{
    if (taulu.isActive())
        taulu.emptyTable();
    else
        taulu.open();
    taulu.append();
    taulu.fieldByName(QStringLiteral("SaajanNimi")).setValue(TilisiirronSaaja);
    taulu.fieldByName(QStringLiteral("Pankki")).setValue(t.pankki);
    taulu.fieldByName(QStringLiteral("MaksajanNimi")).setValue(t.maksajanNimi);
    taulu.fieldByName(QStringLiteral("MaksajanKatuOs")).setValue(t.maksajanKatuOs);
    taulu.fieldByName(QStringLiteral("MaksajanPostiOs")).setValue(t.maksajanPostiOs);
    taulu.fieldByName(QStringLiteral("TililtaNro")).setValue(t.tililtaNro);
    taulu.fieldByName(QStringLiteral("IBAN")).setValue(t.iban);
    taulu.fieldByName(QStringLiteral("BIC")).setValue(t.bic);
    taulu.fieldByName(QStringLiteral("Viitenro")).setValue(t.viite);
    taulu.fieldByName(QStringLiteral("Viivakoodi")).setValue(PankkiViivakoodi(t.iban, t.viite, t.erapaiva, t.yhteensa));
    taulu.fieldByName(QStringLiteral("Erapaiva")).setValue(FormatDateTime(QStringLiteral("d.m.yyyy"), t.erapaiva));
    taulu.fieldByName(QStringLiteral("Yhteensa")).setValue(t.yhteensa);
    taulu.post();
}

QString ViivakoodiPuuttuu(double summa)
{
    if (const QString virhe = LomakkeenSummanVirhe(QStringLiteral("Kaikki maksut yhteensä"), summa); !virhe.isEmpty())
        return QStringLiteral("Pankkiviivakoodia ei voi muodostaa: ") + virhe;
    if (summa > ViivakoodinSuurinSumma)
        return QStringLiteral("Pankkiviivakoodia ei voi muodostaa: summa on yli 999 999,99 euroa.");
    return QStringLiteral("Pankkiviivakoodia ei voi muodostaa: tarkista Verohallinnon tilinumero ja viite.");
}

QString SaajanTilinPuute(const QString &iban)
{
    // The tax administration does not publish its accounts: the employer
    // sees them in OmaVero, under the payment details of its taxes.
    if (NormalisoituIBAN(iban).isEmpty())
        return QStringLiteral("Verohallinnon tilinumero puuttuu. Kirjoita tilinumero (IBAN) tämän ikkunan kohtaan "
                              "\"VEROHALLINNON tilinumero\": se näkyy OmaVerossa veron maksutiedoissa. "
                              "Tilinumero tallentuu yrityksen tietoihin seuraavia tilisiirtoja varten.\r"
                              "Tilisiirtoa ei tulostettu.");
    if (const QString virhe = VerotilinVirhe(iban, QStringLiteral("VEROHALLINNON tilinumero")); !virhe.isEmpty())
        return virhe + QStringLiteral("\rTilisiirtoa ei tulostettu.");
    return {};
}
