#pragma once

#include <QString>

// The work files a program writes before giving a file its name (Vexaro's
// exchange files and diary backups, Tarmelo's database backups). Each is
// recorded, per user and program, with the identity of the process writing
// it, before it is made and again, with the file's identity, once it is; the
// record goes when the file has its name or is removed. A program killed
// between leaves the record, and the next start sweeps the file it names
// (with the journals SQLite keeps beside it): only when its writer runs no
// more (a copy of the program started from another folder leaves a running
// copy's files alone) and the file there is still the one recorded (or, if
// the kill came before its identity was recorded, still empty), so a file of
// anyone else is never touched.
namespace tyotiedostot {

// The folder of the records: the running program's own, so that one
// program's start never sweeps the work file another is writing.
QString kansio();

class Kirjaus {
public:
    // Records `polku` before the file is made.
    explicit Kirjaus(const QString &polku);
    // Forgets the record: the file has its name or is gone.
    ~Kirjaus();
    Kirjaus(const Kirjaus &) = delete;
    Kirjaus &operator=(const Kirjaus &) = delete;

    // Records the identity of the file just made.
    void tehty();

private:
    QString m_polku;
    QString m_kirjaus;
};

// Removes the work files of runs that ended that their records name, with
// their journals, and the records. Gives the number of files removed.
int siivoa();

} // namespace tyotiedostot
