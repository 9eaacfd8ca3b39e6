// How long a teacher waits for a big question file: a 50 MB GIFT file and a 50 MB Moodle XML
// file (many questions, of every kind a file exported from Moodle holds, Cyrillic, feedback
// and HTML), each imported as the desk imports it (read, checked, its report worded) in a
// process of its own, three times. Prints the median wall time and the peak memory of the
// process, each with its target.
//
// Usage: orvanta-import-figures          (writes the files, runs itself on each)
//        orvanta-import-figures FILE     (imports FILE; prints "milliseconds peak-kilobytes")

#include "import/bank_import.h"
#include "import/import_report.h"
#include "picture_convert.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace orvanta;

namespace {

constexpr qint64 kFileBytes = 50LL * 1000 * 1000;

// The kinds of questions of a real export, in turn: multiple choice with four answers (some
// with feedback, some with a fifth answer), true/false, short answer, an essay.
QByteArray giftQuestion(int n) {
    const QByteArray i = QByteArray::number(n);
    switch (n % 6) {
    case 0:
    case 1:
        return "::Въпрос " + i + "::Колко е " + i + " + " + i + "? {=" + QByteArray::number(2 * n) +
               " ~" + QByteArray::number(2 * n + 1) + " ~" + QByteArray::number(2 * n - 1) + " ~" +
               i + "}\n\n";
    case 2:
        return "::Въпрос " + i +
               "::[html]<p>Коя е столицата на <b>България</b>?</p> {\n"
               "  =София#Правилно: София е столица от 1879 г.\n  ~Пловдив#Не.\n  ~Варна\n"
               "  ~Бургас\n  ####Столицата е <i>София</i>.\n}\n\n";
    case 3:
        return "::Въпрос " + i + "::Земята е кръгла. {T}\n\n";
    case 4:
        return "::Въпрос " + i + "::Кой написа „Под игото“? {=Вазов =Иван Вазов}\n\n";
    default:
        return "::Въпрос " + i + "::Изберете числото " + i + ". {~1 ~2 =" + i + " ~4 ~5}\n\n";
    }
}

QByteArray xmlQuestion(int n) {
    const QByteArray i = QByteArray::number(n);
    if (n % 5 == 3)
        return "  <question type=\"truefalse\">\n    <name><text>Вярно " + i +
               "</text></name>\n    <questiontext format=\"html\"><text><![CDATA[<p>Земята е "
               "кръгла.</p>]]></text></questiontext>\n    <answer fraction=\"100\"><text>true"
               "</text></answer>\n    <answer fraction=\"0\"><text>false</text></answer>\n"
               "  </question>\n";
    QByteArray q = "  <question type=\"multichoice\">\n    <name><text>Въпрос " + i +
                   "</text></name>\n    <questiontext format=\"html\"><text><![CDATA[<p>Колко е "
                   "<b>" +
                   i + " + " + i +
                   "</b>?</p>]]></text></questiontext>\n"
                   "    <generalfeedback format=\"html\"><text><![CDATA[<p>Събираме: " +
                   i + " + " + i + " = " + QByteArray::number(2 * n) +
                   ".</p>]]></text></generalfeedback>\n    <defaultgrade>1.0000000</defaultgrade>\n"
                   "    <single>true</single>\n    <shuffleanswers>true</shuffleanswers>\n";
    for (int a = 0; a < (n % 5 == 4 ? 3 : 4); ++a)
        q += "    <answer fraction=\"" + QByteArray(a == 0 ? "100" : "0") +
             "\" format=\"html\"><text>" + QByteArray::number(2 * n + a) +
             "</text><feedback format=\"html\"><text>" + (a == 0 ? "Вярно." : "Грешно.") +
             "</text></feedback></answer>\n";
    return q + "  </question>\n";
}

bool writeFile(const QString& path, bool xml) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (xml)
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n");
    for (int n = 1; f.size() < kFileBytes; ++n)
        f.write(xml ? xmlQuestion(n) : giftQuestion(n));
    if (xml)
        f.write("</quiz>\n");
    return true;
}

// The import itself, in this process.
int importOne(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    const gui::QtPictureConverter converter;
    ImportOptions options;
    options.pictures = &converter;
    const ImportResult r = importQuestionFile(QString::fromLocal8Bit(argv[1]), options);
    const QString report = importReportText(r.report);
    const qint64 ms = timer.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld %lld %d\n", ms, usage.ru_maxrss, qint64(report.count(u'\n')),
                int(r.bank.questionCount()));
    return r.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        return importOne(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("a big question file imported as the desk imports it (median of 3):\n");
    for (const bool xml : {false, true}) {
        const QString file =
            dir.filePath(xml ? QStringLiteral("big.xml") : QStringLiteral("big.gift"));
        if (!writeFile(file, xml)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
        QList<double> ms;
        double peakMb = 0;
        QByteArray last;
        for (int i = 0; i < 3; ++i) {
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), {file});
            if (!p.waitForFinished(300000) || p.exitCode() != 0) {
                std::fprintf(stderr, "the import failed: %s\n",
                             p.readAllStandardError().constData());
                return 1;
            }
            last = p.readAllStandardOutput().trimmed();
            const QList<QByteArray> f = last.split(' ');
            ms << f.value(0).toDouble();
            peakMb = std::max(peakMb, f.value(1).toDouble() * 1024 / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        const QList<QByteArray> f = last.split(' ');
        std::printf("  %s, %.1f MB: %.2f s (target under 5 s), peak memory %.0f MB (target under "
                    "300 MB); report of %s lines, %s questions taken\n",
                    xml ? "Moodle XML" : "GIFT", double(QFile(file).size()) / 1e6, ms[1] / 1000,
                    peakMb, f.value(2).constData(), f.value(3).constData());
    }
    return 0;
}
