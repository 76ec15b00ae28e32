#include "filings/pension/leltaeltilitys.h"

#include "data/dmodvn.h"
#include "filings/payments/muistio.h"
#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"
#include "printing/leltaeltyontekija.h"

void TLELTaELTilitys::Tyhjenna()
{
    m_rivit.clear();
    m_kentat = KiinteatKentat();
    m_poisjatetyt = TElakePoisjatetyt();
    nollaa();
}

void TLELTaELTilitys::nollaa()
{
    m_tietueita = 0;
    m_palkat = 0;
    m_vakuutukset = 0;
}

bool TLELTaELTilitys::Tarkista(bool ShowMessage)
{
    QString puuttuu;
    if (Vuosi == 0)
        puuttuu = QStringLiteral("Vuosi");
    else if (Kuukausi == 0)
        puuttuu = QStringLiteral("Kuukausi");
    else if (YTunnus.isEmpty())
        puuttuu = QStringLiteral("YTunnus");
    else if (!LahetysPvm.isValid())
        puuttuu = QStringLiteral("LahetysPvm");
    else if (YritysNimi.isEmpty())
        puuttuu = QStringLiteral("YritysNimi");
    else if (!DataSet)
        puuttuu = QStringLiteral("DataSet");
    if (puuttuu.isEmpty())
        return true;
    if (ShowMessage)
        MuistioVirhe(QStringLiteral("Tieto '") + puuttuu + QStringLiteral("' puuttuu!\rAineistoa ei voida muodostaa."));
    return false;
}

bool TLELTaELTilitys::MuodostaTilitys()
{
    if (!Tarkista(true))
        return false;
    const QString kausi = FormatDateTime(QStringLiteral("mmmm yyyy"), QDate(Vuosi, Kuukausi, 1));
    try {
        otsikko();
        Dataset &ds = *DataSet;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString nimi = ds.fieldByName(NimiField).asString();
            const QString tunnus =
                LelTaelTunnus(ds.fieldByName(HetuField).asString(), ds.fieldByName(SukupuoliField).asString());
            const double palkka = ds.fieldByName(PalkkaField).asFloat();
            const double vakuutus = ds.fieldByName(VakuutusField).asFloat();
            if (LelTaelKelpaa(nimi, tunnus, palkka, vakuutus, kausi, m_poisjatetyt))
                tyontekija(nimi, tunnus, palkka, vakuutus);
        }
        // A block of nobody is not sent.
        if (m_tietueita == 0) {
            m_rivit.removeLast();
            nollaa();
            return true;
        }
        summa();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QString::fromUtf8(e.what()), 0);
        throw;
    }
    return true;
}

void TLELTaELTilitys::otsikko()
{
    nollaa();
    const QDate kuukausi(Vuosi, Kuukausi, 1);
    m_rivit << u'A' + m_kentat.TaytaKentta(AsiakasNro, 11) + m_kentat.TaytaKentta(YTunnus, 13) + u'1'
            + FormatDateTime(QStringLiteral("mmyy"), kuukausi) + FormatDateTime(QStringLiteral("ddmmyy"), LahetysPvm)
            + QString(11, u' ') + KiinteatKentat::Leikkaa(YritysNimi, 33);
}

void TLELTaELTilitys::tyontekija(const QString &nimi, const QString &tunnus, double palkka, double vakuutus)
{
    ++m_tietueita;
    const qint64 sentit = KiinteatKentat::Sentit(palkka);
    m_palkat += sentit;
    m_vakuutukset += KiinteatKentat::Sentit(vakuutus);
    m_rivit << u'1' + m_kentat.NollaTaytto(m_tietueita, 4) + tunnus + QString(3, u' ')
            + m_kentat.NollaTaytto(sentit, 10) + KiinteatKentat::Leikkaa(nimi, LelTaelNimenLeveys);
}

void TLELTaELTilitys::summa()
{
    const qint64 korko = KiinteatKentat::Sentit(ViivastysKorko);
    m_rivit << u'S' + m_kentat.NollaTaytto(m_tietueita, 4) + m_kentat.NollaTaytto(m_palkat, 13)
            + m_kentat.NollaTaytto(m_vakuutukset, 10) + QString(23, u' ') + m_kentat.NollaTaytto(korko, 8)
            + m_kentat.NollaTaytto(korko + m_vakuutukset, 10) + QString(11, u' ');
    nollaa();
}

bool TLELTaELTilitys::Tallenna(const QString &FileName, QString *virhe) const
{
    return m_kentat.Tallenna(m_rivit, FileName, virhe);
}

QString TLELTaELTilitys::TiedostoNimi() const
{
    return QStringLiteral("lel-tael-") + FormatDateTime(QStringLiteral("yyyy-mm"), QDate(Vuosi, Kuukausi, 1)) + u'-'
        + TiedostonimenOsa(YTunnus) + QStringLiteral(".txt");
}
