/*
 * Data-driven QtTest checks of the validation helpers used by the master-data windows, run without
 * opening any window. Each `_data` slot builds a table of rows, and QtTest runs the slot of the
 * same name once per row: QFETCH reads the inputs, and QTEST compares a result with the named
 * column. The hetu helper asks HetuTarkistusMerkki for the correct check character, so
 * identity-code rows can fail only on their date or century sign. employeeIdentityCode pins the
 * clock, so its future-date rows rest on a fixed today.
 */
#include "data/tarkistukset.h"
#include "data/yritystunnus.h"
#include "payroll/perus/perustarkistukset.h"
#include "platform/clock/clock.h"

#include <QtTest>

// The checks of the master-data windows that need no window.
class TestPerusTarkistukset : public QObject {
    Q_OBJECT

    // An identity code of `alku` (10 characters) with its check character.
    static QString hetu(const QString &alku) { return alku + HetuTarkistusMerkki(alku + u'X'); }

private slots:
    // The rows show NormalisoiTyelSopNro padding the part after the dash with zeros to eleven
    // characters in all. For example, "12-345" becomes "12-" + "00000345". When there are dashes
    // at both the third and sixth positions, the sixth decides: "12-45-7" becomes "12-45-00007".
    // Text without a dash at either position is left as typed and gets the dash message. Text
    // longer than eleven characters is kept and gets the length message.
    void tyelContractNumber_data()
    {
        QTest::addColumn<QString>("syote");
        QTest::addColumn<QString>("tulos");
        QTest::addColumn<QString>("viesti");
        const QString viiva = QStringLiteral("Vakuutusnumerossa oltava väliviiva 3. tai 6. merkki.");
        const QString pitka = QStringLiteral("Vakuutusnumero on liian pitkä. Se pitäisi olla 11 merkkiä.");
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("dash third") << "12-345" << "12-00000345" << "";
        QTest::newRow("dash sixth") << "12345-67" << "12345-00067" << "";
        QTest::newRow("one digit") << "12-3" << "12-00000003" << "";
        QTest::newRow("ten characters") << "12-1234567" << "12-01234567" << "";
        QTest::newRow("eleven kept") << "12-12345678" << "12-12345678" << "";
        QTest::newRow("both dashes, sixth decides") << "12-45-7" << "12-45-00007" << "";
        QTest::newRow("dash fourth only") << "123-45" << "123-45" << viiva;
        QTest::newRow("no dash") << "1234567" << "1234567" << viiva;
        QTest::newRow("twelve") << "12-123456789" << "12-123456789" << pitka;
    }

    // The function both returns its message and rewrites the string it is given. Working on the
    // copy numero lets one row check the returned message and the rewritten text separately.
    void tyelContractNumber()
    {
        QFETCH(QString, syote);
        QString numero = syote;
        QTEST(NormalisoiTyelSopNro(numero), "viesti");
        QTEST(numero, "tulos");
    }

    // YritystunnuksenVirhe gives the message, and YritystunnusLuettuna gives the form that is
    // stored. Surrounding blanks are dropped and a lower-case check letter is raised
    // ("131052-308t" is stored as "131052-308T"). A code whose date cannot exist is refused with
    // the identity-code message even when its check character is right.
    void businessIdOrIdentityCode_data()
    {
        QTest::addColumn<QString>("syote");
        QTest::addColumn<QString>("tallennettu");
        QTest::addColumn<QString>("virhe");
        const QString ytunnus = QStringLiteral("Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.");
        const QString hetuVirhe = QStringLiteral("Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.");
        const QString muoto =
            QStringLiteral("Kentän tulee olla muotoa 01234567-8 (Y-tunnus) tai PPKKVV-NNNT (henkilötunnus)");
        // Input made only of blanks counts as empty: nothing is stored and there is no message.
        QTest::newRow("empty") << "  " << "" << "";
        QTest::newRow("business id with blanks") << " 0737546-2 " << "0737546-2" << "";
        QTest::newRow("business id wrong check") << "0737546-3" << "0737546-3" << ytunnus;
        QTest::newRow("identity code lower case") << "131052-308t" << "131052-308T" << "";
        QTest::newRow("identity code wrong") << "131052-308U" << "131052-308U" << hetuVirhe;
        QTest::newRow("ten characters") << "131052-308" << "131052-308" << muoto;
        // hetu() supplies the valid check character, so these two rows can fail only because of
        // the impossible day.
        const QString helmikuu = hetu(QStringLiteral("310285-123"));
        QTest::newRow("31 February") << helmikuu << helmikuu << hetuVirhe;
        const QString nolla = hetu(QStringLiteral("000185-123"));
        QTest::newRow("day 00") << nolla << nolla << hetuVirhe;
    }

    // Both functions get the same raw input. The stored form is expected even for refused input,
    // for example "0737546-3" stays as typed.
    void businessIdOrIdentityCode()
    {
        QFETCH(QString, syote);
        QTEST(YritystunnuksenVirhe(syote), "virhe");
        QTEST(YritystunnusLuettuna(syote), "tallennettu");
    }

    // All thirteen listed century signs are accepted and "G" is refused. The two leap-day rows
    // differ only in the year digits, 96 and 95, so only the leap-year rule separates them.
    void centurySigns_data()
    {
        QTest::addColumn<QString>("alku");
        QTest::addColumn<bool>("kelpaa");
        // Each sign is placed between the same six date digits and "123", so the row name alone
        // tells the cases apart.
        for (const char *merkki : {"+", "-", "Y", "X", "W", "V", "U", "A", "B", "C", "D", "E", "F"})
            QTest::newRow(merkki) << QStringLiteral("010190") + QLatin1String(merkki) + QStringLiteral("123") << true;
        QTest::newRow("unknown sign G") << "010190G123" << false;
        QTest::newRow("29 February of a leap year") << "290296-123" << true;
        QTest::newRow("29 February of another year") << "290295-123" << false;
    }

    void centurySigns()
    {
        QFETCH(QString, alku);
        // Because hetu() appends the matching check character, kelpaa depends only on the sign and
        // the date.
        QTEST(HetuKelpaa(hetu(alku)), "kelpaa");
    }

    // Each row gives the accepted flag, the result kind as an int, the message, the code as
    // stored, and the sex. The individual number decides the sex: odd (309) gives "M" and even
    // (308) gives "N". Eight-digit birth dates, business IDs and "UUUU" codes are accepted without
    // a sex. A wrong length is not an error: it is reported with the Tieto kind and the long
    // guidance text, yet still not accepted.
    void employeeIdentityCode_data()
    {
        QTest::addColumn<QString>("syote");
        QTest::addColumn<bool>("hyvaksytty");
        QTest::addColumn<int>("laji");
        QTest::addColumn<QString>("viesti");
        QTest::addColumn<QString>("hetu");
        QTest::addColumn<QString>("sukupuoli");
        // The enum values are cast to int because the laji column is declared as int and the test
        // slot casts t.laji the same way.
        const int ei = int(HetuTarkastus::Laji::Ei), virhe = int(HetuTarkastus::Laji::Virhe),
                  tieto = int(HetuTarkastus::Laji::Tieto);
        const QString syntyma = QStringLiteral("Tarkista syntymäaika.");
        const QString pituus = QStringLiteral(
            "Jos työntekijä on suomalainen, syötä kenttään henkilötunnus (PPKKVV-NNNT). Jos työntekijä on "
            "ulkomaalainen, syötä kenttään syntymäaika muodossa PPKKVVVV.");
        QTest::newRow("empty") << "" << true << ei << "" << "" << "";
        const QString pariton = hetu(QStringLiteral("131052-309"));
        // toLower() checks that a lower-case check letter is raised in the stored code.
        QTest::newRow("odd individual number") << pariton.toLower() << true << ei << "" << pariton << "M";
        QTest::newRow("even individual number") << "131052-308t" << true << ei << "" << "131052-308T" << "N";
        QTest::newRow("UUUU kept unchecked") << "131052-UUUU" << true << ei << "" << "131052-UUUU" << "";
        QTest::newRow("birth date") << "31121985" << true << ei << "" << "31121985" << "";
        QTest::newRow("day 32") << "32121985" << false << virhe << syntyma << "32121985" << "";
        QTest::newRow("month 13") << "31131985" << false << virhe << syntyma << "31131985" << "";
        QTest::newRow("31 February") << "31021985" << false << virhe << syntyma << "31021985" << "";
        // Both the year 1900 and the year 2100 are refused as birth years, with the same "Tarkista
        // syntymäaika." text as impossible days.
        QTest::newRow("year 1900") << "01011900" << false << virhe << syntyma << "01011900" << "";
        QTest::newRow("business id") << "0737546-2" << true << ei << "" << "0737546-2" << "";
        QTest::newRow("wrong business id") << "0737546-3" << false << virhe << "Tarkista y-tunnus." << "0737546-3" << "";
        QTest::newRow("wrong check character")
            << "131052-308U" << false << virhe
            << "Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus." << "131052-308U" << "";
        QTest::newRow("other length") << "12345" << false << tieto << pituus << "12345" << "";
        // Today is 16.12.2026: a person is born by today, as the pension files take one.
        const QString tulevaisuus = QStringLiteral("Henkilötunnuksen syntymäaika on tulevaisuudessa. Tarkista oikeinkirjoitus.");
        // Against the pinned today, a birth date equal to today passes, and the next day is
        // refused with the birth-date text.
        QTest::newRow("birth date today") << "16122026" << true << ei << "" << "16122026" << "";
        QTest::newRow("birth date tomorrow") << "17122026" << false << virhe << syntyma << "17122026" << "";
        QTest::newRow("birth date 2100") << "01012100" << false << virhe << syntyma << "01012100" << "";
        // These codes carry century sign A with the same day digits as the birth-date rows above.
        // A code born tomorrow gets the separate future-date message instead of the birth-date
        // text.
        const QString tanaan = hetu(QStringLiteral("161226A123")), huomenna = hetu(QStringLiteral("171226A123"));
        QTest::newRow("code born today") << tanaan << true << ei << "" << tanaan << "M";
        QTest::newRow("code born tomorrow") << huomenna << false << virhe << tulevaisuus << huomenna << "";
    }

    void employeeIdentityCode()
    {
        // The clock stays pinned for the whole slot, before TarkastaTyontekijanHetu runs, because
        // the today and tomorrow rows depend on it.
        const Clock::FixedScope tanaan(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        QFETCH(QString, syote);
        const HetuTarkastus t = TarkastaTyontekijanHetu(syote);
        QTEST(t.hyvaksytty, "hyvaksytty");
        QTEST(int(t.laji), "laji");
        QTEST(t.viesti, "viesti");
        QTEST(t.hetu, "hetu");
        QTEST(t.sukupuoli, "sukupuoli");
    }

    void payYearRange_data()
    {
        QTest::addColumn<int>("uusi");
        QTest::addColumn<bool>("sallittu");
        // With 2015 as the current year, 2013 to 2017 are allowed (within two years either way),
        // while 2012 and 2018 are not. addRow names each row by its year.
        for (int vuosi = 2012; vuosi <= 2018; ++vuosi)
            QTest::addRow("%d", vuosi) << vuosi << (vuosi >= 2013 && vuosi <= 2017);
    }

    void payYearRange()
    {
        QFETCH(int, uusi);
        // The first argument is the current pay year, and uusi is the year being asked for.
        QTEST(PalkkavuosiRajoissa(2015, uusi), "sallittu");
    }

    // Accounts starting below 3 (2930, 2999) are refused with the balance-sheet text. Accounts
    // 3000 and above pass with no text. An empty account is not flagged as an error yet still
    // carries the missing-value text.
    void socialSecurityAccount_data()
    {
        QTest::addColumn<QString>("tili");
        QTest::addColumn<bool>("virhe");
        QTest::addColumn<QString>("teksti");
        const QString tase = QStringLiteral("Tili pitää olla tuloslaskelman Sotu-menon tili, ei saa olla taseen tili."
                                            "Eli tilinnumeron pitäisi alkaa vähintään kolmosella.");
        QTest::newRow("2930") << "2930" << true << tase;
        QTest::newRow("2999") << "2999" << true << tase;
        QTest::newRow("3000") << "3000" << false << "";
        QTest::newRow("4950") << "4950" << false << "";
        QTest::newRow("empty") << "" << false << "Työnantajan Sotu -tilistä puuttuu arvo!";
    }

    void socialSecurityAccount()
    {
        QFETCH(QString, tili);
        const SotuTiliViesti v = TarkastaSotuTili(tili);
        QTEST(v.virhe, "virhe");
        QTEST(v.teksti, "teksti");
    }

    // PLEditAvoimet knows levels 0 to 4 and 9, and each level opens more of the eight fields.
    // Level 1 opens only accounting; 2 adds price; 3 adds name and memo; 4 adds plus/minus and
    // calculation. Level 9 opens all eight. An unknown level such as 5 gives no value.
    void payTypeEditLevels_data()
    {
        QTest::addColumn<int>("taso");
        QTest::addColumn<bool>("tunnettu");
        // name, type, plus/minus, calculation, price, usage, memo, accounting
        QTest::addColumn<QList<bool>>("avoimet");
        QTest::newRow("0 Estetty") << 0 << true << QList<bool>{0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("1 Tiliöinti") << 1 << true << QList<bool>{0, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("2 hinta") << 2 << true << QList<bool>{0, 0, 0, 0, 1, 0, 0, 1};
        QTest::newRow("3 nimi") << 3 << true << QList<bool>{1, 0, 0, 0, 1, 0, 1, 1};
        QTest::newRow("4 laskenta") << 4 << true << QList<bool>{1, 0, 1, 1, 1, 0, 1, 1};
        QTest::newRow("9 Vapaa") << 9 << true << QList<bool>{1, 1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("5 unknown") << 5 << false << QList<bool>{};
    }

    void payTypeEditLevels()
    {
        QFETCH(int, taso);
        QFETCH(QList<bool>, avoimet);
        const auto r = PLEditAvoimet(taso);
        QTEST(r.has_value(), "tunnettu");
        // The flags are compared only for a known level, gathered in the same order as the comment
        // on the column.
        if (r)
            QCOMPARE((QList<bool>{r->nimi, r->tyyppi, r->plusMiinus, r->laskenta, r->hinta, r->kaytto, r->selite,
                                  r->tiliointi}),
                     avoimet);
    }

    void wholeNumbers()
    {
        // Kokonaisluku ignores surrounding blanks but gives no value for words or for a decimal
        // comma.
        QCOMPARE(Kokonaisluku(QStringLiteral(" 3 ")), std::optional<int>(3));
        QVERIFY(!Kokonaisluku(QStringLiteral("kaksi")));
        QVERIFY(!Kokonaisluku(QStringLiteral("2,5")));
    }
};

QTEST_GUILESS_MAIN(TestPerusTarkistukset)
#include "tst_perustarkistukset.moc"
