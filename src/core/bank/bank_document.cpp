/*
 * Holds the bank being edited and copies its pictures into a store whose files are named by
 * content. open loads a folder and adopt takes a bank already in memory. Both pass the bank
 * through storePictures, which points each picture path at its stored copy, and then replace swaps
 * the bank in between aboutToReset and reset. save writes the bank, deletes picture files the
 * writer no longer names, and records the folder. apply sets the bank to a change's before or
 * after copy between aboutToApply and applied.
 */
#include "bank/bank_document.h"

#include "bank/bank_loader.h"
#include "platform/file_problem.h"
#include "platform/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace orvanta {

QString PictureStore::add(const QByteArray& bytes, QString* error) {
    QString suffix = pictureSuffix(bytes);
    if (suffix.isEmpty())
        suffix = QStringLiteral("img"); // kept all the same: the writer names what is wrong
    // The file name is the SHA-1 hex of the bytes, so equal pictures share one file in the store.
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString path = m_folder + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    // An existing file of the same size is reused without rewriting. exists is also checked
    // because a missing file reports size 0, which would match empty bytes.
    if (QFileInfo(path).size() == bytes.size() && QFileInfo::exists(path))
        return path;
    QString why;
    // The store folder is created first. On failure the error names the path and the reason, and
    // the empty return leaves the caller's path as it was.
    if (!QDir().mkpath(m_folder) || !platform::writeWholeFile(path, bytes, &why)) {
        if (error)
            *error = QStringLiteral("%1: не може да се запише (%2)")
                         .arg(QDir::toNativeSeparators(path), why);
        return {};
    }
    return path;
}

QStringList BankDocument::storePictures(TestBank& bank, const PictureBytes& inMemory) {
    QStringList problems;
    // Entries are changed in place, so the bank passed in ends up pointing at the stored copies.
    for (QMap<int, BankPicture>* set : {&bank.Grafika_W, &bank.Grafika_O}) {
        for (BankPicture& p : *set) {
            QByteArray bytes;
            // Bytes held in memory for a path are used before the path itself is read from disk.
            if (inMemory.contains(p.path)) {
                bytes = inMemory.value(p.path);
            } else {
                QFile f(p.path);
                // A picture that cannot be read keeps its path: the checker names it missing.
                if (!f.open(QIODevice::ReadOnly)) {
                    problems << QStringLiteral("%1: не може да се прочете (%2)")
                                    .arg(QDir::toNativeSeparators(p.path),
                                         platform::fileProblem(f, platform::FileAccess::Read));
                    continue;
                }
                bytes = f.readAll();
            }
            QString why;
            const QString stored = m_store.add(bytes, &why);
            // A picture that could not be stored keeps its old path, and the reason is added to
            // the problems.
            if (stored.isEmpty())
                problems << why;
            else
                p.path = stored;
        }
    }
    return problems;
}

BankDocument::BankDocument(PictureStore& store, QObject* parent)
    : QObject(parent), m_store(store) {}

void BankDocument::replace(TestBank bank, const QString& folder, const QString& source) {
    emit aboutToReset();
    m_bank = std::move(bank);
    m_folder = folder;
    m_source = source;
    m_open = true;
    emit reset();
}

QStringList BankDocument::open(const QString& folder) {
    BankLoadResult loaded = loadBank(folder);
    if (!loaded.ok())
        return loaded.errors;
    // Problems from storing are ignored on open; a picture that failed keeps its path in the
    // loaded folder.
    storePictures(loaded.bank, {});
    replace(std::move(loaded.bank), QFileInfo(folder).absoluteFilePath(), QString());
    return {};
}

QStringList BankDocument::adopt(const TestBank& bank, const PictureBytes& inMemory,
                                const QString& source) {
    TestBank copy = bank;
    const QStringList problems = storePictures(copy, inMemory);
    // An adopted bank belongs to no folder until it is saved; open, by contrast, clears the
    // source.
    replace(std::move(copy), QString(), source);
    return problems;
}

QStringList BankDocument::save(const QString& folder) {
    QStringList errors = writeBank(m_bank, folder);
    if (!errors.isEmpty())
        return errors;
    // Runs only after writeBank succeeded; a file that cannot be removed is passed over silently.
    for (const QString& stale : stalePictureFiles(folder))
        QFile::remove(stale);
    m_folder = QFileInfo(folder).absoluteFilePath();
    m_source.clear();
    emit saved();
    return {};
}

void BankDocument::apply(const BankChange& change, Step step) {
    emit aboutToApply(change, step);
    m_bank = step == Step::Undo ? change.before : change.after;
    emit applied(change, step);
}

QStringList stalePictureFiles(const QString& folder) {
    // The written folder is read back. If it does not load, nothing is named stale, so nothing is
    // removed.
    const BankLoadResult written = loadBank(folder);
    if (!written.ok())
        return {};
    QSet<QString> named;
    for (const QMap<int, BankPicture>* set : {&written.bank.Grafika_W, &written.bank.Grafika_O}) {
        for (const BankPicture& p : *set)
            named.insert(QFileInfo(p.path).absoluteFilePath());
    }
    // Only names of the writer's form count: title, or q or e followed by two or more digits, with
    // .gif or .jpg. No other file in pictures is ever listed.
    static const QRegularExpression writersName(
        QStringLiteral("^(title|[qe][0-9]{2,})\\.(gif|jpg)$"));
    QStringList stale;
    const QDir pictures(folder + QStringLiteral("/pictures"));
    for (const QFileInfo& f : pictures.entryInfoList(QDir::Files)) {
        if (writersName.match(f.fileName()).hasMatch() && !named.contains(f.absoluteFilePath()))
            stale << f.absoluteFilePath();
    }
    return stale;
}

} // namespace orvanta
