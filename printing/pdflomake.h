#pragma once

#include <QString>

#include <memory>

// A PDF form being filled: loaded from a template, its fields found by their
// full names ("S222;10", "Lomake.Sivu1.307") and set one by one, then saved
// with the appearances of the set fields generated.
class PdfLomake {
public:
    // Loads the template; throws std::runtime_error when it cannot be read.
    explicit PdfLomake(const QString &pohja);
    ~PdfLomake();
    PdfLomake(const PdfLomake &) = delete;
    PdfLomake &operator=(const PdfLomake &) = delete;

    // Whether the form has a field of the full name `kentta`.
    bool OnKentta(const QString &kentta) const;
    // Sets every field of the full name `kentta`: a text field takes `arvo`;
    // a check box is ticked with its own on-state for "Yes" and cleared for
    // anything else. False when the form has no such field or the field
    // cannot take the value; the field then stays as the template has it.
    bool AsetaKentta(const QString &kentta, const QString &arvo);
    // Writes the filled form whole under a temporary name renamed to
    // `tiedosto`, readable by its owner only; throws std::runtime_error with
    // a Finnish text on failure, leaving an earlier file as it was.
    void Tallenna(const QString &tiedosto);

private:
    struct Tiedot;
    std::unique_ptr<Tiedot> d;
};
