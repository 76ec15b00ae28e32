#pragma once

#include <QString>

class Database;
class QByteArray;

// A payment file made in step with the database that marks its payments.
// A file and a database cannot commit together, so the run leaves a note in
// the company folder before anything else, writes the file under a
// temporary name beside its place, and gives it its name only after the
// database has committed the run:
//  - killed before the database's commit: the next opening removes the
//    temporary file and the note (nothing was marked, no file appears);
//  - killed after it: the next opening gives the file its name.
// The database's commit is told by the register of payment files: the run's
// register row is there or not.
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
    // After the database's commit: the file takes its name (an old file of
    // that name is replaced) and the note goes.
    bool viimeistele(QString *virhe);
    // The run did not commit: the temporary file and the note go, an old file
    // of the name stays as it was.
    void peru();

    bool kaynnissa() const { return !m_muistiinpano.isEmpty(); }

private:
    QString m_muistiinpano;
    QString m_valiaikainen;
    QString m_tiedosto;
};

// The note of a run in the company folder `kansio`.
QString KeskenerainenAineistoMuistiinpano(const QString &kansio);
// The temporary name of a payment file while its run is on.
QString KeskenerainenAineistoNimi(const QString &tiedosto);

// At a company's opening: a run cut short is finished or undone as above.
// The message says which (empty when there was none); the database is the
// company's, open.
QString ViimeisteleKeskeytynytAineisto(Database &db);
