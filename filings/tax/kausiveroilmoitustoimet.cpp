// The actions of the periodic return window: the electronic filing, the
// printed PDF form, the archive and the payment slip.

#include "filings/tax/formkausiveroilmoitus.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/muistio.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/tax/kausiveroarkisto.h"
#include "filings/tax/kausiverolomake.h"
#include "filings/tax/kausiverotiedostot.h"
#include "filings/tax/lomakkeensummaedit.h"
#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/verotiedostojenkaudet.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/formutils.h"
#include "platform/format/parse.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/programs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include <memory>

namespace {

const QString SyyPuuttuu = QStringLiteral("Jos on valittuna korjausilmoitus, niin syy pitä valita luettelosta.");
const QString PohjaPuuttuu = QStringLiteral("Kausiveroilmoituksen tulostepohjaa ei löydy tälle kirjausvuodelle.");
const QString EiVoiKirjoittaa = QStringLiteral(
    "Tiedostoa ei pysty kirjoittamaan levylle. \r\nTarkista tiedoston tallennuspaikka Perustiedot > Ohjaustiedot ja "
    "\r\ntutki onko hakemisto oikea \r\ntai onko käyttöoikeuksia tarpeeksi.");

// True when the file exists and cannot be opened for reading and writing,
// as when another program holds it.
bool TiedostoKaytossa(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadWrite))
        return true;
    f.close();
    return false;
}

// The identifier of the first datum that holds a line break; empty for none.
QString rivinvaihdollinen(const TKausiveroilmoitus &i)
{
    const QList<QPair<const char *, const QString *>> tiedot{
        {"010", &i._010}, {"042", &i._042}, {"052", &i._052}, {"053", &i._053}};
    for (const auto &t : tiedot) {
        if (t.second->contains(u'\n') || t.second->contains(u'\r'))
            return QString::fromLatin1(t.first);
    }
    return {};
}

// What a refused run says of the period's files: the latest that earlier
// runs made, each new one beside the others under a name of its own, and
// its copy's.
QString aiemmatAineistot(const TKausiveroilmoitus &i)
{
    QStringList polut {LatestUniqueFileName(
        SahkoisenAineistonNimi(OhjaustiedotOlio->GetSahkoinenIlmoitusPolku(), i._010, i._052, i._053))};
    if (OhjaustiedotOlio->hae(Ohjausavain::SahkoinenKopio))
        polut << LatestUniqueFileName(SahkoisenKopionNimi(OhjaustiedotOlio->GetKausiveroPolku(), i._010, i._052, i._053));
    return AiemmatTiedostot(polut);
}

QString virheTeksti(const std::exception &e)
{
    if (const auto *m = dynamic_cast<const ConvertError *>(&e))
        return m->message();
    if (const auto *t = dynamic_cast<const TunnusTietoVirhe *>(&e))
        return t->message();
    return QString::fromUtf8(e.what());
}

} // namespace

bool TFormKausiveroilmoitus::syyValittu()
{
    if (CheckBoxKorjaus->isChecked() && !cb332->isChecked() && !cb333->isChecked() && !cb334->isChecked()
        && !cb335->isChecked()) {
        MuistioIlmoitus(SyyPuuttuu);
        return false;
    }
    return true;
}

// A year typed with too many digits, or an amount that is no number, is
// corrected first; the amounts then stand as the figures they read as, and
// so do the sums reckoned from them.
bool TFormKausiveroilmoitus::kentatKelpaavat()
{
    if (!KentatKelpaavat(this))
        return false;
    for (TAlignEdit *e : {_603, _607, _610_2})
        muotoileSumma(e);
    LaskeSairausvakuutusmaksu();
    LaskeMaksettavat();
    return true;
}

// The checks before anything is written: the tax administration takes the
// return of the period, a correction has its reason, the company its
// business identity code, and no datum a line break.
bool TFormKausiveroilmoitus::voikoMuodostaa()
{
    if (!kentatKelpaavat())
        return false;
    if (!syyValittu())
        return false;
    TaytaIlmoitus();
    bool ok = false;
    const int vuosi = m_ilmoitus->_053.toInt(&ok);
    if (!ok) {
        MuistioIlmoitus(NeljanneksenVuosiPuuttuu);
        return false;
    }
    {
        const int kausi = m_ilmoitus->_052.toInt();
        const bool neljannes = neljannesvuosi();
        const QString eiOteta = EiVastaanotetaViesti(
            Verotiedosto::Tyonantajasuoritukset, QDate(vuosi, neljannes ? kausi * 3 : kausi, 1),
            (neljannes ? QStringLiteral("Q%1/%2") : QStringLiteral("%1/%2")).arg(kausi).arg(vuosi));
        if (!eiOteta.isEmpty()) {
            MuistioIlmoitus(eiOteta);
            return false;
        }
    }
    if (!m_ytunnusEste.isEmpty()) {
        MuistioIlmoitus(m_ytunnusEste);
        return false;
    }
    // From here on the period's files are known by name, and a refusal
    // names the latest an earlier run left.
    // A figure reckoned from the pays that the form does not take (the
    // wages of a period of corrections, less than nothing) stops as a typed
    // one does: what is printed is what is filed.
    if (const QString virhe = m_ilmoitus->SummienVirhe(); !virhe.isEmpty()) {
        MuistioIlmoitus(virhe + aiemmatAineistot(*m_ilmoitus));
        return false;
    }
    const QString tunnus = rivinvaihdollinen(*m_ilmoitus);
    if (!tunnus.isEmpty()) {
        MuistioIlmoitus(QStringLiteral("Tiedossa %1 on rivinvaihto. Korjaa tieto ennen ilmoituksen muodostamista.")
                            .arg(tunnus)
                        + aiemmatAineistot(*m_ilmoitus));
        return false;
    }
    return true;
}

void TFormKausiveroilmoitus::Act_AineistoExecute()
{
    if (!voikoMuodostaa())
        return;
    if (KirjoitaAineisto())
        TallennaArkistoon();
}

bool TFormKausiveroilmoitus::KirjoitaAineisto()
{
    TKausiveroilmoitus &i = *m_ilmoitus;
    const QString aiemmat = aiemmatAineistot(i);
    try {
        i.MuodostaAineisto();
        const QString kansio = OhjaustiedotOlio->GetSahkoinenIlmoitusPolku();
        Shell::setClipboardText(kansio);
        const QString tiedosto = UniqueFileName(SahkoisenAineistonNimi(kansio, i._010, i._052, i._053));
        i.Tallenna(tiedosto);
        const QString viesti =
            QStringLiteral("Työnantajasuoritusten sähköinen aineisto on kirjoitettu tiedostoon: ") + tiedosto;
        if (!OhjaustiedotOlio->hae(Ohjausavain::SahkoinenKopio)) {
            MuistioIlmoitus(viesti);
            return true;
        }
        const QString kopioKansio = OhjaustiedotOlio->GetKausiveroPolku();
        i.Tallenna(UniqueFileName(SahkoisenKopionNimi(kopioKansio, i._010, i._052, i._053)));
        MuistioIlmoitus(viesti + QStringLiteral("\n\r") + QStringLiteral(" ja kopio tehty kansioon: ") + kopioKansio);
        return true;
    } catch (const std::exception &e) {
        // Nothing of a failed build may be saved later.
        i.Tyhjenna();
        MuistioVirhe(virheTeksti(e) + aiemmat);
        return false;
    }
}

void TFormKausiveroilmoitus::TallennaArkistoon()
{
    TKausiveroilmoitus &i = *m_ilmoitus;
    try {
        i.MuodostaArkisto();
        ::TallennaArkistoon(*DModVN->DatabaseVN, neljannesvuosi(), i._053.toInt(), i._052.toInt(), i.Teksti(),
                            TDModVN::HaeKayttajaNimi());
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE TallennaArkistoon: ") + virheTeksti(e), 0);
    }
}

void TFormKausiveroilmoitus::Act_TulostaExecute()
{
    if (!voikoMuodostaa())
        return;
    const TKausiveroilmoitus &i = *m_ilmoitus;
    bool ok = false;
    const int vuosi = i._053.toInt(&ok);
    const int pohjanVuosi = ok ? KausiveroPohjanVuosi(vuosi, neljannesvuosi(), i._052.toInt()) : 0;
    if (pohjanVuosi == 0) {
        MuistioVirhe(PohjaPuuttuu);
        return;
    }
    const QString pohja = KausiveroPohjanNimi(PerusteHakemisto, pohjanVuosi);
    if (!QFile::exists(pohja)) {
        if (pohjanVuosi >= 2012) {
            const QString v = QString::number(vuosi);
            MuistioIlmoitus(QStringLiteral("Vuoden ") + v
                            + QStringLiteral(" kausiverolomaketta ei ole saatavilla käytössäsi olevassa "
                                             "ohjelmaversiossa. Syynä, ettei verolomake ole saatavilla, voi olla, "
                                             "ettei Verohallinto ole julkaissut vuoden ")
                            + v
                            + QStringLiteral(" kausiverolomaketta tai vexarion-ohjelmaa ei ole päivitetty "
                                             "ajantasalle."));
        } else {
            MuistioVirhe(PohjaPuuttuu);
        }
        return;
    }
    std::unique_ptr<KausiveroLomake> lomake;
    try {
        lomake = std::make_unique<KausiveroLomake>(pohja);
    } catch (const std::exception &) {
        MuistioVirhe(PohjaPuuttuu);
        return;
    }
    TallennaArkistoon();
    for (const LomakkeenKentta &k : KausiveroLomakkeenKentat(i, m_nimi, OhjaustiedotOlio->hae(Ohjausavain::VerotusYhteyshenkiloPuhelin)))
        lomake->AsetaKentta(k.first, k.second);
    const QString tiedosto = KausiveroPdfNimi(OhjaustiedotOlio->GetKausiveroPolku(), i._010, i._053, i._052);
    if (TiedostoKaytossa(tiedosto)) {
        MuistioVirhe(QStringLiteral("Kausiveroilmoitus - tiedosto on avoinna Acrobat Readerissa.Sulje se ensin ja "
                                    "tulosta sitten uudestaan!"));
        return;
    }
    try {
        lomake->Tallenna(tiedosto);
    } catch (const std::exception &) {
        MuistioVirhe(EiVoiKirjoittaa);
        return;
    }
    Shell::openDocument(tiedosto);
}

void TFormKausiveroilmoitus::Act_TilisiirtoExecute()
{
    // The slip takes the payments reckoned from the deductions.
    if (!kentatKelpaavat())
        return;
    TfrmTilisiirtoYhteinen slip(this);
    slip.AsetaKutsuja(QStringLiteral("VX"));
    QString vuosi;
    if (neljannesvuosi()) {
        slip.AsetaKohdekausi(QStringLiteral("Q") + QString::number(valittuNeljannes()));
        vuosi = _053->text().trimmed();
    } else {
        slip.AsetaKohdekausi(QString::number(dtp052->date().month()));
        vuosi = QString::number(dtp052->date().year());
    }
    slip.AsetaVuosi(vuosi);
    slip.AsetaSairausvakuutusmaksu(l610->text());
    const bool vuosi2010 = vuosi == u"2010";
    slip.AsetaEnnakonpidatys(vuosi2010 ? l604->text() : l602->text());
    slip.AsetaLahdevero(vuosi2010 ? l608->text() : l606->text());
    slip.exec();
}
