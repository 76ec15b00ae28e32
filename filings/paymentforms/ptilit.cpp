/*
 * Edits the company bank accounts one row at a time, through edits bound to the account table. The
 * IBAN is checked when its edit is left, and the BIC is filled from it. OK and the close button go
 * through saaSulkea. It asks for IBAN and BIC, lets a foreign account through, refuses a duplicate
 * new IBAN, and then requires a program, service code, existing folder and name before posting.
 * Esc and Cancel end through done(Abort), which drops an edit only if the user agrees.
 * MuokkaaPankkitileja opens the dialog with adding allowed and returns the account it closed on.
 */
#include "filings/paymentforms/ptilit.h"

#include "banking/bic.h"
#include "banking/iban.h"
#include "data/dmodvn.h"
#include "data/kirjanpitotili.h"
#include "data/uusitunnus.h"
#include "data/virheteksti.h"
#include "filings/bookkeeping/valitsetili.h"
#include "filings/paymentforms/kenttaedit.h"
#include "filings/payments/muistio.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/luopuminen.h"
#include "framework/files/kotikansio.h"
#include "framework/files/kqfileutils.h"
#include "platform/db/field.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// The data module's account table. Every helper here needs DModVN to exist.
Table &tilit()
{
    return *DModVN->Tb_PTilit;
}

// Text of the named column of the current account row.
QString kentta(const char *nimi)
{
    return tilit().fieldByName(QString::fromLatin1(nimi)).asString();
}

void asetaKentta(const char *nimi, const QVariant &arvo)
{
    AsetaKentta(tilit(), QString::fromLatin1(nimi), arvo);
}

// Removes all spaces and upper-cases the text, so "fi12 3456" and "FI123456" compare as equal.
QString normalisoituIBAN(const QString &iban)
{
    return QString(iban).remove(u' ').toUpper();
}

// A preset bank program offered by the update button: the yes/no question, the type number, the
// name, a folder relative to the home folder, the start entry and the file name.
struct Esiasetus {
    const char *kysymys;
    int tyyppi;
    const char *nimi;
    const char *polku;
    const char *ohjelma;
    const char *maNimi;
};

// The presets are asked in this order, and each one answered yes becomes a new program row.
const Esiasetus Esiasetukset[] = {
    {"Lisätäänkö Nordean nettipankki ?", 20, "Nordea / Nettipankki", "~/Maksuaineistot/Nordea", "https://www.nordea.fi", "LMP3"},
    {"Lisätäänkö Sampo-pankin nettipankki ?", 40, "Sampo / Nettipankki", "~/Maksuaineistot/Sampo",
     "https://www.danskebank.fi", "LMP8"},
    {"Lisätäänkö Säästöpankkien nettipankki ?", 60, "Säästöpankit / Nettipankki", "~/Maksuaineistot/Saastopankki",
     "https://www.saastopankki.fi", "LMP4"},
    {"Lisätäänkö Pop Pankkien nettipankki ?", 80, "POP Pankki / Nettipankki", "~/Maksuaineistot/POP",
     "https://www.poppankki.fi", "LMP4"},
    {"Lisätäänkö Osuuspankin Kultalinkki 7 ?", 10, "Kultalinkki 7", "~/Maksuaineistot/Kultalinkki",
     "C:/Program Files/Kultalinkki_ws/KL32ws.exe", "LMP5"},
};

} // namespace

TFrmPTilit::TFrmPTilit(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FrmPTilit"));
    setWindowTitle(QStringLiteral("Pankkitilit"));
    // Its X stores the account shown; Esc and "Peruuta" leave it as it was.
    MerkitseSulkeminenTallentavaksi(this);
    setProperty("helpContext", 9);
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    ButtonCancel->setText(QStringLiteral("Peruuta"));

    DBEditIban = new TKenttaEdit(mainArea());
    DBEditBIC = new TKenttaEdit(mainArea());
    // BIC takes at most 11 characters and starts disabled. It is opened for editing only when the
    // IBAN cannot supply it.
    DBEditBIC->setMaxLength(11);
    DBEditBIC->setEnabled(false);
    // Upper-cases the typed text in place and keeps the cursor where it was.
    connect(DBEditBIC, &QLineEdit::textEdited, DBEditBIC, [this](const QString &t) {
        const int kohta = DBEditBIC->cursorPosition();
        DBEditBIC->setText(t.toUpper());
        DBEditBIC->setCursorPosition(kohta);
    });
    DBEditTilinNimi = new TKenttaEdit(mainArea());
    DBEditTunnusSepa = new TKenttaEdit(mainArea());
    // The service code takes at most 35 characters.
    DBEditTunnusSepa->setMaxLength(35);
    DBEdit2 = new TKenttaEdit(mainArea());
    DBLUCPOhj = new QComboBox(mainArea());
    m_ohjelma = new TKenttaValinta(DBLUCPOhj, this);
    DBEdMAPolku = new TKenttaEdit(mainArea());
    SpeedButton2 = new QToolButton(mainArea());
    SpeedButton2->setText(QStringLiteral("..."));
    EdMaksutili = new TKenttaEdit(mainArea());
    EdMaksutili->setObjectName(QStringLiteral("EdMaksutili"));
    // A ledger account is checked against the company database, and its text is read through
    // TilinNumero.
    EdMaksutili->setTarkistus([](const QString &tili) { return KirjanpitotilinVirhe(*DModVN->DatabaseVN, tili); });
    EdMaksutili->setLukutapa(&TilinNumero);
    SpeedButton5 = new QToolButton(mainArea());
    SpeedButton5->setText(QStringLiteral("..."));
    DBEdTunnus = new TKenttaEdit(mainArea());
    // The Tunnus edit stays hidden but is still bound in formCreate.
    DBEdTunnus->hide();
    LabelMuokattu = new QLabel(mainArea());

    btsPaivitaPankkiOhjelmat = new QPushButton(QStringLiteral("Päivitä pankkiohjelmat"), mainArea());
    BtnEd = new QPushButton(QStringLiteral("<"), mainArea());
    BtnEd->setToolTip(QStringLiteral("Edellinen tili"));
    BtnSeur = new QPushButton(QStringLiteral(">"), mainArea());
    BtnSeur->setToolTip(QStringLiteral("Seuraava tili"));
    BtnIns = new QPushButton(QStringLiteral("+"), mainArea());
    BtnIns->setToolTip(QStringLiteral("Lisää uusi tili"));
    // The add button is hidden unless the opener shows it, as MuokkaaPankkitileja does.
    BtnIns->hide();

    auto *lomake = new QFormLayout(mainArea());
    lomake->addRow(QStringLiteral("IBAN tilinumero:"), DBEditIban);
    lomake->addRow(QStringLiteral("BIC :"), DBEditBIC);
    lomake->addRow(QStringLiteral("Tilin nimi:"), DBEditTilinNimi);
    lomake->addRow(QStringLiteral("Palvelutunnus (Maksatustunnus) / SEPA:"), DBEditTunnusSepa);
    lomake->addRow(QStringLiteral("Maksajan nimi:"), DBEdit2);
    lomake->addRow(QStringLiteral("Pankkiohjelma:"), DBLUCPOhj);
    lomake->addRow(QStringLiteral("Maksuaineiston polku:"), KenttaJaNappi(DBEdMAPolku, SpeedButton2));
    lomake->addRow(QStringLiteral("Kirjanpidon maksutili:"), KenttaJaNappi(EdMaksutili, SpeedButton5));
    lomake->addRow(QStringLiteral("Muokattu:"), LabelMuokattu);
    auto *napit = new QWidget(mainArea());
    auto *napitAsettelu = new QHBoxLayout(napit);
    for (QPushButton *b : {btsPaivitaPankkiOhjelmat, BtnEd, BtnSeur, BtnIns})
        napitAsettelu->addWidget(b);
    lomake->addRow(napit);

    // Leaving the IBAN edit checks the IBAN and fills the BIC. Picking a program may suggest a
    // folder.
    connect(DBEditIban, &QLineEdit::editingFinished, this, &TFrmPTilit::TarkistaIBAN);
    connect(DBEdMAPolku, &QLineEdit::editingFinished, this, &TFrmPTilit::DBEdMAPolkuExit);
    connect(DBLUCPOhj, &QComboBox::activated, this, &TFrmPTilit::DBLUCPOhjExit);
    connect(BtnEd, &QPushButton::clicked, this, &TFrmPTilit::BtnEdClick);
    connect(BtnSeur, &QPushButton::clicked, this, &TFrmPTilit::BtnSeurClick);
    connect(BtnIns, &QPushButton::clicked, this, &TFrmPTilit::btnInsClick);
    connect(btsPaivitaPankkiOhjelmat, &QPushButton::clicked, this, &TFrmPTilit::btsPaivitaPankkiOhjelmatClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmPTilit::SpeedButton2Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFrmPTilit::SpeedButton5Click);
    // The filter lets keys and double-clicks on the ledger-account edit open the account chooser.
    EdMaksutili->installEventFilter(this);
    disconnect(ActionCancel, &QAction::triggered, this, nullptr);
    // Cancel closes as Abort, so done can ask before dropping changes.
    connect(ActionCancel, &QAction::triggered, this, [this] { done(Abort); });
}

void TFrmPTilit::formCreate()
{
    TKQDialog::formCreate();
    // The program combo is filled before binding, so the stored program can be selected in it.
    taytaPankkiohjelmat();
    Table *t = &tilit();
    DBEditIban->sido(t, QStringLiteral("IBANTilinumero"));
    DBEditBIC->sido(t, QStringLiteral("BICKoodi"));
    DBEditTilinNimi->sido(t, QStringLiteral("TilinNimi"));
    DBEditTunnusSepa->sido(t, QStringLiteral("TunnusSepa"));
    DBEdit2->sido(t, QStringLiteral("Nimitunniste"));
    m_ohjelma->sido(t, QStringLiteral("PankkiOhjelma"));
    DBEdMAPolku->sido(t, QStringLiteral("MAPolku"));
    EdMaksutili->sido(t, QStringLiteral("MaksuTili"));
    DBEdTunnus->sido(t, QStringLiteral("Tunnus"));
    m_kansioTarkistettu = false;
    naytaMuokkaus();
}

void TFrmPTilit::taytaPankkiohjelmat()
{
    DBLUCPOhj->clear();
    Table &ohjelmat = *DModVN->Tb_POhj;
    if (!ohjelmat.isActive())
        ohjelmat.open();
    for (ohjelmat.first(); !ohjelmat.eof(); ohjelmat.next())
        DBLUCPOhj->addItem(ohjelmat.fieldByName(QStringLiteral("Nimi")).asString(),
                           ohjelmat.fieldByName(QStringLiteral("Nro")).asInteger());
    // The row's program number selects its item. A null number, a closed table or an unknown
    // number leaves no item selected, because findData gives -1.
    const Field *valittu = tilit().isActive() ? &tilit().fieldByName(QStringLiteral("PankkiOhjelma")) : nullptr;
    DBLUCPOhj->setCurrentIndex(valittu && !valittu->isNull() ? DBLUCPOhj->findData(valittu->asInteger()) : -1);
}

void TFrmPTilit::naytaMuokkaus()
{
    // Shows the modification time and the editor, joined by a space.
    LabelMuokattu->setText(kentta("MuokkausAika") + u' ' + kentta("Muokkaaja"));
}

void TFrmPTilit::showEvent(QShowEvent *event)
{
    TKQDialog::showEvent(event);
    // BIC is left editable only for an IBAN not starting with "FI". An empty IBAN leaves the
    // enabled state unchanged.
    const QString iban = DBEditIban->text();
    if (!iban.isEmpty())
        DBEditBIC->setEnabled(!iban.startsWith(QLatin1String("FI")));
    // The payer-name edit and its form row stay hidden, and the update button is shown every time.
    DBEdit2->hide();
    if (auto *lomake = qobject_cast<QFormLayout *>(mainArea()->layout()))
        lomake->setRowVisible(DBEdit2, false);
    btsPaivitaPankkiOhjelmat->show();
}

void TFrmPTilit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Esc takes the Abort path. PageUp and PageDown step like the arrow buttons.
    case Qt::Key_Escape:
        done(Abort);
        return;
    case Qt::Key_PageUp:
        BtnEdClick();
        return;
    case Qt::Key_PageDown:
        BtnSeurClick();
        return;
    default:
        TKQDialog::keyPressEvent(event);
    }
}

void TFrmPTilit::asetaBICMuokattavuus()
{
    // A known BIC is locked; an unknown or empty BIC stays editable.
    DBEditBIC->setEnabled(!OnTunnettuBIC(kentta("BICKoodi")));
    naytaMuokkaus();
}

void TFrmPTilit::BtnEdClick()
{
    // Stepping is refused while a field fails its check. Otherwise the current row is posted
    // before moving.
    if (!KentatKelpaavat(this))
        return;
    DModVN->PostaaTaulu(&tilit());
    tilit().prior();
    asetaBICMuokattavuus();
}

void TFrmPTilit::BtnSeurClick()
{
    if (!KentatKelpaavat(this))
        return;
    DModVN->PostaaTaulu(&tilit());
    tilit().next();
    asetaBICMuokattavuus();
}

void TFrmPTilit::btnInsClick()
{
    if (!KentatKelpaavat(this))
        return;
    DModVN->PostaaTaulu(&tilit());
    tilit().insert();
    // A new row starts with an editable BIC, since there is no IBAN yet to supply it.
    DBEditBIC->setEnabled(true);
    naytaMuokkaus();
}

void TFrmPTilit::TarkistaIBAN()
{
    DBEditIban->kirjoita();
    // The stored IBAN is rewritten without spaces and in upper case before it is checked.
    const QString iban = normalisoituIBAN(kentta("IBANTilinumero"));
    asetaKentta("IBANTilinumero", iban);
    DBEditBIC->setEnabled(true);
    // Clearing the IBAN clears the BIC as well.
    if (iban.isEmpty()) {
        asetaKentta("BICKoodi", QString());
        return;
    }
    // A valid IBAN fills the BIC from itself and locks the field.
    if (OnkoIBANOikein(iban)) {
        asetaKentta("BICKoodi", HaeBICTaiPankki(iban, true, YritysHakemisto));
        DBEditBIC->setEnabled(false);
        return;
    }
    // An IBAN that fails the check is reported. A known BIC left from an earlier IBAN is cleared,
    // and focus moves to BIC so it can be typed by hand.
    MuistioIlmoitus(QStringLiteral("Onko IBAN-tilinumero oikein?\r\nMuita kuin suomalaisia tilejä ei voida tarkistaa. "
                                   "Suomalainen tili on FI -alkuinen ja merkkimäärä 18."));
    if (OnTunnettuBIC(kentta("BICKoodi")))
        asetaKentta("BICKoodi", QString());
    DBEditBIC->setFocus();
}

void TFrmPTilit::DBEdMAPolkuExit()
{
    DBEdMAPolku->kirjoita();
    // The folder warning appears once per opening. An empty folder is not warned about here, but
    // saaSulkea still requires an existing folder.
    if (m_kansioTarkistettu)
        return;
    const QString polku = kentta("MAPolku");
    if (!polku.isEmpty() && !QFileInfo(polku).isDir()) {
        m_kansioTarkistettu = true;
        MuistioVirhe(QStringLiteral("Tarkista maksuaineiston polku! "));
    }
}

void TFrmPTilit::SpeedButton2Click()
{
    const QString valittu = ValitseKansio(this, kentta("MAPolku"));
    if (!valittu.isEmpty())
        asetaKentta("MAPolku", valittu);
}

void TFrmPTilit::SpeedButton5Click()
{
    // The typed text is written first, so the chooser starts from it.
    EdMaksutili->kirjoita();
    QString tili = kentta("MaksuTili");
    ValitseTili(tili);
    try {
        // The chosen account is posted at once, and the row is put back into edit.
        asetaKentta("MaksuTili", tili);
        tilit().post();
        tilit().edit();
    } catch (const std::exception &e) {
        // A failed store is reported, and the dialog stays open.
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    EdMaksutili->setFocus();
}

bool TFrmPTilit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EdMaksutili) {
        const auto *nappain = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
        // A double-click, Alt+Down or keypad + in the ledger-account edit opens the chooser, and
        // the event is consumed.
        const bool avaa = event->type() == QEvent::MouseButtonDblClick
            || (nappain && nappain->key() == Qt::Key_Down && nappain->modifiers().testFlag(Qt::AltModifier))
            || (nappain && nappain->key() == Qt::Key_Plus && nappain->modifiers().testFlag(Qt::KeypadModifier));
        if (avaa) {
            SpeedButton5Click();
            return true;
        }
    }
    return TKQDialog::eventFilter(watched, event);
}

void TFrmPTilit::DBLUCPOhjExit()
{
    try {
        const int nro = DBLUCPOhj->currentData().toInt();
        // A folder is suggested only when a program is selected and the account has no folder yet,
        // so a folder already given is never replaced.
        if (DBLUCPOhj->currentIndex() < 0 || !kentta("MAPolku").isEmpty())
            return;
        Table &ohjelmat = *DModVN->Tb_POhj;
        if (ohjelmat.findKey({nro})) {
            const QString polku = ohjelmat.fieldByName(QStringLiteral("MAPolku")).asString();
            // The program's folder is passed to LuoKotikansioon and then stored for the account.
            LuoKotikansioon(polku);
            asetaKentta("MAPolku", polku);
        }
    } catch (const std::exception &) {
        // A folder that cannot be suggested is left for the user to give.
    }
}

void TFrmPTilit::btsPaivitaPankkiOhjelmatClick()
{
    Table &ohjelmat = *DModVN->Tb_POhj;
    try {
        // The program table must be open before rows can be appended. If opening fails, it is
        // reported and nothing is added.
        if (!ohjelmat.isActive())
            ohjelmat.open();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("btsPaivitaPankkiOhjelmatClick: ") + virheTeksti(e), 0);
        return;
    }
    for (const Esiasetus &e : Esiasetukset) {
        // Each preset is asked separately, and No skips only that one.
        if (MuistioKysy(QString::fromUtf8(e.kysymys)) != QMessageBox::Yes)
            continue;
        int nro = 0;
        try {
            // Program numbers come from UusiTunnus on the settings database. If it fails, the
            // remaining presets are not offered.
            nro = UusiTunnus(QStringLiteral("OR_POhj"), QStringLiteral("Nro"), 1, schema::SettingsDatabase);
        } catch (const std::exception &virhe) {
            TDModVN::Ilmoita(QStringLiteral("btsPaivitaPankkiOhjelmatClick: ") + virheTeksti(virhe), 0);
            break;
        }
        ohjelmat.append();
        ohjelmat.fieldByName(QStringLiteral("Nro")).setAsInteger(nro);
        ohjelmat.fieldByName(QStringLiteral("LMPTyyppi")).setAsInteger(e.tyyppi);
        ohjelmat.fieldByName(QStringLiteral("Nimi")).setAsString(QString::fromUtf8(e.nimi));
        // The home-relative folder is expanded through KotikansionPolku.
        ohjelmat.fieldByName(QStringLiteral("MAPolku")).setAsString(KotikansionPolku(QString::fromUtf8(e.polku)));
        ohjelmat.fieldByName(QStringLiteral("Ohjelma")).setAsString(QString::fromUtf8(e.ohjelma));
        ohjelmat.fieldByName(QStringLiteral("MANimi")).setAsString(QString::fromUtf8(e.maNimi));
        ohjelmat.post();
    }
    // The combo is refilled, so new programs can be chosen at once.
    taytaPankkiohjelmat();
}

// Compares the normalised IBAN of the current row with every stored account, so spaces and case
// cannot hide a duplicate. It is asked only while the row is being inserted, before it is posted.
bool TFrmPTilit::onJoOlemassa() const
{
    const QString iban = normalisoituIBAN(kentta("IBANTilinumero"));
    Query q;
    q.setDatabase(DModVN->DatabaseVN);
    q.setSql(QStringLiteral("SELECT IBANTilinumero FROM PTILIT"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (normalisoituIBAN(q.fieldByName(QStringLiteral("IBANTilinumero")).asString()) == iban)
            return true;
    }
    return false;
}

bool TFrmPTilit::saaSulkea()
{
    // A ledger account the chart does not hold is corrected first.
    if (!KentatKelpaavat(this))
        return false;
    // The edits write their text into the row before the checks.
    for (TKenttaEdit *e : {DBEditIban, DBEditBIC, DBEditTilinNimi, DBEditTunnusSepa, DBEdMAPolku})
        e->kirjoita();
    const QString iban = kentta("IBANTilinumero");
    if (iban.isEmpty() || kentta("BICKoodi").isEmpty()) {
        MuistioVirhe(QStringLiteral("Pankkitilitiedot on puuttelliset. Iban-numero tai BIC-koodi puuttuvat."));
        return false;
    }
    // The insert state is read before anything can post the row.
    const bool uusi = tilit().state() == Dataset::State::Insert;
    // An IBAN that fails the check passes with a notice and skips the remaining checks. It returns
    // without posting here; MuokkaaPankkitileja posts after an accepted close.
    if (!OnkoIBANOikein(iban)) {
        MuistioIlmoitus(QStringLiteral("Ulkomaalainen tili talletetaan. Tällä ei voi tehdä maksuaineistoa."));
        return true;
    }
    // Only a new account is checked for a duplicate IBAN.
    if (uusi && onJoOlemassa()) {
        MuistioIlmoitus(QStringLiteral("Tilinumero on jo olemassa. Et voi lisätä samaa tiliä useaan kertaan!"));
        return false;
    }
    asetaKentta("IBANTilinumero", iban.toUpper());
    const Field &ohjelma = tilit().fieldByName(QStringLiteral("PankkiOhjelma"));
    const struct {
        bool puuttuu;
        const char *viesti;
    } tarkistukset[] = {
        {ohjelma.isNull() || ohjelma.asInteger() == -1, "Valitse pankkiohjelma!"},
        {kentta("TunnusSepa").isEmpty(), "Syötä tilin maksatus/palvelu -tunnus!"},
        {!QFileInfo(kentta("MAPolku")).isDir(), "Maksuaineiston hakemistopolkua ei ole olemassa levyllä!"},
        {kentta("TilinNimi").isEmpty(), "Tilin nimeä ei ole annettu. Anna tilille nimi !"},
    };
    // The first failing check is shown, and the dialog stays open.
    for (const auto &t : tarkistukset) {
        if (t.puuttuu) {
            MuistioIlmoitus(QString::fromUtf8(t.viesti));
            return false;
        }
    }
    // Every check passed, so the row is posted.
    DModVN->PostaaTaulu(&tilit());
    return true;
}

void TFrmPTilit::done(int tulos)
{
    if (tulos == Abort) {
        // Abort cancels only a row in edit or insert. A row being browsed closes at once.
        if (tilit().state() == Dataset::State::Edit || tilit().state() == Dataset::State::Insert) {
            // Typed changes are not dropped without a word; "Peruuta" keeps them.
            if (!SaaLuopua(tilit().modified()))
                return;
            tilit().cancel();
        }
    } else if (!saaSulkea()) {
        return;
    }
    TKQDialog::done(tulos);
}

int MuokkaaPankkitileja(QWidget *omistaja)
{
    Table &t = tilit();
    // The table's filter is switched on before the dialog opens.
    t.setFiltered(true);
    if (TCustomKQForm::execute<TFrmPTilit>(omistaja, [](TFrmPTilit &f) { f.BtnIns->show(); }) != QDialog::Accepted)
        return 0;
    // A row still in edit or insert after OK is posted here. This is the case for a foreign IBAN
    // that saaSulkea let through unposted.
    if (t.state() == Dataset::State::Edit || t.state() == Dataset::State::Insert)
        t.post();
    // Returns the number of the current account, or 0 when the table is empty or the dialog was
    // not accepted.
    return t.isEmpty() ? 0 : t.fieldByName(QStringLiteral("Nro")).asInteger();
}
