// Appends numbered results blocks to a file for as long as it lives; the robustness test
// kills it at random moments and then reads what is left.
//
//   orvanta-results-kill-probe FILE

#include "results/results_writer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: orvanta-results-kill-probe FILE\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const orvanta::ResultsWriter writer;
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
