#include "framework/storage/kqdmstorages.h"

TKQDMAppStorage::TKQDMAppStorage()
    : storageQuenvik(QStringLiteral("Software\\%COMPANY_NAME%\\%APPL_NAME%"))
{
}

TKQDMAppStorage &KQDMAppStorage()
{
    static TKQDMAppStorage instance;
    return instance;
}
