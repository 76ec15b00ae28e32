#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

// The root of the library's windows. Forms are made, shown and freed through
// the class-level helpers:
//   TCustomKQForm::execute<TMyDialog>(owner)    modal; the form is always freed
//   TCustomKQForm::showForm<TMyForm>(owner)     non-modal; the caller frees it
//   TCustomKQForm::createForm<TMyForm>(owner)   made, not shown
// Without an owner the form stays above the program's main form.
class TCustomKQForm : public QDialog {
    Q_OBJECT
public:
    explicit TCustomKQForm(QWidget *owner = nullptr);

    // The program's main window; forms without an owner stay above it.
    static void setMainForm(QWidget *form);
    static QWidget *mainForm();
    // The window a form made for `owner` stays above.
    static QWidget *ownerWindow(QWidget *owner);

    template <class F>
    static F *createForm(QWidget *owner = nullptr)
    {
        F *form = new F(ownerWindow(owner));
        form->ensureCreated();
        return form;
    }

    template <class F>
    static F *showForm(QWidget *owner = nullptr)
    {
        F *form = createForm<F>(owner);
        form->show();
        return form;
    }

    // `setup` runs on the new form before it is shown.
    template <class F>
    static int execute(QWidget *owner = nullptr, const std::function<void(F &)> &setup = {})
    {
        const std::unique_ptr<F> form(createForm<F>(owner));
        if (setup)
            setup(*form);
        return form->exec();
    }

    // Runs formCreate() once; the helpers call it, the first showing at the latest.
    void ensureCreated();

protected:
    // Runs once after construction, before the form is first shown.
    virtual void formCreate() {}
    void showEvent(QShowEvent *event) override;

private:
    bool m_created = false;
};
