// The chat view's camera overlay: a black cover over the whole view, input bar included, holding
// an embedded camera and a close button; an accepted photo becomes an outgoing image message.

#include "media/Quarvel.ChatView.h"

#include "camera/Quarvel.Camera.h"

#include "framework/Bitmap.h"
#include "framework/Shapes.h"

namespace Quarvel {

void TQuarvelChatView::BuildCameraOverlay()
{
    FCameraOverlay = new fw::TRectangle(this);
    FCameraOverlay->SetStored(false);
    FCameraOverlay->SetLocked(true);
    FCameraOverlay->SetParent(this);
    FCameraOverlay->SetAlign(fw::TAlignLayout::Contents);
    FCameraOverlay->Fill()->SetKind(fw::TBrushKind::Solid);
    FCameraOverlay->Fill()->SetColor(0xFF000000);
    FCameraOverlay->Stroke()->SetKind(fw::TBrushKind::None);
    FCameraOverlay->SetHitTest(true);

    FCamera = new TQuarvelCamera(this);
    FCamera->SetStored(false);
    FCamera->SetLocked(true);
    FCamera->SetParent(FCameraOverlay);
    FCamera->SetAlign(fw::TAlignLayout::Client);
    FCamera->SetMaxPhotoSize(1600);
    FCamera->SetReviewPhoto(true);
    FCamera->SetOnPhotoAccepted(TQuarvelCameraPhotoEvent(this, &TQuarvelChatView::CameraPhotoAccepted));

    FCameraClose = new TQuarvelChatIconButton(this);
    FCameraClose->SetStored(false);
    FCameraClose->SetLocked(true);
    FCameraClose->SetParent(FCameraOverlay);
    FCameraClose->SetKind(TQuarvelChatIconKind::ciClose);
    FCameraClose->SetBounds(8, 8, 44, 44);
    FCameraClose->SetFillColor(0x66000000);
    FCameraClose->SetIconColor(0xFFFFFFFF);
    FCameraClose->SetOnClick(fw::TNotifyEvent(this, &TQuarvelChatView::CloseClick));
}

void TQuarvelChatView::OpenCamera()
{
    if (!FCameraOverlay)
        BuildCameraOverlay();
    FCameraOverlay->SetVisible(true);
    FCameraOverlay->BringToFront();
    FCameraClose->BringToFront();
    FCamera->Start();
}

void TQuarvelChatView::CloseCamera()
{
    if (!FCameraOverlay)
        return;
    FCamera->Stop();
    FCamera->ClearPhoto();
    FCameraOverlay->SetVisible(false);
}

void TQuarvelChatView::CameraPhotoAccepted(fw::TObject*, fw::TBitmap* Photo)
{
    // The camera owns the photo and may drop it when it closes: the message takes a copy first.
    fw::TBitmap Copy;
    if (Photo)
        Copy.Assign(Photo);
    QPointer<TQuarvelChatView> Guard(this);
    CloseCamera();
    if (!Guard)
        return;
    TQuarvelChatMessage* M = AddImage(&Copy, true);
    M->SetStatus(TQuarvelChatMessageStatus::chsSending);
    ScrollToBottom();
    if (FOnSend)
        FOnSend(this, M);
}

} // namespace Quarvel
