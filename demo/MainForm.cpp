#include "demo/MainForm.h"

TQuarvelDemoForm::TQuarvelDemoForm(fw::TComponent* AOwner)
    : fw::TForm(AOwner)
{
    SetCaption(QStringLiteral("Quarvel Demo"));
    SetClientSize(982, 673);
    SetPosition(fw::TFormPosition::ScreenCenter);
}
