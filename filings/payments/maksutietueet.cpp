/*
 * Builds the 300-character records of a domestic LM03 or MAKS payment file.
 * MuodostaKotimaisetTietueet sorts the caller's payments by due date and composes their texts.
 * Kirjoittaja then writes them batch by batch: a batch record, the transaction records with any
 * message records, and a sum record. Each record passes lisaa, and the first of a wrong length
 * ends the writing with a message. The creation time is read once, so every batch and sum record
 * carries the same one.
 */
#include "filings/payments/maksutietueet.h"

#include "banking/tekstikentat.h"
#include "banking/tilinumero.h"
#include "platform/clock/clock.h"
#include "platform/format/composedtext.h"
#include "platform/format/datetimeformat.h"

#include <algorithm>

namespace {

constexpr int TietueenPituus = 300;
const QString EpaonnistuiAlku = QStringLiteral("Aineiston luonti epäonnistui!\r");
const QString AlaLaheta = QStringLiteral("ÄLÄ LÄHETÄ TÄTÄ MAKSUAINEISTOA PANKKIIN!");

QString tyhjaa(int n) { return QString(n, QLatin1Char(' ')); }
QString nollia(int n) { return QString(n, QLatin1Char('0')); }
QString oikealle(const QString &teksti, int leveys) { return TaytaOikealta(QLatin1Char(' '), teksti, leveys); }
QString vasemmalle(const QString &teksti, int leveys) { return TaytaVasemmalta(QLatin1Char('0'), teksti, leveys); }
QString paivays(const QDate &paiva) { return FormatDateTime(QStringLiteral("yymmdd"), paiva); }

class Kirjoittaja {
public:
    // A hidden payer account becomes 14 x letters, the width the record sums below also need from
    // the machine-form account.
    explicit Kirjoittaja(const KotimainenAineisto &aineisto)
        : m_a(aineisto)
        , m_maks(aineisto.muoto == Tietuemuoto::MAKS)
        , m_tunnus(QString::fromLatin1(m_maks ? "MAKS" : "LM03"))
        , m_luotu(Clock::now())
        , m_maksaja(aineisto.PeitaTilinumero ? QString(14, QLatin1Char('x')) : KoneellinenTilinumero(aineisto.Tilinumero))
    {
    }

    // Writes the batches until the end or the first record of a wrong length.
    KotimaisetTietueet kirjoita(QList<KotimainenMaksu> &maksut)
    {
        kirjoitaErat(maksut);
        return m_tulos;
    }

private:
    // With a fixed debit date the inner condition always holds, so all payments form one batch.
    // Otherwise a batch takes a run of equal due dates, which the sort made adjacent. Example: due
    // dates 1.3, 1.3 and 5.3 give a batch of two and a batch of one, each with its own sum record.
    void kirjoitaErat(QList<KotimainenMaksu> &maksut)
    {
        int i = 0;
        while (i < maksut.size()) {
            const QDate erapaiva = maksut.at(i).EraPVM;
            if (!lisaa(eratietue(erapaivaksi(erapaiva)), QStringLiteral("Erätietueen pituus väärin: ")))
                return;
            double summa = 0.0;
            int lukumaara = 0;
            for (; i < maksut.size() && (m_a.VeloitusPaiva.isValid() || maksut.at(i).EraPVM == erapaiva); ++i) {
                KotimainenMaksu &maksu = maksut[i];
                const QDate paiva = erapaivaksi(maksu.EraPVM);
                if (!lisaa(tapahtumatietue(maksu, paiva), QStringLiteral("Tapahtumatietueen pituus väärin: ")))
                    return;
                summa += maksu.LaskunSumma;
                ++lukumaara;
                if (maksu.ViiteTapa == 7 && maksu.Viite.size() > 70
                    && !lisaa(viestitietue(maksu), QStringLiteral("Viestitietueen pituus väärin: ")))
                    return;
                // Written back into the caller's list; payments after a failed record keep their
                // old value.
                maksu.VeloitusPVM = paiva;
            }
            if (!lisaa(summatietue(summa, lukumaara), QStringLiteral("Summatietueen pituus väärin: ")))
                return;
        }
    }

    // The due date of a record: the fixed date or the payment's own, never
    // before today.
    QDate erapaivaksi(const QDate &oma) const
    {
        // Example: a fixed date of yesterday, or an own due date of last week, both give today.
        return qMax(m_a.VeloitusPaiva.isValid() ? m_a.VeloitusPaiva : oma, Clock::today());
    }

    bool lisaa(const QString &tietue, const QString &pituusVirhe)
    {
        // The records made before the bad one stay in rivit, so the caller must check virhe before
        // saving.
        if (tietue.size() != TietueenPituus) {
            m_tulos.virhe = EpaonnistuiAlku + pituusVirhe + QString::number(tietue.size()) + QLatin1Char('\r') + AlaLaheta;
            return false;
        }
        m_tulos.rivit.append(tietue);
        return true;
    }

    // Six characters: the format name, then the record type and qualifier (00 batch, 10 or 14
    // transaction, 19 message, 90 sum).
    QString alku(char laji, char tarkenne) const
    {
        return m_tunnus + QLatin1Char(laji) + QLatin1Char(tarkenne);
    }

    QString pankkikoodi() const
    {
        // Two characters for every group but 0, which gives none and leaves the LM03 batch record
        // two short, so lisaa stops the file.
        switch (PankkiRyhma(m_a.Tilinumero)) {
        case 0:
            return QString();
        case 2: case 3: case 4: case 5: case 6: case 7: case 9:
            return m_a.Tilinumero.left(2);
        default:
            return m_a.Tilinumero.left(1) + QLatin1Char(' ');
        }
    }

    QString eranLoppu(bool kuinRyhma1) const
    {
        // Both forms are 165 characters (88 + 1 + 10 + 66). The marker appears only in MAKS
        // records and in LM03 records of a group-1 payer.
        if (!kuinRyhma1)
            return tyhjaa(165);
        return tyhjaa(88) + QLatin1Char('0') + (m_a.NaytaAineisto ? QStringLiteral("11111111A1") : tyhjaa(10)) + tyhjaa(66);
    }

    QString eratietue(const QDate &erapaiva) const
    {
        const QString luotu = paivays(m_luotu.date()) + FormatDateTime(QStringLiteral("hhnn"), m_luotu);
        const QString rahayksikko = QString::number(m_a.Rahayksikko).left(1);
        // Widths: 6 + 14 + 9 + 10 + 2 + 6 + 35 + 35 + 17 + 1 + 165 = 300. MAKS zeroes the payer
        // and identifier fields and writes "1 " and zeros where LM03 has the bank code and due
        // date. Only the first digit of the currency code is written.
        if (m_maks)
            return alku('0', '0') + nollia(14) + nollia(9) + luotu + QStringLiteral("1 ") + nollia(6) + tyhjaa(35)
                + tyhjaa(35) + tyhjaa(17) + rahayksikko + eranLoppu(true);
        return alku('0', '0') + m_maksaja + vasemmalle(m_a.Tunnus, 9) + luotu + pankkikoodi() + paivays(erapaiva)
            + oikealle(m_a.MaksajanNimi, 35) + tyhjaa(35) + tyhjaa(17) + rahayksikko
            + eranLoppu(PankkiRyhma(m_a.Tilinumero) == 1);
    }

    QString osoite(const KotimainenMaksu &maksu) const
    {
        if (m_maks)
            return tyhjaa(20) + tyhjaa(20);
        return oikealle(maksu.ToiKatuOs, 20) + oikealle(maksu.ToiPosNro + QLatin1Char(' ') + maksu.ToiPosOs, 20);
    }

    static QString viiteTaiViesti(const KotimainenMaksu &maksu)
    {
        // The reference is the first 20 characters with spaces removed, zero-filled to 20. An
        // unknown type gives nothing, and the transaction record falls short of 300.
        const QString viite = vasemmalle(PoistaMerkki(QLatin1Char(' '), maksu.Viite.left(20)), 20);
        switch (maksu.ViiteTapa) {
        case 1:
            return viite + tyhjaa(50);
        case 2:
        case 5:
            return oikealle(maksu.Viite, 70);
        case 7:
            return viite + oikealle(maksu.Viite.mid(20), 50);
        default:
            return QString();
        }
    }

    QString viitetapa(int tapa) const
    {
        // Example: type 2 is written as 5 in MAKS and as 2 in LM03; the text field still follows
        // type 2's branch.
        if (m_maks && tapa != 1 && tapa != 5 && tapa != 7)
            return QStringLiteral("5");
        return oikealle(QString::number(tapa).left(1), 1);
    }

    QString tapahtumatietue(const KotimainenMaksu &maksu, const QDate &erapaiva) const
    {
        // Widths: 6 + 14 + 30 + 40 + account + 3 + 1 + 70 + 2 + 6 + 12 + 1 + 101. This makes 300
        // with a 14-character payee account and a 12-character amount.
        return alku('1', m_maks ? '4' : '0') + m_maksaja + oikealle(maksu.ToiNimi, 30) + osoite(maksu)
            + KoneellinenTilinumero(maksu.ToiTiliNro) + QStringLiteral(" 89") + viitetapa(maksu.ViiteTapa)
            + viiteTaiViesti(maksu) + (m_maks ? QStringLiteral("00") : tyhjaa(2)) + paivays(erapaiva)
            + SummaSentteina(12, maksu.LaskunSumma) + (m_maks ? QStringLiteral("0") : tyhjaa(1)) + tyhjaa(101);
    }

    QString viestitietue(const KotimainenMaksu &maksu) const
    {
        QString viestit;
        // Five 35-character parts make 175 characters.
        for (qint16 osa = 3; osa <= 7; ++osa)
            viestit += TekstinOsa(maksu.Viite, osa, 35);
        const QString saaja = m_maks ? tyhjaa(30) + tyhjaa(40) : oikealle(maksu.ToiNimi, 30) + osoite(maksu);
        return alku('1', '9') + m_maksaja + saaja + KoneellinenTilinumero(maksu.ToiTiliNro) + viestit + tyhjaa(21);
    }

    QString summatietue(double summa, int lukumaara) const
    {
        const QString tili = m_maks ? nollia(14) : m_maksaja;
        const QString tunnus = m_maks ? tyhjaa(9) : oikealle(m_a.Tunnus, 9);
        // Carries the creation date, not the due date. The count and the total cover this batch
        // only.
        return alku('9', '0') + tili + tunnus + paivays(m_luotu.date()) + vasemmalle(QString::number(lukumaara), 6)
            + SummaSentteina(13, summa) + tyhjaa(6) + tyhjaa(13) + (m_maks ? nollia(6) : tyhjaa(6)) + tyhjaa(35)
            + tyhjaa(17) + tyhjaa(69) + tyhjaa(100);
    }

    const KotimainenAineisto &m_a;
    const bool m_maks;
    const QString m_tunnus;
    const QDateTime m_luotu;
    const QString m_maksaja;
    KotimaisetTietueet m_tulos;
};

} // namespace

KotimaisetTietueet MuodostaKotimaisetTietueet(const KotimainenAineisto &aineisto, QList<KotimainenMaksu> &maksut)
{
    // Stable, so payments due the same day keep their table order.
    std::stable_sort(maksut.begin(), maksut.end(),
                     [](const KotimainenMaksu &a, const KotimainenMaksu &b) { return a.EraPVM < b.EraPVM; });
    // The texts as the records carry them, before they are cut to fields.
    KotimainenAineisto koottu = aineisto;
    // Only the copy's payer name changes here; the payments' texts are composed in the caller's
    // own list.
    koottu.MaksajanNimi = composedText(aineisto.MaksajanNimi);
    for (KotimainenMaksu &maksu : maksut)
        for (QString *teksti : {&maksu.ToiNimi, &maksu.ToiKatuOs, &maksu.ToiPosNro, &maksu.ToiPosOs, &maksu.Viite})
            *teksti = composedText(*teksti);
    return Kirjoittaja(koottu).kirjoita(maksut);
}
