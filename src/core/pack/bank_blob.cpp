/*
 * Gathers a bank folder into a resource blob and reads banks back. readBankFiles collects the
 * files that belong in a blob, and bankBlob packs them once the bank file is among them.
 * openProgramBank picks the bank the program runs: the one carried in the program file when there
 * is one, otherwise the built-in one, rechecking a carried bank before use. readBackFaults
 * registers a packed blob as Qt resources and runs the bank checks over what loads from it.
 * Failures come back as Bulgarian text in the results.
 */
#include "pack/bank_blob.h"

#include "bank/bank_loader.h"
#include "platform/file_problem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace orvanta::pack {

bool isBankFile(const QString& relativePath) {
    // Leaves out any path whose segment begins with "tools" or a dot, and any file ending in .ini,
    // .py, .md or .sh. "tools/make.py", ".git/config" and "notes.md" are left out; "img/a.png" is
    // kept.
    static const QRegularExpression left(QStringLiteral("(^|/)(tools|\\.)|\\.(ini|py|md|sh)$"));
    return !left.match(relativePath).hasMatch();
}

BankFiles readBankFiles(const QString& folder) {
    BankFiles result;
    const QDir root(QDir(folder).absolutePath());
    QStringList paths;
    QDirIterator it(root.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (isBankFile(relative))
            paths << relative;
    }
    // Sorting makes the file order follow the relative paths rather than the order the iterator
    // finds them in.
    std::sort(paths.begin(), paths.end());
    for (const QString& relative : paths) {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            result.error =
                QStringLiteral("%1: не може да се прочете (%2)")
                    .arg(file.fileName(), platform::fileProblem(file, platform::FileAccess::Read));
            // At the first file that cannot be opened, the files already read are dropped, so a
            // caller gets either the whole list or only the error.
            result.files.clear();
            return result;
        }
        ResourceFile entry;
        entry.path = relative;
        entry.data = file.readAll();
        entry.lastModifiedMs = QFileInfo(file).lastModified().toMSecsSinceEpoch();
        result.files.append(entry);
    }
    return result;
}

ResourceBlob bankBlob(const QString& folder) {
    const BankFiles read = readBankFiles(folder);
    if (!read.error.isEmpty())
        return {QByteArray(), read.error};
    // The path is compared exactly, so only a bank file at the top of the folder counts, not one
    // in a subfolder.
    if (std::none_of(read.files.begin(), read.files.end(),
                     [](const ResourceFile& f) { return f.path == QLatin1String(kBankFileName); }))
        return {QByteArray(),
                QStringLiteral("%1: липсва %2").arg(folder, QLatin1String(kBankFileName))};
    return writeResourceBlob(read.files);
}

ProgramBank openProgramBank(const QString& programFile, quint64 programLength) {
    ProgramBank result;
    result.carried = openCarriedBank(programFile, programLength);
    const QString carriedDamage = QStringLiteral("Тестът, записан в програмата, е повреден: ");
    switch (result.carried.state) {
    case CarriedBank::State::Damaged:
        result.failure = carriedDamage + result.carried.problem;
        return result;
    case CarriedBank::State::Carried: {
        // The checks the bank passed when it was packed, again: the checksum vouches for the
        // bytes, not for the program that reads them.
        BankLoadResult loaded = loadBank(result.carried.folder);
        QStringList errors = loaded.errors;
        if (errors.isEmpty())
            errors = faultTexts(checkBank(loaded.bank));
        if (!errors.isEmpty()) {
            const QString problem =
                QStringLiteral("банката има грешки:\n") + errors.join(QLatin1Char('\n'));
            result.failure = carriedDamage + problem;
            // The carried record is reset to a damaged state that holds only the problem, so
            // callers see the same state as for a blob that failed its checksum.
            result.carried = {};
            result.carried.state = CarriedBank::State::Damaged;
            result.carried.problem = problem;
            return result;
        }
        result.bank = loaded.bank;
        return result;
    }
    case CarriedBank::State::None:
        break;
    }
    // Only a program without a carried bank reaches here; it then runs the built-in bank.
    BankLoadResult loaded = loadBank(QLatin1String(kBuiltInBankDir));
    if (!loaded.ok()) {
        // The build checks the bank, so this means a damaged program file.
        result.failure = QStringLiteral("Тестът, вграден в програмата, е повреден:\n") +
                         loaded.errors.join(QLatin1Char('\n'));
        return result;
    }
    result.bank = loaded.bank;
    return result;
}

QStringList readBackFaults(const ResourceBlob& blob, const QString& root,
                           const PictureDecodes& decodes) {
    const auto* data = reinterpret_cast<const uchar*>(blob.bytes.constData());
    const ResourceRegistration registration(data, root);
    const ResourceBlobListing listing = readResourceBlob(data, blob.bytes.size());
    // A broken listing is reported before the registration is looked at, so its problem is the one
    // message returned.
    if (!listing.ok())
        return {listing.problem};
    if (!registration.ok())
        return {QStringLiteral("Qt не приема ресурсния блок")};
    const BankLoadResult loaded = loadBank(registration.folder());
    if (!loaded.ok())
        return loaded.errors;
    // The picture decodes are passed to the checks, and only the blocking faults are returned; an
    // empty list means the blob reads back as a usable bank.
    return faultTexts(blockingFaults(bankFaults(loaded.bank, decodes)));
}

} // namespace orvanta::pack
