#include "platform/shell/tempfolder.h"

#include <QDir>
#include <QTemporaryDir>

namespace Shell {

QString temporaryFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vexaro-XXXXXX"));
    return folder.isValid() ? folder.path() + u'/' : QString();
}

} // namespace Shell
