#include "engine/question_order.h"

#include <QtGlobal>
#include <cmath>

namespace orvanta {

namespace {

// Int() of the platform: the largest whole number not above x.
int intPart(double x) {
    return int(std::floor(x));
}

} // namespace

void discardWarmUpDraws(const RandomDraw& draw) {
    const int n = intPart(10 * draw() + 1);
    for (int i = 0; i < n; ++i)
        draw();
}

quint8 drawPrime(const RandomDraw& draw) {
    // A generator that ever hands out 1.0 must not read past the list.
    const int entry = qBound(0, intPart(10 * draw()), 9);
    return quint8(kOrderPrimes[entry]);
}

QuestionOrder makeQuestionOrder(const RandomDraw& draw, int questionCount, qint16 randomOrder,
                                qint16 startQuestion) {
    QuestionOrder order;
    if (randomOrder != 0) {
        order.orderOffset = drawPrime(draw);
        int step = questionCount;
        while (questionCount % step == 0)
            step = drawPrime(draw);
        order.orderStep = quint8(step);
    }
    if (startQuestion > 1) {
        // The offset is a byte. Up to 256 it is taken as it is (it also chooses the reveal
        // effect of a question); beyond that only its remainder modulo N can matter to the map.
        const int offset = startQuestion - 1;
        order.orderOffset = quint8(offset <= 255 ? offset : offset % questionCount);
        order.orderStep = 1;
    }
    return order;
}

QString Take_Answer_Digit(QString& answerPool, const QString& digit) {
    QString result = QStringLiteral("0");
    for (int b = 0; b < answerPool.size(); ++b) {
        if (QString(answerPool.at(b)) == digit) {
            result = answerPool.at(b);
            answerPool[b] = QLatin1Char('0');
        }
    }
    return result;
}

QString makeAnswerOrder(const RandomDraw& draw, int answerCount, qint16 randomAnswers,
                        QString& answerPool) {
    answerPool = QStringLiteral("123456789").left(answerCount);
    if (randomAnswers == 0)
        return answerPool;
    QString answerOrder;
    int taken = 0;
    while (taken < answerCount) {
        const int d = intPart(100 * draw() + 1) % (answerCount + 1);
        const QString digit = Take_Answer_Digit(answerPool, QString::number(d));
        if (digit != QLatin1String("0")) {
            answerOrder += digit;
            ++taken;
        }
    }
    return answerOrder;
}

int questionAt(int position, const QuestionOrder& order, int questionCount) {
    if (questionCount <= 0)
        return 0;
    const int q = (int(order.orderStep) * position + int(order.orderOffset)) % questionCount;
    return q == 0 ? questionCount : q;
}

} // namespace orvanta
