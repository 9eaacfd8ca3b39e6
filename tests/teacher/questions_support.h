#pragma once
// The desk with its tab "Въпроси" beside "Настройки", and the bank folders its tests work on.

#include "bank/bank_loader.h"
#include "desk_support.h"
#include "questions_preview.h"
#include "questions_tab.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>

namespace orvanta::test {

inline const QString kSampleBank = QStringLiteral(ORVANTA_SAMPLE_BANK_DIR);

// A copy of a bank folder, its authoring tools left behind.
inline void copyBank(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/tools/")))
            continue;
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

// The text a box of the student's window shows.
inline QString shownText(QWidget* w) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        return edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    return {};
}

class QuestionsFixture : public DeskFixture {
protected:
    void SetUp() override {
        DeskFixture::SetUp();
        questions = new QuestionsTab(dialogs, session);
        window.addTab(questions);
        // Focus and shortcuts go to the active window only.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The sample bank in a folder of the test's own.
    QString sampleCopy() {
        const QString folder = path(QStringLiteral("bank"));
        copyBank(kSampleBank, folder);
        return folder;
    }
    // Opens a question file as the teacher does, and waits for its import to end.
    bool importAndWait(const QString& file) {
        QSignalSpy done(questions, &QuestionsTab::importFinished);
        return window.openPath(file) && done.wait(60000);
    }
    void showPage(QuestionsTab::Page page) {
        pages()->setCurrentIndex(page);
        QApplication::processEvents();
    }

    // The controls of the tab, by their object names.
    QTabWidget* pages() const { return child<QTabWidget>(questions, "questionPages"); }
    QListView* list() const { return child<QListView>(questions, "questionList"); }
    QPlainTextEdit* questionEdit() const {
        return child<QPlainTextEdit>(questions, "questionText");
    }
    QLineEdit* answerEdit(int k) const {
        return child<QLineEdit>(questions, QStringLiteral("answer%1").arg(k).toLatin1());
    }
    QuestionPreview* preview() const { return child<QuestionPreview>(questions, "preview"); }

    QuestionsTab* questions = nullptr;
};

} // namespace orvanta::test
