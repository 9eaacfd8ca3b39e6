#pragma once
// A test bank open on the teacher's desk, as a document others follow: the bank as edited,
// where it came from, and its pictures kept apart from the folder it is saved to. Every edit
// reaches it as a BankChange, made, taken back or made again, and each is announced before and
// after, so that a list of its questions moves its rows with it.

#include "bank/bank_change.h"
#include "bank/bank_writer.h"
#include "bank/test_bank.h"

#include <QObject>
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

class BankDocument : public QObject {
    Q_OBJECT
public:
    // A change reaches the document made for the first time, taken back, or made again.
    enum class Step { Do, Undo, Redo };

    explicit BankDocument(PictureStore& store, QObject* parent = nullptr);

    // The bank of a folder, read whole, its pictures copied into the store. Nothing changes
    // and the reasons are returned when bank.json cannot be read. A bank the checker finds
    // faults in is opened all the same.
    QStringList open(const QString& folder);
    // A bank made elsewhere (an import), its pictures in memory or in files; it has no folder
    // until it is saved. Returns the pictures that could not be kept.
    QStringList adopt(const TestBank& bank, const PictureBytes& inMemory, const QString& source);
    // Writes the bank folder; on success the document belongs to it. Picture files of an
    // earlier content that the bank no longer names are removed.
    QStringList save(const QString& folder);

    // The bank becomes the change's after (Do, Redo) or its before (Undo).
    void apply(const BankChange& change, Step step);

    bool isOpen() const { return m_open; }
    const TestBank& bank() const { return m_bank; }
    QString folder() const { return m_folder; }
    // The question file an imported bank came from; empty once it is saved.
    QString source() const { return m_source; }
    PictureStore& store() { return m_store; }

signals:
    // Another bank is about to be, and now is, the document's.
    void aboutToReset();
    void reset();
    void aboutToApply(const BankChange& change, BankDocument::Step step);
    void applied(const BankChange& change, BankDocument::Step step);
    void saved();

private:
    QStringList storePictures(TestBank& bank, const PictureBytes& inMemory);
    void replace(TestBank bank, const QString& folder, const QString& source);

    PictureStore& m_store;
    TestBank m_bank;
    QString m_folder;
    QString m_source;
    bool m_open = false;
};

// Picture files under folder/pictures that the bank written there names no more: those named
// as the writer names pictures (title, qNN, eNN with .gif or .jpg) and not in bank.json.
QStringList stalePictureFiles(const QString& folder);

} // namespace orvanta
