#include "repair/hiljainenkorjaus.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "repair/mainform.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The silent repair's own window: its caption, guidance, label and bar.
class HiljainenEdistyminen : public QDialog {
public:
    HiljainenEdistyminen()
    {
        setWindowTitle(QStringLiteral("Tarkistetaan aineistoja"));
        setStyleSheet(QStringLiteral("background: white;"));
        auto *pystyyn = new QVBoxLayout(this);
        palkki = new QProgressBar(this);
        palkki->setTextVisible(false);
        auto *seloste = new QLabel(this);
        auto *ohje = new QLabel(QStringLiteral("Toimenpide saattaa kestää useita minuutteja. Älä sammuta ohjelmaa tai tietokonetta!"), this);
        ohje->setWordWrap(true);
        pystyyn->addWidget(palkki);
        pystyyn->addWidget(seloste);
        pystyyn->addWidget(ohje);
        resize(420, 120);
        show();
    }
    QProgressBar *palkki;
};

// A data folder holds a database of its own or a sub-folder's.
bool onDatakansio(const QString &kansio)
{
    const QDir dir(kansio);
    if (QFileInfo::exists(dir.filePath(Database::FileName)))
        return true;
    for (const QString &ali : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(QDir(dir.filePath(ali)).filePath(Database::FileName)))
            return true;
    }
    return false;
}

void kirjoitaLoki(const QString &kansio, const QString &teksti)
{
    QFile loki(QDir(kansio).filePath(QStringLiteral("Tarmelo.log")));
    if (loki.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        loki.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        loki.write(teksti.toUtf8());
    }
}

} // namespace

bool hiljainenKorjausPyydetty(const QString &ensimmainenArgumentti)
{
    const QString iso = ensimmainenArgumentti.toUpper();
    return !iso.isEmpty() && !iso.contains(QLatin1String("\\PATH=")) && !iso.contains(QLatin1String("/PATH="));
}

int SilentRepair(const QString &argumentti, const AsennusPolut &polut)
{
    QString kansio = argumentti;
    if (kansio.endsWith(u'/') || kansio.endsWith(u'\\'))
        kansio.chop(1);
    const QFileInfo tieto(kansio);
    if (!tieto.isDir() || !onDatakansio(tieto.canonicalFilePath()))
        return 1;
    kansio = tieto.canonicalFilePath();

    HiljainenEdistyminen edistyminen;
    TMainForm ikkuna(polut, true);
    ikkuna.asetaEdistymispalkki(edistyminen.palkki);
    ikkuna.GBHakemisto->hide();
    ikkuna.menuBar()->hide();
    ikkuna.asetaKansio(kansio);
    ikkuna.CBAlihakemistot->setChecked(true);
    ikkuna.CBYritys->setChecked(true);
    ikkuna.CBPeruste->setChecked(false);
    ikkuna.CBAsetus->setChecked(false);
    ikkuna.AcGetTablesExecute();
    bool onnistui = true;
    QString virhe;
    try {
        ikkuna.AcRebuildExecute();
        onnistui = !ikkuna.korjausEpaonnistui();
    } catch (const std::exception &e) {
        onnistui = false;
        virhe = QString::fromUtf8(e.what());
    }
    kirjoitaLoki(kansio, Clock::now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + u' '
                             + (onnistui ? QStringLiteral("Korjaus onnistui") : QStringLiteral("Korjaus epäonnistui")) + u'\n'
                             + ikkuna.Memo1->toPlainText() + (virhe.isEmpty() ? QString() : u'\n' + virhe) + u'\n');
    return onnistui ? 0 : 1;
}
