#pragma once

#include "platform/db/dataset.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <optional>

class Database;

// Which diary events the list shows and in what order.
struct PaivakirjaRajaus {
    std::optional<int> TekijaNro;
    std::optional<int> TLaji;
    std::optional<int> Tyokohde;
    // The period: events whose date lies between the two days, both included.
    std::optional<QDate> Alku;
    std::optional<QDate> Loppu;
    // Events stored on this day (and at the next midnight); a period overrides it.
    std::optional<QDate> Syottopaiva;
    bool VainKuittaamattomat = false;
    // A field of the list; ties are ordered by date, event type, work site,
    // picker number, worker and event number.
    QString Lajittelu = QStringLiteral("Pvm");
    bool Nouseva = true;
};

// The list of the diary window: the events of VN_PK with the names of their
// event type, worker and work site (empty where the row is gone). Opening and
// every change of the filter read the rowids of the matching events in order
// with one statement; the values of a row are read when first shown, a page
// of rows around it at once, so the list costs what is shown.
class TPaivakirjaLista : public Dataset {
    Q_OBJECT
public:
    explicit TPaivakirjaLista(QObject *parent = nullptr);

    void setDatabase(Database *database);
    const PaivakirjaRajaus &rajaus() const { return m_rajaus; }
    // Reads the rows again when open.
    void asetaRajaus(const PaivakirjaRajaus &rajaus);
    // Brings the rows up to date keeping the current event when it is still
    // listed: the few events written here since the rows were read are
    // taken in one by one, anything else reads the list again.
    void paivita();

    // The conditions of the filter (empty without one), with their values.
    static QString ehtoLause(const PaivakirjaRajaus &rajaus, QVariantList &arvot);
    // The statement of the rowids in order, with its values.
    static QString rivitLause(const PaivakirjaRajaus &rajaus, QVariantList &arvot);
    // The statement of one page of rows' values by rowid.
    static QString arvotLause();
    static constexpr int Sivu = 33;

protected:
    void openData() override;
    void closeData() override;
    void writeInsert(Record &) override {}
    void writeUpdate(const Record &, Record &) override {}
    void writeDelete(const Record &) override {}
    bool isReadOnly() const override { return true; }
    bool selectsRows() const override { return true; }
    // A new filter or order reads the rowids again; the fields stay.
    void reloadRows() override;
    void fetchRecords(const std::vector<Record *> &records) override;
    // The event's number, worker, picker, date, type and site are searched in
    // the table by its indexes.
    int findRow(const std::vector<int> &fields, const QVariantList &values, LocateOptions options) override;
    // The order of rivitLause, for the events taken in one by one.
    int compareRecords(const Record &a, const Record &b) const override;

private:
    void declareFields();
    void readRowids();
    // Takes in the events written on this connection since the rows were
    // read; false when the list has to be read again instead.
    bool otaMuutokset();
    // The place of the row `rowid`, at `kohta` before the rows
    // `muuttuneet` (ascending) were taken out and put in again; -1 when gone.
    int rivinUusiKohta(qint64 rowid, int kohta, const std::vector<qint64> &muuttuneet) const;
    static constexpr size_t YksitellenEnintaan = 64;

    QPointer<Database> m_db;
    PaivakirjaRajaus m_rajaus;
    std::optional<Statement> m_sivu;
    quint64 m_seen = 0;
    qint64 m_dataVersion = 0;
};
