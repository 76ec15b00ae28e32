// The main window's pay list: its filter, status bar, order, marks and pop-up menu.

#include "payroll/paa/formpaa.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/nappainkomento.h"
#include "data/odotuskursori.h"
#include "data/palkkatoiminnot.h"
#include "framework/forms/kqform.h"
#include "payroll/paa/palkkalista.h"
#include "payroll/paa/palkkamerkit.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QWheelEvent>
#include <memory>

namespace {

// Every method in this file reaches the pay table through this; it dereferences DModVN without a
// check, so PaivitaTilarivi, nakyviaMerkkeja and rajaaMerkitListaan test DModVN before calling it.
Table &palkat()
{
    return *DModVN->Tb_VN_PALKAT;
}

} // namespace

// Maps a list column's field and a direction to the name of the table index that orders by it. For
// example "Tyontekija" descending gives "IndexTekijaNimiDesc", "VaiheNimi" ascending gives
// "IndexPvaiheAsc", and an unlisted field X ascending gives "IndexXAsc". Ascending pay number is
// the one case that gives an empty name.
QString PalkkaListanIndeksi(const QString &kentta, bool laskeva)
{
    const QString suunta = laskeva ? QStringLiteral("Desc") : QStringLiteral("Asc");
    if (kentta == QLatin1String("PalkkaNro"))
        return laskeva ? QStringLiteral("PalkkaNroDesc") : QString();
    if (kentta == QLatin1String("VaiheNimi"))
        return QStringLiteral("IndexPvaihe") + suunta;
    if (kentta == QLatin1String("KpVaiheNimi"))
        return QStringLiteral("IndexKPVaihe") + suunta;
    if (kentta == QLatin1String("Tyontekija"))
        return QStringLiteral("IndexTekijaNimi") + suunta;
    return QStringLiteral("Index") + kentta + suunta;
}

// Every dialog this window opens goes through here: when the NaytaModaalisti callback is set, it
// gives the result in place of QDialog::exec.
int TFormPaa::naytaModaalisti(QDialog &dialogi)
{
    return NaytaModaalisti ? NaytaModaalisti(dialogi) : dialogi.exec();
}

// Gives a null QVariant for a closed or empty table, so callers get an empty string or zero from
// toString and toInt, or test isNull.
QVariant TFormPaa::palkanKentta(const QString &kentta) const
{
    const Table &t = palkat();
    if (!t.isActive() || t.isEmpty())
        return {};
    return t.fieldByName(kentta).value();
}

// ---- filter ---------------------------------------------------------------

void TFormPaa::NollaaSuodatus()
{
    // Only the stored values are reset: -1 means no limit on stage, bookkeeping stage or employee,
    // and null dates mean no period. SuodatinNykyinenVuosi is kept. Menu checks and texts are left
    // to the caller, and nothing reaches the table until PaivitaSuodatus.
    SuodatinMerkityt = false;
    SuodatinVaihe = -1;
    SuodatinKPVaihe = -1;
    SuodatinTekijaNro = -1;
    SuodatinAlkuPvm = QDateTime();
    SuodatinLoppuPvm = QDateTime();
}

void TFormPaa::PaivitaSuodatus()
{
    // The status line is redrawn after the filter is applied, so its counts are those of the new
    // list.
    MuodostaSuodatin(SuodatinNykyinenVuosi, SuodatinMerkityt, SuodatinVaihe, SuodatinKPVaihe, SuodatinTekijaNro,
                     SuodatinAlkuPvm, SuodatinLoppuPvm);
    PaivitaTilarivi();
}

void TFormPaa::MuodostaSuodatin(bool nykyinenVuosi, bool merkityt, int vaihe, int kpVaihe, int tekijaNro,
                                const QDateTime &alku, const QDateTime &loppu)
{
    Table &t = palkat();
    // Controls are disabled for the change and enabled again on both the error path and the normal
    // path, before either one returns.
    t.disableControls();
    try {
        PalkkaSuodatin s;
        s.merkityt = merkityt;
        s.nykyinenVuosi = nykyinenVuosi;
        // vuosi stays 0 when the list is not limited to the current pay year.
        s.vuosi = nykyinenVuosi ? DModVN->HaePalkkavuosi() : 0;
        s.vaihe = vaihe;
        s.kpVaihe = kpVaihe;
        s.tekijaNro = tekijaNro;
        s.alku = alku.date();
        s.loppu = loppu.date();
        // The text is built before m_kaytossa changes, and it is compared with the table's filter
        // below, so an unchanged filter is only refreshed and not set again.
        const QString teksti = SuodatinTeksti(s);
        // A new pay year takes the marks of the others away: its commands
        // act on the pays of the year listed.
        if (nykyinenVuosi && m_kaytossa.nykyinenVuosi && m_kaytossa.vuosi != s.vuosi) {
            PalkkaSuodatin vuodelta;
            vuodelta.nykyinenVuosi = true;
            vuodelta.vuosi = s.vuosi;
            PoistaPiilossaOlevatMerkit(t.database(), vuodelta);
        }
        m_kaytossa = s;
        // The cache key is set to a pair unlike the current one, so the next nakyviaMerkkeja call
        // counts the marks again for the new filter.
        m_merkinnatLaskettu = {~quint64(0), -1};
        // When the filter text is the same, a refresh still shows database changes, such as new
        // marks, in the list.
        if (teksti != t.filter())
            t.setFilter(teksti);
        else if (t.isActive())
            t.refresh();
    } catch (const std::exception &e) {
        // On failure the cursor is not moved and the grid does not get the focus.
        t.enableControls();
        SovellusVirhe(e);
        return;
    }
    t.enableControls();
    // After each filter change the cursor goes to the last pay of the list.
    if (t.isActive())
        t.last();
    DBGridEH_palkat->setFocus();
}

void TFormPaa::PaivitaTilarivi()
{
    // With the table closed the year comes from NykyinenPalkkavuosi, and the shown and marked
    // counts stay zero.
    const bool auki = DModVN && DModVN->Tb_VN_PALKAT->isActive();
    StatusPaneeli0->setText(QStringLiteral("Palkkavuosi %1").arg(auki ? DModVN->HaePalkkavuosi() : NykyinenPalkkavuosi));
    TilarivinTiedot t;
    if (auki) {
        t.naytolla = palkat().recordCount();
        t.merkitty = nakyviaMerkkeja();
    }
    t.tekija = Act_NaytaYksiTyontekija->isChecked();
    t.tekijaNimi = SuodatinTekijaNimi;
    t.jakso = Act_NaytaPvmPerusteella->isChecked();
    t.jaksoTeksti = SuodatinJakso;
    // A stage shows in the status line only when its submenu is checked and its "all" entry is
    // not; the bookkeeping stage below follows the same rule.
    t.vaihe = miVaiheenPerusteella->menuAction()->isChecked() && !Act_NaytaKaikkiVaiheet->isChecked();
    t.vaiheNimi = SuodatinVaiheNimi;
    t.kpVaihe = miKPVaiheenPerusteella->menuAction()->isChecked() && !Act_NaytaKaikkiKPVaiheet->isChecked();
    t.kpVaiheNimi = SuodatinKPVaiheNimi;
    StatusPaneeli1->setText(TilarivinTeksti(t));
}

// Printing a slip also needs a printer object from AsetaPalkkalaskelmanTulostus.
void TFormPaa::AsetaPalkkatoiminnot(bool kaytossa)
{
    Act_MuokkaaPalkkaa->setEnabled(kaytossa);
    Act_PoistaPalkka->setEnabled(kaytossa);
    Act_TulostaPalkkalaskelma->setEnabled(kaytossa && m_tulostus);
}

void TFormPaa::Act_NaytaKaikkiExecute()
{
    // The stored values are reset first, then every menu check and text is set to match them, and
    // only then is the filter applied.
    NollaaSuodatus();
    miVaiheenPerusteella->menuAction()->setChecked(false);
    miKPVaiheenPerusteella->menuAction()->setChecked(false);
    Act_NaytaKaikkiVaiheet->setChecked(true);
    Act_NaytaKaikkiKPVaiheet->setChecked(true);
    Act_NaytaPvmPerusteella->setChecked(false);
    Act_NaytaPvmPerusteella->setText(QStringLiteral("Päivämäärän perusteella..."));
    Act_NaytaYksiTyontekija->setChecked(false);
    Act_NaytaYksiTyontekija->setText(QStringLiteral("Yksi työntekijä..."));
    Act_NaytaValitut->setChecked(false);
    PaivitaSuodatus();
}

void TFormPaa::Act_NaytaVaiheellaExecute(QAction *toiminto)
{
    // The action's data holds the stage number. The "all" entry holds -1, which also turns off the
    // submenu's check.
    const int tag = toiminto->data().toInt();
    SuodatinVaihe = tag;
    SuodatinVaiheNimi = TDModVN::VaiheNimi(tag);
    toiminto->setChecked(true);
    miVaiheenPerusteella->menuAction()->setChecked(tag != -1);
    PaivitaSuodatus();
}

void TFormPaa::Act_NaytaKPVaiheellaExecute(QAction *toiminto)
{
    const int tag = toiminto->data().toInt();
    SuodatinKPVaihe = tag;
    SuodatinKPVaiheNimi = TDModVN::KpVaiheNimi(tag);
    toiminto->setChecked(true);
    miKPVaiheenPerusteella->menuAction()->setChecked(tag != -1);
    PaivitaSuodatus();
}

void TFormPaa::Act_NaytaTamaVaiheExecute()
{
    if (palkat().isEmpty())
        return;
    // The stage comes from the current pay. QList::value gives a null pointer outside the list, so
    // only stages 0 to 2 check an action; for example Pvaihe 1 checks Act_NaytaHyvaksytty.
    SuodatinVaihe = palkat().fieldByName(QStringLiteral("Pvaihe")).asInteger();
    SuodatinVaiheNimi = TDModVN::VaiheNimi(SuodatinVaihe);
    const QList<QAction *> vaiheet = {Act_NaytaKesken, Act_NaytaHyvaksytty, Act_NaytaMaksettu};
    if (QAction *a = vaiheet.value(SuodatinVaihe))
        a->setChecked(true);
    PaivitaSuodatus();
    // The submenu is checked only after PaivitaSuodatus has drawn the status line, so the line is
    // drawn again below to include the stage.
    miVaiheenPerusteella->menuAction()->setChecked(true);
    PaivitaTilarivi();
}

void TFormPaa::Act_NaytaTamaKPVaiheExecute()
{
    if (palkat().isEmpty())
        return;
    // Bookkeeping stage 0 checks Act_KirjanpitoKesken and 1 checks Act_KirjanpitoValmis; any other
    // value checks neither.
    SuodatinKPVaihe = palkat().fieldByName(QStringLiteral("KPVaihe")).asInteger();
    SuodatinKPVaiheNimi = TDModVN::KpVaiheNimi(SuodatinKPVaihe);
    const QList<QAction *> vaiheet = {Act_KirjanpitoKesken, Act_KirjanpitoValmis};
    if (QAction *a = vaiheet.value(SuodatinKPVaihe))
        a->setChecked(true);
    PaivitaSuodatus();
    miKPVaiheenPerusteella->menuAction()->setChecked(true);
    PaivitaTilarivi();
}

void TFormPaa::tekijaSuodatettu()
{
    // Called after the filter is applied, so the name comes from a pay of the filtered employee;
    // an empty list gives an empty name.
    SuodatinTekijaNimi = palkanKentta(QStringLiteral("Tyontekija")).toString();
    Act_NaytaYksiTyontekija->setText(QStringLiteral("Työntekijä: ") + SuodatinTekijaNimi);
    PaivitaTilarivi();
}

void TFormPaa::Act_NaytaYksiTyontekijaExecute()
{
    // When the action is checked, the dialog picks the employee. When it is unchecked, or the
    // dialog is cancelled, the employee filter is cleared and the action reset.
    bool valittu = false;
    if (Act_NaytaYksiTyontekija->isChecked()) {
        // Made once; the list of employees is read each time it is shown.
        if (!m_tyontekijanValinta)
            m_tyontekijanValinta = TCustomKQForm::createForm<TFormTyontekijanValinta>(this);
        TFormTyontekijanValinta *valinta = m_tyontekijanValinta;
        // The dialog starts at the current pay's employee, or at 0 when the list is empty.
        valinta->TekijaNro = palkanKentta(QStringLiteral("TekijaNro")).toInt();
        valittu = naytaModaalisti(*valinta) == QDialog::Accepted;
        if (valittu)
            SuodatinTekijaNro = valinta->TekijaNro;
    }
    if (valittu) {
        PaivitaSuodatus();
        tekijaSuodatettu();
        return;
    }
    SuodatinTekijaNro = -1;
    Act_NaytaYksiTyontekija->setText(QStringLiteral("Yksi työntekijä..."));
    Act_NaytaYksiTyontekija->setChecked(false);
    PaivitaSuodatus();
}

void TFormPaa::Act_NaytaTamaTyontekijaExecute()
{
    // The filter is applied before the action is checked and the name is read, so tekijaSuodatettu
    // reads the name from the filtered list.
    if (palkat().isEmpty())
        return;
    SuodatinTekijaNro = palkat().fieldByName(QStringLiteral("TekijaNro")).asInteger();
    PaivitaSuodatus();
    Act_NaytaYksiTyontekija->setChecked(true);
    tekijaSuodatettu();
}

void TFormPaa::Act_NaytaPvmPerusteellaExecute()
{
    // The same pattern as the employee filter: a checked action opens the dialog, and cancelling
    // or unchecking clears the period.
    bool valittu = false;
    if (Act_NaytaPvmPerusteella->isChecked()) {
        // Made once, and set to a new dialog's choices each time.
        if (!m_jaksonValinta)
            m_jaksonValinta = TCustomKQForm::createForm<TFormNaytaPaivamaaralla>(this);
        TFormNaytaPaivamaaralla *jakso = m_jaksonValinta;
        jakso->alusta();
        valittu = naytaModaalisti(*jakso) == QDialog::Accepted;
        if (valittu) {
            SuodatinAlkuPvm = jakso->AlkuPvm;
            SuodatinLoppuPvm = jakso->LoppuPvm;
        }
    }
    if (valittu) {
        // The same period text serves the menu item and the status line.
        SuodatinJakso = JaksonTeksti(SuodatinAlkuPvm.date(), SuodatinLoppuPvm.date());
        Act_NaytaPvmPerusteella->setText(QStringLiteral("Ajalta ") + SuodatinJakso);
        PaivitaSuodatus();
        return;
    }
    SuodatinAlkuPvm = QDateTime();
    SuodatinLoppuPvm = QDateTime();
    Act_NaytaPvmPerusteella->setText(QStringLiteral("Päivämäärän perusteella..."));
    Act_NaytaPvmPerusteella->setChecked(false);
    PaivitaSuodatus();
}

void TFormPaa::Act_NaytaValitutExecute()
{
    // The action has already flipped its check.
    const bool paalle = Act_NaytaValitut->isChecked();
    // With no visible marks the check is put back as it was and the filter is left alone.
    if (nakyviaMerkkeja() <= 0) {
        Act_NaytaValitut->setChecked(!paalle);
        m_viestit.virhe(QStringLiteral("Yhtään palkkaa ei ole merkitty!"));
        return;
    }
    SuodatinMerkityt = paalle;
    PaivitaSuodatus();
}

// ---- order ----------------------------------------------------------------

void TFormPaa::DBGridEH_palkatTitleClick(int sarake)
{
    // Clicking the mark column, or a column outside the marker list, does nothing. A column
    // already ascending turns descending, and any other click gives ascending; for example column
    // 3 goes ascending, descending, then ascending again.
    if (sarake == ValittuSarake || sarake < 0 || sarake >= m_merkit.size())
        return;
    const bool laskeva = m_merkit[sarake] == TKQSortMarker::smUp;
    // Only one column at a time carries a sort marker.
    for (TKQSortMarker &m : m_merkit)
        m = TKQSortMarker::smNone;
    m_merkit[sarake] = laskeva ? TKQSortMarker::smDown : TKQSortMarker::smUp;
    DBGridEH_palkat->horizontalHeader()->setSortIndicator(sarake, laskeva ? Qt::DescendingOrder : Qt::AscendingOrder);
    try {
        // If the index cannot be set, the error is reported, but the marker and header keep the
        // new order.
        palkat().setIndexName(PalkkaListanIndeksi(PalkkaListanSarakkeet().at(sarake).kentta, laskeva));
    } catch (const std::exception &e) {
        SovellusVirhe(e);
    }
}

void TFormPaa::Act_VaihdaJarjestystaExecute(QAction *kohta)
{
    // The menu item's data holds the column number.
    DBGridEH_palkatTitleClick(kohta->data().toInt());
    kohta->setChecked(true);
}

// ---- marks ----------------------------------------------------------------

bool TFormPaa::vainMerkityt() const
{
    return Act_NaytaValitut->isChecked();
}

int TFormPaa::nakyviaMerkkeja()
{
    // The count is cached under the pair of the database's change serial and data version.
    if (!DModVN || !palkat().isActive())
        return 0;
    // Counted again only after a write to the company database or a new filter.
    Database &db = palkat().database();
    const QPair<quint64, qint64> nyt(db.changes().serial(), db.dataVersion());
    if (nyt != m_merkinnatLaskettu) {
        try {
            m_merkittyja = NakyviaMerkkeja(db, m_kaytossa);
        } catch (const std::exception &e) {
            // A failed count is reported and taken as zero. It is cached under the current key, so
            // it is not tried again until the key changes.
            TDModVN::Ilmoita(QStringLiteral("VIRHE merkittyjen palkkojen laskennassa: ") + QString::fromUtf8(e.what()), 0);
            m_merkittyja = 0;
        }
        m_merkinnatLaskettu = nyt;
    }
    return m_merkittyja;
}

bool TFormPaa::rajaaMerkitListaan()
{
    // Returns false only when removing marks fails; the pay commands stop then. Without a table
    // nothing is removed and the result is true.
    if (!DModVN || !palkat().isActive())
        return true;
    int poissa = 0;
    try {
        // The call returns how many marks it removed; a positive count redraws the status line and
        // tells the user.
        poissa = PoistaPiilossaOlevatMerkit(palkat().database(), m_kaytossa);
    } catch (const std::exception &e) {
        SovellusVirhe(e);
        return false;
    }
    if (poissa > 0) {
        PaivitaTilarivi();
        m_viestit.tieto(PoisjaetytMerkit(poissa));
    }
    return true;
}

void TFormPaa::asetaMerkki(const QString &merkki, bool merkitty)
{
    // With no selected rows the mark goes to the current pay. With selected rows, each one is
    // located by pay number and changed only when its mark is not already the wanted one.
    OdotusKursori kursori;
    Table &t = palkat();
    TPalkkaToiminnot toiminnot(*DModVN, &m_viestit);
    // True when the current pay's Valittu field is blank and a mark is wanted, or not blank and
    // one is to be removed. For example, with merkitty true and Valittu " ", the trimmed field is
    // empty, so the pay is marked.
    const auto muutettava = [&] { return t.fieldByName(QStringLiteral("Valittu")).asString().trimmed().isEmpty() == merkitty; };
    const QList<int> rivit = DBGridEH_palkat->valitutRivit();
    if (rivit.isEmpty()) {
        toiminnot.SuoritaValinta(merkki);
        return;
    }
    // The rows by their pays: a changed mark may take a row out of the list.
    QList<int> numerot;
    for (int rivi : rivit)
        numerot << t.valueAt(rivi, t.fieldByName(QStringLiteral("PalkkaNro")).index()).toInt();
    const QVariant nykyinen = palkanKentta(QStringLiteral("PalkkaNro"));
    for (int nro : numerot) {
        if (t.locate(QStringLiteral("PalkkaNro"), nro) && muutettava())
            toiminnot.SuoritaValinta(merkki);
    }
    // The cursor goes back to the pay that was current before the marks changed.
    if (!nykyinen.isNull())
        t.locate(QStringLiteral("PalkkaNro"), nykyinen);
}

void TFormPaa::Valitse()
{
    // "X" marks and " " unmarks; the string goes on to SuoritaValinta.
    asetaMerkki(QStringLiteral("X"), true);
}

void TFormPaa::PoistaValinta()
{
    asetaMerkki(QStringLiteral(" "), false);
}

void TFormPaa::Act_ValitseExecute()
{
    Table &t = palkat();
    if (!t.isActive() || t.isEmpty())
        return;
    // In a list of marked pays that shows only one pay, the one mark, the filter is cleared and
    // all marks are removed.
    if (vainMerkityt() && nakyviaMerkkeja() == 1 && t.recordCount() == 1) {
        Act_NaytaKaikkiExecute();
        Act_PoistaMerkinnatExecute();
        return;
    }
    // Toggles the mark of the current pay.
    if (!t.fieldByName(QStringLiteral("Valittu")).asString().trimmed().isEmpty())
        PoistaValinta();
    else
        Valitse();
    PaivitaTilarivi();
}

void TFormPaa::Act_MerkitseKaikkiExecute()
{
    Table &t = palkat();
    OdotusKursori kursori;
    // Marks every pay that m_kaytossa selects. An error is reported, and controls are enabled
    // again in either case.
    t.disableControls();
    try {
        MerkitseListatutPalkat(t.database(), m_kaytossa);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE: SuoritaValinta / ") + QString::fromUtf8(e.what()), 0);
    }
    t.enableControls();
    if (t.isActive())
        t.refresh();
    // The marked pays are the listed ones.
    Database &db = t.database();
    m_merkittyja = t.isActive() ? t.recordCount() : 0;
    // The count and key are stored together, so nakyviaMerkkeja takes this count without querying
    // until the database changes.
    m_merkinnatLaskettu = {db.changes().serial(), db.dataVersion()};
    PaivitaTilarivi();
}

void TFormPaa::Act_PoistaMerkinnatExecute()
{
    // Removes all marks, then redraws the status line so the count reads zero.
    TPalkkaToiminnot(*DModVN, &m_viestit).PoistaKaikkiMerkit();
    PaivitaTilarivi();
}

void TFormPaa::DBGridEH_palkatCellClick(int sarake)
{
    // A click on the mark column toggles the current pay's mark, as Act_ValitseExecute does.
    if (sarake == ValittuSarake && !palkat().isEmpty())
        Act_ValitseExecute();
}

void TFormPaa::GridPopupMenuPopup()
{
    // The menu texts follow the current pay. With an empty list the employee name is empty and the
    // stage texts keep their last wording; stages outside the text lists also keep it.
    Act_NaytaTamaTyontekija->setText(QStringLiteral("Näytä työntekijän '") + palkanKentta(QStringLiteral("Tyontekija")).toString()
                                     + QStringLiteral("' palkat"));
    const QVariant vaihe = palkanKentta(QStringLiteral("Pvaihe"));
    if (!vaihe.isNull()) {
        const QStringList tekstit = {QStringLiteral("Näytä palkat, jotka ovat kesken"),
                                     QStringLiteral("Näytä palkat, jotka on hyväksytty"),
                                     QStringLiteral("Näytä palkat, jotka on maksettu")};
        if (vaihe.toInt() >= 0 && vaihe.toInt() < tekstit.size())
            Act_NaytaTamaVaihe->setText(tekstit.at(vaihe.toInt()));
    }
    const QVariant kpVaihe = palkanKentta(QStringLiteral("KPVaihe"));
    if (!kpVaihe.isNull()) {
        const QStringList tekstit = {QStringLiteral("Näytä kirjanpitoon siirtämättömät palkat"),
                                     QStringLiteral("Näytä kirjanpitoon siirretyt palkat")};
        if (kpVaihe.toInt() >= 0 && kpVaihe.toInt() < tekstit.size())
            Act_NaytaTamaKPVaihe->setText(tekstit.at(kpVaihe.toInt()));
    }
}

// ---- keyboard and wheel ---------------------------------------------------

bool TFormPaa::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && DBGridEH_palkat
        && (watched == DBGridEH_palkat || watched == DBGridEH_palkat->viewport())) {
        // Over the pay list the wheel moves the current pay a row a notch;
        // every other view scrolls as usual.
        const auto *rulla = static_cast<QWheelEvent *>(event);
        // A positive vertical delta moves up; zero or negative moves down. Returning true stops
        // the grid from scrolling as well.
        const int nappain = rulla->angleDelta().y() > 0 ? Qt::Key_Up : Qt::Key_Down;
        QKeyEvent painallus(QEvent::KeyPress, nappain, Qt::NoModifier);
        QApplication::sendEvent(DBGridEH_palkat, &painallus);
        return true;
    }
    // Keys pressed in any widget of this window are offered to KasitteleNappainKomento first; a
    // key it handles goes no further.
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *k = static_cast<QKeyEvent *>(event);
        // Ctrl+Alt+K is "Näytä kaikki" only.
        if (w && w->window() == this && k->key() != Qt::Key_K && KasitteleNappainKomento(*k, this))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
