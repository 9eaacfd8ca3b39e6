#pragma once
// The banks whose question texts a class's results are read with: a bank folder (or its
// bank.json), or a test program carrying its bank, opened by the teacher or found beside the
// results files. Only the texts are wanted: the pictures of a program's bank are not kept.

#include "bank/test_bank.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvanta {

struct SourcedBank {
    TestBank bank;
    QString source; // the folder or program it was read from
};

// The bank at path: a folder with bank.json, that file itself, or a program carrying a bank.
// Nothing, and why in Bulgarian, when there is none there.
std::optional<SourcedBank> readBankAt(const QString& path, QString* why);

// The banks of tests found beside results: bank folders within the folders read (and the
// folders of the files read), and test programs named after one of tests (GEOM10,
// geom10.exe) there. A bank is taken only when it is of one of tests; each test once.
QList<SourcedBank> banksBeside(const QStringList& paths, const QStringList& tests);

} // namespace orvanta
