#pragma once
// The desk's questions to the teacher: file dialogs and message boxes. The window asks through
// this interface, so tests answer in place of the teacher.

#include <QStringList>

class QPrinter;
class QWidget;

namespace orvanta {

class DeskDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DeskDialogs() = default;
    // An existing file in folder; empty when the teacher cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // Existing files in folder; empty when the teacher cancels.
    virtual QStringList openFileNames(QWidget* parent, const QString& caption,
                                      const QString& folder, const QString& filter) = 0;
    // A folder, existing or made in the dialog, starting from folder; empty when the teacher
    // cancels.
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& folder) = 0;
    // The printer and its settings, chosen by the teacher; false when the teacher cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Where to write, starting from suggested; empty when the teacher cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
    // "Да се запишат ли промените?" about document.
    virtual Answer askToSave(QWidget* parent, const QString& document) = 0;
    // A question with Yes and No, No being the default.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A message with OK; problem: something did not happen.
    virtual void tell(QWidget* parent, const QString& text, bool problem) = 0;
};

// Qt's own dialogs, in Bulgarian when Qt's translations are installed.
class QtDeskDialogs : public DeskDialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& folder) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
    Answer askToSave(QWidget* parent, const QString& document) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text, bool problem) override;
};

// The title of the desk's windows and message boxes.
QString deskTitle();

} // namespace orvanta
