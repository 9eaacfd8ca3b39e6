#pragma once
// The order of one run: which bank question stands at each position, and the one answer order
// that every question of the run uses.

#include <QString>
#include <functional>

namespace orvanta {

// Uniform draws in [0, 1) from the program's generator.
using RandomDraw = std::function<double()>;

// Steps of the random question order: none divides into a bank in a way that leaves a question
// out, once the ones dividing N are refused.
inline constexpr int kOrderPrimes[10] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29};

// The map of a run: position k shows bank question (orderStep · k + orderOffset) mod N, 0 read
// as N.
struct QuestionOrder {
    quint8 orderStep = 1;
    quint8 orderOffset = 0;
};

// Throws away one to ten draws after seeding; which values a seed yields depends on it.
void discardWarmUpDraws(const RandomDraw& draw);

// One entry of the prime list, each equally likely.
quint8 drawPrime(const RandomDraw& draw);

// The constants of the map. A random order (randomOrder not 0) starts at a random prime and
// steps by a prime that does not divide N; a start question above 1 overrides both with a
// sequential order beginning there.
QuestionOrder makeQuestionOrder(const RandomDraw& draw, int questionCount, qint16 randomOrder,
                                qint16 startQuestion);

// The answer order: the first A digits of "123456789", in place or drawn into a random order.
// answerPool is left as the draw leaves it.
QString makeAnswerOrder(const RandomDraw& draw, int answerCount, qint16 randomAnswers,
                        QString& answerPool);

// Takes digit out of the pool: the digit when it was still there (it becomes "0"), else "0".
QString Take_Answer_Digit(QString& answerPool, const QString& digit);

// The bank number at a position.
int questionAt(int position, const QuestionOrder& order, int questionCount);

} // namespace orvanta
