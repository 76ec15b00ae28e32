/*
 * Drives a whole test company through the program as a user does. The constructor starts the
 * program's defaults and services, and builds the main-window fixture on freshly built base data.
 * It also captures error boxes and opened files, creates the Modaalit answerer over the output
 * folder, and prepares the bookkeeping tables and the fiscal year. avaa then opens the main window
 * and routes the add-pay dialog and the pay-type picker to the steps. Each step queues answers
 * with modaalit->seuraava, triggers a main-window action, then checks that the window opened and,
 * mostly through eiViesteja, that nothing unexpected was shown. The pay steps swap
 * PalkkalomakkeenNayttotapa.nayta for a handler that fills in the form, and set it back to a
 * counting one afterwards.
 */
#include "tilakehys.h"
#include "sepaskeema.h"

#include "app/vexaro/ikkunapalvelut.h"
#include "data/basedata/basedatabuilder.h"
#include "data/ohjaustiedot.h"
#include "data/oletukset.h"
#include "data/schema/tablecatalogue.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/paymentforms/kenttaedit.h"
#include "filings/paymentforms/maksuaineistonluonti.h"
#include "filings/paymentforms/ptilit.h"
#include "filings/tax/formkausiveroilmoitus.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/tax/kausiveroilmoitus.h"
#include "framework/company/tiedotdat.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/forms/kqform.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/ohjelmanpalvelut.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/hloedit.h"
#include "payroll/yhteiset/palkanlisays.h"
#include "platform/db/schema.h"
#include "platform/ini/inifile.h"
#include "printing/tulostapalkkalaskelmia.h"

#include <QComboBox>
#include <QAction>
#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

TilaKehys::TilaKehys(int vuosi, const QDateTime &nyt)
{
    const QString resources = lahde(QStringLiteral("resources"));
    // As the program starts: its defaults and services before the data module.
    AsetaOhjelmanOletukset();
    KytkeOhjelmanPalvelut();
    // The callback builds the base data and the settings into the two paths the fixture passes it.
    k = std::make_unique<PaaIkkunaKehys>(vuosi, nyt, 311, [&resources](const QString &perus, const QString &asetus) {
        basedata::buildBaseData(resources, perus);
        basedata::buildSettings(resources, asetus);
    });
    // When the fixture failed, nothing else is set up, and modaalit stays empty.
    if (!k->ok)
        return;
    // The errors the program reports in its error box.
    AsetaVirheDialogi([this](const QString &teksti) { virheet << teksti; });
    // Each URL given to the open handler is recorded in avatut as a local path, and the handler
    // returns true.
    m_avaus = std::make_unique<Shell::OpenHandlerScope>([this](const QUrl &url) {
        avatut << url.toLocalFile();
        return true;
    });
    // The bank program is not started after the payment file.
    muistio.ei = {QStringLiteral("Käynnistetäänkö pankkiohjelma?")};
    // Printouts are written to ulos, the same folder yrityksenTiedot gives the bank account as its
    // payment-file folder.
    modaalit = std::make_unique<Modaalit>(ulos.path());
    kirjanpitoYritykselle(vuosi);
}

TilaKehys::~TilaKehys()
{
    // The picker hook captures this, so it is cleared first. The fixture and its windows go next,
    // then the answerer, and the open handler last.
    palkkaruudukko::valitsimelle = {};
    k.reset();
    modaalit.reset();
    m_avaus.reset();
}

void TilaKehys::avaa()
{
    // ulos must be a usable temporary folder before anything is printed or written there.
    QVERIFY(ulos.isValid());
    TFormPaa &ikkuna = k->avaa();
    QVERIFY(ikkuna.KaynnistysOk);
    KytkePaaikkunanPalvelut(ikkuna);
    TCustomKQForm::setMainForm(&ikkuna);
    // The add-pay dialog is answered by the pay step.
    k->dialogi = {};
    // The pay-type picker of "Lisää rivi" is answered with the other modal windows.
    palkkaruudukko::valitsimelle = [this](const std::function<void(TFormPalkkalajinValinta &)> &toimi) {
        modaalit->seuraava<TFormPalkkalajinValinta>(toimi);
    };
}

void TilaKehys::toisellaKoneella(const QString &kansio, const std::function<void()> &toimi)
{
    const QString oma = k->yritys;
    k->yritys = kansio;
    // The scope guard puts back the company's own folder and reopens it even when toimi fails a
    // check and returns early.
    const auto takaisin = qScopeGuard([this, oma] {
        k->yritys = oma;
        avaa();
    });
    avaa();
    // If opening the other folder failed, toimi is skipped, but the guard still reopens.
    if (!QTest::currentTestFailed())
        toimi();
}

TFormPaa &TilaKehys::paa() const
{
    return *k->ikkuna;
}

int TilaKehys::avaaYhdenTyontekijanYritys(const Tyontekija &tekija)
{
    avaa();
    yrityksenTiedot();
    if (QTest::currentTestFailed())
        return 0;
    lisaaTyontekijat({tekija});
    // Returns 0 after any failed step. Otherwise it returns the new employee's number, found by
    // surname.
    return QTest::currentTestFailed() ? 0 : tekijaNro(tekija.sukunimi);
}

int TilaKehys::tekijaNro(const QString &sukunimi) const
{
    return arvo(QStringLiteral("SELECT TekijaNro FROM VN_HENKILOT WHERE Sukunimi = ?"), {sukunimi}).toInt();
}

void TilaKehys::eiViesteja()
{
    // Each list is joined into one string, so a failure shows all of that list's messages in the
    // comparison output.
    QCOMPARE(virheet.join(u'\n'), QString());
    QCOMPARE(modaalit->odottamattomat.join(u'\n'), QString());
    QCOMPARE(k->viestit.naytetyt.join(u'\n'), QString());
    QCOMPARE(muistio.virheet.join(u'\n'), QString());
    QCOMPARE(perusviestit.virheet.join(u'\n'), QString());
}

// No window opens the bank-account editor yet: it is opened as its own.
void TilaKehys::yrityksenTiedot()
{
    {
        DModVN->Tb_PTilit->open();
        // The editor is shown without being modal and driven directly instead of through Modaalit.
        // The unique_ptr deletes it at the end of the block, before the database checks.
        const std::unique_ptr<TFrmPTilit> tilit(TCustomKQForm::createForm<TFrmPTilit>(&paa()));
        tilit->show();
        tilit->btnInsClick();
        kirjoita(tilit->DBEditIban, QStringLiteral("FI21 1234 5600 0007 85"));
        // The BIC is not typed: the editor fills it in from the IBAN.
        QCOMPARE(tilit->DBEditBIC->text(), QStringLiteral("NDEAFIHH"));
        kirjoita(tilit->DBEditTilinNimi, QStringLiteral("Käyttötili"));
        kirjoita(tilit->DBEditTunnusSepa, QStringLiteral("123456789"));
        // Selects the item whose data is 1.
        valitse(tilit->DBLUCPOhj, 1);
        kirjoita(tilit->DBEdMAPolku, ulos.path());
        kirjoita(tilit->EdMaksutili, QStringLiteral("1910"));
        tilit->accept();
        QCOMPARE(tilit->result(), int(QDialog::Accepted));
    }
    // The IBAN is stored without its spaces.
    QCOMPARE(arvo(QStringLiteral("SELECT IBANTilinumero || ' ' || BICKoodi FROM PTILIT")).toString(),
             QStringLiteral("FI2112345600000785 NDEAFIHH"));

    bool avattu = false;
    // The answer is queued before the action is triggered, because Modaalit answers a window only
    // from the handlers already queued when the window shows.
    modaalit->seuraava<TFormPerus>([&](TFormPerus &f) {
        avattu = true;
        QCOMPARE(f.pc_Perustiedot->currentIndex(), int(TFormPerus::Yritystiedot));
        kirjoita(f.EditNimi, QStringLiteral("Mansikkatila Laine"));
        // The name field's leave handler is called explicitly, as leaving the field would call it.
        f.EditNimiExit();
        kirjoita(f.EditYTunnus, QStringLiteral("0737546-2"));
        kirjoita(f.findChild<TDBEdit *>(QStringLiteral("EditKatuOs")), QStringLiteral("Peltotie 1"));
        kirjoita(f.EditPostiNro, QStringLiteral("12345"));
        kirjoita(f.findChild<TDBEdit *>(QStringLiteral("EditPosOs")), QStringLiteral("Kylä"));

        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Ohjaustiedot);
        // These two edits are committed through their editingFinished signal.
        f.EditVerotusYhteysHlo->setText(QStringLiteral("Laine, Kaarina"));
        emit f.EditVerotusYhteysHlo->editingFinished();
        f.EditVerotusYhteysHloPuh->setText(QStringLiteral("040 1234567"));
        emit f.EditVerotusYhteysHloPuh->editingFinished();
        valitse(f.RxDBLookupCombo1, QStringLiteral("1"));
        valitse(f.comboToslaji, QStringLiteral("2"));
        f.Act_poistu->trigger();
    });
    paa().Act_Yritystiedot->trigger();
    eiViesteja();
    // avattu proves that the base-data form actually came and took the answer.
    QVERIFY(avattu);
    QCOMPARE(arvo(QStringLiteral("SELECT Nimi || ' ' || LyTunnus FROM MR_YRITYSTIEDOT")).toString(),
             QStringLiteral("Mansikkatila Laine 0737546-2"));
    // Bank account 1, chosen on the settings tab, is what the control data stores.
    QCOMPARE(arvo(QStringLiteral("SELECT Pankkitili FROM VN_OHJAUSTIEDOT")).toInt(), 1);
    QCOMPARE(OhjaustiedotOlio->hae(Ohjausavain::VerotusYhteyshenkiloPuhelin), QStringLiteral("040 1234567"));
}

void TilaKehys::lisaaTyontekijat(const QList<Tyontekija> &tekijat, const Kortti &lisaksi)
{
    for (const Tyontekija &p : tekijat) {
        // p and lisaksi are copied into the handler, since it runs after the loop has moved on.
        modaalit->seuraava<TFHloEdit>([p, lisaksi](TFHloEdit &e) {
            kirjoita(e.findChild<TDBEdit *>(QStringLiteral("Sukunimi")), p.sukunimi);
            kirjoita(e.findChild<TDBEdit *>(QStringLiteral("Etunimet")), p.etunimi);
            kirjoita(e.DBEditHloTunnus, p.hetu);
            // The personal id's leave handler must accept the typed id.
            QVERIFY(e.DBEditHloTunnusExit());
            valitse(e.findChild<TDBPvmEdit *>(QStringLiteral("Tullut_pvm")), p.aloitti);
            kirjoita(e.DBEdit_IBANTilinumero, p.iban);
            e.DBEdit_IBANTilinumeroExit();
            kirjoita(e.DBEditLahiOs, QStringLiteral("Peltotie 1"));
            kirjoita(e.findChild<TDBEdit *>(QStringLiteral("PostiNro")), QStringLiteral("12345"));
            kirjoita(e.findChild<TDBEdit *>(QStringLiteral("PostiPaikka")), QStringLiteral("Kylä"));
            // The tax card's fields are on the editor's second page.
            e.Sivut->setCurrentIndex(1);
            kirjoita(e.findChild<TDBEdit *>(QStringLiteral("EnnakonPpros")), luku(p.perusPros));
            kirjoita(e.EnnakonPLisaPros, luku(p.lisaPros));
            kirjoita(e.VuosiRaja_e, luku(p.tuloraja));
            kirjoita(e.findChild<TDBEdit *>(QStringLiteral("KumPidPalkka")), luku(p.ansaittu));
            if (lisaksi)
                lisaksi(p, e);
            e.Act_OK->trigger();
        });
    }
    bool avattu = false;
    modaalit->seuraava<TFormPerus>([&](TFormPerus &f) {
        avattu = true;
        QCOMPARE(f.pc_Perustiedot->currentIndex(), int(TFormPerus::Tyontekijat));
        for (int i = 0; i < tekijat.size(); ++i)
            f.Act_lisaa->trigger();
        f.Act_poistu->trigger();
    });
    paa().Act_Tyontekijat->trigger();
    eiViesteja();
    QVERIFY(avattu);
    // An editor that never opened would leave its answer behind in the queue.
    QVERIFY(modaalit->jonoTyhja());
    for (const Tyontekija &p : tekijat) {
        const QVariantList tekija{p.sukunimi};
        const auto kentta = [&](const char *nimi) {
            // The column name goes into the query text, and the surname is bound as a parameter.
            return arvo(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE Sukunimi = ?").arg(QLatin1String(nimi)), tekija);
        };
        QCOMPARE(kentta("Etunimet").toString(), p.etunimi);
        QCOMPARE(kentta("Hetu").toString(), p.hetu);
        QCOMPARE(kentta("IBANTilinumero").toString(), p.iban);
        QCOMPARE(kentta("Tullut_pvm").toDate(), p.aloitti);
        QCOMPARE(kentta("EnnakonPpros").toDouble(), p.perusPros);
        QCOMPARE(kentta("EnnakonPLisaPros").toDouble(), p.lisaPros);
        QCOMPARE(kentta("VuosiRaja_e").toDouble(), p.tuloraja);
        QCOMPARE(kentta("KumPidPalkka").toDouble(), p.ansaittu);
        // A wage earner insured under TyEL, by the editor's defaults.
        QCOMPARE(kentta("ElakeVakuutus").toInt(), 1);
        QCOMPARE(kentta("HloLaskeTVM").toInt(), 1);
    }
}

void TilaKehys::lisaaPalkka(int tekija, const QDate &alku, const QDate &loppu, const QDate &maksupaiva,
                            const Rivit &rivit, QMap<QString, double> *laskettu, bool hyvaksy)
{
    // tekija is the employee number, and it must be positive.
    QVERIFY(tekija > 0);
    // The handler captures this call's locals by reference, so it is cleared before the call
    // returns.
    k->dialogi = [&](QDialog &d) {
        auto &lisays = dynamic_cast<TF_LisaaPalkka &>(d);
        lisays.RxDBLookupCombo1->setCurrentIndex(lisays.RxDBLookupCombo1->findData(tekija));
        // The change handler is called by hand after the index is set in code, as a user's pick
        // would run it.
        lisays.RxDBLookupCombo1Change();
        valitse(lisays.DbDateEdit971, alku);
        valitse(lisays.DbDateEdit972, loppu);
        valitse(lisays.DbDateEdit973, maksupaiva);
        lisays.Btn_jatkaClick();
        // The dialog's result goes back to the fixture, which decides whether the pay form
        // follows.
        return lisays.result();
    };
    bool naytetty = false;
    PalkkalomakkeenNayttotapa.nayta = [&](TPalkkaKForm &lomake) {
        naytetty = true;
        // The calculation's trace display is given an empty handler, so nothing is shown for it.
        lomake.laskenta().setJaljityksenNaytto([](const QStringList &) {});
        lomake.show();
        rivit(lomake);
        if (QTest::currentTestFailed())
            return;
        // The header figures are read before the approval. Only Pvaihe is read after it, to check
        // the approval's effect.
        if (laskettu) {
            for (const char *kentta : {"Brutto", "Vero", "TELTt", "TELTa", "TVMTt", "TVMTa", "Sotu", "PvRahaMaksu",
                                       "KmRahana", "AyMaksu", "SaaRahaa"})
                laskettu->insert(QLatin1String(kentta), lomake.DS_PK().fieldByName(QLatin1String(kentta)).asFloat());
        }
        if (hyvaksy)
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_hyvaksy);
        if (laskettu)
            laskettu->insert(QStringLiteral("Pvaihe"), lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger());
        // The form is closed with its toolbar button only if the steps left it open.
        if (lomake.isVisible())
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_close);
    };
    paa().Act_PalkkaKuittaus->trigger();
    // Later pay forms are only counted, not filled.
    PalkkalomakkeenNayttotapa.nayta = [this](TPalkkaKForm &) { ++k->palkkalomakkeet; };
    k->dialogi = {};
    eiViesteja();
    QVERIFY(naytetty);
}

void TilaKehys::muokkaaPalkkaa(int palkkaNro, const Rivit &rivit)
{
    // Making the pay the current record is what lets Act_MuokkaaPalkkaa open that pay.
    QVERIFY(DModVN->Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), palkkaNro));
    bool naytetty = false;
    PalkkalomakkeenNayttotapa.nayta = [&](TPalkkaKForm &lomake) {
        naytetty = true;
        lomake.laskenta().setJaljityksenNaytto([](const QStringList &) {});
        lomake.show();
        rivit(lomake);
        // After a failed check the form is left as it is, and Modaalit or havainnot deal with what
        // stays open.
        if (!QTest::currentTestFailed() && lomake.isVisible())
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_close);
    };
    paa().Act_MuokkaaPalkkaa->trigger();
    PalkkalomakkeenNayttotapa.nayta = [this](TPalkkaKForm &) { ++k->palkkalomakkeet; };
    eiViesteja();
    QVERIFY(naytetty);
}

void TilaKehys::tulosta(QAction &toiminto, QString &teksti)
{
    QVERIFY2(toiminto.isEnabled(), qPrintable(toiminto.objectName()));
    // Exactly one new PDF must appear. Its text is read only when pdftotext can be found, and is
    // left empty otherwise.
    const int ennen = int(modaalit->pdf.size());
    toiminto.trigger();
    eiViesteja();
    QCOMPARE(modaalit->pdf.size(), ennen + 1);
    teksti = pdfLuettavissa() ? pdfTeksti(modaalit->pdf.last()) : QString();
}

bool TilaKehys::pdfLuettavissa()
{
    // pdftotext is looked up on the executable search path.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

void TilaKehys::tulostaLaskelmat(QString &pdf)
{
    bool avattu = false;
    modaalit->seuraava<TFormTulostaPalkkalaskelmia>([&](TFormTulostaPalkkalaskelmia &d) {
        avattu = true;
        // The print dialog must offer the marked pays by default.
        QVERIFY(d.rbMerkitytPalkat->isChecked());
        d.btnTulostaClick();
        // The print may close the dialog itself, so it is accepted only if it is still showing.
        if (d.isVisible())
            d.accept();
    });
    const int ennen = int(modaalit->pdf.size());
    paa().Act_TulostaPalkkalaskelmia->trigger();
    eiViesteja();
    QVERIFY(avattu);
    QCOMPARE(modaalit->pdf.size(), ennen + 1);
    pdf = modaalit->pdf.last();
}

void TilaKehys::maksuaineisto(QString &tiedosto, QByteArray &xml)
{
    bool avattu = false;
    modaalit->seuraava<TFormMaksuaineistonLuonti>([&](TFormMaksuaineistonLuonti &f) {
        avattu = true;
        QCOMPARE(f.Pankkitili(), 1);
        QVERIFY(f.rbSEPA->isChecked());
        // The offered file name is read before the file is created, and it is later checked to
        // exist.
        tiedosto = f.EditTiedostonimi->text();
        // The message identifier offered is taken as it is.
        modaalit->seuraava<QInputDialog>([](QInputDialog &kysely) { kysely.accept(); });
        f.ActAineistoExecute();
        if (f.isVisible())
            f.reject();
    });
    paa().Act_Maksuaineisto->trigger();
    eiViesteja();
    QVERIFY(avattu);
    QVERIFY2(QFile::exists(tiedosto), qPrintable(tiedosto));
    // SepaSkeemavirheet returns an empty string when the file passes the schema.
    const QString virhe = SepaSkeemavirheet(tiedosto);
    QVERIFY2(virhe.isEmpty(), qPrintable(virhe));
    QFile f(tiedosto);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(tiedosto));
    xml = f.readAll();
}

void TilaKehys::kausiveroilmoitus(const QDate &kuukausi, QMap<QString, QString> &ilmoitus, bool tilisiirto)
{
    bool avattu = false;
    modaalit->seuraava<TFormKausiveroilmoitus>([&](TFormKausiveroilmoitus &f) {
        avattu = true;
        // The monthly period must be preselected.
        QVERIFY(f.cbKuukausi->isChecked());
        f.dtp052->setDate(kuukausi);
        f.TaytaIlmoitus();
        const TKausiveroilmoitus &i = f.Ilmoitus();
        // The form's fields and three of its labels are kept by their box numbers for the test to
        // compare.
        ilmoitus = {{"010", i._010}, {"052", i._052}, {"053", i._053}, {"042", i._042}, {"601", i._601},
                    {"602", i._602}, {"605", i._605}, {"606", i._606}, {"609", i._609}, {"610", i._610},
                    {"l601", f.l601->text()},
                    {"l602", f.l602->text()}, {"l610", f.l610->text()}};
        f.Act_AineistoExecute();
        // The payment slip's answer is queued before the button that opens it is clicked.
        if (tilisiirto) {
            // The slip of the tax account's payment, with the reference of the account.
            modaalit->seuraava<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
                ilmoitus.insert(QStringLiteral("t604"), slip._604->text());
                ilmoitus.insert(QStringLiteral("t608"), slip._608->text());
                ilmoitus.insert(QStringLiteral("t610"), slip._610->text());
                slip.EditViitenro->setFocus();
                slip.EditViitenro->selectAll();
                // The reference number is typed key by key and left with Tab, so the slip's input
                // handling runs.
                QTest::keyClicks(slip.EditViitenro, QStringLiteral("1232"));
                QTest::keyClick(slip.EditViitenro, Qt::Key_Tab);
                // The tax administration's account from OmaVero, typed the
                // first time and kept for the next slips.
                ilmoitus.insert(QStringLiteral("tIBAN"), slip.cbIBAN->currentText());
                // The account is typed only when the slip does not already offer one from an
                // earlier slip.
                if (slip.cbIBAN->currentText().isEmpty()) {
                    slip.cbIBAN->setFocus();
                    QTest::keyClicks(slip.cbIBAN, QStringLiteral("FI21 1234 5600 0007 85"));
                    QTest::keyClick(slip.cbIBAN, Qt::Key_Tab);
                }
                QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
                if (slip.isVisible())
                    QTest::mouseClick(slip.btnPeruuta, Qt::LeftButton);
            });
            QTest::mouseClick(f.btnTilisiirto, Qt::LeftButton);
        }
        f.Act_PoistuExecute();
        if (f.isVisible())
            f.reject();
    });
    paa().Act_Kausiveroilmoitus->trigger();
    QVERIFY(avattu);
    // Only unexpected windows and memo errors are checked here, not the full eiViesteja set.
    QCOMPARE(modaalit->odottamattomat, QStringList());
    QCOMPARE(muistio.virheet, QStringList());
}

QString TilaKehys::kausiveroTiedosto(const QDate &kuukausi) const
{
    // The month has no leading zero, for example "_TAS_3_" for March. The business id is the one
    // typed in yrityksenTiedot.
    return YritysHakemisto + QStringLiteral("aineisto/Sahkoiset_aineistot/VEROOAVV_0737546-2_TAS_%1_%2.txt")
                                 .arg(kuukausi.month())
                                 .arg(kuukausi.year());
}

void TilaKehys::kuukausiraportti(QMap<QString, QString> &luvut)
{
    QVERIFY(paa().miKuukausiraportti->isEnabled());
    modaalit->seuraava<TFormValvontailmoitus>([&](TFormValvontailmoitus &f) {
        // The month is kept in ISO form alongside the box values.
        luvut = {{"kk", f.dtp052->date().toString(Qt::ISODate)}, {"501", f._501->text()}, {"503", f._503->text()},
                 {"502", f._502->text()}, {"504", f._504->text()}, {"505", f._505->text()}, {"509", f._509->text()}, {"507", f._507->text()}};
        QTest::mouseClick(f.btnTulosta, Qt::LeftButton);
        QTest::mouseClick(f.btnPoistu, Qt::LeftButton);
    });
    paa().miKuukausiraportti->trigger();
    eiViesteja();
}

bool TilaKehys::siirraKirjanpitoon(const QDate &alku, const QDate &loppu, const QDate &maksupaiva,
                                   const std::function<void(TFormKPSiirto &)> &tarkista)
{
    bool avattu = false;
    modaalit->seuraava<TFormKPSiirto>([&](TFormKPSiirto &f) {
        avattu = true;
        // The click lands 6 pixels from the left edge, on the radio button's indicator.
        QTest::mouseClick(f.rbKaikki, Qt::LeftButton, {}, QPoint(6, f.rbKaikki->height() / 2));
        QVERIFY(f.rbKaikki->isChecked());
        for (const auto &[paiva, pvm] : {std::pair{f.dtPickerJaksoAlku, alku}, std::pair{f.dtPickerJaksoLoppu, loppu},
                                          std::pair{f.dtpPvm, maksupaiva}}) {
            // Each date is selected whole and retyped as dd.MM.yyyy, then read back to prove it
            // parsed.
            paiva->selectAll();
            QTest::keyClicks(paiva, pvm.toString(QStringLiteral("dd.MM.yyyy")));
            QCOMPARE(paiva->date(), pvm);
        }
        // tarkista can inspect the filled-in form before the transfer.
        if (tarkista)
            tarkista(f);
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton);
        if (f.isVisible())
            f.reject();
    });
    paa().Act_SiirtoKirjanpitoon->trigger();
    eiViesteja();
    // Returns whether the transfer form opened, for the caller to check.
    return avattu;
}

void TilaKehys::yksiTasapainoinenTosite(Database &db, const QString &rivit)
{
    // rivit is the rest of the query after SELECT. Its rows must all belong to one voucher,
    // TL/TNro, and sum to zero in cents: rows of 100 and -100 pass.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TL || '/' || TNro)") + rivit).toInt(), 1);
    QCOMPARE(qRound64(db.scalar(QStringLiteral("SELECT SUM(Summa)") + rivit).toDouble() * 100), qint64(0));
}

void TilaKehys::kirjanpitoYritykselle(int vuosi) const
{
    Database db;
    db.open(k->yritys);
    // Missing bookkeeping tables are created from the catalogue's definitions, and existing ones
    // are kept.
    for (const char *nimi : {"vien", "toslaji", "TiliK", "ALV"}) {
        if (!Schema::tableExists(db, QLatin1String(nimi)))
            Schema::createTable(db, *schema::bookkeepingTable(QLatin1String(nimi)));
    }
    // INSERT OR IGNORE leaves existing voucher types as they are, so running it again adds
    // nothing.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO toslaji (TLaji, Selite, Alku) VALUES (1, 'Muistio', 100), (2, 'Palkat', 500)"));
    IniFile ini(TiedotDatPath(k->yritys));
    const QString osio = QStringLiteral("Fenmora");
    // The bookkeeping year is set to run from January to December of vuosi in the company's info
    // file.
    ini.writeInteger(osio, QStringLiteral("TKAlkuVuosi"), vuosi);
    ini.writeInteger(osio, QStringLiteral("TKAlkuKuukausi"), 1);
    ini.writeInteger(osio, QStringLiteral("TKLoppuVuosi"), vuosi);
    ini.writeInteger(osio, QStringLiteral("TKLoppuKuukausi"), 12);
}
