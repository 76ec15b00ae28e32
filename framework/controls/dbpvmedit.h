#pragma once

#include "framework/controls/pvmedit.h"

class DataLink;
class Dataset;
class Field;

// The date edit bound to a date (or time) field. It is read-only until the
// dataset is being edited; typing puts the dataset into edit state; leaving
// the box writes the field. A text that is no date is not written: the field
// keeps its value and the box its text, marked, and a warning box says what
// was wrong. The focus goes where the person sent it, so that what they type
// next never lands in the date.
class TDBPvmEdit : public TPvmEdit {
    Q_OBJECT
public:
    explicit TDBPvmEdit(QWidget *parent = nullptr);

    Dataset *dataset() const;
    void setDataset(Dataset *dataset);
    QString dataField() const;
    void setDataField(const QString &name);
    Field *field() const;
    // The link's own read-only flag.
    bool linkReadOnly() const { return m_linkReadOnly; }
    void setLinkReadOnly(bool readOnly);

    bool canModify() const override;
    void acceptCalendarDate(const QDate &date) override;
    // Writes the text to the field; the message when it could not.
    QString otaKirjoitettu() override;
    // Reads the field again.
    void luovu() override { dataChanged(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void textChangedHook() override;

private:
    void dataChanged();
    void editingChanged();
    bool startEditing();

    DataLink *m_link;
    bool m_linkReadOnly = false;
    bool m_modified = false;
    bool m_loading = false;
};
