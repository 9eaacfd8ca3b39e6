#include "engine/question_order.h"
#include "support/run_harness.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Hands out the given values in turn and counts what was taken.
struct Draws {
    QVector<double> values;
    int taken = 0;
    RandomDraw fn() {
        return [this] { return values.at(taken++); };
    }
};

// The draw that picks entry e (0-based) of the prime list.
double primeDraw(int prime) {
    for (int e = 0; e < 10; ++e) {
        if (kOrderPrimes[e] == prime)
            return (e + 0.5) / 10;
    }
    return -1;
}

// The draw that gives the answer digit d (1..9) through Int(100 r + 1) mod (A + 1).
double answerDraw(int d) {
    return (d - 1 + 0.5) / 100;
}
// With three answers, 100 r + 1 = 4 gives the digit 0.
constexpr double kZeroOfThree = 0.035;

QVector<int> orderOf(const QuestionOrder& order, int n) {
    QVector<int> qs;
    for (int k = 1; k <= n; ++k)
        qs << questionAt(k, order, n);
    return qs;
}

QVector<int> range(int from, int to) {
    QVector<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

} // namespace

TEST(QuestionOrder, SequentialAndStartQuestionOrders) {
    Draws none;
    struct Case {
        qint16 randomOrder, startQuestion;
        QVector<int> expected;
    } cases[] = {
        {0, 1, range(1, 20)},
        {0, 5, range(5, 20) + range(1, 4)},
        {0, 25, range(5, 20) + range(1, 4)}, // wraps around N
        {1, 5, range(5, 20) + range(1, 4)},  // the start question wins over the random order
    };
    for (const Case& c : cases) {
        Draws d{{primeDraw(7), primeDraw(3)}};
        const QuestionOrder order = makeQuestionOrder(d.fn(), 20, c.randomOrder, c.startQuestion);
        EXPECT_EQ(orderOf(order, 20), c.expected) << c.randomOrder << " " << c.startQuestion;
        EXPECT_EQ(order.orderStep, 1);
    }
}

TEST(QuestionOrder, RandomOrderIsTheAffineMapOfTheDrawnPrimes) {
    Draws d{{primeDraw(7), primeDraw(3)}};
    const QuestionOrder order = makeQuestionOrder(d.fn(), 20, 1, 1);
    EXPECT_EQ(order.orderOffset, 7);
    EXPECT_EQ(order.orderStep, 3);
    EXPECT_EQ(orderOf(order, 20), QVector<int>({10, 13, 16, 19, 2,  5,  8,  11, 14, 17,
                                                20, 3,  6,  9,  12, 15, 18, 1,  4,  7}));
}

TEST(QuestionOrder, StepIsRedrawnWhileItDividesN) {
    struct Case {
        int n;
        QVector<int> stepDraws; // primes in the order they are drawn
        int step;
    } cases[] = {
        {23, {23, 23, 2}, 2},
        {30, {2, 3, 5, 7}, 7},
        {70, {2, 5, 7, 29}, 29},
        {5, {5, 11}, 11},
    };
    for (const Case& c : cases) {
        Draws d;
        d.values << primeDraw(13);
        for (int p : c.stepDraws)
            d.values << primeDraw(p);
        const QuestionOrder order = makeQuestionOrder(d.fn(), c.n, -1, 1);
        EXPECT_EQ(order.orderStep, c.step) << c.n;
        EXPECT_EQ(d.taken, d.values.size()) << c.n;
    }
}

TEST(QuestionOrder, EveryAcceptedStepVisitsEveryQuestionOnce) {
    for (int n = 5; n <= 70; ++n) {
        for (int step : kOrderPrimes) {
            if (n % step == 0)
                continue;
            for (int offset : {2, 29, 255}) {
                const QVector<int> qs = orderOf({quint8(step), quint8(offset)}, n);
                const QSet<int> distinct(qs.begin(), qs.end());
                ASSERT_EQ(distinct.size(), n) << n << " " << step << " " << offset;
                ASSERT_TRUE(distinct.contains(1) && distinct.contains(n));
            }
        }
    }
}

TEST(QuestionOrder, StartQuestionBeyondAByteStillStartsWhereItWraps) {
    Draws none;
    // 301 does not fit the byte offset; it starts where 301 wraps around N = 20, at 1.
    EXPECT_EQ(orderOf(makeQuestionOrder(none.fn(), 20, 0, 301), 20), range(1, 20));
    EXPECT_EQ(orderOf(makeQuestionOrder(none.fn(), 20, 0, 256), 20).first(), 16);
}

TEST(AnswerOrder, BankOrderOrEveryDigitOnceFromTheDraws) {
    Draws none;
    QString pool;
    EXPECT_EQ(makeAnswerOrder(none.fn(), 4, 0, pool), "1234");
    EXPECT_EQ(none.taken, 0);

    // 3, then a 0 and a 3 again that are drawn anew, then 1 and 2.
    Draws d{{answerDraw(3), kZeroOfThree, answerDraw(3), answerDraw(1), answerDraw(2)}};
    EXPECT_EQ(makeAnswerOrder(d.fn(), 3, 1, pool), "312");
    EXPECT_EQ(d.taken, 5);
    EXPECT_EQ(pool, "000");

    // 100 r + 1 runs up to 100, so a digit is the draw's remainder modulo A + 1.
    // 100 mod 7 = 2, 51 mod 7 = 2 again, 26 mod 7 = 5, then 1, 3, 4, 6.
    Draws high{{0.995, 0.5, 0.25, 0.0, answerDraw(3), answerDraw(4), answerDraw(6)}};
    EXPECT_EQ(makeAnswerOrder(high.fn(), 6, -3, pool), "251346");
}

TEST(AnswerOrder, TakeAnswerDigitTakesEachDigitOnce) {
    QString pool = "1234";
    EXPECT_EQ(Take_Answer_Digit(pool, "3"), "3");
    EXPECT_EQ(pool, "1204");
    EXPECT_EQ(Take_Answer_Digit(pool, "3"), "0");
    EXPECT_EQ(Take_Answer_Digit(pool, "5"), "0");
    EXPECT_EQ(Take_Answer_Digit(pool, "0"), "0");
    EXPECT_EQ(pool, "1204");
}

TEST(QuestionOrderOfARun, SeedsOnceDiscardsTheWarmUpDrawsThenDrawsAnswersAndQuestions) {
    test::RunHarness h;
    h.set(Random_Order, 1);
    h.set(Random_Answers, 1);
    // 0.35 throws away four draws; then the answers 3, 1, 2; then offset 3 and step 2.
    h.host.randomValues = {0.35,         0.9,           0.9,           0.9,
                           0.9,          answerDraw(3), answerDraw(1), answerDraw(2),
                           primeDraw(3), primeDraw(5),  primeDraw(2),  0.0};
    h.start();
    EXPECT_EQ(h.host.seedCount, 1);
    EXPECT_EQ(h.host.drawCount(), 11);
    EXPECT_EQ(h.run().answerOrder, "312");
    EXPECT_EQ(h.run().orderOffset, 3);
    EXPECT_EQ(h.run().orderStep, 2);
    EXPECT_EQ(h.question(), 5); // 2 · 1 + 3
    // The one answer order holds for every question.
    EXPECT_TRUE(h.model().Text_otg(1).text.endsWith("Отговор 5.3"));
    h.choose(1);
    h.next();
    EXPECT_EQ(h.question(), 2); // 7 mod 5
    EXPECT_TRUE(h.model().Text_otg(1).text.endsWith("Отговор 2.3"));
}

TEST(QuestionOrderOfARun, PositionsOfASequentialRunAreTheBankNumbers) {
    test::RunHarness h;
    h.set(Allow_Skip, 1);
    h.set(Allow_Return, 1);
    h.start();
    QVector<int> seen{h.question()};
    for (int k = 2; k <= 5; ++k) {
        h.next();
        seen << h.question();
    }
    EXPECT_EQ(seen, range(1, 5));
}
