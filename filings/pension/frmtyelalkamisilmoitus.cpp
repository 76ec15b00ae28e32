#include "filings/pension/frmtyelalkamisilmoitus.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "filings/pension/henkilopiirit.h"
#include "filings/payments/muistio.h"
#include "framework/controls/valuecombobox.h"
#include "platform/format/datetimeformat.h"
#include "printing/elakeilmoituskaudet.h"
#include "printing/tyelilmoitus.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTyelAloitusIlm::TfrmTyelAloitusIlm(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTyelAloitusIlm"));
    setWindowTitle(QStringLiteral("Tyel alkamisilmoitus"));
    JvDBComboBox1 = new TValueComboBox(this);
    JvDBComboBox1->setObjectName(QStringLiteral("JvDBComboBox1"));
    TaytaHenkilopiirit(*JvDBComboBox1);
    EditHenkilopiiri = new QLineEdit(this);
    EditHenkilopiiri->hide();
    RxCheckListBox1 = new QListWidget(this);
    RxCheckListBox1->setObjectName(QStringLiteral("RxCheckListBox1"));
    RxCheckListBox1->setMinimumSize(560, 260);
    btnKonekielinenIlmoitus = new QPushButton(QStringLiteral("&Konekielinen ilmoitus"), this);
    btnKonekielinenIlmoitus->setEnabled(false);
    btnPoistu = new QPushButton(QStringLiteral("Poistu"), this);

    auto *piiri = new QFormLayout;
    piiri->addRow(QStringLiteral("Henkilöpiiri:"), JvDBComboBox1);
    auto *painikkeet = new QHBoxLayout;
    painikkeet->addStretch();
    painikkeet->addWidget(btnKonekielinenIlmoitus);
    painikkeet->addWidget(btnPoistu);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(piiri);
    asettelu->addWidget(new QLabel(
        QStringLiteral("Valitse alla olevasta luettelosta ne, \r\njoista haluat tehdä Tyel -alkamisilmoituksen"), this));
    asettelu->addWidget(RxCheckListBox1, 1);
    asettelu->addLayout(painikkeet);

    connect(JvDBComboBox1, &QComboBox::activated, this, &TfrmTyelAloitusIlm::JvDBComboBox1CloseUp);
    connect(btnKonekielinenIlmoitus, &QPushButton::clicked, this, &TfrmTyelAloitusIlm::btnKonekielinenIlmoitusClick);
    connect(btnPoistu, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmTyelAloitusIlm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_naytetty)
        return;
    m_naytetty = true;
    if (JvDBComboBox1->count() > 0) {
        JvDBComboBox1->setCurrentIndex(0);
        JvDBComboBox1CloseUp();
    }
}

void TfrmTyelAloitusIlm::JvDBComboBox1CloseUp()
{
    EditHenkilopiiri->setText(JvDBComboBox1->value());
    LueHenkilot();
}

void TfrmTyelAloitusIlm::LueHenkilot()
{
    m_tyontekijat.clear();
    RxCheckListBox1->clear();
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT * FROM VN_HENKILOT WHERE Henkilopiiri = :HPiiri ORDER BY Tullut_pvm DESC"));
        q.setParam(QStringLiteral("HPiiri"), EditHenkilopiiri->text());
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const auto teksti = [&q](const char *kentta) { return q.fieldByName(QLatin1String(kentta)).asString(); };
            const auto paiva = [&q](const char *kentta) {
                Field &f = q.fieldByName(QLatin1String(kentta));
                return f.isNull() ? QDate() : f.asDate();
            };
            TTyelTiedot t;
            t.Nimi = TyelNimi(teksti("Lisanimi"), teksti("Sukunimi"), teksti("Etunimet"));
            t.HenkiloPiiri = teksti("Henkilopiiri");
            t.AlkuPvm = paiva("TyELVakAlkaa");
            if (!t.AlkuPvm.isValid())
                t.AlkuPvm = paiva("Tullut_pvm");
            t.Hetu = teksti("Hetu");
            t.Sukupuoli = teksti("Sukupuoli");
            m_tyontekijat << t;
            auto *rivi = new QListWidgetItem(
                teksti("Sukunimi") + u' ' + teksti("Etunimet") + QStringLiteral(" (") + t.Hetu
                    + QStringLiteral(") , vakuutus alkaa : ") + DateToStr(t.AlkuPvm),
                RxCheckListBox1);
            rivi->setFlags(rivi->flags() | Qt::ItemIsUserCheckable);
            rivi->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe: Tyel Aloitusilmoitus / ") + virheTeksti(e));
    }
    btnKonekielinenIlmoitus->setEnabled(ListallaTavaraa());
}

void TfrmTyelAloitusIlm::btnKonekielinenIlmoitusClick()
{
    if (!ListallaTavaraa())
        return;
    QList<TTyelTiedot> valitut;
    for (int i = 0; i < RxCheckListBox1->count(); ++i)
        if (RxCheckListBox1->item(i)->checkState() == Qt::Checked)
            valitut << m_tyontekijat.at(i);
    if (valitut.isEmpty()) {
        MuistioIlmoitus(QStringLiteral("Et ole valinnut listalta henkilöitä, joista haluat tehdä ilmoituksen"));
        return;
    }
    // The contract number tells whose notice it is: without it nothing is written.
    const QString piiri = EditHenkilopiiri->text();
    const QString sopimusnumero = DModVN->Hae_TyelSopNumero(piiri);
    if (const QString este = TyelSopimusnumeronPuute(DModVN->Hae_TyelSopNimi(piiri), sopimusnumero); !este.isEmpty()) {
        MuistioVirhe(este);
        return;
    }
    KiinteatKentat kentat;
    TElakePoisjatetyt poisjatetyt;
    const QStringList tietueet = AlkamisilmoituksenTietueet(valitut, sopimusnumero, kentat, poisjatetyt);
    if (!kentat.Virheeton()) {
        MuistioVirhe(kentat.Hylkaysviesti());
        return;
    }
    if (tietueet.isEmpty()) {
        MuistioVirhe(poisjatetyt.Viesti(QStringLiteral("Tyel -ilmoitusta ei tallennettu: valituista työntekijöistä ei "
                                                       "jää ilmoitettavaksi yhtään, kun nämä jätetään pois."),
                                        false));
        return;
    }
    const QString tiedosto = QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku())
                                 .filePath(AlkamisilmoituksenNimi(DModVN->Hae_TyelSopNimi(piiri)));
    QString virhe;
    if (!kentat.Tallenna(tietueet, tiedosto, &virhe)) {
        MuistioVirhe(virhe);
        return;
    }
    const QString tallennettu = QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto;
    if (poisjatetyt.isEmpty())
        MuistioIlmoitus(tallennettu + u'.');
    else
        // A notice made again replaces this file: it holds only the employees ticked then.
        MuistioVirhe(poisjatetyt.Viesti(tallennettu + QStringLiteral(" ilman näitä työntekijöitä. Kun teet ilmoituksen "
                                                                     "uudelleen, rastita myös tiedostoon nyt tallennetut "
                                                                     "työntekijät."),
                                        true));
}
