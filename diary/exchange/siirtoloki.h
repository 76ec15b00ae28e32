#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The logs of the diary exchange: siirto.txt in the exchange folder (a line
// for each file exported) and tuonti.txt in the company folder (a line for
// each import). A line holds ";"-separated fields: the user, the role
// ("isäntä" or "renki"), the time, the writer's station id, the operation
// and the information. Lines are appended in UTF-8; a log is never emptied.
namespace siirtoloki {

inline const QString SiirtoTiedosto = QStringLiteral("siirto.txt");
inline const QString TuontiTiedosto = QStringLiteral("tuonti.txt");
inline const QString VientiVaakaan = QStringLiteral("vienti_vaakaan");
inline const QString VientiVexarioniin = QStringLiteral("vienti_vexarioniin");
inline const QString TuontiVaakaan = QStringLiteral("tuonti_vaakaan");
inline const QString TuontiVexarioniin = QStringLiteral("tuonti_vexarioniin");

QString rooli(bool isanta);

// One line; an export line ends with ";" after the information.
QString rivi(bool isanta, const QString &vaakaId, const QString &toiminto, const QString &tieto, const QDateTime &aika,
             bool loppuerotin);

// Appends the lines to the file at `polku` in one write, creating the file
// (readable by its owner only) when missing. A failure throws
// std::runtime_error with a Finnish message naming the file.
void lisaa(const QString &polku, const QStringList &rivit);

// A file the other side has exported, from its newest line.
struct Tiedostot {
    QString VaakaId;
    QString Aika;
    QString Toiminto;
    QString Tiedosto;
};

struct Luku {
    bool loytyi = false;
    QList<Tiedostot> jono;
    // A line of the wanted operation that is refused, with its reason.
    QStringList hylatyt;
};

// Reads siirto.txt of `kansio` for the lines of `toiminto`: a line counts
// once it has six ";"-ended fields. The queue holds one entry per exported
// file, with the id and time of its newest line, in the order of first
// appearance. The log comes from another computer, so a line of a scale
// computer must name a station 1-100 and exactly its file "VN_PK_<id>.DB",
// and a line of the master one of its five tables; other lines are refused.
Luku lue(const QString &kansio, const QString &toiminto);

// The file of a scale computer's events.
QString vaakaTiedosto(int vaakaId);
// The master's file of the five master tables, and the table names its log
// lines give, in order.
inline const QString PerustiedotTiedosto = QStringLiteral("VN_PK_Perustiedot.DB");
const QStringList &perustietojenNimet();

// The station id of a text: a whole number in [alin, 100], else -1.
int vaakaNumero(const QString &teksti, int alin);

} // namespace siirtoloki
