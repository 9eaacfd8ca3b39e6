/*
 * Reads a test bank from a path and says where it came from, or gives a Bulgarian reason when
 * there is none. readBankAt handles a bank folder or its bank.json itself and sends any other
 * existing file to programBank. programBank looks for a bank carried inside a program, opens it
 * under a root of its own and loads it with loadBank. banksBeside turns the given paths into
 * folders and walks each of them. It passes bank.json files and programs named after a wanted test
 * to readBankAt and keeps the first bank of each wanted code.
 */
#include "desk/bank_sources.h"

#include "bank/bank_loader.h"
#include "pack/carried_bank.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <atomic>

namespace orvanta {

namespace {

// How deep below a folder read banks are looked for: a class's stick holds the TEST folders of
// the computers and, beside them, the test; nothing deeper is the class's.
constexpr int kDepth = 3;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A carried-bank offset of 0 means the program carries no bank, so nothing is opened.
std::optional<SourcedBank> programBank(const QString& program, QString* why) {
    const quint64 offset = pack::carriedBankOffset(program);
    if (offset == 0) {
        *why = QStringLiteral("„%1“ не е програма с тест").arg(native(program));
        return std::nullopt;
    }
    // A root of its own for each reading: two readings may run at once.
    static std::atomic_int readings{0};
    // The static atomic counter gives each call its own number, so the first reading opens under
    // /beside1, the next under /beside2, and so on.
    const QString root = QStringLiteral("/beside%1").arg(++readings);
    const pack::CarriedBank carried = pack::openCarriedBank(program, offset, root);
    if (carried.state != pack::CarriedBank::State::Carried) {
        *why = QStringLiteral("тестът в „%1“ е повреден: %2").arg(native(program), carried.problem);
        return std::nullopt;
    }
    BankLoadResult loaded = loadBank(carried.folder);
    if (!loaded.ok()) {
        *why = QStringLiteral("тестът в „%1“ не се чете: %2")
                   .arg(native(program), loaded.errors.value(0));
        return std::nullopt;
    }
    // The source is the program's absolute path, not the folder the carried bank was opened in.
    return SourcedBank{loaded.bank, QFileInfo(program).absoluteFilePath()};
}

} // namespace

std::optional<SourcedBank> readBankAt(const QString& path, QString* why) {
    const QFileInfo info(path);
    if (!info.exists()) {
        *why = QStringLiteral("„%1“ липсва").arg(native(path));
        return std::nullopt;
    }
    // The name is compared without case, so BANK.JSON counts as the bank file too.
    const bool isBankFile =
        info.fileName().compare(QLatin1String(kBankFileName), Qt::CaseInsensitive) == 0;
    // Any other existing file that is not a folder is tried as a program; a plain text file is
    // refused there because it has no carried bank.
    if (!info.isDir() && !isBankFile)
        return programBank(path, why);
    // For bank.json itself, the bank's folder is the folder that holds it.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QFileInfo::exists(QDir(folder).filePath(QLatin1String(kBankFileName)))) {
        *why = QStringLiteral("в „%1“ няма тестова банка (файл bank.json)").arg(native(folder));
        return std::nullopt;
    }
    BankLoadResult loaded = loadBank(folder);
    if (!loaded.ok()) {
        *why = QStringLiteral("банката в „%1“ не се чете: %2")
                   .arg(native(folder), loaded.errors.value(0));
        return std::nullopt;
    }
    return SourcedBank{loaded.bank, folder};
}

QList<SourcedBank> banksBeside(const QStringList& paths, const QStringList& tests) {
    // Test codes are trimmed and upper-cased, so " geom10" and "GEOM10" are one wanted test.
    QSet<QString> wanted;
    for (const QString& t : tests)
        wanted.insert(t.trimmed().toUpper());
    QStringList folders;
    for (const QString& p : paths) {
        const QFileInfo info(p);
        // A file stands for its folder, so several results files in one folder make that folder
        // walked once after removeDuplicates.
        folders << (info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    }
    folders.removeDuplicates();

    QList<SourcedBank> found;
    QSet<QString> have;
    // A path that holds no readable bank is skipped quietly; its reason is dropped.
    auto take = [&](const QString& path) {
        QString why;
        std::optional<SourcedBank> b = readBankAt(path, &why);
        if (!b)
            return;
        const QString code = b->bank.codeName();
        // The first bank read of a wanted code is kept, and later ones of the same code are
        // ignored.
        if (wanted.contains(code) && !have.contains(code)) {
            have.insert(code);
            found << *b;
        }
    };
    for (const QString& folder : folders) {
        const int depth = int(folder.count(QLatin1Char('/')));
        QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        // The walk of a folder stops once every wanted test has a bank. With no tests at all, both
        // sizes are 0 and nothing is read.
        while (it.hasNext() && have.size() < wanted.size()) {
            const QFileInfo f(it.next());
            // Depth is counted in slashes of Qt's absolute paths. For /media/usb, the file
            // /media/usb/8a/TEST/bank.json is 3 deeper and is taken, while
            // /media/usb/a/b/c/bank.json is 4 deeper and is skipped. The iterator still descends
            // further; only the files found there are passed over.
            if (f.absoluteFilePath().count(QLatin1Char('/')) - depth > kDepth)
                continue;
            const QString name = f.fileName();
            const bool bankFile =
                name.compare(QLatin1String(kBankFileName), Qt::CaseInsensitive) == 0;
            // A program is a file whose complete base name is a wanted code and which has no
            // suffix or an .exe suffix, as "geom10" or "GEOM10.EXE".
            const bool program =
                wanted.contains(f.completeBaseName().toUpper()) &&
                (f.suffix().isEmpty() ||
                 f.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0);
            if (bankFile || program)
                take(f.absoluteFilePath());
        }
    }
    return found;
}

} // namespace orvanta
