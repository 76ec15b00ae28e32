#pragma once

#include "data/tyontekijarajaus.h"

class Query;
class QComboBox;

// The filter of a "Nykyiset / Lopettaneet / Kaikki" radio group's item, and back.
TyontekijaRajaus RajausKohdasta(int kohta);
int KohtaRajauksesta(TyontekijaRajaus rajaus);

// Opens `kysely` on the employees `rajaus` lists today, in name order: their
// "Nimet" (surname and first names) and "TekijaNro"; the current ones only
// those of no pay year or of the current pay year. The names fill `lista`
// with the employee numbers as their data.
void AvaaTyontekijaLista(Query &kysely, TyontekijaRajaus rajaus, QComboBox &lista);
// Opens `kysely` on the same employees without a list to fill.
void AvaaTyontekijaKysely(Query &kysely, TyontekijaRajaus rajaus);
