// Correcting pays of autumn 2018 typed into the pay entry form as a person
// types them, then the salary certificate and the TyEL monthly notices with
// their printouts, each figure against the hand sums of the pays: a
// correction paid before, on the same day as and after the last regular pay,
// typed, as the add-pay dialog wants, with a period of its own after the
// pays it corrects, a month whose only pay is a correction, a month where
// corrections net against a regular pay, and the year's annual notice.

#include "e2etuki.h"
#include "tilakehys.h"
#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "filings/pension/tyel.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/perus/formperus.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include "testimain.h"

namespace {

// Kalle Koski, born 15.6.1980, 38 in 2018, on a 20 % tax card, paid by the
// hour 14.50 (pay type 1111). The rates of 2018 in the base data: TyEL
// employee 6.35 % (ages 17-52), employer 18.05 %; unemployment insurance
// employee 1.90 %. Each figure is rounded to the cent on its own; the
// contributions are TyEL + unemployment.
const Tyontekija Koski{QStringLiteral("Koski"), QStringLiteral("Kalle"), QStringLiteral("150680-1234"),
                       QStringLiteral("FI4250001510000023"), QDate(2018, 9, 1), 20, 40, 30000, 0};

// A pay as typed: the period, the payment day and the hours, and by hand its
// taxable pay, withholding and contributions.
struct Maksu {
    QDate alku, loppu, maksettu;
    double tunnit, epa, vero, maksut;
};

// The add-pay dialog takes no period that touches a period already paid, so
// a correction is typed with a period of its own after the pays it corrects.
// September, paid 28.9.: 40 h x 14.50 = 580.00; withholding 116.00;
//   TyEL 580.00 x 6.35 % = 36.83, unemployment x 1.90 % = 11.02: 47.85
const Maksu Syyskuu{{2018, 9, 1}, {2018, 9, 30}, {2018, 9, 28}, 40, 580.00, 116.00, 47.85};
// Its correction, October's only pay, typed for October and paid 15.10.:
//   -2 h = -29.00; withholding -5.80; TyEL -1.8415 -> -1.84, unemployment
//   -0.551 -> -0.55: -2.39
const Maksu SyysOikaisu{{2018, 10, 1}, {2018, 10, 31}, {2018, 10, 15}, -2, -29.00, -5.80, -2.39};
// 1.-15.11., paid 16.11.: as September.
const Maksu Marras1{{2018, 11, 1}, {2018, 11, 15}, {2018, 11, 16}, 40, 580.00, 116.00, 47.85};
// 16.-30.11., the last regular pay, paid 1.12.: 12 h = 174.00; withholding
//   34.80; TyEL 11.049 -> 11.05, unemployment 3.306 -> 3.31: 14.36
const Maksu Marras2{{2018, 11, 16}, {2018, 11, 30}, {2018, 12, 1}, 12, 174.00, 34.80, 14.36};
// A correction of 1.-15.11. paid the same day as the last regular pay,
// typed for 1.-15.12.: as October's.
const Maksu MarrasOikaisu1{{2018, 12, 1}, {2018, 12, 15}, {2018, 12, 1}, -2, -29.00, -5.80, -2.39};
// A correction of 16.-30.11. paid after it, 30.12., typed for 16.-31.12.,
//   the latest period of all: -3 h = -43.50; withholding -8.70;
//   TyEL -2.76225 -> -2.76, unemployment -0.8265 -> -0.83: -3.59
const Maksu MarrasOikaisu2{{2018, 12, 16}, {2018, 12, 31}, {2018, 12, 30}, -3, -43.50, -8.70, -3.59};

const QList<const Maksu *> Maksut{&Syyskuu, &SyysOikaisu, &Marras1, &Marras2, &MarrasOikaisu1, &MarrasOikaisu2};

const QString TyelSopimus = QStringLiteral("46-1234567"), TyelSopimusTaytetty = QStringLiteral("46-01234567");

// Whether a line of a printout's text holds just these fields, in this
// order, between blanks.
bool rivilla(const QString &teksti, const QStringList &kentat)
{
    QStringList osat;
    for (const QString &k : kentat)
        osat << QRegularExpression::escape(k);
    const QRegularExpression rivi(QStringLiteral("^\\s*") + osat.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"),
                                  QRegularExpression::MultilineOption);
    return rivi.match(teksti).hasMatch();
}

// The figures of a certificate's row, left to right.
QStringList rivinLuvut(const QString &teksti, const QString &otsikko)
{
    for (const QString &r : teksti.split(u'\n'))
        if (r.trimmed().startsWith(otsikko + QStringLiteral("  ")))
            return r.trimmed().mid(otsikko.size()).split(QRegularExpression(QStringLiteral("\\s{2,}")),
                                                         Qt::SkipEmptyParts);
    return {};
}

QStringList tiedostonRivit(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList rivit = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();
    return rivit;
}

} // namespace

class TestOikaisutodistus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void palkat();
    void palkkatodistus_data();
    void palkkatodistus();
    void tyelKuukausi_data();
    void tyelKuukausi();
    void tyelVainOikaisu();
    void tyelVuosi();

private:
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return m_t->arvo(lause, arvot); }
    // The TyEL window of the month: the file (with `aineisto`) and the
    // printout; the printout's text.
    // `kuukausi` 0: the annual notice.
    QString tyelIlmoitus(int kuukausi, bool aineisto);
    QString tyelTiedosto(int kuukausi) const;

    std::unique_ptr<TilaKehys> m_t;
    int m_tekija = 0;
};

void TestOikaisutodistus::initTestCase()
{
    m_t = std::make_unique<TilaKehys>(2018, QDateTime(QDate(2018, 9, 27), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_t->avaa();
    m_t->yrityksenTiedot();
    QVERIFY(!QTest::currentTestFailed());
    // The TyEL contract of person group 1 on the control-data page.
    bool avattu = false;
    m_t->modaalit->seuraava<TFormPerus>([&](TFormPerus &f) {
        avattu = true;
        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Ohjaustiedot);
        f.E_TyelSopNro->setFocus();
        f.E_TyelSopNro->selectAll();
        QTest::keyClicks(f.E_TyelSopNro, TyelSopimus);
        QTest::keyClick(f.E_TyelSopNro, Qt::Key_Tab);
        f.Act_poistu->trigger();
    });
    m_t->paa().Act_Yritystiedot->trigger();
    m_t->eiViesteja();
    QVERIFY(avattu);
    QCOMPARE(DModVN->Hae_TyelSopNumero(QStringLiteral("1")), TyelSopimusTaytetty);
    m_t->lisaaTyontekijat({Koski});
    m_tekija = m_t->tekijaNro(Koski.sukunimi);
    QVERIFY(m_tekija > 0);
}

void TestOikaisutodistus::cleanupTestCase()
{
    m_t.reset();
}

// Each pay typed in the pay entry form on the day before its payment day,
// and stored with the hand figures.
void TestOikaisutodistus::palkat()
{
    for (const Maksu *m : Maksut) {
        Clock::setFixed(QDateTime(m->maksettu.addDays(-1), QTime(9, 0)));
        const double tunnit = m->tunnit;
        m_t->lisaaPalkka(m_tekija, m->alku, m->loppu, m->maksettu,
                         [tunnit](TPalkkaKForm &lomake) { kirjoitaRivi(lomake, 0, 1111, tunnit, 14.50); });
        if (QTest::currentTestFailed())
            return;
    }
    const QString luvut = QStringLiteral(
        "SELECT group_concat(printf('%.2f %.2f %.2f %.2f', EPA, EPAElakePalkka, Vero, TELTt + TVMTt), '|') FROM "
        "(SELECT * FROM VN_PALKAT WHERE TekijaNro = ? ORDER BY KuittausPvm, AlkaaPvm)");
    QStringList odotetut;
    for (const Maksu *m : Maksut)
        odotetut << QString::asprintf("%.2f %.2f %.2f %.2f", m->epa, m->epa, m->vero, m->maksut);
    QCOMPARE(arvo(luvut, {m_tekija}).toString(), odotetut.join(u'|'));
}

void TestOikaisutodistus::palkkatodistus_data()
{
    QTest::addColumn<QDate>("paiva");   // the chosen last day; invalid: none chosen
    QTest::addColumn<QList<int>>("viimeinen");   // the pays of the last pay, by their place in Maksut
    QTest::addColumn<QString>("loppuu");   // the end of the year and the accrual period
    QTest::addColumn<QString>("kertymaAlku");   // six whole months back from the last period end or the chosen day
    QTest::addColumn<QString>("viimAlku");
    QTest::addColumn<QString>("viimLoppu");

    // The last pay is the last regular pay, 16.-30.11.: the corrections
    // paid with it and after it, typed for later periods, are never the last
    // pay. The year runs to the last payment day 30.12. and holds every pay;
    // the accrual period counts back from the latest period end 31.12.
    QTest::newRow("ei valittua päivää") << QDate() << QList<int> {3} << QStringLiteral("30.12.2018")
                                       << QStringLiteral("1.7.2018 -") << QStringLiteral("16.11.2018 -")
                                       << QStringLiteral("30.11.2018");
    QTest::newRow("31.12.") << QDate(2018, 12, 31) << QList<int> {3} << QStringLiteral("31.12.2018")
                            << QStringLiteral("1.7.2018 -") << QStringLiteral("16.11.2018 -")
                            << QStringLiteral("30.11.2018");
    // A day between the pays: the correction paid 30.12. is in nothing.
    QTest::newRow("29.12.") << QDate(2018, 12, 29) << QList<int> {3} << QStringLiteral("29.12.2018")
                            << QStringLiteral("30.6.2018 -") << QStringLiteral("16.11.2018 -")
                            << QStringLiteral("30.11.2018");
    // The day of the last regular pay and of the correction paid with it.
    QTest::newRow("1.12.") << QDate(2018, 12, 1) << QList<int> {3} << QStringLiteral("1.12.2018")
                           << QStringLiteral("2.6.2018 -") << QStringLiteral("16.11.2018 -")
                           << QStringLiteral("30.11.2018");
    // A day before the November pays: September's pay; its correction is in
    // the year.
    QTest::newRow("31.10.") << QDate(2018, 10, 31) << QList<int> {0} << QStringLiteral("31.10.2018")
                            << QStringLiteral("1.5.2018 -") << QStringLiteral("1.9.2018 -")
                            << QStringLiteral("30.9.2018");
}

// The certificate through the employee picker, to PDF: the previous year is
// 0,00; the year and the accrual period of six months (from 1.6. on) hold
// every pay paid by the certificate's last day (all paid from 28.9. on); the
// last pay its own figures.
void TestOikaisutodistus::palkkatodistus()
{
    QFETCH(QDate, paiva);
    QFETCH(QList<int>, viimeinen);
    QFETCH(QString, loppuu);
    QFETCH(QString, kertymaAlku);
    QFETCH(QString, viimAlku);
    QFETCH(QString, viimLoppu);
    bool valittu = false;
    m_t->modaalit->seuraava<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
        d.comboTyontekija->setFocus();
        QTest::keyClicks(d.comboTyontekija, Koski.sukunimi);
        QVERIFY(d.comboTyontekija->currentText().startsWith(Koski.sukunimi));
        QTest::keyClicks(d.cbKerymaKK, QStringLiteral("6"));
        QCOMPARE(d.cbKerymaKK->currentText(), QStringLiteral("6"));
        if (paiva.isValid() != d.chVIIMEISINVALITTU->isChecked())
            QTest::mouseClick(d.chVIIMEISINVALITTU, Qt::LeftButton, {}, QPoint(4, d.chVIIMEISINVALITTU->height() / 2));
        if (paiva.isValid()) {
            d.dtviimeisinValittuPvm->setFocus();
            d.dtviimeisinValittuPvm->selectAll();
            QTest::keyClicks(d.dtviimeisinValittuPvm, DateToStr(paiva));
            QCOMPARE(d.dtviimeisinValittuPvm->date(), paiva);
        }
        valittu = true;
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*m_t->paa().findChild<QAction *>(QStringLiteral("Act_TulostaPalkkatodistus")), teksti);
    QVERIFY(valittu);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QDate loppu = paiva.isValid() ? paiva : QDate(2018, 12, 30);
    QVERIFY2(rivilla(teksti, {QStringLiteral("1.1.2017 -"), QStringLiteral("1.1.2018 -"), kertymaAlku, viimAlku}),
             qPrintable(teksti));
    QVERIFY2(rivilla(teksti, {QStringLiteral("31.12.2017"), loppuu, loppuu, viimLoppu}), qPrintable(teksti));
    for (const auto &[otsikko, luku] : {std::pair {QStringLiteral("Ennakonpidätyksen alainen palkka"), &Maksu::epa},
                                        std::pair {QStringLiteral("Ennakonpidätys"), &Maksu::vero},
                                        std::pair {QStringLiteral("Eläke- ja työttömyysvak.maksut"), &Maksu::maksut}}) {
        double vuosi = 0, viim = 0;
        for (qsizetype i = 0; i < Maksut.size(); ++i) {
            if (Maksut.at(i)->maksettu <= loppu)
                vuosi += Maksut.at(i)->*luku;
            if (viimeinen.contains(int(i)))
                viim += Maksut.at(i)->*luku;
        }
        QCOMPARE(rivinLuvut(teksti, otsikko), (QStringList {euroa(0), euroa(vuosi), euroa(vuosi), euroa(viim)}));
    }
}

QString TestOikaisutodistus::tyelTiedosto(int kuukausi) const
{
    return QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku())
        .filePath(QStringLiteral("Kuukausi_ilmoitus_%1_2018_").arg(kuukausi, 2, 10, QLatin1Char('0'))
                  + DModVN->Hae_TyelSopNimi(QStringLiteral("1")).remove(u' ') + QStringLiteral(".txt"));
}

QString TestOikaisutodistus::tyelIlmoitus(int kuukausi, bool aineisto)
{
    const qsizetype ennen = m_t->modaalit->pdf.size();
    bool avattu = false;
    m_t->modaalit->seuraava<TF_TyEL>([&](TF_TyEL &d) {
        avattu = true;
        if (kuukausi == 0) {
            for (QRadioButton *r : d.RG_aika->findChildren<QRadioButton *>())
                if (r->text() == QStringLiteral("Vuosi"))
                    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(4, r->height() / 2));
            QCOMPARE(d.RG_aika->itemIndex(), 1);
        }
        for (const auto &[kentta, arvo] : {std::pair {d.EditKK, kuukausi == 0 ? 12 : kuukausi}, std::pair {d.EditVuosi, 2018}}) {
            kentta->setFocus();
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kentta, QString::number(arvo));
            QTest::keyClick(kentta, Qt::Key_Tab);
            QCOMPARE(kentta->value(), arvo);
        }
        if (aineisto)
            QTest::mouseClick(d.btnKonekielinenAineisto, Qt::LeftButton);
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
        QTest::mouseClick(d.btnPoistu, Qt::LeftButton);
    });
    m_t->paa().Act_TyeL->trigger();
    [&] { QVERIFY(avattu); }();
    [&] { QCOMPARE(m_t->modaalit->pdf.size(), ennen + 1); }();
    return TilaKehys::pdfLuettavissa() && m_t->modaalit->pdf.size() > ennen ? pdfTeksti(m_t->modaalit->pdf.last())
                                                                             : QString();
}

void TestOikaisutodistus::tyelKuukausi_data()
{
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<double>("ansiot");
    QTest::addColumn<QString>("maksu");
    // 580.00 x (6.35 % + 18.05 %) = 141.52
    QTest::newRow("syyskuu") << 9 << 580.00 << euroa(141.52);
    QTest::newRow("marraskuu") << 11 << 580.00 << euroa(141.52);
    // The last regular pay with both corrections paid in December, one of an
    // earlier period: 174.00 - 29.00 - 43.50 = 101.50;
    // x 24.40 % = 24.766 -> 24.77
    QTest::newRow("joulukuu, oikaisut nettoutuvat") << 12 << 101.50 << euroa(24.77);
}

// The notice file's earnings record and the printout carry the month's
// TyEL wages, the printout its contribution.
void TestOikaisutodistus::tyelKuukausi()
{
    QFETCH(int, kuukausi);
    QFETCH(double, ansiot);
    QFETCH(QString, maksu);
    const QString teksti = tyelIlmoitus(kuukausi, true);
    m_t->eiViesteja();
    QVERIFY2(!m_t->muistio.ilmoitukset.isEmpty() && m_t->muistio.ilmoitukset.last().contains(tyelTiedosto(kuukausi)),
             qPrintable(m_t->muistio.ilmoitukset.join(u'\n')));
    const QString henkilo = QStringLiteral("K") + TyelSopimusTaytetty + Koski.hetu + QString(5, u' ')
        + (Koski.sukunimi + u',' + Koski.etunimi).leftJustified(52, u' ');
    const QString tulot = QStringLiteral("L2") + QString(6, u' ') + QStringLiteral("2018")
        + QStringLiteral("%1").arg(qRound64(ansiot * 100), 9, 10, QLatin1Char('0')) + QString(25, u' ')
        + QStringLiteral("%1").arg(kuukausi, 2, 10, QLatin1Char('0')) + QString(31, u' ') + u'3';
    QCOMPARE(tiedostonRivit(tyelTiedosto(kuukausi)), (QStringList {henkilo, tulot}));
    if (teksti.isEmpty())
        QSKIP("pdftotext puuttuu");
    QVERIFY2(rivilla(teksti, {Koski.hetu, Koski.sukunimi + u' ' + Koski.etunimi, euroa(ansiot)}), qPrintable(teksti));
    QVERIFY2(rivilla(teksti, {QStringLiteral("Yhteensä 1 työntekijää"), euroa(ansiot)}), qPrintable(teksti));
    QVERIFY2(teksti.contains(QStringLiteral("(6,35% + 18,05%) * ") + FloatToStr(ansiot) + QStringLiteral(" = ") + maksu
                             + QStringLiteral(" €")),
             qPrintable(teksti));
}

// October's only pay is September's correction, -29.00: the notice, whose
// records carry no sign, leaves Koski out, and with nobody left nothing is
// written; the message names him, the month and the figure. The printout
// lists what the file would hold (nobody, 0,00) and names him as left out.
void TestOikaisutodistus::tyelVainOikaisu()
{
    const QString teksti = tyelIlmoitus(10, true);
    QCOMPARE(m_t->muistio.virheet.size(), 1);
    const QString virhe = m_t->muistio.virheet.takeLast();
    QVERIFY2(virhe.startsWith(QStringLiteral("Tyel -ilmoitusta ei tallennettu: ajalta lokakuu 2018 ei jää ilmoitettavaksi"))
                 && virhe.contains(QStringLiteral("Koski Kalle: TyEL-ansiot lokakuu 2018 -29,00")),
             qPrintable(virhe));
    m_t->eiViesteja();
    QVERIFY(!QFile::exists(tyelTiedosto(10)));
    if (teksti.isEmpty())
        QSKIP("pdftotext puuttuu");
    QVERIFY2(!rivilla(teksti, {Koski.hetu, QStringLiteral("Koski Kalle")}), qPrintable(teksti));
    QVERIFY2(rivilla(teksti, {QStringLiteral("Yhteensä 0 työntekijää"), euroa(0)}), qPrintable(teksti));
    QVERIFY2(teksti.contains(QStringLiteral("(6,35% + 18,05%) * 0 = ") + euroa(0) + QStringLiteral(" €")), qPrintable(teksti));
    QVERIFY2(teksti.contains(QStringLiteral("Ilmoituksesta jätetään pois\nKoski Kalle: TyEL-ansiot lokakuu 2018 -29,00")),
             qPrintable(teksti));
}

// The annual notice nets the year's pays and corrections:
//   580.00 - 29.00 + 580.00 + 174.00 - 29.00 - 43.50 = 1 232.50,
// from the start of the employment 1.9.2018, in force.
void TestOikaisutodistus::tyelVuosi()
{
    const QString teksti = tyelIlmoitus(0, true);
    m_t->eiViesteja();
    const QString tiedosto = QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku())
                                 .filePath(QStringLiteral("Tyel_ilmoitus_2018_")
                                           + DModVN->Hae_TyelSopNimi(QStringLiteral("1")).remove(u' ')
                                           + QStringLiteral(".txt"));
    const QString henkilo = QStringLiteral("A") + TyelSopimusTaytetty + Koski.hetu + QString(5, u' ')
        + (Koski.sukunimi + u',' + Koski.etunimi).leftJustified(52, u' ');
    const QString tulot = QStringLiteral("B2") + QStringLiteral("010918") + QStringLiteral("2018")
        + QStringLiteral("000123250") + QString(9 + 7, u' ') + QString(42, u' ') + u'1';
    QCOMPARE(tiedostonRivit(tiedosto), (QStringList {henkilo, tulot}));
    if (teksti.isEmpty())
        QSKIP("pdftotext puuttuu");
    QVERIFY2(rivilla(teksti, {QStringLiteral("Yhteensä 1 työntekijää"), euroa(1232.50)}), qPrintable(teksti));
}

VX_TEST_MAIN(TestOikaisutodistus)
#include "tst_oikaisutodistus.moc"
