#include "questions_preview.h"

#include "main_window.h"
#include "qt_host.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>

namespace orvanta {

// The student's platform inside the desk: its boxes and menus as in the program, but an end
// of the program ends nothing here, and a window that is asking something is not replaced.
class PreviewHost : public QtHost {
public:
    bool messageBox(const QString& text, int style) override {
        ++m_busy;
        const bool yes = QtHost::messageBox(text, style);
        --m_busy;
        return yes;
    }
    void popupMenu(const QString& menuName, const QString& underControl) override {
        ++m_busy;
        QtHost::popupMenu(menuName, underControl);
        --m_busy;
    }
    void endProgram() override {}
    bool busy() const { return m_busy > 0; }

private:
    int m_busy = 0;
};

QuestionPreview::QuestionPreview(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("preview"));
    setAccessibleName(QStringLiteral("Прозорецът на ученика"));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    clear();
}

QuestionPreview::~QuestionPreview() {
    dropWindow();
}

void QuestionPreview::dropWindow() {
    // The window before the core it draws, the core before the bank it reads.
    delete takeWidget();
    m_window = nullptr;
    m_core.reset();
    m_host.reset();
    m_bank.reset();
}

void QuestionPreview::clear() {
    if (m_host && m_host->busy())
        return;
    dropWindow();
    auto* nothing = new QLabel(QStringLiteral("Отворете банка или внесете въпроси: тук ще се "
                                              "види прозорецът на ученика с избрания въпрос."));
    nothing->setWordWrap(true);
    nothing->setMargin(12);
    nothing->setAccessibleName(nothing->text());
    setWidgetResizable(true);
    setWidget(nothing);
}

bool QuestionPreview::show(const TestBank& bank, int q, qint16 markerStyle, PreviewView view) {
    if (m_host && m_host->busy())
        return false;
    dropWindow();
    m_bank = std::make_unique<TestBank>(bank);
    m_host = std::make_unique<PreviewHost>();
    // Nothing is read from or written to the folder: the preview has no configuration file,
    // no run marker and no results.
    m_core = std::make_unique<Test_Nach>(*m_bank, *m_host, QDir::tempPath());
    m_core->Show_Preview(q, markerStyle, view);

    m_window = new MainWindow(*m_core);
    m_window->setWindowFlags(Qt::Widget);
    m_host->setParentWindow(m_window);
    m_host->setRenderer([window = m_window] { window->render(); });
    // At the size the student's window opens at.
    const WindowModel& m = m_core->model();
    m_window->setFixedSize(MainWindow::px(m.innerWidth),
                           MainWindow::px(m.innerHeight) +
                               m_window->menuBar()->sizeHint().height());
    setWidgetResizable(false);
    setWidget(m_window);
    m_window->render();
    return true;
}

} // namespace orvanta
