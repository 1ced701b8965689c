// Symbols written by outside encoders (qrencode, segno, zint) must read back to their input, and
// the same symbols distorted the way photos are (perspective, rotation, blur, noise, uneven light,
// JPEG at quality 30) are read by us and by two outside readers, whose hit rates are reported
// side by side. The corpus is made at test time in a temporary folder.

#include "BarcodeDecoderSupport.h"
#include "BarcodeOracles.h"

#include "camera/Quarvel.BarcodeDecoder.Internal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

using namespace Quarvel;

namespace {

// What a decoder should report for one image: Name is the file name without its extension, and the
// other fields are compared with the decoder's result. WriteCorpus fills a list of these while it
// writes the images. The test reads the clean images against the list first, then points back into
// it for every distorted copy.
struct TCorpusSymbol {
    QString Name;
    QString Text;
    TQuarvelBarcodeFormat Format;
    bool GS1 = false;
};

// GS1 data with a variable-length field in the middle, so that a separator follows it.
const QString CorpusGS1Text = QStringLiteral("0109501101530003"
                                             "10ABC123\x1D"
                                             "21XYZ");
// The same data as zint takes it: the brackets mark the field identifiers and are not encoded.
// Field 01 has a fixed length of 14 digits and needs no separator, while field 10 varies in
// length, so the decoded text has 0x1D after ABC123.
const char* const CorpusGS1Input = "[01]09501101530003[10]ABC123[21]XYZ";

// Writes every symbol into Dir with the outside encoders; one shell run and one Python run.
TOracleRun WriteCorpus(const QString& Dir, std::vector<TCorpusSymbol>& Symbols)
{
    struct TCommand {
        TCorpusSymbol Symbol;
        QString Command;
    };
    // For EAN and UPC the commands pass the digits without the check digit, which zint adds, so
    // the expected text is one digit longer than the input. The Kanji row feeds qrencode Shift JIS
    // bytes through printf, and the backslashes are doubled so that the shell's printf, not C++,
    // reads the escapes.
    const std::vector<TCommand> Commands = {
        { { "qrencode-numeric", "0123456789012", bfQRCode },
            "qrencode -l L -s 4 -o $D/qrencode-numeric.png 0123456789012" },
        { { "qrencode-alnum", "HELLO QR 2024", bfQRCode },
            "qrencode -l M -s 4 -o $D/qrencode-alnum.png 'HELLO QR 2024'" },
        { { "qrencode-bytes", "https://quarvel.example/p?q=1&r=Köln", bfQRCode },
            "qrencode -l Q -s 4 -o $D/qrencode-bytes.png 'https://quarvel.example/p?q=1&r=Köln'" },
        { { "qrencode-v12", QString(200, u'z') + "0123456789", bfQRCode },
            "qrencode -l H -s 3 -v 12 -o $D/qrencode-v12.png " + QString(200, u'z') + "0123456789" },
        { { "qrencode-kanji", QStringLiteral("点茗漢字"), bfQRCode },
            "printf '\\x93\\x5f\\xe4\\xaa\\x8a\\xbf\\x8e\\x9a' | qrencode -k -l M -s 4 -o $D/qrencode-kanji.png" },
        { { "zint-qr", "zint QR 12345", bfQRCode },
            "zint --quietzones -b 58 --scale=3 -o $D/zint-qr.png -d 'zint QR 12345'" },
        { { "zint-gs1-qr", CorpusGS1Text, bfQRCode, true },
            QStringLiteral("zint --quietzones -b 58 --gs1 --scale=3 -o $D/zint-gs1-qr.png -d '%1'")
                .arg(CorpusGS1Input) },
        { { "zint-code128", "Zint Code-128", bfCode128 },
            "zint --quietzones -b 20 --scale=2 -o $D/zint-code128.png -d 'Zint Code-128'" },
        { { "zint-gs1-128", CorpusGS1Text, bfCode128, true },
            QStringLiteral("zint --quietzones -b 16 --scale=2 -o $D/zint-gs1-128.png -d '%1'").arg(CorpusGS1Input) },
        { { "zint-ean13", "5901234123457", bfEAN13 },
            "zint --quietzones -b 13 --scale=2 -o $D/zint-ean13.png -d 590123412345" },
        { { "zint-ean8", "96385074", bfEAN8 }, "zint --quietzones -b 13 --scale=2 -o $D/zint-ean8.png -d 9638507" },
        { { "zint-upca", "036000291452", bfUPCA },
            "zint --quietzones -b 34 --scale=2 -o $D/zint-upca.png -d 03600029145" },
    };
    // With set -e the script stops at the first encoder that fails, instead of carrying on with an
    // image missing.
    QString Script = QStringLiteral("set -e\nD='%1'\n").arg(Dir);
    for (const TCommand& C : Commands) {
        Script += C.Command + u'\n';
        // The symbol is listed before its image exists, so the list is of use only when the run
        // returned at the end succeeds.
        Symbols.push_back(C.Symbol);
    }
    // Structured append: each symbol of the sequence holds its own part of the text.
    Script += "qrencode -S -v 1 -l L -s 4 -o $D/qrencode-sa 'STRUCTURED APPEND SPLITS THIS TEXT'\n";
    // The tools are tried one by one first, because inside the script a missing one would show up
    // merely as a failed bash run. Returning the probe lets the skip message name the tool.
    for (const TOracleRun Missing : { RunOracle("qrencode", { "-V" }), RunOracle("zint", { "-h" }) })
        if (!Missing.Ran)
            return Missing;
    const TOracleRun Shell = RunOracle("bash", { "-c", Script });
    if (!Shell.Ran)
        return Shell;

    // segno: byte segments under ECI in several code pages, Kanji and Hanzi modes.
    const struct {
        const char* Name;
        QString Text;
        // A null encoding means no ECI designator is written, and a null mode leaves the choice to
        // segno.
        const char* Encoding;
        const char* Mode;
    } Segno[] = {
        { "segno-plain", "segno symbol", nullptr, nullptr },
        { "segno-cp1252", "Café à 5€", "cp1252", nullptr },
        { "segno-iso8859-5", "Привет мир", "iso-8859-5", nullptr },
        { "segno-iso8859-7", "Καλημέρα", "iso-8859-7", nullptr },
        { "segno-shift-jis", "テスト", "shift_jis", nullptr },
        { "segno-big5", "中文字", "big5", nullptr },
        { "segno-gb18030", "汉字编码", "gb18030", nullptr },
        { "segno-euc-kr", "한국어", "euc_kr", nullptr },
        { "segno-kanji", "点茗", nullptr, "kanji" },
        { "segno-hanzi", "啊汉字", nullptr, "hanzi" },
    };
    QJsonArray Jobs;
    for (const auto& S : Segno) {
        QJsonObject Job { { "file", Dir + u'/' + S.Name + ".png" }, { "content", S.Text } };
        // Null settings are left out of the job, so the script's get calls yield None for them.
        if (S.Encoding)
            Job["encoding"] = S.Encoding;
        if (S.Mode)
            Job["mode"] = S.Mode;
        Jobs.append(Job);
        Symbols.push_back({ S.Name, S.Text, bfQRCode });
    }
    // Without micro=False segno could choose a Micro QR symbol for short content. An ECI header is
    // asked for exactly when the job names an encoding.
    const char* const SegnoScript = R"(
import json, sys
try:
    import segno
except ImportError as e:
    print('python3 module missing: ' + e.name)
    sys.exit(77)
for job in json.load(sys.stdin):
    enc = job.get('encoding')
    q = segno.make(job['content'], encoding=enc, eci=enc is not None, mode=job.get('mode'), micro=False)
    q.save(job['file'], scale=4, border=4)
)";
    // The jobs travel as JSON on standard input, so texts in many scripts need no shell quoting
    // and one Python start serves all of them.
    return RunPythonOracle(QString::fromUtf8(SegnoScript), {}, QJsonDocument(Jobs).toJson());
}

// The outside readers spell GS1 data and UPC-A their own ways; compare letters and digits only.
QString CorpusKey(QString Text)
{
    // A leading bracket starts a symbology identifier of three characters, such as ]C1. It has to
    // go before the filter below, which would drop the bracket but keep C1 as if it were data.
    if (Text.startsWith(u']'))
        Text = Text.mid(3);
    QString Key;
    for (const QChar C : Text)
        if (C.isLetterOrNumber())
            Key += C;
    return Key;
}

bool OutsideHit(const QString& Found, const TCorpusSymbol& S)
{
    // Both sides go through the same key, so the 0x1D separator in the expected text does not
    // count against a reader that leaves it out. An empty key is never a hit, because it means the
    // reader found nothing.
    const QString Got = CorpusKey(Found), Want = CorpusKey(S.Text);
    // zbar gives UPC-A as an EAN-13 with a leading 0.
    return !Got.isEmpty() && (Got == Want || (S.Format == bfUPCA && Got == u'0' + Want));
}

TQuarvelBarcodeResult DecodeFile(const QString& Path)
{
    return DecodeLuminance(LuminanceOf(QImage(Path)), TQuarvelBarcodeFormats::All(), true);
}

TEST(BarcodeDecoderCorpus, OutsideSymbolsReadBackAndDistortedOnesAreComparedWithOutsideReaders)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    std::vector<TCorpusSymbol> Symbols;
    const TOracleRun Written = WriteCorpus(Dir.path(), Symbols);
    if (!Written.Ran)
        GTEST_SKIP() << Written.Missing.toStdString();

    // The clean images must all read back exactly, including format and GS1 flag. The distorted
    // ones further down are merely counted.
    for (const TCorpusSymbol& S : Symbols) {
        const TQuarvelBarcodeResult R = DecodeFile(Dir.filePath(S.Name + ".png"));
        EXPECT_TRUE(R.Found) << S.Name.toStdString();
        EXPECT_EQ(R.Text, S.Text) << S.Name.toStdString();
        EXPECT_EQ(R.Format, S.Format) << S.Name.toStdString();
        EXPECT_EQ(R.GS1, S.GS1) << S.Name.toStdString();
    }
    QString Joined;
    // The parts are not in Symbols, since none of them holds the whole text. Sorting by name puts
    // them in sequence order, which the joined text depends on.
    const QStringList Parts = QDir(Dir.path()).entryList({ "qrencode-sa-*" }, QDir::Files, QDir::Name);
    // A single file would mean the text was never split, and the join below would prove nothing.
    EXPECT_GE(Parts.size(), 2);
    for (const QString& Part : Parts)
        Joined += DecodeFile(Dir.filePath(Part)).Text;
    EXPECT_EQ(Joined, QStringLiteral("STRUCTURED APPEND SPLITS THIS TEXT"));

    // Each symbol under each distortion, all in one ImageMagick run.
    const struct {
        const char* Name;
        // %1 and %2 stand for the width and height of the image, %3 to %6 for the perspective's
        // corners inside a 12-pixel border.
        const char* Options;
        // The extension decides the format convert writes. The rows that set a quality of 30 need
        // jpg for it to mean JPEG loss, while the others stay lossless, so that just the named
        // distortion is measured.
        const char* Extension = "png";
    } Distortions[] = {
        { "perspective",
            "-bordercolor white -border 12 -virtual-pixel white -distort Perspective "
            "'0,0 %3,%4 %7,0 %5,0 %7,%8 %7,%8 0,%8 %6,%9'" },
        { "rotation", "-background white -rotate 17" },
        { "blur", "-blur 0x1.3" },
        { "noise", "-attenuate 0.7 +noise Gaussian -colorspace Gray" },
        { "light", "\\( -size %2x%1 gradient:gray30-white -rotate -90 \\) -compose Multiply -composite" },
        { "jpeg30", "-quality 30", "jpg" },
        { "photo", "-background white -rotate -8 -blur 0x0.8 -attenuate 0.4 +noise Gaussian -quality 30", "jpg" },
    };
    QString Script = QStringLiteral("set -e\n");
    QStringList Files;
    // Runs parallel to Files, with one entry per distorted image. The pointers refer to elements
    // of Symbols, which must therefore not grow from here on.
    std::vector<const TCorpusSymbol*> Expected;
    for (const TCorpusSymbol& S : Symbols) {
        const QString Source = Dir.filePath(S.Name + ".png");
        const QImage Image(Source);
        // Width and height with the 12-pixel border on both sides, which is the image the
        // perspective step works on.
        const int32_t W = Image.width() + 24, H = Image.height() + 24;
        // Entry K - 1 replaces %K. For a 100 by 100 image W and H are 124: the top left corner
        // moves to (9, 6), the top right to (116, 0) and the lower left to (3, 115), while the
        // lower right stays at (124, 124).
        const QString Sizes[9] = { QString::number(Image.width()), QString::number(Image.height()),
            QString::number(int32_t(W * 0.08)), QString::number(int32_t(H * 0.05)), QString::number(int32_t(W * 0.94)),
            QString::number(int32_t(W * 0.03)), QString::number(W), QString::number(H),
            QString::number(int32_t(H * 0.93)) };
        for (const auto& D : Distortions) {
            const QString Target = Dir.filePath(QStringLiteral("%1-%2.%3").arg(S.Name, D.Name, D.Extension));
            QString Options = QString::fromLatin1(D.Options);
            for (int32_t K = 9; K >= 1; --K)
                Options.replace(QStringLiteral("%%1").arg(K), Sizes[K - 1]);
            Script += QStringLiteral("convert '%1' %2 '%3'\n").arg(Source, Options, Target);
            Files << Target;
            Expected.push_back(&S);
        }
    }
    const TOracleRun Magick = RunOracle("bash", { "-c", Script });
    // The script stops at its first failure, so the presence of the last file shows that all the
    // earlier ones were written.
    if (!Magick.Ran || !QFile::exists(Files.back()))
        GTEST_SKIP() << "ImageMagick's convert did not run (scripts/deps.sh installs it)";
    const TDecodeResults Outside = DecodeWithOutsideReaders(Files);
    if (!Outside.Missing.isEmpty())
        GTEST_SKIP() << Outside.Missing.toStdString();
    // Results are matched to images by index alone, so a list of another length would credit hits
    // to the wrong symbol.
    ASSERT_EQ(Outside.ZBar.size(), Files.size());
    ASSERT_EQ(Outside.ZXing.size(), Files.size());

    int32_t Ours = 0, ZBar = 0, ZXing = 0;
    for (qsizetype I = 0; I < Files.size(); ++I) {
        const TQuarvelBarcodeResult R = DecodeFile(Files[I]);
        // Our own reading must equal the text exactly, separators included, while the outside
        // readers are held to the looser key.
        const bool Hit = R.Found && R.Text == Expected[size_t(I)]->Text;
        Ours += Hit;
        ZBar += OutsideHit(Outside.ZBar[I], *Expected[size_t(I)]);
        ZXing += OutsideHit(Outside.ZXing[I], *Expected[size_t(I)]);
        // A miss is printed and not failed, so that a run names the weak images while only the
        // total decides. The corpus has 22 symbols under 7 distortions, 154 images, and 85 percent
        // of that means at least 131 hits.
        if (!Hit)
            std::printf("missed %s\n", qPrintable(QFileInfo(Files[I]).fileName()));
    }
    std::printf("distorted corpus of %d images: ours %d, zbarimg %d, ZXing %d\n", int(Files.size()), Ours, ZBar, ZXing);
    RecordProperty("images", int(Files.size()));
    RecordProperty("ours", Ours);
    RecordProperty("zbar", ZBar);
    RecordProperty("zxing", ZXing);
    // The first run read 138 of 154 (zbarimg 61, ZXing 132); the floor leaves room for another
    // ImageMagick's rendering.
    EXPECT_GE(Ours * 100, 85 * int32_t(Files.size()));
}

// Every code page an ECI designator names reads the bytes iconv writes for a sample text back to
// that text.
TEST(BarcodeDecoderCorpus, ECICodePagesAgreeWithIconv)
{
    const struct {
        int32_t ECI;
        const char* Iconv;
        // Each sample has to be representable in its row's code page, or iconv cannot write it.
        QString Text;
        const char* ReadAs = nullptr; // the code page the bytes read in, when not the ECI's
    } Cases[] = {
        { 2, "CP437", "Ç ü é â ä à å ½ ¼ ░▒▓ │┤ αßΓπ" },
        { 3, "ISO-8859-1", "Ä Ö Ü ß ð þ ÿ" },
        { 4, "ISO-8859-2", "Zażółć gęślą jaźń Ťž" },
        { 5, "ISO-8859-3", "Ħ ħ Ĝ ĝ Ŝ ŝ Ż" },
        { 6, "ISO-8859-4", "Ā ā Ē ē Ķ ķ Ŋ" },
        { 7, "ISO-8859-5", "Съешь же ещё" },
        { 8, "ISO-8859-6", "مرحبا بالعالم" },
        { 9, "ISO-8859-7", "Γειά σου Κόσμε" },
        { 10, "ISO-8859-8", "שלום עולם" },
        { 11, "ISO-8859-9", "Ğ ğ İ ı Ş ş" },
        { 12, "ISO-8859-10", "Ą Ē Ģ Ī Ĩ Ķ Ļ Ŋ" },
        { 13, "ISO-8859-11", "สวัสดีชาวโลก" },
        { 15, "ISO-8859-13", "Ą Č Ę Ė Į Š Ų Ū Ž „“" },
        { 16, "ISO-8859-14", "Ḃ ḃ Ċ ċ Ḋ ḋ Ẁ ẁ" },
        { 17, "ISO-8859-15", "€ Š š Ž ž Œ œ Ÿ" },
        // ICU as Debian ships it has no ISO-8859-16, so those bytes read as ISO-8859-1.
        { 18, "ISO-8859-16", "Ș ș Ț ț „ ” €", "ISO-8859-1" },
        { 20, "CP932", "日本語のテキスト ｶﾀｶﾅ ①" },
        { 21, "CP1250", "Příliš žluťoučký kůň „“" },
        { 22, "CP1251", "Привет, мир № ђ" },
        { 23, "CP1252", "Café € – “quotes” ™" },
        { 24, "CP1256", "مرحبا ، عالم پ" },
        { 25, "UTF-16BE", "UTF-16 😀 text" },
        { 27, "ASCII", "plain ASCII ~ text" },
        { 28, "CP950", "中文繁體字" },
        { 29, "GB18030", "中文简体字 😀" },
        { 30, "EUC-KR", "한국어 텍스트" },
        { 170, "ASCII", "ascii 170" },
    };
    for (const auto& C : Cases) {
        const TOracleRun Iconv = RunOracle("iconv", { "-f", "UTF-8", "-t", C.Iconv }, C.Text.toUtf8());
        if (!Iconv.Ran)
            GTEST_SKIP() << Iconv.Missing.toStdString();
        // An empty output means the conversion failed, which is reported here with the code page's
        // name before a decoding is compared with it.
        ASSERT_FALSE(Iconv.Output.isEmpty()) << C.Iconv;
        QString Expected = C.Text;
        if (C.ReadAs) {
            // The expected text is made from the same bytes, read in the other code page. For ECI
            // 18 the letter Ș is written as 0xAA, which reads as ª in ISO-8859-1.
            const TOracleRun Back = RunOracle("iconv", { "-f", C.ReadAs, "-t", "UTF-8" }, Iconv.Output);
            Expected = QString::fromUtf8(Back.Output);
        }
        EXPECT_EQ(BytesToText(Iconv.Output, C.ECI), Expected) << C.ECI << " " << C.Iconv;
    }
}

} // namespace
