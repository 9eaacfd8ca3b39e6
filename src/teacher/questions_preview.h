#pragma once
// The student's window inside the desk, showing one question of the bank being edited: the
// student's own window and core, set up by the core's preview, so that what the teacher sees
// is what the student will see.

#include "form/main_form.h"

#include <QScrollArea>
#include <memory>

namespace orvanta {

class MainWindow;
class PreviewHost;
class Test_Nach;

class QuestionPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit QuestionPreview(QWidget* parent = nullptr);
    ~QuestionPreview() override;

    // A new student's window on a copy of bank at question q. While a message box or a menu
    // of the window is open the window stays as it is and false is returned: try again later.
    bool show(const TestBank& bank, int q, qint16 markerStyle, PreviewView view);
    // The preview shows nothing (no bank).
    void clear();

    MainWindow* window() const { return m_window; }
    Test_Nach* core() const { return m_core.get(); }

private:
    void dropWindow();

    std::unique_ptr<TestBank> m_bank;
    std::unique_ptr<PreviewHost> m_host;
    std::unique_ptr<Test_Nach> m_core;
    MainWindow* m_window = nullptr;
};

} // namespace orvanta
