/*
 * Builds the "Tilöinnin hallinta" dialog and runs its one command. From the checked conditions it
 * builds a WHERE clause with named parameters, lists the names of the matching pay types for the
 * user to confirm, then sets their account number with one UPDATE that uses the same clause and
 * parameters. The new account is checked before anything is read or written. The annual-notice
 * codes are loaded from the base database when the dialog is built.
 */
#include "filings/bookkeeping/tilioinninhallinta.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/kirjanpitotili.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "platform/db/query.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormTilioinninHallinta::TFormTilioinninHallinta(QWidget *owner, KayttajaViestit *viestit)
    : TKQDialog(owner)
    , m_viestit(viestit ? *viestit : OletusViestit())
{
    setObjectName(QStringLiteral("FormTilioinninHallinta"));
    setWindowTitle(QStringLiteral("Tilöinnin hallinta"));
    auto *sivu = new QVBoxLayout(mainArea());
    auto *ehdot = new QGroupBox(QStringLiteral("Ehdot ja rajaukset"), mainArea());
    auto *ruudukko = new QGridLayout(ehdot);
    cbTyyppi = new QCheckBox(QStringLiteral("Tyyppi"), ehdot);
    comboTyyppi = new QComboBox(ehdot);
    const QStringList tyypit = {QStringLiteral("Otsikko"), QStringLiteral("Teksti"), QStringLiteral("Tulot (EPA)"),
                                QStringLiteral("Vähennykset"), QStringLiteral("Kiinteät vähennykset")};
    // The item data is the position plus one, so "Otsikko" carries 1 and "Kiinteät vähennykset"
    // carries 5. This number is what PLTyyppi is compared with.
    for (int i = 0; i < tyypit.size(); ++i)
        comboTyyppi->addItem(tyypit[i], i + 1);
    cbNumeronAlku = new QCheckBox(QStringLiteral("Numero tai sen alku"), ehdot);
    EditNumero = new TKokonaislukuRivi(0, 9999, ehdot);
    cbVISE = new QCheckBox(QStringLiteral("Vuosi-ilmoituskoodi"), ehdot);
    comboVuosiIlm = new QComboBox(ehdot);
    cbTilinro = new QCheckBox(QStringLiteral("Tilinro"), ehdot);
    EditTilinro = new QLineEdit(ehdot);
    // Each check box sits in column 0 of its grid row, with its input in column 1, in the same
    // order in which Button1Click tests the conditions.
    const QList<QPair<QCheckBox *, QWidget *>> rivit = {
        {cbTyyppi, comboTyyppi}, {cbNumeronAlku, EditNumero}, {cbVISE, comboVuosiIlm}, {cbTilinro, EditTilinro}};
    for (int i = 0; i < rivit.size(); ++i) {
        ruudukko->addWidget(rivit[i].first, i, 0);
        ruudukko->addWidget(rivit[i].second, i, 1);
    }
    auto *kohde = new QGroupBox(QStringLiteral("Ohjataan tilille"), mainArea());
    auto *kohdeRivi = new QHBoxLayout(kohde);
    EditUusiTili = new QLineEdit(kohde);
    kohdeRivi->addWidget(new QLabel(QStringLiteral("Tilinro"), kohde));
    kohdeRivi->addWidget(EditUusiTili);
    sivu->addWidget(ehdot);
    sivu->addWidget(kohde);
    for (auto [olio, nimi] : {std::pair<QObject *, const char *>{cbTyyppi, "cbTyyppi"}, {comboTyyppi, "comboTyyppi"},
                              {cbNumeronAlku, "cbNumeronAlku"}, {EditNumero, "EditNumero"}, {cbVISE, "cbVISE"},
                              {comboVuosiIlm, "comboVuosiIlm"}, {cbTilinro, "cbTilinro"}, {EditTilinro, "EditTilinro"},
                              {EditUusiTili, "EditUusiTili"}})
        olio->setObjectName(QLatin1String(nimi));

    ButtonOK->setText(QStringLiteral("&Toteuta"));
    ButtonCancel->setText(QStringLiteral("Sulje"));
    // OK no longer triggers ActionOK and runs Button1Click instead. Button1Click never closes the
    // dialog, so several moves can be made in a row, and only "Sulje" leaves.
    disconnect(ButtonOK, &QPushButton::clicked, ActionOK, &QAction::trigger);
    connect(ButtonOK, &QPushButton::clicked, this, &TFormTilioinninHallinta::Button1Click);

    Query koodit;
    koodit.setDatabase(DModVN->DatabasePeruste);
    // Each code is shown as its form number and name. Its Tunnus is kept as item data and is the
    // value that PLVuosiIlmKoodi is compared with.
    koodit.setSql(QStringLiteral("SELECT Tunnus, CAST(LomakeNro AS TEXT) || ' ' || Nimi FROM VN_VISE_koodit ORDER BY Tunnus"));
    koodit.open();
    for (koodit.first(); !koodit.eof(); koodit.next())
        comboVuosiIlm->addItem(koodit.field(1).asString(), koodit.field(0).value());
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

void TFormTilioinninHallinta::Button1Click()
{
    // A number longer than a pay type's is corrected first.
    if (!KentatKelpaavat(this))
        return;
    // With no condition checked, nothing would follow the WHERE built below, so the command stops
    // before any query.
    if (!cbTyyppi->isChecked() && !cbNumeronAlku->isChecked() && !cbVISE->isChecked() && !cbTilinro->isChecked()) {
        m_viestit.virhe(QStringLiteral("Valitse joku ehdoista!"));
        return;
    }
    QStringList ehdot;
    QVariantMap arvot;
    // lisaa stores each condition together with its parameter, so every placeholder in the clause
    // has a value in arvot. The same pair then drives both the preview and the update.
    auto lisaa = [&](const QString &ehto, const QString &nimi, const QVariant &arvo) {
        ehdot << ehto;
        arvot.insert(nimi, arvo);
    };
    if (cbTyyppi->isChecked())
        lisaa(QStringLiteral("(PLTyyppi = :Tyyppi)"), QStringLiteral("Tyyppi"), comboTyyppi->currentData());
    if (cbNumeronAlku->isChecked()) {
        // An empty number would leave the pattern as just '%', which matches every pay type, so it
        // is refused here.
        if (EditNumero->text().isEmpty()) {
            m_viestit.virhe(QStringLiteral("Anna palkkalajin numero tai sen alku!"));
            return;
        }
        // The number is compared as text on its first four characters. Typing 12 gives LIKE '12%',
        // which takes 12, 120, 1234 and 12345 (through its prefix '1234'), but not 312.
        lisaa(QStringLiteral("(SUBSTR(CAST(PLNro AS TEXT), 1, 4) LIKE :Nro || '%')"), QStringLiteral("Nro"), EditNumero->text());
    }
    if (cbVISE->isChecked()) {
        // The index is -1 when the combo has no codes or none is current.
        if (comboVuosiIlm->currentIndex() < 0) {
            m_viestit.virhe(QStringLiteral("Valitse vuosi-ilmoituskoodi!"));
            return;
        }
        lisaa(QStringLiteral("(PLVuosiIlmKoodi = :Vise)"), QStringLiteral("Vise"), comboVuosiIlm->currentData());
    }
    // A null account compares as the empty string, so an empty Tilinro field selects the pay types
    // that have no account.
    if (cbTilinro->isChecked())
        lisaa(QStringLiteral("(COALESCE(PLTiliNro, '') = :Tili)"), QStringLiteral("Tili"), EditTilinro->text().trimmed());
    const QString uusiTili = EditUusiTili->text().trimmed();
    Database &db = *DModVN->DatabaseVN;
    // If the check returns a message, the command stops before the preview, and focus goes back to
    // the target field for correction.
    if (const QString virhe = KirjanpitotilinVirhe(db, uusiTili); !virhe.isEmpty()) {
        m_viestit.virhe(virhe);
        EditUusiTili->setFocus();
        return;
    }
    // One clause text serves both statements, with each condition on its own line. Two checked
    // conditions give "WHERE (PLTyyppi = :Tyyppi)" followed by "AND (...)".
    const QString ehto = QStringLiteral("\nWHERE ") + ehdot.join(QStringLiteral("\nAND "));
    Query nimet;
    nimet.setDatabase(&db);
    // No year condition is added, so the names of the matching pay types of every pay year are
    // listed, in year and number order.
    nimet.setSql(QStringLiteral("SELECT PLNimi FROM VN_Palkkalajit") + ehto + QStringLiteral("\nORDER BY PLPalkkaVuosi, PLNro"));
    for (auto it = arvot.begin(); it != arvot.end(); ++it)
        nimet.setParam(it.key(), it.value());
    nimet.open();
    QString luettelo;
    for (nimet.first(); !nimet.eof(); nimet.next())
        luettelo += nimet.field(0).asString() + u'\r';
    // Nothing changes unless the user answers yes. When no pay type matches, the list is empty but
    // the question is still asked.
    if (!m_viestit.kysy(windowTitle(), QStringLiteral("Komento vaikuttaa seuraviin palkkalajeihin: \r") + luettelo
                                           + QStringLiteral("\r\rHaluatko jatkaa?")))
        return;
    Query paivitys;
    paivitys.setDatabase(&db);
    paivitys.setSql(QStringLiteral("UPDATE VN_Palkkalajit SET PLTiliNro = :UusiTili") + ehto);
    for (auto it = arvot.begin(); it != arvot.end(); ++it)
        paivitys.setParam(it.key(), it.value());
    // An empty target is written as NULL rather than as an empty string, which takes the account
    // off the chosen pay types.
    paivitys.setParam(QStringLiteral("UusiTili"), uusiTili.isEmpty() ? QVariant() : QVariant(uusiTili));
    // The number that execute returns is reported to the user as the count of pay types updated.
    const int muutettu = paivitys.execute();
    m_viestit.tieto(QStringLiteral("Palkkalajeja päivitetty: %1 kpl.").arg(muutettu));
}
