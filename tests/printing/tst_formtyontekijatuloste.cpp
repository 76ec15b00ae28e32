#include "data/palkkayritys.h"

#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/report/renderers.h"
#include "platform/shell/programs.h"
#include "printing/formtyontekijatuloste.h"
#include "printing/tagreplace.h"
#include "printing/tulosta.h"
#include "raporttiteksti.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include "testimain.h"

namespace {

const QString Pohja = QStringLiteral("Työtodistus");

// The rows of the shipped template's tags, in the order they stand in it.
enum Rivi {
    Yritys, YTunnus, Etunimet, Sukunimi, Lahiosoite, Postinumero, Postitoimipaikka, Henkilotunnus, Aloituspaiva,
    Ammattinimike, Paikkakunta, Paivays, Allekirjoittaja, Tulostuspaiva, Tulostusaika
};

// The text of a program's output: a PDF laid out as on the page (UTF-8),
// an RTF file as text (in its code page, Windows-1252).
QString tuloste(const QString &ohjelma, const QStringList &argumentit)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(ohjelma), argumentit);
    p.waitForFinished(30000);
    const QByteArray tulos = p.readAllStandardOutput();
    return ohjelma == u"unrtf" ? QString::fromLatin1(tulos) : QString::fromUtf8(tulos);
}

QColor variKohdassa(const QTextDocument &document, const QString &kohta)
{
    const QTextCursor found = document.find(kohta);
    if (found.isNull())
        return {};
    QTextCursor c(found);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat().foreground().color();
}

} // namespace

// The employee print-out window driven as the user drives it.
class TstFormTyontekijaTuloste : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<QTemporaryDir> m_kansio;
    std::unique_ptr<TFormTyontekijaTuloste> m_ikkuna;
    TallentavatViestit m_viestit;

    QString pohjat() const { return m_kansio->filePath(QStringLiteral("tulostepohjat")); }

    TFormTyontekijaTuloste &avaa(int tekijaNro = 1)
    {
        m_ikkuna = std::make_unique<TFormTyontekijaTuloste>();
        m_ikkuna->PohjaHakemisto = pohjat() + u'/';
        m_ikkuna->TyontekijaNro = tekijaNro;
        m_ikkuna->Viestit = &m_viestit;
        m_ikkuna->show();
        m_ikkuna->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(m_ikkuna.get())); }();
        return *m_ikkuna;
    }

    static QString esikatselu(TFormTyontekijaTuloste &f) { return f.RichEditEsikatselu->toPlainText(); }

    static QString arvo(TFormTyontekijaTuloste &f, int rivi)
    {
        return f.TagEngine().TagDataSet()->valueAt(rivi, 2).toString();
    }

    // Clicks the row's "Arvo", types `teksti` and ends with `lopuksi`.
    static void kirjoita(TFormTyontekijaTuloste &f, int rivi, const QString &teksti, Qt::Key lopuksi)
    {
        TKQDBGrid &grid = *f.GridKorvaus;
        const QModelIndex solu = grid.model()->index(rivi, 2);
        grid.scrollTo(solu);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(solu).center());
        QTRY_COMPARE(f.TagEngine().TagDataSet()->recNo(), rivi + 1);
        QTest::keyClick(&grid, teksti.at(0).toLatin1());
        auto *editori = qobject_cast<QLineEdit *>(grid.openEditor());
        QVERIFY(editori);
        QTest::keyClicks(editori, teksti.mid(1));
        QTest::keyClick(editori, lopuksi);
        QTRY_VERIFY(!grid.openEditor());
    }

    // Saves through "Tallenna" and its file dialog; the file's name.
    QString tallenna(TFormTyontekijaTuloste &f)
    {
        const QString tiedosto = m_kansio->filePath(QStringLiteral("tuloste"));
        kunAuki<QFileDialog>([tiedosto](QFileDialog &d) { valitsePolku(d, tiedosto); });
        QTest::mouseClick(f.btnTallenna, Qt::LeftButton);
        return tiedosto + QStringLiteral(".rtf");
    }

private slots:
    void init()
    {
        m_viestit = TallentavatViestit();
        m_yritys = std::make_unique<PalkkaYritys>();
        m_yritys->lisaaHenkilo(1, QStringLiteral("Mäkinen"), QStringLiteral("Maija"));
        m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
        m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET LahiOs = 'Peltotie 3', PostiNro = '61800', "
                                     "PostiPaikka = 'KAUHAJOKI', Hetu = '010190-123A', Tullut_pvm = '2016-03-01' "
                                     "WHERE TekijaNro = 1"));
        m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Ammattinimike = 'Kuljettaja' WHERE TekijaNro = 2"));
        m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Maatila Oy', '1234567-1')"));
        // The shipped tag rows, as the installation has them.
        kantalauseet::sql(m_yritys->perusHakemisto(), QStringLiteral("DELETE FROM VN_TagReplace"));
        QFile csv(lahde(QStringLiteral("resources/perusdb/VN_TagReplace.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
        bool otsikko = true;
        while (!csv.atEnd()) {
            const QString rivi = QString::fromUtf8(csv.readLine()).trimmed();
            if (rivi.isEmpty() || rivi.startsWith(u'#'))
                continue;
            if (std::exchange(otsikko, false))
                continue;
            const QStringList s = rivi.split(u';');
            QCOMPARE(s.size(), 10);
            kantalauseet::sql(m_yritys->perusHakemisto(),
                              QStringLiteral("INSERT INTO VN_TagReplace VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              QVariantList(s.cbegin(), s.cend()));
        }
        m_yritys->avaa();
        m_kansio = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(pohjat()));
        QVERIFY(QFile::copy(lahde(QStringLiteral("resources/tulostepohjat/") + Pohja + QStringLiteral(".rtf")),
                            QDir(pohjat()).filePath(Pohja + QStringLiteral(".rtf"))));
    }

    void cleanup()
    {
        m_ikkuna.reset();
        m_kansio.reset();
        m_yritys.reset();
    }

    // The template of the folder opens with the employee's values: blue
    // markers with values, red ones with the names of tags without.
    void opensWithTheEmployeesValues()
    {
        TFormTyontekijaTuloste &f = avaa();
        QCOMPARE(f.windowTitle(), QStringLiteral("Työntekijätuloste"));
        QCOMPARE(f.comboTyontekija->currentText(), QStringLiteral("Mäkinen Maija"));
        QCOMPARE(f.ComboTulostepohja->currentText(), Pohja);
        const QString teksti = esikatselu(f);
        for (const char *odotettu : {"\u00BB0: Maatila Oy", "\u00BB1: 1234567-1", "\u00BB2: Maija", "\u00BB3: Mäkinen",
                                     "\u00BB4: Peltotie 3", "\u00BB7: 010190-123A", "\u00BB8: 1.3.2016",
                                     "\u00AB9: Ammattinimike", "\u00BB10: Helsinki", "\u00BB11: 15.6.2017",
                                     "\u00BB12: Toimitusjohtaja", "\u00BB14: 12:00", "TYÖTODISTUS", "Henkilötunnus"})
            QVERIFY2(teksti.contains(QString::fromUtf8(odotettu)), qPrintable(odotettu + QStringLiteral("\n") + teksti));
        const QTextDocument &d = *f.RichEditEsikatselu->document();
        QCOMPARE(variKohdassa(d, QStringLiteral("Mäkinen")), QColor(0, 0, 128));
        QCOMPARE(variKohdassa(d, QStringLiteral("\u00AB9: Ammattinimike")), QColor(255, 0, 0));
        QCOMPARE(f.GridKorvaus->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kenttä"));
        QCOMPARE(f.GridKorvaus->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Arvo"));
        QCOMPARE(f.GridKorvaus->currentIndex().column(), 2);
        QCOMPARE(f.RichEditEsikatselu->textCursor().selectedText(), QStringLiteral("Maatila Oy"));
        QVERIFY(m_viestit.virheet.isEmpty());
    }

    // "Nro" and "Kenttä" are grey, "Arvo" is not.
    void numberAndFieldColumnsAreGrey()
    {
        TFormTyontekijaTuloste &f = avaa();
        TKQDBGrid &grid = *f.GridKorvaus;
        const QImage kuva = grid.viewport()->grab().toImage();
        auto vari = [&](int sarake) {
            const QRect solu = grid.visualRect(grid.model()->index(2, sarake));
            return kuva.pixelColor(solu.left() + 2, solu.top() + 2);
        };
        QCOMPARE(vari(0), TFormTyontekijaTuloste::HarmaaSarake);
        QCOMPARE(vari(1), TFormTyontekijaTuloste::HarmaaSarake);
        QVERIFY(vari(2) != TFormTyontekijaTuloste::HarmaaSarake);
    }

    // Leaving "Arvo" after typing turns the red «n: name into a blue »n: value.
    void typedValueTurnsTheMarkerBlue()
    {
        TFormTyontekijaTuloste &f = avaa();
        kirjoita(f, Ammattinimike, QStringLiteral("Kuljettaja"), Qt::Key_Tab);
        QCOMPARE(arvo(f, Ammattinimike), QStringLiteral("Kuljettaja"));
        QTRY_VERIFY2(esikatselu(f).contains(QStringLiteral("\u00BB9: Kuljettaja")), qPrintable(esikatselu(f)));
        QVERIFY(!esikatselu(f).contains(QStringLiteral("\u00AB9:")));
        QCOMPARE(variKohdassa(*f.RichEditEsikatselu->document(), QStringLiteral("Kuljettaja")), QColor(0, 0, 128));
    }

    // Enter writes the value and goes on; on the last row it stays there.
    void enterOnTheLastRow()
    {
        TFormTyontekijaTuloste &f = avaa();
        Dataset &tagit = *f.TagEngine().TagDataSet();
        kirjoita(f, Tulostusaika, QStringLiteral("9.30"), Qt::Key_Return);
        QTRY_VERIFY2(esikatselu(f).contains(QStringLiteral("\u00BB14: 9.30")), qPrintable(esikatselu(f)));
        QCOMPARE(tagit.recNo(), Tulostusaika + 1);
        QTest::keyClick(f.GridKorvaus, Qt::Key_Return);
        QCOMPARE(tagit.recNo(), Tulostusaika + 1);
        QVERIFY(f.isVisible());
        // Enter on an earlier row goes to the next.
        kirjoita(f, Postinumero, QStringLiteral("61850"), Qt::Key_Return);
        QTRY_COMPARE(tagit.recNo(), Postinumero + 2);
        QTRY_VERIFY(esikatselu(f).contains(QStringLiteral("\u00BB5: 61850")));
    }

    // The current tag is selected in the preview.
    void currentTagIsSelected()
    {
        TFormTyontekijaTuloste &f = avaa();
        TKQDBGrid &grid = *f.GridKorvaus;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(Sukunimi, 1)).center());
        QTRY_COMPARE(f.RichEditEsikatselu->textCursor().selectedText(), QStringLiteral("Mäkinen"));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Down);
        QTRY_COMPARE(f.RichEditEsikatselu->textCursor().selectedText(), QStringLiteral("Peltotie 3"));
        grid.scrollTo(grid.model()->index(Ammattinimike, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(Ammattinimike, 1)).center());
        QTRY_COMPARE(f.RichEditEsikatselu->textCursor().selectedText(), QStringLiteral("Ammattinimike"));
    }

    // A value longer than the column is cut to 50 characters in the grid
    // and in the document.
    void longValueIsCut()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
            QSKIP("unrtf puuttuu");
        TFormTyontekijaTuloste &f = avaa();
        const QString pitka = QStringLiteral("Maatalouslomittaja, koneenkuljettaja ja karjanhoitaja");
        QVERIFY(pitka.size() > 50);
        kirjoita(f, Ammattinimike, pitka, Qt::Key_Return);
        QCOMPARE(arvo(f, Ammattinimike), pitka.left(50));
        QTRY_VERIFY(esikatselu(f).contains(QStringLiteral("\u00BB9: ") + pitka.left(50) + u'.'));
        const QString teksti = tuloste(QStringLiteral("unrtf"), {QStringLiteral("--text"), tallenna(f)});
        QVERIFY2(teksti.contains(pitka.left(50) + u'.'), qPrintable(teksti));
    }

    // "Tallenna" writes the filled document, which another reader reads.
    void savedDocumentReadsBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
            QSKIP("unrtf puuttuu");
        TFormTyontekijaTuloste &f = avaa();
        kirjoita(f, Allekirjoittaja, QStringLiteral("{Pekka} \\ Paallikko"), Qt::Key_Return);
        const QString tiedosto = tallenna(f);
        QTRY_VERIFY(QFileInfo::exists(tiedosto));
        const QString teksti = tuloste(QStringLiteral("unrtf"), {QStringLiteral("--text"), tiedosto});
        for (const char *odotettu : {"Maatila Oy", "Y-tunnus 1234567-1", "TYÖTODISTUS", "Maija Mäkinen", "Peltotie 3",
                                     "61800 KAUHAJOKI", "Henkilötunnus 010190-123A", "alkanut 1.3.2016",
                                     "Helsinki 15.6.2017", "{Pekka} \\ Paallikko", "Tulostettu 15.6.2017 klo 12:00"})
            QVERIFY2(teksti.contains(QString::fromUtf8(odotettu)), qPrintable(odotettu + QStringLiteral("\n") + teksti));
        QVERIFY2(!teksti.contains(u'\u00BB') && !teksti.contains(QStringLiteral("<Sukunimi")), qPrintable(teksti));
        QVERIFY(m_viestit.virheet.isEmpty());
    }

    // "Tulosta" prints the filled document through the hub; a value with
    // braces and a backslash prints as written.
    void printsToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        TFormTyontekijaTuloste &f = avaa();
        const QString pdf = m_kansio->filePath(QStringLiteral("tuloste.pdf"));
        f.LuoTulosta = [pdf] {
            auto tulostus = std::make_unique<TFormTulosta>();
            tulostus->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
            tulostus->RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
            return tulostus;
        };
        kirjoita(f, Allekirjoittaja, QStringLiteral("{x} \\par y"), Qt::Key_Return);
        QTest::mouseClick(f.btnTulosta, Qt::LeftButton);
        QVERIFY(QFileInfo::exists(pdf));
        const QString teksti = tuloste(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        for (const char *odotettu : {"Maatila Oy", "TYÖTODISTUS", "Maija Mäkinen", "61800 KAUHAJOKI", "010190-123A",
                                     "Helsinki 15.6.2017", "{x} \\par y", "Sivu 1/1"})
            QVERIFY2(teksti.contains(QString::fromUtf8(odotettu)), qPrintable(odotettu + QStringLiteral("\n") + teksti));
        QVERIFY(m_viestit.virheet.isEmpty());
    }

    // Another employee reloads the template with his values; typed ones go.
    void anotherEmployeeReloads()
    {
        TFormTyontekijaTuloste &f = avaa();
        kirjoita(f, Paikkakunta, QStringLiteral("Seinajoki"), Qt::Key_Return);
        f.comboTyontekija->setFocus();
        QTest::keyClick(f.comboTyontekija, Qt::Key_Up);
        QCOMPARE(f.comboTyontekija->currentText(), QStringLiteral("Berg Bo"));
        QTRY_VERIFY2(esikatselu(f).contains(QStringLiteral("\u00BB3: Berg")), qPrintable(esikatselu(f) + m_viestit.virheet.join(u'\n')));
        QVERIFY(esikatselu(f).contains(QStringLiteral("\u00BB9: Kuljettaja")));
        QVERIFY(esikatselu(f).contains(QStringLiteral("\u00BB10: Helsinki")));
        QVERIFY(esikatselu(f).contains(QStringLiteral("\u00AB4: Lahiosoite")));
    }

    // A template removed after the list was made is reported; the one
    // loaded stays.
    void removedTemplateIsReported()
    {
        QVERIFY(QFile::copy(QDir(pohjat()).filePath(Pohja + QStringLiteral(".rtf")),
                            QDir(pohjat()).filePath(QStringLiteral("Toinen.rtf"))));
        TFormTyontekijaTuloste &f = avaa();
        const int toinen = f.ComboTulostepohja->findText(QStringLiteral("Toinen"));
        const QString ladattu = f.NykyinenPohja();
        QVERIFY(QFile::remove(QDir(pohjat()).filePath(QStringLiteral("Toinen.rtf"))));
        f.ComboTulostepohja->setFocus();
        QTest::keyClick(f.ComboTulostepohja, toinen > f.ComboTulostepohja->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        const QString odotettu = QStringLiteral("ValitsePohja: Pohjatiedostoa ") + QDir(pohjat()).filePath(QStringLiteral("Toinen.rtf"))
            + QStringLiteral(" ei löydy!");
        QCOMPARE(m_viestit.virheet, QStringList{odotettu});
        QVERIFY(m_yritys->virheet.contains(odotettu));
        QCOMPARE(f.NykyinenPohja(), ladattu);
        QVERIFY(esikatselu(f).contains(QStringLiteral("\u00BB3: Mäkinen")));
    }

    // A template whose tag has a broken escape is refused, naming the file.
    void brokenTemplateIsRefused()
    {
        QVERIFY(QFile::remove(QDir(pohjat()).filePath(Pohja + QStringLiteral(".rtf"))));
        QFile rikki(QDir(pohjat()).filePath(QStringLiteral("Rikki.rtf")));
        QVERIFY(rikki.open(QIODevice::WriteOnly));
        rikki.write("{\\rtf1 <Sukunimi oletus=\\'9x/>}\r\n");
        rikki.close();
        TFormTyontekijaTuloste &f = avaa();
        QCOMPARE(m_viestit.virheet.size(), 1);
        QVERIFY2(m_viestit.virheet.first().contains(QStringLiteral("Rikki.rtf")), qPrintable(m_viestit.virheet.first()));
        QVERIFY(esikatselu(f).isEmpty());
        // Saving without a template says so.
        tallenna(f);
        QTRY_COMPARE(m_viestit.virheet.size(), 2);
        QCOMPARE(m_viestit.virheet.last(), QStringLiteral("TTagReplace.SavePreview: Pohjatiedostoa ei ole ladattu!"));
    }

    // "Muokkaa" opens the template with the desktop's program.
    void editOpensTheTemplate()
    {
        QList<QUrl> avatut;
        Shell::OpenHandlerScope kasittelija([&avatut](const QUrl &url) {
            avatut << url;
            return true;
        });
        TFormTyontekijaTuloste &f = avaa();
        QTest::mouseClick(f.btnMuokkaa, Qt::LeftButton);
        QCOMPARE(avatut.size(), 1);
        QCOMPARE(QFileInfo(avatut.first().toLocalFile()).fileName(), Pohja + QStringLiteral(".rtf"));
    }
};

VX_TEST_MAIN(TstFormTyontekijaTuloste)
#include "tst_formtyontekijatuloste.moc"
