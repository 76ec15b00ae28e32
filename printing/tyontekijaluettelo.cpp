// The employee list: one of three reports, or a CSV file of the employees.
#include "printing/tyontekijaluettelo.h"
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/vnquery.h"
#include "payroll/yhteiset/tulostusvalinnat.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/format/windows1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QScopeGuard>

namespace {

// Field name and caption of each column of the CSV file.
using Kentat = QList<QPair<const char *, const char *>>;

// Built once, on the first call. TyontekijalistaKentat takes its first four entries, so their
// order decides the short list. A field name the query lacks gives an empty column.
const Kentat &TyontekijatiedotKentat()
{
    static const Kentat kentat = {
        {"TekijaNro", "Työntekijä nro"},
        {"PoimijaNro", "Poimija nro"},
        {"Sukunimi", "Sukunimi"},
        {"Etunimet", "Etunimet"},
        {"Lisanimi", "Lisänimi"},
        {"Hetu", "Henkilötunnus"},
        {"UlkomHetu", "Ulkomaalaisen Henkilötunnus"},
        {"Ammattinimike", "Ammattinimike"},
        {"LahiOs", "lähiosoite"},
        {"PostiNro", " Postinumero"},
        {"UlkomLAhiOs", "Ulkomaan lähiosoite"},
        {"UlkomPostiNro", "Ulkomaan postinumero"},
        {"UlkomKaupunki", "Ulkomaan kaupunki"},
        {"Maatunnus", "Maa"},
        {"Puh1", "Puhelin 1"},
        {"puh2", "Puhelin 2"},
        {"SPosti", "Sähköposti"},
        {"Omainen", "Lähiomainen"},
        {"Tullut_pvm", "Aloittanut"},
        {"Lopetus_pvm", "Lopettanut"},
        {"Pankki", "Pankki"},
        {"TiliNro", "Tilinumero"},
        {"IBANTiliNumero", "IBANTilinumero"},
        {"BICKoodi", "BICKoodi"},
    };
    return kentat;
}

// The short list: the first four of the full one.
Kentat TyontekijalistaKentat()
{
    return TyontekijatiedotKentat().mid(0, 4);
}

// The separator of the CSV file's values, that of the Finnish settings.
const QChar ListaErotin = u';';

// The employees with the English names of their countries.
const QString HenkilotJaMaat = QStringLiteral(
    "SELECT h.*, m.NimiEnglanti AS MaaEnglanniksi\n"
    "FROM VN_HENKILOT h LEFT JOIN PerusDB.Maat m ON m.Tunnus = h.Maatunnus");

// The values are the indexes of the restriction combo's entries. Kaikki (3) and any other index
// add no condition.
enum Rajaus { TyosuhdeVoimassa = 0, PalkanmaksuTaltaVuodelta = 1, Lopettaneet = 2, Kaikki = 3 };

// Adds a condition on a line of its own, after WHERE or AND.
void lisaaEhto(Query &q, const QString &ehto)
{
    // Searches the whole SQL text. The first condition added to a query with no WHERE gives WHERE,
    // and each later one gives AND. Any WHERE already in the text, from the original SQL or from
    // the dialog's restriction, also makes it AND.
    q.addSql(q.sql().contains(QLatin1String("WHERE"), Qt::CaseInsensitive) ? QStringLiteral("AND")
                                                                              : QStringLiteral("WHERE"));
    q.addSql(ehto);
}

// The country's name: Finnish for Finland in the ordinary list, else English.
QString maanNimi(const QString &tunnus, bool ulkomaalaiset)
{
    // A new query on each call, so the file runs one lookup for each employee row.
    TVNQueryPer32 q;
    // The foreign list names Finland in English too. A code not found gives an empty name.
    const bool suomeksi = !ulkomaalaiset && tunnus == QLatin1String("FI");
    q.setSql(suomeksi ? QStringLiteral("SELECT NimiSuomi FROM Maat WHERE tunnus = :Tunnus")
                      : QStringLiteral("SELECT NimiEnglanti FROM Maat WHERE tunnus = :Tunnus"));
    q.setParam(QStringLiteral("Tunnus"), tunnus);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// A value of the file between double quotes, a quote inside it doubled.
QString csvArvo(const QString &arvo)
{
    // Example: a"b becomes "a""b".
    return u'"' + QString(arvo).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The lines of the CSV file; false with the message of a value that
// Windows-1252 cannot hold, naming the employee and the field.
bool csvRivit(Query &henkilot, const Kentat &kentat, bool ulkomaalaiset, Windows1252Writer &tiedosto, QString &virhe)
{
    QString otsikot;
    // Each header and each value is followed by the separator, so every line ends with one.
    for (const auto &[kentta, otsikko] : kentat)
        otsikot += QString::fromUtf8(otsikko) + ListaErotin;
    tiedosto.addLine(otsikot);
    for (henkilot.first(); !henkilot.eof(); henkilot.next()) {
        QString rivi;
        for (const auto &[kentta, otsikko] : kentat) {
            const Field *f = henkilot.findField(QString::fromLatin1(kentta));
            // displayText gives the field as shown; a column the query lacks gives an empty value.
            QString arvo = f ? f->displayText() : QString();
            // The country code is replaced by its name before the check, so the name is what gets
            // checked and written.
            if (qstrcmp(kentta, "Maatunnus") == 0)
                arvo = maanNimi(f ? f->asString() : QString(), ulkomaalaiset);
            bool ok = false;
            // Every value is checked before it is written. The first one Windows-1252 cannot hold
            // stops the whole file.
            toWindows1252(arvo, &ok);
            if (!ok) {
                const QString nimi = henkilot.fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
                                     + henkilot.fieldByName(QStringLiteral("Etunimet")).asString();
                virhe = QStringLiteral("Työntekijän %1 (nro %2) kentässä \"%3\" on merkki, jota siirtotiedoston "
                                       "merkistö ei tunne: %4\r\nKorjaa tieto ja tee siirtotiedosto uudelleen.")
                            .arg(nimi.trimmed(), henkilot.fieldByName(QStringLiteral("TekijaNro")).asString(),
                                 QString::fromUtf8(otsikko).trimmed(), arvo);
                return false;
            }
            rivi += csvArvo(arvo) + ListaErotin;
        }
        tiedosto.addLine(rivi);
    }
    return true;
}

} // namespace

// The whole file is built in memory before save, so a character error leaves any existing file at
// `polku` as it was.
bool KirjoitaTyontekijatCsv(Query &henkilot, bool suppea, bool ulkomaalaiset, const QString &polku, QString &virhe)
{
    Windows1252Writer csv;
    if (!csvRivit(henkilot, suppea ? TyontekijalistaKentat() : TyontekijatiedotKentat(), ulkomaalaiset, csv, virhe))
        return false;
    // Written whole under a temporary name and renamed, its owner's only.
    return csv.save(polku, &virhe);
}

void TFormTulosta::TulostaTyontekijat()
{
    GlobalMuuttujat();
    Query &henkilot = *DModVN->kysely(QStringLiteral("QueryHenkilot"));
    MemDataset &elakkeet = *DModVN->RxMdElakevakuutusNimi;
    TFormTulostusValinnat valinnat(this);
    // The dialog's choices change the SQL, so the guard puts the original back on every exit.
    const QString alkuperainen = henkilot.sql();
    const auto lopuksi = qScopeGuard([&] {
        SuljeProjekti();
        elakkeet.close();
        henkilot.close();
        henkilot.setSql(alkuperainen);
        valinnat.Rajausehto.clear();
        valinnat.Jarjestys.clear();
    });
    // Opened before the dialog, which gets the dataset through dsTulostus.
    henkilot.open();
    valinnat.dsTulostus = &henkilot;
    if (valinnat.exec() != QDialog::Accepted)
        return;

    // Closed so that its SQL can be changed.
    henkilot.close();
    const bool ulkomaalaiset = valinnat.chUlkomaalaiset->isChecked();
    // chTyoaika picks the short list: the Tyoaikalista report or the four-column file.
    const bool suppea = valinnat.chTyoaika->isChecked();
    // The printed lists show the country by its name.
    if (!valinnat.TeePilkkuTiedosto)
        henkilot.setSql(HenkilotJaMaat);
    // The dialog's restriction is added as it stands, before the conditions from lisaaEhto, so
    // those join it with AND when it has a WHERE.
    if (!valinnat.Rajausehto.isEmpty())
        henkilot.addSql(valinnat.Rajausehto);
    if (ulkomaalaiset)
        lisaaEhto(henkilot, QStringLiteral(" Maatunnus <> 'FI'"));
    const QDate tanaan = Clock::today();
    switch (valinnat.chTyontekijaRajaus->currentIndex()) {
    case TyosuhdeVoimassa:
        // Still employed: the end date is after today, or there is none.
        lisaaEhto(henkilot, QStringLiteral("(Lopetus_Pvm > :Tanaan OR Lopetus_Pvm IS NULL)"));
        henkilot.setParam(QStringLiteral("Tanaan"), tanaan);
        break;
    case PalkanmaksuTaltaVuodelta:
        // A last payment on the first day of the year is of this year too.
        lisaaEhto(henkilot, QStringLiteral("(ViimMaksuPvm >= :VuodenAlku)"));
        // From January 1 of NykyinenPalkkavuosi onwards.
        henkilot.setParam(QStringLiteral("VuodenAlku"), QDate(NykyinenPalkkavuosi, 1, 1));
        break;
    case Lopettaneet:
        // Strictly before today, so an employee whose employment ends today falls under neither
        // this choice nor the first.
        lisaaEhto(henkilot, QStringLiteral("(Lopetus_Pvm < :Tanaan)"));
        henkilot.setParam(QStringLiteral("Tanaan"), tanaan);
        break;
    default:
        break;
    }
    const QString piiri = valinnat.Henkilopiiri().trimmed();
    if (!piiri.isEmpty()) {
        lisaaEhto(henkilot, QStringLiteral(" HenkiloPiiri = :Piiri"));
        henkilot.setParam(QStringLiteral("Piiri"), piiri);
    }
    // The chosen order is added only for the printed lists, not for the file.
    if (!valinnat.TeePilkkuTiedosto && !valinnat.Jarjestys.isEmpty())
        henkilot.addSql(valinnat.Jarjestys);
    henkilot.open();
    elakkeet.open();

    if (!valinnat.TeePilkkuTiedosto) {
        // The short list comes first: suppea prints Tyoaikalista whether or not only foreign
        // employees are chosen.
        AjaRaportti(suppea ? QStringLiteral("Tyoaikalista")
                           : ulkomaalaiset ? QStringLiteral("UlkomTyontekijat") : QStringLiteral("Tyontekijat"));
        return;
    }

    // Without OhjaustiedotOlio the folder is empty, and the bare file name is relative to the
    // process's working directory.
    const QString kansio = OhjaustiedotOlio ? OhjaustiedotOlio->GetKausiveroPolku() : QString();
    const QString tiedosto = ulkomaalaiset ? (suppea ? QStringLiteral("Työntekijälista ulkomaalaiset.csv")
                                                     : QStringLiteral("Ulkomaalaiset työntekijätiedot.csv"))
                                           : (suppea ? QStringLiteral("Työntekijälista.csv")
                                                     : QStringLiteral("Työntekijätiedot.csv"));
    QString virhe;
    // On a character error the message names the employee and the field, and nothing is saved.
    if (!KirjoitaTyontekijatCsv(henkilot, suppea, ulkomaalaiset, kansio + tiedosto, virhe)) {
        QMessageBox::warning(this, QStringLiteral("Vexarion"), virhe);
        return;
    }
    const QString tallennettu = QStringLiteral("Siirtotiedosto tallennettu : ") + kansio + tiedosto + QStringLiteral("\r\n");
    if (suppea) {
        QMessageBox::information(this, QStringLiteral("Vexarion"),
                                 tallennettu + QStringLiteral("Voit avata tiedoston esim. taulukkolaskentaohjelmaan."));
        // The short foreign file also shows, in a second message, the path that
        // GetSahkoinenIlmoitusPolku returns.
        if (ulkomaalaiset && OhjaustiedotOlio)
            QMessageBox::information(this, QStringLiteral("Vexarion"), OhjaustiedotOlio->GetSahkoinenIlmoitusPolku());
    } else {
        QMessageBox::information(this, QStringLiteral("Vexarion"),
                                 tallennettu + QStringLiteral("Voit avata tiedoston esim. taulukkolaskentaohjelmaan tai \r\n"
                                                              "Word:iin ja tulostaa sen avulla  tarrat."));
    }
}
