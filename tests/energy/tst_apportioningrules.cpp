// The sharing of a master meter's difference: the worked examples to the cent, the
// refusals, and generated lists whose shares must always add up to the difference.
#include <QtTest/QtTest>
#include <random>

#include "common/text.h"
#include "energy/apportioningrules.h"

namespace {

// Splits on spaces and then on the slash, so "30/5 10/5" gives two lines, 30 with subsidy 5 and 10
// with subsidy 5. An empty text gives an empty list.
QList<energy::ApportionLine> apportionLinesOf(const QString& text)
{
    // "10/0 20/0": own use / subsidy per line.
    QList<energy::ApportionLine> lines;
    // Skipping empty parts matters for the empty text: a plain split would return one empty part,
    // and the refusal case over no lines would then hold one line.
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char('/'));
        lines << energy::ApportionLine{Decimal::fromText(f.value(0)), Decimal::fromText(f.value(1))};
    }
    return lines;
}

// Stands in for the random draw, so a row can state beforehand which line takes the remainder.
energy::RemainderDraw fixedDraw(double r)
{
    // Captured by value, because the returned function is called after this parameter has gone.
    return [r] { return r; };
}

} // namespace

// The worked examples pin exact figures, the refusals pin the message, and the generated lists
// check the sum where no expected figures are written down.
class TestApportioningRules : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("precision");
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("shares");
        // The remainder line counts from 0; -1 means the rounded shares already added up and
        // nothing was drawn.
        QTest::addColumn<int>("remainderLine");
        // The modes go in as int because the column is declared int; the test function casts them
        // back to the enum.
        const int own = int(energy::ApportionMode::OwnUse), withSubsidy = int(energy::ApportionMode::OwnUseAndSubsidy),
                  average = int(energy::ApportionMode::Average);
        // The own uses make 60, so 66 leaves 6, and 6 / 60 = 0.1 per unit gives 1, 2 and 3.
        QTest::newRow("own use 10/20/30 under 66.00") << "66" << "10/0 20/0 30/0" << own << 2 << 0.5 << "6.00" << "0.10000000"
                                                      << "1.00 2.00 3.00" << -1;
        // Here the subsidies come off the master too: 60 - 35 - 15 = 10. The coefficient is 10 /
        // 50 = 0.2, giving 35 × 0.2 = 7 and 15 × 0.2 = 3.
        QTest::newRow("own use and subsidy 30+5, 10+5 under 60.00") << "60" << "30/5 10/5" << withSubsidy << 2 << 0.5 << "10.00"
                                                                    << "0.20000000" << "7.00 3.00" << -1;
        // Three shares of 3.33 make 9.99, and the missing 0.01 goes whole to the drawn line, index
        // 1.
        QTest::newRow("average 10.00 over three at fen: second line takes 0.01")
            << "70" << "10/0 20/0 30/0" << average << 2 << 0.5 << "10.00" << "3.33333333" << "3.33 3.34 3.33" << 1;
        // At whole yuan the shares round to 3 + 3 + 3 = 9, so the remainder is a full 1 and the
        // draw of 0.9 puts it on the last line.
        QTest::newRow("average at yuan: 3, 3, 4") << "70" << "10/0 20/0 30/0" << average << 0 << 0.9 << "10.00" << "3.33333333"
                                                  << "3 3 4" << 2;
        QTest::newRow("a draw of 0 goes to the first line") << "70" << "10/0 20/0 30/0" << average << 0 << 0.0 << "10.00"
                                                            << "3.33333333" << "4 3 3" << 0;
        // A zero difference is not a refusal: the shares are still listed, as zeros at the
        // precision asked for.
        QTest::newRow("difference 0: no remainder") << "60" << "10/0 20/0 30/0" << own << 1 << 0.5 << "0.00" << "0.00000000"
                                                    << "0.0 0.0 0.0" << -1;
        QTest::newRow("negative difference: negative shares") << "54" << "10/0 20/0 30/0" << own << 2 << 0.5 << "-6.00"
                                                              << "-0.10000000" << "-1.00 -2.00 -3.00" << -1;
        // 0.50030003 × 33.33 = 16.67499..., where the unrounded quotient would give 16.675 → 16.68.
        QTest::newRow("coefficient used as shown with eight decimals")
            << "100.01" << "33.33/0 33.33/0" << own << 2 << 0.5 << "33.35" << "0.50030003" << "16.68 16.67" << 0;
        // 3 × 2.35 = 7.05 rounds to 7 at yuan, and the 0.05 left over comes back to the single
        // line. Its share therefore keeps cents that the precision would drop.
        QTest::newRow("one line always takes the remainder") << "10.05" << "3/0" << own << 0 << 0.0 << "7.05" << "2.35000000"
                                                             << "7.05" << 0;
    }
    void workedExamples()
    {
        QFETCH(QString, master);
        QFETCH(QString, lines);
        QFETCH(int, mode);
        QFETCH(int, precision);
        QFETCH(double, draw);
        QFETCH(QString, difference);
        QFETCH(QString, coefficient);
        QFETCH(QString, shares);
        QFETCH(int, remainderLine);
        const auto p = energy::Precision(precision);
        const energy::Apportionment a =
            energy::apportion(Decimal::fromText(master), apportionLinesOf(lines), energy::ApportionMode(mode), p, fixedDraw(draw));
        QVERIFY2(a.ok(), qPrintable(a.refusal));
        // The difference is compared at two decimals whatever the row's precision; the precision
        // applies to the shares.
        QCOMPARE(a.difference.toString(2), difference);
        QCOMPARE(a.coefficientText(), coefficient);
        QStringList texts;
        for (int i = 0; i < a.shares.size(); ++i) texts << a.shareText(i, p);
        QCOMPARE(texts.join(QLatin1Char(' ')), shares);
        QCOMPARE(a.remainderLine, remainderLine);
        // Compares the decimals themselves, so a discrepancy too small for the two-decimal text
        // would still fail.
        QCOMPARE(a.total, a.difference);
    }

    // The middle row has a subsidy of 5 but no own use and is refused all the same, so a combined
    // base above zero is not enough to share by.
    void nothingToShareOverIsRefused_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("mode");
        QTest::newRow("own use all empty or 0") << "0/5 0/0" << int(energy::ApportionMode::OwnUse);
        QTest::newRow("own use 0 with subsidies") << "0/5" << int(energy::ApportionMode::OwnUseAndSubsidy);
        QTest::newRow("average over no lines") << "" << int(energy::ApportionMode::Average);
    }
    void nothingToShareOverIsRefused()
    {
        QFETCH(QString, lines);
        QFETCH(int, mode);
        const energy::Apportionment a =
            energy::apportion(Decimal(50), apportionLinesOf(lines), energy::ApportionMode(mode), energy::Precision::Fen, fixedDraw(0.5));
        // The leading space belongs to the text; the screen's message starts with the master's
        // number and ends with this.
        QCOMPARE(a.refusal, S(" 没有分表抄见数，不能分摊"));
        QVERIFY(a.shares.isEmpty());
    }

    // Many generated lists in every mode and precision: the shares always add up to the
    // difference shown, and only the drawn line differs from its rounded share.
    void generatedSharesAlwaysSumToTheDifference()
    {
        // A fixed seed repeats the same lists on each run with the same standard library, so a
        // failing round can be reproduced.
        std::mt19937 gen(20261217);
        std::uniform_int_distribution<int> cents(0, 500000), count(1, 40), pick(0, 2);
        std::uniform_real_distribution<double> r(0.0, 1.0);
        for (int round = 0; round < 3000; ++round) {
            QList<energy::ApportionLine> lines;
            const int n = count(gen);
            // The + 1 keeps each own use above zero. Without it a list of zeros could come up and
            // be refused, failing the ok() check below.
            for (int i = 0; i < n; ++i)
                lines << energy::ApportionLine{Decimal::fromRaw(qint64(cents(gen) + 1) * 10000),
                                               Decimal::fromRaw(qint64(cents(gen) % 3000) * 10000)};
            // The master is drawn independently of the lines, so it often falls below their sum
            // and negative differences are covered as well.
            const Decimal master = Decimal::fromRaw(qint64(cents(gen)) * 10000 * 3);
            const auto mode = energy::ApportionMode(pick(gen));
            const auto p = energy::Precision(pick(gen));
            const energy::Apportionment a = energy::apportion(master, lines, mode, p, fixedDraw(r(gen)));
            QVERIFY(a.ok());
            Decimal sum;
            for (const Decimal& s : a.shares) sum += s;
            QCOMPARE(sum, a.difference);
            QCOMPARE(a.shares.size(), n);
            // With remainderLine at -1 no index is skipped and every share must be rounded.
            // Otherwise the one drawn line is exempt, as it may carry finer digits.
            for (int i = 0; i < n; ++i)
                if (i != a.remainderLine) QCOMPARE(a.shares.at(i), a.shares.at(i).round(energy::precisionPlaces(p)));
        }
    }
};

QTEST_MAIN(TestApportioningRules)
#include "tst_apportioningrules.moc"
