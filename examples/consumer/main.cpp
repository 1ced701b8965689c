// Builds a form holding a suite button, renders it with no window into a PNG and checks that the
// picture shows the button: exits 0 when it does, 1 when the picture is blank or cannot be saved.
//
//     quarvel-consumer [picture.png]

#include "controls/Quarvel.AdvancedButton.h"
#include "framework/Bitmap.h"
#include "framework/Forms.h"
#include "registration/Quarvel.Registration.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <cstdio>
#include <memory>

namespace {

// A blank picture is one colour all over: the button was not drawn.
bool IsBlank(const QImage& Image)
{
    if (Image.isNull())
        return true;
    const QRgb First = Image.pixel(0, 0);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) != First)
                return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    Quarvel::RegisterQuarvelClasses();
    const QString FileName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("quarvel-consumer.png");

    auto* Form = new fw::TForm(nullptr);
    Form->SetWidth(320);
    Form->SetHeight(120);
    auto* Button = new Quarvel::TQuarvelAdvancedButton(Form);
    Button->SetParent(Form);
    Button->SetText(QStringLiteral("Hello from Quarvel"));
    Button->SetButtonStyle(Quarvel::TQuarvelButtonStyle::bsPrimary);
    Button->SetBounds(20, 40, 280, 40);

    std::unique_ptr<fw::TBitmap> Shot(Form->MakeScreenshot());
    const bool Blank = !Shot || IsBlank(Shot->Image());
    const bool Saved = Shot && Shot->SaveToFile(FileName);
    Form->Free();
    if (Blank) {
        std::fprintf(stderr, "The form's picture is blank\n");
        return 1;
    }
    if (!Saved) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(FileName));
        return 1;
    }
    return 0;
}
