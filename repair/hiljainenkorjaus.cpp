/*
 * Runs the unattended repair of one data folder. It checks that the folder or one of its immediate
 * sub-folders holds a database, builds the repair window hidden behind a small progress dialog,
 * lists the tables and rebuilds only when the check asks for it. While it runs, HiljaisetViestit
 * takes over the program's message boxes: it writes each one to standard error, keeps it for the
 * log and declines every question. The result, the kept messages, the window's log text and any
 * error are appended to the folder's log file, and the return value is 0 on success and 1 on
 * failure.
 */
#include "repair/hiljainenkorjaus.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "framework/company/kqviestit.h"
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
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The silent repair's own window: its caption, guidance, label and bar.
class HiljainenEdistyminen : public QDialog {
public:
    // The dialog shows itself on construction and has no buttons; SilentRepair hands its bar to
    // the repair window to drive.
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
    // Only one level down is examined: a database two folders deep does not make this a data
    // folder.
    for (const QString &ali : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(QDir(dir.filePath(ali)).filePath(Database::FileName)))
            return true;
    }
    return false;
}

// The boxes of the silent repair: every message to standard error and kept
// for the log; a question is answered no.
class HiljaisetViestit : public KQViestit {
public:
    // Installs itself as the global message handler on construction and puts the previous one back
    // on destruction; copying is forbidden so the previous handler is restored only once.
    HiljaisetViestit() : m_edelliset(&kqViestit()) { AsetaKQViestit(this); }
    ~HiljaisetViestit() override { AsetaKQViestit(m_edelliset); }
    HiljaisetViestit(const HiljaisetViestit &) = delete;
    HiljaisetViestit &operator=(const HiljaisetViestit &) = delete;

    void virhe(QWidget *, const QString &teksti) override { kirjaa(teksti); }
    void varoitus(QWidget *, const QString &, const QString &teksti) override { kirjaa(teksti); }
    void tieto(QWidget *, const QString &teksti) override { kirjaa(teksti); }
    bool kysy(QWidget *, const QString &teksti, bool) override
    {
        kirjaa(teksti);
        return false;
    }
    // The input prompt is logged and refused: false is returned and the output text is left
    // untouched.
    bool syote(QWidget *, const QString &, const QString &kehote, QString &) override
    {
        kirjaa(kehote);
        return false;
    }

    QStringList rivit;

private:
    void kirjaa(const QString &teksti)
    {
        rivit << teksti;
        HiljainenIlmoitus(teksti);
    }

    KQViestit *m_edelliset;
};

void kirjoitaLoki(const QString &kansio, const QString &teksti)
{
    QFile loki(QDir(kansio).filePath(QStringLiteral("Tarmelo.log")));
    // The file is opened for appending and never truncated, so each run adds to the same log; it
    // is made readable and writable by its owner only.
    if (loki.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        loki.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        loki.write(teksti.toUtf8());
    }
}

} // namespace

bool hiljainenKorjausPyydetty(const QString &ensimmainenArgumentti)
{
    const QString iso = ensimmainenArgumentti.toUpper();
    // An empty first argument means no silent repair, and so does "/path=x" in any letter case,
    // since the argument is upper-cased before the test.
    return !iso.isEmpty() && !iso.contains(QLatin1String("\\PATH=")) && !iso.contains(QLatin1String("/PATH="));
}

void HiljainenIlmoitus(const QString &teksti)
{
    QTextStream virheet(stderr);
    virheet << "Tarmelo: " << teksti << Qt::endl;
}

int SilentRepair(const QString &argumentti, const AsennusPolut &polut, const std::function<void(const TMainForm &)> &lopuksi)
{
    HiljaisetViestit viestit;
    QString kansio = argumentti;
    // One trailing separator is removed, so "/data/a/" and "/data/a" name the same folder.
    if (kansio.endsWith(u'/') || kansio.endsWith(u'\\'))
        kansio.chop(1);
    const QFileInfo tieto(kansio);
    if (!tieto.isDir()) {
        HiljainenIlmoitus(QStringLiteral("Kansiota %1 ei ole. Korjausta ei tehty.").arg(kansio));
        return 1;
    }
    // The canonical path resolves links and relative parts, so the log and the messages name the
    // real folder.
    kansio = tieto.canonicalFilePath();
    const QString aika = Clock::now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // A folder without a database still gets the refusal written to its own log, because the
    // folder exists; a missing folder gets only the standard error line.
    if (!onDatakansio(kansio)) {
        const QString viesti = QStringLiteral("Kansiossa %1 ei ole tietokantaa. Korjausta ei tehty.").arg(kansio);
        HiljainenIlmoitus(viesti);
        kirjoitaLoki(kansio, aika + u' ' + viesti + u'\n');
        return 1;
    }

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
    // What the run did, the log's first line.
    QString tulos = QStringLiteral("Korjaus epäonnistui");
    QString virhe;
    // A run that lists no table counts as a failure, and neither the check nor a rebuild is tried.
    if (ikkuna.LVTaulut->topLevelItemCount() == 0) {
        onnistui = false;
        virhe = QStringLiteral("Kansion %1 tietokannoissa ei ole yhtään taulua: korjattavaa ei ole.").arg(kansio);
        HiljainenIlmoitus(virhe);
    } else {
        try {
            // A sound folder is left as it is: no rebuild and no backup.
            switch (ikkuna.tarvitseeKorjauksen()) {
            case TMainForm::Tarve::EiTarvita:
                tulos = QStringLiteral("Korjausta ei tarvittu");
                break;
            case TMainForm::Tarve::EiTarkistettu:
                onnistui = false;
                tulos = QStringLiteral("Tarkistus ei onnistunut");
                break;
            case TMainForm::Tarve::Korjattava:
                ikkuna.AcRebuildExecute();
                // A rebuild that ran but reports a failure keeps the result text "Korjaus
                // epäonnistui" set above.
                onnistui = !ikkuna.korjausEpaonnistui();
                if (onnistui)
                    tulos = QStringLiteral("Korjaus onnistui");
                break;
            }
        } catch (const std::exception &e) {
            onnistui = false;
            tulos = QStringLiteral("Korjaus epäonnistui");
            virhe = QString::fromUtf8(e.what());
            HiljainenIlmoitus(virhe);
        }
    }
    // The callback sees the window while its list and log still exist, before the window is
    // destroyed at return.
    if (lopuksi)
        lopuksi(ikkuna);
    const QString loki = ikkuna.Memo1->toPlainText();
    // Only a failure prints the window's log and the log file's path to standard error; a success
    // writes them to the log file only.
    if (!onnistui)
        HiljainenIlmoitus(loki + u'\n' + tulos + QStringLiteral(". Loki: ") + QDir(kansio).filePath(QStringLiteral("Tarmelo.log")));
    kirjoitaLoki(kansio, aika + u' ' + tulos
                             + u'\n' + (viestit.rivit.isEmpty() ? QString() : viestit.rivit.join(u'\n') + u'\n') + loki
                             + (virhe.isEmpty() ? QString() : u'\n' + virhe) + u'\n');
    return onnistui ? 0 : 1;
}
