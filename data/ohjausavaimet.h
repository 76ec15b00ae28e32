/*
 * Gives each plain key of the control file a typed constant that carries its section, its key name
 * and its default, so callers never spell the strings themselves. The type T picks the read and
 * write overloads that TVXOhjaustiedot::hae and aseta reach. Each key here is bool, int or
 * QString, the three types its lue has overloads for. Being inline variables, the constants are
 * defined once across every source that includes this header. A default is only returned when a
 * key is missing and is never written into the file by hae.
 */
#pragma once

#include <QString>

// A key of the company's control data: its section and name in
// "VXOhjaus.ini" and the value it reads as when missing.
template <class T>
struct OhjausAvain {
    // The section name without brackets, matched as written.
    QString osio;
    // The key name as it appears in the file. It can differ from the constant's name, so trace a
    // key by this string.
    QString avain;
    // Returned by hae whenever the key is missing. For bool keys, aseta stores "1" or "0".
    T oletus;
};

// The control data read and written as they stand, through
// TVXOhjaustiedot::hae and TVXOhjaustiedot::aseta. Keys with rules of their
// own (folders, defaults written on the first read, the password, the
// periodic tax transfer) have methods of their own.
namespace Ohjausavain {

// [Tulostus]
inline const OhjausAvain<bool> Palkkalaskelmakuittaus {QStringLiteral("Tulostus"), QStringLiteral("Palkkalaskelmakuittaus"), false};
// This key shares [Tulostus] with PalkkalaskelmaKopioidenMaara, whose own getter writes a default.
// This one does not: a missing key reads false on every call and is never written.
inline const OhjausAvain<bool> PaivaTapahtumaKeskihinta {QStringLiteral("Tulostus"), QStringLiteral("PaivaTapahtumaKeskihinta"), false};

// [VerotusYhteyshenkilo]
inline const OhjausAvain<QString> VerotusYhteyshenkiloNimi {QStringLiteral("VerotusYhteyshenkilo"), QStringLiteral("Nimi"), QString()};
// With an empty default, a missing key and a key stored empty read alike.
inline const OhjausAvain<QString> VerotusYhteyshenkiloPuhelin {QStringLiteral("VerotusYhteyshenkilo"), QStringLiteral("Puhelin"), QString()};

// [Aineistopolut]
inline const OhjausAvain<bool> SahkoinenKopio {QStringLiteral("Aineistopolut"), QStringLiteral("sahkoinenKopio"), true};
// Read through readInteger, so a missing key gives 1 each time without being stored.
inline const OhjausAvain<int> TallennaAineistoTyyppi {QStringLiteral("Aineistopolut"), QStringLiteral("TallennaAineistoTyyppi"), 1};
// A missing key reads 0.
inline const OhjausAvain<int> Maksuaineisto {QStringLiteral("Aineistopolut"), QStringLiteral("Maksuaineisto"), 0};

// [Tyoaikaryhmalisays]
inline const OhjausAvain<bool> MuistaValinnatRasti {QStringLiteral("Tyoaikaryhmalisays"), QStringLiteral("MuistaValinnatRasti"), false};
// These times and comments are kept and returned as raw text. Any parsing or format check falls to
// the caller.
inline const OhjausAvain<QString> OletusAloitusAika {QStringLiteral("Tyoaikaryhmalisays"), QStringLiteral("Oletus_AloitusAika"), QString()};
inline const OhjausAvain<QString> OletusKommentti {QStringLiteral("Tyoaikaryhmalisays"), QStringLiteral("Oletus_Kommentti"), QString()};
inline const OhjausAvain<QString> OletusLopetusAika {QStringLiteral("Tyoaikaryhmalisays"), QStringLiteral("Oletus_LopetusAika"), QString()};
inline const OhjausAvain<QString> OletusTaukoalkoi {QStringLiteral("Tyoaikaryhmalisays"), QStringLiteral("Oletus_Taukoalkoi"), QString()};
inline const OhjausAvain<QString> OletusTaukoLoppui {QStringLiteral("Tyoaikaryhmalisays"), QStringLiteral("Oletus_TaukoLoppui"), QString()};

// [Otsikko]
inline const OhjausAvain<bool> TulosteOhjelmaNimi {QStringLiteral("Otsikko"), QStringLiteral("TulosteOhjelmaNimi"), true};

// [XXID]
inline const OhjausAvain<bool> XXIDUse {QStringLiteral("XXID"), QStringLiteral("Use"), false};

// [KPSiirto]
inline const OhjausAvain<int> OletusTositeLaji {QStringLiteral("KPSiirto"), QStringLiteral("OletusTositeLaji"), 0};

// [TYEL]
inline const OhjausAvain<QString> Tyelohjaustiedot {QStringLiteral("TYEL"), QStringLiteral("Tyelohjaustiedot"), QStringLiteral("0")};
// The key has always been spelled without its leading "I".
inline const OhjausAvain<QString> Ilmoitustekniikka {QStringLiteral("TYEL"), QStringLiteral("lmoitustekniikka"), QStringLiteral("0")};
// Read only.
inline const OhjausAvain<QString> TyelSopNro {QStringLiteral("TYEL"), QStringLiteral("TyelSopNro"), QString()};

// [Vaaka]
inline const OhjausAvain<QString> VaakaId {QStringLiteral("Vaaka"), QStringLiteral("Vaaka_id"), QStringLiteral("0")};
// These two default to true, unlike the section's other bool keys, so a file with no [Vaaka]
// section reads them as set.
inline const OhjausAvain<bool> VaakaIsanta {QStringLiteral("Vaaka"), QStringLiteral("Isanta"), true};
inline const OhjausAvain<bool> VaakaKaytossa {QStringLiteral("Vaaka"), QStringLiteral("Kaytossa"), true};
// LaatuKorj1 to LaatuKorj4 are kept as text with the default "0". hae returns them unconverted,
// unlike Nollausraja in the same section, which GetNollausraja parses into a double.
inline const OhjausAvain<QString> LaatuKorj1 {QStringLiteral("Vaaka"), QStringLiteral("LaatuKorj1"), QStringLiteral("0")};
inline const OhjausAvain<QString> LaatuKorj2 {QStringLiteral("Vaaka"), QStringLiteral("LaatuKorj2"), QStringLiteral("0")};
inline const OhjausAvain<QString> LaatuKorj3 {QStringLiteral("Vaaka"), QStringLiteral("LaatuKorj3"), QStringLiteral("0")};
inline const OhjausAvain<QString> LaatuKorj4 {QStringLiteral("Vaaka"), QStringLiteral("LaatuKorj4"), QStringLiteral("0")};
inline const OhjausAvain<bool> MuutosprosKaytossa {QStringLiteral("Vaaka"), QStringLiteral("Muutospros_kaytossa"), false};
// A number kept as text; the caller converts it.
inline const OhjausAvain<QString> MuutosPros {QStringLiteral("Vaaka"), QStringLiteral("MuutosPros"), QStringLiteral("0")};
inline const OhjausAvain<bool> NollausKaytossa {QStringLiteral("Vaaka"), QStringLiteral("Nollaus_kaytossa"), false};
// A missing key reads "COM1".
inline const OhjausAvain<QString> Vaakaportti {QStringLiteral("Vaaka"), QStringLiteral("Vaakaportti"), QStringLiteral("COM1")};
// Returned as plain text, with no trailing "/" added and no folder check or creation, unlike the
// [Aineistopolut] folders.
inline const OhjausAvain<QString> VarmuuskopiointiHakemisto {QStringLiteral("Vaaka"), QStringLiteral("Varmuuskopiointi_hakemisto"), QString()};
inline const OhjausAvain<bool> VarmuuskopiointiKaytossa {QStringLiteral("Vaaka"), QStringLiteral("Varmuuskopiointi_kaytossa"), false};
inline const OhjausAvain<int> PoimintaAika {QStringLiteral("Vaaka"), QStringLiteral("PoimintaAika"), 0};
// The key string in the file is "PaivitusTila", which is spelled differently from the constant.
inline const OhjausAvain<int> PaivitysTila {QStringLiteral("Vaaka"), QStringLiteral("PaivitusTila"), 0};
inline const OhjausAvain<int> OletusTlaji {QStringLiteral("Vaaka"), QStringLiteral("OletusTlaji"), 0};
// Both of these int keys read 0 when missing.
inline const OhjausAvain<int> OletusMaara {QStringLiteral("Vaaka"), QStringLiteral("OletusMaara"), 0};

// [Ilmoitukset]
inline const OhjausAvain<bool> NaytaSotumaksuAlenee {QStringLiteral("Ilmoitukset"), QStringLiteral("nayta_sotumaksu_alenee"), false};

// [TyonAntajaSuoritukset]
inline const OhjausAvain<bool> Satunnainen {QStringLiteral("TyonAntajaSuoritukset"), QStringLiteral("Satunnainen"), false};

} // namespace Ohjausavain
