#include "bank/bank_faults.h"

#include "bank/bank_loader.h"

#include <QFileInfo>

namespace orvanta {

using Field = BankPlace::Field;

BankFaults pictureFaults(const TestBank& bank, const PictureDecodes& decodes) {
    BankFaults faults;
    for (const auto& [name, field, set] :
         {std::tuple{"Grafika_W", Field::QuestionPicture, &bank.Grafika_W},
          std::tuple{"Grafika_O", Field::ExplanationPicture, &bank.Grafika_O}}) {
        for (auto it = set->begin(); it != set->end(); ++it) {
            // A missing file is the checker's fault already.
            if (!QFileInfo::exists(it->path) || decodes(it->path))
                continue;
            // Named by its list and row only: on the desk the file is one of the picture store.
            faults.append({{field, it.key()},
                           QStringLiteral("%1(%2): картината не се разчита")
                               .arg(QLatin1String(name))
                               .arg(it.key())});
        }
    }
    return faults;
}

BankFaults bankFaults(const TestBank& bank, const PictureDecodes& decodes) {
    BankFaults faults = checkBank(bank);
    if (decodes)
        faults += pictureFaults(bank, decodes);
    // The program would run them, but a student cannot answer a question whose text or
    // answers are not there: a bank with one is a draft, never packed.
    const int n = bank.questionCount();
    const int a = bank.answerCount();
    for (int q = 1; q <= n && q < bank.Text_wyp.size(); ++q) {
        if (bank.questionText(q).trimmed().isEmpty()) {
            const BankPlace place{Field::QuestionText, q};
            faults.append({place, placeName(place) + QStringLiteral(": празен")});
        }
        for (int k = 1; k <= a; ++k) {
            if (bank.answerText(q, k).trimmed().isEmpty()) {
                const BankPlace place{Field::Answer, q, k};
                faults.append({place, placeName(place) + QStringLiteral(": празен")});
            }
        }
    }
    return faults;
}

} // namespace orvanta
