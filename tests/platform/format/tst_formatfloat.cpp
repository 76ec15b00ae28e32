/*
 * Checks pattern-based number formatting and the helpers built on it, for doubles and for Currency
 * values. Output uses ',' as decimal separator and a no-break space between thousands regardless
 * of the default QLocale, while FormatFloatPoint uses '.' and ','. Patterns take '0' for forced
 * digits, '#' for optional ones, ',' for grouping, quoted or plain literals, E exponents and up to
 * three ';' sections for positive, negative and zero. Most slots are _data tables paired with a
 * slot that compares one row at a time.
 */
#include "platform/format/formatfloat.h"

#include <QtTest>

#include <limits>

namespace {

// Expected texts write the no-break group separator as '_'.
QString nb(const char *text)
{
    // Replaces each '_' so expected strings stay readable yet match U+00A0.
    return QString::fromUtf8(text).replace(u'_', QChar(0x00A0));
}

} // namespace

class TestFormatFloat : public QObject {
    Q_OBJECT

private slots:
    void formatFloat_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // Grouped money, with the no-break space between thousands.
        QTest::newRow("grouped") << "#,##0.00" << 1234.5 << nb("1_234,50");
        QTest::newRow("grouped millions") << "#,##0.00" << 1234567.891 << nb("1_234_567,89");
        QTest::newRow("grouped negative") << "#,##0.00" << -1234.5 << nb("-1_234,50");
        QTest::newRow("grouped zero") << "#,##0.00" << 0.0 << "0,00";
        QTest::newRow("grouped small") << "#,##0.00" << 123.0 << "123,00";
        // 999.995 rounds up to 1000.00, and the carry adds a digit that opens a new group.
        QTest::newRow("grouped carry") << "#,##0.00" << 999.995 << nb("1_000,00");
        QTest::newRow("grouped whole") << "#,##0" << 1234567.0 << nb("1_234_567");
        // The extra '#' does not widen the groups; they stay three digits.
        QTest::newRow("grouped three decimals") << "#,###0.000" << 1234.5 << nb("1_234,500");
        QTest::newRow("grouped three decimals below one") << "#,###0.000" << 0.5 << "0,500";
        QTest::newRow("grouped three decimals large") << "#,###0.000" << 12345678.9 << nb("12_345_678,900");

        // The money text of the tax files.
        QTest::newRow("money") << "0.#0" << 12.5 << "12,50";
        QTest::newRow("money zero") << "0.#0" << 0.0 << "0,00";
        QTest::newRow("money negative") << "0.#0" << -12.5 << "-12,50";
        QTest::newRow("money no grouping") << "0.#0" << 1234.5 << "1234,50";
        // Halves round away from zero in both signs, so 0.125 gives 0,13 and -0.125 gives -0,13;
        // 2.675 and 1.005 round as their decimal text reads.
        QTest::newRow("money half up") << "0.#0" << 0.125 << "0,13";
        QTest::newRow("money half away from zero") << "0.#0" << -0.125 << "-0,13";
        QTest::newRow("money decimal half") << "0.#0" << 2.675 << "2,68";
        // A negative value that rounds to zero loses its minus sign.
        QTest::newRow("money rounds to zero") << "0.#0" << -0.001 << "0,00";

        QTest::newRow("two decimals half") << "0.00" << 1.005 << "1,01";
        QTest::newRow("two decimals") << "0.00" << 0.5 << "0,50";
        QTest::newRow("at least three decimals") << "0.##0" << 1.5 << "1,500";
        // Decimals past the last '0' appear only when non-zero: 1.5 gives 1,5 and 2.0 keeps just
        // the forced 2,0.
        QTest::newRow("one to three decimals") << "0.0##" << 1.5 << "1,5";
        QTest::newRow("one to three decimals rounded") << "0.0##" << 1.2345 << "1,235";
        QTest::newRow("one to three decimals whole") << "0.0##" << 2.0 << "2,0";
        QTest::newRow("leading zeros") << "000000.00" << 1234.5 << "001234,50";
        QTest::newRow("leading zeros zero") << "000000.00" << 0.0 << "000000,00";
        QTest::newRow("all decimals") << "0.##################" << 0.1 << "0,1";
        QTest::newRow("all decimals some") << "0.##################" << 1234.5 << "1234,5";
        // Eighteen optional decimals still give only fifteen significant digits for one third.
        QTest::newRow("all decimals third") << "0.##################" << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("all decimals zero") << "0.##################" << 0.0 << "0";
        QTest::newRow("optional decimals whole") << "0.##" << 1.0 << "1";
        // With no '0' before the point, a value below one writes no integer digit.
        QTest::newRow("no integer digit") << "#.##" << 0.5 << ",5";

        // "#" writes only significant digits: zero gives nothing.
        QTest::newRow("hash zero") << "#" << 0.0 << "";
        // A lone '#' rounds half away from zero to a whole number, so 12.5 gives 13, and 0.4
        // rounds to zero and writes nothing.
        QTest::newRow("hash cents") << "#" << 1250.0 << "1250";
        QTest::newRow("hash rounds") << "#" << 12.5 << "13";
        QTest::newRow("hash below half") << "#" << 0.4 << "";
        QTest::newRow("zero half") << "0" << 2.5 << "3";
        QTest::newRow("zero half negative") << "0" << -2.5 << "-3";
        QTest::newRow("two digits") << "00" << 5.0 << "05";

        // Sections: positive;negative;zero.
        QTest::newRow("sections positive") << "0.00;(0.00);nolla" << 5.0 << "5,00";
        // The negative section supplies its own signs, so the minus is dropped and -5 becomes
        // (5,00).
        QTest::newRow("sections negative") << "0.00;(0.00);nolla" << -5.0 << "(5,00)";
        QTest::newRow("sections zero") << "0.00;(0.00);nolla" << 0.0 << "nolla";
        // The section is chosen from the rounded value: -0.001 shows as 0,00 and takes the zero
        // section.
        QTest::newRow("sections rounds to zero") << "0.00;(0.00);nolla" << -0.001 << "nolla";
        // An empty negative section falls back to the positive one with a leading minus; with two
        // sections, zero uses the first.
        QTest::newRow("empty negative section") << "0.00;;nolla" << -5.0 << "-5,00";
        QTest::newRow("two sections zero") << "0.00;(0.00)" << 0.0 << "0,00";

        // Literals, quoted or not.
        QTest::newRow("quoted literals") << "\"yht. \"0.00' €'" << 5.0 << "yht. 5,00 €";
        // A ';' inside quotes is literal and does not split sections.
        QTest::newRow("semicolon in quotes") << "0'a;b'" << 5.0 << "5a;b";
        // Digits fill the placeholders from the right, so 12345678 puts 8 after the dash; 1234567
        // is padded to 0123456-7.
        QTest::newRow("literal between digits") << "0000000-0" << 12345678.0 << "1234567-8";
        QTest::newRow("literal between digits padded") << "0000000-0" << 1234567.0 << "0123456-7";
        // A '-' before the digits is a literal, so a positive value still shows it.
        QTest::newRow("literal minus") << "-00" << 5.0 << "-05";

        // Exponent forms.
        QTest::newRow("exponent") << "0.00E+00" << 1234.5 << "1,23E+03";
        QTest::newRow("exponent negative") << "0.00E+00" << 0.000123 << "1,23E-04";
        QTest::newRow("exponent sign only negative") << "0.0E-0" << 1234.5 << "1,2E3";

        // Beyond what a picture can hold, and values that are not numbers.
        QTest::newRow("huge") << "#,##0.00" << 1e20 << "1E20";
        QTest::newRow("nan") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN";
        QTest::newRow("infinity") << "0.00" << -std::numeric_limits<double>::infinity() << "-INF";
        // An empty pattern formats like FloatToStr.
        QTest::newRow("empty pattern") << "" << 1.5 << "1,5";
    }

    void formatFloat()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(pattern, value), expected);
    }

    void ignoresTheMachineLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString grouped = FormatFloat("#,##0.00", 1234.5);
        const QString general = FloatToStr(0.5);
        // The default locale is restored before comparing, because a failing QCOMPARE returns at
        // once and would leave English as the default for later slots.
        QLocale::setDefault(saved);
        QCOMPARE(grouped, nb("1_234,50"));
        QCOMPARE(general, QString("0,5"));
    }

    void formatFloatPoint()
    {
        QCOMPARE(FormatFloatPoint("0.00", 1234.5), QString("1234.50"));
        QCOMPARE(FormatFloatPoint("0.00", -0.125), QString("-0.13"));
        // Same patterns, but with '.' as decimal separator and ',' between thousands.
        QCOMPARE(FormatFloatPoint("#,##0.00", 1234.5), QString("1,234.50"));
    }

    void floatToStr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("half") << 1.5 << "1,5";
        QTest::newRow("negative") << -1.5 << "-1,5";
        QTest::newRow("tenth") << 0.1 << "0,1";
        // Kept to fifteen significant digits, the sum 0.1 + 0.2 shows as 0,3.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0,3";
        QTest::newRow("third") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("two thirds") << 2.0 / 3 << "0,666666666666667";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("no grouping") << 1234567.891 << "1234567,891";
        // Fifteen integer digits stay fixed; 1e15 needs sixteen and switches to the exponent form,
        // as do values below 0.0001.
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("sixteen digits") << 1e15 << "1E15";
        QTest::newRow("large") << 1e20 << "1E20";
        QTest::newRow("large with decimals") << 1.5e20 << "1,5E20";
        QTest::newRow("small fixed") << 0.0001 << "0,0001";
        QTest::newRow("small exponent") << 0.00001 << "1E-5";
        QTest::newRow("small exponent decimals") << 1.5e-7 << "1,5E-7";
    }

    void floatToStr()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FloatToStr(value), expected);
    }

    void floatToStrF_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("expected");
        // Precision counts significant digits, not decimals, and trailing zeros are dropped;
        // 1234567 needs seven digits, so with six it turns to the exponent form.
        QTest::newRow("six digits") << 12.3456789 << 6 << "12,3457";
        QTest::newRow("six digits short") << 24.5 << 6 << "24,5";
        QTest::newRow("ten digits") << 1234.56789012345 << 10 << "1234,56789";
        QTest::newRow("half away") << 2.5 << 1 << "3";
        QTest::newRow("too many for precision") << 1234567.0 << 6 << "1,23457E6";
    }

    void floatToStrF()
    {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(QString, expected);
        QCOMPARE(FloatToStrF(value, precision), expected);
    }

    void formatMoney_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // FormatMoney groups, keeps two decimals and appends " €"; the Currency overload must give
        // the same text.
        QTest::newRow("grouped") << 1234.5 << nb("1_234,50 €");
        QTest::newRow("negative") << -1.0 << "-1,00 €";
        QTest::newRow("zero") << 0.0 << "0,00 €";
        QTest::newRow("half cent") << 0.005 << "0,01 €";
        QTest::newRow("millions") << 1234567.0 << nb("1_234_567,00 €");
    }

    void formatMoney()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatMoney(value), expected);
        QCOMPARE(FormatMoney(Currency::fromDouble(value)), expected);
    }

    void formatMoneyPrecision()
    {
        // Ten significant digits leave no room for cents above 100 million.
        QCOMPARE(FormatMoney(123456789.126, 2, 10), nb("123_456_789,10 €"));
        // With zero decimals, 12.5 rounds half away from zero to 13.
        QCOMPARE(FormatMoney(12.5, 0), "13 €");
    }

    void formatFixedAndNumber()
    {
        QCOMPARE(FormatFixed(1234.5, 2), QString("1234,50"));
        // FormatFixed does not group and FormatNumber does; both round half away from zero, so
        // 1234.5 with no decimals gives 1 235.
        QCOMPARE(FormatFixed(-0.125, 2), QString("-0,13"));
        QCOMPARE(FormatFixed(7.0, 0), QString("7"));
        QCOMPARE(FormatNumber(1234.5, 2), nb("1_234,50"));
        QCOMPARE(FormatNumber(1234.5, 0), nb("1_235"));
    }

    void formatCurr_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("expected");
        // Raw 125050 is 12.5050; FormatCurr rounds it half away from zero to 12,51, unlike
        // roundedToCents, whose half-even rule gives 12.50.
        QTest::newRow("money half away") << "0.#0" << qint64(125050) << "12,51";
        QTest::newRow("money half away negative") << "0.#0" << qint64(-125050) << "-12,51";
        QTest::newRow("money below half") << "0.#0" << qint64(125049) << "12,50";
        QTest::newRow("money zero") << "0.#0" << qint64(0) << "0,00";
        QTest::newRow("grouped") << "#,##0.00" << qint64(12345000) << nb("1_234,50");
        // Raw 12500 is 1.25, which '#' rounds to 1.
        QTest::newRow("cents hash") << "#" << qint64(12500) << "1";
        // The largest raw value prints exactly as 922337203685477.5807, more digits than a double
        // holds.
        QTest::newRow("largest") << "#,##0.0000" << std::numeric_limits<qint64>::max()
                                 << nb("922_337_203_685_477,5807");
        QTest::newRow("empty pattern") << "" << qint64(125000) << "12,5";
    }

    void formatCurr()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, raw);
        QFETCH(QString, expected);
        QCOMPARE(FormatCurr(pattern, Currency::fromRaw(raw)), expected);
    }

    void currToStr_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("decimals") << qint64(125000) << "12,5";
        // CurrToStr drops trailing zeros but keeps the fourth decimal, so raw -1 is -0,0001.
        QTest::newRow("smallest") << qint64(-1) << "-0,0001";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("whole") << qint64(10000) << "1";
    }

    void currToStr()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, expected);
        QCOMPARE(CurrToStr(Currency::fromRaw(raw)), expected);
    }
};

QTEST_GUILESS_MAIN(TestFormatFloat)
#include "tst_formatfloat.moc"
