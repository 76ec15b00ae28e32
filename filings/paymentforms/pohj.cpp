/*
 * Edits the bank-program table one row at a time, through edits bound to its columns, a type
 * combo, and buttons for stepping between rows and picking the start file or folder. The
 * constructor builds the form and rewires Cancel so that an edit or insert in progress is
 * cancelled first. formCreate opens the table, binds the edits and widens them to fit every stored
 * value. Stepping between rows and closing both post the current row. done will not close while a
 * non-empty table's current row lacks a name, start file, folder or file name. The missing-path
 * warnings shown on leaving an edit appear only once per opening.
 */
#include "filings/paymentforms/pohj.h"

#include "data/dmodvn.h"
#include "filings/paymentforms/kenttaedit.h"
#include "filings/payments/muistio.h"
#include "framework/controls/hylkays.h"
#include "framework/files/filedialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

// Every function here works on the data module's bank-program table, so DModVN must exist before
// any of them is called.
Table &ohjelmat()
{
    return *DModVN->Tb_POhj;
}

// The program types offered in the combo: the text shown and the number stored in LMPTyyppi.
const struct {
    const char *nimi;
    int arvo;
} Tyypit[] = {
    {"Jokin muu", 0},
    {"OP Kultalinkki", 10},
    {"MERITA Solo LMP", 20},
    {"MERITA Solo MAKS", 30},
    {"LEONIA-Linkki (WIN)", 40},
    {"LEONIA Yrityslinkki (DOS)", 50},
    {"SP Mikropankki", 60},
    {"Tornelia", 70},
    {"POP-Linkki (WIN)", 80},
    {"HANDELSBANKEN HB-Dialog", 90},
};

// Makes `edit` wide enough to show each of `tekstit` whole, up to most of
// the screen's width.
void mahdutaTekstit(QLineEdit *edit, const QStringList &tekstit)
{
    // Measures the widest of the texts in the edit's own font. An empty list leaves 0, and the
    // edit then keeps at least its size hint.
    int leveys = 0;
    for (const QString &t : tekstit)
        leveys = qMax(leveys, edit->fontMetrics().horizontalAdvance(t));
    QStyleOptionFrame asetus;
    asetus.initFrom(edit);
    asetus.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &asetus, edit);
    const QMargins reunat = edit->textMargins();
    // The edit's own margin of two pixels on each side, and the cursor after the text.
    const QSize sisalto(leveys + 4 + 1 + reunat.left() + reunat.right(), edit->sizeHint().height());
    // The style turns the content size into the full width of the edit, frame included.
    const int tarve = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &asetus, sisalto, edit).width();
    // The width is capped at three quarters of the screen's available width, e.g. 1440 on a screen
    // 1920 pixels wide. With no screen, the needed width is its own cap.
    const int enintaan = edit->screen() ? edit->screen()->availableGeometry().width() * 3 / 4 : tarve;
    // The edit is never made narrower than its normal size hint.
    edit->setMinimumWidth(qMax(edit->sizeHint().width(), qMin(tarve, enintaan)));
}

} // namespace

// The test trims first and ignores case, so "HTTPS:" counts but "ftp:" does not.
bool OnVerkkoosoite(const QString &ohjelma)
{
    const QString alku = ohjelma.trimmed();
    return alku.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || alku.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

TFrmPOhj::TFrmPOhj(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FrmPOhj"));
    setWindowTitle(QStringLiteral("Pankkiohjelmat"));
    // Its X stores the program shown, as OK does.
    MerkitseSulkeminenTallentavaksi(this);
    setProperty("helpContext", 8);
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    ButtonCancel->setText(QStringLiteral("Peruuta"));

    DBENimi = new TKenttaEdit(mainArea());
    DBEKpolku = new TKenttaEdit(mainArea());
    DBEMPolku = new TKenttaEdit(mainArea());
    DBEMNimi = new TKenttaEdit(mainArea());
    RxDBCLMPTyyppi = new QComboBox(mainArea());
    // Each item carries its type number as item data, and the binding works with that number.
    for (const auto &t : Tyypit)
        RxDBCLMPTyyppi->addItem(QString::fromUtf8(t.nimi), t.arvo);
    m_tyyppi = new TKenttaValinta(RxDBCLMPTyyppi, this);
    SpeedButton1 = new QToolButton(mainArea());
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(mainArea());
    SpeedButton2->setText(QStringLiteral("..."));
    BtnEd = new QPushButton(QStringLiteral("<"), mainArea());
    BtnEd->setToolTip(QStringLiteral("Edellinen tili"));
    BtnSeur = new QPushButton(QStringLiteral(">"), mainArea());
    BtnSeur->setToolTip(QStringLiteral("Seuraava tili"));
    AcKaynnista = new QAction(QStringLiteral("Käynnistä pankkiohjelma"), this);
    // The action is added to the dialog, so Ctrl+R works anywhere in it; Button1 only triggers the
    // same action.
    AcKaynnista->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addAction(AcKaynnista);
    Button1 = new QPushButton(AcKaynnista->text(), mainArea());

    auto *lomake = new QFormLayout(mainArea());
    lomake->addRow(QStringLiteral("Kuvaus:"), DBENimi);
    lomake->addRow(QStringLiteral("Käynnistystiedosto:"), KenttaJaNappi(DBEKpolku, SpeedButton1));
    lomake->addRow(QStringLiteral("Maksuaineiston polku:"), KenttaJaNappi(DBEMPolku, SpeedButton2));
    lomake->addRow(QStringLiteral("Maksuaineiston nimi:"), DBEMNimi);
    lomake->addRow(QStringLiteral("Pankkiohjelman tyyppi"), RxDBCLMPTyyppi);
    auto *napit = new QWidget(mainArea());
    auto *napitAsettelu = new QHBoxLayout(napit);
    for (QPushButton *b : {BtnEd, BtnSeur, Button1})
        napitAsettelu->addWidget(b);
    lomake->addRow(napit);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPOhj::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmPOhj::SpeedButton2Click);
    connect(DBEKpolku, &QLineEdit::editingFinished, this, &TFrmPOhj::DBEKpolkuExit);
    connect(DBEMPolku, &QLineEdit::editingFinished, this, &TFrmPOhj::DBEMPolkuExit);
    connect(AcKaynnista, &QAction::triggered, this, &TFrmPOhj::AcKaynnistaExecute);
    connect(Button1, &QPushButton::clicked, AcKaynnista, &QAction::trigger);
    // Both arrow buttons step through siirry, which posts the current row before moving.
    connect(BtnEd, &QPushButton::clicked, this, [this] { siirry(false); });
    connect(BtnSeur, &QPushButton::clicked, this, [this] { siirry(true); });
    // "+" opens the file or folder dialog in the path edits and is not typed.
    for (TKenttaEdit *e : {DBEKpolku, DBEMPolku})
        e->installEventFilter(this);
    // The base Cancel handling is replaced: an edit or insert in progress is cancelled, then the
    // dialog closes through done, which still runs its checks.
    disconnect(ActionCancel, &QAction::triggered, this, nullptr);
    connect(ActionCancel, &QAction::triggered, this, [this] {
        if (ohjelmat().state() == Dataset::State::Edit || ohjelmat().state() == Dataset::State::Insert)
            ohjelmat().cancel();
        done(QDialog::Rejected);
    });
}

void TFrmPOhj::formCreate()
{
    TKQDialog::formCreate();
    Table *t = &ohjelmat();
    // The table is opened only if it is not already active.
    if (!t->isActive())
        t->open();
    DBENimi->sido(t, QStringLiteral("Nimi"));
    DBEKpolku->sido(t, QStringLiteral("Ohjelma"));
    DBEMPolku->sido(t, QStringLiteral("MAPolku"));
    DBEMNimi->sido(t, QStringLiteral("MANimi"));
    m_tyyppi->sido(t, QStringLiteral("LMPTyyppi"));
    // Every program's name, start file, folder and file name shows whole,
    // whichever program the window is moved to.
    Query kaikki;
    kaikki.setDatabase(DModVN->DatabaseAsetus);
    kaikki.setSql(QStringLiteral("SELECT Nimi, Ohjelma, MAPolku, MANimi FROM OR_POhj"));
    kaikki.open();
    // One list per column, in the order of the select (name, start file, folder, file name),
    // matching the order of the edits below.
    QList<QStringList> sarakkeet(4);
    for (kaikki.first(); !kaikki.eof(); kaikki.next()) {
        for (int i = 0; i < 4; ++i)
            sarakkeet[i] << kaikki.field(i).asString();
    }
    kaikki.close();
    TKenttaEdit *const editit[] = {DBENimi, DBEKpolku, DBEMPolku, DBEMNimi};
    for (int i = 0; i < 4; ++i)
        mahdutaTekstit(editit[i], sarakkeet[i]);
    // Each opening may warn again about a missing start file or folder.
    m_ohjelmaTarkistettu = false;
    m_kansioTarkistettu = false;
}

QString TFrmPOhj::kentta(const char *nimi) const
{
    return ohjelmat().fieldByName(QString::fromLatin1(nimi)).asString();
}

void TFrmPOhj::asetaKentta(const char *nimi, const QString &arvo)
{
    AsetaKentta(ohjelmat(), QString::fromLatin1(nimi), arvo);
}

void TFrmPOhj::siirry(bool seuraava)
{
    // The row is posted before moving, so whatever was typed is stored.
    DModVN->PostaaTaulu(&ohjelmat());
    if (seuraava)
        ohjelmat().next();
    else
        ohjelmat().prior();
}

void TFrmPOhj::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Esc goes through the replaced Cancel action, and PageUp and PageDown step like the < and >
    // buttons.
    case Qt::Key_Escape:
        ActionCancel->trigger();
        return;
    case Qt::Key_PageUp:
        siirry(false);
        return;
    case Qt::Key_PageDown:
        siirry(true);
        return;
    default:
        TKQDialog::keyPressEvent(event);
    }
}

bool TFrmPOhj::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() == QEvent::KeyPress && (kohde == DBEKpolku || kohde == DBEMPolku)) {
        const auto *nappain = static_cast<QKeyEvent *>(tapahtuma);
        // Keypad + or Alt+Right opens the picker for the path edit that received the key. Any +
        // key, keypad or not, is consumed, so "+" never reaches the text.
        const bool plus = nappain->key() == Qt::Key_Plus;
        const bool avaa = (plus && (nappain->modifiers() & Qt::KeypadModifier))
            || (nappain->key() == Qt::Key_Right && (nappain->modifiers() & Qt::AltModifier));
        if (avaa) {
            if (kohde == DBEKpolku)
                SpeedButton1Click();
            else
                SpeedButton2Click();
        }
        if (avaa || plus)
            return true;
    }
    return TKQDialog::eventFilter(kohde, tapahtuma);
}

void TFrmPOhj::SpeedButton1Click()
{
    const QString ohjelma = kentta("Ohjelma");
    // The current start file is offered in the dialog only when it is an existing file. The filter
    // lists program files.
    const QString valittu = ChooseOpenFile(this, QString(), QFileInfo(ohjelma).isFile() ? ohjelma : QString(),
                                           QStringLiteral("Ohjelmatiedostot (*.exe *.com *.bat)"));
    // A cancelled dialog gives an empty choice and leaves the field unchanged.
    if (!valittu.isEmpty())
        asetaKentta("Ohjelma", valittu);
}

void TFrmPOhj::SpeedButton2Click()
{
    const QString valittu = ValitseKansio(this, kentta("MAPolku"));
    if (!valittu.isEmpty())
        asetaKentta("MAPolku", valittu);
}

void TFrmPOhj::DBEKpolkuExit()
{
    // The edit's text is written into the row first, so the check sees what was typed.
    DBEKpolku->kirjoita();
    const QString ohjelma = kentta("Ohjelma");
    // A web address or an existing file passes. Otherwise the warning appears once, because the
    // flag is reset only in formCreate.
    if (m_ohjelmaTarkistettu || OnVerkkoosoite(ohjelma) || QFileInfo(ohjelma).isFile())
        return;
    m_ohjelmaTarkistettu = true;
    MuistioVirhe(QStringLiteral("Käynnistystiedostoa ei ole olemassa!\rTarkista syöttämäsi hakemistopolku ja tiedostonimi."));
}

void TFrmPOhj::DBEMPolkuExit()
{
    DBEMPolku->kirjoita();
    // Same rule for the folder: the warning appears once per opening, unless the folder exists.
    if (m_kansioTarkistettu || QFileInfo(kentta("MAPolku")).isDir())
        return;
    m_kansioTarkistettu = true;
    MuistioVirhe(QStringLiteral("Maksuaineiston hakemistopolkua ei ole olemassa!\rTarkista syöttämäsi hakemistopolku."));
}

void TFrmPOhj::AcKaynnistaExecute()
{
    const QString ohjelma = kentta("Ohjelma");
    // For a start file, only the working directory is changed to the file's folder. A web address
    // does nothing here.
    if (OnVerkkoosoite(ohjelma))
        return;
    if (!QDir::setCurrent(QFileInfo(ohjelma).absolutePath()))
        MuistioVirhe(QStringLiteral("Pankkiohjelman polkua ei ole olemassa!"));
}

void TFrmPOhj::done(int tulos)
{
    // Every edit writes its text into the row, so the required-field checks see the latest input.
    for (TKenttaEdit *e : {DBENimi, DBEKpolku, DBEMPolku, DBEMNimi})
        e->kirjoita();
    const struct {
        const char *kentta;
        const char *viesti;
    } pakolliset[] = {
        {"Nimi", "Syötä pankkiohjelman nimi!"},
        {"Ohjelma", "Syötä pankkiohjelman käynnistystiedosto!"},
        {"MAPolku", "Syötä maksuaineiston polku!"},
        {"MANimi", "Syötä maksuaineiston nimi!"},
    };
    // The checks run only when there is a row to check: a non-empty table, or a row being
    // inserted. The first missing field is reported and the dialog stays open, whatever result was
    // asked for.
    if (!ohjelmat().isEmpty() || ohjelmat().state() == Dataset::State::Insert) {
        for (const auto &p : pakolliset) {
            if (kentta(p.kentta).isEmpty()) {
                MuistioVirhe(QString::fromUtf8(p.viesti));
                return;
            }
        }
    }
    // Posts the row and closes with the requested result.
    DModVN->PostaaTaulu(&ohjelmat());
    TKQDialog::done(tulos);
}
