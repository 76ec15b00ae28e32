#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class QByteArray;
class QJsonObject;

// A payment file made in step with the database that marks its payments.
// A file and a database cannot commit together, so the run leaves a note in
// the company folder before anything else, writes the file under a
// temporary name beside its place, and gives it its name only after the
// database has committed the run:
//  - killed before the database's commit: the next opening removes the
//    temporary file and the note (nothing was marked, no file appears);
//  - killed after it: the next opening gives the file its name.
// The database's commit is told by the register of payment files: the run's
// register row is there or not. The monthly notice to the tax administration
// goes the same way with a note of its own; its commit is told by the month's
// stored row holding the figures of the notice, and, since the row may have
// held them already when the notice is made again, by the file being whole:
// the note records the file's size and SHA-256, and a file that does not
// match them is never given its name.
class KeskenerainenAineisto {
public:
    KeskenerainenAineisto() = default;
    ~KeskenerainenAineisto();
    KeskenerainenAineisto(const KeskenerainenAineisto &) = delete;
    KeskenerainenAineisto &operator=(const KeskenerainenAineisto &) = delete;

    // Writes the note (with the register's rows of this file so far) and the
    // file's contents under the temporary name. False with a Finnish message
    // in *virhe when either cannot be written; nothing is then left behind.
    bool aloita(Database &db, const QString &rekisteri, const QString &tiedosto, const QByteArray &sisalto, QString *virhe);
    // The same for the monthly notice of `vuosi`/`kuukausi` whose row of
    // VN_KK_ilmoitus the caller's commit stores with `arvot`, the figures in
    // the order of KuukausiilmoituksenSarakkeet.
    bool aloitaKuukausiilmoitus(Database &db, int vuosi, int kuukausi, const QList<double> &arvot,
                                const QString &tiedosto, const QByteArray &sisalto, QString *virhe);
    // After the database's commit: the file takes its name (an old file of
    // that name is replaced) and the note goes.
    bool viimeistele(QString *virhe);
    // The run did not commit: the temporary file and the note go, an old file
    // of the name stays as it was.
    void peru();

    bool kaynnissa() const { return !m_muistiinpano.isEmpty(); }

private:
    bool aloitaMuistiinpanolla(const QString &muistiinpano, const QJsonObject &tiedot, const QString &tiedosto,
                               const QByteArray &sisalto, QString *virhe);

    QString m_muistiinpano;
    QString m_valiaikainen;
    QString m_tiedosto;
};

// The note of a run in the company folder `kansio`.
QString KeskenerainenAineistoMuistiinpano(const QString &kansio);
// The note of a monthly notice's run in the company folder `kansio`.
QString KeskenerainenKuukausiilmoitusMuistiinpano(const QString &kansio);
// The figures of a month's row of VN_KK_ilmoitus, in the order the note keeps them.
QStringList KuukausiilmoituksenSarakkeet();
// The temporary name of a payment file while its run is on.
QString KeskenerainenAineistoNimi(const QString &tiedosto);

// At a company's opening: a run cut short (a payment file's or a monthly
// notice's) is finished or undone as above. The message says which (empty
// when there was none); the database is the company's, open.
QString ViimeisteleKeskeytynytAineisto(Database &db);
