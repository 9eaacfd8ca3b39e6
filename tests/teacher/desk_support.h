#pragma once
// The desk in a test: dialogs answered from a script, the window with its settings tab on the
// built-in bank, typing as a teacher types, and the configuration tool as a process.

#include "desk/desk_session.h"
#include "desk_dialogs.h"
#include "settings_tab.h"
#include "teacher_program.h"
#include "teacher_window.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>
#include <gtest/gtest.h>

namespace orvanta::test {

class ScriptedDialogs : public DeskDialogs {
public:
    QStringList openNames; // answers of the open dialogs, in order
    QStringList saveNames;
    QStringList suggestedSaves; // what each save dialog offered
    QList<QStringList> openNameLists;
    QStringList folderNames;
    QStringList printFiles; // PDF files the "printer" writes, in order
    QVector<Answer> saveAnswers;
    QVector<bool> confirmations;
    QStringList told;      // every message shown
    QStringList confirmed; // every question asked
    int askedToSave = 0;

    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override {
        return openNameLists.isEmpty() ? QStringList() : openNameLists.takeFirst();
    }
    QString folderName(QWidget*, const QString&, const QString&) override {
        return folderNames.isEmpty() ? QString() : folderNames.takeFirst();
    }
    // The printer is set to write a PDF file, so that no printer is needed.
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        if (printFiles.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFiles.takeFirst());
        return true;
    }
    QString saveFileName(QWidget*, const QString&, const QString& suggested,
                         const QString&) override {
        suggestedSaves << suggested;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    Answer askToSave(QWidget*, const QString&) override {
        ++askedToSave;
        return saveAnswers.isEmpty() ? Answer::Cancel : saveAnswers.takeFirst();
    }
    bool confirm(QWidget*, const QString& text) override {
        confirmed << text;
        return !confirmations.isEmpty() && confirmations.takeFirst();
    }
    void tell(QWidget*, const QString& text, bool) override { told << text; }
};

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// orvanta-cfg with these arguments; its exit code, or −1 when it did not end normally.
inline int cfgTool(const QStringList& args, QString* errors = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ORVANTA_BIN_DIR "/orvanta-cfg"), args);
    if (!p.waitForFinished(30000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Key presses with the text of each character, Cyrillic included (QTest::keyClicks sends
// Latin-1 only).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void replaceText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// A control by its object name, as the accessibility tools and the student's side find it.
template <class T> T* child(const QObject* parent, const QByteArray& name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name.constData();
    return found;
}

class DeskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        addBuiltInBank(session);
        tab = new SettingsTab(dialogs, session);
        // Never the TEST folder of the computer running the tests.
        tab->setTestFolder(path(QStringLiteral("TEST")));
        window.addTab(tab);
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    DeskSession session;
    TeacherWindow window{dialogs};
    SettingsTab* tab = nullptr;
};

} // namespace orvanta::test
