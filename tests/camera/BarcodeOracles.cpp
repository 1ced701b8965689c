// Runs the outside barcode programs over files the tests wrote.

#include "BarcodeOracles.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Launches outside command-line programs and hands back what they print, or a message saying why
// they could not run. Every launch goes through RunOracle; the other functions build argument
// lists for it and parse its output. A Python script that lacks a module prints a line naming it
// and exits with the code below, which RunOracle turns into a Missing message instead of output.
constexpr int MissingModuleExit = 77;

// Reads each file named on the command line and prints a JSON list of the first text found.
const char* const ZXingScript = R"(
import json, sys
try:
    import zxingcpp
    from PIL import Image
except ImportError as e:
    print('python3 module missing: ' + e.name)
    sys.exit(77)
out = []
for name in sys.argv[1:]:
    found = zxingcpp.read_barcodes(Image.open(name).convert('L'))
    out.append(found[0].text if found else '')
print(json.dumps(out))
)";

} // namespace

TOracleRun RunOracle(const QString& Program, const QStringList& Arguments, const QByteArray& Input)
{
    TOracleRun Result;
    const QString Path = QFileInfo(Program).isAbsolute() ? Program : QStandardPaths::findExecutable(Program);
    if (Path.isEmpty() || !QFileInfo(Path).isExecutable()) {
        Result.Missing = QStringLiteral("%1 is not installed (scripts/deps.sh installs it)").arg(Program);
        return Result;
    }
    QProcess Process;
    Process.start(Path, Arguments);
    if (!Process.waitForStarted(10000)) {
        Result.Missing = QStringLiteral("%1 did not start").arg(Program);
        return Result;
    }
    // The program sees end of input only once the channel is closed; one that reads standard input
    // to its end would otherwise wait until the timeout.
    Process.write(Input);
    Process.closeWriteChannel();
    Process.waitForFinished(120000);
    Result.Output = Process.readAllStandardOutput();
    if (Process.exitCode() == MissingModuleExit) {
        Result.Missing = QString::fromUtf8(Result.Output).trimmed() + QStringLiteral(" (scripts/deps.sh installs it)");
        return Result;
    }
    // Other exit codes still count as a run, since zbarimg exits with a non-zero code when an
    // image holds no symbol.
    Result.Ran = true;
    return Result;
}

TOracleRun RunPythonOracle(const QString& Script, const QStringList& Arguments, const QByteArray& Input)
{
    // The distribution's modules belong to its own interpreter, which a user's PATH may hide.
    const QString Debian = QStringLiteral("/usr/bin/python3");
    const QString Python = QFileInfo(Debian).isExecutable() ? Debian : QStringLiteral("python3");
    return RunOracle(Python, QStringList { QStringLiteral("-c"), Script } + Arguments, Input);
}

TDecodeResults DecodeWithOutsideReaders(const QStringList& Files)
{
    TDecodeResults Result;
    const TOracleRun ZBar = RunOracle(QStringLiteral("zbarimg"),
        QStringList { QStringLiteral("--xml"), QStringLiteral("-q"), QStringLiteral("-Supca.enable") } + Files);
    const TOracleRun ZXing = RunPythonOracle(QString::fromUtf8(ZXingScript), Files);
    if (!ZBar.Ran || !ZXing.Ran) {
        Result.Missing = ZBar.Ran ? ZXing.Missing : ZBar.Missing;
        return Result;
    }
    // The XML is read by pattern: a Code 128 text may hold characters that XML does not allow.
    for (const QString& File : Files) {
        const QString Source = QStringLiteral("<source href='%1'>").arg(File);
        const qsizetype At = ZBar.Output.indexOf(Source.toUtf8());
        QString Text;
        if (At >= 0) {
            const qsizetype Start = ZBar.Output.indexOf("<![CDATA[", At);
            const qsizetype NextSource = ZBar.Output.indexOf("<source ", At + 1);
            // The next CDATA belongs to this file only if it comes before the next source element.
            // Without the check, a file with no symbol would be given the text of a later one.
            if (Start >= 0 && (NextSource < 0 || Start < NextSource)) {
                const qsizetype End = ZBar.Output.indexOf("]]></data>", Start);
                // 9 is the length of the opening mark "<![CDATA[".
                Text = QString::fromUtf8(ZBar.Output.mid(Start + 9, End - Start - 9));
            }
        }
        Result.ZBar << Text;
    }
    for (const QJsonValue& V : QJsonDocument::fromJson(ZXing.Output).array())
        Result.ZXing << V.toString();
    return Result;
}

TOracleRun RasteriseSVGs(const QStringList& SvgFiles, const QStringList& PngFiles)
{
    // Checked here because the shell itself would start without rsvg-convert, and RunOracle would
    // then report a run.
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
        return { false, QStringLiteral("rsvg-convert is not installed (scripts/deps.sh installs it)"), {} };
    // The "sh" after the script becomes $0, so the file pairs start at $1; each turn converts $1
    // to $2 and shifts both away. PngFiles must be at least as long as SvgFiles.
    QStringList Arguments { QStringLiteral("-c"),
        QStringLiteral("while [ $# -gt 0 ]; do rsvg-convert -o \"$2\" \"$1\" || exit 1; shift 2; done"),
        QStringLiteral("sh") };
    for (qsizetype I = 0; I < SvgFiles.size(); ++I)
        Arguments << SvgFiles[I] << PngFiles[I];
    return RunOracle(QStringLiteral("sh"), Arguments);
}
