#pragma once
// One of the project's programs run as a process of its own, as a teacher or a script runs it:
// its exit code and what it printed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1; // -1 when it crashed or did not end within a minute
    QString out;
    QString err;
};

// Started in workingDirectory, or in the test's own when it is empty.
inline ToolRun runTool(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                       const QString& workingDirectory = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingDirectory);
    p.start(program, args);
    ToolRun r;
    if (!p.waitForFinished(60000))
        p.kill();
    else if (p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    // What it printed, whatever the line ends of its system.
    r.out = QString::fromUtf8(p.readAllStandardOutput())
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.err = QString::fromUtf8(p.readAllStandardError())
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return r;
}
