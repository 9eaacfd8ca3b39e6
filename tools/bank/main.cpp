// The bank tool: checks a test bank folder, prints what it holds and packs it into a
// student's program.

#include "about.h"
#include "bank/bank_faults.h"
#include "bank/bank_loader.h"
#include "import_command.h"
#include "pack_command.h"
#include "picture_convert.h"
#include "text/count_words.h"
#include "text/numbers.h"
#include "ui/reveal_tables.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "../console.h"

using namespace orvanta;
using orvanta::tools::err;
using orvanta::tools::out;

namespace {

// The same text goes to about::answer and to usage(), so the help and the message for wrong
// arguments always agree.
const char kUsage[] =
    "Употреба:\n"
    "  orvanta-bank check ПАПКА   проверява тестовата банка в ПАПКА\n"
    "  orvanta-bank show ПАПКА    показва какво съдържа банката\n"
    "  orvanta-bank effects ФАЙЛ.png   рисува всички ефекти за разкриване на картина\n"
    "  orvanta-bank import ФАЙЛ ПАПКА [--code КОД] [--title ЗАГЛАВИЕ] [--author ТЕКСТ]\n"
    "               [--replace-symbols]   прави банка от въпроси в GIFT или Moodle XML\n"
    "  orvanta-bank pack ПАПКА ПРОГРАМА [--program ОРИГИНАЛ]\n"
    "                             записва програма за ученика с банката от ПАПКА\n";

// Exit code 2 marks wrong arguments and keeps them apart from 1, which every command returns for a
// bank or file problem.
int usage() {
    err() << kUsage;
    return 2;
}

int check(const QString& folder) {
    const BankLoadResult loaded = loadBank(folder);
    QStringList errors = loaded.errors;
    // Load errors come first. The content's faults are looked for only when the folder loaded
    // cleanly, and only the blocking ones are listed, so faults that are not blocking never make
    // `check` fail.
    if (errors.isEmpty())
        errors = faultTexts(blockingFaults(bankFaults(loaded.bank, gui::pictureDecodes)));
    if (!errors.isEmpty()) {
        err() << folder << ": тестовата банка има грешки:\n";
        for (const QString& e : errors)
            err() << "  " << e << '\n';
        return 1;
    }
    // This is reached only with no errors at all. Exit code 0 is what lets `import` and `pack` go
    // on with the folder.
    out() << folder << ": банката е наред ("
          << countWords(loaded.bank.questionCount(), "въпрос", "въпроса") << ", "
          << loaded.bank.answerCount() << " отговора на въпрос)\n";
    return 0;
}

int show(const QString& folder) {
    const BankLoadResult loaded = loadBank(folder);
    // `show` needs only a bank that loaded. It does not look for content faults, so it can list a
    // bank that `check` refuses.
    if (!loaded.ok()) {
        for (const QString& e : loaded.errors)
            err() << e << '\n';
        return 1;
    }
    const TestBank& b = loaded.bank;
    out() << "Предмет: " << b.subjectLine() << "\nЗаглавие: " << b.testTitle() << "\n"
          << b.authorLine() << "\nКод: " << b.codeName() << "\nВъпроси: " << b.questionCount()
          << "\nОтговори: " << b.answerCount() << "\n";
    // Questions and answers are numbered from 1, so both loops run up to and including the counts.
    // Every question is listed with answerCount() answers.
    for (int q = 1; q <= b.questionCount(); ++q) {
        out() << "\n"
              << q << ". " << b.questionText(q) << "  [тежест " << b.weightRow(q) << ", верен "
              << b.correctAnswer(q) << "]\n";
        for (int k = 1; k <= b.answerCount(); ++k)
            out() << "   " << k << ") " << b.answerText(q, k) << '\n';
    }
    return 0;
}

// The colour of reveal step k: dark for the first cells, light for the last, so that the
// figure an effect draws first stands out.
QColor stepColour(int k) {
    const QColor stops[] = {QColor(35, 20, 90), QColor(30, 150, 140), QColor(250, 235, 120)};
    // t runs from 0 at k = 1 to 2 at k = 100. Steps with t below 1 blend the first two stops and
    // the rest blend the last two. For example, k = 50 gives t ≈ 0.99, i = 0 and f ≈ 0.99, which
    // is almost the middle stop.
    const double t = (k - 1) / 99.0 * 2;
    // Capping i at 1 keeps stops[i + 1] inside the array when k = 100 gives t = 2. Then f = 1 and
    // the colour is exactly the last stop.
    const int i = std::min(int(t), 1);
    const double f = t - i;
    // Adding 0.5 before the int cast rounds each channel to the nearest integer, because the mixed
    // values here are never negative.
    auto mix = [f](int a, int b) { return int(a + (b - a) * f + 0.5); };
    return QColor(mix(stops[i].red(), stops[i + 1].red()),
                  mix(stops[i].green(), stops[i + 1].green()),
                  mix(stops[i].blue(), stops[i + 1].blue()));
}

// A contact sheet of the reveal effects built into the program: each effect's 10 x 10 grid
// shaded by the step that draws each cell, with the step written in it.
int effects(const QString& file) {
    const RevealTables& tables = RevealTables::builtIn();
    const int count = tables.effectCount();
    constexpr int kCell = 22, kLabel = 22, kGap = 14, kColumns = 11;
    constexpr int kTile = 10 * kCell;
    // This rounds up, so a partly filled last row still gets its space: 12 effects give 2 rows of
    // tiles.
    const int rowsOfTiles = (count + kColumns - 1) / kColumns;
    // Each tile is its 10 × 10 cells plus one gap, with one more gap at the left and top edges.
    // With 11 columns the sheet is 14 + 11 × 234 = 2588 pixels wide, and each row of tiles is 22 +
    // 220 + 14 = 256 pixels tall.
    QImage sheet(kGap + kColumns * (kTile + kGap), kGap + rowsOfTiles * (kLabel + kTile + kGap),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont small = p.font();
    small.setPixelSize(9);
    QFont label = p.font();
    label.setPixelSize(15);
    label.setBold(true);
    for (int n = 1; n <= count; ++n) {
        // Tiles fill left to right, 11 to a row. Effect n sits in column (n − 1) mod 11 and tile
        // row (n − 1) / 11.
        const int x0 = kGap + (n - 1) % kColumns * (kTile + kGap);
        const int y0 = kGap + (n - 1) / kColumns * (kLabel + kTile + kGap);
        p.setPen(Qt::black);
        p.setFont(label);
        p.drawText(QRect(x0, y0, kTile, kLabel - 4), Qt::AlignLeft | Qt::AlignBottom,
                   QString::number(n));
        p.setFont(small);
        const QStringList rows = tables.entry(n);
        for (int pos = 0; pos < RevealTables::kCells; ++pos) {
            // A cell past the end of the effect's entry gets step 0. Like any step outside 1 to
            // 100, it is painted red, so a short or wrong table stands out on the sheet.
            const int k = pos < rows.size() ? int(leadingNumber(rows.at(pos))) : 0;
            const QRect cell(x0 + pos % 10 * kCell, y0 + kLabel + pos / 10 * kCell, kCell, kCell);
            const QColor colour = k >= 1 && k <= 100 ? stepColour(k) : QColor(Qt::red);
            p.fillRect(cell, colour);
            // White text on dark cells and black text on light ones keeps the step number readable
            // along the whole colour ramp.
            p.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
            p.drawText(cell, Qt::AlignCenter, QString::number(k));
        }
        p.setPen(Qt::gray);
        p.drawRect(x0, y0 + kLabel, kTile - 1, kTile - 1);
    }
    // The painter must be ended before the image is saved, so that all drawing on it is finished.
    p.end();
    if (!sheet.save(file)) {
        err() << file << ": не може да се запише\n";
        return 1;
    }
    out() << file << ": " << count << " ефекта\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const auto code = about::answer(argc, argv, "orvanta-bank", kUsage))
        return *code;
    // Pictures are decoded through QtGui's image plugins, which need an application object
    // but no display.
    // The contact sheet writes numbers, for which the minimal platform needs its fonts.
    const bool drawsText = argc > 1 && qstrcmp(argv[1], "effects") == 0;
    qputenv("QT_QPA_PLATFORM", drawsText ? "minimal:enable_fonts" : "minimal");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Every command takes at least one argument after its name; with fewer, the usage is printed
    // and 2 is returned.
    if (args.size() < 3)
        return usage();
    if (args[1] == QLatin1String("check"))
        return check(args[2]);
    if (args[1] == QLatin1String("show"))
        return show(args[2]);
    if (args[1] == QLatin1String("effects"))
        return effects(args[2]);
    if (args[1] == QLatin1String("import")) {
        QString folder;
        const int code = orvanta::tools::importBank(args.mid(2), &folder);
        // A failed import returns its own code. Otherwise the new folder is checked at once, so
        // the exit code and the printed verdict are those of `check`.
        return code != 0 ? code : check(folder);
    }
    if (args[1] == QLatin1String("pack"))
        return tools::packCommand(args.mid(1), check);
    return usage();
}
