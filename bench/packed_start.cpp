// Start-up of a program made by `orvanta-bank pack` against the shipped program with the same
// bank built in: from the start of the process to its first painted window, on a real X
// server (run by `make bench` under xvfb-run). The window probe plugin
// (tests/support/window_probe.cpp) reports the moment the window's first painting is done on
// the monotonic clock, which this program shares, so the figure has the clock's resolution.

#include "bank/bank_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

const QString kBin = QStringLiteral(ORVANTA_BIN_DIR);

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool runTool(const QString& name, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(kBin + '/' + name, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Milliseconds from starting program to its first painted window, or nothing when it showed
// none within 30 s.
std::optional<double> startToPaint(const QString& program, const QString& home,
                                   const QString& marker) {
    QFile::remove(marker); // the killed run before left its marker empty
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("QT_PLUGIN_PATH", kBin + "/probe-plugins");
    env.insert("QT_QPA_GENERIC_PLUGINS", "orvantaprobe");
    p.setProcessEnvironment(env);
    const qint64 started = nowNs();
    p.start(program, {});
    QByteArray err;
    QElapsedTimer wait;
    wait.start();
    std::optional<double> ms;
    while (!ms && wait.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(50);
        err += p.readAllStandardError();
        for (qsizetype nl; !ms && (nl = err.indexOf('\n')) >= 0; err.remove(0, nl + 1)) {
            const QByteArray line = err.left(nl);
            if (line.startsWith("painted\t"))
                ms = (line.split('\t').value(1).toLongLong() - started) / 1e6;
            else if (line.startsWith("message\t"))
                std::fprintf(stderr, "%s: %s\n", qPrintable(program), line.constData());
        }
    }
    p.kill();
    p.waitForFinished();
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIsSet("RUNS") ? qEnvironmentVariableIntValue("RUNS") : 15;
    const QString bank = QStringLiteral(ORVANTA_BANK_DIR);
    const orvanta::BankLoadResult loaded = orvanta::loadBank(bank);
    if (!loaded.ok()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(bank), qPrintable(loaded.errors.join('\n')));
        return 1;
    }
    const QString code = loaded.bank.codeName();

    QTemporaryDir work;
    const QString shipped = kBin + "/orvanta";
    const QString packed = work.filePath("packed");
    const QString home = work.filePath("home");
    const QString ini = work.filePath("bench.ini");
    QDir().mkpath(home + "/TEST");
    QFile iniFile(ini);
    if (!iniFile.open(QIODevice::WriteOnly))
        return 1;
    iniFile.write(QStringLiteral("code = %1\n[settings]\nShow_Clock = 1\nShow_Time_Bar = 1\n"
                                 "Progress_Strip = 1\n")
                      .arg(code)
                      .toUtf8());
    iniFile.close();
    if (!runTool("orvanta-bank", {"pack", bank, packed, "--program", shipped}) ||
        !runTool("orvanta-cfg", {"write", ini, home + "/TEST/" + code + ".CFG"}))
        return 1;

    // Taken in turns, after a start of each that fills the caches, so that drift of the
    // machine falls on both alike.
    const QString marker = home + "/TEST/" + code + ".0AS";
    std::vector<double> shippedMs, packedMs;
    for (int i = -1; i < runs; ++i) {
        const auto s = startToPaint(shipped, home, marker);
        const auto p = startToPaint(packed, home, marker);
        if (!s || !p) {
            std::fprintf(stderr, "no window was painted\n");
            return 1;
        }
        if (i >= 0) {
            shippedMs.push_back(*s);
            packedMs.push_back(*p);
        }
    }
    const double a = median(packedMs), b = median(shippedMs);
    std::printf("start-up to the first painted window, median of %d: packed test program "
                "%.1f ms, shipped program %.1f ms, ratio %.3f (target at most 1.05)\n",
                runs, a, b, a / b);
    return 0;
}
