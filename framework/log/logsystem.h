#pragma once

#include <QString>

// The program's file (argument 0 made a full path).
QString GetExeFileName();
// The program's file name with the extension ".ini", without folder.
QString GetIniFileName();

// What "%inipath" in a log-name template stands for: the "FileName" value of
// the program's own "LogFile" settings, or the default template.
QString LogFileNameSetting();

// The operating system as "name;major.minor.build;service pack". The name
// here is "Unknown" followed by the kernel's version numbers; "Unknown" alone when the version
// cannot be read.
QString GetOSVersionText();
