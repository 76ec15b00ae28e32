#pragma once

#include <QString>

// Folders in the user's home. The shipped bank programs' payment-file
// folders are given as "~/..." and become this user's folders: a payment
// file holds names, bank accounts and identity codes, so it is never written
// to a folder that other users can read.

// "~" or "~/x" as the user's home or the folder x in it; any other path as it is.
QString KotikansionPolku(const QString &polku);

// Makes the folder `polku` when it is missing and lies in the user's home
// (readable by the owner only). True when the folder exists afterwards.
bool LuoKotikansioon(const QString &polku);
