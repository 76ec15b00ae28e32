#pragma once

#include <QString>
#include <QStringList>

// What a run that wrote no file says of the files that earlier runs left
// under the names this run would have written (`polut`): each stays in its
// folder, as it is the user's, but it holds the earlier run's figures, not
// this run's, and must not be sent for them. The paragraph to append to the
// run's message, naming each such file with the time it was saved; empty
// when there is none.
QString AiemmatTiedostot(const QStringList &polut);
