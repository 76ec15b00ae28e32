#include "diary/kxtovx.h"

#include "data/dmodvn.h"
#include "framework/company/kqviestit.h"
#include "framework/files/filedialogs.h"
#include "framework/forms/formsimages.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimeZone>
#include <QToolBar>
#include <QVBoxLayout>

namespace kellox {

namespace {

// The times of the file are Finland's clock, whatever the zone of the
// machine reading it: the span of a unit across a change of the clock is
// the time that really passed.
const QTimeZone &suomenAika()
{
    static const QTimeZone vyohyke(QByteArrayLiteral("Europe/Helsinki"));
    return vyohyke;
}

// The longest work unit taken: a day and a night.
constexpr int PisinMinuutteina = 24 * 60;

// "15.6.2017 8.30" (a time with "." or ":", seconds optional), as the date
// and the time of day it names.
bool aika(const QString &teksti, QDate &paiva, QTime &kello)
{
    const QStringList osat = teksti.trimmed().split(u' ', Qt::SkipEmptyParts);
    kello = QTime(0, 0);
    if (osat.isEmpty() || osat.size() > 2 || !TryStrToDate(osat.at(0), paiva))
        return false;
    return osat.size() == 1 || TryStrToTime(QString(osat.at(1)).replace(u'.', u':'), kello);
}

// The moment of a date and time on Finland's clock; an invalid moment when
// the clock skipped that time (the hour lost as summer time begins).
QDateTime hetki(QDate paiva, QTime kello)
{
    const QDateTime tulos(paiva, kello, suomenAika());
    return tulos.date() == paiva && tulos.time() == kello ? tulos : QDateTime();
}

// Why a unit's times do not hold together, naming them as the file has
// them (`kentat`); empty when they do.
QString ristiriita(const Tyo &t, int minuutit, const QStringList &kentat)
{
    const auto ohitettu = [&](const char *nimi, int kentta) {
        return QStringLiteral("%1 %2 ei ole Suomen aikaa: kello siirtyi silloin kesäaikaan tunnin eteenpäin")
            .arg(QLatin1String(nimi), kentat.at(kentta).trimmed());
    };
    if (!t.alku.isValid())
        return ohitettu("alku", 2);
    if (!t.loppu.isValid())
        return ohitettu("loppu", 3);
    if (minuutit < 0)
        return QStringLiteral("työaika on negatiivinen (%1 minuuttia)").arg(minuutit);
    if (t.loppu < t.alku)
        return QStringLiteral("loppu %1 on ennen alkua %2").arg(kentat.at(3).trimmed(), kentat.at(2).trimmed());
    const qint64 valilla = t.alku.secsTo(t.loppu) / 60;
    if (valilla > PisinMinuutteina || minuutit > PisinMinuutteina)
        return QStringLiteral("työaika %1 minuuttia (alusta loppuun %2 minuuttia) on yli vuorokauden")
            .arg(minuutit)
            .arg(valilla);
    if (qAbs(valilla - minuutit) > 1)
        return QStringLiteral("työaika %1 minuuttia ei vastaa alun ja lopun väliä, %2 minuuttia")
            .arg(minuutit)
            .arg(valilla);
    return {};
}

} // namespace

Aineisto lue(const QString &polku)
{
    Aineisto a;
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) {
        a.virhe = QStringLiteral("Tiedostoa %1 ei voi lukea").arg(polku);
        return a;
    }
    const QStringList rivit = QString::fromUtf8(f.readAll()).split(u'\n');
    f.close();
    QString *otsikot[] = {&a.raportti, &a.tekija, &a.laskuttaja};
    for (int n = 0; n < int(rivit.size()); ++n) {
        QString rivi = rivit.at(n);
        if (rivi.endsWith(u'\r'))
            rivi.chop(1);
        if (n < 3) {
            const int tab = int(rivi.indexOf(u'\t'));
            if (tab >= 0)
                *otsikot[n] = rivi.mid(tab + 1);
        }
        if (!rivi.contains(QLatin1String("TYPE_WORKUNIT")))
            continue;
        const QStringList k = rivi.split(u'\t');
        Tyo t;
        bool ok = k.size() >= 5;
        int minuutit = 0;
        if (ok) {
            t.asiakas = k.at(0);
            t.tyyppi = k.at(1);
            bool luku = false;
            minuutit = k.at(4).trimmed().toInt(&luku);
            QDate alkupaiva, loppupaiva;
            QTime alkukello, loppukello;
            ok = aika(k.at(2), alkupaiva, alkukello) && aika(k.at(3), loppupaiva, loppukello) && luku;
            if (ok) {
                t.alku = hetki(alkupaiva, alkukello);
                t.loppu = hetki(loppupaiva, loppukello);
            }
        }
        if (!ok) {
            a.virhe = QStringLiteral("Rivin %1 työaikaa ei voi lukea: alku, loppu tai minuutit puuttuvat tai ovat "
                                     "virheellisiä.\nLuku pysähtyi tähän riviin; sitä edeltävät rivit luettiin.")
                          .arg(n + 1);
            return a;
        }
        const QString syy = ristiriita(t, minuutit, k);
        if (!syy.isEmpty()) {
            a.hylatyt << QStringLiteral("Rivi %1: %2").arg(n + 1).arg(syy);
            continue;
        }
        t.tunnit = minuutit / 60.0;
        a.tyot.append(t);
        a.rivit << k.mid(0, 5).join(QStringLiteral(", "));
    }
    return a;
}

} // namespace kellox

TF_KXtoVX::TF_KXtoVX(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("F_KXtoVX"));
    setWindowTitle(QStringLiteral("Kellox aineiston lukeminen VX:n"));
    auto *runko = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    runko->addWidget(ToolBar1);
    const auto toiminto = [this](const char *nimi, const QString &teksti, const QString &vihje, int kuva) {
        QAction *a = ToolBar1->addAction(FormsImages::big(kuva), teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setToolTip(vihje);
        return a;
    };
    Act_LueAll = toiminto("Act_LueAll", {}, QStringLiteral("Näyttää tiedoston sisällön sellaisenaan"), FormsImages::Open);
    Act_dataIns = toiminto("Act_dataIns", QStringLiteral("Lue aineisto"), QStringLiteral("Lukee dataaineiston sisään"),
                           FormsImages::Open);
    Act_import = toiminto("Act_import", {}, QStringLiteral("Jatkaa valitun datan päivätapahtumiintuontia"),
                          FormsImages::Insert);
    Act_RiviDel = toiminto("Act_RiviDel", QStringLiteral("Poista rivi"), QStringLiteral("Poistaa valitun (nykyisen) rivin"),
                           FormsImages::Delete);
    Act_End = toiminto("Act_End", QStringLiteral("Poistu"), QStringLiteral("Poistuu tästä ikkunasta"), FormsImages::Exit);
    MemoKX = new QPlainTextEdit(this);
    MemoKX->setObjectName(QStringLiteral("MemoKX"));
    MemoKX->setReadOnly(true);
    MemoKX->hide();
    DBG_tyo = new QTableWidget(0, 5, this);
    DBG_tyo->setObjectName(QStringLiteral("DBG_tyo"));
    DBG_tyo->setHorizontalHeaderLabels({QStringLiteral("Asiakas"), QStringLiteral("TyoTyyppi"), QStringLiteral("AloitusAika"),
                                        QStringLiteral("LopetusAika"), QStringLiteral("TyoAika")});
    DBG_tyo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_tyo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_tyo->hide();
    // The panel keeps its place below the tool bar while both are hidden.
    auto *paneeli = new QWidget(this);
    auto *paneelinRunko = new QVBoxLayout(paneeli);
    paneelinRunko->setContentsMargins(0, 0, 0, 0);
    paneelinRunko->addWidget(MemoKX, 1);
    paneelinRunko->addWidget(DBG_tyo, 1);
    runko->addWidget(paneeli, 1);
    resize(760, 520);
    connect(Act_LueAll, &QAction::triggered, this, [this] { Act_LueAllExecute(); });
    connect(Act_dataIns, &QAction::triggered, this, [this] { Act_dataInsExecute(); });
    connect(Act_RiviDel, &QAction::triggered, this, [this] { Act_RiviDelExecute(); });
    connect(Act_End, &QAction::triggered, this, &QDialog::accept);
}

void TF_KXtoVX::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    Act_import->setEnabled(false);
    Act_RiviDel->setEnabled(false);
}

QString TF_KXtoVX::valitse()
{
    return ChooseOpenFile(this, QStringLiteral("Avaa"), {}, QStringLiteral("Kellox (*.tti);;Kaikki (*.*)"));
}

void TF_KXtoVX::Act_LueAllExecute()
{
    const QString polku = valitse();
    if (polku.isEmpty())
        return;
    QFile f(polku);
    MemoKX->clear();
    MemoKX->show();
    if (f.open(QIODevice::ReadOnly))
        MemoKX->setPlainText(QString::fromUtf8(f.readAll()));
}

void TF_KXtoVX::Act_dataInsExecute()
{
    const QString polku = valitse();
    if (polku.isEmpty())
        return;
    const kellox::Aineisto a = kellox::lue(polku);
    MemoKX->clear();
    MemoKX->show();
    DBG_tyo->show();
    DBG_tyo->setRowCount(int(a.tyot.size()));
    for (int r = 0; r < int(a.tyot.size()); ++r) {
        const kellox::Tyo &t = a.tyot.at(r);
        const QStringList solut = {t.asiakas, t.tyyppi, DateTimeToStr(t.alku), DateTimeToStr(t.loppu),
                                   FormatFloat(QStringLiteral("0.##"), t.tunnit)};
        for (int c = 0; c < 5; ++c)
            DBG_tyo->setItem(r, c, new QTableWidgetItem(solut.at(c)));
    }
    DBG_tyo->resizeColumnsToContents();
    MemoKX->setPlainText((QStringList {QStringLiteral("Raportti .: ") + a.raportti, QStringLiteral("Tekija ...: ") + a.tekija,
                                       QStringLiteral("Laskuttaja: ") + a.laskuttaja, QString()}
                          + a.rivit)
                             .join(u'\n'));
    Act_import->setEnabled(true);
    Act_RiviDel->setEnabled(true);
    Act_LueAll->setEnabled(false);
    Act_dataIns->setEnabled(false);
    QStringList viesti;
    if (!a.hylatyt.isEmpty())
        viesti << QStringLiteral("Näitä työaikarivejä ei luettu, koska niiden ajat ovat ristiriitaiset. Korjaa ne "
                                 "työajan ohjelmassa ja lue tiedosto uudelleen:")
               << a.hylatyt;
    if (!a.virhe.isEmpty())
        viesti << a.virhe;
    if (!viesti.isEmpty()) {
        TDModVN::IlmoitaVirhe(viesti.join(u'\n'));
        kqViestit().virhe(this, viesti.join(u'\n'));
    }
}

void TF_KXtoVX::Act_RiviDelExecute()
{
    if (DBG_tyo->currentRow() >= 0)
        DBG_tyo->removeRow(DBG_tyo->currentRow());
}
