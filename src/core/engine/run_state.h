#pragma once
// Everything that describes the one test run of a program start.

#include <QString>
#include <array>

namespace orvanta {

struct RunState {
    static constexpr int kMaxQuestions = 70;
    template <class T> using PerQuestion = std::array<T, kMaxQuestions + 1>; // by bank number

    quint8 questionCount = 0; // N
    quint8 answerCount = 0;   // A

    // runCounters, by name.
    qint16 stripCount = 0;      // 0: progress-strip updates done
    qint16 holdStart = 0;       // 1: clock value at which the current pace hold began
    qint16 position = 0;        // 3: position k on screen, 0 before the first question
    qint16 highestPosition = 0; // 4
    qint16 currentQuestion = 0; // 5: bank number q on screen, 0 until the test has started
    qint16 successPercent = 0;  // 9

    PerQuestion<qint16> givenAnswer{}; // -1 not shown, 0 shown without answer, 1..A chosen
    PerQuestion<qint16> correctPos{};  // -1 until displayed, then display position
    PerQuestion<quint8> hintUsed{};
    PerQuestion<quint8> clickCount{};
    PerQuestion<QString> helpMarks{};   // five characters "0", "1" or "2"
    PerQuestion<qint32> questionTime{}; // seconds

    quint8 mandatoryCount = 0;
    quint8 orderStep = 0;
    quint8 orderOffset = 0;
    QString answerOrder;
    QString answerPool;
};

} // namespace orvanta
