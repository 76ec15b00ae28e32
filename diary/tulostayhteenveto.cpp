/*
 * The dialog for the diary summary printout, built on the date-period form. It shows two
 * multi-select grids, one of event types and one of work sites, with an itemise check box and a
 * status bar under them. The constructor only builds the widgets and the two queries; the queries
 * are opened and the grids filled on the first show, with every row selected. The OK action is
 * rewired to btnOKClick. It reads the chosen identifiers, lets the base form check the period, and
 * then hands the lists, the check box and AlkuPvm/LoppuPvm to the report hub.
 */
#include "diary/tulostayhteenveto.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "diary/gridpohja.h"
#include "diary/monivalinta.h"
#include "framework/grid/kqdbgrid.h"
#include "printing/tulosta.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Wraps a new grid in a titled group box and adds the box to `asettelu`. The box is parented to
// `isa` and the grid to the box, so Qt deletes both with the dialog. The grid is returned for the
// caller to keep as a member.
TKQDBGrid *ruudukkoRyhmaan(const QString &otsikko, const char *nimi, QWidget *isa, QLayout *asettelu)
{
    auto *ryhma = new QGroupBox(otsikko, isa);
    auto *sisalto = new QVBoxLayout(ryhma);
    auto *ruudukko = new TKQDBGrid(ryhma);
    ruudukko->setObjectName(QString::fromLatin1(nimi));
    ruudukko->setMinimumHeight(160);
    sisalto->addWidget(ruudukko);
    asettelu->addWidget(ryhma);
    return ruudukko;
}

} // namespace

TFormPaivakirjaTulostaYhteenveto::TFormPaivakirjaTulostaYhteenveto(QWidget *owner)
    : TFormNaytaPaivamaaralla(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaTulostaYhteenveto"));
    setWindowTitle(QStringLiteral("Päivätapahtumien yhteenveto"));
    ActionOK->setText(QStringLiteral("&Tulosta"));
    ButtonOK->setText(QStringLiteral("&Tulosta"));

    QueryTLajit = new TVNQuery(this);
    QueryTLajit->setObjectName(QStringLiteral("QueryTLajit"));
    QueryTLajit->setSql(QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_TLajit ORDER BY Tunnus"));
    QueryTyokohteet = new TVNQuery(this);
    QueryTyokohteet->setObjectName(QStringLiteral("QueryTyokohteet"));
    QueryTyokohteet->setSql(QStringLiteral("SELECT Nimi, Tunnus FROM VN_PK_Tyokohteet ORDER BY Nimi COLLATE FINNISH, Tunnus"));

    auto *listat = new QHBoxLayout;
    GridTLajit = ruudukkoRyhmaan(QStringLiteral("Tulostettavat tapahtumalajit"), "GridTLajit", mainArea(), listat);
    GridTyokohteet = ruudukkoRyhmaan(QStringLiteral("Tulostettavat työkohteet"), "GridTyokohteet", mainArea(), listat);
    auto *erittely = new QGroupBox(QStringLiteral("Erittely"), mainArea());
    auto *erittelyAsettelu = new QVBoxLayout(erittely);
    CheckBoxErittele = new QCheckBox(QStringLiteral("Erittele työkohteittain"), erittely);
    CheckBoxErittele->setObjectName(QStringLiteral("CheckBoxErittele"));
    CheckBoxErittele->setChecked(true);
    erittelyAsettelu->addWidget(CheckBoxErittele);
    StatusBar1 = new QStatusBar(mainArea());
    StatusBar1->setSizeGripEnabled(false);
    // The cast is unchecked, so mainArea() must already carry a QVBoxLayout when this constructor
    // runs.
    auto *asettelu = static_cast<QVBoxLayout *>(mainArea()->layout());
    // Stretch 1 gives the two lists all spare height; the Erittely box and the status bar keep
    // their natural height.
    asettelu->addLayout(listat, 1);
    asettelu->addWidget(erittely);
    asettelu->addWidget(StatusBar1);
    // Both grids get the same multi-select setup, and both report to the one StatusBar1.
    for (TKQDBGrid *ruudukko : {GridTLajit, GridTyokohteet})
        AsetaMonivalinta(*ruudukko, StatusBar1);

    // Drops any slot of this form already attached to ActionOK's triggered signal, so pressing
    // Tulosta runs btnOKClick alone rather than alongside an earlier handler.
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TFormPaivakirjaTulostaYhteenveto::btnOKClick);
    resize(640, 520);
}

void TFormPaivakirjaTulostaYhteenveto::showEvent(QShowEvent *event)
{
    TFormNaytaPaivamaaralla::showEvent(event);
    // An open query marks a show that has already happened. Later shows keep the grids and
    // whatever the user selected instead of reopening and reselecting everything.
    if (QueryTLajit->isActive())
        return;
    QueryTLajit->open();
    QueryTyokohteet->open();
    // Tunnus stays in the dataset but is hidden from view, because btnOKClick reads the selection
    // by that column.
    AsetaSarake(*QueryTLajit, QStringLiteral("Tunnus"), {}, {}, false);
    AsetaSarake(*QueryTLajit, QStringLiteral("Nimi"), QStringLiteral("Tapahtumalaji"));
    AsetaSarake(*QueryTyokohteet, QStringLiteral("Tunnus"), {}, {}, false);
    AsetaSarake(*QueryTyokohteet, QStringLiteral("Nimi"), QStringLiteral("Työkohde"));
    GridTLajit->setDataset(QueryTLajit);
    GridTyokohteet->setDataset(QueryTyokohteet);
    ValitseKaikki(*GridTLajit);
    ValitseKaikki(*GridTyokohteet);
}

void TFormPaivakirjaTulostaYhteenveto::btnOKClick()
{
    // The selections are read before the period check, but they are only used once the base form
    // accepts the dates.
    const QList<int> tlajit = ValitutArvot(*GridTLajit, QStringLiteral("Tunnus"));
    const QList<int> tyokohteet = ValitutArvot(*GridTyokohteet, QStringLiteral("Tunnus"));
    // A refused year or date prints nothing; the dialog waits for its correction.
    if (!TFormNaytaPaivamaaralla::btnOKClick())
        return;
    try {
        // A hub is made for each print and goes away when the try block ends.
        TFormTulosta hub;
        hub.TulostaPaivaansioYhteenveto(tlajit, tyokohteet, CheckBoxErittele->isChecked(), AlkuPvm, LoppuPvm);
    } catch (const std::exception &e) {
        // Any standard exception from the print becomes a message prefixed with the action's name,
        // and the dialog stays open.
        TDModVN::Ilmoita(QStringLiteral("Act_TulostaPaivaansioYhteenvetoExecute: ") + virheTeksti(e), 0);
    }
}
