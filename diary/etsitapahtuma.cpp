#include "diary/etsitapahtuma.h"

#include "data/vnquery.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/dataset.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool EtsiTapahtuma(Dataset &aineisto, const TapahtumanEhdot &ehdot)
{
    QStringList kentat;
    QVariantList arvot;
    const auto ehto = [&](const char *kentta, const auto &arvo) {
        if (arvo) {
            kentat << QString::fromLatin1(kentta);
            arvot << QVariant::fromValue(*arvo);
        }
    };
    ehto("Poimijanro", ehdot.Poimijanro);
    ehto("TekijaNro", ehdot.TekijaNro);
    ehto("Pvm", ehdot.Pvm);
    ehto("TLaji", ehdot.TLaji);
    if (kentat.isEmpty() || !aineisto.isActive())
        return false;
    return aineisto.locate(kentat.join(u';'), arvot.size() == 1 ? arvot.front() : QVariant(arvot),
                           LocateOptions {true, true});
}

TFormPaivakirjaEtsiTapahtuma::TFormPaivakirjaEtsiTapahtuma(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaEtsiTapahtuma"));
    setWindowTitle(QStringLiteral("Etsi tapahtuma"));
    auto *runko = new QVBoxLayout(this);
    runko->setSizeConstraint(QLayout::SetFixedSize);
    GroupEhdot = new QGroupBox(QStringLiteral("Etsinnän ehdot"), this);
    auto *r = new QGridLayout(GroupEhdot);
    const auto ruutu = [&](const char *nimi, const QString &teksti, QWidget *kentta, int rivi) {
        auto *c = new QCheckBox(teksti, GroupEhdot);
        c->setObjectName(QString::fromLatin1(nimi));
        r->addWidget(c, rivi, 0);
        r->addWidget(kentta, rivi, 1);
        return c;
    };
    EditPoimijanro = new TKokonaislukuRivi(0, 999999999, GroupEhdot);
    EditPoimijanro->setObjectName(QStringLiteral("EditPoimijanro"));
    cbPoimijanro = ruutu("cbPoimijanro", QStringLiteral("Poimijanumero"), EditPoimijanro, 0);
    ComboTekijaNro = new TValueComboBox(GroupEhdot);
    ComboTekijaNro->setObjectName(QStringLiteral("ComboTekijaNro"));
    ComboTekijaNro->setMinimumContentsLength(30);
    cbTekijaNro = ruutu("cbTekijaNro", QStringLiteral("Työntekijä"), ComboTekijaNro, 1);
    EditPvm = new TPvmEdit(GroupEhdot);
    EditPvm->setObjectName(QStringLiteral("EditPvm"));
    EditPvm->setShowPopupCal(true);
    cbPvm = ruutu("cbPvm", QStringLiteral("Päivämäärä"), EditPvm, 2);
    ComboTLaji = new TValueComboBox(GroupEhdot);
    ComboTLaji->setObjectName(QStringLiteral("ComboTLaji"));
    cbTLaji = ruutu("cbTLaji", QStringLiteral("Tapahtumalaji"), ComboTLaji, 3);
    runko->addWidget(GroupEhdot);
    auto *napit = new QHBoxLayout;
    napit->addStretch(1);
    btnEtsi = new QPushButton(QStringLiteral("Etsi"), this);
    btnEtsi->setObjectName(QStringLiteral("btnEtsi"));
    btnEtsi->setDefault(true);
    napit->addWidget(btnEtsi);
    runko->addLayout(napit);
    connect(btnEtsi, &QPushButton::clicked, this, [this] { Act_EtsiExecute(); });
    // A value given makes its field a criterion.
    connect(EditPoimijanro, &QLineEdit::textEdited, cbPoimijanro, [this] { cbPoimijanro->setChecked(true); });
    connect(ComboTekijaNro, &QComboBox::activated, cbTekijaNro, [this] { cbTekijaNro->setChecked(true); });
    connect(EditPvm, &QLineEdit::textEdited, cbPvm, [this] { cbPvm->setChecked(true); });
    connect(ComboTLaji, &QComboBox::activated, cbTLaji, [this] { cbTLaji->setChecked(true); });
}

void TFormPaivakirjaEtsiTapahtuma::formCreate()
{
    const auto tayta = [](TValueComboBox *c, const QString &lause, const QString &teksti, const QString &arvo) {
        TVNQuery q;
        q.setSql(lause);
        for (const auto &kohta : KyselynKohdat(q, teksti, arvo))
            c->addItem(kohta.first, kohta.second);
        c->setCurrentIndex(-1);
    };
    tayta(ComboTekijaNro,
          QStringLiteral("SELECT TekijaNro, Sukunimi || ' ' || Etunimet AS Nimet FROM VN_HENKILOT "
                         "ORDER BY Nimet COLLATE FINNISH"),
          QStringLiteral("Nimet"), QStringLiteral("TekijaNro"));
    tayta(ComboTLaji, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_TLajit ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"));
}

bool TFormPaivakirjaEtsiTapahtuma::Ehdot(TapahtumanEhdot &ehdot, QString &puute) const
{
    ehdot = {};
    if (cbPoimijanro->isChecked()) {
        bool ok = false;
        const int nro = EditPoimijanro->text().trimmed().toInt(&ok);
        if (!ok) {
            puute = QStringLiteral("Kirjoita etsittävä poimijanumero.");
            return false;
        }
        ehdot.Poimijanro = nro;
    }
    if (cbTekijaNro->isChecked()) {
        if (ComboTekijaNro->value().isEmpty()) {
            puute = QStringLiteral("Valitse etsittävä työntekijä.");
            return false;
        }
        ehdot.TekijaNro = ComboTekijaNro->value().toInt();
    }
    if (cbPvm->isChecked()) {
        QDate paiva;
        try {
            paiva = EditPvm->date();
        } catch (const std::exception &) {
        }
        if (!paiva.isValid()) {
            puute = QStringLiteral("Kirjoita etsittävä päivämäärä muodossa pp.kk.vvvv.");
            return false;
        }
        ehdot.Pvm = paiva;
    }
    if (cbTLaji->isChecked()) {
        if (ComboTLaji->value().isEmpty()) {
            puute = QStringLiteral("Valitse etsittävä tapahtumalaji.");
            return false;
        }
        ehdot.TLaji = ComboTLaji->value().toInt();
    }
    return true;
}

void TFormPaivakirjaEtsiTapahtuma::Act_EtsiExecute()
{
    // A number typed out of range is corrected before searching.
    if (!KentatKelpaavat(this))
        return;
    // A value being typed is taken.
    btnEtsi->setFocus();
    TapahtumanEhdot ehdot;
    QString puute;
    if (!Ehdot(ehdot, puute)) {
        kqViestit().tieto(this, puute);
        return;
    }
    if (!dsEtsi || !EtsiTapahtuma(*dsEtsi, ehdot))
        kqViestit().virhe(this, QStringLiteral("Tapahtumaa ei löytynyt!"));
    accept();
}
