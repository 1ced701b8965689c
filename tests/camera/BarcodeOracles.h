#pragma once
// The outside programs the barcode tests check against: each runs once over many files in a
// temporary folder. A missing program gives a result whose Missing message the test skips with.

#include <QString>
#include <QStringList>

struct TOracleRun {
    bool Ran = false;
    QString Missing; ///< why the program could not run, when it did not
    QByteArray Output; ///< its standard output
};

/// Runs Program (found on the PATH) with Arguments, feeding Input to its standard input.
TOracleRun RunOracle(const QString& Program, const QStringList& Arguments, const QByteArray& Input = {});
/// Runs a Python 3 script with the Debian interpreter, which has the distribution's modules. The
/// script exits with 77, naming the module, when one it imports is missing.
TOracleRun RunPythonOracle(const QString& Script, const QStringList& Arguments, const QByteArray& Input = {});

/// Reads every file with both outside barcode readers (zbarimg and ZXing), one run each. Gives,
/// per file and in order, the text each reader found ("" for none), as "zbar" and "zxing" lists.
struct TDecodeResults {
    QString Missing;
    QStringList ZBar;
    QStringList ZXing;
};
TDecodeResults DecodeWithOutsideReaders(const QStringList& Files);

/// Renders every SVG file to a PNG file beside it with rsvg-convert, in one shell run.
TOracleRun RasteriseSVGs(const QStringList& SvgFiles, const QStringList& PngFiles);
