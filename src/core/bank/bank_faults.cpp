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
    // Legal, but a student cannot answer a question whose text or answers are not there.
    const int n = bank.questionCount();
    const int a = bank.answerCount();
    for (int q = 1; q <= n && q < bank.Text_wyp.size(); ++q) {
        if (bank.Text_wyp.at(q).size() > 1 && bank.questionText(q).trimmed().isEmpty())
            faults.append({{Field::QuestionText, q},
                           QStringLiteral("Text_wyp(%1), ред 1: въпросът няма текст").arg(q),
                           false});
        if (q >= bank.Distrak.size())
            continue;
        for (int k = 1; k <= a && k < bank.Distrak.at(q).size(); ++k) {
            if (bank.answerText(q, k).trimmed().isEmpty())
                faults.append(
                    {{Field::Answer, q, k},
                     QStringLiteral("Distrak(%1), ред %2: отговорът е празен").arg(q).arg(k),
                     false});
        }
    }
    return faults;
}

} // namespace orvanta
