#pragma once
// Everything found wrong with a bank, as the desk lists it and the bank tool prints it before
// it checks or packs: the checker's faults, the pictures that do not decode, and remarks on
// texts left empty.

#include "bank/bank_place.h"
#include "bank/test_bank.h"

#include <functional>

namespace orvanta {

// Whether the picture file at path decodes. Decoding needs the display library, which the core
// does not link: the caller brings it (gui::pictureDecodes).
using PictureDecodes = std::function<bool(const QString& path)>;

// The pictures of the bank that are there but do not decode: each would leave the student's
// picture panel empty mid-test, so each blocks.
BankFaults pictureFaults(const TestBank& bank, const PictureDecodes& decodes);

// What the checker says of bank, then the pictures that do not decode (when decodes is given),
// then the questions and answers left empty, named in the teacher's words ("Въпрос 3, отговор
// 2: празен"). Every one of them blocks packing.
BankFaults bankFaults(const TestBank& bank, const PictureDecodes& decodes = {});

} // namespace orvanta
