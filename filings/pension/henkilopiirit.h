#pragma once

class TValueComboBox;

// Fills the combo with the person groups of the data module's table: each
// group's name, with its number as the item's value; up to 15 lines shown.
void TaytaHenkilopiirit(TValueComboBox &valinta);
