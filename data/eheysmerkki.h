#pragma once

#include <QString>

// The note a company folder keeps of its database's last sound state: the
// file's size, modification time and inode as they were when the program
// closed it after a page check had found nothing wrong. While the file is
// just as the note says, and no write-ahead log was left behind, nothing but
// this program has written it since, and its opening need not wait for the
// whole check (the check then runs beside the work). A file changed by
// anything else, copied in, repaired or left by a crash is checked before
// it opens.
namespace EheysMerkki {

// The file is as the note says and no log was left behind.
bool voimassa(const QString &yritysHakemisto);

// Notes the file's state now, if its connections have all closed (no log
// remains); otherwise the note is removed.
void kirjaa(const QString &yritysHakemisto);

void poista(const QString &yritysHakemisto);

} // namespace EheysMerkki
