#include "payroll/perus/vuositallennus.h"

#include "platform/db/database.h"

void PoistaPalkkavuodenTiedot(Database &db, int vuosi, bool kerailylajit)
{
    Transaction transaktio(db);
    db.execute(QStringLiteral("DELETE FROM VN_Laskentatiedot WHERE PalkkaVuosi = ?"), {vuosi});
    db.execute(QStringLiteral("DELETE FROM VN_PalkkaLajit WHERE PLPalkkaVuosi = ?"), {vuosi});
    if (kerailylajit)
        db.execute(QStringLiteral("DELETE FROM VN_KerailyPalkkaLajit WHERE PLPalkkaVuosi = ?"), {vuosi});
    transaktio.commit();
}

void TallennaKerailylajinPalkkalajit(Database &db, int vuosi, int klTunnus, const QList<int> &plNumerot)
{
    Transaction transaktio(db);
    db.execute(QStringLiteral("DELETE FROM VN_KerailyPalkkaLajit WHERE KLTunnus = ? AND PLPalkkavuosi = ?"),
               {klTunnus, vuosi});
    for (const int plNro : plNumerot) {
        db.execute(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES (?, ?, ?)"),
                   {vuosi, plNro, klTunnus});
    }
    transaktio.commit();
}
