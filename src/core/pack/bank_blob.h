#pragma once
// A bank folder as a resource blob, and the bank a program starts with.

#include "bank/bank_faults.h"
#include "bank/test_bank.h"
#include "pack/carried_bank.h"
#include "pack/resource_blob.h"

#include <QStringList>
#include <functional>

namespace orvanta::pack {

// Whether a file of a bank folder (path relative to the folder) goes into the program. The
// build leaves out the same files (src/app/CMakeLists.txt): the authors' tools, hidden files
// and the authoring notes and scripts.
bool isBankFile(const QString& relativePath);

// The bank's files in path order, or the reason they cannot all be read.
struct BankFiles {
    QVector<ResourceFile> files;
    QString error;
};
BankFiles readBankFiles(const QString& folder);

// The folder's bank files as a blob, to be found under any root as the folder itself.
ResourceBlob bankBlob(const QString& folder);

// The bank read back from its blob as the student's program will read it: the blob walked,
// registered with Qt under root, loaded and checked, its pictures decoded. The faults that
// block, empty when the blob holds the whole bank: nothing the folder had and the blob lacks
// (a picture outside the folder, a file left out) may reach a classroom.
QStringList readBackFaults(const ResourceBlob& blob, const QString& root,
                           const PictureDecodes& decodes);

// The bank a program runs: the one it carries, else the one built into it, loaded and checked.
struct ProgramBank {
    TestBank bank;
    QString failure; // the whole message for the student, empty when the bank can be used
    CarriedBank carried;
    bool ok() const { return failure.isEmpty(); }
    bool isCarried() const { return carried.state == CarriedBank::State::Carried; }
};

// The bank of the program in programFile, given the program part length the packer recorded
// in the running program (recordedProgramLength()).
ProgramBank openProgramBank(const QString& programFile, quint64 programLength);

} // namespace orvanta::pack
