#pragma once

#include <QString>

// The statements of the diary's print queries of the data module: one
// worker's events of a period (parameters TekijaNro, AlkuPvm, LoppuPvm and,
// for the split, Palkkavuosi). Each finds the worker's events of the period
// through an index of the diary table.
namespace paivakirjakyselyt {

// An event's money as the diary shows it: its total to the cent (the
// stored total may hold fractions of a cent). Every sum of diary money adds
// these, so a printout's rows add up to its totals and a pay takes what
// the diary shows. `pk` names the diary table in the statement.
QString Euroina(const QString &pk = QStringLiteral("pk"));
// The same of the event's quality correction in euros (quantity x unit
// price x correction percentage / 100).
QString KorjausEuroina(const QString &pk = QStringLiteral("pk"));

// Per day and event type: quantity, total, average price and the
// correction in euros (quantity x unit price x correction percentage / 100).
QString PaivittainLajeittain();
// The same per event type, with the type's name and unit.
QString Lajeittain();
// The worker's events of the period, as a condition on the diary table "pk".
inline const QString TekijanJakso =
    QStringLiteral("pk.TekijaNro = :TekijaNro AND pk.Pvm BETWEEN :AlkuPvm AND :LoppuPvm");

// The totals of the events meeting `ehto` (a condition on "pk") split into
// those whose pay type of the pay year :Palkkavuosi is subject to
// withholding (EPA), whose pay type is not (EiEPA) and whose type has no pay
// type (EiPL).
QString Ennakonpidatyksittain(const QString &ehto = TekijanJakso);

// The work-site breakdown of the diary dates from :Aloituspaiva through
// :Lopetuspaiva: the work sites that have events (Tyokohde, TKNimi; a site
// no longer in the table has an empty name) ...
QString TyokohteetJaksolla();
// ... and the events of the period with their site, event type, unit and
// worker, ordered by site, event type, date, worker and event.
QString TyokohteidenTapahtumat();

} // namespace paivakirjakyselyt
