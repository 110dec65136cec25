// Lengths and rounding: twips to the window's scale at two display
// densities, and the half-to-even conversion the outline builder relies on.

#include "framework/model/units.h"

#include <QTest>

#include <limits>

using form::ScaleMode;

class TestUnits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twipsToScale_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("twips");
        QTest::addColumn<float>("inTwips");
        QTest::addColumn<float>("inPixels");

        QTest::newRow("96 dpi: a pixel is 15 twips") << 96.0 << 15 << 15.0f << 1.0f;
        QTest::newRow("96 dpi: main window width") << 96.0 << 9945 << 9945.0f << 663.0f;
        QTest::newRow("96 dpi: shape left") << 96.0 << 1200 << 1200.0f << 80.0f;
        QTest::newRow("96 dpi: zero") << 96.0 << 0 << 0.0f << 0.0f;
        QTest::newRow("120 dpi: a pixel is 12 twips") << 120.0 << 12 << 12.0f << 1.0f;
        QTest::newRow("120 dpi: 15 twips is not whole") << 120.0 << 15 << 15.0f << 1.25f;
        QTest::newRow("120 dpi: shape left") << 120.0 << 1200 << 1200.0f << 100.0f;
        QTest::newRow("120 dpi: circle width") << 120.0 << 855 << 855.0f << 71.25f;
    }

    void twipsToScale()
    {
        QFETCH(double, dpi);
        QFETCH(int, twips);
        QFETCH(float, inTwips);
        QFETCH(float, inPixels);
        const double tpp = form::twipsPerPixel(dpi);
        QCOMPARE(form::twipsToScale(twips, ScaleMode::Twips, tpp), inTwips);
        QCOMPARE(form::twipsToScale(twips, ScaleMode::Pixels, tpp), inPixels);
        QCOMPARE(form::scaleToTwips(inPixels, ScaleMode::Pixels, tpp), double(twips));
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");

        QTest::newRow("odd + half goes up") << 133.5 << 134;
        QTest::newRow("even + half goes down") << 148.5 << 148;
        QTest::newRow("12.5 goes to 12") << 12.5 << 12;
        QTest::newRow("13.5 goes to 14") << 13.5 << 14;
        QTest::newRow("odd - half goes down") << 168.5 << 168;
        QTest::newRow("a quarter of 30 is 7.5, giving 8") << 7.5 << 8;
        QTest::newRow("below half goes down") << 10.49 << 10;
        QTest::newRow("above half goes up") << 10.51 << 11;
        QTest::newRow("negative half to even") << -0.5 << 0;
        QTest::newRow("negative odd half") << -1.5 << -2;
        QTest::newRow("largest int") << 2147483647.0 << 2147483647;
        QTest::newRow("smallest int") << -2147483648.0 << int(std::numeric_limits<int>::min());
    }

    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        const auto rounded = form::roundHalfEven(value);
        QVERIFY(rounded.has_value());
        QCOMPARE(*rounded, expected);
    }

    void roundHalfEvenHasNoAnswerOutsideRange_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("just past the largest") << 2147483647.5 + 1;
        QTest::newRow("far below") << -3e9;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }

    void roundHalfEvenHasNoAnswerOutsideRange()
    {
        QFETCH(double, value);
        QVERIFY(!form::roundHalfEven(value).has_value());
    }
};

QTEST_APPLESS_MAIN(TestUnits)
#include "tst_units.moc"
