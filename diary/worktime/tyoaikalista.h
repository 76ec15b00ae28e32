#pragma once

#include "platform/db/dataset.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QPointer>
#include <optional>

class Database;

// Which working-time rows the list shows.
struct TyoaikaRajaus {
    std::optional<int> TekijaNro;
    // Rows starting from the first day's midnight up to the midnight after
    // the last day.
    std::optional<QDate> Alku;
    std::optional<QDate> Loppu;
};

// The list of the working-time window: the rows of VN_Tyoaika with the
// employee's name, by name and start, and the break text "Tauko"
// (taukoinfoReport). Opening and every change of the filter read the rowids
// of the matching rows in order with one statement; a row's values are
// read when first shown, a page of rows around it at once.
class TTyoaikaLista : public Dataset {
    Q_OBJECT
public:
    explicit TTyoaikaLista(QObject *parent = nullptr);

    void setDatabase(Database *database);
    const TyoaikaRajaus &rajaus() const { return m_rajaus; }
    // Reads the rows again when open.
    void asetaRajaus(const TyoaikaRajaus &rajaus);
    // Reads the rows again.
    void paivita();

    // The statement of the rowids in order, with its values.
    static QString rivitLause(const TyoaikaRajaus &rajaus, QVariantList &arvot);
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
    void fetchRecords(const std::vector<Record *> &records) override;

private:
    void readRowids();

    QPointer<Database> m_db;
    TyoaikaRajaus m_rajaus;
    std::optional<Statement> m_sivu;
};
