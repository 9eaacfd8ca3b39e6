#include "questions_pack.h"

#include "bank/bank_loader.h"
#include "pack/bank_blob.h"
#include "pack/carried_bank.h"
#include "pack/program_packer.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

namespace orvanta {

QString shippedStudentProgram() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("orvanta.exe");
#else
    const QString name = QStringLiteral("orvanta");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QString packStudentProgram(const QString& folder, const QString& program, const QString& out) {
    const pack::ResourceBlob blob = pack::bankBlob(folder);
    if (!blob.ok())
        return blob.error;
    {
        const auto* data = reinterpret_cast<const uchar*>(blob.bytes.constData());
        const pack::ResourceRegistration registration(data, QStringLiteral("/orvanta-desk-pack"));
        QStringList errors;
        const pack::ResourceBlobListing listing = pack::readResourceBlob(data, blob.bytes.size());
        if (!listing.ok())
            errors << listing.problem;
        else if (!registration.ok())
            errors << QStringLiteral("Qt не приема ресурсния блок");
        BankLoadResult loaded;
        if (errors.isEmpty()) {
            loaded = loadBank(registration.folder());
            errors << loaded.errors;
        }
        if (errors.isEmpty())
            errors << checkBank(loaded.bank);
        if (errors.isEmpty()) {
            for (const auto& [name, set] : {std::pair{"Grafika_W", &loaded.bank.Grafika_W},
                                            std::pair{"Grafika_O", &loaded.bank.Grafika_O}}) {
                for (auto it = set->begin(); it != set->end(); ++it) {
                    QImageReader reader(it->path);
                    if (reader.read().isNull())
                        errors << QStringLiteral("%1(%2): картината не се разчита: %3")
                                      .arg(QLatin1String(name))
                                      .arg(it.key())
                                      .arg(reader.errorString());
                }
            }
        }
        if (!errors.isEmpty())
            return QStringLiteral("Банката не се чете обратно от програмата:\n") +
                   errors.join(u'\n');
    }
    return pack::writePackedProgram(program, blob.bytes, out);
}

} // namespace orvanta
