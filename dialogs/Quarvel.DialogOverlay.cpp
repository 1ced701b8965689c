/*
 * Builds the layers an overlay dialog stands on and takes them down again. The pointers in
 * TDialogOverlay are borrowed: the form owns the overlay, and the overlay owns the dim.
 * HoldDialogKeys is a separate step that finds the form through the scope's root, so the scope
 * must already hang in the form. ReleaseOverlayDeferred gives the keys back itself.
 */
#include "dialogs/Quarvel.DialogOverlay.h"

#include "framework/Controls.h"
#include "framework/Effects.h"
#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Threads.h"

#include <QPointer>

namespace Quarvel {

TDialogOverlay CreateDialogOverlay(fw::TCommonCustomForm* AForm, fw::TAlphaColor AColor, TDimHitTest ADimHitTest)
{
    auto* Overlay = new fw::TLayout(AForm);
    Overlay->SetParent(AForm);
    Overlay->SetAlign(fw::TAlignLayout::Contents);
    Overlay->SetBounds(0, 0, AForm->ClientWidth(), AForm->ClientHeight());
    Overlay->SetHitTest(true);
    Overlay->BringToFront();

    auto* Dim = new fw::TRectangle(Overlay);
    Dim->SetParent(Overlay);
    Dim->SetAlign(fw::TAlignLayout::Contents);
    Dim->Fill()->SetColor(AColor);
    Dim->Stroke()->SetKind(fw::TBrushKind::None);
    Dim->SetHitTest(ADimHitTest == TDimHitTest::Yes);
    return { Overlay, Dim };
}

void AddCardShadow(fw::TControl* ACard)
{
    auto* Shadow = new fw::TShadowEffect(ACard);
    Shadow->SetParent(ACard);
    Shadow->SetDistance(5);
    Shadow->SetDirection(90);
    Shadow->SetSoftness(0.3f);
    Shadow->SetOpacity(0.5f);
    Shadow->SetShadowColor(0xFF000000);
}

bool IsDismissKey(uint16_t Key)
{
    return Key == fw::vkEscape || Key == fw::vkHardwareBack;
}

bool IsDefaultKey(uint16_t Key)
{
    return Key == fw::vkReturn;
}

void HoldDialogKeys(fw::TControl* AScope)
{
    // A null scope, or one whose root is not a form, is ignored.
    if (auto* Form = AScope ? dynamic_cast<fw::TCommonCustomForm*>(AScope->Root()) : nullptr)
        Form->OpenKeyScope(AScope);
}

void ReleaseDialogKeys(fw::TControl* AScope)
{
    if (auto* Form = AScope ? dynamic_cast<fw::TCommonCustomForm*>(AScope->Root()) : nullptr)
        Form->CloseKeyScope(AScope);
}

void ReleaseOverlayDeferred(fw::TControl* AOverlay)
{
    if (!AOverlay)
        return;
    // Has to come before SetParent(nullptr), since the form is looked up through Root.
    ReleaseDialogKeys(AOverlay);
    AOverlay->SetOnResize(nullptr);
    AOverlay->SetParent(nullptr);
    if (fw::TComponent* Owner = AOverlay->Owner())
        Owner->RemoveComponent(AOverlay);
    // The QPointer turns null if the overlay is deleted before the queue runs, so it is not freed
    // twice.
    fw::TThread::ForceQueue(nullptr, [Doomed = QPointer<fw::TControl>(AOverlay)] {
        if (Doomed)
            Doomed->Free();
    });
}

} // namespace Quarvel
