#include "repair/korjausistunto.h"

#include "platform/clock/clock.h"
#include "platform/db/schema.h"
#include "repair/taulupolku.h"
#include "repair/yhteys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

int kentanKoko(const FieldDef &kentta)
{
    switch (kentta.type) {
    case FieldType::Alpha:
        return kentta.size;
    case FieldType::Short:
        return 2;
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
    case FieldType::Date:
    case FieldType::Time:
        return 4;
    case FieldType::Logical:
        return 1;
    case FieldType::Memo:
    case FieldType::Binary:
    case FieldType::Graphic:
        return kentta.size + 10;
    default:
        return 8;
    }
}

} // namespace

bool TBDEUtil::FillCURProps(const QString &taulupolku)
{
    const TaulunSijainti sijainti = sijaintiPolusta(taulupolku);
    KorjausYhteys yhteys(sijainti.tietokanta, KorjausYhteys::Tapa::Luku);
    const QList<QVariantList> kentat = yhteys.rivit(QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?1)"), {sijainti.taulu});
    if (yhteys.viimeisinTulos() != SQLITE_OK || kentat.isEmpty())
        return false;
    Props = CURProps();
    Props.iFields = int(kentat.size());
    for (const QVariantList &kentta : kentat) {
        Props.iRecBufSize += kentanKoko(Schema::fieldFromDeclaredType(kentta.at(0).toString(), kentta.at(1).toString()));
        Props.iValChecks += kentta.at(2).toInt() != 0;
    }
    Props.iIndexes = yhteys.arvo(QStringLiteral("SELECT count(*) FROM pragma_index_list(?1)"), {sijainti.taulu}).toInt();
    Props.iRefIntChecks = yhteys.arvo(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list(?1)"), {sijainti.taulu}).toInt();
    Props.iRestrVersion = yhteys.arvo(QStringLiteral("PRAGMA schema_version")).toLongLong();
    Props.szCodePage = yhteys.arvo(QStringLiteral("PRAGMA encoding")).toString();
    Props.iBlockSize = yhteys.arvo(QStringLiteral("PRAGMA page_size")).toInt();
    Props.iTblLevel = yhteys.arvo(QStringLiteral("PRAGMA data_version")).toLongLong();
    return yhteys.viimeisinTulos() == SQLITE_OK;
}

bool TBDEUtil::varmuuskopioi(const QString &tietokanta, QString &virhe)
{
    if (m_varmistetut.contains(tietokanta))
        return true;
    const QFileInfo tiedosto(tietokanta);
    const QString kopio = tiedosto.dir().filePath(tiedosto.completeBaseName() + QStringLiteral("-varmistus-")
                                                  + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".sqlite"));
    KorjausYhteys lahde(tietokanta, KorjausYhteys::Tapa::Luku);
    if (!lahde.auki()) {
        virhe = lahde.virhe();
        return false;
    }
    // The copy is made under a temporary name created owner-only, and it
    // takes its own name only when whole.
    const QString tyo = kopio + QStringLiteral(".tmp");
    QFile::remove(tyo);
    QFile tyhja(tyo);
    if (!tyhja.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        virhe = tyhja.errorString();
        return false;
    }
    tyhja.close();
    sqlite3 *kohde = nullptr;
    int tulos = sqlite3_open_v2(QFile::encodeName(tyo).constData(), &kohde, SQLITE_OPEN_READWRITE, nullptr);
    if (tulos == SQLITE_OK) {
        sqlite3_backup *varmistus = sqlite3_backup_init(kohde, "main", lahde.kahva(), "main");
        if (varmistus) {
            sqlite3_backup_step(varmistus, -1);
            tulos = sqlite3_backup_finish(varmistus);
        } else {
            tulos = sqlite3_errcode(kohde);
        }
    }
    if (tulos != SQLITE_OK)
        virhe = QString::fromUtf8(kohde ? sqlite3_errmsg(kohde) : sqlite3_errstr(tulos));
    sqlite3_close(kohde);
    if (tulos != SQLITE_OK || !QFile::rename(tyo, kopio)) {
        if (virhe.isEmpty())
            virhe = QStringLiteral("Varmuuskopiota %1 ei voitu nimetä").arg(kopio);
        QFile::remove(tyo);
        return false;
    }
    m_varmistetut.insert(tietokanta, kopio);
    return true;
}
