#pragma once

#include "data/kayttajaviestit.h"
#include "framework/company/kqviestit.h"
#include "payroll/paa/salasanadialogit.h"

#include <cstdio>

// Message boxes of a benchmark's main window become lines on standard error.
class Tulosteviestit : public KayttajaViestit, public KQViestit {
public:
    void varoitus(const QString &t, const QString & = {}) override { kirjoita(t); }
    void virhe(const QString &t) override { kirjoita(t); }
    void tieto(const QString &t) override { kirjoita(t); }
    bool kysy(const QString &, const QString &) override { return false; }
    void virhe(QWidget *, const QString &t) override { kirjoita(t); }
    void varoitus(QWidget *, const QString &, const QString &t) override { kirjoita(t); }
    void tieto(QWidget *, const QString &t) override { kirjoita(t); }
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }

private:
    static void kirjoita(const QString &t) { std::fprintf(stderr, "viesti: %s\n", qPrintable(t)); }
};

// The company of a benchmark has no password.
class EiSalasanaa : public SalasanaDialogit {
public:
    Kysely kysy(QString &) override { return Kysely::Peruuta; }
    bool yritaUudelleen() override { return false; }
    bool vaihda(QString &) override { return false; }
    void ilmoita(const QString &) override {}
};
