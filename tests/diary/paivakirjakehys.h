#pragma once

// A company with a small work diary for the diary's window tests, opened in
// the main window wired as the program wires it.

#include "app/vexaro/ikkunapalvelut.h"
#include "data/ohjaustiedot.h"
#include "diary/formpaivakirja.h"
#include "framework/controls/luopuminen.h"
#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "payroll/paaikkunakehys.h"
#include "platform/db/field.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The errors the program logs (and so shows) while it lives.
class Virheloki {
public:
    Virheloki()
    {
        SetLogEvent([this](QString &, QString &teksti, TLogLevel &taso) {
            if (taso == llError)
                virheet << teksti;
        });
    }
    ~Virheloki() { SetLogEvent(nullptr); }
    Virheloki(const Virheloki &) = delete;
    Virheloki &operator=(const Virheloki &) = delete;

    QStringList virheet;
};

class PaivakirjaKehys : public PaaIkkunaKehys {
public:
    // The question before typed changes are dropped, recorded and answered
    // with `luovutaan` ("Kyllä" unless a test says otherwise).
    QStringList luopumiskysymykset;
    bool luovutaan = true;

    ~PaivakirjaKehys() { AsetaLuopumisVastaaja(nullptr); }

    PaivakirjaKehys()
    {
        AsetaLuopumisVastaaja([this](const QString &kysymys) {
            luopumiskysymykset << kysymys;
            return luovutaan;
        });
        // The master data of the tests in place of a new company's own.
        for (const char *taulu : {"VN_PK_Yksikot", "VN_PK_TLajit", "VN_PK_Hinnasto"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(taulu));
        sql(QStringLiteral("DELETE FROM VN_PK_Tyokohteet WHERE Tunnus <> 0"));
        sql(QStringLiteral("INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne, Nimi) VALUES (1, 'kg', 'kilo'), (2, 'kpl', 'kappale')"));
        sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta) VALUES "
                           "(1, 'Mansikka', 1, 2.0), (2, 'Herne', 1, 1.5)"));
        sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (1, 'Pelto A'), (2, 'Pelto B')"));
        // Event 4's work site 9 was deleted; event 1 has been taken into a pay.
        const QVariant tyhja;
        const QList<QVariantList> tapahtumat = {
            {1, 1, QDate(2017, 6, 1), 1, 1, 10.0, 1, QDateTime(QDate(2017, 6, 1), QTime(10, 0))},
            {2, 2, QDate(2017, 6, 2), 1, 1, 5.0, tyhja, QDateTime(QDate(2017, 6, 14), QTime(9, 0))},
            {3, 1, QDate(2017, 6, 2), 2, 2, 7.0, 0, QDateTime(QDate(2017, 6, 15), QTime(8, 0))},
            {4, 1, QDate(2017, 6, 3), 1, 9, 3.0, tyhja, QDateTime(QDate(2017, 6, 15), QTime(11, 0))},
            {5, 2, QDate(2017, 6, 10), 2, 1, 4.0, 0, QDateTime(QDate(2017, 6, 16), QTime(0, 0))},
        };
        for (const QVariantList &t : tapahtumat)
            sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, "
                               "Kuitattu, Syottoaika) VALUES (?, ?, ?, ?, ?, ?, 2.0, 0, ?, ?)"),
                {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]});
    }

    // The main window on the company with the program's windows.
    TFormPaa &avaaOhjelma()
    {
        TFormPaa &paa = avaa();
        KytkePaaikkunanPalvelut(paa);
        return paa;
    }

    // Opens the diary from the main window's "Päivätapahtumat", runs `toimi`
    // in it and closes it with "Poistu".
    void kaytaPaivakirjaa(const std::function<void(TFormPaivakirja &)> &toimi)
    {
        TFormPaa &paa = ikkuna ? *ikkuna : avaaOhjelma();
        bool tehty = false;
        kunAuki<TFormPaivakirja>([&](TFormPaivakirja &p) {
            toimi(p);
            tehty = true;
            p.Act_Poistu->trigger();
        });
        paa.Act_Paivakirja->trigger();
        QVERIFY(tehty);
    }

    // The event numbers the list shows, in order.
    static QList<int> listatut(TFormPaivakirja &p)
    {
        QList<int> tulos;
        Dataset &q = *p.QueryPKGrid;
        const int tunnus = q.fieldByName(QStringLiteral("Tunnus")).index();
        for (int r = 0; r < q.recordCount(); ++r)
            tulos << q.valueAt(r, tunnus).toInt();
        return tulos;
    }

    // The shown text of a field in the row of an event.
    static QString teksti(TFormPaivakirja &p, int tunnus, const QString &kentta)
    {
        Dataset &q = *p.QueryPKGrid;
        if (!q.locate(QStringLiteral("Tunnus"), tunnus))
            return QStringLiteral("<ei listassa>");
        return q.fieldByName(kentta).displayText();
    }

    // Clicks the title of the column of `kentta`.
    static void klikkaaOtsikkoa(TFormPaivakirja &p, const QString &kentta)
    {
        TKQDBGrid &g = *p.DataGrid;
        for (int c = 0; c < g.columnCount(); ++c) {
            if (g.column(c)->fieldName == kentta) {
                QHeaderView *h = g.horizontalHeader();
                const QPoint kohta(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, kohta);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("Sarake puuttuu: ") + kentta));
    }

    // The company's setting [osio] avain.
    QString asetus(const QString &osio, const QString &avain) const
    {
        return TXIniFile(yritys + QStringLiteral("VXOhjaus.ini")).readString(osio, avain, QStringLiteral("<puuttuu>"));
    }
};
