#pragma once

class MemDataset;

enum class VuosiIlmoituksenOsa { Saajakohtainen, Lahdevero, Yhteenveto };

// Gives the columns of a memory table of the annual notification the titles
// the user reads in the correction grids: what each figure is, with the
// identifier of the notification it goes to ("Rahapalkka (114)").
void AsetaVuosiIlmoituksenOtsikot(MemDataset &taulu, VuosiIlmoituksenOsa osa);
