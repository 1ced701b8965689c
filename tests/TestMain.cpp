// The shared main of every test executable: a headless application object, the framework clock
// switched to manual, and a pinned locale and font, so that results do not depend on the machine.

#include "framework/Clock.h"
#include "framework/SysUtils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

// A test that reaches one of the platform's real modal dialogs or menus would wait forever for a
// user on the offscreen platform. Fail it instead, and dismiss the dialog so the run goes on.
class TRealModalGuard : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::Show)
            return false;
        if (auto* Dialog = qobject_cast<QDialog*>(Watched)) {
            const auto* Box = qobject_cast<QMessageBox*>(Dialog);
            ADD_FAILURE() << "A real " << Dialog->metaObject()->className() << " was shown"
                          << (Box ? (": " + Box->text()).toStdString() : std::string())
                          << "; replace the platform service in the test.";
            QTimer::singleShot(0, Dialog, &QDialog::reject);
        } else if (auto* Menu = qobject_cast<QMenu*>(Watched)) {
            ADD_FAILURE() << "A real popup menu was shown; replace the popup-menu service in the test.";
            QTimer::singleShot(0, Menu, &QMenu::close);
        }
        return false;
    }
};

} // namespace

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
    TRealModalGuard ModalGuard;
    App.installEventFilter(&ModalGuard);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
