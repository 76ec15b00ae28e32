#include "data/palkkatoiminnot.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/odotuskursori.h"
#include "data/ohjaustiedot.h"
#include "data/palkkasarakkeet.h"
#include "data/schema/tablecatalogue.h"
#include "data/summakentat.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "platform/db/dberror.h"
#include "platform/db/tablecopy.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>

namespace {

bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

// The integer of a one-value query, 0 for an empty value.
int luku(Query &q, const QString &kentta)
{
    q.open();
    return q.isEmpty() ? 0 : q.fieldByName(kentta).asInteger();
}

// Copies the stored columns of the current row of `lahde` into the same
// columns of `kohde`, except the upper-case names in `ohitetut`.
void kopioiSarakkeet(const Dataset &lahde, Dataset &kohde, const QSet<QString> &ohitetut)
{
    for (const auto &kentta : lahde.fields()) {
        if (kentta->kind() != FieldKind::Data || ohitetut.contains(kentta->name().toUpper()))
            continue;
        Field *kohdeKentta = kohde.findField(kentta->name());
        if (kohdeKentta && kohdeKentta->kind() == FieldKind::Data)
            kohdeKentta->setValue(kentta->value());
    }
}

} // namespace

TPalkkaToiminnot::TPalkkaToiminnot(TDModVN &dm, KayttajaViestit *viestit)
    : m_dm(dm)
    , m_viestit(viestit ? *viestit : OletusViestit())
{
}

// ---- marks ----------------------------------------------------------------

void TPalkkaToiminnot::SuoritaValinta(const QString &merkki)
{
    try {
        Dataset &palkat = *m_dm.Tb_VN_PALKAT;
        if (palkat.isEmpty() || !palkat.canModify())
            return;
        palkat.edit();
        palkat.fieldByName(QStringLiteral("Valittu")).setValue(merkki.left(1));
        palkat.post();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE: SuoritaValinta / ") + virheTeksti(e), 0);
    }
}

void TPalkkaToiminnot::PoistaKaikkiMerkit()
{
    OdotusKursori kursori;
    int poistettu = 0;
    try {
        // Only the marked pays, found by the index on the mark.
        TVNQuery q;
        q.setSql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' '"));
        poistettu = q.execute();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE: PoistaKaikkiMerkit / ") + virheTeksti(e), 0);
    }
    try {
        if (poistettu > 0 && m_dm.Tb_VN_PALKAT->isActive())
            m_dm.Tb_VN_PALKAT->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE: PoistaKaikkiMerkit / ") + virheTeksti(e), 0);
    }
}

int TPalkkaToiminnot::ValittujaPalkkoja()
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_Palkat WHERE Valittu = 'X'"));
        return luku(q, QStringLiteral("c"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE ValittujaPalkkoja: ") + virheTeksti(e), 0);
        return 0;
    }
}

bool TPalkkaToiminnot::ValitutPalkatOvatValmiit()
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_PALKAT WHERE (Valittu = 'X') AND (PVaihe <> 1)"));
        return luku(q, QStringLiteral("c")) <= 0;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE ValitutPalkatOvatValmiit: / ") + virheTeksti(e), 0);
        return false;
    }
}

// ---- copying and deleting -------------------------------------------------

void TPalkkaToiminnot::KopioiPalkka(int lahdeNro, PalkanLisaysDialogi &dialogi)
{
    OdotusKursori kursori;
    TransaktioPoistoTaulu &palkat = *m_dm.Tb_VN_PALKAT;
    Table &rivit = *m_dm.tb_VN_PalkkaRivit;
    const bool suodatettu = palkat.filtered();
    int uusiNro = 0;
    try {
        uusiNro = m_dm.HaeUusiPalkkaNro();
        palkat.append();
        if (!dialogi.valitsePalkalle(palkat)) {
            palkat.cancel();
            palkat.setFiltered(suodatettu);
            return;
        }
    } catch (const std::exception &e) {
        if (muokataan(palkat))
            palkat.cancel();
        TDModVN::Ilmoita(QStringLiteral("Virhe TDModVN.KopioiPalkka: ") + virheTeksti(e), 0);
        return;
    }

    // The header and its rows are written together or not at all.
    Database &tietokanta = palkat.database();
    QString etuliite = QStringLiteral("VIRHE: KopioPalkka / ");
    try {
        Transaction transaktio(tietokanta);
        TVNQuery lahde;
        lahde.setSql(QStringLiteral("SELECT * FROM VN_PALKAT WHERE PalkkaNro = :Nro"));
        lahde.setParam(QStringLiteral("Nro"), lahdeNro);
        lahde.open();
        if (!muokataan(palkat))
            palkat.edit();
        // The employee, his name, the payment kind and the dates come from the
        // dialog; the year follows the copy's own payment day.
        kopioiSarakkeet(lahde, palkat,
                        {QStringLiteral("PALKKANRO"), QStringLiteral("VAIHE"), QStringLiteral("KPVAIHE"),
                         QStringLiteral("ALKAAPVM"), QStringLiteral("LOPPUUPVM"), QStringLiteral("KUITTAUSPVM"),
                         QStringLiteral("TEKIJANRO"), QStringLiteral("PKSUORITUSLAJI"), QStringLiteral("VALITTU"),
                         QStringLiteral("TEKIJANIMI"), QStringLiteral("PALKKAVUOSI"), QStringLiteral("TULOSTETTU")});

        etuliite = QStringLiteral("VIRHE: KopioPalkka (2) / ");
        const QDate maksupaiva = palkat.fieldByName(QStringLiteral("KuittausPvm")).asDate();
        if (maksupaiva.isValid())
            palkat.fieldByName(QStringLiteral("PalkkaVuosi")).setValue(maksupaiva.year());
        palkat.fieldByName(QStringLiteral("PalkkaNro")).setValue(uusiNro);
        palkat.fieldByName(QStringLiteral("Pvaihe")).setValue(0);
        palkat.fieldByName(QStringLiteral("KPVaihe")).setValue(0);
        palkat.fieldByName(QStringLiteral("Tulostettu")).setValue(0);
        const QVariant tekija = palkat.fieldByName(QStringLiteral("TekijaNro")).value();
        palkat.post();

        etuliite = QStringLiteral("Kopioi palkka (rivit) VIRHE / ");
        TVNQuery lahdeRivit;
        lahdeRivit.setSql(QStringLiteral("SELECT D.* FROM VN_PalkkaRivit D\n"
                                         "INNER JOIN VN_PALKAT D1 ON (D1.PalkkaNro = D.PrPalkkaNro)\n"
                                         "INNER JOIN VN_PALKKALAJIT D2 ON (D2.PLPalkkaVuosi = D1.PalkkaVuosi) "
                                         "AND (D2.PLNro = D.PrPLNro) AND (D2.PLRiviEdit > 0)\n"
                                         "WHERE (D.PrPalkkaNro = :Nro) AND (D.PrPK <> 1)\n"
                                         "ORDER BY D.PrNro"));
        lahdeRivit.setParam(QStringLiteral("Nro"), lahdeNro);
        lahdeRivit.open();
        rivit.disableControls();
        try {
            for (lahdeRivit.first(); !lahdeRivit.eof(); lahdeRivit.next()) {
                rivit.append();
                kopioiSarakkeet(lahdeRivit, rivit, {QStringLiteral("PRPALKKANRO"), QStringLiteral("PRTEKIJANRO")});
                rivit.fieldByName(QStringLiteral("PrPalkkaNro")).setValue(uusiNro);
                rivit.fieldByName(QStringLiteral("PrTekijaNro")).setValue(tekija);
                rivit.post();
            }
        } catch (...) {
            if (muokataan(rivit))
                rivit.cancel();
            rivit.enableControls();
            throw;
        }
        rivit.enableControls();
        transaktio.commit();
        palkat.locate(QStringLiteral("PalkkaNro"), uusiNro);
    } catch (const std::exception &e) {
        if (muokataan(palkat))
            palkat.cancel();
        TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        try {
            palkat.refresh();
            rivit.refresh();
        } catch (const std::exception &) {
        }
    }
}

void TPalkkaToiminnot::PoistaValitutPalkat()
{
    TransaktioPoistoTaulu &palkat = *m_dm.Tb_VN_PALKAT;
    const bool suodatettu = palkat.filtered();
    const auto valitut = [] {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_Palkat WHERE Valittu = 'X' ORDER BY PalkkaNro"));
        q.open();
        QStringList numerot;
        for (q.first(); !q.eof(); q.next())
            numerot << q.fieldByName(QStringLiteral("PalkkaNro")).asString();
        return numerot;
    };
    try {
        // Pending edits are saved first: the deletions run in one transaction.
        m_dm.PostaaPoistonTaulut();
        const QStringList numerot = valitut();

        // Each pay goes through the pay table's own deletion, which adjusts
        // the employee; one transaction around them all. The table is read
        // again so that it holds the pays another writer has marked.
        Transaction transaktio(palkat.database());
        palkat.setFiltered(false);
        palkat.refresh();
        for (const QString &nro : numerot) {
            if (palkat.locate(QStringLiteral("PalkkaNro"), nro.toInt()))
                palkat.deleteRecord();
        }
        transaktio.commit();
        const QStringList jaljella = valitut();
        if (!jaljella.isEmpty()) {
            TDModVN::Ilmoita(QStringLiteral("PoistaValitutPalkat: valittuja palkkoja jäi poistamatta: ")
                                 + jaljella.join(QStringLiteral(", ")),
                             0);
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("PoistaValitutPalkat: ") + virheTeksti(e), 0);
        try {
            if (!muokataan(*m_dm.Tb_HENKILOT))
                m_dm.Tb_HENKILOT->refresh();
        } catch (const std::exception &) {
        }
    }
    try {
        palkat.setFiltered(suodatettu);
        palkat.refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("PoistaValitutPalkat: ") + virheTeksti(e), 0);
    }
}

// ---- counts and look-ups --------------------------------------------------

int TPalkkaToiminnot::TekijanViimeisinPalkka(int tekijaNro)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral(
            "SELECT MAX(PalkkaNro) maxpn FROM VN_Palkat WHERE PalkkaVuosi = :Vuosi AND TekijaNro = :Tekija "
            "AND PalkkaNro = (SELECT MAX(PalkkaNro) FROM VN_Palkat WHERE TekijaNro = :Tekija AND PalkkaVuosi = :Vuosi) "
            "AND KuittausPvm = (SELECT MAX(KuittausPvm) FROM VN_Palkat WHERE TekijaNro = :Tekija "
            "AND PalkkaVuosi = :Vuosi)"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.setParam(QStringLiteral("Tekija"), tekijaNro);
        return luku(q, QStringLiteral("maxpn"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TekijanViimeisinPalkka: ") + virheTeksti(e), 0);
        return 0;
    }
}

bool TPalkkaToiminnot::PalkkajaksotPallekkain(int tekijaNro, const QDate &alku, const QDate &loppu)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT AlkaaPvm, LoppuuPvm FROM VN_Palkat WHERE TekijaNro = :Tekija"));
        q.setParam(QStringLiteral("Tekija"), tekijaNro);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QDate a = q.fieldByName(QStringLiteral("AlkaaPvm")).asDate();
            const QDate l = q.fieldByName(QStringLiteral("LoppuuPvm")).asDate();
            if ((a <= loppu && loppu <= l) || (a <= alku && alku <= l) || (alku <= a && loppu >= l))
                return true;
        }
        return false;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE PalkkajaksotPallekkain: ") + virheTeksti(e), 0);
        return false;
    }
}

int TPalkkaToiminnot::PalkkojaTekijalla(int tekijaNro)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_Palkat WHERE TekijaNro = :Tekija"));
        q.setParam(QStringLiteral("Tekija"), tekijaNro);
        return luku(q, QStringLiteral("c"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE PalkkojaTekijalla: ") + virheTeksti(e), 0);
        return 0;
    }
}

int TPalkkaToiminnot::PalkkojaTekijallaPalkkavuonna(int vuosi)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_Palkat WHERE PalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), vuosi);
        return luku(q, QStringLiteral("c"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE PalkkojaTekijallaPalkkavuonna: ") + virheTeksti(e), 0);
        return 0;
    }
}

int TPalkkaToiminnot::HaeNytVuodenPalkkaKpl(int vuosi)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT COUNT(DISTINCT PalkkaNro) AS kpl FROM VN_PALKAT WHERE (PalkkaVuosi = :Vuosi)"));
        q.setParam(QStringLiteral("Vuosi"), vuosi);
        return luku(q, QStringLiteral("kpl"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe: HaeNytVuodenPalkkaKpl / ") + virheTeksti(e), 0);
        return 0;
    }
}

bool TPalkkaToiminnot::PalkkojaPalkkalajilla(int plNro)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_Palkkarivit WHERE PrPLNro = :Nro"));
        q.setParam(QStringLiteral("Nro"), plNro);
        return luku(q, QStringLiteral("c")) > 0;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE PalkkojaPalkkalajilla: / ") + virheTeksti(e), 0);
        return false;
    }
}

QStringList TPalkkaToiminnot::HaeKeskeneraisetPalkat(const QString &henkilopiiri, const QDate &alku,
                                                     const QDate &loppu)
{
    QStringList lista;
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT p.TekijaNro, h.Sukunimi, h.Etunimet, p.PVaihe\n"
                                "FROM VN_Palkat p, VN_Henkilot h\n"
                                "WHERE (p.TekijaNro = h.TekijaNro) AND (p.PVaihe = 0) AND\n"
                                "  (p.TekijaNro IN (SELECT TekijaNro FROM VN_Henkilot)) AND\n"
                                "  (p.KuittausPvm >= :AlkuPvm) AND (p.KuittausPvm < :LoppuPvm) AND "
                                "(p.Henkilopiiri = :hp)\n"
                                "GROUP BY h.Sukunimi, h.Etunimet, p.TekijaNro, p.PVaihe\n"
                                "ORDER BY h.Sukunimi COLLATE FINNISH, h.Etunimet COLLATE FINNISH, p.TekijaNro"));
        q.setParam(QStringLiteral("AlkuPvm"), alku);
        q.setParam(QStringLiteral("LoppuPvm"), loppu);
        q.setParam(QStringLiteral("hp"), henkilopiiri);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            lista << u' ' + q.fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
                    + q.fieldByName(QStringLiteral("Etunimet")).asString() + QStringLiteral("\n\r");
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE HaeKeskeneraisetPalkat: ") + virheTeksti(e), 0);
    }
    return lista;
}

// ---- year-to-date sums ----------------------------------------------------

QDate TPalkkaToiminnot::KaikkiPalkat()
{
    return QDate(1899, 12, 30).addDays(1000000);
}

void TPalkkaToiminnot::PaivitaKumuloituvatTiedot(int tekijaNro, const QDate &pvm)
{
    // The sums are written by key: the employee table keeps its row and state.
    if (tekijaNro < 1) {
        try {
            TVNQuery q;
            q.setSql(QStringLiteral("SELECT TekijaNro FROM VN_Henkilot"));
            q.open();
            for (q.first(); !q.eof(); q.next())
                PaivitaHenkilonTiedot(q.fieldByName(QStringLiteral("TekijaNro")).asInteger(), pvm);
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("VIRHE PaivitaKumuloituvatTiedot (1): ") + virheTeksti(e), 0);
        }
    } else {
        PaivitaHenkilonTiedot(tekijaNro, pvm);
    }
}

void TPalkkaToiminnot::PaivitaHenkilonTiedot(int tekijaNro, const QDate &pvm)
{
    try {
        // The employee's stored sums count the pays that approval has added to
        // them, approved and paid; the pay slip's figures count every stage.
        TVNQuery q;
        q.setSql(QStringLiteral(
            "SELECT SUM(IIF(Pvaihe > 0, EPA, NULL)) epa, SUM(IIF(Pvaihe > 0, Vero, NULL)) vero, "
            "SUM(IIF(Pvaihe > 0, TvmTt, NULL)) tvm, SUM(IIF(Pvaihe > 0, VahEnEPid, NULL)) vah, "
            "SUM(IIF(Pvaihe > 0, AyMaksu, NULL)) ay, SUM(IIF(Pvaihe > 0, VeroVapYht, NULL)) verottomat, "
            "SUM(IIF(Pvaihe > 0, SaaRahaa, NULL)) kateen, MAX(IIF(Pvaihe > 0, KuittausPvm, NULL)) pvm, "
            "SUM(IIF(Pvaihe > 0, PvRahaMaksu, NULL)) pvrm, SUM(IIF(Pvaihe > 0, Brutto, NULL)) rahap, "
            "SUM(IIF(Pvaihe > 0, LuonEdYhteensa, NULL)) luoned, SUM(IIF(Pvaihe > 0, Tja16, NULL)) elakkeet, "
            "SUM(IIF(Pvaihe > 0, TVMtt, NULL)) tvmtt, "
            "SUM(Ennakot) ennakot, SUM(VeroalKustKorv) tyovaline, SUM(Ulosotto) ulosotto, SUM(LuontEdPidkorv) luont, "
            "SUM(%1) muutperinnat, SUM(%2) muutkorvaukset\n"
            "FROM VN_PALKAT\n"
            "WHERE TekijaNro = :Tekija AND PalkkaVuosi = :Vuosi AND KuittausPvm <= :Pvm")
                     .arg(palkkasarakkeet::MuutPerinnat(), palkkasarakkeet::Kustannuskorvaukset()));
        q.setParam(QStringLiteral("Tekija"), tekijaNro);
        q.setParam(QStringLiteral("Vuosi"), m_dm.HaePalkkavuosi());
        q.setParam(QStringLiteral("Pvm"), pvm);
        q.open();
        const auto summa = [&](const char *nimi) { return q.fieldByName(QString::fromLatin1(nimi)).asFloat(); };

        MemDataset &kertyma = *m_dm.rxPalkkaKuittiYhteenvetoKertyma;
        kertyma.close();
        kertyma.open();
        kertyma.appendRecord({{QStringLiteral("TYOVALINE"), summa("tyovaline")},
                              {QStringLiteral("MUUTPERINNAT"), summa("muutperinnat")},
                              {QStringLiteral("ULOSOTTO"), summa("ulosotto")},
                              {QStringLiteral("MUUTKORVAUKSET"), summa("muutkorvaukset")},
                              {QStringLiteral("ENNAKOT"), summa("ennakot")},
                              {QStringLiteral("LUONTOISEDUISTAPERITTY"), summa("luont")}});

        const QList<QPair<const char *, double>> arvot = {
            {"MaksettuEPA", summa("epa")},
            {"MaksettuEnnPid", summa("vero")},
            {"MaksettuTVM", summa("tvm")},
            {"MaksettuVahEEnnP", summa("vah")},
            {"MaksettuAy", summa("ay")},
            {"MaksettuVerottomat", summa("verottomat")},
            {"MaksettuKateen", summa("kateen")},
            {"RahapalkkaSum", summa("rahap")},
            {"LuontoisedutSum", summa("luoned")},
            {"ElakeVakMSum", summa("elakkeet") - summa("tvmtt")},
            {"PvRahaMaksuSum", summa("pvrm")},
        };
        QList<QPair<QString, QVariant>> kentat;
        for (const auto &[kentta, arvo] : arvot)
            kentat.append({QString::fromLatin1(kentta), arvo});
        const QDate viimeisin = q.fieldByName(QStringLiteral("pvm")).asDate();
        kentat.append({QStringLiteral("ViimMaksuPvm"), viimeisin.isValid() ? QVariant(viimeisin) : QVariant()});
        m_dm.KirjoitaHenkilolle(tekijaNro, kentat);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("PaivitaHenkilonTiedot: ") + virheTeksti(e), 0);
    }
}

// ---- checks ---------------------------------------------------------------

bool TPalkkaToiminnot::TarkistaLaskentatiedot(int vuosi, QStringList &puuttuvat)
{
    Table &laskenta = *m_dm.Tb_LASKENTATIEDOT;
    bool tulos = true;
    try {
        laskenta.setFilter(QStringLiteral("PalkkaVuosi=") + QString::number(vuosi));
        laskenta.setFiltered(true);
        if (!laskenta.isActive())
            laskenta.open();
        const bool rivi = !laskenta.isEmpty();
        const auto arvo = [&](const char *kentta) {
            return rivi ? laskenta.fieldByName(QString::fromLatin1(kentta)).asFloat() : 0.0;
        };
        const auto puuttuu = [&](const QString &nimi) {
            puuttuvat << nimi;
            tulos = false;
        };
        const bool vapautettu = arvo("SotuVapautus") != 0;
        if (arvo("TAntajaSotuPros") <= 0 && (vuosi > 2011 || !vapautettu))
            puuttuu(QStringLiteral("Työnantajan sotu %"));
        const QList<QPair<const char *, QString>> prosentit = {
            {"TAntajaTEL", QStringLiteral("Työnantajan TEL")},
            {"TAntajaTVMpros", QStringLiteral("Työnantajan työttömyysmaksu prosentti")},
            {"TekijaElaVakPros", QStringLiteral("Työntekijän eläkevakuutusprosentti")},
            {"TekijaTVMPros", QStringLiteral("Työntekijän työttömyysmaksu prosentti")},
            {"OsaOmTVMPros", QStringLiteral("Osaomistajan työttömyysvak.maksu")},
            {"TekijaElaVakPros53", QStringLiteral("Yli 53 vuotiaan eläkevak.maksu")},
            {"pvRahaMaksu", QStringLiteral("Päivärahamaksun %")},
        };
        for (const auto &[kentta, nimi] : prosentit) {
            if (arvo(kentta) <= 0)
                puuttuu(nimi);
        }
        if (rivi && vuosi == 2009)
            TarkistaLaskentatiedotPerustekannasta(laskenta, true);
        if (tulos && rivi)
            tulos = TarkistaLaskentatiedotPerustekannasta(laskenta, false);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TarkistaLaskentatiedot: ") + virheTeksti(e), 0);
        tulos = false;
    }
    try {
        laskenta.setFiltered(false);
    } catch (const std::exception &) {
    }
    return tulos;
}

bool TPalkkaToiminnot::TarkistaLaskentatiedotPerustekannasta(Dataset &vuodenRivi, bool vuosi2009)
{
    const int vuosi = vuodenRivi.fieldByName(QStringLiteral("PalkkaVuosi")).asInteger();
    TVNQueryPer32 uusin;
    uusin.setSql(QStringLiteral("SELECT MAX(PalkkaVuosi) m FROM VN_LASKENTATIEDOT"));
    if (vuosi < luku(uusin, QStringLiteral("m")))
        return true;

    TVNQueryPer32 perus;
    perus.setSql(QStringLiteral("SELECT TantajaSotuPros, TekijaElaVakPros, TekijaTVMpros, OsaOmTVMPros, "
                                "TekijaElaVakPros53, pvRahaMaksu FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
    perus.setParam(QStringLiteral("Vuosi"), vuosi);
    perus.open();
    if (perus.isEmpty())
        return true;
    const auto oma = [&](const QString &kentta) { return vuodenRivi.fieldByName(kentta).asFloat(); };

    if (vuosi2009) {
        const bool naytetaan = !OhjaustiedotOlio || !OhjaustiedotOlio->hae(Ohjausavain::NaytaSotumaksuAlenee);
        if (oma(QStringLiteral("SotuVapautus")) == 0
            && oma(QStringLiteral("TantajaSotuPros")) != perus.fieldByName(QStringLiteral("TantajaSotuPros")).asFloat()
            && naytetaan) {
            m_viestit.varoitus(QStringLiteral(
                "Sotu-maksuprosentti on laskenut huhtikuu 2009 alkaen. Huhtikuussa ja sen jälkeen maksettuihin "
                "palkkoihin voidaan soveltaa alennettua sotumaksuprosenttia. Alimmassa luokassa sotu on 2,00 "
                "prosenttia.\r\nKorjaa tieto vuoden 2009 Laskentatiedoissa valinnasta Perustiedot > Laskentatiedot."));
            const bool uudelleen = m_viestit.kysy(
                QStringLiteral("Älä näytä tätä ilmoitusta enää"),
                QStringLiteral("Haluatko että Työnantajan sotumaksu poikeama -varoitus näytetään seuraavalla "
                               "käynnistyskerralla?"));
            if (!uudelleen && OhjaustiedotOlio)
                OhjaustiedotOlio->aseta(Ohjausavain::NaytaSotumaksuAlenee, true);
        }
        return true;
    }

    const QList<QPair<QString, QString>> verrattavat = {
        {QStringLiteral("TekijaElaVakPros"), QStringLiteral("Työntekijän eläkevakuutusprosentti")},
        {QStringLiteral("TekijaTVMpros"), QStringLiteral("Työntekijän työttömyysmaksu prosentti")},
        {QStringLiteral("OsaOmTVMPros"), QStringLiteral("Osaomistajan työttömyysvak.maksu")},
        {QStringLiteral("TekijaElaVakPros53"), QStringLiteral("Yli 53 vuotiaan eläkevak.maksu")},
        {QStringLiteral("pvRahaMaksu"), QStringLiteral("Päivärahamaksun %")},
    };
    QString eroavat;
    for (const auto &[kentta, nimi] : verrattavat) {
        if (oma(kentta) != perus.fieldByName(kentta).asFloat())
            eroavat += nimi + QStringLiteral("\n\r");
    }
    if (eroavat.isEmpty())
        return true;
    const QString teksti = QStringLiteral("Laskentatiedoissa työntekijän prosenttiarvot eivät ole ajan tasalla "
                                          "Tarkista palkkavuoden %1 laskentatiedot ajantasalle toiminnolla Nouda "
                                          "uusimmat arvot!  \n\r")
                               .arg(vuosi)
        + eroavat;
    m_viestit.virhe(teksti);
    TDModVN::Ilmoita(teksti, 2);
    return false;
}

NaytonTiedot TPalkkaToiminnot::NykyinenNaytto()
{
    const QScreen *naytto = QGuiApplication::primaryScreen();
    if (!naytto)
        return {};
    return {naytto->size().width(), naytto->size().height(), naytto->depth()};
}

void TPalkkaToiminnot::TarkistaNaytto(const NaytonTiedot &naytto, QWidget *paaikkuna, const QString &otsikko)
{
    try {
        // 2 to the bits per pixel in 32 bits: 32 bits give 1, taken as 16777216.
        quint32 varit = naytto.bittiaPikselissa >= 32 || naytto.bittiaPikselissa < 0
            ? 1u
            : quint32(1) << naytto.bittiaPikselissa;
        if (varit == 1)
            varit = 16777216;
        const QString nyt = QStringLiteral("%1 * %2 / %3 väriä").arg(naytto.leveys).arg(naytto.korkeus).arg(varit);
        const QString resoluutio = QStringLiteral("Näytön resoluution pitäisi olla 1024 * 768 ja väh. 256 väriä\r"
                                                  "Resoluutio nyt= ")
            + nyt;
        if (naytto.leveys >= 800 && naytto.leveys < 1024) {
            m_viestit.varoitus(resoluutio);
            TDModVN::Ilmoita(resoluutio, 2);
        } else if (naytto.leveys < 800) {
            TDModVN::Ilmoita(resoluutio, 0);
        }
        if (varit < 256) {
            TDModVN::Ilmoita(QStringLiteral("Näytön värien määrän pitäisi olla vähintään 256\rResoluutio / värit nyt= ")
                                 + nyt,
                             0);
        }
        QGuiApplication::setApplicationDisplayName(otsikko);
        if (paaikkuna)
            paaikkuna->setWindowTitle(otsikko);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TarkistaNaytto: ") + virheTeksti(e), 0);
    }
}

// ---- memory datasets and table files --------------------------------------

void TPalkkaToiminnot::DataSetCurrencyMask(Dataset &aineisto, const QString &muoto)
{
    try {
        for (const auto &kentta : aineisto.fields()) {
            if (kentta->type() == FieldType::Number || kentta->type() == FieldType::Money) {
                kentta->setDisplayFormat(muoto);
                kentta->setEditFormat(muoto);
            }
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE DataSetCurrencyMask: ") + virheTeksti(e), 0);
    }
}

void TPalkkaToiminnot::MuodostaJuoksevaNumerointi(Dataset &aineisto, const QString &kentta, int alku)
{
    try {
        if (!aineisto.isActive())
            aineisto.open();
        int numero = alku;
        for (aineisto.first(); !aineisto.eof(); aineisto.next()) {
            aineisto.edit();
            aineisto.fieldByName(kentta).setValue(numero++);
            aineisto.post();
        }
    } catch (const std::exception &e) {
        if (muokataan(aineisto))
            aineisto.cancel();
        TDModVN::Ilmoita(QStringLiteral("VIRHE MuodostaJuoksevaNumerointi: ") + virheTeksti(e), 0);
    }
}

void TPalkkaToiminnot::Null2Nollaksi(Dataset &aineisto)
{
    try {
        if (!aineisto.isActive())
            aineisto.open();
        for (aineisto.first(); !aineisto.eof(); aineisto.next()) {
            for (const auto &kentta : aineisto.fields()) {
                if (kentta->kind() != FieldKind::Data || !kentta->isNull()
                    || (kentta->type() != FieldType::Number && kentta->type() != FieldType::Money))
                    continue;
                if (!muokataan(aineisto))
                    aineisto.edit();
                kentta->setValue(0.0);
            }
            if (muokataan(aineisto))
                aineisto.post();
        }
    } catch (const std::exception &e) {
        if (muokataan(aineisto))
            aineisto.cancel();
        TDModVN::Ilmoita(QStringLiteral("VIRHE Null2Nollaksi: ") + virheTeksti(e), 0);
    }
}

int TPalkkaToiminnot::KopioTmpTable(Dataset &lahde, const QString &tiedosto)
{
    try {
        Database &yritys = *m_dm.DatabaseVN;
        const QFileInfo tieto(QDir(yritys.folder()), tiedosto);
        // In the company folder the copy is a table of the company database,
        // where the reports' queries join it; elsewhere a file of its own.
        if (QDir(tieto.absolutePath()) == QDir(yritys.folder())) {
            TableCopy::datasetToTable(lahde, yritys, tieto.completeBaseName());
        } else {
            QFile::remove(tieto.absoluteFilePath());
            Database kohde;
            kohde.openFile(tieto.absoluteFilePath());
            TableCopy::datasetToTable(lahde, kohde, tieto.completeBaseName());
        }
        return lahde.recordCount();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("KopioTmpTable ") + virheTeksti(e), 0);
        return 0;
    }
}

// ---- collection-kind sums -------------------------------------------------

void TPalkkaToiminnot::PaivitaKerailylajinSumma(int palkkaNro, int klTunnus)
{
    // The rows count as the calculation counts them into the kind's field.
    const Summakentta *kentta = KerailylajinKentta(klTunnus);
    if (!kentta)
        return;
    double summa = 0;
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT r.PrYhteensa FROM VN_PalkkaRivit r\n"
                                "WHERE r.PrPalkkaNro = :Palkka AND r.PrPLNro IN "
                                "(SELECT PLNro FROM VN_KerailyPalkkaLajit WHERE KLTunnus = :Laji)"));
        q.setParam(QStringLiteral("Palkka"), palkkaNro);
        q.setParam(QStringLiteral("Laji"), klTunnus);
        q.open();
        for (q.first(); !q.eof(); q.next())
            summa += RivinOsuus(q.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), kentta->suunta);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE PaivitaKerailylajinSumma: ") + virheTeksti(e), 0);
        return;
    }
    TallennaKerailylajinSumma(klTunnus, palkkaNro, summa);
}

void TPalkkaToiminnot::TallennaKerailylajinSumma(int klTunnus, int palkkaNro, double summa)
{
    try {
        TVNQueryPer32 laji;
        laji.setSql(QStringLiteral("SELECT KentanNimi FROM VN_Kerailylaji WHERE KLTunnus = :Laji"));
        laji.setParam(QStringLiteral("Laji"), klTunnus);
        laji.open();
        const QString nimi = laji.isEmpty() ? QString() : laji.fieldByName(QStringLiteral("KentanNimi")).asString();
        if (nimi.isEmpty())
            return;
        // The column comes from the base data: only a column of the pay table is written.
        const TableDef *palkat = schema::companyTable(QStringLiteral("VN_PALKAT"));
        const int sarake = palkat ? palkat->fieldIndex(nimi) : -1;
        if (sarake < 0 || palkat->fields.at(sarake).type != FieldType::Number) {
            TDModVN::Ilmoita(QStringLiteral("VIRHE TallennaKerailylajinSumma: palkan kenttää ") + nimi
                                 + QStringLiteral(" ei ole"),
                             0);
            return;
        }
        TVNQuery q;
        q.setSql(QStringLiteral("UPDATE VN_Palkat SET ") + quoteIdentifier(palkat->fields.at(sarake).name)
                 + QStringLiteral(" = :Summa WHERE PalkkaNro = :Palkka"));
        q.setParam(QStringLiteral("Summa"), summa);
        q.setParam(QStringLiteral("Palkka"), palkkaNro);
        q.execute();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TallennaKerailylajinSumma: ") + virheTeksti(e), 0);
    }
}
