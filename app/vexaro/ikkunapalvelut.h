#pragma once

class TFormPaa;

// Gives the main window the windows of the program's other parts that its
// commands open: they live in libraries above the main window's own.
void KytkePaaikkunanPalvelut(TFormPaa &paaikkuna);
