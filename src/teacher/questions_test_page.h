#pragma once
// The page "Тест" of the tab "Въпроси": what belongs to the test as a whole — its metadata, the
// number of answers of every question, the title picture, the start instructions and the three
// reference texts.

#include "bank/bank_edit.h"
#include "bank/bank_faults.h"

#include <QHash>
#include <QWidget>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace orvanta {

class BankDocument;
class DeskDialogs;
class PictureField;

class TestPage : public QWidget {
    Q_OBJECT
public:
    TestPage(BankDocument& document, DeskDialogs& dialogs, const QHash<QString, QString>& notes,
             QString taken, QWidget* parent = nullptr);

    // The fields from the document's bank, or empty and disabled without one.
    void showBank();
    void showPictures();
    // Focuses the field of a place of the test and returns it; nothing for a place the page has
    // no field for.
    QWidget* focusField(const BankPlace& place);

    QLineEdit* metadataEdit(MetadataRow row) const { return m_metadata.at(row); }
    QSpinBox* answerCountBox() const { return m_answerCount; }
    QPlainTextEdit* wholeTextEdit(WholeText which) const { return m_whole.at(int(which)); }
    PictureField* titlePicture() const { return m_titlePicture; }

signals:
    // The bank changed; structure: the number of answers, which the question page shows.
    void edited(bool structure);
    void titlePictureRequested();

private:
    template <class F> void change(F&& apply, bool structure = false);
    void answerCountEdited(int answers);

    BankDocument& m_document;
    DeskDialogs& m_dialogs;
    const QHash<QString, QString>& m_notes;
    bool m_loading = false;

    std::array<QLineEdit*, 4> m_metadata{};
    QSpinBox* m_answerCount = nullptr;
    PictureField* m_titlePicture = nullptr;
    std::array<QPlainTextEdit*, 4> m_whole{};
};

} // namespace orvanta
