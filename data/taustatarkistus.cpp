#include "data/taustatarkistus.h"

#include "data/eheysmerkki.h"
#include "data/yrityksenavaus.h"
#include "platform/db/database.h"

#include <QMetaObject>
#include <QScopeGuard>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <thread>

struct TaustaTarkistus::Saie {
    std::mutex lukko;
    sqlite3 *yhteys = nullptr;   // while the check runs; guarded by lukko
    std::atomic<bool> lopeta = false;
    std::atomic<bool> vahinko = false;
    std::thread saie;
};

TaustaTarkistus::TaustaTarkistus(const QString &yritysHakemisto, QObject *parent)
    : QObject(parent)
    , m_saie(std::make_unique<Saie>())
{
    Saie *s = m_saie.get();
    s->saie = std::thread([this, s, yritysHakemisto] {
        QString virhe;
        try {
            Database db;
            db.openReadOnly(yritysHakemisto);
            {
                const std::lock_guard lukittu(s->lukko);
                if (s->lopeta)
                    return;
                s->yhteys = db.handle();
            }
            // Let go before the connection closes, whatever happens.
            const auto irti = qScopeGuard([s] {
                const std::lock_guard lukittu(s->lukko);
                s->yhteys = nullptr;
            });
            virhe = SivujenVirhe(db);
        } catch (const std::exception &) {
            // A file that no longer opens is told by the work that reads it.
            return;
        }
        if (virhe.isEmpty() || s->lopeta)
            return;
        s->vahinko = true;
        EheysMerkki::poista(yritysHakemisto);
        // Delivered on the object's own thread; dropped if it has ended by then.
        QMetaObject::invokeMethod(this, [this, virhe] { emit vahingoittunut(virhe); }, Qt::QueuedConnection);
    });
}

TaustaTarkistus::~TaustaTarkistus()
{
    pysayta();
}

void TaustaTarkistus::pysayta()
{
    if (!m_saie->saie.joinable())
        return;
    {
        const std::lock_guard lukittu(m_saie->lukko);
        m_saie->lopeta = true;
        if (m_saie->yhteys)
            sqlite3_interrupt(m_saie->yhteys);
    }
    m_saie->saie.join();
}

bool TaustaTarkistus::loysiVahinkoa() const
{
    return m_saie->vahinko;
}
