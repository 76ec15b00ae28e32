#pragma once

#include "framework/storage/registrystorage.h"

// The program's one settings storage for form placements and dialog states:
// the current user's key "Software\<maker>\<program>".
class TKQDMAppStorage {
public:
    TKQDMAppStorage();

    RegistryStorage storageQuenvik;
};

// The program-wide instance, made at its first use.
TKQDMAppStorage &KQDMAppStorage();
