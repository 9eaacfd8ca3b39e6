/*
 * Implements DeskDialogs with Qt's standard file dialogs, print dialog and message boxes, each
 * message box titled with deskTitle(). Each method reports a cancel as the interface expects: an
 * empty string, false or Answer::Cancel.
 */
#include "desk_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace orvanta {

QString deskTitle() {
    return QStringLiteral("Orvanta – учител");
}

QString QtDeskDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QStringList QtDeskDialogs::openFileNames(QWidget* parent, const QString& caption,
                                         const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString QtDeskDialogs::folderName(QWidget* parent, const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

bool QtDeskDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печат"));
    // The dialog writes the teacher's choices into printer itself; only whether it was accepted
    // comes back.
    return dialog.exec() == QDialog::Accepted;
}

QString QtDeskDialogs::saveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

DeskDialogs::Answer QtDeskDialogs::askToSave(QWidget* parent, const QString& document) {
    QMessageBox box(QMessageBox::Question, deskTitle(),
                    QStringLiteral("Да се запишат ли промените?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(document);
    // With Save as the default button, Enter saves; the document's name goes in the informative
    // text under the fixed question.
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Yes;
    case QMessageBox::Discard:
        return Answer::No;
    // Cancel and any other way of closing the box end here, so nothing is saved and nothing is
    // dropped.
    default:
        return Answer::Cancel;
    }
}

bool QtDeskDialogs::confirm(QWidget* parent, const QString& text) {
    // No is the default button, so Enter alone never confirms.
    return QMessageBox::question(parent, deskTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtDeskDialogs::tell(QWidget* parent, const QString& text, bool problem) {
    // problem picks the warning box over the information box; both have only OK.
    if (problem)
        QMessageBox::warning(parent, deskTitle(), text);
    else
        QMessageBox::information(parent, deskTitle(), text);
}

} // namespace orvanta
