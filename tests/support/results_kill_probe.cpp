// Appends numbered results blocks to a file for as long as it lives, having said WRITING; the
// robustness test kills it at random moments and then reads what is left. With --hold it takes the
// file's lock instead, says HELD and keeps it until its input closes, as a program busy with the
// file would.
//
//   orvanta-results-kill-probe FILE
//   orvanta-results-kill-probe --hold FILE

#include "results/results_writer.h"

#include <QCoreApplication>
#include <QLockFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const bool hold = argc == 3 && QByteArray(argv[1]) == "--hold";
    if (argc != 2 && !hold) {
        std::fputs("usage: orvanta-results-kill-probe [--hold] FILE\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    if (hold) {
        QLockFile lock(orvanta::ResultsWriter::lockPathFor(path));
        if (!lock.tryLock(0))
            return 1;
        std::puts("HELD");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    const orvanta::ResultsWriter writer;
    // The killer's clock starts here, not at the start of a process, which takes far longer
    // under some systems than others.
    std::puts("WRITING");
    std::fflush(stdout);
    for (int block = 0;; ++block) {
        QStringList lines;
        lines << QStringLiteral("% успеваемост: , 57%,Словесна оценка ,Добър (4.00),block %1")
                     .arg(block);
        for (int q = 1; q <= 23; ++q)
            lines << QStringLiteral("GEOM10,10а,5,Иван Петров Иванов, %1, 1, 1_ 1, 2, 35, 1,_00002,"
                                    "block %2")
                         .arg(q)
                         .arg(block);
        if (!writer.append(path, lines, QStringLiteral("title")).isEmpty())
            return 1;
    }
}
