/*
 * Keeps the company's start-up password in VXOhjaus.ini and checks it at start-up and before
 * company commands. New passwords are stored as "pbkdf2-sha256$rounds$salt-hex$key-hex", derived
 * with OpenSSL, and values in the old byte scramble are still checked. KysySalasana's dialog loop
 * gives the outcome that TarkistaSalasana acts on: it stores a fresh hash after a new password, or
 * after a right password whose stored form is outdated.
 */
#include "payroll/paa/salasana.h"

#include "data/dmodvn.h"
#include "framework/files/kqfileutils.h"
#include "platform/format/windows1252.h"
#include "platform/ini/inifile.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <openssl/evp.h>

namespace {

const QString osio = QStringLiteral("XXID");
const QString etuliite = QStringLiteral("pbkdf2-sha256");
// Rounds of a new hash, and the range a stored hash may name: the count is
// read from a file, and a huge one would make every check take minutes.
constexpr int kierrokset = SalasanaKierrokset;
constexpr int vahimmatKierrokset = 10000;
constexpr int suurimmatKierrokset = 2000000;

// The rounds of a stored hash; 0 when the value is not a hash of a sane count.
int tiivisteenKierrokset(const QStringList &osat)
{
    bool ok = false;
    // Exactly four '$'-separated parts are needed, and the second is the round count. So
    // "...$600000$..." gives 600000, while 5000 or a non-number gives 0.
    const int kierroksia = osat.size() == 4 ? osat[1].toInt(&ok) : 0;
    return ok && kierroksia >= vahimmatKierrokset && kierroksia <= suurimmatKierrokset ? kierroksia : 0;
}

IniFile ohjaus(const QString &hakemisto)
{
    return IniFile(IncludeTrailingPathDelimiter(hakemisto) + QStringLiteral("VXOhjaus.ini"));
}

// PBKDF2-HMAC-SHA256 of OpenSSL: the same key as any implementation of the
// standard, in a fraction of the time of a generic one at 600 000 rounds.
QByteArray johda(const QString &salasana, const QByteArray &suola, int kierroksia)
{
    const QByteArray tavut = salasana.toUtf8();
    QByteArray avain(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(tavut.constData(), int(tavut.size()), reinterpret_cast<const unsigned char *>(suola.constData()),
                          int(suola.size()), kierroksia, EVP_sha256(), int(avain.size()),
                          reinterpret_cast<unsigned char *>(avain.data()))
        != 1)
        return {};
    return avain;
}

bool samat(const QByteArray &a, const QByteArray &b)
{
    // A length mismatch is recorded up front, and a is then compared with itself, so the loop
    // never reads past b and always runs over all of a.
    unsigned char ero = a.size() == b.size() ? 0 : 1;
    const QByteArray &vertailu = a.size() == b.size() ? b : a;
    for (qsizetype i = 0; i < a.size(); ++i)
        ero |= static_cast<unsigned char>(a[i] ^ vertailu[i]);
    return ero == 0;
}

} // namespace

bool LueSalasanaAsetus(const QString &hakemisto, QString &tallennettu)
{
    const IniFile ini = ohjaus(hakemisto);
    // A missing Use key reads as "0", which means the password is off.
    if (ini.readString(osio, QStringLiteral("Use"), QStringLiteral("0")) == QLatin1String("0"))
        return false;
    tallennettu = ini.readString(osio, QStringLiteral("xxid1"), QString());
    return true;
}

bool TallennaSalasana(const QString &hakemisto, const QString &arvo)
{
    IniFile ini = ohjaus(hakemisto);
    return ini.writeString(osio, QStringLiteral("xxid1"), arvo);
}

bool TallennaSalasanaKaytossa(const QString &hakemisto, const QString &arvo)
{
    IniFile ini = ohjaus(hakemisto);
    return ini.writeString(osio, QStringLiteral("Use"), arvo);
}

QString SalasanaTiiviste(const QString &salasana)
{
    QByteArray suola(16, Qt::Uninitialized);
    // The 16 salt bytes come from the system generator, filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(suola.data()), suola.size() / 4);
    return QStringList{etuliite, QString::number(kierrokset), QString::fromLatin1(suola.toHex()),
                       QString::fromLatin1(johda(salasana, suola, kierrokset).toHex())}
        .join(QLatin1Char('$'));
}

bool OnVanhaMuoto(const QString &tallennettu)
{
    return !tallennettu.startsWith(etuliite + QLatin1Char('$'));
}

bool TarvitseeUudenTiivisteen(const QString &tallennettu)
{
    // A hash with a bad round count also gets 0 here, which is below the current count, so it
    // counts as outdated.
    return OnVanhaMuoto(tallennettu) || tiivisteenKierrokset(tallennettu.split(QLatin1Char('$'))) < kierrokset;
}

bool SalasanaTasmaa(const QString &annettu, const QString &tallennettu)
{
    if (OnVanhaMuoto(tallennettu))
        return samat(toWindows1252(annettu), toWindows1252(PuraSalasana(tallennettu)));
    const QStringList osat = tallennettu.split(QLatin1Char('$'));
    const int kierroksia = tiivisteenKierrokset(osat);
    if (kierroksia == 0)
        return false;
    return samat(johda(annettu, QByteArray::fromHex(osat[2].toLatin1()), kierroksia),
                 QByteArray::fromHex(osat[3].toLatin1()));
}

QString KoodaaSalasana(const QString &salasana)
{
    const QByteArray tavut = toWindows1252(salasana);
    QString tulos;
    for (qsizetype k = 0; k < tavut.size(); ++k)
        tulos += QStringLiteral("%1").arg((static_cast<unsigned char>(tavut[k]) + k + 1) % 256, 3, 10, QLatin1Char('0'));
    return tulos;
}

QString PuraSalasana(const QString &koodattu)
{
    QByteArray tavut;
    // Reads whole three-digit groups; a shorter tail is dropped, and a group that is not a number
    // reads as 0.
    for (qsizetype k = 0; k + 3 <= koodattu.size(); k += 3) {
        const int arvo = koodattu.mid(k, 3).toInt() % 256;
        tavut += char((arvo - (k / 3 + 1) + 256) % 256);
    }
    return fromWindows1252(tavut);
}

SalasanaVastaus KysySalasana(const QString &tallennettu, SalasanaDialogit &dialogit)
{
    SalasanaVastaus vastaus;
    // With nothing stored there is nothing to check, so only the change dialog is offered;
    // cancelling it leaves Epaonnistui.
    if (tallennettu.isEmpty()) {
        if (dialogit.vaihda(vastaus.uusi))
            vastaus.tulos = SalasanaVastaus::Tulos::Uusi;
        return vastaus;
    }
    for (;;) {
        QString annettu;
        const SalasanaDialogit::Kysely valinta = dialogit.kysy(annettu);
        if (valinta == SalasanaDialogit::Kysely::Peruuta)
            return vastaus;
        if (SalasanaTasmaa(annettu, tallennettu)) {
            vastaus.annettu = annettu;
            vastaus.tulos = SalasanaVastaus::Tulos::Oikein;
            // A cancelled change keeps the current password.
            if (valinta == SalasanaDialogit::Kysely::Vaihda && dialogit.vaihda(vastaus.uusi))
                vastaus.tulos = SalasanaVastaus::Tulos::Uusi;
            return vastaus;
        }
        // A wrong password shows the retry box, and only Abort ends the loop, with Epaonnistui.
        if (!dialogit.yritaUudelleen())
            return vastaus;
    }
}

bool TarkistaSalasana(const QString &hakemisto, SalasanaDialogit &dialogit)
{
    QString tallennettu;
    if (!LueSalasanaAsetus(hakemisto, tallennettu))
        return true;
    const SalasanaVastaus vastaus = KysySalasana(tallennettu, dialogit);
    switch (vastaus.tulos) {
    case SalasanaVastaus::Tulos::Epaonnistui:
        if (tallennettu.isEmpty())
            return true; // nothing set yet, and nothing changed
        TDModVN::Ilmoita(QStringLiteral("Salasana Ei täsmää -> Tilt"), 2);
        return false;
    case SalasanaVastaus::Tulos::Uusi:
        if (!TallennaSalasana(hakemisto, SalasanaTiiviste(vastaus.uusi))) {
            dialogit.ilmoita(QStringLiteral("Ei voi tallettaa salasanaa."));
            TDModVN::Ilmoita(QStringLiteral("Salasana Ei täsmää -> Tilt"), 2);
            return false;
        }
        dialogit.ilmoita(QStringLiteral("Uusi salasana talletettu."));
        TDModVN::Ilmoita(QStringLiteral("Uusi salasana otettu käyttöön"), 2);
        return true;
    case SalasanaVastaus::Tulos::Oikein:
        // The old scramble, or a hash of fewer rounds than a new one gets, is
        // replaced once the password was right.
        if (TarvitseeUudenTiivisteen(tallennettu))
            TallennaSalasana(hakemisto, SalasanaTiiviste(vastaus.annettu));
        return true;
    }
    return false;
}

bool TarkistaYrityksenSalasana(const QString &hakemisto, SalasanaDialogit &dialogit)
{
    QString tallennettu;
    // Unlike TarkistaSalasana, an empty stored value lets the command go on without offering the
    // change dialog.
    if (!LueSalasanaAsetus(hakemisto, tallennettu) || tallennettu.isEmpty())
        return true;
    return TarkistaSalasana(hakemisto, dialogit);
}
