/*
 * Imports exchange files from the folder's siirto.txt. BtnOkClick fills SiirtoJono through
 * lueTiedosto, and varmistus then asks about each entry. kopioinnin_ohjaus acts on each answer by
 * role: the master merges one scale computer's event file through vertaa, and a scale computer
 * replaces its basic tables through tuoPerustiedot. vertaa checks who wrote the file, asks about
 * unknown workers and about pricing, and only then calls paivakirjasiirto::yhdista. kirjoitaLogi
 * appends the outcome to the company's import log. SiirtoJono is the state these steps share, and
 * it is replaced on each click.
 */
#include "diary/exchange/formpaivakirjatuo.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "framework/forms/waitcursor.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

TFmPaivakirjaTuo::TFmPaivakirjaTuo(QWidget *owner)
    : TFmPaivakirjaSiirto(owner, QStringLiteral("FmPaivakirjaTuo"), QStringLiteral("Valitse hakemisto Tuontia varten"),
                          QStringLiteral("Edistymimen"), QStringLiteral("Tuo"))
{
    // The pricing choice matters only when the master merges scale files; showEvent hides it on a
    // scale computer. The group goes into the base dialog's lisaAlue.
    Hinnoittelu = new QGroupBox(QStringLiteral("Hinnoittelu"), this);
    Hinnoittelu->setObjectName(QStringLiteral("Hinnoittelu"));
    auto *rivi = new QHBoxLayout(Hinnoittelu);
    Hinnoittelu_vexarion = new QRadioButton(QStringLiteral("Vexarionista"), Hinnoittelu);
    Hinnoittelu_vexarion->setObjectName(QStringLiteral("Hinnoittelu_vexarion"));
    hinnoittelu_vaaka = new QRadioButton(QStringLiteral("Vaa'asta"), Hinnoittelu);
    hinnoittelu_vaaka->setObjectName(QStringLiteral("hinnoittelu_vaaka"));
    rivi->addWidget(Hinnoittelu_vexarion);
    rivi->addWidget(hinnoittelu_vaaka);
    lisaAlue->addWidget(Hinnoittelu);
}

void TFmPaivakirjaTuo::showEvent(QShowEvent *event)
{
    // Shown only when isanta() is true, since kysyVarmistus reads these radio buttons only on the
    // master's path.
    Hinnoittelu->setVisible(isanta());
    TFmPaivakirjaSiirto::showEvent(event);
}

void TFmPaivakirjaTuo::roolinOtsikot(bool isanta)
{
    setWindowTitle(isanta ? QStringLiteral("Tuo tietoja Vexarioniin") : QStringLiteral("Tuo tietoja Vaakaan"));
    BtnOk->setText(isanta ? QStringLiteral("Tuo Vexarioniin") : QStringLiteral("Tuo Vaakaan"));
}

void TFmPaivakirjaTuo::BtnOkClick()
{
    // The queue is read again on each click, so varmistus never offers entries from an earlier
    // reading.
    lueTiedosto();
    varmistus();
}

void TFmPaivakirjaTuo::lueTiedosto()
{
    // The master takes the lines scale computers wrote as VientiVexarioniin, and a scale computer
    // takes the master's VientiVaakaan lines. SiirtoJono takes whatever the reading returned, even
    // when the file was not found.
    const siirtoloki::Luku luku =
        siirtoloki::lue(Hakemisto, isanta() ? siirtoloki::VientiVexarioniin : siirtoloki::VientiVaakaan);
    SiirtoJono = luku.jono;
    if (!luku.loytyi)
        TDModVN::Ilmoita(QStringLiteral("Tiedostoa siirto.txt ei löydy!"), 0);
    // Rejected lines are only reported; the lines that were accepted are still offered.
    if (!luku.hylatyt.isEmpty())
        TDModVN::Ilmoita(QStringLiteral("Siirto.txt:n rivejä ohitettiin:\n") + luku.hylatyt.join(u'\n'), 0);
}

void TFmPaivakirjaTuo::varmistus()
{
    // On the master, each queued file gets its own question, in queue order. A declined or failed
    // file does not stop the ones after it. The dialog closes once any entry was queued, even if
    // every file was declined.
    if (isanta()) {
        for (int i = 0; i < SiirtoJono.size(); ++i) {
            const siirtoloki::Tiedostot &t = SiirtoJono.at(i);
            kopioinnin_ohjaus(naytaIlmo(QStringLiteral("Olet tuomassa Isäntäkoneeseen Alaiskoneesta Nro: ") + t.VaakaId
                                        + QStringLiteral(" uusia päivätapahtumia. Tiedot muodostettu ") + t.Aika),
                              i);
        }
        if (!SiirtoJono.isEmpty())
            accept();
        return;
    }
    // A scale computer offers only the last entry, the master's latest export. With three entries
    // the index passed is 2, although tuoPerustiedot reads last() itself.
    if (SiirtoJono.isEmpty()) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Siirto.txt:n lukuvirhe! Tiedosto on tyhjä tai sitä ei ole"));
        return;
    }
    kopioinnin_ohjaus(naytaIlmo(QStringLiteral("Olet tuomassa alaiskoneeseen Työntekijät, Tapahtumalajit, Hinnaston ja "
                                               "Yksiköt. Tiedot muodostettu: ")
                                + SiirtoJono.last().Aika),
                      int(SiirtoJono.size()) - 1);
}

void TFmPaivakirjaTuo::kopioinnin_ohjaus(bool vastaus, int indeksi)
{
    // A declined question leaves everything untouched.
    if (!vastaus)
        return;
    if (!isanta()) {
        tuoPerustiedot();
        return;
    }
    const siirtoloki::Tiedostot &t = SiirtoJono.at(indeksi);
    // The entry names a file that must lie in the chosen folder Hakemisto.
    if (!QFile::exists(QDir(Hakemisto).filePath(t.Tiedosto))) {
        naytaVirhe(QStringLiteral("Tiedosto ") + t.Tiedosto + QStringLiteral(" puuttuu"));
        return;
    }
    paivakirjasiirto::Yhdistetty tulos;
    bool hinnoiteltu = false;
    // vertaa has already shown its own error or cancel message, so nothing more is shown here.
    if (!vertaa(t.Tiedosto, tulos, hinnoiteltu))
        return;
    // With no confirmed pricing, yhdista was not run: the count shown is that of the reset result.
    QString viesti = (hinnoiteltu ? QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: ")
                                  : QStringLiteral("Hinnoittelu puuttui. Tuotu rivimäärä: "))
                     + QString::number(tulos.lisatyt);
    // Every event of the file is accounted for: those left out, how many and
    // why, and those the scale computer changed since they came.
    if (const QString ohitetut = tulos.ohitetut(); !ohitetut.isEmpty())
        viesti += u'\n' + ohitetut;
    if (const QString muutokset = tulos.muutokset(); !muutokset.isEmpty())
        viesti += u'\n' + muutokset;
    // The message names at most a few events of a kind: the log has each.
    for (const QString &t : std::as_const(tulos.nimetytIlmanTunnistetta))
        TDModVN::KirjoitaLoki(QStringLiteral("Päivätapahtumien tuonti: ilman tunnistetta, tuomatta: ") + t);
    for (const QString &t : std::as_const(tulos.pidetyt))
        TDModVN::KirjoitaLoki(QStringLiteral("Päivätapahtumien tuonti: vaakakoneella toisin, ei muutettu: ") + t);
    // All outcomes of one file go into a single message, after the log lines are written.
    naytaIlmo(viesti);
}

namespace {

// The pricing chosen and confirmed, nothing when either is missing.
std::optional<paivakirjasiirto::Hinnoittelu> kysyVarmistus(TFmPaivakirjaTuo &w,
                                                           const std::function<bool(const QString &)> &kysy)
{
    // With neither button checked, the prompt only informs, and its answer is ignored.
    if (!w.Hinnoittelu_vexarion->isChecked() && !w.hinnoittelu_vaaka->isChecked()) {
        kysy(QStringLiteral("Valitse Hinnoittelu!"));
        return std::nullopt;
    }
    // The Vexarion button means the master's price list prices the events, after a confirmation.
    if (w.Hinnoittelu_vexarion->isChecked()) {
        if (!kysy(QStringLiteral("Oletko varma, että haluat päivittää tuotavien tietojen hinnat vexarionin tietojen "
                                 "mukaisiksi?")))
            return std::nullopt;
        return paivakirjasiirto::Hinnoittelu::Isanta;
    }
    // Otherwise the scale computer's own prices are kept, again only after a confirmation.
    if (!kysy(QStringLiteral("Oletko varma, että haluat Säilyttää vaakakoneella asetetun hinnoittelun?")))
        return std::nullopt;
    return paivakirjasiirto::Hinnoittelu::Vaaka;
}

} // namespace

bool TFmPaivakirjaTuo::vertaa(const QString &tiedosto, paivakirjasiirto::Yhdistetty &tulos, bool &hinnoiteltu)
{
    // The scale computer's number is taken from the file name by dropping its first six and last
    // three characters. Example: "abcdef12.db" leaves "12".
    const QString polku = QDir(Hakemisto).filePath(tiedosto);
    const int id = siirtoloki::vaakaNumero(tiedosto.mid(6).chopped(3), 1);
    try {
        // The file must have been written by a scale computer with that number, and hold the parts
        // its own form shows. A mismatch throws, and nothing is read further.
        paivakirjasiirto::tarkasta(polku, paivakirjasiirto::vaakatiedostonOsat(polku), siirtoloki::rooli(false), id);
    } catch (const std::exception &e) {
        naytaVirhe(virheTeksti(e) + QStringLiteral("\nTiedostosta ei tuotu mitään."));
        return false;
    }
    try {
        // Events of workers only the scale computer knows would come in
        // nameless: the user decides.
        QStringList numerot;
        // Only the events that would be new are checked: duplicates, events already here and
        // events deleted by the master are left out by uudet().
        for (qint64 nro : paivakirjasiirto::tuntemattomatTekijat(*DModVN->DatabaseVN, polku))
            numerot << QString::number(nro);
        // Declining stops the import before pricing is asked, and no log line is written.
        if (!numerot.isEmpty()
            && !naytaIlmo(QStringLiteral("Tiedoston uusissa tapahtumissa on työntekijänumeroita, joita tällä koneella "
                                         "ei ole: %1. Tapahtumat tulevat ilman nimeä; lisää työntekijät ennen "
                                         "palkanlaskentaa. Tuodaanko tapahtumat silti? (Peruuta: ei tuoda mitään)")
                              .arg(numerot.join(QStringLiteral(", "))))) {
            naytaIlmo(QStringLiteral("Tiedostosta ei tuotu mitään."));
            return false;
        }
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Tapahtui virhe!") + virheTeksti(e));
        return false;
    }
    // Pricing is asked last. If it is refused, the merge is skipped, but a log line is still
    // written and true is returned.
    const auto hinnoittelu = kysyVarmistus(*this, [this](const QString &t) { return naytaIlmo(t); });
    hinnoiteltu = hinnoittelu.has_value();
    // Reset so that a skipped merge reports no counts from an earlier call.
    tulos = {};
    QString merkki;
    try {
        WaitCursor odota;
        edistyminen->setValue(0);
        if (hinnoittelu) {
            tulos = paivakirjasiirto::yhdista(*DModVN->DatabaseVN, polku, *hinnoittelu, TDModVN::HaeKayttajaNimi(),
                                              Clock::now());
            // The marker records in the log line which pricing was used; it stays empty when no
            // merge ran.
            merkki = *hinnoittelu == paivakirjasiirto::Hinnoittelu::Isanta ? QStringLiteral("vexarion_hinnoittelee")
                                                                           : QStringLiteral("vaaka_hinnoittelee");
        }
        edistyminen->setValue(100);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Tapahtui virhe!") + virheTeksti(e));
        return false;
    }
    // The log line carries the count of added events and the pricing marker, together with this
    // computer's station id.
    kirjoitaLogi({siirtoloki::rivi(true, vaakaId(), siirtoloki::TuontiVexarioniin,
                                   QStringLiteral("rivimaara: %1;%2").arg(tulos.lisatyt).arg(merkki), Clock::now(), false)});
    return true;
}

void TFmPaivakirjaTuo::tuoPerustiedot()
{
    // The last entry's VaakaId is the master's id, the one the file must carry. toInt() gives 0
    // for text that is not a number.
    const siirtoloki::Tiedostot &viimeinen = SiirtoJono.last();
    // The file name is fixed and does not come from the entry's Tiedosto, unlike on the master's
    // path.
    const QString polku = QDir(Hakemisto).filePath(siirtoloki::PerustiedotTiedosto);
    if (!QFile::exists(polku)) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Tiedosto puuttuu: ") + QDir::toNativeSeparators(polku));
        return;
    }
    try {
        // Checks that the master wrote the file before any table is emptied.
        paivakirjasiirto::tarkasta(polku, paivakirjasiirto::perustiedot(), siirtoloki::rooli(true),
                                   viimeinen.VaakaId.toInt());
    } catch (const std::exception &e) {
        naytaVirhe(virheTeksti(e) + QStringLiteral("\nTiedostosta ei tuotu mitään."));
        return;
    }
    try {
        WaitCursor odota;
        edistyminen->setValue(0);
        // Each basic table is emptied and refilled from the file.
        paivakirjasiirto::korvaaPerustiedot(*DModVN->DatabaseVN, polku);
        edistyminen->setValue(100);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Tapahtui virhe!") + virheTeksti(e));
        return;
    }
    QStringList rivit;
    // One log line is written per table replaced.
    for (const char *tieto : {"VN_HENKILOT.DB", "VN_HINNASTO.DB", "VN_TLajit.DB", "VN_Tyokohteet.DB", "VN_Yksikot.DB"})
        rivit << siirtoloki::rivi(false, vaakaId(), siirtoloki::TuontiVaakaan, QString::fromLatin1(tieto), Clock::now(),
                                  false);
    kirjoitaLogi(rivit);
    naytaIlmo(QStringLiteral("Kopiointi onnistui"));
    // The dialog closes only after a successful replacement; each failure above returns with it
    // still open.
    accept();
}

void TFmPaivakirjaTuo::kirjoitaLogi(const QStringList &rivit)
{
    // The import has committed by now: a log that cannot be written does not undo it.
    try {
        // The log goes beside the company database, in its folder.
        siirtoloki::lisaa(DModVN->DatabaseVN->folder() + QStringLiteral("/") + siirtoloki::TuontiTiedosto, rivit);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Tiedot tuotiin, mutta tuontilokia ei voitu kirjoittaa: ") + virheTeksti(e));
    }
}
