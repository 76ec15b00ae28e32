#pragma once

// A company with four employees (the fourth ended on 31.5.2017) for the
// working-time windows' tests, opened in the main window wired as the
// program wires it; the clock at 15.6.2017 12:00.

#include "app/vexaro/ikkunapalvelut.h"
#include "diary/worktime/tyoaikalisays.h"
#include "diary/worktime/tyoaikamain.h"
#include "diary/worktime/tyoaikaryhma.h"
#include "framework/controls/aikaedit.h"
#include "framework/controls/luopuminen.h"
#include "framework/dialogfixture.h"
#include "payroll/paaikkunakehys.h"
#include "platform/db/field.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTest>

class TyoaikaKehys : public PaaIkkunaKehys {
public:
    // The question before typed changes are dropped, recorded and answered
    // with `luovutaan` ("Kyllä" unless a test says otherwise).
    QStringList luopumiskysymykset;
    bool luovutaan = true;

    ~TyoaikaKehys() { AsetaLuopumisVastaaja(nullptr); }

    TyoaikaKehys()
    {
        AsetaLuopumisVastaaja([this](const QString &kysymys) {
            luopumiskysymykset << kysymys;
            return luovutaan;
        });
        sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Suorituslaji, HenkiloPiiri, Lopetus_pvm) "
                           "VALUES (3, 'Mäkinen', 'Matti', 1100, '1', NULL), (4, 'Niemi', 'Nea', 1100, '1', '2017-05-31')"));
    }

    // The main window on the company with the program's windows.
    TFormPaa &ohjelma()
    {
        if (ikkuna)
            return *ikkuna;
        TFormPaa &paa = avaa();
        KytkePaaikkunanPalvelut(paa);
        return paa;
    }

    // Opens "Työaikojen ylläpito", runs `toimi` in it and closes it with
    // "Poistu" (also when a check in `toimi` failed).
    void kaytaTyoaikoja(const std::function<void(TfmTyoaikamain &)> &toimi)
    {
        TFormPaa &paa = ohjelma();
        bool tehty = false;
        kunAuki<TfmTyoaikamain>([&](TfmTyoaikamain &m) {
            const auto sulje = qScopeGuard([&m] { m.Act_Poistu->trigger(); });
            toimi(m);
            tehty = true;
        });
        paa.Act_TyoaikaYllapito->trigger();
        QVERIFY(tehty);
    }

    // Runs `toimi` on the record window that `avaa` opens; the window is
    // cancelled afterwards when `toimi` left it open. False when none opened.
    static bool tietueella(const std::function<void()> &avaa, const std::function<void(TfmTyoaikaLisays &)> &toimi)
    {
        bool tehty = false;
        kunAuki<TfmTyoaikaLisays>([&](TfmTyoaikaLisays &l) {
            const QPointer<TfmTyoaikaLisays> ikkuna(&l);
            const auto sulje = qScopeGuard([ikkuna] {
                // A box left with a refused text would stop the closing.
                if (QWidget *kentta = QApplication::focusWidget(); ikkuna && kentta)
                    kentta->clearFocus();
                if (ikkuna && ikkuna->isVisible())
                    ikkuna->reject();
            });
            toimi(l);
            tehty = true;
        });
        avaa();
        return tehty;
    }

    // The texts of a field of the list's rows, in order.
    static QStringList listassa(TfmTyoaikamain &m, const QString &kentta)
    {
        QStringList tulos;
        Dataset &q = *m.QueryVnTyoaika;
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            tulos << q.fieldByName(kentta).displayText();
        }
        return tulos;
    }

    // A stored row: employee, start, end, break start and end (null: none), total, comment.
    void lisaa(int tekija, const QString &alku, const QString &loppu, const QVariant &taukoAlkoi,
               const QVariant &taukoLoppui, const QString &kokonais, const QString &kommentti = {})
    {
        sql(QStringLiteral("INSERT INTO VN_Tyoaika (TekijaNro, Aloitusaika, LopetusAika, TaukoAlkoi, TaukoLoppui, "
                           "Kokonaistyoaika, Kommentti) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {tekija, alku, loppu, taukoAlkoi, taukoLoppui, kokonais, kommentti.isEmpty() ? QVariant() : kommentti});
    }

    // The stored rows, each "employee|start|end|break start|break end|total|comment", by employee and start.
    QStringList rivit() const
    {
        Database db;
        db.open(yritys);
        Statement s = db.prepare(QStringLiteral("SELECT TekijaNro, Aloitusaika, LopetusAika, TaukoAlkoi, TaukoLoppui, "
                                                "Kokonaistyoaika, Kommentti FROM VN_Tyoaika ORDER BY TekijaNro, Aloitusaika"));
        QStringList tulos;
        while (s.step()) {
            QStringList kentat;
            for (int c = 0; c < 7; ++c)
                kentat << s.value(c).toString();
            tulos << kentat.join(u'|');
        }
        return tulos;
    }

    // Types `teksti` key by key, letters beyond ASCII ("ä", "ö") too.
    static void nappaile(QWidget *kohde, const QString &teksti)
    {
        for (const QChar c : teksti) {
            if (c.unicode() < 128)
                QTest::keyClick(kohde, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, kohde, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Types `teksti` into a line edit as a person does: in, all selected, typed, Tab out.
    static void kirjoita(QLineEdit *kentta, const QString &teksti)
    {
        kentta->setFocus();
        kentta->selectAll();
        nappaile(kentta, teksti);
        QTest::keyClick(kentta, Qt::Key_Tab);
    }

    // Types a time into a time field as a person does: a click into it
    // (on its minutes), the time typed, Tab out. In a box that has the
    // focus already (Tab brought it there) the click places the cursor;
    // Ctrl+A then selects the whole time.
    // A click on the end of a time box showing `nayttaa` selects it whole;
    // `teksti` is typed over it and the box is not left.
    static void kirjoitaValitun(TAikaEdit *kentta, const QString &nayttaa, const QString &teksti)
    {
        QTest::mouseClick(kentta, Qt::LeftButton, {}, QPoint(kentta->width() - 8, kentta->height() / 2));
        QCOMPARE(kentta->selectedText(), nayttaa);
        QTest::keyClicks(kentta, teksti);
    }

    static void kirjoitaAika(TAikaEdit *kentta, const QString &teksti)
    {
        QTest::mouseClick(kentta, Qt::LeftButton, {}, QPoint(kentta->width() - 8, kentta->height() / 2));
        if (!kentta->hasSelectedText())
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kentta, teksti);
        QTest::keyClick(kentta, Qt::Key_Tab);
    }
};
