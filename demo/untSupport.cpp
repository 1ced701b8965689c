#include "demo/untSupport.h"

#include "framework/Forms.h"
#include "framework/Platform.h"

#include <QPointer>

#include <exception>

namespace Quarvel {

namespace {

// The toast belongs to the main form, which may free it first (at program end, or when the form
// goes while the toast is still hidden): the guard then reads null instead of a freed object.
QPointer<TQuarvelToast> GDemoToast;

} // namespace

void ShowDemoToast(const QString& Message, TToastStyle Style, TToastIconType IconType, TToastPosition Position)
{
    try {
        if (TQuarvelToast* Previous = GDemoToast.data()) {
            GDemoToast = nullptr;
            Previous->Hide();
            Previous->Free();
        }
        auto* Form = dynamic_cast<fw::TCommonCustomForm*>(fw::Application->MainForm());
        if (!Form)
            return;
        auto* Toast = fw::Create<TQuarvelToast>(Form);
        Toast->SetParent(Form);
        Toast->SetCompactMode(true);
        Toast->SetMessage(Message);
        Toast->SetToastStyle(Style);
        Toast->SetIconType(IconType);
        Toast->SetShowCloseButton(true);
        Toast->SetToastPosition(Position);
        GDemoToast = Toast;
        Toast->Show();
    } catch (const std::exception&) {
        // A report that cannot be shown is not worth a second report.
    }
}

TQuarvelToast* CurrentDemoToast()
{
    return GDemoToast.data();
}

void OpenURL(const QString& URL)
{
    // The framework's service refuses every scheme but http, https and mailto and never starts a
    // shell, so an address taken from content cannot run a program.
    fw::OpenURL(URL);
}

QString CutText(const QString& Text, int32_t MaxChars)
{
    if (MaxChars < 0)
        MaxChars = 0;
    if (Text.size() <= MaxChars)
        return Text;
    qsizetype Cut = MaxChars;
    if (Cut > 0 && Text.at(Cut - 1).isHighSurrogate())
        ++Cut;
    if (Cut >= Text.size())
        return Text;
    return Text.left(Cut) + QStringLiteral("...");
}

} // namespace Quarvel
