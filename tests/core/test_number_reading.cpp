/*
 * Checks the value that a text yields as a double and as a town size. Most checks come in pairs: a
 * slot ending in _data fills a table, and Qt Test runs the slot of the same name once for each
 * row, where it fetches the columns by name. The reading takes the number at the front of the text
 * and gives 0 when there is none, so 0 is not told apart from a failure; the town size rounds that
 * number and refuses what falls outside 1 to 32767. The locale check has no table, changes state
 * shared by the whole process and puts it back itself.
 */
#include "core/number_reading.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>

using namespace burgolan;

class TestNumberReading : public QObject {
    Q_OBJECT
private slots:
    void readLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "800" << 800.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("stops at letters") << "300px" << 300.0;
        QTest::newRow("leading blanks and sign") << " -7" << -7.0;
        QTest::newRow("plus sign") << "+42" << 42.0;
        // Blanks and tabs are skipped between digits too, so they don't end the number: 1, 2 and 3
        // join to 123.
        QTest::newRow("blanks inside") << "1 2\t3" << 123.0;
        QTest::newRow("blank after sign") << "- 5" << -5.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // D counts as an exponent letter like E, so this is 25 x 10^-1.
        QTest::newRow("D exponent, signed") << "25d-1" << 2.5;
        QTest::newRow("upper E with plus") << "3.2767E+4" << 32767.0;
        // An exponent needs at least one digit; without it the number ends before the letter.
        QTest::newRow("exponent without digits") << "1e" << 1.0;
        QTest::newRow("exponent sign without digits") << "7e+x" << 7.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        QTest::newRow("hex stops at misfit") << "&H1G" << 1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("octal stops at 8") << "&o78" << 7.0;
        QTest::newRow("ampersand alone") << "&" << 0.0;
        QTest::newRow("hex without digits") << "&H" << 0.0;
        QTest::newRow("unknown radix") << "&X12" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("double sign") << "--7" << 0.0;
        // This is a digit in Unicode, so a test with QChar::isDigit would accept it; the reader
        // may take ASCII digits only.
        QTest::newRow("non-ASCII digit") << QStringLiteral("\u0663") << 0.0;
        QTest::newRow("huge") << "9e999" << std::numeric_limits<double>::infinity();
        QTest::newRow("huge negative") << "-9e999" << -std::numeric_limits<double>::infinity();
        QTest::newRow("many digits, huge") << QString(400, QLatin1Char('9'))
                                            << std::numeric_limits<double>::infinity();
        QTest::newRow("tiny") << "1e-999" << 0.0;
        // The range is judged on the whole value: 1e-9 times 1e400 is 1e391, past the largest
        // double of about 1.8e308.
        QTest::newRow("huge, written as a fraction")
            << "0.000000001e400" << std::numeric_limits<double>::infinity();
        // 1e-327 lies below the smallest double above zero, about 4.9e-324, and becomes 0.
        QTest::newRow("tiny, written with many digits") << "1000e-330" << 0.0;
        QTest::newRow("exponent brings back into range") << "0.0000001e10" << 1000.0;
    }
    void readLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // The qualifier is needed: inside the class the plain name finds this slot and not the
        // function under test.
        QCOMPARE(burgolan::readLeadingNumber(text), expected);
    }

    void decimalPointIgnoresLocale()
    {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_ALL, "de_DE.UTF-8"); // where installed; a failure leaves "C"
        const double dot = burgolan::readLeadingNumber("12.5");
        const double comma = burgolan::readLeadingNumber("12,5");
        // The locales are put back before the comparisons, because a failing QCOMPARE returns at
        // once and would leave German settings for the slots that follow.
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(previous);
        QCOMPARE(dot, 12.5);
        QCOMPARE(comma, 12.0);
    }

    void townSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 0: refused
        QTest::newRow("12.5 halves down") << "12.5" << 12;
        QTest::newRow("13.5 halves up") << "13.5" << 14;
        QTest::newRow("units ignored") << "300px" << 300;
        QTest::newRow("exponent") << "1e3" << 1000;
        QTest::newRow("hex") << "&H1F" << 31;
        QTest::newRow("octal") << "&O17" << 15;
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("largest by exponent") << "3.2767e4" << 32767;
        QTest::newRow("smallest") << "1" << 1;
        QTest::newRow("0.6 rounds to 1") << "0.6" << 1;
        QTest::newRow("negative") << " -7" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        // The range applies after rounding, with halves going to the even neighbour: 0.5 becomes 0
        // and is refused, while 0.6 becomes 1 and passes. At the top, 32767.5 becomes 32768 and is
        // refused.
        QTest::newRow("0.5 rounds to 0") << "0.5" << 0;
        QTest::newRow("just past largest") << "32768" << 0;
        QTest::newRow("rounds past largest") << "32767.5" << 0;
        QTest::newRow("9e9") << "9e9" << 0;
        QTest::newRow("overflowing exponent") << "9e999" << 0;
    }
    void townSize()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<int> size = townSizeFromText(text);
        // A refusal is an empty optional; a returned size of 0 fails here as well.
        if (expected == 0)
            QVERIFY2(!size, qPrintable(QString::number(size.value_or(0))));
        else
            QCOMPARE(size, std::optional<int>(expected));
    }
};

QTEST_GUILESS_MAIN(TestNumberReading)
#include "test_number_reading.moc"
