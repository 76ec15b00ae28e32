#include "paivakirjayritys.h"
#include "comparison.h"
#include "koko.h"

#include "rawsqlite.h"

#include "data/schema/testbasedata.h"
#include "platform/db/database.h"

#include <QDate>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

namespace paivakirjayritys {

QString yritys(const QDir &juuri) { return juuri.filePath(QStringLiteral("yritys")) + u'/'; }

void rakenna(const QDir &juuri, int tapahtumia)
{
    schema::testdata::buildDataFolders(juuri);
    Database db;
    db.open(yritys(juuri));
    Transaction kaikki(db);
    sqlite3 *h = db.handle();
    raw::exec(h, "INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2017)");
    raw::Statement henkilo(h, "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro) VALUES (?, ?, 'Aino', ?)");
    for (int t = 1; t <= Tyontekijoita; ++t) {
        henkilo.bind(1, qint64(t));
        henkilo.bind(2, QByteArray("Virtanen ") + QByteArray::number(t));
        henkilo.bind(3, qint64(1000 + t));
        henkilo.step();
        henkilo.reset();
    }
    raw::Statement laji(h, "INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta) VALUES (?, ?, 1, 1.5)");
    for (int l = 1; l <= Lajeja; ++l) {
        laji.bind(1, qint64(l));
        laji.bind(2, QByteArray("Laji ") + QByteArray::number(l));
        laji.step();
        laji.reset();
    }
    raw::Statement kohde(h, "INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (?, ?)");
    for (int k = 1; k <= Kohteita; ++k) {
        kohde.bind(1, qint64(k));
        kohde.bind(2, QByteArray("Lohko ") + QByteArray::number(k));
        kohde.step();
        kohde.reset();
    }
    raw::Statement tapahtuma(h, "INSERT INTO VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, "
                                "Korjaus, Yhteensa, Kuitattu, Syottoaika) VALUES (?, ?, ?, ?, ?, ?, ?, 1.5, 0, ?, ?, ?)");
    const QDate alku(2016, 5, 1);
    for (int n = 1; n <= tapahtumia; ++n) {
        const int t = 1 + n % Tyontekijoita;
        const QDate pvm = alku.addDays((n - 1) * 300 / tapahtumia);
        tapahtuma.bind(1, qint64(n));
        tapahtuma.bind(2, qint64(t));
        tapahtuma.bind(3, qint64(1000 + t));
        tapahtuma.bind(4, pvm.toString(Qt::ISODate).toLatin1());
        tapahtuma.bind(5, qint64(1 + n % Lajeja));
        tapahtuma.bind(6, qint64(n % (Kohteita + 1)));
        tapahtuma.bind(7, double(1 + n % 30));
        tapahtuma.bind(8, 1.5 * (1 + n % 30));
        tapahtuma.bind(9, qint64(n * 10 <= tapahtumia * 9 ? 1 : 0));
        tapahtuma.bind(10, (pvm.toString(Qt::ISODate) + QStringLiteral(" 12:00:00.000")).toLatin1());
        tapahtuma.step();
        tapahtuma.reset();
    }
    kaikki.commit();
}

int paaohjelma(int argc, char *argv[], int pareja, int parejaPienena, int parejaPienin,
               const std::function<void(const QDir &juuri, int tapahtumia, int pareja)> &aja)
{
    QApplication app(argc, argv);
    const bool pieni = app.arguments().contains(QStringLiteral("--pieni"));
    QTemporaryDir juuri;
    try {
        aja(QDir(juuri.path()), benchKoko(pieni ? 36000 : 360000, 2000), benchKoko(pieni ? parejaPienena : pareja, parejaPienin));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return comparison::exitCode();
}

} // namespace paivakirjayritys
