// The company page and the copy of the company details from the bookkeeping.

#include "data/dmodvn.h"
#include "data/odotuskursori.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "data/yritystunnus.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/formperus.h"
#include "platform/db/schema.h"
#include "payroll/perus/perusviestit.h"
#include "platform/db/table.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a box bound to field `nimi` of `Tb_Yritystiedot` and adds it as a row captioned
// `otsikko`. The object name is "Edit" followed by the field name, so field "Nimi" gives
// "EditNimi". The box is returned so the caller can keep it in a member or set more rules on it.
TDBEdit *kentta(QFormLayout *asettelu, const QString &otsikko, const QString &nimi)
{
    auto *edit = new TDBEdit;
    edit->setObjectName(QStringLiteral("Edit") + nimi);
    edit->sido(DModVN->Tb_Yritystiedot, nimi);
    asettelu->addRow(otsikko, edit);
    return edit;
}

} // namespace

// Builds the company page from three groups of boxes bound to `Tb_Yritystiedot`: name and address,
// contact details, and other details. Below them come a button that runs the copy action and two
// locked boxes showing who last changed the row and when. The caller owns the returned widget, and
// every box belongs to it through its layouts.
QWidget *TFormPerus::luoYrityssivu()
{
    auto *sivu = new QWidget;
    auto *asettelu = new QVBoxLayout(sivu);
    auto *nimiRyhma = new QGroupBox(QStringLiteral("Nimi ja osoite"));
    auto *nimiAsettelu = new QFormLayout(nimiRyhma);
    EditNimi = kentta(nimiAsettelu, QStringLiteral("Nimi"), QStringLiteral("Nimi"));
    // When editing of the name ends, `EditNimiExit` stores the name and also carries it into the
    // company's settings file.
    connect(EditNimi, &QLineEdit::editingFinished, this, &TFormPerus::EditNimiExit);
    kentta(nimiAsettelu, QStringLiteral("Lisänimi"), QStringLiteral("Nimi2"));
    kentta(nimiAsettelu, QStringLiteral("Lähiosoite"), QStringLiteral("KatuOs"));
    EditPostiNro = kentta(nimiAsettelu, QStringLiteral("Postinro"), QStringLiteral("PostiNro"));
    kentta(nimiAsettelu, QStringLiteral("Postitoimipaikka"), QStringLiteral("PosOs"));
    asettelu->addWidget(nimiRyhma);

    auto *yhteys = new QGroupBox(QStringLiteral("Yhteystiedot"));
    auto *yhteysAsettelu = new QFormLayout(yhteys);
    kentta(yhteysAsettelu, QStringLiteral("Puhelin 1"), QStringLiteral("Puhelin1"));
    kentta(yhteysAsettelu, QStringLiteral("Puhelin 2"), QStringLiteral("Puhelin2"));
    kentta(yhteysAsettelu, QStringLiteral("Fax"), QStringLiteral("Fax"));
    kentta(yhteysAsettelu, QStringLiteral("E-mail"), QStringLiteral("Email"));
    kentta(yhteysAsettelu, QStringLiteral("www"), QStringLiteral("www"));
    asettelu->addWidget(yhteys);

    auto *muut = new QGroupBox(QStringLiteral("Muut tiedot"));
    auto *muutAsettelu = new QFormLayout(muut);
    EditYTunnus = kentta(muutAsettelu, QStringLiteral("Y-tunnus / Hetu"), QStringLiteral("LyTunnus"));
    // A row with an empty caption puts the format hint directly under the identifier box.
    muutAsettelu->addRow(QString(), new QLabel(QStringLiteral("( Y-tunnus muotoa NNNNNNNN-T / hetu muotoa ppkkvv-xxxx)")));
    // The box's own rule, the one every file carrying the identifier asks:
    // a refused text stays in the box, the field keeps its value.
    EditYTunnus->setLukutapa(YritystunnusLuettuna);
    // `Act_KopioiYritystiedotExecute` uses this same pair of reading and checking functions, so a
    // typed identifier and a copied one are judged by one rule.
    EditYTunnus->setTarkistus(YritystunnuksenVirhe);
    ComboKotipaikka = new TDBComboBox;
    ComboKotipaikka->setObjectName(QStringLiteral("ComboKotipaikka"));
    // The municipality list is filled only while `Tb_Kunta` is open; otherwise the combo has no
    // items. Text and value are both `KUNTANIMI`, so Kotipaikka stores the municipality's name,
    // not a code. The loop moves the shared `Tb_Kunta` cursor and leaves it past the last row.
    Table &kunnat = *DModVN->Tb_Kunta;
    if (kunnat.isActive()) {
        for (kunnat.first(); !kunnat.eof(); kunnat.next()) {
            const QString nimi = kunnat.fieldByName(QStringLiteral("KUNTANIMI")).asString();
            ComboKotipaikka->lisaa(nimi, nimi);
        }
    }
    ComboKotipaikka->sido(DModVN->Tb_Yritystiedot, QStringLiteral("Kotipaikka"));
    muutAsettelu->addRow(QStringLiteral("Kotipaikka"), ComboKotipaikka);
    asettelu->addWidget(muut);

    // The button copies the action's text and tooltip and fires the action when clicked, so the
    // copy always runs through `Act_KopioiYritystiedotExecute`.
    auto *kopioi = new QPushButton(Act_KopioiYritystiedot->text());
    kopioi->setObjectName(QStringLiteral("BtnKopioi"));
    // With auto-default off, pressing Return in a box does not press the copy button.
    kopioi->setAutoDefault(false);
    kopioi->setToolTip(Act_KopioiYritystiedot->toolTip());
    connect(kopioi, &QPushButton::clicked, Act_KopioiYritystiedot, &QAction::trigger);
    asettelu->addWidget(kopioi);
    // These rows show who last changed the company row and when. Both boxes are locked, and the
    // second row has no caption so the time sits under the editor's name.
    auto *muokannut = new QFormLayout;
    auto *muokkaaja = new TDBEdit;
    muokkaaja->sido(DModVN->Tb_Yritystiedot, QStringLiteral("Muokkaaja"));
    muokkaaja->setLukittu(true);
    auto *aika = new TDBEdit;
    aika->sido(DModVN->Tb_Yritystiedot, QStringLiteral("MuokkausAika"));
    aika->setLukittu(true);
    muokannut->addRow(QStringLiteral("Muokannut:"), muokkaaja);
    muokannut->addRow(QString(), aika);
    asettelu->addLayout(muokannut);
    asettelu->addStretch();
    return sivu;
}

// Stores the name box into the field, then reads the name back from the table; a closed table
// counts as an empty name. A name of two characters or fewer (empty included) stops here. A longer
// name is written to the settings file under YLEISET/YRITYS.
void TFormPerus::EditNimiExit()
{
    EditNimi->kirjoita();
    const QString nimi = DModVN->Tb_Yritystiedot->isActive()
        ? DModVN->Tb_Yritystiedot->fieldByName(QStringLiteral("Nimi")).asString()
        : QString();
    if (nimi.size() <= 2)
        return;
    TXIniFile tiedot(TiedotDatPath(YritysHakemisto));
    tiedot.writeString(QStringLiteral("YLEISET"), QStringLiteral("YRITYS"), nimi);
    // The company type description is looked up only when a model number is found, either under
    // VEXARO/TYYPPI or, failing that, under OHJELMAT/VEXARO. The description must also be empty,
    // or be the text "VEXARO" while the model is not "999". Examples: kuvaus "" with malli "12"
    // runs the query; kuvaus "VEXARO" with malli "999" returns; any other kuvaus returns.
    const QString kuvaus = tiedot.readString(QStringLiteral("VEXARO"), QStringLiteral("kuvaus"), QString());
    QString malli = tiedot.readString(QStringLiteral("VEXARO"), QStringLiteral("TYYPPI"), QString());
    if (malli.isEmpty())
        malli = tiedot.readString(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), QString());
    if (malli.isEmpty() || !(kuvaus.isEmpty() || (malli != QLatin1String("999") && kuvaus == QLatin1String("VEXARO"))))
        return;
    try {
        TVNQueryPer32 q;
        q.setSql(QStringLiteral("SELECT * FROM Yritystyypit WHERE MalliNro = :Malli"));
        // A model text that is not a number converts to 0 and is queried as model 0.
        q.setParam(QStringLiteral("Malli"), malli.toInt());
        q.open();
        // When no type matches the model, an empty description is written.
        tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("kuvaus"),
                           q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("YritysTyyppi")).asString());
    } catch (const std::exception &e) {
        // A query failure is reported with this prefix and not thrown further.
        TDModVN::Ilmoita(QStringLiteral("TallYrittajanNimi: ") + virheTeksti(e), 0);
    }
}

// Copies name, address, phones, identifier and municipality from the bookkeeping's `Maatila` table
// into the company row. It stops with a warning when that table does not exist, and it does
// nothing unless the user confirms.
void TFormPerus::Act_KopioiYritystiedotExecute()
{
    if (!Schema::tableExists(*DModVN->DatabaseVN, QStringLiteral("Maatila"))) {
        Viestit().varoitus(QStringLiteral("Tämän yrityksen tietokannassa ei ole kirjanpito-ohjelman yritystietoja, "
                                          "joten niitä ei voi kopioida. Kirjoita yritystiedot tälle sivulle."));
        return;
    }
    if (!Viestit().kysy(QStringLiteral("Haluatko kopioida yritystiedot kirjanpidosta?")))
        return;
    OdotusKursori kursori;
    Table &yritys = *DModVN->Tb_Yritystiedot;
    QString hylattyTunnus;
    try {
        TVNQuery maatila;
        maatila.setSql(QStringLiteral("SELECT M.Lahiosoite, M.Postinumero, M.Postitoimipaikka,\n"
                                      "M.Puhelin1, M.Puhelin2, M.YTunnus, M.Kunta, M.YritysNimi\n"
                                      "FROM Maatila M"));
        maatila.open();
        // The row is opened for editing only when the table is browsing. An empty table gets a new
        // row; otherwise the current row is edited. A row already in Edit or Insert is filled as
        // it is.
        if (yritys.state() == Dataset::State::Browse) {
            if (yritys.isEmpty())
                yritys.append();
            else
                yritys.edit();
        }
        // Each pair maps a `Maatila` column (first) to the company field it fills (second).
        const QList<QPair<const char *, const char *>> kentat = {
            {"YritysNimi", "Nimi"},   {"Lahiosoite", "KatuOs"}, {"Postinumero", "PostiNro"},
            {"Postitoimipaikka", "PosOs"}, {"Puhelin1", "Puhelin1"}, {"Puhelin2", "Puhelin2"},
            {"YTunnus", "LyTunnus"},  {"Kunta", "Kotipaikka"}};
        for (const auto &[mista, mihin] : kentat) {
            // When `Maatila` has no row, each value is null, so every mapped field except the
            // identifier is cleared.
            QVariant arvo = maatila.isEmpty() ? QVariant() : maatila.fieldByName(QString::fromLatin1(mista)).value();
            // The identifier is taken by the rule of its box, or not at all.
            if (QByteArray(mihin) == "LyTunnus") {
                const QString tunnus = YritystunnusLuettuna(arvo.toString());
                // `hylattyTunnus` keeps the identifier only when the check refuses it. `continue`
                // then leaves `LyTunnus` at its old value, and an accepted empty identifier is
                // stored as null.
                hylattyTunnus = YritystunnuksenVirhe(tunnus).isEmpty() ? QString() : tunnus;
                if (!hylattyTunnus.isEmpty())
                    continue;
                arvo = tunnus.isEmpty() ? QVariant() : QVariant(tunnus);
            }
            yritys.fieldByName(QString::fromLatin1(mihin)).setValue(arvo);
        }
        TVNQuery henkilo;
        henkilo.setSql(QStringLiteral("SELECT H.Nimi\nFROM Henkilo H"));
        henkilo.open();
        // When `Henkilo` has a row, its first name overwrites the `YritysNimi` value just put into
        // Nimi.
        if (!henkilo.isEmpty())
            yritys.fieldByName(QStringLiteral("Nimi")).setValue(henkilo.fieldByName(QStringLiteral("Nimi")).value());
        // The row is posted before the warning below, so the other copied fields are saved even
        // when the identifier was refused.
        if (yritys.state() != Dataset::State::Browse)
            yritys.post();
        if (!hylattyTunnus.isEmpty())
            Viestit().varoitus(QStringLiteral("Kirjanpidon y-tunnusta \"%1\" ei kopioitu: %2 Kirjoita oikea tunnus "
                                              "kenttään \"Y-tunnus / Hetu\".")
                                   .arg(hylattyTunnus, YritystunnuksenVirhe(hylattyTunnus)));
    } catch (const std::exception &e) {
        // On failure the open row is cancelled. This drops the partly copied values, and also any
        // changes the row held before the copy began.
        if (yritys.state() != Dataset::State::Browse)
            yritys.cancel();
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
}
