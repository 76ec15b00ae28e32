#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "platform/clock/clock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QTime paivanLoppu(23, 59, 59, 999);

int ohjauksenPalkkavuosi()
{
    if (DModVN && DModVN->tb_OHJAUSTIEDOT->isActive() && !DModVN->tb_OHJAUSTIEDOT->isEmpty())
        return DModVN->tb_OHJAUSTIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).asInteger();
    return NykyinenPalkkavuosi > 0 ? NykyinenPalkkavuosi : Clock::today().year();
}

} // namespace

TFormNaytaPaivamaaralla::TFormNaytaPaivamaaralla(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FormNaytaPaivamaaralla"));
    setWindowTitle(QStringLiteral("Näytä päivämäärän perusteella"));
    ButtonHelp->setText(QStringLiteral("&Ohje"));
    ButtonHelp->hide();
    ButtonCancel->setText(QStringLiteral("Peruuta"));

    auto *ryhma = new QGroupBox(QStringLiteral("Aikajakson valinta"), mainArea());
    rbVuosi = new QRadioButton(QStringLiteral("Vuosi"), ryhma);
    rbKuukausi = new QRadioButton(QStringLiteral("Kuukausi"), ryhma);
    rbPvm = new QRadioButton(QStringLiteral("Päivämääräväli"), ryhma);
    rbpvm1 = new QRadioButton(QStringLiteral("Päivä"), ryhma);
    rbVuosi->setChecked(true);
    udVuosi = new TKokonaislukuKentta(ryhma);
    udVuosi->setRange(2000, 3000);
    udVuosi->setGroupSeparatorShown(false);
    cbKuukausi = new TValueComboBox(ryhma);
    const QStringList kuukaudet{QStringLiteral("Tammikuu"), QStringLiteral("Helmikuu"), QStringLiteral("Maaliskuu"),
                                QStringLiteral("Huhtikuu"), QStringLiteral("Toukokuu"), QStringLiteral("Kesäkuu"),
                                QStringLiteral("Heinäkuu"), QStringLiteral("Elokuu"), QStringLiteral("Syyskuu"),
                                QStringLiteral("Lokakuu"), QStringLiteral("Marraskuu"), QStringLiteral("Joulukuu")};
    for (int i = 0; i < kuukaudet.size(); ++i)
        cbKuukausi->addItem(kuukaudet[i], QString::number(i + 1));
    dtPickerJaksoAlku = new TPvmEdit(ryhma);
    dtPickerJaksoLoppu = new TPvmEdit(ryhma);
    dtPickerJaksoPvm = new TPvmEdit(ryhma);
    CB_NaytaKeskiHinta = new QCheckBox(QStringLiteral("Näytä keskihinta"), mainArea());
    CB_NaytaKeskiHinta->hide();

    auto *ruudukko = new QGridLayout(ryhma);
    ruudukko->addWidget(rbVuosi, 0, 0);
    ruudukko->addWidget(udVuosi, 0, 1);
    ruudukko->addWidget(rbKuukausi, 1, 0);
    ruudukko->addWidget(cbKuukausi, 1, 1);
    ruudukko->addWidget(rbPvm, 2, 0);
    ruudukko->addWidget(dtPickerJaksoAlku, 2, 1);
    ruudukko->addWidget(dtPickerJaksoLoppu, 2, 2);
    ruudukko->addWidget(rbpvm1, 3, 0);
    ruudukko->addWidget(dtPickerJaksoPvm, 3, 1);
    auto *asettelu = new QVBoxLayout(mainArea());
    asettelu->addWidget(ryhma);
    asettelu->addWidget(CB_NaytaKeskiHinta);

    connect(udVuosi, &QSpinBox::valueChanged, rbVuosi, [this] { rbVuosi->setChecked(true); });
    connect(cbKuukausi, &QComboBox::activated, rbKuukausi, [this] { rbKuukausi->setChecked(true); });
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TFormNaytaPaivamaaralla::btnOKClick);
    // The caption the caller gives shows whole in the title bar.
    FitTitle(*this);
}

void TFormNaytaPaivamaaralla::formCreate()
{
    TKQDialog::formCreate();
    alusta();
}

void TFormNaytaPaivamaaralla::alusta()
{
    NaytaKeskihinta = false;
    rbVuosi->setChecked(true);
    const int vuosi = ohjauksenPalkkavuosi();
    const QSignalBlocker esto(udVuosi);
    udVuosi->setValue(vuosi);
    dtPickerJaksoAlku->setDate(QDate(vuosi, 1, 1));
    dtPickerJaksoLoppu->setValue(QDateTime(QDate(vuosi, 12, 31), paivanLoppu));
    dtPickerJaksoPvm->setValue(Clock::now());
    cbKuukausi->setCurrentIndex(Clock::today().month() - 1);
    CB_NaytaKeskiHinta->setChecked(OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::PaivaTapahtumaKeskihinta));
}

void TFormNaytaPaivamaaralla::showEvent(QShowEvent *event)
{
    CB_NaytaKeskiHinta->setVisible(NaytaKeskihinta);
    TKQDialog::showEvent(event);
}

bool TFormNaytaPaivamaaralla::btnOKClick()
{
    // A year or a date typed that is refused stops the command.
    if (!KentatKelpaavat(this))
        return false;
    const int vuosi = udVuosi->value();
    if (rbVuosi->isChecked()) {
        AlkuPvm = QDateTime(QDate(vuosi, 1, 1), QTime(0, 0));
        LoppuPvm = QDateTime(QDate(vuosi, 12, 31), paivanLoppu);
    } else if (rbKuukausi->isChecked()) {
        const QDate alku(vuosi, cbKuukausi->value().toInt(), 1);
        AlkuPvm = QDateTime(alku, QTime(0, 0));
        LoppuPvm = QDateTime(alku.addMonths(1).addDays(-1), paivanLoppu);
    } else if (rbPvm->isChecked()) {
        if (!AikavaliKelpaa(dtPickerJaksoAlku, dtPickerJaksoAlku->date(), dtPickerJaksoLoppu->date()))
            return false;
        AlkuPvm = QDateTime(dtPickerJaksoAlku->date(), QTime(0, 0));
        LoppuPvm = QDateTime(dtPickerJaksoLoppu->date(), QTime(0, 0));
    } else {
        dtPickerJaksoPvm->setFocus();
        AlkuPvm = QDateTime(dtPickerJaksoPvm->date(), QTime(0, 0));
        LoppuPvm = AlkuPvm;
    }
    accept();
    return true;
}
