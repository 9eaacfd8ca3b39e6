// Writes the small class's results files into a folder, for the tests that run the results
// tool as a process: `orvanta-small-class FOLDER [--second-test]`.

#include "small_class.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    orvanta::test::writeSmallClass(args.first(), args.contains(QStringLiteral("--second-test")));
    return 0;
}
