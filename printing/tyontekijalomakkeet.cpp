/*
 * Turns an employee row and the company's name and business ID into the field values of three tax
 * forms. Rivilta copies the row's columns into LomakkeenTyontekija, and a missing column is left
 * empty. lomakkeenKentat then maps those values to each form's field names. lomakkeenNumero,
 * lomakkeenKielet and lomakepohjanNimi give the form's number, its language choices and the
 * template file for one choice. The language index 0 is Finnish, and it also decides whether the
 * home country is named in Finnish or in English.
 */
#include "printing/tyontekijalomakkeet.h"

#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"

namespace {

// The value written into a check box field to tick it.
const QString Kylla = QStringLiteral("Yes");

// Joins the non-blank parts, each trimmed, with single blanks: (" Katu 1", "", "00100") gives
// "Katu 1 00100".
QString yhdessa(const QStringList &osat)
{
    QStringList eiTyhjat;
    for (const QString &osa : osat)
        if (!osa.trimmed().isEmpty())
            eiTyhjat << osa.trimmed();
    return eiTyhjat.join(u' ');
}

QString teksti(const Dataset &d, const char *kentta)
{
    // findField is used instead of fieldByName, so a dataset without the column gives an empty
    // value.
    const Field *f = d.findField(QLatin1String(kentta));
    return f ? f->asString() : QString();
}

} // namespace

LomakkeenTyontekija LomakkeenTyontekija::Rivilta(const Dataset &d)
{
    LomakkeenTyontekija t;
    t.Sukunimi = teksti(d, "Sukunimi");
    t.Etunimet = teksti(d, "Etunimet");
    t.Hetu = teksti(d, "Hetu");
    t.Sukupuoli = teksti(d, "Sukupuoli");
    t.UlkomHetu = teksti(d, "UlkomHetu");
    t.LahiOs = teksti(d, "LahiOs");
    t.PostiNro = teksti(d, "PostiNro");
    t.PostiPaikka = teksti(d, "PostiPaikka");
    t.UlkomLahiOs = teksti(d, "UlkomLahiOs");
    t.UlkomPostiNro = teksti(d, "UlkomPostiNro");
    t.UlkomKaupunki = teksti(d, "UlkomKaupunki");
    t.Ammattinimike = teksti(d, "Ammattinimike");
    t.BICKoodi = teksti(d, "BICKoodi");
    t.IBANTilinumero = teksti(d, "IBANTilinumero");
    t.Kotivaltio = teksti(d, "Kotivaltio");
    t.NimiEnglanti = teksti(d, "NimiEnglanti");
    // A missing or null Tullut_pvm leaves TullutPvm invalid, and the forms then get no start date.
    if (const Field *f = d.findField(QStringLiteral("Tullut_pvm")); f && !f->isNull())
        t.TullutPvm = f->asDate();
    return t;
}

QString lomakkeenNumero(Tyontekijalomake lomake)
{
    // L6148 falls out of the switch to the final return, which also serves any value outside the
    // enum.
    switch (lomake) {
    case Tyontekijalomake::L5057:
        return QStringLiteral("5057");
    case Tyontekijalomake::L6150:
        return QStringLiteral("6150");
    case Tyontekijalomake::L6148:
        break;
    }
    return QStringLiteral("6148");
}

QStringList lomakkeenKielet(Tyontekijalomake lomake)
{
    switch (lomake) {
    case Tyontekijalomake::L5057:
        return {QStringLiteral("Suomi"), QStringLiteral("Viro/Suomi"), QString::fromUtf8("Venäjä/Suomi")};
    case Tyontekijalomake::L6150:
        return {QStringLiteral("Suomi"), QStringLiteral("Viro"), QStringLiteral("Englanti"), QString::fromUtf8("Venäjä")};
    case Tyontekijalomake::L6148:
        break;
    }
    return {QStringLiteral("Suomi"), QStringLiteral("Viro"), QString::fromUtf8("Venäjä")};
}

QString lomakepohjanNimi(Tyontekijalomake lomake, int kieli)
{
    // The suffixes follow the language order of lomakkeenKielet. 6148 uses the 5057 list, so its
    // three choices Suomi, Viro and Venäjä map to "", "_ee" and "_ru".
    static const QStringList paatteet5057{QString(), QStringLiteral("_ee"), QStringLiteral("_ru")};
    static const QStringList paatteet6150{QString(), QStringLiteral("_ee"), QStringLiteral("_en"), QStringLiteral("_ru")};
    const QStringList &paatteet = lomake == Tyontekijalomake::L6150 ? paatteet6150 : paatteet5057;
    // value() gives an empty suffix for an index past the list, and so the Finnish template: kieli
    // 3 for 5057 gives "5057.pdf".
    return lomakkeenNumero(lomake) + paatteet.value(kieli) + QStringLiteral(".pdf");
}

QString ulkomainenOsoite(const LomakkeenTyontekija &t, bool suomeksi)
{
    return yhdessa({t.UlkomLahiOs, t.UlkomPostiNro, t.UlkomKaupunki, suomeksi ? t.Kotivaltio : t.NimiEnglanti});
}

QList<LomakkeenArvo> lomakkeenKentat(Tyontekijalomake lomake, int kieli, const LomakkeenTyontekija &t,
                                     const LomakkeenTyonantaja &yritys)
{
    // Only in 5057's field 342 and in the foreign address does this choice pick between the two
    // country names. 6150 and 6148 put the Finnish name in 342.
    const bool suomeksi = kieli == 0;
    const QString kotimainen = yhdessa({t.LahiOs, t.PostiNro, t.PostiPaikka});
    const QString ulkomainen = ulkomainenOsoite(t, suomeksi);
    // An invalid date gives an empty value, which removeIf below drops.
    const QString tullut = t.TullutPvm.isValid() ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), t.TullutPvm) : QString();
    QList<LomakkeenArvo> kentat;
    switch (lomake) {
    case Tyontekijalomake::L5057:
        kentat = {{"S361", Kylla},
                  {"307", t.Sukunimi},
                  {"308", t.Etunimet},
                  {"312", t.Hetu},
                  {"313", t.UlkomHetu},
                  {"342", suomeksi ? t.Kotivaltio : t.NimiEnglanti},
                  {"309", kotimainen},
                  {"S222;10", t.IBANTilinumero},
                  {"S222;11", t.BICKoodi},
                  {"S309", ulkomainen},
                  {"S350", t.Ammattinimike},
                  {"S112;01", tullut},
                  {"010", yritys.LyTunnus},
                  {"S303", QStringLiteral("SUOMI")},
                  {"S302", yritys.Nimi}};
        break;
    case Tyontekijalomake::L6150:
        kentat = {{"S101;01", Kylla},
                  {"S312;20", t.Sukupuoli == u"M" ? Kylla : QString()},
                  {"S312;21", t.Sukupuoli == u"N" ? Kylla : QString()},
                  {"309", kotimainen},
                  {"307", t.Sukunimi},
                  {"308", t.Etunimet},
                  {"S309", ulkomainen},
                  {"312", t.Hetu},
                  {"S350", t.Ammattinimike},
                  {"313", t.UlkomHetu},
                  {"342", t.Kotivaltio},
                  {"S111;01", tullut},
                  {"S601", yritys.Nimi},
                  {"S222;10", t.IBANTilinumero},
                  {"S222;11", t.BICKoodi},
                  {"S313;10", t.UlkomHetu.trimmed().isEmpty() ? QString() : Kylla}};
        break;
    case Tyontekijalomake::L6148:
        kentat = {{"307", t.Sukunimi},
                  {"308", t.Etunimet},
                  {"S309", ulkomainen},
                  {"312", t.Hetu},
                  {"313", t.UlkomHetu},
                  {"342", t.Kotivaltio},
                  {"S112;01", tullut},
                  {"S601", yritys.Nimi},
                  {"S222;10", t.IBANTilinumero},
                  {"S222;11", t.BICKoodi},
                  {"010", yritys.LyTunnus}};
        break;
    }
    // Empty values are dropped here instead of being set, so an unticked box or an empty field is
    // not in the list at all.
    kentat.removeIf([](const LomakkeenArvo &k) { return k.second.isEmpty(); });
    return kentat;
}
