#pragma once
// A test bank open on the teacher's desk: the bank as edited, where it came from, whether it
// has changed, and its pictures kept apart from the folder it is saved to.

#include "bank/bank_faults.h"
#include "bank/bank_writer.h"
#include "bank/test_bank.h"

#include <QString>
#include <QStringList>

namespace orvanta {

// The pictures of the banks being edited, each a file in one folder named by its content: a
// path always names the same picture, however the bank is saved, reordered or changed.
class PictureStore {
public:
    explicit PictureStore(QString folder) : m_folder(std::move(folder)) {}

    // The path of the file holding bytes; empty, with why in *error, when it cannot be
    // written.
    QString add(const QByteArray& bytes, QString* error = nullptr);
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
};

class BankDocument {
public:
    explicit BankDocument(PictureStore& store) : m_store(store) {}

    // The bank of a folder, read whole, its pictures copied into the store. Nothing changes
    // and the reasons are returned when bank.json cannot be read. A bank the checker finds
    // faults in is opened: bankFaults() lists them.
    QStringList open(const QString& folder);
    // A bank made elsewhere (an import), its pictures in memory or in files; it has no folder
    // until it is saved. Returns the pictures that could not be kept.
    QStringList adopt(const TestBank& bank, const PictureBytes& inMemory, const QString& source);
    // Writes the bank folder; on success the document belongs to it and is unmodified. Picture
    // files of an earlier content that the bank no longer names are removed.
    QStringList save(const QString& folder);

    bool isOpen() const { return m_open; }
    const TestBank& bank() const { return m_bank; }
    // The bank to change: the document counts as modified from then on.
    TestBank& edit() {
        m_modified = true;
        return m_bank;
    }
    QString folder() const { return m_folder; }
    // The question file an imported bank came from; empty once it is saved.
    QString source() const { return m_source; }
    bool isModified() const { return m_modified; }
    PictureStore& store() { return m_store; }

private:
    QStringList storePictures(TestBank& bank, const PictureBytes& inMemory);

    PictureStore& m_store;
    TestBank m_bank;
    QString m_folder;
    QString m_source;
    bool m_open = false;
    bool m_modified = false;
};

// Picture files under folder/pictures that the bank written there names no more: those named
// as the writer names pictures (title, qNN, eNN with .gif or .jpg) and not in bank.json.
QStringList stalePictureFiles(const QString& folder);

} // namespace orvanta
