#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The page check of a company database on a thread of its own, for an
// opening that did not wait for it: a read-only connection of its own reads
// every page while the user works. Damage is told through `vahingoittunut`
// on the thread that started the check, and the folder's note of a sound
// file is removed so that the next opening checks before it opens. Ending
// the object stops an unfinished check and waits for its thread.
class TaustaTarkistus : public QObject {
    Q_OBJECT

public:
    explicit TaustaTarkistus(const QString &yritysHakemisto, QObject *parent = nullptr);
    ~TaustaTarkistus() override;

    // Stops an unfinished check and waits for its thread.
    void pysayta();

    // Set on the check's thread as soon as damage is found.
    bool loysiVahinkoa() const;

signals:
    // The user's message: which file and what to do.
    void vahingoittunut(const QString &viesti);

private:
    struct Saie;
    std::unique_ptr<Saie> m_saie;
};
