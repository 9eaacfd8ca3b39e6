#include "bank/bank_document.h"

#include "bank/bank_loader.h"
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
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString path = m_folder + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    if (QFileInfo(path).size() == bytes.size() && QFileInfo::exists(path))
        return path;
    QString why;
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
    for (QMap<int, BankPicture>* set : {&bank.Grafika_W, &bank.Grafika_O}) {
        for (BankPicture& p : *set) {
            QByteArray bytes;
            if (inMemory.contains(p.path)) {
                bytes = inMemory.value(p.path);
            } else {
                QFile f(p.path);
                // A picture that cannot be read keeps its path: the checker names it missing.
                if (!f.open(QIODevice::ReadOnly)) {
                    problems << QStringLiteral("%1: не може да се прочете (%2)")
                                    .arg(QDir::toNativeSeparators(p.path), f.errorString());
                    continue;
                }
                bytes = f.readAll();
            }
            QString why;
            const QString stored = m_store.add(bytes, &why);
            if (stored.isEmpty())
                problems << why;
            else
                p.path = stored;
        }
    }
    return problems;
}

QStringList BankDocument::open(const QString& folder) {
    BankLoadResult loaded = loadBank(folder);
    if (!loaded.ok())
        return loaded.errors;
    storePictures(loaded.bank, {});
    m_bank = std::move(loaded.bank);
    m_folder = QFileInfo(folder).absoluteFilePath();
    m_source.clear();
    m_open = true;
    m_modified = false;
    return {};
}

QStringList BankDocument::adopt(const TestBank& bank, const PictureBytes& inMemory,
                                const QString& source) {
    TestBank copy = bank;
    const QStringList problems = storePictures(copy, inMemory);
    m_bank = std::move(copy);
    m_folder.clear();
    m_source = source;
    m_open = true;
    // Nowhere on disk yet: closing the desk must ask about it.
    m_modified = true;
    return problems;
}

QStringList BankDocument::save(const QString& folder) {
    QStringList errors = writeBank(m_bank, folder);
    if (!errors.isEmpty())
        return errors;
    for (const QString& stale : stalePictureFiles(folder))
        QFile::remove(stale);
    m_folder = QFileInfo(folder).absoluteFilePath();
    m_source.clear();
    m_modified = false;
    return {};
}

QStringList stalePictureFiles(const QString& folder) {
    const BankLoadResult written = loadBank(folder);
    if (!written.ok())
        return {};
    QSet<QString> named;
    for (const QMap<int, BankPicture>* set : {&written.bank.Grafika_W, &written.bank.Grafika_O}) {
        for (const BankPicture& p : *set)
            named.insert(QFileInfo(p.path).absoluteFilePath());
    }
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
