#pragma once

#include "framework/controls/hylkays.h"
#include "framework/controls/valuecombobox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

class DataLink;
class Dataset;
class Field;
class Query;

// Data-aware edits of the master-data windows. Each shows its field's value
// whenever the row or the value changes and writes a changed value when the
// user leaves it (or picks an item). A refused value ("14,5x0" in a number
// field) is shown to the person in a warning box; the field keeps its old
// value and the edit the typed text, marked, for correction, and the
// window's commands refuse while it stays (KentatKelpaavat). An edit over a
// field that cannot be modified is read-only. A number is edited with its
// thousands run together ("3640,00") and shown with them apart.

class TDBEdit : public QLineEdit, public HylkaavaKentta {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
    void sido(Dataset *dataset, const QString &kentta);
    DataLink *linkki() const { return m_link; }
    Field *kentta() const;
    // The link's own read-only flag, over the field's.
    void setLukittu(bool lukittu);
    bool lukittu() const { return m_lukittu; }
    // A rule of the window over the field's own (an account the chart of
    // accounts holds): the refusal of a text, empty when it is taken.
    void setTarkistus(std::function<QString(const QString &teksti)> tarkistus) { m_tarkistus = std::move(tarkistus); }
    // How the edit reads its text (an account number without its
    // surrounding blanks): the rule judges, and the field takes, the text
    // so read.
    void setLukutapa(std::function<QString(const QString &teksti)> lukutapa) { m_lukutapa = std::move(lukutapa); }
    // Writes the text to the field when it differs; false when refused,
    // after showing the refusal.
    bool kirjoita();
    // Writes the text to the field when it differs; the refusal's message.
    QString otaKirjoitettu() override;
    // Reads the field again.
    void luovu() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void lue();
    DataLink *m_link;
    bool m_lukittu = false;
    std::function<QString(const QString &)> m_tarkistus;
    std::function<QString(const QString &)> m_lukutapa;
};

// A list of items with stored values ("0", "1", ...) over a field. A locked
// list shows its value greyed and takes no choice, but is told of double clicks.
class TDBComboBox : public TValueComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    void sido(Dataset *dataset, const QString &kentta);
    void lisaa(const QString &teksti, const QString &arvo) { addItem(teksti, arvo); }
    DataLink *linkki() const { return m_link; }
    void setLukittu(bool lukittu);
    bool lukittu() const { return m_lukittu; }
    void showPopup() override;

signals:
    // After the user chose an item and it was written.
    void muuttui();
    void tuplaklikattu();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void lue();
    DataLink *m_link;
    bool m_lukittu = false;
    bool m_luetaan = false;
};

// A check box over a field holding `paalla` when ticked and `pois` when not.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &teksti, QWidget *parent = nullptr);
    void sido(Dataset *dataset, const QString &kentta, const QString &paalla = QStringLiteral("1"),
              const QString &pois = QStringLiteral("0"));
    DataLink *linkki() const { return m_link; }

private:
    void lue();
    DataLink *m_link;
    QString m_paalla;
    QString m_pois;
    bool m_luetaan = false;
};

// A memo over a text field.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    void sido(Dataset *dataset, const QString &kentta);
    DataLink *linkki() const { return m_link; }
    void setLukittu(bool lukittu);
    bool lukittu() const { return m_lukittu; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void lue();
    DataLink *m_link;
    bool m_lukittu = false;
};

// The items of a look-up list from a query: `teksti` shown, `arvo` stored.
// A query that fails is reported and gives no items.
QList<QPair<QString, QString>> KyselynKohdat(Query &q, const QString &teksti, const QString &arvo);
