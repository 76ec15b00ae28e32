#pragma once

#include <QString>

#include <functional>

class QDir;

// The diary company of the diary benchmarks: 500 workers with picker
// numbers, 12 event types, 40 work sites and `tapahtumia` events over two
// seasons, nine in ten already taken into a pay.
namespace paivakirjayritys {

constexpr int Tyontekijoita = 500;
constexpr int Lajeja = 12;
constexpr int Kohteita = 40;

// The company's folder under `juuri`, with its trailing slash.
QString yritys(const QDir &juuri);
// The data folders and the company's rows.
void rakenna(const QDir &juuri, int tapahtumia);

// The main of a diary benchmark: `aja` on a temporary folder with 360 000
// events and `pareja` pairs (36 000 events and `parejaPienena` pairs with
// "--pieni"; 2 000 events and `parejaPienin` pairs under the tests), 1 when
// it throws.
int paaohjelma(int argc, char *argv[], int pareja, int parejaPienena, int parejaPienin,
               const std::function<void(const QDir &juuri, int tapahtumia, int pareja)> &aja);

} // namespace paivakirjayritys
