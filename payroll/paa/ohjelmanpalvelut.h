#pragma once

// Points the program-wide services of the libraries at the program's own:
// the company name of the form storage and the payment message boxes' log.
// Runs at start-up after the program-wide defaults, before the data module
// is made.
void KytkeOhjelmanPalvelut();
