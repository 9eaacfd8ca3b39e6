#pragma once
// Writes a test bank as a bank folder: bank.json in the form loadBank reads, and the pictures
// under pictures/. Loading the folder again gives back the same lists and picture boxes.

#include "bank/test_bank.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace orvanta {

// Encoded pictures held in memory, keyed by the path their BankPicture names; a picture whose
// path is not a key is read from that path (a file or a resource).
using PictureBytes = QHash<QString, QByteArray>;

// "gif" or "jpg" from the bytes' signature; empty for anything else.
QString pictureSuffix(const QByteArray& encoded);

// The file a picture gets inside the bank folder: pictures/title.jpg for the title picture,
// pictures/q07.gif and pictures/e07.jpg for the question and explanation pictures of question 7.
QString bankPictureFile(bool explanation, int q, const QString& suffix);

// bank.json for the bank, with every picture named by bankPictureFile. The layout is the one
// of the sample bank's generator (one blank of indent per level, texts in UTF-8 unescaped),
// so that a bank written back over its folder changes only where its content changed.
// `suffixes` gives the suffix of each picture, keyed as "W<q>" or "O<q>".
QByteArray bankJson(const TestBank& bank, const QHash<QString, QString>& suffixes);

// Writes folder/bank.json and the pictures, creating the folder. Every picture is read before
// anything is written, so a bank may be written over the folder it was loaded from. Pictures
// must already be JPEG or GIF. Returns the faults, in Bulgarian; empty on success.
QStringList writeBank(const TestBank& bank, const QString& folder,
                      const PictureBytes& inMemory = {});

} // namespace orvanta
