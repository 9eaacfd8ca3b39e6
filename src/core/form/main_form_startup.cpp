// Start-up: what the window does once, before it is shown.

#include "form/main_form.h"

#include "config/config_reader.h"
#include "platform/file_hold.h"
#include "results/results_path.h"
#include "results/run_marker.h"
#include "ui/appearance.h"

#include <QDir>
#include <QFileInfo>

namespace orvanta {

namespace {

const QString kVersion = QStringLiteral("1.27");

} // namespace

QString Test_Nach::configPath() const {
    return m_testFolder + QLatin1Char('/') + m_bank.codeName() + QStringLiteral(".CFG");
}

QString Test_Nach::runMarkerPath() const {
    return orvanta::runMarkerPath(m_testFolder, m_bank.codeName());
}

void Test_Nach::Form_Load() {
    handle([&] {
        m_run.questionCount = m_bank.questionCount();
        m_run.answerCount = m_bank.answerCount();
        const int a = m_run.answerCount;

        m_model.menu(MenuRole::AuthorLine).caption = m_bank.authorLine();
        m_model.caption = m_bank.subjectLine() + QStringLiteral("Версия ") + kVersion;

        const float pitch =
            std::abs(m_model.control(Role::AnswerBox2).top - m_model.control(Role::AnswerBox1).top);
        m_model.control(Role::AnswerFrame).height = float(a) * pitch;

        const ConfigReader reader(m_bank.codeName(), m_testFolder);
        if (const quint8 code = reader.Check_Configuration_File(configPath()))
            Message_And_End(code);

        appendFontNames(m_bank, m_host.screenFonts());

        ConfigReadResult read = reader.Read_Configuration(configPath(), m_host.now());
        m_config = std::move(read.config);
        if (!read.ok())
            Message_And_End(read.messageCode);
        if (settings()[Colour_Menu] < 1)
            m_model.menu(MenuRole::ColourFont).enabled = false;

        mnu_help_Za_Test_Click();

        m_timeLimit = 1;
        if (settings()[Question_Minutes] > 0)
            m_timeLimit = qint16(settings()[Question_Minutes] * 60);
        if (settings()[Test_Minutes] > 0)
            m_timeLimit = qint16(settings()[Test_Minutes] * 60);

        // Only a file is a marker: Windows gives a folder of that name the length 0.
        const QFileInfo marker(runMarkerPath());
        if (marker.isFile()) {
            // An empty marker is the trace of a run that never ended in order (or of a copy
            // of the program that is running this test right now).
            if (marker.size() == 0)
                Message_And_End(10);
            QFile::remove(runMarkerPath());
        }
        createRunMarker();

        // Every check has passed and the start goes on: only now may an earlier results file
        // that this run renews (S11 = 0) go.
        if (settings()[Results_Format] > 0)
            m_resultsPath = Make_Results_Path(settings(), m_testFolder, m_bank.codeName());

        for (int k = 6; k > a; --k) {
            m_model.Text_otg(k).visible = false;
            m_model.Otgowor(k).visible = false;
        }

        Capture_Design_Colours();

        for (MenuRole item :
             {MenuRole::QuestionMaterial, MenuRole::AnswersMaterial, MenuRole::ExtraHelp})
            m_model.menu(item).enabled = true;

        Record_Layout();
        m_model.keyPreview = true;

        // The colour and font dialog is loaded hidden, as the window loads it.
        m_cwiat.load();

        m_run.currentQuestion = 0;
        Show_Question_Picture();
    });
}

void Test_Nach::mnu_help_Za_Test_Click() {
    handle([&] {
        QString text = QStringLiteral(" ");
        for (const QString& row : m_bank.startInstructions())
            text += row + QStringLiteral("\r\n");
        m_model.control(Role::InfoBox).text = text;
    });
}

void Test_Nach::createRunMarker() {
    // The marker stays empty on disk while the program runs; its content is written when it
    // is closed, so only an orderly end leaves a non-empty marker behind.
    auto file = std::make_unique<QFile>(runMarkerPath());
    if (file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Held, so that the desk never unlocks the test while this run goes on; a folder that
        // keeps no locks leaves that to the teacher's word.
        platform::holdOpenFile(*file);
        m_runMarker = std::move(file);
    }
    // A marker that cannot be created only costs the restart guard; the test runs.
}

void Test_Nach::Close_Run_Marker(bool remove) {
    if (!m_runMarker)
        return;
    m_runMarker->write(" \r\n");
    m_runMarker->close();
    if (remove)
        m_runMarker->remove();
    m_runMarker.reset();
}

void Test_Nach::abandonRunMarker() {
    if (!m_runMarker)
        return;
    // Nothing has been written to it, so closing it leaves it empty; without the open file no
    // later close can give it its content.
    m_runMarker->close();
    m_runMarker.reset();
}

void Test_Nach::Form_QueryUnload() {
    handle([&] {
        if (m_run.currentQuestion == 0)
            End_Program();
        Confirm_Exit();
    });
}

} // namespace orvanta
