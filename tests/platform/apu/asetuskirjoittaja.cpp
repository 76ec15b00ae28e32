// Test program for concurrent writers of a settings file: once a line comes
// on its standard input it writes `count` values of its own, one call each,
// "<name>_<n>" = "<name>-<n>", through the registry of the current user
// (key "Software\Quenvik Oy\Testi") or, given a third argument, into that
// INI file (section "Testi"). Ends with code 0 when every write returned
// true, otherwise 3 after printing the first failure.
#include "platform/ini/inifile.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString name = args.value(1);
    const int count = args.value(2).toInt();
    std::string go;
    std::getline(std::cin, go);
    const QString ini = args.value(3);
    for (int n = 0; n < count; ++n) {
        const QString value = QStringLiteral("%1_%2").arg(name).arg(n);
        const QString text = QStringLiteral("%1-%2").arg(name).arg(n);
        QString error;
        if (ini.isEmpty()) {
            Registry registry(Registry::Root::CurrentUser);
            if (!registry.openKey(QStringLiteral("\\Software\\Quenvik Oy\\Testi"), true) || !registry.writeString(value, text))
                error = registry.errorString();
        } else if (IniFile file(ini); !file.writeString(QStringLiteral("Testi"), value, text)) {
            error = file.errorString();
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(value), qPrintable(error));
            return 3;
        }
    }
    return 0;
}
