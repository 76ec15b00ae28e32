/*
 * Shows the three tables of the collected annual notification, one editable grid on each tab, and
 * checks every value typed into a cell. The grids work directly on the DModVN tables; OK and
 * Peruuta only close the dialog, and TFormVuosiIlm rebuilds the summary afterwards. The summary's
 * tab hides the columns listed by YhteenvedonPiilotetut each time it is opened. SolunTarkistus
 * checks a cell in order: the correction obstacle, the number format by field type, then the
 * form's sum rule.
 */
#include "filings/tax/formvuosiilmkorjaus.h"

#include "data/dmodvn.h"
#include "filings/tax/lomakkeensummat.h"
#include "filings/tax/vuosiilmoituskorjaus.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/grid/columnwidths.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/db/field.h"
#include "platform/format/parse.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The summary's columns the correction leaves to the printout.
QStringList YhteenvedonPiilotetut()
{
    // Seven groups of four give 28 names; group 100, for example, gives KOHTA100 to KOHTA103. Five
    // single boxes bring the total to 33.
    QStringList kentat;
    for (int ryhma : {100, 110, 120, 180, 190, 200, 220})
        for (int i = 0; i < 4; ++i)
            kentat << QStringLiteral("KOHTA%1").arg(ryhma + i);
    kentat << QStringLiteral("KOHTA615") << QStringLiteral("KOHTA640") << QStringLiteral("KOHTA641")
           << QStringLiteral("KOHTA670") << QStringLiteral("KOHTA660");
    return kentat;
}

} // namespace

TFormVuosiIlmKorjaus::TFormVuosiIlmKorjaus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVuosiIlmKorjaus"));
    setWindowTitle(QStringLiteral("Vuosi-ilmoitustietojen korjaus"));

    PageControl1 = new QTabWidget(this);
    // Builds one tab: a page, a grid on the given table, fitted column widths and the cell check.
    // The grid is handed back through the reference parameter.
    const auto sivu = [this](const QString &otsikko, MemDataset *taulu, TKQDBGrid *&grid) {
        auto *s = new QWidget(PageControl1);
        grid = new TKQDBGrid(s);
        grid->setDataset(taulu);
        // Each column as wide as its title: a centred title wider than its
        // column would be cut at both ends. The grid scrolls sideways rather
        // than widening the window past a small screen.
        FitColumnWidths(*grid);
        // SolunTarkistus returns an empty text to accept the value, otherwise a message saying the
        // value was not saved.
        grid->onCheckCell = [](Field &kentta, const QString &teksti) { return SolunTarkistus(kentta, teksti); };
        (new QVBoxLayout(s))->addWidget(grid);
        PageControl1->addTab(s, otsikko);
        return s;
    };
    sivu(QStringLiteral("Saajakohtainen erittely"), DModVN->RxMdSaajakohtainen, gridSaajakohtainen);
    sivu(QStringLiteral("Rajoitetusti verovelvolliset"), DModVN->RxMdLahdevero, gridLahdevero);
    // Only the summary's page is kept, so PageControl1Change can recognise it.
    tabYhteenveto = sivu(QStringLiteral("Yhteenveto"), DModVN->RxMdYhteenveto, gridYhteenveto);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(btnOK);
    napit->addWidget(btnPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(PageControl1);
    asettelu->addLayout(napit);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormVuosiIlmKorjaus::PageControl1Change);

    // The title shows whole; the window opens as large as the screen allows,
    // and where it was closed only as far as that is still on the screen.
    FitTitle(*this);
    ResizeWithinScreen(*this, QSize(1200, 560));
    // restorePlacement tells whether a stored placement existed. Only then is the window pulled
    // back onto the screen, since the default size already fits it.
    if (FormStorage(objectName()).restorePlacement(*this))
        KeepOnScreen(*this);
}

TFormVuosiIlmKorjaus::~TFormVuosiIlmKorjaus()
{
    FormStorage(objectName()).savePlacement(*this);
}

void TFormVuosiIlmKorjaus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormActivate: the first page.
    PageControl1->setCurrentIndex(0);
}

void TFormVuosiIlmKorjaus::PageControl1Change(int sivu)
{
    MemDataset &yhteenveto = *DModVN->RxMdYhteenveto;
    // Switching to another tab, or before the summary table is open, changes nothing.
    if (PageControl1->widget(sivu) != tabYhteenveto || !yhteenveto.isActive())
        return;
    // Names the table lacks are skipped; the hiding is repeated on every visit to the page.
    for (const QString &nimi : YhteenvedonPiilotetut())
        if (Field *kentta = yhteenveto.findField(nimi))
            kentta->setVisible(false);
    // The grid takes the columns the table now shows.
    gridYhteenveto->setDataset(&yhteenveto);
    FitColumnWidths(*gridYhteenveto);
}

QString TFormVuosiIlmKorjaus::SolunTarkistus(const Field &kentta, const QString &teksti)
{
    if (const QString este = VuosiIlmoituksenKorjauseste(kentta, teksti); !este.isEmpty())
        return este + QStringLiteral(" Arvoa \"%1\" ei tallennettu.").arg(teksti);
    // After the obstacle check, an emptied cell is accepted with no further test, also in number
    // columns. The message quotes the text as typed, not the trimmed one.
    const QString arvo = teksti.trimmed();
    if (arvo.isEmpty())
        return {};
    double luku = 0;
    switch (kentta.type()) {
    case FieldType::Number:
    case FieldType::Money:
        // Either a comma or a point works as the decimal sign: "1234,56" and "1234.56" both read
        // as 1234.56.
        if (!TryStrToFloat(arvo, luku, DecimalPoint::CommaOrPoint))
            return QStringLiteral("Sarakkeeseen %1 kelpaa vain rahamäärä, esimerkiksi 1234,56. Arvoa \"%2\" ei "
                                  "tallennettu.")
                .arg(kentta.displayLabel(), teksti);
        break;
    case FieldType::Short:
    case FieldType::LongInteger:
        // A whole value written with decimals passes: "12,0" is taken, "12,5" is not.
        if (!TryStrToFloat(arvo, luku, DecimalPoint::CommaOrPoint) || luku != qint64(luku))
            return QStringLiteral("Sarakkeeseen %1 kelpaa vain kokonaisluku. Arvoa \"%2\" ei tallennettu.")
                .arg(kentta.displayLabel(), teksti);
        break;
    default:
        // Other field types, such as text, only have to pass the obstacle check above.
        return {};
    }
    // The notification's boxes take no negative figure.
    if (const QString virhe = LomakkeenSummanVirhe(kentta.displayLabel(), luku); !virhe.isEmpty())
        return virhe + QStringLiteral(" Arvoa \"%1\" ei tallennettu.").arg(teksti);
    return {};
}
