#pragma once

// Points the program-wide services of the libraries at the program's own
// log and message boxes: the company name of the form storage, the payment
// message boxes' log and the account-number notice. Runs at start-up after
// the program-wide defaults, before the data module is made.
void KytkeOhjelmanPalvelut();
