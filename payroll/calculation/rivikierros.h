#pragma once

#include <functional>

class Dataset;

// Visits the rows of a dataset from the first to the last. When `kasittele`
// answers true the row is deleted and the row after it is visited next.
void KayRivit(Dataset &rivit, const std::function<bool(Dataset &)> &kasittele);

// A row field read as a number; blank reads as 0.
double Luku(const Dataset &rivit, const char *kentta);
int Kokonaisluku(const Dataset &rivit, const char *kentta);
