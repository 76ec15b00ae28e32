/*
 * Edit dialog and list window for the diary's event types in VN_PK_TLajit. The list window shows
 * each type with its unit abbreviation and its pay type of the current pay year, and creates the
 * edit dialog in formCreate. Before the base add, it asks for a new identifier and passes it
 * through UusiTunnus, which showEvent writes into the inserted record. The edit dialog refills its
 * unit and pay-type combos on every show and after the units window closes. It keeps the default
 * price's sign in line with the pay type's PLPlusMiinus, and refuses to store a pay type the diary
 * rejects.
 */
#include "diary/tlajit.h"

#include "data/dmodvn.h"
#include "data/vnquery.h"
#include "diary/tunnuskysely.h"
#include "diary/yksikot.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/rivinpalkkalaji.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QToolButton>

TFormPaivakirjaTLajitEdit::TFormPaivakirjaTLajitEdit(QWidget *owner)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaTLajitEdit"));
    AvainKentta = QStringLiteral("Tunnus");
    // The same table dataset is edited here and assigned to dsEdit in the list window's
    // formCreate.
    dsEdit = DModVN->Tb_PK_TLajit;
    auto *lomake = new QFormLayout(PanelData);
    // Each field editor is named and bound to one column of dsEdit.
    const auto kentta = [&](const char *nimi, const QString &sarake) {
        auto *e = new TDBEdit(PanelData);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(dsEdit, sarake);
        return e;
    };
    DBEditTunnus = kentta("DBEditTunnus", QStringLiteral("Tunnus"));
    // The identifier cannot be typed; on insert showEvent fills it from UusiTunnus.
    DBEditTunnus->setLukittu(true);
    DBEditTunnus->setEnabled(false);
    lomake->addRow(QStringLiteral("Tunnus"), DBEditTunnus);
    DBEditNimi = kentta("DBEditNimi", QStringLiteral("Nimi"));
    DBEditNimi->setMaxLength(40);
    lomake->addRow(QStringLiteral("Nimi"), DBEditNimi);

    auto *yksikkoRivi = new QHBoxLayout;
    ComboYksikko = new TDBComboBox(PanelData);
    ComboYksikko->setObjectName(QStringLiteral("ComboYksikko"));
    ComboYksikko->sido(dsEdit, QStringLiteral("Yksikko"));
    SpeedButtonYksikot = new QToolButton(PanelData);
    SpeedButtonYksikot->setObjectName(QStringLiteral("SpeedButtonYksikot"));
    SpeedButtonYksikot->setText(QStringLiteral("..."));
    SpeedButtonYksikot->setToolTip(QStringLiteral("Yksiköt"));
    SpeedButtonYksikot->setFocusPolicy(Qt::NoFocus);
    // After the units window closes, the lists are refilled and show the record's values again, so
    // a unit added there can be chosen at once.
    connect(SpeedButtonYksikot, &QToolButton::clicked, this, [this] {
        CreateAndShowModal<TFormPaivakirjaYksikot>();
        taytaListat();
    });
    yksikkoRivi->addWidget(ComboYksikko, 1);
    yksikkoRivi->addWidget(SpeedButtonYksikot);
    lomake->addRow(QStringLiteral("Yksikkö"), yksikkoRivi);

    DBEditOletushinta = kentta("DBEditOletushinta", QStringLiteral("Oletushinta"));
    lomake->addRow(QStringLiteral("Oletushinta"), DBEditOletushinta);
    ComboPalkkalaji = new TDBComboBox(PanelData);
    ComboPalkkalaji->setObjectName(QStringLiteral("ComboPalkkalaji"));
    ComboPalkkalaji->sido(dsEdit, QStringLiteral("Palkkalaji"));
    ComboPalkkalaji->setMinimumContentsLength(30);
    lomake->addRow(QStringLiteral("Palkkalaji"), ComboPalkkalaji);
    DBMemoSelite = new TDBMemo(PanelData);
    DBMemoSelite->setObjectName(QStringLiteral("DBMemoSelite"));
    DBMemoSelite->sido(dsEdit, QStringLiteral("Selite"));
    DBMemoSelite->setFixedHeight(60);
    DBMemoSelite->setTabChangesFocus(true);
    lomake->addRow(QStringLiteral("Selite"), DBMemoSelite);
    DBEditTaara = kentta("DBEditTaara", QStringLiteral("Taara"));
    LabelTaara = new QLabel(QStringLiteral("Taara (kg)"), PanelData);
    lomake->addRow(LabelTaara, DBEditTaara);

    connect(ComboPalkkalaji, &TDBComboBox::muuttui, this, [this] { ComboPalkkalajiClick(); });
    // The typed price is written to the field first, because ComboPalkkalajiClick reads the field
    // and not the editor's text.
    connect(DBEditOletushinta, &QLineEdit::editingFinished, this, [this] {
        DBEditOletushinta->kirjoita();
        ComboPalkkalajiClick();
    });
    setProperty("helpContext", 10220);
    resize(560, 360);
}

void TFormPaivakirjaTLajitEdit::taytaListat()
{
    ComboYksikko->clear();
    {
        TVNQuery q;
        // The combo shows each abbreviation and stores its Tunnus.
        q.setSql(QStringLiteral("SELECT Tunnus, Lyhenne FROM VN_PK_Yksikot ORDER BY Lyhenne COLLATE FINNISH"));
        for (const auto &kohta : KyselynKohdat(q, QStringLiteral("Lyhenne"), QStringLiteral("Tunnus")))
            ComboYksikko->lisaa(kohta.first, kohta.second);
    }
    // A blank row for no pay type, then the pay types of the current year
    // that a pay row fetched from the diary may carry.
    ComboPalkkalaji->clear();
    // The blank row carries "0", which an empty Palkkalaji field is mapped to below.
    ComboPalkkalaji->lisaa(QString(), QStringLiteral("0"));
    {
        TVNQuery q;
        // Only pay types with PLTyyppi above 2 are offered, each labelled as its number followed
        // by its name.
        q.setSql(QStringLiteral("SELECT PLNro, CAST(PLNro AS TEXT) || ' ' || PLNimi PLNimi FROM VN_PALKKALAJIT "
                                "WHERE PLPalkkavuosi = :Palkkavuosi AND PLTyyppi > 2 ORDER BY PLNro"));
        q.setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
        for (const auto &kohta : KyselynKohdat(q, QStringLiteral("PLNimi"), QStringLiteral("PLNro"))) {
            // Pay types for which PaivakirjanPalkkalajiTorjutaan gives a reason are left out;
            // tallennusEste uses the same check.
            if (PaivakirjanPalkkalajiTorjutaan(kohta.second.toInt()).isEmpty())
                ComboPalkkalaji->lisaa(kohta.first, kohta.second);
        }
    }
    // The lists show the record's values again.
    ComboYksikko->setValue(dsEdit->fieldByName(QStringLiteral("Yksikko")).asString());
    const QString palkkalaji = dsEdit->fieldByName(QStringLiteral("Palkkalaji")).asString();
    ComboPalkkalaji->setValue(palkkalaji.isEmpty() ? QStringLiteral("0") : palkkalaji);
}

void TFormPaivakirjaTLajitEdit::showEvent(QShowEvent *event)
{
    TFormPaivakirjaEditPohja::showEvent(event);
    // Refilled on every show, since units or pay types may have changed since the last one.
    taytaListat();
    LabelTaara->show();
    DBEditTaara->show();
    DBEditTunnus->setEnabled(false);
    // On insert, the identifier asked for by the list window goes into Tunnus, and the name is
    // opened for typing.
    if (dsEdit->state() == Dataset::State::Insert) {
        setWindowTitle(QStringLiteral("Tapahtumalajin lisäys"));
        dsEdit->fieldByName(QStringLiteral("Tunnus")).setValue(UusiTunnus);
        DBEditNimi->setEnabled(true);
        DBEditNimi->setFocus();
    } else {
        setWindowTitle(QStringLiteral("Tapahtumalajin muokkaus"));
        ComboYksikko->setFocus();
    }
}

QString TFormPaivakirjaTLajitEdit::tallennusEste() const
{
    // The same check that filters the combo catches a record still carrying a pay type that is now
    // refused.
    const QString syy = PaivakirjanPalkkalajiTorjutaan(dsEdit->fieldByName(QStringLiteral("Palkkalaji")).asInteger());
    if (syy.isEmpty())
        return {};
    return syy + QStringLiteral(" Valitse tapahtumalajille toinen palkkalaji tai jätä palkkalaji tyhjäksi.");
}

double TFormPaivakirjaTLajitEdit::Etumerkillaan(double hinta, std::optional<int> plusMiinus)
{
    // With no pay type, or one not found for the current year, the price is kept as it is.
    if (!plusMiinus)
        return hinta;
    // Rounding applies only when the sign flips: 2.3456 with a negative PLPlusMiinus gives 234.56,
    // which rounds to 235, so the result is -2.35. A price of -1.5 with a negative one returns
    // -1.5 untouched.
    const double pyoristetty = qRound64(std::abs(hinta) * 100) / 100.0;
    if (*plusMiinus < 0 && hinta > 0)
        return -pyoristetty;
    if (*plusMiinus >= 0 && hinta < 0)
        return pyoristetty;
    return hinta;
}

void TFormPaivakirjaTLajitEdit::ComboPalkkalajiClick()
{
    Field &hinta = dsEdit->fieldByName(QStringLiteral("Oletushinta"));
    // A price left empty stays empty.
    if (hinta.isNull())
        return;
    std::optional<int> plusMiinus;
    const int palkkalaji = ComboPalkkalaji->value().toInt();
    // 0 is the blank row, so plusMiinus stays unset.
    if (palkkalaji != 0) {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PLPlusMiinus FROM VN_PALKKALAJIT WHERE PLNro = :PLNro AND PLPalkkavuosi = :Vuosi"));
        q.setParam(QStringLiteral("PLNro"), palkkalaji);
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.open();
        if (!q.isEmpty())
            plusMiinus = q.fieldByName(QStringLiteral("PLPlusMiinus")).asInteger();
    }
    const double uusi = Etumerkillaan(hinta.asFloat(), plusMiinus);
    // The record is left alone when the sign already fits, so it is not put into edit state
    // needlessly.
    if (uusi == hinta.asFloat())
        return;
    // The dataset must be in edit state before the field takes the new value.
    if (dsEdit->state() == Dataset::State::Browse)
        dsEdit->edit();
    hinta.setValue(uusi);
}

TFormPaivakirjaTLajit::TFormPaivakirjaTLajit(QWidget *owner)
    : TFormGridEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaTLajit"));
    setWindowTitle(QStringLiteral("Tapahtumalajit"));
    setProperty("helpContext", 10220);
    QueryGridTLajit = new TVNQuery(this);
    // LEFT JOIN with this WHERE keeps types whose pay type has a row for the given year and types
    // with no matching pay-type row. A type whose pay type has rows only for other years meets
    // neither condition.
    QueryGridTLajit->setSql(
        QStringLiteral("SELECT t.Tunnus, t.Nimi, t.Yksikko, y.Lyhenne LookupYksikko, t.Oletushinta, t.Palkkalaji, "
                       "t.LomveraTapahtumalaji, t.Selite, CAST(p.PLNro AS TEXT) || ' ' || p.PLNimi PalkkalajiNroJaNimi "
                       "FROM VN_PK_TLajit t "
                       "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = t.Yksikko "
                       "LEFT JOIN VN_PALKKALAJIT p ON p.PLNro = t.Palkkalaji "
                       "WHERE p.PLPalkkavuosi = :Palkkavuosi OR p.PLPalkkavuosi IS NULL "
                       "ORDER BY PalkkalajiNroJaNimi, t.Tunnus"));
}

void TFormPaivakirjaTLajit::formCreate()
{
    TFormGridEditPohja::formCreate();
    AsetaPoistonVahvistus();
    dsGrid = QueryGridTLajit;
    dsEdit = DModVN->Tb_PK_TLajit;
    // The edit dialog browses the grid's query through dsSelaus.
    MuokkausLomake = std::make_unique<TFormPaivakirjaTLajitEdit>(this);
    MuokkausLomake->dsSelaus = dsGrid;
    AvainKentta = QStringLiteral("Tunnus");
    // The year is set before the query is opened.
    QueryGridTLajit->setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
    QueryGridTLajit->open();
    Dataset &q = *QueryGridTLajit;
    AsetaSarake(q, QStringLiteral("Tunnus"), QStringLiteral("Nro"));
    AsetaSarake(q, QStringLiteral("LookupYksikko"), QStringLiteral("Yksikkö"));
    AsetaSarake(q, QStringLiteral("Oletushinta"), {}, QStringLiteral("#,###0.000"));
    AsetaSarake(q, QStringLiteral("PalkkalajiNroJaNimi"), QStringLiteral("Keräillään palkkalajille"));
    // These columns are hidden but stay in the query.
    for (const char *piilo : {"LomveraTapahtumalaji", "Selite", "Palkkalaji", "Yksikko"})
        AsetaSarake(q, QString::fromLatin1(piilo), {}, {}, false);
    DataGrid->setDataset(QueryGridTLajit);
}

void TFormPaivakirjaTLajit::Act_LisaaExecute()
{
    // The cast holds because formCreate creates MuokkausLomake as this type; formCreate must have
    // run first.
    auto &lomake = static_cast<TFormPaivakirjaTLajitEdit &>(*MuokkausLomake);
    // A cancelled question stops the add. Otherwise UusiTunnus is set before the base add opens
    // the dialog, whose showEvent writes it into the record.
    if (!KysyUusiTunnus(this, QStringLiteral("VN_PK_TLajit"), QStringLiteral("Anna tapahtumalajin tunnus"),
                        QStringLiteral("Tapahtumalajintunnus"), lomake.UusiTunnus))
        return;
    TFormGridEditPohja::Act_LisaaExecute();
}
