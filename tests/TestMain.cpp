// The shared main of every test executable: a headless application object, the framework clock
// switched to manual, and a pinned locale and font, so that results do not depend on the machine.

#include "framework/Clock.h"
#include "framework/SysUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLocale>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication App(argc, argv);
    fw::TClock::SetManual(true);
    fw::SetFormatSettings(fw::TFormatSettings()); // US English conventions, whatever the machine
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(12);
    QApplication::setFont(Font);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
